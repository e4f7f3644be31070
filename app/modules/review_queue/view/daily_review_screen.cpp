/*
 * Shows the daily review home page and starts a session from it. The constructor builds just the
 * app bar; the first show event loads the figures through refresh() and draws the body. redraw()
 * then replaces the whole body from the stored values, either with the empty state or with a
 * scrolling column of four cards. startSession() hands the current deck to a session page and
 * waits for it to close, after which the figures are read again. A theme, font or style change
 * takes the same reload path, because some colours are fixed when the cards are built.
 */
#include "app/modules/review_queue/view/daily_review_screen.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/fmt.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/review_queue/store/daily_review_rules.h"
#include "app/modules/review_queue/view/daily_review_session_screen.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {
namespace daily_home_detail {

using daily_review_rules::Hero;

// The hero card's wash: the success colour once done today, else the review blue.
class HeroPanel : public QWidget {
public:
    // The state is set once; when the day's review is completed, redraw() builds a new card
    // instead of changing this one.
    HeroPanel(bool done, QWidget* parent) : QWidget(parent), done_(done) { setObjectName(QStringLiteral("heroCard")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Runs from the top left to the bottom right corner of the current size, so it is rebuilt
        // at each paint.
        QLinearGradient g(0, 0, width(), height());
        // The success colour is read from the theme while painting; darker(115) divides its
        // brightness by 1.15 for the far end. The blue pair is fixed in both themes, and the
        // card's text is white on either wash.
        if (done_) {
            g.setColorAt(0, AppTokens::success(this));
            g.setColorAt(1, AppTokens::success(this).darker(115));
        } else {
            g.setColorAt(0, QColor(0x00, 0x48, 0xD0));
            g.setColorAt(1, QColor(0x49, 0x7B, 0xDC));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }

private:
    bool done_;
};

// Returns a bare panel without a layout; the caller adds its own. The name identifies the card by
// its object name.
QWidget* dailyHomeCard(QWidget* parent, const QString& name) {
    auto* card = new review_view_parts::TintPanel([](const QObject* c) { return AppTokens::surface(c); }, true, parent);
    card->setObjectName(name);
    return card;
}

// The accessible name joins label and count into one phrase, such as "Bookmarked: 12", so the
// number is not read out without its meaning.
QWidget* dailyPoolRow(const QString& label, const QString& icon, review_figures::Tone tone, int count, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setAccessibleName(label + QStringLiteral(": ") + QString::number(count));
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, Space::s4, 0, Space::s4);
    auto* i = new KitIconView(icon, 20, &AppTokens::accent, row);
    // Replaces the accent given in the constructor with the tone's colour as it is now. It does
    // not follow a later theme change by itself; changeEvent() causes the row to be built again.
    i->setFixedColor(review_palette::color(tone, row));
    lay->addWidget(i);
    lay->addWidget(new KitText(label, [](const QObject* c) { return AppTokens::body(c); }, row), 1);
    auto* n = new KitText(QString::number(count), [](const QObject* c) { return AppTokens::numeric(c, 20); }, row);
    n->setObjectName(QStringLiteral("poolCount"));
    lay->addWidget(n);
    return row;
}

}  // namespace daily_home_detail
}  // namespace

using namespace daily_home_detail;

// No figures are read here. The body stays unset until the first show, which lets service() search
// the scope once the page is in place.
DailyReviewScreen::DailyReviewScreen(DailyReviewService* service, std::function<void(QWidget*, QString, QString)> launchChallenge, QWidget* parent)
    : QWidget(parent), service_(service), launchChallenge_(std::move(launchChallenge)) {
    setObjectName(QStringLiteral("DailyReviewScreen"));
    setFocusPolicy(Qt::StrongFocus);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    using sheet_parts::CtaButton;
    auto* bolt = new IconButton(QStringLiteral("bolt"), &AppTokens::ink, QStringLiteral("Speed Challenge"));
    connect(bolt, &IconButton::clicked, this, [this] {
        // The screen passes itself as the context widget for the launcher. The two strings are the
        // source kind and the title.
        if (launchChallenge_) launchChallenge_(this, QStringLiteral("daily_challenge"), QStringLiteral("Daily Challenge"));
        else AppFeedback::info(this, QStringLiteral("Speed challenges are not available yet"));
    });
    root_->addWidget(review_view_parts::appBar(this, QStringLiteral("Daily review"), {bolt}));
}

DailyReviewScreen::~DailyReviewScreen() = default;

// Looks at the given service, then the app's scope, then falls back to one of its own over the
// shared preferences. A service from the scope is kept in service_, but the fallback stays in own_
// alone, so later calls try the scope again before using it. service_ can therefore still be null
// after this call, which matters to sessionTask().
DailyReviewService* DailyReviewScreen::service() {
    if (service_) return service_;
    if (auto* attempts = AppScope::find<AttemptEngineServices>(this)) return service_ = &attempts->dailyReview();
    if (!own_) own_ = std::make_unique<DailyReviewService>(Preferences::instance());
    return own_.get();
}

