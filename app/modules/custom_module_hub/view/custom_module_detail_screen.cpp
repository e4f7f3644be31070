/*
 * Draws the hub page of one custom module and runs the practice, test and review flows that start
 * from it. Separate loads (analysis, insight, follow-up preview, weak spots, paused sessions)
 * finish in no fixed order; each result ends in rebuild(), which empties the column and draws it
 * again from what is known by then. The analysis sits in a store shared with other pages, so it is
 * read through analysis(), which checks whose it is. The flows are coroutines: they fetch, push a
 * page, wait for it to close and then read the sessions and the analysis again.
 */
#include "app/modules/custom_module_hub/view/custom_module_detail_screen.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/shell/navigator.h"
#include "app/shell/record_change_follower.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/custom_module_home/custom_module_home.h"
#include "app/modules/custom_module_hub/custom_module_hub.h"
#include "app/modules/custom_module_hub/store/custom_practice_rules.h"
#include "app/modules/custom_module_hub/store/hub_card_rules.h"
#include "app/modules/custom_module_hub/store/module_attempts.h"
#include "app/modules/custom_module_hub/store/paused_session_scan.h"
#include "app/modules/custom_module_hub/view/custom_mode_grid.h"
#include "app/modules/custom_module_hub/view/custom_module_analytics_screen.h"
#include "app/modules/custom_module_hub/view/custom_module_reattempt_sheet.h"
#include "app/modules/custom_module_hub/view/custom_test_attempts_list.h"
#include "app/modules/custom_module_hub/store/insight_card_texts.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/modules/custom_module_hub/view/insight_cards.h"
#include "app/modules/custom_module_hub/view/module_info_card.h"
#include "app/modules/custom_module_hub/view/module_metadata_sheet.h"
#include "app/modules/custom_module_hub/view/question_pool_card.h"
#include "app/modules/custom_module_hub/view/read_empty_state_screen.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_hub/test_hub.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/custom_modules/custom_module_services.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/practice_bottom_sheet.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"
#include "app/modules/custom_module_hub/store/step_failure.h"

namespace {

Q_LOGGING_CATEGORY(hubLogStart, "mF9gU")
Q_LOGGING_CATEGORY(hubLogBail, "mF9gN")

// The review and network messages stay a little longer than the start errors: they explain why
// nothing opened.
constexpr qint64 kLongMessageMs = 4000;

// An unset option is written as JSON null, so its key stays in the object; a set but empty string
// stays an empty string, which keeps the two cases apart.
Json hubNullable(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }

}  // namespace

// Builds the fixed frame: header, scrolling column and bottom bar. The column stays empty here,
// because the services, the loads and the first rebuild() wait for the first showEvent().
CustomModuleDetailScreen::CustomModuleDetailScreen(CustomModuleHubArgs args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("customModuleDetailScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    buildHeader(page);
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s12);
    // Cards take body_ as parent and go into column_. rebuild() clears column_ alone, so the
    // header, the pull area and the bottom bar keep their widgets for the whole life of the page.
    body_ = scroll.body;
    column_ = scroll.column;
    // The list can always be pulled (wheel past the top, F5 or Ctrl+R), even when it is shorter
    // than the page: the refresh reads the insight and the follow-up preview again.
    auto* pull = new AppRefresh([this] { return refresh(); }, scroll.area, this);
    pull->setObjectName(QStringLiteral("hubPull"));
    // The stretch of 1 gives the scrolling part all the spare height, which keeps the analytics
    // bar at the bottom edge however few cards there are.
    page->addWidget(pull, 1);
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    ColumnSides::keep(bar, Space::s16);
    // This button sits outside the rebuilt column, so analytics can be opened while the insight is
    // still loading and the column shows just a spinner.
    auto* analytics = accentButton(QStringLiteral("Analytics"), QStringLiteral("insights"), [this] {
        kit_host::openPage(this, new CustomModuleAnalyticsScreen(args_.moduleId, args_.moduleName), QStringLiteral("customModuleAnalyticsScreen"));
    }, bar, true, 44);
    analytics->setObjectName(QStringLiteral("analyticsButton"));
    barRow->addWidget(analytics);
    page->addWidget(bar);
}

// Balances the push made in the first showEvent(), so the registry does not keep a pointer to a
// deleted page. A page that was never shown has pushed nothing.
CustomModuleDetailScreen::~CustomModuleDetailScreen() {
    if (handoff_) handoff_->pop(this);
}

// The header is drawn once from args_, and no later load changes it. A long module name wraps to
// two lines at most, and the title column takes the width the two buttons leave.
void CustomModuleDetailScreen::buildHeader(QVBoxLayout* page) {
    using namespace hub_parts;
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &QAbstractButton::clicked, this, [this] { kit_host::maybePop(this); });
    row->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(styledText(QStringLiteral("Custom Module"), &AppTokens::caption, bar, 0, &AppTokens::muted));
    auto* name = styledText(args_.moduleName, &AppTokens::titleMd, bar, 800);
    name->setObjectName(QStringLiteral("hubTitle"));
    name->setMaxLines(2);
    titles->addWidget(name);
    row->addLayout(titles, 1);
    auto* share = new IconButton(QStringLiteral("share"), &AppTokens::ink, QStringLiteral("Share module"), bar);
    share->setAccessibleName(QStringLiteral("Share module"));
    share->setObjectName(QStringLiteral("shareButton"));
    connect(share, &QAbstractButton::clicked, this, [this] {
        Haptics::medium();
        startTask(QStringLiteral("CustomModuleDetail.share"), custom_module_home::showShareLinkSheet(this, args_.moduleId, args_.moduleName));
    });
    row->addWidget(share);
    page->addWidget(bar);
}

