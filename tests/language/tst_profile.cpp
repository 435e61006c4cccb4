/*
 * Checks how the value of a key in a section is looked up in a language file, from text in memory
 * and from files on disk. Profile::read() turns a path into decoded text, Profile::value() finds
 * one value in such text, and Profile::Document holds one reading for many lookups. None of them
 * tells why a value is absent: a missing file, a refused one, an unknown key and a blank value all
 * give an empty string.
 */
#include "fixtures/base/files.h"
#include "language/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
const QString kKey = QStringLiteral("Principale.Esci.Caption");

// The value of kKey in a file holding `bytes`, read as Translate reads it.
QString valueInFile(const QByteArray &bytes)
{
    // The folder and its file are removed when this goes out of scope, after the value has been
    // read.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.lng"));
    Fixture::write(path, bytes);
    // A file that read() refuses arrives here as empty text, so callers see the same empty result
    // as for a missing key.
    return Profile::value(Profile::read(FilePath::fromText(path)), u"Translations", kKey);
}
} // namespace

class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    void value_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("value");
        const QString x1500(1500, u'x');
        const QString x1023(1023, u'x');
        QTest::newRow("plain") << "[Translations]\r\nPrincipale.Esci.Caption=EXIT\r\n" << "EXIT";
        QTest::newRow("case of section and key")
            << "[TRANSLATIONS]\r\nprincipale.ESCI.caption=EXIT\r\n" << "EXIT";
        // Blanks inside the section's brackets go too, while the one between EXIT and NOW stays.
        QTest::newRow("blanks around key, = and value")
            << "[ Translations ]\r\n \tPrincipale.Esci.Caption  =  \tEXIT NOW \t\r\n" << "EXIT NOW";
        // Blanks are trimmed first and one pair of quotes is taken off after that, so quotes are
        // the way to keep blanks at the ends of a value.
        QTest::newRow("double quotes") << "[Translations]\r\nPrincipale.Esci.Caption= \" EXIT \" \r\n"
                                       << " EXIT ";
        QTest::newRow("single quotes") << "[Translations]\r\nPrincipale.Esci.Caption='EXIT'\r\n" << "EXIT";
        QTest::newRow("unpaired quotes stay") << "[Translations]\r\nPrincipale.Esci.Caption=\"EXIT'\r\n"
                                              << "\"EXIT'";
        // A single quote mark is both first and last character, but it is no pair and must not be
        // removed as one.
        QTest::newRow("a lone quote stays") << "[Translations]\r\nPrincipale.Esci.Caption=\"\r\n" << "\"";
        // The first = separates key from value; later ones belong to the value.
        QTest::newRow("value with =") << "[Translations]\r\nPrincipale.Esci.Caption=a=b\r\n" << "a=b";
        QTest::newRow("1500 characters cut to 1023")
            << "[Translations]\r\nPrincipale.Esci.Caption=" + x1500 + "\r\n" << x1023;
        QTest::newRow("1023 characters kept")
            << "[Translations]\r\nPrincipale.Esci.Caption=" + x1023 + "\r\n" << x1023;
        // Besides 1023 characters, a value holds at most 4092 code points,
        // cut between two characters.
        const QString accent(1, QChar(0x0301));
        const QString three = u'e' + accent.repeated(3);
        const QString four = u'e' + accent.repeated(4);
        // An e with three accents is one character of four code points, so 1023 of them make 4092
        // and meet both limits exactly.
        QTest::newRow("1023 letters of three accents each kept: 4092 code points")
            << "[Translations]\r\nPrincipale.Esci.Caption=" + three.repeated(1023) + "\r\n"
            << three.repeated(1023);
        // Each letter takes five code points: 818 make 4090, and the 819th would reach 4095, so
        // the code point limit cuts long before 1023 characters.
        QTest::newRow("letters of four accents cut to the whole ones within 4092 code points")
            << "[Translations]\r\nPrincipale.Esci.Caption=" + four.repeated(1023) + "\r\n"
            << four.repeated(818);
        // A family of four: seven code points in eleven UTF-16 units.
        const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
        // 584 families of seven code points make 4088, one more would make 4095. Counting eleven
        // UTF-16 units each would stop at 372.
        QTest::newRow("code points counted, not UTF-16 units")
            << "[Translations]\r\nPrincipale.Esci.Caption=" + family.repeated(1023) + "\r\n"
            << family.repeated(584);
        QTest::newRow("a letter under 400000 accents is left out whole")
            << "[Translations]\r\nPrincipale.Esci.Caption=a" + accent.repeated(400'000) + "\r\n" << "";
        // Trimming comes before the cut, so the blank that the cut leaves at the end stays in the
        // value.
        QTest::newRow("a word keeps its letters before one under 5000 accents")
            << "[Translations]\r\nPrincipale.Esci.Caption=EXIT a" + accent.repeated(5000) + "\r\n" << "EXIT ";
        // Cutting first would lose the closing quote, and the opening one would then stay as
        // unpaired in front of 1022 letters.
        QTest::newRow("quotes dropped before the cut")
            << "[Translations]\r\nPrincipale.Esci.Caption=\"" + x1500 + "\"\r\n" << x1023;
        QTest::newRow("comment line") << "[Translations]\r\n;Principale.Esci.Caption=EXIT\r\n" << "";
        QTest::newRow("line without =") << "[Translations]\r\nPrincipale.Esci.Caption EXIT\r\n" << "";
        QTest::newRow("other section") << "[Other]\r\nPrincipale.Esci.Caption=EXIT\r\n" << "";
        QTest::newRow("before any section") << "Principale.Esci.Caption=EXIT\r\n[Translations]\r\n" << "";
        QTest::newRow("section ended by the next one")
            << "[Translations]\r\n[Other]\r\nPrincipale.Esci.Caption=EXIT\r\n" << "";
        QTest::newRow("missing key") << "[Translations]\r\nPrincipale.Panel35.Caption=PLAY\r\n" << "";
        QTest::newRow("empty value") << "[Translations]\r\nPrincipale.Esci.Caption=\r\n" << "";
        QTest::newRow("blank value") << "[Translations]\r\nPrincipale.Esci.Caption=  \t \r\n" << "";
        // The keys differ in case and still count as the same key; the later value does not
        // replace the earlier.
        QTest::newRow("first of a repeated key")
            << "[Translations]\r\nPrincipale.Esci.Caption=ONE\r\nprincipale.esci.caption=TWO\r\n" << "ONE";
        // The search ends with the first section of that name. A second one is not merged into it,
        // even for a key the first lacks.
        QTest::newRow("first of a repeated section")
            << "[Translations]\r\nPrincipale.Panel35.Caption=PLAY\r\n"
               "[Translations]\r\nPrincipale.Esci.Caption=EXIT\r\n" << "";
        // LF alone ends a line here, unlike in the list of languages, where it is part of the
        // text.
        QTest::newRow("LF line ends") << "[Translations]\nPrincipale.Esci.Caption=EXIT\n" << "EXIT";
        QTest::newRow("CR line ends") << "[Translations]\rPrincipale.Esci.Caption=EXIT\r" << "EXIT";
        QTest::newRow("empty file") << "" << "";
        QTest::newRow("a key after a million blank lines")
            << "[Translations]" + QString(1'000'000, u'\n') + "Principale.Esci.Caption=EXIT\n" << "EXIT";
    }
    void value()
    {
        QFETCH(QString, file);
        QFETCH(QString, value);
        QCOMPARE(Profile::value(file, u"Translations", kKey), value);
    }

    // One reading answers every section and key of the file, as each
    // lookup of its text alone would.
    void oneDocumentForEveryKey()
    {
        // The last section differs from the first in case alone, so it is a repeat and its key
        // must not be found.
        const Profile::Document file(u"[Translations]\r\nPrincipale.Esci.Caption=EXIT\r\n"
                                     u"Principale.Panel35.Caption=PLAY\r\n"
                                     u"[Screen reader]\r\nTile=tile %1\r\n"
                                     u"[translations]\r\nPrincipale.Panel32.Caption=LATE\r\n");
        QCOMPARE(file.value(u"Translations", kKey), QStringLiteral("EXIT"));
        QCOMPARE(file.value(u"translations", u"principale.panel35.caption"), QStringLiteral("PLAY"));
        // Blanks around the section name the caller gives are dropped as well.
        QCOMPARE(file.value(u" Screen reader ", u"Tile"), QStringLiteral("tile %1"));
        // QCOMPARE takes a null and an empty QString as equal, so these checks do not tell the two
        // apart.
        QCOMPARE(file.value(u"Translations", u"Principale.Panel32.Caption"), QString());
        QCOMPARE(file.value(u"Speech", u"Praise"), QString());
        // A document made from no text can be asked too and answers with an empty string.
        QCOMPARE(Profile::Document().value(u"Translations", kKey), QString());
    }

    // The key as the caller gives it loses its blanks too.
    void lookupKeyIsTrimmed()
    {
        QCOMPARE(Profile::value(u"[Translations]\r\nPrincipale.Esci.Caption=EXIT", u"Translations",
                                u" Principale.Esci.Caption\t"),
                 QStringLiteral("EXIT"));
    }

    // Files from old Windows editors are Windows-1252; today's are UTF-8.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("value");
        const QString accented = QString::fromUtf8("€ caffè “sì” Œ");
        // 0x80, 0x93, 0x94 and 0x8C are €, the curly quotes and Œ in Windows-1252 but control
        // codes in Latin-1, so decoding as Latin-1 would fail this row.
        QTest::newRow("windows-1252")
            << QByteArray("[Translations]\r\nPrincipale.Esci.Caption=\x80 caff\xe8 \x93s\xec\x94 \x8c\r\n")
            << accented;
        QTest::newRow("utf-8") << ("[Translations]\r\nPrincipale.Esci.Caption=" + accented.toUtf8() + "\r\n")
                               << accented;
        // Left in the text, the mark would stand before the bracket and the section would not be
        // recognised.
        QTest::newRow("utf-8 with byte-order mark before the section")
            << ("\xef\xbb\xbf[Translations]\r\nPrincipale.Esci.Caption=" + accented.toUtf8() + "\r\n")
            << accented;
        // Cut in characters, not bytes: 1023 letters of two bytes each.
        QTest::newRow("utf-8 cut in characters")
            << ("[Translations]\r\nPrincipale.Esci.Caption=" + QString(1500, u'é').toUtf8() + "\r\n")
            << QString(1023, u'é');
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, value);
        QCOMPARE(valueInFile(bytes), value);
    }

    // Files that are not what an editor writes. A file larger than the limit
    // has no keys, whatever it holds.
    void oddFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("value");
        const QByteArray section = "[Translations]\r\n";
        const QByteArray line = "Principale.Esci.Caption=EXIT\r\n";
        // The length is given because a QByteArray made from the literal alone would end at the
        // first NUL.
        QTest::newRow("NUL bytes do not end the file")
            << section + QByteArray(";\0\0\r\n", 5) + line << "EXIT";
        // A long value does not make the file too large: the file is read whole and the value is
        // cut on lookup.
        QTest::newRow("100000-character value")
            << section + "Principale.Esci.Caption=" + QByteArray(100'000, 'x') + "\r\n" << QString(1023, u'x');
        // The only line starts with a bracket, so the key after it does not begin a line and is
        // not seen as one.
        QTest::newRow("no line breaks: one section line") << QByteArray("[Translations] " + line.trimmed()) << "";
        // What froze the window when it was applied as the title.
        QTest::newRow("utf-8 letter under 400000 accents: no value")
            << section + "Principale.Esci.Caption=a" + QString(400'000, QChar(0x0301)).toUtf8() + "\r\n" << "";
        // The key stands near the start, well within the limit, and is still not given: a file too
        // large is refused whole, not cut.
        QTest::newRow("several megabytes") << section + line + QByteArray(3'000'000, ';') << "";
        // The 3 stands for the semicolon, CR and LF around the filling, so section, comment and
        // key line together make exactly kMaxBytes.
        const QByteArray comment = ';' + QByteArray(Profile::kMaxBytes - section.size() - line.size() - 3, 'x') + "\r\n";
        // With the key at the very end, a reader stopping even slightly short of the limit would
        // lose it.
        QTest::newRow("exactly the limit, the key last") << section + comment + line << "EXIT";
        // The extra blank follows a complete key line, so the value can be missing only because
        // the whole file is refused.
        QTest::newRow("one byte over the limit") << section + comment + line + ' ' << "";
    }
    void oddFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, value);
        QCOMPARE(valueInFile(bytes), value);
    }

    // What is missing or not a regular file is read as no keys.
    void noFileHasNoKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "none.lng";
        QTest::newRow("a folder") << "folder.lng";
        QTest::newRow("a named pipe") << "pipe.lng";
        QTest::newRow("a device") << "/dev/zero";
    }
    void noFileHasNoKeys()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.lng")));
        const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe.lng")));
        QVERIFY(::mkfifo(pipe.constData(), 0644) == 0);
        const Fixture::PipeRelease release(pipe);
        const QString path = name.startsWith(u'/') ? name : dir.filePath(name);
        // Makes sure of the setup: everything but none.lng exists, so an empty text comes from the
        // kind of file and not from a wrong path.
        QVERIFY(QFileInfo::exists(path) == (name != QLatin1String("none.lng")));
        QCOMPARE(Profile::read(FilePath::fromText(path)), QString());
    }
};

QTEST_APPLESS_MAIN(TestProfile)
#include "tst_profile.moc"
