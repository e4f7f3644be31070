/*
 * Shows a study-time leaderboard with the student's own card, lets them follow others, hide
 * themselves and set a daily target, and offers a short tour. What is on screen comes from a few
 * fields (the board, the followed ids, period, scope and the busy flags), and rebuild() recreates
 * the bar and the page from them after a change. The first show starts the loading, the repeating
 * poll and the tour offer. Each load takes a new generation number, and a reply that is no longer
 * the newest is thrown away. User actions go through coroutines that hold the screen by QPointer,
 * because it may be closed while a request is under way.
 */
#include "app/modules/challenges/view/study_leaderboard_screen.h"
#include "app/modules/challenges/view/target_ring_pill.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/challenges/store/study_board_texts.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/storage/preferences.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/rounded_box.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "app/modules/challenges/store/challenge_log.h"

namespace {

using sheet_parts::CtaButton;
using study_board_texts::minutes;

// Names of the stored preferences: the target as whole minutes and the banner's dismissal as a
// bool. The constructor reads both and the click handlers write them, so renaming one loses what
// students have already saved.
const char* kTargetKey = "study_pulse_daily_target_min";
const char* kBannerKey = "study_pulse_info_banner_dismissed";

// Handed over by address as a style callback, so the colour is looked up for the widget that asks
// and not fixed when the text is created.
TextStyle studyMuted(const QObject* c) { return challenge_view::tinted(c, &AppTokens::caption, &AppTokens::muted); }

// The first three ranks become medals and every other number is printed as it is, so 4 gives "#4".
// The me card writes its own "#" text and does not use this.
QString studyMedal(int rank) {
    if (rank == 1) return QStringLiteral("🥇");
    if (rank == 2) return QStringLiteral("🥈");
    if (rank == 3) return QStringLiteral("🥉");
    return QStringLiteral("#%1").arg(rank);
}

// One stop of the tour. The key must match the string that rebuild() passes to markTour, or the
// stop is never registered; it is read as Latin-1, while the title and description are read as
// UTF-8 because they hold characters such as the long dash.
struct StudyTourStop {
    const char* key;
    const char* title;
    const char* description;
};

// The Me card's highlight (its target pill) and the card itself share the card's text.
const QList<StudyTourStop>& studyTourStops() {
    // Built once, on first use. The order matters: tourKeys() and the list of present stops in
    // runTourNow() both keep it.
    static const QList<StudyTourStop> stops{
        {"study_pulse.period", "Period", "Swap between today's tally and the week-to-date roll-up. The board + your Me card switch with it."},
        {"study_pulse.scope", "Scope", "All shows the global leaderboard. Friends narrows it to just the people you follow — useful for peer-pace comparisons."},
        {"study_pulse.me_highlight", "Your Me card", "Your rank, minutes studied, and daily-target ring. Tap the ring to change your target on the fly."},
        {"study_pulse.me_card", "Your Me card", "Your rank, minutes studied, and daily-target ring. Tap the ring to change your target on the fly."},
        {"study_pulse.board", "Leaderboard", "Top performers + people near your rank. Tap follow to add them to Friends scope and see their daily pace."},
    };
    return stops;
}

}  // namespace

QStringList StudyLeaderboardScreen::tourKeys() {
    QStringList keys;
    for (const StudyTourStop& stop : studyTourStops()) keys << QString::fromLatin1(stop.key);
    return keys;
}

// Ties a widget to its tour text. A null target, a target without a tour host or an unknown key
// registers nothing, so callers may pass a findChild result unchecked. It must run again after
// each rebuild, because the earlier widgets have been replaced.
void StudyLeaderboardScreen::markTour(const QString& key, QWidget* target) {
    TourHost* host = target ? TourHost::of(target) : nullptr;
    if (!host) return;
    for (const StudyTourStop& stop : studyTourStops())
        if (key == QLatin1String(stop.key)) host->registerTarget(key, target, QString::fromUtf8(stop.title), QString::fromUtf8(stop.description));
}

// Asks once, after a delay, whether the student wants the tour. Visibility is tested when the
// delay ends and again after the answer, since the student can leave the screen during either
// wait.
void StudyLeaderboardScreen::offerTour() {
    QPointer<StudyLeaderboardScreen> self(this);
    Clock::singleShot(kTourOfferDelayMs, this, [self] {
        if (!self || !self->isVisible()) return;
        startTask(QStringLiteral("study board tour offer"), [self]() -> QCoro::Task<void> {
            auto asked = maybePromptForTutorial(self, tourId(), QStringLiteral("How Zuviv Aruzu works?"),
                                                QStringLiteral("20 seconds. Period + scope toggles, your Me card with rank + target ring, the board, and how "
                                                               "to set your daily target."));
            // The coroutine is suspended here until the prompt is answered, so self may have
            // become null by the next line.
            const bool yes = co_await std::move(asked);
            if (yes && self && self->isVisible()) self->runTourNow();
        });
    });
}

