// The vocabulary checker as a user runs it, on folders made here: what the
// game shows passes, what it refuses is refused with its reason, what plays
// badly is warned about, and nothing else is said. Its verdict on every file
// of the corpus is the game's own.
#include "catalogue/wordcatalogue.h"
#include "fixtures/base/files.h"
#include "fixtures/picture/pictures.h"
#include "picture/picturecache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

using Fixture::Jpeg;

namespace {

// QStringLiteral needs a literal at compile time, so the macro has to expand to a quoted path. The
// same text stands in for %checker% in checksTheLanguageList, because the advice the checker
// prints names the program by the path it was started with.
const QString kChecker = QStringLiteral(QUIRAVO_CHECKER);

// Contents that are not bytes to write.
const QByteArray kFolder = "<folder>";
// put() knows these markers by comparing the whole content, so no row can use one of these texts
// as the real bytes of a file.
const QByteArray kDanglingLink = "<link>";
// One megabyte over the limit of 512 MB that the refusal of tana.jpg names, so the size alone is
// enough to refuse the file.
const QByteArray kHuge = "<513 MB>"; // sparse, so that it costs no disk

// The plain picture for rows where the name, not the content, is under test. At 300 x 300 it has
// the size the checker itself recommends, so it adds no warning to those the row expects.
QByteArray drawing()
{
    // Encoded at the first call and shared by the later ones. A caller that changes its copy, as
    // withMarker does, detaches it and leaves this one as it was.
    static const QByteArray bytes = Fixture::jpeg(300, 300);
    return bytes;
}

// Passes a JPEG off as another kind by its frame header alone. A marker is the byte 0xFF and a
// code, and just the code is replaced: 0xC0 to 0xC3 makes a baseline file declare itself lossless,
// while its length and its scan data stay the same. The parameter is taken by value, so the
// caller's bytes are untouched.
QByteArray withMarker(QByteArray jpeg, uchar from, uchar to)
{
    jpeg[Fixture::markerAt(jpeg, from) + 1] = char(to);
    return jpeg;
}

// Makes one directory entry of a row: a folder, a link, a huge file or plain bytes. It returns
// void because QVERIFY leaves the function it stands in with a bare return. A failure here marks
// the row as failed but ends put() alone, and the caller goes on to its next statement.
void put(const QByteArray &path, const QByteArray &bytes)
{
    if (bytes == kFolder) {
        QVERIFY(QDir().mkdir(QString::fromUtf8(path)));
    } else if (bytes == kDanglingLink) {
        // The target is relative, so it is looked up in the folder that holds the link. It dangles
        // as long as no row puts a nowhere.jpg beside it.
        QVERIFY(::symlink("nowhere.jpg", path.constData()) == 0);
    } else if (bytes == kHuge) {
        QFile file(QString::fromUtf8(path));
        // resize() sets the length without writing any data, which is what leaves the file sparse:
        // 513 x 1024 x 1024 = 537919488 bytes in name, almost none on disk.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(513LL * 1024 * 1024));
    } else {
        Fixture::write(path, bytes);
    }
}

// What one run of the checker left behind. The tests rely on three exit codes: 0 when nothing is
// refused, 1 when something is, 2 for wrong use. The field order matters, since check() fills the
// struct by position.
struct Run
{
    // Stays -1 when the program did not start or crashed. No test accepts that value, so such a
    // run fails at the status comparison.
    int status = -1;
    QByteArray out;
    QByteArray err;

