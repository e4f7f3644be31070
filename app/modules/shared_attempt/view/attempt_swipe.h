#pragma once
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QWidget;

// A horizontal fling over the question area moves to the next question (towards the left) or
// the previous one (towards the right). Only the speed at the end of the drag counts, so a slow
// drag (selecting text, scrolling) never moves. The area's children take their own presses
// (option cards, text), so the presses are watched application-wide and kept only when they
// land inside the area. A fling that moves ends there: the option card under its release is not
// chosen as well.
class AttemptSwipe : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinSpeed = 300.0;  // logical pixels per second
    static constexpr qint64 kSpeedWindowMs = 100;  // the end of the drag the speed is read over
    enum class Direction { none, next, previous };

    // `onSwipe` answers whether the fling moved (nothing lies beyond the first and last question).
    AttemptSwipe(QWidget* area, std::function<bool(Direction)> onSwipe);

    // The move a drag ends with: `dx`, `dy` over the last `ms` milliseconds.
    static Direction directionOf(double dx, double dy, qint64 ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Sample {
        QPointF pos;
        qint64 atMs;
    };
    bool inArea(QObject* watched) const;
    Direction finish();

    QPointer<QWidget> area_;
    std::function<bool(Direction)> onSwipe_;
    QList<Sample> samples_;
    bool tracking_ = false;
};
