#include "app/startup.h"

#include "app/principale.h"
#include "app/services.h"
#include "speech/espeakspeaker.h"
#include "base/filekind.h"
#include "game/random.h"
#include "language/vocabularylanguage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Startup {

namespace {

struct Options
{
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and end.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and end.")};
    QCommandLineOption words{QStringLiteral("words"),
                             QStringLiteral("Play with the pictures of this folder instead of immagini; "
                                            "its lingua.txt names the voice. A name without / that is no "
                                            "folder here names a pack in the pacchetti folder beside the "
                                            "program."),
                             QStringLiteral("folder or pack")};
    QCommandLineOption language{QStringLiteral("language"),
                                QStringLiteral("Start with the buttons and reader names of this language, as "
                                               "lingue.txt names it (such as English). Without it a folder "
                                               "whose lingua.txt names a language on its second line starts "
                                               "in that one; the flag still switches."),
                                QStringLiteral("name")};

    Options()
    {
        parser.setApplicationDescription(
            QStringLiteral("Quiravo %1: a word game for young readers. Each row shows a word without\n"
                           "its first two letters; drag the missing beginnings onto the rows. Its words\n"
                           "are the pictures of the folder immagini beside the program, one JPEG\n"
                           "picture per word.")
                .arg(QLatin1String(kVersion)));
        // Qt's own options are single-dash words (-platform, -reverse): read
        // whole, none of them is taken for -h or -v.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(words);
        parser.addOption(language);
    }
};

QStringList decoded(const QByteArrayList &arguments)
{
    QStringList out;
    for (const QByteArray &a : arguments)
        out << QString::fromLocal8Bit(a);
    return out;
}

// The bytes `value` was given in: the argument it was decoded from, whole or
// after "--words=", so that a folder whose name is not in the system's
// encoding is still found.
FilePath given(const QByteArrayList &arguments, const QString &value)
{
    for (const QByteArray &a : arguments) {
        if (QString::fromLocal8Bit(a) == value)
            return FilePath::fromNative(a);
        for (const char *prefix : {"--words=", "-words="}) {
            const QByteArray p(prefix);
            if (a.startsWith(p) && QString::fromLocal8Bit(a.mid(p.size())) == value)
                return FilePath::fromNative(a.mid(p.size()));
        }
    }
    return FilePath::fromText(value);
}

bool isFolder(const QByteArray &path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

FilePath currentFolder()
{
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here))
        return FilePath::fromNative(QByteArray(here)) + "/";
    return {};
}

QByteArrayList argumentsOf(int argc, char **argv)
{
    QByteArrayList out;
    for (int i = 0; i < argc; ++i)
        out << QByteArray(argv[i]);
    return out;
}

Request refuse(const QString &why)
{
    Request r;
    r.action = Request::Action::Refuse;
    r.error = QStringLiteral("quiravo: %1 See quiravo --help.").arg(why);
    return r;
}

void print(std::FILE *to, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

// While QApplication starts its GUI: Qt reports a platform it cannot open
// in several lines and then aborts. Its platform messages are held back, and
// a failure ends the program with one line and status 1 instead.
namespace StartGuard {

struct Held
{
    QtMsgType type;
    QByteArray category;
    QString message;
};

std::mutex mutex;
QtMessageHandler previous = nullptr;
std::vector<Held> held;

bool isPlatformCategory(const char *category)
{
    return category && qstrncmp(category, "qt.qpa", 6) == 0;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    std::unique_lock lock(mutex);
    if (type == QtFatalMsg) {
        QString reason = message.section(u'\n', 0, 0);
        for (const Held &h : held)
            if (h.type != QtDebugMsg && h.type != QtInfoMsg) {
                reason = h.message;
                break;
            }
        print(stderr, QStringLiteral("Quiravo needs a graphical desktop: %1\n").arg(reason.trimmed()));
        // Returning would let Qt abort; nothing of the game has started.
        std::_Exit(1);
    }
    if (isPlatformCategory(context.category)) {
        held.push_back({type, context.category, message});
        return;
    }
    lock.unlock();
    previous(type, context, message);
}

void begin()
{
    previous = qInstallMessageHandler(handle);
}

// The GUI started: its held messages go where they would have gone.
void end()
{
    qInstallMessageHandler(previous);
    std::vector<Held> messages;
    {
        std::lock_guard lock(mutex);
        messages.swap(held);
    }
    for (const Held &h : messages)
        previous(h.type, QMessageLogContext(nullptr, 0, nullptr, h.category.constData()), h.message);
}

} // namespace StartGuard

} // namespace

