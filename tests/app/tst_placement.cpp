#include "app/jpegimage.h"
#include "app/speakerswitch.h"

#include <QCheckBox>
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointingDevice>
#include <QStyleHints>

using namespace PlayFixture;

namespace {

const QStringList kWords = {QStringLiteral("gatto.jpg"), QStringLiteral("cane.jpg"),
                            QStringLiteral("rana.jpg"),  QStringLiteral("topo.jpg"),
                            QStringLiteral("mela.jpg"),  QStringLiteral("sole.jpg")};

// A dealt board whose first rows and tiles hold the case's own words, in
// capitals as the ticked box shows them; the other rows have the word "pppp"
// and the other tiles are blank.
void arrange(TPrincipale &w, const QStringList &rows, const QStringList &tiles)
{
    QList<QByteArray> words;
    for (const QString &row : rows)
        words << row.toUtf8();
    dealOnBoard(w, words, tiles);
}

// "slot2", "tile3", "tail1", "hint", "outside": a point of the window.
QPoint pointOf(TPrincipale &w, const QString &target)
{
    if (target == QLatin1String("outside"))
        return {-20, -20};
    const int n = target.mid(4).toInt();
    if (target.startsWith(QLatin1String("slot")))
        return centreOf(w.slot(n));
    if (target.startsWith(QLatin1String("tile")))
        return centreOf(w.tile(n));
    if (target == QLatin1String("hint"))
        return centreOf(w.hintBar);
    return centreOf(w.tailPanel(n));
}

// The panel a target of pointOf names.
QWidget *pointed(TPrincipale &w, const QString &target)
{
    const int n = target.mid(4).toInt();
    return target.startsWith(QLatin1String("slot")) ? static_cast<QWidget *>(w.slot(n)) : w.tile(n);
}

Qt::CursorShape cursorShape()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

// Whether `control` shows the focus ring: its left edge in the ring's blue.
bool showsRing(QWidget *control)
{
    const QImage shot = control->grab().toImage();
    return shot.pixelColor(1, shot.height() / 2) == QColor(30, 144, 255);
}

// A key press the window takes as a held key's repeat.
void heldKeyRepeats(QWindow *win, Qt::Key key)
{
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(win, &repeat);
}

} // namespace

class TestPlacement : public PlayFixture::WindowSuite
{
    Q_OBJECT

    // Row `row` is completed: its slot keeps the syllable and closes, the tile blanks.
    static void checkCompleted(TPrincipale &w, int row, int tile, const QString &syllable)
    {
        QCOMPARE(w.slot(row)->caption(), syllable);
        QVERIFY(!w.slot(row)->isEnabled());
        QVERIFY(w.tile(tile)->caption().isEmpty());
        QVERIFY(w.tile(tile)->isEnabled());
    }

    void afterEach() override
    {
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

private slots:
    // Two whole games with the mouse, a wrong try before every right one.
    void wholeGames()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        for (int game = 1; game <= 2; ++game) {
            click(w->playButton);
            QCOMPARE(w->score->caption(), QStringLiteral("0"));
            QVERIFY(w->playButton->isHidden());
            for (int row = 1; row <= 10; ++row) {
                QVERIFY(w->slot(row)->isEnabled());
                QVERIFY(w->slot(row)->caption().isEmpty());
            }
            for (int row = 1; row <= 10; ++row) {
                const QString syllable = fittingSyllable(*w, row);
                for (int n = 1; n <= 10; ++n) {
                    const QString shown = w->tile(n)->caption();
                    if (shown.isEmpty() || shown == syllable)
                        continue;
                    drag(w->tile(n), w->slot(row));
                    QVERIFY(w->slot(row)->caption().isEmpty());
                    QVERIFY(w->slot(row)->isEnabled());
                    QCOMPARE(w->tile(n)->caption(), shown);
                    QCOMPARE(w->game().FoundCount(), row - 1);
                    break;
                }
                const int right = tileShowing(*w, syllable);
                QVERIFY(right > 0);
                drag(w->tile(right), w->slot(row));
                checkCompleted(*w, row, right, syllable);
                QCOMPARE(w->game().FoundCount(), row);
                QCOMPARE(w->score->caption(), QString::number(row));
                QCOMPARE(w->playButton->isHidden(), row < 10);
            }
            for (int n = 1; n <= 10; ++n)
                QVERIFY(w->tile(n)->caption().isEmpty());
        }
    }

