/*
 * Measures and paints a tinted pill of fixed height whose width follows its text. sizeHint and
 * paintEvent take the font from one helper, so measured and drawn text agree. Both call the colour
 * callback unguarded, so it must not be empty.
 */
#include "app/modules/notes_reader/view/annotation_count_chip.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"

#include "app/widgets/kit_icon.h"

namespace {
TextStyle annotationCountChipStyle(const QWidget* w, const QColor& color) { return AppTokens::base(w, 700, 12, color); }
}  // namespace

AnnotationCountChip::AnnotationCountChip(QString icon, QString text, ColorFor color, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), text_(std::move(text)), color_(color) {
    setObjectName(QStringLiteral("annotationCountChip"));
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AnnotationCountChip::sizeHint() const {
    const TextStyle style = annotationCountChipStyle(this, color_(this));
    // 8 left margin, 14 icon, 4 gap, 10 right margin: a text 70.6 wide gives 70 + 36 = 106. It is
    // then drawn from x = 26 in a box 76 wide, which absorbs the fraction dropped here.
    return {int(QFontMetricsF(style.font).horizontalAdvance(text_)) + 8 + 14 + 4 + 10, 24};
}

void AnnotationCountChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_(this);
    QColor wash = color;
    wash.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(wash);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(8, 0, 14, height()), icon_, color, 13);
    const TextStyle style = annotationCountChipStyle(this, color);
    p.setFont(style.font);
    p.setPen(color);
    p.drawText(QRectF(26, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}
