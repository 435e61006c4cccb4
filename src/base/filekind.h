#pragma once

#include "base/filepath.h"

#include <QString>

// Why a path given by a user cannot be used as what the game wants of it,
// in words for a one-line message; empty when it can. Links are followed,
// and a loop of links or a link to nothing is told as such.
namespace FileKind {

// A folder whose entries the game may list: "there is no such folder", "it
// is a FIFO (a named pipe), not a folder", "it is a link that leads round in
// a loop", "it cannot be read: Permission denied", ...
QString whyNotAFolder(const FilePath &path);

// A regular file, without opening it: "it is gone", "it is a folder, not a
// file", "it is a device, not a file", ...
QString whyNotAFile(const FilePath &path);

} // namespace FileKind