// Qt sends this event each time the page is shown again, so started_ splits the one-time setup
// from a return. Without that guard each return would push another handoff entry, connect the
// store signal again and start every load anew.
void CustomModuleDetailScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        // A page above (a reattempt, another module) may have loaded its own analysis into the
        // shared store: this module's is read again, so its cards come back.
        if (store_ && !analysis()) reloadAnalysis();
        return;
    }
    started_ = true;
    store_ = AppScope::find<BookmarkNewStore>(this);
    services_ = AppScope::find<CustomModuleServices>(this);
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    // With this page as the context object, the connection ends when the page is destroyed, so the
    // lambda cannot run on a dead hub.
    if (store_) connect(store_, &BookmarkNewStore::examsDataChanged, this, [this] {
        // A page left a moment ago (a reattempt's, another module's) may still have its own
        // analysis on the way: it lands in the shared store over this module's. On top again,
        // the page asks for its own, so its cards come back (under another page it leaves the
        // store to that page).
        if (onTop() && store_->examsData() && !analysis()) return reloadAnalysis();
        // Reached when the store holds this module's analysis, when it is empty, or when another
        // page is on top. In the empty case analysis() gives nothing and the practice block is
        // left out until data comes. An empty store does not trigger a new request from here.
        rebuild();
    });
    // A QCoro task runs at once up to its first suspension, so insightPending_ is already true
    // when the rebuild() calls below run. The first picture is therefore the spinner, unless the
    // insight came back without suspending.
    startTask(QStringLiteral("CustomModuleDetail.insight"), loadInsight());
    startTask(QStringLiteral("CustomModuleDetail.regenPreview"), loadRegenPreview());
    startTask(QStringLiteral("CustomModuleDetail.weakAndRelated"), loadWeakAndRelated());
    reloadAnalysis();
    // Reads the stored sessions directly, without a task, so the paused cards are known before the
    // network loads come back.
    refreshPausedSession();
    // The paused attempt resumes over this page: back here, its card says where it stands now.
    attempt_engine::followStoredSessions(this, [this] { refreshPausedSession(); });
    // Back from an attempt or its report: the practised count, the Read lock and the topics are
    // read again.
    new RecordChangeFollower(this, [this] {
        reloadAnalysis();
        startTask(QStringLiteral("CustomModuleDetail.afterWork"), refresh());
    });
    // Needed although several calls above draw too: refreshPausedSession() returns without drawing
    // when no attempt engine is in scope, and the loads draw only after their replies.
    rebuild();
}

// Tells whether this page may claim the shared store. Two hubs that both asked for their own
// analysis on every change would keep overwriting each other, so a covered hub leaves the store
// alone.
bool CustomModuleDetailScreen::onTop() const {
    const Navigator* nav = Navigator::of(this);
    const QWidget* top = nav ? nav->topPage() : nullptr;
    // With no navigator, or no page on it, there is no stack to compare with, and visibility alone
    // decides.
    if (!top) return isVisible();
    // The navigator's page may be a wrapper around this widget, so being inside the top page
    // counts as being the top page.
    return isVisible() && (top == this || top->isAncestorOf(this));
}

// Returns a copy, or nothing when the store is missing, empty or filled for another module. A
// caller can go on using the copy even if another page replaces the store's content afterwards.
std::optional<McqExamData> CustomModuleDetailScreen::analysis() const {
    // The store keeps whichever module's analysis came last: show only this module's.
    if (!store_ || !store_->examsData()) return std::nullopt;
    // The three key parts must stay the same as the arguments reloadAnalysis() sends. If one side
    // changed alone, the page would take its own analysis for a stranger's and the practice block
    // would not come back.
    if (store_->examsDataKey() != BookmarkNewStore::analysisKey(QStringLiteral("Custom"), args_.moduleId, false)) return std::nullopt;
    return store_->examsData();
}

// Packs what is needed to open this hub elsewhere. Without a module id there is nothing to open,
// so no state is offered.
std::optional<HandoffState> CustomModuleDetailScreen::buildHandoffState() const {
    if (args_.moduleId.isEmpty()) return std::nullopt;
    HandoffState s;
    s.type = HandoffType::customModule;
    // These are the settings from args_, not anything loaded later, so the state is complete even
    // before the first reply arrives.
    s.data = Json{{"module_id", args_.moduleId.toStdString()},
                  {"module_name", args_.moduleName.toStdString()},
                  {"number_of_questions", args_.numberOfQuestions},
                  {"time_duration", args_.timeDuration.toStdString()},
                  {"question_order", hubNullable(args_.questionOrder)},
                  {"timer_mode", hubNullable(args_.timerMode)},
                  {"explanation_mode", hubNullable(args_.explanationMode)}};
    // The session id here is the module's id, not that of an attempt, so the state points to the
    // hub whether or not an attempt is paused.
    s.sessionId = args_.moduleId;
    s.previewText = QStringLiteral("Custom Module \u00B7 ") + args_.moduleName;
    return s;
}

void CustomModuleDetailScreen::reloadAnalysis() {
    // The attempts are read again, so the reattempt counts kept from before are stale.
    if (services_) services_->reattempt().invalidate(args_.moduleId);
    // Draws nothing itself. The reply goes into the shared store, whose examsDataChanged signal
    // leads to rebuild(), so callers need not wait for it. Without a store the call has no effect
    // beyond the invalidation above.
    if (store_) startTask(QStringLiteral("CustomModuleDetail.analysis"), store_->ongetCustomAnalysisApiCall(QStringLiteral("Custom"), args_.moduleId, false));
}

// Fetches the insight and takes down the spinner. Without services the reply stays empty but the
// flag is still lowered, so the page falls through to its other cards and does not spin for good.
QCoro::Task<void> CustomModuleDetailScreen::loadInsight() {
    QPointer<CustomModuleDetailScreen> self(this);
    QPointer<CustomModuleServices> services = services_;
    insightPending_ = true;
    std::optional<CustomModuleInsightResponse> reply;
    if (services) {
        auto get = services->insight().get(args_.moduleId);
        reply = co_await std::move(get);
    }
    // The page can be closed while the reply is on its way. The QPointer is then null, and
    // touching a member after this point would use freed memory; the same check follows the awaits
    // in the other flows.
    if (!self) co_return;
    // The reply replaces the old insight even when it is empty, so after a failed reload the cards
    // of the earlier insight are gone too.
    insight_ = std::move(reply);
    insightPending_ = false;
    rebuild();
}

// Runs once, from the first showEvent(). refresh() does not repeat it, so both lists stay as they
// were first read while the page lives.
QCoro::Task<void> CustomModuleDetailScreen::loadWeakAndRelated() {
    QPointer<CustomModuleDetailScreen> self(this);
    ApiService api;
    // Both requests are started before either is awaited, so they overlap: replies after 300 ms
    // and 500 ms cost about 500 ms and not 800. The local ApiService lives in the coroutine frame
    // and so outlasts both.
    auto weakTask = api.getCustomModuleWeakSpots(args_.moduleId);
    auto relatedTask = api.getCustomModuleRelated(args_.moduleId);
    QList<Json> weak = co_await std::move(weakTask);
    QList<Json> related = co_await std::move(relatedTask);
    if (!self) co_return;
    // The lists are stored together and drawn once. A slow second request therefore holds back the
    // first one's card as well.
    weakSpots_ = std::move(weak);
    related_ = std::move(related);
    rebuild();
}

