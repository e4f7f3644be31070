/*
 * Shows the social feed as one scrolling column that is thrown away and built anew from the loaded
 * lists. The first show starts load(), which fetches channels and content together, stores them
 * and calls rebuild(); a refresh runs load() again. A round counter lets only the newest load
 * store its result. The card builders copy what their taps need, and those taps go through
 * openLink() to social_links.
 */
#include "app/modules/reading_feed/view/social_media_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/reading_feed/store/social_feed_rules.h"
#include "app/modules/reading_feed/view/feed_parts.h"
#include "app/modules/reading_feed/view/social_links.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/empty_state.h"

using namespace social_feed_rules;
using feed_parts::TapCard;

namespace {

constexpr int kFeedMaxWidth = 900;

// A solid panel in a brand colour (the primary channel cards).
class FeedBrandPanel : public QWidget {
public:
    FeedBrandPanel(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color_);
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }

private:
    QColor color_;
};

// A dark fade under a caption drawn over a picture: the picture's own printed words and shapes
// never run into the caption, whatever the picture holds.
class FeedCaptionBand : public QWidget {
public:
    // The band lies over a clickable tile. This attribute takes the band and its children out of
    // mouse handling, so a click on the caption reaches what lies beneath.
    explicit FeedCaptionBand(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, QColor(0, 0, 0, 0));
        // The fade darkens quickly and then levels off: in a band 100 high the alpha is 0 at the
        // top, 190 at 35 and 225 at the foot, so the lower lines of text stand on an almost even
        // ground.
        fade.setColorAt(0.35, QColor(0, 0, 0, 190));
        fade.setColorAt(1, QColor(0, 0, 0, 225));
        p.fillRect(rect(), fade);
    }
};

// The caption of a tile over its picture, on its fade, along the tile's foot.
QWidget* captionOver(const QString& caption, QWidget* tile, int lines) {
    auto* band = new FeedCaptionBand(tile);
    auto* col = new QVBoxLayout(band);
    // The deep top margin keeps the text out of the faintest part of the fade, and the stretch
    // pushes a short caption to the foot. A band 100 high leaves 74 for the lines.
    col->setContentsMargins(8, 18, 8, 8);
    col->addStretch(1);
    col->addWidget(feed_parts::fixedText(caption, band, &AppTokens::caption, Qt::white, lines, 700));
    return band;
}

// What a picture carries over it: an optional badge top left (its icon before its word), a
// play disc in the middle and, where the view shows one, the duration bottom right.
struct FeedThumbMarks {
    // The field order matters: heroCard() and shortsRow() fill this struct by position. The first
    // two fields are both strings, so swapping them would still compile and would show the icon's
    // name as the badge's word.
    QString badge;
    QString badgeIcon;
    QColor badgeColor;
    // videoCard() passes an empty initializer and so takes these defaults: no badge, a disc of 40,
    // and the duration shown.
    int playSize = 40;
    bool duration = true;
};

// Builds the picture with its marks as plain children placed by hand. No layout is involved, so
// the box needs its fixed size, and the order of creation is the order of stacking: the picture
// must come first or it would cover the disc and the pills.
QWidget* feedThumb(const SocialContent& item, QSize size, const FeedThumbMarks& marks, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setFixedSize(size);
    QWidget* image = feed_parts::picture(item.bestThumbnail(), box, QStringLiteral("play_circle"), 12);
    image->setGeometry(QRect(QPoint(0, 0), size));
    const int disc = marks.playSize;
    auto* play = new KitIconView(QStringLiteral("play_circle_filled"), disc, [](const QObject*) { return QColor(255, 255, 255, 230); }, box);
    play->setObjectName(QStringLiteral("feedPlay"));
    // Centres the disc: on the 640 by 360 hero a disc of 72 starts at 284, 144.
    play->setGeometry(size.width() / 2 - disc / 2, size.height() / 2 - disc / 2, disc, disc);
    feed_parts::overPictureOnly(play, image);
    if (!marks.badge.isEmpty()) {
        QWidget* label = feed_parts::pill(marks.badge, Qt::white, marks.badgeColor, box, 6, marks.badgeIcon);
        label->setObjectName(QStringLiteral("feedBadge"));
        label->move(8, 8);
    }
    if (marks.duration && !item.durationLabel().isEmpty()) {
        QWidget* duration = feed_parts::pill(item.durationLabel(), Qt::white, QColor(0, 0, 0, 170), box, 4);
        duration->setObjectName(QStringLiteral("feedDuration"));
        // The position is worked out once from the pill's size at this moment. On a thumbnail 132
        // wide, a pill 36 wide starts at 90 and ends 6 short of the edge. Nothing here moves it
        // later, so its text must be set before this line.
        duration->move(size.width() - duration->width() - 6, size.height() - duration->height() - 6);
    }
    return box;
}

