/*
 * Paints a 16:9 picture area and fetches its thumbnail at most once. The constructor picks the
 * starting background from the address, the first show asks the image loader, and the loader's
 * answer settles the background and requests a repaint. Painting only reads that state and lays
 * background, scrim, chip, badge and bar over each other in this order. The more button is a child
 * widget that is moved back to the top right on each resize and reports its presses through a
 * signal.
 */
#include "app/modules/continue_learning/view/resume_hero_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace hero_picture_detail {

constexpr int kRatioW = 16;
constexpr int kRatioH = 9;
constexpr double kRadius = 20;
constexpr int kMore = 28;
constexpr int kBadge = 28;
constexpr int kInset = 12;

// The round more button over the picture: three white dots on dark glass.
class MoreDots : public Tappable {
public:
    MoreDots(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("heroMore"));
        setFixedSize(kMore, kMore);
        setAccessibleName(QStringLiteral("More actions"));
        setToolTip(QStringLiteral("More actions"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Called without a test for an empty function, so the constructor has to be given a real
    // callback.
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(Qt::black, 0.45));
        p.drawEllipse(QRectF(rect()));
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("more_horiz"), Qt::white, 18);
        // A ring radius of half the button's size makes the focus ring a circle like the disc.
        if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()), kMore / 2.0);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace hero_picture_detail
}  // namespace


ResumeHeroPicture::ResumeHeroPicture(Look look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {
    setObjectName(QStringLiteral("heroPicture"));
    // The policy's height-for-width flag agrees with hasHeightForWidth(), so the height is taken
    // from the width and not from the content.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A click on the button is its own; a click anywhere else on the picture goes on to the card.
    more_ = new hero_picture_detail::MoreDots([this] { emit moreClicked(); }, this);
    // Without an address of the web there is nothing to wait for.
    if (look_.thumbnail.trimmed().startsWith(QLatin1String("http"))) background_ = Background::loading;
}

// The floor keeps a short piece of the bar visible for a row just begun: progress 0 on a 200 px
// track still fills 8 px. The cap keeps a progress above 1 inside the track.
double ResumeHeroPicture::barFill() const { return std::clamp(look_.progress, 0.04, 1.0); }

// Rounded to whole pixels: a width of 320 gives 180, and 330 gives 185.6, so 186.
int ResumeHeroPicture::heightForWidth(int width) const { return qRound(width * double(hero_picture_detail::kRatioH) / hero_picture_detail::kRatioW); }
QSize ResumeHeroPicture::sizeHint() const { return {320, heightForWidth(320)}; }
QSize ResumeHeroPicture::minimumSizeHint() const { return {160, heightForWidth(160)}; }

// Show events come again whenever the widget is hidden and shown; loadThumbnail() itself makes
// sure that only one request results.
void ResumeHeroPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    loadThumbnail();
}

// The loader is found through the page the card stands on, so it is asked once the card is shown.
void ResumeHeroPicture::loadThumbnail() {
    // The flag is set before the loader is looked up, so a missing loader is not tried again on a
    // later show either.
    if (asked_ || background_ != Background::loading) return;
    asked_ = true;
    ImageLoader* loader = ImageLoader::of(this);
    // With no loader no answer will come, so the loading state has to end here or the area would
    // stay a plain gradient.
    if (!loader) {
        background_ = Background::gradientWithIcon;
        update();
        return;
    }
    // The same 16:9 shape as the area, at twice the width and height of the size hint.
    const QSize target(640, 360);
    // Background::image is set only together with a picture that is not null, so paintBackground()
    // never has to scale an empty size.
    loader->loadFor(this, QUrl(look_.thumbnail.trimmed()), target, [this](const QImage& image) {
        image_ = image;
        background_ = image.isNull() ? Background::gradientWithIcon : Background::image;
        update();
    });
}

void ResumeHeroPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    more_->move(width() - hero_picture_detail::kMore - 10, 10);
}

void ResumeHeroPicture::paintBackground(QPainter& p, const QRectF& box) {
    if (background_ == Background::image) {
        // Cropped to fill the box.
        const QSizeF scaled = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        // Centred, with the overflow cut by the clip of paintEvent(). A 400 x 300 picture in a 320
        // x 180 box is scaled to 320 x 240 and starts at y = -30, losing 30 px above and below.
        p.drawImage(QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(), scaled.height()), image_);
        return;
    }
    const QColor accent = look_.accent(this);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, kit_color::at(accent, 0.85));
    g.setColorAt(1, kit_color::at(accent, 0.55));
    p.fillRect(box, g);
    // The icon is left out while loading, so it does not flash up before a picture that arrives.
    if (background_ == Background::gradientWithIcon) KitIcon::paint(p, box, look_.kindIcon, kit_color::at(Qt::white, 0.9), 56);
}

//   ╭───────────────────────╮
//   │ VIDEO            (…)  │  thumbnail or the kind's gradient; chip and more button
//   │                       │
//   │░░░░░░░░░░░░░░░░░░░░░░░│  scrim from 55 % of the height down
//   │ (▶) ━━━━━━━───────────│  play badge and the bar of the progress
//   └───────────────────────┘
void ResumeHeroPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath clip;
    // The rounded shape reaches one radius below the box, which puts its lower corners outside;
    // cut with the box, only the top corners stay round.
    clip.addRoundedRect(box.adjusted(0, 0, 0, hero_picture_detail::kRadius), hero_picture_detail::kRadius, hero_picture_detail::kRadius);
    p.setClipPath(clip.intersected([&] {
        QPainterPath r;
        r.addRect(box);
        return r;
    }()));
    paintBackground(p, box);
    // Two transparent stops leave the upper part untouched. At a height of 180 the darkening
    // begins at y = 99 and is strongest at the bottom edge, behind the badge and bar.
    QLinearGradient scrim(box.topLeft(), box.bottomLeft());
    scrim.setColorAt(0, Qt::transparent);
    scrim.setColorAt(0.55, Qt::transparent);
    scrim.setColorAt(1, kit_color::at(Qt::black, 0.55));
    p.fillRect(box, scrim);
    // The kind chip at the top left.
    const TextStyle chip = sheet_parts::weighted(AppTokens::overline(this), 800);
    p.setFont(chip.font);
    // The width follows the label with 8 px on either side, and a corner radius of half the height
    // of 22 gives round ends.
    const QRectF chipBox(hero_picture_detail::kInset, hero_picture_detail::kInset, QFontMetricsF(chip.font).horizontalAdvance(look_.kindLabel) + 16, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(Qt::black, 0.55));
    p.drawRoundedRect(chipBox, 11, 11);
    p.setPen(Qt::white);
    p.drawText(chipBox, Qt::AlignCenter, look_.kindLabel);
    // Along the bottom: the white play badge, then the bar.
    const QRectF badge(hero_picture_detail::kInset, box.bottom() - hero_picture_detail::kInset - hero_picture_detail::kBadge, hero_picture_detail::kBadge, hero_picture_detail::kBadge);
    // The label left a white pen behind; without clearing it the badge and the bars would get an
    // outline.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(badge);
    KitIcon::paint(p, badge, QStringLiteral("play_arrow"), look_.accent(this), 18);
    // At a width of 320 the badge ends at 40, so the track starts at 50 and is 258 wide, ending 12
    // before the right edge.
    const QRectF track(badge.right() + 10, badge.center().y() - 1.5, box.width() - badge.right() - 10 - hero_picture_detail::kInset, 3);
    p.setBrush(kit_color::at(Qt::white, 0.32));
    p.drawRoundedRect(track, 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * barFill(), track.height()), 1.5, 1.5);
}
