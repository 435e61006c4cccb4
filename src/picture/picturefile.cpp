#include "picture/picturefile.h"

#include "base/error.h"
#include "picture/jpegdecoder.h"

#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PictureFile {

namespace {

EFOpenError cannotOpen(const FilePath &path)
{
    return EFOpenError(QStringLiteral("Cannot open file ") + path.display);
}

// Non-blocking, so that opening a pipe named as a picture cannot hang; only
// a regular file is taken. The caller closes the descriptor.
int openRegular(const FilePath &path, struct stat *status)
{
    const int fd = ::open(path.native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw cannotOpen(path);
    if (::fstat(fd, status) != 0 || !S_ISREG(status->st_mode)) {
        ::close(fd);
        throw cannotOpen(path);
    }
    return fd;
}

Identity identityOf(const struct stat &status)
{
    constexpr qint64 ns = 1'000'000'000;
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * ns + status.st_mtim.tv_nsec,
            qint64(status.st_ctim.tv_sec) * ns + status.st_ctim.tv_nsec};
}

} // namespace

QByteArray read(const FilePath &path, Identity *after, std::stop_token stop)
{
    return readAtMost(path, kMaxBytes, after, std::move(stop));
}

QByteArray readAtMost(const FilePath &path, qint64 limit, Identity *after, std::stop_token stop)
{
    const auto tooLarge = [limit](qint64 size) {
        constexpr qint64 mb = 1024 * 1024;
        const qint64 megabytes = (size + mb - 1) / mb;
        return JpegDecoder::Refused(QStringLiteral("Picture file too large: %1 MB (at most %2 MB)").arg(megabytes).arg(limit / mb),
                                    {JpegDecoder::Refusal::Kind::FileTooLarge, {int(qMin<qint64>(megabytes, INT_MAX))}});
    };
    struct stat status;
    const int fd = openRegular(path, &status);
    const auto closed = qScopeGuard([fd] { ::close(fd); });
    if (status.st_size > limit)
        throw tooLarge(status.st_size);

    // The reported size is only a hint: files of procfs report 0 and may go
    // on for gigabytes, so reading stops one block past the limit. Whole
    // blocks, as some of those files refuse reads of odd sizes.
    constexpr qint64 block = 64 * 1024;
    // A read at a time is at most this, so that a cancel is seen soon.
    constexpr qint64 stride = 16 * block;
    const qint64 cap = (limit / block + 1) * block;
    const qint64 wanted = (qint64(status.st_size) + block) / block * block; // at least one byte more
    QByteArray bytes(qMin(wanted, cap), Qt::Uninitialized);
    qint64 got = 0;
    bool looked = false; // at the first two bytes
    for (;;) {
        // The decoder refuses what does not start as a JPEG file by its
        // first two bytes alone: the rest of a film named .jpg is not read.
        if (!looked && got >= 2) {
            looked = true;
            if (uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8) {
                bytes.truncate(got);
                bytes.squeeze();
                break;
            }
        }
        if (got == bytes.size()) {
            if (got == cap)
                break;
            bytes.resize(qMin(cap, 2 * got));
        }
        if (stop.stop_requested())
            throw JpegDecoder::Cancelled();
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(qMin(stride, bytes.size() - got)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw cannotOpen(path);
        if (n == 0)
            break;
        got += n;
    }
    if (got > limit)
        throw tooLarge(got);
    if (bytes.size() != got)
        bytes.truncate(got);
    if (after) {
        if (::fstat(fd, &status) != 0)
            throw cannotOpen(path);
        *after = identityOf(status);
    }
    return bytes;
}

QByteArray readStart(const FilePath &path, qsizetype count, Identity *identity)
{
    struct stat status;
    const int fd = openRegular(path, &status);
    const auto closed = qScopeGuard([fd] { ::close(fd); });
    *identity = identityOf(status);
    QByteArray bytes(count, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(count - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw cannotOpen(path);
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

Identity identify(const FilePath &path)
{
    struct stat status;
    ::close(openRegular(path, &status));
    return identityOf(status);
}

} // namespace PictureFile
