/*
 * Builds the page's frame once, then fills its column from a ProgressStore made on first show and
 * from the app's HomeStore. Change signals lead to render(), which picks the offline page,
 * skeleton, error or sections. For the sections, rebuildColumn() takes a snapshot of the inputs,
 * compares it with the one behind the current cards and replaces the cards whose inputs differ.
 * The mastery and share cards are the exception: they are made with the frame, survive rebuilds
 * and are handed new data. Until showEvent() has created the store, render() does nothing.
 */
#include "app/modules/progress/view/progress_screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/progress/progress.h"
#include "app/modules/progress/store/progress_math.h"
#include "app/modules/progress/store/progress_store.h"
#include "app/modules/progress/view/progress_card_parts.h"
#include "app/modules/progress/view/progress_cards.h"
#include "app/modules/progress/view/progress_tour.h"
#include "app/modules/progress/view/share_progress_card.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/progress/progress_log.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/pdf_viewer_screen.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/status_strip.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/duzeri_ask_button.h"

namespace {
namespace progress_screen_detail {

constexpr qint64 kTourDelayMs = 900;
// The health key of the home store's progress details (the counters of four cards).
const QString kDetailsKey = QStringLiteral("progress-details");

// The progress details through the home store; a missing store has nothing to load.
QCoro::Task<void> homeDetails(QPointer<HomeStore> home, QPointer<QObject> context) {
    // Checked when the task runs, not when it is made, since the store can be gone by then. The
    // parameters are guarded pointers held by value, so they live in the coroutine's own frame
    // while it waits.
    if (!home) co_return;
    auto load = home->onGetProgressDetailsCall(context.data());
    co_await std::move(load);
}

// Finishes at once; it gives the refresh control something to await before a store exists.
QCoro::Task<void> nothing() { co_return; }

}  // namespace progress_screen_detail
}  // namespace

// What the cards were last made from, so a change remakes only the cards it touches.
struct ProgressScreen::ColumnInputs {
    progress_records::UserStats stats;
    progress_records::ActivitySummary activity;
    progress_records::WeeklySummary weekly;
    // Kept apart from the summary, because starting a regeneration must swap the button for a
    // spinner even while the summary itself is unchanged.
    bool regenerating = false;
    progress_records::MockTrajectory trajectory;
    progress_records::PeerSnapshot peers;
    progress_records::NotesCorrelation correlation;
    progress_records::ActionPlan plan;
    progress_records::WhatHelpsResult whatHelps;
    progress_math::Counters counters;
    // A fraction, unlike coverage below, which is a whole percent. The hero rounds it for display
    // and the share card gets it multiplied by 100.
    double readiness = 0;
    int coverage = 0;
    QMap<QString, ProgressStore::Health> health;  // the sections that are not fresh
};

// Defined here because destroying the stored snapshot needs the full ColumnInputs type, which this
// file alone completes.
ProgressScreen::~ProgressScreen() = default;

// Builds widgets but loads nothing; loading waits for the first show. Sources passed in are used
// as they are, otherwise they are put together at that point from the app's services.
ProgressScreen::ProgressScreen(std::optional<ProgressSources> sources, QWidget* parent) : QWidget(parent), sources_(std::move(sources)) {
    setObjectName(QStringLiteral("progressScreen"));
    setAccessibleName(QStringLiteral("Progress"));
    buildFrame();
    duzeri_ask_button::attach(this, 130, 16, DuzeriScreenContext{QStringLiteral("progress_dashboard"), Json::object(), false, QStringLiteral("Progress dashboard")});
}


// Looked up on each call and may be null, so callers check the result before using it.
HomeStore* ProgressScreen::home() const { return AppScope::find<HomeStore>(this); }

