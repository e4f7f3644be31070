/*
 * Shows the review of one attempt: an app bar, a navigator strip, the page of the current question
 * and a band of floating controls, all drawn from one bundle of questions. The navigation object
 * holds the current question, the filter and the topic; when one of its moves returns true,
 * rebuild() drops the drawn body and makes a new one from the present state. Services are looked
 * up at the first show, when boot() sets up the preferences, the tiles and the bookmark sync and
 * then draws. Sheets and server requests run as coroutines through startTask, and they reach the
 * screen again by guarded pointers, because it may close while they wait. Bookmark changes come
 * back by signal and are written into the bundle before the next drawing.
 */
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/modules/review_queue/review_queue.h"
#include "app/modules/solutions/view/solution_study_aids.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/network/network_service.h"
#include "app/core/task_starter.h"
#include "app/shell/routes.h"
#include "app/shell/overlays.h"
#include "app/services/community/discussion_count_cache.h"
#include "app/helpers/app_tokens.h"
#include "app/api_service/mcq_review_api.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/solutions/view/more_menu_tile.h"
#include "app/modules/solutions/view/solution_app_bar.h"
#include "app/modules/solutions/view/solution_error_book_menu.h"
#include "app/modules/solutions/view/solution_topic_chip.h"
#include "app/modules/solutions/store/bookmark_sync.h"
#include "app/modules/solutions/store/explanation_pref.h"
#include "app/modules/solutions/view/explanation_card.h"
#include "app/modules/solutions/view/solution_review_tour.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/highlight_manager_sheet.h"
#include "app/widgets/sticky_notes_sheet.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/custom_bottom_stick_notes_window.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/modules/solutions/view/fab_tile.h"
#include "app/modules/solutions/view/filter_sheet.h"
#include "app/modules/solutions/view/question_tools_sheet.h"
#include "app/modules/solutions/view/report_question_dialog.h"
#include "app/modules/solutions/store/question_actions_text.h"
#include "app/modules/solutions/solutions.h"
#include "app/modules/solutions/view/review_navigator_strip.h"
#include "app/modules/solutions/store/topic_grouping.h"
#include "app/modules/solutions/view/solution_question_page.h"
#include "app/widgets/attempt/wide_split_layout.h"
#include "app/modules/solutions/view/topic_sheet.h"
#include "app/services/settings/solution_font_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/draggable_fab_row.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/listen_action.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"

namespace {
namespace shared_solution_screen_detail {

// Sizes in pixels, shared by the column's bottom margin, the painted hairline and the placing of
// the pills, so that the three agree. The band comes to 44 + 2 * 16 = 76.
constexpr int kPillWidth = 140, kPillHeight = 44, kMargin = 16;
// The band under the page that holds the floating controls at rest (Previous, the topic chip,
// the filter and tools row, Next), so that at rest they cover none of the question's content.
constexpr int kBandHeight = kPillHeight + 2 * kMargin;
// The space between neighbours in the band: Previous, the topic chip, the tile row and Next.
constexpr int kBandGap = 12;
// The filter and tools row: two 44-pixel tiles with 8 pixels of padding around them.
constexpr int kFabRowHeight = 60;

// Nothing is left to do once the sheet closes: a new size arrives through the preference's
// valueChanged signal, which boot() ties to rebuild().
QCoro::Task<void> runTextSize(QPointer<QWidget> screen, QPointer<SolutionFontScalePref> pref) {
    auto shown = showFontScaleSheet(screen, pref);
    co_await std::move(shown);
}

// Takes the list by value, so the coroutine has its own questions even if the screen goes away
// while the sheet is open.
QCoro::Task<void> runFilter(QPointer<SharedSolutionScreen> screen, QList<SolutionQuestion> questions, SolutionFilter current) {
    auto shown = FilterSheet::show(screen, std::move(questions), current);
    const std::optional<SolutionFilter> chosen = co_await std::move(shown);
    // The screen is tested after the wait, since it may have closed meanwhile. An empty result
    // leaves the filter as it was.
    if (screen && chosen) screen->applyFilter(*chosen);
}

// The sheet can answer in two ways, a question to jump to or a topic to filter by, and the jump is
// looked at first. setsTopic is a flag of its own: a choice with neither a jump nor this flag
// changes nothing.
QCoro::Task<void> runTopics(QPointer<SharedSolutionScreen> screen, QList<SolutionQuestion> questions, int current,
                            std::optional<QString> topic) {
    auto shown = TopicSheet::show(screen, std::move(questions), current, std::move(topic));
    const std::optional<TopicSheet::Choice> choice = co_await std::move(shown);
    if (!screen || !choice) co_return;
    if (choice->jumpTo) screen->selectIndexClearingTopicFilter(*choice->jumpTo);
    else if (choice->setsTopic) screen->setTopicFilter(choice->topic);
}

// The bookmark request of a question through the app's reports store; no store refuses it.
QCoro::Task<BookmarkSync::Sent> sendBookmark(QPointer<QWidget> screen, QString examId, QString questionId, bool bookmarked) {
    // The store is found by way of the screen, so a screen that is already gone counts as having
    // no store.
    QPointer<ReportsCategoryStore> store = screen ? AppScope::find<ReportsCategoryStore>(screen) : nullptr;
    if (!store) co_return BookmarkSync::Sent::refused;
    auto sent = store->onBookMarkQuestion(screen, bookmarked, examId, questionId);
    const bool taken = co_await std::move(sent);
    if (taken) co_return BookmarkSync::Sent::taken;
    // A request that was not taken counts as offline only if the store still exists and reports no
    // connection; otherwise it is refused. The store is tested again because it may have gone
    // during the wait.
    co_return store && !store->isConnected() ? BookmarkSync::Sent::offline : BookmarkSync::Sent::refused;
}

// The annotation family of the reviewed questions: mock questions keep theirs apart.
QString annotationCollection(const SolutionReviewBundle& bundle) {
    // rebuild() spells out the same two names for the page's collection. They have to change
    // together, or the page and the sheets opened from this screen would work on different
    // collections.
    return bundle.examType == SolutionExamType::mock ? QStringLiteral("masterquestion") : QStringLiteral("question");
}

// Three conditions are met in turn before the tour starts: the service says it is due, the screen
// is still on view, and the student accepts the prompt.
QCoro::Task<void> runTourOffer(QPointer<SharedSolutionScreen> screen) {
    const QString id = QString::fromLatin1(SolutionReviewTour::kFeatureId);
    auto should = WalkthroughService::instance().shouldShow(id);
    // The answer may come late, when the student has already left or covered the screen; the
    // prompt must not appear then.
    if (!co_await std::move(should) || !screen || !screen->isVisible()) co_return;
    auto asked = maybePromptForTutorial(screen, id, QStringLiteral("Walk through the new Solution Review?"),
                                        QStringLiteral("Color-coded navigator, AI Insights, behavioural cues, concise/original toggle, "
                                                       "free-hand ink, text highlights, similar MCQs, and more — about 45 seconds."),
                                        /*recordWhenTaken=*/false);
    // The tour records itself as seen when it reaches its end; a tour left half-way is offered again.
    if (co_await std::move(asked) && screen) SolutionReviewTour::start(screen);
}

// Puts the question in the spaced review queue; a question already there is said so, and a
// request the server did not take is an error, never "added".
QCoro::Task<void> runErrorBook(QPointer<SharedSolutionScreen> screen, QString questionId) {
    // A request that fails arrives as an exception at the co_await, which is why the wait lies
    // inside the try. The returned flag has a narrower meaning: it parts a new entry from one that
    // was already queued.
    try {
        // Lives in the coroutine's frame, so it outlasts the request awaited below.
        const McqReviewApi api;
        auto asked = api.enrollManual(std::move(questionId));
        const bool enrolled = co_await std::move(asked);
        if (screen) AppFeedback::success(screen, enrolled ? QStringLiteral("Added to Error Book") : QStringLiteral("Already in queue"));
    } catch (const std::exception&) {
        if (screen) AppFeedback::error(screen, QStringLiteral("Could not enrol — try again"));
    }
}

// The actions carry their own guard for the screen, so there is nothing to test or apply after the
// wait.
QCoro::Task<void> runTools(QPointer<SharedSolutionScreen> screen, SolutionQuestion question, QuestionToolsSheet::Actions actions) {
    auto shown = QuestionToolsSheet::show(screen, std::move(question), std::move(actions));
    co_await std::move(shown);
}

}  // namespace shared_solution_screen_detail
}  // namespace

