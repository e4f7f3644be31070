#pragma once
#include <QWidget>
#include <functional>

struct ExamLaunch;
class AttemptFeed;
class ExamFontScale;
class ExamTimerChip;
class QAbstractButton;
class SaveIndicator;

// The timed exam's app bar: [palette] Title ........ [timer] [saved] [Aa] [Review | Pause & Exit].
// Tests and mocks pause from it; the other papers open their review summary. The save badge
// counts what the offline queue still holds, so it never says "Saved" before the server has it.
class ExamAppBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> openPalette;
        std::function<void()> back;  // a test the student made: the leave question
        std::function<void()> pause;
        std::function<void()> review;
    };
    ExamAppBar(const ExamLaunch& launch, AttemptFeed* feed, ExamFontScale* scale, Actions actions, QWidget* parent = nullptr);

    QAbstractButton* paletteIcon() const { return paletteIcon_; }
    QAbstractButton* action() const { return action_; }
    ExamTimerChip* timerChip() const { return timerChip_; }
    SaveIndicator* saveIndicator() const { return saveIndicator_; }

private:
    QAbstractButton* paletteIcon_;
    ExamTimerChip* timerChip_;
    SaveIndicator* saveIndicator_;
    QAbstractButton* action_;
};
