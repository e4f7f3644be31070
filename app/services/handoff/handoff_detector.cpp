/*
 * Asks the platform whether another device has an activity to continue, announces the offer, and
 * turns an accepted one into a screen to open. A check filters the reply by switch, sign-in, age
 * and source device; the showing step then drops offers already shown or recently dismissed, using
 * the signature as the key. Dismissing updates that memory and reports it, while accepting reports
 * first and then maps the offer to a route with its arguments. The same device header goes on each
 * request. Failed reports are swallowed, so the local outcome does not depend on them.
 */
#include "app/services/handoff/handoff_detector.h"

#include <QUrl>

#include "app/helpers/clock.h"
#include "app/services/handoff/device_presence.h"
#include "app/services/handoff/handoff_log.h"
#include "app/services/storage/preferences.h"

// Defines the metatype code for both types in this one source file, so that other files can refer
// to it instead of each generating their own.
QT_IMPL_METATYPE_EXTERN(HandoffOffer)
QT_IMPL_METATYPE_EXTERN(HandoffDestination)

using namespace json_kit;

namespace {

QString dataText(const Json& data, const char* key, const QString& fallback = {}) {
    const Json& v = valueAt(data, key);
    // The fallback replaces only an absent or null value. An empty text is returned as it is, so
    // callers that need content test for emptiness themselves.
    return v.is_null() ? fallback : textForm(v);
}

// Keeps "not given" apart from "given but empty": an absent value becomes an invalid QVariant,
// where the helper above would give an empty text.
QVariant textOrNull(const Json& data, const char* key) {
    const Json& v = valueAt(data, key);
    return v.is_null() ? QVariant() : QVariant(textForm(v));
}

// A JSON number truncated, 0 when absent; another kind fails the whole reading.
qint64 wholeOf(const Json& j, const char* key) { return qint64(json_kit::integer(j, key).value_or(0)); }

// A value passed on in the kind it came in (a number stays a number, a text a text); 0 when absent.
QVariant asReceivedOrZero(const Json& data, const char* key) {
    const Json& v = valueAt(data, key);
    // Must come before the general number test, which integers pass as well: 42 stays a whole
    // number here, and 42.5 goes on as a double.
    if (v.is_number_integer()) return QVariant(v.get<qint64>());
    if (v.is_number()) return QVariant(v.get<double>());
    if (v.is_string()) return QVariant(QString::fromStdString(v.get<std::string>()));
    if (v.is_boolean()) return QVariant(v.get<bool>());
    return v.is_null() ? QVariant(0) : QVariant(textForm(v));
}

// The paused session an exam kind hands over, in the saved-session map form: where the other
// device stood, with no answers, times or device of its own, so that the attempt screen that
// opens next goes on from that question.
Json handedOverSession(const HandoffOffer& offer, const QString& session, const QString& examId) {
    const Json& d = offer.state.data;
    // The three exam kinds are the only callers, so whatever is neither practice nor test is the
    // mock exam.
    const char* kind = offer.state.type == HandoffType::mcqPractice ? "practice" : offer.state.type == HandoffType::mcqTest ? "test" : "mock";
    // One id fills both the session and the user exam keys. An offer with question_index 6 and
    // total_questions 20 gives a session standing at index 6 of 20, with zero time used. A count
    // of the wrong kind throws, and the exception passes through to the accepting coroutine.
    return Json{{"session_id", session.toStdString()},
                {"user_exam_id", session.toStdString()},
                {"session_type", kind},
                {"started_at", Clock::now().toUTC().toString(Qt::ISODateWithMs).toStdString()},
                {"paused_at", nullptr},
                {"last_resumed_at", nullptr},
                {"total_pause_duration_seconds", 0},
                {"total_time_limit_seconds", 0},
                {"elapsed_seconds", 0},
                {"wall_clock_elapsed_seconds", 0},
                {"current_question_index", wholeOf(d, "question_index")},
                {"total_questions", wholeOf(d, "total_questions")},
                {"answers", Json::array()},
                {"question_ids", Json::array()},
                {"mock_exam_id", examId.toStdString()},
                {"exam_name", dataText(d, "title").toStdString()},
                {"device_id", ""},
                {"last_save_timestamp", 0},
                {"save_version", 0}};
}

}  // namespace

