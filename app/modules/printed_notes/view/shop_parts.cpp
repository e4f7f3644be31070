/*
 * Implements the painted widgets and builder functions shared by the shop's pages. ShopCard and
 * ShopIcon draw themselves and look up their colours through ColorRole functions at paint time, so
 * a repaint is enough to pick up a new colour. The functions in `shop_parts` assemble these and
 * the app's own widgets into bars, panels and covers, giving each result the parent passed in, so
 * Qt's parent-child ownership frees them. ColumnLimit is the one piece that stays active after
 * building: it watches a page and adjusts its column's width.
 */
#include "app/modules/printed_notes/view/shop_parts.h"

#include <QEvent>
#include <QPointer>
#include <cmath>

#include "app/helpers/responsive_helper.h"

#include <QLinearGradient>
#include <cmath>
#include <QPainter>
#include <QPainterPath>

#include "app/core/task_starter.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

ShopCard::ShopCard(ColorRole fill, ColorRole outline, double outlineWidth, double radius, std::function<void()> onTap,
                   QWidget* parent)
    : Tappable(parent), fill_(std::move(fill)), outline_(std::move(outline)), outlineWidth_(outlineWidth), radius_(radius),
      onTap_(std::move(onTap)) {
    setCheckable(false);
    // Tests the member, because the parameter was moved from in the initialiser list. Without a
    // handler the card is left out of Tab order.
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ShopCard::setOutline(ColorRole outline, double width) {
    outline_ = std::move(outline);
    outlineWidth_ = width;
    // Only a repaint is needed: the outline is drawn inside the widget's own rectangle and does
    // not affect its size.
    update();
}

void ShopCard::setFill(ColorRole fill) {
    fill_ = std::move(fill);
    update();
}

void ShopCard::tap() {
    if (onTap_) onTap_();
}

// A rounded rectangle inset by half the outline, filled, outlined; the hover veil and the focus
// ring over it.
void ShopCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half the outline falls outside the box; the extra 2 pixels
    // keep a further margin to the widget's edge. An outline of 2 gives an inset of 3, and no
    // outline gives 2.5, since the width counts as at least 1.
    const double inset = std::max(outlineWidth_, 1.0) / 2.0 + 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(box, radius_, radius_);
    // An empty role means no fill, leaving whatever lies behind the card visible.
    if (fill_) p.fillPath(path, fill_(this));
    // The hover veil is tied to the handler, so a card that does nothing gives no sign of being
    // clickable.
    if (hovered() && onTap_) p.fillPath(path, kit_color::at(AppTokens::accent(this), 0.05));
    if (outline_ && outlineWidth_ > 0) {
        p.setPen(QPen(outline_(this), outlineWidth_));
        p.drawPath(path);
    }
    paintFocusRing(p, box, radius_);
}

ShopIcon::ShopIcon(QString name, double size, ColorRole color, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), size_(size), color_(std::move(color)) {
    // `size_` is already set here, and the call resolves to ShopIcon's own `sizeHint`, as virtual
    // calls in a constructor do.
    setFixedSize(sizeHint());
    // Lets clicks and hover pass to the widget beneath; otherwise the icon in `bandButton` would
    // take the presses meant for its card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Rounded up so a fractional size is not cut off: 25.45 gives a 26 by 26 widget, while the glyph
// is still painted at 25.45.
QSize ShopIcon::sizeHint() const { return QSize(int(std::ceil(size_)), int(std::ceil(size_))); }

void ShopIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitIcon::paint(p, QRectF(rect()), name_, color_ ? color_(this) : AppTokens::ink(this), size_);
}

namespace shop_parts {

KitText* text(const QString& t, KitText::StyleFor style, QWidget* parent) { return new KitText(t, std::move(style), parent); }

QWidget* topBar(QWidget* page, const QString& title, KitText** titleOut) {
    auto* bar = new QWidget(page);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 16, 4);
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                                            [page] { kit_host::maybePop(page); }, 36, bar);
    back->setAccessibleName(QStringLiteral("Back"));
    row->addWidget(back);
    auto* t = text(title, [](const QObject* o) { return AppTokens::appBarTitle(o); }, bar);
    t->setObjectName(QStringLiteral("pageTitle"));
    t->setSingleLine();
    row->addWidget(t, 1);
    // Gives the caller the title widget so that the text can be changed later; the bar keeps
    // ownership.
    if (titleOut) *titleOut = t;
    return bar;
}

