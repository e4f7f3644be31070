#include "app/widgets/status_strip.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace {

bool isActivation(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
}

// The icon tile: a small disc of the icon colour at low opacity with the icon in it.
class IconTile : public QWidget {
public:
    IconTile(QString icon, ColorRole color, QWidget* parent) : QWidget(parent), icon_(std::move(icon)), color_(std::move(color)) {
        setFixedSize(32, 32);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = color_(this);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(c, 0.14));
        p.drawEllipse(QRectF(rect()));
        KitIcon::paint(p, rect(), icon_, c, 18);
    }

private:
    QString icon_;
    ColorRole color_;
};

}  // namespace

StatusStrip::StatusStrip(ColorRole background, ColorRole rule, ColorRole iconColor, QString icon, QWidget* parent)
    : QWidget(parent), background_(std::move(background)), rule_(std::move(rule)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(16, 10, 12, 11);
    row_->setSpacing(12);
    row_->addWidget(new IconTile(std::move(icon), std::move(iconColor), this), 0, Qt::AlignVCenter);
}

void StatusStrip::setTexts(KitText* title, KitText* body) {
    auto* col = new QVBoxLayout;
    col->setSpacing(1);
    if (title) col->addWidget(title);
    if (body) col->addWidget(body);
    row_->addLayout(col, 1);
}

void StatusStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(rect(), background_(this));
    p.fillRect(QRectF(0, height() - 1, width(), 1), kit_color::at(rule_(this), 0.6));
}

PillButton::PillButton(QString text, ColorRole color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), color_(std::move(color)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

QFont PillButton::font() const { return AppTokens::base(this, 800, 13).font; }

QSize PillButton::sizeHint() const { return QSize(QFontMetrics(font()).horizontalAdvance(text_) + 28, 30); }

void PillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(hasFocus() ? QPen(c, 1.5) : Qt::NoPen);
    p.setBrush(kit_color::at(c, hovered_ ? 0.22 : 0.12));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(font());
    p.setPen(c);
    p.drawText(rect(), Qt::AlignCenter, text_);
}

void PillButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void PillButton::keyPressEvent(QKeyEvent* e) {
    if (isActivation(e)) emit clicked();
    else QWidget::keyPressEvent(e);
}

void PillButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void PillButton::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

IconButton::IconButton(QString icon, ColorRole color, QString tooltip, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), color_(std::move(color)) {
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    if (hovered_ || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(c, 0.14));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    KitIcon::paint(p, rect(), icon_, c, 18);
}

void IconButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void IconButton::keyPressEvent(QKeyEvent* e) {
    if (isActivation(e)) emit clicked();
    else QWidget::keyPressEvent(e);
}

void IconButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void IconButton::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}
