/*
 * Paints a status strip and the two small buttons that can stand in it. The strip's row starts
 * with an icon tile, setTexts() appends the text column that takes the free width, and widgets
 * added through row() after that land at the right. Colours are held as roles and resolved against
 * the widget at each paint, so a repaint is enough to pick up a changed colour.
 */
#include "app/widgets/status_strip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace {

// The icon tile: a small disc of the icon colour at low opacity with the icon in it.
class IconTile : public QWidget {
public:
    IconTile(QString icon, ColorRole color, QWidget* parent) : QWidget(parent), icon_(std::move(icon)), color_(std::move(color)) {
        setFixedSize(32, 32);
        // Presses on the tile go to the strip beneath it, as the tile handles none itself.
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
    // The bottom margin is one pixel larger than the top, which leaves 10 clear pixels above the
    // rule painted in the last row.
    row_->setContentsMargins(Space::s16, 10, Space::s12, 11);
    row_->setSpacing(Space::s12);
    row_->addWidget(new IconTile(std::move(icon), std::move(iconColor), this), 0, Qt::AlignVCenter);
}

// Either text may be null and is then skipped. Each call appends another column, so call it once,
// before adding trailing actions.
void StatusStrip::setTexts(KitText* title, KitText* body) {
    auto* col = new QVBoxLayout;
    col->setSpacing(1);
    if (title) col->addWidget(title);
    if (body) col->addWidget(body);
    row_->addLayout(col, 1);
}

void StatusStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The opaque surface goes down first, so a translucent background tints the surface and not
    // whatever lies behind the strip.
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(rect(), background_(this));
    p.fillRect(QRectF(0, height() - 1, width(), 1), kit_color::at(rule_(this), 0.6));
}

PillButton::PillButton(QString text, ColorRole color, QWidget* parent)
    : Tappable(parent), text_(std::move(text)), color_(std::move(color)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

// Used for both measuring and painting, so the text fits the width that sizeHint() reserved.
QFont PillButton::font() const { return AppTokens::base(this, 800, 13).font; }

// Leaves 14 pixels at each end of the text: a 50-pixel label gives a button 78 wide and 30 high.
QSize PillButton::sizeHint() const { return QSize(QFontMetrics(font()).horizontalAdvance(text_) + 28, 30); }

void PillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    // The inset keeps the 1.5-pixel focus outline, which reaches 0.75 outside the box, from being
    // cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(hasFocus() ? QPen(c, 1.5) : Qt::NoPen);
    p.setBrush(kit_color::at(c, hovered() ? 0.22 : 0.12));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(font());
    p.setPen(c);
    p.drawText(rect(), Qt::AlignCenter, text_);
}

IconButton::IconButton(QString icon, ColorRole color, QString tooltip, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), color_(std::move(color)) {
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
}

void IconButton::setIcon(QString icon, ColorRole color, const QString& tooltip) {
    icon_ = std::move(icon);
    color_ = std::move(color);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    update();
}

void IconButton::setSmall() {
    setFixedSize(kSmallSide, kSmallSide);
    glyph_ = kSmallGlyph;
    update();
}

// An empty role removes the disc again, since painting tests the role before using it.
void IconButton::setFill(ColorRole fill) {
    fill_ = std::move(fill);
    update();
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    if (fill_) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill_(this));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // The hover tint lies over the fill and under the glyph, so a filled button still answers the
    // pointer.
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(c, 0.14));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    KitIcon::paint(p, rect(), icon_, c, glyph_);
    // The faint disc marks the pointer only: a disc for the focus as well passed for the focus
    // mark in a header, where the keys had put no ring. The keyboard's focus gets the kit's ring,
    // which reads on a header, a light card, a dark card and a coloured banner alike.
    paintFocusRing(p, QRectF(rect()), width() / 2.0);
}
