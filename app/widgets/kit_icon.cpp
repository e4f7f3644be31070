#include "app/widgets/kit_icon.h"

#include <QPainter>
#include <cmath>

#include "app/helpers/app_fonts.h"

void KitIcon::paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, double size) {
    if (name.isEmpty()) return;
    painter.save();
    QFont font(AppFonts::iconFamily());
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, name);
    painter.restore();
}

KitIconView::KitIconView(QString name, double size, ColorFor color, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), size_(size), color_(color) {
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KitIconView::setName(const QString& name) {
    if (name_ == name) return;
    name_ = name;
    update();
}

void KitIconView::setColor(ColorFor color) {
    color_ = color;
    fixed_ = QColor();
    update();
}

void KitIconView::setFixedColor(const QColor& color) {
    fixed_ = color;
    update();
}

void KitIconView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor c = fixed_.isValid() ? fixed_ : (color_ ? color_(this) : QColor(Qt::black));
    KitIcon::paint(p, rect(), name_, c, size_);
}
