/*
 * Checks the path from a file in the picture folder to its word, its syllable and the voice that
 * says it. TWordCatalogue::fill collects the picture names, the Derive functions split a name and
 * build its path, and Voices picks the voice from lingua.txt and the desktop's locale. A picture
 * name carries its stored bytes as well as readable text, and the tests hold the two apart.
 * desktopLocaleOrder changes the process environment and puts it back before it compares.
 */
#include "base/graphemes.h"
#include "catalogue/picturename.h"
#include "catalogue/voices.h"
#include "catalogue/wordcatalogue.h"
#include "fixtures/base/files.h"

#include <QDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void derivations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<QString>("tail");
        QTest::newRow("gatto") << "gatto.jpg" << "gatto" << "ga" << "tto";
        QTest::newRow("capitals") << "Cane.JPG" << "Cane" << "Ca" << "ne";
        QTest::newRow("six characters") << "re.jpg" << "re" << "re" << "";
        // The syllable is cut from the whole file name, the tail from the word: with one letter
        // before the dot the syllable takes the dot in and nothing is left for the tail.
        QTest::newRow("five characters") << "a.jpg" << "a" << "a." << "";
        QTest::newRow("extension only") << ".jpg" << "" << ".j" << "";
        QTest::newRow("blank inside") << "ape regina.jpg" << "ape regina" << "ap" << "e regina";
        QTest::newRow("precomposed accent") << QString::fromUtf8("perché.jpg") << QString::fromUtf8("perché")
                                            << "pe" << QString::fromUtf8("rché");
        // e + combining acute is one character to a reader.
        QTest::newRow("decomposed accent")
            << QString::fromUtf8("e\u0301cole.jpg") << QString::fromUtf8("e\u0301cole")
            << QString::fromUtf8("e\u0301c") << "ole";
        // The accent stands right before the extension, and the tail has to keep it with its e.
        QTest::newRow("decomposed accent at the cut")
            << QString::fromUtf8("caffe\u0301.jpg") << QString::fromUtf8("caffe\u0301") << "ca"
            << QString::fromUtf8("ffe\u0301");
    }
    void derivations()
    {
        QFETCH(QString, name);
        QFETCH(QString, word);
        QFETCH(QString, syllable);
        QFETCH(QString, tail);
        QCOMPARE(Derive::word(name), word);
        QCOMPARE(Derive::syllable(name), syllable);
        QCOMPARE(Derive::tail(name), tail);
    }

    void copyRule_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("result");
        // The count is not shortened by the skipped positions: from -3, two characters still give
        // the first two of gatto.
        QTest::newRow("position below 1 counts as 1") << -3 << 2 << "ga";
        QTest::newRow("position past the end") << 10 << 2 << "";
        QTest::newRow("count 0") << 1 << 0 << "";
        QTest::newRow("negative count") << 1 << -1 << "";
        QTest::newRow("count past the end") << 4 << 99 << "to";
    }
    void copyRule()
    {
        QFETCH(int, pos);
        QFETCH(int, count);
        QFETCH(QString, result);
        QCOMPARE(Graphemes::copy(QStringLiteral("gatto"), pos, count), result);
    }

    void picturePath()
    {
        // The lone byte 0xE8 is è in Latin-1 but not valid UTF-8. The native path must keep it, or
        // the file could not be opened, while the display path shows the letter.
        const PictureName name = PictureName::fromBytes("caff\xe8.jpg");
        const FilePath p = Derive::picturePath(QStringLiteral("/opt/quiravo/"), name);
        QCOMPARE(p.native, QByteArray("/opt/quiravo/immagini/caff\xe8.jpg"));
        QCOMPARE(p.display, QString::fromUtf8("/opt/quiravo/immagini/caffè.jpg"));
    }

    void fillFromFolder()
    {
        Fixture::ProgramFolder dir;
        // A folder with a picture's name; it is expected among the entries like a file. mkpath
        // also creates immagini on the way.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("immagini/foto.jpg")));
        // Of these, note.txt and the bare jpg are left out: the extension needs its dot, and its
        // case does not matter. Hidden names and a line feed inside a name are kept.
        for (const char *name : {"Cane.JPG", "gatto.jpg", ".nascosto.jpg", "note.txt", "jpg", "ape regina.jpg",
                                 "riga\nnuova.jpg"})
            dir.picture(name);
        dir.picture("caff\xe8.jpg"); // named on an old Windows machine

        TWordCatalogue catalogue;
        catalogue.fill(dir.path());
        QStringList texts;
        for (const PictureName &n : catalogue.entries())
            texts << n.text;
        QStringList expected{"Cane.JPG", "gatto.jpg", ".nascosto.jpg", "foto.jpg", "ape regina.jpg",
                             "riga\nnuova.jpg", QString::fromUtf8("caffè.jpg")};
        // The count is compared first because a set would swallow an entry listed twice. The sets
        // leave the order of the entries open.
        QCOMPARE(catalogue.count(), expected.size());
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()), QSet<QString>(expected.begin(), expected.end()));

        // Every entry opens under its stored bytes, whatever its name holds.
        for (const PictureName &n : catalogue.entries()) {
            const FilePath p = Derive::picturePath(dir.path(), n);
            // Opening a folder read-only works too, so foto.jpg passes here.
            const int fd = ::open(p.native.constData(), O_RDONLY);
            QVERIFY2(fd >= 0, p.native.constData());
            ::close(fd);
        }
    }

    void missingFolderGivesNoEntries()
    {
        Fixture::ProgramFolder dir;
        TWordCatalogue catalogue;
        catalogue.fill(dir.path() + QStringLiteral("nowhere/"));
        QCOMPARE(catalogue.count(), 0);
    }

    // The picture folder's lingua.txt names the voice of the words.
    void vocabularyVoice_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("voice");
        QTest::newRow("no file: Italian") << false << QByteArray() << "it";
        QTest::newRow("empty file: Italian") << true << QByteArray() << "it";
        QTest::newRow("a code") << true << QByteArray("es") << "es";
        // Just the first line counts, trimmed and in lower case, so fr on the second is ignored.
        QTest::newRow("blanks, line ends and capitals do not count") << true << QByteArray("  PT-BR \r\nfr\r\n") << "pt-br";
        QTest::newRow("a path is no voice") << true << QByteArray("../../etc/passwd") << "it";
        QTest::newRow("a variant") << true << QByteArray("es+f3") << "es+f3";
        QTest::newRow("a variant too long for espeak-ng is no voice") << true << "a+" + QByteArray(37, 'b') << "it";
        // This and the other refused contents fall back to Italian, the same answer as for a
        // missing file.
        QTest::newRow("a line too long is no voice") << true << QByteArray(200, 'e') << "it";
        // The length is given because the data holds zero bytes; built as a C string it would end
        // at the first.
        QTest::newRow("bytes that are no text") << true << QByteArray("\xff\xfe\x00e\x00s", 6) << "it";
    }
    void vocabularyVoice()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(QString, voice);
        Fixture::ProgramFolder folder;
        if (exists)
            folder.picture("lingua.txt", content);
        QCOMPARE(Voices::fromFile(FilePath::fromNative(folder.native() + "/immagini/lingua.txt")), voice);
    }

    // Spanish words are said in the accent of the child's region: the Latin
    // American voice on a desktop of a Spanish of the Americas, Spain's
    // on es_ES and on every other desktop.
    void voiceOfTheRegion_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("voice");
        QTest::newRow("Mexico") << "es" << "es_MX.UTF-8" << "es-419";
        QTest::newRow("Argentina") << "es" << "es_AR.UTF-8" << "es-419";
        QTest::newRow("Colombia, no codeset") << "es" << "es_CO" << "es-419";
        QTest::newRow("Peru, a modifier") << "es" << "es_PE.UTF-8@euro" << "es-419";
        QTest::newRow("the United States") << "es" << "es_US.UTF-8" << "es-419";
        // The part before the plus is replaced and the variant put back behind it.
        QTest::newRow("a variant stays") << "es+f3" << "es_CL.UTF-8" << "es-419+f3";
        QTest::newRow("Spain") << "es" << "es_ES.UTF-8" << "es";
        QTest::newRow("Spanish of no region") << "es" << "es" << "es";
        // The region alone does not decide: the locale's language has to be Spanish as well.
        QTest::newRow("English of the United States") << "es" << "en_US.UTF-8" << "es";
        QTest::newRow("Brazil") << "es" << "pt_BR.UTF-8" << "es";
        QTest::newRow("no locale") << "es" << "" << "es";
        QTest::newRow("C") << "es" << "C.UTF-8" << "es";
        QTest::newRow("named Latin American stays on es_ES") << "es-419" << "es_ES.UTF-8" << "es-419";
        QTest::newRow("other languages as named") << "pt-br" << "es_MX.UTF-8" << "pt-br";
        // A plain es follows the locale, but es-es keeps Spain's voice even under a Mexican one.
        QTest::newRow("Spain's voice by its own name") << "es-es" << "es_MX.UTF-8" << "es-es";
    }
    void voiceOfTheRegion()
    {
        QFETCH(QString, named);
        QFETCH(QString, locale);
        QFETCH(QString, voice);
        QCOMPARE(Voices::forLocale(named, locale), voice);
    }

    // The locale of messages, in the C library's order.
    void desktopLocaleOrder_data()
    {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcMessages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("locale");
        // A null QByteArray leaves the variable unset; the one built from "" further down sets it
        // to nothing, which must count the same.
        QTest::newRow("LANG alone") << QByteArray() << QByteArray() << QByteArray("es_MX.UTF-8") << "es_MX.UTF-8";
        QTest::newRow("LC_MESSAGES over LANG") << QByteArray() << QByteArray("es_AR.UTF-8") << QByteArray("es_ES.UTF-8")
                                               << "es_AR.UTF-8";
        QTest::newRow("LC_ALL over both") << QByteArray("es_ES.UTF-8") << QByteArray("es_AR.UTF-8")
                                          << QByteArray("es_MX.UTF-8") << "es_ES.UTF-8";
        QTest::newRow("an empty one does not count") << QByteArray("") << QByteArray() << QByteArray("es_CL.UTF-8")
                                                     << "es_CL.UTF-8";
        QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray() << "";
    }
    void desktopLocaleOrder()
    {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcMessages);
        QFETCH(QByteArray, lang);
        QFETCH(QString, locale);
        const QList<std::pair<const char *, QByteArray>> set{{"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
        QList<std::pair<const char *, QByteArray>> saved;
        // The old values are kept as qgetenv gives them, null for an unset variable, so that the
        // restoring loop can tell unset from empty.
        for (const auto &[name, value] : set) {
            saved.append({name, qgetenv(name)});
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        }
        const QString got = Voices::desktopLocale();
        // The environment is put back before QCOMPARE, which returns from the function on a
        // failure and would leave later tests with the changed values.
        for (const auto &[name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        QCOMPARE(got, locale);
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