using namespace shared_solution_screen_detail;

// Stores the data and makes an empty column, nothing more. The lookups through AppScope wait for
// boot().
SharedSolutionScreen::SharedSolutionScreen(SolutionReviewBundle bundle, int initialIndex, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), bundle_(std::move(bundle)), onBack_(std::move(onBack)) {
    setObjectName(QStringLiteral("SharedSolutionScreen"));
    // The page takes the keys when it opens and on a click on it, for its own keys; Tab goes by
    // it to its controls, as it has no ring to show.
    setFocusPolicy(Qt::ClickFocus);
    // The navigation is handed the address of the list inside bundle_, not of the constructor's
    // argument, which has been moved from by now. Later changes, such as a flipped bookmark, are
    // therefore made in place in that same list.
    nav_ = std::make_unique<SolutionReviewNavigation>(&bundle_.questions, initialIndex);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

// A bookmark toggled just before Back is still in its settle pause: it goes out now, while the
// screen can still find the store that sends it.
SharedSolutionScreen::~SharedSolutionScreen() {
    // This has to happen in the destructor's body: QWidget's own destructor, which runs
    // afterwards, deletes the child objects and clears the guarded pointers the sender depends on.
    // The pointer is tested because the sync is made in boot(), which a screen that was never
    // shown has not run.
    if (bookmarks_) bookmarks_->sendWaitingNow();
}

// There is no default case, so a compiler that warns about missed enumerators points here when a
// type is added.
QString SharedSolutionScreen::examLabel(SolutionExamType type) {
    switch (type) {
    case SolutionExamType::normal: return QStringLiteral("Practice Exam");
    case SolutionExamType::mock: return QStringLiteral("Mock Exam");
    case SolutionExamType::custom: return QStringLiteral("Custom Test");
    }
    // Reached by a value outside the cases above; the app bar's subtitle then ends after its
    // separator.
    return {};
}

QString SharedSolutionScreen::textSizeTooltip(double scale) {
    // %1 takes the number and the second % is printed as it stands: a scale of 1.25 gives "Adjust
    // text size (125%)". The number is the preference's own value, not the ratio that fontScale()
    // returns.
    return QStringLiteral("Adjust text size (%1%)").arg(std::lround(scale * 100));
}

double SharedSolutionScreen::fontScale() const {
    // The setting starts at its smallest step, which draws the text at its standard size.
    const double value = fontPref_ ? fontPref_->value() : SolutionFontScalePref::kMin;
    // Dividing by the smallest step makes that step 1.0, and a value of 1.5 times kMin gives 1.5.
    // The clamp bounds what an odd stored value can do: ten times kMin is drawn at 3.0.
    return std::clamp(value / SolutionFontScalePref::kMin, 0.25, 3.0);
}

void SharedSolutionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes each time the screen is shown again. The flag keeps the set-up, and with
    // it the signal connections, to a single run.
    if (!booted_) boot();
}

