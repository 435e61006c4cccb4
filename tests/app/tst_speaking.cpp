#include "app/design.h"
#include "app/speakerswitch.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/base/files.h"
#include "language/language.h"
#include "speech/espeakspeaker.h"
#include "fixtures/speech/espeak.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointingDevice>
#include <QRegularExpression>
#include <QScopeGuard>
#include <mutex>
#include <sys/stat.h>

using namespace PlayFixture;

namespace {

// Keeps what the board asked to say, as "voice:text" per utterance.
class RecordingSpeaker : public Speaker
{
public:
    void say(const QList<Utterance> &utterances) override
    {
        QStringList texts;
        for (const Utterance &u : utterances)
            texts << u.voice + u':' + u.text;
        said << texts.join(QStringLiteral(" + "));
    }
    void stop() override { said << QStringLiteral("stop"); }
    void chime() override { ++chimes; }
    QStringList said;
    int chimes = 0;
};

// The standard services but a recording speaker, which `speaker` points at.
Services recordingInto(RecordingSpeaker *&speaker)
{
    Services services = standardServices();
    auto recording = std::make_unique<RecordingSpeaker>();
    speaker = recording.get();
    services.speaker = std::move(recording);
    return services;
}

// Completes every row of the dealt game, row 1 first, through the drop handler.
void completeAll(TPrincipale &w)
{
    for (int row = 1; row <= 10; ++row)
        w.Panel11DragDrop(row, w.tile(tileShowing(w, fittingSyllable(w, row))));
}

const QStringList kWords = {QStringLiteral("Gatto.jpg"), QString::fromUtf8("perché.jpg"),
                            QStringLiteral("CANE.jpg"),  QStringLiteral("rana.jpg"),
                            QStringLiteral("topo.jpg"),  QStringLiteral("mela.jpg")};

// The word each picture is heard as.
QString heardAs(const QString &file)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("Gatto.jpg"), QStringLiteral("gatto")}, {QString::fromUtf8("perché.jpg"), QString::fromUtf8("perché")},
        {QStringLiteral("CANE.jpg"), QStringLiteral("cane")},   {QStringLiteral("rana.jpg"), QStringLiteral("rana")},
        {QStringLiteral("topo.jpg"), QStringLiteral("topo")},   {QStringLiteral("mela.jpg"), QStringLiteral("mela")}};
    return words.value(file);
}

QStringList g_warnings;
std::mutex g_warningsMutex;

void collectOurWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    std::lock_guard l(g_warningsMutex);
    if (type == QtWarningMsg && text.startsWith(QLatin1String("Quiravo speaks no words")))
        g_warnings << text;
}

int warningCount()
{
    std::lock_guard l(g_warningsMutex);
    return int(g_warnings.size());
}

} // namespace

class TestSpeaking : public PlayFixture::WindowSuite
{
    Q_OBJECT

private slots:
    // A whole game with the mouse, last row first: each drag says its tile's
    // syllable and each right drop its word, in small letters, and the tenth
    // the praise after it; wrong drops, hovers and the a --> A box say nothing.
    void wholeGameSaysTheCompletedWords()
    {
        Fixture::ProgramFolder dir;
        RecordingSpeaker *speaker = nullptr;
        auto w = openWindow(makeFolder(dir, kWords), recordingInto(speaker));
        click(w->playButton);
        QStringList expected;
        for (int row = 10; row >= 1; --row) {
            const QString syllable = fittingSyllable(*w, row);
            int wrong = 1;
            while (wrong < 10 && Text::asciiUpper(w->tile(wrong)->caption()) == syllable)
                ++wrong;
            if (!w->tile(wrong)->caption().isEmpty())
                expected << QStringLiteral("it:") + w->tile(wrong)->caption().toLower();
            drag(w->tile(wrong), w->slot(row));
            QTest::mouseMove(handle(w.get()), centreOf(w->tailPanel(row)));
            click(w->MaiuscoloMinuscolo);
            QCOMPARE(w->game().FoundCount(), 10 - row);
            QCOMPARE(speaker->said, expected);

            drag(w->tile(tileShowing(*w, syllable)), w->slot(row));
            expected << QStringLiteral("it:") + syllable.toLower()
                     << QStringLiteral("it:") + heardAs(w->game().word(row).text);
            if (row == 1)
                expected.last() += QStringLiteral(" + it:Ben fatto!");
            QCOMPARE(speaker->said, expected);
        }
        QVERIFY(w->playButton->isVisible());
    }

