#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/trend_analysis_model.h"

class QComboBox;
class QVBoxLayout;

// The trend views of one exam series: one card per theme, each a header box and one row per
// exam of the list ("Exam 1", "Exam 2", … in list order) showing that exam's figures, or "Not
// Attempted" when the student did not sit it. Read-only views of the list they are given.
namespace trend_cards {

// A spotlight entry's accuracy with two decimals ("77.78%"); "—" without questions.
APP_EXPORT QString spotlightAccuracy(std::optional<qint64> correct, std::optional<qint64> total);
// The predicted rank range of an exam: the 2025 text, or the 2024 one when that is absent or
// empty, split at "-" into its low and high ends (the low end twice without a dash).
struct APP_EXPORT RankRange {
    QString low;
    QString high;
};
APP_EXPORT RankRange rankRange(const TrendAnalysisModel& exam);
// The marks as a whole number, any fraction dropped towards zero (152.75 → 152).
APP_EXPORT qint64 wholeMarks(const TrendAnalysisModel& exam);

APP_EXPORT QWidget* guess(const QList<TrendAnalysisModel>& exams, QWidget* parent);
APP_EXPORT QWidget* answerEvolve(const QList<TrendAnalysisModel>& exams, QWidget* parent);
APP_EXPORT QWidget* time(const QList<TrendAnalysisModel>& exams, QWidget* parent);
APP_EXPORT QWidget* strength(const QList<TrendAnalysisModel>& exams, QWidget* parent);
APP_EXPORT QWidget* weakness(const QList<TrendAnalysisModel>& exams, QWidget* parent);
// `progress` gives the fill of a rank text (the report's predicted-rank rule).
APP_EXPORT QWidget* predictiveRanking(const QList<TrendAnalysisModel>& exams, std::function<double(const QString&)> progress, QWidget* parent);
APP_EXPORT QWidget* marks(const QList<TrendAnalysisModel>& exams, QWidget* parent);

}  // namespace trend_cards

// "Topicwise Insights": a chooser of the first exam's topics and, for the chosen topic, each
// exam's correct, skipped and incorrect counts. The choice outlives a new list; rows always match
// by topic name.
class APP_EXPORT TopicWiseTrendWidget : public QWidget {
    Q_OBJECT
public:
    explicit TopicWiseTrendWidget(QList<TrendAnalysisModel> exams, QWidget* parent = nullptr);

    void setExams(QList<TrendAnalysisModel> exams);
    // The chosen topic's name; empty while none is chosen.
    QString selectedTopic() const { return selected_; }
    void choose(const QString& topic);
    QComboBox* chooser() const { return chooser_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QList<TrendAnalysisModel> exams_;
    QString selected_;
    QComboBox* chooser_;
    QVBoxLayout* rows_;
};
