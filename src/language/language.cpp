#include "language/language.h"

#include "language/profile.h"
#include "language/propertypath.h"
#include "base/textmatch.h"

TLanguage::TLanguage(QObject *owner) : QObject(owner)
{
}

void TLanguage::Translate()
{
    m_read = false;
    const Profile::Document &file = profile();
    for (const QString &path : std::as_const(Properties)) {
        if (TextMatch::trimmed(path).isEmpty())
            continue;
        PropertyPath::apply(parent(), path, file.value(kSection, path));
    }
}

const Profile::Document &TLanguage::profile()
{
    if (!m_read || !(m_profileFile == LanguageFile)) {
        m_profile = Profile::Document::fromFile(LanguageFile);
        m_profileFile = LanguageFile;
        m_read = true;
        m_praise.reset();
    }
    return m_profile;
}

const Praise::Words &TLanguage::praise()
{
    const Profile::Document &file = profile();
    if (!m_praise)
        m_praise = Praise::of(file, LanguageFile.display);
    return *m_praise;
}

// The meta-object code of language.h, built with this file so that its headers
// are not parsed again in a file of its own.
#include "moc_language.cpp"