    // The REFUSED and WARNING lines.
    QList<QByteArray> verdicts() const
    {
        // The two spaces after the word are part of the match. Notes, the count of words and the
        // closing verdict are left out, so a test that compares the number of verdicts does not
        // have to know about those lines.
        QList<QByteArray> found;
        for (const QByteArray &line : out.split('\n'))
            if (line.startsWith("REFUSED  ") || line.startsWith("WARNING  "))
                found << line;
        // The order is that of the output, which matters where a test compares the whole list
        // instead of looking for single lines.
        return found;
    }
};

// Runs the program to its end and collects both output channels. The second parameter exists for
// checksThePicturesBesideItByDefault, which starts a copy from another folder.
Run check(const QStringList &arguments, const QString &program = kChecker)
{
    QProcess process;
    process.start(program, arguments);
    // -1 means no time limit, so a checker that hangs is stopped by the test runner's own timeout.
    // waitForFinished() also returns false when the program could not be started, and a crash
    // counts as finished but not as NormalExit. Both end in the default Run with status -1.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The line that starts with `start` and holds `fragment`, or a reason why
// there is none.
QByteArray findLine(const QList<QByteArray> &lines, const QByteArray &expected)
{
    // Splits at the first ": ", so every expected text must contain one. "WARNING  ape.jpg: the
    // row shows" gives the start "WARNING  ape.jpg: " and the fragment "the row shows". The
    // separator stays in the start, so the name has to match to its end, while the fragment may
    // stand anywhere in the line and may stop in mid-sentence.
    const qsizetype colon = expected.indexOf(": ");
    const QByteArray start = expected.left(colon + 2);
    const QByteArray fragment = expected.mid(colon + 2);
    for (const QByteArray &line : lines)
        if (line.startsWith(start) && line.contains(fragment))
            return line;
    // A line that matched holds at least the separator, so an empty result can only mean that none
    // was found.
    return {};
}

} // namespace

// Qt Test runs each slot once for every row that its _data twin adds, and each run builds its own
// temporary folder, so rows do not depend on one another or on their order. Most tests follow one
// path: lay out the files, start the checker through check(), then compare its exit code and its
// lines.
class TestVocabularyCheck : public QObject
{
    Q_OBJECT

private slots:
    // One folder per row; each expected line is "KIND  name: fragment", and
    // the REFUSED and WARNING lines are exactly those.
    void saysWhatTheGameDoes_data()
    {
        // names and contents run in parallel: contents[i] is written under names[i], so both lists
        // of a row need the same length. Status is the exit code: 1 as soon as one line is a
        // refusal, 0 when there are just warnings or nothing.
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<QByteArrayList>("contents");
        QTest::addColumn<QByteArrayList>("expected");
        QTest::addColumn<int>("status");
        const QByteArray d = drawing();
        const QByteArray whole = Fixture::jpeg(Fixture::noise(300, 300));

        // An empty expected list is a check in itself: the test compares the number of verdicts,
        // so any warning about these four files fails the row.
        QTest::newRow("baseline, progressive, greyscale and arithmetic JPEG are shown")
            << QByteArrayList{"gatto.jpg", "lepre.jpg", "mela.jpg", "nave.jpg"}
            << QByteArrayList{d, Fixture::jpeg(300, 300, Jpeg::Progressive), Fixture::jpeg(300, 300, Jpeg::Greyscale),
                              Fixture::jpeg(300, 300, Jpeg::Arithmetic)}
            << QByteArrayList{} << 0;
        // temperamatite less its beginning "te" is "mperamatite", which contains "pera" but is not
        // equal to it, so pera.jpg beside it brings no warning. The last two names contain .png
        // and .JPG but do not end in .jpg, and are no words.
        QTest::newRow("only names ending in .jpg are words; a row that holds a word is not one")
            << QByteArrayList{"pera.jpg", "temperamatite.jpg", "maiale.jpg", "pera.png", "LUPO.JPG.txt"}
            << QByteArrayList{d, d, d, Fixture::png(30, 30), d} << QByteArrayList{} << 0;
        // The bytes CC 81 are U+0301, the combining acute accent, so this name holds the e and its
        // accent as two code points.
        QTest::newRow("a letter with a combining accent is one letter")
            << QByteArrayList{"cafe\xcc\x81.jpg"} << QByteArrayList{d} << QByteArrayList{} << 0;

        // The beginning is the first two letters, so "ape" splits into "ap" and "e" and breaks two
        // rules at once. Both expected entries carry the same file name and are told apart by
        // their fragments.
        QTest::newRow("a vowel first, and a row of one letter")
            << QByteArrayList{"ape.jpg"} << QByteArrayList{d}
            << QByteArrayList{"WARNING  ape.jpg: the beginning \"ap\" starts with a vowel; a beginning teaches best as "
                              "a consonant and a vowel (CA-SA, GA-TTO)",
                              "WARNING  ape.jpg: the row shows only one letter (\"ape\" less its beginning)"}
            << 0;
        // "re" is all beginning and leaves an empty row. "a" does not even fill a beginning, and
        // gets that one warning alone: the exact count rules out a second one about its vowel or
        // its row.
        QTest::newRow("a row that shows nothing, a word of one letter")
            << QByteArrayList{"re.jpg", "a.jpg"} << QByteArrayList{d, d}
            << QByteArrayList{"WARNING  re.jpg: the row shows nothing (\"re\" less its beginning): a word needs at "
                              "least four letters",
                              "WARNING  a.jpg: the word \"a\" has fewer than two letters: it can never be completed"}
            << 0;
        // The splits are ch|iave, ci|otola, pi|ede, pi|ano and cu|ore. In "ciotola" the i just
        // softens the c, while in the last three the vowel is sounded but may merge with the next.
        // The full wording of the glide is checked once, at piede.jpg, and the other two entries
        // stop early.
        QTest::newRow("two consonants, a silent i, glides and a hiatus")
            << QByteArrayList{"chiave.jpg", "ciotola.jpg", "piede.jpg", "piano.jpg", "cuore.jpg"}
            << QByteArrayList{d, d, d, d, d}
            << QByteArrayList{"WARNING  chiave.jpg: the beginning \"ch\" is two consonants",
                              "WARNING  ciotola.jpg: the \"i\" of the beginning \"ci\" is not sounded on its own "
                              "before \"o\" (\"ci|otola\" reads badly)",
                              "WARNING  piede.jpg: the \"i\" of the beginning \"pi\" may glide into the \"e\" after it "
                              "(PIE-DE, CUO-RE): the child then says a longer syllable than the tile; keep the word "
                              "only if the \"i\" is sounded apart, as in PI-A-NO",
                              "WARNING  piano.jpg: the \"i\" of the beginning \"pi\" may glide into the \"a\"",
                              "WARNING  cuore.jpg: the \"u\" of the beginning \"cu\" may glide into the \"o\""}
            << 0;
        // Under Spanish rules the i of "cielo" glides instead of being silent, and the hint cites
        // Spanish examples. The i of "días" carries an accent and is sounded apart, so that file
        // gets no warning. The literal is split after \xad because the a that follows would be
        // read as another hex digit.
        QTest::newRow("the folder's lingua.txt chooses the rules")
            << QByteArrayList{"lingua.txt", "queso.jpg", "cielo.jpg", "d\xc3\xad""as.jpg"}
            << QByteArrayList{"es\n", d, d, d}
            << QByteArrayList{"WARNING  queso.jpg: the \"u\" of the beginning \"qu\" is not sounded on its own "
                              "before \"e\"",
                              "WARNING  cielo.jpg: the \"i\" of the beginning \"ci\" may glide into the \"e\" after it "
                              "(PIE-DRA, CUE-VA)"}
            << 0;
        // The same file name as in the row before, with the other outcome: "not sounded" instead
        // of "may glide". The difference comes from the missing lingua.txt alone.
        QTest::newRow("without lingua.txt the rules are Italian")
            << QByteArrayList{"cielo.jpg"} << QByteArrayList{d}
            << QByteArrayList{"WARNING  cielo.jpg: the \"i\" of the beginning \"ci\" is not sounded on its own"} << 0;
        // papera splits into pa|pera, and "pera" is itself a word of the folder. lupo and topo
        // both leave "po". The second case is one warning that names both files, so four files
        // give two lines.
        QTest::newRow("a row that spells another word, the same row twice")
            << QByteArrayList{"papera.jpg", "pera.jpg", "lupo.jpg", "topo.jpg"} << QByteArrayList{d, d, d, d}
            << QByteArrayList{"WARNING  papera.jpg: the row \"pera\" reads as another word of the folder (pera.jpg): "
                              "the child reads that word and looks for its picture",
                              "WARNING  lupo.jpg, topo.jpg: the same row \"po\": when both are dealt, the game takes "
                              "on each row only the beginning of its own word"}
            << 0;
        // The pairs also leave the same row, as "ne" for both canes, yet the exact count allows
        // just the warning about the same word. The second pair, MAÇÃ and maçã, needs case folding
        // beyond ASCII. The row needs a file system that tells case apart, or each pair would be a
        // single file.
        QTest::newRow("the same word twice in either case, accented capitals included")
            << QByteArrayList{"Cane.jpg", "cane.jpg", "MA\xc3\x87\xc3\x83.JPG", "ma\xc3\xa7\xc3\xa3.jpg"}
            << QByteArrayList{d, d, d, d}
            << QByteArrayList{"WARNING  Cane.jpg, cane.jpg: the same word twice: the board cannot tell them apart",
                              "WARNING  MA\xc3\x87\xc3\x83.JPG, ma\xc3\xa7\xc3\xa3.jpg: the same word twice"}
            << 0;
        // CÁ beside CA and BÚ beside BU are the same syllable with an accent, but ÑA beside NA is
        // another one and is not mentioned. búho is named with u and a combining accent (CC 81),
        // while the report shows the composed Ú (C3 9A), so the expected text differs in bytes
        // from the file name.
        QTest::newRow("an accented beginning beside the same without its accent; a tilde on the consonant is a letter")
            << QByteArrayList{"c\xc3\xa1mara.jpg", "casa.jpg", "\xc3\xb1""andu.jpg", "nave.jpg", "bu\xcc\x81ho.jpg",
                              "burro.jpg"}
            << QByteArrayList{d, d, d, d, d, d}
            << QByteArrayList{"WARNING  c\xc3\xa1mara.jpg: the beginning \"C\xc3\x81\" is \"CA\" with an accent (casa.jpg "
                              "begins with it): when both are dealt the child sees two tiles of one syllable",
                              "WARNING  bu\xcc\x81ho.jpg: the beginning \"B\xc3\x9a\" is \"BU\" with an accent (burro.jpg"}
            << 0;
        // AppleDouble: its magic number, version 2, the filler macOS writes.
        QTest::newRow("a Mac's companion file is no picture")
            << QByteArrayList{"gatto.jpg", "._gatto.jpg"}
            << QByteArrayList{d, QByteArray("\x00\x05\x16\x07\x00\x02\x00\x00Mac OS X        ", 24) + QByteArray(4072, '\0')}
            << QByteArrayList{"REFUSED  ._gatto.jpg: a Mac's hidden companion file (macOS leaves one beside each file it "
                              "copies to a USB stick or another disk), not a picture: the game takes it for a word and "
                              "shows an error box at the deal; delete it"}
            << 1;
        // Both are shown by the game in some form, so they are warnings and the exit code stays 0.
        // An empty file is thereby treated differently from one that is cut short.
        QTest::newRow("a large picture, an empty file")
            << QByteArrayList{"foca.jpg", "vela.jpg"} << QByteArrayList{Fixture::jpeg(700, 700), QByteArray()}
            << QByteArrayList{"WARNING  foca.jpg: the picture is 700 x 700 pixels, much larger than the frame "
                              "(321 x 318): it is shrunk by dropping pixels and looks ragged; about 300 x 300 is best",
                              "WARNING  vela.jpg: the file is empty: the game shows a blank frame for it"}
            << 0;

        // The two foreign formats are recognised by their first bytes: mare.jpg is just the text
        // "GIF89a and more", with no picture behind it. The entry for lupo.jpg stops inside
        // libjpeg's message, so the rest of that wording is left open.
        QTest::newRow("not JPEG, cut short, damaged")
            << QByteArrayList{"rana.jpg", "sole.jpg", "lupo.jpg", "mare.jpg"}
            << QByteArrayList{Fixture::png(30, 30), whole.left(whole.size() / 2),
                              Fixture::damaged(whole, Fixture::Damage::Middle), "GIF89a and more"}
            << QByteArrayList{"REFUSED  rana.jpg: not a JPEG file: it is a PNG picture with a .jpg name; save it as JPEG",
                              "REFUSED  sole.jpg: damaged or cut short (libjpeg says: \"Premature end of JPEG file\")",
                              "REFUSED  lupo.jpg: damaged or cut short (libjpeg says: \"Corrupt JPEG data",
                              "REFUSED  mare.jpg: not a JPEG file: it is a GIF picture"}
            << 1;
        // The last two are the ordinary drawing with an altered frame header: code 0xC3 in place
        // of 0xC0, and a precision of 12 in place of 8 bits. Their scan data is still baseline, so
        // the refusal has to come from what the header declares.
        QTest::newRow("CMYK, lossless, 12-bit")
            << QByteArrayList{"pera.jpg", "luna.jpg", "mela.jpg"}
            << QByteArrayList{Fixture::jpeg(300, 300, Jpeg::Cmyk), withMarker(d, 0xC0, 0xC3),
                              Fixture::withFrame(d, 12, 300, 300)}
            << QByteArrayList{"REFUSED  pera.jpg: CMYK colours, as print programs save them, which the game does "
                              "not show; save it as RGB",
                              "REFUSED  luna.jpg: lossless JPEG, which the game does not show; save it as ordinary JPEG",
                              "REFUSED  mela.jpg: 12-bit JPEG, which the game does not show; save it as ordinary "
                              "8-bit JPEG"}
            << 1;
        // Each file crosses a different limit. The first declares 20000 x 20000 = 400 million
        // pixels against 100 million, in its header alone, so the file itself stays small.
        QTest::newRow("too many pixels, too many scans, too many bytes")
            << QByteArrayList{"nave.jpg", "rete.jpg", "tana.jpg"}
            << QByteArrayList{Fixture::withFrame(d, 8, 20000, 20000), Fixture::scanBomb(64, 64, 200), kHuge}
            << QByteArrayList{"REFUSED  nave.jpg: the picture is too large: 20000 x 20000 pixels (at most 100 million "
                              "pixels)",
                              "REFUSED  rete.jpg: a progressive JPEG with more scans than its size allows",
                              "REFUSED  tana.jpg: the file is too large: 513 MB (at most 512 MB)"}
            << 1;
        // Both names end in .jpg and so count as words, although neither can be read. The two
        // reasons are checked in full, so one general message for both would fail here.
        QTest::newRow("a folder and a link to nothing named as pictures")
            << QByteArrayList{"casa.jpg", "vela.jpg"} << QByteArrayList{kFolder, kDanglingLink}
            << QByteArrayList{"REFUSED  casa.jpg: cannot be opened: it is a folder, not a file",
                              "REFUSED  vela.jpg: cannot be opened: it is a link to something that does not exist"}
            << 1;
        // The refusal names the folder instead of a file. Its path is a temporary one that the
        // table cannot know, so the test fills in %folder% at run time.
        QTest::newRow("a folder without pictures")
            << QByteArrayList{"CREDITS.txt"} << QByteArrayList{"x"}
            << QByteArrayList{"REFUSED  %folder%: no names ending in .jpg: the game has no word to deal"} << 1;
    }
    // Checks the verdicts as an exact set in two steps: every expected entry is found, and there
    // are as many verdicts as entries. Each entry therefore has to describe a line of its own. The
    // closing line is then rebuilt from the counts and compared as well.
    void saysWhatTheGameDoes()
    {
        QFETCH(QByteArrayList, names);
        QFETCH(QByteArrayList, contents);
        QFETCH(QByteArrayList, expected);
        QFETCH(int, status);

        Fixture::ProgramFolder program;
        // The folder has to exist before put() is called, since put() creates single entries and
        // no parent folders.
        program.makePictureFolder();
        const QByteArray folder = program.native() + "/immagini";
        for (qsizetype i = 0; i < names.size(); ++i)
            put(folder + '/' + names[i], contents[i]);

        const Run run = check({QString::fromUtf8(folder)});
        QCOMPARE(run.status, status);
        const QList<QByteArray> said = run.verdicts();
        // A copy, not a reference, because replace() changes the array in place and findLine needs
        // the path already filled in.
        for (QByteArray line : expected)
            QVERIFY2(!findLine(said, line.replace("%folder%", folder)).isEmpty(),
                     "no line \"" + line + "...\" in:\n" + run.out);
        // This catches what the loop cannot see: a verdict that no entry of the row asked for.
        QVERIFY2(said.size() == expected.size(), "more was said:\n" + run.out);
        const auto refused = std::count_if(said.begin(), said.end(), [](const QByteArray &l) { return l.startsWith("REFUSED"); });
        const auto warnings = said.size() - refused;
        // Just the count 1 takes the singular. Two warnings and no refusal give "check passed: 2
        // warnings", and four refusals alone give "check FAILED: 4 refused, 0 warnings".
        const QByteArray counted = warnings == 1 ? "1 warning\n" : QByteArray::number(warnings) + " warnings\n";
        const QByteArray verdict = refused ? "check FAILED: " + QByteArray::number(refused) + " refused, " + counted
                                           : "check passed: " + counted;
        // endsWith, with the line feed included, also proves that nothing is printed after the
        // verdict.
        QVERIFY2(run.out.endsWith(verdict), run.out);
    }

