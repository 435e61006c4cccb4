#include "app/combobox.h"
#include "app/controls.h"
#include "app/jpegimage.h"
#include "app/principale.h"
#include "app/speakerswitch.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/base/files.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

using namespace PlayFixture;

namespace {

// What a screen reader is told a control is.
struct Told
{
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    bool operator==(const Told &) const = default;
};

Told told(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return {};
    return {iface->role(), iface->text(QAccessible::Name)};
}

char *toString(const Told &t)
{
    return QTest::toString(QStringLiteral("role %1, \"%2\"").arg(int(t.role)).arg(t.name));
}

using Control = std::function<QWidget *(TPrincipale &)>;

// Marks the names of the board's tiles, slots and score, and later tells
// which of them were named again since, by their object names.
class Renamed
{
public:
    explicit Renamed(TPrincipale &w) : m_w(w) { mark(); }
    QStringList since()
    {
        QStringList out;
        for (QWidget *c : controls())
            if (c->accessibleName() != kMark)
                out << c->objectName();
        mark();
        return out;
    }

private:
    static inline const QString kMark = QStringLiteral("-");
    QList<QWidget *> controls() const
    {
        QList<QWidget *> out;
        for (int row = 1; row <= 10; ++row)
            out << m_w.tile(row) << m_w.slot(row);
        return out << m_w.score;
    }
    void mark()
    {
        for (QWidget *c : controls())
            c->setAccessibleName(kMark);
    }
    TPrincipale &m_w;
};

// Name and description changes Qt sent for the control that had the focus
// then: Orca 43 cannot read them and logs an error instead.
QStringList renamedWhileFocused;

void recordRenames(QAccessibleEvent *event)
{
    const bool renamed = event->type() == QAccessible::NameChanged || event->type() == QAccessible::DescriptionChanged;
    if (renamed && event->object() && event->object() == QApplication::focusWidget())
        renamedWhileFocused << event->object()->objectName();
}

} // namespace

Q_DECLARE_METATYPE(Control)

// Counts the mouse presses the application delivers.
struct MouseCounter : QObject
{
    int presses = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        presses += event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
        return false;
    }
};

class TestAccessibility : public PlayFixture::WindowSuite
{
    Q_OBJECT