// Reads the insight and then the preview, one after the other. The returned task ends when both
// are done, so whoever awaits it, such as the pull area, can tell when the refresh is over.
QCoro::Task<void> CustomModuleDetailScreen::refresh() {
    QPointer<CustomModuleDetailScreen> self(this);
    if (services_) {
        // The kept answers must go before the loads start, or the loads could be given the old
        // ones again. The reattempt counts are just dropped here; nothing in this method reads
        // them.
        services_->insight().invalidate(args_.moduleId);
        services_->regenerate().invalidate(args_.moduleId);
        services_->reattempt().invalidate(args_.moduleId);
    }
    // loadInsight() raises the same flag but does not draw, so it is the rebuild() after this line
    // that puts the spinner up.
    insightPending_ = true;
    rebuild();
    auto load = loadInsight();
    co_await std::move(load);
    if (!self) co_return;
    auto previewLoad = loadRegenPreview();
    co_await std::move(previewLoad);
}

// Without services the old preview stays. With them the reply replaces it, even when empty, so a
// follow-up that is no longer on offer loses its banner.
QCoro::Task<void> CustomModuleDetailScreen::loadRegenPreview() {
    QPointer<CustomModuleDetailScreen> self(this);
    QPointer<CustomModuleServices> services = services_;
    if (!services) co_return;
    auto get = services->regenerate().preview(args_.moduleId);
    std::optional<RegeneratePreview> preview = co_await std::move(get);
    if (!self) co_return;
    preview_ = std::move(preview);
    rebuild();
}

// Adds the optional cards in a fixed order from top to bottom. HubCardRules decides which ones
// show, and the code below dereferences preview_ and insight_ on its word, so a rule may be true
// only when the matching optional holds a value.
void CustomModuleDetailScreen::addInsightCards() {
    using namespace insight_cards;
    const HubCardRules shown = HubCardRules::from(insight_, preview_, weakSpots_.size(), related_.size());
    if (shown.regenerateBanner)
        column_->addWidget(regenerateBanner(*preview_, regenerating_,
                                            [this] { startTask(QStringLiteral("CustomModuleDetail.regenerate"), runRegenerate()); },
                                            [this](const QString& s) { startTask(QStringLiteral("CustomModuleDetail.regenerate"), runRegenerate(s)); },
                                            body_));
    if (shown.aiInsight) {
        // The action is copied into the callback, so a tap follows the advice printed on that card
        // and does not read insight_ again later.
        const QString next = insight_->insight.nextAction;
        column_->addWidget(aiInsightCard(insight_->insight, [this, next] {
            if (insight_card_texts::opensPlayScreen(next)) openAttemptFlow();
        }, body_));
    }
    if (shown.weakSpots) column_->addWidget(weakSpotsCard(weakSpots_, body_));
    if (shown.related)
        column_->addWidget(relatedModulesCard(related_, [this](const QString& id, const QString& name) {
            Haptics::medium();
            // The card hands over just an id and a name, so the other hub is opened with a
            // question count of 0 and an empty duration.
            kit_host::openRoute(this, custom_module_hub::hubRoute(), QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
                                                                                 {QStringLiteral("questionCount"), 0}, {QStringLiteral("duration"), QString()}});
        }, body_));
    if (shown.topicAccuracy) column_->addWidget(topicAccuracyCard(insight_->topicBreakdown, body_));
    if (shown.trajectory) column_->addWidget(trajectoryCard(insight_->scoreTrajectory, body_));
}

// Opens the play screen for this module or for a freshly generated one, and returns at once. The
// task started below waits for that screen to close.
void CustomModuleDetailScreen::openPlayScreen(const QString& id, const QString& name, const QString& minutes, const QString& count, bool refreshAfter) {
    QPointer<CustomModuleDetailScreen> self(this);
    auto push = kit_host::pushNamed(this, custom_module_hub::playRoute(),
                                    QVariantMap{{QStringLiteral("moduleId"), id},        {QStringLiteral("moduleName"), name},
                                                {QStringLiteral("timeDuration"), minutes}, {QStringLiteral("numberOfQuestions"), count},
                                                {QStringLiteral("type"), QStringLiteral("Custom")}, {QStringLiteral("isAll"), false}});
    // The lambda captures nothing and gets everything as parameters, because a coroutine copies
    // its parameters into its frame. Captures would belong to the temporary lambda, which is gone
    // by the time the awaited page closes.
    startTask(QStringLiteral("CustomModuleDetail.play"), [](QPointer<CustomModuleDetailScreen> hub, QCoro::Task<QVariant> t, bool again) -> QCoro::Task<void> {
        co_await std::move(t);
        // Two reasons to stop: the hub was closed in the meantime, or the screen belonged to
        // another module, whose attempt does not change this one's insight.
        if (!hub || !again) co_return;
        auto r = hub->refresh();
        co_await std::move(r);
    }(self, std::move(push), refreshAfter));
}

void CustomModuleDetailScreen::openAttemptFlow() {
    Haptics::medium();
    // An attempt on this module can change its insight and its follow-up, so both are read again
    // when the play screen closes.
    openPlayScreen(args_.moduleId, args_.moduleName, args_.timeDuration, QString::number(args_.numberOfQuestions), true);
}

// Asks for a follow-up module, with an optional strategy, and opens it. An empty result is
// reported as a network error, and a refused one shows the hint or a general message; both leave
// the student on the hub.
QCoro::Task<void> CustomModuleDetailScreen::runRegenerate(std::optional<QString> strategy) {
    QPointer<CustomModuleDetailScreen> self(this);
    QPointer<CustomModuleServices> services = services_;
    // A second tap while a request is running is dropped, so one wait cannot create two follow-up
    // modules.
    if (regenerating_ || !services) co_return;
    Haptics::medium();
    regenerating_ = true;
    rebuild();
    auto create = services->regenerate().create(args_.moduleId, strategy);
    const std::optional<RegenerateResult> result = co_await std::move(create);
    if (!self) co_return;
    // Lowered before the result is looked at, so the banner can be used again after each outcome
    // below, errors included.
    regenerating_ = false;
    rebuild();
    if (!result) {
        say(QStringLiteral("Network error. Try again."), kLongMessageMs);
        co_return;
    }
    if (!result->ok) {
        const QString hint = result->hint.value_or(QString());
        say(hint.isEmpty() ? QStringLiteral("Could not generate a follow-up.") : hint);
        co_return;
    }
    // The play screen needs a name, minutes and a question count. A preview of 12 minutes and 10
    // questions passes "12" and "10"; without a preview the stand-by title goes with "0" for both.
    const auto& p = result->preview;
    openPlayScreen(result->id, p ? p->name : QStringLiteral("Follow-up module"), p ? QString::number(p->estimatedMinutes) : QStringLiteral("0"),
                   p ? QString::number(p->totalQuestions) : QStringLiteral("0"), false);
}

// Picks at most one paused test and one paused practice for this module from the stored sessions.
// Both members are overwritten, so a session that was finished or deleted since the last read
// loses its card.
void CustomModuleDetailScreen::refreshPausedSession() {
    auto* engine = AppScope::find<AttemptEngineServices>(this);
    if (!engine) return;
    const PausedSessionScan scan = PausedSessionScan::pick(engine->sessions().listResumable(), args_.moduleId);
    pausedTest_ = scan.test;
    pausedPractice_ = scan.practice;
    rebuild();
}