// Runs the tour over the stops that are on screen now. With no host or no mounted stop it throws
// into its own catch, which logs a warning; the tour is then not marked as seen.
void StudyLeaderboardScreen::runTourNow() {
    if (!isVisible()) return;
    try {
        TourHost* host = TourHost::of(this);
        QStringList present;
        // Some stops come and go: the board stop needs at least one top row, and the target pill
        // is absent in the week view. Leaving out unmounted keys keeps the tour from pointing at a
        // widget that isn't there.
        for (const QString& key : tourKeys())
            if (host && host->isMounted(key)) present << key;
        if (present.isEmpty()) throw std::runtime_error("no tour stop is on screen");
        WalkthroughService::instance().safeStart(TourHost::tourStart(this, present, present));
        // Comes after the start, so an exception thrown above skips it and the tour does not count
        // as seen.
        startTask(QStringLiteral("study board tour seen"), WalkthroughService::instance().markSeen(tourId(), kTourVersion));
    } catch (const std::exception& e) {
        qCWarning(lcChallenge).noquote() << QStringLiteral("[walkthrough] zuviv aruzu tour failed: ") + QString::fromUtf8(e.what());
    }
}

// Builds the help sheet from scratch at each opening. The sheet is created without a parent and
// handed to kit_host::showSheet at the end, once all its content is in place.
void StudyLeaderboardScreen::openHowItWorks() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("howItWorksSheet"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(20, 16, 20, 20);
    col->setSpacing(10);
    col->addWidget(challenge_view::text(QStringLiteral("How Zuviv Aruzu works"), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::titleSm); }, sheet,
                                        QStringLiteral("howItWorksTitle")));
    col->addWidget(challenge_view::text(QStringLiteral("Friendly accountability — nobody loses, everyone studies."), &studyMuted, sheet));
    // Each entry is an emoji, a title and a text, decoded as UTF-8 in the loop below. The texts
    // describe behaviour found elsewhere, such as masked names and the eye icon, so they need
    // changing together with it.
    static const QList<std::array<const char*, 3>> points{
        {"⏱", "Minutes counted", "MCQs you answer, videos you watch, notes & textbook pages you read all add to your daily total."},
        {"🌍", "All board", "Everyone studying in the window — names are masked (e.g. \"Ruc•••\") for privacy. Tap the + icon next to a row to start following."},
        {"👥", "Friends board", "Only students you've followed. Names are shown in full (first name + last initial) since you've explicitly connected."},
        {"🎯", "Daily target", "Set a personal goal on the Me card. The ring fills as you log time today — no public reveal."},
        {"🛡", "Privacy first", "The eye icon up top hides you from everyone's All board. Your own minutes still tally for you."},
    };
    // Numbers the object names from zero, so the first point's title is howPointTitle0 and its
    // text howPointText0.
    int i = 0;
    for (const auto& [emoji, title, text] : points) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(challenge_view::text(QString::fromUtf8(emoji), [](const QObject* c) { TextStyle s = AppTokens::body(c); s.font.setPointSizeF(20); return s; }, sheet),
                       0, Qt::AlignTop);
        auto* words = new QVBoxLayout;
        words->setSpacing(2);
        words->addWidget(challenge_view::text(QString::fromUtf8(title), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::body); }, sheet,
                                              QStringLiteral("howPointTitle%1").arg(i)));
        words->addWidget(challenge_view::text(QString::fromUtf8(text), &studyMuted, sheet, QStringLiteral("howPointText%1").arg(i)));
        row->addLayout(words, 1);
        col->addLayout(row);
        ++i;
    }
    // Becomes null by itself if the sheet is destroyed first, and the button then closes nothing.
    QPointer<QWidget> guard(sheet);
    col->addWidget(challenge_view::button(CtaButton::Kind::accent, QStringLiteral("Got it"), QString(), [guard] { if (guard) kit_host::close(guard); }, sheet,
                                          QStringLiteral("gotItButton"), 40),
                   0, Qt::AlignHCenter);
    // The two pointers go in as parameters, not captures: a coroutine copies its parameters into
    // its own frame, while captures live in the lambda object, which here is a temporary that is
    // gone after this statement.
    startTask(QStringLiteral("study board help sheet"), [](QWidget* context, QWidget* content) -> QCoro::Task<void> {
        auto shown = kit_host::showSheet(context, content, true);
        co_await std::move(shown);
    }(this, sheet));
}

