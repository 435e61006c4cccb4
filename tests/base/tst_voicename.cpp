/*
 * Runs VoiceName::isValid over a table of names, one verdict per row: letters, digits, hyphens and
 * underscores pass, with at most one plus sign that needs text on both sides.
 */
#include "base/voicename.h"

#include <QTest>

class TestVoiceName : public QObject
{
    Q_OBJECT

private slots:
    void isValid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a language") << "it" << true;
        QTest::newRow("a language of a region") << "pt-br" << true;
        QTest::newRow("digits and underscores") << "en_us-2" << true;
        QTest::newRow("one variant") << "es+f3" << true;
        // This row and the one a letter longer pin the limit from both sides, so kMaxLength itself
        // is still allowed.
        QTest::newRow("the longest name") << QString(VoiceName::kMaxLength, u'e') << true;
        QTest::newRow("a variant that overflows espeak-ng's buffers") << "a+" + QString(37, u'b') << false;
        QTest::newRow("one letter too long") << QString(VoiceName::kMaxLength + 1, u'e') << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("two variants") << "es+f3+m1" << false;
        QTest::newRow("a variant of nothing") << "+f3" << false;
        QTest::newRow("no variant after the plus") << "es+" << false;
        QTest::newRow("a path") << "../../etc/passwd" << false;
        QTest::newRow("a name with a blank") << "pt br" << false;
        QTest::newRow("a letter beyond ASCII") << QString::fromUtf8("españ") << false;
        // In many pattern languages $ also matches before a final line feed; this row demands that
        // the whole string is checked.
        QTest::newRow("a control character") << QStringLiteral("it\n") << false;
    }
    void isValid()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(VoiceName::isValid(name), valid);
    }
};

QTEST_GUILESS_MAIN(TestVoiceName)
#include "tst_voicename.moc"
