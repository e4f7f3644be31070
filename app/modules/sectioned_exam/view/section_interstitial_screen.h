#pragma once
#include <QCoroTask>
#include <QWidget>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/sectioned_exam/view/section_interstitial_content.h"

class KitText;
class QBoxLayout;
class QGraphicsOpacityEffect;
class QVariantAnimation;
namespace sheet_parts {
class CtaButton;
}
class InterstitialProgressBar;

// The pause between two sections of a section-wise mock: the finished section's counts and time,
// then the next section after a short countdown (which the student may pause) or at once with
// the button. Enter presses the button; the page cannot be left any other way.
class SectionInterstitialScreen : public QWidget {
    Q_OBJECT
public:
    explicit SectionInterstitialScreen(SectionInterstitialArgs args, QWidget* parent = nullptr);
    ~SectionInterstitialScreen() override;

    // Pushes the page over `context`; completes when it has closed.
    static QCoro::Task<void> show(QWidget* context, SectionInterstitialArgs args);

    int remaining() const { return remaining_; }
    bool paused() const { return paused_; }
    SectionInterstitialContent content() const;
    void togglePause();
    void continueNow();
    sheet_parts::CtaButton* pauseButton() const { return pause_; }
    sheet_parts::CtaButton* continueButton() const { return continue_; }
    // How far below its place the content is drawn now: 16 px as the page opens, 0 once it
    // has risen in.
    static constexpr int kEntryRise = 16;
    int entryOffset() const { return entryOffset_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildCard();
    void tick();
    void refresh();
    void leave();
    void setEntryProgress(QBoxLayout* centre, double t);

    SectionInterstitialArgs args_;
    int remaining_;
    bool paused_ = false;
    bool left_ = false;
    ClockTicker ticker_;
    KitText* caption_ = nullptr;
    InterstitialProgressBar* bar_ = nullptr;
    sheet_parts::CtaButton* pause_ = nullptr;
    sheet_parts::CtaButton* continue_ = nullptr;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QVariantAnimation* entry_ = nullptr;
    int entryOffset_ = kEntryRise;
};
