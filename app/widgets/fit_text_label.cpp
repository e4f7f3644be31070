#include "app/widgets/fit_text_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

FitTextLabel::FitTextLabel(QWidget* parent) : QWidget(parent) {
    // It asks for its natural width but takes less (shrinking), never more than one line each.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int FitTextLabel::addLine(const QString& text, StyleFor style) {
    lines_.append(Line{text, std::move(style)});
    updateGeometry();
    update();
    return int(lines_.size()) - 1;
}

void FitTextLabel::setLineText(int index, const QString& text) {
    if (index < 0 || index >= lines_.size() || lines_[index].text == text) return;
    lines_[index].text = text;
    updateGeometry();
    update();
}

QString FitTextLabel::lineText(int index) const {
    return index >= 0 && index < lines_.size() ? lines_[index].text : QString();
}

void FitTextLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

// As a kit text's: the style's line box, never less than the font's own height.
double FitTextLabel::lineHeight(const TextStyle& style) const {
    return std::max(QFontMetricsF(style.font).height(), style.lineHeight());
}

double FitTextLabel::naturalWidth() const {
    double widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, QFontMetricsF(line.style(this).font).horizontalAdvance(line.text));
    return widest;
}

double FitTextLabel::naturalHeight() const {
    double total = 0;
    for (const Line& line : lines_) total += lineHeight(line.style(this));
    return total;
}

double FitTextLabel::scaleFor(int width) const {
    const double natural = naturalWidth();
    if (natural <= 0 || width >= natural) return 1.0;
    return std::max(0.0, double(width)) / natural;
}

QSize FitTextLabel::sizeHint() const {
    return QSize(int(std::ceil(naturalWidth())), int(std::ceil(naturalHeight())));
}

QSize FitTextLabel::minimumSizeHint() const {
    // Any width will do: the lines shrink to it. The height stays, so the bar does not jump.
    return QSize(0, int(std::ceil(naturalHeight())));
}

// The lines are laid out at their natural size in a block as wide as the widest, then the
// painter scales the whole block about its top-left corner:
//
//   +-------------- width() ---------------+
//   | Corvane                               |   scale 1: natural size
//   | AI study coach                        |
//   +---------------------------------------+
//   | Corvane            (shrunk block,     |   scale < 1: the block is narrowed to the
//   | AI study coach      centred in height)|   width and kept centred in the height
//   +---------------------------------------+
void FitTextLabel::paintEvent(QPaintEvent*) {
    const double natural = naturalWidth();
    const double scale = scaleFor(width());
    if (natural <= 0 || scale <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double blockHeight = naturalHeight() * scale;
    const double blockWidth = natural * scale;
    double x = 0;
    if (alignment_ & Qt::AlignRight) x = width() - blockWidth;
    else if (alignment_ & Qt::AlignHCenter) x = (width() - blockWidth) / 2;
    p.translate(x, (height() - blockHeight) / 2);
    p.scale(scale, scale);
    double y = 0;
    for (const Line& line : lines_) {
        const TextStyle style = line.style(this);
        const double box = lineHeight(style);
        const QFontMetricsF fm(style.font);
        const double spare = natural - fm.horizontalAdvance(line.text);
        double lineX = 0;
        if (alignment_ & Qt::AlignRight) lineX = spare;
        else if (alignment_ & Qt::AlignHCenter) lineX = spare / 2;
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(QPointF(lineX, y + (box - fm.height()) / 2 + fm.ascent()), line.text);
        y += box;
    }
}
