/*
 * Keeps the state of the module builder and a pool count that follows it. A change that affects
 * the pool updates the selection, emits changed() and schedules a refresh, which takes the count
 * from memory or, after a delay, asks for it. Answers can come late, so the pool count and the
 * topic lists each carry a number that is compared again after the wait. Every new count also
 * clamps the question and minute targets. For the finished module, hydrateExams() collects the
 * exams and createRequest() turns them and the state into the request.
 */
#include "app/modules/custom_module_home/store/custom_module_builder_store.h"

#include <QLoggingCategory>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/models/custom_test_exam_by_topic_model.h"

Q_LOGGING_CATEGORY(lcModuleBuilder, "app.custom_module.builder")

namespace {

// Sorting makes the key independent of the order of choosing: B then A gives "A,B", as does A then
// B. The same text is handed to the topic loader as its list of ids.
QString builderStoreChapterKey(const PoolSelection& s) {
    QStringList ids;
    for (const ChosenChapter& c : s.chapters) ids << c.chapterId;
    std::sort(ids.begin(), ids.end());
    return ids.join(QLatin1Char(','));
}

Json builderStoreTextArray(const QStringList& list) {
    Json out = Json::array();
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

// The text of a caught error, whatever was thrown.
QString builderStoreErrorText(std::exception_ptr error) {
    // An exception_ptr can be looked into only by throwing it again; it must not be null here.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

CustomModuleBuilderStore::CustomModuleBuilderStore(PoolCounter counter, TopicLoader topics, QObject* parent)
    : QObject(parent), counter_(std::move(counter)), topicLoader_(std::move(topics)) {
    // An empty function falls back to the real service, so a caller can pass its own for either
    // one.
    if (!counter_) counter_ = [](Json body) { return ApiService().customTestPoolCount(std::move(body)); };
    if (!topicLoader_) topicLoader_ = [](QString ids) { return ApiService().customTestTopicBySubCategoryList(std::move(ids)); };
}

bool CustomModuleBuilderStore::isChosen(const QString& chapterId) const {
    return std::any_of(selection_.chapters.begin(), selection_.chapters.end(), [&](const ChosenChapter& c) { return c.chapterId == chapterId; });
}

void CustomModuleBuilderStore::toggleChapter(const ChosenChapter& chapter) {
    if (chapter.chapterId.isEmpty()) return;
    // Read before changed() is emitted, so a listener that opens or closes the refinement does not
    // alter the rest of this call.
    const bool refinementWasOpen = topicRefinementOpen_;
    auto& chapters = selection_.chapters;
    const auto it = std::find_if(chapters.begin(), chapters.end(), [&](const ChosenChapter& c) { return c.chapterId == chapter.chapterId; });
    if (it != chapters.end()) {
        // Gives a figure at once, before the refresh brings the real one. The count may already be
        // narrowed by filters, hence the floor: a pool of 30 less a chapter of 50 becomes 0, not
        // -20.
        poolCount_ = std::max<qint64>(0, poolCount_ - it->questionCount);
        chapters.erase(it);
    } else {
        chapters.append(chapter);
        poolCount_ += chapter.questionCount;
    }
    // std::clamp needs a lower bound not above the upper one, so an empty pool is handled apart.
    // With a pool of 20, a target of 50 becomes 20.
    targetQuestions_ = poolCount_ == 0 ? 1 : int(std::clamp<qint64>(targetQuestions_, 1, poolCount_));
    // Chosen topics and loaded groups belong to the previous set of chapters. The raised
    // generation makes loadTopics() drop an answer that is still on its way.
    selection_.topicIds.clear();
    selection_.topicsByChapter.clear();
    topicsLoadedFor_.clear();
    ++topicsLoadGeneration_;
    // A dropped load returns before it resets the loading flag, and without chapters no new load
    // follows that would do it.
    if (chapters.isEmpty()) topicsLoading_ = false;
    emit changed();
    if (refinementWasOpen && !chapters.isEmpty()) loadTopicsForSelectedChapters();
    schedulePoolCountRefresh();
}

void CustomModuleBuilderStore::toggleTopic(const QString& topicId) {
    // The estimate made from the topics shows at once; the scheduled refresh then replaces it.
    if (!selection_.topicIds.removeOne(topicId)) selection_.topicIds.append(topicId);
    recomputePoolFromTopics();
    schedulePoolCountRefresh();
}

void CustomModuleBuilderStore::toggleTopicGroup(const QString& chapterId) {
    QStringList ids;
    for (const auto& t : selection_.topicsByChapter.value(chapterId))
        if (!t.sId.value_or(QString()).isEmpty()) ids << *t.sId;
    // A group that is wholly chosen is cleared, any other is completed. With topics 1, 2, 3 and
    // only 2 chosen, all three end up chosen; a second call removes them. A group without usable
    // ids changes nothing in the choice.
    const bool all = !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&](const QString& id) { return selection_.topicIds.contains(id); });
    for (const QString& id : ids) {
        // Removing first keeps an id that was already chosen from being listed twice.
        selection_.topicIds.removeAll(id);
        if (!all) selection_.topicIds.append(id);
    }
    recomputePoolFromTopics();
    schedulePoolCountRefresh();
}

void CustomModuleBuilderStore::clearTopics() {
    selection_.topicIds.clear();
    recomputePoolFromTopics();
    schedulePoolCountRefresh();
}

void CustomModuleBuilderStore::setTopicRefinementOpen(bool open) {
    topicRefinementOpen_ = open;
    emit changed();
    // Groups that are already loaded are kept when the refinement is opened again; toggleChapter()
    // empties them when the chapters change.
    if (open && selection_.topicsByChapter.isEmpty()) loadTopicsForSelectedChapters();
}

void CustomModuleBuilderStore::loadTopicsForSelectedChapters() {
    if (selection_.chapters.isEmpty()) return;
    const QString key = builderStoreChapterKey(selection_);
    if (key == topicsLoadedFor_ && !selection_.topicsByChapter.isEmpty()) return;
    topicsLoading_ = true;
    emit changed();
    // The generation is passed by value, so the task remembers which set of chapters it was
    // started for.
    startTask(QStringLiteral("CustomModuleBuilder.loadTopics"), loadTopics(key, topicsLoadGeneration_));
}

QCoro::Task<void> CustomModuleBuilderStore::loadTopics(QString key, int generation) {
    // The store may be destroyed during the wait; the QPointer then turns null, while `this` would
    // dangle.
    QPointer<CustomModuleBuilderStore> self(this);
    QList<CustomTestTopicBySubCategoryModel> topics;
    bool ok = true;
    try {
        auto task = topicLoader_(key);
        topics = co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcModuleBuilder).noquote() << "topic load failed:" << e.what();
        ok = false;
    }
    // The pointer has to be tested first, since the generation is a member of the store.
    if (!self || generation != topicsLoadGeneration_) co_return;
    // After a failure topicsLoadedFor_ stays as it was, so a later call loads again.
    if (ok) {
        QHash<QString, QList<CustomTestTopicBySubCategoryModel>> groups;
        // Topics without a chapter id cannot be put in a group and are left out.
        for (const auto& t : topics)
            if (!t.subcategoryId.value_or(QString()).isEmpty()) groups[*t.subcategoryId].append(t);
        // Largest topics first; equal counts keep the order of the answer, and a missing count is
        // taken as 0.
        for (auto& list : groups)
            std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.questionCount.value_or(0) > b.questionCount.value_or(0); });
        selection_.topicsByChapter = groups;
        topicsLoadedFor_ = key;
    }
    topicsLoading_ = false;
    emit changed();
}

