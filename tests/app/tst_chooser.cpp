/*
 * Exercises the language chooser from a click or key on the flag's stripes, through the list read
 * from lingue.txt, to the captions taken from the .lng file that the chosen entry names. Each test
 * builds its own TPrincipale on a program folder: the shared one, or a local one where the files
 * matter. openList must come before pick, which clicks in the open list. The exit button's caption
 * tells which language file was applied, the count of changed signals tells a user's choice from
 * the program's own changes, and m_reported holds the errors reported.
 */
#include "app/combobox.h"
#include "app/controls.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "app/speakerswitch.h"
#include "base/programfiles.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/base/files.h"
#include "language/language.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QFontMetrics>
#include <QApplication>
#include <QTest>
#include <optional>
#include <QTestEventList>

namespace {

// Rows 0 to 3 of the list, which the tests address by number. The second and third differ in
// letter case alone and must both stay entries, and the line end after the last name must not add
// a fifth one.
const QByteArray kList = "italiano\r\nenglish\r\nENGLISH\r\n\xc3\xa9t\xc3\xa9\r\n"; // é in UTF-8

// Sets one caption and nothing else, so each file can be told from the others by the text on the
// exit button.
QByteArray languageFile(const QByteArray &exit)
{
    return "[Translations]\r\nPrincipale.Esci.Caption=" + exit + "\r\n";
}

} // namespace

