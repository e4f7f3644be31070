/*
 * Talks to the spaced-review API and keeps ratings that could not be delivered in a stored queue.
 * A rating goes out at once or joins the queue, and dueCount and due replay the queue before they
 * ask the server, so their answers can reflect those ratings. The methods share pendingCreated_,
 * the number of new cards the server's count may not show yet, and changes_, which tells listeners
 * to read again. Being coroutines, they may outlive the service, so after a wait they check a
 * QPointer before using a member. Failed requests are logged or absorbed and end in a default
 * result.
 */
#include "app/modules/attempt_engine/store/srs_service.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QPointer>
#include <algorithm>

#include "app/modules/attempt_engine/store/attempt_http.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/iso_instant.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

namespace {
namespace srs_service_detail {

// Time limits handed to the requests. A request that yields no reply is turned into a "no reply in
// time" error by the callers, except in replay, which simply keeps the rating.
constexpr qint64 kShortMs = 6000;
constexpr qint64 kLongMs = 8000;
constexpr qint64 kClearMs = 10'000;
constexpr qint64 kStartMs = 12'000;

// The reply of a call that answered 200, as a JSON object (throws when it is not one).
Json objectOf(const HttpReply& reply) {
    const Json body = attempt_http::replyJson(reply);
    if (!body.is_object()) throw std::runtime_error("the reply is not a JSON object");
    return body;
}

void logFailure(const char* what, const std::exception& e, const char* tail = "") {
    // The three texts are filled in by one arg call, so a "%1" inside the exception's message is
    // not mistaken for a placeholder.
    qCWarning(lcAttempt).noquote() << QStringLiteral("SrsService.%1 failed: %2%3")
                                          .arg(QLatin1String(what), QString::fromUtf8(e.what()), QString::fromUtf8(tail));
}

}  // namespace srs_service_detail
}  // namespace


SrsService::SrsService(Preferences& preferences, QObject* parent) : QObject(parent), preferences_(preferences) {}

SrsService::~SrsService() = default;

// The counter rises before the signal, so listeners receive a number they have not seen. State
// they may read back, such as pendingCreated_, must be set before this call.
void SrsService::raiseChanges() {
    ++changes_;
    emit changesChanged(changes_);
}

// ---- the rate queue ----

QList<Json> SrsService::queuedRatings() const {
    const QString stored = preferences_.getString(QString::fromLatin1(kQueueKey)).value_or(QString());
    QList<Json> out;
    if (stored.isEmpty()) return out;
    const Json list = parse(stored.toStdString());
    if (!list.is_array()) return out;  // only arrays are ever written; anything else reads as empty
    // Entries that are not objects are left out here, so they vanish from storage at the next
    // write.
    for (const Json& e : list)
        if (e.is_object()) out.append(e);
    return out;
}

// Replaces the whole stored queue, so a caller must read and write it without a wait in between,
// or a rating queued meanwhile would be lost. An empty queue removes the key.
void SrsService::writeQueue(const QList<Json>& entries) {
    if (entries.isEmpty()) {
        preferences_.remove(QString::fromLatin1(kQueueKey));
        return;
    }
    Json list = Json::array();
    for (const Json& e : entries) list.push_back(e);
    preferences_.setString(QString::fromLatin1(kQueueKey), QString::fromStdString(list.dump()));
}

void SrsService::enqueueRate(const QString& cardId, int rating) {
    QList<Json> entries = queuedRatings();
    // The time is not sent to the server; it is part of the entry and helps replay tell two
    // ratings of the same card apart.
    entries.append(Json{{"cardId", cardId.toStdString()}, {"rating", rating}, {"at", IsoInstant::now().toIso().toStdString()}});
    writeQueue(entries);
}

