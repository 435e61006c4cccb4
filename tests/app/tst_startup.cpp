#include "app/startup.h"

#include <QTest>

using Startup::Request;
using Startup::Unknown;
using Action = Request::Action;

Q_DECLARE_METATYPE(Unknown)
Q_DECLARE_METATYPE(Action)

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Before the GUI starts, options the game does not know may be Qt's own
    // and are let through; after QApplication took its own, none may remain.
    // Single-dash words are read whole, so that Qt's -reverse is no -v.
    void readArguments_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<Unknown>("unknown");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("error");

        const auto allowed = Unknown::Allowed;
        const auto refused = Unknown::Refused;
        QTest::newRow("nothing") << QByteArrayList{} << refused << Action::Play << "";
        QTest::newRow("--help") << QByteArrayList{"--help"} << allowed << Action::Help << "";
        QTest::newRow("-h") << QByteArrayList{"-h"} << allowed << Action::Help << "";
        QTest::newRow("--version") << QByteArrayList{"--version"} << allowed << Action::Version << "";
        QTest::newRow("-v") << QByteArrayList{"-v"} << allowed << Action::Version << "";
        QTest::newRow("help wins") << QByteArrayList{"--bogus", "stray", "--help"} << refused << Action::Help << "";
        QTest::newRow("Qt's options") << QByteArrayList{"-platform", "xcb", "-reverse", "-platformtheme", "gtk3"}
                                      << allowed << Action::Play << "";
        QTest::newRow("Qt's options, then help") << QByteArrayList{"-platform", "xcb", "-h"} << allowed
                                                 << Action::Help << "";
        QTest::newRow("unknown, after Qt") << QByteArrayList{"--bogus"} << refused << Action::Refuse
                                           << "quiravo: Unknown option 'bogus'. See quiravo --help.";
        QTest::newRow("an argument, after Qt") << QByteArrayList{"stray"} << refused << Action::Refuse
                                               << "quiravo: Unexpected argument 'stray'. See quiravo --help.";
    }
    void readArguments()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(Unknown, unknown);
        QFETCH(Action, action);
        QFETCH(QString, error);
        const Request r = Startup::readArguments(QByteArrayList{"/usr/games/quiravo"} + arguments, unknown);
        QCOMPARE(r.action, action);
        QCOMPARE(r.error, error);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