// Once, when first shown: the content services and both preferences, then the first drawing.
void SharedSolutionScreen::boot() {
    // Set before the rest, so a show event that arrives during the set-up cannot start it a second
    // time.
    booted_ = true;
    env_ = ContentEnv{ImageLoader::of(this), nullptr};
    // An instance shared through AppScope comes first, so that a change made elsewhere in the app
    // reaches this screen. Without one, the screen makes its own on the same Preferences and is
    // its parent.
    explanationPref_ = AppScope::find<ExplanationPref>(this);
    if (!explanationPref_) {
        explanationPref_ = new ExplanationPref(Preferences::instance(), this);
        explanationPref_->load();
    }
    else explanationPref_->load();
    // Read after load() and before the signal is connected: a change that loading itself announces
    // cannot call rebuild() while the set-up is half done.
    mode_ = explanationPref_->mode();
    connect(explanationPref_, &ExplanationPref::modeChanged, this, [this](ExplanationMode mode) {
        // A change that began on this screen has already been written to mode_ by
        // setExplanationMode() and ends here; a change from elsewhere redraws the page.
        if (mode == mode_) return;
        mode_ = mode;
        rebuild();
    });
    fontPref_ = AppScope::find<SolutionFontScalePref>(this);
    if (!fontPref_) {
        fontPref_ = new SolutionFontScalePref(Preferences::instance(), this);
        fontPref_->load();
    }
    else fontPref_->load();
    // The size has no copy in this class, unlike the mode. The app bar's tooltip and fontScale()
    // read the preference at each rebuild, so a redraw is all that a new value needs.
    connect(fontPref_, &SolutionFontScalePref::valueChanged, this, [this] { rebuild(); });
    // Counts older than a moment are dropped, so the pages' discussion pills ask afresh: a post
    // made since the review was last open shows in them.
    if (auto* counts = AppScope::find<DiscussionCountCache>(this))
        for (const SolutionQuestion& q : bundle_.questions)
            if (!q.questionId.isEmpty()) counts->invalidateIfStale(q.questionId);
    // With no questions there is no tile row. Its tools tile leads to openTools(), which takes the
    // current question straight from the list and so needs at least one.
    if (!bundle_.questions.isEmpty()) buildFabRow();
    if (topic_grouping::anyTopic(bundle_.questions)) {
        topicButton_ = new TopicButton([this] { openTopics(); }, this);
        topicButton_->show();
    }
    QPointer<SharedSolutionScreen> self(this);
    // The sync knows question ids alone; this adds the exam id and the screen from which the store
    // is found. Both go through the guard, so a call made after the screen is gone passes null,
    // and sendBookmark() answers refused.
    bookmarks_ = new BookmarkSync([self](QString questionId, bool bookmarked) {
        return sendBookmark(self.data(), self ? self->bundle_.examId : QString(), std::move(questionId), bookmarked);
    }, this);
    // The starting states are given before the changed signal is connected, so seeding cannot come
    // back as an edit of the bundle. Questions without an id are left out, as they cannot be
    // bookmarked here.
    for (const SolutionQuestion& q : bundle_.questions)
        if (!q.questionId.isEmpty()) bookmarks_->seed(q.questionId, q.isBookmarked);
    connect(bookmarks_, &BookmarkSync::changed, this, &SharedSolutionScreen::onBookmarkChanged);
    // Highlights and notes still waiting for their pause go out as the screen closes.
    if (auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this))
        connect(this, &QObject::destroyed, annotations,
                [annotations] { startTask(QStringLiteral("solution annotations flush"), annotations->flushPending()); });
    connect(bookmarks_, &BookmarkSync::refused, this, [this] { AppFeedback::error(this, QStringLiteral("Could not toggle bookmark")); });
    // A bookmark toggled offline goes out as soon as the network is back, not only with the
    // student's next toggle.
    connect(&NetworkService::instance(), &NetworkService::connectionStatusChanged, bookmarks_, [sync = bookmarks_](ConnectionStatus status) {
        // Any status other than offline counts as being back. The connection's context object is
        // the sync itself, so the connection ends with it and the captured pointer is not used
        // afterwards.
        if (status != ConnectionStatus::offline) sync->retryPending();
    });
    // Comes once the preferences, the tiles and the topic button exist, as the drawing reads them
    // all.
    rebuild();
    // rebuild() gives the focus back only where the screen had it before. For the first drawing it
    // is taken here, so the arrow keys work at once.
    setFocus(Qt::OtherFocusReason);
    offerTour();
}

void SharedSolutionScreen::offerTour() {
    // One offer at most for each screen object, and none for an empty review, which has no
    // question to walk through.
    if (tourOffered_ || bundle_.questions.isEmpty()) return;
    tourOffered_ = true;
    startTask(QStringLiteral("solution tour offer"), runTourOffer(this));
}

// The floating row over the page; the student may drag it anywhere, and it stays where it was left.
void SharedSolutionScreen::buildFabRow() {
    // The row is a child of the screen and not of the rebuilt body, so it outlives each redraw
    // along with the place it was dragged to. The tiles are kept in members because rebuild() and
    // setAnnotating() update their look.
    filterTile_ = new FabTile(QStringLiteral("filter_list"), QStringLiteral("Filter questions"), [this] { openFilter(); });
    filterTile_->setObjectName(QStringLiteral("FilterTile"));
    toolsTile_ = new FabTile(QStringLiteral("more_horiz"), QStringLiteral("More question actions"), [this] { openTools(); });
    toolsTile_->setObjectName(QStringLiteral("ToolsTile"));
    annotateTile_ = new FabTile(QStringLiteral("edit_note"), QStringLiteral("Annotate this question"), [this] { setAnnotating(!annotating_); });
    annotateTile_->setObjectName(QStringLiteral("AnnotateTile"));
    DraggableFabRow::Props props;
    props.buttons = {annotateTile_, filterTile_, toolsTile_};
    props.storageKey = QStringLiteral("solutionsFabRowPos");
    // At rest in the band, just left of Next.
    props.anchor = FabRowGeometry::Anchor::bottomRight;
    // The right margin is 16 + 140 + 12 = 168, which clears Next and the gap. The row is 60 high
    // against the pills' 44, so its bottom margin is 16 + (44 - 60) / 2 = 8. Both then have their
    // centre 38 pixels above the screen's lower edge.
    props.margin = QMarginsF(16, 16, kMargin + kPillWidth + kBandGap, kMargin + (kPillHeight - kFabRowHeight) / 2.0);
    props.bottomReserve = 0;
    fabRow_ = new DraggableFabRow(props, Preferences::instance(), this);
    // A child added to a widget that is already visible stays hidden until it is shown itself; the
    // same holds for the widgets made in rebuild().
    fabRow_->show();
}

