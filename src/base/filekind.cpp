/*
 * Turns the outcome of system calls on a path into a phrase fit for a message. Both checks start
 * with stat(), which follows links, and hand its errno to one shared helper, which then looks at
 * the path itself with lstat() to tell a broken link from a missing entry.
 */
#include "base/filekind.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace FileKind {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISREG(mode))
        return QStringLiteral("a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO (a named pipe)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no file");
}

// Why `path` cannot be looked at, once stat() has failed with `error`.
QString whyMissing(const FilePath &path, int error, const QString &gone)
{
    // Tested first: a looping link is itself a link, so the lstat() below would report it as
    // leading nowhere.
    if (error == ELOOP)
        return QStringLiteral("it is a link that leads round in a loop");
    struct stat link;
    if (::lstat(path.native.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return QStringLiteral("it is a link to something that does not exist");
    // ENOTDIR means that an earlier part of the path is not a folder, so nothing can exist below
    // it.
    if (error == ENOENT || error == ENOTDIR)
        return gone;
    return systemError(error);
}

} // namespace

QString whyNotAFolder(const FilePath &path)
{
    struct stat status;
    if (path.native.isEmpty())
        return QStringLiteral("there is no such folder");
    if (::stat(path.native.constData(), &status) != 0)
        return whyMissing(path, errno, QStringLiteral("there is no such folder"));
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("it is %1, not a folder").arg(kindOf(status.st_mode));
    // stat() needs no read permission on the folder itself, so only opening it shows whether its
    // entries can be listed.
    DIR *dir = ::opendir(path.native.constData());
    if (!dir)
        return QStringLiteral("it cannot be read: %1").arg(systemError(errno));
    ::closedir(dir);
    return {};
}

QString whyNotAFile(const FilePath &path)
{
    struct stat status;
    if (::stat(path.native.constData(), &status) != 0)
        return whyMissing(path, errno, QStringLiteral("it is gone"));
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is %1, not a file").arg(kindOf(status.st_mode));
    return {};
}

} // namespace FileKind
