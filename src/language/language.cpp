#include "language/language.h"

#include "language/profile.h"
#include "language/propertypath.h"
#include "base/textmatch.h"

TLanguage::TLanguage(QObject *owner) : QObject(owner)
{
}

void TLanguage::Translate()
{
    const QString file = Profile::read(LanguageFile);
    for (const QString &path : std::as_const(Properties)) {
        if (TextMatch::trimmed(path).isEmpty())
            continue;
        PropertyPath::apply(path, Profile::value(file, kSection, path));
    }
}
