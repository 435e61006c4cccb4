#include "language/languagefile.h"

#include "base/text.h"

QString LanguageFilePath(const QString &programFolder, const QString &name)
{
    return programFolder + Text::asciiLower(name) + QStringLiteral(".lng");
}