void CustomModuleBuilderStore::setHasImage(bool on) {
    selection_.filters.hasImage = on;
    emit changed();
    schedulePoolCountRefresh();
}
void CustomModuleBuilderStore::setHasTable(bool on) {
    selection_.filters.hasTable = on;
    emit changed();
    schedulePoolCountRefresh();
}
void CustomModuleBuilderStore::toggleDifficulty(const QString& key) {
    builder_options::toggle(selection_.filters.difficulty, key);
    emit changed();
    schedulePoolCountRefresh();
}
void CustomModuleBuilderStore::toggleSourceBook(const QString& key) {
    builder_options::toggle(selection_.filters.sourceBook, key);
    emit changed();
    schedulePoolCountRefresh();
}
void CustomModuleBuilderStore::toggleQuestionType(const QString& key) {
    builder_options::toggle(selection_.filters.questionType, key);
    emit changed();
    schedulePoolCountRefresh();
}
void CustomModuleBuilderStore::setAnswerState(const QString& state) {
    selection_.filters.answerState = state;
    emit changed();
    schedulePoolCountRefresh();
}
void CustomModuleBuilderStore::clearFilters() {
    // Only the filters are reset; a history choice held as repeat policy stays.
    selection_.filters = BuilderFilters{};
    emit changed();
    schedulePoolCountRefresh();
}
void CustomModuleBuilderStore::removeStickyChip(const tune_summary::StickyChip& chip) {
    selection_.filters = tune_summary::without(selection_.filters, chip);
    emit changed();
    schedulePoolCountRefresh();
}
void CustomModuleBuilderStore::selectHistory(const QString& key) {
    // The steps are worked out in full before the first setter changes the filters they were read
    // from. Each setter schedules a refresh of its own, and the later one makes the earlier one
    // stale.
    for (const auto& step : tune_summary::selectHistory(key, selection_.filters, settings_)) {
        if (step.field == tune_summary::HistoryStep::Field::answerState) setAnswerState(step.value);
        else setRepeatPolicy(step.value);
    }
}
void CustomModuleBuilderStore::setRepeatPolicy(const QString& policy) {
    // The policy is stored twice and both copies must agree: createRequest() reads the one in the
    // settings, while the pool count is asked for with the selection.
    settings_.repeatPolicy = policy;
    selection_.repeatPolicy = policy;
    emit changed();
    schedulePoolCountRefresh();
}

