/*
 * Checks a folder of word pictures, its voice file and the language list beside it, and can
 * rewrite the line ends of such a list. checkAll() drives the check: checkFolder() judges names
 * and pictures one by one, gathers the words by how the board shows them, and compares them once
 * all are known. Findings go into one CheckReport, whose counts decide the closing verdict, so the
 * verdict has to come after the other checks. fixLineEnds() stands apart: it takes no report and
 * answers with a result and a sentence.
 */
#include "checker/vocabularycheck.h"

#include "base/error.h"
#include "base/filekind.h"
#include "base/graphemes.h"
#include "base/programfiles.h"
#include "base/text.h"
#include "base/textfile.h"
#include "catalogue/picturename.h"
#include "catalogue/voices.h"
#include "catalogue/wordcatalogue.h"
#include "checker/languagerules.h"
#include "checker/shown.h"
#include "game/rules.h"
#include "language/listfile.h"
#include "language/vocabularylanguage.h"
#include "picture/jpegdecoder.h"
#include "picture/picturecache.h"
#include "picture/picturefile.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

// The line end is added after the escaping, so a line break inside a name comes out as \n and the
// finding stays on one line. m_escaped is shared by all lines and tells explainEscapes() whether a
// note is due.
void CheckReport::add(const QByteArray &line)
{
    m_text += Shown::escaped(line, &m_escaped) + '\n';
}

// The name comes as raw bytes, so one that is not valid UTF-8 still reaches the report as it is on
// disk, apart from the escapes.
void CheckReport::refuse(const QByteArray &about, const QString &why)
{
    add("REFUSED  " + about + ": " + why.toUtf8());
    ++m_refused;
}

void CheckReport::warn(const QByteArray &about, const QString &why)
{
    add("WARNING  " + about + ": " + why.toUtf8());
    ++m_warnings;
}

void CheckReport::say(const QString &line)
{
    add(line.toUtf8());
}

// Goes around add(), which would double the backslashes of the note. It writes the note at most
// once, and not at all when no line was escaped.
void CheckReport::explainEscapes()
{
    if (!m_escaped || m_explained)
        return;
    m_text += QByteArray(Shown::kNote) + '\n';
    m_explained = true;
}

