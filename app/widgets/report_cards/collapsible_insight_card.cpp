#include "app/widgets/report_cards/collapsible_insight_card.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/haptics.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/tappable.h"

namespace {
namespace collapsible_insight_detail {

QColor accentOf(const QColor& given, const QObject* context) { return given.isValid() ? given : AppTokens::accent(context); }

// The whole header is one button; its children only draw.
class InsightHeader : public Tappable {
public:
    InsightHeader(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int w) const override { return layout() ? layout()->totalHeightForWidth(w) : -1; }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The wash stays inside the card's rounded top corners.
        if (auto* card = qobject_cast<CollapsibleInsightCard*>(parentWidget()))
            p.setClipPath(card->shape().translated(-QPointF(pos())));
        if (hovered()) p.fillRect(rect(), kit_color::at(AppTokens::ink(this), 0.03));
        if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 14);
    }

private:
    std::function<void()> onTap_;
};

// A one-colour picture painted in the accent (the given one, else the token) at every paint.
class TintedPicture : public QWidget {
public:
    TintedPicture(QImage image, QColor accent, int side, QWidget* parent) : QWidget(parent), image_(std::move(image)), accent_(accent) {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        KitImagePainter::paint(p, image_, QRectF(rect()), BoxFit::contain, accentOf(accent_, this));
    }

private:
    QImage image_;
    QColor accent_;
};

}  // namespace collapsible_insight_detail
}  // namespace

using namespace collapsible_insight_detail;

