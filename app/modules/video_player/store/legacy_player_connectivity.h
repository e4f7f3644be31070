#pragma once
#include <QObject>
#include <QStringList>

// The older player's view of the connection: the latest list of connection kinds, read when a
// rendition is chosen. It starts as "none" (no connection known yet), takes one check, then
// follows the connectivity feed until the player closes. A change of network never rebuilds a
// source that already plays; it only counts for the next choice.
class LegacyPlayerConnectivity : public QObject {
    Q_OBJECT
public:
    explicit LegacyPlayerConnectivity(QObject* parent = nullptr);

    // One check of the current connection, then the feed's changes (once).
    void subscribe();
    // The player closed: the feed no longer reaches this list.
    void cancel();
    const QStringList& kinds() const { return kinds_; }
    // The one check's answer: kept.
    void keep(const QStringList& kinds);
    // A list from the feed: kept and logged, unless it repeats the one before.
    void take(const QStringList& kinds);

private:
    QStringList kinds_{QStringLiteral("none")};
    bool subscribed_ = false;
    bool cancelled_ = false;
};
