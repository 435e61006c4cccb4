/*
 * Checks how a dotted path such as Principale.Esci.Caption leads to one text of a window, and how
 * a language file is applied through such paths. The first tests call PropertyPath::apply
 * directly, on the main window and on small windows built in place. The others write .lng files to
 * the fixture folder, set Language1's LanguageFile and only then call Translate. Several checks
 * compare snapshots of the window's texts from before and after, so a text changed by mistake
 * shows up too.
 */
#include "app/combobox.h"
#include "app/controls.h"
#include "app/errorbox.h"
#include "app/jpegimage.h"
#include "app/principale.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/base/files.h"
#include "language/language.h"
#include "language/propertypath.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <functional>
#include <map>

namespace {

// The texts a path may reach, by a short name.
std::map<QString, QString> texts(const TPrincipale &w)
{
    // The snapshot holds more than the five texts a language file sets here: the board's caption
    // and two tooltips are in it so that a stray change to them is seen.
    return {
        {"exit", w.Esci->caption()},
        {"found", w.foundLabel->caption()},
        {"words", w.wordsLabel->caption()},
        {"play", w.playButton->caption()},
        {"title", w.windowTitle()},
        {"board", w.PannelloPrincipale->caption()},
        {"exitTip", w.Esci->toolTip()},
        {"pictureTip", w.Immagine->toolTip()},
    };
}

// The two blanks inside the title must survive reading, since allFiveKeysThenOne compares the
// title whole.
const QByteArray kEnglish = "; english\r\n"
                            "[Translations]\r\n"
                            "Principale.Esci.Caption=EXIT\r\n"
                            "Principale.Panel32.Caption=YOU FOUND\r\n"
                            "Principale.Panel34.Caption=WORDS\r\n"
                            "Principale.Panel35.Caption=PLAY\r\n"
                            "Principale.Caption=Quiravo 1.0  in English\r\n";

} // namespace

class TestTranslation : public PlayFixture::WindowSuite
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;
    
    QString file(const char *name) const { return m_folder.filePath(QString::fromUtf8(name)); }
    FilePath path(const char *name) const { return FilePath::fromText(file(name)); }

