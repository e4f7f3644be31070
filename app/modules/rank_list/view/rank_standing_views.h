#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/mcq_exam_data.h"
#include "app/modules/rank_list/store/rank_standing.h"
#include "app/services/mock/rank_insights.h"

class QVariantAnimation;
class QVBoxLayout;
class RankPredictionService;
class UserScore;

// The trend of the student's past marks inside the hero card: a header with the change since the
// last attempt, a white line over a translucent area, and the first and the latest marks.
class AttemptsSparkline : public QWidget {
    Q_OBJECT
public:
    AttemptsSparkline(rank_standing::Trend trend, QWidget* parent = nullptr);
};

// The line of the trend (36 high): the area under it at 18 % white, the line in white, a dot
// with a faint ring on the latest mark. Marks above the scale top sit on the top edge.
class SparkPainter : public QWidget {
    Q_OBJECT
public:
    SparkPainter(QList<double> values, double maxValue, QWidget* parent = nullptr);
    // The points of the line on a canvas of `size` (tests).
    static QList<QPointF> points(const QList<double>& values, double maxValue, QSizeF size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> values_;
    double max_;
};

// The cohort card: participants, the top score and the average; above them, for a positive own
// score, the bar that places it on a scale from 0 to the top score next to the average.
QWidget* newCohortSummary(const QList<UserScore>& rows, std::optional<qint64> myScore, qint64 myRank, QWidget* parent);

// The bar of the cohort card: a tinted track from danger through warning to success, the
// average's marker, and the student's dot that slides in over 700 ms the first time it is shown.
class WhereYouStandBar : public QWidget {
    Q_OBJECT
public:
    WhereYouStandBar(qint64 minScore, qint64 topScore, qint64 avgScore, qint64 myScore, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {320, 26}; }
    QVariantAnimation* animation() const { return animation_; }
    // The dot's and the marker's left edges on a bar `width` wide at animation value t (0..1).
    double dotLeft(double width, double t) const;
    double markerLeft(double width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    qint64 top_, avg_, my_;
    QVariantAnimation* animation_;
};

// The mock report's insights have a card of this name too (the rank bands of one exam), so
// this one lives in the namespace of its header.
namespace rank_standing_views {

// The predicted-rank milestones for the student's score (projected onto the planner's 600-mark
// scale when the mock has another total). Hidden for a score below 1, a failed request or a
// plan without milestones; a small spinner card while it asks.
class RankImprovementCard : public QWidget {
    Q_OBJECT
public:
    // Asks the planner for a score on its 600-mark scale; nothing when it cannot answer.
    using PlanLoader = std::function<QCoro::Task<std::optional<ImprovementPlan>>(int score)>;
    RankImprovementCard(qint64 currentScore, qint64 totalMarks, PlanLoader loader, QWidget* parent = nullptr);
    // The loader of the app's rank-prediction service (none: the card hides).
    static PlanLoader serviceLoader(RankPredictionService* service);
    // A new score asks again; the plan for the score given last is the one that shows.
    void setScore(qint64 currentScore, qint64 totalMarks);
    // The own attempt's questions not answered right (wrong or skipped): the milestones shown are
    // those it can reach. Not set: every milestone within the scale's full marks.
    void setOpenQuestions(qint64 openQuestions);
    bool loading() const { return loading_; }
    bool failed() const { return failed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* planCard();

    qint64 score_, total_, open_ = -1;
    QList<ImprovementMilestone> reachable() const;
    PlanLoader loader_;
    std::optional<ImprovementPlan> plan_;
    bool loading_ = false, failed_ = false, started_ = false;
    // Each load takes the next number; only the latest one's answer is applied.
    quint64 generation_ = 0;
    QVBoxLayout* column_;
};

}  // namespace rank_standing_views