QString HandoffOffer::signature() const {
    // Device, kind and session, joined by bars. A new session on the same device makes a new
    // signature and so counts as a new offer, while a moved page or question does not. A missing
    // session id leaves the last part empty.
    return sourceDeviceId + QLatin1Char('|') + handoff_type::valueName(state.type) + QLatin1Char('|') + state.sessionId.value_or(QString());
}

HandoffDetector::HandoffDetector(PlatformHttp http, Dependencies deps, QObject* parent)
    : QObject(parent), http_(std::move(http)), deps_(std::move(deps)) {
    // Normalised once here because the address check compares against a lower-cased host; an entry
    // with capitals or spaces would never match.
    for (QString& h : deps_.contentHosts) h = h.trimmed().toLower();
}

HttpHeaders HandoffDetector::headers() const { return deps_.presence ? deps_.presence->deviceHeader() : HttpHeaders(); }

QCoro::Task<void> HandoffDetector::postQuietly(QString path, Json body, qint64 timeoutMs) {
    PlatformRequest request = PlatformRequest::post(path, PlatformHttp::encode(body), timeoutMs);
    // Not repeated on failure: the report is best effort, and the accept path waits for it before
    // it opens anything.
    request.retrying = false;
    request.headers = headers();
    try {
        auto send = http_.send(request);
        co_await std::move(send);
    } catch (const std::exception&) {
        // The platform's answer changes nothing here.
    }
}

QCoro::Task<std::optional<HandoffOffer>> HandoffDetector::check() {
    // Compared with an explicit false so that a switch never set lets the check go on, in line
    // with its default of on.
    if (http_.preferences().getBool(QLatin1String(DevicePresence::kEnabledKey)) == std::optional<bool>(false)) co_return std::nullopt;
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        PlatformRequest request = PlatformRequest::get(QStringLiteral("/devices/active-session"), 3000);
        request.retrying = false;
        request.headers = headers();
        auto send = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) co_return std::nullopt;
        if (reply->statusCode != 200) {
            qCDebug(lcHandoff) << "[HANDOFF] active-session HTTP" << reply->statusCode;
            co_return std::nullopt;
        }
        Json body = parse(reply->body);
        // The reply may be bare or wrapped: {"handoff_state": …} and {"data": {"handoff_state":
        // …}} are read alike from here on.
        if (body.is_object() && !valueAt(body, "data").is_null()) body = body["data"];
        if (!body.is_object()) co_return std::nullopt;
        const Json& offered = valueAt(body, "handoff_state");
        if (offered.is_null()) {
            qCDebug(lcHandoff) << "[HANDOFF] active-session: no offer";
            co_return std::nullopt;
        }
        if (!offered.is_object()) co_return std::nullopt;
        // Every offer that arrives is logged, also one the checks below then set aside.
        const QString preview = textForm(valueAt(offered, "preview_text"));
        qCDebug(lcHandoff).noquote() << "[HANDOFF] OFFER from " + dataText(body, "device_name", HandoffOffer().deviceName) + " (" +
                                            dataText(body, "device_type", HandoffOffer().deviceType) + "): " +
                                            (preview.isEmpty() ? QStringLiteral("-") : preview);
        // Matches the word anywhere in the type and in any case. It has to look at the raw text,
        // before the type is turned into one of the known kinds.
        if (textForm(valueAt(offered, "type")).toLower().contains(QLatin1String("challenge"))) co_return std::nullopt;
        // A report older than 30 whole seconds is stale; one without a readable time counts as now.
        const QDateTime now = Clock::now();
        QDateTime at = QDateTime::fromString(textForm(valueAt(body, "timestamp")), Qt::ISODateWithMs);
        if (!valueAt(body, "timestamp").is_string() || !at.isValid()) at = now;
        // The division drops the remainder, so a report 30.9 s old still passes and one of 31 s
        // does not. A time ahead of this clock gives a negative age and passes.
        if (at.msecsTo(now) / 1000 > kFreshSeconds) co_return std::nullopt;
        HandoffOffer offer;
        offer.sourceDeviceId = dataText(body, "device_id");
        // Another window of this program on the same home is this device, not another one: its
        // heartbeat carries the same device id.
        if (deps_.presence && !offer.sourceDeviceId.isEmpty() && offer.sourceDeviceId == deps_.presence->deviceId()) {
            qCDebug(lcHandoff) << "[HANDOFF] active-session: this device's own";
            co_return std::nullopt;
        }
        offer.deviceName = dataText(body, "device_name", offer.deviceName);
        offer.deviceType = dataText(body, "device_type", offer.deviceType);
        // Left until the offer has passed the checks; if the reading throws, the catch below turns
        // it into no offer.
        offer.state = HandoffState::fromJson(offered);
        co_return offer;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

