/*
 * Joins fixed names to two folders set in the constructor and gives back paths, without touching
 * the disk. The program folder is kept with a final separator, so its files need plain
 * concatenation; the vocabulary's folder is kept without one, and picture() and wordVoice() go
 * through vocabulary(), which puts it back. languageFile() first runs its name through
 * whyNoLanguageFile().
 */
#include "base/programfiles.h"

ProgramFiles::ProgramFiles(const FilePath &folder, const FilePath &words) : m_folder(folder), m_words(words)
{
    if (!m_folder.isEmpty() && !m_folder.native.endsWith('/'))
        m_folder = m_folder + "/";
    // Messages name the folder as it is listed; the root keeps its only separator.
    while (m_words.native.size() > 1 && m_words.native.endsWith('/'))
        m_words = {m_words.native.chopped(1), m_words.display.chopped(1)};
}

FilePath ProgramFiles::pictures() const
{
    return m_words.isEmpty() ? m_folder + "immagini" : m_words;
}

FilePath ProgramFiles::packs() const
{
    return m_folder + "pacchetti";
}

FilePath ProgramFiles::pack(const FilePath &name) const
{
    return m_folder + "pacchetti/" + name;
}

FilePath ProgramFiles::vocabulary() const
{
    // A root folder is kept as "/" and must not become "//"; "/x" becomes "/x/".
    const FilePath folder = pictures();
    return folder.native.endsWith('/') ? folder : folder + "/";
}

FilePath ProgramFiles::picture(const FilePath &name) const
{
    return vocabulary() + name;
}

FilePath ProgramFiles::wordVoice() const
{
    return vocabulary() + "lingua.txt";
}

FilePath ProgramFiles::languageList() const
{
    return m_folder + "lingue.txt";
}

QString ProgramFiles::whyNoLanguageFile(const QString &name)
{
    if (name.contains(u'/'))
        return QStringLiteral("it holds a \"/\", which leads into another folder");
    if (name.contains(u'\\'))
        return QStringLiteral("it holds a backslash, which Windows takes for a \"/\"");
    // Two dots in a row are enough wherever they stand, so "a..b" is refused as well.
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("it holds \"..\", which in a path names the folder above");
    if (name.contains(QChar(0)))
        return QStringLiteral("it holds a NUL character, which no file name can hold");
    return {};
}

FilePath ProgramFiles::languageFile(const QString &name, Text::Encoding encoding) const
{
    if (!whyNoLanguageFile(name).isEmpty())
        return {};
    // "Italiano" gives "italiano.lng"; the encoding shapes the native bytes, while the display
    // text stays the same.
    const QString file = Text::asciiLower(name) + QStringLiteral(".lng");
    return {m_folder.native + Text::encode(file, encoding), m_folder.display + file};
}
