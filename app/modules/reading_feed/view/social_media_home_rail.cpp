#include "app/modules/reading_feed/view/social_media_home_rail.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/modules/reading_feed/store/social_feed_rules.h"
#include "app/modules/reading_feed/view/feed_parts.h"
#include "app/modules/reading_feed/view/social_links.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

using namespace social_feed_rules;

namespace {

// The dark rise over a card's picture that keeps its white title readable.
class RailShade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Dark enough under the title that words printed in the picture itself never read
        // through it.
        QLinearGradient g(0, height(), 0, height() * 0.3);
        g.setColorAt(0, QColor(0, 0, 0, 225));
        g.setColorAt(0.55, QColor(0, 0, 0, 190));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(rect(), g);
    }
};

// A channel card's diagonal brand-colour background.
class RailBrandCard : public QWidget {
public:
    RailBrandCard(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        QColor faded = color_;
        faded.setAlphaF(0.78);
        g.setColorAt(0, color_);
        g.setColorAt(1, faded);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    }

private:
    QColor color_;
};

// Keeps a video card's title whole at the text size of the moment: the title takes the height
// its lines need (a larger text asks again through the card's layout requests), under the
// picture for a video, anchored to the picture's foot for a short; a video card grows under
// its title instead of cutting it.
class RailTitleFit : public QObject {
public:
    RailTitleFit(QWidget* card, KitText* title, bool overPicture) : QObject(card), card_(card), title_(title), overPicture_(overPicture) {
        card->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == card_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show || event->type() == QEvent::StyleChange))
            fit();
        return false;
    }

private:
    static constexpr int kVideoTitleTop = 116, kFoot = 2;
    static constexpr QSize kShort{96, 158};
    static constexpr int kPlay = 34;
    void fit() {
        if (overPicture_) return fitShort();
        // In from the card's sides by the width of the focus ring drawn inside its edge.
        const int h = title_->heightForWidth(188);
        title_->setGeometry(6, kVideoTitleTop, 188, h);
        const QSize size(200, std::max(158, kVideoTitleTop + h + kFoot));
        if (card_->size() != size || card_->minimumSize() != size) card_->setFixedSize(size);
    }

    // A short grows with the text size, in both directions (it stays a portrait), so its title
    // wraps at its words and stays under the play button rather than over it.
    void fitShort() {
        const double grow = std::max(1.0, theme_context::textScale(card_));
        const QSize size(int(std::lround(kShort.width() * grow)), int(std::lround(kShort.height() * grow)));
        if (card_->size() != size || card_->minimumSize() != size) card_->setFixedSize(size);
        for (const char* name : {"railPicture", "railShade"})
            if (auto* w = card_->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) w->setGeometry(QRect(QPoint(0, 0), size));
        int playBottom = 0;
        if (auto* play = card_->findChild<QWidget*>(QStringLiteral("railPlay"), Qt::FindDirectChildrenOnly)) {
            play->setGeometry(size.width() / 2 - kPlay / 2, size.height() / 2 - kPlay / 2, kPlay, kPlay);
            playBottom = play->geometry().bottom() + 1;
        }
        const int width = size.width() - 2 * 6;
        const int h = std::min(title_->heightForWidth(width), size.height() - 4 - std::max(6, playBottom + 2));
        title_->setGeometry(6, size.height() - 4 - h, width, h);
    }

    QWidget* card_;
    KitText* title_;
    bool overPicture_;
};

// Opens a rail link: empty or unparsable addresses do nothing; a link the system cannot open
// is told to the student over the rail's window.
void railOpen(QWidget* rail, const QString& link) {
    if (link.isEmpty()) return;
    Haptics::selection();
    if (!QUrl(link, QUrl::StrictMode).isValid()) return;
    startTask(QStringLiteral("rail open"), [link, rail = QPointer<QWidget>(rail)]() -> QCoro::Task<void> {
        co_await social_links::open(link, rail);
    });
}

}  // namespace

SocialMediaHomeRail::SocialMediaHomeRail(SocialMediaService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("SocialMediaHomeRail"));
    setAccessibleName(QStringLiteral("Watch & follow"));
    column_ = new QVBoxLayout(this);
    // Until its channels come the rail takes no room on the home: its margins come with them.
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    hide();
}

void SocialMediaHomeRail::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("rail load"), load());
}

QCoro::Task<void> SocialMediaHomeRail::load() {
    QPointer<SocialMediaHomeRail> self(this);
    if (!service_) service_ = AppScope::find<SocialMediaService>(this);
    if (!service_) co_return;
    auto content = service_->list(kContentLimit);
    auto channels = service_->channels();
    QList<SocialContent> gotContent = co_await std::move(content);
    QList<SocialChannel> gotChannels = co_await std::move(channels);
    if (!self) co_return;
    content_ = std::move(gotContent);
    channels_ = std::move(gotChannels);
    loaded_ = true;
    rebuild();
}

