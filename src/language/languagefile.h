#pragma once

#include <QString>

// The language file of a listed language: beside the program, named after
// the language with only A-Z made small, ending in ".lng".
QString LanguageFilePath(const QString &programFolder, const QString &name);
