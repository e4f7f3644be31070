#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/core/network/network_service.h"
#include "app/models/exam_attempts_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"

class CustomButton;
class KitText;
class ExamDetailInsights;
class ExamStatusCard;
class KitIconView;
class QVBoxLayout;
class TestCategoryStore;

// The page of one mock paper: the exam-at-a-glance header, the cohort's difficulty, the
// student's attempts with their status card, the insight cards, and the ways into an attempt
// (start or retake, resume a paused session, continue an attempt cut off by a crash).
class AllSelectTestList : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString examId;
        TestExamPaperListModel paper;
        QString type;
        std::optional<qint64> count;  // remaining attempts when the caller knows better than the paper
        bool isTrend = false;
        bool showPredictive = false;
    };
    // Null services: the app's, from the page's scope.
    explicit AllSelectTestList(Args args, TestCategoryStore* store = nullptr, AttemptEngineServices* attempts = nullptr,
                               ExamDetailInsights* insights = nullptr, QWidget* parent = nullptr);

    const std::optional<ExamState>& crashedAttempt() const { return crashed_; }
    const std::optional<McqSessionState>& pausedSession() const { return paused_; }
    // The attempt of this mock that the server still holds open while the device keeps no
    // session of it (one sat over the paused-session limit): its id, or none.
    std::optional<QString> openServerAttempt() const;
    // An attempt of this mock handed in on this device whose hand-in the server has not
    // confirmed (it waits in the queue and is not among the attempts the server lists).
    std::optional<QString> handInOnItsWay() const;
    bool startShown() const;
    // The paper as the page shows it.
    TestExamPaperListModel shownPaper() const;

    // The start button: the instruction screen of a linear or a sectioned mock, or the attempt
    // in progress.
    void startOrRetake();
    void openStart();
    void resumePaused();
    // Goes on with the server's open attempt: its answers and its clock come from the server.
    void resumeOpenAttempt();
    void continueCrashed();
    void openRanking();
    // Pops the page, or puts the paper's series list in its place when nothing is below.
    void goBack();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void rebuild();
    QByteArray bodyKey();
    QByteArray loadingKey() const;
    const ExamAttemptsModel* ownAttempts() const;
    void reloadWhenOnline(ConnectionStatus status);
    // A hand-in of this mock waiting on the device is sent now (the student is looking at it).
    void sendWaitingHandIn();
    void refreshStart();
    void buildBody(QVBoxLayout* column, QWidget* host);
    QWidget* crashBanner(QWidget* host);
    QWidget* openAttemptBanner(QWidget* host);
    QWidget* handingInBanner(QWidget* host);
    bool sectioned() const;
    QWidget* lastAttemptSection(QWidget* host);
    void open(const QString& route, const QVariantMap& arguments);
    TestCategoryStore* store();
    AttemptEngineServices* attempts();
    ExamDetailInsights* insights();

    void hydrateCrashRecovery();
    void hydratePausedSession();
    static QCoro::Task<void> completePaper(QPointer<AllSelectTestList> self, bool openAttemptOnly = false);
    static QCoro::Task<void> offerTour(QPointer<AllSelectTestList> self);

    Args args_;
    TestCategoryStore* store_;
    AttemptEngineServices* attempts_;
    ExamDetailInsights* insights_;
    bool started_ = false;
    // The attempt list is read again on return: the body drawn stays (with the student's
    // choices) until the list is back, instead of falling back to the loading state.
    bool quietReload_ = false;
    static QCoro::Task<void> reloadOnReturn(QPointer<AllSelectTestList> self, QCoro::Task<void> load);
    bool lastExpanded_ = false;
    std::optional<ExamState> crashed_;
    std::optional<McqSessionState> paused_;

    // The band along the bottom that holds the start button.
    class StartBand : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent* event) override;
    };

    QWidget* body_ = nullptr;
    KitText* title_ = nullptr;
    StartBand* startBand_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
    CustomButton* start_ = nullptr;
    QStringList tourKeys_;
    QByteArray builtKey_;
};
