/*
 * Supplies the widgets and page frames that the reading feed's screens are put together from.
 * `feedBody` gives a page its spinner and scrolling column, `sideStrip` a sideways row, and
 * `TapCard` a tappable surface that takes its size from the layout a caller installs. Colours come
 * in two ways: as functions that are asked with the widget at hand, or as fixed values kept from
 * the moment of creation. `picture` and `avatar` fall back to a drawn tile or disc when there is
 * no image, and `overPictureOnly` depends on telling those results apart.
 */
#include "app/modules/reading_feed/view/feed_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/strip_height_follower.h"
#include "app/widgets/shared_views/app_refresh.h"

namespace feed_parts {

namespace {

// The letter disc behind (or instead of) a photo.
class FeedLetterDisc : public QWidget {
public:
    // The size is fixed and also kept, because the letter is scaled from it when painting.
    FeedLetterDisc(QString letter, int size, QWidget* parent) : QWidget(parent), letter_(std::move(letter)), size_(size) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawEllipse(rect());
        // The letter is 0.42 of the disc: a disc of 22 asks for 9.24. Colours are looked up at
        // each paint, so a repaint picks up the current ones.
        TextStyle style = AppTokens::base(this, 800, size_ * 0.42, AppTokens::accent(this));
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(rect(), Qt::AlignCenter, letter_);
    }

private:
    QString letter_;
    int size_;
};

}  // namespace

// The style is passed as a function and worked out inside the lambda for the object given, not
// once here. A null `color` or a `weight` of 0 keeps the style's own value, and `maxLines` 0 sets
// no limit.
KitText* text(const QString& value, QWidget* parent, TextStyle (*style)(const QObject*), int maxLines, QColor (*color)(const QObject*),
              int weight) {
    auto* t = new KitText(value, [style, color, weight](const QObject* o) {
        TextStyle s = style(o);
        if (color) s.color = color(o);
        if (weight) s.font.setWeight(QFont::Weight(weight));
        return s;
    }, parent);
    if (maxLines) t->setMaxLines(maxLines);
    return t;
}

// Differs from `text` in that the colour is a captured value that always replaces the style's. It
// suits ink on a fixed fill, where the two must stay matched.
KitText* fixedText(const QString& value, QWidget* parent, TextStyle (*style)(const QObject*), QColor color, int maxLines, int weight) {
    auto* t = new KitText(value, [style, color, weight](const QObject* o) {
        TextStyle s = style(o);
        s.color = color;
        if (weight) s.font.setWeight(QFont::Weight(weight));
        return s;
    }, parent);
    if (maxLines) t->setMaxLines(maxLines);
    return t;
}

QWidget* appBar(QWidget* page, const QString& title, QWidget* trailing) {
    using sheet_parts::CtaButton;
    auto* bar = new QWidget(page);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 16, 4);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [page] { kit_host::maybePop(page); }, 36, bar);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    row->addWidget(back);
    // The stretch gives the title all the free width, which pushes `trailing` to the right edge.
    row->addWidget(text(title, bar, &AppTokens::appBarTitle), 1);
    if (trailing) {
        // The bar takes over the trailing widget, whoever was its parent before.
        trailing->setParent(bar);
        row->addWidget(trailing);
    }
    return bar;
}

// A photo made of blanks counts as none and gives the letter disc straight away. Otherwise the
// same disc is handed to the image as its error widget, so a failed load ends with the same look.
QWidget* avatar(const QString& photo, const QString& letter, int size, QWidget* parent) {
    if (photo.trimmed().isEmpty()) return new FeedLetterDisc(letter, size, parent);
    MorventaImage::Props props;
    props.url = photo;
    props.width = size;
    props.height = size;
    // Half the size makes the square a circle. Dividing by 2.0 keeps the half for odd sizes: 23
    // gives 11.5, not 11.
    props.borderRadius = size / 2.0;
    props.errorWidget = new FeedLetterDisc(letter, size, nullptr);
    auto* image = new MorventaImage(std::move(props), parent);
    image->setFixedSize(size, size);
    return image;
}

