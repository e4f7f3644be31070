/*
 * Draws the segmented status bar and reports presses by position. McqStatusFilter builds one
 * Segment per option inside a sideways scrolling row, and paints the rounded box behind them
 * itself. Control runs in a loop through the owner: a press calls `onChanged` with the segment's
 * index and changes nothing here, and the highlight moves when someone calls `setSelected`, which
 * passes the new state to the segments. Each Segment keeps two fades, one for its fill and one for
 * its ink, and its paint code mixes resting and selected colours by how far each has got.
 */
#include "app/modules/mcq_bank/view/mcq_status_filter.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include "app/helpers/app_tokens.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/modules/mcq_bank/view/selection_fade.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"

namespace mcq_status_filter_detail {

// One segment: icon, label and the optional count, white on the accent when selected. A new
// selection fills in over 200 ms and its icon, label and badge turn over 160 ms.
class Segment : public Tappable {
public:
    // An absent count means no badge, while a count of 0 is still a value and draws a badge
    // reading "0".
    Segment(McqStatusOption option, std::optional<int> count, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), option_(std::move(option)), count_(count), onTap_(std::move(onTap)),
          fill_(new SelectionFade(this, McqStatusFilter::kFillMs)), ink_(new SelectionFade(this, McqStatusFilter::kInkMs)) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(count_ ? QStringLiteral("%1, %2").arg(option_.label).arg(*count_) : option_.label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setSelected(bool on) {
        selected_ = on;
        fill_->setSelected(on, true);
        ink_->setSelected(on, true);
        setAccessibleDescription(on ? QStringLiteral("selected") : QString());
        update();
    }
    // These widths mirror the steps in `paintEvent`, so change both together. With a 40-wide label
    // and an 18-wide badge: 14 + 14 + 6 + 40 + 14 = 88, plus 6 + 18 = 112, plus 1 = 113. The last
    // 1 pays for the extra unit the painter gives the label's rectangle.
    QSize sizeHint() const override {
        int width = 14 + 14 + 6 + int(QFontMetricsF(labelFont()).horizontalAdvance(option_.label)) + 14;
        if (count_) width += 6 + badgeWidth();
        return {width + 1, 34};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Called without a null check: the filter wraps the owner's callback in a lambda that tests it
    // first.
    void tap() override { onTap_(); }
    QFont labelFont() const {
        QFont f = AppTokens::caption(this).font;
        f.setWeight(selected_ ? QFont::ExtraBold : QFont::Bold);
        return f;
    }
    QFont badgeFont() const {
        QFont f = AppTokens::overline(this).font;
        f.setWeight(QFont::ExtraBold);
        return f;
    }
    // Reads `*count_`, so call it only when there is a count. One digit 6 wide gives 6 + 12 = 18,
    // a circle at the badge's height of 18; digits 20 wide give 32, a pill.
    int badgeWidth() const {
        return std::max(18, int(QFontMetricsF(badgeFont()).horizontalAdvance(QString::number(*count_))) + 12);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        const QColor accent = AppTokens::accent(this);
        // Pressed wins over hovered, and at rest the accent is faded with 0.0. The tint is only
        // the starting colour of the mix, so it loses its effect as the fill completes.
        const QColor rest = home_parts::faded(accent, isDown() ? 0.15 : hovered() ? 0.08 : 0.0);
        p.setBrush(SelectionFade::mix(rest, accent, fill_->shown()));
        p.drawRoundedRect(box, 10, 10);
        paintFocusRing(p, box, 10);
        const double t = ink_->shown();
        const QColor ink = SelectionFade::mix(AppTokens::ink2(this), Qt::white, t);
        double x = 14;
        KitIcon::paint(p, QRectF(x, 0, 14, height()), option_.icon, SelectionFade::mix(AppTokens::muted(this), Qt::white, t), 14);
        x += 14 + 6;
        p.setFont(labelFont());
        p.setPen(ink);
        const double labelWidth = QFontMetricsF(labelFont()).horizontalAdvance(option_.label) + 1;
        p.drawText(QRectF(x, 0, labelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, option_.label);
        if (!count_) return;
        x += labelWidth + 6;
        const QRectF badge(x, height() / 2.0 - 9, badgeWidth(), 18);
        // The badge's outline goes out as the ink turns: at t = 0.25 the border is faded with
        // 0.75, and from t = 1 there is no pen at all.
        p.setPen(t >= 1 ? QPen(Qt::NoPen) : QPen(home_parts::faded(AppTokens::border(this), 1 - t), 1));
        p.setBrush(SelectionFade::mix(AppTokens::surface(this), home_parts::faded(Qt::white, 0.22), t));
        p.drawRoundedRect(badge, 9, 9);
        p.setFont(badgeFont());
        p.setPen(ink);
        p.drawText(badge, Qt::AlignCenter, QString::number(*count_));
    }

private:
    McqStatusOption option_;
    std::optional<int> count_;
    std::function<void()> onTap_;
    bool selected_ = false;
    SelectionFade* fill_;
    SelectionFade* ink_;
};

}  // namespace mcq_status_filter_detail

using namespace mcq_status_filter_detail;

McqStatusFilter::McqStatusFilter(QList<McqStatusOption> options, int selected, std::function<void(int)> onChanged,
                                 QList<int> counts, QWidget* parent)
    : QWidget(parent), selected_(selected) {
    setAccessibleName(QStringLiteral("Status filter"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The segments scroll sideways inside the bar when it is narrow; the bar itself draws the
    // rounded box, so every layer of the scroll area stays transparent.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the row grow to the viewport's width, so the stretch at its end takes the spare room
    // and the segments stay together on the left.
    scroll->setWidgetResizable(true);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (int i = 0; i < options.size(); ++i) {
        // `counts` may be shorter than `options`: with 4 options and 2 counts, segments 2 and 3
        // get no badge.
        const std::optional<int> count = i < counts.size() ? std::optional<int>(counts[i]) : std::nullopt;
        auto* segment = new Segment(options[i], count, [onChanged, i] { if (onChanged) onChanged(i); }, row);
        segments_.append(segment);
        layout->addWidget(segment);
    }
    layout->addStretch(1);
    scroll->setWidget(row);
    home_parts::seeThrough(scroll);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // The height is a segment's 34 plus the row's margins of 4 above and below.
    setFixedHeight(42);
    setSelected(selected);
}

// An index that matches no segment, such as -1, leaves them all unselected. The cast holds because
// the constructor puts nothing but Segment objects in the list.
void McqStatusFilter::setSelected(int index) {
    selected_ = index;
    for (int i = 0; i < segments_.size(); ++i) static_cast<Segment*>(segments_[i])->setSelected(i == index);
}

QSize McqStatusFilter::sizeHint() const { return {QWidget::sizeHint().width(), 42}; }

void McqStatusFilter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface2(this));
    // The half-unit inset centres the 1-wide border on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, 12, 12);
}
