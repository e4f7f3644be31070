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
    explicit FeedCaptionBand(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, QColor(0, 0, 0, 0));
        fade.setColorAt(0.35, QColor(0, 0, 0, 190));
        fade.setColorAt(1, QColor(0, 0, 0, 225));
        p.fillRect(rect(), fade);
    }
};

// The caption of a tile over its picture, on its fade, along the tile's foot.
QWidget* captionOver(const QString& caption, QWidget* tile, int lines) {
    auto* band = new FeedCaptionBand(tile);
    auto* col = new QVBoxLayout(band);
    col->setContentsMargins(8, 18, 8, 8);
    col->addStretch(1);
    col->addWidget(feed_parts::fixedText(caption, band, &AppTokens::caption, Qt::white, lines, 700));
    return band;
}

// A picture with its overlays: a play disc in the middle, an optional badge top left and a
// duration bottom right.
QWidget* feedThumb(const SocialContent& item, QSize size, const QString& badge, QColor badgeColor, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setFixedSize(size);
    QWidget* image = feed_parts::picture(item.bestThumbnail(), box, QStringLiteral("play_circle"), 12);
    image->setGeometry(QRect(QPoint(0, 0), size));
    auto* play = new KitIconView(QStringLiteral("play_circle_filled"), 40, [](const QObject*) { return QColor(255, 255, 255, 230); }, box);
    play->setGeometry(size.width() / 2 - 20, size.height() / 2 - 20, 40, 40);
    feed_parts::overPictureOnly(play, image);
    if (!badge.isEmpty()) {
        QWidget* label = feed_parts::pill(badge, Qt::white, badgeColor, box, 6);
        label->move(8, 8);
    }
    if (!item.durationLabel().isEmpty()) {
        QWidget* duration = feed_parts::pill(item.durationLabel(), Qt::white, QColor(0, 0, 0, 170), box, 4);
        duration->move(size.width() - duration->width() - 6, size.height() - duration->height() - 6);
    }
    return box;
}

QString feedViews(qint64 views) { return feedCount(views) + QStringLiteral(" views"); }

}  // namespace

SocialMediaScreen::SocialMediaScreen(QString platform, SocialMediaService* service, QWidget* parent)
    : feed_parts::ScaffoldPage(parent), platform_(std::move(platform)), service_(service) {
    setObjectName(QStringLiteral("SocialMediaScreen"));
    setAccessibleName(QStringLiteral("Watch & follow"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(feed_parts::appBar(this, QStringLiteral("Watch & follow")));
    const feed_parts::FeedBody body = feed_parts::feedBody(this, outer, kFeedMaxWidth, [this] { return load(); });
    stack_ = body.stack;
    spinnerPage_ = body.spinner;
    refresh_ = body.content;
    column_ = body.column;
}

void SocialMediaScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("social feed load"), load());
}

QCoro::Task<void> SocialMediaScreen::load() {
    QPointer<SocialMediaScreen> self(this);
    if (!service_) service_ = AppScope::find<SocialMediaService>(this);
    if (!service_) co_return;
    const int round = ++round_;
    loading_ = true;
    if (content_.isEmpty()) rebuild();
    // Both calls are in flight together; each gives an empty list on failure.
    auto channels = service_->channels();
    auto content = service_->list(kContentLimit, platform_);
    QList<SocialChannel> gotChannels = co_await std::move(channels);
    QList<SocialContent> gotContent = co_await std::move(content);
    if (!self || round != round_) co_return;
    channels_ = std::move(gotChannels);
    content_ = std::move(gotContent);
    loading_ = false;
    rebuild();
}

QCoro::Task<void> SocialMediaScreen::openLink(QString link) {
    if (link.isEmpty()) co_return;
    Haptics::selection();
    co_await social_links::open(link, this);
}