// Redraws the whole column from the members. Since every card is made anew, what the student has
// folded, opened or selected must live in the page and not in the cards, or the next reply would
// reset it.
void CustomModuleDetailScreen::rebuild() {
    if (!column_) return;
    clearLayout(column_);
    // While the insight is pending the spinner stands alone, even if the analysis is already here.
    // The other loads may call rebuild() in this phase; they draw the same spinner again.
    if (insightPending_) {
        column_->addWidget(hub_parts::spinner(body_));
        column_->addStretch();
        return;
    }
    // One copy serves the whole pass, so the count, the practice block and the attempts list agree
    // with each other.
    const std::optional<McqExamData> data = analysis();
    // Before the analysis arrives the count falls back to the number the page was opened with.
    const qint64 count = data ? custom_practice_rules::poolSize(args_.numberOfQuestions, *data) : args_.numberOfQuestions;
    column_->addWidget(new ModuleInfoCard(args_, count, insight_ && insight_->ok ? insight_->topics : QStringList(), [this, count] {
        Haptics::selection();
        ModuleMetadataSheet::show(this, args_, count, insight_);
    }, body_));
    // The practice block needs the attempts and the report, so it waits for the analysis. The info
    // card and the insight cards show without it.
    if (data) addPracticeBlock(*data);
    addInsightCards();
    // Only the error flag is read from this second evaluation, so the sizes of the weak and
    // related lists are passed as zero.
    if (HubCardRules::from(insight_, preview_, 0, 0).errorHint) {
        QVBoxLayout* col = nullptr;
        QWidget* hint = cardFrame(body_, &col, Space::s8);
        hint->setObjectName(QStringLiteral("errorHint"));
        auto* row = new QHBoxLayout;
        row->addWidget(new KitIconView(QStringLiteral("cloud_off"), 20, &AppTokens::muted, hint));
        auto* line = styledText(QStringLiteral("Could not load the AI insight. You can still attempt the module."), &AppTokens::body, hint,
                                0, &AppTokens::ink2);
        line->setMaxLines(3);
        row->addWidget(line, 1);
        // Retry runs the same refresh() as the pull, so it drops the kept answers first and does
        // not get the earlier reply back.
        auto* retry = accentButton(QStringLiteral("Retry"), {},
                                   [this] { startTask(QStringLiteral("CustomModuleDetail.refresh"), refresh()); }, hint, true, 44);
        retry->setObjectName(QStringLiteral("retryButton"));
        row->addWidget(retry);
        col->addLayout(row);
        column_->addWidget(hint);
    }
    column_->addStretch();
}