// Lets one replay run at a time, since two at once would read the same queue and send its ratings
// twice. The result counts only the ratings sent by this call's own replay.
QCoro::Task<int> SrsService::flushRateQueue() {
    QPointer<SrsService> self(this);
    // A loop rather than a single check: when several callers wait, the first to resume may start
    // a new replay, and the others must wait again.
    while (replaying_) {
        SignalWait running(this, &SrsService::replayFinished);
        co_await running;
        if (!self) co_return 0;
    }
    // No wait lies between the check above and this line, so no other caller can slip in.
    replaying_ = true;
    auto run = replay();
    const int sent = co_await std::move(run);
    if (!self) co_return sent;
    // The flag must fall before the signal, because a waiter resumed by it tests the flag straight
    // away.
    replaying_ = false;
    emit replayFinished();
    co_return sent;
}

// Sends the queued ratings one after another in stored order. A failed one does not stop those
// after it; it stays queued for the next replay.
QCoro::Task<int> SrsService::replay() {
    QPointer<SrsService> self(this);
    const QList<Json> entries = queuedRatings();
    if (entries.isEmpty()) co_return 0;
    // No token, or one the server refused and no confirmed sign-in since: the ratings wait.
    if (attempt_http::token(preferences_).isEmpty() || SignInSession::instance().holdsWrites()) co_return 0;
    QList<Json> sent;
    for (const Json& entry : entries) {
        const Json body{{"cardId", valueAt(entry, "cardId")}, {"rating", valueAt(entry, "rating")}};
        try {
            auto request = attempt_http::post(attempt_http::apiUrl(QStringLiteral("/notes/srs/rate")),
                                              attempt_http::jsonHeaders(preferences_), attempt_http::body(body), srs_service_detail::kShortMs);
            const std::optional<HttpReply> reply = co_await std::move(request);
            // With the service gone the preferences may not be touched, so the queue is left as
            // stored.
            if (!self) co_return int(sent.size());
            if (reply && reply->statusCode == 200) sent.append(entry);
        } catch (const std::exception&) {
            if (!self) co_return int(sent.size());
        }
    }
    // Only what was sent leaves the queue: ratings queued during the replay stay.
    QList<Json> kept = queuedRatings();
    for (const Json& done : sent) {
        // Each sent entry removes one match only, so equal duplicates leave the queue as often as
        // they were sent.
        const auto at = std::find(kept.begin(), kept.end(), done);
        if (at != kept.end()) kept.erase(at);
    }
    writeQueue(kept);
    co_return int(sent.size());
}

// True means the server took the rating now. False covers both a rating kept for later and one
// rejected for an empty id or a value outside 1 to 4, which is not queued. The id is taken by
// value because the coroutine needs it after the wait.
QCoro::Task<bool> SrsService::rate(QString cardId, int rating) {
    QPointer<SrsService> self(this);
    if (cardId.isEmpty() || rating < 1 || rating > 4) co_return false;
    if (attempt_http::token(preferences_).isEmpty()) {
        enqueueRate(cardId, rating);
        co_return false;
    }
    try {
        auto request = attempt_http::post(attempt_http::apiUrl(QStringLiteral("/notes/srs/rate")),
                                          attempt_http::jsonHeaders(preferences_),
                                          attempt_http::body(Json{{"cardId", cardId.toStdString()}, {"rating", rating}}), srs_service_detail::kLongMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!self) co_return false;
        // Throwing leads to the handler below, so a timeout is logged and queued like other
        // errors.
        if (!reply) throw std::runtime_error("no reply in time");
        if (reply->statusCode == 200) {
            raiseChanges();
            co_return true;
        }
        // Any status other than 200 queues the rating too, without a log line.
        enqueueRate(cardId, rating);
        co_return false;
    } catch (const std::exception& e) {
        if (!self) co_return false;
        srs_service_detail::logFailure("rate", e, " — queued offline");
        enqueueRate(cardId, rating);
        co_return false;
    }
}

// ---- readings ----

