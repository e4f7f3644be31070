/*
 * Shows one attempt's analysis through three stacked faces: loading, failed and content. The first
 * show event finds the store and starts load(), which listens to the store while its request runs,
 * keeps the report in analysis_ and has rebuild() turn it into cards. Toggling the review, asking
 * for the summary or changing the theme all end in rebuild(), so whatever must outlast a rebuild
 * lives in this page's members and not in a card. Both coroutines may resume after the page is
 * gone, so they check a QPointer to it before touching any member.
 */
#include "app/modules/test_report/view/mcq_analysis_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_notifier.h"
#include "app/modules/test_report/store/mcq_analysis_figures.h"
#include "app/modules/test_report/view/mcq_analysis_cards.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/adaptive/adaptive_mock_analysis.h"
#include "app/services/engagement/analytics_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace {

// The base style is copied into the returned function, which outlives this call, and the muted
// colour is looked up each time a widget asks for its style.
KitText::StyleFor muted(KitText::StyleFor base) {
    return [base](const QObject* c) { return base(c).withColor(AppTokens::muted(c)); };
}

}  // namespace

// Builds the frame and the three faces but loads nothing; the cards column stays empty until
// rebuild() has an analysis.
McqAnalysisScreen::McqAnalysisScreen(TestExamPaperListModel testData, QString userExamId, QWidget* parent)
    : QWidget(parent), testData_(std::move(testData)), userExamId_(std::move(userExamId)) {
    setObjectName(QStringLiteral("mcqAnalysisScreen"));
    setAccessibleName(QStringLiteral("Analysis"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* bar = new RoundedBox(&AppTokens::surface, {}, 0, this);
    bar->setObjectName(QStringLiteral("analysisAppBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    barRow->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("appBarBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    // The title may take two lines; top alignment keeps the button level with the first instead of
    // centring it in a taller bar.
    barRow->addWidget(back, 0, Qt::AlignTop);
    // A paper without a name leaves only the "  Analysis" part.
    auto* title = new KitText(testData_.examName.value_or(QString()) + QStringLiteral("  Analysis"), &AppTokens::appBarTitle, bar);
    title->setObjectName(QStringLiteral("appBarTitle"));
    title->setMaxLines(2);
    barRow->addWidget(title, 1);
    root->addWidget(bar);

    auto* body = new QWidget(this);
    pages_ = new QStackedLayout(body);
    // The faces start out as children of the page; adding them to pages_ below moves them under
    // `body`.
    loadingPage_ = new QWidget(this);
    auto* loadingColumn = new QVBoxLayout(loadingPage_);
    auto* spinner = new KitSpinner(32, 3, &AppTokens::accent, loadingPage_);
    spinner->setAccessibleName(QStringLiteral("Loading analysis"));
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    failedPage_ = buildFailed();
    contentPage_ = new RoundedBox(&AppTokens::scaffold, {}, 0, this);
    contentPage_->setObjectName(QStringLiteral("analysisContent"));
    auto* contentColumn = new QVBoxLayout(contentPage_);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    auto scroll = PageScroll::make(contentPage_, QMargins(Space::s16, Space::s16, Space::s16, Space::s24), Space::s12);
    contentColumn->addWidget(scroll.area);
    // The cards get a widget and layout of their own, so clearing cards_ in rebuild() leaves the
    // scroll column's trailing stretch in place.
    auto* cards = new QWidget(scroll.body);
    cards_ = new QVBoxLayout(cards);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->setSpacing(Space::s12);
    scroll.column->addWidget(cards);
    scroll.column->addStretch(1);
    // A stacked layout shows the first widget it is given, so the loading face goes in first to
    // match state_, which starts as State::loading.
    pages_->addWidget(loadingPage_);
    pages_->addWidget(failedPage_);
    pages_->addWidget(contentPage_);
    root->addWidget(body, 1);
}

// The store is reached through the page's place in the app, known once it is shown.
void McqAnalysisScreen::showEvent(QShowEvent* event) {
    // Show events come again whenever the page is hidden and shown; started_ keeps it to one
    // automatic load and one theme connection.
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // May come back null; load() then goes straight to the failed face.
    store_ = AppScope::find<TestCategoryStore>(this);
    // The cards' pills hold the colour of the theme they were built in: a new theme rebuilds them.
    if (auto* theme = AppScope::find<ThemeNotifier>(this)) connect(theme, &ThemeNotifier::changed, this, &McqAnalysisScreen::rebuild);
    startTask(QStringLiteral("McqAnalysis.load"), load());
}

// The message and Retry stand between two equal stretches, which centre them vertically.
QWidget* McqAnalysisScreen::buildFailed() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("analysisFailed"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    ColumnSides::keep(page, Space::s24);
    col->setSpacing(Space::s16);
    col->addStretch(1);
    auto* message = new KitText(QStringLiteral("Couldn't load the analysis of this attempt. Check your connection and try again."),
                                muted(&AppTokens::body), page);
    message->setObjectName(QStringLiteral("failedText"));
    message->setAlignment(Qt::AlignCenter);
    col->addWidget(message);
    CustomButton::Props props;
    props.text = QStringLiteral("Retry");
    props.icon = QStringLiteral("refresh");
    props.height = 40;
    props.width = 160;
    props.backgroundColor = &AppTokens::accent;
    props.textColor = kit_color::fixed(Qt::white);
    // Each tap starts a new load() task; load() returns at once if one is still running, and
    // otherwise swaps this face for the spinner.
    props.onTap = [this] { startTask(QStringLiteral("McqAnalysis.retry"), load()); };
    auto* retry = new CustomButton(props, page);
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setAccessibleName(props.text);
    col->addWidget(retry, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return page;
}

// Keeps state_ and the visible face in step; the pages must already be in pages_.
void McqAnalysisScreen::setState(State state) {
    state_ = state;
    pages_->setCurrentWidget(state == State::loading ? loadingPage_ : state == State::failed ? failedPage_ : contentPage_);
}

// Only a value the store publishes while this load runs is this attempt's: offline, or after a
// failure, the store keeps whatever it held, which may be another attempt's analysis.
QCoro::Task<void> McqAnalysisScreen::load() {
    // One load at a time: a second would put up its own listener and could take the first one's
    // report.
    if (loading_) co_return;
    // The coroutine frame can outlive both the page and the store, so both are held by QPointer.
    QPointer<McqAnalysisScreen> self(this);
    QPointer<TestCategoryStore> store = store_;
    setState(State::loading);
    if (!store) {
        setState(State::failed);
        co_return;
    }
    loading_ = true;
    std::optional<McqAnalysis> fresh;
    // Connected before the request is made, so a report published before the first suspension is
    // caught too. The lambda writes into `fresh` by reference, which is valid only while this
    // coroutine's frame lives; hence the disconnect after the wait. If several reports arrive, the
    // last one stays.
    auto guard = connect(store, &TestCategoryStore::changed, this, [&fresh, store](TestCategoryStore::Field f) {
        if (f == TestCategoryStore::Field::mcqExamReport && store) fresh = store->mcqExamReport();
    });
    auto request = store->mcqAnalysis(userExamId_);
    co_await std::move(request);
    // The page was closed during the wait. Its members are gone, and the connection went with it,
    // since the page was its context object.
    if (!self) co_return;
    loading_ = false;
    disconnect(guard);
    // Empty when nothing was published during the request, or when what was published held no
    // report.
    if (!fresh) {
        setState(State::failed);
        co_return;
    }
    // `fresh` is moved from here, so the lines below read analysis_. The cards are built before
    // the face changes, so the content never appears empty.
    analysis_ = std::move(fresh);
    rebuild();
    setState(State::shown);
    // Reached only after a successful load, so a failed attempt followed by a good Retry sends the
    // event once.
    const auto event = mcq_analysis_figures::examComplete(testData_.sId.value_or(QString()), userExamId_, *analysis_);
    startTask(QStringLiteral("McqAnalysis.examComplete"),
              AnalyticsService::trackExamComplete(event.examId, event.score, event.total, event.timeMinutes, 0));
}

QCoro::Task<void> McqAnalysisScreen::generateSummary() {
    // Does nothing while a request is running, before an analysis is loaded or without a store.
    if (generating_ || !analysis_ || !store_) co_return;
    // A summary that is already there is not asked for again; one of blanks only, such as "  ",
    // counts as missing.
    if (!analysis_->aiQuickSummary.value_or(QString()).trimmed().isEmpty()) co_return;
    QPointer<McqAnalysisScreen> self(this);
    QPointer<TestCategoryStore> store = store_;
    generating_ = true;
    // Rebuilds at once so that the cards receive generatingSummary as true while the request runs.
    rebuild();
    std::optional<QString> summary;
    // Works as in load(): connected before the request, writing into a local of this frame, and
    // disconnected after the wait.
    auto guard = connect(store, &TestCategoryStore::changed, this, [&summary, store](TestCategoryStore::Field f) {
        if (f == TestCategoryStore::Field::mcqExamReport && store && store->mcqExamReport()) summary = store->mcqExamReport()->aiQuickSummary;
    });
    auto request = store->fetchMcqAnalysisAiSummary(userExamId_);
    co_await std::move(request);
    if (!self) co_return;
    disconnect(guard);
    // Must be cleared before the last rebuild(), or the cards would still be told that a summary
    // is on its way.
    generating_ = false;
    // Merged into this page's own analysis: the store's copy may belong to another attempt.
    if (summary && !summary->trimmed().isEmpty()) analysis_ = analysis_->copyWithAiSummary(*summary);
    rebuild();
}

void McqAnalysisScreen::toggleReview() {
    // The flag sits on the page, so an expanded review stays expanded through a theme change or an
    // arriving summary.
    reviewExpanded_ = !reviewExpanded_;
    rebuild();
}

void McqAnalysisScreen::notice(const QString& message) {
    startTask(QStringLiteral("McqAnalysis.notice"), BottomToast::showSnackBar(this, message, AppTokens::ink(this), 2000));
}

// Throws away all the cards and builds them again from analysis_ and the page's flags. Don't keep
// pointers to cards across a call.
void McqAnalysisScreen::rebuild() {
    clearLayout(cards_);
    // A theme change can arrive before the load has finished; there is nothing to build then.
    if (!analysis_) return;
    mcq_analysis_cards::Context context;
    // The callbacks capture the page itself, which is sound because the cards are built under
    // `holder`, a descendant of the page.
    context.notice = [this](const QString& m) { notice(m); };
    context.generateSummary = [this] { startTask(QStringLiteral("McqAnalysis.aiSummary"), generateSummary()); };
    context.generatingSummary = generating_;
    context.toggleReview = [this] { toggleReview(); };
    context.reviewExpanded = reviewExpanded_;
    context.reviewBatch = AdaptiveMockAnalysis::initialCardBatch();
    QWidget* holder = cards_->parentWidget();
    // visibleCards() decides which cards appear and in what order; a card for which build()
    // returns null is left out.
    for (const auto card : mcq_analysis_figures::visibleCards(*analysis_))
        if (QWidget* w = mcq_analysis_cards::build(card, *analysis_, context, holder)) cards_->addWidget(w);
}

void McqAnalysisScreen::keyPressEvent(QKeyEvent* event) {
    // Escape does the same as the Back button and goes no further; other keys go to the base
    // class, which leaves them to the parent widget.
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
