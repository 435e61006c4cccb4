#pragma once

#include "base/filepath.h"

#include <QString>

// The interface language a vocabulary plays in: the second line of its
// lingua.txt (the first names the voice of its words), written as the
// language list names it, such as "Español". A pack of Spanish words thus
// starts with Spanish buttons and reader names.
namespace VocabularyLanguage {

// The language named on the second line of `file`, blanks around it left
// out; "" when the file is missing, not a regular file or names none.
QString fromFile(const FilePath &file);

} // namespace VocabularyLanguage