// Annotate mode: the question's stem and options take ink until the tile or the strip ends it.
void SharedSolutionScreen::setAnnotating(bool on) {
    // A call that changes nothing must not go on to rebuild(), which would replace the page and
    // lose the student's place in it.
    if (annotating_ == on) return;
    annotating_ = on;
    // The tile is not remade by rebuild(), so its look is changed by hand here. The page learns of
    // the mode from its inputs.
    if (annotateTile_) {
        annotateTile_->setHighlighted(on);
        annotateTile_->setLabel(on ? QStringLiteral("Stop annotating") : QStringLiteral("Annotate this question"));
    }
    // Before the first show it is enough to keep the flag, as the drawing in boot() reads it.
    if (booted_) rebuild();
}

void SharedSolutionScreen::openTopics() {
    startTask(QStringLiteral("solution topics"), runTopics(this, bundle_.questions, nav_->currentIndex(), nav_->topicFilter()));
}

// The actions of the question on screen; each reads the question current when it runs.
void SharedSolutionScreen::openTools() {
    const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
    QuestionToolsSheet::Actions actions;
    QPointer<SharedSolutionScreen> self(this);
    // Turns a member function into a callback that holds its own copy of the guard, so one called
    // after the screen is gone does nothing.
    auto run = [self](void (SharedSolutionScreen::*action)()) {
        return [self, action] {
            if (self) (self->*action)();
        };
    };
    // For a question without an id the actions in this block stay unset. Those set below it can do
    // without one: they work from the question's text or replay the tour, and discussCurrent()
    // answers with a message of its own.
    if (!q.questionId.isEmpty()) {
        actions.onBookmark = run(&SharedSolutionScreen::bookmarkCurrent);
        actions.onErrorBook = run(&SharedSolutionScreen::errorBookCurrent);
        actions.onAskFaculty = run(&SharedSolutionScreen::askFacultyCurrent);
        actions.onReport = run(&SharedSolutionScreen::reportCurrent);
        // Sticky notes and highlights live in the question's annotation bundle.
        if (AppScope::find<solution_annotation::AnnotationService>(this)) {
            actions.onStickyNotes = run(&SharedSolutionScreen::stickyNotesCurrent);
            actions.onManageHighlights = run(&SharedSolutionScreen::manageHighlightsCurrent);
        }
    }
    actions.onShare = run(&SharedSolutionScreen::shareCurrent);
    actions.onReplayWalkthrough = run(&SharedSolutionScreen::replayWalkthrough);
    actions.onListen = run(&SharedSolutionScreen::listenCurrent);
    actions.onDiscuss = run(&SharedSolutionScreen::discussCurrent);
    actions.onCopy = run(&SharedSolutionScreen::copyCurrent);
    // runTools() takes the question by value, so the sheet keeps the one it was opened for even if
    // the entry in the bundle is replaced meanwhile.
    startTask(QStringLiteral("solution tools"), runTools(this, q, std::move(actions)));
}

void SharedSolutionScreen::reportCurrent() {
    const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
    if (q.questionId.isEmpty()) return;
    // A host that supplies raiseQuery takes over here, and the report dialog is not opened.
    // askFacultyCurrent() makes the same choice, so with such a host both actions lead to the same
    // handler.
    if (bundle_.raiseQuery) return bundle_.raiseQuery(this, q);
    startTask(QStringLiteral("solution report question"), solutions::reportQuestion(this, q.questionId, bundle_.userExamId));
}

void SharedSolutionScreen::bookmarkCurrent() {
    const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
    if (q.questionId.isEmpty() || !bookmarks_) return;
    // Looked up before the toggle: sendBookmark() refuses without a store, so the mark would flip
    // and then fail.
    if (!AppScope::find<ReportsCategoryStore>(this)) {
        AppFeedback::error(this, QStringLiteral("Could not toggle bookmark"));
        return;
    }
    // The message follows the state that toggle() returns and does not wait for the server. A
    // refusal, or a change held back offline, brings its own message later through the signals
    // connected in boot().
    const bool on = bookmarks_->toggle(q.questionId);
    AppFeedback::success(this, on ? QStringLiteral("Bookmarked") : QStringLiteral("Bookmark removed"));
}

// The bundle follows the shown state, so the navigator, the tools dot and the filters see it.
void SharedSolutionScreen::onBookmarkChanged(const QString& questionId, bool bookmarked, bool pending) {
    bool changed = false;
    for (SolutionQuestion& q : bundle_.questions) {
        // The loop does not stop at the first match, so if an id occurs twice both entries follow.
        // When the list already agrees, changed stays false and there is neither a signal nor a
        // redraw.
        if (q.questionId != questionId || q.isBookmarked == bookmarked) continue;
        // The new copy goes into the same slot, so the indices held by the navigation keep their
        // meaning.
        q = q.copyWith(bookmarked);
        changed = true;
    }
    if (pending) AppFeedback::info(this, QStringLiteral("Offline — the bookmark is kept here and saved with your next change online"));
    // A pending change is drawn but not announced: the study aids and the listeners of
    // bookmarkSaved are to hear of saved states, and this one is still waiting.
    if (changed && !pending) {
        studyAids_.bookmarkChanged(bundle_.studyAids, this, questionId, bookmarked);
        emit bookmarkSaved(questionId, bookmarked);
    }
    if (changed && booted_) rebuild();
}

