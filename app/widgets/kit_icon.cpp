/*
 * Draws icons as text in the icon font, either straight onto a painter or through a small widget
 * that can be recoloured and turned. The widget's setters store state and request a repaint;
 * paintEvent then resolves the colour and applies the angle. An animated turn feeds setTurn frame
 * by frame, so both ways of turning share one angle.
 */
#include "app/widgets/kit_icon.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_fonts.h"

void KitIcon::paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, double size) {
    if (name.isEmpty()) return;
    painter.save();
    QFont font(AppFonts::iconFamily());
    // QFont needs a pixel size above 0, so a size of 0.3, which rounds to 0, becomes 1.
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
    // An invalid fixed colour lets color() fall through to the new function; left valid, it would
    // keep winning.
    fixed_ = QColor();
    update();
}

void KitIconView::setFixedColor(const QColor& color) {
    fixed_ = color;
    update();
}

void KitIconView::setTurn(double degrees) {
    if (turn_ == degrees) return;
    turn_ = degrees;
    update();
}

void KitIconView::turnTo(double degrees, int ms) {
    if (!turning_) {
        turning_ = new QVariantAnimation(this);
        connect(turning_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setTurn(v.toDouble()); });
    }
    turning_->stop();
    turning_->setDuration(std::max(1, ms));
    // Starting from the current angle avoids a jump: a turn from 0 to 180 interrupted at 90 goes
    // on from 90.
    turning_->setStartValue(turn_);
    turning_->setEndValue(degrees);
    turning_->start();
}

QColor KitIconView::color() const { return fixed_.isValid() ? fixed_ : (color_ ? color_(this) : QColor(Qt::black)); }

void KitIconView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor c = color();
    if (turn_ == 0) {
        KitIcon::paint(p, rect(), name_, c, size_);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    // The float rectangle gives the true middle: a 20 pixel side centres on 10, where QRect would
    // give 9.
    const QRectF box(rect());
    p.translate(box.center());
    p.rotate(turn_);
    // The origin now lies at the centre, so the box is shifted back around it: 20 by 20 starts at
    // (-10, -10).
    KitIcon::paint(p, box.translated(-box.center()), name_, c, size_);
}