void ProgressScreen::buildFrame() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* page = new RoundedBox(&AppTokens::scaffold, {}, 0, this);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // The app bar: the back arrow (when there is a page to go back to) and the title.
    auto* bar = new QWidget(page);
    bar->setFixedHeight(56);
    auto* row = progress_parts::row(bar, Space::s8);
    row->setContentsMargins(Space::s8, 0, Space::s16, 0);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    // fixTabOrder() finds the arrow by this name to start the Tab chain; renaming it here alone
    // would drop the arrow from that chain.
    back->setObjectName(QStringLiteral("progressBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] { kit_host::maybePop(this); });
    row->addWidget(back);
    row->addWidget(progress_parts::text(QStringLiteral("Progress"), 700, 20, &AppTokens::ink, bar), 1);
    col->addWidget(bar);

    // Holds the page's alternative states. The skeleton is added first, which makes it the page
    // shown until render() chooses; the offline page joins later, when it is first needed.
    stack_ = new QStackedWidget(page);
    // The skeleton stands where the column will, at the column's width.
    skeleton_ = new QWidget(stack_);
    auto* skeletonRow = progress_parts::row(skeleton_, 0);
    QWidget* shapes = progress_cards::skeleton(skeleton_);
    shapes->setMaximumWidth(kColumnWidth + 2 * Space::s20);
    skeletonRow->addStretch(0);
    skeletonRow->addWidget(shapes, 1);
    skeletonRow->addStretch(0);
    stack_->addWidget(skeleton_);
    errorHolder_ = new QWidget(stack_);
    errorColumn_ = new QVBoxLayout(errorHolder_);
    errorColumn_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(errorHolder_);

    // The section column: 640 wide and centred on a wide window, the full width otherwise.
    PageScroll scroll = PageScroll::make(stack_, QMargins(0, 0, 0, 0), 0);
    auto* centre = new QHBoxLayout;
    // The holder has all the stretch and the sides none, so it takes the full width until it
    // reaches its maximum; what is left then goes evenly to both sides and centres it.
    centre->addStretch(0);
    auto* holder = new QWidget(scroll.body);
    // The maximum applies to the whole widget with its side margins, so both margins are added to
    // leave the cards the full column width.
    holder->setMaximumWidth(kColumnWidth + 2 * Space::s20);
    holder->setObjectName(QStringLiteral("progressColumn"));
    holder->setFocusPolicy(Qt::ClickFocus);  // holds the focus while a card is remade
    column_ = new QVBoxLayout(holder);
    column_->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s24);
    column_->setSpacing(Space::s16);
    centre->addWidget(holder, 1);
    centre->addStretch(0);
    scroll.column->addLayout(centre);
    scroll.column->addStretch(1);
    // The store is looked up when a refresh happens, not now: at this point it has not been
    // created yet.
    refresh_ = new AppRefresh([this]() -> QCoro::Task<void> { return store_ ? store_->refresh() : progress_screen_detail::nothing(); },
                              scroll.area, stack_);
    refresh_->setObjectName(QStringLiteral("progressRefresh"));
    stack_->addWidget(refresh_);
    // F5 and Ctrl+R reload the page wherever the focus is in its window: on the back arrow, on a
    // card's button, or nowhere once the control that held it went away with a reload.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)})
        new QShortcut(keys, this, refresh_, &AppRefresh::refresh, Qt::WindowShortcut);
    col->addWidget(stack_, 1);

    // The wrapper is used only if it returns a widget; otherwise the bare page goes into the
    // layout. Scope lookups in this method run once, during construction, so a provider added
    // later is not picked up.
    QWidget* shown = page;
    if (auto* tutor = AppScope::find<progress::TutorWrapper>(this))
        if (QWidget* wrapped = tutor->wrap(page, QStringLiteral("progress_dashboard"), QStringLiteral("Progress dashboard"), 130, 16)) shown = wrapped;
    outer->addWidget(shown);

    // Parented to the column's holder, which owns them, but not yet in its layout: rebuildColumn()
    // places them, and takes care not to delete them.
    mastery_ = new ProgressTopicMasteryCard(AppScope::find<progress::InsightViews>(this), holder);
    // Opened from the share step; the report stays in the temporary folder after the viewer.
    share_ = new ShareProgressCard([](QWidget* context, const QString& path) {
        PdfViewerScreen::open(context, path, QStringLiteral("Monthly Progress Report"),
                              {.saveName = QStringLiteral("Morventa ZQD Progress Report.pdf"), .removeOnClose = false});
    }, holder);
}

void ProgressScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events arrive each time the page is shown again; the flag limits the setup, load and
    // tour offer below to the first.
    if (started_) return;
    started_ = true;
    if (!sources_) {
        // The loader built here can be called long after this method returns, so it holds guarded
        // pointers that turn null when the store or the screen goes away.
        QPointer<HomeStore> home(this->home());
        QPointer<QObject> context(this);
        sources_ = ProgressSources::fromServices(PlatformHttp(), [home, context] { return progress_screen_detail::homeDetails(home, context); });
        // The readiness, coverage and counters come from the home store, so its changes must
        // redraw the page too, as must a change of connection. This is skipped when sources were
        // passed in.
        if (home) {
            connect(home.data(), &HomeStore::progressDetailsChanged, this, &ProgressScreen::render);
            connect(home.data(), &HomeStore::isConnectedChanged, this, &ProgressScreen::render);
        }
    }
    // Dropping the snapshot makes the next rebuildColumn() treat the column as new and remake the
    // cards. The mastery card is kept across rebuilds, so it has to be restyled by its own call.
    if (AppScope* scope = AppScope::of(this)) connect(scope, &AppScope::appearanceChanged, this, [this] {
            // The cards take their tones when they are made: make them all again.
            shown_.reset();
            mastery_->restyle();
            render();
        });
    store_ = new ProgressStore(*sources_, this);
    // Connected before load() starts so that no change during loading is missed. The render() in
    // between shows the store's starting state right away instead of waiting for the first answer.
    connect(store_, &ProgressStore::changed, this, &ProgressScreen::render);
    render();
    startTask(QStringLiteral("ProgressScreen.load"), store_->load());
    QPointer<ProgressScreen> self(this);
    // Counted from the first show, not from the end of loading, so the offer can come while
    // sections are still on their way. The pointer is checked because the screen may be closed
    // within the delay.
    Clock::singleShot(progress_screen_detail::kTourDelayMs, this, [self] {
        if (self) startTask(QStringLiteral("ProgressScreen.tour"), self->offerTour());
    });
}

// Can be called at any time and any number of times; it derives the page from the present state
// alone. Being offline is tested before the store's state and so hides loaded sections too.
void ProgressScreen::render() {
    if (!store_) return;
    // Offline, the shared offline page stands in for the sections.
    if (HomeStore* h = home(); h && !h->isConnected()) {
        // Made the first time the connection is lost, then kept in the stack and reused.
        if (!offline_) {
            offline_ = new NoInternetScreen(ConnectivitySources::app(), stack_);
            offline_->setObjectName(QStringLiteral("progressOffline"));
            stack_->addWidget(offline_);
        }
        stack_->setCurrentWidget(offline_);
        return;
    }
    switch (store_->body()) {
    case ProgressStore::Body::skeleton: stack_->setCurrentWidget(skeleton_); return;
    case ProgressStore::Body::error: {
        // render() may run repeatedly while the error stands, so the old message is cleared first;
        // otherwise copies would pile up in the column.
        clearLayout(errorColumn_);
        QPointer<ProgressScreen> self(this);
        errorColumn_->addWidget(progress_cards::errorState(store_->errorMessage(), [self] {
            if (self && self->store_) startTask(QStringLiteral("ProgressScreen.retry"), self->store_->load(true));
        }, errorHolder_));
        stack_->setCurrentWidget(errorHolder_);
        return;
    }
    // The column is rebuilt before the stack switches to it, so the page never appears with the
    // previous cards.
    case ProgressStore::Body::sections: rebuildColumn(); stack_->setCurrentWidget(refresh_); return;
    }
}

