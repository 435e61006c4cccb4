/*
 * Checks where the game looks for its files, given the program folder and, if one is chosen, a
 * folder of words. The path tests carry a function in each row, which asks a ProgramFiles for one
 * path, so that one test body serves all the files. Some folders have names that are not UTF-8, to
 * show that the bytes come through as given while the display text is decoded. The last tests
 * cover the language file, whose path is made from a language's name: its small letters, its
 * encoding and the names that are refused.
 */
#include "base/programfiles.h"

#include <QTest>

#include <functional>
#include <utility>

namespace {
using Pick = std::function<FilePath(const ProgramFiles &)>;

const Pick kPictures = [](const ProgramFiles &f) { return f.pictures(); };
// The name holds the single byte e8, which is è in Windows-1252 and not valid UTF-8 before a dot,
// so the native path must carry it unchanged.
const Pick kPicture = [](const ProgramFiles &f) { return f.picture(FilePath::fromNative("ap\xe8.jpg")); };
const Pick kWordVoice = [](const ProgramFiles &f) { return f.wordVoice(); };
const Pick kLanguageList = [](const ProgramFiles &f) { return f.languageList(); };
// The capital E is lowered on the way: the rows expect english.lng.
const Pick kLanguageFile = [](const ProgramFiles &f) { return f.languageFile(QStringLiteral("English")); };
} // namespace

// Lets the function type be stored in a QVariant, which addColumn and QFETCH need for a column.
Q_DECLARE_METATYPE(Pick)

