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

// The meta-object code of language.h, built with this file so that its headers
// are not parsed again in a file of its own.
#include "moc_language.cpp"
