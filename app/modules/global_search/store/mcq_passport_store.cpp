/*
 * Loads the record of one MCQ as JSON, answers the page's questions from it, and runs the two
 * actions on it: toggling the bookmark and starting a practice. load() fills passport_, and until
 * it succeeds the derived texts fall back to empty or default values. The bookmark toggle writes
 * its expected result into that same record before the request is answered, then keeps or reverts
 * it. Outcomes of the actions leave as message() or openRoute() signals, while changed() asks for
 * a redraw.
 */
#include "app/modules/global_search/store/mcq_passport_store.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPassport, "pelskora.passport")

namespace {
namespace passport_detail {

// Strings are returned without JSON quotes and null becomes empty, so callers need only one
// emptiness test for a missing value.
QString textOfValue(const Json& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return json_kit::toQString(v.get<std::string>());
    return json_kit::textForm(v);
}

QString field(const std::optional<Json>& object, const char* key) {
    return object ? textOfValue(json_kit::valueAt(*object, key)) : QString();
}

}  // namespace passport_detail
}  // namespace

McqPassportStore::McqPassportStore(std::optional<QString> displayId, std::optional<QString> questionId, BookmarkToggle toggle,
                                   PlatformHttp http, QObject* parent)
    : QObject(parent), displayId_(std::move(displayId)), questionId_(std::move(questionId)), toggle_(std::move(toggle)),
      http_(std::move(http)) {}

// Returns a copy, so a caller's part stays valid when passport_ is edited or replaced later. A
// value that is not an object, null included, counts as absent.
std::optional<Json> McqPassportStore::part(const char* key) const {
    if (!passport_) return std::nullopt;
    const Json& v = json_kit::valueAt(*passport_, key);
    if (!v.is_object()) return std::nullopt;
    return v;
}

// The id the page was opened with wins over the loaded one, so the title is right before load()
// finishes and does not change afterwards.
QString McqPassportStore::title() const {
    if (displayId_ && !displayId_->isEmpty()) return *displayId_;
    const QString own = passport_detail::field(question(), "mcq_display_id");
    return own.isEmpty() ? QStringLiteral("MCQ") : own;
}

QString McqPassportStore::errorBookLine() const {
    const std::optional<Json> book = errorBook();
    if (!book) return {};
    const qint64 streak = json_kit::lenientInt(json_kit::valueAt(*book, "retry_streak"));
    // Only a JSON true counts; a number 1 or the text "true" does not. With retry_streak 2 and
    // is_graduated true the line reads "In Error Book — streak 2/3 · graduated".
    const bool graduated = json_kit::valueAt(*book, "is_graduated") == Json(true);
    return QStringLiteral("In Error Book — streak %1/3").arg(streak) + (graduated ? QStringLiteral(" · graduated") : QString());
}

// Empty means no badge: that is the answer for a missing thread and for a count of zero alike.
QString McqPassportStore::discussBadge() const {
    const std::optional<Json> t = thread();
    if (!t) return {};
    const qint64 posts = json_kit::lenientInt(json_kit::valueAt(*t, "post_count"));
    return posts > 0 ? QString::number(posts) : QString();
}

// Uses the ids of the loaded record, not those given to the constructor, and leaves out empty ones
// so that the receiver sees a missing key instead of a blank text.
QVariantMap McqPassportStore::discussionArguments() const {
    QVariantMap out;
    const QString qid = passport_detail::field(question(), "_id");
    const QString display = passport_detail::field(question(), "mcq_display_id");
    const QString thread = passport_detail::field(this->thread(), "_id");
    if (!qid.isEmpty()) out.insert(QStringLiteral("questionId"), qid);
    if (!display.isEmpty()) out.insert(QStringLiteral("mcqDisplayId"), display);
    if (!thread.isEmpty()) out.insert(QStringLiteral("discussionId"), thread);
    return out;
}

// Both sides are compared in text form. The emptiness test matters: without it, an option lacking
// a value would match a question lacking a correct option, since both read as empty.
bool McqPassportStore::isCorrect(const Json& option, const Json& question) {
    const QString correct = passport_detail::textOfValue(json_kit::valueAt(question, "correct_option"));
    return !correct.isEmpty() && passport_detail::textOfValue(json_kit::valueAt(option, "value")) == correct;
}