    // Names and text from files may hold any byte: each is shown with its
    // control characters written out, a backslash doubled, so that every
    // line printed is one of the checker's own and none drives the terminal,
    // and one line says how to read them. Letters, UTF-8 or not, stay.
    void showsControlCharactersEscaped_data()
    {
        QTest::addColumn<QByteArray>("name");  // of a PNG renamed, which is refused
        QTest::addColumn<QByteArray>("entry"); // a line of lingue.txt, which has no file
        QTest::addColumn<QByteArray>("shownName");
        QTest::addColumn<QByteArray>("shownEntry");
        // Printed as it is, this name would put a line "check passed: 0 warnings" of its own into
        // the report and turn the rest red, since ESC [31m sets the text colour. It still ends in
        // .jpg, so it is taken for a word.
        QTest::newRow("a false verdict and a colour")
            << QByteArray("cax.jpg: fine\ncheck passed: 0 warnings\n\x1b[31mzz.jpg") << QByteArray("Deutsch\x1b[2J")
            << QByteArray("cax.jpg: fine\\ncheck passed: 0 warnings\\n\\x1b[31mzz.jpg")
            << QByteArray("\"Deutsch\\x1b[2J\"");
        // The name holds a backslash followed by the letter n, which is two ordinary characters.
        // Doubling the backslash keeps it distinct from an escaped line feed. Tab and CR have
        // short forms, while bell and DEL are written in hex.
        QTest::newRow("a backslash, a tab, a CR, a bell and DEL")
            << QByteArray("ca\\nb\tc\rd\a\x7f.jpg") << QByteArray("Deutsch\tDE")
            << QByteArray("ca\\\\nb\\tc\\rd\\x07\\x7f.jpg") << QByteArray("\"Deutsch\\tDE\"");
        QTest::newRow("C1 controls, in UTF-8 and as bytes of their own")
            << QByteArray("cac\xc2\x9b" "1\x9b" "2.jpg") << QByteArray("Deutsch\xc2\x85")
            << QByteArray("cac\\u009b1\\x9b2.jpg") << QByteArray("\"Deutsch\\u0085\"");
        // The euro sign is E2 82 AC. Its middle byte lies in the range of the C1 controls, so the
        // name has to be decoded as UTF-8 before it is judged byte by byte. The list entry is
        // treated differently: its Windows-1252 E7 is shown as the UTF-8 letter ç.
        QTest::newRow("accented letters, in UTF-8 and in Windows-1252, are no controls")
            << QByteArray("caperch\xc3\xa9-\xe2\x82\xac.jpg") << QByteArray("Fran\xe7" "ais")
            << QByteArray("caperch\xc3\xa9-\xe2\x82\xac.jpg") << QByteArray("\"Fran\xc3\xa7" "ais\"");
        // In Windows-1252 the byte 8C is a letter, but alone in a file name it cannot be told from
        // a control, so it is escaped.
        QTest::newRow("letters of Windows-1252 from 0x80 to 0x9f are bytes C1 controls share")
            << QByteArray("ca\x8cuvre.jpg") << QByteArray("Fran\xe7" "ais")
            << QByteArray("ca\\x8cuvre.jpg") << QByteArray("\"Fran\xc3\xa7" "ais\"");
    }
    void showsControlCharactersEscaped()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, shownName);
        QFETCH(QByteArray, shownEntry);
        Fixture::ProgramFolder program;
        program.picture("gatto.jpg", drawing());
        program.picture(name, Fixture::png(20, 20));
        // The entry ends in CR LF so that the missing language file is the one thing to warn
        // about; a bare LF would bring a warning of its own.
        program.file("lingue.txt", entry + "\r\n");

