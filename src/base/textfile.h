#pragma once

#include "base/filepath.h"

#include <QByteArray>

// Reading the small text files beside the program: the language list, the
// language files and the vocabulary's voice.
namespace TextFile {

struct Bytes
{
    QByteArray bytes; // what was read before any failure
    int error = 0;    // errno of a failed open or read, 0 when none
    bool notAFile = false; // a folder, pipe or device: refused unread
};

// At most `limit` bytes of the regular file at `path`, whatever size the
// file reports: files under /proc report 0, and a file may grow while it is
// read. Opened non-blocking and refused unless it is a regular file, so that
// a pipe named like the file cannot hang the game.
Bytes read(const FilePath &path, qint64 limit);

} // namespace TextFile
