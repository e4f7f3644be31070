/*
 * Lays out a horizontally scrolling row of small numbered cells for the questions at the given
 * positions. Each cell copies what it needs from its question when built, so a changed result,
 * bookmark or current question needs a new strip. Taps go straight from the cell to the callback,
 * and the strip itself changes nothing. Centring the current cell waits until the strip is shown
 * and laid out.
 */
#include "app/modules/solutions/view/review_navigator_strip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

namespace {
namespace review_navigator_strip_detail {

class ReviewCell : public Tappable {
public:
    // The number comes from the question's own index, not from its place in the filtered row: a
    // question with index 4 reads "5" even when it is the first cell.
    ReviewCell(const SolutionQuestion& q, bool current, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), number_(q.index + 1), status_(q.status), bookmarked_(q.isBookmarked), current_(current),
          onTap_(std::move(onTap)) {
        setFixedSize(36, 36);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        static const QHash<AttemptStatus, QString> words{{AttemptStatus::correct, QStringLiteral("correct")},
                                                         {AttemptStatus::incorrect, QStringLiteral("wrong")},
                                                         {AttemptStatus::skipped, QStringLiteral("skipped")}};
        // The accessible name spells out what the cell otherwise shows only by colour, dot and
        // ring.
        QString name = QStringLiteral("Question %1, %2").arg(number_).arg(words.value(status_));
        if (bookmarked_) name += QStringLiteral(", bookmarked");
        if (current_) name += QStringLiteral(", on screen");
        setAccessibleName(name);
    }
    QString number() const { return QString::number(number_); }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTokens::surface2(this), ink = AppTokens::ink2(this), edge = AppTokens::border(this);
        if (status_ == AttemptStatus::correct) fill = AppTokens::success(this), ink = Qt::white, edge = fill;
        if (status_ == AttemptStatus::incorrect) fill = AppTokens::danger(this), ink = Qt::white, edge = fill;
        // The 36 pixel cell is inset by 3 to a 30 pixel box. The margin leaves room for the
        // current cell's ring, drawn 1 pixel from the edge, without shrinking the box.
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        if (current_) {
            p.setPen(QPen(AppTokens::accent(this), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
        }
        p.setPen(QPen(edge, 1));
        p.setBrush(hovered() ? fill.lighter(108) : fill);
        p.drawRoundedRect(box, 7, 7);
        p.setFont(AppTokens::base(this, current_ ? 800 : 600, 12).font);
        p.setPen(ink);
        p.drawText(box, Qt::AlignCenter, QString::number(number_));
        // Drawn after the box and number so the dot lies on top of the corner; its outline in the
        // surface colour separates it from the fill.
        if (bookmarked_) {
            p.setPen(QPen(AppTokens::surface(this), 1.5));
            p.setBrush(AppTokens::warning(this));
            p.drawEllipse(QPointF(box.right() - 2, box.top() + 2), 4, 4);
        }
        paintFocusRing(p, box, 7);
    }

private:
    int number_;
    AttemptStatus status_;
    bool bookmarked_, current_;
    std::function<void()> onTap_;
};

}  // namespace review_navigator_strip_detail
}  // namespace

using namespace review_navigator_strip_detail;

// The current place is clamped to the row: 7 with three cells becomes 2, and any value becomes 0
// when the row is empty. A negative value also becomes 0, but then no cell is ringed.
ReviewNavigatorStrip::ReviewNavigatorStrip(const QList<SolutionQuestion>& questions, const QList<int>& positions, int current,
                                           std::function<void(int)> onTap, QWidget* parent)
    : QScrollArea(parent), current_(std::clamp(current, 0, std::max(0, int(positions.size()) - 1))) {
    setObjectName(QStringLiteral("ReviewNavigator"));
    setAccessibleName(QStringLiteral("Question navigator"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    setFixedHeight(54);
    auto* strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(4);
    for (int i = 0; i < positions.size(); ++i) {
        // The callback receives the place in `positions`, not the question's index. Every position
        // must be a valid index into `questions`.
        auto* cell = new ReviewCell(questions[positions[i]], i == current_ && current >= 0, [onTap, i] { onTap(i); }, strip);
        cells_ << cell;
        row->addWidget(cell);
    }
    // The strip is widened to fill the viewport, and this stretch takes the spare room so that a
    // short row stays on the left.
    row->addStretch(1);
    setWidget(strip);
    strip->setAutoFillBackground(false);  // the scroll area turns it on: the screen's fill shows
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

QStringList ReviewNavigatorStrip::numbers() const {
    QStringList out;
    // The cast holds because the constructor puts nothing but ReviewCell objects in the list.
    for (Tappable* cell : cells_) out << static_cast<ReviewCell*>(cell)->number();
    return out;
}

// The zero timer runs once control is back in the event loop; before that the cell's position may
// not be final. Passing `this` as its context cancels the call if the strip is destroyed first.
void ReviewNavigatorStrip::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    // Once laid out, the cell on screen is brought to the middle when the strip is too short.
    QTimer::singleShot(0, this, [this] {
        // Guards the empty row, where the current place is 0 but there is no cell.
        if (current_ < 0 || current_ >= cells_.size()) return;
        QWidget* cell = cells_[current_];
        // The eleventh cell starts at 12 + 10 * (36 + 4) = 412 and its middle is 430; in a 300
        // pixel viewport the scroll value is 430 - 150 = 280. The scroll bar limits the value to
        // its range, so cells near either end stay off centre.
        horizontalScrollBar()->setValue(cell->x() + cell->width() / 2 - viewport()->width() / 2);
    });
}
