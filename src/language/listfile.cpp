#include "language/listfile.h"

#include "base/text.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ListFile {

namespace {
constexpr char kEndOfFile = 26;
}

QStringList entries(QByteArray bytes, bool complete)
{
    if (const qsizetype end = bytes.indexOf(kEndOfFile); end >= 0) {
        bytes.truncate(end);
        complete = true;
    }
    if (!complete) {
        const qsizetype lastBreak = bytes.lastIndexOf('\r');
        if (lastBreak < 0)
            return {};
        bytes.truncate(lastBreak + 1);
    }
    // CR and LF are the same bytes in UTF-8 and Windows-1252, so the file is
    // decoded whole, then split.
    const QString text = Text::decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r')
            continue;
        lines << text.sliced(start, i - start);
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size() || lines.isEmpty())
        lines << text.sliced(start);
    return lines;
}

// Plain POSIX calls, because the messages need the system's error number,
// which QFile does not keep.
Result read(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {{}, errno};
    QByteArray bytes;
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        const qsizetype before = bytes.size();
        bytes.append(buffer, n);
        const qsizetype end = bytes.indexOf(kEndOfFile, before);
        if (end >= 0 && end <= kMaxBytes)
            break; // nothing after it is read
        if (bytes.size() > kMaxBytes) {
            bytes.truncate(kMaxBytes);
            error = EFBIG;
            break;
        }
    }
    ::close(fd);
    return {entries(bytes, error == 0), error};
}

QString errorMessage(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("File not found");
    case ENOTDIR:
    case ENAMETOOLONG:
        return QStringLiteral("Invalid filename");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    case EACCES:
    case EPERM:
        return QStringLiteral("File access denied");
    default:
        return QStringLiteral("I/O error %1").arg(error);
    }
}

} // namespace ListFile
