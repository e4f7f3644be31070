/*
 * Supplies the building blocks of the custom-test screens: text roles, loading and message views,
 * tappable cards and buttons, and plain painted backgrounds. The painted widgets draw themselves
 * by hand and ask AppTokens for colours on each paint, so a repaint after a theme change is
 * enough; the picture in PickCard is the exception and is remade. Tappable controls only report a
 * tap through the callback they were given and leave it to their owner to change any selection.
 * The free functions return widgets owned by the parent passed in.
 */
#include "app/modules/custom_tests/view/custom_view_parts.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "app/widgets/column_sides.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"

namespace {
// Mixes each channel in a straight line, alpha included: t = 0 gives a and t = 1 gives b. A
// channel going from 0.2 to 1.0 stands at 0.4 when t is 0.25. The value of t is not clamped, so
// callers must keep it between 0 and 1.
QColor customPartsBlend(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())), float(lerp(a.blueF(), b.blueF())),
                            float(lerp(a.alphaF(), b.alphaF())));
}
}  // namespace

namespace custom_view_parts {

// Returns a function instead of a finished style, so the tokens are looked up for the widget that
// is passed in, at the time it asks.
Role titleRole() {
    return [](const QObject* c) { return AppTokens::titleSm(c); };
}
Role bodyRole() {
    return [](const QObject* c) { return AppTokens::body(c); };
}
Role captionRole() {
    return [](const QObject* c) { return AppTokens::caption(c); };
}
Role boldRole(double size) {
    // The size is captured by value because the role is kept and called long after boldRole has
    // returned.
    return [size](const QObject* c) { return AppTokens::base(c, 700, size, AppTokens::ink(c)); };
}

KitText* text(const QString& value, Role role, QWidget* parent) { return new KitText(value, std::move(role), parent); }

QWidget* loadingView(QWidget* parent, const QString& line) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("CustomLoading"));
    auto* col = new QVBoxLayout(box);
    // This stretch and the equal one at the end share the spare height, which keeps the spinner
    // and its line in the middle.
    col->addStretch(1);
    auto* spinner = new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, box);
    col->addWidget(spinner, 0, Qt::AlignHCenter);
    if (!line.isNull() || true) {
        auto* t = text(line.isEmpty() ? QStringLiteral("Getting everything ready for you... Just a moment!") : line, bodyRole(), box);
        t->setAlignment(Qt::AlignHCenter);
        col->addWidget(t);
    }
    col->addStretch(1);
    return box;
}

QWidget* messageView(const QString& message, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(24, 24, 24, 24);
    ColumnSides::keep(box, 24);
    col->addStretch(1);
    auto* t = text(message, bodyRole(), box);
    t->setAlignment(Qt::AlignHCenter);
    col->addWidget(t);
    col->addStretch(1);
    return box;
}

// The picked state is fixed for the life of a card, as there is no setter; showing another
// selection takes a new card. The vertical policy is fixed, so the height comes from sizeHint.
PickCard::PickCard(QString title, QString line, QString third, bool picked, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), title_(std::move(title)), line_(std::move(line)), third_(std::move(third)), picked_(picked),
      onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("CustomPickCard"));
    // The card paints its texts itself, so a screen reader has only this name to go by; a card
    // without a title falls back on its count line.
    setAccessibleName(title_.isEmpty() ? line_ : title_);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    placePicture();
}

// Shared by the painting and the picture so that the two stay aligned. The tile is centred in
// height: a card 76 high has a box of 74 starting at 1, so the tile's top is 1 + (74 - 44) / 2 =
// 16.
QRectF PickCard::tileRect() const {
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    return QRectF(box.left() + 10, box.top() + (box.height() - 44) / 2, 44, 44);
}