void SharedSolutionScreen::errorBookCurrent() {
    const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
    if (q.questionId.isEmpty()) return;
    startTask(QStringLiteral("solution error book enrol"), runErrorBook(this, q.questionId));
}

const QList<SharedSolutionScreen::ErrorBookMenuEntry>& SharedSolutionScreen::errorBookMenuEntries() {
    // Built once on first use and kept for the life of the program, so the returned reference
    // stays valid. The first field of each entry is the value that runErrorBookChoice() compares,
    // so the two must change together.
    static const QList<ErrorBookMenuEntry> entries{
        {QStringLiteral("error_book"), QStringLiteral("menu_book"), QStringLiteral("Error Book"),
         QStringLiteral("See every question you got wrong across all attempts"), &AppTokens::warningSoft, &AppTokens::warning},
        {QStringLiteral("review_mode"), QStringLiteral("view_list"), QStringLiteral("Review Mode"),
         QStringLiteral("Compact list view — filter by wrong / guessed / bookmarked"), &AppTokens::accentSoft, &AppTokens::accent},
        {QStringLiteral("quiz_me"), QStringLiteral("replay"), QStringLiteral("Retake errors only"),
         QStringLiteral("Start a fresh attempt with only the questions you got wrong"), &AppTokens::dangerSoft, &AppTokens::danger}};
    return entries;
}

// The error book is kept per account across attempts; only a mock attempt the server knows by
// its id can be scoped in it.
bool SharedSolutionScreen::showsErrorBookMenu() const {
    return bundle_.examType == SolutionExamType::mock && !bundle_.userExamId.isEmpty();
}

void SharedSolutionScreen::openErrorBookMenu() {
    QList<MoreMenuTile::Props> tiles;
    for (const ErrorBookMenuEntry& e : errorBookMenuEntries()) tiles << MoreMenuTile::Props{e.value, e.icon, e.title, e.subtitle, e.soft, e.strong};
    QPointer<SharedSolutionScreen> self(this);
    // The button is looked up by its object name at each opening, because rebuild() replaces the
    // app bar and a kept pointer would go stale.
    solution_error_book_menu::open(findChild<QWidget*>(QStringLiteral("ErrorBookMenuButton")), this, tiles, [self](const QString& value) {
        if (self) self->runErrorBookChoice(value);
    });
}

void SharedSolutionScreen::runErrorBookChoice(const QString& value) {
    // A value that matches none of the branches does nothing. The error book and the quiz share
    // pickScope() and differ in the title and the last argument, false for the book and true for
    // the quiz.
    if (value == QLatin1String("error_book")) {
        startTask(QStringLiteral("solution error book"),
                  solution_error_book_menu::pickScope(this, QStringLiteral("Open Error Book"), bundle_.examTitle, bundle_.userExamId, false));
    } else if (value == QLatin1String("review_mode")) {
        // The route receives a copy of the bundle as it is now; bookmarks changed here afterwards
        // do not reach that copy.
        kit_host::openRoute(this, QStringLiteral("errorBookReviewMode"), QVariantMap{{QStringLiteral("bundle"), QVariant::fromValue(bundle_)}});
    } else if (value == QLatin1String("quiz_me")) {
        startTask(QStringLiteral("solution error quiz"),
                  solution_error_book_menu::pickScope(this, QStringLiteral("Quiz me on errors"), bundle_.examTitle, bundle_.userExamId, true));
    }
}

void SharedSolutionScreen::askFacultyCurrent() {
    const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
    if (q.questionId.isEmpty()) return;
    if (bundle_.raiseQuery) return bundle_.raiseQuery(this, q);
    // The doubt chat about this question, tied to the reviewed attempt when the host knows it.
    exam_report::openDoubtChat(this, q.questionId,
                               bundle_.userExamId.isEmpty() ? std::nullopt : std::optional<QString>(bundle_.userExamId));
}

void SharedSolutionScreen::stickyNotesCurrent() {
    const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    if (q.questionId.isEmpty() || !annotations) return;
    // The sheet's Draw button hands over to this screen's annotate mode, whichever way it is.
    QPointer<SharedSolutionScreen> self(this);
    startTask(QStringLiteral("solution sticky notes"),
              StickyNotesSheet::show(this, annotations, annotationCollection(bundle_), q.questionId, annotating_, [self] {
                  // Reads the mode when the button is pressed, not the value handed over when the
                  // sheet opened, so it flips whatever is in force by then.
                  if (self) self->setAnnotating(!self->annotating_);
              }));
}

void SharedSolutionScreen::manageHighlightsCurrent() {
    const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    if (q.questionId.isEmpty() || !annotations) return;
    startTask(QStringLiteral("solution manage highlights"),
              HighlightManagerSheet::show(this, annotations, annotationCollection(bundle_), q.questionId, q.explanation));
}

void SharedSolutionScreen::shareCurrent() {
    // The text comes from the same copyText() that copyCurrent() uses, so a question reads alike
    // whether shared or copied.
    startTask(QStringLiteral("solution share"), ShareHelpers::shareOrCopy(this, question_actions_text::copyText(bundle_.questions[nav_->currentIndex()]),
                                                                          QStringLiteral("Morventa ZQD · Question")));
}

void SharedSolutionScreen::replayWalkthrough() {
    // The tour is started directly here, without asking the service. The record is cleared all the
    // same, so that a replay left half-way counts as unseen and is offered again.
    WalkthroughService::instance().clearOne(QString::fromLatin1(SolutionReviewTour::kFeatureId));
    SolutionReviewTour::start(this);
}

