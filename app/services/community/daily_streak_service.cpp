#include "app/services/community/daily_streak_service.h"
#include <utility>
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QDate>
#include <QLoggingCategory>
#include <stdexcept>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/cache/account_http.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/progress/student_activity.h"

using namespace json_kit;

Q_LOGGING_CATEGORY(lcStreak, "pelskora.streak")

namespace {
// A JSON number truncated, 0 when absent; another kind fails the whole reading.
int countOf(const Json& j, const char* key) { return int(json_kit::integer(j, key).value_or(0)); }
}  // namespace

DailyStreakSnapshot DailyStreakSnapshot::fromJson(const Json& j) {
    DailyStreakSnapshot s;
    s.mcqsSolved = countOf(j, "mcqs_solved");
    s.mocksCompleted = countOf(j, "mocks_completed");
    s.notesPagesRead = countOf(j, "notes_pages_read");
    s.videosMinutes = countOf(j, "videos_minutes");
    s.studyMinutes = countOf(j, "study_minutes");
    s.currentStreakDays = countOf(j, "current_streak_days");
    s.longestStreakDays = countOf(j, "longest_streak_days");
    countOf(j, "today_correct");
    countOf(j, "today_answered");
    if (!valueAt(j, "today_accuracy").is_null()) s.todayAccuracy = countOf(j, "today_accuracy");
    const Json& q = valueAt(j, "quote");
    if (q.is_object()) s.quote = DailyQuote{textForm(valueAt(q, "text")), textForm(valueAt(q, "author")), textForm(valueAt(q, "style"))};
    return s;
}

DailyStreakService::DailyStreakService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {
    // The day's counts and the streak move with every piece of work, wherever it was done: the
    // cards that show them (the home's, under the page the work was done on) get the new snapshot.
    StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this] { markActivity(); });
    // The figures are one sign-in's: another token (a sign-in after an expired session may be
    // another student's) starts clean, and a reply to the old token is dropped.
    account_ = AccountHttp().account();
    connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, this, [this] {
        const QString account = AccountHttp().account();
        if (account == account_) return;
        const bool fromNobody = account_.isEmpty();
        account_ = account;
        // At a start the stored sign-in is read back after the service exists: nobody's figures
        // were held, and the ones kept on the device (tagged with their student) stand for a
        // first fetch that fails.
        if (fromNobody) forgetHeld();
        else forgetAccount();
    });
}

QCoro::Task<std::optional<DailyStreakSnapshot>> DailyStreakService::get(bool forceRefresh) {
    // Answered as a copy: a member handed to co_return as it is would be moved out of the cache.
    if (!forceRefresh && cached_ && cachedAtMs_ && Clock::nowMs() - *cachedAtMs_ < kCacheMs) co_return std::as_const(cached_);
    QPointer<DailyStreakService> self(this);
    if (inFlight_ && inFlightGeneration_ == generation_) {
        // Forced or not, a caller that comes meanwhile shares the answer of the fetch in flight.
        SignalWait shared(this, &DailyStreakService::fetchFinished);
        co_await shared;
        co_return self ? self->inFlightAnswer_ : std::nullopt;
    }
    const int generation = generation_;
    inFlight_ = true;
    inFlightGeneration_ = generation;
    std::optional<DailyStreakSnapshot> result;
    try {
        auto task = fetch();
        result = co_await std::move(task);
    } catch (...) {
        if (self && self->inFlightGeneration_ == generation) self->inFlight_ = false;
        throw;
    }
    if (!self) co_return result;
    if (generation != generation_) {
        // The student changed meanwhile: the answer is nobody's. The callers sharing it are let
        // go with none, unless a fetch for the new student has begun, whose answer they share.
        if (inFlightGeneration_ == generation) {
            inFlight_ = false;
            inFlightAnswer_.reset();
            emit fetchFinished();
        }
        co_return std::nullopt;
    }
    inFlight_ = false;
    inFlightAnswer_ = result;
    emit fetchFinished();
    co_return result;
}