// The Instagram grid: three columns of square tiles 4 apart, laid out by hand so that every tile
// is exactly as high as it is wide at any page width (a grid layout spreads the odd pixels over
// its columns, and its rows take only the height their tiles ask for).
class FeedPostGrid : public QWidget {
public:
    static constexpr int kColumns = 3;
    static constexpr int kGap = 4;

    // The height follows from the width and the number of tiles, so the grid sets it itself and
    // the fixed policy keeps a surrounding layout from stretching it.
    explicit FeedPostGrid(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }
    // A tile must already be a child of the grid, because place() positions it in the grid's
    // coordinates. Each call lays out all tiles again, so the height is right after every
    // addition.
    void add(QWidget* tile) {
        tiles_.append(tile);
        place();
    }
    // The width asked for is 3 * 160 + 2 * 4 = 488, and the minimum below is 296. The height is
    // the one place() last set, so the hint agrees with the fixed height.
    QSize sizeHint() const override { return {kColumns * 160 + (kColumns - 1) * kGap, height()}; }
    QSize minimumSizeHint() const override { return {kColumns * 96 + (kColumns - 1) * kGap, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // place() may change the height and so bring another resize event. That ends by itself:
        // the side depends on the width alone, so the next pass finds the same height and leaves
        // it.
        place();
    }

private:
    void place() {
        // The gaps come off first and the division rounds down: a width of 900 gives (900 - 8) / 3
        // = 297, and the one pixel over stays empty at the right. The lower bound of 1 keeps tiles
        // from getting a zero or negative side before the grid has a real width.
        const int side = std::max(1, (width() - (kColumns - 1) * kGap) / kColumns);
        for (int i = 0; i < tiles_.size(); ++i)
            tiles_[i]->setGeometry((i % kColumns) * (side + kGap), (i / kColumns) * (side + kGap), side, side);
        // Rounds up so that a part-filled last row counts: 7 tiles make (7 + 2) / 3 = 3 rows. With
        // a side of 297 the height is 3 * 297 + 2 * 4 = 899. Without tiles it is 0, not a negative
        // gap.
        const int rows = (int(tiles_.size()) + kColumns - 1) / kColumns;
        const int h = rows > 0 ? rows * side + (rows - 1) * kGap : 0;
        if (h != height()) setFixedHeight(h);
    }

    // Plain pointers in display order, owned by the Qt parent and not by this list. There is no
    // way to take a tile out, so a tile has to live as long as the grid.
    QList<QWidget*> tiles_;
};

// An eye and "<count> views" (18.3K views), under the hero and each long video.
QWidget* feedViews(qint64 views, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("feedViews"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s4);
    auto* eye = new KitIconView(QStringLiteral("visibility"), 14, &AppTokens::muted, box);
    eye->setFixedSize(14, 14);
    row->addWidget(eye);
    row->addWidget(feed_parts::text(feedCount(views) + QStringLiteral(" views"), box, &AppTokens::caption, 1, &AppTokens::muted), 1);
    return box;
}

}  // namespace

