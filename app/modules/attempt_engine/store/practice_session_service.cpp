/*
 * Talks to the server about practice sessions while keeping a JSON copy of each session in the
 * preferences. A good reply is cached by readReply before it is returned, and saveAnswer and
 * pauseSession later change that copy by reading, editing and rewriting it whole. Local writes
 * come first and the server is told afterwards, through the queue callback or by a direct POST.
 * Without a cached copy the local step is skipped, but the server is still told. Failed requests
 * are not thrown to the caller: they end as no session, a cached session or nothing.
 */
#include "app/modules/attempt_engine/store/practice_session_service.h"

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/attempt_engine/store/attempt_http.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/ignore_result.h"
#include "app/services/storage/box.h"
#include "app/services/storage/preferences.h"

// The preferences are held by reference and must outlive this object. The box comes from a
// function asked at each write, so it may be opened after construction. An empty `enqueue` is
// allowed and makes everything go out directly.
PracticeSessionService::PracticeSessionService(Preferences& preferences, std::function<Box*()> userProgressBox,
                                               Enqueue enqueue, QObject* parent)
    : QObject(parent), preferences_(preferences), userProgressBox_(std::move(userProgressBox)), enqueue_(std::move(enqueue)) {}

// Answers and pauses share this path. The queue gets it as it is, while sendDirect turns it into a
// full address.
QString PracticeSessionService::savePath(const QString& sessionId) {
    return "/practice-session/" + attempt_http::segment(sessionId) + "/save";
}

// ---- cache ----

std::optional<PracticeSession> PracticeSessionService::readLocal(const QString& sessionId) const {
    const std::optional<QString> text = preferences_.getString(QLatin1String(kCachePrefix) + sessionId);
    if (!text) return std::nullopt;
    try {
        return PracticeSession::fromJson(json_kit::parse(text->toStdString()));
    } catch (const std::exception&) {
        // A copy that no longer parses counts as not cached.
        return std::nullopt;
    }
}

// Replaces the whole stored copy, so a caller must pass a complete session and not just the
// changed fields.
void PracticeSessionService::saveLocal(const PracticeSession& session) {
    preferences_.setString(QLatin1String(kCachePrefix) + session.id, QString::fromStdString(session.toJson().dump()));
}

std::optional<PracticeSession> PracticeSessionService::findLocalForContent(const QString& contentId) const {
    std::optional<PracticeSession> best;
    for (const QString& key : preferences_.keys()) {
        // The preferences hold other keys too; only those with the cache prefix are sessions.
        if (!key.startsWith(QLatin1String(kCachePrefix))) continue;
        const std::optional<QString> text = preferences_.getString(key);
        if (!text) continue;
        // The try sits inside the loop so that one unreadable copy is passed over and the search
        // goes on.
        try {
            const PracticeSession s = PracticeSession::fromJson(json_kit::parse(text->toStdString()));
            if (s.contentId != contentId) continue;
            // On equal activity the session found first stays.
            if (!best || s.lastActiveAt.micros() > best->lastActiveAt.micros()) best = s;
        } catch (const std::exception&) {
        }
    }
    return best;
}

// ---- start and fetch ----

std::optional<PracticeSession> PracticeSessionService::readReply(const HttpReply& reply) {
    if (reply.statusCode != 200) return std::nullopt;
    const Json body = attempt_http::replyJson(reply);
    // Thrown and not returned as none, so that getModuleSession treats it like a failed request
    // and turns to the cache.
    if (body.is_discarded()) throw std::runtime_error("the reply is not JSON");
    const Json& data = json_kit::valueAt(body, "data");
    if (!data.is_object()) return std::nullopt;
    PracticeSession session = PracticeSession::fromJson(data);
    // Cached under the server's id before returning, because saveAnswer and pauseSession find the
    // session by that id.
    saveLocal(session);
    return session;
}

