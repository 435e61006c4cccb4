#include "base/programfiles.h"

ProgramFiles::ProgramFiles(const FilePath &folder) : m_folder(folder)
{
    if (!m_folder.isEmpty() && !m_folder.native.endsWith('/'))
        m_folder = m_folder + "/";
}

FilePath ProgramFiles::pictures() const
{
    return m_folder + "immagini";
}

FilePath ProgramFiles::picture(const FilePath &name) const
{
    return m_folder + "immagini/" + name;
}

FilePath ProgramFiles::wordVoice() const
{
    return m_folder + "immagini/lingua.txt";
}

FilePath ProgramFiles::languageList() const
{
    return m_folder + "lingue.txt";
}

FilePath ProgramFiles::languageFile(const QString &name, Text::Encoding encoding) const
{
    const QString file = Text::asciiLower(name) + QStringLiteral(".lng");
    return {m_folder.native + Text::encode(file, encoding), m_folder.display + file};
}