QCoro::Task<SrsDueCount> SrsService::dueCount() {
    QPointer<SrsService> self(this);
    // Taken before the first wait, because pendingCreated_ cannot be read once the service is
    // gone. The later returns read the member again, as it may have changed meanwhile.
    const SrsDueCount fallback = SrsDueCount{}.copyWith(pendingCreated_);
    auto flush = flushRateQueue();
    co_await std::move(flush);
    if (!self) co_return fallback;
    if (attempt_http::token(preferences_).isEmpty()) co_return SrsDueCount{}.copyWith(pendingCreated_);
    try {
        auto request = attempt_http::get(attempt_http::apiUrl(QStringLiteral("/notes/srs/due-count")),
                                         attempt_http::jsonHeaders(preferences_), srs_service_detail::kShortMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!self) co_return fallback;
        if (!reply) throw std::runtime_error("no reply in time");
        if (reply->statusCode != 200) co_return SrsDueCount{}.copyWith(pendingCreated_);
        const SrsDueCount server = SrsDueCount::fromJson(srs_service_detail::objectOf(*reply));
        // A count below the pending number is taken as not yet including the new cards. With 5
        // pending, a server count of 3 is shown as 8 and the 5 stay pending; a count of 5 is shown
        // as it is and clears them.
        if (server.dueToday < pendingCreated_) co_return server.copyWith(server.dueToday + pendingCreated_);
        pendingCreated_ = 0;
        co_return server;
    } catch (const std::exception& e) {
        if (self) srs_service_detail::logFailure("dueCount", e);
        co_return SrsDueCount{}.copyWith(self ? pendingCreated_ : 0);
    }
}

QCoro::Task<QList<SrsCard>> SrsService::due(int limit) {
    QPointer<SrsService> self(this);
    auto flush = flushRateQueue();
    co_await std::move(flush);
    // The token is read through a member, so the check on self must come first.
    if (!self || attempt_http::token(preferences_).isEmpty()) co_return {};
    try {
        auto request = attempt_http::get(attempt_http::apiUrl(QStringLiteral("/notes/srs/due?limit=%1").arg(limit)),
                                         attempt_http::jsonHeaders(preferences_), srs_service_detail::kLongMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) throw std::runtime_error("no reply in time");
        if (reply->statusCode != 200) co_return {};
        const Json body = srs_service_detail::objectOf(*reply);
        const Json& cards = valueAt(body, "cards");
        // An absent list means no cards, but a value of another type is an error rather than an
        // empty result.
        if (!cards.is_null() && !cards.is_array()) throw ModelReadError("cards", "array", kindName(cards));
        QList<SrsCard> out;
        // One unreadable card throws and empties the whole answer, so callers do not get a partial
        // list.
        for (const Json& c : asArray(cards)) out.append(SrsCard::fromJson(c));
        co_return out;
    } catch (const std::exception& e) {
        srs_service_detail::logFailure("due", e);
        co_return {};
    }
}

// Needs no QPointer, since no member is used after the wait. A reply without a settings object
// gives the defaults, just as a failure does.
QCoro::Task<SrsSettings> SrsService::getSettings() {
    if (attempt_http::token(preferences_).isEmpty()) co_return SrsSettings{};
    try {
        auto request = attempt_http::get(attempt_http::apiUrl(QStringLiteral("/notes/srs/settings")),
                                         attempt_http::jsonHeaders(preferences_), srs_service_detail::kShortMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) throw std::runtime_error("no reply in time");
        if (reply->statusCode != 200) co_return SrsSettings{};
        const Json body = srs_service_detail::objectOf(*reply);
        const Json& settings = valueAt(body, "settings");
        co_return settings.is_object() ? SrsSettings::fromJson(settings) : SrsSettings{};
    } catch (const std::exception& e) {
        srs_service_detail::logFailure("getSettings", e);
        co_return SrsSettings{};
    }
}

