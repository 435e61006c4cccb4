// A Qt Widgets window through the cross-built windows platform plugin and
// style: it is shown, drawn with text, and laid out by Qt's layouts.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <thread>

class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void platformAndStyle()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        // The style plugin, not the built-in "windows" style Qt falls back to.
        const QString style = QApplication::style()->name();
        QVERIFY2(style == QStringLiteral("windowsvista"), qPrintable(style));
    }

    // Dark ink where the label's text is, none in its empty half: the text
    // is drawn with a real font, and nothing is drawn where it is not.
    void windowIsShownWithText()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("GATTO"));
        QFont font = label->font();
        font.setPixelSize(40);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("background: white; color: black"));
        label->setFixedSize(400, 60);
        auto *button = new QPushButton(QStringLiteral("GIOCA"));
        layout->addWidget(label);
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(button->geometry().top() >= label->geometry().bottom());

        const QImage shot = label->grab().toImage();
        const auto darkPixels = [&shot](int fromX, int toX) {
            int dark = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = fromX; x < toX; ++x)
                    dark += qGray(shot.pixel(x, y)) < 128;
            return dark;
        };
        const int textWidth = QFontMetrics(font).horizontalAdvance(label->text());
        QVERIFY2(textWidth > 60 && textWidth < 300, qPrintable(QString::number(textWidth)));
        QVERIFY(darkPixels(0, textWidth) > 200);
        QCOMPARE(darkPixels(textWidth + 20, shot.width()), 0);
    }

    // A click reaches the button through Windows' own messages.
    void clickReachesButton()
    {
        QPushButton button(QStringLiteral("GIOCA"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    // The posix thread model: std::jthread runs and joins.
    void standardThreads()
    {
        int value = 0;
        {
            std::jthread worker([&value] { value = 42; });
        }
        QCOMPARE(value, 42);
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