bool HandoffDetector::shouldSuppress(const HandoffOffer& offer) const {
    const QString sig = offer.signature();
    // Holds without a time limit, so the 25 s checks do not bring up the same offer again while it
    // is the one last shown.
    if (lastShown_ == sig) return true;
    // After a dismissal the same signature stays quiet until the hold time has passed; at exactly
    // that age it may show again. Another signature is not held back.
    return lastDismissed_ == sig && lastDismissedAtMs_ && Clock::nowMs() - *lastDismissedAtMs_ < kDismissHoldMs;
}

void HandoffDetector::markDismissed() {
    // Takes the signature last shown, so this must run before it is cleared. The clearing then
    // matters too: left in place, it would suppress the offer for good and the hold time would
    // have no effect.
    lastDismissed_ = lastShown_;
    lastDismissedAtMs_ = Clock::nowMs();
    lastShown_.reset();
}

QCoro::Task<void> HandoffDetector::checkAndShow() {
    // One check at a time. A timer and a return to the foreground can ask together, and two
    // replies with the same offer would otherwise both reach the showing step.
    if (inFlight_) co_return;
    inFlight_ = true;
    QPointer<HandoffDetector> self(this);
    auto task = check();
    const std::optional<HandoffOffer> offer = co_await std::move(task);
    // The object may have been destroyed during the wait, so no member is touched before this
    // test.
    if (!self) co_return;
    // Cleared before anything is announced, so a slot that asks for another check is not turned
    // away.
    inFlight_ = false;
    if (!offer || shouldSuppress(*offer)) co_return;
    // Recorded before the signal: a check started from within a slot already finds this offer
    // suppressed. The local session is asked for only now, so it is current when the offer shows.
    markShown(*offer);
    emit offerToShow(*offer, deps_.localSession ? deps_.localSession() : std::nullopt);
}

QCoro::Task<void> HandoffDetector::dismiss(HandoffOffer offer) {
    // Comes before the sign-in test and the request, so the dismissal holds on this computer even
    // when nothing can be sent.
    markDismissed();
    if (http_.token().isEmpty()) co_return;
    auto post = postQuietly(QStringLiteral("/devices/handoff-dismiss"),
                            Json{{"source_device_id", offer.sourceDeviceId.toStdString()},
                                 {"dismissed_at", Clock::now().toUTC().toString(Qt::ISODateWithMs).toStdString()}},
                            3000);
    co_await std::move(post);
}

QCoro::Task<void> HandoffDetector::accept(HandoffOffer offer) {
    if (http_.token().isEmpty()) co_return;
    QPointer<HandoffDetector> self(this);
    const Json body{{"target_device_id", deps_.presence ? deps_.presence->deviceId().toStdString() : std::string()},
                    {"source_device_id", offer.sourceDeviceId.toStdString()},
                    {"handoff_type", handoff_type::apiName(offer.state.type).toStdString()},
                    {"session_id", offer.state.sessionId ? Json(offer.state.sessionId->toStdString()) : Json()}};
    // A failed report does not stop the reopening.
    auto post = postQuietly(QStringLiteral("/devices/handoff-accept"), body, 5000);
    // The report is awaited first, so a slow platform can delay the opening by up to its 5 s
    // timeout.
    co_await std::move(post);
    if (!self) co_return;
    try {
        // Nothing comes back when an exam offer carries no id, and that is announced as a failed
        // opening. The device name is added here because the mapping does not fill it in.
        std::optional<HandoffDestination> destination = destinationFor(offer);
        if (destination) destination->deviceName = offer.deviceName;
        if (destination) emit openRequested(*destination);
        else emit openFailed(offer.deviceName);
    } catch (const std::exception&) {
        // A count that is not a number: nothing opens.
    }
}

