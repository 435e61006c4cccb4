#pragma once

#include "base/filepath.h"
#include "base/programfiles.h"

#include <QByteArray>
#include <QString>

// What the checker says, line by line: REFUSED lines (a file the game will
// not show), WARNING lines (a word that plays badly) and plain lines. Each
// is shown as Shown::escaped shows it, whatever names or text from files it
// holds; the checker's own words hold no backslash.
class CheckReport
{
public:
    void refuse(const QByteArray &about, const QString &why);
    void warn(const QByteArray &about, const QString &why);
    void say(const QString &line);
    // Shown::kNote, once, when anything said so far was escaped.
    void explainEscapes();

    int refused() const { return m_refused; }
    int warnings() const { return m_warnings; }
    // 1 when something is refused; warnings alone leave 0.
    int exitStatus() const { return m_refused ? 1 : 0; }
    // Names as the file system stores them, the rest UTF-8.
    const QByteArray &text() const { return m_text; }

private:
    void add(const QByteArray &line);

    QByteArray m_text;
    bool m_escaped = false;
    bool m_explained = false;
    int m_refused = 0;
    int m_warnings = 0;
};

// Checking a folder of pictures the way the game reads it: the words its
// catalogue lists, each picture as the game opens and decodes it (whatever
// the game refuses is refused here, for the same reason), each beginning by
// the rules of the language the folder's lingua.txt names.
namespace VocabularyCheck {

// Pictures more than this many times the frame's area are shrunk so much
// that they look ragged.
inline constexpr int kMuchLarger = 4;

// Whether the game shows the picture at `path`; says why not, or what makes
// it show badly, about `name`.
bool checkPicture(const QByteArray &name, const FilePath &path, CheckReport &report);

// Every word of the vocabulary of `files` (its pictures() folder) and its
// picture, then the words together; ends with "N words in FOLDER: S shown,
// R refused" and the language that read the beginnings.
void checkFolder(const ProgramFiles &files, CheckReport &report);

// The language list `list`: lines that end in LF alone, names that can
// name no file beside the list (ProgramFiles::whyNoLanguageFile), and names
// with no language file there. `fixCommand` is how to call the checker to
// fix the line ends, for the advice.
void checkLanguageList(const FilePath &list, const QString &fixCommand, CheckReport &report);

// The interface language that the vocabulary's lingua.txt at `voiceFile`
// names: a name that can name no language file beside the program.
void checkVocabularyLanguage(const FilePath &voiceFile, CheckReport &report);

// The folder, the language its lingua.txt names, the language list beside
// it when there is one, how escaped text reads when some was, and the
// verdict: "check passed: ..." or "check FAILED: ...".
void checkAll(const FilePath &folder, const QString &fixCommand, CheckReport &report);

// The folder that holds `folder` ("." or "/" for a bare name), where the
// game looks for its language list.
FilePath parentOf(const FilePath &folder);

// Rewrites `file` with CR LF line ends, keeping what follows a byte 26 as it
// is, atomically and with its permissions; a symbolic link is kept, and the
// file it leads to rewritten. Returns what to say; `ok` false when the file
// could not be read or written.
struct Fixed
{
    bool ok;
    QString said;
};
Fixed fixLineEnds(const FilePath &file);

} // namespace VocabularyCheck