// Accepts a service from the caller, which must then outlive the screen, or creates and owns one
// when given null. It reads the preferences before the first rebuild(), which already needs them,
// and leaves loading to showEvent.
StudyLeaderboardScreen::StudyLeaderboardScreen(LeaderboardService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("StudyLeaderboardScreen"));
    if (!service_) {
        own_ = std::make_unique<LeaderboardService>(PlatformHttp());
        service_ = own_.get();
    }
    // Two hours until the student picks something else. The stored number is taken without a range
    // check; meCard() leaves the ring out when it is below 1, which also avoids a division by
    // zero.
    target_ = int(Preferences::instance().getInt(QString::fromLatin1(kTargetKey)).value_or(120));
    // The preference records the dismissal, hence the negation: with nothing stored yet the banner
    // is shown.
    bannerShown_ = !Preferences::instance().getBool(QString::fromLatin1(kBannerKey)).value_or(false);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    bar_ = new QWidget(this);
    col->addWidget(bar_);
    // The page's scroll keeps its column to the content width on a very wide window.
    const PageScroll page = PageScroll::make(this, QMargins(16, 12, 16, 24), 10);
    // The body is the parent for the page's widgets and the column is the layout they go into.
    // Both stay for the life of the screen; rebuild() replaces just what is inside them.
    holder_ = page.body;
    body_ = page.column;
    col->addWidget(page.area, 1);
    rebuild();
    // The tutor's Ask button over the board, which knows the student is on a leaderboard.
    duzeri_ask_button::attach(this, 110, 16, DuzeriScreenContext{QStringLiteral("leaderboard"), Json::object(), false, QStringLiteral("Leaderboard")});
}

void StudyLeaderboardScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget reappears. Without this flag a second showing
    // would start another poll chain beside the first and offer the tour again.
    if (started_) return;
    started_ = true;
    refresh(false);
    const quint64 generation = generation_;
    Q_UNUSED(generation);
    // The first poll comes one interval after the opening load, which has already been requested
    // above.
    Clock::singleShot(kPollMs, this, [this] { poll(); });
    offerTour();
}

// Refreshes silently, so the page is not redrawn as loading, then books the next round. The timer
// does not wait for the reply; if two loads overlap, the generation check in load() keeps the
// newer one.
void StudyLeaderboardScreen::poll() {
    refresh(true);
    Clock::singleShot(kPollMs, this, [this] { poll(); });
}

// Starts a load and returns at once. A load that is not silent marks the screen as loading and
// redraws it first; a silent one changes nothing until its reply arrives.
void StudyLeaderboardScreen::refresh(bool silent) { startTask(QStringLiteral("study board"), load(silent)); }

// Choosing the current period again does nothing. Otherwise the old board is dropped before
// loading, so today's rows never stand under "This week", and a failed load leads to the error
// view instead of old figures.
void StudyLeaderboardScreen::setPeriod(const QString& period) {
    if (period == period_) return;
    period_ = period;
    board_.reset();
    refresh(false);
}

// Works as setPeriod does: the board is emptied first because its rows belong to the scope being
// left.
void StudyLeaderboardScreen::setScope(const QString& scope) {
    if (scope == scope_) return;
    scope_ = scope;
    board_.reset();
    refresh(false);
}

// Fetches the board and the followed list for the current toggles, then redraws. The two results
// are handled separately, so the failure of one does not discard the other.
QCoro::Task<void> StudyLeaderboardScreen::load(bool silent) {
    QPointer<StudyLeaderboardScreen> self(this);
    // Makes this the newest load. If a poll holds number 4 and the student taps "This week", the
    // new load takes 5; when the poll's reply arrives, 4 no longer equals 5 and it is ignored.
    const quint64 generation = ++generation_;
    if (!silent) {
        loading_ = true;
        rebuild();
    }
    // Both calls are made before either is awaited, so the period and scope are read now and
    // cannot change between the two requests.
    auto boardCall = service_->fetch(period_, scope_);
    auto followingCall = service_->listFollowing();
    std::optional<Leaderboard> board = co_await std::move(boardCall);
    std::optional<QList<FollowingEntry>> following = co_await std::move(followingCall);
    // A reply for toggles since changed (or overtaken by a newer load) is dropped.
    if (!self || generation != generation_) co_return;
    // Cleared by silent loads too. When a poll overtakes a visible load, the visible one's reply
    // is dropped, so the poll has to end the loading state in its place.
    loading_ = false;
    // Without a new board the previous one stays, so a failed poll leaves the page as it was. The
    // error view appears only if there was no board to keep.
    if (board) board_ = board;
    // Replaces the whole set, so people unfollowed since the last load drop out. If the list
    // failed to load, the previous set remains and the follow icons keep their state.
    if (following) {
        followed_.clear();
        for (const FollowingEntry& f : *following) followed_.insert(f.userId);
    }
    rebuild();
}