// Loads once, at the first show; coming back to the page does not reload through here. loading_ is
// still true during refresh(), which keeps that call from drawing, so the body is built a single
// time by the redraw() below. It also means the first refreshed() is sent before there is a body.
void DailyReviewScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    refresh();
    loading_ = false;
    redraw();
}

// Reads the values in one go, so the cards of one drawing agree with each other. The deck composed
// here is kept and is the one startSession() uses, so the count in the hero card matches the
// session that follows.
void DailyReviewScreen::refresh() {
    DailyReviewService* s = service();
    streak_ = s->currentStreak();
    sessions_ = s->totalSessions();
    completedToday_ = s->isCompletedToday();
    pools_ = s->getPoolSizes();
    deck_ = s->composeToday();
    if (!loading_) redraw();
    emit refreshed();
}

// Builds the body from the stored values and reads nothing from the service. The old body is
// hidden at once, so it is not seen beside the new one, and deleted later from the event loop, so
// that code still running inside it can finish.
void DailyReviewScreen::redraw() {
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    // The rule gets the three pools as one sum together with the session count, so pools that are
    // empty now can be told apart from a student who has not yet started.
    if (!daily_review_rules::showsContent(pools_.bookmarked + pools_.incorrect + pools_.review, sessions_)) {
        using sheet_parts::CtaButton;
        auto* gotIt = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Got it"), QString(), [this] { kit_host::maybePop(this); }, 44);
        gotIt->setAccessibleName(QStringLiteral("Got it"));
        auto* empty = new EmptyState(QStringLiteral("replay"), QStringLiteral("Build your review deck"),
                                     QStringLiteral("Bookmark questions or mark them for review during practice — they’ll show up here for spaced repetition the next day."),
                                     gotIt, this);
        empty->setObjectName(QStringLiteral("dailyReviewEmpty"));
        body_ = empty;
        root_->addWidget(empty, 1);
        return;
    }
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s16);
    scroll.area->setObjectName(QStringLiteral("dailyReviewContent"));
    // Limits the width for the present window; resizeEvent() sets it again when the window
    // changes.
    scroll.body->setMaximumWidth(contentCap());
    scroll.column->addWidget(heroCard(scroll.body));
    scroll.column->addWidget(poolCard(scroll.body));
    scroll.column->addWidget(statRow(scroll.body));
    scroll.column->addWidget(howItWorks(scroll.body));
    // Takes up the spare height, so the cards stay at the top on a tall window.
    scroll.column->addStretch(1);
    body_ = scroll.area;
    root_->addWidget(scroll.area, 1);
}

// A single Hero value, derived from the completed flag and the deck size, picks the wash, icon,
// title, line and button label. Deciding these separately could let them contradict each other.
QWidget* DailyReviewScreen::heroCard(QWidget* parent) {
    const Hero hero = daily_review_rules::hero(completedToday_, int(deck_.size()));
    auto* card = new HeroPanel(hero == Hero::done, parent);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    auto* icon = new KitIconView(hero == Hero::done ? QStringLiteral("check_circle") : QStringLiteral("bolt"), 24, &AppTokens::onAccent, card);
    icon->setFixedColor(Qt::white);
    head->addWidget(icon);
    auto* title = new KitText(daily_review_rules::heroTitle(hero), [](const QObject* c) { return AppTokens::titleLg(c).withColor(Qt::white); }, card);
    title->setObjectName(QStringLiteral("heroTitle"));
    head->addWidget(title, 1);
    col->addLayout(head);
    auto* line = new KitText(daily_review_rules::heroLine(hero, int(deck_.size())), [](const QObject* c) { return AppTokens::body(c).withColor(Qt::white); }, card);
    line->setObjectName(QStringLiteral("heroLine"));
    col->addWidget(line);
    using sheet_parts::CtaButton;
    auto* start = new CtaButton(CtaButton::Kind::outline, daily_review_rules::heroButton(hero), QString(), [this] { startSession(); }, 44, card);
    start->setObjectName(QStringLiteral("heroButton"));
    start->setAccessibleName(start->label());
    // Active in the ready state alone. startSession() is public and does its own test for an empty
    // deck, so it does not depend on this.
    start->setActive(hero == Hero::ready);
    col->addWidget(start);
    return card;
}

