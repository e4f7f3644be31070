/*
 * Answers several kinds of server-computed insight through one coroutine, load(). The getters only
 * pick a cache, an id and a path; load() tries the cache, then asks the server, parses the reply
 * and stores it. The invalidating methods both empty caches and raise the shared generation
 * counter, because a request already on its way would otherwise put an outdated answer back after
 * the caches were emptied.
 */
#include "app/services/practice/practice_ai_surfaces.h"

#include "app/services/practice/practice_log.h"

using namespace practice_insights;

PracticeAiSurfaces::PracticeAiSurfaces(PracticeOverviewService& overview, QObject* parent) : QObject(parent), overview_(&overview) {}

// The cache comes as a pointer to member, not a reference, so after the await it is reached
// through the guarded `self`. The id and path are taken by value because the coroutine can outlive
// the getter that called it.
template <typename Model>
QCoro::Task<Model> PracticeAiSurfaces::load(Cache<Model> PracticeAiSurfaces::*cache, QString id, bool force, QString path) {
    if (!overview_) co_return Model{};
    const AccountHttp http = overview_->http();
    const QString account = http.account();
    if (!force) {
        // `force` skips only this lookup; a forced answer is still stored for later calls.
        if (std::optional<Model> cached = (this->*cache).fresh(account, id)) co_return *cached;
    }
    if (account.isEmpty()) co_return Model{};
    QPointer<PracticeAiSurfaces> self(this);
    const quint64 generation = generation_;
    try {
        auto task = http.successObject(PlatformRequest::get(path), QString::number(generation));
        const std::optional<Json> body = co_await std::move(task);
        if (!body) co_return Model{};
        Model model = Model::fromJson(*body);
        // An answer that was overtaken is still returned to its caller, just not kept: asked at
        // generation 4 and back at 5, it skips the put. `self` is tested first, since this object
        // may have been destroyed during the await.
        if (self && self->generation_ == generation) (self->*cache).put(account, id, model);
        co_return model;
    } catch (const std::exception& e) {
        qCDebug(lcPractice).noquote() << "practice insight failed:" << e.what();
    }
    co_return Model{};
}

namespace {
QString examQuery(const char* path, const QString& examId) {
    return QLatin1String(path) + QStringLiteral("?exam_id=") + PlatformHttp::q(examId);
}
}  // namespace

QCoro::Task<practice_insights::ExamPrediction> PracticeAiSurfaces::getPrediction(QString examId, bool force) {
    const QString path = QStringLiteral("/student/exam/") + PlatformHttp::seg(examId) + QStringLiteral("/prediction");
    return load(&PracticeAiSurfaces::predictCache_, examId, force, path);
}

QCoro::Task<RelatedModulesResult> PracticeAiSurfaces::getRelatedModules(QString examId, bool force) {
    return load(&PracticeAiSurfaces::relCache_, examId, force, examQuery("/practice/related-modules", examId));
}

QCoro::Task<TestGap> PracticeAiSurfaces::getTestGap(QString examId, bool force) {
    return load(&PracticeAiSurfaces::gapCache_, examId, force, examQuery("/practice/test-gap", examId));
}

QCoro::Task<TimePattern> PracticeAiSurfaces::getTimePattern(QString examId, bool force) {
    return load(&PracticeAiSurfaces::timeCache_, examId, force, examQuery("/practice/time-pattern", examId));
}

QCoro::Task<DifficultyBreakdown> PracticeAiSurfaces::getDifficulty(QString examId, bool force) {
    return load(&PracticeAiSurfaces::diffCache_, examId, force, examQuery("/practice/difficulty", examId));
}

QCoro::Task<WeakConceptsResult> PracticeAiSurfaces::getWeakConcepts(QString examId, bool force) {
    return load(&PracticeAiSurfaces::weakCache_, examId, force, examQuery("/practice/weak-concepts", examId));
}

QCoro::Task<PracticeRecommendation> PracticeAiSurfaces::getRecommendation(QString examId, bool force) {
    return load(&PracticeAiSurfaces::recCache_, examId, force, examQuery("/practice/recommendation", examId));
}

QCoro::Task<TopicAccuracyMap> PracticeAiSurfaces::getTopicAccuracy(QString chapterId, bool force) {
    const QString path = QStringLiteral("/practice/topic-accuracy?subcategory_id=") + PlatformHttp::q(chapterId);
    return load(&PracticeAiSurfaces::topicAccCache_, chapterId, force, path);
}

void PracticeAiSurfaces::invalidateAi(const QString& examId) {
    predictCache_.remove(examId);
    relCache_.remove(examId);
    gapCache_.remove(examId);
    timeCache_.remove(examId);
    diffCache_.remove(examId);
    weakCache_.remove(examId);
    recCache_.remove(examId);
    topicAccCache_.remove(examId);
    // The counter is shared by all kinds and exams, so a reply in flight for another exam is not
    // cached either; its next reader has to ask again.
    ++generation_;
}

void PracticeAiSurfaces::invalidateAllTopicAccuracy() {
    topicAccCache_.clear();
    ++generation_;
    if (overview_) overview_->bumpTopicAccuracyVersion();
}

// Unlike invalidateAllTopicAccuracy(), this leaves the overview's counter alone.
void PracticeAiSurfaces::clearAll() {
    predictCache_.clear();
    relCache_.clear();
    gapCache_.clear();
    timeCache_.clear();
    diffCache_.clear();
    weakCache_.clear();
    recCache_.clear();
    topicAccCache_.clear();
    ++generation_;
}
