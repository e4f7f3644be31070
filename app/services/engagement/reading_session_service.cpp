/*
 * Times reading sessions and keeps them as JSON texts in the preferences, one for the open session
 * and one for the log. startSession first closes a session that was left open, with a cap, and
 * then stores the new one; endSession closes without a cap. The totals parse the log anew on every
 * call, so no session state lives in memory.
 */
#include "app/services/engagement/reading_session_service.h"

#include <QSet>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/engagement/engagement_log.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

namespace {
// A text that is not an ISO date becomes the current time, so the entry stays in the log and
// counts as recent.
QDateTime parseOrNow(const Json& j, const char* key) {
    const QDateTime d = QDateTime::fromString(textForm(valueAt(j, key)), Qt::ISODateWithMs);
    return d.isValid() ? d : Clock::now();
}

// The log stores whole seconds; anything else under "durationSec" (a fraction, a text, a flag)
// means the log was not written by this service, so it is not trusted at all.
qint64 loggedSeconds(const Json& entry) {
    const Json& v = valueAt(entry, "durationSec");
    if (v.is_null()) return 0;
    if (!v.is_number_integer()) throw std::runtime_error("durationSec is not an integer");
    return v.get<qint64>();
}
}  // namespace

// Whole minutes, rounded down. For 7500 s, h is 2 and m is 125 - 120 = 5, giving "2h 5m"; 3600 s
// gives "1h 0m". Anything below 60 s, zero and negative values included, gives "<1 min".
QString formatReadingDuration(qint64 seconds) {
    if (seconds < 60) return QStringLiteral("<1 min");
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 - 60 * h;
    return h == 0 ? QStringLiteral("%1m").arg(m) : QStringLiteral("%1h %2m").arg(h).arg(m);
}

ReadingSessionService::ReadingSessionService(Preferences* preferences, QObject* parent) : QObject(parent), preferences_(preferences) {}

// Without preferences of its own the service falls back to the shared instance, looked up on each
// use.
Preferences& ReadingSessionService::prefs() const { return preferences_ ? *preferences_ : Preferences::instance(); }

QList<ReadingSessionService::Entry> ReadingSessionService::loadLog() const {
    const QString text = prefs().getString(QLatin1String(kLogKey)).value_or(QString());
    if (text.isEmpty()) return {};
    const Json list = parse(text.toStdString());
    if (!list.is_array()) return {};
    QList<Entry> out;
    try {
        for (const Json& e : list) {
            if (!e.is_object()) continue;
            out.append(Entry{textForm(valueAt(e, "titleId")), parseOrNow(e, "startedAt"), parseOrNow(e, "endedAt"),
                             loggedSeconds(e)});
        }
    } catch (const std::exception&) {
        return {};  // one unreadable entry makes the whole log count as empty
    }
    return out;
}

// Runs closeActive and, if it throws, clears the open session before passing the exception on to
// the caller, which logs it.
void ReadingSessionService::flushActive(std::optional<qint64> capSeconds) {
    try {
        closeActive(capSeconds);
    } catch (...) {
        // An open session that cannot be read or logged is dropped, so the next one starts clean.
        prefs().remove(QLatin1String(kActiveKey));
        throw;
    }
}

void ReadingSessionService::closeActive(std::optional<qint64> capSeconds) {
    const QString stored = prefs().getString(QLatin1String(kActiveKey)).value_or(QString());
    if (stored.isEmpty()) return;
    const Json active = parse(stored.toStdString());
    const QDateTime start = QDateTime::fromString(textForm(valueAt(active, "startedAtIso")), Qt::ISODateWithMs);
    if (start.isValid()) {
        QDateTime end = Clock::now();
        qint64 ms = start.msecsTo(end);
        // A session left open for two hours has ms = 7200000, above 1800 * 1000, so it is logged
        // as ending 1800 s after its start.
        if (capSeconds && ms > *capSeconds * 1000) {
            end = start.addSecs(*capSeconds);
            ms = *capSeconds * 1000;
        }
        // Drops the fraction: 4999 ms is 4 s and is not logged. A clock that was set back gives a
        // negative time, which stays below the limit as well.
        const qint64 seconds = ms / 1000;
        if (seconds >= 5) {
            QList<Entry> log = loadLog();
            log.append(Entry{textForm(valueAt(active, "titleId")), start, end, seconds});
            while (log.size() > kMaxLog) log.removeFirst();
            Json out = Json::array();
            for (const Entry& e : log)
                out.push_back(Json{{"titleId", e.titleId.toStdString()},
                                   {"startedAt", e.startedAt.toString(Qt::ISODateWithMs).toStdString()},
                                   {"endedAt", e.endedAt.toString(Qt::ISODateWithMs).toStdString()},
                                   {"durationSec", e.durationSec}});
            prefs().setString(QLatin1String(kLogKey), QString::fromStdString(out.dump()));
        }
    }
    // Reached for logged sessions, short ones and invalid start times alike, so the next start
    // does not count the same session again.
    prefs().remove(QLatin1String(kActiveKey));
}

void ReadingSessionService::startSession(const QString& titleId) {
    // An empty id returns before anything is closed, so a session already open runs on.
    if (titleId.isEmpty()) return;
    try {
        flushActive(kLeftOpenCapSeconds);
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("ReadingSession.start failed: ") + QString::fromUtf8(e.what());
    }
    // Stored even when closing the earlier session failed, since that error was caught above.
    const Json active{{"titleId", titleId.toStdString()}, {"startedAtIso", Clock::now().toString(Qt::ISODateWithMs).toStdString()}};
    if (!prefs().setString(QLatin1String(kActiveKey), QString::fromStdString(active.dump())))
        qCDebug(lcEngagement) << "ReadingSession.start failed: preferences not written";
}

void ReadingSessionService::endSession() {
    try {
        // No cap: a session closed by the reader counts in full, however long it was.
        flushActive(std::nullopt);
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("ReadingSession.end failed: ") + QString::fromUtf8(e.what());
    }
}

qint64 ReadingSessionService::totalDurationSeconds() const {
    qint64 total = 0;
    for (const Entry& e : loadLog()) total += e.durationSec;
    return total;
}

// A session belongs to the moment it started: one begun before `since` is left out whole, even if
// it ended later.
qint64 ReadingSessionService::durationSinceSeconds(const QDateTime& since) const {
    qint64 total = 0;
    for (const Entry& e : loadLog())
        if (e.startedAt >= since) total += e.durationSec;
    return total;
}

int ReadingSessionService::distinctDaysLast() const {
    // The window reaches back 30 * 24 * 3600 = 2592000 s from now, not from midnight. Only start
    // dates count: three sessions on one date are one day, and a session running past midnight
    // adds just its first day.
    const QDateTime cutoff = Clock::now().addSecs(-30LL * 24 * 3600);
    QSet<QDate> days;
    for (const Entry& e : loadLog())
        if (e.startedAt >= cutoff) days.insert(e.startedAt.date());
    return int(days.size());
}
