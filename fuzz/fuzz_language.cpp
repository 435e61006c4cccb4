// Reading a language file and applying it to the main window, as a choice in
// the language list does.
#include "app/combobox.h"
#include "app/controls.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "base/text.h"
#include "base/graphemes.h"
#include "catalogue/picturename.h"
#include "language/language.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

struct Game
{
    QTemporaryDir folder;
    TPrincipale window{standardServices(), FilePath::fromText(folder.path() + u'/')};
    // What the window's language paths set: the Caption of each.
    std::array<QObject *, 5> translated{window.Esci, window.foundLabel, window.wordsLabel, window.playButton, &window};
    std::array<QString, 5> design;

    Game()
    {
        for (std::size_t i = 0; i < translated.size(); ++i)
            design[i] = caption(i);
        window.Language1->LanguageFile = FilePath::fromText(folder.filePath(QStringLiteral("lingua.lng")));
    }
    QString caption(std::size_t i) const { return translated[i]->property("Caption").toString(); }
};

QApplication *application = nullptr;
Game *game = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    ErrorBox::setReporter([](const QString &) { std::abort(); }); // translating never reports
    game = new Game;
    // Torn down as the game tears down, so that the leak check at exit sees
    // what the window and Qt really leave behind.
    std::atexit([] {
        delete game;
        delete application;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QFile file(game->window.Language1->LanguageFile.display);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    for (std::size_t i = 0; i < game->translated.size(); ++i)
        game->translated[i]->setProperty("Caption", game->design[i]);

    game->window.Language1->Translate();

    // Every text is its design text or a value of the file: one line of it,
    // not empty, at most 1023 characters.
    const QString text = Text::decode(bytes);
    for (std::size_t i = 0; i < game->translated.size(); ++i) {
        const QString now = game->caption(i);
        if (now == game->design[i])
            continue;
        if (now.isEmpty() || Graphemes::length(now) > 1023 || now.contains(u'\r') || now.contains(u'\n')
            || !text.contains(now))
            std::abort();
    }
    return 0;
}