bool HandoffDetector::contentHostAllowed(const QString& address) const {
    const QUrl url(address);
    // The host must equal a listed one: with "cdn.example" listed, "a.cdn.example" is refused.
    // Other schemes such as "file" are refused whatever the host, and an empty list refuses every
    // address.
    return (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) && deps_.contentHosts.contains(url.host().toLower());
}

std::optional<HandoffDestination> HandoffDetector::destinationFor(const HandoffOffer& offer) const {
    const Json& d = offer.state.data;
    // Exam offers without an exam id of their own use the session id of the state instead.
    const QString examId = dataText(d, "exam_id", offer.state.sessionId.value_or(QString()));
    // Arguments are named as each target route expects them, so the same value may appear as
    // "topicId" in one case and "topic_name" beside it. Where a needed id is missing, most kinds
    // open their home screen, while the exam kinds open nothing.
    switch (offer.state.type) {
    case HandoffType::mcqPractice:
    case HandoffType::mcqTest:
    case HandoffType::mockExam: {
        if (examId.isEmpty()) return std::nullopt;
        HandoffDestination dest{QStringLiteral("ShowTestScreen"), QVariantMap{{"id", examId}, {"type", "topic"}, {"autoResume", true}}, {}};
        // Looks only in the offer's data. Without either id the exam still opens, but with no
        // session handed over.
        const QString session = dataText(d, "session_id", dataText(d, "user_exam_id"));
        if (!session.isEmpty()) dest.resumeSession = handedOverSession(offer, session, examId);
        return dest;
    }
    case HandoffType::notesReading: {
        const QString content = dataText(d, "content_id");
        const QString pdf = dataText(d, "pdf_url");
        // All three are needed to open the document; if one fails, the student lands on the notes
        // overview instead.
        if (content.isEmpty() || pdf.isEmpty() || !contentHostAllowed(pdf)) return HandoffDestination{QStringLiteral("notescategory"), {}, {}};
        // The reader's own route and keys: "contentUrl" is the document's address, the names
        // go under their snake-case keys, and "fromBrain" off keeps its end-of-reading recall
        // prompt away.
        return HandoffDestination{QStringLiteral("notesreadview"),
                                  QVariantMap{{"contentUrl", pdf},
                                              {"titleId", dataText(d, "title_id", content)},
                                              {"contentId", content},
                                              {"title", dataText(d, "title", QStringLiteral("Notes"))},
                                              {"topic_name", dataText(d, "topic_name")},
                                              {"category_name", dataText(d, "category_name")},
                                              {"subcategory_name", dataText(d, "subcategory_name")},
                                              {"topicId", textOrNull(d, "topic_id")},
                                              {"categoryId", textOrNull(d, "category_id")},
                                              {"subcategoryId", textOrNull(d, "subcategory_id")},
                                              {"isDownloaded", valueAt(d, "is_downloaded") == Json(true)},
                                              // the reader counts pages from 1, the offer from 0
                                              {"pageNo", wholeOf(d, "page_number") + 1},
                                              {"fromBrain", false}},
                                  {}};
    }
    case HandoffType::videoWatching: {
        // A video address from another device plays only from the platform's content hosts.
        const QString video = dataText(d, "video_url");
        const QString hls = dataText(d, "hls_url");
        // A refused address becomes empty and the screen still opens with the title, the position
        // and the ids. The stream address below is judged separately, so one may remain when the
        // other is dropped.
        const QString safeVideo = video.isEmpty() || contentHostAllowed(video) ? video : QString();
        const QString safeHls = hls.isEmpty() || contentHostAllowed(hls) ? hls : QString();
        return HandoffDestination{QStringLiteral("videoplaydetail"),
                                  QVariantMap{{"titleId", textOrNull(d, "video_id")},
                                              {"topicId", valueAt(d, "topic_id").is_null() ? textOrNull(d, "video_id") : textOrNull(d, "topic_id")},
                                              {"title", dataText(d, "title", QStringLiteral("Video"))},
                                              {"pauseTime", asReceivedOrZero(d, "timestamp_seconds")},
                                              {"videoPlayUrl", safeVideo},
                                              {"videoUrl", safeVideo},
                                              {"hlsLink", safeHls},
                                              {"topic_name", textOrNull(d, "topic_name")},
                                              {"category_name", textOrNull(d, "category_name")},
                                              {"subcategory_name", textOrNull(d, "subcategory_name")},
                                              {"categoryId", textOrNull(d, "category_id")},
                                              {"subcategoryId", textOrNull(d, "subcategory_id")},
                                              {"thumbnail", textOrNull(d, "thumbnail")},
                                              {"contentId", textOrNull(d, "content_id")}},
                                  {}};
    }
    case HandoffType::vozazaSession:
        return HandoffDestination{QStringLiteral("vozazasession"), {}, {}};
    case HandoffType::flashcardStudy:
        return HandoffDestination{QStringLiteral("flashcardshome"), {}, {}};
    case HandoffType::customModule: {
        // Read first because it decides the route: the detail screen needs an id, and without one
        // the list of modules opens.
        const QString module = dataText(d, "module_id");
        if (module.isEmpty()) return HandoffDestination{QStringLiteral("custommodulehome"), {}, {}};
        return HandoffDestination{QStringLiteral("CustomModuleDetailScreen"),
                                  QVariantMap{{"moduleId", module},
                                              {"moduleName", dataText(d, "module_name", QStringLiteral("Module"))},
                                              {"numberOfQuestions", wholeOf(d, "number_of_questions")},
                                              {"timeDuration", dataText(d, "time_duration")},
                                              {"questionOrder", textOrNull(d, "question_order")},
                                              {"timerMode", textOrNull(d, "timer_mode")},
                                              {"explanationMode", textOrNull(d, "explanation_mode")}},
                                  {}};
    }
    case HandoffType::errorBookReview:
        // Uses fixed arguments and reads nothing from the offer, so the other device's place in
        // the review is not carried over.
        return HandoffDestination{QStringLiteral("ErrorBookScreen"),
                                  QVariantMap{{"scopeKind", "all"}, {"scopeId", QString()}, {"subtitle", "Mock Exam"}, {"showScopeToggle", true}},
                                  {}};
    case HandoffType::duzeriChat: {
        const QString chat = dataText(d, "chat_id");
        // Without a chat id there is no conversation to open, so the chat's home is shown.
        if (chat.isEmpty()) return HandoffDestination{QStringLiteral("duzeriHome"), {}, {}};
        return HandoffDestination{QStringLiteral("duzeriChat"), QVariantMap{{"chat_id", chat}}, {}};
    }
    case HandoffType::globalSearch:
        // A missing query opens the search with an empty text.
        return HandoffDestination{QStringLiteral("globalSearch"), QVariantMap{{"initialQuery", dataText(d, "query")}}, {}};
    case HandoffType::solutionReview:
        // Opens even when the exam id is missing, which then goes on as an empty text; only the
        // title and the mode have defaults of their own.
        return HandoffDestination{QStringLiteral("attemptrevision"),
                                  QVariantMap{{"userExamId", dataText(d, "user_exam_id")},
                                              {"examTitle", dataText(d, "exam_title", QStringLiteral("Attempt revision"))},
                                              {"type", dataText(d, "type")},
                                              {"mode", dataText(d, "mode", QStringLiteral("errorBook"))}},
                                  {}};
    }
    // Reached only by a value outside the listed kinds, and handled by the caller like an offer
    // that cannot be opened.
    return std::nullopt;
}