class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    // Each file the game reads, under folders of every kind: the folder's
    // bytes are kept as given, whether or not they are UTF-8, and shown decoded.
    void paths_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<Pick>("pick");
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("display");

        const QByteArray plain("/opt/quiravo/");
        QTest::newRow("pictures") << plain << kPictures << QByteArray("/opt/quiravo/immagini")
                                  << "/opt/quiravo/immagini";
        QTest::newRow("picture") << plain << kPicture << QByteArray("/opt/quiravo/immagini/ap\xe8.jpg")
                                 << QString::fromUtf8("/opt/quiravo/immagini/apè.jpg");
        QTest::newRow("word voice") << plain << kWordVoice << QByteArray("/opt/quiravo/immagini/lingua.txt")
                                    << "/opt/quiravo/immagini/lingua.txt";
        QTest::newRow("language list") << plain << kLanguageList << QByteArray("/opt/quiravo/lingue.txt")
                                       << "/opt/quiravo/lingue.txt";
        QTest::newRow("language file") << plain << kLanguageFile << QByteArray("/opt/quiravo/english.lng")
                                       << "/opt/quiravo/english.lng";

        // A slash follows the byte e9, so the name is not UTF-8 and is shown as Windows-1252. The
        // expected bytes are built on old itself, so a folder that was decoded and encoded again
        // as UTF-8 would be caught: é would come back as c3 a9.
        const QByteArray old("/tmp/gioco-\xe9/");
        const QString shown = QString::fromUtf8("/tmp/gioco-é/");
        QTest::newRow("old folder: pictures") << old << kPictures << old + "immagini" << shown + "immagini";
        QTest::newRow("old folder: picture") << old << kPicture << old + "immagini/ap\xe8.jpg"
                                             << shown + QString::fromUtf8("immagini/apè.jpg");
        QTest::newRow("old folder: word voice") << old << kWordVoice << old + "immagini/lingua.txt"
                                                << shown + "immagini/lingua.txt";
        QTest::newRow("old folder: language list") << old << kLanguageList << old + "lingue.txt"
                                                   << shown + "lingue.txt";
        QTest::newRow("old folder: language file") << old << kLanguageFile << old + "english.lng"
                                                   << shown + "english.lng";

        // A folder handed in without its separator is the same folder.
        QTest::newRow("no final separator") << QByteArray("/tmp/gioco-\xe9") << kLanguageList
                                            << old + "lingue.txt" << shown + "lingue.txt";
        // No folder at all: the names alone, never the root's files.
        QTest::newRow("empty folder") << QByteArray() << kWordVoice << QByteArray("immagini/lingua.txt")
                                      << "immagini/lingua.txt";
        QTest::newRow("empty folder: language file") << QByteArray() << kLanguageFile
                                                     << QByteArray("english.lng") << "english.lng";
    }
    void paths()
    {
        QFETCH(QByteArray, folder);
        QFETCH(Pick, pick);
        QFETCH(QByteArray, native);
        QFETCH(QString, display);
        const FilePath path = pick(ProgramFiles(FilePath::fromNative(folder)));
        QCOMPARE(path.native, native);
        QCOMPARE(path.display, display);
    }

    // A vocabulary chosen at start: its pictures and its voice come from it,
    // the language files still from the program folder.
    void chosenWords_data()
    {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<Pick>("pick");
        QTest::addColumn<QByteArray>("native");

        // There is no final separator here. pictures gives the folder back just so, while picture
        // and wordVoice put a separator before the file name, with no immagini in between.
        const QByteArray words("/home/maestra/parole-\xe8");
        QTest::newRow("pictures") << words << kPictures << words;
        QTest::newRow("picture") << words << kPicture << words + "/ap\xe8.jpg";
        QTest::newRow("word voice") << words << kWordVoice << words + "/lingua.txt";
        QTest::newRow("language list") << words << kLanguageList << QByteArray("/opt/quiravo/lingue.txt");
        QTest::newRow("language file") << words << kLanguageFile << QByteArray("/opt/quiravo/english.lng");
        // Several separators at the end count as one, so the picture's name still follows a single
        // slash.
        QTest::newRow("final separators") << words + "//" << kPicture << words + "/ap\xe8.jpg";
        // The root is nothing but a separator. If that were cut off, the path would be relative,
        // and if another were added, it would start with two.
        QTest::newRow("the root") << QByteArray("/") << kPicture << QByteArray("/ap\xe8.jpg");
        QTest::newRow("root's pictures") << QByteArray("/") << kPictures << QByteArray("/");
        // The words folder of this row is itself computed: pack puts the name under pacchetti in
        // the program folder, which gives /opt/quiravo/pacchetti/español. That goes in as the
        // chosen folder, so lingua.txt is looked for inside the pack.
        QTest::newRow("a pack") << ProgramFiles(FilePath::fromNative("/opt/quiravo")).pack(FilePath::fromNative("espa\xc3\xb1ol")).native
                                << kWordVoice << QByteArray("/opt/quiravo/pacchetti/espa\xc3\xb1ol/lingua.txt");
    }
    void chosenWords()
    {
        QFETCH(QByteArray, words);
        QFETCH(Pick, pick);
        QFETCH(QByteArray, native);
        const FilePath path = pick(ProgramFiles(FilePath::fromNative("/opt/quiravo"), FilePath::fromNative(words)));
        QCOMPARE(path.native, native);
        // The expected bytes are decoded afresh, so the text built up from folder and name must
        // agree with what the same path gives when read as a whole.
        QCOMPARE(path.display, FilePath::fromNative(native).display);
    }

    void folderEndsWithOneSeparator_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("with it") << QByteArray("/tmp/gioco-\xe9/") << QByteArray("/tmp/gioco-\xe9/");
        QTest::newRow("without it") << QByteArray("/tmp/gioco-\xe9") << QByteArray("/tmp/gioco-\xe9/");
        QTest::newRow("root") << QByteArray("/") << QByteArray("/");
        // An empty folder stays empty; a separator added to it would make it the root.
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void folderEndsWithOneSeparator()
    {
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, folder);
        const ProgramFiles files(FilePath::fromNative(given));
        QCOMPARE(files.folder().native, folder);
        QCOMPARE(files.folder(), FilePath::fromNative(folder));
    }

    // The file name's bytes are in the encoding the list was read in. Only
    // the name takes it: the folder's bytes are never encoded again,
    // whatever they are.
    void languageFilePath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Text::Encoding>("encoding");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        const auto utf8 = Text::Encoding::Utf8;
        const auto cp1252 = Text::Encoding::Windows1252;
        QTest::newRow("small letters") << "english" << utf8 << "english.lng" << QByteArray("english.lng");
        QTest::newRow("first capital") << "English" << utf8 << "english.lng" << QByteArray("english.lng");
        QTest::newRow("capitals") << "ENGLISH" << utf8 << "english.lng" << QByteArray("english.lng");
        // Only A to Z are lowered, so Ç keeps its case and FRANÇAIS becomes franÇais. The bytes
        // are written as two literals because the a that follows the escape is a hex digit and
        // would be read as part of it.
        QTest::newRow("accented capitals stay") << QString::fromUtf8("FRANÇAIS") << utf8
                                                << QString::fromUtf8("franÇais.lng") << QByteArray("fran\xc3\x87" "ais.lng");
        QTest::newRow("blanks are part of the name") << " english " << utf8 << " english .lng" << QByteArray(" english .lng");
        QTest::newRow("empty") << "" << utf8 << ".lng" << QByteArray(".lng");
        QTest::newRow("windows-1252 list, accented capitals stay")
            << QString::fromUtf8("FRANÇAIS") << cp1252 << QString::fromUtf8("franÇais.lng") << QByteArray("fran\xc7" "ais.lng");
        QTest::newRow("windows-1252 list") << QString::fromUtf8("Français") << cp1252
                                           << QString::fromUtf8("français.lng") << QByteArray("fran\xe7" "ais.lng");
        // Œ is the byte 8c in Windows-1252. It stays a capital, as it is no ASCII letter.
        QTest::newRow("windows-1252 list, letters of 0x80 to 0x9f")
            << QString::fromUtf8("Œuvre") << cp1252 << QString::fromUtf8("Œuvre.lng") << QByteArray("\x8cuvre.lng");
        // One letter without a Windows-1252 byte puts the whole name in UTF-8, where ł is c5 82.
        QTest::newRow("a letter windows-1252 lacks is named in utf-8")
            << QString::fromUtf8("Polski ł") << cp1252 << QString::fromUtf8("polski ł.lng") << QByteArray("polski \xc5\x82.lng");
    }
    void languageFilePath()
    {
        QFETCH(QString, name);
        QFETCH(Text::Encoding, encoding);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        // Under the second folder a UTF-8 name follows a folder that is not UTF-8, so one path
        // mixes two encodings. The text shown must still be right for both parts.
        const std::pair<QByteArray, QString> folders[] = {
            {"/p/", QStringLiteral("/p/")},
            {"/tmp/gioco-\xe9/", QString::fromUtf8("/tmp/gioco-é/")},
        };
        for (const auto &[folder, shown] : folders) {
            const FilePath path = ProgramFiles(FilePath::fromNative(folder)).languageFile(name, encoding);
            QCOMPARE(path.native, folder + bytes);
            QCOMPARE(path.display, shown + file);
        }
    }

    // A name that could lead to a file elsewhere selects none, in either
    // encoding, and says why; one that only looks like a path still selects
    // its file.
    void languageFileOnlyBesideTheProgram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selects");
        QTest::newRow("up and out") << "../../../../tmp/x/evil" << false;
        QTest::newRow("an absolute path") << "/tmp/x/evil" << false;
        QTest::newRow("a folder below") << "lingue/english" << false;
        QTest::newRow("a Windows path") << "..\\x\\evil" << false;
        QTest::newRow("a backslash alone") << "eng\\lish" << false;
        QTest::newRow("the folder above") << ".." << false;
        // Two dots are refused anywhere in the name, even without a separator that could make them
        // a step up.
        QTest::newRow("two dots inside") << "Ital..iano" << false;
        QTest::newRow("a NUL, which would cut off .lng") << QStringLiteral("evil") + QChar(0) + u'x' << false;
        QTest::newRow("one dot") << "English.uk" << true;
        // With the ending added this is "..lng", an ordinary file name and not a folder.
        QTest::newRow("a dot alone") << "." << true;
    }
    void languageFileOnlyBesideTheProgram()
    {
        QFETCH(QString, name);
        QFETCH(bool, selects);
        const ProgramFiles files(FilePath::fromNative("/opt/quiravo/"));
        for (const auto encoding : {Text::Encoding::Utf8, Text::Encoding::Windows1252}) {
            const FilePath file = files.languageFile(name, encoding);
            // The reason and the path must agree: the reason is empty exactly when a path is
            // given. It is asked for by name alone, so the encoding has no part in it.
            QCOMPARE(ProgramFiles::whyNoLanguageFile(name).isEmpty(), selects);
            if (!selects) {
                QVERIFY2(file.isEmpty(), file.native.constData());
                QVERIFY(file.display.isEmpty());
                continue;
            }
            QVERIFY(file.native.startsWith("/opt/quiravo/"));
            // 13 is the length of /opt/quiravo/, so the rest is the bare file name, and a slash in
            // it would mean a folder below.
            QVERIFY(!file.native.mid(13).contains('/'));
            QVERIFY(file.native.endsWith(".lng"));
        }
    }
};

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
