/*
 * Hands finished attempts in on the server, each kind by its own request, and keeps those that
 * must wait as a JSON list under one preference key. Holding adds a row stamped with the current
 * user's id; send() later flushes the attempt's queued answers, picks the request by the row's
 * kind and drops the row once the request succeeds. The list is read from the preferences afresh
 * on each access, so the one changing state in memory is sending_, which keeps an attempt from
 * being sent twice at once. The static hand-ins need no object and use a guarded pointer to one
 * just for holding.
 */
#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QPointer>

#include "app/api_service/api_service.h"
#include "app/core/task_starter.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/report_by_category_model.h"
#include "app/models/json_kit.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/account_data_registry.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"

// Wires in the real requests, all of them static functions; the constructor takes whatever backend
// it is given, so other functions can stand in for these.
HeldTestSubmissions::Backend HeldTestSubmissions::Backend::production() {
    Backend b;
    b.flushAnswers = &HeldTestSubmissions::flushAnswersOf;
    b.submit = &HeldTestSubmissions::submitOnServer;
    b.submitCustom = &HeldTestSubmissions::submitCustomOnServer;
    b.submitBookmark = &HeldTestSubmissions::submitBookmarkOnServer;
    return b;
}

// Passes -1, the value used here for a time that is not known. Held bank tests go this way when
// the production backend is used.
QCoro::Task<bool> HeldTestSubmissions::submitOnServer(QString userExamId) {
    auto submit = submitOnServerWithClock(std::move(userExamId), -1);
    co_return co_await std::move(submit);
}

// Success means that the call did not throw; the report it answers with is not looked at. The
// error is logged and becomes false, so a caller can keep the attempt and try again.
QCoro::Task<bool> HeldTestSubmissions::submitOnServerWithClock(QString userExamId, qint64 timeUsedSeconds) {
    if (userExamId.isEmpty()) co_return false;
    try {
        const ApiService api;
        auto submit = api.reportsByExam(userExamId, timeUsedSeconds);
        co_await std::move(submit);
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcTimedExam) << "submission not sent:" << e.what();
        co_return false;
    }
}

namespace {

// The custom report by submission, when it is the attempt's own (a reply of another attempt's
// counts as not handed in).
QCoro::Task<std::optional<CustomTestReportByCategoryModel>> customReportBySubmission(QString userExamId, qint64 timeUsedSeconds) {
    try {
        const ApiService api;
        auto submit = api.reportsByCustomTestExam(userExamId, timeUsedSeconds);
        CustomTestReportByCategoryModel report = co_await std::move(submit);
        // A reply that names no attempt is accepted; only a different, non-empty id is turned
        // down. Asked for "a7", a reply with "a7" or with no id counts, one with "b2" does not.
        if (report.userExamId && !report.userExamId->isEmpty() && *report.userExamId != userExamId) co_return std::nullopt;
        co_return report;
    } catch (const std::exception& e) {
        qCDebug(lcTimedExam) << "custom hand-in not sent:" << e.what();
        co_return std::nullopt;
    }
}

}  // namespace

// Makes the same request as handInCustomTest() but reduces the report to whether there was one,
// which is all send() needs to release the entry.
QCoro::Task<bool> HeldTestSubmissions::submitCustomOnServer(QString userExamId, qint64 timeUsedSeconds) {
    if (userExamId.isEmpty()) co_return false;
    auto submit = customReportBySubmission(userExamId, timeUsedSeconds);
    const std::optional<CustomTestReportByCategoryModel> report = co_await std::move(submit);
    co_return report.has_value();
}

// The holder may be destroyed while the flush runs: the QPointer is then null, nothing is kept and
// `held` stays false. When the flush leaves nothing waiting but the request itself fails, both
// flags are false and nothing is held here, so keeping the attempt is then up to the caller.
QCoro::Task<HeldTestSubmissions::CustomHandIn> HeldTestSubmissions::handInCustomTest(QPointer<HeldTestSubmissions> holder, QString userExamId,
                                                                                     QString testId, qint64 timeUsedSeconds) {
    CustomHandIn out;
    if (userExamId.isEmpty()) co_return out;
    auto flush = flushAnswersOf(userExamId);
    const int waiting = co_await std::move(flush);
    if (waiting > 0) {
        if (holder) holder->hold(userExamId, testId, HandIn::customTest, timeUsedSeconds);
        out.held = holder != nullptr;
        co_return out;
    }
    auto submit = customReportBySubmission(userExamId, timeUsedSeconds);
    out.report = co_await std::move(submit);
    out.handedIn = out.report.has_value();
    co_return out;
}

