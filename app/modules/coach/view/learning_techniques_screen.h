#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/coach/view/coach_screen.h"
#include "app/services/coach/learning_techniques_service.h"

class QStackedWidget;
class QVBoxLayout;
class KitText;
namespace sheet_parts { class NoteField; class CtaButton; }
namespace coach_parts { class Tile; }

// The coach's daily workbench of study techniques: mood check-in, active recall with a
// confidence rating, a 25-minute focus block, the pre-sleep review queue, the end-of-day
// reflection and, once scored, the day's composite. Every action posts and then reloads. Reloads
// are numbered so an older reply never replaces a newer one, and a failed reload keeps the record
// shown; the two text fields live across reloads so what is being typed stays.
class LearningTechniquesScreen : public CoachScreen {
    Q_OBJECT
public:
    static constexpr int kBlockSeconds = 1500;
    explicit LearningTechniquesScreen(LearningTechniquesService* service = nullptr, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<DailyTechniqueSession>& record() const { return record_; }
    int selfRating() const { return rating_; }
    int secondsLeft() const { return secondsLeft_; }
    bool running() const { return running_; }
    QCoro::Task<void> load();

protected:
    void firstShown() override;

private:
    void rebuild();
    void act(const QString& name, std::function<QCoro::Task<void>()> call);
    // Sends one change of today's session (`send`), then reloads the session; `showLoading` shows
    // the loading state while the change is on the way.
    // `send` returns the service's task, whatever its reply.
    template <typename Send>
    void sendThenReload(const QString& name, bool showLoading, Send send);
    QCoro::Task<void> startPomodoro();
    void tick(int generation);
    void updateClock();
    QWidget* section(const QString& heading, QWidget* card);
    coach_parts::Tile* moodChip(const QString& emoji, const QString& label, bool chosen, QWidget* parent);

    QPointer<LearningTechniquesService> service_;
    QStackedWidget* stack_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* mood_ = nullptr;
    QVBoxLayout* recallTop_ = nullptr;
    QWidget* recallAnswer_ = nullptr;
    QVBoxLayout* stars_ = nullptr;
    QVBoxLayout* pomodoro_ = nullptr;
    QVBoxLayout* preSleep_ = nullptr;
    QVBoxLayout* score_ = nullptr;
    sheet_parts::NoteField* answerField_ = nullptr;
    sheet_parts::NoteField* reflectionField_ = nullptr;
    KitText* clock_ = nullptr;
    bool loading_ = true;
    std::optional<DailyTechniqueSession> record_;
    int rating_ = 3;
    int secondsLeft_ = 0;
    bool running_ = false;
    int timerGeneration_ = 0;
    int loads_ = 0;
};
