// Reading a language file and applying it to the main window, as a choice in
// the language list does.
#include "app/controls.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "app/text.h"
#include "catalogue/picturename.h"
#include "language/language.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

struct Text5
{
    std::function<QString()> get;
    std::function<void(const QString &)> set;
    QString design;
};

struct Game
{
    QTemporaryDir folder;
    TPrincipale window{folder.path() + u'/'};
    QString file = folder.filePath(QStringLiteral("lingua.lng"));
    std::array<Text5, 5> texts{{
        {[this] { return window.Esci->caption(); }, [this](const QString &t) { window.Esci->setCaption(t); }, {}},
        {[this] { return window.Panel(32)->caption(); }, [this](const QString &t) { window.Panel(32)->setCaption(t); }, {}},
        {[this] { return window.Panel(34)->caption(); }, [this](const QString &t) { window.Panel(34)->setCaption(t); }, {}},
        {[this] { return window.Panel(35)->caption(); }, [this](const QString &t) { window.Panel(35)->setCaption(t); }, {}},
        {[this] { return window.windowTitle(); }, [this](const QString &t) { window.setWindowTitle(t); }, {}},
    }};

    Game()
    {
        for (Text5 &t : texts)
            t.design = t.get();
        window.Language1->LanguageFile = file;
    }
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
    QFile file(game->file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    for (Text5 &t : game->texts)
        t.set(t.design);

    game->window.Language1->Translate();

    // Every text is its design text or a value of the file: one line of it,
    // not empty, at most 1023 characters.
    const QString text = Text::decode(bytes);
    for (const Text5 &t : game->texts) {
        const QString now = t.get();
        if (now == t.design)
            continue;
        if (now.isEmpty() || Derive::length(now) > 1023 || now.contains(u'\r') || now.contains(u'\n')
            || !text.contains(now))
            std::abort();
    }
    return 0;
}
