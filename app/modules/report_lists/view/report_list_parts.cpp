/*
 * Builds and paints the small widgets that the report screens are put together from, such as title
 * bars, badges, a search field, loading and empty states, a scrolling column and row cards. The
 * free functions create a widget tree under the given parent and return its root, and callers pass
 * callbacks for taps and text changes. The cards and tiles ask AppTokens for their colours inside
 * paintEvent, so a repaint picks up the current theme. One routine, paintLevelTile, draws the
 * picture tile both for a standalone tile and for a row card, which keeps the two alike.
 */
#include "app/modules/report_lists/view/report_list_parts.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/styled_text.h"

namespace report_list_parts {

namespace {

// The brand gradient of the report headers and buttons (the same in both themes).
QLinearGradient reportListsGradient(const QRectF& r, bool diagonal) {
    // The end point sets the direction: bottom right makes the colours run across both axes, while
    // top right keeps y constant, so they change only from left to right.
    QLinearGradient g(r.topLeft(), diagonal ? r.bottomRight() : r.topRight());
    // The literals are laid out as 0xAARRGGBB, and QColor's QRgb constructor ignores the alpha
    // byte and gives an opaque colour. 0xFF0048D0 is therefore red 0, green 72, blue 208.
    g.setColorAt(0, QColor(0xFF0048D0));
    g.setColorAt(1, QColor(0xFF497BDC));
    return g;
}

// Sketch: a 32-pixel rounded square; on the band white at 20 % with a white arrow, in a title bar
// the surface with a border and an ink arrow.
class ReportBackButton : public Tappable {
public:
    ReportBackButton(bool onBand, std::function<void()> onTap, QWidget* parent) : Tappable(parent), onBand_(onBand), onTap_(std::move(onTap)) {
        setAccessibleName(QStringLiteral("Back"));
        setObjectName(QStringLiteral("reportBack"));
        setFixedSize(32, 32);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override {
        // An empty callback is allowed: the button is still drawn and a tap does nothing.
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One pixel is taken off each side, so the 32-pixel widget draws a 30-pixel box starting
        // at (1, 1) and the outline is not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(onBand_ ? Qt::NoPen : QPen(AppTokens::border(this), 1));
        QColor fill = onBand_ ? QColor(255, 255, 255, 51) : AppTokens::surface(this);
        p.setBrush(fill);
        p.drawRoundedRect(box, 8, 8);
        KitIcon::paint(p, box, QStringLiteral("arrow_back_ios_new"), onBand_ ? QColor(Qt::white) : AppTokens::ink(this), 16);
        paintFocusRing(p, box, 8);
    }

private:
    bool onBand_;
    std::function<void()> onTap_;
};

// A rounded badge: a solid or gradient fill behind one picture.
class PictureBadge : public QWidget {
public:
    // The fill is a function of the widget instead of a ready brush, because a gradient needs the
    // badge's size. It is asked again at every paint.
    PictureBadge(std::function<QBrush(const QWidget*)> fill, double radius, int side, QWidget* parent)
        : QWidget(parent), fill_(std::move(fill)), radius_(radius) {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // fill_ is called without a check, so the constructor must be given a non-empty function;
        // an empty std::function throws when called.
        p.setBrush(fill_(this));
        p.drawRoundedRect(QRectF(rect()), radius_, radius_);
    }

private:
    std::function<QBrush(const QWidget*)> fill_;
    double radius_;
};

// Places a square picture in the middle of a square badge. The badge must already have its final
// size, because the offset is worked out once, here, from its width and used for both axes.
SmartAssetImage* badgePicture(const QString& asset, int side, KitIconView::ColorFor fallbackColour, const QString& fallbackIcon, QWidget* badge) {
    SmartAssetImage::Props props;
    props.assetPath = asset;
    props.width = side;
    props.height = side;
    // The builder holds copies of the icon name, colour function and size, so it does not depend
    // on this function's arguments still being alive when it is called.
    props.errorBuilder = [fallbackIcon, fallbackColour, side](QWidget* context, const QString&) -> QWidget* {
        return new KitIconView(fallbackIcon, side, fallbackColour, context);
    };
    auto* picture = new SmartAssetImage(props, badge);
    // For a 48-pixel badge and a picture of 26 this is (48 - 26) / 2 = 11, leaving 11 pixels on
    // each side. An odd remainder is rounded down, which puts the extra pixel on the right and
    // bottom.
    const int at = (badge->width() - side) / 2;
    picture->setGeometry(at, at, side, side);
    return picture;
}

class ReportBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The gradient is built from the current rectangle at each paint, so it stretches over the
        // whole band when the width changes or the title wraps.
        p.fillRect(rect(), reportListsGradient(rect(), true));
    }
};

}  // namespace