// Draws everything that depends on attempts: resume banner, question pool, practice modes, test
// modes, reattempt entry and past attempts. The caller passes an analysis already checked to be
// this module's.
void CustomModuleDetailScreen::addPracticeBlock(const McqExamData& data) {
    using namespace hub_parts;
    const int pool = custom_practice_rules::poolSize(args_.numberOfQuestions, data);
    if (pausedPractice_) {
        QVBoxLayout* col = nullptr;
        QWidget* banner = cardFrame(body_, &col, Space::s8);
        banner->setObjectName(QStringLiteral("resumePracticeBanner"));
        auto* row = new QHBoxLayout;
        row->addWidget(new KitIconView(QStringLiteral("play_circle"), 22, &AppTokens::accent, banner));
        // The question the player goes on at, as every resume card counts it.
        QString line = QStringLiteral("Continue where you left off \u00B7 Q %1").arg(pausedPractice_->questionToResume() + 1);
        // The position is counted from zero, hence the + 1 above. Position 4 of 20 reads "Q 5 /
        // 20"; when the total is not known and stands at 0, the line ends after "Q 5" and does not
        // claim "/ 0".
        if (pausedPractice_->totalQuestions >= 1) line += QStringLiteral(" / %1").arg(pausedPractice_->totalQuestions);
        auto* label = styledText(line, &AppTokens::body, banner, 700);
        label->setObjectName(QStringLiteral("resumeLine"));
        row->addWidget(label, 1);
        // Start fresh does not delete the paused session right away. startPracticeSteps() removes
        // it once the new attempt has been created.
        auto* fresh = accentButton(QStringLiteral("Start fresh"), {}, [this] {
            Haptics::medium();
            startTask(QStringLiteral("CustomModuleDetail.startFresh"), startPracticeFreshInstead());
        }, banner, true, 44);
        fresh->setObjectName(QStringLiteral("startFreshButton"));
        row->addWidget(fresh);
        auto* resume = accentButton(QStringLiteral("Resume"), {}, [this] {
            Haptics::medium();
            startTask(QStringLiteral("CustomModuleDetail.resume"), resumeInlinePractice());
        }, banner, false, 44);
        resume->setObjectName(QStringLiteral("resumeButton"));
        row->addWidget(resume);
        col->addLayout(row);
        column_->addWidget(banner);
    }
    const PracticeReport& r = data.practiceReport;
    // The values go in by position, and several neighbours are plain counts: pool, attempted,
    // correct, incorrect. Swapping two of them would still compile and show wrong figures.
    column_->addWidget(new QuestionPoolCard({pool, int(r.attemptedQuestion), int(r.correctAnswersCount), int(r.incorrectAnswersCount), poolCollapsed_,
                                             [this] {
                                                 poolCollapsed_ = !poolCollapsed_;
                                                 rebuild();
                                             }},
                                            body_));
    // A null pointer stands for no paused practice. The recommendation is derived from this state,
    // so it and the card describe the same situation.
    const PracticeState state = custom_practice_rules::buildState(data, pool, pausedPractice_ ? &*pausedPractice_ : nullptr);
    const auto rec = custom_practice_rules::buildRecommendation(state);
    PracticeModeCard::Props p;
    p.state = state;
    p.totalQuestions = pool;
    // Start and resume share one handler, because it looks at pausedPractice_ at the moment of the
    // tap and not at what the card showed when it was drawn.
    p.onStart = [this] { onSmartStartOrResume(); };
    p.onResume = [this] { onSmartStartOrResume(); };
    p.onReviewAll = [this] {
        Haptics::medium();
        startTask(QStringLiteral("CustomModuleDetail.reviewAll"), onPracticeReviewAll());
    };
    p.onDrillWrong = [this] {
        Haptics::medium();
        openPracticeFiltered();
    };
    // Wrong and bookmarked questions lead to the same sheet, which is given no filter in advance.
    p.onPracticeBookmarked = p.onDrillWrong;
    p.onRestart = [this] {
        Haptics::medium();
        startTask(QStringLiteral("CustomModuleDetail.restart"), startPracticeFreshInstead());
    };
    p.recommendation = rec;
    // Empty when there is no recommendation, and onRecommendationTap() returns at once for an
    // empty key. The key is copied so that the callback does not depend on rec, which ends with
    // this method.
    const QString key = rec ? rec->actionKey : QString();
    p.onRecommendationAction = [this, key] { onRecommendationTap(key); };
    p.collapsed = practiceCollapsed_;
    p.onToggleCollapse = [this] {
        practiceCollapsed_ = !practiceCollapsed_;
        rebuild();
    };
    p.showBookmarked = false;
    auto* practiceCard = new PracticeModeCard(std::move(p), body_);
    practiceCard->setObjectName(QStringLiteral("practiceModeCard"));
    column_->addWidget(practiceCard);
    // The paused test is passed as a pointer, null when there is none. It is kept apart from the
    // paused practice, so a module can offer to resume both.
    column_->addWidget(new CustomModeGrid({custom_practice_rules::testAttempted(data), pausedTest_ ? &*pausedTest_ : nullptr,
                                           [this] {
                                               Haptics::medium();
                                               openTestInstructions();
                                           },
                                           [this] { startTask(QStringLiteral("CustomModuleDetail.resumeTest"), resumeInlineTest()); },
                                           [this] {
                                               Haptics::medium();
                                               openLatestTestSolutionReview();
                                           }},
                                          body_));
    if (HubCardRules::from(insight_, preview_, 0, 0).reattemptCta) {
        auto* cta = new hub_parts::TapPanel(QStringLiteral("Reattempt with a filter"), [this] {
            Haptics::medium();
            startTask(QStringLiteral("CustomModuleDetail.reattempt"), CustomModuleReattemptSheet::show(this, args_.moduleId, args_.moduleName));
        }, body_);
        cta->setObjectName(QStringLiteral("reattemptCta"));
        auto* row = new QHBoxLayout;
        row->addWidget(new KitIconView(QStringLiteral("replay"), 22, &AppTokens::accent, cta));
        auto* names = new QVBoxLayout;
        names->addWidget(styledText(QStringLiteral("Reattempt with a filter"), &AppTokens::body, cta, 800));
        names->addWidget(styledText(QString::fromUtf8("Wrong \u00B7 Error Book \u00B7 New \u00B7 Bookmarked \u00B7 Skipped"),
                                    &AppTokens::caption, cta, 0, &AppTokens::muted));
        row->addLayout(names, 1);
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::ink2, cta));
        cta->column()->addLayout(row);
        cta->seal();
        column_->addWidget(cta);
    }
    const QList<mcq_exam_data::Attempt> listed = module_attempts::listed(data.attemptList);
    // A module without listed attempts gets no list at all, not even an empty frame.
    if (!listed.isEmpty()) {
        CustomTestAttemptsList::Props ap;
        ap.attempts = listed;
        ap.expanded = attemptsExpanded_;
        ap.onToggle = [this] {
            attemptsExpanded_ = !attemptsExpanded_;
            attemptsJustToggled_ = true;
            rebuild();
        };
        // Reads the flag and clears it in one step, so the list animates in the rebuild that
        // follows a toggle. A later redraw, caused by a reply for instance, finds false and does
        // not play the animation again.
        ap.animate = std::exchange(attemptsJustToggled_, false);
        ap.selected = selectedAttempt_;
        ap.onSelect = [this](int i) {
            selectedAttempt_ = i;
            rebuild();
        };
        // The attempt itself is not used: a reattempt is a new test of the whole module and starts
        // at the instructions page.
        ap.onReattempt = [this](const mcq_exam_data::Attempt&) {
            Haptics::medium();
            openTestInstructions();
        };
        ap.onSolutions = [this](const mcq_exam_data::Attempt& a) {
            startTask(QStringLiteral("CustomModuleDetail.solutions"), openCustomSolutionReview(a.userExamId));
        };
        // Analytics cover the module and not one attempt, so each entry opens the same page as the
        // button in the bottom bar.
        ap.onAnalysis = [this](const mcq_exam_data::Attempt&) {
            kit_host::openPage(this, new CustomModuleAnalyticsScreen(args_.moduleId, args_.moduleName), QStringLiteral("customModuleAnalyticsScreen"));
        };
        ap.now = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
        column_->addWidget(new CustomTestAttemptsList(std::move(ap), body_));
    }
}

void CustomModuleDetailScreen::say(const QString& message, qint64 durationMs) {
    startTask(QStringLiteral("CustomModuleDetail.toast"), BottomToast::showSnackBar(this, message, AppTokens::ink(this), durationMs));
}

// With a practice paused this resumes it, so tapping Start does not leave a second attempt beside
// the paused one.
void CustomModuleDetailScreen::onSmartStartOrResume() {
    Haptics::medium();
    if (pausedPractice_)
        startTask(QStringLiteral("CustomModuleDetail.resume"), resumeInlinePractice());
    else
        startTask(QStringLiteral("CustomModuleDetail.start"), startPracticeDirectly());
}

// Maps the recommendation's key to a flow. The two filter keys open the practice sheet and
// "review_all" opens the review; any other non-empty key falls through to resuming or starting
// practice, so an unfamiliar key still leads somewhere.
void CustomModuleDetailScreen::onRecommendationTap(const QString& actionKey) {
    if (actionKey.isEmpty()) return;
    if (actionKey == QLatin1String("practice_wrong") || actionKey == QLatin1String("practice_bookmarked")) return openPracticeFiltered();
    if (actionKey == QLatin1String("review_all")) return startTask(QStringLiteral("CustomModuleDetail.reviewAll"), onPracticeReviewAll());
    if (pausedPractice_)
        startTask(QStringLiteral("CustomModuleDetail.resume"), resumeInlinePractice());
    else
        startTask(QStringLiteral("CustomModuleDetail.start"), startPracticeDirectly());
}

// Gives the module's full question list, or an empty one when nothing was found. A fresh start
// passes true and may turn to the older request as a second source; a resume passes false and
// relies on the store alone.
QCoro::Task<QList<test_data::TestData>> CustomModuleDetailScreen::moduleQuestions(bool withFallback) {
    QPointer<BookmarkNewStore> store = store_;
    QList<test_data::TestData> questions;
    if (store) {
        auto fetch = store->ongetBookmarkMacqQuestionsListApiCall(QStringLiteral("All Questions"), args_.moduleId, true, false, true);
        questions = co_await std::move(fetch);
    }
    if (withFallback) qCInfo(hubLogStart).noquote() << "[mF9gU] practice.direct primary length=" << questions.size();
    // A missing store also leaves the list empty, so a call with the fallback then goes straight
    // to the second source.
    if (withFallback && questions.isEmpty()) {
        qCInfo(hubLogStart).noquote() << "[mF9gU] practice.direct primary EMPTY \u2014 hitting legacy getAllQuestion fallback";
        ApiService api;
        auto fallback = api.getCustomTestAllQuestionsFallback(args_.moduleId);
        QList<test_data::TestData> more = co_await std::move(fallback);
        qCInfo(hubLogStart).noquote() << "[mF9gU] practice.direct fallback length=" << more.size();
        if (!more.isEmpty()) questions = std::move(more);
    }
    co_return questions;
}