CollapsibleInsightCard::CollapsibleInsightCard(Config config, QWidget* body, QWidget* trailing, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), body_(body), expanded_(config_.initiallyExpanded) {
    setObjectName(QStringLiteral("collapsibleInsightCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto* header = new InsightHeader([this] { toggle(); }, this);
    header->setObjectName(QStringLiteral("insightHeader"));
    header->setAccessibleName(config_.eyebrow.isEmpty() ? config_.title : config_.eyebrow + QStringLiteral(": ") + config_.title);
    header_ = header;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);
    const QColor accent = config_.accent;
    // The icon (or picture) on a square tile of the accent at 12 %.
    auto* tile = new QWidget(header);
    tile->setFixedSize(config_.tileSide, config_.tileSide);
    auto* tileLine = new QHBoxLayout(tile);
    tileLine->setContentsMargins(0, 0, 0, 0);
    // The accent token is read at paint time, so the icon follows the theme.
    auto iconView = [icon = config_.icon, accent](QWidget* parent) {
        auto* view = new KitIconView(icon, 20, &AppTokens::accent, parent);
        if (accent.isValid()) view->setFixedColor(accent);
        return view;
    };
    if (config_.picture.isEmpty()) {
        tileLine->addWidget(iconView(tile), 0, Qt::AlignCenter);
    } else {
        const int side = config_.pictureSide > 0 ? config_.pictureSide : config_.tileSide / 2;
        const QImage glyph = config_.tintPicture ? SmartAssetImage::shippedImageAt(config_.picture, side) : QImage();
        if (!glyph.isNull()) {
            auto* picture = new TintedPicture(glyph, accent, side, tile);
            picture->setObjectName(QStringLiteral("insightGlyph"));
            tileLine->addWidget(picture, 0, Qt::AlignCenter);
        } else {
            SmartAssetImage::Props props;
            props.assetPath = config_.picture;
            props.width = props.height = side;
            props.errorBuilder = [iconView](QWidget* context, const QString&) -> QWidget* { return iconView(context); };
            auto* picture = new SmartAssetImage(props, tile);
            picture->setObjectName(QStringLiteral("insightPicture"));
            tileLine->addWidget(picture, 0, Qt::AlignCenter);
        }
    }
    tile->setObjectName(QStringLiteral("insightTile"));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (!config_.eyebrow.isEmpty()) {
        auto* eyebrow = new KitText(config_.eyebrow.toUpper(), [](const QObject* o) {
            TextStyle s = AppTokens::overline(o).withColor(AppTokens::muted(o));
            s.font.setWeight(QFont::ExtraBold);
            s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
            return s;
        }, header);
        eyebrow->setObjectName(QStringLiteral("insightEyebrow"));
        eyebrow->setSingleLine();
        texts->addWidget(eyebrow);
    }
    auto* title = new KitText(config_.title, [](const QObject* o) { return AppTokens::titleSm(o); }, header);
    title->setObjectName(QStringLiteral("insightTitle"));
    title->setMaxLines(2);
    texts->addWidget(title);
    if (!config_.subtitle.isEmpty()) {
        auto* subtitle = new KitText(config_.subtitle, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, header);
        subtitle->setObjectName(QStringLiteral("insightSubtitle"));
        subtitle->setMaxLines(2);
        texts->addWidget(subtitle);
    }
    row->addLayout(texts, 1);
    if (trailing) row->addWidget(trailing, 0, Qt::AlignVCenter);
    chevron_ = new FoldChevron(false, kFoldMs, 22, &AppTokens::muted, header);
    chevron_->setObjectName(QStringLiteral("insightChevron"));
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    for (QWidget* child : header->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(header);

    body_->setContentsMargins(14, 0, 14, 14);
    fold_ = new FoldBox(body_, false, {kFoldMs, QEasingCurve::OutCubic, false}, this);
    column->addWidget(fold_);
    apply(false);
    // The saved flag is read once the card is built.
    QTimer::singleShot(0, this, &CollapsibleInsightCard::hydrate);
}

void CollapsibleInsightCard::hydrate() {
    // A press before the saved flag was read is the student's newer word.
    if (hydrated_) return;
    hydrated_ = true;
    if (config_.storageKey.isEmpty()) return apply(false);
    expanded_ = Preferences::instance().getBool(config_.storageKey).value_or(config_.initiallyExpanded);
    apply(false);
}

void CollapsibleInsightCard::toggle() {
    Haptics::selection();
    hydrated_ = true;
    expanded_ = !expanded_;
    apply(true);
    if (!config_.storageKey.isEmpty()) Preferences::instance().setBool(config_.storageKey, expanded_);
}

// Only the student's tap folds over time; the saved flag read at start sets the card at once,
// so the page does not unfold itself on arrival.
void CollapsibleInsightCard::apply(bool animate) {
    // The body shows only once the saved flag is known, so a card saved as folded never flashes
    // open first.
    fold_->setOpen(expanded_ && hydrated_, animate);
    chevron_->setOpen(expanded_, animate);
    header_->setAccessibleDescription(expanded_ ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
}

bool CollapsibleInsightCard::folding() const { return fold_->folding() || chevron_->turning(); }

BoxDecoration CollapsibleInsightCard::decoration() const {
    BoxDecoration d = AppTokens::cardDecoration(this);
    if (config_.accentWash) d.borderColor = kit_color::at(AppTokens::accent(this), 0.25);
    else if (config_.outline.isValid()) d.borderColor = kit_color::at(config_.outline, 0.40);
    return d;
}

// Inset by half the border, and by one more pixel when a shadow lies under it, like the kit's
// other cards, so the outline is not cut by the widget's edge.
QPainterPath CollapsibleInsightCard::shape() const {
    const BoxDecoration d = decoration();
    const double inset = 0.5 + (DecorationPainter::shadowExtent(d.shadows) > 0 ? 0.5 : 0);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), d.radius, d.radius);
    return path;
}

// The standard card (or the accent wash on its shadow); the icon tile's accent wash behind the tile.
void CollapsibleInsightCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const BoxDecoration d = decoration();
    const QRectF box = shape().boundingRect();
    if (config_.accentWash) {
        DecorationPainter::paintShadows(p, box, d.radius, d.shadows);
        QLinearGradient wash(box.topLeft(), box.bottomRight());
        wash.setColorAt(0, AppTokens::accentSoft(this));
        wash.setColorAt(1, AppTokens::surface(this));
        p.setPen(QPen(d.borderColor, d.borderWidth));
        p.setBrush(wash);
        p.drawRoundedRect(box, d.radius, d.radius);
    } else {
        DecorationPainter::paintBox(p, box, d);
    }
    if (auto* tile = findChild<QWidget*>(QStringLiteral("insightTile"))) {
        const QRectF box(tile->mapTo(this, QPoint(0, 0)), tile->size());
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(accentOf(config_.accent, this), 0.12));
        p.drawRoundedRect(box, 10, 10);
    }
}