QWidget* assetPicture(const QString& asset, const QString& fallbackIcon, int side, QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = asset;
    props.width = side;
    props.height = side;
    // The fallback scales with the requested side: for 40 the last two numbers come to 40 * 0.56 =
    // 22.4 and 40 / 4.0 = 10. Both colours are passed as functions, not as values fixed at this
    // moment.
    props.errorBuilder = [fallbackIcon, side](QWidget* context, const QString&) -> QWidget* {
        return new sheet_parts::IconBadge(fallbackIcon, [](const QObject* c) { return AppTokens::accent(c); },
                                          [](const QObject* c) { return AppTokens::accentSoft(c); }, side, side * 0.56, side / 4.0, context);
    };
    return new SmartAssetImage(props, parent);
}

namespace {
// The award badge reads its colours when it paints, so a theme change (or a card built before
// it joins the window) shows the current accent.
class AwardBadge : public QWidget {
public:
    // The picture is fetched once here and kept, while the colours are looked up at each paint. A
    // null image is a valid state that paintEvent handles.
    explicit AwardBadge(QWidget* parent) : QWidget(parent), picture_(SmartAssetImage::shippedImage(QStringLiteral("assets/image/award.svg"))) {
        setFixedSize(48, 48);
        setObjectName(QStringLiteral("reportAwardBadge"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        // The 24-pixel glyph is centred in the 48-pixel badge: (48 - 24) / 2 = 12 on each side.
        const QRectF glyph(12, 12, 24, 24);
        if (picture_.isNull()) KitIcon::paint(p, glyph, QStringLiteral("military_tech"), AppTokens::accent(this), 24);
        else KitImagePainter::paint(p, picture_, glyph, BoxFit::contain, AppTokens::accent(this));
    }

private:
    QImage picture_;
};
}  // namespace

QWidget* awardBadge(QWidget* parent) { return new AwardBadge(parent); }

QWidget* gradientBadge(const QColor& from, const QColor& to, const QString& asset, const QString& fallbackIcon, int side, QWidget* parent) {
    // The two colours are captured by value and do not follow the theme. The gradient runs over
    // the widget's own coordinates, from its top left to its bottom right corner.
    auto* badge = new PictureBadge([from, to](const QWidget* w) {
        QLinearGradient g(QPointF(0, 0), QPointF(w->width(), w->height()));
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        return QBrush(g);
    }, side / 4.0, side, parent);
    badge->setObjectName(QStringLiteral("reportGradientBadge"));
    // The picture takes 56 % of the side, cut to a whole number: 48 * 0.56 = 26.88 becomes 26. Its
    // object name is the last part of the asset path, so "assets/image/award.svg" would give
    // "award.svg".
    badgePicture(asset, int(side * 0.56), [](const QObject*) { return QColor(Qt::white); }, fallbackIcon, badge)
        ->setObjectName(asset.section(QLatin1Char('/'), -1));
    return badge;
}

// Starts from the body style and replaces only weight and colour, so a change to the body font or
// size carries over to these texts.
TextStyle semibold(const QObject* c) {
    TextStyle s = AppTokens::body(c);
    s.font.setWeight(QFont::DemiBold);
    s.color = AppTokens::ink(c);
    return s;
}

// Other code passes this function's address to KitText as its style source, so the signature has
// to stay one that KitText accepts.
TextStyle bold(const QObject* c) {
    TextStyle s = AppTokens::body(c);
    s.font.setWeight(QFont::Bold);
    s.color = AppTokens::ink(c);
    return s;
}

QWidget* titleBar(const QString& title, std::function<void()> onBack, QWidget* parent) {
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 8);
    row->setSpacing(12);
    // Without a callback no button is made, and the title starts directly at the 16-pixel left
    // margin.
    if (onBack) row->addWidget(new ReportBackButton(false, std::move(onBack), bar));
    auto* label = new KitText(title, [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c);
        s.font.setWeight(QFont::Bold);
        return s;
    }, bar);
    label->setSingleLine();
    label->setObjectName(QStringLiteral("reportListTitle"));
    row->addWidget(label, 1);
    return bar;
}

QWidget* gradientBand(const QString& title, std::function<void()> onBack, QWidget* parent, int maxLines) {
    auto* band = new ReportBand(parent);
    auto* row = new QHBoxLayout(band);
    // A desktop window has no status bar above the page: the band's content starts 8 below its top.
    row->setContentsMargins(8, 8, 20, 20);
    row->setSpacing(12);
    // Unlike titleBar, the band gets its button even when onBack is empty. Top alignment keeps the
    // button level with the first line when the title wraps.
    row->addWidget(new ReportBackButton(true, std::move(onBack), band), 0, Qt::AlignTop);
    auto* label = new KitText(title, [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c);
        s.font.setWeight(QFont::Bold);
        s.color = Qt::white;
        return s;
    }, band);
    if (maxLines == 1) label->setSingleLine();
    else label->setMaxLines(maxLines);
    label->setObjectName(QStringLiteral("reportBandTitle"));
    row->addWidget(label, 1);
    return band;
}