// Lists one entry per card, top to bottom, with a function that makes it and one that tells
// whether the old card still fits. If the list has the same shape as last time, cards are replaced
// singly; otherwise the column is laid out anew. Kept cards, tour marks and Tab order are brought
// up to date at the end in both cases.
void ProgressScreen::rebuildColumn() {
    const ProgressStore& s = *store_;
    HomeStore* homeStore = home();
    const std::optional<ProgressDetailsModel> details = homeStore ? homeStore->progressDetails() : std::nullopt;
    // The values are matched to the struct's fields by position, so the order here must follow the
    // declaration. The health map comes last and is left out, which starts it empty.
    auto now = std::make_unique<ColumnInputs>(ColumnInputs{s.stats(), s.activity(), s.weeklySummary(), s.regenerating(), s.mockTrajectory(),
                                                           s.peers(), s.correlation(), s.actionPlan(), s.whatHelps(),
                                                           progress_math::countersOf(details), progress_math::overallRatio(details),
                                                           progress_math::coveragePercent(details)});
    // Fresh sections are not stored, so a key that is absent from the map reads as fresh wherever
    // it is looked up.
    for (const char* key : {"user-stats", "activity", "weekly-summary", "mock-trajectory", "topic-mastery", "peers", "correlation", "action-plan"})
        if (const auto h = s.health(QLatin1String(key)); h != ProgressStore::Health::fresh) now->health.insert(QLatin1String(key), h);
    // The home store keeps the last details it had; none once their load has ended means the
    // server sent none, and the counters they carry are not zeros.
    if (homeStore && s.detailsLoaded() && !details) now->health.insert(progress_screen_detail::kDetailsKey, ProgressStore::Health::failed);
    const ColumnInputs& in = *now;
    QWidget* holder = column_->parentWidget();
    auto* insights = AppScope::find<progress::InsightViews>(this);
    auto* challenges = AppScope::find<progress::ChallengeViews>(this);
    QPointer<ProgressScreen> self(this);
    using Same = std::function<bool(const ColumnInputs&)>;
    // The functions refer to locals of this call and must not be kept after it returns. Callbacks
    // that live on inside a card, such as regenerate and open link, capture the guarded pointer by
    // value instead.
    struct Entry {
        std::function<QWidget*()> make;
        Same same;  // null: made once (the places other features fill, and the two cards with state)
    };
    QList<Entry> entries;
    // A card fed by a section the server failed to send never shows its figures as zero: it
    // stands as not sent, or with its last good figures marked stale.
    const auto guarded = [&](const QString& name, const QString& title, QStringList keys, std::function<QWidget*()> make) {
        return [&in, holder, name, title, keys, make]() -> QWidget* {
            // The card is as good as its weakest section. With user-stats stale and the counters
            // failed, the result is failed and the card is replaced by the not-sent form; with
            // stale alone it is built and then marked. This relies on Health's values rising from
            // fresh through stale to failed.
            auto worst = ProgressStore::Health::fresh;
            for (const QString& k : keys) worst = std::max(worst, in.health.value(k, ProgressStore::Health::fresh));
            if (worst == ProgressStore::Health::failed) return progress_parts::notSentCard(name, title, holder);
            QWidget* card = make();
            return worst == ProgressStore::Health::stale && card ? progress_parts::markedStale(card, holder) : card;
        };
    };
    // Compares the whole map, so a change in one section's health remakes each guarded card,
    // including those the section does not feed.
    const auto sameHealth = [&in](const ColumnInputs& o) { return o.health == in.health; };
    const QString stats = QStringLiteral("user-stats"), activity = QStringLiteral("activity"), counters = progress_screen_detail::kDetailsKey;
    // The peers are compared below but are not among the guarding keys: a failed peers section
    // does not take the readiness figures away.
    entries.push_back({guarded(QStringLiteral("heroReadiness"), QStringLiteral("Readiness"), {stats, counters}, [&] {
                           return progress_cards::heroReadiness(in.readiness, in.stats.accuracyPercent, in.coverage, in.stats.currentStreakDays,
                                                                in.stats.questionsAttempted, in.peers, holder);
                       }),
                       [&](const ColumnInputs& o) {
                           return sameHealth(o) && o.readiness == in.readiness && o.coverage == in.coverage && o.stats == in.stats && o.peers == in.peers;
                       }});
    entries.push_back({guarded(QStringLiteral("weeklySummary"), QStringLiteral("AI weekly summary"), {QStringLiteral("weekly-summary")}, [&] {
                           return progress_cards::weeklySummary(in.weekly, in.regenerating, [self] {
                               if (self && self->store_) startTask(QStringLiteral("ProgressScreen.regenerate"), self->store_->regenerateWeeklySummary());
                           }, holder);
                       }),
                       [&](const ColumnInputs& o) { return sameHealth(o) && o.weekly == in.weekly && o.regenerating == in.regenerating; }});
    // This entry exists only while there is data, so the list's length varies. That is why the
    // shape is compared before cards are matched by index.
    if (in.whatHelps.hasData())
        entries.push_back({[&] { return progress_cards::whatHelps(in.whatHelps, insights, holder); },
                           [&](const ColumnInputs& o) { return o.whatHelps == in.whatHelps; }});
    entries.push_back({[&] { return insights ? insights->recentChangesCard(holder) : nullptr; }, {}});
    entries.push_back({[&] { return insights ? insights->trapQuizCard(10, holder) : nullptr; }, {}});
    entries.push_back({guarded(QStringLiteral("studyActivity"), QStringLiteral("Study activity"), {activity},
                               [&] { return progress_cards::studyActivity(in.activity, holder); }),
                       [&](const ColumnInputs& o) { return sameHealth(o) && o.activity == in.activity; }});
    // The chart shows the streak as well as the activity, so it needs both sections. Its
    // comparison looks at the streak alone, so other changes in the user stats leave the card in
    // place.
    entries.push_back({guarded(QStringLiteral("weeklyChart"), QStringLiteral("This week"), {activity, stats},
                               [&] { return progress_cards::weeklyChart(in.activity, in.stats.currentStreakDays, holder); }),
                       [&](const ColumnInputs& o) {
                           return sameHealth(o) && o.activity == in.activity && o.stats.currentStreakDays == in.stats.currentStreakDays;
                       }});
    entries.push_back({guarded(QStringLiteral("mcqBank"), QStringLiteral("MCQ Bank"), {stats, counters},
                               [&] { return progress_cards::mcqBank(in.counters, in.stats.accuracyPercent, holder); }),
                       [&](const ColumnInputs& o) {
                           return sameHealth(o) && o.counters == in.counters && o.stats.accuracyPercent == in.stats.accuracyPercent;
                       }});
    // Three sections feed this card, and if any of them failed the whole card stands as not sent,
    // even when the other two arrived.
    entries.push_back({guarded(QStringLiteral("mockExams"), QStringLiteral("Mock Exams"), {stats, counters, QStringLiteral("mock-trajectory")},
                               [&] { return progress_cards::mockExams(in.counters, in.stats.mocksAttempted, in.trajectory, holder); }),
                       [&](const ColumnInputs& o) {
                           return sameHealth(o) && o.counters == in.counters && o.stats.mocksAttempted == in.stats.mocksAttempted &&
                                  o.trajectory == in.trajectory;
                       }});
    entries.push_back({guarded(QStringLiteral("notes"), QStringLiteral("Notes"), {counters, QStringLiteral("correlation")},
                               [&] { return progress_cards::notes(in.counters, in.correlation, holder); }),
                       [&](const ColumnInputs& o) { return sameHealth(o) && o.counters == in.counters && o.correlation == in.correlation; }});
    entries.push_back({guarded(QStringLiteral("videos"), QStringLiteral("Videos"), {counters}, [&] { return progress_cards::videos(in.counters, holder); }),
                       [&](const ColumnInputs& o) { return sameHealth(o) && o.counters == in.counters; }});
    // Hands back the existing card instead of making one. With no comparison given, the
    // single-card path skips it, so its state is kept.
    entries.push_back({[&]() -> QWidget* { return mastery_; }, {}});
    entries.push_back({[&] { return challenges ? challenges->recommendationCard(true, holder) : nullptr; }, {}});
    entries.push_back({[&] { return challenges ? challenges->pressureGapTeaser(holder) : nullptr; }, {}});
    entries.push_back({guarded(QStringLiteral("actionPlan"), QStringLiteral("AI action plan"), {QStringLiteral("action-plan")},
                               [&] { return progress_cards::actionPlan(in.plan, [self](const QUrl& url) { if (self) self->openLink(url); }, holder); }),
                       [&](const ColumnInputs& o) { return sameHealth(o) && o.plan == in.plan; }});
    entries.push_back({[&]() -> QWidget* { return share_; }, {}});

    // A place nobody filled keeps its gaps, as an empty card would.
    const auto made = [](QWidget* card) {
        // The empty widget also keeps one card per entry, which lets cards_ and entries share an
        // index. Its zero height leaves just the column's spacing.
        if (card) return card;
        card = new QWidget;
        card->setFixedHeight(0);
        return card;
    };
    // False on the first build and after an appearance change, when there is no snapshot. It is
    // also false when the "what helps" card comes or goes: its arrival moves the recent changes
    // card from index 2 to 3, so matching by index would replace the wrong cards.
    const bool sameShape = shown_ && shown_->whatHelps.hasData() == in.whatHelps.hasData() &&
                           cards_.size() == entries.size();
    // A card that goes while it holds the keyboard focus would hand the focus to the next
    // control down the page and the page would scroll there: the focus moves first, to the same
    // control of the new card when it has one, else to the column.
    const auto keepFocus = [holder](QWidget* old, QWidget* fresh) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !old->isAncestorOf(focused)) return;
        // Controls are matched by object name, so an unnamed one sends the focus to the column. A
        // match must also be able to take the focus: after Regenerate is pressed, the new card's
        // spinner has the right name but is disabled, so the column gets it.
        QWidget* same = fresh && !focused->objectName().isEmpty() ? fresh->findChild<QWidget*>(focused->objectName()) : nullptr;
        if (same && same->focusPolicy() != Qt::NoFocus && same->isEnabled()) same->setFocus(Qt::OtherFocusReason);
        else holder->setFocus(Qt::OtherFocusReason);
    };
    if (!sameShape) {
        // The focus is moved for all cards before any is taken out, so it cannot land on a card
        // that is about to go. There is no new card to search yet, hence the null.
        for (QWidget* card : std::as_const(cards_)) keepFocus(card, nullptr);
        for (QWidget* card : std::as_const(cards_)) {
            column_->removeWidget(card);
            // These two leave the layout but are not deleted, since the same widgets are added
            // again just below. The others are hidden at once, because deleteLater() leaves them
            // alive until the event loop runs.
            if (card != mastery_ && card != share_) {
                card->hide();
                card->deleteLater();
            }
        }
        cards_.clear();
        for (const Entry& e : entries) {
            cards_.push_back(made(e.make()));
            column_->addWidget(cards_.last());
        }
    } else {
        for (int i = 0; i < entries.size(); ++i) {
            // Entries without a comparison are never remade here; the rest are asked whether the
            // previous inputs would give the same card.
            if (!entries[i].same || entries[i].same(*shown_)) continue;
            QWidget* fresh = made(entries[i].make());
            // replaceWidget() returns the layout item of the old card, which the caller must
            // delete. The old card itself is a separate object and goes further down.
            delete column_->replaceWidget(cards_[i], fresh);
            // A child added to a parent that is already visible stays hidden until shown. The new
            // card is shown before the focus moves to it, and the old one is hidden only after
            // that, because hiding a focused widget passes the focus on.
            fresh->show();
            keepFocus(cards_[i], fresh);
            cards_[i]->hide();
            // Deferred, because this rebuild may have been set off from within a signal of one of
            // the card's own controls, which must survive until that call returns.
            cards_[i]->deleteLater();
            cards_[i] = fresh;
        }
    }
    // The two kept cards receive their data here on each rebuild, whether or not it changed. The
    // share card takes readiness as a whole percent: 0.625 becomes 63.
    mastery_->setSummary(s.topicMastery(), s.health(QStringLiteral("topic-mastery")));
    share_->setInputs({in.stats, in.activity, in.weekly, progress_math::roundHalfUp(in.readiness * 100), Clock::now().date()});
    mastery_->show();
    share_->show();
    // Done last because the comparisons above still read the old snapshot. The move passes on
    // ownership without moving the object, so references to the new inputs remain valid.
    shown_ = std::move(now);
    // Repeated on each rebuild, since replaced cards carry neither the tour's marks nor a place in
    // the Tab order.
    progress_tour::markCards(cards_);
    fixTabOrder();
}

