#pragma once

#include <QByteArray>
#include <QString>

// A path to open (native bytes) and the same path as shown in messages.
// Paths are kept as bytes because a folder unpacked from an old Windows
// archive may have a name that is not UTF-8, and no text round-trips it.
struct FilePath
{
    QByteArray native;
    QString display;

    // Bytes as the file system gives them, shown decoded like picture names.
    static FilePath fromNative(const QByteArray &native);
    // A path written as text, encoded as the file system names files.
    static FilePath fromText(const QString &text);

    // The folder part of a path: everything up to and including its last
    // "/"; empty when there is none.
    FilePath folder() const;
    // This path followed by another, such as a name whose bytes and text
    // are given apart.
    FilePath operator+(const FilePath &more) const;
    // This path followed by a plain ASCII name or a separator.
    FilePath operator+(const char *asciiName) const;

    bool isEmpty() const { return native.isEmpty(); }
    bool operator==(const FilePath &) const = default;
};

// The folder of the running executable, the real file behind any link, with
// its final separator, as bytes. Falls back to Qt's idea of it where the
// system does not say.
FilePath executableFolder();