void DailyStreakService::forgetAccount() {
    http_.preferences().remove(QString::fromLatin1(kLastKnownKey));
    forgetHeld();
}

void DailyStreakService::forgetHeld() {
    ++generation_;
    inFlightAnswer_.reset();
    cached_.reset();
    cachedAtMs_.reset();
    latest_.reset();
    emit snapshotChanged();
}

void DailyStreakService::markActivity() {
    cached_.reset();
    cachedAtMs_.reset();
    QPointer<DailyStreakService> self(this);
    startTask(QStringLiteral("DailyStreakService.markActivity"), [self]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto task = self->get(true);
        co_await std::move(task);
    });
}

QCoro::Task<std::optional<DailyStreakSnapshot>> DailyStreakService::fetch() {
    const std::optional<DailyStreakSnapshot> fallback = cached_;
    // No stored token: nothing to ask. An empty one is sent as it is (the server answers it).
    if (!http_.preferences().getString(QStringLiteral("token"))) co_return fallback;
    QPointer<DailyStreakService> self(this);
    const int generation = generation_;
    try {
        auto send = http_.send(PlatformRequest::get(QStringLiteral("/daily-streak"), 8000));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!self || self->generation_ != generation) co_return std::nullopt;
        if (!reply || reply->statusCode != 200) throw std::runtime_error(reply ? "status " + std::to_string(reply->statusCode) : "no reply");
        const Json j = PlatformHttp::objectOrData(*reply);
        if (!j.is_object()) throw std::runtime_error("reply is not a JSON object");
        const DailyStreakSnapshot snapshot = DailyStreakSnapshot::fromJson(j);
        cached_ = snapshot;
        cachedAtMs_ = Clock::nowMs();
        latest_ = snapshot;
        keepLastKnown(j);
        emit snapshotChanged();
        co_return snapshot;
    } catch (const std::exception& e) {
        qCDebug(lcStreak).noquote() << "DailyStreakService.get failed: " + QString::fromUtf8(e.what());
    }
    if (fallback || !self || self->generation_ != generation || latest_) co_return fallback;
    // Nothing fetched in this run (an offline start): the streak the server last gave this
    // student stands, rather than a "Start your streak today" after a day's work.
    const std::optional<DailyStreakSnapshot> known = lastKnown();
    if (known) {
        latest_ = known;
        emit snapshotChanged();
    }
    co_return known;
}

// The figures of the last successful fetch, kept across runs with the account and the day they
// were for.
void DailyStreakService::keepLastKnown(const Json& reply) {
    const Json kept{{"account", account_.toStdString()}, {"day", Clock::now().toLocalTime().date().toString(Qt::ISODate).toStdString()},
                    {"streak", reply}};
    http_.preferences().setString(QString::fromLatin1(kLastKnownKey), QString::fromStdString(kept.dump()));
}

// The kept figures as they stand today: on a later day the day's counts are nobody's and start
// at zero, and a streak whose last day was before yesterday has ended.
std::optional<DailyStreakSnapshot> DailyStreakService::lastKnown() const {
    const std::optional<QString> text = http_.preferences().getString(QString::fromLatin1(kLastKnownKey));
    if (!text) return std::nullopt;
    const Json kept = json_kit::parse(text->toStdString());
    if (!kept.is_object() || kept.value("account", std::string()) != account_.toStdString() || !kept.contains("streak")) return std::nullopt;
    DailyStreakSnapshot s;
    try {
        s = DailyStreakSnapshot::fromJson(kept["streak"]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const QDate day = QDate::fromString(QString::fromStdString(kept.value("day", std::string())), Qt::ISODate);
    const QDate today = Clock::now().toLocalTime().date();
    if (!day.isValid() || day > today) return std::nullopt;
    if (day == today) return s;
    DailyStreakSnapshot carried;
    carried.longestStreakDays = s.longestStreakDays;
    carried.currentStreakDays = day.daysTo(today) == 1 ? s.currentStreakDays : 0;
    carried.quote = s.quote;
    return carried;
}