namespace VocabularyCheck {

namespace {

QString quoted(const QString &s)
{
    return u'"' + s + u'"';
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a file that is not JPEG is, when its start says so.
QString whatItIs(const QByteArray &start)
{
    if (start.startsWith("\x89PNG"))
        return QStringLiteral("a PNG picture");
    if (start.startsWith("GIF8"))
        return QStringLiteral("a GIF picture");
    if (start.startsWith("BM"))
        return QStringLiteral("a BMP picture");
    // Bytes 4 to 7 of a RIFF file hold its size, so the kind is looked for at byte 8.
    if (start.startsWith("RIFF") && start.mid(8, 4) == "WEBP")
        return QStringLiteral("a WebP picture");
    // The length is given because a plain string would end at its NUL.
    if (start.startsWith(QByteArray("II*\0", 4)) || start.startsWith(QByteArray("MM\0*", 4)))
        return QStringLiteral("a TIFF picture");
    // The first four bytes are the length of the box, and the brand is cut to three letters so
    // that heic and heix both match.
    if (start.mid(4, 7) == "ftyphei")
        return QStringLiteral("an HEIC picture");
    if (start.startsWith("%PDF"))
        return QStringLiteral("a PDF document");
    return {};
}

// Why the game could not open a file: looked at once it has failed.
QString whyNotOpened(const FilePath &path)
{
    const QString prefix = QStringLiteral("cannot be opened: ");
    if (const QString why = FileKind::whyNotAFile(path); !why.isEmpty())
        return prefix + why;
    // Opened again only to learn the reason from errno. O_NONBLOCK keeps the open from waiting, as
    // it could on a named pipe. If the open now succeeds, only the general wording is left.
    const int fd = ::open(path.native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return prefix + systemError(errno);
    ::close(fd);
    return prefix + QStringLiteral("it could not be read");
}

QString libjpegSays(const QString &message)
{
    return QStringLiteral("(libjpeg says: %1)").arg(quoted(message));
}

// The game's refusal told as what to do about it.
QString whyRefused(const JpegDecoder::Refused &refused, const FilePath &path)
{
    using Kind = JpegDecoder::Refusal::Kind;
    // What the values mean depends on the kind, so each case reads them in its own way.
    const auto &v = refused.why().values;
    switch (refused.why().kind) {
    case Kind::NotJpeg: {
        // Sixteen bytes are enough for whatItIs(), which looks at no more than the first twelve.
        // If they match no format it knows, the two bytes kept in the refusal are told instead.
        const QString is = whatItIs(TextFile::read(path, 16).bytes);
        if (!is.isEmpty())
            return QStringLiteral("not a JPEG file: it is %1 with a .jpg name; save it as JPEG").arg(is);
        // The mask holds a negative value to two digits: -1 gives FF, and 10 gives 0A.
        const auto hex = [](int byte) { return QString::number(byte & 0xFF, 16).toUpper().rightJustified(2, u'0'); };
        return QStringLiteral("not a JPEG file (it starts with the bytes 0x%1 0x%2)").arg(hex(v[0]), hex(v[1]));
    }
    // 0xC7 has both low bits set and is told as lossless; 0xC9 & 0x03 is 1, so it goes on to the
    // general sentence at the end.
    case Kind::Unsupported:
        // The lossless processes: SOF3, SOF7, SOF11 and SOF15.
        if ((v[0] & 0x03) == 0x03 && v[0] >= 0xC3 && v[0] <= 0xCF)
            return QStringLiteral("lossless JPEG, which the game does not show; save it as ordinary JPEG");
        break;
    case Kind::Precision:
        return QStringLiteral("%1-bit JPEG, which the game does not show; save it as ordinary 8-bit JPEG").arg(v[0]);
    case Kind::TooLarge:
        return QStringLiteral("the picture is too large: %1 x %2 pixels (at most %3 million pixels)")
            .arg(uint(v[0]))
            .arg(uint(v[1]))
            .arg(JpegDecoder::kMaxPixels / 1'000'000);
    case Kind::TooManyScans:
        return QStringLiteral("a progressive JPEG with more scans than its size allows %1; save it again as "
                              "ordinary JPEG")
            .arg(libjpegSays(refused.message()));
    // Here v[0] is the number of components, and v[1] tells YCCK from plain CMYK.
    case Kind::NotGreyOrRgb:
        if (v[0] == 4)
            return QStringLiteral("CMYK colours%1, as print programs save them, which the game does not show; "
                                  "save it as RGB")
                .arg(v[1] ? QStringLiteral(" (stored as YCCK)") : QString());
        return QStringLiteral("a JPEG with %1 colour components; only greyscale and RGB are shown").arg(v[0]);
    case Kind::FileTooLarge:
        return QStringLiteral("the file is too large: %1 MB (at most %2 MB)")
            .arg(v[0])
            .arg(PictureFile::kMaxBytes / (1024 * 1024));
    case Kind::Damaged:
        return QStringLiteral("damaged or cut short %1").arg(libjpegSays(refused.message()));
    case Kind::Other:
        break;
    }
    return QStringLiteral("cannot be read as JPEG %1").arg(libjpegSays(refused.message()));
}

// How the board shows a text to the eye: letter case aside, as the a --> A
// box maps it, and an accent stored apart the same as one stored with its letter.
QString asSeen(const QString &text)
{
    return Rules::withCase(text, false).normalized(QString::NormalizationForm_C);
}

// The keys come from asSeen(), so spellings that look alike on the board share an entry. Each list
// is made by its first append and so is never empty, which checkWordsTogether() relies on when it
// calls first().
struct Words
{
    std::map<QString, QList<QByteArray>> names;                      // by word, as seen
    std::map<QString, QList<QByteArray>> tiles;                      // by beginning, as seen
    std::map<QString, std::map<QString, QList<QByteArray>>> rows;    // by row, then word
};

void checkName(const PictureName &name, const LanguageRules &rules, Words &words, CheckReport &report)
{
    const QString word = Derive::word(name.text);
    // name.text still carries its ending, the four characters of .jpg: casa.jpg has 8 and gives 4.
    // The clamp keeps a shorter name from giving a negative length.
    const qsizetype n = std::max<qsizetype>(0, Graphemes::length(name.text) - 4);
    const QString tail = Derive::tail(name.text);
    if (n < 2)
        report.warn(name.bytes, QStringLiteral("the word %1 has fewer than two letters: it can never be completed")
                                    .arg(quoted(word)));
    else if (n < 4)
        report.warn(name.bytes, QStringLiteral("the row shows %1 (%2 less its beginning): a word needs at least four "
                                               "letters")
                                    .arg(n == 2 ? QStringLiteral("nothing") : QStringLiteral("only one letter"),
                                         quoted(word)));
    // beginningProblem() expects a word of at least two characters, so shorter ones are kept from
    // it.
    if (n >= 2)
        if (const auto problem = rules.beginningProblem(Derive::syllable(name.text), tail))
            report.warn(name.bytes, *problem);
    words.names[asSeen(word)].append(name.bytes);
    if (n >= 2)
        words.tiles[asSeen(Derive::syllable(name.text))].append(name.bytes);
    // A word of two letters leaves a blank row, and all blank rows would be taken for the same
    // one.
    if (n > 2)
        words.rows[asSeen(tail)][asSeen(word)].append(name.bytes);
}

QByteArray joined(const QList<QByteArray> &names)
{
    QByteArray out;
    for (const QByteArray &name : names)
        out += (out.isEmpty() ? "" : ", ") + name;
    return out;
}

// A beginning with its vowel's accents taken off (CÁ as CA); its consonant
// keeps them, Ñ and Ç being letters of their own.
QString withPlainVowel(const QString &tile)
{
    // Decomposed, an accented vowel is the plain letter followed by its marks, which are then
    // dropped.
    QString vowel;
    for (QChar c : Graphemes::copy(tile, 2, 1).normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            vowel += c;
    return Graphemes::copy(tile, 1, 1) + vowel;
}

void checkWordsTogether(const Words &words, CheckReport &report)
{
    // Dealt together, CÁ and CA look like one syllable on two tiles: the
    // child tries either on both rows.
    for (const auto &[tile, names] : words.tiles) {
        // CÁ looks for CA here. A tile without an accent finds itself and is passed over, and an
        // accented tile whose plain form no word has draws no warning.
        const auto plain = words.tiles.find(withPlainVowel(tile));
        if (plain == words.tiles.end() || plain->first == tile)
            continue;
        // The warning goes to the words with the accent, since those are the ones to replace; the
        // first word with the plain beginning serves as the example.
        for (const QByteArray &name : names)
            report.warn(name, QStringLiteral("the beginning %1 is %2 with an accent (%3 begins with it): when both are "
                                             "dealt the child sees two tiles of one syllable and tries either on "
                                             "both rows; choose a word whose first vowel has no accent")
                                  .arg(quoted(Rules::withCase(tile, true)), quoted(Rules::withCase(plain->first, true)),
                                       QString::fromUtf8(plain->second.first())));
    }

    // One warning names all the files of the word, rather than one warning for each file.
    for (const auto &[word, names] : words.names)
        if (names.size() > 1)
            report.warn(joined(names), QStringLiteral("the same word twice: the board cannot tell them apart"));
    // A row that spells a word of the folder is read as that word, whose
    // picture may be on the board too.
    for (const auto &[row, byWord] : words.rows) {
        // With parete.jpg and rete.jpg in the folder, the row RETE of the first is the whole word
        // of the second.
        const auto other = words.names.find(row);
        if (other == words.names.end())
            continue;
        // Files with the same word were told above, so the first stands for them.
        for (const auto &[word, names] : byWord)
            report.warn(names.first(), QStringLiteral("the row %1 reads as another word of the folder (%2): the child "
                                                      "reads that word and looks for its picture")
                                           .arg(quoted(row), QString::fromUtf8(other->second.first())));
    }
    for (const auto &[row, byWord] : words.rows) {
        // Different words are counted, not files: CASA and ROSA share the row SA and are told,
        // while two files of CASA make one entry and are not.
        if (byWord.size() < 2)
            continue;
        QList<QByteArray> names;
        for (const auto &[word, same] : byWord)
            names.append(same.first());
        report.warn(joined(names), QStringLiteral("the same row %1: when both are dealt, the game takes on each row "
                                                  "only the beginning of its own word")
                                       .arg(quoted(row)));
    }
}

// The AppleDouble file macOS writes as "._" and the name of a file it
// copies to a disk that cannot keep the file's own attributes.
bool isMacCompanion(const PictureName &name, const FilePath &path)
{
    // The name is tested first, which spares reading the other files. The bytes then decide, so a
    // real picture whose name happens to start with "._" is kept. The length is given because the
    // mark begins with a NUL.
    return name.bytes.startsWith("._") && TextFile::read(path, 4).bytes == QByteArray("\x00\x05\x16\x07", 4);
}

// stat() follows links, so a link to a regular file counts; when stat() fails the answer is false.
bool isRegularFile(const FilePath &path)
{
    struct stat status;
    return ::stat(path.native.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

// True means that the game shows something, be it a blank frame or an oversized picture. Each
// false has added exactly one refusal, which keeps the totals of checkFolder() in step with the
// report.
bool checkPicture(const QByteArray &name, const FilePath &path, CheckReport &report)
{
    // The window's own way to a picture: open, read within the limits, decode.
    PictureCache pictures(0);
    QImage picture;
    try {
        picture = pictures.picture(path);
    } catch (const JpegDecoder::Refused &e) {
        report.refuse(name, whyRefused(e, path));
        return false;
    } catch (const EFOpenError &) {
        report.refuse(name, whyNotOpened(path));
        return false;
    } catch (const Error &e) {
        report.refuse(name, QStringLiteral("cannot be read as JPEG %1").arg(libjpegSays(e.message())));
        return false;
    }
    if (picture.isNull()) {
        report.warn(name, QStringLiteral("the file is empty: the game shows a blank frame for it"));
        return true;
    }
    const QSize frame = Rules::kPictureFrame;
    // Widened before multiplying, because the product can outgrow an int: 50000 x 50000 is
    // 2500000000, above the 2147483647 that 32 bits hold.
    if (qint64(picture.width()) * picture.height() > qint64(kMuchLarger) * frame.width() * frame.height())
        report.warn(name, QStringLiteral("the picture is %1 x %2 pixels, much larger than the frame (%3 x %4): it is "
                                         "shrunk by dropping pixels and looks ragged; about 300 x 300 is best")
                              .arg(picture.width())
                              .arg(picture.height())
                              .arg(frame.width())
                              .arg(frame.height()));
    return true;
}

void checkFolder(const ProgramFiles &files, CheckReport &report)
{
    const FilePath folder = files.pictures();
    TWordCatalogue catalogue;
    catalogue.fill(files);
    QList<PictureName> names = catalogue.entries();
    // Sorted by bytes, so that the order of the report, and the file that first() picks for a
    // word, do not depend on the order of the catalogue.
    std::sort(names.begin(), names.end(),
              [](const PictureName &a, const PictureName &b) { return a.bytes < b.bytes; });
    const QString voice = Voices::fromFile(files.wordVoice());
    // A voice without a row gets the Italian one, so the lines at the end compare the voice once
    // more to tell a real match from the fallback.
    const LanguageRules &rules = LanguageRules::forVoice(voice);

    Words words;
    int shown = 0;
    for (const PictureName &name : names) {
        const FilePath path = Derive::picturePath(files, name);
        if (isMacCompanion(name, path)) {
            // The companion is kept out of the words, so its name draws no further warnings, and
            // out of shown, so the total counts it as refused.
            report.refuse(name.bytes, QStringLiteral("a Mac's hidden companion file (macOS leaves one beside each "
                                                     "file it copies to a USB stick or another disk), not a picture: "
                                                     "the game takes it for a word and shows an error box at the deal; "
                                                     "delete it"));
            continue;
        }
        // Runs before the picture is tried, so a word whose picture is refused still takes part in
        // the comparisons.
        checkName(name, rules, words, report);
        shown += checkPicture(name.bytes, path, report);
    }
    checkWordsTogether(words, report);
    // Counted as a refusal, so a folder without pictures does not pass the check.
    if (names.isEmpty())
        report.refuse(folder.native, QStringLiteral("no names ending in .jpg: the game has no word to deal"));
    report.say(QStringLiteral("%1 words in %2: %3 shown, %4 refused")
                   .arg(names.size())
                   .arg(folder.display)
                   .arg(shown)
                   .arg(names.size() - shown));
    // Asked separately, because the voice alone does not tell a missing file from one that names a
    // voice without a row.
    struct stat status;
    if (::stat(files.wordVoice().native.constData(), &status) != 0)
        report.say(QStringLiteral("beginnings read as %1: the folder has no lingua.txt").arg(rules.name));
    else if (rules.voice == voice || rules.otherVoices.contains(voice))
        report.say(QStringLiteral("beginnings read as %1, the language of the voice %2").arg(rules.name, quoted(voice)));
    else
        report.say(QStringLiteral("beginnings read as %1: the voice %2 has no rules of its own here")
                       .arg(rules.name, quoted(voice)));
}

void checkLanguageList(const FilePath &list, const QString &fixCommand, CheckReport &report)
{
    const QByteArray about = list.native;
    const ListFile::Result read = ListFile::read(list);
    // A list that is too long is still checked on the entries it gave; any other error ends the
    // check of the list here.
    if (read.error && read.error != ListFile::kTooLong) {
        report.warn(about, QStringLiteral("cannot be opened: %1").arg(ListFile::errorMessage(read.error)));
        return;
    }
    if (read.error == ListFile::kTooLong)
        report.warn(about, ListFile::errorMessage(read.error));

    // The game splits lines only at CR LF or CR; an LF alone is text to it.
    QByteArray bytes = TextFile::read(list, ListFile::kMaxBytes).bytes;
    // Line ends after a byte 26 are not counted, in step with fixLineEnds(), which leaves that
    // part alone.
    if (const qsizetype end = bytes.indexOf('\x1A'); end >= 0)
        bytes.truncate(end);
    const QString text = Text::decode(bytes);
    int lone = 0;
    // An LF counts unless a CR stands right before it: in A CR LF B LF C LF the count is 2.
    for (qsizetype i = 0; i < text.size(); ++i)
        lone += text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r');
    if (lone)
        report.warn(about, QStringLiteral("%1 %2 in LF alone: the game splits lines only at CR LF or CR, so it reads "
                                          "them as one name and finds no language file; fix it with: %3 "
                                          "--fix-line-ends %4")
                               .arg(lone)
                               .arg(lone > 1 ? QStringLiteral("lines end") : QStringLiteral("line ends"), fixCommand,
                                    list.display));

    const ProgramFiles files(list.folder());
    for (qsizetype line = 0; line < read.entries.size(); ++line) {
        const QString &entry = read.entries[line];
        if (entry.contains(u'\n'))
            continue; // told already, with the line ends
        // Asked before a path is built, so that a refused entry gets its reason and is not also
        // reported as a missing file.
        if (const QString why = ProgramFiles::whyNoLanguageFile(entry); !why.isEmpty()) {
            report.warn(about, QStringLiteral("line %1, %2: picking it changes nothing: %3; a language file must lie "
                                              "beside the list")
                                   .arg(line + 1)
                                   .arg(quoted(entry), why));
            continue;
        }
        const FilePath file = files.languageFile(entry, read.encoding);
        if (isRegularFile(file))
            continue;
        // An empty entry gets a sentence of its own, since the one below would only quote an empty
        // name.
        if (entry.isEmpty()) {
            report.warn(about, QStringLiteral("an empty line: the game lists a language with no name, which finds no "
                                              "file"));
            continue;
        }
        // The cut relies on file.display starting with the display form of the folder, and leaves
        // the part below it.
        report.warn(about, QStringLiteral("%1 has no language file %2 beside it")
                               .arg(quoted(entry), file.display.mid(files.folder().display.size())));
    }
}

// Works on the text of the path alone: /a/pics gives /a, pics gives the current folder and /pics
// gives the root. It expects no slash at the end, since /a/pics/ would give /a/pics, the folder
// itself; main() takes such slashes off.
FilePath parentOf(const FilePath &folder)
{
    const QByteArray path = folder.native;
    const QByteArray last = path.mid(path.lastIndexOf('/') + 1);
    // Cutting the last part off a/.. would give a, which lies below that folder and not above it,
    // so one more step up is added instead.
    if (last == "." || last == "..")
        return folder + "/..";
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return FilePath::fromNative(".");
    if (slash == 0)
        return FilePath::fromNative("/");
    return FilePath::fromNative(path.left(slash));
}

// An empty reason means that nothing is to be told. Otherwise this only warns, so the language
// line cannot make the check fail.
void checkVocabularyLanguage(const FilePath &voiceFile, CheckReport &report)
{
    const QString language = VocabularyLanguage::fromFile(voiceFile);
    if (const QString why = ProgramFiles::whyNoLanguageFile(language); !why.isEmpty())
        report.warn(voiceFile.native, QStringLiteral("line 2, %1: the game starts with its own texts: %2; a language "
                                                     "file must lie beside the program")
                                          .arg(quoted(language), why));
}

void checkAll(const FilePath &folder, const QString &fixCommand, CheckReport &report)
{
    // The folder that holds the pictures stands for the program's own, so a folder checked
    // elsewhere is judged with the list that lies beside it.
    const ProgramFiles files(parentOf(folder), folder);
    checkFolder(files, report);
    checkVocabularyLanguage(files.wordVoice(), report);
    const FilePath list = files.languageList();
    struct stat status;
    // A missing list is no finding, and the check goes on without it.
    if (::stat(list.native.constData(), &status) == 0)
        checkLanguageList(list, fixCommand, report);
    // Comes after the last finding, so that the note covers all escaped lines; the verdict below
    // holds only fixed words and counts and needs no escaping.
    report.explainEscapes();
    const QString warnings = report.warnings() == 1 ? QStringLiteral("1 warning")
                                                    : QStringLiteral("%1 warnings").arg(report.warnings());
    // Refusals alone decide: with 0 refused and 5 warnings the check still passes.
    report.say(report.refused() ? QStringLiteral("check FAILED: %1 refused, %2").arg(report.refused()).arg(warnings)
                                : QStringLiteral("check passed: %1").arg(warnings));
}

Fixed fixLineEnds(const FilePath &given)
{
    // Names the path as it was given, even when a link led to another file.
    const auto failed = [&given](const QString &what, int error) {
        return Fixed{false, QStringLiteral("cannot %1 %2: %3").arg(what, given.display, systemError(error))};
    };
    // A link stays a link: the file it leads to is the one rewritten, since
    // renaming over the link would put a copy in its place and leave the
    // file the game reads as it was.
    FilePath file = given;
    struct stat link;
    if (::lstat(given.native.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // With a null second argument realpath() allocates the result, so it has to be freed here.
        char *real = ::realpath(given.native.constData(), nullptr);
        if (!real)
            return failed(QStringLiteral("read"), errno);
        file = FilePath::fromNative(real);
        std::free(real);
    }
    const QString through =
        file == given ? QString() : QStringLiteral(" (written in %1, which it links to)").arg(file.display);
    // Far more than any language list; a larger file is not one.
    constexpr qint64 kLimit = 16 * 1024 * 1024;
    // One byte more than the limit is asked for: a file of exactly 16777216 bytes is accepted, and
    // one byte more shows that it is too large.
    const TextFile::Bytes read = TextFile::read(file, kLimit + 1);
    if (read.error)
        return failed(QStringLiteral("read"), read.error);
    if (read.notAFile)
        return {false, QStringLiteral("cannot read %1: it is not a file").arg(given.display)};
    if (read.bytes.size() > kLimit)
        return {false, QStringLiteral("cannot read %1: it is too large for a language list").arg(given.display)};

    // What follows a byte 26 is not read by the game and stays as it is.
    const qsizetype end = read.bytes.indexOf('\x1A');
    // The byte 26 itself goes with the rest, so joining the two parts gives back the whole file.
    const QByteArray text = end < 0 ? read.bytes : read.bytes.first(end);
    const QByteArray rest = end < 0 ? QByteArray() : read.bytes.sliced(end);
    QByteArray fixed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // CR LF, a lone CR and a lone LF each become one CR LF. The LF of a pair is skipped, or it
        // would be written as a second line end and add an empty line to the list.
        if (text[i] == '\r' || text[i] == '\n') {
            fixed += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        fixed += text[i];
    }
    // Closes a last line that was left open, also when a byte 26 follows it. An empty text stays
    // empty.
    if (!fixed.isEmpty() && !fixed.endsWith("\r\n"))
        fixed += "\r\n";
    // A file that needs no change is not written at all, so a second run only reports.
    if (fixed + rest == read.bytes)
        return {true, QStringLiteral("%1 already ends its lines with CR LF").arg(given.display)};

    struct stat status;
    if (::stat(file.native.constData(), &status) != 0)
        return failed(QStringLiteral("read"), errno);
    // Lies in the same folder as the file, so that the rename stays within one file system and
    // swaps the content in one step. O_EXCL makes an existing file of this name an error, and
    // returning at once leaves that file where it is.
    const QByteArray temporary = file.native + ".tmp" + QByteArray::number(qint64(::getpid()));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777);
    if (fd < 0)
        return failed(QStringLiteral("write"), errno);
    const QByteArray out = fixed + rest;
    qsizetype written = 0;
    int error = 0;
    while (written < out.size()) {
        // write() may take fewer bytes than offered, so the loop goes on from what was taken; a
        // call interrupted by a signal is tried again.
        const ssize_t n = ::write(fd, out.constData() + written, size_t(out.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        written += n;
    }
    // The umask may have narrowed the mode given to open(), so it is set once more. fsync() comes
    // before the rename, so that the name does not pass to content that is not yet on disk.
    if (!error && (::fchmod(fd, status.st_mode & 07777) != 0 || ::fsync(fd) != 0))
        error = errno;
    // Closed even after a failure, but a close error is kept only when there was none before, so
    // the first cause is the one told.
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.constData(), file.native.constData()) != 0)
        error = errno;
    // An error up to here means that the rename did not happen: the list is as it was, and only
    // the temporary file is removed.
    if (error) {
        ::unlink(temporary.constData());
        return failed(QStringLiteral("write"), error);
    }
    return {true, QStringLiteral("%1 now ends its lines with CR LF%2").arg(given.display, through)};
}

} // namespace VocabularyCheck
