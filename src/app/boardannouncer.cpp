#include "app/boardannouncer.h"

#include "app/playcontroller.h"
#include "catalogue/picturename.h"
#include "game/wordgame.h"
#include "language/accessibletexts.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

BoardAnnouncer::BoardAnnouncer(const WordGame &game, const PlayController &play, const AccessibleTexts &texts,
                               std::function<QString()> praise, Tell tell)
    : m_game(game), m_texts(texts), m_praise(std::move(praise)), m_tell(std::move(tell))
{
    connect(&play, &PlayController::pickedUp, this,
            [this](int tile) { this->tell(m_texts.tileName(m_game.tileText(tile), true)); });
    connect(&play, &PlayController::returned, this,
            [this](int tile) { this->tell(m_texts.putBack.arg(m_game.tileText(tile)).trimmed()); });
    connect(&play, &PlayController::missed, this, [this] { this->tell(m_texts.notThisRow); });
    connect(&m_game, &WordGame::rowCompleted, this, &BoardAnnouncer::completed);
}

void BoardAnnouncer::tell(const QString &message)
{
    if (QWidget *focused = QApplication::focusWidget(); focused && m_tell && !message.isEmpty())
        m_tell(focused, message);
}

void BoardAnnouncer::completed(int row)
{
    QString message = m_texts.foundWord(Derive::word(m_game.word(row).text).toLower(), m_game.FoundCount(),
                                        WordGame::kRows);
    if (m_game.FoundCount() == WordGame::kRows)
        message += QStringLiteral(", ") + m_praise();
    tell(message);
}

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Qt's AT-SPI bridge sends it as an announcement, which Orca 48 speaks
// wherever the focus has gone by then.
void announce(QWidget *focused, const QString &message)
{
    QAccessibleAnnouncementEvent event(focused, message);
    QAccessible::updateAccessibility(&event);
}
#else
// Qt 6.4 has no announcement, and Orca 43 fails on the name and description
// changes Qt itself sends. What it speaks as it is, is this change of the
// control's description carrying the text, sent on the connection Qt's own
// AT-SPI bridge opened, so that its events and this one reach the reader in
// the order they were sent.
void announce(QWidget *focused, const QString &message)
{
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(focused);
    if (!iface)
        return;
    QDBusMessage change = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0 << QVariant::fromValue(QDBusVariant(message))
           << QVariantMap();
    bus.send(change);
}
#endif

} // namespace

void BoardAnnouncer::toReader(QWidget *focused, const QString &message)
{
    // No reader, no D-Bus: even naming a connection starts Qt's D-Bus thread.
    if (QAccessible::isActive() && focused)
        announce(focused, message);
}
