#pragma once
#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/modules/mcq_bank/store/chapter_rules.h"
#include "app/services/enrichment/illustration_lookup_service.h"

class McqStatusFilter;
class QVBoxLayout;

// The second level of the MCQ bank ("mcqbankchapter"): the topics of one chapter, each opening
// to the question papers that cover it, under a status filter with counts. A paper opens the
// per-test hub, which offers start, resume and review. The page fetches its topics and every
// topic's papers itself when first shown; "Try again" fetches them again.
class McqBankChapterScreen : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString subcategoryId;
        QString subcategoryName = QStringLiteral("Chapter");
        QString subjectName;
        QString initialTab = QStringLiteral("all");
        // Each value present is read as text; absent keys keep their defaults.
        static Args fromRoute(const QVariant& arguments);
    };

    explicit McqBankChapterScreen(Args args, QWidget* parent = nullptr);

    // `fresh`: the student's record changed, so the accuracies are asked of the server again and
    // not taken from the cache filled before the work.
    QCoro::Task<void> loadAll(bool fresh = false);
    void setFilter(chapter_rules::McqFilter filter);
    void toggleTopic(const QString& sid);
    void openExam(const TestExamPaperListModel& paper, const QString& topicSid);
    // Reads the chapter's accuracy per topic (forced after the student practised).
    QCoro::Task<void> hydrateTopicAccuracy(bool force);
    // The papers' cover images, looked up in one batch once the lists are in.
    QCoro::Task<void> loadExamIllustrations();
    const QHash<QString, IllustrationUrls>& illustrations() const { return illustrations_; }
    // Switches between the server's order and the AI priority order.
    void toggleSort();
    // The module card's tip button: opens the topic and, for "drill_wrong" and "take_test",
    // the paper the tip points at.
    void handleAiTipAction(const QString& action, const QString& topicSid);
    // "Solve topic-wide": a topic opens one attempt merging all its papers (remembered).
    void setUnifiedMode(bool on);
    bool unifiedMode() const { return unifiedMode_; }
    QCoro::Task<void> openUnifiedTopic(TestTopicModel topic);

    // "loading", "error", "empty", "filterEmpty" or "list".
    QString bodyState() const { return bodyState_; }
    static inline const QString kUnreadableTests = QStringLiteral("Some tests could not be read");
    QString error() const { return error_.value_or(QString()); }
    chapter_rules::McqFilter filter() const { return filter_; }
    const QList<TestTopicModel>& topics() const { return topics_; }
    // The topics in the order shown (AI priority when chosen and the accuracy is known).
    QList<TestTopicModel> displayTopics() const;
    // Whether the topic is listed under the current filter.
    bool listed(const TestTopicModel& topic) const;
    bool hasAccuracy() const { return accuracy_.has_value(); }
    // The topic sections shown (their headers are the buttons that open them).
    QList<QWidget*> topicHeaders() const { return topicHeaders_; }
    QList<QWidget*> paperCards() const { return paperCards_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildAppBar();
    void rebuild();
    void rebuildFilterBar();
    QWidget* buildBody();
    QWidget* buildList();
    QWidget* topicSection(const TestTopicModel& topic, const QList<TestExamPaperListModel>& shown, QWidget* parent);
    // The paper with its resume point where this device saved the practice left open: the
    // question it was on when the student left, as the paper's page and the paused cards say.
    TestExamPaperListModel withDevicePosition(TestExamPaperListModel paper) const;
    QWidget* message(const QString& icon, const QString& title, const QString& line, QWidget* parent);
    // The names of the topics whose tests could not be read, in the chapter's order.
    QStringList unreadTopicNames() const;

    Args args_;
    chapter_rules::McqFilter filter_ = chapter_rules::McqFilter::all;
    QList<TestTopicModel> topics_;
    chapter_rules::PapersByTopic papers_;
    QSet<QString> unreadTopics_;
    QSet<QString> expanded_;
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<practice_insights::TopicAccuracyMap> accuracy_;
    bool aiPriority_ = false;
    bool insightsShown_ = false;
    bool unifiedMode_ = false;
    std::optional<QString> openingTopic_;
    QHash<QString, IllustrationUrls> illustrations_;
    bool started_ = false;
    int generation_ = 0;

    QVBoxLayout* root_ = nullptr;
    QWidget* filterHolder_ = nullptr;
    McqStatusFilter* filterBar_ = nullptr;
    QWidget* body_ = nullptr;
    QString bodyState_ = QStringLiteral("loading");
    QList<QWidget*> topicHeaders_;
    QList<QWidget*> paperCards_;
};
