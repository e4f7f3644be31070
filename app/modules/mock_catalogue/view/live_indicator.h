#pragma once
#include <QDateTime>
#include <QWidget>
#include <optional>

#include "app/modules/mock_catalogue/store/exam_live_status.h"

class KitIconView;
class KitText;
class QVariantAnimation;

// The pill beside "EXAM AT A GLANCE": a pulsing LIVE for a mock without a window, a countdown to
// the window's start or end, else the status in capitals. It recomputes every second on the
// app clock while it is on screen; the status itself stays as the header computed it.
class LiveIndicator : public QWidget {
    Q_OBJECT
public:
    LiveIndicator(ExamLiveStatus status, std::optional<QDateTime> start, std::optional<QDateTime> end, QWidget* parent = nullptr);

    QString text() const;
    LivePill pill() const { return pill_; }
    // Recomputes the pill from the clock (the timer calls it every second).
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();

    ExamLiveStatus status_;
    std::optional<QDateTime> start_;
    std::optional<QDateTime> end_;
    LivePill pill_;
    bool ticking_ = false;
    QWidget* dot_ = nullptr;
    KitIconView* icon_ = nullptr;
    KitText* label_ = nullptr;
    QVariantAnimation* pulse_ = nullptr;
};