QCoro::Task<void> McqPassportStore::load() {
    QPointer<McqPassportStore> self(this);
    // Without a token no request is made; loading still ends, so the page does not wait forever.
    if (http_.token().isEmpty()) {
        loading_ = false;
        emit changed();
        co_return;
    }
    // Each id is sent only when present. With both, the query is questionId first, then
    // mcqDisplayId joined by "&"; with neither, the path carries no "?" at all.
    QStringList query;
    if (questionId_ && !questionId_->isEmpty()) query << QStringLiteral("questionId=") + PlatformHttp::q(*questionId_);
    if (displayId_ && !displayId_->isEmpty()) query << QStringLiteral("mcqDisplayId=") + PlatformHttp::q(*displayId_);
    PlatformRequest request = PlatformRequest::get(QStringLiteral("/v2/passport") + (query.isEmpty() ? QString() : QLatin1Char('?') + query.join('&')),
                                                   kTimeoutMs);
    request.retrying = false;
    // Stays empty on a timeout, an exception, a status other than 200, or a body without success
    // true and an object under data. All of these end the same way below, and a failed reload
    // therefore also clears the earlier record.
    std::optional<Json> data;
    try {
        auto sent = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(sent);
        if (reply && reply->statusCode == 200) {
            const Json body = json_kit::parse(reply->body);
            if (body.is_object() && json_kit::valueAt(body, "success") == Json(true) && json_kit::valueAt(body, "data").is_object())
                data = json_kit::valueAt(body, "data");
        }
    } catch (const std::exception& e) {
        qCDebug(lcPassport).noquote() << "passport load failed: " + QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    loading_ = false;
    passport_ = data;
    emit changed();
}

void McqPassportStore::toggleReveal() {
    revealed_ = !revealed_;
    emit changed();
}

// An object marks the question as bookmarked and a null as not bookmarked, since part() ignores
// nulls. Without a loaded record there is nothing to write into.
void McqPassportStore::setBookmark(Json value) {
    if (!passport_) return;
    (*passport_)["bookmark"] = std::move(value);
    emit changed();
}

// Shows the new state first and asks afterwards. For a question not yet bookmarked, was is false
// and now is true: a placeholder object is written at once, and a failure puts back null.
QCoro::Task<void> McqPassportStore::toggleBookmark() {
    const std::optional<Json> q = question();
    // A second tap is ignored until the first is answered, because each toggle derives its target
    // from the state the previous one left.
    if (!q || toggling_ || !toggle_) co_return;
    const QString questionId = passport_detail::field(q, "_id");
    const QString examId = passport_detail::field(q, "exam_id");
    if (questionId.isEmpty()) co_return;
    QPointer<McqPassportStore> self(this);
    const bool was = bookmark().has_value();
    const bool now = !was;
    // Set ahead of setBookmark(), whose changed() signal may run slots that call back into this
    // method.
    toggling_ = true;
    setBookmark(now ? Json{{"_id", "_optimistic"}} : Json());
    auto sent = toggle_(examId, now, questionId);
    const BookmarkToggleStatus status = co_await std::move(sent);
    if (!self) co_return;
    toggling_ = false;
    switch (status) {
    case BookmarkToggleStatus::done:
        emit message(now ? QStringLiteral("Bookmarked") : QStringLiteral("Bookmark removed"), 1000);
        break;
    case BookmarkToggleStatus::queued:
        // Kept as the student asked, and said to be waiting rather than sent.
        emit message(now ? QStringLiteral("Bookmark saved — it will sync when you're back online")
                         : QStringLiteral("Bookmark removal saved — it will sync when you're back online"),
                     3000);
        break;
    case BookmarkToggleStatus::failed:
        setBookmark(was ? Json{{"_id", "_was"}} : Json());
        emit message(QStringLiteral("Could not update bookmark — please retry."), 4000);
        break;
    }
    emit changed();
}

// Asks the server for a practice on this question and opens it by route. Needs a loaded question
// and a token, and runs one request at a time; practising_ is the guard.
QCoro::Task<void> McqPassportStore::startPractice() {
    const std::optional<Json> q = question();
    if (!q || practising_ || http_.token().isEmpty()) co_return;
    QPointer<McqPassportStore> self(this);
    practising_ = true;
    emit changed();
    emit message(QStringLiteral("Spinning up practice…"), 1000);
    // The ids go out as the JSON values they arrived as, not as texts, so their type is kept and a
    // missing one is not turned into an empty string.
    const Json body{{"questionId", json_kit::valueAt(*q, "_id")}, {"mcqDisplayId", json_kit::valueAt(*q, "mcq_display_id")}};
    PlatformRequest request = PlatformRequest::post(QStringLiteral("/v2/passport/practice"), PlatformHttp::encode(body), kTimeoutMs);
    request.retrying = false;
    std::optional<HttpReply> reply;
    // Fills the network message when no reply exists, which happens in two ways: send() gives back
    // nothing after a timeout, or it throws.
    QString failure;
    try {
        auto sent = http_.send(request);
        reply = co_await std::move(sent);
        if (!reply) failure = QStringLiteral("the request timed out");
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    // Cleared before the outcome is examined, so every early return below leaves the practice free
    // to be started again.
    practising_ = false;
    emit changed();
    if (!reply) {
        emit message(QStringLiteral("Network error: ") + failure, 4000);
        co_return;
    }
    if (reply->statusCode != 200) {
        emit message(QStringLiteral("Could not start practice — try opening from MCQ Bank."), 4000);
        co_return;
    }
    const Json answer = json_kit::parse(reply->body);
    // A 200 whose body cannot be read is a failure to report, not a silent stop.
    if (!answer.is_object()) {
        emit message(QStringLiteral("Could not start practice — try opening from MCQ Bank."), 4000);
        co_return;
    }
    // The request went through but was refused: the server's own text is shown when it sent one,
    // otherwise a general line.
    if (json_kit::valueAt(answer, "success") != Json(true)) {
        const QString error = passport_detail::textOfValue(json_kit::valueAt(answer, "error"));
        emit message(error.isEmpty() ? QStringLiteral("Failed to start.") : error, 4000);
        co_return;
    }
    const Json& data = json_kit::valueAt(answer, "data");
    // The type of data is tested before it is searched, and the id is taken in text form, whatever
    // JSON type the server used.
    const QString userExamId = data.is_object() ? passport_detail::textOfValue(json_kit::valueAt(data, "userExamId")) : QString();
    if (!data.is_object()) {
        emit message(QStringLiteral("Could not start practice — try opening from MCQ Bank."), 4000);
        co_return;
    }
    if (userExamId.isEmpty()) co_return;
    emit openRoute(QStringLiteral("practicetestExams"), QVariantMap{{"userexamId", userExamId},
                                                                    {"isPracticeExam", true},
                                                                    {"queNo", 0},
                                                                    {"fromPallete", false},
                                                                    {"type", QStringLiteral("topic")},
                                                                    {"isCustom", false},
                                                                    {"isAll", false}});
}