        const Run run = check({QString::fromUtf8(program.native() + "/immagini")});
        QCOMPARE(run.status, 1);
        // Without chopped(1) the final line feed would leave an empty last element, and
        // lines.last() would not be the verdict.
        const QList<QByteArray> lines = run.out.chopped(1).split('\n');
        QVERIFY2(run.out.endsWith('\n') && lines.last() == "check FAILED: 1 refused, 1 warning", run.out);
        // The cast matters where char is signed: there the bytes of accented letters are negative
        // and would all count as below 0x20.
        QVERIFY2(std::none_of(run.out.begin(), run.out.end(),
                              [](char c) { return (uchar(c) < 0x20 && c != '\n') || c == 0x7f; }),
                 run.out);
        // Compared whole and in order, the refusal first. shownEntry carries its quotes, so
        // mid(1).chopped(1) strips them before the file name is built: "Deutsch\tDE" leads to
        // deutsch\tde.lng, with the escape still in it.
        QCOMPARE(run.verdicts(), (QList<QByteArray>{
                                     "REFUSED  " + shownName + ": not a JPEG file: it is a PNG picture with a .jpg "
                                     "name; save it as JPEG",
                                     "WARNING  " + program.native() + "/lingue.txt: " + shownEntry +
                                         " has no language file " + shownEntry.mid(1).chopped(1).toLower() +
                                         ".lng beside it"}));
        const auto notes = std::count_if(lines.begin(), lines.end(), [](const QByteArray &l) {
            return l.startsWith("note: control characters in names and texts from files are shown escaped: ");
        });
        // The note appears once however many texts were escaped, and not at all when none was. The
        // condition looks at the name alone, which suffices because no row escapes the entry
        // without escaping the name.
        QCOMPARE(notes, name == shownName ? 0 : 1);
    }

    // The folder's lingua.txt, read as the game reads the voice of its words,
    // names the language whose rules read the beginnings.
    void namesTheLanguageItReads_data()
    {
        QTest::addColumn<QByteArray>("lingua"); // empty: no file
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("none") << QByteArray() << QByteArray("beginnings read as Italian: the folder has no lingua.txt");
        QTest::newRow("it") << QByteArray("it\n") << QByteArray("beginnings read as Italian, the language of the voice \"it\"");
        QTest::newRow("es, with CR LF") << QByteArray("es\r\n") << QByteArray("beginnings read as Spanish, the language of the voice \"es\"");
        // A region can have a name of its own, as here and for pt-br, or share the plain one:
        // es-es in the next row reads as Spanish, like es.
        QTest::newRow("es-419") << QByteArray("es-419\n") << QByteArray("beginnings read as Latin American Spanish, the language of the voice \"es-419\"");
        QTest::newRow("es-es") << QByteArray("es-es\n") << QByteArray("beginnings read as Spanish, the language of the voice \"es-es\"");
        QTest::newRow("pt-br") << QByteArray("pt-br") << QByteArray("beginnings read as Brazilian Portuguese, the language of the voice \"pt-br\"");
        // Falling back to Italian is said differently from having no lingua.txt, so the user
        // learns that the voice was read but has no rules.
        QTest::newRow("a voice without rules") << QByteArray("en\n") << QByteArray("beginnings read as Italian: the voice \"en\" has no rules of its own here");
    }
    void namesTheLanguageItReads()
    {
        QFETCH(QByteArray, lingua);
        QFETCH(QByteArray, said);
        Fixture::ProgramFolder program;
        program.picture("gatto.jpg", drawing());
        // An empty column means that no lingua.txt is made at all, which is not the same as making
        // an empty one.
        if (!lingua.isEmpty())
            program.picture("lingua.txt", lingua);
        const Run run = check({QString::fromUtf8(program.native() + "/immagini")});
        QCOMPARE(run.status, 0);
        // The line feeds on both sides make this a match of a whole line, so "Spanish" cannot pass
        // for "Latin American Spanish".
        QVERIFY2(run.out.contains('\n' + said + '\n'), run.out);
    }

    // The language the folder's lingua.txt starts the game in: a name that
    // is a path is warned about, even when it leads to a language file.
    void checksTheVocabularyLanguage_data()
    {
        QTest::addColumn<QByteArray>("lingua");
        QTest::addColumn<QByteArrayList>("expected");
        QTest::newRow("a language name") << QByteArray("es\r\nEspa\xc3\xb1ol\r\n") << QByteArrayList{};
        // The path does lead to an existing file, since the test writes italiano.lng into the
        // program folder. The warning is therefore about the form of the name, not about a missing
        // file.
        QTest::newRow("a path back into the program folder") << QByteArray("es\n%up%/italiano\n")
            << QByteArrayList{"WARNING  %folder%/lingua.txt: line 2, \"%up%/italiano\": the game starts with its own "
                              "texts: it holds a \"/\""};
    }
    void checksTheVocabularyLanguage()
    {
        QFETCH(QByteArray, lingua);
        QFETCH(QByteArrayList, expected);
        Fixture::ProgramFolder program;
        program.picture("gatto.jpg", drawing());
        program.file("italiano.lng", "[Translations]\r\n");
        // Goes up one level and back in by the folder's own name. For a program folder called abc
        // it is "../abc", so "%up%/italiano" resolves to the italiano.lng written above. The name
        // is known at run time only, hence the placeholder.
        const QByteArray up = "../" + QFile::encodeName(QDir(program.path()).dirName());
        program.picture("lingua.txt", lingua.replace("%up%", up));
        const QByteArray folder = program.native() + "/immagini";
        const Run run = check({QString::fromUtf8(folder)});
        QCOMPARE(run.status, 0);
        const QList<QByteArray> said = run.verdicts();
        for (QByteArray line : expected)
            QVERIFY2(!findLine(said, line.replace("%folder%", folder).replace("%up%", up)).isEmpty(),
                     "no line \"" + line + "...\" in:\n" + run.out);
        QVERIFY2(said.size() == expected.size(), "more was said:\n" + run.out);
    }

    // The language list beside the folder, read as the game reads it.
    void checksTheLanguageList_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArrayList>("languageFiles");
        QTest::addColumn<QByteArrayList>("expected");
        // Both language files exist, so the line ends are the one complaint. The suggested command
        // has to name this checker and this list by their real paths, so that it can be pasted as
        // it stands.
        QTest::newRow("lines that end in LF alone are one name")
            << QByteArray("italiano\nenglish\n") << QByteArrayList{"italiano.lng", "english.lng"}
            << QByteArrayList{"WARNING  %list%: 2 lines end in LF alone: the game splits lines only at CR LF or CR, "
                              "so it reads them as one name and finds no language file; fix it with: %checker% "
                              "--fix-line-ends %list%"};
        // If reading went on past the byte 26, the text behind it would add another name and a
        // line that ends in LF alone, and the count of warnings would no longer fit. The entry is
        // looked up in lower case: Deutsch as deutsch.lng.
        QTest::newRow("a name without its file; nothing after a byte 26 is read")
            << QByteArray("italiano\r\nDeutsch\r\n\x1anot read\n") << QByteArrayList{"italiano.lng"}
            << QByteArrayList{"WARNING  %list%: \"Deutsch\" has no language file deutsch.lng beside it"};
        QTest::newRow("an empty line")
            << QByteArray("italiano\r\n\r\nenglish\r\n") << QByteArrayList{"italiano.lng", "english.lng"}
            << QByteArrayList{"WARNING  %list%: an empty line: the game lists a language with no name"};
        // The single CR at the end is a full line end here and draws no warning. The file name
        // holds the same byte E7 as the list, so the name also has to be tried in the list's own
        // encoding.
        QTest::newRow("a Windows-1252 list finds files named in Windows-1252")
            << QByteArray("Fran\xe7""ais\r") << QByteArrayList{"fran\xe7""ais.lng"} << QByteArrayList{};
        QTest::newRow("a UTF-8 list finds files named in UTF-8")
            << QByteArray("Fran\xc3\xa7""ais\r\n") << QByteArrayList{"fran\xc3\xa7""ais.lng"} << QByteArrayList{};
        // The empty list asks the test for a folder called lingue.txt. The expected text ends
        // after "cannot be opened: ", so the reason that follows is left open.
        QTest::newRow("a folder in the list's place")
            << QByteArray() << QByteArrayList{} << QByteArrayList{"WARNING  %list%: cannot be opened: "};
        // %up% leads back into the program folder, where the file is.
        QTest::newRow("names that are paths select nothing, the file they lead to or not")
            << QByteArray("italiano\r\n%up%/italiano\r\n..\\italiano\r\nital..iano\r\n")
            << QByteArrayList{"italiano.lng"}
            << QByteArrayList{"WARNING  %list%: line 2, \"%up%/italiano\": picking it changes nothing: it holds a \"/\"",
                              "WARNING  %list%: line 3, \"..\\\\italiano\": picking it changes nothing: it holds a "
                              "backslash",
                              "WARNING  %list%: line 4, \"ital..iano\": picking it changes nothing: it holds \"..\""};
    }
    // The checker is given just the picture folder and has to find lingue.txt in the folder above
    // it. Language problems are warnings, so the exit code is 0 in every row.
    void checksTheLanguageList()
    {
        QFETCH(QByteArray, list);
        QFETCH(QByteArrayList, languageFiles);
        QFETCH(QByteArrayList, expected);

        Fixture::ProgramFolder program;
        program.picture("gatto.jpg", drawing());
        const QByteArray listPath = program.native() + "/lingue.txt";
        const QByteArray up = "../" + QFile::encodeName(QDir(program.path()).dirName());
        // An empty list stands for a folder in its place, so a row cannot use this column to ask
        // for an empty list file.
        put(listPath, list.isEmpty() ? kFolder : list.replace("%up%", up));
        for (const QByteArray &name : languageFiles)
            program.file(name, "[Translations]\r\n");

        const Run run = check({QString::fromUtf8(program.native() + "/immagini")});
        QCOMPARE(run.status, 0);
        const QList<QByteArray> said = run.verdicts();
        for (QByteArray line : expected)
            QVERIFY2(!findLine(said, line.replace("%list%", listPath)
                                         .replace("%checker%", kChecker.toUtf8())
                                         .replace("%up%", up))
                          .isEmpty(),
                     "no line \"" + line + "...\" in:\n" + run.out);
        QVERIFY2(said.size() == expected.size(), "more was said:\n" + run.out);
    }

    // Every line ends in CR LF afterwards, the file keeps its permissions,
    // and what follows a byte 26 stays as it was.
    void fixesLineEnds_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("LF") << QByteArray("italiano\nenglish\n") << QByteArray("italiano\r\nenglish\r\n");
        // A last line without an end gains one, so the result is two complete lines.
        QTest::newRow("CR alone, and a last line without an end")
            << QByteArray("italiano\renglish") << QByteArray("italiano\r\nenglish\r\n");
        // The c before the byte 26 is the last line that counts and gets its CR LF in front of
        // that byte. The LF characters behind it stay bare, although they look like the ones that
        // are fixed above.
        QTest::newRow("mixed, with a byte 26") << QByteArray("a\r\nb\nc\x1a\nrest\n")
                                               << QByteArray("a\r\nb\r\nc\r\n\x1a\nrest\n");
        QTest::newRow("already CR LF") << QByteArray("italiano\r\n") << QByteArray("italiano\r\n");
        // No line means no line end to add: the file stays at zero bytes and is reported as
        // already in order.
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void fixesLineEnds()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("lingue.txt"));
        Fixture::write(list, before);
        // 0640 differs from the 0644 that a common umask gives and from the 0600 of a fresh
        // temporary file, so permissions lost in a rewrite would show.
        QVERIFY(::chmod(QFile::encodeName(list).constData(), 0640) == 0);

        const Run run = check({QStringLiteral("--fix-line-ends"), list});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(before == after ? "already ends its lines with CR LF" : "now ends its lines with CR LF"),
                 run.out);
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), after);
        // The keyword struct is needed because the function stat has the same name as the type.
        struct stat status;
        QVERIFY(::stat(QFile::encodeName(list).constData(), &status) == 0);
        // The mask drops the file type bits from st_mode and keeps the permissions. The u suffix
        // makes both sides unsigned, as QCOMPARE wants two values of one type.
        QCOMPARE(status.st_mode & 07777, 0640u);
        // With hidden files included, this shows that no temporary or backup file is left beside
        // the list.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lingue.txt")});
    }

    // A list that is a symbolic link, as a shared list often is: the link
    // stays, and the file it leads to gets the CR LF line ends the game reads.
    void fixWritesThroughALink_data()
    {
        QTest::addColumn<QByteArrayList>("links"); // each to the next, the last to real/lingue.txt
        QTest::newRow("a relative link") << QByteArrayList{"real/lingue.txt"};
        QTest::newRow("an absolute link") << QByteArrayList{"%dir%/real/lingue.txt"};
        // lingue.txt leads to other.txt, and that one to real/lingue.txt, so following just one
        // link would end at another link and not at the file.
        QTest::newRow("a link to a link") << QByteArrayList{"other.txt", "real/lingue.txt"};
    }
    void fixWritesThroughALink()
    {
        QFETCH(QByteArrayList, links);
        QTemporaryDir dir;
        const QByteArray root = QFile::encodeName(dir.path());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
        const QByteArray real = root + "/real/lingue.txt";
        Fixture::write(real, "italiano\nenglish\n");
        QVERIFY(::chmod(real.constData(), 0640) == 0);
        // names[i] is the link whose target is links[i]. The first is lingue.txt, and every target
        // but the last is the name of the next link. For the row with two links the names are
        // lingue.txt and other.txt; the last target is the real file, which is already written.
        QByteArrayList names{"lingue.txt"};
        for (qsizetype i = 0; i + 1 < links.size(); ++i)
            names << links[i];
        // replace() changes the list itself, so links[i] holds the real path from here on, and the
        // comparison with readlink() below sees the same text the link was made with.
        for (qsizetype i = 0; i < links.size(); ++i)
            QVERIFY(::symlink(links[i].replace("%dir%", root).constData(), (root + '/' + names[i]).constData()) == 0);

        const Run run = check({QStringLiteral("--fix-line-ends"), QFile::decodeName(root + "/lingue.txt")});
        QCOMPARE(run.status, 0);
        for (qsizetype i = 0; i < links.size(); ++i) {
            char target[4096];
            const ssize_t n = ::readlink((root + '/' + names[i]).constData(), target, sizeof target);
            QVERIFY2(n > 0, names[i].constData());
            // readlink() adds no terminating zero, so the length it returned has to be passed
            // along. An equal target shows that the link was neither replaced by a file nor
            // pointed elsewhere.
            QCOMPARE(QByteArray(target, n), links[i]);
        }
        QFile file(QFile::decodeName(real));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("italiano\r\nenglish\r\n"));
        struct stat status;
        QVERIFY(::stat(real.constData(), &status) == 0);
        QCOMPARE(status.st_mode & 07777, 0640u);
        QCOMPARE(QDir(dir.path() + QStringLiteral("/real")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("lingue.txt")});
        // The temporary folder may itself lie behind a link. The canonical path resolves that too,
        // as the path in the message is a resolved one.
        const QByteArray resolved = QFile::encodeName(QFileInfo(QFile::decodeName(real)).canonicalFilePath());
        // Equality instead of contains: the message shows the name as given and the file really
        // written, and nothing else is printed.
        QVERIFY2(run.out == root + "/lingue.txt now ends its lines with CR LF (written in " + resolved +
                                ", which it links to)\n",
                 run.out);
    }

    // The name given to fix is shown as the report's names are.
    void fixShowsTheNameEscaped()
    {
        QTemporaryDir dir;
        const QByteArray list = QFile::encodeName(dir.path()) + "/lingue\n\x1b[2J.txt";
        Fixture::write(list, "italiano\n");
        const Run run = check({QStringLiteral("--fix-line-ends"), QFile::decodeName(list)});
        QCOMPARE(run.status, 0);
        const QList<QByteArray> lines = run.out.split('\n');
        // Two lines that both end in a line feed split into three parts, the last of them empty. A
        // line feed printed from the name would make a fourth.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QFile::encodeName(dir.path()) + "/lingue\\n\\x1b[2J.txt now ends its lines with CR LF");
        QVERIFY(lines[1].startsWith("note: control characters in names and texts from files are shown escaped"));
    }

    void refusesWrongUse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a folder that is not there") << QStringList{QStringLiteral("/nonexistent/immagini")};
        QTest::newRow("a file for a folder") << QStringList{QStringLiteral("/etc/hostname")};
        QTest::newRow("two folders") << QStringList{QStringLiteral("/tmp"), QStringLiteral("/tmp")};
        QTest::newRow("an unknown option") << QStringList{QStringLiteral("--quick")};
        QTest::newRow("a fix without its file") << QStringList{QStringLiteral("--fix-line-ends")};
        QTest::newRow("a fix of a file that is not there")
            << QStringList{QStringLiteral("--fix-line-ends"), QStringLiteral("/nonexistent/lingue.txt")};
    }
    // Wrong use has the exit code 2, apart from the 1 of a refused picture, so a script can tell a
    // bad call from a bad folder. The explanation goes to the error channel and the report stays
    // empty.
    void refusesWrongUse()
    {
        QFETCH(QStringList, arguments);
        const Run run = check(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

    // Without a folder it checks the pictures beside it, as the game would
    // show them, and the language list there.
    void checksThePicturesBesideItByDefault()
    {
        Fixture::ProgramFolder program;
        program.picture("gatto.jpg", drawing());
        program.picture("rana.jpg", Fixture::png(20, 20));
        program.file("lingue.txt", "Italiano\r\n");
        // The checker looks beside its own executable, so it has to be copied into the program
        // folder to find these pictures. The path is joined without a slash because path() already
        // ends in one.
        const QString copy = program.path() + QStringLiteral("quiravo-check-vocabulary");
        QVERIFY(QFile::copy(kChecker, copy));

        const Run run = check({}, copy);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.verdicts(), (QList<QByteArray>{"REFUSED  rana.jpg: not a JPEG file: it is a PNG picture with a .jpg "
                                                    "name; save it as JPEG",
                                                    "WARNING  " + program.native() + "/lingue.txt: \"Italiano\" has no "
                                                    "language file italiano.lng beside it"}));
        // A refused picture still counts as a word of the folder: two words, of which one is
        // shown.
        QVERIFY(run.out.contains("2 words in " + program.native() + "/immagini: 1 shown, 1 refused"));
    }

    // The corpus: every kind of file the tests, the fuzzer's seeds and the
    // shipped vocabulary hold. The checker refuses a file exactly when the
    // window, reading it through its picture cache, raises an error.
    void agreesWithTheGame_data()
    {
        QTest::addColumn<QByteArray>("folder"); // empty: made here
        QTest::newRow("made here") << QByteArray();
        QTest::newRow("shipped") << QByteArray(QUIRAVO_DATA "/immagini");
    }
    // Runs the checker over the folder, then reads every word with the game's own classes and
    // compares the two answers file by file. No expected verdict is written down here: the game's
    // code decides, so a new kind of file can be added to the corpus without stating its outcome.
    void agreesWithTheGame()
    {
        QFETCH(QByteArray, folder);
        Fixture::ProgramFolder program;
        if (folder.isEmpty()) {
            program.makePictureFolder();
            folder = program.native() + "/immagini";
            const QImage noise = Fixture::noise(64, 48);
            QList<std::pair<QByteArray, QByteArray>> corpus;
            const std::pair<const char *, Jpeg> kinds[] = {
                {"baseline", Jpeg::Baseline}, {"progressive", Jpeg::Progressive}, {"greyscale", Jpeg::Greyscale},
                {"arithmetic", Jpeg::Arithmetic}, {"cmyk", Jpeg::Cmyk}, {"restarts", Jpeg::Restarts},
                {"fullcolour", Jpeg::FullColour}};
            for (const auto &[name, kind] : kinds) {
                const QByteArray bytes = Fixture::jpeg(noise, kind);
                corpus.append({QByteArray(name) + "-64x48.jpg", bytes});
                // 17 x 9 is one pixel more than a multiple of 8 each way, so the JPEG's last
                // blocks are only partly filled.
                corpus.append({QByteArray(name) + "-17x9.jpg", Fixture::jpeg(17, 9, kind)});
                corpus.append({QByteArray(name) + "-cut.jpg", bytes.left(bytes.size() * 2 / 3)});
                // Ends where the compressed data would begin: the headers are complete, but not
                // one pixel follows.
                corpus.append({QByteArray(name) + "-header.jpg", bytes.left(Fixture::scanData(bytes))});
                if (kind != Jpeg::Cmyk) {
                    corpus.append({QByteArray(name) + "-damaged-start.jpg", Fixture::damaged(bytes, Fixture::Damage::Start)});
                    corpus.append({QByteArray(name) + "-damaged-end.jpg", Fixture::damaged(bytes, Fixture::Damage::End)});
                }
            }
            const QByteArray baseline = Fixture::jpeg(noise);
            for (int precision : {2, 12, 16})
                corpus.append({"precision-" + QByteArray::number(precision) + ".jpg",
                               Fixture::withFrame(baseline, precision, 64, 48)});
            // Other frame codes over unchanged baseline data: C1 is extended sequential, C3
            // lossless, C5 and C7 differential, CB and CF arithmetic and lossless. The files are
            // named in hex, as sof-c3.jpg.
            for (uchar sof : {0xC1, 0xC3, 0xC5, 0xC7, 0xCB, 0xCF})
                corpus.append({"sof-" + QByteArray::number(sof, 16) + ".jpg", withMarker(baseline, 0xC0, sof)});
            // Exactly 100 million pixels, the most that the checker's message allows. The next
            // file has 10001 x 10000, which is 10000 pixels more, so the pair tests both sides of
            // the limit.
            corpus.append({"pixels-10000x10000.jpg", Fixture::withFrame(baseline, 8, 10000, 10000)});
            corpus.append({"pixels-10001x10000.jpg", Fixture::withFrame(baseline, 8, 10001, 10000)});
            corpus.append({"pixels-0x48.jpg", Fixture::withFrame(baseline, 8, 0, 48)});
            corpus.append({"scans-allowed.jpg", Fixture::scanBomb(64, 64, 20)});
            corpus.append({"scans-too-many.jpg", Fixture::scanBomb(64, 64, 120)});
            corpus.append({"png.jpg", Fixture::png(8, 8)});
            corpus.append({"empty.jpg", QByteArray()});
            // Half a marker: the FF that opens one, without its code. The next file is the
            // complete start marker FF D8 and nothing after it.
            corpus.append({"one-byte.jpg", QByteArray("\xff")});
            corpus.append({"start-only.jpg", QByteArray("\xff\xd8")});
            corpus.append({"text.jpg", QByteArray("not a picture\n")});
            corpus.append({"folder.jpg", kFolder});
            corpus.append({"link.jpg", kDanglingLink});
            corpus.append({"huge.jpg", kHuge});
            corpus.append({"trailing.jpg", baseline + QByteArray(1000, 'x')});
            for (const auto &[name, bytes] : corpus)
                put(folder + '/' + name, bytes);
        }

        const Run run = check({QString::fromUtf8(folder)});
        // Which of the two codes is right is not known until the game has been asked; the last
        // line of the test settles it.
        QVERIFY(run.status == 0 || run.status == 1);
        // The game playing this folder (as with --words).
        const ProgramFiles files({}, FilePath::fromNative(folder));
        TWordCatalogue catalogue;
        catalogue.fill(files);
        // Guards the loop below, which would pass without comparing anything if the catalogue came
        // out empty. The folder made here gets 63 names from the corpus.
        QVERIFY(catalogue.count() > 20);
        QVERIFY2(run.out.contains(QByteArray::number(catalogue.count()) + " words in " + folder), run.out);
        int refusals = 0;
        for (const PictureName &name : catalogue.entries()) {
            bool gameRefuses = false;
            try {
                // A new cache for every name, so each file is read afresh and nothing is carried
                // over from the one before.
                PictureCache(0).picture(Derive::picturePath(files, name));
            } catch (const Error &) {
                gameRefuses = true;
            }
            // The name has to stand at the start of a line, either after a line feed or at the
            // very beginning of the output, and to end at the ": ". Otherwise a name that ends
            // like another could match. The comparison takes the name unescaped, so corpus names
            // must hold no control character and no backslash.
            const bool checkerRefuses = run.out.contains("\nREFUSED  " + name.bytes + ": ")
                                        || run.out.startsWith("REFUSED  " + name.bytes + ": ");
            QVERIFY2(checkerRefuses == gameRefuses, name.bytes + (gameRefuses ? " refused by the game only" : " refused by the checker only"));
            refusals += gameRefuses;
        }
        // Ties the exit code to the game's own count of refusals: 1 if there was at least one, 0
        // if there was none.
        QCOMPARE(run.status, refusals ? 1 : 0);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The include after it brings
// in the code moc generates, which has to be compiled here because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVocabularyCheck)
#include "tst_vocabularycheck.moc"
