#pragma once
#include <QGraphicsEffect>

class QWidget;

// A post's entrance into its thread: drawn from transparent to its own opacity while it rises
// the last few pixels into its place, easing out. The card keeps its place in the layout the
// whole time (only its picture moves), so the cards around it do not jump.
class DiscussionEntranceEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    static constexpr int kMs = 240;
    static constexpr double kRise = 12;

    // Runs the entrance on `card`; when it ends the card gets back the opacity effect it had
    // (a post under review stays faded), or none.
    static DiscussionEntranceEffect* run(QWidget* card);

    // How far the entrance has come, eased: 0 (unseen, kRise below) … 1 (in place).
    double progress() const { return progress_; }
    double shownOpacity() const { return progress_ * finalOpacity_; }
    double shownOffset() const { return kRise * (1 - progress_); }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    explicit DiscussionEntranceEffect(double finalOpacity, QObject* parent);
    void setProgress(double progress);
    double progress_ = 0;
    double finalOpacity_ = 1;
};
