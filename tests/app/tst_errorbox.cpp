/*
 * Checks when ErrorBox::text adds a full stop to a message: after a letter, digit, colon or
 * question mark, but not after a full stop, exclamation mark, closing parenthesis or blank.
 */
#include "app/errorbox.h"

#include <QTest>

// The text the error box shows for an error's message.
class TestErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void errorText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "File not found" << "File not found.";
        QTest::newRow("digit") << "I/O error 5" << "I/O error 5.";
        QTest::newRow("colon") << "Cannot open file:" << "Cannot open file:.";
        QTest::newRow("question mark") << "What?" << "What?.";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("exclamation") << "Stop!" << "Stop!";
        QTest::newRow("parenthesis") << "Insufficient memory (case 4)" << "Insufficient memory (case 4)";
        QTest::newRow("blank") << "Trailing " << "Trailing ";
        // An empty message has no last character to look at and must stay empty.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("accented letter") << QString::fromUtf8("Perché") << QString::fromUtf8("Perché.");
    }
    void errorText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBox::text(message), shown);
    }
};

// Only a static text function is called, so no display is needed.
QTEST_GUILESS_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
