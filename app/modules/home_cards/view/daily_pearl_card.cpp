/*
 * Fetches the day's pearl and shows it as a full card, a folded pill or nothing. The constructor
 * builds both forms once; after that the state flags change and refresh turns them into
 * visibility, so a change of flag needs a refresh to be seen. The first showEvent starts load,
 * which compares the pearl's signature with the stored one to decide whether the saved fold and
 * close choices still apply. toggleCollapsed and close change those choices and write them to
 * Preferences.
 */
#include "app/modules/home_cards/view/daily_pearl_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/store/home_card_rules.h"
#include "app/modules/home_cards/store/home_cards_api.h"
#include "app/modules/home_cards/view/home_card_parts.h"
#include "app/modules/home_cards/view/home_load_retry.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

// The signature tells which pearl the other two entries belong to. Renaming a key loses what
// students have already saved under it.
const QString DailyPearlCard::kSignatureKey = QStringLiteral("daily_pearl_sig_v1");
const QString DailyPearlCard::kCollapsedKey = QStringLiteral("daily_pearl_collapsed_v1");
const QString DailyPearlCard::kClosedKey = QStringLiteral("daily_pearl_closed_v1");

namespace {

// Three grey bars while the pearl loads: full width, full width, 180.
class PearlSkeleton : public QWidget {
public:
    // Three bars of 12 with two gaps of 6 make 48, which matches the step of 18 in paintEvent: the
    // bars start at 0, 18 and 36, and the last ends at 48.
    explicit PearlSkeleton(QWidget* parent) : QWidget(parent) { setFixedHeight(3 * 12 + 2 * 6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface3(this));
        // The last bar is 180 wide but never wider than the widget: at a width of 140 it is 140.
        for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(0, i * 18, i == 2 ? std::min(180, width()) : width(), 12), 6, 6);
    }
};

// The folded card: a light bulb, "Today's pearl" in bold and a down-arrow; a tap unfolds it.
class PearlPill : public Tappable {
public:
    PearlPill(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("pearlPill"));
        setAccessibleName(QStringLiteral("Today's pearl, expand"));
        setCursor(Qt::PointingHandCursor);
        // The radius of 22 used in paintEvent is half this height, so the two must change together
        // to keep the ends round.
        setFixedHeight(44);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        home_card_parts::paintPanel(p, box, AppTokens::surface(this), AppTokens::border(this), 22);
        KitIcon::paint(p, QRectF(box.left() + 10, box.top(), 24, box.height()), QStringLiteral("lightbulb"), AppTokens::accent(this), 20);
        const TextStyle s = sheet_parts::weighted(AppTokens::body(this));
        p.setFont(s.font);
        p.setPen(AppTokens::ink(this));
        // The left inset of 42 clears the bulb, whose box ends at 10 + 24 = 34, by 8. The right
        // inset of 40 keeps the text off the arrow, which starts 34 from the edge.
        p.drawText(box.adjusted(42, 0, -40, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Today's pearl"));
        KitIcon::paint(p, QRectF(box.right() - 34, box.top(), 24, box.height()), QStringLiteral("keyboard_arrow_down"), AppTokens::muted(this), 20);
        paintFocusRing(p, box, 22);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

DailyPearlCard::DailyPearlCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DailyPearlCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pill_ = new PearlPill([this] { toggleCollapsed(); }, this);
    outer->addWidget(pill_);
    full_ = new QWidget(this);
    full_->setObjectName(QStringLiteral("pearlFull"));
    outer->addWidget(full_);
    auto* row = new QHBoxLayout(full_);
    row->setContentsMargins(Space::s16, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    auto* tile = new sheet_parts::IconBadge(QStringLiteral("lightbulb"), &AppTokens::accent, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.14); },
                               36, 20, 10, full_);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s4);
    col->addWidget(sheet_parts::text(QStringLiteral("TODAY'S PEARL"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::accent(c)); }, full_));
    text_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink(c)); }, full_);
    text_->setObjectName(QStringLiteral("pearlText"));
    text_->hide();
    col->addWidget(text_);
    skeleton_ = new PearlSkeleton(full_);
    col->addWidget(skeleton_);
    row->addLayout(col, 1);
    // Both buttons sit in one widget so that refresh can hide them together until a pearl is
    // loaded; before that there is nothing to fold or close.
    dots_ = new QWidget(full_);
    auto* dotCol = new QVBoxLayout(dots_);
    dotCol->setContentsMargins(0, 0, 0, 0);
    dotCol->setSpacing(Space::s8);
    auto disc = [](const QObject* c) { return AppTokens::surface2(c); };
    dotCol->addWidget(new home_card_parts::CardDot(QStringLiteral("remove"), QStringLiteral("Minimize"), 22, disc, &AppTokens::muted, [this] { toggleCollapsed(); }, dots_));
    dotCol->addWidget(new home_card_parts::CardDot(QStringLiteral("close"), QStringLiteral("Hide for today"), 22, disc, &AppTokens::muted, [this] { close(); }, dots_));
    dotCol->addStretch(1);
    row->addWidget(dots_, 0, Qt::AlignTop);
    // With no flag set yet, this leaves the full card showing the skeleton, without text or
    // buttons.
    refresh();
}

void DailyPearlCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // A pearl that failed to load is asked for again when the student can next see it.
    new HomeLoadRetry(this, [this] {
        // The three conditions limit a retry to a finished, failed load: a pearl already held is
        // not fetched again, and two loads do not overlap. Before the first load failed_ is false,
        // so an early call does nothing.
        if (failed_ && !pearl_ && !loading_) startTask(QStringLiteral("DailyPearlCard retry"), load());
    });
    startTask(QStringLiteral("DailyPearlCard load"), load());
}

QCoro::Task<void> DailyPearlCard::load() {
    QPointer<DailyPearlCard> self(this);
    const HomeCardsApi api;
    loading_ = true;
    auto fetch = api.dailyPearl();
    const std::optional<QString> pearl = co_await std::move(fetch);
    if (!self) co_return;
    // Cleared ahead of the result check, because a failed load that left it set would block every
    // later retry.
    loading_ = false;
    if (!pearl) {
        failed_ = true;
        refresh();
        co_return;
    }
    Preferences& prefs = Preferences::instance();
    const QString sig = home_card_rules::pearlSignature(*pearl);
    // The choices are gathered in locals and reach the members only together with the pearl, so a
    // load that fails on the way leaves collapsed_ and closed_ as they were.
    bool collapsed = false, closed = false;
    // A matching signature means this pearl was seen before, and its saved choices come back; one
    // never saved counts as false.
    if (prefs.getString(kSignatureKey).value_or(QString()) == sig) {
        collapsed = prefs.getBool(kCollapsedKey).value_or(false);
        closed = prefs.getBool(kClosedKey).value_or(false);
    } else if (!prefs.setString(kSignatureKey, sig) || !prefs.remove(kCollapsedKey) || !prefs.remove(kClosedKey)) {
        // A new pearl whose signature or reset choices did not reach the file stays hidden, as
        // any failed load does: shown, its choices would not hold on the next start.
        failed_ = true;
        refresh();
        co_return;
    }
    pearl_ = pearl;
    loaded_ = true;
    failed_ = false;
    collapsed_ = collapsed;
    closed_ = closed;
    refresh();
}

void DailyPearlCard::refresh() {
    // A failure hides the card only while there is no pearl to show, whereas closing hides it in
    // any case.
    const bool hidden = closed_ || (failed_ && !pearl_);
    // Closing wins over folding: with closed_ and collapsed_ both true, neither the pill nor the
    // full card is visible.
    const bool pill = !hidden && collapsed_ && pearl_;
    if (started_ && hidden) hide();
    pill_->setVisible(pill);
    full_->setVisible(!hidden && !pill);
    text_->setVisible(loaded_);
    if (pearl_) text_->setText(*pearl_);
    skeleton_->setVisible(!loaded_);
    dots_->setVisible(loaded_);
    // Only the pill is held to the daily card width; QWIDGETSIZE_MAX lifts that limit again when
    // the card unfolds.
    setMaximumWidth(pill ? home_card_parts::dailyCardMaxWidth(this) : QWIDGETSIZE_MAX);
    update();
}

// Serves both the pill's tap and the Minimize button, so one call folds and the next unfolds. The
// new state is shown first and then saved.
void DailyPearlCard::toggleCollapsed() {
    collapsed_ = !collapsed_;
    refresh();
    Preferences::instance().setBool(kCollapsedKey, collapsed_);
}

void DailyPearlCard::close() {
    closed_ = true;
    refresh();
    Preferences::instance().setBool(kClosedKey, true);
}

// Sketch: the full card on the surface colour with a hairline border, radius 16.
void DailyPearlCard::paintEvent(QPaintEvent*) {
    // The folded pill paints its own panel, so the card paints one only behind the full form.
    if (!full_->isVisible()) return;
    QPainter p(this);
    home_card_parts::paintPanel(p, QRectF(full_->geometry()), AppTokens::surface(this), AppTokens::border(this), 16);
}
