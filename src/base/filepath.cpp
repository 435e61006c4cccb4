#include "base/filepath.h"

#include "base/text.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <climits>
#include <unistd.h>

// Each name decoded on its own, as the names in a folder listing are, so that
// one old name does not turn the UTF-8 names around it into mojibake.
FilePath FilePath::fromNative(const QByteArray &native)
{
    QStringList names;
    for (const QByteArray &name : native.split('/'))
        names << Text::decode(name);
    return {native, names.join(u'/')};
}

FilePath FilePath::fromText(const QString &text)
{
    return {QFile::encodeName(text), text};
}

FilePath FilePath::folder() const
{
    return fromNative(native.left(native.lastIndexOf('/') + 1));
}

FilePath FilePath::operator+(const FilePath &more) const
{
    return {native + more.native, display + more.display};
}

FilePath FilePath::operator+(const char *asciiName) const
{
    return {native + asciiName, display + QLatin1String(asciiName)};
}

FilePath executableFolder()
{
    // Qt decodes this link's target and gives up on bytes that are not UTF-8.
    char target[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", target, sizeof target);
    if (n > 0 && size_t(n) < sizeof target && target[0] == '/')
        return FilePath::fromNative(QByteArray(target, qsizetype(n))).folder();
    return FilePath::fromText(QCoreApplication::applicationDirPath() + u'/');
}
