#pragma once

#include "base/filepath.h"
#include "base/text.h"

#include <QByteArray>
#include <QString>

// Every file the game reads, all in its program folder:
//   immagini/            the vocabulary, one <word>.jpg per word
//   immagini/lingua.txt  the voice the words are said in
//   lingue.txt           the list of interface languages
//   <name>.lng           the language file of a listed language
// No other code spells these names. The folder is kept as bytes, so one
// unpacked from an old Windows archive opens the same files as any other.
class ProgramFiles
{
public:
    ProgramFiles() = default;
    // A folder given without its final separator gets one; an empty one
    // stays empty, and the names are then looked for in the current folder.
    explicit ProgramFiles(const FilePath &folder);

    // The program folder, ending with a separator unless empty.
    const FilePath &folder() const { return m_folder; }

    // The vocabulary's folder, without a final separator, as it is listed
    // and as messages name it.
    FilePath pictures() const;
    // The picture file whose name in the vocabulary's folder is `name`.
    FilePath picture(const FilePath &name) const;
    FilePath wordVoice() const;
    FilePath languageList() const;
    // The file of the language `name`: the name with only A-Z made small,
    // ending in ".lng", in the bytes of `encoding`, so that a list saved by
    // an old Windows editor finds the files named on the same machine.
    FilePath languageFile(const QString &name, Text::Encoding encoding = Text::Encoding::Utf8) const;

    bool operator==(const ProgramFiles &) const = default;

private:
    FilePath m_folder;
};