// Builds only the frame: the bar and the body's stack. Nothing is fetched until the screen is
// first shown. A service passed in is used as it is; without one, load() looks it up.
SocialMediaScreen::SocialMediaScreen(QString platform, SocialMediaService* service, QWidget* parent)
    : feed_parts::ScaffoldPage(parent), platform_(std::move(platform)), service_(service) {
    setObjectName(QStringLiteral("SocialMediaScreen"));
    setAccessibleName(QStringLiteral("Watch & follow"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(feed_parts::appBar(this, QStringLiteral("Watch & follow")));
    // The refresh callback hands back the load() task itself, so whoever awaits it can tell when
    // the reload has ended.
    const feed_parts::FeedBody body = feed_parts::feedBody(this, outer, kFeedMaxWidth, [this] { return load(); });
    stack_ = body.stack;
    spinnerPage_ = body.spinner;
    refresh_ = body.content;
    column_ = body.column;
}

void SocialMediaScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the page is hidden and shown once more. The flag keeps those
    // from reloading; later loads come through the refresh callback.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("social feed load"), load());
}

// Fetches both lists and swaps them in together, so the page never pairs new channels with old
// content. The screen can be destroyed while the coroutine waits, hence the guarded pointer taken
// before the first wait.
QCoro::Task<void> SocialMediaScreen::load() {
    QPointer<SocialMediaScreen> self(this);
    if (!service_) service_ = AppScope::find<SocialMediaService>(this);
    if (!service_) co_return;
    // Numbers this load. If a refresh starts round 2 while round 1 still waits, round 1 finds 1 !=
    // 2 on its return and drops its lists, whichever answer comes first.
    const int round = ++round_;
    loading_ = true;
    // Brings up the spinner only when there is no content to keep. During a refresh the old cards
    // stay in place until the new lists are in.
    if (content_.isEmpty()) rebuild();
    // Both calls are in flight together; each gives an empty list on failure.
    auto channels = service_->channels();
    auto content = service_->list(kContentLimit, platform_);
    QList<SocialChannel> gotChannels = co_await std::move(channels);
    QList<SocialContent> gotContent = co_await std::move(content);
    // The order of the two tests matters: round_ belongs to the screen, so it may be read only
    // once the screen is known to be alive. A dropped round leaves loading_ alone, because the
    // newer one clears it.
    if (!self || round != round_) co_return;
    channels_ = std::move(gotChannels);
    content_ = std::move(gotContent);
    loading_ = false;
    rebuild();
}

// The link is taken by value so that it lives in the coroutine's own frame. A reference could
// dangle at the first wait, for example when a rebuild deletes the card that was tapped. An empty
// link ends here, without the haptic tick.
QCoro::Task<void> SocialMediaScreen::openLink(QString link) {
    if (link.isEmpty()) co_return;
    Haptics::selection();
    co_await social_links::open(link, this);
}

// Picks the page from the current state: the spinner while loading without content, the empty
// state when both lists are empty, otherwise the column. Channels alone are enough for the column,
// and each section is added only when it has items, so no header stands over nothing.
void SocialMediaScreen::rebuild() {
    if (loading_ && content_.isEmpty()) return stack_->setCurrentWidget(spinnerPage_);
    stack_->setCurrentWidget(refresh_);
    clearLayout(column_);
    // New widgets get the column's own widget as parent, so they sit inside the scrolled page from
    // the start.
    QWidget* inner = column_->parentWidget();
    if (content_.isEmpty() && channels_.isEmpty()) {
        column_->addWidget(new EmptyState(QStringLiteral("video_library"), QStringLiteral("Nothing here yet"),
                                          QStringLiteral("New videos and posts will appear here as we publish them."), nullptr, inner));
        return;
    }
    if (!channels_.isEmpty()) column_->addWidget(channelBlock(inner));
    const Sections s = sectionsOf(content_);
    if (s.hero) column_->addWidget(heroCard(*s.hero, inner));
    if (!s.shorts.isEmpty()) {
        column_->addWidget(sectionHeader(QStringLiteral("play_circle"), QStringLiteral("Shorts & Reels"),
                                         QStringLiteral("%1 clips").arg(s.shorts.size()), inner));
        column_->addWidget(shortsRow(s.shorts, inner));
    }
    if (!s.videos.isEmpty()) {
        column_->addWidget(sectionHeader(QStringLiteral("video_library"), QStringLiteral("Latest videos"),
                                         QStringLiteral("%1 on YouTube").arg(s.videos.size()), inner));
        for (const SocialContent& v : s.videos) column_->addWidget(videoCard(v, inner));
    }
    if (!s.instagram.isEmpty()) {
        column_->addWidget(sectionHeader(QStringLiteral("photo_camera"), QStringLiteral("On Instagram"),
                                         QStringLiteral("%1 posts").arg(s.instagram.size()), inner));
        column_->addWidget(postGrid(s.instagram, inner));
    }
    if (!s.more.isEmpty()) {
        column_->addWidget(sectionHeader(QStringLiteral("public"), QStringLiteral("More from us"), QStringLiteral("%1 posts").arg(s.more.size()), inner));
        for (const SocialContent& m : s.more) column_->addWidget(postRow(m, inner));
    }
}

// Splits the channels in one pass: primary ones become full-width cards at once, the others are
// collected for a row of small tiles below. With primary A, secondary B and primary C, the cards
// are A and C, and B follows under both, whatever the list's order.
QWidget* SocialMediaScreen::channelBlock(QWidget* parent) {
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("socialChannels"));
    auto* col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    QList<SocialChannel> secondary;
    for (const SocialChannel& c : channels_) {
        if (!c.isPrimary) {
            secondary.append(c);
            continue;
        }
        const PlatformLook look = feedLook(c.platform);
        // The address is copied into the callback, because the loop's reference is gone long
        // before a tap comes. The other cards on this screen do the same.
        auto* card = new TapCard([this, url = c.url] { startTask(QStringLiteral("social open"), openLink(url)); },
                                 c.displayName.isEmpty() ? look.label : c.displayName, 16, false, block);
        auto* stack = new QStackedLayout(card);
        stack->setStackingMode(QStackedLayout::StackAll);
        auto* panel = new FeedBrandPanel(look.color, card);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
        auto* icon = new KitIconView(look.icon, 28, [](const QObject*) { return QColor(Qt::white); }, panel);
        icon->setFixedSize(28, 28);
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->addWidget(feed_parts::fixedText(c.displayName.isEmpty() ? look.label : c.displayName, panel, &AppTokens::titleSm, Qt::white, 1));
        if (!c.handle.isEmpty()) texts->addWidget(feed_parts::fixedText(c.handle, panel, &AppTokens::caption, QColor(255, 255, 255, 210), 1));
        // A count of zero drops the line, so a channel without a known audience does not claim to
        // have none.
        if (c.subscriberCount > 0)
            texts->addWidget(feed_parts::fixedText(feedCount(c.subscriberCount) + QLatin1Char(' ') + look.audience, panel, &AppTokens::caption,
                                                   QColor(255, 255, 255, 210), 1));
        row->addLayout(texts, 1);
        // A label that comes with the channel is put in capitals; the platform's fallback is used
        // as written. The pill has no callback of its own, as the tap belongs to the whole card.
        QWidget* pill = feed_parts::pill(c.ctaLabel.isEmpty() ? look.action : c.ctaLabel.toUpper(), look.color, Qt::white, panel);
        pill->setObjectName(QStringLiteral("socialChannelCta"));
        row->addWidget(pill);
        stack->addWidget(panel);
        col->addWidget(card);
    }
    if (!secondary.isEmpty()) {
        auto* strip = new QWidget(block);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Space::s8);
        for (const SocialChannel& c : secondary) {
            const PlatformLook look = feedLook(c.platform);
            auto* tile = new TapCard([this, url = c.url] { startTask(QStringLiteral("social open"), openLink(url)); }, look.label, 14, true, strip);
            tile->setObjectName(QStringLiteral("socialChannelChip"));
            tile->setFixedSize(84, 84);
            auto* tcol = new QVBoxLayout(tile);
            // The colour function returns an invalid colour on purpose: the mark's real colour is
            // the platform's, set as a fixed colour on the next line.
            auto* icon = new KitIconView(look.icon, 26, [](const QObject*) { return QColor(); }, tile);
            icon->setFixedColor(look.color);
            icon->setFixedSize(26, 26);
            tcol->addWidget(icon, 0, Qt::AlignHCenter);
            auto* name = feed_parts::text(look.label, tile, &AppTokens::caption, 1, &AppTokens::ink2, 600);
            name->setAlignment(Qt::AlignHCenter);
            tcol->addWidget(name);
            row->addWidget(tile);
        }
        // Takes up the spare width, so a few tiles stay together at the left instead of spreading
        // over the row.
        row->addStretch(1);
        col->addWidget(strip);
    }
    return block;
}

