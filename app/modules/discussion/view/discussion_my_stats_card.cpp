/*
 * Fetches the stored user's reputation once and turns it into a card with a tier heading, a row of
 * counts and a wrapping set of badges. The constructor puts up a placeholder and starts the load;
 * the load then either hides the widget or swaps the placeholder for the content. loaded_ says the
 * reading has ended, shown_ says there is something to display, and painting waits for shown_. No
 * path here loads a second time, so fresh numbers need a new card.
 */
#include "app/modules/discussion/view/discussion_my_stats_card.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_leaderboard.h"
#include "app/modules/discussion/store/discussion_signed_in_user.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/sheet_parts.h"

namespace dc = discussion_contributors;

namespace {

// A value over its label on a bordered surface tile.
QWidget* statPill(const QString& label, qint64 value, QWidget* parent) {
    // Colours are passed as functions and not as values, so they are looked up from a widget when
    // needed.
    auto* tile = new RoundedBox(&AppTokens::surface, &AppTokens::border, 10, parent);
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(Space::s6, Space::s8, Space::s6, Space::s8);
    col->setSpacing(2);
    col->addWidget(new KitText(QString::number(value), [](const QObject* c) {
        TextStyle s = sheet_parts::weighted(AppTokens::bodyLg(c), 800);
        // Digits of equal width keep the numbers steady from tile to tile.
        s = s.withTabularFigures();
        return s;
    }, tile));
    auto* name = new KitText(label, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, tile);
    name->setSingleLine();
    col->addWidget(name);
    // Number and caption are separate texts, so the tile joins them for screen readers, as in
    // "Posts: 12".
    tile->setAccessibleName(label + QStringLiteral(": ") + QString::number(value));
    return tile;
}

}  // namespace

DiscussionMyStatsCard::DiscussionMyStatsCard(DiscussionHomeHeaders headers, HttpTransport* client, QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("DiscussionMyStatsCard"));
    column_->setContentsMargins(0, 0, 0, 0);
    auto* placeholder = new AppSkeleton(new RoundedBox(&AppTokens::surface2, &AppTokens::border, 14), this);
    placeholder->setFixedHeight(88);
    column_->addWidget(placeholder);
    // Started last, so the placeholder is already in the column whenever load comes to clear it.
    startTask(QStringLiteral("discussion reputation"), load(std::move(headers), client));
}

QCoro::Task<void> DiscussionMyStatsCard::load(DiscussionHomeHeaders headers, HttpTransport* client) {
    QPointer<DiscussionMyStatsCard> self(this);
    auto read = DiscussionLeaderboard::reputationOf(discussion_signed_in_user::storedId(), std::move(headers), client);
    const std::optional<dc::Reputation> rep = co_await std::move(read);
    // Switching away can destroy the card during the read, and everything below touches its
    // fields.
    if (!self) co_return;
    // Set for both outcomes: loaded_ true with shown_ false means the reputation could not be had.
    loaded_ = true;
    clearLayout(column_);
    if (!rep) {
        // An explicit hide outlasts a later show of the parent, so the card stays away when the
        // list shows its stats holder again.
        hide();
        co_return;
    }
    shown_ = true;
    // The padding comes in only now, because the placeholder draws its own box and has to fill the
    // full width.
    column_->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    column_->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new KitIconView(dc::tierIcon(rep->tier), 20, &AppTokens::accent, this));
    head->addWidget(new KitText(dc::tierLabel(rep->tier), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::accent(c)), 800); }, this), 1);
    // An empty rank label adds no widget, so the tier name takes the rest of the row.
    if (!rep->rankLabel.isEmpty())
        head->addWidget(new KitText(rep->rankLabel, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::muted(c))); }, this));
    column_->addLayout(head);
    auto* pills = new QHBoxLayout;
    pills->setSpacing(Space::s6);
    const QList<QPair<QString, qint64>> stats{{QStringLiteral("Score"), rep->score},
                                              {QStringLiteral("Posts"), rep->postCount},
                                              {QStringLiteral("👍 Got"), rep->upvotesReceived},
                                              {QStringLiteral("Faculty"), rep->facultyAnswersReceived},
                                              {QStringLiteral("AI ✅"), rep->aiAnswersHelpful}};
    // Equal stretch gives the five tiles the same share of the width, whatever the length of their
    // numbers.
    for (const auto& [label, value] : stats) pills->addWidget(statPill(label, value, this), 1);
    column_->addLayout(pills);
    if (!rep->badges.isEmpty()) {
        auto* box = new QWidget(this);
        // The badges wrap to further lines when the card is too narrow for them in one row.
        auto* flow = new ChipFlowLayout(box, Space::s6);
        for (const QString& key : rep->badges) {
            auto* pill = new RoundedBox(&AppTokens::surface, &AppTokens::border, 11, box);
            auto* l = new QHBoxLayout(pill);
            l->setContentsMargins(Space::s8, 3, Space::s8, 3);
            l->addWidget(new KitText(dc::badgeLabel(key), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::muted(c))); }, pill));
            pill->setObjectName(QStringLiteral("DiscussionBadgePill"));
            flow->addWidget(pill);
        }
        column_->addWidget(box);
    }
    setAccessibleName(QStringLiteral("Your contributor stats: ") + dc::tierLabel(rep->tier));
    // shown_ has changed what paintEvent draws, so a repaint is asked for explicitly.
    update();
}

// An accent wash (10 % fading to the soft accent) with a thin accent border, once loaded.
void DiscussionMyStatsCard::paintEvent(QPaintEvent*) {
    // Before the content is in, the placeholder brings its own background, and the wash would show
    // behind it.
    if (!shown_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path. In a 200 px wide card the path runs from 0.5 to 199.5, so
    // the border covers whole pixels and is not cut off at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = AppTokens::accent(this);
    QLinearGradient wash(box.topLeft(), box.bottomRight());
    wash.setColorAt(0, kit_color::at(accent, 0.10));
    wash.setColorAt(1, AppTokens::accentSoft(this));
    p.setBrush(wash);
    p.setPen(QPen(kit_color::at(accent, 0.3), 1));
    p.drawRoundedRect(box, 14, 14);
}
