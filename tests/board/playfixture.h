#pragma once

// A window on a program folder of our own making, driven by mouse events on
// the window as a player would drive it.

#include "app/controls.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "app/text.h"
#include "board/random.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace PlayFixture {

// For one test function: what the error box would show goes to `reported`
// instead of a modal box, and every deal draws from a fixed seed.
inline void beginTest(QStringList &reported)
{
    reported.clear();
    ErrorBox::setReporter([&reported](const QString &text) { reported << text; });
    Random::fixSeed(7);
}

inline void endTest()
{
    ErrorBox::setReporter(nullptr);
    Random::fixSeed(std::nullopt);
}

// A program folder whose picture folder holds the given files, empty unless
// listed in `contents`. No names: no picture folder at all.
inline QString makeFolder(QTemporaryDir &dir, const QStringList &names,
                          const QHash<QString, QByteArray> &contents = {})
{
    const QString folder = dir.path() + u'/';
    if (names.isEmpty())
        return folder;
    QDir(folder).mkdir(QStringLiteral("immagini"));
    for (const QString &name : names) {
        QFile f(folder + QStringLiteral("immagini/") + name);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(f.fileName()));
        f.write(contents.value(name));
    }
    return folder;
}

// A shown window at its design size, exposed so that input reaches it.
inline std::unique_ptr<TPrincipale> openWindow(const QString &folder)
{
    auto w = std::make_unique<TPrincipale>(folder);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qFatal("window not exposed");
    return w;
}

inline QWindow *handle(QWidget *w) { return w->window()->windowHandle(); }

inline QPoint centreOf(QWidget *w) { return w->mapTo(w->window(), w->rect().center()); }

inline void click(QWidget *w)
{
    QTest::mouseClick(handle(w), Qt::LeftButton, {}, centreOf(w));
}

// Presses on `from`, moves across to `to` (window coordinates) and releases there.
inline void drag(QWidget *from, QPoint to)
{
    QWindow *win = handle(from);
    const QPoint start = centreOf(from);
    QTest::mousePress(win, Qt::LeftButton, {}, start);
    QTest::mouseMove(win, (start + to) / 2);
    QTest::mouseMove(win, to);
    QTest::mouseRelease(win, Qt::LeftButton, {}, to);
}

inline void drag(QWidget *from, QWidget *to) { drag(from, centreOf(to)); }

// The syllable that completes row `row`, in capitals.
inline QString fittingSyllable(const TPrincipale &w, int row)
{
    return Text::asciiUpper(Derive::syllable(w.GameWords.at(row - 1).text));
}

// The first tile (1..10) showing `text` in any case, or 0.
inline int tileShowing(const TPrincipale &w, const QString &text)
{
    for (int n = 1; n <= 10; ++n)
        if (Text::asciiUpper(w.tile(n)->caption()) == Text::asciiUpper(text))
            return n;
    return 0;
}

} // namespace PlayFixture