// Shared last step of starting and resuming practice: it puts the questions in place, opens the
// player and waits. Questions and id come by value, because the coroutine still needs them after
// its caller has moved on.
QCoro::Task<void> CustomModuleDetailScreen::openPracticePlayer(QList<test_data::TestData> questions, QString userExamId) {
    QPointer<CustomModuleDetailScreen> self(this);
    if (auto* tests = AppScope::find<TestCategoryStore>(this)) {
        // The shared store is filled before the player is pushed and gets the same list as the
        // paper, so both sources agree when the player opens.
        tests->setQutestionList(questions);
        tests->setType(QStringLiteral("Custom"));
    }
    TestExamPaperListModel paper;
    paper.examName = args_.moduleName;
    paper.test = questions;
    paper.day = QStringLiteral("0");
    auto push = kit_host::pushNamed(this, QStringLiteral("practicetestExams"),
                                    QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper)}, {QStringLiteral("userexamId"), userExamId},
                                                {QStringLiteral("isPracticeExam"), true},            {QStringLiteral("id"), args_.moduleId},
                                                {QStringLiteral("isAll"), true},                     {QStringLiteral("isCustom"), true},
                                                {QStringLiteral("mainId"), args_.moduleId},          {QStringLiteral("type"), QStringLiteral("Custom")}});
    // Finishes when the player page closes, not when it opens. The lines after it are therefore
    // the return to the hub.
    co_await std::move(push);
    if (!self) co_return;
    // The practice player cannot reach this hub: read the sessions and the analysis again.
    refreshPausedSession();
    reloadAnalysis();
}

QCoro::Task<void> CustomModuleDetailScreen::startPracticeDirectly() {
    // An empty id means that no paused session is to be replaced, so startPracticeSteps() deletes
    // nothing.
    auto start = startPractice(QString());
    co_await std::move(start);
}

// Wraps the real steps so that a fault in them becomes a message. Expected stops, such as a module
// without questions, show their own message inside the steps and count as a normal end here.
QCoro::Task<void> CustomModuleDetailScreen::startPractice(QString replacedSessionId) {
    QPointer<CustomModuleDetailScreen> self(this);
    // The holder is shared with the steps, so this coroutine can still reach the dialog they
    // opened after they have broken off. The QPointer inside turns null once the dialog is
    // deleted.
    auto box = std::make_shared<QPointer<QWidget>>();
    auto run = custom_module_hub::failureOf(startPracticeSteps(replacedSessionId, box));
    const QString error = co_await std::move(run);
    // A null string means there was no failure. isNull() is used and not isEmpty(), so a fault
    // whose message is empty but not null is still handled.
    if (error.isNull()) co_return;
    // A fault in the flow must not leave the blocking dialog over the hub.
    qCWarning(hubLogStart).noquote() << "CustomModuleDetail._startPracticeDirectly failed: " + error;
    // The dialog is closed even when the hub is gone; only the message needs the hub.
    if (*box) kit_host::close(*box);
    if (self) say(QStringLiteral("Couldn't start practice. Please try again in a moment. (") + error + QLatin1Char(')'));
}

// The order matters: refuse early, open the dialog, fetch the questions, create the exam on the
// server, close the dialog, drop the replaced session, open the player. Each stop leaves what came
// before usable, so the paused session survives until a new attempt really exists.
QCoro::Task<void> CustomModuleDetailScreen::startPracticeSteps(QString replacedSessionId, std::shared_ptr<QPointer<QWidget>> boxHolder) {
    QPointer<CustomModuleDetailScreen> self(this);
    QPointer<BookmarkNewStore> store = store_;
    if (!store) co_return;
    // Checked before the dialog opens, so a refusal shows its message without a flash of loading.
    if (const QString refusal = custom_practice_rules::startRefusal(args_.timeDuration); !refusal.isEmpty()) co_return say(refusal);
    // A reference into the shared holder and not a copy: assigning box here is what lets
    // startPractice() close the dialog after a fault. It stays valid because this frame owns a
    // share of the holder.
    QPointer<QWidget>& box = *boxHolder;
    box = timed_exam::openLoadingBox(this);
    qCInfo(hubLogStart).noquote() << "[mF9gU] practice.direct fetch customTestId=" + args_.moduleId + " isAll=true filter=\"All Questions\"";
    auto fetch = moduleQuestions(true);
    const QList<test_data::TestData> questions = co_await std::move(fetch);
    // Either object may have gone during the fetch. The store is needed for the next request and
    // the hub for everything after it, so the flow ends and takes its dialog along.
    if (!self || !store) {
        if (box) kit_host::close(box);
        co_return;
    }
    if (questions.isEmpty()) {
        // Nothing to practise: stop before a user exam is created for an empty module.
        if (box) kit_host::close(box);
        // An empty list has two causes that look alike from here, so the connection decides
        // whether the module is called empty or the student is told of being offline.
        say(store->isConnected() ? QStringLiteral("This module has no questions to practise yet.")
                                 : QStringLiteral("Couldn't start practice. Please try again in a moment. (offline)"));
        co_return;
    }
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    // The end is the start plus the module's duration. A duration that parses to 90 minutes adds
    // 90 * 60 = 5400 seconds, so a start at 10:00 ends at 11:30. Widening to qint64 first keeps
    // the product from overflowing an int.
    const QDateTime end = start.addSecs(qint64(custom_practice_rules::parseTimeToMinutes(args_.timeDuration)) * 60);
    // Both times are in local time, and the pattern writes no zone or offset. They must keep the
    // same format, as they describe one span.
    const Json body{{"customTest_id", args_.moduleId.toStdString()},
                    {"start_time", start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()},
                    {"end_time", end.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()},
                    {"isAll", true},
                    {"isAllQSolve", true},
                    {"isPractice", true}};
    auto create = store->onCreateCustomeExamApiCall(QStringLiteral("Custom"), body);
    const std::optional<Json> reply = co_await std::move(create);
    // Closed before the check on the hub, so the dialog goes away on every path from here,
    // including when the page has been left.
    if (box) kit_host::close(box);
    if (!self) co_return;
    // The type is tested before get(), which throws on a JSON value that is not a string. A
    // missing reply, a reply that is no object and an odd "_id" all end as an empty id.
    const QString id = reply && reply->is_object() && reply->contains("_id") && (*reply)["_id"].is_string()
                           ? QString::fromStdString((*reply)["_id"].get<std::string>()) : QString();
    if (id.isEmpty()) {
        qCInfo(hubLogBail).noquote() << "[mF9gN] practice.direct exam-create bailed data=" << QString::fromStdString(reply ? reply->dump() : "null");
        QString why;
        // Looks for the server's own explanation, "message" before "error". With both present the
        // first non-empty one wins; with neither the general sentence is shown.
        if (reply && reply->is_object())
            for (const char* key : {"message", "error"})
                if (why.isEmpty() && reply->contains(key) && (*reply)[key].is_string()) why = QString::fromStdString((*reply)[key].get<std::string>());
        say(why.isEmpty() ? QStringLiteral("Couldn't start practice \u2014 the server didn't return a session. Please try again.")
                          : QStringLiteral("Couldn't start practice: ") + why);
        co_return;
    }
    if (!replacedSessionId.isEmpty()) {
        // The new attempt exists: only now the paused one it replaces goes.
        if (auto* engine = AppScope::find<AttemptEngineServices>(this)) engine->sessions().deleteSessionById(replacedSessionId);
        // Cleared by hand so that the banner goes at once, before the player covers the hub, and
        // not at the next read of the stored sessions.
        pausedPractice_.reset();
        rebuild();
    }
    // Uses the list fetched before the exam was created, so the questions that passed the empty
    // check are the ones the player gets.
    auto open = openPracticePlayer(questions, id);
    co_await std::move(open);
}

