#pragma once
// The analysis sections of the mock's details page below "Your Marks": topics, the overall
// ring, guesses, answer changes and the two spotlights. Each is built from the page's state and
// shows rank 1's block after the attempt's own while the comparison is on.
#include <QWidget>
#include <functional>

#include "app/models/exam_report.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_srength_model.h"
#include "app/modules/mock_report/store/mock_details_figures.h"
#include "app/modules/mock_report/store/mock_report_figures.h"

namespace mock_details_sections {

// What the sections read of the page.
struct DetailsState {
    std::optional<ReportByCategoryModel> report;
    std::optional<ExamReport> rankOne;
    bool comparing = false;
    mock_report_figures::TopicRows rows;
    QString selectedTopic;
    std::optional<mock_details_figures::TopicFigures> topic;
    std::optional<mock_details_figures::TopicFigures> rankTopic;
    QList<std::optional<ReportSrengthModel>> strength;
    double contentWidth = 0;  // the width the page gives its content
    // One picture in every section's tile, drawn in the accent (the test reports' award); empty:
    // each section's own.
    QString sectionPicture;
};

// "There's no content" text of an empty spotlight.
QString noContentText();

QWidget* topicSection(const DetailsState& state, std::function<void(QString)> onChoose, QWidget* parent);
// The overview's wide layout (figures on one line, no rank-1 block) past 600 pixels.
bool isWide(double contentWidth);
QWidget* overviewSection(const DetailsState& state, QWidget* parent);
QWidget* guessSection(const DetailsState& state, QWidget* parent);
QWidget* answerEvolveSection(const DetailsState& state, QWidget* parent);
// The chips open the strength–weakness graph of their topic.
QWidget* strengthSection(const DetailsState& state, QWidget* parent);
QWidget* weaknessSection(const DetailsState& state, QWidget* parent);

}  // namespace mock_details_sections

// One topic of the spotlights as a ring of its correct and incorrect shares, with its question
// count and a legend (page "strengthWeaknessGraph"). A strength entry wins over a weakness one.
class StrengthWeaknessGraph : public QWidget {
    Q_OBJECT
public:
    StrengthWeaknessGraph(std::optional<TopThreeCorrect> strength, std::optional<LastThreeIncorrect> weakness, QWidget* parent = nullptr);
    QString topicName() const { return topicName_; }
    QString totalText() const { return total_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildChart();

    QString topicName_;
    QString total_;
    std::optional<QString> correctShare_, incorrectShare_;
    QWidget* chartHolder_ = nullptr;
    bool chartDark_ = false;
};