// The tour's stops on the question drawn now.
void SharedSolutionScreen::markTourStops() {
    using Stop = SolutionReviewTour::Stop;
    // Marked afresh after each drawing, as the strip and the page are new widgets every time.
    // findChild() gives null for a card this question lacks, so that stop is marked with null and
    // does not stay on a card of the previous page.
    SolutionReviewTour::mark(Stop::navigator, strip_);
    SolutionReviewTour::mark(Stop::filter, filterTile_);
    if (!page_) return;
    SolutionReviewTour::mark(Stop::resultStrip, page_->findChild<QWidget*>(QStringLiteral("ResultStrip")));
    SolutionReviewTour::mark(Stop::aiInsights, page_->findChild<QWidget*>(QStringLiteral("AiInsightsCard")));
    SolutionReviewTour::mark(Stop::behaviour, page_->findChild<QWidget*>(QStringLiteral("BehavioralInsightsCard")));
    if (ExplanationCard* card = page_->explanationCard()) {
        SolutionReviewTour::mark(Stop::explanationToggle, card->toggle());
        SolutionReviewTour::mark(Stop::sections, card);
    }
}

void SharedSolutionScreen::copyCurrent() {
    QGuiApplication::clipboard()->setText(question_actions_text::copyText(bundle_.questions[nav_->currentIndex()]));
    AppFeedback::success(this, QStringLiteral("Question + answer copied"));
}

void SharedSolutionScreen::listenCurrent() {
    const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
    startTask(QStringLiteral("solution listen"), listen_action::toggle(this, question_actions_text::listenText(q)));
}

void SharedSolutionScreen::discussCurrent() {
    const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
    if (q.questionId.isEmpty()) {
        AppFeedback::info(this, QStringLiteral("No discussion available for this question"));
        return;
    }
    // The practice reviews discuss in the review queue's sheet, over the question.
    if (bundle_.studyAids != SolutionStudyAids::none) {
        startTask(QStringLiteral("solution discussion"), review_queue::showDiscussion(this, q.questionId));
        return;
    }
    kit_host::openRoute(this, QStringLiteral("discussionThread"),
                        QVariantMap{{QStringLiteral("questionId"), q.questionId}, {QStringLiteral("mcqDisplayId"), q.mcqDisplayId}});
}

void SharedSolutionScreen::openFilter() {
    startTask(QStringLiteral("solution filter"), runFilter(this, bundle_.questions, nav_->filter()));
}

void SharedSolutionScreen::setExplanationMode(ExplanationMode mode) {
    // Written before the preference is set, so the modeChanged handler finds the two equal and
    // skips rebuild(). The page whose toggle asked for the change is thus not torn down; the next
    // page made takes the new mode.
    mode_ = mode;
    if (explanationPref_) explanationPref_->set(mode);
}

QWidget* SharedSolutionScreen::buildAppBar(QWidget* parent) {
    SolutionAppBar::Inputs inputs;
    inputs.hasQuestions = !bundle_.questions.isEmpty();
    inputs.subtitle = bundle_.examTitle + QStringLiteral("  ·  ") + examLabel(bundle_.examType);
    inputs.textSizeTooltip = textSizeTooltip(fontPref_ ? fontPref_->value() : SolutionFontScalePref::kMin);
    inputs.errorBookMenu = showsErrorBookMenu();
    // The callbacks hold this without a guard, which works because the app bar is a descendant of
    // the screen and cannot outlive it.
    return new SolutionAppBar(inputs, {[this] { if (onBack_) onBack_(); }, [this] { openTextSize(); }, [this] { openErrorBookMenu(); }}, parent);
}

QWidget* SharedSolutionScreen::buildEmptyState(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("SolutionEmptyState"));
    auto* col = new QVBoxLayout(box);
    // The stretches of 1 above and 2 below share out the spare height: of 300 spare pixels, 100 go
    // above the icon and 200 below the text.
    col->addStretch(1);
    col->setSpacing(8);
    col->addWidget(new KitIconView(QStringLiteral("inbox"), 56, &AppTokens::muted, box), 0, Qt::AlignHCenter);
    auto* title = new KitText(QStringLiteral("No questions to review"), [](const QObject* c) {
        TextStyle s = AppTokens::titleMd(c);
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, box);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* line = new KitText(QStringLiteral("This attempt has no recorded answers."), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.color = AppTokens::muted(c);
        return s;
    }, box);
    line->setAlignment(Qt::AlignCenter);
    col->addWidget(line);
    col->addStretch(2);
    return box;
}

QWidget* SharedSolutionScreen::buildTopicChip(QWidget* parent) {
    auto* wrap = new QWidget(parent);
    auto* row = new QHBoxLayout(wrap);
    row->setContentsMargins(16, 4, 16, 4);
    // The topic is read without a test; rebuild() calls this method only when a topic filter is
    // set.
    row->addWidget(new SolutionTopicChip(*nav_->topicFilter(), [this] { setTopicFilter(std::nullopt); }, wrap));
    row->addStretch(1);
    return wrap;
}