// Shows the message in a task of its own, so the caller continues without waiting for it to
// disappear.
void StudyLeaderboardScreen::snack(const QString& text, qint64 ms) {
    startTask(QStringLiteral("study board message"), BottomToast::showSnackBar(this, text, AppTokens::ink(this), ms));
}

// Flips whether the student is hidden, starting from the value in the loaded board; without a
// board there is nothing to flip. The busy flag turns away a second tap while the first request is
// pending.
QCoro::Task<void> StudyLeaderboardScreen::toggleOptOut() {
    if (!board_ || optOutBusy_) co_return;
    QPointer<StudyLeaderboardScreen> self(this);
    const bool hide = !board_->me.optedOut;
    optOutBusy_ = true;
    // Redraws at once so that the eye button is disabled during the request.
    rebuild();
    auto call = service_->setOptOut(hide);
    const bool ok = co_await std::move(call);
    if (!self) co_return;
    // Clearing the flag does not redraw anything. The failure path therefore calls rebuild()
    // itself, while the success path gets it from refresh(false), which redraws before it fetches.
    optOutBusy_ = false;
    if (!ok) {
        rebuild();
        snack(QStringLiteral("Couldn't update — try again"), 4000);
        co_return;
    }
    snack(hide ? QStringLiteral("Hidden from leaderboard — your minutes still count for you") : QStringLiteral("Back on the leaderboard — let's go!"));
    refresh(false);
}

// Follows or unfollows the person, depending on the followed set at the moment of the tap. The
// entry is taken by value because a rebuild during the request may destroy the row and replace the
// board it came from.
QCoro::Task<void> StudyLeaderboardScreen::toggleFollow(LeaderboardEntry entry) {
    if (entry.isMe) co_return;
    QPointer<StudyLeaderboardScreen> self(this);
    const bool following = followed_.contains(entry.userId);
    auto call = following ? service_->unfollow(entry.userId) : service_->follow(entry.userId);
    const bool ok = co_await std::move(call);
    if (!self) co_return;
    if (!ok) {
        snack(QStringLiteral("Couldn't update — try again"), 4000);
        co_return;
    }
    snack(following ? QStringLiteral("Unfollowed ") + entry.name : QStringLiteral("Following ") + entry.name + QStringLiteral(" — they'll show on your Friends board"));
    // The followed set is not edited here. The silent load fetches it again, so the icon changes
    // once the server's list arrives, and the page shows no loading state meanwhile.
    refresh(true);
}

// Offers the fixed choices for the daily target. It does nothing in the week view, where a daily
// figure would not fit the total shown.
void StudyLeaderboardScreen::openTargetSheet() {
    if (period_ != QLatin1String("day")) return;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("targetSheet"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(20, 16, 20, 20);
    col->addWidget(challenge_view::text(QStringLiteral("Set today's target"), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::titleSm); }, sheet));
    col->addWidget(challenge_view::text(QStringLiteral("Your ring on the Me card fills as you log study time."), &studyMuted, sheet));
    auto* row = new QHBoxLayout;
    QPointer<QWidget> guard(sheet);
    QPointer<StudyLeaderboardScreen> self(this);
    // Choices in minutes. The one equal to the current target is accented; if the stored target is
    // not among them, none is.
    for (int m : {60, 90, 120, 180, 240, 300, 360}) {
        row->addWidget(challenge_view::button(m == target_ ? CtaButton::Kind::accent : CtaButton::Kind::outline, minutes(m), QString(),
                                              [guard, self, m] {
                                                  // The sheet and the screen are checked separately,
                                                  // so the sheet still closes when the screen behind
                                                  // it has gone.
                                                  if (guard) kit_host::close(guard);
                                                  if (!self) return;
                                                  // The field is set before the redraw because
                                                  // meCard() reads it from there, not from the
                                                  // preferences. With 45 minutes studied, picking 180
                                                  // redraws the ring at 0.25.
                                                  self->target_ = m;
                                                  Preferences::instance().setInt(QString::fromLatin1(kTargetKey), m);
                                                  self->rebuild();
                                              },
                                              sheet, QStringLiteral("target_%1").arg(m), 34));
    }
    col->addLayout(row);
    startTask(QStringLiteral("study target sheet"), [](QWidget* context, QWidget* content) -> QCoro::Task<void> {
        auto shown = kit_host::showSheet(context, content, true);
        co_await std::move(shown);
    }(this, sheet));
}