void SocialMediaScreen::rebuild() {
    if (loading_ && content_.isEmpty()) return stack_->setCurrentWidget(spinnerPage_);
    stack_->setCurrentWidget(refresh_);
    clearLayout(column_);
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
        if (c.subscriberCount > 0)
            texts->addWidget(feed_parts::fixedText(feedCount(c.subscriberCount) + QLatin1Char(' ') + look.audience, panel, &AppTokens::caption,
                                                   QColor(255, 255, 255, 210), 1));
        row->addLayout(texts, 1);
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
            tile->setFixedSize(84, 76);
            auto* tcol = new QVBoxLayout(tile);
            auto* icon = new KitIconView(look.icon, 26, [](const QObject*) { return QColor(); }, tile);
            icon->setFixedColor(look.color);
            icon->setFixedSize(26, 26);
            tcol->addWidget(icon, 0, Qt::AlignHCenter);
            auto* name = feed_parts::text(look.label, tile, &AppTokens::caption, 1, &AppTokens::ink2, 600);
            name->setAlignment(Qt::AlignHCenter);
            tcol->addWidget(name);
            row->addWidget(tile);
        }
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
    col->addWidget(feedThumb(item, QSize(640, 360), QStringLiteral("★ FEATURED"), QColor::fromRgba(0xFFE52A2A), card), 0, Qt::AlignHCenter);
    col->addWidget(feed_parts::text(item.title, card, &AppTokens::titleMd, 2));
    if (!item.channelName.isEmpty()) col->addWidget(feed_parts::text(item.channelName, card, &AppTokens::caption, 1, &AppTokens::muted));
    if (item.viewCount > 0) col->addWidget(feed_parts::text(feedViews(item.viewCount), card, &AppTokens::caption, 1, &AppTokens::muted));
    return card;
}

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
    const feed_parts::SideStrip side = feed_parts::sideStrip(236, parent, Space::s8);
    QWidget* strip = side.strip;
    QHBoxLayout* row = side.row;
    for (const SocialContent& item : items) {
        auto* card = new TapCard([this, url = item.url] { startTask(QStringLiteral("social open"), openLink(url)); }, item.title, 12, false, strip);
        card->setFixedSize(132, 220);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(feedThumb(item, QSize(132, 220), QStringLiteral("SHORT"), feedLook(item.platform).color, card));
        QWidget* caption = captionOver(item.title, card, 3);
        caption->setGeometry(0, 100, 132, 92);  // ends above the duration pill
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
    row->addWidget(feedThumb(item, QSize(132, 80), QString(), QColor(), card));
    auto* col = new QVBoxLayout;
    col->addWidget(feed_parts::text(item.title, card, &AppTokens::titleSm, 2));
    if (!item.channelName.isEmpty()) col->addWidget(feed_parts::text(item.channelName, card, &AppTokens::caption, 1, &AppTokens::muted));
    if (item.viewCount > 0) col->addWidget(feed_parts::text(feedViews(item.viewCount), card, &AppTokens::caption, 1, &AppTokens::muted));
    col->addStretch(1);
    row->addLayout(col, 1);
    return card;
}

QWidget* SocialMediaScreen::postGrid(const QList<SocialContent>& items, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    for (int i = 0; i < items.size(); ++i) {
        const SocialContent& item = items[i];
        auto* tile = new TapCard([this, url = item.url] { startTask(QStringLiteral("social open"), openLink(url)); }, item.title, 8, false, box);
        tile->setMinimumSize(96, 96);
        tile->setFixedHeight(160);
        auto* stack = new QStackedLayout(tile);
        stack->setStackingMode(QStackedLayout::StackAll);
        stack->addWidget(feed_parts::picture(item.bestThumbnail(), tile, QStringLiteral("photo_camera"), 8, QStringLiteral("photo_camera")));
        if (item.contentType == QLatin1String("reel")) {
            auto* badge = new QWidget(tile);
            auto* brow = new QHBoxLayout(badge);
            brow->setContentsMargins(0, 6, 6, 0);
            brow->addStretch(1);
            auto* play = new KitIconView(QStringLiteral("play_circle_filled"), 20, [](const QObject*) { return QColor(Qt::white); }, badge);
            play->setFixedSize(20, 20);
            brow->addWidget(play, 0, Qt::AlignTop);
            stack->addWidget(badge);
            badge->raise();
        }
        const QString caption = item.title.isEmpty() ? item.description : item.title;
        if (!caption.isEmpty()) {
            auto* foot = new QWidget(tile);
            foot->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto* fcol = new QVBoxLayout(foot);
            fcol->setContentsMargins(0, 0, 0, 0);
            fcol->addStretch(1);
            QWidget* band = captionOver(caption, foot, 2);
            band->setObjectName(QStringLiteral("postCaption"));
            fcol->addWidget(band);
            stack->addWidget(foot);
            foot->raise();
        }
        grid->addWidget(tile, i / 3, i % 3);
    }
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    return box;
}

QWidget* SocialMediaScreen::postRow(const SocialContent& item, QWidget* parent) {
    const PlatformLook look = feedLook(item.platform);
    auto* card = new TapCard([this, url = item.url] { startTask(QStringLiteral("social open"), openLink(url)); },
                             item.title.isEmpty() ? item.description : item.title, 14, true, parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    auto* icon = new KitIconView(look.icon, 24, [](const QObject*) { return QColor(); }, card);
    icon->setFixedColor(look.color);
    icon->setFixedSize(24, 24);
    row->addWidget(icon);
    auto* col = new QVBoxLayout;
    col->addWidget(feed_parts::text(look.label, card, &AppTokens::caption, 1, &AppTokens::muted, 600));
    col->addWidget(feed_parts::text(item.title.isEmpty() ? item.description : item.title, card, &AppTokens::body, 2));
    row->addLayout(col, 1);
    auto* out = new KitIconView(QStringLiteral("open_in_new"), 18, &AppTokens::muted, card);
    out->setFixedSize(18, 18);
    row->addWidget(out);
    return card;
}