// Whole stars only: `filled` 3 draws three full and two outlined. The number is expected to be 0
// to 5, as the accessible name repeats it as given.
QWidget* stars(int filled, int size, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (int i = 0; i < 5; ++i) {
        auto* star = new KitIconView(i < filled ? QStringLiteral("star") : QStringLiteral("star_border"), size,
                                     i < filled ? &AppTokens::warning : &AppTokens::muted, box);
        star->setFixedSize(size, size);
        row->addWidget(star);
    }
    row->addStretch(1);
    box->setAccessibleName(QStringLiteral("%1 of 5 stars").arg(filled));
    return box;
}

QWidget* chip(const QString& label, QWidget* parent, const QString& icon) {
    auto* box = new RoundedBox([](const QObject* o) { return AppTokens::surface2(o); }, [](const QObject* o) { return AppTokens::border(o); }, 999,
                               parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(4);
    if (!icon.isEmpty()) {
        auto* i = new KitIconView(icon, 14, &AppTokens::ink2, box);
        i->setFixedSize(14, 14);
        row->addWidget(i);
    }
    auto* t = text(label, box, &AppTokens::caption, 1, &AppTokens::ink2, 600);
    t->setSingleLine();
    row->addWidget(t);
    // Keeps the chip from being stretched: a layout may make it narrower than its hint but not
    // wider, and its height is fixed.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

// Both colours are captured by value, so the pill does not follow a later change of theme until it
// is created again.
QWidget* pill(const QString& label, QColor ink, QColor fill, QWidget* parent, int radius, const QString& icon) {
    auto* box = new RoundedBox([fill](const QObject*) { return fill; }, [](const QObject*) { return QColor(Qt::transparent); }, radius, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    if (!icon.isEmpty()) {
        // The constructor wants a colour function, so it gets one that returns an invalid colour;
        // the ink itself is set by `setFixedColor` below.
        auto* mark = new KitIconView(icon, 12, [](const QObject*) { return QColor(); }, box);
        mark->setObjectName(QStringLiteral("pillIcon"));
        mark->setFixedColor(ink);
        mark->setFixedSize(12, 12);
        row->addWidget(mark, 0, Qt::AlignVCenter);
    }
    auto* t = fixedText(label, box, &AppTokens::caption, ink, 1, 800);
    t->setSingleLine();
    row->addWidget(t);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Gives the pill its proper size at once, which matters when it is placed by hand and no
    // layout sizes it.
    box->adjustSize();
    return box;
}

namespace {

// The plain tile that stands for a picture: one muted icon in the middle.
QWidget* feedPictureTile(const QString& iconName, double radius, QWidget* parent) {
    // The icon's name is also stored as a property, so the tile for a missing picture can be told
    // from the one for a failed load.
    auto* box = new RoundedBox([](const QObject* o) { return AppTokens::surface2(o); }, [](const QObject*) { return QColor(Qt::transparent); },
                               radius, parent);
    box->setObjectName(QStringLiteral("feedPictureTile"));
    box->setProperty("tileIcon", iconName);
    auto* col = new QVBoxLayout(box);
    auto* icon = new KitIconView(iconName, 28, &AppTokens::muted, box);
    icon->setFixedSize(28, 28);
    col->addWidget(icon, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

// Returns one of two kinds of widget: a plain tile with `missingIcon` when the address is blank,
// or an image that shows `failedIcon` if loading fails. No size is set here; callers fix it.
QWidget* picture(const QString& url, QWidget* parent, const QString& missingIcon, double radius, const QString& failedIcon) {
    if (url.trimmed().isEmpty()) return feedPictureTile(missingIcon, radius, parent);
    MorventaImage::Props props;
    props.url = url;
    props.borderRadius = radius;
    props.errorWidget = feedPictureTile(failedIcon, radius, nullptr);
    return new MorventaImage(std::move(props), parent);
}

// Shows an overlay only over a real picture. A plain tile fails the cast, so its overlay is hidden
// and nothing is connected. For an image, every state but failed counts as a picture, including
// loading.
void overPictureOnly(QWidget* overlay, QWidget* picture) {
    auto* image = qobject_cast<MorventaImage*>(picture);
    overlay->setVisible(image && image->state() != MorventaImage::State::failed);
    if (!image) return;
    // With the overlay as context, the connection ends when the overlay is destroyed, so the
    // lambda never uses a dead pointer.
    QObject::connect(image, &MorventaImage::stateChanged, overlay,
                     [overlay](MorventaImage::State state) { overlay->setVisible(state != MorventaImage::State::failed); });
}

SideStrip sideStrip(int height, QWidget* parent, int spacing) {
    SideStrip out;
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the strip fill the viewport when its cards are narrower, so a stretch at the end of the
    // row can hold them to the left.
    area->setWidgetResizable(true);
    area->setFixedHeight(height);
    area->viewport()->setAutoFillBackground(false);
    // Created without a parent, since `setWidget` below takes ownership. The row is still empty on
    // return; callers add their cards to it.
    out.strip = new QWidget;
    out.row = new QHBoxLayout(out.strip);
    out.row->setContentsMargins(0, 0, 0, 0);
    out.row->setSpacing(spacing);
    // This call switches the strip's background fill on, so the line that switches it off must
    // come after it.
    area->setWidget(out.strip);
    // The scroll area paints the widget it is given; the page's background should show instead.
    out.strip->setAutoFillBackground(false);
    out.area = area;
    // `height` is the strip's height at the usual text size: the row grows with its cards when
    // a larger text makes them taller, instead of cutting them off.
    new StripHeightFollower(area, out.strip, height);
    return out;
}

void ScaffoldPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// The caller gets the stack, its two pages and the column to fill, and switches pages itself.
// Further pages, such as an empty state, can be added to the same stack.
FeedBody feedBody(QWidget* page, QVBoxLayout* outer, int maxWidth, std::function<QCoro::Task<void>()> refresh) {
    FeedBody out;
    out.stack = new QStackedLayout;
    outer->addLayout(out.stack, 1);
    out.spinner = new QWidget(page);
    auto* spinCol = new QVBoxLayout(out.spinner);
    spinCol->addWidget(new KitSpinner(32, 3, &AppTokens::accent, out.spinner), 0, Qt::AlignCenter);
    // Added first, so it is what the stack shows until the caller picks another page.
    out.stack->addWidget(out.spinner);
    PageScroll scroll = PageScroll::make(nullptr, QMargins(0, 0, 0, 0), 0);
    auto* holder = new QHBoxLayout;
    holder->addStretch(1);
    auto* inner = new QWidget(scroll.body);
    inner->setMaximumWidth(maxWidth);
    out.column = new QVBoxLayout(inner);
    out.column->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s24);
    out.column->setSpacing(Space::s12);
    // Stretches of 1, 100 and 1 give the column nearly all the width until it meets `maxWidth`;
    // the rest is then split evenly. At 1020 wide with a maximum of 820, about 100 is left on each
    // side.
    holder->addWidget(inner, 100);
    holder->addStretch(1);
    scroll.column->addLayout(holder);
    // Keeps a short column at the top instead of spreading it over the height.
    scroll.column->addStretch(1);
    // An empty function means no refreshing: the bare scroll area becomes the content. It was made
    // without a parent, so the page has to adopt it in that case.
    if (refresh) out.content = new AppRefresh(std::move(refresh), scroll.area, page);
    else {
        scroll.area->setParent(page);
        out.content = scroll.area;
    }
    out.stack->addWidget(out.content);
    return out;
}

TapCard::TapCard(std::function<void()> onTap, QString accessibleName, double radius, bool framed, QWidget* parent)
    : HoverTapArea(std::move(onTap), radius, 0.0, parent), radius_(radius), framed_(framed) {
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The size questions go to the layout, which callers install after construction; until then these
// fallbacks answer. Wrapped text makes a card's height depend on its width, and without the
// height-for-width pair a parent layout would not allow for the extra lines.
QSize TapCard::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(100, 40); }
QSize TapCard::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(); }
bool TapCard::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }
int TapCard::heightForWidth(int width) const { return layout() ? layout()->totalHeightForWidth(width) : -1; }

void TapCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 pixel pen is centred on its path, so the half pixel inset keeps the whole border inside
    // the widget and sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A framed card always has its border and fill, and hovering changes only the fill. An
    // unframed one paints nothing until it is hovered.
    if (framed_) {
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, radius_, radius_);
    } else if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(box, radius_, radius_);
    }
}

}  // namespace feed_parts