void SocialMediaHomeRail::rebuild() {
    clearLayout(column_);
    cards_ = 0;
    const bool show = loaded_ && !(content_.isEmpty() && channels_.isEmpty());
    setVisible(show);
    if (!show) return;
    column_->setContentsMargins(0, Space::s8, 0, Space::s8);
    auto* head = new QHBoxLayout;
    auto* icon = new KitIconView(QStringLiteral("smart_display"), 20, [](const QObject*) { return QColor(); }, this);
    icon->setFixedColor(QColor::fromRgba(0xFFE52A2A));
    icon->setFixedSize(20, 20);
    head->addWidget(icon);
    head->addWidget(feed_parts::text(QStringLiteral("Watch & follow"), this, &AppTokens::titleSm, 1), 1);
    auto* all = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("See all"), QString(),
                                           [this] { kit_host::openRoute(this, QStringLiteral("socialmedia")); }, 32, this);
    all->setTrailingIcon(QStringLiteral("chevron_right"));
    all->setObjectName(QStringLiteral("railSeeAll"));
    // The button's own size leaves out its trailing arrow.
    all->setMinimumWidth(all->sizeHint().width() + 24);
    head->addWidget(all);
    column_->addLayout(head);

    const feed_parts::SideStrip side = feed_parts::sideStrip(content_.isEmpty() ? 92 + 12 : 158 + 12, this, Space::s12);
    QWidget* strip = side.strip;
    QHBoxLayout* row = side.row;
    if (content_.isEmpty())
        for (const SocialChannel& c : channels_) row->addWidget(channelCard(c, strip));
    else
        for (const SocialContent& item : content_) row->addWidget(contentCard(item, strip), 0, Qt::AlignTop);
    row->addStretch(1);
    // As the home's other strips, the rail scrolls sideways without drawing a bar under its cards.
    side.area->setStyleSheet(QStringLiteral("QScrollBar:horizontal { height: 0px; }"));
    column_->addWidget(side.area);
}

QWidget* SocialMediaHomeRail::contentCard(const SocialContent& item, QWidget* parent) {
    ++cards_;
    const bool isShort = item.isShort();
    const QSize size = isShort ? QSize(96, 158) : QSize(200, 158);
    // A post that came without a title (a tweet is its text) is named by its text, so no card
    // stands blank in the row.
    const QString title = item.title.trimmed().isEmpty() ? item.description.trimmed() : item.title;
    auto* card = new feed_parts::TapCard([this, url = item.url] { railOpen(this, url); }, title, 14, false, parent);
    card->setObjectName(isShort ? QStringLiteral("railShort") : QStringLiteral("railItem"));
    card->setFixedSize(size);
    // Shorts stand in portrait (9 by 16, cut to the strip's height), the rest in landscape.
    const QSize pictureSize = isShort ? QSize(96, 158) : QSize(200, 113);
    // A post (a tweet, a photo) plays nothing: no play button on it, and without a picture its
    // tile carries its platform's mark rather than a play sign.
    const bool plays = item.contentType != QLatin1String("post");
    QWidget* picture = feed_parts::picture(item.bestThumbnail(), card, plays ? QStringLiteral("play_circle") : railLook(item.platform).icon, 14);
    picture->setObjectName(QStringLiteral("railPicture"));
    picture->setGeometry(QRect(QPoint(0, 0), pictureSize));
    auto* shade = new RailShade(card);
    shade->setObjectName(QStringLiteral("railShade"));
    shade->setGeometry(QRect(QPoint(0, 0), pictureSize));
    if (plays) {
        auto* play = new KitIconView(QStringLiteral("play_circle_filled"), 34, [](const QObject*) { return QColor(255, 255, 255, 220); }, card);
        play->setObjectName(QStringLiteral("railPlay"));
        play->setGeometry(pictureSize.width() / 2 - 17, pictureSize.height() / 2 - 17, 34, 34);
        feed_parts::overPictureOnly(play, picture);
    }
    if (isShort) {
        QWidget* badge = feed_parts::pill(QStringLiteral("SHORT"), Qt::white, QColor::fromRgba(0xFFE52A2A), card, 6);
        badge->setObjectName(QStringLiteral("railShortBadge"));
        // Placed by hand, outside any layout: it takes its word's whole width at every text
        // size, so a larger text widens it rather than cutting the word.
        badge->layout()->setSizeConstraint(QLayout::SetFixedSize);
        badge->move(6, 6);
    }
    auto* titleText = isShort ? feed_parts::fixedText(title, card, &AppTokens::caption, Qt::white, 3, 700)
                              : feed_parts::text(title, card, &AppTokens::caption, 2, &AppTokens::ink, 700);
    titleText->setObjectName(QStringLiteral("railItemTitle"));
    new RailTitleFit(card, titleText, isShort);
    return card;
}

QWidget* SocialMediaHomeRail::channelCard(const SocialChannel& c, QWidget* parent) {
    ++cards_;
    const RailLook look = railLook(c.platform);
    auto* card = new RailBrandCard(look.color, parent);
    card->setObjectName(QStringLiteral("railChannel"));
    card->setFixedSize(260, 92);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    auto* icon = new KitIconView(look.icon, 26, [](const QObject*) { return QColor(Qt::white); }, card);
    icon->setFixedSize(26, 26);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(feed_parts::fixedText(c.displayName.isEmpty() ? look.action : c.displayName, card, &AppTokens::titleSm, Qt::white, 1, 700));
    if (!c.handle.isEmpty()) texts->addWidget(feed_parts::fixedText(c.handle, card, &AppTokens::caption, QColor(255, 255, 255, 215), 1));
    if (c.subscriberCount > 0) texts->addWidget(feed_parts::fixedText(railAudience(c), card, &AppTokens::caption, QColor(255, 255, 255, 215), 1));
    row->addLayout(texts, 1);
    const QString action = (c.ctaLabel.isEmpty() ? look.action : c.ctaLabel).toUpper();
    auto* button = new feed_parts::TapCard([this, url = c.url] { railOpen(this, url); }, action, 999, false, card);
    button->setObjectName(QStringLiteral("railChannelCta"));
    auto* brow = new QHBoxLayout(button);
    brow->setContentsMargins(2, 2, 2, 2);
    brow->addWidget(feed_parts::pill(action, look.color, Qt::white, button));
    row->addWidget(button);
    return card;
}
