/*
 * Checks three things: letter case changed for ASCII letters only, bytes decoded as UTF-8 or else
 * as Windows-1252, and text encoded back into bytes. The encode test also decodes its expected
 * bytes again where their encoding can be told, which ties the two directions together.
 */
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
        // These are the neighbours of the letter ranges: the at sign and the square bracket stand
        // just outside A to Z, the grave accent and the brace just outside a to z. A range one too
        // wide would change them.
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
        // c0 af is a two-byte form of the slash, which UTF-8 forbids. The bytes must be read as
        // Windows-1252 and not yield a slash.
        QTest::newRow("overlong utf-8 is not utf-8") << QByteArray("\xc0\xaf") << QString::fromUtf8("À¯");
        QTest::newRow("truncated utf-8 sequence") << QByteArray("ab\xc3") << QString::fromUtf8("abÃ");
        // ed a0 80 would be U+D800, half of a surrogate pair, so the bytes are read one by one as
        // í, a no-break space and €.
        QTest::newRow("encoded surrogate is not utf-8")
            << QByteArray("\xed\xa0\x80") << QString::fromUtf8("í\u00a0\u20ac");
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Text::decode(bytes), text);
    }

    // Windows-1252 gives back the bytes it decoded, its five holes included.
    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Text::Encoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        const auto cp1252 = Text::Encoding::Windows1252;
        QTest::newRow("ascii") << "english" << cp1252 << QByteArray("english");
        QTest::newRow("accents") << QString::fromUtf8("français ÿ") << cp1252 << QByteArray("fran\xe7" "ais \xff");
        // The byte 81 has no letter in Windows-1252 and stands for U+0081 both ways, so it does
        // not push the text into UTF-8.
        QTest::newRow("euro, quotes and a hole")
            << QString::fromUtf8("€ “x” Ÿ") + QChar(0x81) << cp1252 << QByteArray("\x80 \x93x\x94 \x9f\x81");
        // On its own è would be the byte e8. With ł in the same text it must become c3 a8, as the
        // two encodings are not mixed.
        QTest::newRow("a letter it lacks makes it all utf-8")
            << QString::fromUtf8("è ł") << cp1252 << QByteArray("\xc3\xa8 \xc5\x82");
        QTest::newRow("utf-8") << QString::fromUtf8("è") << Text::Encoding::Utf8 << QByteArray("\xc3\xa8");
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(Text::Encoding, encoding);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Text::encode(text, encoding), bytes);
        // Skipped where the bytes are recognised as another encoding than the one asked for: the
        // row with ł asks for Windows-1252 but gets UTF-8.
        if (Text::encodingOf(bytes) == encoding)
            QCOMPARE(Text::decode(bytes), text);
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