QWidget* SocialMediaScreen::heroCard(const SocialContent& item, QWidget* parent) {
    auto* card = new TapCard([this, url = item.url] { startTask(QStringLiteral("social open"), openLink(url)); }, item.title, 16, true, parent);
    card->setObjectName(QStringLiteral("socialHero"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    // Filled by position: badge, its icon, its colour, a disc of 72 and the duration shown.
    const FeedThumbMarks marks{QStringLiteral("FEATURED"), QStringLiteral("star"), QColor::fromRgba(0xFFE52A2A), 72, true};
    col->addWidget(feedThumb(item, QSize(640, 360), marks, card), 0, Qt::AlignHCenter);
    col->addWidget(feed_parts::text(item.title, card, &AppTokens::titleMd, 2));
    if (!item.channelName.isEmpty()) col->addWidget(feed_parts::text(item.channelName, card, &AppTokens::caption, 1, &AppTokens::muted));
    if (item.viewCount > 0) col->addWidget(feedViews(item.viewCount, card));
    return card;
}

// The count arrives as finished text, so each caller words its own unit. The title takes the
// stretch, which pushes the count to the right edge.
QWidget* SocialMediaScreen::sectionHeader(const QString& icon, const QString& title, const QString& count, QWidget* parent) const {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, Space::s8, 0, 0);
    auto* i = new KitIconView(icon, 20, &AppTokens::accent, box);
    i->setFixedSize(20, 20);
    row->addWidget(i);
    row->addWidget(feed_parts::text(title, box, &AppTokens::titleSm, 1), 1);
    row->addWidget(feed_parts::text(count, box, &AppTokens::caption, 1, &AppTokens::muted));
    return box;
}

QWidget* SocialMediaScreen::shortsRow(const QList<SocialContent>& items, QWidget* parent) {
    // The strip is 16 higher than the cards of 220 it carries.
    const feed_parts::SideStrip side = feed_parts::sideStrip(236, parent, Space::s8);
    QWidget* strip = side.strip;
    QHBoxLayout* row = side.row;
    for (const SocialContent& item : items) {
        auto* card = new TapCard([this, url = item.url] { startTask(QStringLiteral("social open"), openLink(url)); }, item.title, 12, false, strip);
        card->setFixedSize(132, 220);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(0, 0, 0, 0);
        const PlatformLook look = feedLook(item.platform);
        // The duration is switched off here: its place at the bottom right is where the caption
        // band lies.
        col->addWidget(feedThumb(item, QSize(132, 220), {QStringLiteral("SHORT"), look.icon, look.color, 40, false}, card));
        QWidget* caption = captionOver(item.title, card, 3);
        // The band is a child of the card but not in its layout, so it must be placed by hand.
        // Fixed numbers work because the card is fixed at 132 by 220: 120 + 100 reaches the foot
        // exactly. A change to the card's size has to be carried over here.
        caption->setGeometry(0, 120, 132, 100);  // below the play disc, down to the card's foot
        caption->raise();
        row->addWidget(card);
    }
    row->addStretch(1);
    return side.area;
}

QWidget* SocialMediaScreen::videoCard(const SocialContent& item, QWidget* parent) {
    auto* card = new TapCard([this, url = item.url] { startTask(QStringLiteral("social open"), openLink(url)); }, item.title, 14, true, parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    row->setSpacing(Space::s12);
    row->addWidget(feedThumb(item, QSize(132, 80), {}, card));
    auto* col = new QVBoxLayout;
    col->addWidget(feed_parts::text(item.title, card, &AppTokens::titleSm, 2));
    if (!item.channelName.isEmpty()) col->addWidget(feed_parts::text(item.channelName, card, &AppTokens::caption, 1, &AppTokens::muted));
    if (item.viewCount > 0) col->addWidget(feedViews(item.viewCount, card));
    // Keeps the text at the top of the row when the thumbnail is higher than the lines beside it.
    col->addStretch(1);
    row->addLayout(col, 1);
    return card;
}

QWidget* SocialMediaScreen::postGrid(const QList<SocialContent>& items, QWidget* parent) {
    auto* grid = new FeedPostGrid(parent);
    for (const SocialContent& item : items) {
        auto* tile = new TapCard([this, url = item.url] { startTask(QStringLiteral("social open"), openLink(url)); },
                                 item.title.isEmpty() ? item.description : item.title, 8, false, grid);
        tile->setObjectName(QStringLiteral("socialPostTile"));
        auto* stack = new QStackedLayout(tile);
        stack->setStackingMode(QStackedLayout::StackAll);
        // The same icon serves for a missing address and for a failed load, so both cases look
        // alike in the grid.
        stack->addWidget(feed_parts::picture(item.bestThumbnail(), tile, QStringLiteral("photo_camera"), 8, QStringLiteral("photo_camera")));
        if (item.contentType == QLatin1String("reel")) {
            auto* badge = new QWidget(tile);
            badge->setObjectName(QStringLiteral("socialReelBadge"));
            auto* brow = new QHBoxLayout(badge);
            brow->setContentsMargins(0, 6, 6, 0);
            brow->addStretch(1);
            auto* play = new KitIconView(QStringLiteral("play_circle_filled"), 20, [](const QObject*) { return QColor(Qt::white); }, badge);
            play->setFixedSize(20, 20);
            brow->addWidget(play, 0, Qt::AlignTop);
            stack->addWidget(badge);
            // The picture was added first and is therefore the stack's current widget, which this
            // layout keeps on top while later ones go beneath it. Without the raise the badge
            // would be hidden behind the picture.
            badge->raise();
        }
        grid->add(tile);
    }
    return grid;
}

QWidget* SocialMediaScreen::postRow(const SocialContent& item, QWidget* parent) {
    const PlatformLook look = feedLook(item.platform);
    auto* card = new TapCard([this, url = item.url] { startTask(QStringLiteral("social open"), openLink(url)); },
                             item.title.isEmpty() ? item.description : item.title, 14, true, parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    // The platform's mark on a small tile washed with its own colour; a near-black mark (X,
    // TikTok) on a dark card gets a light tile instead, or it would not show at all.
    const QColor brand = look.color;
    // The colour is captured by value, because the box keeps the function after postRow() has
    // returned.
    auto* mark = new RoundedBox(
        [brand](const QObject* o) {
            // Both tests must hold, on a lightness scale of 0 to 255. A black mark (0) on a card
            // of lightness 30 gets the light tile; a red of 229, 42, 42 has lightness 135 and
            // keeps its own wash even on that dark card.
            const bool lost = AppTokens::surface(o).lightness() < 128 && brand.lightness() < 64;
            return lost ? QColor(255, 255, 255, 225) : kit_color::at(brand, 0.12);
        },
        [](const QObject*) { return QColor(Qt::transparent); }, 10, card);
    mark->setObjectName(QStringLiteral("socialPostMark"));
    mark->setFixedSize(40, 40);
    auto* markLayout = new QVBoxLayout(mark);
    markLayout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new KitIconView(look.icon, 22, [](const QObject*) { return QColor(); }, mark);
    icon->setFixedColor(look.color);
    icon->setFixedSize(22, 22);
    markLayout->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(mark);
    auto* col = new QVBoxLayout;
    col->addWidget(feed_parts::text(look.label, card, &AppTokens::caption, 1, &AppTokens::muted, 600));
    col->addWidget(feed_parts::text(item.title.isEmpty() ? item.description : item.title, card, &AppTokens::body, 2));
    row->addLayout(col, 1);
    auto* out = new KitIconView(QStringLiteral("open_in_new"), 18, &AppTokens::muted, card);
    out->setFixedSize(18, 18);
    row->addWidget(out);
    return card;
}
