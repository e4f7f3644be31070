#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/mock_report/store/challenge_source.h"
#include "app/modules/mock_report/store/mock_report_args.h"
#include "app/modules/mock_report/store/mock_report_figures.h"

class MockReportFeed;
class KitText;
class QStackedLayout;
class QVBoxLayout;

// What the mock report places or opens through other features. An empty member leaves its part
// out: no coaching block, and no challenge row (rather than chips that do nothing).
struct MockReportLinks {
    std::function<QWidget*(const QList<mock_report_figures::CoachingTopic>&, QWidget* parent)> coachingBlock;
    std::function<void(QWidget* context, const ChallengeSource&)> launchChallenge;
    // Asks the server for the attempt's report, for a page opened without one it can show (the
    // submission's own reply did not come, or came empty); nothing when none came this time.
    std::function<QCoro::Task<std::optional<ReportByCategoryModel>>(QWidget* context, QString userExamId)> loadReport;
};

// The compact report that opens right after a mock is submitted (route "mastertestreportscreen"):
// the attempt card with "Solutions" and "Detailed Analytics", the challenge shortcuts and the
// report bar. On first show it starts the topic rows, the merit list and the strength report side
// by side through the app-wide mock report feed; while the feed loads only the loading view shows.
// A page opened without the attempt's report asks for it; until it has one it shows the loading
// view, then, when none came, the error state with Retry, never an attempt card without figures.
class MasterTestReportScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "mastertestreportscreen";
    static constexpr const char* kDetailsRoute = "mastertestreportdetailsscreen";

    explicit MasterTestReportScreen(MockReportArgs args, MockReportLinks links = {}, QWidget* parent = nullptr);

    const MockReportArgs& args() const { return args_; }
    // The attempt card's second line ("Attempt 2 | 05 Mar, 2025").
    QString attemptLine() const;
    const mock_report_figures::TopicRows& topicRows() const { return rows_; }
    bool showingLoading() const;
    // The report could not be had: the error state with Retry shows.
    bool showingError() const;

    // "Solutions": loads the attempt's solutions, then opens them (even after a failed load).
    QCoro::Task<void> openSolutions();
    void openDetails();
    // The challenge chips.
    void launchWrong();
    void launchTopic();
    // The report bar's "Retake": a practice attempt of this mock.
    QCoro::Task<void> retake();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> loadTopicRows();
    QCoro::Task<void> loadMeritList();
    QCoro::Task<void> loadStrength();
    QCoro::Task<void> loadReport();
    void render();
    QWidget* buildContent();
    QWidget* buildErrorPage();
    QWidget* buildAttemptCard(QWidget* parent);
    void fillTopicParts();
    // Takes the feed's topic rows again when they differ from the ones shown.
    void followTopicRows();

    MockReportArgs args_;
    MockReportLinks links_;
    QPointer<MockReportFeed> feed_;
    mock_report_figures::TopicRows rows_;
    // Set once the topic-wise load has ended: from then on the feed's rows are the screen's.
    bool followingRows_ = false;
    bool started_ = false;
    QStackedLayout* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* contentPage_ = nullptr;
    QWidget* errorPage_ = nullptr;
    QWidget* bar_ = nullptr;  // the report's action bar, shown with the report only
    QWidget* appBar_ = nullptr;  // "Test report", over the pages without a header of their own
    QVBoxLayout* attemptSlot_ = nullptr;  // holds the attempt card, drawn again when the report comes
    enum class ReportState { given, loading, failed };
    ReportState reportState_ = ReportState::given;
    QVBoxLayout* topicParts_ = nullptr;  // the coaching block and the challenge row
};
