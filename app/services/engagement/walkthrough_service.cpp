/*
 * Starts guided tours and keeps in the preferences what the student did with each: the version
 * seen, a refusal for good, a refusal for now, and counters of tour events. safeStart raises the
 * active flag, waits, finds which targets are mounted, then starts the tour and stamps it as seen.
 * A "not now" is measured in program runs, which currentRun counts, and a set in memory stands in
 * for one that could not be stored.
 */
#include "app/services/engagement/walkthrough_service.h"

#include <QPointer>
#include <utility>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/engagement/engagement_log.h"
#include "app/services/storage/preferences.h"

WalkthroughService& WalkthroughService::instance() {
    static WalkthroughService service;
    return service;
}

// The three key makers take the same id but differ in prefix, so seeing, refusing and putting off
// a tour are stored apart. Changing a prefix would leave the entries already stored unread.
QString WalkthroughService::seenKey(const QString& id) { return QStringLiteral("walkthrough_v1:") + id; }
QString WalkthroughService::dismissedKey(const QString& id) {
    return QStringLiteral("walkthrough_prompt_dismissed_v1:") + id;
}

QString WalkthroughService::notNowKey(const QString& id) { return QStringLiteral("walkthrough_not_now_v1:") + id; }

// True until a version of at least 1 is stored. A text that is not a number counts as 0 and shows
// the tour, while "1" gives 1 < 1, which is false. An exception answers false, so a failing read
// does not bring up a tour.
QCoro::Task<bool> WalkthroughService::shouldShow(QString id) {
    try {
        const std::optional<QString> stored = Preferences::instance().getString(seenKey(id));
        if (!stored) co_return true;
        bool ok = false;
        const int version = stored->trimmed().toInt(&ok);
        co_return (ok ? version : 0) < 1;
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.shouldShow failed: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}

QCoro::Task<void> WalkthroughService::markSeen(QString id, int version) {
    if (!Preferences::instance().setString(seenKey(id), QString::number(version)))
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.markSeen failed: preferences not written");
    // The event is counted even when the stamp above could not be written.
    logTourEvent(id, QStringLiteral("completed"), version);
    co_return;
}

// The ids that clearAll and snapshot go through. A tour left out of this list can still be started
// and stamped, but clearAll keeps its stored entries and snapshot does not report it.
const QStringList& WalkthroughService::knownTourIds() {
    static const QStringList ids{
        "notes_home",        "notes_topic_list",  "pdf_reader",       "daily_review",      "srs_settings",     "search",
        "video_home",        "video_topic_list",  "video_player",     "mock_exam_home",    "solution_review_v4",
        "exam_detail_insights", "home_dashboard", "home_continue_learning", "home_see_all", "mcq_bank_home",   "mcq_attempt",
        "mock_attempt",      "error_book",        "progress",         "brain_home",        "textbook_library", "community_home",
        "surgical_sprint",   "unified_bookmarks", "vozaza_session",   "vozaza_summary",    "vozaza_stats",     "corvane_coach",
        "smart_planner",     "offline_mode",      "unified_search",   "study_pulse",       "duzeri_home",      "whats_new_intro_v2",
    };
    return ids;
}

// Counts events per tour and version inside one JSON text, which is read, changed and written back
// whole. When tour "search" at version 2 is shown for the third time, "shown" goes from 2 to 3
// under the key "search:v2", and "last_at" takes the time of this latest event, whatever its kind.
void WalkthroughService::logTourEvent(const QString& id, const QString& event, int version) {
    const QString key = QStringLiteral("walkthrough_analytics_v1");
    Preferences& prefs = Preferences::instance();
    const QString stored = prefs.getString(key).value_or(QString());
    Json counters = stored.isEmpty() ? Json::object() : json_kit::parse(stored.toStdString());
    if (!counters.is_object()) {
        // An unreadable counter text is left as it was; this event is not recorded.
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService._logTourEvent failed: counters unreadable");
        return;
    }
    const std::string entryKey = (id + QStringLiteral(":v") + QString::number(version)).toStdString();
    Json& entry = counters[entryKey];
    // A new key comes back from the subscript as null and becomes an object here. An entry of
    // another type is replaced too, which restarts its counts.
    if (!entry.is_object()) entry = Json::object();
    const Json& current = json_kit::valueAt(entry, event.toStdString().c_str());
    // A count that is not an integer starts again from 0. The right side is evaluated first, so
    // `current` is read before the subscript can add the event to `entry`.
    entry[event.toStdString()] = (current.is_number_integer() ? current.get<qint64>() : 0) + 1;
    entry["last_at"] = Clock::now().toString(Qt::ISODateWithMs).toStdString();
    // The analytics event follows only a counter that was kept.
    if (!prefs.setString(key, QString::fromStdString(counters.dump()))) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService._logTourEvent failed: preferences not written");
        return;
    }
    if (sink_) sink_(event, id, version);
}

