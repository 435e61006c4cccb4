#include "app/boardannouncer.h"

#include "app/playcontroller.h"
#include "catalogue/picturename.h"
#include "game/wordgame.h"
#include "language/accessibletexts.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QWidget>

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

void BoardAnnouncer::toReader(QWidget *focused, const QString &message)
{
    // No reader, no D-Bus: even naming a connection starts Qt's D-Bus thread.
    if (!QAccessible::isActive())
        return;
    // The connection Qt's own AT-SPI bridge opened: its events and this one
    // reach the reader in the order they were sent.
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected() || !focused)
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