// Recreates the bar and the page content from the current fields. No widget pointer from an
// earlier pass may be kept, and tour targets are registered anew each time. It is often called
// from the click handler of a button that it is about to drop.
void StudyLeaderboardScreen::rebuild() {
    // The app bar: back, refresh (off while loading), the eye.
    if (QLayout* l = bar_->layout()) {
        // The drop is deferred because the button just clicked may be among these widgets, and its
        // handler still has to return. The layout object must go at once: Qt does not install a
        // second layout on a widget that still has one.
        clearLayout(l, DroppedWidgets::hideThenDeleteLater);
        delete l;
    }
    auto* barCol = new QVBoxLayout(bar_);
    barCol->setContentsMargins(0, 0, 0, 0);
    auto* refreshButton = challenge_view::button(CtaButton::Kind::ghost, QString(), QStringLiteral("refresh"), [this] { refresh(false); }, nullptr,
                                                 QStringLiteral("refreshButton"), 36);
    refreshButton->setAccessibleName(QStringLiteral("Refresh"));
    refreshButton->setToolTip(QStringLiteral("Refresh"));
    refreshButton->setFixedWidth(40);
    refreshButton->setActive(!loading_);
    // Counts as visible until a board has loaded. The button is inactive in that time, so the icon
    // cannot be acted on before the real state is known.
    const bool hidden = board_ && board_->me.optedOut;
    auto* eye = challenge_view::button(CtaButton::Kind::ghost, QString(), hidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                                       [this] { startTask(QStringLiteral("study board opt-out"), toggleOptOut()); }, nullptr, QStringLiteral("optOutButton"), 36);
    const QString eyeText = hidden ? QStringLiteral("You are hidden — tap to rejoin") : QStringLiteral("You are visible — tap to hide");
    eye->setAccessibleName(eyeText);
    eye->setToolTip(eyeText);
    eye->setFixedWidth(40);
    eye->setActive(!optOutBusy_ && board_.has_value());
    auto* help = challenge_view::button(CtaButton::Kind::ghost, QString(), QStringLiteral("help"), [this] { openHowItWorks(); }, nullptr,
                                        QStringLiteral("howItWorksButton"), 36);
    help->setAccessibleName(QStringLiteral("How this works"));
    help->setToolTip(QStringLiteral("How this works"));
    help->setFixedWidth(40);
    barCol->addWidget(challenge_view::appBar(bar_, QStringLiteral("Zuviv Aruzu"), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); },
                                             {help, refreshButton, eye}));

    // Here the layout stays and is merely emptied, unlike the bar's, because body_ belongs to the
    // scroll page made in the constructor.
    clearLayout(body_, DroppedWidgets::hideThenDeleteLater);
    if (bannerShown_) {
        QVBoxLayout* c = nullptr;
        QWidget* banner = challenge_view::card(holder_, &c, QStringLiteral("infoBanner"));
        auto* head = new QHBoxLayout;
        head->addWidget(challenge_view::text(QStringLiteral("💡 Zuviv Aruzu"), [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body); }, banner), 1);
        auto* dismiss = challenge_view::button(CtaButton::Kind::ghost, QString(), QStringLiteral("close"),
                                               [this] {
                                                   // The field hides the banner in this session and the
                                                   // preference keeps it hidden in later ones. Both are
                                                   // set before rebuild(), which removes the banner
                                                   // together with this button.
                                                   bannerShown_ = false;
                                                   Preferences::instance().setBool(QString::fromLatin1(kBannerKey), true);
                                                   rebuild();
                                               },
                                               banner, QStringLiteral("dismissBanner"), 30);
        dismiss->setAccessibleName(QStringLiteral("Dismiss"));
        dismiss->setFixedWidth(34);
        head->addWidget(dismiss);
        c->addLayout(head);
        c->addWidget(challenge_view::text(QStringLiteral("See how today's study time stacks up. Names on the All board are masked. Add students to your Friends "
                                                         "board with the + icon to see them in full."),
                                          &studyMuted, banner));
        c->addWidget(challenge_view::button(CtaButton::Kind::link, QStringLiteral("How this works  ▸"), QString(), [this] { openHowItWorks(); }, banner,
                                            QStringLiteral("howItWorksLink"), 30),
                     0, Qt::AlignLeft);
        body_->addWidget(banner);
    }
    // Builds one strip of equal-width options. The setter comes in as a pointer to member, so the
    // period and the scope share this code. The name yields both the tour key and the button
    // names: "period" gives study_pulse.period and period_day.
    const auto toggle = [this](const QList<QPair<QString, QString>>& options, const QString& selected, auto choose, const QString& name) {
        auto* strip = new QWidget(holder_);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        markTour(QStringLiteral("study_pulse.") + name, strip);
        for (const auto& [key, label] : options) {
            // The handler needs a string of its own, since the list that key refers into is gone
            // once the strip has been built.
            const QString k = key;
            row->addWidget(challenge_view::button(k == selected ? CtaButton::Kind::accent : CtaButton::Kind::outline, label, QString(),
                                                  [this, k, choose] { (this->*choose)(k); }, holder_, name + QLatin1Char('_') + k, 36),
                           1);
        }
        body_->addWidget(strip);
    };
    toggle({{QStringLiteral("day"), QStringLiteral("Today")}, {QStringLiteral("week"), QStringLiteral("This week")}}, period_,
           &StudyLeaderboardScreen::setPeriod, QStringLiteral("period"));
    toggle({{QStringLiteral("all"), QStringLiteral("All")}, {QStringLiteral("friends"), QStringLiteral("Friends")}}, scope_,
           &StudyLeaderboardScreen::setScope, QStringLiteral("scope"));
    // The bar and the toggles are already in place, so the student can still switch period or
    // scope while loading or after a failure. With a board present this part is skipped even
    // during a reload, and the old rows stay visible.
    if (!board_) {
        if (loading_) {
            body_->addWidget(challenge_view::loadingState(holder_), 1);
        } else {
            auto* err = challenge_view::errorState(holder_, QStringLiteral("Couldn't load the leaderboard."), [this] { refresh(false); });
            // The shared error view brings its own retry button, found by object name. Both the
            // visible label and the accessible name are changed, so that a screen reader says what
            // is shown.
            if (auto* b = err->findChild<CtaButton*>(QStringLiteral("retryButton"))) {
                b->setLabel(QStringLiteral("Try again"));
                b->setAccessibleName(QStringLiteral("Try again"));
            }
            body_->addWidget(err, 1);
        }
        // Everything below reads *board_, including meCard(), so this return is what makes those
        // reads valid.
        return;
    }
    QWidget* me = meCard(holder_);
    markTour(QStringLiteral("study_pulse.me_card"), me);
    // The pill is missing in the week view or with a target below 1. The lookup then gives null,
    // which markTour ignores.
    markTour(QStringLiteral("study_pulse.me_highlight"), me->findChild<QWidget*>(QStringLiteral("targetPill")));
    body_->addWidget(me);
    const bool day = period_ == QLatin1String("day");
    body_->addWidget(sectionHeader(QStringLiteral("emoji_events"), day ? QStringLiteral("Top today") : QStringLiteral("Top this week"), QStringLiteral("topHeader")));
    if (board_->top.isEmpty()) body_->addWidget(emptyBoard(day));
    if (!board_->top.isEmpty()) {
        auto* rows = new QWidget(holder_);
        rows->setObjectName(QStringLiteral("topRows"));
        auto* rc = new QVBoxLayout(rows);
        rc->setContentsMargins(0, 0, 0, 0);
        rc->setSpacing(10);
        for (const LeaderboardEntry& e : board_->top) rc->addWidget(row(e, rows));
        // Registered together with the rows, so an empty board has no leaderboard stop in the
        // tour.
        markTour(QStringLiteral("study_pulse.board"), rows);
        body_->addWidget(rows);
    }
    if (!board_->neighbors.isEmpty()) {
        body_->addWidget(sectionHeader(QStringLiteral("group"), QStringLiteral("Near you"), QStringLiteral("nearHeader")));
        for (const LeaderboardEntry& e : board_->neighbors) body_->addWidget(row(e, holder_));
    }
    if (board_->me.optedOut)
        body_->addWidget(challenge_view::text(QStringLiteral("🛡 You're hidden from others' boards. Your personal minutes still count for you."), &studyMuted, holder_,
                                              QStringLiteral("optedOutNotice")));
    body_->addWidget(challenge_view::text(study_board_texts::participants(board_->participants), &studyMuted, holder_, QStringLiteral("participantsLine"),
                                          Qt::AlignCenter));
    // Takes up the spare height so the cards keep to the top. The loading and error views do
    // without it, as they are added with a stretch of their own.
    body_->addStretch(1);
}

