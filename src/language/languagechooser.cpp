/*
 * Keeps the encoding of the last list read, so read() belongs before languageFile(); until then
 * names are spelled in UTF-8.
 */
#include "language/languagechooser.h"

ListFile::Result LanguageChooser::read(const ProgramFiles &files)
{
    ListFile::Result list = ListFile::read(files.languageList());
    m_encoding = list.encoding;
    return list;
}

FilePath LanguageChooser::languageFile(const ProgramFiles &files, const QString &name) const
{
    return files.languageFile(name, m_encoding);
}
