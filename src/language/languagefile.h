#pragma once

#include "base/filepath.h"
#include "base/text.h"

#include <QString>

// The language file of a listed language: beside the program, named after
// the language with only A-Z made small, ending in ".lng". The name takes
// the bytes of the list's own encoding, so that a list saved by an old
// Windows editor finds the files named on the same machine.
FilePath LanguageFilePath(const FilePath &programFolder, const QString &name,
                          Text::Encoding encoding = Text::Encoding::Utf8);
