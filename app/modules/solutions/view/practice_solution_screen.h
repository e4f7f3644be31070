#pragma once
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "app/modules/solutions/store/solution_review_bundle.h"

class QVBoxLayout;
class SharedSolutionScreen;

// The review of a paper taken in practice mode (a mock or a custom test): the shared solution
// screen over the paper's questions from the start question, or, when no question is left to
// review, a page saying so (the mock's with its own controls, see MockPracticeFallback). On
// first show it reads the student's note on the start question.
class PracticeSolutionScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kMockRoute = "mockPracticeSolutionTestExams";
    static constexpr const char* kCustomRoute = "practiceSolutionCustomTestExams";

    // Builds the bundle when the screen is first shown (the mock's times come from the reports
    // store then); an empty bundle shows the fallback page.
    using BundleFor = std::function<SolutionReviewBundle(QWidget* screen)>;
    PracticeSolutionScreen(BundleFor bundleFor, int startIndex, QWidget* parent = nullptr);

    SharedSolutionScreen* review() const { return review_; }
    // The mock whose coach debrief the fallback page offers ("Corvane debrief"); none for a
    // custom test.
    void setMockDebrief(QString mockId, QString mockName, QString userExamId = {});
    // What the fallback page's palette drawer opens ("testData", "userexamId", "isPracticeExam").
    void setPaletteArguments(QVariantMap arguments) { paletteArguments_ = std::move(arguments); }
    int startIndex() const { return startIndex_; }
    // What the host asks of the app's stores as the screen opens (counts, the start question's
    // stored answer, an enrolment), started once on first show without waiting for any of them.
    using OnOpen = std::function<void(QWidget* screen)>;
    void setOnOpen(OnOpen onOpen) { onOpen_ = std::move(onOpen); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildFallback();

    BundleFor bundleFor_;
    OnOpen onOpen_;
    int startIndex_;
    QString debriefMockId_, debriefMockName_, userExamId_;
    QVariantMap paletteArguments_;
    bool offersDebrief_ = false;
    bool built_ = false;
    QVBoxLayout* column_;
    SharedSolutionScreen* review_ = nullptr;
};
