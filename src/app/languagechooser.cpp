/*
 * Reads the language list and keeps its encoding, so read() comes before languageFile(), which
 * builds a chosen name's path with it.
 */
#include "app/languagechooser.h"

#include "language/languagefile.h"

ListFile::Result LanguageChooser::read(const FilePath &programFolder)
{
    ListFile::Result list = ListFile::read(programFolder + "lingue.txt");
    m_encoding = list.encoding;
    return list;
}

FilePath LanguageChooser::languageFile(const FilePath &programFolder, const QString &name) const
{
    return LanguageFilePath(programFolder, name, m_encoding);
}
