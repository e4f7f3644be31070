#pragma once
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/sprint/store/vadozavo_dorezu_service.h"

class QTimer;
class QVBoxLayout;
class KitText;
class KitTextField;
class SprintHistoryView;
namespace sheet_parts { class CtaButton; }

// "Vadozavo Dorezu", the daily surgery sprint: the day's questions under a nickname with a
// running clock, sent once per device per day, +4 right, −1 wrong, 0 blank. Before the run the
// day, its plays, the rules and the nickname; during it one question at a time; after it the
// server's marks on a ring, the day's leaderboard and the solutions. A second tab holds the
// player's past days. Nothing of a run in progress is kept: leaving the screen discards it.
class VadozavoDorezuScreen : public QWidget {
    Q_OBJECT
public:
    // What the body shows, the first that applies.
    enum class Body { loading, error, submitting, quiz, result, alreadyDone, history, intro };

    explicit VadozavoDorezuScreen(VadozavoDorezuService service = VadozavoDorezuService(), QWidget* parent = nullptr);
    ~VadozavoDorezuScreen() override;

    Body body() const;
    QString selectedTab() const { return selectedTab_; }
    int index() const { return index_; }
    qint64 elapsed() const { return elapsed_; }
    QString nickname() const { return nickname_.value_or(QString()); }
    const std::optional<SprintSubmitResult>& result() const { return result_; }
    const QList<SprintLeaderboardRow>& leaderboard() const { return leaderboard_; }

    // Loads the day (the refresh action, "Try again" and pulling the error view down).
    void refresh();
    // The tour of the screen now, over the targets on screen.
    void runSprintTourNow();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> loadLeaderboard();
    QCoro::Task<void> submitQuiz();
    QCoro::Task<void> offerTour();
    void startQuiz();
    void tick();
    void selectTab(const QString& tab);
    void choose(const QString& questionId, const QString& value);
    void goTo(int index);
    void rebuild();
    void updateActions();

    // The views of the state (one file each).
    void addIntro();
    void addMetaBar();
    void addTabBar();
    void addRulesCard(QVBoxLayout* column, QWidget* parent);
    void addErrorView();
    void quizUi();
    void resultsUi();
    void alreadyDoneUi();
    void scoreCard(qint64 marks, qint64 maximum, qint64 count);
    void leaderboardSection(const QList<SprintLeaderboardRow>& rows);
    QWidget* solutionCard(int position, const SprintAnswerOutcome& answer, bool expanded);

    VadozavoDorezuService service_;
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<SprintTodayResult> today_;
    std::optional<SprintStats> stats_;
    std::optional<QString> nickname_;
    QString selectedTab_ = QStringLiteral("quiz");
    bool inQuiz_ = false;
    int index_ = 0;
    QHash<QString, QString> answers_;
    qint64 startedAtMs_ = 0;
    QTimer* ticker_ = nullptr;
    qint64 elapsed_ = 0;
    bool submitting_ = false;
    std::optional<SprintSubmitResult> result_;
    QHash<QString, SprintSolution> solutions_;
    QList<SprintLeaderboardRow> leaderboard_;
    quint64 loadSerial_ = 0;
    bool started_ = false;

    QWidget* holder_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    sheet_parts::CtaButton* refreshAction_ = nullptr;
    KitText* clockText_ = nullptr;
    sheet_parts::CtaButton* startButton_ = nullptr;
    QPointer<SprintHistoryView> historyView_;
    Body shownBody_ = Body::loading;
};
