/*
 * Reads two server-computed facts about an exam, the cohort's scores and the student's weakest
 * topic, and supplies neutral answers for the cards and the attempt comparison. The cohort comes
 * through ExamInsightsService, the weakest topic through fetch; both use the account held in
 * http_. Static converters then turn the replies into the page's own types. A missing reply
 * becomes an empty optional, so callers need no error path for it.
 */
#include "app/modules/mock_catalogue/store/exam_detail_insights.h"

#include <QLoggingCategory>

#include "app/services/insights/exam_insights_service.h"

Q_LOGGING_CATEGORY(lcExamInsights, "app.mock_catalogue.insights")

using namespace json_kit;

namespace {
namespace exam_detail_insights_detail {
// The insight replies count in whole numbers; a real number is cut towards zero and anything
// else reads as 0.
qint64 wholeOf(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    return v.is_number() ? qint64(v.get<double>()) : 0;
}
}  // namespace exam_detail_insights_detail
}  // namespace

using namespace exam_detail_insights_detail;

ExamDetailInsights::ExamDetailInsights(AccountHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

QWidget* ExamDetailInsights::createCard(Card, const CardInput&, QWidget*) { return nullptr; }

// The available flag is passed on as it came: a filled result can still say the cohort's figures
// are not available, which differs from having no result at all.
ExamDetailInsights::CohortFacts ExamDetailInsights::cohortOf(const exam_insights::LeaderboardPreview& preview) {
    CohortFacts facts;
    facts.available = preview.available;
    facts.totalAttempts = preview.totalAttempts;
    facts.medianScore = preview.medianScore;
    facts.maxScore = preview.maxScore;
    return facts;
}

// A topic counts only when its name is neither null nor blank. A missing accuracy does not discard
// it: it reads as 0.
std::optional<ExamDetailInsights::WeakestTopic> ExamDetailInsights::weakestOf(const Json& reply) {
    const Json& weakest = valueAt(reply, "weakest_topic");
    if (!weakest.is_object()) return std::nullopt;
    const QString name = textForm(valueAt(weakest, "topic_name")).trimmed();
    if (name.isEmpty() || valueAt(weakest, "topic_name").is_null()) return std::nullopt;
    return WeakestTopic{name, wholeOf(weakest, "accuracy_pct")};
}

QCoro::Task<std::optional<Json>> ExamDetailInsights::fetch(QString examId, QString tail) {
    // The coroutine's own copy keeps the token check and the request on one account object,
    // independent of the member while the call is suspended.
    const AccountHttp http = http_;
    // Without an id there is no exam to put in the path, and without a token no signed-in student,
    // so no request is sent.
    if (examId.isEmpty() || http.token().isEmpty()) co_return std::nullopt;
    try {
        auto task = http.successObject(PlatformRequest::get(QStringLiteral("/student/exam/") + PlatformHttp::seg(examId) + tail, kTimeoutMs));
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        // An exception from the request or from awaiting it ends here as a debug line, and the
        // caller just gets no value.
        qCDebug(lcExamInsights).noquote() << "exam insight" << tail << "failed:" << e.what();
    }
    co_return std::nullopt;
}

// The insight service's own leaderboard preview, read as every other caller of it reads it.
QCoro::Task<std::optional<ExamDetailInsights::CohortFacts>> ExamDetailInsights::cohort(QString examId) {
    const ExamInsightsService service(http_.platform());
    auto load = service.fetchLeaderboardPreview(http_.token(), examId);
    const std::optional<exam_insights::LeaderboardPreview> preview = co_await std::move(load);
    if (!preview) co_return std::nullopt;
    co_return cohortOf(*preview);
}

QCoro::Task<std::optional<ExamDetailInsights::WeakestTopic>> ExamDetailInsights::weakestTopic(QString examId) {
    auto load = fetch(examId, QStringLiteral("/readiness"));
    const std::optional<Json> reply = co_await std::move(load);
    if (!reply) co_return std::nullopt;
    co_return weakestOf(*reply);
}

qsizetype ExamDetailInsights::comparableAttempts(const QList<exam_attempts_model::Attempt>&) const { return 0; }

// Completes at once without opening anything, in step with comparableAttempts answering 0.
QCoro::Task<void> ExamDetailInsights::compareAttempts(QWidget*, QList<exam_attempts_model::Attempt>, QString, bool) { co_return; }