QCoro::Task<SrsSettingsSave> SrsService::updateSettings(qint64 dailyTarget, bool reminderEnabled, QString reminderTime) {
    if (attempt_http::token(preferences_).isEmpty()) co_return SrsSettingsSave{};
    const Json body{{"daily_target", dailyTarget}, {"reminder_time", reminderTime.toStdString()}, {"reminder_enabled", reminderEnabled}};
    try {
        auto request = attempt_http::post(attempt_http::apiUrl(QStringLiteral("/notes/srs/settings")),
                                          attempt_http::jsonHeaders(preferences_), attempt_http::body(body), srs_service_detail::kShortMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) throw std::runtime_error("no reply in time");
        if (reply->statusCode != 200) co_return SrsSettingsSave{};
        const Json body = srs_service_detail::objectOf(*reply);
        const Json& settings = valueAt(body, "settings");
        // Status 200 alone decides saved; when the reply holds no settings object, the defaults
        // come with it.
        co_return SrsSettingsSave{true, settings.is_object() ? SrsSettings::fromJson(settings) : SrsSettings{}};
    } catch (const std::exception& e) {
        srs_service_detail::logFailure("updateSettings", e);
        co_return SrsSettingsSave{};
    }
}

// Returns how many cards the server removed; 0 also stands for a missing token or a failed call.
QCoro::Task<qint64> SrsService::clearStack(std::optional<int> olderThanDays) {
    QPointer<SrsService> self(this);
    if (attempt_http::token(preferences_).isEmpty()) co_return 0;
    Json body = Json::object();
    // Zero or a negative age is left out of the request, the same as no age: 30 sends
    // "olderThanDays" 30, while 0 sends only "includeSuspended".
    if (olderThanDays && *olderThanDays > 0) body["olderThanDays"] = *olderThanDays;
    body["includeSuspended"] = true;
    try {
        auto request = attempt_http::post(attempt_http::apiUrl(QStringLiteral("/notes/srs/clear-stack")),
                                          attempt_http::jsonHeaders(preferences_), attempt_http::body(body), srs_service_detail::kClearMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) throw std::runtime_error("no reply in time");
        if (!self || reply->statusCode != 200) co_return 0;
        const Json json = srs_service_detail::objectOf(*reply);
        // Reset before the signal, so a listener that calls dueCount from it does not add cards
        // that were just cleared.
        pendingCreated_ = 0;
        raiseChanges();
        co_return integer(json, "removed").value_or(0);
    } catch (const std::exception& e) {
        srs_service_detail::logFailure("clearStack", e);
        co_return 0;
    }
}

// Asks the server to make cards for a page. When none could be requested, the reason tells why:
// "no_token", "http_503" for a status of 503, or "exception: " and the message; otherwise it is
// the server's own.
QCoro::Task<SrsStartResult> SrsService::startCards(std::optional<QString> contentId, std::optional<QString> contentUrl,
                                                   int pageIndex) {
    QPointer<SrsService> self(this);
    if (attempt_http::token(preferences_).isEmpty()) co_return SrsStartResult{0, QStringLiteral("no_token")};
    const Json body{{"contentId", contentId.value_or(QString()).toStdString()},
                    {"contentUrl", contentUrl ? Json(contentUrl->toStdString()) : Json(nullptr)},
                    {"pageIndex", pageIndex},
                    {"includeFlash", true}};
    try {
        auto request = attempt_http::post(attempt_http::apiUrl(QStringLiteral("/notes/srs/start")),
                                          attempt_http::jsonHeaders(preferences_), attempt_http::body(body), srs_service_detail::kStartMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) throw std::runtime_error("no reply in time");
        if (reply->statusCode != 200) co_return SrsStartResult{0, QStringLiteral("http_%1").arg(reply->statusCode)};
        const Json json = srs_service_detail::objectOf(*reply);
        SrsStartResult result{integer(json, "created").value_or(0), text(json, "reason")};
        // The cards exist on the server even if the service is gone, so the result is still
        // returned, without the shared state.
        if (!self) co_return result;
        // Adds up over several starts until dueCount sees a server count that covers the sum, or
        // clearStack resets it.
        if (result.created > 0) pendingCreated_ += result.created;
        raiseChanges();
        co_return result;
    } catch (const std::exception& e) {
        srs_service_detail::logFailure("startCards", e);
        co_return SrsStartResult{0, QStringLiteral("exception: ") + QString::fromUtf8(e.what())};
    }
}