QCoro::Task<std::optional<PracticeSession>> PracticeSessionService::startSession(QString contentId, QString contentName,
                                                                                   Json questions) {
    // Anything but a list of questions is sent as an empty list.
    const Json body{{"content_id", contentId.toStdString()}, {"content_kind", "master_exam"},
                    {"content_name", contentName.toStdString()}, {"mode", "practice"},
                    {"questions", questions.is_array() ? questions : Json::array()}, {"device_id", ""}};
    try {
        auto request = resilient_http_shim::post(attempt_http::apiUrl(QStringLiteral("/practice-session/start")),
                                                 attempt_http::jsonHeaders(preferences_), attempt_http::body(body));
        const HttpReply reply = co_await std::move(request);
        co_return readReply(reply);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<PracticeSession>> PracticeSessionService::getModuleSession(QString contentId) {
    try {
        auto request = resilient_http_shim::get(attempt_http::apiUrl("/practice-session/module/" + attempt_http::segment(contentId)),
                                                attempt_http::jsonHeaders(preferences_));
        const HttpReply reply = co_await std::move(request);
        co_return readReply(reply);
    } catch (const std::exception&) {
        // Reached when the request throws and also when readReply does, as on a body of the wrong
        // shape. A plain 404 does not throw, so it gives none even if a copy is cached.
        co_return findLocalForContent(contentId);
    }
}

// ---- answers and pauses ----

void PracticeSessionService::writeLocalAnswer(const PracticeAnswer* row, const QString& sessionId, int questionIndex,
                                              const QString& option, bool isCorrect) {
    LocalAnswer answer;
    // Without a question id the index stands in: index 4 of session "s1" is stored under
    // "s1_idx:4". A later answer to that index still replaces the row.
    answer.questionId = row && !row->questionId.isEmpty() ? row->questionId : QStringLiteral("idx:%1").arg(questionIndex);
    answer.selectedOptionId = option;
    answer.isCorrect = isCorrect;
    answer.submittedAtMs = Clock::nowMs();
    answer.sessionId = sessionId;
    answer.attemptType = QStringLiteral("practice");
    // A failure here is logged and goes no further, so the answer still reaches the sending step
    // in saveAnswer.
    try {
        Box* box = userProgressBox_ ? userProgressBox_() : nullptr;
        if (!box) throw std::runtime_error("the box \"user_progress\" is not open");
        box->put(answer.compositeKey(), answer.toJson());
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[PracticeSession] LocalAnswer write failed: " + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> PracticeSessionService::saveAnswer(QString sessionId, int questionIndex, std::optional<QString> selectedOption,
                                                     bool isCorrect, int currentQuestionIndex) {
    const bool chosen = selectedOption.has_value();
    if (std::optional<PracticeSession> cached = readLocal(sessionId)) {
        PracticeAnswer fresh;
        fresh.questionIndex = questionIndex;
        PracticeAnswer* row = &fresh;  // a row the session lacks is worked on but not added
        for (PracticeAnswer& a : cached->answers) {
            // Rows are matched by their own index, not by their place in the list; the first match
            // is taken.
            if (a.questionIndex != questionIndex) continue;
            row = &a;
            break;
        }
        // Without a choice an earlier option and its moment are kept, so opening the explanation
        // of an answered question does not wipe the answer.
        if (chosen) {
            row->selectedOption = selectedOption;
            row->answeredAt = IsoInstant::now();
        }
        row->isCorrect = isCorrect;
        row->markedForReview = false;
        row->markedAsGuess = false;
        row->explanationViewed = true;
        cached->currentQuestionIndex = currentQuestionIndex;
        cached->lastActiveAt = IsoInstant::now();
        // Must follow the row's changes and precede the save, or the cached counts would lag one
        // answer behind.
        cached->recomputeCounts();
        saveLocal(*cached);
        // `row` may point into the cached answers, so the list must not grow or shrink between the
        // search above and this call.
        if (chosen) writeLocalAnswer(row, sessionId, questionIndex, *selectedOption, isCorrect);
    }
    Json answer{{"question_index", questionIndex}};
    // The key is absent, not null, when nothing was chosen.
    if (chosen) answer["selected_option"] = selectedOption->toStdString();
    answer["is_correct"] = isCorrect;
    answer["marked_for_review"] = false;
    answer["marked_as_guess"] = false;
    answer["explanation_viewed"] = true;
    const Json body{{"answers", Json::array({answer})}, {"current_question_index", currentQuestionIndex}};
    if (chosen && enqueue_) {
        // The replay queue sends it at once when online and keeps it otherwise; it is not also
        // sent directly, so the server gets each answer once.
        const QString key = QStringLiteral("ps:%1:q%2").arg(sessionId).arg(questionIndex);
        // Started but not awaited, so the caller never waits for the network. Question 4 of
        // session "s1" has the key "ps:s1:q4", and answering it again uses the same key.
        startTask(QStringLiteral("PracticeSession.queueAnswer"), ignoreResult(enqueue_(savePath(sessionId), key, body)));
    } else {
        // Taken when nothing was chosen or there is no queue; a failed send is then dropped, not
        // kept for later.
        startTask(QStringLiteral("PracticeSession.save"), sendDirect(sessionId, body));
    }
    // Nothing above awaits, so this statement is what makes the function a coroutine.
    co_return;
}

// The arguments are taken by value because the coroutine outlives the call that starts it. The
// reply's status is not looked at, and an error ends here.
QCoro::Task<void> PracticeSessionService::sendDirect(QString sessionId, Json body) {
    try {
        auto request = resilient_http_shim::post(attempt_http::apiUrl(savePath(sessionId)), attempt_http::jsonHeaders(preferences_),
                                                 attempt_http::body(body));
        co_await std::move(request);
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> PracticeSessionService::pauseSession(QString sessionId) {
    if (std::optional<PracticeSession> cached = readLocal(sessionId)) {
        // One reading of the clock serves both fields, so the pause and the last activity agree
        // exactly.
        const IsoInstant now = IsoInstant::now();
        cached->status = QStringLiteral("paused");
        cached->pausedAt = now;
        cached->lastActiveAt = now;
        saveLocal(*cached);
    }
    const Json body{{"answers", Json::array()}, {"status", "paused"}, {"touch_pause", true}};
    if (enqueue_) {
        // Queued like an answer, so a pause made offline reaches the server when it is back.
        const QString key = QStringLiteral("ps:%1:pause:%2").arg(sessionId).arg(Clock::nowMs());
        // The time in the key gives pauses at different moments different keys, unlike answers,
        // which share one per question. This call is awaited, so the pause has been handed to the
        // queue when the task completes.
        auto queued = enqueue_(savePath(sessionId), key, body);
        co_await std::move(queued);
    } else {
        auto send = sendDirect(sessionId, body);
        co_await std::move(send);
    }
}
