/*
 * Draws a row of equal segments and turns taps and arrow keys into calls of one callback with the
 * index asked for. Each segment holds closures that lead back to the bar's `pick`, the single
 * place where an index is checked before the owner hears of it. The bar never changes its own
 * `selected_`: the segments are built once, for the index given to the constructor. To show a new
 * selection the owner builds a new bar, then calls `focusSelected` on it so that keyboard use can
 * go on from the same place.
 */
#include "app/modules/bookmark_tests/view/gradient_tab_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/tappable.h"

namespace {

// A segment lies 4 px inside the track (the row's margins), so its corners take a smaller radius
// to follow the track's curve.
constexpr int kTrackRadius = 12;
constexpr int kSegmentRadius = 9;

// One segment: its label centred, on the gradient when selected.
class GradientTab : public Tappable {
public:
    GradientTab(const QString& label, bool selected, std::function<void()> onTap, std::function<void(int)> onStep, QWidget* parent)
        : Tappable(parent), selected_(selected), onTap_(std::move(onTap)), onStep_(std::move(onStep)) {
        setText(label);
        setAccessibleName(label);
        setObjectName(QStringLiteral("analysisTab"));
        setCheckable(false);
        setMinimumHeight(38);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool selected() const { return selected_; }
    // Measured in the font the segment is painted with, bold when selected. The 24 px cover the 8
    // px kept free on each side when painting and leave 8 px spare, so a label is not elided at
    // this width.
    QSize sizeHint() const override {
        const QFont f = style().font;
        return {QFontMetrics(f).horizontalAdvance(text()) + 24, 38};
    }

protected:
    void tap() override { onTap_(); }
    void keyPressEvent(QKeyEvent* event) override {
        // Handled here and not passed on, so the arrows reach neither the base button nor Qt's own
        // focus movement between buttons. The step is relative: -1 for Left, 1 for Right.
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            onStep_(event->key() == Qt::Key_Left ? -1 : 1);
            return;
        }
        Tappable::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (selected_) {
            QLinearGradient g(box.topLeft(), box.topRight());
            g.setColorAt(0, GradientTabBar::gradientStart());
            g.setColorAt(1, GradientTabBar::gradientEnd());
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(box, kSegmentRadius, kSegmentRadius);
        } else if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface(this));
            p.drawRoundedRect(box, kSegmentRadius, kSegmentRadius);
        }
        const TextStyle s = style();
        p.setFont(s.font);
        p.setPen(s.color);
        // The elision width matches the text rectangle, 8 px off each side: a segment 100 px wide
        // gives its label 84 px.
        p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignCenter,
                   QFontMetrics(s.font).elidedText(text(), Qt::ElideRight, width() - 16));
        paintInnerFocusRing(p, box, kSegmentRadius, 2, selected_ ? QColor(Qt::white) : QColor());
    }

private:
    TextStyle style() const {
        return selected_ ? AppTokens::base(this, 700, 14, QColor(Qt::white)) : AppTokens::base(this, 500, 14, AppTokens::ink2(this));
    }
    bool selected_;
    std::function<void()> onTap_;
    std::function<void(int)> onStep_;
};

}  // namespace

QColor GradientTabBar::gradientStart() { return QColor::fromRgba(0xFF0048D0); }
QColor GradientTabBar::gradientEnd() { return QColor::fromRgba(0xFF497BDC); }

GradientTabBar::GradientTabBar(QStringList labels, int selected, std::function<void(int)> onPick, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), selected_(selected), onPick_(std::move(onPick)) {
    setObjectName(QStringLiteral("analysisTabs"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    // Steps do not wrap round: with three tabs, Left on the first asks for -1 and Right on the
    // last for 3, and `pick` drops both. The equal stretch of 1 shares the width evenly.
    for (int i = 0; i < labels_.size(); ++i)
        row->addWidget(new GradientTab(labels_[i], i == selected_, [this, i] { pick(i); }, [this, i](int step) { pick(i + step); }, this), 1);
}

void GradientTabBar::pick(int index) {
    if (index < 0 || index >= labels_.size()) return;
    // Picking the tab that is already selected still reaches the owner.
    if (onPick_) onPick_(index);
}

void GradientTabBar::focusSelected(bool byKeyboard) {
    // Children are listed in the order they were added, so a position here equals a tab index.
    // This holds only while the segments are the bar's only direct `Tappable` children.
    const QList<Tappable*> tabs = findChildren<Tappable*>(QString(), Qt::FindDirectChildrenOnly);
    if (selected_ >= 0 && selected_ < tabs.size()) tabs[selected_]->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void GradientTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface2(this));
    // The half-pixel inset centres the 1 px outline on whole pixels: it stays sharp and is not cut
    // off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kTrackRadius, kTrackRadius);
}