void SharedSolutionScreen::rebuild() {
    // Read before the old body is hidden, because hiding a focused widget makes Qt move the focus
    // away. The end of this method takes it back, so the arrow keys go on working from one
    // question to the next.
    const bool hadFocus = hasFocus() || (focusWidget() && isAncestorOf(focusWidget()));
    if (body_) {
        // deleteLater() acts once control is back in the event loop. Hiding the body now frees its
        // room in the column for the new one until then.
        body_->hide();
        body_->deleteLater();  // the control whose click brought us here may live in it
    }
    // The pills are deleted late for the same reason: their own click handlers lead here through
    // previous() and next().
    if (previous_) previous_->deleteLater();
    if (next_) next_->deleteLater();
    // Both were children of the old body. The branch for an empty review returns without making
    // new ones, so they must not go on pointing at widgets due for deletion.
    page_ = nullptr;
    strip_ = nullptr;
    column_->setContentsMargins(0, 0, 0, bundle_.questions.isEmpty() ? 0 : kBandHeight);
    auto* body = new QWidget(this);
    body_ = body;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(buildAppBar(body));
    // An empty review ends here, ahead of everything below that reads the current question. It
    // still emits rebuilt, as a full drawing does.
    if (bundle_.questions.isEmpty()) {
        col->addWidget(buildEmptyState(body), 1);
        column_->addWidget(body);
        body->show();
        emit rebuilt();
        return;
    }
    const QList<int>& positions = nav_->filteredIndices();
    // The strip counts cells in the filtered list, while selectIndex() wants an index into all the
    // questions. With filtered indices 2, 5 and 9, a tap on cell 1 selects question 5; a cell
    // outside the list becomes -1.
    strip_ = new ReviewNavigatorStrip(bundle_.questions, positions, nav_->currentPosition(),
                                      [this](int cell) { selectIndex(nav_->filteredIndices().value(cell, -1)); }, body);
    col->addWidget(strip_);
    if (nav_->topicFilter()) col->addWidget(buildTopicChip(body));
    // Kept so that resizeEvent() can tell when a new width calls for the other layout.
    wide_ = WideSplitLayout::shouldUse(width());
    SolutionQuestionPage::Inputs in;
    // The question passes through the study aids on its way to the page, so what is drawn can
    // differ from the stored entry. The actions of this screen read the entry in the bundle.
    in.question = studyAids_.shown(bundle_.studyAids, bundle_.questions.value(nav_->currentIndex()), nav_->currentIndex());
    in.answerHidden = studyAids_.answerHidden(bundle_.studyAids, nav_->currentIndex());
    in.collection = bundle_.examType == SolutionExamType::mock ? QStringLiteral("masterquestion") : QStringLiteral("question");
    in.annotating = annotating_;
    in.onStopAnnotating = [self = QPointer<SharedSolutionScreen>(this)] {
        if (self) self->setAnnotating(false);
    };
    in.totalQuestions = int(bundle_.questions.size());
    in.explanationMode = mode_;
    QPointer<SharedSolutionScreen> self(this);
    in.onExplanationModeChanged = [self](ExplanationMode mode) {
        if (self) self->setExplanationMode(mode);
    };
    in.fontScale = fontScale();
    in.insightCards = bundle_.insightCards;
    in.mockContext = bundle_.studyAids == SolutionStudyAids::mockPractice && !bundle_.userExamId.isEmpty();
    in.userExamId = bundle_.userExamId;
    if (AppScope::find<solution_annotation::AnnotationService>(this))
        in.onManageHighlights = [self](QWidget*) {
            if (self) self->manageHighlightsCurrent();
        };
    // No scrollToTop on next or previous here, unlike the bookmarks' question screen: each move
    // builds a fresh page with its own scroll area, which opens at its top.
    page_ = new SolutionQuestionPage(std::move(in), env_, wide_, body);
    prefetchNeighbours();
    // Deferred moves: the wrapper that asks for them is rebuilt with the page.
    auto later = [self](void (SharedSolutionScreen::*move)()) {
        return [self, move] {
            QMetaObject::invokeMethod(self, [self, move] { if (self) (self.data()->*move)(); }, Qt::QueuedConnection);
        };
    };
    // The study aids return the widget that goes into the column for this page. The stretch of 1
    // gives it all the height the bar, the strip and the chip leave over, and the last callback
    // lets the aids ask for a redraw.
    col->addWidget(studyAids_.place(bundle_, nav_->currentIndex(), page_,
                                    {later(&SharedSolutionScreen::previous), later(&SharedSolutionScreen::next), nav_->canGoPrevious(), nav_->canGoNext()},
                                    col, body, later(&SharedSolutionScreen::rebuild)),
                   1);
    column_->addWidget(body);
    body->show();

    // The pills belong to the screen and to no layout, because they float in the band below the
    // body. They are made anew each time, so that each is enabled or not by what the navigation
    // allows from the current question.
    previous_ = new PrevNextPill({QStringLiteral("Previous"), QStringLiteral("arrow_back"), true, nav_->canGoPrevious(), false,
                                  [](const QObject* c) { return AppTokens::accent(c); }, [this] { previous(); }},
                                 this);
    next_ = new PrevNextPill({QStringLiteral("Next"), QStringLiteral("arrow_forward"), false, nav_->canGoNext(), true,
                              [](const QObject* c) { return AppTokens::accent(c); }, [this] { next(); }},
                             this);
    previous_->setObjectName(QStringLiteral("PreviousQuestion"));
    next_->setObjectName(QStringLiteral("NextQuestion"));
    previous_->setAccessibleName(QStringLiteral("Previous question"));
    next_->setAccessibleName(QStringLiteral("Next question"));
    previous_->show();
    next_->show();
    // The tiles and the topic button live on through a rebuild, so their marks and label are
    // brought in line with the current filter and question here.
    if (filterTile_) filterTile_->setHighlighted(nav_->filter() != SolutionFilter::all);
    if (toolsTile_) toolsTile_->setDot(bundle_.questions[nav_->currentIndex()].isBookmarked);
    if (topicButton_) {
        const SolutionQuestion& q = bundle_.questions[nav_->currentIndex()];
        topicButton_->setLabel(topic_grouping::buttonLabel(q.topicName, q.subtopicName));
    }
    // A new child starts on top of its older siblings, so the fresh body now lies above the tile
    // row and the topic button. This call raises the floating controls again and gives the new
    // pills their place.
    placeFloating();
    markTourStops();
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    emit rebuilt();
}

