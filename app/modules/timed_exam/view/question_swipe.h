#pragma once
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

// Horizontal swipes over the question area: a drag that ends faster than 300 logical pixels per
// second moves to the next question (towards the left) or the previous one (towards the right);
// slower drags do nothing. The drag may start on an option card: a recognised swipe does not
// also choose the option.
class QuestionSwipe : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinSpeed = 300;  // logical pixels per second
    struct Sample {
        qint64 ms;
        QPointF pos;
    };
    enum class Direction { none, next, previous };

    explicit QuestionSwipe(QWidget* area);
    // The direction of a drag from its samples: the speed over its last 100 ms decides.
    static Direction directionOf(const QList<Sample>& samples);

signals:
    void swiped(bool next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inArea(QObject* watched) const;

    QPointer<QWidget> area_;
    QList<Sample> samples_;
    bool tracking_ = false;
};
