/*
 * Checks how command-line arguments become a running game: reading them into a Request, resolving
 * the word folder into ProgramFiles, picking the language, and finally opening and playing the
 * TPrincipale window. The checks are table-driven where inputs vary: a function ending in _data
 * fills rows, and the function of the same name runs once per row. Tests that need files build a
 * temporary program folder first, because the folder and language steps look at the disk. The
 * order is fixed by the data: the Request's words go into programFiles, and Request and files
 * together go into startLanguage. Paths travel as raw bytes, so that names which are not valid
 * UTF-8 can be tested too.
 */
#include "app/jpegimage.h"
#include "app/startup.h"
#include "base/error.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/base/files.h"
#include "fixtures/picture/pictures.h"
#include "game/wordgame.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QTest>

#include <filesystem>

using Startup::Request;

namespace {

// Keeps what the board asked to say, as "voice:text" per utterance.
class Recorder : public Speaker
{
public:
    // Appends in call order across calls, so a test can compare the whole spoken sequence in one
    // step.
    void say(const QList<Utterance> &utterances) override
    {
        for (const Utterance &u : utterances)
            said << u.voice + u':' + u.text;
    }
    QStringList said;
};

// Makes the folder with any missing parents, then an empty file per name; an empty list makes just
// the folder. Path and names stay bytes all the way, so a name such as vecchie-\xe8 reaches the
// disk unchanged. The files have no content, so a test using them can rely on names and counts but
// not on decoded pictures.
void makeFolder(const QByteArray &path, const QList<QByteArray> &files)
{
    std::filesystem::create_directories(path.toStdString());
    for (const QByteArray &name : files)
        Fixture::write(path + '/' + name, {});
}

// Under `here`: a program folder game/ with its own pictures and packs, and
// a teacher's folders beside it; with `samePack`, also a folder here named
// as a pack.
void makeFolders(const QByteArray &here, bool samePack)
{
    // Four files but three pictures: the default row expects a count of 3, so lingua.txt must not
    // be counted as a word.
    makeFolder(here + "/game/immagini", {"gatto.jpg", "cane.jpg", "rana.jpg", "lingua.txt"});
    makeFolder(here + "/game/pacchetti/italiano-1", {"mela.jpg", "pera.jpg", "lingua.txt"});
    makeFolder(here + "/game/pacchetti/espa\xc3\xb1ol", {"gato.jpg", "lingua.txt"});
    makeFolder(here + "/teacher/parole", {"casa.jpg", "sole.jpg", "luna.jpg", "mare.jpg"});
    // The lone byte \xe8 is not valid UTF-8, so this folder is found only if its path is never
    // rebuilt from decoded text.
    makeFolder(here + "/teacher/vecchie-\xe8", {"ap\xe8.jpg"});
    // The folder exists but has no JPEG in it, which separates "no pictures" from "no such
    // folder".
    makeFolder(here + "/teacher/vuota", {"leggimi.txt"});
    // Made on request only: with it always present, the plain "pack name" row would find this
    // folder instead of the pack under game/pacchetti.
    if (samePack)
        makeFolder(here + "/italiano-1", {"uva.jpg"});
}

} // namespace
using Startup::Unknown;
using Action = Request::Action;

// Lets the two enums be stored in test columns and fetched again. The macro has to stand outside
// any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(Unknown)
Q_DECLARE_METATYPE(Action)

