/*
 * Checks the main window, TPrincipale, from its state when built to the box that reports a failing
 * handler. Each test builds its own window over a program folder, and most then compare captions,
 * rectangles or pictures with literals or with the Design table. Where mouse routing matters,
 * events go to the window handle, so that Qt picks the receiving widget as it does for a real
 * pointer. Errors raised on the way are collected by the suite and read back with takeReported;
 * only the last test removes that reporter and lets a real QMessageBox open.
 */
#include "app/combobox.h"
#include "app/controls.h"
#include "app/design.h"
#include "base/error.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "app/startup.h"
#include "app/jpegimage.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/app/board.h"
#include "fixtures/base/files.h"
#include "fixtures/picture/pictures.h"
#include "language/language.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <optional>
#include <stdexcept>
#include <QTimer>
#include <sys/stat.h>

// Qt Test runs every private slot on one object of this class, so m_folder is shared by the tests.
// They use it only for its path; a test that needs pictures or language files makes a folder of
// its own and leaves this one as it was.
class TestPrincipale : public PlayFixture::WindowSuite
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;
    
private slots:
    // The window is never shown here, which is why visibility is asked with isHidden: isVisible
    // would be false for every control, while isHidden is true only for those hidden on their own
    // account.
    void designState()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        QCOMPARE(w.objectName(), QStringLiteral("Principale"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Quiravo 1.0  https://quiravo.org"));
        QCOMPARE(w.font().family(), QStringLiteral("Courier New"));
        QCOMPARE(w.font().pixelSize(), 13);
        // Panels 1 to 30 are the ten tiles, ten slots and ten tail panels. Before a deal they must
        // be both blank and disabled.
        for (int i = 1; i <= 30; ++i) {
            QVERIFY2(!w.Panel(i)->isEnabled(), qPrintable(w.Panel(i)->objectName()));
            QVERIFY(w.Panel(i)->caption().isEmpty());
        }
        QCOMPARE(w.tailPanel(1)->alignment(), Qt::AlignLeft);
        QCOMPARE(w.tile(1)->alignment(), Qt::AlignHCenter);
        QCOMPARE(w.foundLabel->caption(), QStringLiteral("HAI TROVATO"));
        QVERIFY(w.score->caption().isEmpty());
        QCOMPARE(w.wordsLabel->caption(), QStringLiteral("PAROLE"));
        QCOMPARE(w.playButton->caption(), QStringLiteral("GIOCA"));
        QVERIFY(!w.playButton->isHidden());
        QCOMPARE(w.Esci->caption(), QStringLiteral("ESCI"));
        QVERIFY(w.MaiuscoloMinuscolo->isChecked());
        QCOMPARE(w.MaiuscoloMinuscolo->text(), QStringLiteral("a --> A"));
        QVERIFY(w.SceltaLingua->isHidden());
        QVERIFY(w.SceltaLingua->isEditable());
        // An editable combo box can show text that is none of its items, so italiano stands there
        // while the list is still empty.
        QCOMPARE(w.SceltaLingua->currentText(), QStringLiteral("italiano"));
        QCOMPARE(w.SceltaLingua->count(), 0);
        QVERIFY(w.Memo1->isHidden());
        QCOMPARE(w.Immagine->parentWidget(), w.ImmagineContenitore);
        QCOMPARE(w.Immagine->pictureWidth(), 0);
        QCOMPARE(w.Language1->objectName(), QStringLiteral("Language1"));
        QCOMPARE(w.Language1->Properties.size(), 5);
    }

    // Later controls of the design lie above earlier ones, and every control
    // carries its design name, rectangle, colour and font.
    void controlsFollowTheDesignTable()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        // Qt keeps a widget's children in stacking order, the topmost last, so this list also
        // tells which control lies above which. A raise, a lower or an extra direct child of the
        // board would break the comparison with designNames.
        const auto onBoard = w.PannelloPrincipale->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QStringList names;
        for (QWidget *c : onBoard)
            names << c->objectName();
        QStringList designNames;
        for (const Design::Control &d : Design::controls()) {
            // Only entries without a parent lie directly on the board and count for the order. The
            // others are still looked up below, as findChild searches at any depth, and their
            // rectangle is relative to their own parent, like geometry().
            if (d.parent.isEmpty())
                designNames << d.name;
            auto *c = w.findChild<QWidget *>(d.name);
            QVERIFY2(c, qPrintable(d.name));
            QCOMPARE(c->geometry(), d.rect);
            if (auto *panel = qobject_cast<TPanel *>(c)) {
                QCOMPARE(panel->color(), d.color);
                QCOMPARE(panel->font().pixelSize(), Design::pixelsForPoints(d.fontPoints));
                QCOMPARE(panel->font().bold(), d.bold);
            }
        }
        QCOMPARE(names, designNames);
        // The loop compares the controls with the table they follow, so it would not notice a
        // wrong table. These literals pin it: rows 3 and 10 have their tops at 91 and 371, seven
        // steps of 40 pixels, and a slot ends 5 pixels before its tail panel starts (86 + 51 =
        // 137, then 142).
        QCOMPARE(w.tile(10)->geometry(), QRect(6, 371, 51, 38));
        QCOMPARE(w.slot(3)->geometry(), QRect(86, 91, 51, 38));
        QCOMPARE(w.tailPanel(10)->geometry(), QRect(142, 371, 259, 38));
        QCOMPARE(w.playButton->font().pixelSize(), 27);
        QCOMPARE(w.foundLabel->font().pixelSize(), 19);
    }

    // Each named handle, and Panel(n), holds the design's control of that name.
    void membersHoldTheirControls()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        const QList<std::pair<QWidget *, QString>> named = {
            {w.PannelloPrincipale, QStringLiteral("PannelloPrincipale")},
            {w.RichiamaLingua1, QStringLiteral("RichiamaLingua1")},
            {w.RichiamaLingua2, QStringLiteral("RichiamaLingua2")},
            {w.RichiamaLingua3, QStringLiteral("RichiamaLingua3")},
            {w.ImmagineContenitore, QStringLiteral("ImmagineContenitore")},
            {w.Immagine, QStringLiteral("Immagine")},
            {w.Memo1, QStringLiteral("Memo1")},
            {w.Esci, QStringLiteral("Esci")},
            {w.SceltaLingua, QStringLiteral("SceltaLingua")},
            {w.MaiuscoloMinuscolo, QStringLiteral("MaiuscoloMinuscolo")},
            {w.hintBar, QStringLiteral("Panel31")},
            {w.foundLabel, QStringLiteral("Panel32")},
            {w.score, QStringLiteral("Panel33")},
            {w.wordsLabel, QStringLiteral("Panel34")},
            {w.playButton, QStringLiteral("Panel35")},
        };
        // A handle left null gives an empty name, so the comparison fails with the expected name
        // in its message instead of crashing.
        for (const auto &[control, name] : named)
            QCOMPARE(control ? control->objectName() : QString(), name);
        // A row's three panels lie ten numbers apart: row 3 is Panel3, Panel13 and Panel23.
        for (int row = 1; row <= 10; ++row) {
            QCOMPARE(w.tile(row)->objectName(), QStringLiteral("Panel%1").arg(row));
            QCOMPARE(w.slot(row)->objectName(), QStringLiteral("Panel%1").arg(10 + row));
            QCOMPARE(w.tailPanel(row)->objectName(), QStringLiteral("Panel%1").arg(20 + row));
        }
        for (int n = 1; n <= 35; ++n)
            QCOMPARE(w.Panel(n) ? w.Panel(n)->objectName() : QString(), QStringLiteral("Panel%1").arg(n));
        // The exit button is Esci, not Panel36, and there is no Panel0.
        for (int n : {0, 36})
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, w.Panel(n));
    }

    void opensMaximisedAndRestoresToTheDesignBounds()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        QCOMPARE(w.pos(), QPoint(40, 17));
        QCOMPARE(w.size(), Design::kBoardSize);
        w.showMaximized();
        // The new size may arrive as an event after showMaximized returns, so events are processed
        // before any geometry is read.
        QCoreApplication::processEvents();
        QVERIFY(w.isMaximized());
        QCOMPARE(w.PannelloPrincipale->geometry(), w.rect());
        QVERIFY(w.width() > Design::kBoardSize.width());
        // A tile's left edge is 6 on a board 738 wide and keeps that share of the width: in a
        // window 1476 wide it would lie at about 12.
        QCOMPARE(w.tile(1)->x(), BoardScaler::scaled(w.width(), 6.0f / 738));
    }

    // The window is a local variable, so closing it may only hide it: isVisible is read
    // afterwards, and a delete on close would destroy a stack object.
    void exitButtonClosesTheWindow()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.Esci, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // The folder's path ends in a slash, in both its forms, so a file name can be appended to it
    // directly.
    void programFolderIsTheExecutablesFolder()
    {
        TPrincipale w(standardServices(), Startup::programFolder());
        QCOMPARE(w.ProgramFolder().display, QCoreApplication::applicationDirPath() + u'/');
        QCOMPARE(w.ProgramFolder().native, executableFolder().native);
    }

    // A program folder unpacked from an old Windows archive has a name that
    // is not UTF-8: the pictures, the language list and its files are all
    // found through it, and messages show it decoded.
    void programFolderWhoseNameIsNotUtf8()
    {
        Fixture::ProgramFolder dir;
        // The byte E9 is é in the old Windows code page but no valid UTF-8 when a slash follows
        // it.
        const QByteArray folder = dir.native() + "/gioco-\xe9/";
        // The folders are made with mkdir on raw bytes, because a QString path would be encoded
        // anew and could not carry the lone byte. The outer folder has to exist before immagini.
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        QVERIFY(::mkdir((folder + "immagini").constData(), 0755) == 0);
        Fixture::write(folder + "immagini/gatto.jpg", Fixture::jpeg(40, 30));
        Fixture::write(folder + "lingue.txt", "english\r\n");
        Fixture::write(folder + "english.lng", "[Translations]\r\nPrincipale.Panel35.Caption=PLAY\r\n");

        TPrincipale w(standardServices(), FilePath::fromNative(folder));
        QCOMPARE(w.ProgramFolder().native, folder);
        // The native form keeps the single byte E9 for opening files, while the display form holds
        // the decoded é, which is C3 A9 in UTF-8.
        QCOMPARE(w.ProgramFolder().display, QString::fromUtf8(dir.native() + "/gioco-\xc3\xa9/"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.WordCatalogue().count(), 1);
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        // With one picture in the catalogue row 1 can only be gatto. Its first two letters are the
        // syllable to find, so the tail panel shows TTO.
        QCOMPARE(w.tailPanel(1)->caption(), QStringLiteral("TTO"));
        // Polled, since the picture may reach the control after the click has returned.
        QTRY_COMPARE(w.Immagine->pictureWidth(), 40);
        QTest::mouseClick(w.RichiamaLingua1, Qt::LeftButton);
        QCOMPARE(w.SceltaLingua->count(), 1);
        w.SceltaLingua->hidePopup();
        // The key goes to the line edit because the combo box is editable. Choosing english
        // applies english.lng, whose one entry turns the caption of Panel35 from GIOCA to PLAY.
        QTest::keyClick(w.SceltaLingua->lineEdit(), Qt::Key_Down);
        QCOMPARE(w.playButton->caption(), QStringLiteral("PLAY"));
        QVERIFY(m_reported.isEmpty());

        // This folder is never created, so the deal has no immagini to read and must report
        // exactly one error. The size is compared before reported[0] is used, as a failed QCOMPARE
        // leaves the test.
        TPrincipale empty(standardServices(), FilePath::fromNative(dir.native() + "/vuoto-\xe9/"));
        QTest::mouseClick(empty.playButton, Qt::LeftButton);
        const QStringList reported = takeReported();
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported[0].contains(QString::fromUtf8("/vuoto-é/immagini")), qPrintable(reported[0]));
    }

    void handlerErrorIsReportedAndReleasesTheMouse()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // An explicit grab, unlike the implicit one that a button press causes and that the next
        // two tests cover.
        w.Esci->grabMouse();
        QCOMPARE(QWidget::mouseGrabber(), w.Esci);
        bool ranToTheEnd = false;
        // The exception must not leave guard, which turns it into a report with a full stop added
        // to the message.
        ErrorBox::guard([&] {
            w.score->setCaption(QStringLiteral("7"));
            throw EFOpenError(QStringLiteral("Cannot open file /x/immagini/a.jpg"));
            ranToTheEnd = true;
        });
        QCOMPARE(takeReported(), QStringList{QStringLiteral("Cannot open file /x/immagini/a.jpg.")});
        QVERIFY(!ranToTheEnd);
        QCOMPARE(w.score->caption(), QStringLiteral("7")); // earlier changes stay
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // A button held on a row whose picture fails: after the box the pointer
    // is free, so the next row it crosses previews its own picture.
    void errorFreesThePressedButton()
    {
        Fixture::ProgramFolder folder;
        folder.picture("rotto.jpg", "not a picture");
        folder.picture("mela.jpg", Fixture::jpeg(40, 30));
        TPrincipale w(standardServices(), FilePath::fromText(folder.path()));
        PlayFixture::dealOnBoard(w, {"rotto.jpg", "mela.jpg"});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWindow *win = w.windowHandle();
        const QPoint broken = PlayFixture::centreOf(w.slot(1));
        // Sent to the window, not to the slot: only then does Qt tie the following moves to the
        // pressed widget, the state this test needs.
        QTest::mousePress(win, Qt::LeftButton, {}, broken);
        QTest::mouseMove(win, broken + QPoint(1, 1));
        QVERIFY(!takeReported().isEmpty());
        // No release has been sent yet. If the slot still held the press, this move would go to
        // row 1 again and mela would not be previewed.
        QTest::mouseMove(win, PlayFixture::centreOf(w.tailPanel(2)));
        // The hint shows the word with its first two letters blanked, so mela gives __LA; 40 is
        // the width of mela's picture.
        QCOMPARE(w.hintBar->caption(), QStringLiteral("__LA"));
        QCOMPARE(w.Immagine->pictureWidth(), 40);
        // Ends the simulated press, so that no button counts as held in the tests that follow.
        QTest::mouseRelease(win, Qt::LeftButton, {}, PlayFixture::centreOf(w.tailPanel(2)));
    }

    // The box finds the press Qt holds through a variable of Qt's own, not
    // its public interface: this fails the day a Qt upgrade changes it.
    void pressHolderIsQtsImplicitGrab()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWindow *win = w.windowHandle();
        QCOMPARE(ErrorBox::pressHolder(), nullptr);
        QTest::mousePress(win, Qt::LeftButton, {}, PlayFixture::centreOf(w.foundLabel));
        QCOMPARE(ErrorBox::pressHolder(), w.foundLabel);
        // While the button is down the holder stays the pressed label, even with the pointer over
        // another one.
        QTest::mouseMove(win, PlayFixture::centreOf(w.wordsLabel));
        QCOMPARE(ErrorBox::pressHolder(), w.foundLabel);
        // Showing an error drops the holder although the button is still down. The late release
        // must then leave it null, and the next press must find a holder as usual.
        ErrorBox::show(QStringLiteral("File not found"));
        QCOMPARE(ErrorBox::pressHolder(), nullptr);
        QTest::mouseRelease(win, Qt::LeftButton, {}, PlayFixture::centreOf(w.wordsLabel));
        QCOMPARE(ErrorBox::pressHolder(), nullptr);
        QTest::mousePress(win, Qt::LeftButton, {}, PlayFixture::centreOf(w.wordsLabel));
        QCOMPARE(ErrorBox::pressHolder(), w.wordsLabel);
        QTest::mouseRelease(win, Qt::LeftButton, {}, PlayFixture::centreOf(w.wordsLabel));
        QCOMPARE(ErrorBox::pressHolder(), nullptr);
        QCOMPARE(takeReported(), QStringList{QStringLiteral("File not found.")});
    }

    // The real box is application modal, titled like the program, with the
    // stop icon, and shows the message as plain text: a path is shown exactly
    // as formed, whatever it holds.
    void realErrorBox_data()
    {
        // As rich text the second message would lose its tag and the third would show its entities
        // as angle brackets. Both must come out character for character.
        QTest::addColumn<QString>("message");
        QTest::newRow("a plain message") << QStringLiteral("File not found");
        QTest::newRow("a name that looks like markup") << QStringLiteral("Cannot open file /x/immagini/<i>.jpg");
        QTest::newRow("a name holding an entity") << QStringLiteral("Cannot open file /x/immagini/&lt;b&gt;.jpg");
    }
    void realErrorBox()
    {
        QFETCH(QString, message);
        // Without a reporter, show opens the real message box.
        ErrorBox::setReporter(nullptr);
        QString title, text, label;
        // These starting values all differ from the expected ones, so if the timer finds no
        // message box the comparisons fail.
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Queued before show, which blocks in the box's own event loop; the timer fires inside
        // that loop. The captured locals are still alive then, and accept ends the loop, without
        // which the test would hang.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                format = box->textFormat();
                icon = box->icon();
                // qt_msgbox_label is the name Qt gives the label that draws the message. Its own
                // format is checked as well as the box's, and label stays empty unless it is plain
                // text, which fails the comparison below.
                if (auto *shown = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                    label = shown->textFormat() == Qt::PlainText ? shown->text() : QString();
                box->accept();
            }
        });
        ErrorBox::show(message);
        QCOMPARE(title, QStringLiteral("Quiravo 1.0"));
        QCOMPARE(text, message + u'.');
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(label, message + u'.');
        QCOMPARE(icon, QMessageBox::Critical);
    }
};

// The class is declared in a source file, so its moc output has to be included after it; otherwise
// its meta-object would be missing at link time.
QTEST_MAIN(TestPrincipale)
#include "tst_principale.moc"