private slots:
    // The third column also carries the expected result: a name means that apply returns true, an
    // empty text that it returns false and changes nothing.
    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("changes"); // the text that changes, "" for none
        QTest::newRow("control") << "Principale.Esci.Caption" << "EXIT" << "exit";
        QTest::newRow("names in any case") << "principale.ESCI.caption" << "EXIT" << "exit";
        QTest::newRow("blanks around segments") << " Principale . Panel35 .\tCaption " << "PLAY" << "play";
        QTest::newRow("the window itself") << "Principale.Caption" << "Title" << "title";
        QTest::newRow("control that holds others") << "Principale.PannelloPrincipale.Caption" << "x" << "board";
        QTest::newRow("inherited property") << "Principale.Esci.TOOLTIP" << "Leave" << "exitTip";
        // The window owns every control, whichever panel it lies on.
        QTest::newRow("a control through its panel") << "Principale.PannelloPrincipale.Esci.Caption" << "EXIT" << "";
        QTest::newRow("the picture through its frame")
            << "Principale.ImmagineContenitore.Immagine.ToolTip" << "x" << "";
        QTest::newRow("the picture") << "Principale.Immagine.ToolTip" << "x" << "pictureTip";
        QTest::newRow("unknown window") << "Altra.Esci.Caption" << "EXIT" << "";
        QTest::newRow("unknown component") << "Principale.Esce.Caption" << "EXIT" << "";
        QTest::newRow("unknown property") << "Principale.Esci.Testo" << "EXIT" << "";
        QTest::newRow("property as a component") << "Principale.Esci.Caption.Caption" << "EXIT" << "";
        QTest::newRow("empty segment") << "Principale..Caption" << "EXIT" << "";
        // Visible is a bool, and the text false would hide the control if it were converted. The
        // last check of paths looks at isVisible to rule that out.
        QTest::newRow("not a text property") << "Principale.Esci.Visible" << "false" << "";
        QTest::newRow("empty value") << "Principale.Esci.Caption" << "" << "";
        QTest::newRow("empty path") << "  " << "EXIT" << "";
        // This makes 302 segments: Principale, 300 times Esci, and Caption. The next row has 300
        // dots in a run and so 299 empty segments.
        QTest::newRow("hundreds of segments")
            << QStringLiteral("Principale") + QStringLiteral(".Esci").repeated(300) + QStringLiteral(".Caption")
            << "EXIT" << "";
        QTest::newRow("hundreds of empty segments")
            << QStringLiteral("Principale") + QString(300, u'.') + QStringLiteral("Caption") << "EXIT" << "";
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QString, value);
        QFETCH(QString, changes);
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        const auto before = texts(w);
        QCOMPARE(PropertyPath::apply(&w, path, value), !changes.isEmpty());
        // For a row with an empty third column no name matches, so all the texts are held against
        // the old ones. For a row with exit, that entry alone is held against value.
        for (const auto &[name, text] : texts(w))
            QCOMPARE(text, name == changes ? value : before.at(name));
        QVERIFY(w.Esci->isVisible());
    }

    // A window owns what it lists, wherever each lies, and the first of two
    // with the same name counts; a window that lists nothing owns nothing,
    // whatever widgets it holds.
    void otherWindows()
    {
        struct Window : QWidget, ComponentOwner
        {
            QObjectList owned;
            QObjectList ownedComponents() const override { return owned; }
        } window;
        window.setObjectName(QStringLiteral("Finestra"));
        auto *outer = new TPanel(&window);
        outer->setObjectName(QStringLiteral("Esterno"));
        auto *inner = new TPanel(outer);
        inner->setObjectName(QStringLiteral("Doppio"));
        auto *twin = new TPanel(&window);
        twin->setObjectName(QStringLiteral("doppio"));
        // inner comes before twin and their names differ only in case, so finestra.DOPPIO.caption
        // fits both and must reach inner. The path does not name outer, although inner lies on it.
        window.owned = {outer, inner, twin};
        QVERIFY(PropertyPath::apply(&window, u"finestra.DOPPIO.caption", QStringLiteral("x")));
        QCOMPARE(inner->caption(), QStringLiteral("x"));
        QVERIFY(twin->caption().isEmpty());
        QVERIFY(!PropertyPath::apply(&window, u"Finestra.Esterno.Doppio.Caption", QStringLiteral("y")));
        QCOMPARE(inner->caption(), QStringLiteral("x"));

        // plain is no ComponentOwner, so its child stays out of reach although it is an ordinary
        // Qt child with a fitting name.
        QWidget plain;
        plain.setObjectName(QStringLiteral("Semplice"));
        auto *child = new TPanel(&plain);
        child->setObjectName(QStringLiteral("Figlio"));
        QVERIFY(!PropertyPath::apply(&plain, u"Semplice.Figlio.Caption", QStringLiteral("z")));
        QVERIFY(child->caption().isEmpty());
    }

    // A file with all five keys sets all five texts; a later file with one
    // key leaves the other four as the first file set them.
    void allFiveKeysThenOne()
    {
        Fixture::write(file("english.lng"), kEnglish);
        // This file differs in form from the first: section and key in small letters, blanks
        // around the equals sign and a quoted value. The caption must come out as GO, without the
        // quotes.
        Fixture::write(file("play.lng"), "[translations]\r\nprincipale.panel35.caption = \"GO\"\r\n");
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.Language1->LanguageFile = path("english.lng");
        w.Language1->Translate();
        QCOMPARE(w.Esci->caption(), QStringLiteral("EXIT"));
        QCOMPARE(w.foundLabel->caption(), QStringLiteral("YOU FOUND"));
        QCOMPARE(w.wordsLabel->caption(), QStringLiteral("WORDS"));
        QCOMPARE(w.playButton->caption(), QStringLiteral("PLAY"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Quiravo 1.0  in English"));
        // Nothing else is translated.
        QCOMPARE(w.MaiuscoloMinuscolo->text(), QStringLiteral("a --> A"));
        // Setting the window title must leave the application name alone; it is still the default,
        // the name of the test executable.
        QCOMPARE(QApplication::applicationName(), QStringLiteral("tst_translation"));

        auto expected = texts(w);
        expected["play"] = QStringLiteral("GO");
        w.Language1->LanguageFile = path("play.lng");
        w.Language1->Translate();
        QVERIFY(texts(w) == expected);
    }

    void filesThatChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("other section and unknown keys")
            << QByteArray("[Other]\r\nPrincipale.Esci.Caption=EXIT\r\n"
                          "[Translations]\r\nPrincipale.Esci.Testo=EXIT\r\nEsci.Caption=EXIT\r\n");
        // Nothing after the equals sign, blanks only and an empty pair of quotes all keep the old
        // text instead of clearing it.
        QTest::newRow("empty and blank values")
            << QByteArray("[Translations]\r\nPrincipale.Esci.Caption=\r\nPrincipale.Caption=   \r\n"
                          "Principale.Panel35.Caption=\"\"\r\n");
    }
    void filesThatChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        if (!bytes.isEmpty())
            Fixture::write(file("x.lng"), bytes);
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        const auto before = texts(w);
        w.Language1->LanguageFile = path("x.lng");
        w.Language1->Translate();
        QVERIFY(texts(w) == before);
        // Cleared after each row, so that a row without bytes finds no file left by another.
        QFile::remove(file("x.lng"));
    }

    // Blank entries are skipped and a path that does not resolve does not
    // stop the ones after it.
    void badEntriesDoNotStopTheRest()
    {
        // The extra line lands in [Translations], the last section of kEnglish. It gives the
        // unknown component a value, so that entry fails on its path and not for want of a key.
        Fixture::write(file("english.lng"), kEnglish + "Principale.Nessuno.Caption=X\r\n");
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.Language1->Properties = {" \t", "Principale.Nessuno.Caption", "Principale.Esci.Caption"};
        w.Language1->LanguageFile = path("english.lng");
        w.Language1->Translate();
        QCOMPARE(w.Esci->caption(), QStringLiteral("EXIT"));
        // The file has a text for Panel35, but Properties no longer lists that path, so the button
        // keeps its Italian caption.
        QCOMPARE(w.playButton->caption(), QStringLiteral("GIOCA"));
    }
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
