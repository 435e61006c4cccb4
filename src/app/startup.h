#pragma once

#include "base/filepath.h"
#include "base/programfiles.h"

#include <QByteArrayList>
#include <QString>

namespace Startup {

inline constexpr char kVersion[] = "1.0";

// What the command line asks for.
struct Request
{
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    // The value of --words with the bytes it was given in; empty without it.
    FilePath words;
    // The value of --language: the interface language to start in.
    QString language;
    // Refuse: why, in one line.
    QString error;
};

// Whether options the game does not know end the reading with an error.
// Before the GUI starts they may still be Qt's own (-platform, -style, ...),
// which QApplication takes out of the arguments; after that, none may remain.
enum class Unknown { Allowed, Refused };

// Reads the command line: the program, then its arguments, as bytes.
// --help, -h and --version win over anything else on it.
Request readArguments(const QByteArrayList &arguments, Unknown unknown);

// The files the game reads, from `programFolder`, with the vocabulary that
// --words named (empty: not given, immagini/ beside the program). A name with
// a separator in it, or naming a folder that exists, is that folder, from
// the current folder when relative; any other is the pack of that name in
// the program folder's pacchetti/.
ProgramFiles programFiles(const FilePath &programFolder, const FilePath &words);

// Why the game cannot play with the vocabulary --words named, in one line
// naming the value ("quiravo: --words /dev/zero: it is a device, not a
// folder."); empty without --words or for a folder the game may list.
QString wordsRefused(const FilePath &programFolder, const FilePath &words);

// The interface language the game starts in, as the language list names it:
// the one --language asked for, else the one the vocabulary's lingua.txt
// names on its second line; "" for the game's own texts.
QString startLanguage(const Request &request, const ProgramFiles &files);

// The text --help prints: the usage line names the running program.
QString helpText();
// The text --version prints.
QString versionText();

// Why no window can open, in one line, when that is known before Qt starts
// its GUI: on X11 and Wayland systems, no display named in the environment
// and no platform asked for. Empty otherwise.
QString missingDisplay(const QByteArrayList &arguments);

// The program folder the window is handed: the executable's, where the
// game's files are shipped beside it.
FilePath programFolder();

// Starts the game: reads the command line, then the application, its main
// window shown maximised, and the event loop until the window closes.
// Returns 0 after --help and --version, 1 when no graphical desktop can be
// opened and 2 for a command line it cannot follow (a --words that names no
// folder the game can list among it), before any window opens.
int run(int argc, char **argv);

} // namespace Startup