void WalkthroughService::logTourShown(const QString& id, int version) { logTourEvent(id, QStringLiteral("shown"), version); }

void WalkthroughService::setTourActive(bool active) {
    // Repeated calls with the same value emit nothing. The flag changes before the signal goes
    // out, so a slot that asks for it finds the new value.
    if (tourActive_ == active) return;
    tourActive_ = active;
    emit tourActiveChanged(active);
}

void WalkthroughService::markTourInactive() { setTourActive(false); }

// True means that a start was scheduled, not that a tour appears: the screen or its targets may be
// gone after the delay. After a successful start this method leaves the active flag raised;
// markTourInactive lowers it.
bool WalkthroughService::safeStart(TourStart start) {
    const QString suffix = start.featureId ? QStringLiteral(" (feature=") + *start.featureId + QLatin1Char(')') : QString();
    // This program always runs on a desktop: only screens with desktop targets, or that opt in,
    // show their tour.
    const bool hasDesktopTargets = !start.desktopCandidates.isEmpty();
    if (!hasDesktopTargets && start.skipOnDesktop) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("[walkthrough] skipping on desktop") + suffix;
        return false;
    }
    // Desktop candidates replace the general targets; the two lists are not joined.
    const QList<Target> targets = hasDesktopTargets ? start.desktopCandidates : start.targets;
    // Raised before the delay, so the wait counts as active too. Any way out of the callback
    // without a running tour has to lower it again.
    setTourActive(true);
    // Captured by value, because the callback runs after this method has returned and its
    // arguments are gone.
    Clock::singleShot(kStartDelayMs, this, [this, start, targets, suffix] {
        if (start.screenShown && !start.screenShown()) {
            setTourActive(false);
            return;
        }
        // Mounting is checked after the delay, since targets may come or go during it. A target
        // without a `mounted` function is left out, and the keys keep the order of the list.
        QStringList keys;
        for (const Target& t : targets)
            if (t.mounted && t.mounted()) keys.append(t.key);
        if (keys.isEmpty()) {
            qCDebug(lcEngagement).noquote() << QStringLiteral("[walkthrough] skipping — no mounted keys") + suffix;
            setTourActive(false);
            return;
        }
        try {
            // Comes before any writing: if it throws, no stamp or event is stored and the flag is
            // lowered.
            if (start.startTour) start.startTour(keys);
            // With a feature id the tour is stamped as seen as soon as it has started. Without one
            // it runs but leaves no stamp and no counters.
            if (start.featureId) {
                logTourShown(*start.featureId, start.version);
                Preferences::instance().setString(seenKey(*start.featureId), QString::number(start.version));
                logTourEvent(*start.featureId, QStringLiteral("completed"), start.version);
            }
        } catch (const std::exception& e) {
            qCDebug(lcEngagement).noquote() << QStringLiteral("[walkthrough] safeStart failed") + suffix + QStringLiteral(": ") + QString::fromUtf8(e.what());
            setTourActive(false);
        }
    });
    return true;
}

void WalkthroughService::clearOne(const QString& id) {
    notNow_.remove(id);
    Preferences& prefs = Preferences::instance();
    // An absent entry counts as gone. The three removals are separate statements, so a failure in
    // one does not keep the others from being tried. The event counters stay.
    const bool seenGone = !prefs.contains(seenKey(id)) || prefs.remove(seenKey(id));
    const bool promptGone = !prefs.contains(dismissedKey(id)) || prefs.remove(dismissedKey(id));
    const bool restGone = !prefs.contains(notNowKey(id)) || prefs.remove(notNowKey(id));
    if (!seenGone || !promptGone || !restGone) qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.clearOne failed: preferences not written");
}

// Returns how many seen stamps were removed. Refusals are cleared but not counted, so two seen
// tours and a third that was only dismissed give 2. The first removal that fails ends the loop
// with 0, and the tours handled before it stay cleared.
int WalkthroughService::clearAll() {
    notNow_.clear();
    Preferences& prefs = Preferences::instance();
    int seen = 0;
    for (const QString& id : knownTourIds()) {
        if (prefs.contains(seenKey(id))) {
            if (!prefs.remove(seenKey(id))) {
                qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.clearAll failed: preferences not written");
                return 0;
            }
            ++seen;
        }
        if ((prefs.contains(dismissedKey(id)) && !prefs.remove(dismissedKey(id))) ||
            (prefs.contains(notNowKey(id)) && !prefs.remove(notNowKey(id)))) {
            qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.clearAll failed: preferences not written");
            return 0;
        }
    }
    return seen;
}

