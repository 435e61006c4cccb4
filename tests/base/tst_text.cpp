#include "app/errorbox.h"
#include "base/text.h"

#include <QTest>

class TestText : public QObject
{
    Q_OBJECT

private slots:
    void letterCase_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("mixed") << "Gatto" << "GATTO" << "gatto";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("underscores and digits") << "__tto9" << "__TTO9" << "__tto9";
        QTest::newRow("accented letters keep their case")
            << QString::fromUtf8("caffè É") << QString::fromUtf8("CAFFè É") << QString::fromUtf8("caffè É");
        QTest::newRow("ascii edges") << "@AZ[`az{" << "@AZ[`AZ{" << "@az[`az{";
    }
    void letterCase()
    {
        QFETCH(QString, in);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QCOMPARE(Text::asciiUpper(in), upper);
        QCOMPARE(Text::asciiLower(in), lower);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("english") << "english";
        QTest::newRow("utf-8") << QByteArray("fran\xc3\xa7" "ais") << QString::fromUtf8("français");
        QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xef\xbb\xbf" "espa\xc3\xb1ol")
                                                   << QString::fromUtf8("español");
        QTest::newRow("windows-1252 accents") << QByteArray("fran\xe7" "ais") << QString::fromUtf8("français");
        QTest::newRow("windows-1252 euro and quotes")
            << QByteArray("\x80 \x93x\x94 \x9f") << QString::fromUtf8("€ “x” Ÿ");
        QTest::newRow("overlong utf-8 is not utf-8") << QByteArray("\xc0\xaf") << QString::fromUtf8("À¯");
        QTest::newRow("truncated utf-8 sequence") << QByteArray("ab\xc3") << QString::fromUtf8("abÃ");
        QTest::newRow("encoded surrogate is not utf-8")
            << QByteArray("\xed\xa0\x80") << QString::fromUtf8("í\u00a0\u20ac");
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Text::decode(bytes), text);
    }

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

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
