#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/test_hub/store/show_test_hub.h"

class QVBoxLayout;
class HubLaunchLoader;
class HubMessageBar;
class KitText;

// The per-test hub ("ShowTestScreen"): the page a student lands on after choosing one MCQ test.
// An app bar with the test's name, the coach banner when a coach variant is set, and a body
// that is a spinner while the test's attempt summary loads, the empty state when it could not
// be loaded (or the hub has no paper), or the hub's cards: question pool, interrupted attempt,
// practice, Test and Read, reattempt with a filter and the test attempts.
class ShowTestScreen : public QWidget {
    Q_OBJECT
public:
    // `sources`: where the hub's data comes from (tests give their own; by default the app
    // scope's services); `store`: the test store (by default the app scope's).
    explicit ShowTestScreen(ShowTestArgs args, std::optional<ShowTestHub::Sources> sources = std::nullopt,
                            TestCategoryStore* store = nullptr, QWidget* parent = nullptr);
    ~ShowTestScreen() override;

    // The hub (null until the page is first shown).
    ShowTestHub* hub() const { return hub_; }
    // Which body is shown: "loading", "empty", "emptyRetry", "heldWaiting", "preparing" or "content".
    QString bodyState() const { return bodyState_; }
    // The text of the message bar while one is shown, else empty.
    QString messageText() const;
    // The launch loader's text while it is up, else empty.
    QString loaderText() const;

    bool heroCollapsed() const { return heroCollapsed_; }
    bool practiceCardCollapsed() const { return practiceCardCollapsed_; }
    bool attemptsExpanded() const { return attemptsExpanded_; }
    int selectedAttemptIndex() const { return selectedAttemptIndex_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildAppBar();
    // The bar's title: the paper's name once the page knows its paper.
    void nameThePaper();
    ShowTestHub::Shell makeShell();
    void scheduleRebuild();
    void rebuild();
    QWidget* buildBody();
    QWidget* buildContent();
    void start(const QString& name, QCoro::Task<void> task);
    void openReattemptSheet();
    // This test's submissions that wait for the server, and the try to send them.
    QStringList heldSubmissions() const;
    void sendHeldSubmissions();
    // "Send now": the same try, and the student is told how it went.
    void sendHeldSubmissionsNow();
    QCoro::Task<void> reportHeldSending(QStringList ids);
    // A held submission changed: once one of this test's has reached the server (whoever sent
    // it), the page reads the test again, so it shows the submitted attempt and not a failed load.
    void heldSubmissionsChanged();
    // The waiting-submission banner over `inner` when this test has one, else `inner` alone.
    QWidget* withHeldBanner(QWidget* inner);

    ShowTestArgs args_;
    std::optional<ShowTestHub::Sources> sources_;
    QPointer<TestCategoryStore> store_;
    ShowTestHub* hub_ = nullptr;
    QVBoxLayout* root_ = nullptr;
    QWidget* body_ = nullptr;
    KitText* title_ = nullptr;
    QPointer<HubLaunchLoader> loader_;
    HubMessageBar* messageBar_ = nullptr;
    QString bodyState_;
    QStringList heldSeen_;  // this test's held submissions as last seen
    bool started_ = false;
    bool rebuildQueued_ = false;
    bool heroCollapsed_ = true;
    bool practiceCardCollapsed_ = true;
    bool attemptsExpanded_ = false;
    // The student has just opened or closed the attempts: the next drawing moves them to it.
    bool attemptsToggled_ = false;
    int selectedAttemptIndex_ = -1;
};
