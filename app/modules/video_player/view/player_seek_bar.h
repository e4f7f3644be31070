#pragma once
#include <QList>
#include <QWidget>
#include <functional>

// The lecture's seek bar, 14 px high: the played share in red over a faint track, with a dot at the
// start of every chapter. A press or a horizontal drag hands the fraction under the pointer to
// `onSeek`; the arrow keys are left to the player page (±10 s).
//   0:42 ━━━━━━━●━━━━━━━━━○━━━━━━━━━○━━━━━━ -4:18
//                 played  chapter dots
class PlayerSeekBar : public QWidget {
    Q_OBJECT
public:
    explicit PlayerSeekBar(std::function<void(double fraction)> onSeek, QWidget* parent = nullptr);

    // What the bar shows: the played share and the chapters' starts, each in [0, 1].
    void setState(double played, const QList<double>& chapterMarks);
    double played() const { return played_; }
    const QList<double>& chapterMarks() const { return marks_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double fractionAt(double x) const;
    QRectF track() const;

    std::function<void(double)> onSeek_;
    double played_ = 0.0;
    QList<double> marks_;
    bool dragging_ = false;
};
