/*
 * Shows the result page of one mock attempt as a stack of three pages: loading, content and error,
 * with an app bar above and an action bar below. The constructor builds all the widgets from the
 * arguments, and the first show starts the loads: the attempt's report if the given one does not
 * belong to it, then topic rows, merit list and strength through the shared feed. render() picks
 * the visible page from the report's state and the feed's loading flag, so code that changes the
 * state calls it afterwards. New topic rows refill the upper part of the content, while a newly
 * loaded report replaces the attempt card. Taps open the solutions or the details, launch a
 * challenge through the injected links, or start a retake.
 */
#include "app/modules/mock_report/view/master_test_report_screen.h"

#include <algorithm>

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QStackedLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_report/store/mock_report_feed.h"
#include "app/modules/mock_report/view/mock_retake.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/navigator.h"
#include "app/shell/restart_hint_banner.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/report_error_page.h"
#include "app/widgets/report_cards/report_loading_page.h"
#include "app/widgets/report_cards/report_sheet_page.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/modules/mock_report/view/mock_cta_chip.h"

Q_LOGGING_CATEGORY(lcMockReport, "pelskora.mock_report")

using namespace mock_report_figures;

namespace {

// The page's top bar: the back arrow (pops the page) and the title, not centred.
QWidget* reportAppBar(QWidget* page, const QString& title) {
    auto* bar = new RoundedBox(&AppTokens::surface, {}, 0, page);
    bar->setObjectName(QStringLiteral("reportAppBar"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s16, 0);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("appBarBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    // The page is the context object, so the connection ends with it. The navigator is looked up
    // at click time, and a page outside of one ignores the click.
    QObject::connect(back, &IconButton::clicked, page, [page] {
        if (Navigator* nav = Navigator::of(page)) nav->maybePop();
    });
    row->addWidget(back);
    auto* text = new KitText(title, &AppTokens::appBarTitle, bar);
    text->setObjectName(QStringLiteral("appBarTitle"));
    text->setSingleLine();
    row->addWidget(text, 1);
    return bar;
}

CustomButton* reportCardButton(const QString& text, const QString& icon, bool primary, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props props;
    props.text = text;
    props.icon = icon;
    props.height = 44;
    props.onTap = std::move(onTap);
    // The two looks exclude each other: a filled accent button, or an outline with accent text.
    // Colours are given as sources such as &AppTokens::accent, so the constant white has to be
    // wrapped by kit_color::fixed.
    if (primary) {
        props.backgroundColor = &AppTokens::accent;
        props.textColor = kit_color::fixed(Qt::white);
    } else {
        props.outlined = true;
        props.borderColor = &AppTokens::accent;
        props.textColor = &AppTokens::accent;
    }
    auto* button = new CustomButton(props, parent);
    button->setAccessibleName(text);
    return button;
}

}  // namespace

// args and links are moved into the members here, so the body must read args_ and links_.
// buildContent() already uses both, and render() needs appBar_, pages_ and bar_, so it must not
// run before the constructor is done.
MasterTestReportScreen::MasterTestReportScreen(MockReportArgs args, MockReportLinks links, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), links_(std::move(links)) {
    setObjectName(QStringLiteral("masterTestReportScreen"));
    setAccessibleName(QStringLiteral("Test report"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    appBar_ = reportAppBar(this, QStringLiteral("Test report"));
    root->addWidget(appBar_);
    root->addWidget(new RestartHintBanner(&UnifiedUpdateManager::instance(), this));
    auto* body = new QWidget(this);
    pages_ = new QStackedLayout(body);
    loadingPage_ = new ReportLoadingPage(this);
    contentPage_ = buildContent();
    errorPage_ = buildErrorPage();
    pages_->addWidget(loadingPage_);
    pages_->addWidget(contentPage_);
    pages_->addWidget(errorPage_);
    // QStackedLayout makes the first widget added the current one, which would be the loading
    // page. Without this line showingLoading() would be true before any load began.
    pages_->setCurrentWidget(contentPage_);
    root->addWidget(body, 1);
    // The id and title are handed over once. That holds because loadReport() replaces the report
    // inside args_ but leaves userExamId and title as they are.
    bar_ = new ReportActionBar(args_.userExamId, args_.title, QStringLiteral("Master"),
                               [this] { startTask(QStringLiteral("MasterTestReport.retake"), retake()); },
                               kit_sheet_actions::reportBar(), QString(), QStringLiteral("Review answers"), this);
    bar_->setObjectName(QStringLiteral("reportActionBar"));
    root->addWidget(bar_);
}

QString MasterTestReportScreen::attemptLine() const {
    qCDebug(lcMockReport).noquote() << "originalDate:" << (args_.report ? args_.report->Date.value_or(QString()) : QString());
    // The namespace must be spelled out: inside this class the plain name finds the member
    // function and hides the one brought in by the using directive. Today's date goes into the
    // text, which is worked out when the card is built and stays until the card is rebuilt.
    return mock_report_figures::attemptLine(args_.report, Clock::now().date());
}

// Both answers tell which page the last render() put up, not what reportState_ holds at this
// moment.
bool MasterTestReportScreen::showingLoading() const { return pages_->currentWidget() == loadingPage_; }
bool MasterTestReportScreen::showingError() const { return pages_->currentWidget() == errorPage_; }

// ---- loads ------------------------------------------------------------------------------------

void MasterTestReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event again when the page is hidden and shown once more. The flag keeps the
    // connections and loads to the first one, since a second pass would connect render() twice.
    if (started_) return;
    started_ = true;
    // A finished attempt is a natural pause for a pending restart hint.
    UnifiedUpdateManager::instance().onNaturalPause();
    feed_ = AppScope::find<MockReportFeed>(this);
    if (feed_) connect(feed_, &MockReportFeed::loadingChanged, this, &MasterTestReportScreen::render);
    // The rows are the feed's own: a later load of them (this attempt again, or another page's)
    // shows here too, as the coaching block and the challenge row.
    if (feed_) connect(feed_, &MockReportFeed::changed, this, &MasterTestReportScreen::followTopicRows);
    // A report given for another attempt counts as none and is loaded anew. QCoro tasks run at
    // once up to their first suspension, so loadReport() has already set the loading state when
    // render() follows below.
    if (!isReportOf(args_.report, args_.userExamId)) startTask(QStringLiteral("MasterTestReport.report"), loadReport());
    render();
    if (!feed_) return;
    // Side by side; the topic rows are taken as soon as their load ends.
    startTask(QStringLiteral("MasterTestReport.topicRows"), loadTopicRows());
    startTask(QStringLiteral("MasterTestReport.meritList"), loadMeritList());
    startTask(QStringLiteral("MasterTestReport.strength"), loadStrength());
}

QCoro::Task<void> MasterTestReportScreen::loadTopicRows() {
    // The page or the feed can be destroyed while the load is suspended. These guards live in the
    // coroutine's frame, so they can still be tested then, whereas reading feed_ would touch a
    // page that may be gone.
    QPointer<MasterTestReportScreen> self(this);
    QPointer<MockReportFeed> feed = feed_;
    auto load = feed->loadTopicRows(args_.userExamId, QStringLiteral("0"));
    co_await std::move(load);
    if (!self || !feed) co_return;
    rows_ = feed->topicRows();
    // Until now followTopicRows() ignored the feed's changes, because the shared feed may still
    // hold the rows of another attempt. From here on later changes are taken over.
    followingRows_ = true;
    QStringList names;
    for (const auto& row : rows_) names << (row ? row->topicName.value_or(QString()) : QString());
    qCDebug(lcMockReport).noquote() << "topics" << names.join(QStringLiteral(", ")) << "attempt" << args_.userExamId;
    fillTopicParts();
}

QCoro::Task<void> MasterTestReportScreen::loadMeritList() {
    // Nothing is read after the wait, so no guard on the page is needed. The screen notices this
    // load through the feed's signals alone.
    QPointer<MockReportFeed> feed = feed_;
    auto load = feed->loadMeritList(args_.examId);
    co_await std::move(load);
}

QCoro::Task<void> MasterTestReportScreen::loadStrength() {
    QPointer<MockReportFeed> feed = feed_;
    auto load = feed->loadStrength(args_.userExamId);
    co_await std::move(load);
    // The strength figures are used here just for the debug line. No member of the page is touched
    // after the wait, so checking the feed is enough.
    if (!feed) co_return;
    const auto strength = feed->strength();
    if (!strength.isEmpty() && strength.first() && strength.first()->topThreeCorrect && !strength.first()->topThreeCorrect->isEmpty())
        qCDebug(lcMockReport).noquote() << "store.reportbytopicstreght "
                                        << strength.first()->topThreeCorrect->first().topicName.value_or(QString());
}

QCoro::Task<void> MasterTestReportScreen::loadReport() {
    QPointer<MasterTestReportScreen> self(this);
    // Serves both the first load and Retry. Setting the state and rendering before the wait
    // replaces the error page with the loading page while a retry runs.
    reportState_ = ReportState::loading;
    render();
    std::optional<ReportByCategoryModel> report;
    // With no loader linked the report stays empty, so the check below ends in the failed state
    // without any wait.
    if (links_.loadReport) {
        auto load = links_.loadReport(this, args_.userExamId);
        report = co_await std::move(load);
    }
    if (!self) co_return;
    // A report that arrives but belongs to another attempt is treated like a refused one. The
    // dereference below relies on isReportOf() being true just for a report that is present.
    if (isReportOf(report, args_.userExamId)) {
        args_.report = report;
        // The typed report and its QVariant form are replaced together, so that arguments built
        // later from args_ do not mix the old report with the new.
        args_.reportValue = QVariant::fromValue(*report);
        reportState_ = ReportState::given;
        // The card took its figures and subtitle when it was built, so a new report needs a new
        // card. The load is started from showEvent() or the error page, so no button inside the
        // dropped card is still handling a click.
        clearLayout(attemptSlot_, DroppedWidgets::deleteNow);
        attemptSlot_->addWidget(buildAttemptCard(attemptSlot_->parentWidget()));
    } else {
        qCInfo(lcMockReport).noquote() << "no report of attempt" << args_.userExamId;
        reportState_ = ReportState::failed;
    }
    render();
}

void MasterTestReportScreen::render() {
    // The bar acts on the attempt's report: while there is none (asked for, or refused) it has
    // nothing to review, bookmark or retake. The other loads of the page keep it.
    bar_->setVisible(reportState_ == ReportState::given);
    // The feed is shared, so a load begun by another page also brings up the loading view here.
    const bool loading = reportState_ == ReportState::loading || (feed_ && feed_->isLoading());
    // Failure outranks loading: with a failed report and a busy feed the error page stays, so
    // Retry remains reachable. With a given report and a busy feed the loading page shows, and the
    // content returns when loadingChanged calls render() again.
    pages_->setCurrentWidget(reportState_ == ReportState::failed ? errorPage_ : loading ? loadingPage_ : contentPage_);
    // The report's page has its own back arrow and heading: the app bar stands only over the
    // pages without one (loading, refused), so one header is ever shown.
    appBar_->setVisible(pages_->currentWidget() != contentPage_);
}

// ---- building ---------------------------------------------------------------------------------

QWidget* MasterTestReportScreen::buildContent() {
    auto* page = new ReportSheetPage(QStringLiteral("Analysis & Solutions"), QStringLiteral("Mock categories"), Space::s16, this);
    // Back from a report goes where the mock was reached from (its page, however the attempt was
    // sat or resumed): a list of mock categories over the report left the student far from it.
    connect(page, &ReportSheetPage::backRequested, this, [this] {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    // The topic parts and the attempt card each get a holder of their own. Either can then be
    // cleared and refilled without disturbing the other or their order in the column.
    auto* topicParts = new QWidget(page->body());
    topicParts_ = new QVBoxLayout(topicParts);
    topicParts_->setContentsMargins(0, 0, 0, 0);
    topicParts_->setSpacing(Space::s16);
    page->column()->addWidget(topicParts);
    auto* attempt = new QWidget(page->body());
    attemptSlot_ = new QVBoxLayout(attempt);
    attemptSlot_->setContentsMargins(0, 0, 0, 0);
    attemptSlot_->addWidget(buildAttemptCard(attempt));
    page->column()->addWidget(attempt);
    page->column()->addStretch(1);
    // Needs topicParts_ to be set. No rows have arrived at this point, so this first pass adds no
    // coaching block.
    fillTopicParts();
    return page;
}

// What shows instead of a report without figures: Retry asks for the report again.
QWidget* MasterTestReportScreen::buildErrorPage() {
    return new ReportErrorPage(QStringLiteral("The report of this attempt did not come through. Check your connection and try again."),
                               [this] { startTask(QStringLiteral("MasterTestReport.retry"), loadReport()); }, this);
}

// One figure of the attempt card: the value over its label.
static QWidget* attemptFigure(const QString& label, const QString& value, const char* name, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s2);
    // AppTokens::numeric also wants a size, so the lambda fixes it at 18 to fit the one-argument
    // style that KitText takes.
    auto* shown = new KitText(value, [](const QObject* c) { return AppTokens::numeric(c, 18); }, box);
    shown->setObjectName(QLatin1String(name));
    // A screen reader would otherwise read a bare number: label "Marks" with value "42" is
    // announced as "Marks 42".
    shown->setAccessibleName(label + QStringLiteral(" ") + value);
    col->addWidget(shown);
    col->addWidget(new KitText(label, &AppTokens::caption, box));
    return box;
}

// Works with or without a report: without one the card has its title and both buttons but no
// figures. The constructor may build it that way, and loadReport() puts a full card in its place.
QWidget* MasterTestReportScreen::buildAttemptCard(QWidget* parent) {
    auto* buttons = new QWidget;
    auto* body = new QVBoxLayout(buttons);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(Space::s12);
    // The attempt's own figures come first: whatever else the report can tell, the student sees
    // what the hand-in scored and how long it took.
    if (args_.report) {
        const AttemptFigures figures = attemptFigures(*args_.report);
        auto* facts = new QHBoxLayout;
        facts->setSpacing(Space::s16);
        facts->addWidget(attemptFigure(QStringLiteral("Marks"), figures.marks, "attemptMarks", buttons));
        facts->addWidget(attemptFigure(QStringLiteral("Time"), figures.time, "attemptTime", buttons));
        // An attempt without a rank shows two figures instead of an empty third; the stretch after
        // them keeps the figures to the left.
        if (!figures.rank.isEmpty()) facts->addWidget(attemptFigure(QStringLiteral("Rank"), figures.rank, "attemptRank", buttons));
        facts->addStretch(1);
        body->addLayout(facts);
    }
    auto* row = new QHBoxLayout;
    body->addLayout(row);
    row->setContentsMargins(0, Space::s4, 0, 0);
    row->setSpacing(Space::s12);
    auto* solutions = reportCardButton(QStringLiteral("Solutions"), QStringLiteral("menu_book"), false,
                                 [this] { startTask(QStringLiteral("MasterTestReport.solutions"), openSolutions()); }, buttons);
    solutions->setObjectName(QStringLiteral("solutionsButton"));
    auto* details = reportCardButton(QStringLiteral("Detailed Analytics"), QStringLiteral("insights"), true, [this] { openDetails(); }, buttons);
    details->setObjectName(QStringLiteral("detailsButton"));
    row->addWidget(solutions, 1);
    row->addWidget(details, 1);

    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("emoji_events");
    config.picture = QStringLiteral("assets/image/award.svg");
    config.tintPicture = true;
    config.title = args_.title;
    config.eyebrow = QStringLiteral("Your attempt");
    config.subtitle = attemptLine();
    config.initiallyExpanded = true;
    auto* card = new CollapsibleInsightCard(config, buttons, nullptr, parent);
    card->setObjectName(QStringLiteral("attemptCard"));
    return card;
}

void MasterTestReportScreen::followTopicRows() {
    if (!followingRows_ || !feed_) return;
    const mock_report_figures::TopicRows rows = feed_->topicRows();
    // The feed also changes for the merit list and the rest; only new rows redraw the parts.
    const auto sameRow = [](const std::optional<ReportByTopicNameModel>& a, const std::optional<ReportByTopicNameModel>& b) {
        // Two rows match when both are absent or both are present with equal JSON. Comparing
        // presence first means neither is dereferenced while absent.
        return a.has_value() == b.has_value() && (!a || a->toJson() == b->toJson());
    };
    // The form with both end iterators also compares lengths, so three rows against four count as
    // different and nothing is read past the shorter list.
    if (std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(), sameRow)) return;
    rows_ = rows;
    if (topicParts_) fillTopicParts();
}

// The coaching block and the challenge row follow the topic rows.
void MasterTestReportScreen::fillTopicParts() {
    // The parts are rebuilt from nothing each time, so a repeated call leaves no second coaching
    // block or challenge row behind.
    clearLayout(topicParts_);
    auto* holder = topicParts_->parentWidget();
    if (!rows_.isEmpty() && links_.coachingBlock) {
        // The link may answer with a null widget when it has nothing to show; then no block is
        // added.
        if (QWidget* block = links_.coachingBlock(coachingTopics(rows_), holder)) topicParts_->addWidget(block);
    }
    if (!links_.launchChallenge) return;
    auto* chips = new QWidget(holder);
    chips->setObjectName(QStringLiteral("challengeRow"));
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s12);
    auto* wrong = new MockCtaChip(QStringLiteral("Challenge Wrong"), [this] { launchWrong(); }, chips);
    wrong->setObjectName(QStringLiteral("challengeWrong"));
    row->addWidget(wrong, 1);
    // Both chips have stretch 1, so they share the row equally, and "Challenge Wrong" fills it
    // when no topic challenge is offered.
    if (offersTopicChallenge(rows_)) {
        auto* topic = new MockCtaChip(QStringLiteral("Topic Challenge"), [this] { launchTopic(); }, chips);
        topic->setObjectName(QStringLiteral("challengeTopic"));
        row->addWidget(topic, 1);
    }
    topicParts_->addWidget(chips);
}

// ---- actions ----------------------------------------------------------------------------------

QCoro::Task<void> MasterTestReportScreen::openSolutions() {
    QPointer<MasterTestReportScreen> self(this);
    QPointer<MockReportFeed> feed = feed_;
    if (feed) {
        auto load = feed->loadMasterSolutions(args_.userExamId);
        co_await std::move(load);
    }
    // The student may have left while the solutions were loading; opening a route from a destroyed
    // page would crash.
    if (!self) co_return;
    // Without a feed the solutions page still opens, with an empty list.
    const QList<MasterSolutionReportsModel> groups = feed ? feed->masterSolutions() : QList<MasterSolutionReportsModel>();
    kit_host::openRoute(this, QStringLiteral("solutionmasterreport"),
                        QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(groups)},
                                    {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                    {QStringLiteral("userExamId"), args_.userExamId}});
}

void MasterTestReportScreen::openDetails() {
    // The arguments are put together at the tap, so they carry a report that loadReport() brought
    // in after the page was built.
    kit_host::openRoute(this, QString::fromLatin1(kDetailsRoute), args_.detailsArguments());
}

void MasterTestReportScreen::launchWrong() {
    // Calling an empty std::function throws, so an unset link is turned away first. This challenge
    // is made from the exam's id and title, not from the topic rows, so it works before they
    // arrive.
    if (!links_.launchChallenge) return;
    try {
        links_.launchChallenge(this, ChallengeSource::mockWrong(args_.examId, args_.title));
    } catch (...) {
        // A challenge that cannot open leaves the report as it is.
    }
}

void MasterTestReportScreen::launchTopic() {
    if (!links_.launchChallenge) return;
    // No weakest topic and a weakest topic without a name both end as an empty name, so the one
    // check below covers them.
    const auto weakest = weakestTopic(rows_);
    const QString name = weakest ? weakest->topicName.value_or(QString()) : QString();
    // The topic rows carry no topic id: the name stands for both.
    if (name.isEmpty()) return;
    try {
        links_.launchChallenge(this, ChallengeSource::mcqTopic(name, name));
    } catch (...) {
    }
}

QCoro::Task<void> MasterTestReportScreen::retake() {
    auto run = mock_retake::start(this, args_.examId, args_.title);
    // No member is used after the wait, so this page may be closed during the retake without a
    // guard here.
    co_await std::move(run);
}

void MasterTestReportScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        // Returning without the base call leaves the event accepted, so Escape does not travel on
        // to a parent widget and get handled a second time there.
        return;
    }
    QWidget::keyPressEvent(event);
}