    // The words in the voice the picture folder names, the praise in the one
    // the interface's language file names.
    void voices_data()
    {
        QTest::addColumn<QByteArray>("vocabulary"); // immagini/lingua.txt; empty: none
        QTest::addColumn<QString>("languageFile");  // empty: none chosen
        QTest::addColumn<QByteArray>("fileText");   // of a language file of our own
        QTest::addColumn<QString>("last");

        const QString ours = QStringLiteral("ours.lng");
        QTest::newRow("Italian throughout by default") << QByteArray() << QString() << QByteArray()
                                                       << "it:gatto + it:Ben fatto!";
        QTest::newRow("words in the vocabulary's voice") << QByteArray("es\n") << QString() << QByteArray()
                                                         << "es:gatto + it:Ben fatto!";
        QTest::newRow("the language file's praise and voice")
            << QByteArray() << ours << QByteArray("[Translations]\r\nPrincipale.Esci.Caption=EXIT\r\n[Speech]\r\nVoice=en\r\nPraise=Well done!\r\n")
            << "it:gatto + en:Well done!";
        QTest::newRow("a language file without praise") << QByteArray() << ours
                                                        << QByteArray("[Translations]\r\nPrincipale.Esci.Caption=EXIT\r\n")
                                                        << "it:gatto + it:Ben fatto!";
        QTest::newRow("a voice without praise keeps the Italian praise in Italian")
            << QByteArray() << ours << QByteArray("[Speech]\r\nVoice=en\r\n") << "it:gatto + it:Ben fatto!";
        QTest::newRow("a praise without voice is Italian") << QByteArray() << ours << QByteArray("[Speech]\r\nPraise=Bravissimo!\r\n")
                                                           << "it:gatto + it:Bravissimo!";
        // Such names would crash espeak-ng, show a file or hang speech.
        const QByteArray bad = "[Speech]\r\nPraise=Well done!\r\nVoice=";
        QTest::newRow("a voice too long for espeak-ng keeps the words' voice")
            << QByteArray() << ours << bad + "a+" + QByteArray(37, 'b') + "\r\n" << "it:gatto + it:Well done!";
        QTest::newRow("a path for a voice keeps the words' voice")
            << QByteArray() << ours << bad + "../../etc/passwd\r\n" << "it:gatto + it:Well done!";
        QTest::newRow("a FIFO's path for a voice keeps the words' voice")
            << QByteArray() << ours << bad + "FIFO\r\n" << "it:gatto + it:Well done!";
        QTest::newRow("shipped English") << QByteArray() << QStringLiteral(QUIRAVO_DATA_DIR "/english.lng") << QByteArray()
                                         << "it:gatto + en:Well done!";
        QTest::newRow("shipped Italian") << QByteArray() << QStringLiteral(QUIRAVO_DATA_DIR "/italiano.lng") << QByteArray()
                                         << "it:gatto + it:Ben fatto!";
    }
    void voices()
    {
        QFETCH(QByteArray, vocabulary);
        QFETCH(QString, languageFile);
        QFETCH(QByteArray, fileText);
        QFETCH(QString, last);
        Fixture::ProgramFolder folder;
        folder.picture("gatto.jpg");
        if (!vocabulary.isEmpty())
            folder.picture("lingua.txt", vocabulary);
        if (fileText.contains("FIFO")) {
            const QByteArray fifo = QFile::encodeName(folder.path()) + "voce";
            QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
            fileText.replace("FIFO", fifo);
        }
        if (!fileText.isEmpty())
            folder.file(languageFile.toUtf8(), fileText);
        // One line says why the file's voice is not used, and only one.
        if (fileText.contains("Voice=") && !fileText.contains("Voice=en\r")) {
            const QRegularExpression why(QStringLiteral("^Quiravo keeps the voice of its words: .*ours\\.lng names no voice"));
            QTest::ignoreMessage(QtWarningMsg, why);
            QTest::failOnWarning(why);
        }
        RecordingSpeaker *speaker = nullptr;
        TPrincipale w(recordingInto(speaker), FilePath::fromText(folder.path()));
        if (!languageFile.isEmpty())
            w.Language1->LanguageFile = FilePath::fromText(fileText.isEmpty() ? languageFile : folder.path() + languageFile);
        w.Panel35Click();
        completeAll(w);
        QCOMPARE(speaker->said.size(), 10);
        QCOMPARE(speaker->said.last(), last);
    }

