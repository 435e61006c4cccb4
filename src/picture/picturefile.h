#pragma once

#include "base/filepath.h"

#include <QByteArray>

#include <stop_token>

// Reading a word's picture file.
namespace PictureFile {

// Larger files are refused before they are read: a film or disk image
// named .jpg would otherwise fill the memory and freeze the game. Noise
// at quality 100 in full colour, the worst an editor writes, takes under
// 3 bytes a pixel, so every picture within the decoder's pixel budget fits.
inline constexpr qint64 kMaxBytes = 512LL * 1024 * 1024;

// What tells one version of a file from another without reading it: a
// replacement changes the inode, and any write the change time.
struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const Identity &) const = default;
};

// The whole content of the file, opened by its native bytes. Raises
// EFOpenError for a file that cannot be opened or read or is not a regular
// file (a folder, a pipe that would hang the game), and JpegDecoder::Refused
// (an EJPEGException, kind FileTooLarge) for
// one over kMaxBytes, whether it says so or turns out so: at most kMaxBytes
// and one block of 64 KiB are read, whatever size the file reports. With
// `after`, gives the identity of the file read, taken once it was read.
// A file whose first two bytes are not a JPEG file's start of image is read
// no further than its first piece (at most 1 MiB): the decoder refuses it by
// those bytes alone, whatever follows.
// Raises JpegDecoder::Cancelled soon after a stop is asked of `stop`.
QByteArray read(const FilePath &path, Identity *after = nullptr, std::stop_token stop = {});

// read() with `limit` in place of kMaxBytes, so that tests can go past it
// cheaply; the message still counts whole megabytes.
QByteArray readAtMost(const FilePath &path, qint64 limit, Identity *after = nullptr, std::stop_token stop = {});

// At most the first `count` bytes of the file, opened as read() opens it,
// raising the same EFOpenError, with its identity when it was opened.
QByteArray readStart(const FilePath &path, qsizetype count, Identity *identity);

// Opens the file as read() does, raising the same EFOpenError, and returns
// its identity without reading any of its content.
Identity identify(const FilePath &path);

} // namespace PictureFile
