#include "picture/picturefile.h"

#include "base/error.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PictureFile {

QByteArray read(const FilePath &path)
{
    const auto cannotOpen = [&] { return EFOpenError(QStringLiteral("Cannot open file ") + path.display); };
    // Non-blocking, so that opening a pipe named as a picture cannot hang.
    const int fd = ::open(path.native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw cannotOpen();
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw cannotOpen();
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw cannotOpen();
    if (status.st_size > kMaxBytes) {
        constexpr qint64 mb = 1024 * 1024;
        throw EJPEGException(QStringLiteral("Picture file too large: %1 MB (at most %2 MB)")
                                 .arg((status.st_size + mb - 1) / mb)
                                 .arg(kMaxBytes / mb));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen();
    return bytes;
}

Identity identify(const FilePath &path)
{
    const int fd = ::open(path.native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw EFOpenError(QStringLiteral("Cannot open file ") + path.display);
    struct stat status;
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    if (!regular)
        throw EFOpenError(QStringLiteral("Cannot open file ") + path.display);
    constexpr qint64 ns = 1'000'000'000;
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * ns + status.st_mtim.tv_nsec,
            qint64(status.st_ctim.tv_sec) * ns + status.st_ctim.tv_nsec};
}

} // namespace PictureFile
