// quiravo-check-vocabulary: checks a folder of pictures the way the game
// reads it, and the language list beside it.
//   quiravo-check-vocabulary [DIR]                   DIR, by default the
//                                                    pictures beside the program
//   quiravo-check-vocabulary --fix-line-ends FILE    end a lingue.txt's lines with CR LF
// Exit status: 0 when nothing is refused (warnings alone keep 0), 1 when
// something is, 2 on a usage error or a folder that is not there.
#include "base/filekind.h"
#include "base/filepath.h"
#include "base/programfiles.h"
#include "checker/shown.h"
#include "checker/vocabularycheck.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace {

void write(std::FILE *to, const QByteArray &text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), to);
}

// One line of ours about a name from the command line, escaped as the
// report's lines are, with the note when it had to be.
void writeLine(std::FILE *to, const QByteArray &line)
{
    bool escaped = false;
    write(to, Shown::escaped(line, &escaped) + '\n');
    if (escaped)
        write(to, QByteArray(Shown::kNote) + '\n');
}

int usage(const char *self, std::FILE *to = stderr)
{
    write(to, QByteArray("usage: ") + self + " [DIR] | --fix-line-ends FILE\n");
    return to == stderr ? 2 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    const char *self = argc > 0 ? argv[0] : "quiravo-check-vocabulary";
    const QByteArray first = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (first == "--fix-line-ends") {
        if (argc != 3)
            return usage(self);
        const auto fixed = VocabularyCheck::fixLineEnds(FilePath::fromNative(argv[2]));
        writeLine(fixed.ok ? stdout : stderr, fixed.said.toUtf8());
        return fixed.ok ? 0 : 2;
    }
    if (first == "--help" || first == "-h")
        return usage(self, stdout);
    if (argc > 2 || first.startsWith('-'))
        return usage(self);

    QByteArray folder = argc > 1 ? first : ProgramFiles(executableFolder()).pictures().native;
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    if (const QString why = FileKind::whyNotAFolder(FilePath::fromNative(folder)); !why.isEmpty()) {
        writeLine(stderr, "cannot check " + folder + ": " + why.toUtf8());
        return 2;
    }
    CheckReport report;
    VocabularyCheck::checkAll(FilePath::fromNative(folder), QString::fromLocal8Bit(self), report);
    write(stdout, report.text());
    return report.exitStatus();
}
