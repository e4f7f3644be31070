/*
 * Draws up to three runs of text, differing in weight, as one paragraph. Measuring and painting
 * share laidOut(), which builds the layout afresh on each call, so the height reported to layouts
 * and the painted lines follow the same rules. The setters change what laidOut() reads and then
 * call updateGeometry(), so the parent layout asks for the size again.
 */
#include "app/widgets/lead_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

LeadText::LeadText(QString lead, QString rest, KitText::StyleFor style, QWidget* parent)
    : QWidget(parent), lead_(std::move(lead)), rest_(std::move(rest)), style_(std::move(style)) {
    setObjectName(QStringLiteral("leadText"));
    setAccessibleName(text());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void LeadText::setLeadWeight(QFont::Weight weight) {
    leadWeight_ = weight;
    updateGeometry();
    update();
}

void LeadText::setStress(QString stress, QFont::Weight weight) {
    stress_ = std::move(stress);
    stressWeight_ = weight;
    setAccessibleName(text());
    updateGeometry();
    update();
}

void LeadText::setSingleLine() {
    wraps_ = false;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

// On a single line the given width is ignored, which is why sizeHint() can pass 0.
int LeadText::heightForWidth(int width) const { return int(std::ceil(laidOut(wraps_ ? width : naturalWidth(), nullptr))); }

QSize LeadText::sizeHint() const {
    if (!wraps_) return {naturalWidth(), heightForWidth(0)};
    return {320, heightForWidth(320)};
}

QSize LeadText::minimumSizeHint() const {
    if (!wraps_) return sizeHint();
    return {80, heightForWidth(80)};
}

void LeadText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A single line is laid out at no less than its natural width, even when the widget is
    // narrower.
    laidOut(wraps_ ? width() : std::max(width(), naturalWidth()), &p);
}

void LeadText::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) updateGeometry();
}

// Measures each run in its own weight, since heavier glyphs are usually wider. Runs of 40.2, 0 and
// 61.3 add up to 101.5, rounded up to 102, and the 2 spare pixels make 104.
int LeadText::naturalWidth() const {
    const TextStyle style = style_(this);
    QFont leadFont = style.font;
    leadFont.setWeight(leadWeight_);
    QFont stressFont = style.font;
    stressFont.setWeight(stressWeight_);
    return int(std::ceil(QFontMetricsF(leadFont).horizontalAdvance(lead_) + QFontMetricsF(stressFont).horizontalAdvance(stress_) +
                         QFontMetricsF(style.font).horizontalAdvance(rest_))) +
           2;
}

double LeadText::laidOut(int width, QPainter* painter) const {
    const TextStyle style = style_(this);
    QTextLayout layout(text(), style.font);
    QTextCharFormat lead;
    lead.setFontWeight(leadWeight_);
    QTextCharFormat stress;
    stress.setFontWeight(stressWeight_);
    // The ranges count UTF-16 units of text() and must follow its order: a lead of 12 and a stress
    // of 5 cover 0 to 11 and 12 to 16. The rest has no range and keeps the style's own font.
    layout.setFormats({QTextLayout::FormatRange{0, int(lead_.size()), lead},
                       QTextLayout::FormatRange{int(lead_.size()), int(stress_.size()), stress}});
    QTextOption option;
    option.setWrapMode(wraps_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    const double advance = style.lineHeight();
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y + (advance - line.height()) / 2));
        y += advance;
    }
    layout.endLayout();
    if (painter) {
        painter->setPen(style.color);
        layout.draw(painter, QPointF());
    }
    return y;
}