// The attempt's id serves only to refuse an empty one; the request names the kind, the test and
// the pool flag. A reply without a value counts as not handed in, just as an exception does.
QCoro::Task<bool> HeldTestSubmissions::submitBookmarkOnServer(QString userExamId, QString kind, QString testId, bool all) {
    if (userExamId.isEmpty()) co_return false;
    try {
        const ApiService api;
        auto read = api.getCustomAnalysisBookmark(kind, testId, all);
        const std::optional<McqExamData> attempts = co_await std::move(read);
        co_return attempts.has_value();
    } catch (const std::exception& e) {
        qCDebug(lcTimedExam) << "bookmark test hand-in not sent:" << e.what();
        co_return false;
    }
}

QCoro::Task<HeldTestSubmissions::CustomHandIn> HeldTestSubmissions::handInBookmarkTest(QPointer<HeldTestSubmissions> holder, QString userExamId,
                                                                                       QString kind, QString testId, bool all) {
    CustomHandIn out;
    if (userExamId.isEmpty()) co_return out;
    // The hand-in judges the answers the server has: the ones still queued go first.
    auto flush = flushAnswersOf(userExamId);
    const int waiting = co_await std::move(flush);
    if (waiting > 0) {
        // Kind and pool flag are stored with the entry because the later request cannot be rebuilt
        // from the attempt's id alone.
        if (holder) holder->holdBookmarkTest(userExamId, kind, testId, all);
        out.held = holder != nullptr;
        co_return out;
    }
    auto submit = submitBookmarkOnServer(userExamId, kind, testId, all);
    // `report` stays empty for this kind even on success, so callers must go by `handedIn`.
    out.handedIn = co_await std::move(submit);
    co_return out;
}

QString HeldTestSubmissions::customNotice() {
    return QStringLiteral("Submitted on this device. It is sent to the server as soon as it can be reached; "
                          "the test's attempts list it once the server has it.");
}

QString HeldTestSubmissions::notice() {
    return QStringLiteral("Submitted on this device. It is sent to the server as soon as it can be reached; "
                          "the test's page shows it as waiting until then.");
}

QCoro::Task<int> HeldTestSubmissions::flushAnswersOf(QString userExamId) {
    // The colons on both sides keep the id whole: ":12:" is not part of ":123:" or ":412:", so
    // another attempt's answers are not counted as this one's.
    const QString keyPart = QLatin1Char(':') + userExamId + QLatin1Char(':');
    OfflineQueue& queue = OfflineQueue::instance();
    if (queue.pendingCountMatching(keyPart) == 0) co_return 0;
    // A flush already on its way (the one a sign-in or a reconnection started) answers a second
    // one at once with nothing: its end is waited for, and then whatever it left is sent.
    while (queue.isFlushing()) {
        // The loop asks again after each wake, since another flush may have begun before this
        // coroutine resumed.
        SignalWait ended(&queue, &OfflineQueue::isFlushingChanged);
        co_await ended;
    }
    // The flush just waited for may have sent this attempt's answers too; then no second one is
    // started.
    if (queue.pendingCountMatching(keyPart) == 0) co_return 0;
    try {
        auto flush = OfflineQueue::instance().flush();
        co_await std::move(flush);
    } catch (const std::exception& e) {
        qCDebug(lcTimedExam) << "queue flush before a submission failed:" << e.what();
    }
    // The count is read again whether the flush succeeded or threw, so the result rests on what is
    // really left: of five answers with three sent before an error, the caller gets 2.
    co_return OfflineQueue::instance().pendingCountMatching(keyPart);
}

