#include "app/combobox.h"
#include "app/controls.h"
#include "app/principale.h"
#include "app/speakerswitch.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/base/files.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QTest>

using namespace PlayFixture;

namespace {

// Tile n fits row n.
const QList<QByteArray> kWords = {"gatto.jpg", "cane.jpg", "rana.jpg", "luna.jpg", "sole.jpg",
                                  "mela.jpg",  "pera.jpg", "topo.jpg", "nave.jpg", "dado.jpg"};
const QStringList kSyllables = {"GA", "CA", "RA", "LU", "SO", "ME", "PE", "TO", "NA", "DA"};

QStringList names(const QList<QWidget *> &controls)
{
    QStringList out;
    for (const QWidget *c : controls)
        out << (c ? c->objectName() : QStringLiteral("none"));
    return out;
}

// Panel`first` .. Panel`last`, by their design names.
QStringList panels(int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QStringLiteral("Panel%1").arg(n);
    return out;
}

} // namespace

// Playing by keys: where Tab, the arrows and a drop leave the focus.
class TestKeyboard : public PlayFixture::WindowSuite
{
    Q_OBJECT

    Fixture::ProgramFolder m_dir;
    std::unique_ptr<TPrincipale> m_w;

    void beforeEach() override
    {
        for (const QByteArray &word : kWords)
            makeFolder(m_dir, {QString::fromLatin1(word)});
        m_dir.file("lingue.txt", "italiano\r\nenglish\r\n");
        m_w = openWindow(m_dir.path());
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    }
    void afterEach() override { m_w.reset(); }

    void deal()
    {
        dealOnBoard(*m_w, kWords, kSyllables);
        m_w->tile(1)->setFocus(Qt::TabFocusReason);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(handle(m_w.get()), key, modifiers);
    }
    // The controls a reader is told have the focus; the language box and
    // its own field are one.
    QList<QWidget *> toldFocused() const
    {
        QList<QWidget *> out;
        for (QWidget *c : m_w->findChildren<QWidget *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
            QWidget *control = m_w->SceltaLingua->isAncestorOf(c) ? m_w->SceltaLingua : c;
            if (iface && iface->state().focused && !out.contains(control))
                out << control;
        }
        return out;
    }

private slots:
    // Tab visits every control once and comes back to where it started;
    // Shift+Tab the same way back. The flag is one stop, and a reader is
    // told of one focused control at each.
    void tabRunsOneCycle_data()
    {
        QTest::addColumn<bool>("dealt");
        QTest::addColumn<int>("found"); // rows found by a drop of tile n on row n, from row 1
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("stops"); // from the start on, back to it
        const QStringList controls = {"MaiuscoloMinuscolo", "Altoparlante", "RichiamaLingua1", "Esci"};
        const QStringList beforeDeal = QStringList{"Panel35"} + controls;
        const QStringList dealt = panels(1, 20) + controls;
        const QStringList found = panels(3, 10) + panels(13, 20) + controls;
        const auto reversed = [](QStringList cycle) {
            std::reverse(cycle.begin() + 1, cycle.end());
            return cycle;
        };
        QTest::newRow("before a deal") << false << 0 << false << false << beforeDeal;
        QTest::newRow("before a deal, backwards") << false << 0 << false << true << reversed(beforeDeal);
        QTest::newRow("dealt") << true << 0 << false << false << dealt;
        QTest::newRow("dealt, backwards") << true << 0 << false << true << reversed(dealt);
        QTest::newRow("two rows found: their tiles and slots are passed over") << true << 2 << false << false << found;
        QTest::newRow("the language box shown, after the flag")
            << false << 0 << true << false
            << QStringList{"Panel35", "MaiuscoloMinuscolo", "Altoparlante", "RichiamaLingua1", "SceltaLingua", "Esci"};
    }
    void tabRunsOneCycle()
    {
        QFETCH(bool, dealt);
        QFETCH(int, found);
        QFETCH(bool, listShown);
        QFETCH(bool, backwards);
        QFETCH(QStringList, stops);
        if (dealt)
            deal();
        for (int row = 1; row <= found; ++row)
            drag(m_w->tile(row), m_w->slot(row));
        QCOMPARE(m_w->game().FoundCount(), found);
        if (listShown) {
            // Opened by a click, closed by a click elsewhere: the box stays.
            QTest::mouseClick(m_w->RichiamaLingua1, Qt::LeftButton);
            QTRY_COMPARE(QApplication::activePopupWidget(), m_w->SceltaLingua->view()->window());
            QTRY_COMPARE(QGuiApplication::focusWindow(), m_w->SceltaLingua->view()->window()->windowHandle());
            m_w->SceltaLingua->hidePopup();
            QVERIFY(m_w->SceltaLingua->isVisible());
            QTRY_COMPARE(QGuiApplication::focusWindow(), m_w->windowHandle());
        }
        m_w->findChild<QWidget *>(stops.first())->setFocus(Qt::TabFocusReason);
        QList<QWidget *> visited;
        for (qsizetype i = 1; i <= stops.size(); ++i) {
            key(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *focused = QApplication::focusWidget();
            visited << focused;
            QCOMPARE(names(toldFocused()), names({focused}));
        }
        QCOMPARE(names(visited), stops.mid(1) << stops.first());
    }

    // After any drop, the arrows keep to the tiles and the rows; Space there
    // never reaches a button.
    void arrowsStayOnTheBoard_data()
    {
        QTest::addColumn<QString>("focusOn"); // where the focus is at the drop
        QTest::addColumn<QString>("by");
        QTest::newRow("a pointer drop on the focused slot") << "slot" << "drag";
        QTest::newRow("a finger's taps on the focused slot") << "slot" << "taps";
        QTest::newRow("a pointer drop of the focused tile") << "tile" << "drag";
        QTest::newRow("a drop by keys") << "slot" << "keys";
    }
    void arrowsStayOnTheBoard()
    {
        QFETCH(QString, focusOn);
        QFETCH(QString, by);
        deal();
        // The bottom row: no open slot comes after it in the Tab chain.
        m_w->tile(10)->setFocus(Qt::TabFocusReason);
        if (focusOn == QLatin1String("slot"))
            key(Qt::Key_Right);
        if (by == QLatin1String("drag")) {
            drag(m_w->tile(10), m_w->slot(10));
        } else if (by == QLatin1String("taps")) {
            click(m_w->tile(10));
            click(m_w->slot(10));
        } else {
            key(Qt::Key_Left);
            key(Qt::Key_Space);
            key(Qt::Key_Right);
            key(Qt::Key_Space);
        }
        QVERIFY(m_w->game().isCompleted(10));
        QCOMPARE(QApplication::focusWidget(), m_w->tile(1));
        QList<QWidget *> board;
        for (int row = 1; row <= 10; ++row)
            board << m_w->tile(row) << m_w->slot(row) << m_w->tailPanel(row);
        for (Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up}) {
            for (int i = 0; i < 12; ++i) {
                key(arrow);
                QVERIFY2(board.contains(QApplication::focusWidget()), qPrintable(names({QApplication::focusWidget()}).join("")));
            }
            key(Qt::Key_Right);
            QVERIFY(board.contains(QApplication::focusWidget()));
        }
        key(Qt::Key_Space);
        QVERIFY(m_w->SceltaLingua->isHidden());
        QVERIFY(m_w->MaiuscoloMinuscolo->isChecked());
        QVERIFY(m_w->Altoparlante->isChecked());
    }