void CustomModuleBuilderStore::setRunSettings(const BuilderRunSettings& settings) {
    // Only the repeat policy narrows the pool, and it has its own intent.
    BuilderRunSettings next = settings;
    // Settings that differ in nothing but the repeat policy therefore count as unchanged, and no
    // signal goes out.
    next.repeatPolicy = settings_.repeatPolicy;
    if (next == settings_) return;
    settings_ = next;
    emit changed();
}

void CustomModuleBuilderStore::setTargetQuestions(double value) {
    // Without a pool there is no range to choose from, so the value is ignored. It is otherwise
    // rounded to the nearest whole number, 12.5 to 13, and listeners hear only of a real change.
    if (poolCount_ == 0) return;
    const int v = int(std::lround(value));
    if (v == targetQuestions_) return;
    targetQuestions_ = v;
    emit changed();
}
void CustomModuleBuilderStore::setTargetMinutes(double value) {
    if (poolCount_ == 0) return;
    const int v = int(std::lround(value));
    if (v == targetMinutes_) return;
    targetMinutes_ = v;
    emit changed();
}
void CustomModuleBuilderStore::setShuffle(bool on) {
    if (on == shuffle_) return;
    shuffle_ = on;
    emit changed();
}

// Minutes are capped at one per question: a count of 30 turns 50 questions and 45 minutes into 30
// and 30. An empty pool leaves 1 question and at most 5 minutes. Minutes are only lowered here, so
// a pool that grows again does not bring the former value back.
void CustomModuleBuilderStore::clampTargets(qint64 n) {
    targetQuestions_ = n == 0 ? 1 : int(std::clamp<qint64>(targetQuestions_, 1, n));
    const qint64 cap = n == 0 ? 5 : n;
    if (targetMinutes_ > cap) targetMinutes_ = int(cap);
}

void CustomModuleBuilderStore::applyCount(qint64 n) {
    poolCount_ = n;
    poolCountLoading_ = false;
    // Clamped before the signal, so listeners do not see a target above the new count.
    clampTargets(n);
    emit changed();
}

void CustomModuleBuilderStore::recomputePoolFromTopics() {
    poolCount_ = pool_count::localEstimate(selection_);
    clampTargets(poolCount_);
    emit changed();
}