// The picture is remade on a theme change: white in the dark theme, its own colours otherwise.
void PickCard::placePicture() {
    // The pointer is null on the first call from the constructor, where delete does nothing. Later
    // calls must remove the old picture, or it would stay beneath the new one.
    delete picture_;
    SmartAssetImage::Props props;
    props.assetPath = QStringLiteral("assets/image/setting.png");
    props.width = 26;
    props.height = 26;
    if (AppTokens::isDark(this)) props.color = QColor(Qt::white);
    picture_ = new SmartAssetImage(props, this);
    picture_->setObjectName(QStringLiteral("CustomPickPicture"));
    // Without this a tap on the picture would reach the child widget and not the card.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Insetting the 44 tile by 9 on each side leaves 26, the size asked for above.
    picture_->setGeometry(tileRect().adjusted(9, 9, -9, -9).toRect());
    // A child added to a parent that is already visible stays hidden until shown, which is the
    // case when the theme changes.
    picture_->show();
}

void PickCard::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    // The constructor places the picture before the card has its final size, so its place is
    // worked out again here.
    if (picture_) picture_->setGeometry(tileRect().adjusted(9, 9, -9, -9).toRect());
}

void PickCard::changeEvent(QEvent* event) {
    Tappable::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) placePicture();
}

QSize PickCard::sizeHint() const { return {220, third_.isEmpty() ? 76 : 92}; }

// [tile] title            (x)
//        line
//        third
void PickCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the outer half of the 2 wide border of a picked card, which
    // would otherwise be cut off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(picked_ ? AppTokens::accent(this) : AppTokens::border(this), picked_ ? 2 : 1));
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 12, 12);
    const QRectF tile = tileRect();
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::accentSoft(this));
    p.drawRoundedRect(tile, 10, 10);
    // Where the picture cannot be had (no shipped copy), the settings icon stands in.
    if (!picture_ || picture_->source() == SmartAssetImage::Source::error)
        KitIcon::paint(p, tile, QStringLiteral("settings"), AppTokens::isDark(this) ? QColor(Qt::white) : AppTokens::accent(this), 22);
    const double left = tile.right() + 10;
    // A picked card gives up 34 at the right: the badge starts 28 from the edge, which leaves a
    // gap of 6 after the text.
    const double right = box.right() - (picked_ ? 34 : 10);
    const TextStyle t = AppTokens::titleSm(this);
    const TextStyle c = AppTokens::caption(this);
    const double lines = third_.isEmpty() ? 2 : 3;
    // Each line is 20 high, so half the block is 10 per line. In a card 92 high with three lines
    // the centre is 46 and the text starts at 16, running down to 76.
    double y = box.center().y() - lines * 10;
    p.setFont(t.font);
    p.setPen(t.color);
    p.drawText(QRectF(left, y, right - left, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(t.font).elidedText(title_, Qt::ElideRight, int(right - left)));
    y += 20;
    p.setFont(c.font);
    p.setPen(c.color);
    p.drawText(QRectF(left, y, right - left, 20), Qt::AlignLeft | Qt::AlignVCenter, line_);
    if (!third_.isEmpty())
        p.drawText(QRectF(left, y + 20, right - left, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(c.font).elidedText(third_, Qt::ElideRight, int(right - left)));
    if (picked_) {
        const QRectF badge(box.right() - 28, box.center().y() - 11, 22, 22);
        p.setBrush(AppTokens::accent(this));
        p.drawEllipse(badge);
        KitIcon::paint(p, badge, QStringLiteral("close"), AppTokens::onAccent(this), 14);
    }
    // Drawn last so that nothing covers it.
    paintFocusRing(p, box, 12);
}

RoundIconButton::RoundIconButton(QString icon, QString name, std::function<void()> onTap, QWidget* parent, int size)
    : Tappable(parent), icon_(std::move(icon)), onTap_(std::move(onTap)), size_(size) {
    // The button shows only an icon, so the name has to reach the user through the screen reader
    // and the tooltip.
    setAccessibleName(name);
    setToolTip(name);
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
}

void RoundIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    // A disabled button does not react to hovering, since that would suggest it can be pressed.
    p.setBrush(hovered() && isEnabled() ? AppTokens::surface3(this) : AppTokens::surface2(this));
    p.drawEllipse(box);
    KitIcon::paint(p, box, icon_, isEnabled() ? AppTokens::ink(this) : AppTokens::muted(this), size_ * 0.5);
    paintFocusRing(p, box, box.height() / 2);
}