    // A click on a control of the board moves no focus: the arrows go on
    // from where the keys left it.
    void clickMovesNoFocus_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("the a --> A box") << "MaiuscoloMinuscolo";
        QTest::newRow("the speaker") << "Altoparlante";
    }
    void clickMovesNoFocus()
    {
        QFETCH(QString, control);
        deal();
        key(Qt::Key_Down);
        QTest::mouseClick(m_w->findChild<QWidget *>(control), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), m_w->tile(2));
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), m_w->tile(3));
    }

    // A right drop by keys takes the focus from the slot straight to the
    // next tile, or to the play button after the last word, past no other
    // control; the hint bar keeps the row it showed.
    void rightDropGoesStraightOn_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("foundBefore"); // rows found first, from row 1
        QTest::addColumn<QString>("next");
        QTest::newRow("open rows below") << 1 << 0 << "Panel2";
        QTest::newRow("the bottom row, open rows above") << 10 << 0 << "Panel1";
        QTest::newRow("the last word") << 10 << 9 << "Panel35";
    }
    void rightDropGoesStraightOn()
    {
        QFETCH(int, row);
        QFETCH(int, foundBefore);
        QFETCH(QString, next);
        deal();
        for (int r = 1; r <= foundBefore; ++r)
            m_w->Panel11DragDrop(r, m_w->tile(r));
        m_w->tile(row)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        key(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), m_w->slot(row));
        const QString hint = m_w->hintBar->caption();
        QCOMPARE(hint, QStringLiteral("__") + m_w->tailPanel(row)->caption());
        QList<QWidget *> focused;
        QObject watch;
        connect(qApp, &QApplication::focusChanged, &watch, [&focused](QWidget *, QWidget *now) { focused << now; });
        key(Qt::Key_Space);
        QVERIFY(m_w->game().isCompleted(row));
        QCOMPARE(names(focused), QStringList{next});
        QCOMPARE(m_w->hintBar->caption(), hint);
        QVERIFY(!m_w->slot(row)->isEnabled());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