KitTextField* searchField(std::function<void(const QString&)> onText, QWidget* parent) {
    auto* field = new KitTextField(QStringLiteral("Search"), parent);
    field->lineEdit()->setAccessibleName(QStringLiteral("Search"));
    // The magnifier before the text, in the muted ink of the theme the field opens in.
    const qreal ratio = field->devicePixelRatioF();
    // The pixmap is allocated in device pixels: at a ratio of 1.5 it is 30 by 30. Setting the
    // ratio afterwards lets the painter go on using 20 by 20 coordinates, and the icon stays
    // sharp.
    QPixmap glyph(QSize(20, 20) * ratio);
    glyph.setDevicePixelRatio(ratio);
    // A new QPixmap has undefined content, so it must be cleared before the glyph is drawn on it.
    glyph.fill(Qt::transparent);
    {
        // The painter lives only inside this block, so it has finished with the pixmap before
        // QIcon takes it.
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        KitIcon::paint(p, QRectF(0, 0, 20, 20), QStringLiteral("search"), AppTokens::muted(field), 20);
    }
    field->lineEdit()->addAction(QIcon(glyph), QLineEdit::LeadingPosition)->setObjectName(QStringLiteral("reportSearchIcon"));
    // textChanged fires for typed text and for setText alike, so a caller that sets the text from
    // its own handler must stop the loop itself. onText is called unchecked and must not be empty.
    QObject::connect(field->lineEdit(), &QLineEdit::textChanged, field, [onText = std::move(onText)](const QString& t) { onText(t); });
    return field;
}

QWidget* padded(QWidget* child, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(16, 0, 16, 8);
    col->addWidget(child);
    // Gets the same 16 as the layout's side margins above; the two numbers belong together.
    ColumnSides::keep(box, 16);
    return box;
}

QWidget* loadingView(QWidget* parent, const QString& line) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    // This stretch and the one at the end have equal weight and share the free height, which
    // centres the spinner and its line vertically.
    col->addStretch(1);
    col->addWidget(new KitSpinner(32, 3, &AppTokens::accent, box), 0, Qt::AlignHCenter);
    if (!line.isEmpty()) {
        col->addSpacing(16);
        auto* t = new KitText(line, [](const QObject* c) {
            TextStyle s = AppTokens::body(c);
            s.font.setWeight(QFont::Medium);
            s.color = AppTokens::ink(c);
            return s;
        }, box);
        t->setAlignment(Qt::AlignHCenter);
        t->setContentsMargins(24, 0, 24, 0);
        col->addWidget(t);
    }
    col->addStretch(1);
    box->setObjectName(QStringLiteral("reportListLoading"));
    return box;
}

QWidget* emptyView(QWidget* parent, bool startButton, const QString& message, const QString& startRoute, const QString& icon) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reportListEmpty"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(24, 0, 24, 0);
    ColumnSides::keep(box, 24);
    col->addStretch(1);
    auto* picture = new KitIconView(icon, 56, &AppTokens::muted, box);
    picture->setObjectName(QStringLiteral("reportListEmptyIcon"));
    col->addWidget(picture, 0, Qt::AlignHCenter);
    col->addSpacing(12);
    // The choice also sets the style: the shared text uses the plain body style, while a message
    // from the caller is shown in bold ink.
    auto* line = message.isEmpty() ? new KitText(QStringLiteral("We're sorry, there's no content available right now. Please check back later or "
                                                         "explore other sections for more educational resources."), &AppTokens::body, box)
                                   : new KitText(message, &bold, box);
    line->setAlignment(Qt::AlignHCenter);
    line->setObjectName(QStringLiteral("reportListEmptyText"));
    col->addWidget(line);
    if (startButton) {
        col->addSpacing(16);
        // The route is settled while the view is built and stored in the callback, with an empty
        // startRoute becoming "testcategory". The callback may hold box as a plain pointer because
        // box is the button's parent and so outlives it.
        auto* start = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Start a Test"), QString(),
                                                 [box, route = startRoute.isEmpty() ? QStringLiteral("testcategory") : startRoute] {
                                                     kit_host::openRoute(box, route);
                                                 },
                                                 44, box);
        start->setObjectName(QStringLiteral("reportStartTest"));
        start->setFixedWidth(200);
        col->addWidget(start, 0, Qt::AlignHCenter);
    }
    col->addStretch(1);
    return box;
}

