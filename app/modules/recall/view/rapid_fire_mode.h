#pragma once
#include "app/modules/recall/view/recall_mode_view.h"

class KitText;
class KitTextField;
class QHBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The timed card: a prompt, a countdown of a few seconds and a typed answer judged leniently;
// "Next" reports good for a correct answer and again for anything else.
class RapidFireMode : public RecallModeView {
    Q_OBJECT
public:
    RapidFireMode(VozazaItem item, RecallRate rate, int seconds, QWidget* parent = nullptr);
    int remaining() const { return remaining_; }
    // The header's text and whether it is in the danger colour (3 s or fewer left).
    QString headerText() const;
    bool urgent() const { return remaining_ <= 3; }
    // The header's colour: the accent, the danger colour once urgent.
    QColor tone(const QObject* c) const;
    bool submitted() const { return submitted_; }
    bool correct() const { return correct_; }
    void submit(bool timedOut = false);
    void next();
    // After a time-out that caught the student typing, the keys of that answer go nowhere:
    // "Next" takes the keyboard only once no key has come for this long.
    static constexpr int kQuietMs = 800;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    // The card is on screen with nothing standing over it.
    bool inSight() const;
    void updateHeader();
    void waitForQuietKeys();
    void giveNextTheKeys();
    bool holdingKeys_ = false;
    int quietRound_ = 0;
    int remaining_;
    bool submitted_ = false, correct_ = false, ticking_ = false, reported_ = false;
    KitText* timer_;
    class KitIconView* bolt_ = nullptr;
    QWidget* timerPill_;
    KitTextField* field_;
    QVBoxLayout* cardColumn_;
    sheet_parts::CtaButton* button_;
};
