#include "app/boardscaling.h"
#include "app/combobox.h"
#include "app/controls.h"
#include "app/design.h"
#include "app/principale.h"
#include "app/jpegimage.h"
#include "fixtures/base/files.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

class TestBoardScaling : public QObject
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;

    // The board laid out at W x H, as after the window was resized to it.
    void layOut(TPrincipale &w, QSize size)
    {
        w.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(w.PannelloPrincipale->size(), size);
    }

    static int points(QWidget *w) { return qRound(w->font().pixelSize() * 72.0 / 96.0); }

private slots:
    void fontRule_data()
    {
        QTest::addColumn<QRect>("design");
        QTest::addColumn<int>("designPoints");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("points");
        QTest::newRow("tile at 1024 x 711") << QRect(6, 11, 51, 38) << 16 << QSize(71, 58) << 22;
        // 16 / 321 in single precision times 642 lands just below 32.
        QTest::newRow("hint bar doubled") << QRect(408, 331, 321, 38) << 16 << QSize(642, 76) << 31;
        QTest::newRow("hint bar at design size") << QRect(408, 331, 321, 38) << 16 << QSize(321, 38) << 15;
        QTest::newRow("no height") << QRect(6, 11, 51, 38) << 16 << QSize(71, 0) << 1;
        QTest::newRow("play button") << QRect(408, 418, 233, 39) << 20 << QSize(233, 39) << 20;
    }
    void fontRule()
    {
        QFETCH(QRect, design);
        QFETCH(int, designPoints);
        QFETCH(QSize, client);
        QFETCH(int, points);
        const auto r = BoardScaler::ratios(design, Design::kBoardSize, designPoints);
        QCOMPARE(BoardScaler::fontPoints(r, client), points);
    }

    void roundsHalfToEven()
    {
        // 0.5 ratios give exact halves: 3 x 0.5 = 1.5 -> 2, 5 x 0.5 = 2.5 -> 2.
        QCOMPARE(BoardScaler::scaled(3, 0.5f), 2);
        QCOMPARE(BoardScaler::scaled(5, 0.5f), 2);
        QCOMPARE(BoardScaler::scaled(7, 0.5f), 4);
    }

    // One control after the board was laid out at each size in turn.
    void controlAtSize_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("points");

        QTest::newRow("tile 1 at 1024 x 711") << QList<QSize>{{1024, 711}} << "Panel1" << QRect(8, 17, 71, 58) << 22;
        QTest::newRow("hint bar back at the design size")
            << QList<QSize>{{740, 470}, Design::kBoardSize} << "Panel31" << QRect(408, 331, 321, 38) << 15;
        QTest::newRow("only the width doubled: the smaller factor sets the font")
            << QList<QSize>{{1476, 465}} << "Panel35" << QRect(816, 418, 466, 39) << 20;
        QTest::newRow("only the height doubled: the smaller factor sets the font")
            << QList<QSize>{{738, 930}} << "Panel35" << QRect(408, 836, 233, 78) << 20;
    }
    void controlAtSize()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(QString, control);
        QFETCH(QRect, rect);
        QFETCH(int, points);
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        for (QSize size : sizes)
            layOut(w, size);
        auto *c = w.findChild<QWidget *>(control);
        QCOMPARE(c->geometry(), rect);
        QCOMPARE(this->points(c), points);
        QCOMPARE(c->font().pixelSize(), Design::pixelsForPoints(points));
        QCOMPARE(c->font().bold(), Design::control(control).bold);
    }

    // The open language list's entries, after the list was opened at each
    // board size in turn: 31 pixels at the design size, and the same share of
    // the box at any other, whatever the font.
    void languageListEntries_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<int>("itemHeight");
        QTest::newRow("design size") << QList<QSize>{Design::kBoardSize} << 39 << 31;
        QTest::newRow("doubled") << QList<QSize>{{1476, 930}} << 78 << 62;
        QTest::newRow("1024 x 711: 60 x 31 / 39 rounds up") << QList<QSize>{{1024, 711}} << 60 << 48;
        // The font follows the smaller factor and stays at 20 points.
        QTest::newRow("only the height doubled") << QList<QSize>{{738, 930}} << 78 << 62;
        QTest::newRow("only the width doubled") << QList<QSize>{{1476, 465}} << 39 << 31;
        QTest::newRow("height back to the design with the font unchanged")
            << QList<QSize>{{738, 930}, Design::kBoardSize} << 39 << 31;
        QTest::newRow("back at the design size after doubled")
            << QList<QSize>{{1476, 930}, Design::kBoardSize} << 39 << 31;
    }
    void languageListEntries()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(int, boxHeight);
        QFETCH(int, itemHeight);
        Fixture::write(m_folder.filePath(QStringLiteral("lingue.txt")),
                       QByteArray("lingua\r\n").repeated(10));
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QAbstractItemView *list = w.SceltaLingua->view();
        for (QSize size : sizes) {
            w.SceltaLingua->hidePopup();
            layOut(w, size);
            // Once shown, the list is opened again with its own button, and
            // keeps the entries it was filled with.
            if (w.SceltaLingua->isVisible())
                w.SceltaLingua->showPopup();
            else
                QTest::mouseClick(w.RichiamaLingua1, Qt::LeftButton);
            QVERIFY(list->isVisible());
        }
        QCOMPARE(w.SceltaLingua->height(), boxHeight);
        QCOMPARE(w.SceltaLingua->count(), 10);
        for (int row = 0; row < w.SceltaLingua->count(); ++row)
            QCOMPARE(list->visualRect(list->model()->index(row, 0)).height(), itemHeight);
        // Eight whole entries show at a time.
        QCOMPARE(list->viewport()->height(), 8 * itemHeight);
    }

    // A caption one letter longer than the button's design text (Spanish
    // SALIR on the exit button) is drawn whole at every board size: in the
    // largest font, up to the panel's own, in which it fits inside the bevel.
    void captionFitsItsPanel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("ownFont"); // 1: the panel's own, 0: smaller, -1: either, by the size
        QTest::newRow("design size: SALIR is drawn smaller") << Design::kBoardSize << "SALIR" << 0;
        QTest::newRow("800 x 600, SALIR") << QSize(800, 600) << "SALIR" << -1;
        QTest::newRow("1024 x 768, SALIR") << QSize(1024, 768) << "SALIR" << -1;
        QTest::newRow("1280 x 1024, SALIR") << QSize(1280, 1024) << "SALIR" << -1;
        QTest::newRow("doubled, SALIR") << QSize(1476, 930) << "SALIR" << -1;
        QTest::newRow("narrow: the width sets the font, SALIR") << QSize(738, 1000) << "SALIR" << -1;
        QTest::newRow("wide: the height sets a font in which SALIR fits") << QSize(1920, 1080) << "SALIR" << 1;
        QTest::newRow("a caption that fits keeps the panel's font") << QSize(738, 1000) << "ESCI" << 1;
        QTest::newRow("six letters on a four-letter button are drawn smaller") << QSize(1024, 768) << "SORTIE" << 0;
    }
    void captionFitsItsPanel()
    {
        QFETCH(QSize, size);
        QFETCH(QString, caption);
        QFETCH(int, ownFont);
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        layOut(w, size);
        w.Esci->setCaption(caption);
        const QFont drawn = w.Esci->captionFont();
        const int room = w.Esci->width() - 2;
        QVERIFY(QFontMetrics(drawn).horizontalAdvance(caption) <= room);
        QVERIFY(drawn.pixelSize() <= w.Esci->font().pixelSize());
        if (ownFont != -1)
            QCOMPARE(int(drawn.pixelSize() == w.Esci->font().pixelSize()), ownFont);
        if (drawn.pixelSize() < w.Esci->font().pixelSize()) {
            QFont larger = drawn;
            larger.setPixelSize(drawn.pixelSize() + 1);
            QVERIFY(QFontMetrics(larger).horizontalAdvance(caption) > room);
        }
        // On screen: letters in the middle, none on the columns by the bevel.
        const QImage shot = w.Esci->grab().toImage();
        const auto darkIn = [&](int x) {
            int dark = 0;
            for (int y = 0; y < shot.height(); ++y)
                dark += qGray(shot.pixel(x, y)) < 80;
            return dark;
        };
        for (int x : {0, 1, shot.width() - 2, shot.width() - 1})
            QCOMPARE(darkIn(x), 0);
        QVERIFY(darkIn(shot.width() / 2) > 0 || darkIn(shot.width() / 2 - 3) > 0);
    }

    // A caption far too wide for its panel: one a language file rewrites
    // is drawn smaller, but never below the board's smallest text; a row's
    // word, the hint and a tile keep their font, where they shrank to a
    // pixel or two.
    void onlyTranslatedCaptionsShrink_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("the exit button") << "Esci" << true;
        QTest::newRow("the play button") << "Panel35" << true;
        QTest::newRow("the text before the count") << "Panel32" << true;
        QTest::newRow("a row's word") << "Panel21" << false;
        QTest::newRow("the hint bar") << "Panel31" << false;
        QTest::newRow("a tile") << "Panel1" << false;
    }
    void onlyTranslatedCaptionsShrink()
    {
        QFETCH(QString, panel);
        QFETCH(bool, shrinks);
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        layOut(w, QSize(1024, 768));
        auto *p = w.findChild<TPanel *>(panel);
        QVERIFY(p);
        p->setCaption(QString(236, u'M'));
        const int drawn = p->captionFont().pixelSize();
        if (!shrinks) {
            QCOMPARE(drawn, p->font().pixelSize());
            return;
        }
        int smallest = p->font().pixelSize();
        for (const TPanel *other : w.PannelloPrincipale->findChildren<TPanel *>())
            if (other->font().pixelSize() > 0)
                smallest = std::min(smallest, other->font().pixelSize());
        QVERIFY2(drawn < p->font().pixelSize(), "a translated caption too wide did not shrink");
        QVERIFY2(drawn >= smallest, qPrintable(QStringLiteral("drawn at %1 px, below the board's %2").arg(drawn).arg(smallest)));
    }

    void doubleSize()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        layOut(w, {1476, 930});
        for (const Design::Control &d : Design::controls()) {
            if (!d.parent.isEmpty())
                continue;
            auto *c = w.findChild<QWidget *>(d.name);
            QCOMPARE(c->geometry(), QRect(d.rect.topLeft() * 2, d.rect.size() * 2));
        }
        QCOMPARE(points(w.hintBar), 31);
        // The picture covers its frame less the bevel.
        QCOMPARE(w.Immagine->geometry(), QRect(1, 1, 640, 634));
    }

    // The a --> A box's square grows with its text, and is the style's own
    // at the design's size.
    void checkBoxSquareGrows()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        QCheckBox *box = w.MaiuscoloMinuscolo;
        const auto square = [box] {
            QStyleOptionButton option;
            option.initFrom(box);
            return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).size();
        };
        layOut(w, Design::kBoardSize);
        const int designSide = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
        QCOMPARE(square(), QSize(designSide, designSide));
        layOut(w, Design::kBoardSize * 2);
        QVERIFY2(qAbs(square().width() - 2 * designSide) <= 2, qPrintable(QString::number(square().width())));
        QCOMPARE(square().height(), square().width());
        // Its box still holds it.
        QVERIFY(box->rect().contains(QRect(QPoint(), square())));
    }

    void noHeightAndBackWithoutDrift()
    {
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        w.show();
        layOut(w, {1024, 711});
        QList<QRect> before;
        QList<int> fontsBefore;
        const auto controls = w.PannelloPrincipale->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *c : controls) {
            before << c->geometry();
            fontsBefore << c->font().pixelSize();
        }
        layOut(w, {1024, 0});
        for (QWidget *c : controls) {
            QCOMPARE(c->height(), 0);
            if (qobject_cast<TPanel *>(c) || qobject_cast<QCheckBox *>(c) || qobject_cast<QComboBox *>(c)
                || qobject_cast<QPlainTextEdit *>(c))
                QCOMPARE(c->font().pixelSize(), 1); // 1 point
        }
        layOut(w, {1024, 711});
        for (int i = 0; i < controls.size(); ++i) {
            QCOMPARE(controls[i]->geometry(), before[i]);
            QCOMPARE(controls[i]->font().pixelSize(), fontsBefore[i]);
        }
    }
};

QTEST_MAIN(TestBoardScaling)
#include "tst_boardscaling.moc"