// The explanation ink of the questions before and after the current one loads in the
// background, so moving on shows its strokes at once.
void SharedSolutionScreen::prefetchNeighbours() {
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    if (!annotations) return;
    const QString collection = annotationCollection(bundle_);
    // Each form of the explanation has its own ink surface, and only that of the form now in use
    // is fetched.
    const QString surface = mode_ == ExplanationMode::concise ? QStringLiteral("explanation:concise") : QStringLiteral("explanation:original");
    const QList<int>& positions = nav_->filteredIndices();
    const int at = nav_->currentPosition();
    // Neighbours are counted in the filtered list, not among all the questions. With filtered
    // indices 2, 5 and 9 and question 5 on screen, the position is 1, and the ink of questions 2
    // and 9 is fetched. At either end of the list the missing side is skipped.
    for (int p : {at - 1, at + 1}) {
        if (p < 0 || p >= positions.size()) continue;
        const QString id = bundle_.questions.value(positions[p]).questionId;
        if (!id.isEmpty()) annotations->prefetchIfAbsent(collection, id, surface);
    }
}

void SharedSolutionScreen::placeFloating() {
    // Each control is tested, because a resize can come before boot() has made them, and an empty
    // review has neither pills nor tile row.
    if (previous_) {
        previous_->setGeometry(kMargin, height() - kPillHeight - kMargin, kPillWidth, kPillHeight);
        previous_->raise();
    }
    if (next_) {
        // Measured from the right and lower edges, so it has to be worked out again at each
        // resize: in a screen of 1000 by 800 the pill stands at 844, 740.
        next_->setGeometry(width() - kPillWidth - kMargin, height() - kPillHeight - kMargin, kPillWidth, kPillHeight);
        next_->raise();
    }
    if (topicButton_) {
        topicButton_->setDock(bandSlot());
        topicButton_->place();
    }
    // Raised last, so the row stays above the pills and the topic button wherever the student has
    // dragged it.
    if (fabRow_) fabRow_->raise();
}

// The part of the band between Previous and the resting place of the filter and tools row.
QRectF SharedSolutionScreen::bandSlot() const {
    // With a width of 1000 and a row 200 wide, left is 168, right is 1000 - 168 - 212 = 620, and
    // the slot is 452 wide. At a width of 400 right falls to 20, and the slot gets width 0 instead
    // of a negative one. The row counts by its width and not by its present place, so dragging it
    // does not move the slot.
    const double left = kMargin + kPillWidth + kBandGap;
    const double rowWidth = fabRow_ ? fabRow_->width() : 0;
    const double right = width() - kMargin - kPillWidth - kBandGap - (rowWidth > 0 ? rowWidth + kBandGap : 0);
    return QRectF(left, height() - kMargin - kPillHeight, std::max(0.0, right - left), kPillHeight);
}

void SharedSolutionScreen::selectIndex(int index) {
    if (nav_->selectIndex(index)) rebuild();
}

void SharedSolutionScreen::previous() {
    if (nav_->previous()) rebuild();
}

void SharedSolutionScreen::next() {
    if (nav_->next()) rebuild();
}

void SharedSolutionScreen::applyFilter(SolutionFilter filter) {
    if (nav_->applyFilter(filter)) rebuild();
}

void SharedSolutionScreen::setTopicFilter(const std::optional<QString>& topic) {
    // The chip's close control runs this and is rebuilt with the screen: after its click returns.
    QPointer<SharedSolutionScreen> self(this);
    // The filter changes when the event loop runs again, so code straight after a call to this
    // method still sees the old topic.
    QMetaObject::invokeMethod(this, [self, topic] {
        if (self && self->nav_->setTopicFilter(topic)) self->rebuild();
    }, Qt::QueuedConnection);
}

void SharedSolutionScreen::selectIndexClearingTopicFilter(int index) {
    if (nav_->selectIndexClearingTopicFilter(index)) rebuild();
}

void SharedSolutionScreen::openTextSize() {
    startTask(QStringLiteral("solution text size"), runTextSize(this, fontPref_));
}

void SharedSolutionScreen::keyPressEvent(QKeyEvent* event) {
    // Qt reports the arrow keys with the keypad modifier on macOS, as it does those of a numeric
    // pad elsewhere. With any other modifier, such as Ctrl, the key goes to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Escape:
            if (onBack_) onBack_();
            event->accept();
            return;
        // Page Up, Page Down, Home and End are left to the page: they scroll the question's
        // solution, as on every other page, and only the arrows move between questions.
        case Qt::Key_Left:
            // The key is accepted even at the end of the list, where the move does nothing, so it
            // does not travel on to a parent widget.
            previous();
            event->accept();
            return;
        case Qt::Key_Right:
            next();
            event->accept();
            return;
        // B bookmarks the question on screen, as it does in the practice players.
        case Qt::Key_B:
            // bookmarkCurrent() takes the current question straight from the list, so the empty
            // review is held off here. The arrows need no such test, as they ask the navigation
            // first.
            if (!bundle_.questions.isEmpty()) bookmarkCurrent();
            event->accept();
            return;
        default: break;
        }
    }
    // The base class ignores keys it has no use for, which lets them pass to the parent widget.
    QWidget::keyPressEvent(event);
}

void SharedSolutionScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A rebuild makes a new page that opens at its top, so it is kept for the moment when the
    // width crosses the limit between the two layouts. Other resizes just move the floating
    // controls.
    if (booted_ && !bundle_.questions.isEmpty() && (WideSplitLayout::shouldUse(width())) != wide_) rebuild();
    placeFloating();
}

void SharedSolutionScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
    // The control band under the page, set off by a hairline.
    if (!bundle_.questions.isEmpty()) {
        // The line lies on the upper edge of the room that rebuild() leaves under the column: 76
        // pixels up, or at 724 in a screen 800 high.
        p.setPen(QPen(AppTokens::border(this), 1));
        p.drawLine(0, height() - kBandHeight, width(), height() - kBandHeight);
    }
}
