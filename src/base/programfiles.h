#pragma once

#include "base/filepath.h"
#include "base/text.h"

#include <QByteArray>
#include <QString>

// Every file the game reads, all in its program folder:
//   immagini/            the vocabulary, one <word>.jpg per word
//   immagini/lingua.txt  the voice the words are said in and, on a second
//                        line, the interface language they play in
//   pacchetti/<name>/    vocabularies to play with instead, chosen at start,
//                        each laid out as immagini/ is
//   lingue.txt           the list of interface languages
//   <name>.lng           the language file of a listed language
// The vocabulary may come from a folder chosen at start instead; its
// lingua.txt then names the voice. No other code spells these names. The
// folders are kept as bytes, so one unpacked from an old Windows archive
// opens the same files as any other.
class ProgramFiles
{
public:
    ProgramFiles() = default;
    // A folder given without its final separator gets one; an empty one
    // stays empty, and the names are then looked for in the current folder.
    // `words`: the vocabulary's folder when one was chosen (a final
    // separator is dropped); empty: immagini/ in the program folder.
    explicit ProgramFiles(const FilePath &folder, const FilePath &words = {});

    // The program folder, ending with a separator unless empty.
    const FilePath &folder() const { return m_folder; }

    // The vocabulary's folder, without a final separator (but the root's),
    // as it is listed and as messages name it.
    FilePath pictures() const;
    // The folder of the vocabularies to choose from, and the one named `name`.
    FilePath packs() const;
    FilePath pack(const FilePath &name) const;
    // The picture file whose name in the vocabulary's folder is `name`.
    FilePath picture(const FilePath &name) const;
    FilePath wordVoice() const;
    FilePath languageList() const;
    // The file of the language `name`: the name with only A-Z made small,
    // ending in ".lng", in the bytes of `encoding`, so that a list saved by
    // an old Windows editor finds the files named on the same machine.
    // Empty when `name` names no file beside the program (whyNoLanguageFile):
    // an empty path is no file, so such a name reads as a missing file.
    FilePath languageFile(const QString &name, Text::Encoding encoding = Text::Encoding::Utf8) const;
    // Why `name`, from a list, a vocabulary or the command line, can name no
    // language file beside the program: it holds "/", a backslash (lists come
    // from Windows editors, where it separates folders too) or "..", or a NUL,
    // which would end the file's name early; empty when it can name one.
    static QString whyNoLanguageFile(const QString &name);

    bool operator==(const ProgramFiles &) const = default;

private:
    // The vocabulary's folder with one final separator.
    FilePath vocabulary() const;

    FilePath m_folder;
    FilePath m_words;
};