QVariantMap WalkthroughService::snapshot() const {
    QVariantMap out;
    for (const QString& id : knownTourIds()) {
        bool ok = false;
        const int v = Preferences::instance().getString(seenKey(id)).value_or(QString()).trimmed().toInt(&ok);
        // Every known id gets an entry. A null value marks a stamp that is missing or not a
        // number, which keeps it apart from a stored 0.
        out.insert(id, ok ? QVariant(v) : QVariant());
    }
    return out;
}

QList<QPair<QString, QVariantMap>> WalkthroughService::analyticsSnapshot() const {
    const QString stored = Preferences::instance().getString(QStringLiteral("walkthrough_analytics_v1")).value_or(QString());
    if (stored.isEmpty()) return {};
    const Json counters = json_kit::parse(stored.toStdString());
    if (!counters.is_object()) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("analyticsSnapshot failed: counters unreadable");
        return {};
    }
    QList<QPair<QString, QVariantMap>> out;
    for (auto it = counters.begin(); it != counters.end(); ++it) {
        QVariantMap entry;
        // is_object is tested before the body runs, because key() throws on an iterator of
        // anything but an object; such an entry gives an empty map. Integers stay numbers, and
        // other values, such as the "last_at" text, become strings.
        for (auto f = it.value().begin(); it.value().is_object() && f != it.value().end(); ++f)
            entry.insert(QString::fromStdString(f.key()), f.value().is_number_integer() ? QVariant(f.value().get<qint64>()) : QVariant(json_kit::textForm(f.value())));
        out.append({QString::fromStdString(it.key()), entry});
    }
    return out;
}

QCoro::Task<bool> WalkthroughService::shouldOfferTutorial(QString id) {
    const Preferences& prefs = Preferences::instance();
    const std::optional<bool> dismissed = prefs.getBool(dismissedKey(id));
    // A stored value that is not a yes or no cannot say the student never refused: the prompt
    // stays away rather than asking someone who may have said "Don't show again".
    if (!dismissed && prefs.contains(dismissedKey(id))) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.shouldOfferTutorial failed: the stored answer is not a boolean");
        co_return false;
    }
    // No stored answer and a stored false both allow the prompt. The seen and "not now" entries
    // play no part here, so a caller that cares about them has to ask separately.
    co_return !dismissed.value_or(false);
}

void WalkthroughService::markTaken(const QString& id) {
    Preferences& prefs = Preferences::instance();
    // A missing or non-numeric stamp reads as 0. An equal or higher version is left alone, so this
    // method does not lower a stamp; unlike markSeen, it counts no event.
    if (prefs.getString(seenKey(id)).value_or(QString()).toInt() >= kCurrentTourVersion) return;
    if (!prefs.setString(seenKey(id), QString::number(kCurrentTourVersion)))
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.markTaken failed: preferences not written");
}

// The number of this program run, counted on the first request and not at startup. With "4"
// stored, the first call writes and returns 5, and later calls read that 5 back.
int WalkthroughService::currentRun() {
    Preferences& prefs = Preferences::instance();
    const int stored = prefs.getString(QString::fromLatin1(kRunKey)).value_or(QString()).toInt();
    // exchange sets the flag and returns its old value, so only the first call in a run gets past
    // this line.
    if (std::exchange(runCounted_, true)) return stored;
    if (!prefs.setString(QString::fromLatin1(kRunKey), QString::number(stored + 1)))
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.currentRun failed: preferences not written");
    return stored + 1;
}

void WalkthroughService::declineForNow(const QString& id) {
    // Stores the run number instead of a plain yes, so that the refusal wears off by itself.
    if (Preferences::instance().setString(notNowKey(id), QString::number(currentRun()))) return;
    // Not kept: it rests for this run at least.
    notNow_.insert(id);
    qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.declineForNow failed: preferences not written");
}

// A refusal holds for the run it was made in and the next one: declined in run 5, the tour rests
// while currentRun() <= 6 and may be offered again in run 7.
bool WalkthroughService::declinedForNow(const QString& id) {
    if (notNow_.contains(id)) return true;
    const std::optional<QString> stored = Preferences::instance().getString(notNowKey(id));
    if (!stored) return false;
    bool ok = false;
    const int declinedIn = stored->toInt(&ok);
    // An unreadable entry rests the tour no longer than a readable one would.
    return ok && currentRun() <= declinedIn + 1;
}

// Forgets what lives only in memory, as a restart would. The preferences stay, so the next
// currentRun counts one further.
void WalkthroughService::startNextRunForTesting() {
    notNow_.clear();
    runCounted_ = false;
}

QCoro::Task<void> WalkthroughService::markTutorialDismissed(QString id) {
    // Written as a boolean because shouldOfferTutorial reads it with getBool.
    if (!Preferences::instance().setBool(dismissedKey(id), true))
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.markTutorialDismissed failed: preferences not written");
    co_return;
}