Request readArguments(const QByteArrayList &arguments, Unknown unknown)
{
    Options o;
    const bool parsed = o.parser.parse(decoded(arguments));
    Request r;
    if (o.parser.isSet(o.help)) {
        r.action = Request::Action::Help;
        return r;
    }
    if (o.parser.isSet(o.version)) {
        r.action = Request::Action::Version;
        return r;
    }
    if (!parsed && (unknown == Unknown::Refused || o.parser.unknownOptionNames().isEmpty()))
        return refuse(o.parser.errorText());
    if (unknown == Unknown::Refused && !o.parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(o.parser.positionalArguments().first()));
    if (o.parser.isSet(o.words)) {
        const QString value = o.parser.value(o.words);
        if (value.isEmpty())
            return refuse(QStringLiteral("--words needs a folder or a pack name."));
        r.words = given(arguments.mid(1), value);
    }
    if (o.parser.isSet(o.language)) {
        r.language = o.parser.value(o.language).trimmed();
        if (r.language.isEmpty())
            return refuse(QStringLiteral("--language needs a language name."));
    }
    return r;
}

QString startLanguage(const Request &request, const ProgramFiles &files)
{
    return request.language.isEmpty() ? VocabularyLanguage::fromFile(files.wordVoice()) : request.language;
}

ProgramFiles programFiles(const FilePath &programFolder, const FilePath &words)
{
    if (words.isEmpty())
        return ProgramFiles(programFolder);
    if (!words.native.contains('/') && !isFolder(words.native))
        return ProgramFiles(programFolder, ProgramFiles(programFolder).pack(words));
    if (words.native.startsWith('/'))
        return ProgramFiles(programFolder, words);
    // Messages then name the folder whole, wherever the game was started from.
    return ProgramFiles(programFolder, currentFolder() + words);
}

QString wordsRefused(const FilePath &programFolder, const FilePath &words)
{
    if (words.isEmpty())
        return {};
    const FilePath folder = programFiles(programFolder, words).pictures();
    const QString why = FileKind::whyNotAFolder(folder);
    if (why.isEmpty())
        return {};
    // A pack's name is shown with the folder it was looked for in.
    const QString where = folder.display == words.display ? QString() : folder.display + QStringLiteral(": ");
    return QStringLiteral("quiravo: --words %1: %2%3.").arg(words.display, where, why);
}

QString helpText()
{
    return Options().parser.helpText();
}

QString versionText()
{
    return QStringLiteral("Quiravo %1\n").arg(QLatin1String(kVersion));
}

QString missingDisplay(const QByteArrayList &arguments)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Qt takes these from the command line, with one dash or two.
    for (const QByteArray &a : arguments.mid(1))
        if (a == "-platform" || a == "--platform" || a == "-display" || a == "--display")
            return {};
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name))
            return {};
    return QStringLiteral("Quiravo needs a graphical desktop: no display is named "
                          "(neither DISPLAY nor WAYLAND_DISPLAY is set)");
#else
    Q_UNUSED(arguments);
    return {};
#endif
}

FilePath programFolder()
{
    return executableFolder();
}

int run(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("quiravo"));
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));

    const QByteArrayList given = argumentsOf(argc, argv);
    const Request request = readArguments(given, Unknown::Allowed);
    switch (request.action) {
    case Request::Action::Help: {
        // Only for the program's name in the usage line; no GUI.
        QCoreApplication core(argc, argv);
        print(stdout, helpText());
        return 0;
    }
    case Request::Action::Version:
        print(stdout, versionText());
        return 0;
    case Request::Action::Refuse:
        print(stderr, request.error + u'\n');
        return 2;
    case Request::Action::Play:
        break;
    }
    if (const QString why = wordsRefused(programFolder(), request.words); !why.isEmpty()) {
        print(stderr, why + u'\n');
        return 2;
    }
    // A sound server or a terminal that went away is a failed write, which
    // the code that wrote handles, not the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
    if (const QString why = missingDisplay(given); !why.isEmpty()) {
        print(stderr, why + u'\n');
        return 1;
    }

    StartGuard::begin();
    QApplication app(argc, argv);
    StartGuard::end();
    // What QApplication left of the command line is the game's alone.
    const Request left = readArguments(argumentsOf(argc, argv), Unknown::Refused);
    if (left.action == Request::Action::Refuse) {
        print(stderr, left.error + u'\n');
        return 2;
    }

    QApplication::setDesktopFileName(QStringLiteral("org.quiravo.Quiravo"));
    QIcon icon(QStringLiteral(":/icons/quiravo-128.png"));
    icon.addFile(QStringLiteral(":/icons/quiravo-32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);

    // A replayed game: every deal of the run the same, for a test that
    // plays by ear and must know the board.
    bool seeded = false;
    if (const int seed = qEnvironmentVariableIntValue("QUIRAVO_SEED", &seeded); seeded)
        Random::fixSeed(quint32(seed));

    const ProgramFiles files = programFiles(programFolder(), left.words);
    int status = 0;
    {
        TPrincipale window(standardServices(), files);
        if (const QString language = startLanguage(left, files); !language.isEmpty())
            window.applyLanguage(language);
        window.showMaximized();
        status = app.exec();
    }
    // The window and its speaker are gone; a speech thread stuck in the
    // sound device must not meet the engine's statics being destroyed.
    EspeakSpeaker::endProcess(status);
    return status;
}

} // namespace Startup