// A tap does not switch the pill by itself; the owner answers it with setOn.
SelectAllPill::SelectAllPill(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("SelectAllPill"));
    setAccessibleName(label());
    setCursor(Qt::PointingHandCursor);
    // Both labels share this one size, so switching between them never shifts the layout around
    // the pill.
    setFixedSize(sizeHint());
    look_ = new QVariantAnimation(this);
    look_->setDuration(kLookMs);
    look_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(look_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        update();
    });
}

// Calling it with the current state returns early, so a repeated update does not restart the
// blend.
void SelectAllPill::setOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    setAccessibleName(label());
    look_->stop();
    // Starts from the present look and not from an end point. Switched off again at 0.4, the pill
    // goes from 0.4 back to 0 without a jump.
    look_->setStartValue(progress_);
    look_->setEndValue(on ? 1.0 : 0.0);
    look_->start();
    update();
}

void SelectAllPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The label and icon switch at once; the colours blend with the animation.
    const QColor fg = customPartsBlend(AppTokens::accent(this), QColor(Qt::white), progress_);
    QColor outline = AppTokens::accent(this);
    // The outline fades as the danger fill comes in: at a progress of 0.25 its alpha is 0.75, and
    // at 1 the pen is dropped altogether.
    outline.setAlphaF(1.0 - progress_);
    p.setPen(progress_ >= 1.0 ? Qt::NoPen : QPen(outline, 1));
    p.setBrush(customPartsBlend(AppTokens::surface(this), AppTokens::danger(this), progress_));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(box.left() + 8, box.top(), 20, box.height()), on_ ? QStringLiteral("close") : QStringLiteral("check_circle"), fg, 16);
    TextStyle s = AppTokens::base(this, 600, 13, fg);
    p.setFont(s.font);
    p.setPen(fg);
    // The icon takes up 8 to 28 from the left edge, so the label starts at 30.
    p.drawText(box.adjusted(30, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, label());
    paintFocusRing(p, box, box.height() / 2);
}

QWidget* palletRail(std::function<void()> onOpen, QWidget* parent) {
    auto* rail = new QWidget(parent);
    rail->setObjectName(QStringLiteral("CustomPalletRail"));
    // The width is the 40 button plus the margins of 6 on both sides.
    rail->setFixedWidth(52);
    auto* col = new QVBoxLayout(rail);
    col->setContentsMargins(6, 12, 6, 12);
    auto* open = new RoundIconButton(QStringLiteral("grid_view"), QStringLiteral("Question Palette"), std::move(onOpen), rail, 40);
    open->setObjectName(QStringLiteral("CustomPalletOpen"));
    col->addWidget(open);
    col->addStretch(1);
    return rail;
}

// Takes a function and not a finished colour, so the colour is asked for at each paint and follows
// the theme.
StatusMark::StatusMark(QString icon, QColor (*colour)(const QObject*), QWidget* parent) : QWidget(parent), icon_(std::move(icon)), colour_(colour) {
    setFixedSize(sizeHint());
}

void StatusMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_(this));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    KitIcon::paint(p, QRectF(rect()), icon_, QColor(Qt::white), 14);
}

// Fills row by row: with three columns, the card at index 4 goes to row 1, column 1. The column
// count must be at least 1, because it is used as a divisor. The layout puts the cards under the
// grid, which then owns them.
QWidget* cardGrid(const QList<QWidget*>& cards, QWidget* parent, int columns) {
    auto* grid = new QWidget(parent);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(10);
    for (int i = 0; i < cards.size(); ++i) layout->addWidget(cards[i], i / columns, i % columns);
    // Equal stretch for all columns, even those without a card, keeps a short last row from
    // growing: a fourth card stays a third of the width.
    for (int c = 0; c < columns; ++c) layout->setColumnStretch(c, 1);
    return grid;
}

void CardBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // A pen 1 wide is centred on its path, so the half-pixel inset puts the border on whole pixels
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void CustomPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

}  // namespace custom_view_parts
