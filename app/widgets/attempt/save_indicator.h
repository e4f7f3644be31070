#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>

class AttemptFeed;
class QTimer;
class QVariantAnimation;

// Confirms in the app bar that the attempt was just saved on this device: "Saving" with a
// turning glyph while saves arrive (until 350 ms after the last), then a green "Saved" for 3 s,
// then a muted "Saved". Shows nothing until the first save is known.
//
// "Saved" would claim more than the device knows while writes wait for the server (it is gone,
// or the sign-in expired): while the screen reports any waiting, the badge reads "Saved offline"
// in the warning colour, and its accessible name counts what waits.
class APP_EXPORT SaveIndicator : public QWidget {
    Q_OBJECT
public:
    enum class State { idle, saving, justSaved };

    explicit SaveIndicator(AttemptFeed* feed, QWidget* parent = nullptr);

    State state() const { return state_; }
    // Writes of the student's that the server has not received yet (kept on this device).
    void setWaiting(int count);
    int waiting() const { return waiting_; }
    std::optional<QDateTime> lastSaved() const { return lastSaved_; }
    // The badge's label ("" when nothing shows).
    QString label() const;
    bool isSpinning() const;
    // The capsule's colours in its present state, from the theme's tokens.
    QColor fillColor() const;
    QColor labelColor() const;

    QSize sizeHint() const override;
    // The size of the badge with its widest label ("Saved offline"): the room a bar keeps for it,
    // so what stands beside the badge (the exam's clock) stays put while the label changes.
    QSize widestSizeHint() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onPersist();
    QFont labelFont() const;
    QSize sizeFor(const QString& label) const;
    void setState(State state);

    QPointer<AttemptFeed> feed_;
    State state_ = State::idle;
    std::optional<QDateTime> lastSaved_;
    QTimer* pending_;
    QVariantAnimation* spin_;
    double angle_ = 0;
    int waiting_ = 0;
};