// Reports a fault in the resume steps as a message. No dialog holder is passed as in
// startPractice(), because these steps open no loading dialog.
QCoro::Task<void> CustomModuleDetailScreen::resumeInlinePractice() {
    QPointer<CustomModuleDetailScreen> self(this);
    auto run = custom_module_hub::failureOf(resumePracticeSteps());
    const QString error = co_await std::move(run);
    if (error.isNull()) co_return;
    qCWarning(hubLogStart).noquote() << "CustomModuleDetail._resumeInlinePractice failed: " + error;
    if (self) say(QStringLiteral("Couldn't resume practice. Please try again in a moment. (") + error + QLatin1Char(')'));
}

QCoro::Task<void> CustomModuleDetailScreen::resumePracticeSteps() {
    QPointer<CustomModuleDetailScreen> self(this);
    if (!pausedPractice_) co_return;
    // A copy, because refreshPausedSession() may replace or clear pausedPractice_ while the
    // questions are being fetched.
    const McqSessionState session = *pausedPractice_;
    // The session is handed to the resume service before the player page is pushed, so that it is
    // already waiting when the player opens.
    if (auto* engine = AppScope::find<AttemptEngineServices>(this)) engine->resume().setPendingResume(session);
    auto fetch = moduleQuestions(false);
    const QList<test_data::TestData> questions = co_await std::move(fetch);
    if (!self) co_return;
    if (questions.isEmpty()) {
        say(QStringLiteral("Couldn't resume practice. Please try again in a moment. (no questions)"));
        co_return;
    }
    // A session saved without a user exam id passes an empty string; the player is still opened.
    auto open = openPracticePlayer(questions, session.userExamId.value_or(QString()));
    co_await std::move(open);
}

// With nothing paused the id is empty and this is the same as a direct start, which is why Restart
// on the practice card can use it in both cases.
QCoro::Task<void> CustomModuleDetailScreen::startPracticeFreshInstead() {
    // The paused session goes only once the new attempt exists: a failed start keeps it (and
    // its banner), so the student can still pick it up.
    auto start = startPractice(pausedPractice_ ? pausedPractice_->sessionId : QString());
    co_await std::move(start);
}

// Opens the solutions of the first attempt that has any. The candidates are tried in the order
// given, since an attempt may exist whose report is still empty.
QCoro::Task<void> CustomModuleDetailScreen::onPracticeReviewAll() {
    QPointer<CustomModuleDetailScreen> self(this);
    const std::optional<McqExamData> data = analysis();
    const QStringList candidates = data ? module_attempts::reviewCandidates(*data) : QStringList();
    if (candidates.isEmpty()) {
        say(QStringLiteral("No attempt to review yet."), kLongMessageMs);
        co_return;
    }
    QPointer<ReportsCategoryStore> reports = AppScope::find<ReportsCategoryStore>(this);
    QPointer<QWidget> box = timed_exam::openLoadingBox(this);
    QString found;
    // Stops at the first report with content. If the first of three candidates is empty and the
    // second is not, the third is not requested. Going on would also replace the report in the
    // store, which is read again below.
    for (const QString& id : candidates) {
        if (!reports) break;
        auto load = reports->onCustomTestSolutionReportApiCall(id);
        co_await std::move(load);
        if (!self) co_return;
        if (reports && !reports->customTestSolutionReportCategory().isEmpty()) {
            found = id;
            break;
        }
    }
    if (box) kit_host::close(box);
    if (!self) co_return;
    // Covers both ways of ending without a report: every candidate came back empty, or the reports
    // store went away in the middle.
    if (found.isEmpty() || !reports) {
        say(QStringLiteral("Could not load the review \u2014 the attempt isn't ready yet."), kLongMessageMs);
        co_return;
    }
    // The report in the store and found belong together, because the loop ended right after that
    // load.
    kit_host::openRoute(this, QStringLiteral("solutionreport"),
                        QVariantMap{{QStringLiteral("solutionReport"),
                                     QVariant::fromValue(custom_attempt_adapter::toSolutionReportList(reports->customTestSolutionReportCategory()))},
                                    {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                    {QStringLiteral("userExamId"), found},
                                    // Headed by the module's own test, not a practice exam.
                                    {QStringLiteral("examTitle"), args_.moduleName},
                                    {QStringLiteral("examType"), QStringLiteral("custom")}});
}

// Review of one chosen attempt. Unlike onPracticeReviewAll() it does not go on to another one when
// the report is empty, since the student asked for this attempt.
QCoro::Task<void> CustomModuleDetailScreen::openCustomSolutionReview(QString userExamId) {
    QPointer<CustomModuleDetailScreen> self(this);
    // Stopped before the dialog opens, as there is no id to ask for.
    if (userExamId.isEmpty()) {
        say(QStringLiteral("No attempt to review yet."), kLongMessageMs);
        co_return;
    }
    QPointer<ReportsCategoryStore> reports = AppScope::find<ReportsCategoryStore>(this);
    QPointer<QWidget> box = timed_exam::openLoadingBox(this);
    if (reports) {
        auto load = reports->onCustomTestSolutionReportApiCall(userExamId);
        co_await std::move(load);
    }
    if (box) kit_host::close(box);
    if (!self) co_return;
    // An empty report is taken as not ready, so the student gets a message and not a blank report
    // page.
    if (!reports || reports->customTestSolutionReportCategory().isEmpty()) {
        say(QStringLiteral("Could not load the review \u2014 the attempt isn't ready yet."), kLongMessageMs);
        co_return;
    }
    kit_host::openRoute(this, QStringLiteral("solutionreport"),
                        QVariantMap{{QStringLiteral("solutionReport"),
                                     QVariant::fromValue(custom_attempt_adapter::toSolutionReportList(reports->customTestSolutionReportCategory()))},
                                    {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                    {QStringLiteral("userExamId"), userExamId},
                                    {QStringLiteral("examTitle"), args_.moduleName},
                                    {QStringLiteral("examType"), QStringLiteral("custom")}});
}

// Takes the last entry among the timed tests. With no test, or with one that carries no exam id,
// the explaining page opens in place of a review.
void CustomModuleDetailScreen::openLatestTestSolutionReview() {
    const std::optional<McqExamData> data = analysis();
    const QList<mcq_exam_data::Attempt> tests = data ? module_attempts::tests(data->attemptList) : QList<mcq_exam_data::Attempt>();
    if (!tests.isEmpty() && !tests.last().userExamId.isEmpty())
        return startTask(QStringLiteral("CustomModuleDetail.read"), openCustomSolutionReview(tests.last().userExamId));
    // No timed test yet: the page that says what the review will hold, with a way to take it.
    QPointer<CustomModuleDetailScreen> self(this);
    // The callback is handed to the page's constructor, before a pointer to the page exists. The
    // holder is shared with it and filled right afterwards, so a later tap finds the page.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto* page = new ReadEmptyStateScreen(args_.moduleName, [self, holder] {
        // The explaining page is asked to close first, so the instructions open over the hub and
        // going back from them does not land on it again.
        if (*holder) kit_host::maybePop(*holder);
        if (self) self->openTestInstructions();
    });
    *holder = page;
    kit_host::openPage(this, page, QStringLiteral("customModuleReadEmptyState"));
}