void ProgressScreen::fixTabOrder() {
    // A remade card's controls were created last; Tab follows the column from top to bottom.
    QWidget* previous = findChild<QWidget*>(QStringLiteral("progressBack"));
    // Links the controls pairwise into one chain that starts at the back arrow and follows the
    // cards' order. If the arrow is not found, the first control met becomes the start.
    for (QWidget* card : std::as_const(cards_)) {
        QList<QWidget*> controls{card};
        controls += card->findChildren<QWidget*>();
        for (QWidget* w : std::as_const(controls)) {
            // Widgets that take the focus by click alone, or not at all, are passed over and do
            // not break the chain.
            if (!(w->focusPolicy() & Qt::TabFocus)) continue;
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

// Names in screen order, one per entry; an unfilled place has no object name and gives an empty
// string.
QStringList ProgressScreen::cardNames() const {
    QStringList names;
    for (QWidget* card : cards_) names << card->objectName();
    return names;
}

void ProgressScreen::openLink(const QUrl& url) {
    // The router opens the matching screen; its answer is not needed here.
    if (auto* router = AppScope::find<DeepLinkRouter>(this)) router->handle(url);
}

QCoro::Task<void> ProgressScreen::offerTour() {
    // Taken before the wait, because the screen can be destroyed while the question is open. After
    // the wait the pointer is tested before any member is used.
    QPointer<ProgressScreen> self(this);
    auto ask = maybePromptForTutorial(this, kTourId, QStringLiteral("Tour your Progress screen?"),
                                      QStringLiteral("30 seconds. Readiness hero, AI weekly summary, what helps most, study activity, mastery, and the MCQ card."));
    const bool yes = co_await std::move(ask);
    if (!self || !yes) co_return;
    self->runTourNow();
}

void ProgressScreen::runTourNow() { progress_tour::runNow(this); }