QWidget* scrollColumn(const QList<QWidget*>& rows, QWidget* parent) {
    // The page's scroll: its rows keep to the content column on a very wide window.
    const PageScroll page = PageScroll::make(parent, kColumnMargins, kColumnSpacing);
    // Rows appear in list order. The stretch after them takes the spare height, so a short list
    // stays at the top instead of spreading out.
    for (QWidget* r : rows) page.column->addWidget(r);
    page.column->addStretch(1);
    return page.area;
}

void paintLevelTile(QPainter& p, const QRectF& tile, const QString& asset, const QString& fallbackIcon, const QWidget* on) {
    // The pen, brush and render hints changed below are restored at the end, because a caller such
    // as LevelRowCard goes on drawing with the same painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::accentSoft(on));
    // The corner radius follows the tile's size: a 44-pixel tile gets 44 / 4.4 = 10.
    p.drawRoundedRect(tile, tile.width() / 4.4, tile.width() / 4.4);
    const QImage picture = SmartAssetImage::shippedImage(asset);
    // A tinted glyph takes half the tile. For a 44-pixel tile at (12, 12) the glyph is 22 wide and
    // its box starts at 34 - 11 = 23 on both axes.
    const double glyph = tile.width() * 0.5;
    const QRectF box(tile.center().x() - glyph / 2, tile.center().y() - glyph / 2, glyph, glyph);
    // A picture that brings its own tile (opaque at its centre-left edge) is shown as drawn,
    // filling the tile: tinting it would flatten it into one block of colour.
    const bool ownTile = !picture.isNull() && qAlpha(picture.pixel(1, picture.height() / 2)) == 255;
    // Three cases follow: no picture draws the icon, a picture with its own tile fills the whole
    // tile with rounded corners and an invalid QColor in place of the accent, and a plain glyph is
    // tinted in the smaller box. The probe that separates the last two reads one pixel; in an 88
    // by 88 picture it is (1, 44).
    if (picture.isNull()) KitIcon::paint(p, tile, fallbackIcon, AppTokens::accent(on), glyph);
    else if (ownTile) KitImagePainter::paint(p, picture, tile, BoxFit::contain, QColor(), tile.width() / 4.4);
    else KitImagePainter::paint(p, picture, box, BoxFit::contain, AppTokens::accent(on));
    p.restore();
}

LevelTile::LevelTile(QString asset, QString fallbackIcon, int side, QWidget* parent)
    : QWidget(parent), asset_(std::move(asset)), icon_(std::move(fallbackIcon)) {
    // The size is fixed and square, so layouts cannot stretch the tile and the radius and glyph
    // sizes derived from its width hold for both axes.
    setFixedSize(side, side);
}

void LevelTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintLevelTile(p, QRectF(rect()), asset_, icon_, this);
}

LevelRowCard::LevelRowCard(QString asset, QString fallbackIcon, QString name, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), asset_(std::move(asset)), icon_(std::move(fallbackIcon)), name_(std::move(name)), onTap_(std::move(onTap)) {
    // Reads the member, because the name parameter was already moved from in the initialiser list.
    setAccessibleName(name_);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(68);
    // The width may grow, while the fixed vertical policy holds the card at the 68 pixels given by
    // sizeHint, the same number as the minimum height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Sketch: [ tile(44, accent-soft, icon) | name (semibold ink, one line) ...... chevron ]
void LevelRowCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of the 1-pixel pen in the middle of a pixel, so the
    // straight edges are crisp and the outline stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(hovered() ? AppTokens::borderStrong(this) : AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(box, 12, 12);
    const QRectF tile(12, (height() - 44) / 2.0, 44, 44);
    paintLevelTile(p, tile, asset_, icon_, this);
    const TextStyle s = semibold(this);
    p.setFont(s.font);
    p.setPen(s.color);
    // The text starts at 56 + 12 = 68 and leaves room for the chevron. In a card 320 wide it gets
    // 320 - 56 - 56 = 208 and ends at 276, 4 pixels before the chevron's box at 280.
    const QRectF textBox(tile.right() + 12, 0, width() - tile.right() - 56, height());
    // Eliding measures with the painter's current font, so the font must be set before this line
    // or the cut would be worked out for the wrong text width.
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(name_, Qt::ElideRight, int(textBox.width())));
    KitIcon::paint(p, QRectF(width() - 40, 0, 28, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 22);
    paintFocusRing(p, box, 12);
}

// Draws only the box. Qt paints a parent before its children, so the buttons and texts placed in
// the card appear on top of it.
void CardFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

void ReportPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Covers the full rectangle, so the page colour shows wherever a child leaves its own
    // background undrawn.
    p.fillRect(rect(), AppTokens::scaffold(this));
}

}  // namespace report_list_parts
