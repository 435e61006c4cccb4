#pragma once

#include <QByteArray>
#include <QString>

// Text helpers shared by the whole program.
namespace Text {

// Letter case touches the ASCII letters only; accented letters keep their case.
QString asciiUpper(QString s);
QString asciiLower(QString s);

// Files written by hand come either from old Windows editors (Windows-1252)
// or from today's editors (UTF-8). Valid UTF-8, with or without a byte-order
// mark, is read as UTF-8; anything else as Windows-1252, whose accented
// letters never form valid UTF-8.
QString decode(const QByteArray &bytes);
QString fromWindows1252(const QByteArray &bytes);
bool isValidUtf8(const QByteArray &bytes);

} // namespace Text