namespace {

// The band: a blue gradient from the top left to the bottom right behind its children.
class GradientBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        sheet_parts::fillGradient(p, rect());
    }
};

}  // namespace

QWidget* bandButton(const QString& icon, const QString& name, std::function<void()> onTap, QWidget* parent) {
    // A white icon on a translucent white rounded square.
    auto* b = new ShopCard(kit_color::fixed(QColor(255, 255, 255, 40)), ColorRole(), 0, 10, std::move(onTap), parent);
    b->setAccessibleName(name);
    b->setFixedSize(40, 40);
    auto* l = new QVBoxLayout(b);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new ShopIcon(icon, 20, kit_color::fixed(Qt::white), b), 0, Qt::AlignCenter);
    return b;
}

QWidget* headerBand(QWidget* page, const QString& overline, const QString& title, QWidget* trailing) {
    auto* band = new GradientBand(page);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(12, 14, 16, 14);
    row->addWidget(bandButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), [page] { kit_host::maybePop(page); }, band));
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(text(overline.toUpper(), [](const QObject* o) { return AppTokens::base(o, 700, 11, QColor(255, 255, 255, 200), 1.3, 1.2); }, band));
    auto* t = text(title, [](const QObject* o) { return AppTokens::base(o, 800, 20, QColor(Qt::white)); }, band);
    t->setObjectName(QStringLiteral("pageTitle"));
    t->setSingleLine();
    col->addWidget(t);
    row->addLayout(col, 1);
    // Adding it to the layout reparents `trailing` to the band, which then owns it.
    if (trailing) row->addWidget(trailing);
    return band;
}

