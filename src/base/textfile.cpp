/*
 * Reads a regular file up to a limit into a growing buffer, and reports failures in the returned
 * struct. After a successful open, the refused, failed and finished cases all meet at the one
 * close.
 */
#include "base/textfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

// Plain POSIX calls, because the messages need the system's error number,
// which QFile does not keep.
Bytes read(const FilePath &path, qint64 limit)
{
    Bytes out;
    const int fd = ::open(path.native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    struct stat status;
    // Asked of the open descriptor, so the file checked is the very one read.
    if (::fstat(fd, &status) != 0) {
        out.error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        out.notAFile = true;
    } else {
        out.bytes.resize(qsizetype(std::min<qint64>(limit, 64 * 1024)));
        qsizetype done = 0;
        while (done < limit) {
            // Doubles up to the limit: 200 KiB is reached as 64, 128, 200.
            if (done == out.bytes.size())
                out.bytes.resize(qsizetype(std::min<qint64>(limit, qint64(done) * 2)));
            const ssize_t n = ::read(fd, out.bytes.data() + done, size_t(out.bytes.size() - done));
            // A signal came before any byte was read; nothing is lost by trying again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                out.error = errno;
            if (n <= 0)
                break;
            done += n;
        }
        out.bytes.truncate(done);
    }
    ::close(fd);
    return out;
}

} // namespace TextFile