// The preferences are kept by reference and must outlive this object.
HeldTestSubmissions::HeldTestSubmissions(Preferences& preferences, Backend backend, QObject* parent)
    : QObject(parent), preferences_(preferences), backend_(std::move(backend)) {
    // Submissions waiting for their owner: a sign-out holds them (the preferences are cleared).
    AccountData data;
    data.store = QStringLiteral("held test submissions");
    data.heldPreferences = {QString::fromLatin1(kPreferenceKey)};
    AccountDataRegistry::declare(data);
    // The student signed in again after the server refused the sign-in: each goes now (its
    // answers first), also when no answer of it waits in the queue.
    connect(&SignInSession::instance(), &SignInSession::resumed, this, &HeldTestSubmissions::sendAll);
}

// Empty when no user id is stored. Entries are matched by comparing this text with the owner they
// were held under.
QString HeldTestSubmissions::owner() const { return preferences_.getString(QStringLiteral("user_id")).value_or(QString()); }

// Anything but an array gives an empty list, and rows that are no objects or lack an attempt id
// are skipped. add() and release() write back what this returns, so a skipped row does not survive
// the next change.
QList<HeldTestSubmissions::Entry> HeldTestSubmissions::entries() const {
    QList<Entry> out;
    const Json list = json_kit::parse(preferences_.getString(QString::fromLatin1(kPreferenceKey)).value_or(QString()).toStdString());
    if (!list.is_array()) return out;
    for (const Json& e : list) {
        if (!e.is_object()) continue;
        Entry entry{QString::fromStdString(e.value("user_exam_id", std::string())), QString::fromStdString(e.value("test_id", std::string())),
                    QString::fromStdString(e.value("owner_id", std::string()))};
        // A row without "hand_in", or with a word not listed here, keeps the default, a bank test;
        // write() leaves the field out for that kind.
        if (e.value("hand_in", std::string()) == "custom_test") entry.handIn = HandIn::customTest;
        if (e.value("hand_in", std::string()) == "bookmark_test") entry.handIn = HandIn::bookmarkTest;
        entry.kind = QString::fromStdString(e.value("kind", std::string()));
        entry.allSolve = e.value("all_solve", false);
        // Without a whole number here the entry keeps -1, the unknown time.
        if (const Json& used = json_kit::valueAt(e, "time_used_seconds"); used.is_number_integer()) entry.timeUsedSeconds = used.get<qint64>();
        if (!entry.userExamId.isEmpty()) out.append(entry);
    }
    return out;
}

// Replaces the whole stored list. The field names must match those entries() reads, and a field is
// left out where its default says the same: a bank test of unknown time is three ids, a custom
// test that ran 900 seconds adds "hand_in" and "time_used_seconds".
void HeldTestSubmissions::write(const QList<Entry>& entries) {
    Json list = Json::array();
    for (const Entry& e : entries) {
        Json row{{"user_exam_id", e.userExamId.toStdString()}, {"test_id", e.testId.toStdString()}, {"owner_id", e.ownerId.toStdString()}};
        if (e.handIn == HandIn::customTest) row["hand_in"] = "custom_test";
        if (e.handIn == HandIn::bookmarkTest) {
            row["hand_in"] = "bookmark_test";
            row["kind"] = e.kind.toStdString();
            row["all_solve"] = e.allSolve;
        }
        if (e.timeUsedSeconds >= 0) row["time_used_seconds"] = e.timeUsedSeconds;
        list.push_back(std::move(row));
    }
    preferences_.setString(QString::fromLatin1(kPreferenceKey), QString::fromStdString(list.dump()));
}

// The owner is taken at the moment of holding, so an entry stays with the student who sat the test
// when someone else signs in later.
void HeldTestSubmissions::hold(const QString& userExamId, const QString& testId, HandIn handIn, qint64 timeUsedSeconds) {
    add({userExamId, testId, owner(), handIn, timeUsedSeconds});
}

void HeldTestSubmissions::holdBookmarkTest(const QString& userExamId, const QString& kind, const QString& testId, bool all) {
    add({userExamId, testId, owner(), HandIn::bookmarkTest, -1, kind, all});
}