// m_folder is filled in initTestCase and only read after that, so the tests do not depend on their
// order. A test that needs other files, or changes them, makes a local ProgramFolder instead.
class TestChooser : public PlayFixture::WindowSuite
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;
    
    QString folder() const { return m_folder.path(); }
    QString file(const QString &name) const { return m_folder.filePath(name); }

    // A shown window whose language list has just been opened from the flag.
    static void openList(TPrincipale &w)
    {
        w.show();
        // The QVERIFY macros here return from this helper alone, so after a failure the calling
        // test still runs on.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.RichiamaLingua1, Qt::LeftButton);
        QVERIFY(w.SceltaLingua->isVisible());
        QVERIFY(w.SceltaLingua->view()->isVisible());
    }

    // Picks by the mouse, as a user does, instead of setting an index. The list must be open, and
    // row counts from 0.
    static void pick(TPrincipale &w, int row)
    {
        QAbstractItemView *view = w.SceltaLingua->view();
        // visualRect answers in the viewport's coordinates, so the click below goes to the
        // viewport and not to the view around it.
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    // Three files serve the four entries: "ENGLISH" has none of its own and must lead to
    // english.lng.
    void initTestCase()
    {
        Fixture::write(file("lingue.txt"), kList);
        Fixture::write(file("italiano.lng"), languageFile("ESCI"));
        Fixture::write(file("english.lng"), languageFile("EXIT"));
        Fixture::write(file(QString::fromUtf8("été.lng")), languageFile("SORTIE"));
    }

    // A list saved by an old Windows editor finds the language files named
    // on the same machine.
    void windows1252ListAndFileNames()
    {
        Fixture::ProgramFolder dir;
        // The literal is split after \xe7 because the "a" that follows is a hex digit too and
        // would be read as part of the escape. The byte is ç in Windows-1252 and is not valid
        // UTF-8 here, so the list has to be decoded as the older encoding.
        dir.file("lingue.txt", "italiano\r\nfran\xe7" "ais\r\n");
        // The file's name carries the same single byte, so the decoded entry must be turned back
        // into that byte to find the file; a UTF-8 name would miss it.
        dir.file("fran\xe7" "ais.lng", languageFile("SORTIE"));
        TPrincipale w(standardServices(), FilePath::fromText(dir.path()));
        openList(w);
        pick(w, 1);
        QCOMPARE(w.SceltaLingua->currentText(), QString::fromUtf8("français"));
        QCOMPARE(w.Esci->caption(), QStringLiteral("SORTIE"));
        QVERIFY(m_reported.isEmpty());
    }

    void anyButtonOnAnyStripeOpensTheList_data()
    {
        // Stripes count from 1, as in the widgets' names. Left and right on three stripes give six
        // rows, and the middle button on stripe 2 makes the seventh.
        QTest::addColumn<int>("stripe");
        QTest::addColumn<Qt::MouseButton>("button");
        for (int stripe = 1; stripe <= 3; ++stripe) {
            QTest::addRow("stripe %d left", stripe) << stripe << Qt::LeftButton;
            QTest::addRow("stripe %d right", stripe) << stripe << Qt::RightButton;
        }
        QTest::newRow("middle") << 2 << Qt::MiddleButton;
    }
    void anyButtonOnAnyStripeOpensTheList()
    {
        QFETCH(int, stripe);
        QFETCH(Qt::MouseButton, button);
        TPrincipale w(standardServices(), FilePath::fromText(folder()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Watching starts before the first click, so a signal sent while the list is being filled
        // would be counted as well.
        QSignalSpy changes(w.SceltaLingua, &TRzComboBox::changed);
        TShape *stripes[] = {w.RichiamaLingua1, w.RichiamaLingua2, w.RichiamaLingua3};
        QTest::mouseClick(stripes[stripe - 1], button);
        QTest::mouseClick(stripes[stripe - 1], button); // entries once, not twice
        QVERIFY(w.SceltaLingua->isVisible());
        QVERIFY(w.SceltaLingua->view()->isVisible());
        // Two clicks fill the list twice; without clearing it in between there would be 8 entries.
        QCOMPARE(w.SceltaLingua->count(), 4);
        QStringList entries;
        for (int i = 0; i < w.SceltaLingua->count(); ++i)
            entries << w.SceltaLingua->itemText(i);
        QCOMPARE(entries, (QStringList{"italiano", "english", "ENGLISH", QString::fromUtf8("été")}));
        QCOMPARE(w.SceltaLingua->currentText(), QStringLiteral("italiano"));
        QCOMPARE(w.SceltaLingua->maxVisibleItems(), 8);
        QCOMPARE(changes.count(), 0); // the program's own changes do not apply a language
        QVERIFY(m_reported.isEmpty());
    }

    // Without a mouse: Tab reaches the flag after the speaker, and Space
    // opens the list, whose own keys then choose.
    void flagByKeys()
    {
        TPrincipale w(standardServices(), FilePath::fromText(folder()));
        w.show();
        // Waits for the window to be active, not just exposed, because focusWidget() below gives a
        // widget only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Altoparlante->setFocus(Qt::TabFocusReason);
        QTest::keyClick(&w, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.RichiamaLingua1);
        // One control: the ring goes round all three stripes.
        const QImage third = w.RichiamaLingua3->grab().toImage();
        // Focus is on the first stripe, but the pixel is taken from the third, in the middle of
        // its second row from the top, where the ring's colour must show.
        QCOMPARE(third.pixelColor(third.width() / 2, 1), QColor(30, 144, 255));
        QTest::keyClick(w.RichiamaLingua1, Qt::Key_Space);
        QVERIFY(w.SceltaLingua->view()->isVisible());
        // The list opens on "italiano", so one Down reaches "english" and Return picks it.
        QTest::keyClick(w.SceltaLingua->view(), Qt::Key_Down);
        QTest::keyClick(w.SceltaLingua->view(), Qt::Key_Return);
        QCOMPARE(w.SceltaLingua->currentText(), QStringLiteral("english"));
        QCOMPARE(w.Esci->caption(), QStringLiteral("EXIT"));
        QVERIFY(m_reported.isEmpty());
    }

    // The list keeps the field's text however it is refilled.
    void refillKeepsTheText()
    {
        TPrincipale w(standardServices(), FilePath::fromText(folder()));
        w.show();
        // "klingon" is no entry of the list, so a refill that selected a row, such as the first,
        // would replace it and be noticed.
        w.SceltaLingua->setEditText(QStringLiteral("klingon"));
        QTest::mouseClick(w.RichiamaLingua3, Qt::LeftButton);
        QCOMPARE(w.SceltaLingua->currentText(), QStringLiteral("klingon"));
        QCOMPARE(w.SceltaLingua->count(), 4);
    }

    // Row 0 picks what the field already shows and must still apply its file. Rows 1 and 2 end in
    // the same file though their entries differ in case, and row 3 needs a name outside ASCII.
    void pickFromTheList_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("exit");
        QTest::newRow("the entry already shown") << 0 << "italiano.lng" << "ESCI";
        QTest::newRow("English") << 1 << "english.lng" << "EXIT";
        QTest::newRow("ENGLISH") << 2 << "english.lng" << "EXIT";
        QTest::newRow("accented name") << 3 << QString::fromUtf8("été.lng") << "SORTIE";
    }
    void pickFromTheList()
    {
        QFETCH(int, row);
        QFETCH(QString, file);
        QFETCH(QString, exit);
        TPrincipale w(standardServices(), FilePath::fromText(folder()));
        // A text that none of the files holds, so the caption compared below can only come from
        // the file just applied, also for row 0.
        w.Esci->setCaption(QStringLiteral("before"));
        openList(w);
        // Created after the list is open, so it counts the pick alone. One signal is expected for
        // row 0 too, where the text does not change.
        QSignalSpy changes(w.SceltaLingua, &TRzComboBox::changed);
        pick(w, row);
        QCOMPARE(changes.count(), 1);
        // Compares the path in the file system's own encoding, which matters for "été". The
        // fetched variable file hides the method of that name, hence this->.
        QCOMPARE(w.Language1->LanguageFile.native, QFile::encodeName(this->file(file)));
        QCOMPARE(w.Esci->caption(), exit);
        QVERIFY(w.SceltaLingua->isHidden());
        // The field keeps the entry as it is spelled in the list: "ENGLISH" stays in capitals
        // although english.lng was loaded.
        QCOMPARE(w.SceltaLingua->currentText(), w.SceltaLingua->itemText(row));
    }

    // A line of the list that is a path leads to no file outside the
    // program folder: picking it changes no text, as a missing file does.
    void pickAPathFromTheList()
    {
        // The program folder is root/game, and root/x lies beside it. From there "../x/evil" with
        // .lng added names a file that does exist, so an unchanged caption shows that the path was
        // refused and not merely that nothing was found.
        Fixture::ProgramFolder root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("game")) && QDir(root.path()).mkpath(QStringLiteral("x")));
        root.file("x/evil.lng", languageFile("EVIL"));
        root.file("game/lingue.txt", "italiano\r\n../x/evil\r\n");
        root.file("game/italiano.lng", languageFile("ESCI"));
        TPrincipale w(standardServices(), FilePath::fromText(root.filePath(QStringLiteral("game"))));
        w.Esci->setCaption(QStringLiteral("before"));
        openList(w);
        pick(w, 1);
        // The pick itself still counts: the field takes the text, and no error is reported.
        QCOMPARE(w.SceltaLingua->currentText(), QStringLiteral("../x/evil"));
        QCOMPARE(w.Esci->caption(), QStringLiteral("before"));
        QVERIFY(m_reported.isEmpty());
    }

    // Every change of the field by the user applies the language it then
    // names, once, and hides the list.
    void keyboard_data()
    {
        // The keys are recorded here and played back in keyboard(), where the field holds
        // "italiano", the list is closed and the clipboard holds "eng". Each row must end in
        // exactly one change, so keys that only select or move the cursor may not count.
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exit");
        QTestEventList first;
        first.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A has selected the whole text, so "e" replaces it and is completed to "english",
        // the first entry that begins with it.
        first.addKeyClick('e');
        QTest::newRow("typed first letter completes") << first << "english" << "EXIT";
        QTestEventList capital;
        capital.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        // Matching ignores case and the result takes the entry's spelling: "E" gives "english",
        // neither "English" nor the later entry "ENGLISH".
        capital.addKeyClick('E');
        QTest::newRow("capital completes to the entry") << capital << "english" << "EXIT";
        QTestEventList accented;
        accented.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        // One Latin-1 character, which must match the small é of the entry, so ignoring case has
        // to work beyond ASCII.
        accented.addKeyClick(char(0xc9)); // É
        QTest::newRow("accented capital completes to the entry") << accented << QString::fromUtf8("été") << "SORTIE";
        QTestEventList nomatch;
        nomatch.addKeyClick(Qt::Key_End);
        // Gives "italianox", for which there is no file: the change is signalled, but the caption
        // stays as it was.
        nomatch.addKeyClick('x');
        QTest::newRow("typed letter that matches nothing") << nomatch << "italianox" << "ESCI?";
        QTestEventList deleting;
        deleting.addKeyClick(Qt::Key_End);
        // Leaves "italian", which is the start of an entry. Completing it would put the deleted
        // letter back and make it impossible to delete.
        deleting.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("deleting does not complete") << deleting << "italian" << "ESCI?";
        QTestEventList paste;
        paste.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        // "eng" is the start of "english" but must stay as pasted, so no language file is found
        // for it.
        paste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
        QTest::newRow("pasting does not complete") << paste << "eng" << "ESCI?";
        QTestEventList down;
        // With the list closed, Down steps the field from "italiano" to "english" and applies it
        // at once; with the list open it would only move the highlight.
        down.addKeyClick(Qt::Key_Down);
        QTest::newRow("arrow key") << down << "english" << "EXIT";
        QTestEventList escape;
        escape.addKeyClick(Qt::Key_Escape);
        QTest::newRow("Escape empties the field") << escape << "" << "ESCI?";
    }
    void keyboard()
    {
        QFETCH(QTestEventList, keys);
        QFETCH(QString, text);
        QFETCH(QString, exit);
        QGuiApplication::clipboard()->setText(QStringLiteral("eng"));
        TPrincipale w(standardServices(), FilePath::fromText(folder()));
        // Differs from the "ESCI" that italiano.lng would set, so finding this text again proves
        // that no language file was applied.
        w.Esci->setCaption(QStringLiteral("ESCI?"));
        openList(w);
        // Closes the list but leaves the field shown, so the keys act on the field's text and not
        // on the list.
        w.SceltaLingua->hidePopup();
        QSignalSpy changes(w.SceltaLingua, &TRzComboBox::changed);
        keys.simulate(w.SceltaLingua->lineEdit());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w.SceltaLingua->currentText(), text);
        // The path follows the text even where no such file exists, as for "italianox" or the
        // empty field, so it is compared with what ProgramFiles makes of the same text.
        QCOMPARE(w.Language1->LanguageFile.native, ProgramFiles(FilePath::fromText(folder())).languageFile(text).native);
        QCOMPARE(w.Esci->caption(), exit);
        QVERIFY(w.SceltaLingua->isHidden());
        QVERIFY(m_reported.isEmpty());
    }

    // Keys reach the field through the window as a user's do, also while
    // the list is open.
    void keysThroughTheWindow()
    {
        TPrincipale w(standardServices(), FilePath::fromText(folder()));
        openList(w);
        // Sent to the window's handle and not to a widget, so the normal delivery decides who gets
        // the key. The open list must let Ctrl+A and the letter through to the field.
        QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.windowHandle(), 'e');
        QCOMPARE(w.SceltaLingua->currentText(), QStringLiteral("english"));
        QCOMPARE(w.Esci->caption(), QStringLiteral("EXIT"));
        QVERIFY(w.SceltaLingua->isHidden());
    }

    // The list opens on the entry the field names, in any letter case (the
    // design's "italiano" is the shipped list's "Italiano"), or on the
    // language the game started in. While it is open the arrow keys only
    // move within it; Return or Space picks, once, and Escape closes it and
    // changes nothing.
    void keysWithTheListOpen_data()
    {
        // Each row gives the field's starting text and the entry the list must open on, then the
        // keys and the state after them. "ESCI?" as exit stands for no pick.
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("started"); // in that language, else only named in the field
        QTest::addColumn<QString>("opensOn");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("highlighted"); // "" once the list is closed
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exit");
        const int down = Qt::Key_Down, up = Qt::Key_Up, ret = Qt::Key_Return, space = Qt::Key_Space;
        // The highlight and the field part here: the list stands on "english" while the field and
        // the caption are unchanged.
        QTest::newRow("Down moves alone") << "italiano" << false << "italiano" << QList<int>{down} << "english" << "italiano" << "ESCI?";
        // From "italiano" the highlight goes to "english", "ENGLISH" and back to "english", which
        // Return then picks.
        QTest::newRow("Down, Down, Up, Return") << "italiano" << false << "italiano" << QList<int>{down, down, up, ret} << ""
                                                << "english" << "EXIT";
        // Opens on "ENGLISH" although "english" comes earlier and matches in another case, so an
        // exact match goes first.
        QTest::newRow("Up, Space") << "ENGLISH" << false << "ENGLISH" << QList<int>{up, space} << "" << "english" << "EXIT";
        // No entry is spelled "English", so the first one that matches in any case is used. Return
        // without a move still counts as a pick.
        QTest::newRow("Return at once, in another case") << "English" << false << "english" << QList<int>{ret} << ""
                                                         << "english" << "EXIT";
        QTest::newRow("started in a language") << "ENGLISH" << true << "ENGLISH" << QList<int>{down, ret} << ""
                                               << QString::fromUtf8("été") << "SORTIE";
        QTest::newRow("Down, Escape") << "italiano" << false << "italiano" << QList<int>{down, Qt::Key_Escape} << "" << "italiano"
                                      << "ESCI?";
        QTest::newRow("Escape at once") << "italiano" << false << "italiano" << QList<int>{Qt::Key_Escape} << "" << "italiano"
                                        << "ESCI?";
    }
    void keysWithTheListOpen()
    {
        QFETCH(QString, start);
        QFETCH(bool, started);
        QFETCH(QString, opensOn);
        QFETCH(QList<int>, keys);
        QFETCH(QString, highlighted);
        QFETCH(QString, text);
        QFETCH(QString, exit);
        TPrincipale w(standardServices(), FilePath::fromText(folder()));
        if (started)
            w.applyLanguage(start);
        else
            w.SceltaLingua->setEditText(start);
        // Set after applyLanguage, which would otherwise overwrite it with the caption of the
        // starting language.
        w.Esci->setCaption(QStringLiteral("ESCI?"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.RichiamaLingua1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.windowHandle(), Qt::Key_Space);
        QAbstractItemView *view = w.SceltaLingua->view();
        QVERIFY(view->isVisible());
        QCOMPARE(view->currentIndex().data().toString(), opensOn);
        QSignalSpy changes(w.SceltaLingua, &TRzComboBox::changed);
        // Into the list's own window while it is open, as the X server sends them.
        for (int key : keys)
            QTest::keyClick(view->isVisible() ? view->window()->windowHandle() : w.windowHandle(), Qt::Key(key));
        // An empty highlighted means that the keys must have closed the list, by a pick or by
        // Escape.
        QCOMPARE(view->isVisible(), !highlighted.isEmpty());
        if (view->isVisible())
            QCOMPARE(view->currentIndex().data().toString(), highlighted);
        QCOMPARE(w.SceltaLingua->currentText(), text);
        QCOMPARE(w.Esci->caption(), exit);
        // The rows that pick all lead to an existing file, so an unchanged caption means no pick
        // and no signal, and a changed one means exactly one.
        QCOMPARE(changes.count(), exit == QLatin1String("ESCI?") ? 0 : 1);
        if (changes.count())
            QVERIFY(w.SceltaLingua->isHidden());
    }

    // hidePopup closes the list without a choice, so the field must neither hide, as it does after
    // a pick, nor signal a change.
    void closingTheListWithoutAPickKeepsItShown()
    {
        TPrincipale w(standardServices(), FilePath::fromText(folder()));
        openList(w);
        QSignalSpy changes(w.SceltaLingua, &TRzComboBox::changed);
        w.SceltaLingua->hidePopup();
        QVERIFY(w.SceltaLingua->isVisible());
        QCOMPARE(w.SceltaLingua->currentText(), QStringLiteral("italiano"));
        QCOMPARE(changes.count(), 0);
    }

    void missingListFile()
    {
        Fixture::ProgramFolder empty;
        empty.makePictureFolder();
        // A real picture is needed because the game is dealt further down, and a picture that
        // cannot be shown would add a second report.
        QVERIFY(QFile::copy(QStringLiteral(QUIRAVO_DATA_DIR "/immagini/gatto.jpg"),
                            empty.filePath(QStringLiteral("immagini/gatto.jpg"))));
        TPrincipale w(standardServices(), FilePath::fromText(empty.path()));
        w.show();
        QTest::mouseClick(w.RichiamaLingua2, Qt::LeftButton);
        QCOMPARE(m_reported, QStringList{QStringLiteral("File not found.")});
        QVERIFY(w.SceltaLingua->isHidden());
        QCOMPARE(w.SceltaLingua->count(), 0);
        // The failed fill leaves the field's text alone, although there is no entry to go with it.
        QCOMPARE(w.SceltaLingua->currentText(), QStringLiteral("italiano"));
        // The board still plays, the next click tries again, and the exit button works.
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        QVERIFY(w.playButton->isHidden());
        QCOMPARE(w.tailPanel(1)->caption(), QStringLiteral("TTO"));
        // Still the one report from the first click: dealing the board added none.
        QCOMPARE(takeReported().size(), 1);
        // The list file appears while the window is open. The next click must read it anew, so an
        // earlier failure may not be remembered.
        Fixture::write(empty.filePath(QStringLiteral("lingue.txt")), "english\r\n");
        QTest::mouseClick(w.RichiamaLingua2, Qt::LeftButton);
        QVERIFY(w.SceltaLingua->isVisible());
        QCOMPARE(w.SceltaLingua->count(), 1);
        QTest::mouseClick(w.Esci, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // A failure while the list is shown removes the entries and keeps it shown.
    void failureWhileShown()
    {
        Fixture::ProgramFolder dir;
        Fixture::write(dir.filePath(QStringLiteral("lingue.txt")), "english\r\n");
        TPrincipale w(standardServices(), FilePath::fromText(dir.path()));
        openList(w);
        // Leaves the field shown with one entry loaded, the state in which the next fill has to
        // fail.
        w.SceltaLingua->hidePopup();
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("lingue.txt"))));
        // A folder in the file's place exists but cannot be read as a file, which gives another
        // error than the missing file does.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lingue.txt")));
        QTest::mouseClick(w.RichiamaLingua1, Qt::LeftButton);
        QCOMPARE(takeReported(), QStringList{QStringLiteral("File access denied.")});
        QVERIFY(w.SceltaLingua->isVisible());
        QVERIFY(!w.SceltaLingua->view()->isVisible());
        QCOMPARE(w.SceltaLingua->count(), 0);
        QCOMPARE(w.SceltaLingua->currentText(), QStringLiteral("italiano"));
    }

    // The shipped list and language files, end to end.
    void shippedLanguages_data()
    {
        // The rows follow the order of the shipped lingue.txt, and each tag is also the entry's
        // expected text, so adding or moving a language there means changing this table and the
        // count of 6 below.
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("captions"); // exit, before the count, after it, play
        QTest::newRow("Italiano") << 0 << QStringList{"ESCI", "HAI TROVATO", "SU 10", "GIOCA"};
        QTest::newRow("English") << 1 << QStringList{"EXIT", "WORDS FOUND:", "OF 10", "PLAY"};
        QTest::newRow("Français") << 2 << QStringList{"QUITTER", QString::fromUtf8("MOTS TROUVÉS :"), "SUR 10", "JOUER"};
        QTest::newRow("Español") << 3 << QStringList{"SALIR", "ENCONTRADAS:", "DE 10", "JUGAR"};
        QTest::newRow("Deutsch") << 4 << QStringList{"BEENDEN", "GEFUNDEN:", "VON 10", "SPIELEN"};
        QTest::newRow("Português") << 5 << QStringList{"SAIR", QString::fromUtf8("VOCÊ ACHOU"), "DE 10", "JOGAR"};
    }
    void shippedLanguages()
    {
        QFETCH(int, row);
        QFETCH(QStringList, captions);
        Fixture::ProgramFolder dir;
        const QDir data(QStringLiteral(QUIRAVO_DATA_DIR));
        // Works on copies of the shipped files, in a folder of the test's own.
        for (const QString &name : data.entryList({"lingue.txt", "*.lng"}, QDir::Files))
            QVERIFY(QFile::copy(data.filePath(name), dir.filePath(name)));
        TPrincipale w(standardServices(), FilePath::fromText(dir.path()));
        // With "?" in every caption and in the title, a text that a language file leaves out shows
        // up instead of passing as the window's default.
        w.Esci->setCaption(QStringLiteral("?"));
        w.foundLabel->setCaption(QStringLiteral("?"));
        w.wordsLabel->setCaption(QStringLiteral("?"));
        w.playButton->setCaption(QStringLiteral("?"));
        w.setWindowTitle(QStringLiteral("?"));
        openList(w);
        QCOMPARE(w.SceltaLingua->count(), 6);
        QCOMPARE(w.SceltaLingua->itemText(row), QString::fromUtf8(QTest::currentDataTag()));
        pick(w, row);
        QCOMPARE((QStringList{w.Esci->caption(), w.foundLabel->caption(), w.wordsLabel->caption(),
                              w.playButton->caption()}),
                 captions);
        QCOMPARE(w.windowTitle(), TPrincipale::kCaption);
        QVERIFY(m_reported.isEmpty());
        // Fonts follow the smaller scale factor, so a caption that fits at the
        // design size fits on every screen; a shipped one is drawn at most a
        // pixel smaller than its panel's font to fit (SALIR), but for the
        // exit button's QUITTER and BEENDEN, the words a French or German
        // child knows there, drawn at two thirds, as large as the labels'.
        for (TPanel *panel : {w.Esci, w.foundLabel, w.wordsLabel, w.playButton}) {
            // captionFont() is the font the caption is really drawn in, which may be smaller than
            // the panel's own font().
            const QFont drawn = panel->captionFont();
            QVERIFY2(QFontMetrics(drawn).horizontalAdvance(panel->caption()) <= panel->width() - 2,
                     qPrintable(panel->caption()));
            // QUITTER and BEENDEN have 7 letters and take the looser bound; SALIR has exactly 5
            // and falls under the strict one.
            const bool longExit = panel == w.Esci && panel->caption().size() > 5;
            // Whole-number division rounds down: for a font of 20 pixels the long words need at
            // least 40 / 3 = 13, the others 19.
            const int least = longExit ? panel->font().pixelSize() * 2 / 3 : panel->font().pixelSize() - 1;
            QVERIFY2(drawn.pixelSize() >= least, qPrintable(panel->caption()));
        }
    }
};

// The widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestChooser)
#include "tst_chooser.moc"