    // A window with the shipped English file and a board of known words:
    // GA for GATTO on row 1, CA for CANE on row 2, RA for RANA on row 3.
    std::unique_ptr<TPrincipale> window(Fixture::ProgramFolder &dir)
    {
        makeFolder(dir, {"gatto.jpg"});
        QFile::copy(QStringLiteral(QUIRAVO_DATA_DIR "/english.lng"), dir.filePath(QStringLiteral("english.lng")));
        return openWindow(dir.path());
    }
    static void deal(TPrincipale &w)
    {
        dealOnBoard(w, {"gatto.jpg", "cane.jpg", "rana.jpg"}, {"RA", "GA", "CA"});
    }

private slots:
    // Every control is named in the buttons' language: the design's
    // Italian until a language is chosen.
    void namesAndRoles_data()
    {
        QTest::addColumn<QString>("language"); // "" for the design's texts
        QTest::addColumn<bool>("dealt");
        QTest::addColumn<Control>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        const auto tile = [](int n) { return Control([n](TPrincipale &w) { return w.tile(n); }); };
        const auto slot = [](int n) { return Control([n](TPrincipale &w) { return w.slot(n); }); };
        const Control score = [](TPrincipale &w) { return w.score; };
        const Control play = [](TPrincipale &w) { return w.playButton; };
        const Control exit = [](TPrincipale &w) { return w.Esci; };
        const Control box = [](TPrincipale &w) { return w.MaiuscoloMinuscolo; };
        const Control speaker = [](TPrincipale &w) { return w.Altoparlante; };
        const Control flag = [](TPrincipale &w) { return w.RichiamaLingua1; };
        const Control picture = [](TPrincipale &w) { return w.Immagine; };
        const Control tail = [](TPrincipale &w) { return w.tailPanel(3); };
        using A = QAccessible;
        for (const char *language : {"", "english"}) {
            const bool en = *language;
            auto row = [language](const char *rule) -> QTestData & {
                return QTest::addRow("%s: %s", *language ? language : "design", rule) << QString::fromLatin1(language);
            };
            row("a tile is a button that says its syllable")
                << true << tile(2) << A::Button << (en ? "tile GA" : "tessera GA");
            row("an open row says its number and what it shows")
                << true << slot(3) << A::Button << (en ? "row 3: NA, open" : "riga 3: NA, da completare");
            row("a tile without a syllable says what it is")
                << false << tile(2) << A::Button << (en ? "tile" : "tessera");
            row("before a deal a row is its number")
                << false << slot(3) << A::Button << (en ? "row 3" : "riga 3");
            row("the score in the captions' words")
                << true << score << A::StaticText << (en ? "words found: 0 of 10" : "hai trovato 0 parole");
            row("the play button") << false << play << A::Button << (en ? "play" : "gioca");
            row("the exit button") << false << exit << A::Button << (en ? "exit" : "esci");
            row("the letter-case box") << false << box << A::CheckBox << (en ? "capital letters" : "lettere maiuscole");
            row("the speaker switch") << false << speaker << A::CheckBox << (en ? "speech" : "voce");
            row("the flag") << false << flag << A::Button << (en ? "language" : "lingua");
            row("the picture") << true << picture << A::Graphic << (en ? "picture" : "immagine");
            row("a row's tail is the text it shows") << true << tail << A::StaticText << "NA";
        }
    }
    void namesAndRoles()
    {
        QFETCH(QString, language);
        QFETCH(bool, dealt);
        QFETCH(Control, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        Fixture::ProgramFolder dir;
        auto w = window(dir);
        if (!language.isEmpty()) {
            w->SceltaLingua->setEditText(language);
            w->SceltaLinguaChange();
        }
        if (dealt)
            deal(*w);
        // The control with the focus is renamed once the focus has left it.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QCoreApplication::processEvents();
        QCOMPARE(told(control(*w)), (Told{role, name}));
    }

    // A found row says its whole word and the score counts it. A language
    // chosen in the middle of a game renames what is on the board.
    void namesFollowTheGame()
    {
        Fixture::ProgramFolder dir;
        auto w = window(dir);
        deal(*w);
        drag(w->tile(2), w->slot(1));
        QCOMPARE(told(w->slot(1)).name, QStringLiteral("riga 1: GATTO, trovata"));
        QCOMPARE(told(w->tile(2)).name, QStringLiteral("tessera"));
        QCOMPARE(told(w->score).name, QStringLiteral("hai trovato 1 parole"));
        w->SceltaLingua->setEditText(QStringLiteral("english"));
        w->SceltaLinguaChange();
        QCOMPARE(told(w->slot(1)).name, QStringLiteral("row 1: GATTO, found"));
        QCOMPARE(told(w->slot(2)).name, QStringLiteral("row 2: NE, open"));
        QCOMPARE(told(w->score).name, QStringLiteral("words found: 1 of 10"));
        // Small letters on the board, small letters in the names.
        QTest::mouseClick(w->MaiuscoloMinuscolo, Qt::LeftButton);
        QCOMPARE(told(w->tile(1)).name, QStringLiteral("tile ra"));
        QCOMPARE(told(w->slot(1)).name, QStringLiteral("row 1: gatto, found"));
    }

    // A tile is a toggle, checked while it is in the player's hand, and says
    // so in its name.
    void pickedTileIsChecked()
    {
        Fixture::ProgramFolder dir;
        auto w = window(dir);
        deal(*w);
        click(w->tile(2));
        QCOMPARE(w->game().picked(), 2);
        const auto state = [&w](int n) { return QAccessible::queryAccessibleInterface(w->tile(n))->state(); };
        QVERIFY(state(1).checkable);
        QVERIFY(!QAccessible::queryAccessibleInterface(w->slot(1))->state().checkable);
        QVERIFY(state(2).checked);
        QVERIFY(!state(1).checked);
        QCOMPARE(told(w->tile(2)).name, QStringLiteral("tessera GA, presa"));
        QCOMPARE(told(w->tile(1)).name, QStringLiteral("tessera RA"));
        click(w->tile(2));
        QCOMPARE(w->game().picked(), 0);
        QVERIFY(!state(2).checked);
        QCOMPARE(told(w->tile(2)).name, QStringLiteral("tessera GA"));
    }

    // The flag is one control to a reader, though it is three stripes.
    void flagIsOneControl()
    {
        Fixture::ProgramFolder dir;
        auto w = window(dir);
        const auto hidden = [](QWidget *stripe) { return QAccessible::queryAccessibleInterface(stripe)->state().invisible; };
        QVERIFY(!hidden(w->RichiamaLingua1));
        QVERIFY(hidden(w->RichiamaLingua2));
        QVERIFY(hidden(w->RichiamaLingua3));
    }

    // A control is named again only when what its name says changed: hovers
    // rename nothing, a drop renames its tile, its row and the score, and
    // the hand the tiles it takes and leaves.
    void namesChangeOnlyWhereTheBoardDid()
    {
        Fixture::ProgramFolder dir;
        auto w = window(dir);
        deal(*w);
        Renamed renamed(*w);
        // Only row 1's picture is there to show; the others' hints change.
        w->Panel21MouseMove(1);
        for (int row = 2; row <= 10; ++row)
            w->game().showHint(row, true);
        QCOMPARE(renamed.since(), QStringList());
        w->Panel11DragDrop(1, w->tile(2));
        QCOMPARE(renamed.since(), (QStringList{"Panel11", "Panel2", "Panel33"}));
        w->Panel1EndDrag(1, true);
        QCOMPARE(renamed.since(), QStringList{"Panel1"});
        w->Panel1EndDrag(3, true);
        QCOMPARE(renamed.since(), (QStringList{"Panel1", "Panel3"}));
    }

    // Played by keys, a reader is told each move where the player made it:
    // the syllable taken up, a tile put back, a wrong drop, each word found
    // with the count, and the praise at the tenth; a found row, its slot
    // closed, is still reached by Up and Down and read as found. No
    // control is renamed while it has the focus.
    void toldAsThePlayGoes()
    {
        const QList<QByteArray> words = {"gatto.jpg", "cane.jpg", "rana.jpg", "luna.jpg", "sole.jpg",
                                         "mela.jpg",  "pera.jpg", "topo.jpg", "nave.jpg", "dado.jpg"};
        Fixture::ProgramFolder dir;
        for (const QByteArray &word : words)
            makeFolder(dir, {QString::fromLatin1(word)});
        QFile::copy(QStringLiteral(QUIRAVO_DATA_DIR "/english.lng"), dir.filePath(QStringLiteral("english.lng")));
        // What the board told a reader, each after the control that had the focus.
        QStringList heard;
        Services services = standardServices();
        services.tell = [&heard](QWidget *focused, const QString &message) {
            heard << focused->objectName() + QStringLiteral(": ") + message;
        };
        auto w = openWindow(dir.path(), std::move(services));
        w->SceltaLingua->setEditText(QStringLiteral("english"));
        w->SceltaLinguaChange();
        const QStringList syllables = {"GA", "CA", "RA", "LU", "SO", "ME", "PE", "TO", "NA", "DA"};
        dealOnBoard(*w, words, syllables);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->tile(1)->setFocus(Qt::TabFocusReason);
        QAccessible::setActive(true);
        renamedWhileFocused.clear();
        QAccessible::installUpdateHandler(recordRenames);
        const auto keys = [&w](std::initializer_list<Qt::Key> list) {
            for (Qt::Key key : list)
                QTest::keyClick(handle(w.get()), key);
        };
        const auto hear = [&heard] { return std::exchange(heard, {}); };

        keys({Qt::Key_Space});
        QCOMPARE(hear(), (QStringList{"Panel1: tile GA, picked up"}));
        keys({Qt::Key_Space});
        QCOMPARE(hear(), (QStringList{"Panel1: tile GA, back"}));
        keys({Qt::Key_Space, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
        QCOMPARE(hear(), (QStringList{"Panel1: tile GA, picked up", "Panel12: not this row"}));
        QCOMPARE(w->game().picked(), 0);
        QCOMPARE(QApplication::focusWidget(), w->slot(2));
        keys({Qt::Key_Left, Qt::Key_Up, Qt::Key_Space, Qt::Key_Right, Qt::Key_Return});
        QCOMPARE(hear(), (QStringList{"Panel1: tile GA, picked up", "Panel11: gatto, found, 1 of 10"}));
        QCOMPARE(QApplication::focusWidget(), w->tile(2));
        // The found row, its slot closed: reached from the next slot, read as found.
        keys({Qt::Key_Right, Qt::Key_Up});
        QCOMPARE(QApplication::focusWidget(), w->tailPanel(1));
        QCOMPARE(told(w->tailPanel(1)).name, QStringLiteral("row 1: GATTO, found"));
        keys({Qt::Key_Down});
        QCOMPARE(QApplication::focusWidget(), w->slot(2));
        for (int row = 2; row <= 10; ++row) {
            keys({Qt::Key_Left, Qt::Key_Space, Qt::Key_Right, Qt::Key_Space});
            const QString word = QString::fromLatin1(words[row - 1].chopped(4));
            const QString count = QStringLiteral("%1, found, %2 of 10").arg(word).arg(row);
            const QString said = row < 10 ? count : count + QStringLiteral(", Well done!");
            QCOMPARE(hear(), (QStringList{QStringLiteral("%1: tile %2, picked up").arg(w->tile(row)->objectName(), syllables[row - 1]),
                                          w->slot(row)->objectName() + QStringLiteral(": ") + said}));
            if (row < 10)
                keys({Qt::Key_Right});
        }
        QCOMPARE(QApplication::focusWidget(), w->playButton);
        QCoreApplication::processEvents();
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
        QCOMPARE(renamedWhileFocused, QStringList());
        // Each name caught up once the focus had left its control.
        QCOMPARE(told(w->tile(1)).name, QStringLiteral("tile"));
        QCOMPARE(told(w->slot(10)).name, QStringLiteral("row 10: DADO, found"));
    }

    // With no reader listening a move touches no D-Bus: naming a connection
    // alone starts Qt's D-Bus thread, which then races with the window.
    void noReaderNoDBus()
    {
        const auto dbusThreads = [] {
            int n = 0;
            for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
                n += comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QDBus");
            }
            return n;
        };
        QVERIFY(!QAccessible::isActive());
        QCOMPARE(dbusThreads(), 0);
        Fixture::ProgramFolder dir;
        auto w = window(dir);
        click(w->playButton);
        deal(*w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->tile(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle(w.get()), Qt::Key_Space);
        QCOMPARE(w->game().picked(), 2);
        QTest::keyClick(handle(w.get()), Qt::Key_Space);
        QCOMPARE(w->game().picked(), 0);
        QCOMPARE(dbusThreads(), 0);
    }

    // Pressing through a screen reader is a click: the play button deals,
    // a tile is picked up (and put back by a second press) and a row takes it.
    void pressingPlays()
    {
        Fixture::ProgramFolder dir;
        auto w = window(dir);
        const auto press = [](QWidget *control) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface->actionInterface());
            QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        press(w->playButton);
        QVERIFY(w->playButton->isHidden());
        deal(*w);
        // The press is the control's own action, not a mouse faked on it.
        MouseCounter mouse;
        qApp->installEventFilter(&mouse);
        press(w->tile(2));
        QCOMPARE(w->game().picked(), 2);
        press(w->tile(2));
        QCOMPARE(w->game().picked(), 0);
        press(w->tile(2));
        press(w->slot(1));
        qApp->removeEventFilter(&mouse);
        QCOMPARE(mouse.presses, 0);
        QVERIFY(w->game().isCompleted(1));
        QCOMPARE(w->game().picked(), 0);
        // A closed row offers nothing to press.
        QVERIFY(!QAccessible::queryAccessibleInterface(w->slot(1))->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    // A deal takes the focus from the play button straight to tile 1, past
    // no other control: a reader speaks each control the focus lands on.
    void dealFocusesTheFirstTileOnly_data()
    {
        QTest::addColumn<bool>("byReader");
        QTest::newRow("Return on the play button") << false;
        QTest::newRow("a reader's press on the play button") << true;
    }
    void dealFocusesTheFirstTileOnly()
    {
        QFETCH(bool, byReader);
        Fixture::ProgramFolder dir;
        auto w = window(dir);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), w->playButton);
        QStringList focused;
        QObject watch;
        connect(qApp, &QApplication::focusChanged, &watch,
                [&focused](QWidget *, QWidget *now) { focused << (now ? now->objectName() : QStringLiteral("none")); });
        if (byReader)
            QAccessible::queryAccessibleInterface(w->playButton)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        else
            QTest::keyClick(handle(w.get()), Qt::Key_Return);
        QVERIFY(w->playButton->isHidden());
        QCOMPARE(focused.join(QStringLiteral(", ")), w->tile(1)->objectName());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
