/*
 * Builds the path in two forms, encoded bytes and display text; no separator is added, so
 * programFolder must end in one.
 */
#include "language/languagefile.h"

FilePath LanguageFilePath(const FilePath &programFolder, const QString &name, Text::Encoding encoding)
{
    const QString file = Text::asciiLower(name) + QStringLiteral(".lng");
    return {programFolder.native + Text::encode(file, encoding), programFolder.display + file};
}