// Works without an analysis too: the exam id is then empty, while the module's id, name and
// duration come from args_.
void CustomModuleDetailScreen::openPracticeFiltered() {
    const std::optional<McqExamData> data = analysis();
    PracticeBottomSheet::Input in{data ? data->practiceReport.userExamId : QString(), args_.moduleId, QStringLiteral("Custom"), args_.timeDuration,
                                  args_.moduleName, false, true};
    startTask(QStringLiteral("CustomModuleDetail.practiceSheet"), PracticeBottomSheet::show(this, in, kit_sheet_actions::practice(), true));
}

// Opens the page from which a timed test starts, and returns at once. An unset negative marking
// preset is passed as an empty string.
void CustomModuleDetailScreen::openTestInstructions() {
    QPointer<CustomModuleDetailScreen> self(this);
    auto push = kit_host::pushNamed(this, custom_module_hub::instructionRoute(),
                                    QVariantMap{{QStringLiteral("moduleId"), args_.moduleId},
                                                {QStringLiteral("moduleName"), args_.moduleName},
                                                {QStringLiteral("negativeMarkingPreset"), args_.negativeMarkingPreset.value_or(QString())},
                                                {QStringLiteral("numberOfQuestions"), args_.numberOfQuestions},
                                                {QStringLiteral("timeDuration"), args_.timeDuration}});
    startTask(QStringLiteral("CustomModuleDetail.instructions"), [](QPointer<CustomModuleDetailScreen> hub, QCoro::Task<QVariant> t) -> QCoro::Task<void> {
        co_await std::move(t);
        if (!hub) co_return;
        // The test may have been paused, finished or left alone by now, so the stored sessions and
        // the attempts are both read again.
        hub->refreshPausedSession();
        hub->reloadAnalysis();
    }(self, std::move(push)));
}

// Turns a fault in the test steps into a message, in the same way as resumeInlinePractice() does
// for practice.
QCoro::Task<void> CustomModuleDetailScreen::resumeInlineTest() {
    QPointer<CustomModuleDetailScreen> self(this);
    auto run = custom_module_hub::failureOf(resumeTestSteps());
    const QString error = co_await std::move(run);
    if (error.isNull()) co_return;
    qCWarning(hubLogStart).noquote() << "CustomModuleDetail._resumeInlineTest failed: " + error;
    if (self) say(QStringLiteral("Couldn't resume practice. Please try again in a moment. (") + error + QLatin1Char(')'));
}

// Sends a paused test back to the kind of screen it was sat in: a custom test to its own route,
// any other type through the resumer, which works out the route.
QCoro::Task<void> CustomModuleDetailScreen::resumeTestSteps() {
    QPointer<CustomModuleDetailScreen> self(this);
    if (!pausedTest_) co_return;
    Haptics::medium();
    // Copied before the first wait, because a change in the stored sessions may reset pausedTest_
    // while the steps still need it.
    const McqSessionState session = *pausedTest_;
    auto* engine = AppScope::find<AttemptEngineServices>(this);
    // Without an engine there is no resumer, so the custom test route below is used whatever the
    // type.
    if (engine && session.sessionType != McqSessionType::customTest) {
        // Sat in the classic timed screen: it goes on in the timed exam, as from every place
        // that lists it.
        auto steps = engine->resumer().resume(session, &engine->questionStore());
        const ResumeOutcome outcome = co_await std::move(steps);
        if (!self) co_return;
        // Three outcomes: the attempt is open elsewhere, no route can be given for it, or a route
        // is ready. The first two show a message and stay on the hub, and the paused card is left
        // as it was.
        if (outcome.kind == ResumeOutcome::Kind::openElsewhere) co_return attempt_engine::sayOpenElsewhere(self);
        if (outcome.kind != ResumeOutcome::Kind::route) co_return say(SessionResumeService::noRouteMessage(session));
        auto opened = kit_host::pushNamed(this, outcome.routeName, outcome.arguments);
        co_await std::move(opened);
        if (!self) co_return;
        // Back from the timed exam the session may be finished or stand further on, so its card
        // and the attempts list are both renewed.
        refreshPausedSession();
        reloadAnalysis();
        co_return;
    }
    // Set before the push, because the route's arguments carry just the module id and a resume
    // flag; the saved session itself travels through the resume service.
    if (engine) engine->resume().setPendingResume(session);
    // A paused timed test goes back to the timed custom test screen with its time left, not to
    // the practice player.
    auto push = kit_host::pushNamed(this, custom_tests::examRoute(),
                                    QVariantMap{{QStringLiteral("testId"), args_.moduleId}, {QStringLiteral("isResume"), true}});
    co_await std::move(push);
    if (!self) co_return;
    refreshPausedSession();
    reloadAnalysis();
}
