#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/modules/custom_module_home/store/builder_settings.h"
#include "app/modules/custom_module_home/store/pool_count.h"

struct CustomTestExamByTopicModel;

// The hand builder's state: the chosen chapters and topics, the filters and run settings, the
// module's size and the live count of matching questions. The count is asked of the server
// once edits have paused for 300 ms, and the last 24 selections are remembered, so stepping
// back and forth costs no request; only the newest request may write its answer.
class CustomModuleBuilderStore : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kPoolDebounceMs = 300;
    using PoolCounter = std::function<QCoro::Task<std::optional<Json>>(Json)>;
    using TopicLoader = std::function<QCoro::Task<QList<CustomTestTopicBySubCategoryModel>>(QString)>;
    using ExamLoader = std::function<QCoro::Task<QList<CustomTestExamByTopicModel>>(QString)>;

    // Null loaders use the API client.
    explicit CustomModuleBuilderStore(PoolCounter counter = {}, TopicLoader topics = {}, QObject* parent = nullptr);

    const PoolSelection& selection() const { return selection_; }
    const BuilderRunSettings& settings() const { return settings_; }
    const BuilderFilters& filters() const { return selection_.filters; }
    bool isChosen(const QString& chapterId) const;
    qint64 poolCount() const { return poolCount_; }
    bool poolCountLoading() const { return poolCountLoading_; }
    int targetQuestions() const { return targetQuestions_; }
    int targetMinutes() const { return targetMinutes_; }
    bool shuffle() const { return shuffle_; }
    bool topicsLoading() const { return topicsLoading_; }
    bool topicRefinementOpen() const { return topicRefinementOpen_; }
    const PoolCountMemory& memory() const { return memory_; }
    // Requests sent for the pool count so far (for the status line of tests and logs).
    int poolRequestsSent() const { return poolRequestsSent_; }

    // Chooses or unchooses a chapter; the chosen topics are cleared.
    void toggleChapter(const ChosenChapter& chapter);
    void toggleTopic(const QString& topicId);
    // Chooses every topic of the chapter, or clears them when all are chosen.
    void toggleTopicGroup(const QString& chapterId);
    void clearTopics();
    void setTopicRefinementOpen(bool open);
    void loadTopicsForSelectedChapters();

    void setHasImage(bool on);
    void setHasTable(bool on);
    void toggleDifficulty(const QString& key);
    void toggleSourceBook(const QString& key);
    void toggleQuestionType(const QString& key);
    void setAnswerState(const QString& state);
    void clearFilters();
    void removeStickyChip(const tune_summary::StickyChip& chip);
    // The history picker's choice (fires the answer-state and repeat-policy changes).
    void selectHistory(const QString& key);
    void setRepeatPolicy(const QString& policy);
    // Run settings that do not change the pool.
    void setRunSettings(const BuilderRunSettings& settings);
    void setTargetQuestions(double value);
    void setTargetMinutes(double value);
    void setShuffle(bool on);

    // Marks awarded and deducted by a marking preset.
    static std::pair<double, double> markingValues(const QString& preset);
    // The metadata filters of the create request; nothing when none is on.
    std::optional<Json> metadataFilters() const;
    // The create request for `name`, `description` (trimmed; a default when empty) and `exams`.
    ApiService::CustomTestRequest createRequest(const QString& name, const QString& description, const Json& exams) const;
    // The exams of the chosen chapters (narrowed to the chosen topics), each exam once, named
    // after the first topic that lists it. A failing chapter or topic is skipped.
    static QCoro::Task<Json> hydrateExams(QList<ChosenChapter> chapters, QStringList topicIds, TopicLoader topics, ExamLoader exams);

signals:
    // Any state change the page redraws on.
    void changed();

private:
    void schedulePoolCountRefresh();
    void recomputePoolFromTopics();
    void applyCount(qint64 n);
    void clampTargets(qint64 n);
    QCoro::Task<void> askPool(QString key, qint64 seq);
    QCoro::Task<void> loadTopics(QString key, int generation);

    PoolCounter counter_;
    TopicLoader topicLoader_;
    PoolSelection selection_;
    BuilderRunSettings settings_;
    qint64 poolCount_ = 0;
    bool poolCountLoading_ = false;
    qint64 poolCountSeq_ = 0;
    std::unique_ptr<QObject> poolTimer_;  // the pending delay; deleting it cancels the wait
    PoolCountMemory memory_;
    int poolRequestsSent_ = 0;
    int targetQuestions_ = 30;
    int targetMinutes_ = 30;
    bool shuffle_ = true;
    bool topicsLoading_ = false;
    bool topicRefinementOpen_ = false;
    QString topicsLoadedFor_;
    int topicsLoadGeneration_ = 0;
};
