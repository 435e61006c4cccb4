#include "language/listfile.h"

#include "base/graphemes.h"
#include "base/textfile.h"

#include <cerrno>
#include <limits>

namespace ListFile {

namespace {
constexpr char kEndOfFile = 26;

// The bytes that make entries: up to a byte 26, and when the read failed
// before one, up to the last line break read. Empty and not `whole`: no entry.
struct Usable
{
    QByteArray bytes;
    bool whole;
};

Usable usable(QByteArray bytes, bool complete)
{
    if (const qsizetype end = bytes.indexOf(kEndOfFile); end >= 0) {
        bytes.truncate(end);
        complete = true;
    }
    if (!complete)
        bytes.truncate(bytes.lastIndexOf('\r') + 1);
    return {std::move(bytes), complete};
}

QStringList split(const QByteArray &bytes)
{
    // CR and LF are the same bytes in UTF-8 and Windows-1252, so the file is
    // decoded whole, then split.
    const QString text = Text::decode(bytes);
    const auto line = [&text](qsizetype start, qsizetype end) {
        return Graphemes::prefix(text.sliced(start, end - start), std::numeric_limits<qsizetype>::max(),
                                 kMaxEntryCodePoints);
    };
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r')
            continue;
        lines << line(start, i);
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size() || lines.isEmpty())
        lines << line(start, text.size());
    return lines;
}

QStringList entriesOf(const Usable &u)
{
    return u.bytes.isEmpty() && !u.whole ? QStringList() : split(u.bytes);
}
} // namespace

QStringList entries(QByteArray bytes, bool complete)
{
    return entriesOf(usable(std::move(bytes), complete));
}

Result read(const FilePath &path)
{
    TextFile::Bytes file = TextFile::read(path, kMaxBytes + 1);
    int error = file.notAFile ? kNotAFile : file.error;
    // A byte 26 within the limit ends the file: nothing after it counts,
    // neither its length nor a failure to read it.
    const qsizetype end = file.bytes.indexOf(kEndOfFile);
    if (end >= 0 && end <= kMaxBytes) {
        error = 0;
    } else if (!error && file.bytes.size() > kMaxBytes) {
        file.bytes.truncate(kMaxBytes);
        error = kTooLong;
    }
    const Usable u = usable(std::move(file.bytes), error == 0);
    return {entriesOf(u), Text::encodingOf(u.bytes), error};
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
    case kNotAFile: // what Windows says of a folder opened as a file
        return QStringLiteral("File access denied");
    case kTooLong:
        return QStringLiteral("Language list too long: more than %1 KiB").arg(kMaxBytes / 1024);
    default:
        return QStringLiteral("I/O error %1").arg(error);
    }
}

} // namespace ListFile
