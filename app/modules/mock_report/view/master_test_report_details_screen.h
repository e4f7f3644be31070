#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/mock_report/store/mock_details_figures.h"
#include "app/modules/mock_report/store/mock_report_args.h"
#include "app/modules/mock_report/store/mock_report_figures.h"

class MockReportFeed;
class CustomButton;
class QStackedLayout;
class QVBoxLayout;

// The detailed analytics of one finished mock attempt (route "mastertestreportdetailsscreen"):
// the compare button, the predicted ranks, the marks, each in a folding section, with rank 1's
// figures under the attempt's own while the comparison is on. On creation it loads the topic rows
// with the predicted ranks for the attempt's marks, then the strength report, one after the other;
// while the app-wide feed loads only the loading view shows between the bars.
class MasterTestReportDetailsScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "mastertestreportdetailsscreen";

    explicit MasterTestReportDetailsScreen(MockReportArgs args, QWidget* parent = nullptr);

    const MockReportArgs& args() const { return args_; }
    bool comparing() const { return comparing_; }
    bool showingLoading() const;
    const mock_report_figures::TopicRows& topicRows() const { return rows_; }
    QString selectedTopic() const { return selectedTopic_; }

    // The topic chooser: the first row of that name, and rank 1's while comparing.
    void chooseTopic(const QString& name);

    // "Compare with Rank 1" / "Reset": flips the flag; turning it on loads rank 1's report again.
    void toggleCompare();
    // The app bar's arrow: the mock report categories open over this page.
    void requestBack();
    // The report bar's "Retake".
    QCoro::Task<void> retake();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The sections' holder resized across the wide/narrow line: the sections are drawn again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> openingLoad();
    void render();
    void rebuildSections();
    // The width the sections are laid out in.
    int contentWidth() const;
    QWidget* seriesAnalysisButton(QWidget* parent);
    QWidget* predictiveSection(QWidget* parent);
    QWidget* marksSection(QWidget* parent);

    MockReportArgs args_;
    QPointer<MockReportFeed> feed_;
    mock_report_figures::TopicRows rows_;
    bool comparing_ = false;
    QString selectedTopic_;
    std::optional<mock_details_figures::TopicFigures> topic_, rankTopic_;
    bool started_ = false;
    QStackedLayout* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* contentPage_ = nullptr;
    QVBoxLayout* sections_ = nullptr;
    bool wideLayout_ = false;      // the layout the sections were last drawn in
    bool relayoutQueued_ = false;  // a redraw for a new width is on its way
};

// The predicted ranks of one prediction map (the five years in their fixed order, those without
// a value left out), then the disclaimer. It holds no state: the page builds a new one when the
// store replaces the map.
class PredictedRankWidget : public QWidget {
    Q_OBJECT
public:
    explicit PredictedRankWidget(const Json& prediction, QWidget* parent = nullptr);
};

// The "Rank 1" separator the page puts in front of every block of rank 1's figures.
class RankCompare : public QWidget {
    Q_OBJECT
public:
    explicit RankCompare(QWidget* parent = nullptr);
};

namespace mock_details_views {
// "My Marks", "My Percentage" and the four count cards of one candidate.
QWidget* marksBlock(const mock_details_figures::MarksBlock& block, QWidget* parent);
}  // namespace mock_details_views