// A section's icon beside its title, the title in capitals and letter-spaced.
QWidget* StudyLeaderboardScreen::sectionHeader(const QString& icon, const QString& title, const QString& name) {
    auto* box = new QWidget(holder_);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(6);
    row->addWidget(new KitIconView(icon, 16, &AppTokens::muted, box), 0, Qt::AlignVCenter);
    row->addWidget(challenge_view::text(title.toUpper(), [](const QObject* o) {
        TextStyle s = sheet_parts::weighted(studyMuted(o), 700);
        // Absolute spacing adds a fixed 1.2 pixels after each letter, whatever the font size.
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        return s;
    }, box, name), 1);
    return box;
}

// No one on the board yet: a coffee cup over the period's line and the nudge to start.
QWidget* StudyLeaderboardScreen::emptyBoard(bool day) {
    QVBoxLayout* c = nullptr;
    QWidget* card = challenge_view::card(holder_, &c, QStringLiteral("boardEmpty"));
    c->setContentsMargins(16, 18, 16, 18);
    c->addWidget(new KitIconView(QStringLiteral("local_cafe"), 28, &AppTokens::muted, card), 0, Qt::AlignHCenter);
    c->addWidget(challenge_view::text(day ? QStringLiteral("No one's studied yet today.") : QStringLiteral("Quiet week so far."),
                                      [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body, 700); }, card, QStringLiteral("boardEmptyTitle"),
                                      Qt::AlignCenter));
    c->addWidget(challenge_view::text(QStringLiteral("Open any chapter — every minute counts."), &studyMuted, card, QStringLiteral("boardEmptyText"),
                                      Qt::AlignCenter));
    return card;
}

