#include "app/boardscaling.h"
#include "app/controls.h"
#include "app/design.h"
#include "app/principale.h"
#include "app/jpegimage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

class TestBoardScaling : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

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
        TPrincipale w(m_folder.path() + u'/');
        w.show();
        for (QSize size : sizes)
            layOut(w, size);
        auto *c = w.findChild<QWidget *>(control);
        QCOMPARE(c->geometry(), rect);
        QCOMPARE(this->points(c), points);
        QCOMPARE(c->font().pixelSize(), Design::pixelsForPoints(points));
        QCOMPARE(c->font().bold(), Design::control(control).bold);
    }

    void doubleSize()
    {
        TPrincipale w(m_folder.path() + u'/');
        w.show();
        layOut(w, {1476, 930});
        for (const Design::Control &d : Design::controls()) {
            if (!d.parent.isEmpty())
                continue;
            auto *c = w.findChild<QWidget *>(d.name);
            QCOMPARE(c->geometry(), QRect(d.rect.topLeft() * 2, d.rect.size() * 2));
        }
        QCOMPARE(points(w.Panel(31)), 31);
        // The picture covers its frame less the bevel.
        QCOMPARE(w.Immagine->geometry(), QRect(1, 1, 640, 634));
    }

    void noHeightAndBackWithoutDrift()
    {
        TPrincipale w(m_folder.path() + u'/');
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