void CustomModuleBuilderStore::schedulePoolCountRefresh() {
    // Every refresh makes a request already running stale: its answer is for another pool.
    ++poolCountSeq_;
    // Drops the context object of the previous delay. A request that is already past its delay is
    // caught by the sequence number in askPool().
    poolTimer_.reset();
    if (selection_.chapters.isEmpty()) {
        // Signals only when there is something to reset, as this path is also taken while nothing
        // is chosen.
        if (poolCount_ != 0 || poolCountLoading_) {
            poolCount_ = 0;
            poolCountLoading_ = false;
            emit changed();
        }
        return;
    }
    const QString key = pool_count::key(selection_);
    // A known count needs neither delay nor request; applyCount() also ends a loading state left
    // by an earlier refresh.
    if (const auto known = memory_.find(key)) return applyCount(*known);
    // During a run of quick changes the flag is already up, so it is not announced again.
    if (!poolCountLoading_) {
        poolCountLoading_ = true;
        emit changed();
    }
    poolTimer_ = std::make_unique<QObject>();
    const qint64 seq = poolCountSeq_;
    // Each change starts the delay anew, so several taps in a row lead to one request. Key and
    // number are copied and belong to the selection as it is now.
    Clock::singleShot(kPoolDebounceMs, poolTimer_.get(), [this, key, seq] {
        startTask(QStringLiteral("CustomModuleBuilder.poolCount"), askPool(key, seq));
    });
}

QCoro::Task<void> CustomModuleBuilderStore::askPool(QString key, qint64 seq) {
    QPointer<CustomModuleBuilderStore> self(this);
    // Equal numbers mean that no refresh was scheduled since, so the body built below from the
    // selection still matches the key.
    if (seq != poolCountSeq_) co_return;
    ++poolRequestsSent_;
    std::optional<Json> reply;
    try {
        auto task = counter_(pool_count::body(selection_));
        reply = co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcModuleBuilder).noquote() << "pool count failed:" << e.what();
    }
    // Tested again after the wait, the pointer first: a newer refresh may have started, and its
    // count must not be overwritten by this one.
    if (!self || seq != poolCountSeq_) co_return;
    // A failed request leaves the reply empty; then, or when no count can be read from it, the
    // local estimate stands in, so loading ends in either case.
    const qint64 n = pool_count::readCount(reply).value_or(pool_count::localEstimate(selection_));
    memory_.remember(key, n);
    applyCount(n);
}

// Returns the marks awarded and deducted, the deduction as a positive number. "none" gets the same
// values as "no_penalty", and any other key gets 4 and 1.
std::pair<double, double> CustomModuleBuilderStore::markingValues(const QString& preset) {
    if (preset == QLatin1String("none") || preset == QLatin1String("no_penalty")) return {1, 0};
    return {4, 1};
}

std::optional<Json> CustomModuleBuilderStore::metadataFilters() const {
    const BuilderFilters& f = selection_.filters;
    // Only filters that are on are written: pictures with the error book give has_image true and
    // answer_state "errored". With none on, the result is nullopt rather than an empty object.
    Json m = Json::object();
    if (f.hasImage) m["has_image"] = true;
    if (f.hasTable) m["has_table"] = true;
    if (!f.difficulty.isEmpty()) m["difficulty"] = builderStoreTextArray(f.difficulty);
    if (!f.sourceBook.isEmpty()) m["source_book"] = builderStoreTextArray(f.sourceBook);
    if (!f.questionType.isEmpty()) m["question_type"] = builderStoreTextArray(f.questionType);
    if (f.answerState != QLatin1String("all")) m["answer_state"] = f.answerState.toStdString();
    if (m.empty()) return std::nullopt;
    return m;
}

