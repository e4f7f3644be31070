#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "app/models/exam_attempts_model.h"
#include "app/services/cache/account_http.h"
#include "app/services/insights/exam_insight_models.h"

class QWidget;

// What a mock's own page shows of the insights the server computes for the exam. This plain
// service reads the two facts the catalogue needs itself (how the cohort scored, the student's
// weakest topic) and makes no insight cards; the mock-report module registers its own service of
// this type (a later registration of the type replaces this one) whose cards fill the page.
class ExamDetailInsights : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutMs = 30'000;

    // The page's insight cards, in the page's order; the last two belong to the attempt card.
    enum class Card {
        readiness,
        prediction,
        leaderboardPreview,
        strategy,
        rankImprovement,
        retakeRecommendation,
        progressAcrossAttempts,
        seriesProgress,
        attemptNarrative,
        sinceThisAttempt,
    };
    struct CardInput {
        QString examId;
        QString seriesId;    // the paper's category
        QString userExamId;  // the attempt (narrative)
        qint64 attemptNumber = 0;
        ExamAttemptsModel attempts;
        qint64 maxMarks = 0;  // per correct answer, as the paper gives it
    };
    // How the cohort has scored on the exam so far.
    struct CohortFacts {
        bool available = false;
        qint64 totalAttempts = 0;
        qint64 medianScore = 0;
        qint64 maxScore = 0;
    };
    // The topic of the exam the student is weakest in, from the question bank practice.
    struct WeakestTopic {
        QString name;
        qint64 accuracyPct = 0;
    };

    explicit ExamDetailInsights(AccountHttp http = AccountHttp(), QObject* parent = nullptr);

    // The card, or null when this program has none of that kind (the page leaves it out).
    virtual QWidget* createCard(Card card, const CardInput& input, QWidget* parent);
    // None when signed out, on any failure, or when the server says it is not successful.
    virtual QCoro::Task<std::optional<CohortFacts>> cohort(QString examId);
    virtual QCoro::Task<std::optional<WeakestTopic>> weakestTopic(QString examId);
    // How many of `attempts` a side-by-side comparison would take (0 here: the plain service has
    // no comparison, so the page offers none).
    virtual qsizetype comparableAttempts(const QList<exam_attempts_model::Attempt>& attempts) const;
    // Opens the comparison of `attempts` over `context`; completes when it closes.
    virtual QCoro::Task<void> compareAttempts(QWidget* context, QList<exam_attempts_model::Attempt> attempts, QString subtitle, bool declared);

    static CohortFacts cohortOf(const exam_insights::LeaderboardPreview& preview);
    static std::optional<WeakestTopic> weakestOf(const Json& reply);

private:
    QCoro::Task<std::optional<Json>> fetch(QString examId, QString tail);
    AccountHttp http_;
};