// One colour serves the outline, the icon and the caption. An empty caption leaves an icon-only
// pill, and the fixed size policy stops layouts from stretching it.
QWidget* pill(const QString& icon, const QString& caption, ColorRole color, QWidget* parent) {
    auto* box = new RoundedBox(ColorRole(), color, 12, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    row->addWidget(new ShopIcon(icon, 13, color, box));
    if (!caption.isEmpty()) row->addWidget(text(caption, [color](const QObject* o) { return AppTokens::base(o, 700, 11, color(o)); }, box));
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

QWidget* amberBook(int w, int h, QWidget* parent) {
    auto* box = new RoundedBox(kit_color::fixed(kit_color::at(shop_palette::amber(), 0.14)), ColorRole(), 8, parent);
    box->setFixedSize(w, h);
    auto* col = new QVBoxLayout(box);
    // The icon scales with the shorter side: for 56 by 79 it is 56 / 2.2, about 25.5.
    col->addWidget(new ShopIcon(QStringLiteral("menu_book"), std::min(w, h) / 2.2, kit_color::fixed(shop_palette::amber()), box), 0,
                   Qt::AlignCenter);
    return box;
}

QWidget* cover(const QString& url, int w, int h, std::function<QWidget*(QWidget*)> fallback, QWidget* parent, double radius) {
    // With no address there is nothing to load, so the fallback itself is returned at the cover's
    // size. Without a fallback, an empty address goes on to the image view.
    if (url.isEmpty() && fallback) {
        QWidget* f = fallback(parent);
        f->setFixedSize(w, h);
        return f;
    }
    MorventaImage::Props props;
    props.url = url;
    props.width = w;
    props.height = h;
    props.borderRadius = radius;
    // The image view does not exist yet, so the fallback is built without a parent. Each
    // `fallback` must therefore accept null as well as a real widget.
    if (fallback) props.errorWidget = fallback(nullptr);
    auto* img = new MorventaImage(props, parent);
    img->setFixedSize(w, h);
    return img;
}

KitText* sectionHeading(const QString& label, QWidget* parent) {
    auto* t = text(label.toUpper(), [](const QObject* o) { return AppTokens::base(o, 700, 11, AppTokens::muted(o), 1.3, 0.8); }, parent);
    return t;
}

void toast(QWidget* context, const QString& message, bool danger) {
    // The context supplies the theme colours as well as the place for the toast, so without one
    // nothing is shown.
    if (!context) return;
    const QColor colour = danger ? AppTokens::danger(context) : AppTokens::accent(context);
    startTask(QStringLiteral("printed notes toast"), BottomToast::showBottomToastOverlay(colour, context, message));
}

namespace {

// Resizes a page's column with the page.
class ColumnLimit : public QObject {
public:
    ColumnLimit(QWidget* page, QWidget* body, std::function<int(QWidget*)> limit)
        : QObject(page), body_(body), limit_(std::move(limit)) {
        page->installEventFilter(this);
        body->setMaximumWidth(limit_(page));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter is installed on the page alone, so the cast of `watched` holds. The page
        // already has its new width when this event arrives. The QPointer turns null if the body
        // is destroyed first.
        if (event->type() == QEvent::Resize && body_) body_->setMaximumWidth(limit_(static_cast<QWidget*>(watched)));
        // Returning false lets the page handle the event as usual; true would swallow its resize.
        return false;
    }

private:
    QPointer<QWidget> body_;
    std::function<int(QWidget*)> limit_;
};

}  // namespace

// QWIDGETSIZE_MAX is Qt's value for no maximum. A page 1024 wide gets a column of 832, while one
// of 1023 is left unlimited.
int readingColumnLimit(int pageWidth) { return pageWidth >= 1024 ? 800 + 32 : QWIDGETSIZE_MAX; }

void keepReadingColumn(QWidget* page, QWidget* body) {
    new ColumnLimit(page, body, [](QWidget* p) { return readingColumnLimit(p->width()); });
}

void keepContentWidth(QWidget* page, QWidget* body) {
    new ColumnLimit(page, body, [](QWidget* p) {
        const double limit = ResponsiveHelper::contentMaxWidth(p);
        // The helper's limit is a double and may be infinite, which cannot be converted to int;
        // such values, and any too large for Qt, become no maximum.
        return std::isfinite(limit) && limit < QWIDGETSIZE_MAX ? int(limit) : QWIDGETSIZE_MAX;
    });
}

QWidget* messagePanel(const QString& icon, ColorRole iconColor, const QString& message, const QString& actionLabel,
                      std::function<void()> action, QWidget* parent, bool outlined) {
    auto* panel = new QWidget(parent);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(24, 48, 24, 24);
    col->setSpacing(12);
    col->addWidget(new ShopIcon(icon, 48, iconColor, panel), 0, Qt::AlignHCenter);
    auto* t = text(message, [](const QObject* o) { return AppTokens::body(o); }, panel);
    t->setObjectName(QStringLiteral("panelText"));
    t->setAlignment(Qt::AlignHCenter);
    col->addWidget(t);
    // The button depends on the label alone: with an empty label, `action` is dropped.
    if (!actionLabel.isEmpty()) {
        auto* b = new sheet_parts::CtaButton(outlined ? sheet_parts::CtaButton::Kind::outline : sheet_parts::CtaButton::Kind::accent,
                                             actionLabel, QString(), std::move(action), 44, panel);
        b->setAccessibleName(actionLabel);
        b->setMinimumWidth(180);
        col->addWidget(b, 0, Qt::AlignHCenter);
    }
    col->addStretch(1);
    return panel;
}

QWidget* assetCover(const QString& asset, int w, int h, QWidget* parent, const QString& fallbackIcon) {
    SmartAssetImage::Props props;
    props.assetPath = asset;
    props.width = w;
    props.height = h;
    // Captures by value, because the builder can run after this function has returned and its
    // parameters are gone.
    props.errorBuilder = [w, h, fallbackIcon](QWidget* context, const QString&) -> QWidget* {
        auto* box = new RoundedBox(&AppTokens::surface2, ColorRole(), 8, context);
        box->setMinimumSize(std::min(w, 40), std::min(h, 40));
        auto* l = new QVBoxLayout(box);
        l->addWidget(new ShopIcon(fallbackIcon, 28, &AppTokens::muted, box), 0, Qt::AlignCenter);
        return box;
    };
    auto* img = new SmartAssetImage(props, parent);
    // Only the height is fixed, so the layout still decides the width, as in the cards of a grid.
    img->setFixedHeight(h);
    return img;
}

}  // namespace shop_parts