    // Off, the board stops what it was saying and says nothing more, picked
    // tiles and tapped rows included; on again, it speaks.
    void switchSilences()
    {
        Fixture::ProgramFolder dir;
        RecordingSpeaker *speaker = nullptr;
        auto w = openWindow(makeFolder(dir, kWords), recordingInto(speaker));
        QVERIFY(w->Altoparlante->isChecked());
        click(w->Altoparlante);
        QVERIFY(!w->Altoparlante->isChecked());
        QCOMPARE(speaker->said, QStringList{"stop"});
        w->Panel35Click();
        click(w->tile(1));
        click(w->tailPanel(2));
        click(w->tailPanel(2));
        completeAll(*w);
        QCOMPARE(speaker->said, QStringList{"stop"});
        click(w->Altoparlante);
        w->Panel35Click();
        w->Panel11DragDrop(1, w->tile(tileShowing(*w, fittingSyllable(*w, 1))));
        QCOMPARE(speaker->said.size(), 2);
    }

    // Picking a tile up says its syllable as a word, in the words' voice
    // and in small letters, once: a drag's press, a tap's press, or a key.
    // Putting it back says nothing.
    void pickingSaysTheSyllable_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("drag") << "drag";
        QTest::newRow("tap") << "tap";
        QTest::newRow("keys") << "keys";
    }
    void pickingSaysTheSyllable()
    {
        QFETCH(QString, how);
        Fixture::ProgramFolder folder;
        folder.picture("pppp.jpg");
        folder.picture("lingua.txt", "es\n");
        RecordingSpeaker *speaker = nullptr;
        auto w = openWindow(folder.path(), recordingInto(speaker));
        dealOnBoard(*w, {"gatto.jpg", "cane.jpg"}, {"CA", "GA"});
        if (how == QLatin1String("drag")) {
            drag(w->tile(2), w->tailPanel(1));
        } else if (how == QLatin1String("keys")) {
            w->tile(2)->setFocus();
            QTest::keyClick(handle(w.get()), Qt::Key_Space);
            QCOMPARE(w->game().picked(), 2);
            QTest::keyClick(handle(w.get()), Qt::Key_Escape);
            QCOMPARE(w->game().picked(), 0);
        } else {
            click(w->tile(2));
            QCOMPARE(w->game().picked(), 2);
            click(w->tile(2));
            QCOMPARE(w->game().picked(), 0);
        }
        QCOMPARE(speaker->said, QStringList{"es:ga"});
    }

    // What the board hands the speaker is what espeak-ng must read for the
    // child to hear the tile (tst_heardsyllables hears it): a Brazilian TE
    // or LO with a circumflex, other tiles and every word as shown.
    void theTileIsHandedOnAsItIsHeard_data()
    {
        QTest::addColumn<QByteArray>("vocabulary");
        QTest::addColumn<QStringList>("said"); // picking tile 1, then dropping it on row 1
        QTest::newRow("Brazilian TE") << QByteArray("pt-br\n") << QStringList{"pt-br:tê", "pt-br:telefone"};
        QTest::newRow("Brazilian LO") << QByteArray("pt-br\n") << QStringList{"pt-br:lô", "pt-br:lobo"};
        QTest::newRow("Spanish TE") << QByteArray("es\n") << QStringList{"es:te", "es:telefone"};
    }
    void theTileIsHandedOnAsItIsHeard()
    {
        QFETCH(QByteArray, vocabulary);
        QFETCH(QStringList, said);
        const QString word = said[1].section(u':', 1);
        Fixture::ProgramFolder folder;
        folder.picture((word + QStringLiteral(".jpg")).toUtf8());
        folder.picture("gatto.jpg");
        folder.picture("lingua.txt", vocabulary);
        RecordingSpeaker *speaker = nullptr;
        auto w = openWindow(folder.path(), recordingInto(speaker));
        dealOnBoard(*w, {(word + QStringLiteral(".jpg")).toUtf8(), "gatto.jpg"}, {word.left(2).toUpper(), "GA"});
        click(w->tile(1));
        click(w->slot(1));
        QCOMPARE(speaker->said, said);
    }

    // A Spanish vocabulary is said in the accent of the desktop's region,
    // the word at a right drop as the tile: ZAPATO as "sapato" in Mexico,
    // "θapato" in Spain, as espeak-ng says what the board hands it.
    void spanishInTheRegionsAccent_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("heard"); // the first phoneme of ZA and of zapato
        QTest::newRow("Mexico") << QByteArray("es_MX.UTF-8") << "es-419" << "s";
        QTest::newRow("Spain") << QByteArray("es_ES.UTF-8") << "es" << "θ";
    }
    void spanishInTheRegionsAccent()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, voice);
        QFETCH(QString, heard);
        const QByteArray lang = qgetenv("LANG");
        const QByteArray all = qgetenv("LC_ALL");
        qunsetenv("LC_ALL");
        qputenv("LANG", locale);
        const auto restore = qScopeGuard([&] {
            lang.isNull() ? qunsetenv("LANG") : qputenv("LANG", lang);
            if (!all.isNull())
                qputenv("LC_ALL", all);
        });
        Fixture::ProgramFolder folder;
        folder.picture("zapato.jpg");
        folder.picture("gato.jpg");
        folder.picture("lingua.txt", "es\r\nEspañol\r\n");
        RecordingSpeaker *speaker = nullptr;
        auto w = openWindow(folder.path(), recordingInto(speaker));
        dealOnBoard(*w, {"zapato.jpg", "gato.jpg"}, {"ZA", "GA"});
        click(w->tile(1));
        click(w->slot(1));
        QCOMPARE(speaker->said, (QStringList{voice + QStringLiteral(":za"), voice + QStringLiteral(":zapato")}));
        QUIRAVO_NEED_ESPEAK();
        for (const QString &said : speaker->said) {
            const QString phonemes = Synthesis::phonemes(said.section(u':', 1), said.section(u':', 0, 0));
            QVERIFY2(phonemes.startsWith(heard + Synthesis::kPhonemeSeparator), qPrintable(said + u' ' + phonemes));
        }
    }

    // A tap on a row's tail panel says its word when nothing is picked; with
    // a tile picked it drops it instead, and says only what a drop says.
    void tappingARowSaysItsWord()
    {
        Fixture::ProgramFolder folder;
        for (const char *name : {"pppp.jpg", "gatto.jpg", "Cane.jpg"})
            folder.picture(name);
        RecordingSpeaker *speaker = nullptr;
        auto w = openWindow(folder.path(), recordingInto(speaker));
        dealOnBoard(*w, {"gatto.jpg", "Cane.jpg"}, {"CA", "GA"});
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        QWindow *win = handle(w.get());
        QTest::touchEvent(win, device.get()).press(0, centreOf(w->tailPanel(2)), win);
        QTest::touchEvent(win, device.get()).release(0, centreOf(w->tailPanel(2)), win);
        QCOMPARE(speaker->said, QStringList{"it:cane"});
        QCOMPARE(w->hintBar->caption(), QStringLiteral("__NE"));
        click(w->tile(1));
        click(w->tailPanel(2));
        QCOMPARE(speaker->said, QStringList({"it:cane", "it:ca", "it:cane"}));
        QCOMPARE(w->game().FoundCount(), 1);
    }

    // A tile that does not fit, however it was dropped, goes back at once,
    // tints its row's slot for a moment and asks for the chime unless the
    // speaker is off; a right one does neither.
    void wrongDropIsSeenAndHeard_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("tile"); // on row 1, GATTO: tile 2 fits
        QTest::addColumn<bool>("speakerOn");
        QTest::newRow("a wrong drag") << "drag" << 1 << true;
        QTest::newRow("wrong by keys") << "keys" << 1 << true;
        QTest::newRow("a wrong tap") << "tap" << 1 << true;
        QTest::newRow("wrong with the speaker off: seen only") << "drag" << 1 << false;
        QTest::newRow("a right drag") << "drag" << 2 << true;
        QTest::newRow("right by keys") << "keys" << 2 << true;
    }
    void wrongDropIsSeenAndHeard()
    {
        QFETCH(QString, how);
        QFETCH(int, tile);
        QFETCH(bool, speakerOn);
        Fixture::ProgramFolder folder;
        for (const char *name : {"pppp.jpg", "gatto.jpg", "cane.jpg"})
            folder.picture(name);
        RecordingSpeaker *speaker = nullptr;
        auto w = openWindow(folder.path(), recordingInto(speaker));
        dealOnBoard(*w, {"gatto.jpg", "cane.jpg"}, {"CA", "GA"});
        QWindow *win = handle(w.get());
        const QColor plain = w->slot(1)->grab().toImage().pixelColor(w->slot(1)->rect().center());
        if (!speakerOn)
            click(w->Altoparlante);
        if (how == QLatin1String("drag")) {
            drag(w->tile(tile), w->slot(1));
        } else if (how == QLatin1String("keys")) {
            w->tile(tile)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(win, Qt::Key_Space);
            w->slot(1)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(win, Qt::Key_Space);
        } else {
            click(w->tile(tile));
            click(w->slot(1));
        }
        const bool wrong = tile == 1;
        QCOMPARE(w->game().FoundCount(), wrong ? 0 : 1);
        QCOMPARE(w->game().picked(), 0);
        QCOMPARE(w->tile(tile)->caption().isEmpty(), !wrong);
        QCOMPARE(speaker->chimes, wrong && speakerOn ? 1 : 0);
        QCOMPARE(w->slot(1)->warned(), wrong);
        QVERIFY(!w->slot(2)->warned());
        const QColor shown = w->slot(1)->grab().toImage().pixelColor(w->slot(1)->rect().center());
        if (wrong)
            QVERIFY2(shown != plain, qPrintable(shown.name()));
        QTRY_VERIFY(!w->slot(1)->warned());
        if (wrong)
            QCOMPARE(w->slot(1)->grab().toImage().pixelColor(w->slot(1)->rect().center()), plain);
    }

    // The switch lies in free space and scales with the board.
    void switchCoversNoControl_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << Design::kBoardSize;
        QTest::newRow("twice") << Design::kBoardSize * 2;
        QTest::newRow("small and wide") << QSize(500, 240);
        QTest::newRow("tall") << QSize(738, 1200);
    }
    void switchCoversNoControl()
    {
        QFETCH(QSize, size);
        Fixture::ProgramFolder folder;
        TPrincipale w(standardServices(), FilePath::fromText(folder.path()));
        w.resize(size);
        w.FormResize();
        // In the board's coordinates, as the design's controls.
        const QRect speaker = w.Altoparlante->geometry().translated(-w.PannelloPrincipale->pos());
        QVERIFY(!w.Altoparlante->isHidden());
        QVERIFY(w.PannelloPrincipale->rect().contains(speaker));
        QVERIFY(speaker.width() >= 8 && speaker.height() >= 8);
        for (const Design::Control &d : Design::controls()) {
            if (!d.parent.isEmpty())
                continue;
            const QWidget *control = w.findChild<QWidget *>(d.name);
            QVERIFY2(!control->geometry().intersects(speaker), qPrintable(d.name));
            if (size == Design::kBoardSize)
                QVERIFY2(!d.rect.intersects(speaker), qPrintable(d.name));
        }
    }

    // No audio output and no voice data: a whole game plays, no error box
    // shows, and one line says why the words are not heard.
    void silentWithoutVoiceDataOrAudio()
    {
        QTemporaryDir noData;
        Fixture::ProgramFolder folder;
        folder.picture("gatto.jpg");
        EspeakSpeaker::Options options;
        options.synthesis.dataPath = noData.path();
        options.audio = [] { return std::unique_ptr<AudioOutput>(); };
        g_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectOurWarnings);
        {
            Services services = standardServices();
            services.speaker = std::make_unique<EspeakSpeaker>(options);
            TPrincipale w(std::move(services), FilePath::fromText(folder.path()));
            w.Panel35Click();
            w.Panel11DragDrop(1, w.tile(tileShowing(w, fittingSyllable(w, 1))));
            QTRY_COMPARE(warningCount(), 1);
            for (int row = 2; row <= 10; ++row)
                w.Panel11DragDrop(row, w.tile(tileShowing(w, fittingSyllable(w, row))));
            QCOMPARE(w.game().FoundCount(), 10);
            QVERIFY(!w.playButton->isHidden());
        }
        qInstallMessageHandler(previous);
        QCOMPARE(warningCount(), 1);
    }
};

QTEST_MAIN(TestSpeaking)
#include "tst_speaking.moc"