// The first entry of an attempt wins: holding it again changes neither its kind nor its time and
// emits nothing. The comparison ignores the owner, so an attempt id is in the list at most once.
void HeldTestSubmissions::add(Entry entry) {
    if (entry.userExamId.isEmpty()) return;
    QList<Entry> list = entries();
    for (const Entry& e : list)
        if (e.userExamId == entry.userExamId) return;
    list.append(std::move(entry));
    write(list);
    emit changed();
}

// Emits nothing itself; send() does so once the sending mark is cleared as well.
void HeldTestSubmissions::release(const QString& userExamId) {
    QList<Entry> list = entries();
    list.removeIf([&userExamId](const Entry& e) { return e.userExamId == userExamId; });
    write(list);
}

QStringList HeldTestSubmissions::heldFor(const QString& testId) const {
    QStringList ids;
    const QString me = owner();
    for (const Entry& e : entries())
        if (e.testId == testId && e.ownerId == me) ids.append(e.userExamId);
    return ids;
}

// Returns a copy, so send() can go on using it while the list on disk changes.
std::optional<HeldTestSubmissions::Entry> HeldTestSubmissions::entryOf(const QString& userExamId) const {
    const QString me = owner();
    for (const Entry& e : entries())
        if (e.userExamId == userExamId && e.ownerId == me) return e;
    return std::nullopt;
}

bool HeldTestSubmissions::isHeld(const QString& userExamId) const {
    const QString me = owner();
    for (const Entry& e : entries())
        if (e.userExamId == userExamId && e.ownerId == me) return true;
    return false;
}

// False also means that the attempt is not held or is already on its way, not just that sending
// failed. No co_await may come between the test of sending_ and the insert: two calls could then
// both pass the test and submit twice.
QCoro::Task<bool> HeldTestSubmissions::send(QString userExamId) {
    // The object can be destroyed during any wait below, so self is tested after each one before a
    // member is touched.
    QPointer<HeldTestSubmissions> self(this);
    if (!isHeld(userExamId) || sending_.contains(userExamId)) co_return false;
    // The server refused the sign-in: nothing goes until the student has signed in again (then
    // every held submission is tried).
    if (SignInSession::instance().holdsWrites()) co_return false;
    sending_.insert(userExamId);
    emit changed();
    bool sent = false;
    auto flush = backend_.flushAnswers(userExamId);
    const int waiting = co_await std::move(flush);
    if (!self) co_return false;
    if (waiting == 0) {
        // Looked up only now, after the flush, as the list may have changed during that wait.
        const std::optional<Entry> entry = entryOf(userExamId);
        if (entry && entry->handIn == HandIn::customTest && backend_.submitCustom) {
            auto submit = backend_.submitCustom(userExamId, entry->timeUsedSeconds);
            sent = co_await std::move(submit);
        } else if (entry && entry->handIn == HandIn::bookmarkTest && backend_.submitBookmark) {
            auto submit = backend_.submitBookmark(userExamId, entry->kind, entry->testId, entry->allSolve);
            sent = co_await std::move(submit);
        } else {
            auto submit = backend_.submit(userExamId);
            sent = co_await std::move(submit);
        }
        if (!self) co_return sent;
    }
    // The mark goes in either case, the entry only on success, so a failed one is there for the
    // next sendAll(). changed() comes last, when listeners can read both as settled.
    sending_.remove(userExamId);
    if (sent) release(userExamId);
    emit changed();
    co_return sent;
}

// Starts one task per entry and waits for none, so sends can overlap; flushAnswersOf() makes them
// take turns at the queue. The loop walks a list read once, which a release() in the meantime does
// not disturb.
void HeldTestSubmissions::sendAll() {
    const QString me = owner();
    for (const Entry& e : entries())
        if (e.ownerId == me && !sending_.contains(e.userExamId))
            startTask(QStringLiteral("HeldTestSubmissions.send"), [](QPointer<HeldTestSubmissions> self, QString id) -> QCoro::Task<void> {
                // The pointer and the id are parameters, not captures: a coroutine copies its
                // parameters into its frame, while captures would die with the lambda object at
                // the first suspension.
                if (!self) co_return;
                auto send = self->send(id);
                co_await std::move(send);
            }(this, e.userExamId));
}