// The counts come from the pools, not from the deck, so they need not add up to the number of
// questions offered today.
QWidget* DailyReviewScreen::poolCard(QWidget* parent) {
    auto* card = dailyHomeCard(parent, QStringLiteral("poolCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->addWidget(review_view_parts::sectionLabel(QStringLiteral("In your pool"), card));
    using review_figures::Tone;
    col->addWidget(dailyPoolRow(QStringLiteral("Bookmarked"), QStringLiteral("bookmark_border"), Tone::dailyAmber, pools_.bookmarked, card));
    col->addWidget(dailyPoolRow(QStringLiteral("Marked incorrect"), QStringLiteral("error_outline"), Tone::dailyRed, pools_.incorrect, card));
    col->addWidget(dailyPoolRow(QStringLiteral("Marked for review"), QStringLiteral("outlined_flag"), Tone::dailyBlue, pools_.review, card));
    return card;
}

QWidget* DailyReviewScreen::statRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(Space::s12);
    // Captures the row so that the cards become its children. Values arrive as finished text,
    // since the streak and the session count are formatted differently, and the same text goes
    // into the accessible name.
    auto stat = [row](const QString& label, const QString& icon, review_figures::Tone tone, const QString& value, const QString& name) {
        auto* card = dailyHomeCard(row, name);
        card->setAccessibleName(label + QStringLiteral(": ") + value);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
        auto* i = new KitIconView(icon, 22, &AppTokens::accent, card);
        i->setFixedColor(review_palette::color(tone, card));
        col->addWidget(i);
        auto* v = new KitText(value, [](const QObject* c) { return AppTokens::numeric(c, 20); }, card);
        v->setObjectName(QStringLiteral("statValue"));
        col->addWidget(v);
        col->addWidget(mutedCaption(label, card));
        return card;
    };
    // Both cards have stretch 1 and so share the width equally.
    lay->addWidget(stat(QStringLiteral("Streak"), QStringLiteral("local_fire_department"), review_figures::Tone::dailyAmber,
                        daily_review_rules::streakLabel(streak_), QStringLiteral("streakCard")), 1);
    lay->addWidget(stat(QStringLiteral("Total sessions"), QStringLiteral("task_alt"), review_figures::Tone::dailyGreen, Fmt::compactInt(sessions_),
                        QStringLiteral("sessionsCard")), 1);
    return row;
}

// Fixed text that is not derived from the service. If the deck size, the pool order or the streak
// rule changes there, these sentences have to be changed by hand.
QWidget* DailyReviewScreen::howItWorks(QWidget* parent) {
    auto* card = dailyHomeCard(parent, QStringLiteral("howItWorksCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    col->addWidget(review_view_parts::sectionLabel(QStringLiteral("How daily review works"), card));
    const QString steps[] = {
        QStringLiteral("Bookmarked questions, ones you got wrong, and ones you flagged for review get added to your pool automatically."),
        QStringLiteral("Each day we pick 20 questions, prioritising bookmarks > incorrect > review. Older items rise to the top."),
        QStringLiteral("Finish the deck to extend your streak. Miss a day and the streak resets."),
    };
    // The bound must equal the number of entries in steps; a fourth step needs a 4 here. The shown
    // number is i + 1, in a column of fixed width so that the sentences line up.
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        auto* n = new KitText(QString::number(i + 1), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::accent(c))); }, card);
        n->setFixedWidth(20);
        row->addWidget(n, 0, Qt::AlignTop);
        row->addWidget(new KitText(steps[i], [](const QObject* c) { return AppTokens::body(c); }, card), 1);
        col->addLayout(row);
    }
    return card;
}

// The test is on the deck loaded by the last refresh(). With nothing in it the student gets a hint
// and no page is opened.
void DailyReviewScreen::startSession() {
    if (deck_.isEmpty()) {
        AppFeedback::info(this, QStringLiteral("Bookmark or mark some questions for review during practice first."));
        return;
    }
    Haptics::medium();
    startTask(QStringLiteral("daily review session"), sessionTask(this));
}

// Static, with a QPointer in place of this, because the screen can be destroyed while the session
// page is open. The session gets its own copy of the deck, so a refresh() here does not disturb
// it. service_ may be null; the session then searches in the same order and ends at the same
// shared preferences.
QCoro::Task<void> DailyReviewScreen::sessionTask(QPointer<DailyReviewScreen> self) {
    auto pushed = kit_host::pushPage(self, new DailyReviewSessionScreen(self->deck_, self->service_), QStringLiteral("dailyReviewSession"));
    co_await std::move(pushed);
    if (!self) co_return;
    // Runs whether the session was finished or left early, so the streak, the session count and
    // the deck are brought up to date in both cases.
    self->refresh();
}

void DailyReviewScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// As wide as the app's content column for this window (1100 on a desktop, 720 on a tablet).
int DailyReviewScreen::contentCap() const { return int(std::min<double>(ResponsiveHelper::contentMaxWidth(this), QWIDGETSIZE_MAX)); }

// A window that crosses a breakpoint gets the column width of its new size.
void DailyReviewScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The cast gives null before the first show and for the empty state, which is not a scroll
    // area; then there is no column to resize.
    if (auto* area = qobject_cast<QScrollArea*>(body_.data()); area && area->widget()) area->widget()->setMaximumWidth(contentCap());
}

// Such events can arrive before the first show, when there is nothing to redraw, hence the test of
// started_ and loading_. A full rebuild is needed because icons given a fixed colour would keep
// the one from the old theme.
void DailyReviewScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    const bool environment = event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange;
    if (environment && started_ && !loading_) refresh();
}