    // A whole game with keys alone, from the play button to the play button:
    // Tab reaches it, Enter deals and puts the focus on tile 1, and each
    // row is found by moving to a tile, picking it up, moving to the row's
    // slot and dropping it. Focus on a slot shows its row's hint.
    void wholeGameByKeys()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        QWindow *win = handle(w.get());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        for (int i = 0; i < 3 && QApplication::focusWidget() != w->playButton; ++i)
            QTest::keyClick(win, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->playButton);
        QTest::keyClick(win, Qt::Key_Return);
        QVERIFY(w->playButton->isHidden());
        QCOMPARE(QApplication::focusWidget(), w->tile(1));
        for (int row = 1; row <= 10; ++row) {
            const int n = tileShowing(*w, fittingSyllable(*w, row));
            auto *at = qobject_cast<TPanel *>(QApplication::focusWidget());
            const int from = [&] { for (int k = 1; k <= 10; ++k) if (w->tile(k) == at) return k; return 0; }();
            QVERIFY(from > 0);
            for (int k = from; k != n; k += n > from ? 1 : -1)
                QTest::keyClick(win, n > from ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(win, Qt::Key_Space);
            QCOMPARE(w->game().picked(), n);
            QTest::keyClick(win, Qt::Key_Right);
            for (int i = 0; i < 10 && QApplication::focusWidget() != w->slot(row); ++i)
                QTest::keyClick(win, QApplication::focusWidget()->y() > w->slot(row)->y() ? Qt::Key_Up : Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), w->slot(row));
            QCOMPARE(w->hintBar->caption(), QStringLiteral("__") + w->tailPanel(row)->caption());
            QTest::keyClick(win, Qt::Key_Space);
            QCOMPARE(w->game().FoundCount(), row);
        }
        QVERIFY(w->playButton->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->playButton);
        // Tab goes on to the box and the speaker, whose keys are their own.
        QTest::keyClick(win, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->MaiuscoloMinuscolo);
        QTest::keyClick(win, Qt::Key_Space);
        QVERIFY(!w->MaiuscoloMinuscolo->isChecked());
        QTest::keyClick(win, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->Altoparlante);
        QTest::keyClick(win, Qt::Key_Space);
        QVERIFY(!w->Altoparlante->isChecked());
    }

    // A whole game by a finger's taps alone: a tap on the tile, a tap on the
    // row's tail panel. The keyboard focus, on tile 1 from the deal, moves
    // on as its tile goes blank, and ends on the play button.
    void wholeGameByTaps()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        QWindow *win = handle(w.get());
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        const auto tap = [&](QWidget *on) {
            QTest::touchEvent(win, device.get()).press(0, centreOf(on), win);
            QTest::touchEvent(win, device.get()).release(0, centreOf(on), win);
        };
        tap(w->playButton);
        for (int row = 10; row >= 1; --row) {
            tap(w->tile(tileShowing(*w, fittingSyllable(*w, row))));
            tap(w->tailPanel(row));
            QCOMPARE(w->game().FoundCount(), 11 - row);
            auto *focused = qobject_cast<TPanel *>(w->focusWidget());
            QVERIFY(focused);
            QVERIFY(focused == w->playButton || !focused->caption().isEmpty());
        }
        QVERIFY(w->playButton->isVisible());
        QCOMPARE(w->focusWidget(), w->playButton);
    }

    // A drag the player or the window manager breaks off drops nothing and
    // gives the cursor back at once, wherever the button is released.
    void dragBrokenOff_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("another window activated") << "deactivate";
        QTest::newRow("window hidden") << "hide";
    }
    void dragBrokenOff()
    {
        QFETCH(QString, how);
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, {QStringLiteral("pppp.jpg")}));
        arrange(*w, {"gatto.jpg"}, {"GA"});
        QWindow *win = handle(w.get());
        QTest::mousePress(win, Qt::LeftButton, {}, centreOf(w->tile(1)));
        QTest::mouseMove(win, centreOf(w->slot(1)));
        QCOMPARE(cursorShape(), Qt::DragMoveCursor);
        if (how == QLatin1String("escape")) {
            QTest::keyClick(win, Qt::Key_Escape);
        } else if (how == QLatin1String("deactivate")) {
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(w.get(), &deactivate);
        } else {
            w->hide();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        }
        QVERIFY(!w->tile(1)->dragging());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QTest::mouseMove(win, centreOf(w->slot(1)) + QPoint(1, 0));
        QTest::mouseRelease(win, Qt::LeftButton, {}, centreOf(w->slot(1)));
        QCOMPARE(w->slot(1)->caption(), QString());
        QCOMPARE(w->tile(1)->caption(), QStringLiteral("GA"));
        QCOMPARE(w->game().FoundCount(), 0);
    }

    // Where a tile ends decides which slot, if any, checks it, and the same
    // placements give the same results whichever way the tile travels:
    // dragged, or picked up and put down by clicks or by a finger's taps.
    // Which syllable a slot takes is the game's own rule (tst_wordgame).
    void placement_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QStringList>("drops"); // "tile>target"
        QTest::addColumn<QStringList>("slotsAfter");
        QTest::addColumn<QStringList>("tilesAfter");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("picked"); // the tile left in the hand

        const QStringList gattoMatto{"gatto.jpg", "matto.jpg"};
        for (const char *how : {"drag", "click", "touch", "keys"}) {
            auto row = [how](const char *name) -> QTestData & {
                return QTest::newRow(QByteArray(how).append(": ").append(name).constData()) << QString::fromLatin1(how);
            };
            row("wrong syllable") << gattoMatto << QStringList{"MA", "GA"} << QStringList{"1>slot1"}
                                  << QStringList{"", ""} << QStringList{"MA", "GA"} << 0 << 0;
            row("right syllable") << gattoMatto << QStringList{"GA", "MA"} << QStringList{"2>slot2"}
                                  << QStringList{"", "MA"} << QStringList{"GA", ""} << 1 << 0;
            row("wrong, then right") << gattoMatto << QStringList{"MA", "GA"} << QStringList{"1>slot1", "2>slot1"}
                                     << QStringList{"GA", ""} << QStringList{"MA", ""} << 1 << 0;
            if (QLatin1String(how) != QLatin1String("keys")) // a closed slot takes no focus
            row("on a completed slot") << QStringList{"gatto.jpg", "gatto.jpg"} << QStringList{"GA", "GA"}
                                       << QStringList{"1>slot1", "2>slot1"} << QStringList{"GA", ""}
                                       << QStringList{"", "GA"} << 1 << 0;
            // A press and release picks it up; a finger's second tap comes
            // at once, within the double-click interval, and leaves it there.
            row("on itself") << gattoMatto << QStringList{"GA"} << QStringList{"1>tile1"} << QStringList{"", ""}
                             << QStringList{"GA"} << 0
                             << (QLatin1String(how) == QLatin1String("drag") || QLatin1String(how) == QLatin1String("touch") ? 1 : 0);
            row("on the hint bar") << gattoMatto << QStringList{"GA"} << QStringList{"1>hint"}
                                   << QStringList{"", ""} << QStringList{"GA"} << 0 << 0;
        }
        // Only a drag can end outside the window; a tail panel takes a drag
        // nowhere, but a click or a tap drops on its row.
        QTest::newRow("drag: on a tail panel") << "drag" << gattoMatto << QStringList{"GA"} << QStringList{"1>tail1"}
                                               << QStringList{"", ""} << QStringList{"GA"} << 0 << 0;
        QTest::newRow("drag: on another tile") << "drag" << gattoMatto << QStringList{"GA", "MA"}
                                               << QStringList{"1>tile2"} << QStringList{"", ""}
                                               << QStringList{"GA", "MA"} << 0 << 0;
        QTest::newRow("drag: outside the window") << "drag" << gattoMatto << QStringList{"GA"}
                                                  << QStringList{"1>outside"} << QStringList{"", ""}
                                                  << QStringList{"GA"} << 0 << 0;
        for (const char *how : {"click", "touch"}) {
            QTest::addRow("%s: on a tail panel", how)
                << how << gattoMatto << QStringList{"MA", "GA"} << QStringList{"2>tail1", "1>tail2"}
                << QStringList{"GA", "MA"} << QStringList{"", ""} << 2 << 0;
            QTest::addRow("%s: a wrong row's tail panel", how)
                << how << gattoMatto << QStringList{"MA"} << QStringList{"1>tail1"}
                << QStringList{"", ""} << QStringList{"MA"} << 0 << 0;
        }
    }
    void placement()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, tiles);
        QFETCH(QStringList, drops);
        QFETCH(QStringList, slotsAfter);
        QFETCH(QStringList, tilesAfter);
        QFETCH(int, found);
        QFETCH(int, picked);

        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, {QStringLiteral("pppp.jpg"), QStringLiteral("gatto.jpg"),
                                             QStringLiteral("matto.jpg")}));
        arrange(*w, rows, tiles);
        QWindow *win = handle(w.get());
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        const auto tap = [&](QPoint at) {
            if (how == QLatin1String("click")) {
                QTest::mouseClick(win, Qt::LeftButton, {}, at);
            } else {
                QTest::touchEvent(win, device.get()).press(0, at, win);
                QTest::touchEvent(win, device.get()).release(0, at, win);
            }
        };
        w->tile(1)->setFocus(); // as a deal leaves it
        const auto key = [win](Qt::Key k, int times = 1) {
            for (int i = 0; i < times; ++i)
                QTest::keyClick(win, k);
        };
        for (const QString &drop : drops) {
            const QStringList parts = drop.split(u'>');
            TPanel *from = w->tile(parts[0].toInt());
            if (how == QLatin1String("drag")) {
                drag(from, pointOf(*w, parts[1]));
                continue;
            }
            if (how == QLatin1String("keys")) {
                // From wherever the focus is: to tile 1, down to the tile, pick it up.
                key(Qt::Key_Left);
                key(Qt::Key_Up, 10);
                key(Qt::Key_Down, parts[0].toInt() - 1);
                QCOMPARE(QApplication::focusWidget(), from);
                key(Qt::Key_Space);
                QCOMPARE(w->game().picked(), parts[0].toInt());
                if (parts[1].startsWith(QLatin1String("slot"))) {
                    key(Qt::Key_Right);
                    key(Qt::Key_Up, 10);
                    for (int i = 0; i < 10 && QApplication::focusWidget() != pointed(*w, parts[1]); ++i)
                        key(Qt::Key_Down);
                    QCOMPARE(QApplication::focusWidget(), pointed(*w, parts[1]));
                    key(Qt::Key_Enter);
                } else if (parts[1] == QLatin1String("tile1")) {
                    key(Qt::Key_Space);
                } else {
                    key(Qt::Key_Escape);
                }
                QVERIFY(!from->picked());
                continue;
            }
            tap(centreOf(from));
            QCOMPARE(w->game().picked(), parts[0].toInt());
            QVERIFY(from->picked());
            tap(pointOf(*w, parts[1]));
            QCOMPARE(from->picked(), how == QLatin1String("touch") && parts[1] == QLatin1String("tile") + parts[0]);
        }
        for (int row = 1; row <= slotsAfter.size(); ++row) {
            QCOMPARE(w->slot(row)->caption(), slotsAfter[row - 1]);
            QCOMPARE(w->slot(row)->isEnabled(), slotsAfter[row - 1].isEmpty());
        }
        for (int n = 1; n <= tilesAfter.size(); ++n) {
            QCOMPARE(w->tile(n)->caption(), tilesAfter[n - 1]);
            QVERIFY(w->tile(n)->isEnabled());
        }
        QCOMPARE(w->game().FoundCount(), found);
        QCOMPARE(w->score->caption(), QString::number(found));
        QVERIFY(w->playButton->isHidden());
        QCOMPARE(w->game().picked(), picked);
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(w->tile(n)->picked(), n == picked);
    }

    // What else does with a picked tile: Escape, or a press anywhere but on
    // a row, puts it back; a tap on another tile picks that one instead; a
    // drag of another tile puts it back at the press; a drag of the picked
    // tile drops it as any drag.
    void pickedTileAndOtherInput()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, {QStringLiteral("pppp.jpg"), QStringLiteral("gatto.jpg"),
                                             QStringLiteral("matto.jpg")}));
        arrange(*w, {"gatto.jpg", "matto.jpg"}, {"MA", "GA"});
        QWindow *win = handle(w.get());
        click(w->tile(1));
        QTest::keyClick(win, Qt::Key_Escape);
        QCOMPARE(w->game().picked(), 0);
        click(w->tile(1));
        click(w->score);
        QCOMPARE(w->game().picked(), 0);
        click(w->tile(1));
        click(w->tile(2));
        QCOMPARE(w->game().picked(), 2);
        QVERIFY(!w->tile(1)->picked());
        QTest::mousePress(win, Qt::LeftButton, {}, centreOf(w->tile(1)));
        QCOMPARE(w->game().picked(), 0);
        QTest::mouseMove(win, centreOf(w->tailPanel(2)));
        QTest::mouseRelease(win, Qt::LeftButton, {}, centreOf(w->tailPanel(2)));
        QCOMPARE(w->game().picked(), 0);
        click(w->tile(1));
        drag(w->tile(1), w->slot(2));
        QCOMPARE(w->game().picked(), 0);
        QCOMPARE(w->slot(2)->caption(), QStringLiteral("MA"));
        QCOMPARE(w->game().FoundCount(), 1);
    }

    // The drag holds the mouse: the cursor tells where a drop would be
    // taken, and the rows it crosses do not preview their words.
    void duringADrag()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        arrange(*w, {"gatto.jpg", "cane.jpg", "rana.jpg"}, {"GA", "CA", "RA"});
        drag(w->tile(1), w->slot(1));
        const QString hint = w->hintBar->caption();
        const FilePath picture = w->Immagine->fileName();

        QWindow *win = handle(w.get());
        QTest::mousePress(win, Qt::LeftButton, {}, centreOf(w->tile(2)));
        QCOMPARE(cursorShape(), Qt::ForbiddenCursor);
        const std::pair<QWidget *, Qt::CursorShape> path[] = {
            {w->slot(3), Qt::DragMoveCursor}, {w->tailPanel(3), Qt::ForbiddenCursor},
            {w->slot(1), Qt::ForbiddenCursor}, {w->slot(2), Qt::DragMoveCursor},
            {w->hintBar, Qt::ForbiddenCursor}, {w->tile(3), Qt::ForbiddenCursor},
        };
        for (const auto &[over, shape] : path) {
            QTest::mouseMove(win, centreOf(over));
            QCOMPARE(cursorShape(), shape);
        }
        QTest::mouseMove(win, {-20, -20});
        QCOMPARE(cursorShape(), Qt::ForbiddenCursor);
        QTest::mouseRelease(win, Qt::LeftButton, {}, {-20, -20});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(w->hintBar->caption(), hint);
        QCOMPARE(w->Immagine->fileName(), picture);

        // Without a drag the same move previews row 3.
        QTest::mouseMove(win, centreOf(w->slot(3)));
        QCOMPARE(w->hintBar->caption(), QStringLiteral("__NA"));
    }

    void noDragBeforeTheFirstGame()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        QWindow *win = handle(w.get());
        QTest::mousePress(win, Qt::LeftButton, {}, centreOf(w->tile(1)));
        QTest::mouseMove(win, centreOf(w->slot(1)));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(!w->tile(1)->dragging());
        QTest::mouseRelease(win, Qt::LeftButton, {}, centreOf(w->slot(1)));
        QVERIFY(w->slot(1)->caption().isEmpty());
    }

    // The second press of a double-click starts a drag of its own.
    void doubleClickStartsADrag()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, {QStringLiteral("gatto.jpg")}));
        click(w->playButton);
        QWindow *win = handle(w.get());
        QTest::mouseClick(win, Qt::LeftButton, {}, centreOf(w->tile(4)));
        // QTest spaces clicks apart so that they make no double-click; undo that.
        QTest::lastMouseTimestamp -= QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QTest::mousePress(win, Qt::LeftButton, {}, centreOf(w->tile(4)));
        QVERIFY(w->tile(4)->dragging());
        QTest::mouseMove(win, centreOf(w->slot(2)));
        QTest::mouseRelease(win, Qt::LeftButton, {}, centreOf(w->slot(2)));
        checkCompleted(*w, 2, 4, QStringLiteral("GA"));
        QCOMPARE(w->game().FoundCount(), 1);
    }

    // Two presses on a tile within the system's double-click interval leave
    // it in hand, whether it was there or not: a child who taps twice means
    // to pick it up. Two presses further apart pick it up and put it back.
    void doubleTapLeavesTheTilePicked_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("inHand"); // the tile, before
        QTest::addColumn<bool>("picked"); // after
        QTest::newRow("a double-click picks it up") << "double-click" << false << true;
        QTest::newRow("a double-click on the tile in hand keeps it") << "double-click" << true << true;
        QTest::newRow("two quick clicks pick it up") << "quick clicks" << false << true;
        QTest::newRow("a finger's two quick taps pick it up") << "taps" << false << true;
        QTest::newRow("two slow clicks put it back") << "slow clicks" << false << false;
    }
    void doubleTapLeavesTheTilePicked()
    {
        QFETCH(QString, how);
        QFETCH(bool, inHand);
        QFETCH(bool, picked);
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        click(w->playButton);
        QWindow *win = handle(w.get());
        const QPoint at = centreOf(w->tile(3));
        if (inHand) {
            click(w->tile(3));
            QCOMPARE(w->game().picked(), 3);
        }
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        if (how == QLatin1String("double-click")) {
            QTest::mouseDClick(win, Qt::LeftButton, {}, at);
        } else if (how == QLatin1String("taps")) {
            for (int i = 0; i < 2; ++i) {
                QTest::touchEvent(win, device.get()).press(0, at, win);
                QTest::touchEvent(win, device.get()).release(0, at, win);
            }
        } else {
            QTest::mouseClick(win, Qt::LeftButton, {}, at);
            // QTest spaces clicks apart so that they make no double-click.
            if (how == QLatin1String("quick clicks"))
                QTest::lastMouseTimestamp -= QGuiApplication::styleHints()->mouseDoubleClickInterval();
            QTest::mouseClick(win, Qt::LeftButton, {}, at);
        }
        QCOMPARE(w->game().picked(), picked ? 3 : 0);
        QCOMPARE(w->tile(3)->picked(), picked);
        QCOMPARE(w->game().FoundCount(), 0);
    }

    // A held Space or Enter picks a tile up once: its repeats neither put it
    // back nor pick it up again. Let go and pressed again, it puts it back.
    void heldKeyActsOnce_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
    }
    void heldKeyActsOnce()
    {
        QFETCH(Qt::Key, key);
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        QWindow *win = handle(w.get());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        click(w->playButton);
        w->tile(2)->setFocus(Qt::TabFocusReason);
        QTest::keyPress(win, key);
        QCOMPARE(w->game().picked(), 2);
        for (int i = 0; i < 3; ++i) {
            heldKeyRepeats(win, key);
            QCOMPARE(w->game().picked(), 2);
        }
        QTest::keyRelease(win, key);
        QTest::keyClick(win, key);
        QCOMPARE(w->game().picked(), 0);
    }

    // The focus ring shows only after a key press, and hides at a press of
    // the mouse or a finger, which moves no focus:
    // on every control of the Tab chain, each of its kinds of drawing.
    void focusRingFollowsTheInput_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("finger"); // else the mouse
        QTest::newRow("tile, mouse") << "tile" << false;
        QTest::newRow("slot, finger") << "slot" << true;
        QTest::newRow("a --> A box, mouse") << "box" << false;
        QTest::newRow("speaker, finger") << "speaker" << true;
        QTest::newRow("flag, mouse") << "flag" << false;
        QTest::newRow("exit button, finger") << "exit" << true;
    }
    void focusRingFollowsTheInput()
    {
        QFETCH(QString, control);
        QFETCH(bool, finger);
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, QStringList(kWords) << QStringLiteral("pppp.jpg")));
        QWindow *win = handle(w.get());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        arrange(*w, {QStringLiteral("gatto.jpg")}, {QStringLiteral("GA")});
        const QHash<QString, QWidget *> controls{{QStringLiteral("tile"), w->tile(1)},
                                                  {QStringLiteral("slot"), w->slot(1)},
                                                  {QStringLiteral("box"), w->MaiuscoloMinuscolo},
                                                  {QStringLiteral("speaker"), w->Altoparlante},
                                                  {QStringLiteral("flag"), w->RichiamaLingua1},
                                                  {QStringLiteral("exit"), w->Esci}};
        QWidget *focused = controls.value(control);
        focused->setFocus(Qt::TabFocusReason);
        QVERIFY(!showsRing(focused)); // no key pressed yet
        QTest::keyClick(win, Qt::Key_Shift);
        QVERIFY(showsRing(focused));
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        const QPoint elsewhere = centreOf(w->hintBar);
        if (finger) {
            QTest::touchEvent(win, device.get()).press(0, elsewhere, win);
            QTest::touchEvent(win, device.get()).release(0, elsewhere, win);
        } else {
            QTest::mouseClick(win, Qt::LeftButton, {}, elsewhere);
        }
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(!showsRing(focused));
        QTest::keyClick(win, Qt::Key_Shift);
        QVERIFY(showsRing(focused));
    }

    // The exit button is the last stop of Tab, and Enter on it quits.
    void exitByKeys()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        QWindow *win = handle(w.get());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->RichiamaLingua1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(win, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->Esci);
        QTest::keyClick(win, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w->RichiamaLingua1);
        QTest::keyClick(win, Qt::Key_Tab);
        QTest::keyClick(win, Qt::Key_Return);
        QVERIFY(!w->isVisible());
    }

    // A finger drags like the mouse.
    void touchDrag()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, {QStringLiteral("gatto.jpg")}));
        click(w->playButton);
        QWindow *win = handle(w.get());
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        QPointingDevice *finger = device.get();
        const QPoint from = centreOf(w->tile(7));
        const QPoint to = centreOf(w->slot(5));
        QTest::touchEvent(win, finger).press(0, from, win);
        QVERIFY(w->tile(7)->dragging());
        QTest::touchEvent(win, finger).move(0, (from + to) / 2, win);
        QTest::touchEvent(win, finger).move(0, to, win);
        QTest::touchEvent(win, finger).release(0, to, win);
        checkCompleted(*w, 5, 7, QStringLiteral("GA"));
        QCOMPARE(w->game().FoundCount(), 1);
    }

    // On a whiteboard a tap on a row shows its hint and picture as the
    // pointer does, and does nothing else.
    void tapShowsTheRow_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("hint");
        QTest::newRow("tap on a slot") << "slot2" << "__NE";
        QTest::newRow("tap on a tail panel") << "tail3" << "__NA";
        QTest::newRow("tap on a tile shows nothing") << "tile2" << "__TTO";
    }
    void tapShowsTheRow()
    {
        QFETCH(QString, panel);
        QFETCH(QString, hint);
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        arrange(*w, {"gatto.jpg", "cane.jpg", "rana.jpg"}, {"GA", "CA", "RA"});
        QCOMPARE(w->hintBar->caption(), QStringLiteral("__TTO"));
        QWindow *win = handle(w.get());
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        const QPoint at = pointOf(*w, panel);
        // Twice on the same spot: no pointer motion comes with the second tap.
        for (int tap = 1; tap <= 2; ++tap) {
            w->game().showHint(1, true);
            QTest::touchEvent(win, device.get()).press(0, at, win);
            QTest::touchEvent(win, device.get()).release(0, at, win);
            QCOMPARE(w->hintBar->caption(), hint);
        }
        const int shown = hint == QLatin1String("__NE") ? 2 : hint == QLatin1String("__NA") ? 3 : 0;
        QCOMPARE(w->Immagine->fileName(),
                 shown ? Derive::picturePath(w->ProgramFolder(), w->game().word(shown)) : FilePath());
        for (int row = 1; row <= 3; ++row) {
            QVERIFY(w->slot(row)->caption().isEmpty());
            QCOMPARE(w->tile(row)->caption(), QStringList({"GA", "CA", "RA"}).at(row - 1));
        }
        QCOMPARE(w->game().FoundCount(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