// Builds the student's own card. It needs a loaded board, which rebuild() ensures. The reference
// into the board is used just during the build; style callbacks that run later capture plain
// values instead.
QWidget* StudyLeaderboardScreen::meCard(QWidget* parent) {
    const LeaderboardSelf& me = board_->me;
    QVBoxLayout* c = nullptr;
    QWidget* card = challenge_view::card(parent, &c, QStringLiteral("meCard"));
    auto* head = new QHBoxLayout;
    head->addWidget(challenge_view::text(study_board_texts::friendlyHeader(period_, true, me.totalMinutes),
                                         [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body, 800); }, card, QStringLiteral("meHeader")), 1);
    if (period_ == QLatin1String("day") && target_ >= 1) {
        // Both sides are converted to double, since whole-number division would give 0 until the
        // target was reached: 90 of 120 minutes gives 0.75. The share is not capped here, so 150
        // of 120 is passed on as 1.25.
        auto* pill = new TargetRingPill(double(me.totalMinutes) / double(target_), minutes(target_), [this] { openTargetSheet(); }, card);
        pill->setObjectName(QStringLiteral("targetPill"));
        head->addWidget(pill);
    }
    c->addLayout(head);
    auto* stats = new QHBoxLayout;
    // The student's own minutes stand out in the accent; the rank and the streak in ink.
    const auto stat = [&](const QString& value, const QString& label, const QString& name, bool highlighted = false) {
        auto* cell = new QVBoxLayout;
        cell->addWidget(challenge_view::text(value, [highlighted](const QObject* o) {
            TextStyle s = challenge_view::tinted(o, &AppTokens::titleMd, highlighted ? &AppTokens::accent : &AppTokens::ink);
            s.font.setWeight(QFont::ExtraBold);
            return s;
        }, card, name));
        cell->addWidget(challenge_view::text(label, &studyMuted, card, name + QStringLiteral("Label")));
        stats->addLayout(cell, 1);
    };
    stat(minutes(me.totalMinutes), QStringLiteral("You"), QStringLiteral("meMinutes"), true);
    // The rank is optional. Without one the cell remains and shows a dash, and the label tells a
    // hidden student from one who is simply not on the board.
    if (me.rank) stat(QStringLiteral("#%1").arg(*me.rank), QStringLiteral("Rank"), QStringLiteral("meRank"));
    else stat(QStringLiteral("—"), me.optedOut ? QStringLiteral("Hidden") : QStringLiteral("Not on board"), QStringLiteral("meRank"));
    // A streak of zero leaves the cell out, and the remaining figures share the width.
    if (me.streakDays > 0) stat(QStringLiteral("🔥%1").arg(me.streakDays), QStringLiteral("Streak"), QStringLiteral("meStreak"));
    c->addLayout(stats);
    // The same test that breakdown() applies to each source, so the strip is not added when it
    // would hold no chips.
    if (me.notesMinutes > 0 || me.videoMinutes > 0 || me.mcqMinutes > 0) c->addWidget(breakdown(me, card));
    return card;
}

// Where the minutes came from, one chip per source that counted: its icon and minutes in its
// colour on a faint tint of it, wrapping on a narrow card.
QWidget* StudyLeaderboardScreen::breakdown(const LeaderboardSelf& me, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("meBreakdown"));
    auto* flow = new ChipFlowLayout(holder, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    // A row of the table below. The colour serves the tint and the text; the token serves the
    // icon, so that it can follow the theme.
    struct Source {
        qint64 minutes;
        const char* icon;
        const char* name;
        ColorRole colour;
        KitIconView::ColorFor token;  // the icon's theme token; none for a fixed colour
    };
    const Source sources[] = {{me.notesMinutes, "menu_book", "notes", &AppTokens::warning, &AppTokens::warning},
                              {me.videoMinutes, "play_arrow", "video", kit_color::fixed(QColor(0xFF7B70F1)), nullptr},
                              {me.mcqMinutes, "checklist", "mcq", &AppTokens::accent, &AppTokens::accent}};
    for (const Source& s : sources) {
        // A source without minutes gets no chip, so 30 minutes of notes and nothing else gives a
        // single chip.
        if (s.minutes <= 0) continue;
        // Copied out because the chip's style callbacks outlive this local table.
        const ColorRole colour = s.colour;
        auto* chip = new RoundedBox([colour](const QObject* o) { return kit_color::at(colour(o), 0.10); }, {}, 10, holder);
        chip->setObjectName(QStringLiteral("breakdown_") + QLatin1String(s.name));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(8, 3, 10, 3);
        row->setSpacing(4);
        auto* icon = new KitIconView(QLatin1String(s.icon), 14, s.token, chip);
        // A source without a theme token has its icon coloured once, here, from the same colour as
        // its text.
        if (!s.token) icon->setFixedColor(colour(chip));
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(challenge_view::text(minutes(s.minutes), [colour](const QObject* o) {
            TextStyle t = sheet_parts::weighted(AppTokens::caption(o), 700);
            t.color = colour(o);
            return t;
        }, chip, QStringLiteral("breakdownText_") + QLatin1String(s.name)));
        flow->addWidget(chip);
    }
    return holder;
}

