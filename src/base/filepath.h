#pragma once

#include <QByteArray>
#include <QString>

// A file name as the file system stores it (bytes, used to open the file)
// together with the text a reader sees.
struct PictureName
{
    QByteArray bytes;
    QString text;

    static PictureName fromBytes(const QByteArray &bytes);
    bool operator==(const PictureName &) const = default;
};

// A path to open (native bytes) and the same path as shown in messages.
struct FilePath
{
    QByteArray native;
    QString display;

    bool isEmpty() const { return native.isEmpty(); }
    bool operator==(const FilePath &) const = default;
};
