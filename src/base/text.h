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
// Which of the two `decode` takes `bytes` for.
enum class Encoding { Utf8, Windows1252 };
Encoding encodingOf(const QByteArray &bytes);
// The bytes of `text` in `encoding`. A character that Windows-1252 cannot
// hold makes the whole text UTF-8, since no Windows-1252 name can hold it.
QByteArray encode(const QString &text, Encoding encoding);
QString fromWindows1252(const QByteArray &bytes);
bool isValidUtf8(const QByteArray &bytes);

} // namespace Text