// Builds one line of the board, for the top list and for the neighbours alike. The student's own
// row is tinted, marked "(you)" and has no follow button.
QWidget* StudyLeaderboardScreen::row(const LeaderboardEntry& e, QWidget* parent) {
    // Both branches are wrapped in ColorRole because a lambda and a function address have no
    // common type for the conditional. The accent is made translucent inside the callback, so it
    // is derived from the theme in force when it is asked for.
    const ColorRole fill = e.isMe ? ColorRole([](const QObject* c) { QColor a = AppTokens::accent(c); a.setAlphaF(0.08); return a; }) : ColorRole(&AppTokens::surface);
    const ColorRole edge = e.isMe ? ColorRole([](const QObject* c) { QColor a = AppTokens::accent(c); a.setAlphaF(0.45); return a; }) : ColorRole(&AppTokens::border);
    auto* box = new RoundedBox(fill, edge, 12, parent);
    box->setObjectName(QStringLiteral("studyRow_") + e.userId);
    auto* r = new QHBoxLayout(box);
    r->setContentsMargins(12, 8, 8, 8);
    auto* place = challenge_view::text(studyMedal(e.rank), &studyMuted, box);
    place->setFixedWidth(34);
    r->addWidget(place);
    auto* name = challenge_view::text(e.name + (e.isMe ? QStringLiteral(" (you)") : QString()),
                                      e.isMe ? KitText::StyleFor([](const QObject* o) { return challenge_view::bold(o, &AppTokens::body, 800); })
                                             : KitText::StyleFor([](const QObject* o) { return challenge_view::bold(o, &AppTokens::body, 600); }),
                                      box);
    // Keeps a long name from wrapping, so it cannot make its row taller than the others.
    name->setSingleLine();
    r->addWidget(name, 1);
    // Short streaks are left out here: 2 days shows nothing and 3 days shows "🔥 3d". The me card,
    // by contrast, shows a streak from the first day.
    if (e.streakDays > 2) r->addWidget(challenge_view::text(QStringLiteral("🔥 %1d").arg(e.streakDays), &studyMuted, box));
    r->addWidget(challenge_view::text(minutes(e.totalMinutes), e.isMe ? KitText::StyleFor([](const QObject* o) { return challenge_view::tinted(o, &AppTokens::body, &AppTokens::accent); })
                                                                      : KitText::StyleFor(&AppTokens::body),
                                      box));
    if (!e.isMe) {
        // Decides the icon and wording as of this build. The tap handler looks the id up again, so
        // the action follows the set as it stands at that moment.
        const bool following = followed_.contains(e.userId);
        // The handler captures a copy of the entry, not a reference, because the board that holds
        // it can be replaced while the button exists.
        auto* follow = challenge_view::button(CtaButton::Kind::ghost, QString(), following ? QStringLiteral("person_remove") : QStringLiteral("person_add"),
                                              [this, e] { startTask(QStringLiteral("study board follow"), toggleFollow(e)); }, box,
                                              QStringLiteral("follow_") + e.userId, 32);
        follow->setAccessibleName(following ? QStringLiteral("Unfollow ") + e.name : QStringLiteral("Follow ") + e.name);
        follow->setToolTip(following ? QStringLiteral("Unfollow") : QStringLiteral("Follow"));
        follow->setFixedWidth(36);
        r->addWidget(follow);
    }
    return box;
}

// Fills the whole widget with the theme's page colour, asked for at each paint so that a theme
// change shows at the next one.
void StudyLeaderboardScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void StudyLeaderboardScreen::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the screen through the same call as the bar's back button. Other keys go to
    // the base class, which ignores them by default so that a parent can handle them.
    if (event->key() == Qt::Key_Escape) return void(kit_host::maybePop(this));
    QWidget::keyPressEvent(event);
}