ApiService::CustomTestRequest CustomModuleBuilderStore::createRequest(const QString& name, const QString& description, const Json& exams) const {
    ApiService::CustomTestRequest r;
    QStringList subjectIds;
    Json subjects = Json::array(), chapters = Json::array();
    for (const ChosenChapter& c : selection_.chapters) {
        // Several chapters can share a subject, which is listed once, at its first chapter: two
        // chapters of one subject give one category and two subcategories.
        if (!subjectIds.contains(c.subjectId)) {
            subjectIds << c.subjectId;
            subjects.push_back({{"category_name", c.subjectName.toStdString()}, {"category_id", c.subjectId.toStdString()}});
        }
        chapters.push_back({{"subcategory_name", c.chapterName.toStdString()}, {"subcategory_id", c.chapterId.toStdString()}});
    }
    r.testName = name.trimmed();
    const QString d = description.trimmed();
    // A description of nothing but spaces counts as empty and gets the text with the number of
    // distinct subjects.
    r.description = d.isEmpty() ? QStringLiteral("Custom module · %1 subjects").arg(subjectIds.size()) : d;
    r.numberOfQuestions = targetQuestions_;
    r.timeDuration = QString::number(targetMinutes_);
    r.category = subjects;
    r.subcategory = chapters;
    // Stays empty even when topics are chosen; their ids travel in topicIds below.
    r.topic = Json::array();
    r.exam = exams;
    r.shuffle = shuffle_;
    r.questionOrder = settings_.questionOrder;
    r.repeatPolicy = settings_.repeatPolicy;
    r.timerMode = settings_.timerMode;
    r.perQuestionSeconds = settings_.perQuestionSeconds;
    r.negativeMarkingPreset = settings_.negativeMarkingPreset;
    const auto [awarded, deducted] = markingValues(settings_.negativeMarkingPreset);
    r.marksAwarded = awarded;
    r.marksDeducted = deducted;
    r.explanationMode = settings_.explanationMode;
    // From here on, fields are filled only when they differ from the plain case: no chosen topics,
    // the "fixed" mode and no challenge leave them untouched.
    if (!selection_.topicIds.isEmpty()) r.topicIds = selection_.topicIds;
    if (settings_.difficultyMode != QLatin1String("fixed")) r.difficultyMode = settings_.difficultyMode;
    if (settings_.challengeMode) {
        r.challengeMode = true;
        r.challengeSecondsPerQuestion = 30;
    }
    r.metadataFilters = metadataFilters();
    return r;
}

// Uses none of the store's members and takes its arguments by value, so they stay alive in the
// coroutine across every wait. The requests run one after another, which gives the exams the order
// of the chapters and their topics.
QCoro::Task<Json> CustomModuleBuilderStore::hydrateExams(QList<ChosenChapter> chapters, QStringList topicIds, TopicLoader topics, ExamLoader exams) {
    if (!topics) topics = [](QString id) { return ApiService().customTestTopicBySubCategoryList(std::move(id)); };
    if (!exams) exams = [](QString id) { return ApiService().customTestExamByTopicList(std::move(id)); };
    Json out = Json::array();
    QSet<QString> seen;
    // Anything that escapes the per-chapter and per-topic guards still keeps what was collected:
    // the module is made of the exams found so far.
    try {
    for (const ChosenChapter& chapter : chapters) {
        // A failure here costs the rest of this chapter only; the loop goes on with the next.
        try {
            auto topicTask = topics(chapter.chapterId);
            const QList<CustomTestTopicBySubCategoryModel> list = co_await std::move(topicTask);
            for (const auto& topic : list) {
                const QString topicId = topic.sId.value_or(QString());
                // An empty list of chosen topics means that every topic of the chapter is taken.
                if (topicId.isEmpty() || (!topicIds.isEmpty() && !topicIds.contains(topicId))) continue;
                // An inner guard of its own, so that one failing topic does not end the remaining
                // topics of the chapter.
                try {
                    auto examTask = exams(topicId);
                    const QList<CustomTestExamByTopicModel> examList = co_await std::move(examTask);
                    for (const auto& exam : examList) {
                        const QString examId = exam.sId.value_or(QString());
                        // An exam found under two topics is added once, under the name of the
                        // topic that came first.
                        if (examId.isEmpty() || seen.contains(examId)) continue;
                        seen.insert(examId);
                        out.push_back({{"exam_name", topic.topicName.value_or(QString()).toStdString()}, {"exam_id", examId.toStdString()}});
                    }
                } catch (const std::exception& e) {
                    qCDebug(lcModuleBuilder).noquote() << "exams of a topic failed:" << e.what();
                }
            }
        } catch (const std::exception& e) {
            qCDebug(lcModuleBuilder).noquote() << "topics of a chapter failed:" << e.what();
        }
    }
    } catch (...) {
        qCWarning(lcModuleBuilder).noquote() << "Hydrate exams failed: " << builderStoreErrorText(std::current_exception());
    }
    co_return out;
}
