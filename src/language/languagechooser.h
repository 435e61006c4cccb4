#pragma once

#include "base/filepath.h"
#include "base/programfiles.h"
#include "base/text.h"
#include "language/listfile.h"

#include <QString>

// The list of interface languages beside the program, and the language file
// a name from it stands for. A name is turned into a file name in the
// encoding of the list it came from, so it remembers the last read.
class LanguageChooser
{
public:
    // Reads the list afresh; its encoding names the files of later choices,
    // failed read or not, since what was read before a failure is offered.
    ListFile::Result read(const ProgramFiles &files);

    // The language file of `name`, as the last list read spells it.
    FilePath languageFile(const ProgramFiles &files, const QString &name) const;

private:
    Text::Encoding m_encoding = Text::Encoding::Utf8;
};
