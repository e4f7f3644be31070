#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/widgets/attempt/attempt_feed.h"

class QTimer;
class KitText;

// The notice shown when a section's time runs out: a card saying the section is complete with a
// three-second countdown, or, when several sections ran out at once (the program was closed),
// a notice naming how many expired that waits for "Got it". A negative skip (the clock moved
// back) shows the normal card without a countdown.
class APP_EXPORT SectionTransitionOverlay : public QWidget {
    Q_OBJECT
public:
    SectionTransitionOverlay(SectionChangeEvent event, AttemptSectionView left, AttemptSectionView entered,
                             std::function<void()> onDismiss, QWidget* parent = nullptr);

    bool isMultiSkip() const { return event_.skipped >= 1; }
    int countdown() const { return countdown_; }
    QString buttonText() const;
    QString titleText() const;
    // The text lines of the card, top to bottom (tests).
    QStringList lines() const;
    // Presses "Continue" / "Got it".
    void dismiss();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tick();
    QWidget* buildNormal();
    QWidget* buildMultiSkip();

    SectionChangeEvent event_;
    AttemptSectionView left_;
    AttemptSectionView entered_;
    std::function<void()> onDismiss_;
    int countdown_ = 3;
    QTimer* timer_ = nullptr;
    QWidget* button_ = nullptr;
    bool dismissed_ = false;
};

// Wraps a sectioned exam page and shows the transition notice over it at each section
// boundary of the running attempt; a new boundary replaces the notice still shown.
class APP_EXPORT SectionTransitionListener : public QWidget {
    Q_OBJECT
public:
    SectionTransitionListener(QWidget* page, AttemptFeed* feed, QWidget* parent = nullptr);

    SectionTransitionOverlay* overlay() const { return overlay_; }
    void onSectionChange(const SectionChangeEvent& event);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* page_;
    QPointer<AttemptFeed> feed_;
    QPointer<SectionTransitionOverlay> overlay_;
};