class TestStartup : public PlayFixture::WindowSuite
{
    Q_OBJECT

private slots:
    // Before the GUI starts, options the game does not know may be Qt's own
    // and are let through; after QApplication took its own, none may remain.
    // Single-dash words are read whole, so that Qt's -reverse is no -v.
    void readArguments_data()
    {
        // The values streamed into a row must follow the order and types of these columns. QTest
        // turns a plain string literal into a QString, which is why the error texts need no
        // wrapping while byte columns spell out QByteArray.
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<Unknown>("unknown");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("error");

        const auto allowed = Unknown::Allowed;
        const auto refused = Unknown::Refused;
        QTest::newRow("nothing") << QByteArrayList{} << refused << Action::Play << "";
        QTest::newRow("--help") << QByteArrayList{"--help"} << allowed << Action::Help << "";
        QTest::newRow("-h") << QByteArrayList{"-h"} << allowed << Action::Help << "";
        QTest::newRow("--version") << QByteArrayList{"--version"} << allowed << Action::Version << "";
        QTest::newRow("-v") << QByteArrayList{"-v"} << allowed << Action::Version << "";
        // Help is chosen although unknown options are refused here and both an unknown option and
        // a stray word come before it.
        QTest::newRow("help wins") << QByteArrayList{"--bogus", "stray", "--help"} << refused << Action::Help << "";
        // The values xcb and gtk3 look like stray arguments and must pass as well. Read letter by
        // letter, -platformtheme would contain an h and ask for help.
        QTest::newRow("Qt's options") << QByteArrayList{"-platform", "xcb", "-reverse", "-platformtheme", "gtk3"}
                                      << allowed << Action::Play << "";
        QTest::newRow("Qt's options, then help") << QByteArrayList{"-platform", "xcb", "-h"} << allowed
                                                 << Action::Help << "";
        QTest::newRow("unknown, after Qt") << QByteArrayList{"--bogus"} << refused << Action::Refuse
                                           << "quiravo: Unknown option 'bogus'. See quiravo --help.";
        QTest::newRow("an argument, after Qt") << QByteArrayList{"stray"} << refused << Action::Refuse
                                               << "quiravo: Unexpected argument 'stray'. See quiravo --help.";
        // Allowed excuses only what the game does not know; a mistake in one of its own options is
        // refused even before Qt has taken its share.
        QTest::newRow("--words without its value") << QByteArrayList{"--words"} << allowed << Action::Refuse
                                                   << "quiravo: Missing value after '--words'. See quiravo --help.";
        // Here a value was given but is empty, so the message differs from that of --words
        // standing alone.
        QTest::newRow("--words empty") << QByteArrayList{"--words="} << allowed << Action::Refuse
                                       << "quiravo: --words needs a folder or a pack name. See quiravo --help.";
        // Two bare words with different fates: xcb is let through as possibly Qt's, while parole
        // belongs to --words and so does not leave that option without a value.
        QTest::newRow("--words after Qt's options") << QByteArrayList{"-platform", "xcb", "--words", "parole"}
                                                    << allowed << Action::Play << "";
        QTest::newRow("--language with a name") << QByteArrayList{"--language", "English"} << refused
                                                << Action::Play << "";
        QTest::newRow("--language without its value") << QByteArrayList{"--language"} << allowed << Action::Refuse
                                                      << "quiravo: Missing value after '--language'. See quiravo --help.";
        // The value is a single space, which counts as no name at all.
        QTest::newRow("--language blank") << QByteArrayList{"--language= "} << allowed << Action::Refuse
                                          << "quiravo: --language needs a language name. See quiravo --help.";
    }
    void readArguments()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(Unknown, unknown);
        QFETCH(Action, action);
        QFETCH(QString, error);
        // The first element is the program's own name and is not read as an argument. The expected
        // messages start with plain quiravo although a full path is passed here.
        const Request r = Startup::readArguments(QByteArrayList{"/usr/games/quiravo"} + arguments, unknown);
        QCOMPARE(r.action, action);
        QCOMPARE(r.error, error);
    }

    // The value of --words keeps the bytes it was given in, in either form.
    void wordsKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("words");
        // Decoding \xe8 as UTF-8 and encoding it again would not give the same byte, so this row
        // fails if the value passes through text on its way.
        QTest::newRow("apart") << QByteArrayList{"--words", "/tmp/parole-\xe8"} << QByteArray("/tmp/parole-\xe8");
        QTest::newRow("with =") << QByteArrayList{"--words=/tmp/parole-\xe8"} << QByteArray("/tmp/parole-\xe8");
        // A single dash works like two: -words is one long option, not a run of one-letter ones.
        QTest::newRow("one dash") << QByteArrayList{"-words", "espa\xc3\xb1ol"} << QByteArray("espa\xc3\xb1ol");
        // QCOMPARE treats a null and an empty QByteArray as equal, so this row asks only that the
        // value be empty.
        QTest::newRow("none") << QByteArrayList{} << QByteArray();
    }
    void wordsKeepTheirBytes()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, words);
        const Request r = Startup::readArguments(QByteArrayList{"quiravo"} + arguments, Unknown::Refused);
        QCOMPARE(r.action, Action::Play);
        QCOMPARE(r.words.native, words);
    }

    // Where --words takes the vocabulary from, and what a deal from it says
    // when it holds no picture: the message of an empty immagini/, naming
    // the folder the game looked in.
    void wordsFolder_data()
    {
        // In the first and last columns the marker <here> stands for the temporary folder, whose
        // path is known only when the test runs; the pictures column is joined to that folder by
        // the test itself.
        QTest::addColumn<QByteArray>("words");    // as given; empty: no --words
        QTest::addColumn<QByteArray>("pictures"); // from the test's own folder
        QTest::addColumn<int>("count");           // pictures found; 0: the message
        QTest::addColumn<QString>("refused");     // why start-up refuses it; empty: it plays

        QTest::newRow("default") << QByteArray() << QByteArray("game/immagini") << 3 << "";
        QTest::newRow("pack name") << QByteArray("italiano-1") << QByteArray("game/pacchetti/italiano-1") << 2 << "";
        QTest::newRow("pack name not in ASCII") << QByteArray("espa\xc3\xb1ol")
                                                << QByteArray("game/pacchetti/espa\xc3\xb1ol") << 1 << "";
        QTest::newRow("folder path") << QByteArray("<here>/teacher/parole") << QByteArray("teacher/parole") << 4 << "";
        // The separator at the end must be gone from the result, since the expected path is
        // compared without it.
        QTest::newRow("folder path, final separator") << QByteArray("<here>/teacher/parole/")
                                                      << QByteArray("teacher/parole") << 4 << "";
        // The test makes its temporary folder the current one, so this resolves there; the result
        // must be absolute, because it is compared with the full path.
        QTest::newRow("relative path") << QByteArray("teacher/parole") << QByteArray("teacher/parole") << 4 << "";
        // Both places exist in this row. The folder in the current directory holds one picture and
        // the pack two, so a count of 1 also shows which was taken.
        QTest::newRow("a folder here wins over a pack") << QByteArray("italiano-1") << QByteArray("italiano-1") << 1 << "";
        QTest::newRow("folder not in ASCII") << QByteArray("<here>/teacher/vecchie-\xe8")
                                             << QByteArray("teacher/vecchie-\xe8") << 1 << "";
        // A bare name that is found nowhere is reported as a pack, with the folder that was tried
        // after the name. A missing path, as in the next row, is named once.
        QTest::newRow("missing pack") << QByteArray("italiano-9") << QByteArray("game/pacchetti/italiano-9") << 0
                                      << "quiravo: --words italiano-9: <here>/game/pacchetti/italiano-9: there is no such folder.";
        QTest::newRow("missing folder") << QByteArray("<here>/teacher/nessuna") << QByteArray("teacher/nessuna")
                                        << 0 << "quiravo: --words <here>/teacher/nessuna: there is no such folder.";
        QTest::newRow("a file") << QByteArray("<here>/teacher/parole/casa.jpg") << QByteArray("teacher/parole/casa.jpg")
                                << 0 << "quiravo: --words <here>/teacher/parole/casa.jpg: it is a file, not a folder.";
        // Start-up accepts this folder, so the refusal text is empty; the complaint comes only
        // when a deal is attempted.
        QTest::newRow("empty folder") << QByteArray("teacher/vuota") << QByteArray("teacher/vuota") << 0 << "";
    }
    void wordsFolder()
    {
        QFETCH(QByteArray, words);
        QFETCH(QByteArray, pictures);
        QFETCH(int, count);
        QFETCH(QString, refused);
        Fixture::ProgramFolder dir; // QTemporaryDir would leave vecchie-\xe8 behind
        const QByteArray here = dir.native();
        // The row is recognised by its exact name, so renaming it in the table also means changing
        // it here.
        makeFolders(here, QTest::currentDataTag() == QLatin1String("a folder here wins over a pack"));
        // The current directory belongs to the whole process, and a failing QCOMPARE leaves the
        // function at once. Both results are therefore collected first and compared only after the
        // old directory is restored.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const FilePath given = FilePath::fromNative(words.replace("<here>", here));
        const ProgramFiles files = Startup::programFiles(FilePath::fromNative(here + "/game/"), given);
        const QString why = Startup::wordsRefused(FilePath::fromNative(here + "/game/"), given);
        QVERIFY(QDir::setCurrent(before));
        // The message is text while the folder is bytes, so the path is decoded before it replaces
        // the marker. An empty expectation stays empty, which means start-up must raise no
        // objection.
        QCOMPARE(why, refused.replace(QLatin1String("<here>"), QFile::decodeName(here)));
        // Refused rows end here, so their pictures and count columns are not compared with
        // anything.
        if (!refused.isEmpty())
            return;

        const FilePath expected = FilePath::fromNative(here + '/' + pictures);
        QCOMPARE(files.pictures(), expected);
        // The voice file follows the chosen pictures, while the language list stays in the program
        // folder whatever --words says. For teacher/parole the first is teacher/parole/lingua.txt
        // and the second still game/lingue.txt.
        QCOMPARE(files.wordVoice().native, expected.native + "/lingua.txt");
        QCOMPARE(files.languageList().native, here + "/game/lingue.txt");
        TWordCatalogue catalogue;
        catalogue.fill(files);
        QCOMPARE(catalogue.count(), count);
        if (count > 0)
            return;
        WordGame game;
        try {
            // With an empty catalogue the deal has to throw; getting past this call is itself the
            // failure.
            game.deal(catalogue);
            QFAIL("a deal from no pictures went ahead");
        } catch (const Error &e) {
            // The message uses the displayable form of the path, not its native bytes, because it
            // is meant to be read.
            QCOMPARE(e.message(), QStringLiteral("No pictures found in %1: put one JPEG picture per word there, "
                                                 "named after its word, such as gatto.jpg")
                                      .arg(expected.display));
        }
    }

    // The language to start in: --language's, else the one the vocabulary's
    // lingua.txt names on its second line, else none (the game's own texts).
    void startLanguage_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        // Null and empty differ here: only a null value leaves the file unwritten.
        QTest::addColumn<QByteArray>("voiceFile"); // the pack's lingua.txt; null: none
        QTest::addColumn<QString>("language");
        // The first line is the voice, es, and the second the language name, Español, stored as
        // UTF-8.
        const QByteArray spanish = "es\nEspa\xc3\xb1ol\n";
        QTest::newRow("the pack's own language") << QByteArrayList{"--words", "pacco"} << spanish
                                                 << QString::fromUtf8("Español");
        QTest::newRow("--language wins over the pack's")
            << QByteArrayList{"--words", "pacco", "--language", "English"} << spanish << "English";
        QTest::newRow("--language with the program's own words") << QByteArrayList{"--language=Deutsch"}
                                                                 << QByteArray() << "Deutsch";
        // With "es\n" there is no second line to name a language, so the result is an empty
        // string; the voice code is not used in its place.
        QTest::newRow("a pack that names a voice alone starts as today")
            << QByteArrayList{"--words", "pacco"} << QByteArray("es\n") << "";
        QTest::newRow("a pack without lingua.txt starts as today") << QByteArrayList{"--words", "pacco"}
                                                                   << QByteArray() << "";
    }
    void startLanguage()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, voiceFile);
        QFETCH(QString, language);
        Fixture::ProgramFolder program;
        // The pack is made in all rows, even where --words is not given; it must then have no
        // influence on the language.
        makeFolder(program.native() + "/pacchetti/pacco", {"gatto.jpg"});
        if (!voiceFile.isNull())
            program.file("pacchetti/pacco/lingua.txt", voiceFile);
        const Request r = Startup::readArguments(QByteArrayList{"quiravo"} + arguments, Unknown::Refused);
        QCOMPARE(r.action, Action::Play);
        // Both inputs are needed: the request carries --language, and the files lead to the chosen
        // folder's lingua.txt. Without --words, r.words is empty and the program's own pictures
        // are used.
        QCOMPARE(Startup::startLanguage(r, Startup::programFiles(FilePath::fromText(program.path()), r.words)),
                 language);
    }

    // A language name that is a path, from a pack's lingua.txt or from
    // --language, starts the game with its own texts: the language file it
    // leads to, outside the program folder, is not read.
    void startLanguageNeverLeavesTheProgramFolder_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("voiceFile");
        const QByteArray spanish = "es\nEspa\xc3\xb1ol\n";
        QTest::newRow("lingua.txt") << QByteArrayList{"--words", "pacco"} << QByteArray("es\n../x/evil\n");
        // The same name with Windows line ends: the test compares with ../x/evil exactly, so the
        // carriage return must not stay attached to it.
        QTest::newRow("lingua.txt of Windows") << QByteArrayList{"--words", "pacco"} << QByteArray("es\r\n../x/evil\r\n");
        QTest::newRow("--language, over the pack's") << QByteArrayList{"--words", "pacco", "--language", "../x/evil"}
                                                     << spanish;
        QTest::newRow("--language=") << QByteArrayList{"--language=../x/evil"} << QByteArray();
    }
    void startLanguageNeverLeavesTheProgramFolder()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, voiceFile);
        // The program folder is game/ one level below this root, so that ".." still ends inside
        // the temporary folder. From game/, ../x/evil plus .lng leads to x/evil.lng, a file that
        // really exists; a lookup that followed the path would succeed and be noticed.
        Fixture::ProgramFolder root;
        const QByteArray game = root.native() + "/game/";
        makeFolder(game + "pacchetti/pacco", {"gatto.jpg"});
        makeFolder(root.native() + "/x", {});
        // Sets the two texts checked at the end, the window title and the exit button, so reading
        // this file would show in both.
        root.file("x/evil.lng", "[Translations]\r\nPrincipale.Caption=EVIL\r\nPrincipale.Esci.Caption=EVIL\r\n");
        if (!voiceFile.isNull())
            Fixture::write(game + "pacchetti/pacco/lingua.txt", voiceFile);
        const Request r = Startup::readArguments(QByteArrayList{"quiravo"} + arguments, Unknown::Refused);
        QCOMPARE(r.action, Action::Play);
        const ProgramFiles files = Startup::programFiles(FilePath::fromNative(game), r.words);
        const QString language = Startup::startLanguage(r, files);
        // The name comes back unaltered from startLanguage; it is applyLanguage, below, that must
        // not follow it.
        QCOMPARE(language, QStringLiteral("../x/evil"));
        TPrincipale w(standardServices(), files);
        // Taken before the language is applied, so the later comparison shows that nothing
        // changed, whatever the title is.
        const QString title = w.windowTitle();
        w.applyLanguage(language);
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.Esci->caption(), QStringLiteral("ESCI"));
    }

    // The shipped packs and language files: a pack starts with the buttons
    // and reader names of its language, and --language starts any folder in
    // another; the game says the same praise the captions' language gives.
    void shippedPackStartsInItsLanguage_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QStringList>("captions"); // exit, before the count, play
        QTest::addColumn<QString>("tile");         // what a reader hears of a tile
        QTest::newRow("--words espa\xc3\xb1ol")
            << QByteArrayList{"--words", "espa\xc3\xb1ol"} << QStringList{"SALIR", "ENCONTRADAS:", "JUGAR"} << "ficha ";
        QTest::newRow("--words portugu\xc3\xaas")
            << QByteArrayList{"--words", "portugu\xc3\xaas"}
            << QStringList{"SAIR", QString::fromUtf8("VOCÊ ACHOU"), "JOGAR"} << QString::fromUtf8("peça ");
        QTest::newRow("--words italiano-1 names none: the game's own texts")
            << QByteArrayList{"--words", "italiano-1"} << QStringList{"ESCI", "HAI TROVATO", "GIOCA"} << "";
        QTest::newRow("--language English with the Portuguese pack")
            << QByteArrayList{"--words", "portugu\xc3\xaas", "--language", "English"}
            << QStringList{"EXIT", "WORDS FOUND:", "PLAY"} << "tile ";
    }
    void shippedPackStartsInItsLanguage()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QStringList, captions);
        QFETCH(QString, tile);
        Fixture::ProgramFolder program;
        const QDir data(QStringLiteral(QUIRAVO_DATA_DIR));
        // The list and all language files are copied, so each row finds its language among the
        // shipped ones and not in a set chosen for the test.
        for (const QString &name : data.entryList({"lingue.txt", "*.lng"}, QDir::Files))
            QVERIFY(QFile::copy(data.filePath(name), program.filePath(name)));
        // Each pack gets the shipped lingua.txt but just one generated picture, casa.jpg. With a
        // single word to deal, the first tile is known in advance to carry CA.
        for (const char *pack : {"espa\xc3\xb1ol", "portugu\xc3\xaas", "italiano-1"}) {
            const QString from = data.filePath(QStringLiteral("pacchetti/") + QString::fromUtf8(pack));
            const QByteArray to = QByteArray("pacchetti/") + pack;
            makeFolder(program.native() + '/' + to, {});
            program.file(to + "/casa.jpg", Fixture::jpeg(40, 30));
            // A pack may come without this file; it is then left out of the copy too, and the pack
            // names no language.
            if (QFile::exists(from + QStringLiteral("/lingua.txt"))) {
                QFile voice(from + QStringLiteral("/lingua.txt"));
                QVERIFY(voice.open(QIODevice::ReadOnly));
                program.file(to + "/lingua.txt", voice.readAll());
            }
        }
        const Request r = Startup::readArguments(QByteArrayList{"quiravo"} + arguments, Unknown::Refused);
        const ProgramFiles files = Startup::programFiles(FilePath::fromText(program.path()), r.words);
        TPrincipale w(standardServices(), files);
        // An empty name means that nothing is applied, so the window keeps the captions it was
        // built with, such as ESCI.
        if (const QString language = Startup::startLanguage(r, files); !language.isEmpty())
            w.applyLanguage(language);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between the macro's arguments.
        QCOMPARE((QStringList{w.Esci->caption(), w.foundLabel->caption(), w.playButton->caption()}), captions);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The tile is queried after this click, because pressing play is what deals the word.
        PlayFixture::click(w.playButton);
        const QString name = QAccessible::queryAccessibleInterface(w.tile(1))->text(QAccessible::Name);
        // With a language the name must match exactly, for example "ficha " plus CA. Without one
        // the word before the syllable is left open: CA alone or anything ending in a space and CA
        // will do.
        QVERIFY2(tile.isEmpty() ? name == QStringLiteral("CA") || name.endsWith(QStringLiteral(" CA"))
                                : name == tile + QStringLiteral("CA"),
                 qPrintable(name));
    }

    // A game played from the folder --words chose: the words, their pictures
    // and the voice they are said in all come from it.
    void playsFromTheChosenFolder()
    {
        // The two folders differ in everything checked below: gatto, 40 by 30 and voice it here;
        // casa, 60 by 20 and voice es in the chosen one. Anything taken from the wrong folder
        // therefore shows.
        Fixture::ProgramFolder program;
        program.picture("gatto.jpg", Fixture::jpeg(40, 30));
        program.picture("lingua.txt", "it\n");
        QTemporaryDir dir;
        const QByteArray parole = QFile::encodeName(dir.path()) + "/parole";
        std::filesystem::create_directory(parole.toStdString());
        Fixture::write(parole + "/casa.jpg", Fixture::jpeg(60, 20));
        Fixture::write(parole + "/lingua.txt", "es\n");

        const Request request = Startup::readArguments({"quiravo", "--words", parole}, Unknown::Refused);
        Services services = standardServices();
        auto speaker = std::make_unique<Recorder>();
        // Taken before ownership moves into the services and on into the window; the pointer is
        // good only while the window lives.
        Recorder *said = speaker.get();
        services.speaker = std::move(speaker);
        TPrincipale w(std::move(services), Startup::programFiles(FilePath::fromText(program.path()), request.words));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        PlayFixture::click(w.playButton);

        QCOMPARE(w.WordCatalogue().count(), 1);
        // Rows count from 1 up to and including kRows. The catalogue holds a single word, so it
        // has to be repeated in each row, and the text kept there is the file name with its
        // extension.
        for (int row = 1; row <= WordGame::kRows; ++row)
            QCOMPARE(w.game().word(row).text, QStringLiteral("casa.jpg"));
        QCOMPARE(w.Immagine->fileName().native, parole + "/casa.jpg");
        QCOMPARE(QSize(w.Immagine->pictureWidth(), w.Immagine->pictureHeight()), QSize(60, 20));
        // One drop is enough here: putting the first tile in the first slot raises the found count
        // to 1 and leads to both utterances.
        PlayFixture::drag(w.tile(1), w.slot(1));
        QCOMPARE(w.game().FoundCount(), 1);
        // The picked tile's syllable, then the word, both in the folder's voice.
        QCOMPARE(said->said, QStringList({QStringLiteral("es:ca"), QStringLiteral("es:casa")}));
    }
};

// Supplies main, which creates the application object and runs the private slots. The moc output
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
