#include "app/widgets/column_sides.h"
#include "app/widgets/reading_order.h"
#include "app/widgets/reading_order_tab.h"
#include "app/modules/exam_report/view/exam_report_screen.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/storage/app_support_folder.h"
#include "app/widgets/shared_views/pdf_viewer_screen.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/exam_report_load.h"
#include "app/modules/exam_report/store/outcome_content.h"
#include "app/modules/exam_report/store/overview_content.h"
#include "app/modules/exam_report/store/rank_zone.h"
#include "app/modules/exam_report/store/score_hero_content.h"
#include "app/modules/exam_report/store/time_behaviour_content.h"
#include "app/modules/exam_report/store/topic_insights_content.h"
#include "app/modules/exam_report/store/action_bar_content.h"
#include "app/modules/exam_report/store/analysis_pdf.h"
#include "app/modules/exam_report/view/analysis_action_bar.h"
#include "app/modules/exam_report/view/analysis_quick_actions.h"
#include "app/modules/exam_report/view/error_book_links.h"
#include "app/modules/exam_report/view/cohort_averages_card.h"
#include "app/modules/exam_report/view/outcome_cards.h"
#include "app/modules/exam_report/view/questions_review_card.h"
#include "app/modules/exam_report/view/rank_one_cards.h"
#include "app/modules/exam_report/view/reattempt_options_card.h"
#include "app/modules/exam_report/view/section_analytics_view.h"
#include "app/modules/exam_report/view/series_analytics_view.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/modules/exam_report/view/predicted_rank_views.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/modules/exam_report/view/score_hero_card.h"
#include "app/modules/exam_report/view/time_cards.h"
#include "app/modules/exam_report/view/topic_cards.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/report_services/report_services.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/helpers/app_build_settings.h"
#include "app/modules/exam_report/view/ai_flashcards_sheet.h"
#include "app/modules/exam_report/view/ai_revision_sheet_card.h"
#include "app/modules/exam_report/view/rank_prediction_insights_card.h"
#include "app/services/mock/mock_services.h"
#include "app/widgets/report_cards/attempt_card_hooks.h"
#include "app/widgets/report_cards/report_tab_strip.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

using namespace report_view_parts;

namespace {

QWidget* reportAppBar(QWidget* page, const QString& title) {
    auto* bar = new RoundedBox(&AppTokens::surface, {}, 0, page);
    bar->setObjectName(QStringLiteral("reportAppBar"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s16, 0);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setAccessibleName(QStringLiteral("Back"));
    QObject::connect(back, &IconButton::clicked, page, [page] {
        if (Navigator* nav = Navigator::of(page)) nav->maybePop();
    });
    row->addWidget(back);
    auto* text = line(title, &AppTokens::appBarTitle, bar);
    text->setObjectName(QStringLiteral("appBarTitle"));
    row->addWidget(text, 1);
    return bar;
}

QWidget* reportHairline(QWidget* parent) {
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, parent);
    rule->setFixedHeight(1);
    return rule;
}

}  // namespace

// Two spaces part the exam's name from the word "Analysis".
QString ExamReportScreen::titleFor(const TestExamPaperListModel& paper) {
    return paper.examName.value_or(QString()) + QStringLiteral("  Analysis");
}

QString ExamReportScreen::declarationText(const QString& at) {
    QDateTime when = QDateTime::fromString(at, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(at, Qt::ISODate);
    if (!when.isValid()) return at;
    return QLocale(QLocale::English).toString(when.toLocalTime(), QStringLiteral("dd MMM | hh:mm"));
}

ExamReportScreen::ExamReportScreen(TestExamPaperListModel paper, QString userExamId, QWidget* parent)
    : QWidget(parent), paper_(std::move(paper)), userExamId_(std::move(userExamId)) {
    setObjectName(QStringLiteral("examReportScreen"));
    setAccessibleName(titleFor(paper_));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(reportAppBar(this, titleFor(paper_)));
    root_->addWidget(reportHairline(this));
    auto* body = new QWidget(this);
    pages_ = new QStackedLayout(body);
    loadingPage_ = buildLoading();
    pages_->addWidget(loadingPage_);
    root_->addWidget(body, 1);
}

QWidget* ExamReportScreen::buildLoading() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("reportLoading"));
    auto* col = new QVBoxLayout(page);
    col->addStretch(1);
    auto* spinner = new KitSpinner(32, 3, &AppTokens::accent, page);
    spinner->setAccessibleName(QStringLiteral("Loading report"));
    col->addWidget(spinner, 0, Qt::AlignCenter);
    col->addStretch(1);
    return page;
}

QWidget* ExamReportScreen::buildFailure() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("reportFailure"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    ColumnSides::keep(page, Space::s24);
    col->setSpacing(Space::s12);
    col->addStretch(1);
    col->addWidget(new KitIconView(QStringLiteral("cloud_off"), 48, &AppTokens::muted, page), 0, Qt::AlignHCenter);
    auto* title = new KitText(QStringLiteral("We couldn't load this report"), &AppTokens::titleMd, page);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* body = new KitText(QStringLiteral("Check your internet connection and try again."),
                             [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, page);
    body->setAlignment(Qt::AlignCenter);
    col->addWidget(body);
    CustomButton::Props props;
    props.text = QStringLiteral("Retry");
    props.icon = QStringLiteral("refresh");
    props.width = 160;
    props.backgroundColor = &AppTokens::accent;
    props.textColor = kit_color::fixed(Qt::white);
    props.onTap = [this] { load_->load(); };
    auto* retry = new CustomButton(props, page);
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setAccessibleName(QStringLiteral("Retry"));
    col->addWidget(retry, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return page;
}

void ExamReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (load_) return;
    auto* store = AppScope::find<TestCategoryStore>(this);
    load_ = new ExamReportLoad(store, userExamId_, paper_.sId.value_or(QString()), this);
    connect(load_, &ExamReportLoad::phaseChanged, this, &ExamReportScreen::onPhase);
    load_->load();
}

void ExamReportScreen::onPhase() {
    switch (load_->phase()) {
    case ExamReportLoad::Phase::idle:
    case ExamReportLoad::Phase::loading:
        pages_->setCurrentWidget(loadingPage_);
        return;
    case ExamReportLoad::Phase::failed:
        if (!failurePage_) pages_->addWidget(failurePage_ = buildFailure());
        pages_->setCurrentWidget(failurePage_);
        if (auto* retry = failurePage_->findChild<QWidget*>(QStringLiteral("retryButton"))) retry->setFocus(Qt::OtherFocusReason);
        return;
    case ExamReportLoad::Phase::ready:
        buildReport();
        return;
    }
}

void ExamReportScreen::buildReport() {
    if (reportPage_) {
        pages_->setCurrentWidget(reportPage_);
        return;
    }
    const ExamReport& report = *load_->report();
    reportPage_ = new QWidget(this);
    reportPage_->setObjectName(QStringLiteral("reportPage"));
    auto* column = new QVBoxLayout(reportPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QStringList outerLabels{QStringLiteral("Your Analysis"), QStringLiteral("vs Rank 1"), QStringLiteral("Series")};
    const bool sectioned = paper_.isSection.value_or(false);
    if (sectioned) outerLabels << QStringLiteral("Sections");
    auto* outer = outer_ = new ReportTabStrip(outerLabels, reportPage_);
    outer->setObjectName(QStringLiteral("outerTabs"));
    column->addWidget(outer);
    column->addWidget(reportHairline(reportPage_));
    auto* views = new QStackedLayout;
    column->addLayout(views, 1);

    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s12);
    scroll.area->setObjectName(QStringLiteral("yourAnalysisView"));
    analysis_ = scroll.area;
    scroll.column->addWidget(new ScoreHeroCard(ScoreHeroContent::from(report, load_->rankOne(), rank_zone::labelFor(report.userRank)), scroll.body));
    scroll.column->addSpacing(Space::s4);
    if (!userExamId_.isEmpty()) addAttemptHeader(scroll.column, scroll.body);
    addTabs(scroll.column, scroll.body, report);
    scroll.column->addStretch(1);
    pinInnerTabs();
    views->addWidget(scroll.area);
    views->addWidget(buildRankOneView(report));
    views->addWidget(buildSeriesView());
    if (sectioned) views->addWidget(new SectionAnalyticsView(userExamId_, AppScope::find<ReportServices>(this), this));
    connect(outer, &ReportTabStrip::currentChanged, views, &QStackedLayout::setCurrentIndex);
    pages_->addWidget(reportPage_);
    pages_->setCurrentWidget(reportPage_);

    bottomBar_ = report.isDeclaration.value_or(false) ? buildDeclarationBar(report.declarationTime.value_or(QString()))
                                                      : buildActionBar(report);
    root_->addWidget(bottomBar_);
}

// What the student can do about this one attempt, under the hero: how it went, the AI analysis,
// her reflection (which belongs to an exam, so only with the paper's id) and the error-book
// chips. The cards of the mock reports come through their hooks and are left out until those
// are filled.
void ExamReportScreen::addAttemptHeader(QVBoxLayout* column, QWidget* body) {
    auto* hooks = AppScope::find<AttemptCardHooks>(this);
    if (hooks && hooks->attemptNarrativeCard)
        if (QWidget* card = hooks->attemptNarrativeCard(userExamId_, body)) column->addWidget(card);
    if (hooks && hooks->aiAnalysisCard)
        if (QWidget* card = hooks->aiAnalysisCard(userExamId_, body)) column->addWidget(card);
    const QString examId = paper_.sId.value_or(QString());
    if (hooks && hooks->reflectionCard && !examId.isEmpty())
        if (QWidget* card = hooks->reflectionCard(userExamId_, examId, body)) column->addWidget(card);
    column->addWidget(new AnalysisQuickActions(userExamId_, mockTitle(), paper_.categoryId.value_or(QString()), body));
}

QString ExamReportScreen::mockTitle() const {
    const QString name = paper_.examName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Mock Exam") : name;
}

// The analysis tabs under the hero: each tab is a column of cards; only one column shows.
void ExamReportScreen::addTabs(QVBoxLayout* column, QWidget* body, const ExamReport& report) {
    QStringList labels;
    QList<QWidget*> tabs;
    const auto addTab = [&](const QString& label, const QString& name) {
        auto* tab = new QWidget(body);
        tab->setObjectName(name);
        auto* col = new QVBoxLayout(tab);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Space::s12);
        labels << label;
        tabs << tab;
        return col;
    };
    const OverviewContent overview = OverviewContent::from(report, paper_);
    QVBoxLayout* overviewColumn = addTab(QStringLiteral("Overview"), QStringLiteral("overviewTab"));
    if (!overview.years.isEmpty()) {
        overviewColumn->addWidget(predicted_rank_views::summaryHeader(overview, tabs.last()));
        overviewColumn->addWidget(predicted_rank_views::yearGrid(overview.years, QStringLiteral("Your Rank"), tabs.last()));
    }
    if (overview.prediction) {
        auto* mock = AppScope::find<MockServices>(this);
        overviewColumn->addWidget(new RankPredictionInsightsCard(int(overview.prediction->score), int(overview.prediction->attempted),
                                                                 int(overview.prediction->correct), overview.prediction->reach,
                                                                 mock ? &mock->rankPrediction() : nullptr,
                                                                 tabs.last()));
    }
    const OutcomeContent outcome = OutcomeContent::from(report);
    for (QWidget* card : {outcome_cards::negativeMarking(outcome, tabs.last()), outcome_cards::whatIfSimulator(outcome, tabs.last()),
                          outcome_cards::leaderboardContext(outcome, tabs.last()), outcome_cards::predictedNextScore(outcome, tabs.last())})
        if (card) overviewColumn->addWidget(card);
    const TopicInsightsContent topics = TopicInsightsContent::from(report);
    QVBoxLayout* topicsColumn = addTab(QStringLiteral("Topics"), QStringLiteral("topicsTab"));
    topicsColumn->addWidget(topic_cards::topicInsights(topics, tabs.last()));
    auto* services = AppScope::find<ReportServices>(this);
    topicsColumn->addWidget(new CohortAveragesCard(report, userExamId_, services, tabs.last()));
    for (QWidget* card : {topic_cards::strengthSpotlight(topics, tabs.last()), topic_cards::weaknessSpotlight(topics, tabs.last())})
        if (card) topicsColumn->addWidget(card);

    QVBoxLayout* questionsColumn = addTab(QStringLiteral("Questions"), QStringLiteral("questionsTab"));
    questionsColumn->addWidget(new QuestionsReviewCard(report, userExamId_, services, tabs.last()));
    const qint64 wrong = report.incorrectAnswers.value_or(0);
    for (QWidget* card : {outcome_cards::highYieldTagging(outcome, tabs.last()),
                          static_cast<QWidget*>(new AiFlashcardOfferCard(wrong, userExamId_, services, tabs.last())),
                          outcome_cards::discussionHighlights(outcome, tabs.last())})
        if (card) questionsColumn->addWidget(card);

    const TimeBehaviourContent time = TimeBehaviourContent::from(report, load_->rankOne());
    QVBoxLayout* timeColumn = addTab(QStringLiteral("Time"), QStringLiteral("timeTab"));
    for (QWidget* card : {time_cards::timeSummary(time, tabs.last()), time_cards::behaviouralTags(time, tabs.last()),
                          time_cards::timeBreakdown(time, tabs.last())})
        if (card) timeColumn->addWidget(card);
    timeColumn->addWidget(comingNextCard(QStringLiteral("Time by Section · Performance by Position"),
                                         QStringLiteral("Wave cp — needs section_id on UserAnswer. Will surface section-level time use bars + "
                                                        "position-fatigue analysis."),
                                         tabs.last()));
    QVBoxLayout* strategyColumn = addTab(QStringLiteral("Strategy"), QStringLiteral("strategyTab"));
    strategyColumn->addWidget(time_cards::guessIntelligence(time, tabs.last()));
    strategyColumn->addWidget(time_cards::answerChangePattern(time, tabs.last()));
    strategyColumn->addWidget(new ReAttemptOptionsCard(report, userExamId_, paper_, tabs.last()));
    strategyColumn->addWidget(new AiRevisionSheetCard(wrong, userExamId_, services, tabs.last()));
    const QString challenge = OutcomeContent::challengeText(
        report, OutcomeContent::challengeLink(AppBuildSettings::publicWebLink(), paper_.sId.value_or(QString())));
    strategyColumn->addWidget(outcome_cards::challengeShare(outcome, [this, challenge] {
        startTask(QStringLiteral("ExamReportScreen.challenge"), ShareHelpers::shareOrCopy(this, challenge, QString()));
    }, tabs.last()));

    auto* strip = strip_ = new ReportTabStrip(labels, body);
    strip->setObjectName(QStringLiteral("innerTabs"));
    column->addWidget(strip);
    for (QWidget* tab : tabs) column->addWidget(tab);
    tabColumns_ = tabs;
    chainTabColumns();
    const auto show = [tabs](int index) {
        for (int i = 0; i < tabs.size(); ++i) tabs[i]->setVisible(i == index);
    };
    show(0);
    connect(strip, &ReportTabStrip::currentChanged, this, show);
}

// The header above the inner tabs scrolls away, the tabs themselves stay: once the strip has
// scrolled past the top of the view, a copy of it is laid over the view's top edge. The two
// strips keep one selection, and a tab chosen on the copy shows its column from the top.
void ExamReportScreen::pinInnerTabs() {
    if (!analysis_ || !strip_) return;
    auto* pinned = pinnedStrip_ = new ReportTabStrip(strip_->labels(), analysis_);
    pinned->setObjectName(QStringLiteral("pinnedInnerTabs"));
    pinned->hide();
    QScrollBar* bar = analysis_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ExamReportScreen::placePinnedTabs);
    connect(bar, &QScrollBar::rangeChanged, this, &ExamReportScreen::placePinnedTabs);
    connect(strip_, &ReportTabStrip::currentChanged, pinned, &ReportTabStrip::setCurrent);
    connect(pinned, &ReportTabStrip::currentChanged, this, [this, bar](int index) {
        strip_->setCurrent(index);
        if (!pinnedStrip_->isVisible()) return;  // chosen on the strip itself, which is in view
        if (QLayout* column = analysis_->widget()->layout()) column->activate();
        bar->setValue(strip_->mapTo(analysis_->widget(), QPoint(0, 0)).y() + 1);
    });
    // The view scrolls a control reached by Tab into sight, counting the whole view: its top is
    // under the pinned copy, so a row lands there with its ring hidden. Once that scroll is done,
    // the control is brought down below the copy.
    chainTabColumns();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && ((strip_ && strip_->isAncestorOf(now)) || (pinnedStrip_ && pinnedStrip_->isAncestorOf(now)))) chainTabColumns();
        if (!now || !analysis_ || !analysis_->widget() || !analysis_->widget()->isAncestorOf(now)) return;
        QTimer::singleShot(0, now, [this, focused = QPointer<QWidget>(now)] {
            if (focused && focused->hasFocus()) keepBelowPinnedTabs(focused);
        });
    });
}

// The columns were made before the strip above them, and the pinned copy of the strip after
// them: the keyboard reads the strip, then the copy, then the columns, and only then the bottom
// bar. A card that loads its content later makes its controls last of all; reached from a strip,
// the columns are put in order again so that they come before the bar too.
void ExamReportScreen::chainTabColumns() {
    if (!strip_ || tabColumns_.isEmpty()) return;
    QWidget* previous = strip_->tab(int(tabColumns_.size()) - 1);
    if (pinnedStrip_) previous = reading_order::chainAfter(previous, pinnedStrip_);
    for (QWidget* tab : tabColumns_) previous = reading_order::chainAfter(previous, tab);
}

// The header cards fill in once their data has come, after the page and its bottom bar were
// made, and Qt's own order would read them last of all: the screen is read by the place of its
// controls instead. The pinned copy of the inner tabs lies over the view's top edge, where the
// strip it copies has scrolled away: while it shows, its tabs are read in the strip's place.
QList<QWidget*> ExamReportScreen::tabStops() {
    QList<QWidget*> stops = ReadingOrderTab::stops(this);
    if (!pinnedStrip_ || !strip_ || !pinnedStrip_->isVisible()) return stops;
    QList<QWidget*> pinned;
    qsizetype at = -1;
    for (qsizetype i = stops.size() - 1; i >= 0; --i) {
        if (pinnedStrip_->isAncestorOf(stops[i])) pinned.prepend(stops.takeAt(i));
        else if (strip_->isAncestorOf(stops[i])) {
            stops.removeAt(i);
            at = i;
        }
    }
    if (at < 0) return stops + pinned;
    return stops.mid(0, at) + pinned + stops.mid(at);
}

bool ExamReportScreen::focusNextPrevChild(bool next) {
    return ReadingOrderTab::move(this, tabStops(), next) || QWidget::focusNextPrevChild(next);
}

void ExamReportScreen::keepBelowPinnedTabs(QWidget* focused) {
    if (!pinnedStrip_ || !pinnedStrip_->isVisible() || !analysis_->widget()->isAncestorOf(focused)) return;
    const int top = focused->mapTo(analysis_->viewport(), QPoint(0, 0)).y();
    const int clear = pinnedStrip_->height() + Space::s8;
    if (top >= clear) return;
    QScrollBar* bar = analysis_->verticalScrollBar();
    bar->setValue(bar->value() - (clear - top));
}

void ExamReportScreen::placePinnedTabs() {
    if (!analysis_ || !strip_ || !pinnedStrip_ || !analysis_->widget()) return;
    const QRect view = analysis_->viewport()->geometry();
    pinnedStrip_->setGeometry(view.left(), view.top(), view.width(), strip_->sizeHint().height());
    const bool past = analysis_->verticalScrollBar()->value() > strip_->mapTo(analysis_->widget(), QPoint(0, 0)).y();
    if (past != pinnedStrip_->isVisible()) pinnedStrip_->setVisible(past);
    if (past) pinnedStrip_->raise();
}

void ExamReportScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePinnedTabs();
}

QWidget* ExamReportScreen::buildDeclarationBar(const QString& declarationTime) {
    auto* bar = new RoundedBox(&AppTokens::surface, {}, 0, this);
    bar->setObjectName(QStringLiteral("declarationBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s20, Space::s12, Space::s20, Space::s16);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(line(QStringLiteral("Available after Declaration on "), textStyle(700, 12, &AppTokens::muted), bar));
    auto* when = line(declarationText(declarationTime), textStyle(700, 12, &AppTokens::ink), bar);
    when->setObjectName(QStringLiteral("declarationTime"));
    row->addWidget(when);
    row->addStretch(1);
    bar->setAccessibleName(QStringLiteral("Available after Declaration on ") + when->text());
    return bar;
}

// Every comparison card with the first-ranked report, or a note when there is none.
QWidget* ExamReportScreen::buildRankOneView(const ExamReport& report) {
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s12);
    scroll.area->setObjectName(QStringLiteral("vsRank1View"));
    if (!load_->rankOne()) {
        scroll.column->addWidget(rank_one_cards::unavailable(scroll.body));
    } else {
        const RankOneContent c = RankOneContent::from(report, *load_->rankOne());
        for (QWidget* card : {rank_one_cards::hero(c, scroll.body), rank_one_cards::topics(c, scroll.body), rank_one_cards::time(c, scroll.body),
                              rank_one_cards::behaviour(c, scroll.body), rank_one_cards::questions(c, scroll.body),
                              rank_one_cards::strategy(c, scroll.body)})
            if (card) scroll.column->addWidget(card);
    }
    scroll.column->addStretch(1);
    return scroll.area;
}

// The student's attempts across the mock's series, or a note when the mock belongs to none.
QWidget* ExamReportScreen::buildSeriesView() {
    const QString series = paper_.categoryId.value_or(QString());
    if (!series.isEmpty()) return new SeriesAnalyticsView(series, userExamId_, AppScope::find<ReportServices>(this), this);
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s12);
    scroll.area->setObjectName(QStringLiteral("seriesView"));
    QWidget* card = comingNextCard(QStringLiteral("Series Analytics unavailable"),
                                   QStringLiteral("This mock isn't tagged to a series category, so cross-mock trends can't be computed."), scroll.body);
    card->setObjectName(QStringLiteral("seriesUnavailable"));
    scroll.column->addWidget(card);
    scroll.column->addStretch(1);
    return scroll.area;
}

QWidget* ExamReportScreen::buildActionBar(const ExamReport& report) {
    const ExamReport copy = report;
    AnalysisActionBar::Actions actions;
    actions.errorBook = [this] { error_book_links::openSingleMock(this, paper_.categoryId.value_or(QString()), mockTitle(), userExamId_); };
    actions.bookmarkAll = [this] { startTask(QStringLiteral("ExamReportScreen.bookmarkAll"), bookmarkAll()); };
    actions.shareScore = [this, copy] {
        startTask(QStringLiteral("ExamReportScreen.share"),
                  ShareHelpers::shareOrCopy(this, action_bar_content::shareText(copy, paper_.examName.value_or(QString())), QString()));
    };
    actions.pdf = [this] { startTask(QStringLiteral("ExamReportScreen.pdf"), savePdf()); };
    actions.reviewAll = [this] { reviewAll(); };
    const qint64 wrong = report.incorrectAnswers.value_or(0);
    return new AnalysisActionBar(wrong, wrong, std::move(actions), this);
}

// The questions tab lies under "Your Analysis", below the score and the AI cards: switching to
// it alone changes nothing the student can see. So the analysis is shown and scrolled until the
// tab strip is at the top of the view, with the question rows under it, above the hint.
void ExamReportScreen::reviewAll() {
    if (!strip_) return;
    if (outer_) outer_->setCurrent(0);
    const int questions = strip_->labels().indexOf(QStringLiteral("Questions"));
    strip_->setCurrent(questions);
    // A student on the keyboard goes on from the tab into the rows, and sees where she is: a
    // press by the keys leaves them on the tab with its ring.
    if (QWidget* tab = strip_->tab(questions)) {
        if (KeyboardFocus::instance()->lastPressByKeys()) KeyboardFocus::moveTo(tab);
        else tab->setFocus(Qt::OtherFocusReason);
    }
    if (analysis_ && analysis_->widget()) {
        // The tab just shown is measured now, so the scroll range already holds it.
        if (QLayout* column = analysis_->widget()->layout()) column->activate();
        analysis_->verticalScrollBar()->setValue(strip_->mapTo(analysis_->widget(), QPoint(0, 0)).y());
    }
    timedToast(this, QStringLiteral("Tap any question row above to review it."), 2000);
}

QCoro::Task<void> ExamReportScreen::bookmarkAll() {
    // Every press is answered; one request at a time: a press while the first runs is told that
    // the bookmarking is under way, and its outcome follows.
    timedToast(this, QStringLiteral("Bookmarking your wrong answers…"), 1000);
    if (bookmarking_) co_return;
    bookmarking_ = true;
    QPointer<ExamReportScreen> self(this);
    auto task = ApiService().bulkBookmarkFromMock(userExamId_, QStringLiteral("wrong"));
    const std::optional<Json> counts = co_await std::move(task);
    if (!self) co_return;
    bookmarking_ = false;
    timedToast(this, action_bar_content::bookmarkResult(counts), 2000);
}

namespace {

// Makes the PDF in the app's private folder; the path, or empty when it could not be written.
QString makePdf(const AnalysisPdf& pdf, const QString& folder, const QString& title) {
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/mock_analysis_%1.pdf").arg(QDateTime::currentMSecsSinceEpoch());
    if (AnalysisPdf::write(pdf, path, title)) return path;
    QFile::remove(path);
    return QString();
}

}  // namespace

void ExamReportScreen::setPdfDestination(PdfDestination chooser) { PdfViewerScreen::setSaveDestination(std::move(chooser)); }

// The analysis is laid out here, painted into a private file off the UI thread, then shown in
// the in-app viewer, which can save a copy where the student chooses. The private file goes
// when the viewer closes.
QCoro::Task<void> ExamReportScreen::savePdf() {
    if (pdfBusy_ || !load_ || !load_->report()) co_return;
    pdfBusy_ = true;
    QPointer<ExamReportScreen> self(this);
    timedToast(this, QStringLiteral("Building your analysis PDF…"), 1000);
    const QString examName = paper_.examName.value_or(QString());
    const AnalysisPdf pdf = AnalysisPdf::layout(*load_->report(), examName,
                                                Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    const QString folder = AppSupportFolder::filePath(QStringLiteral("report_pdfs"));
    const QString title = (examName.isEmpty() ? QStringLiteral("Mock") : examName) + QStringLiteral(" · Analysis");
    // Qt renders text with fonts off the UI thread on every platform it supports.
    auto work = QtConcurrent::run([pdf, folder, title] { return makePdf(pdf, folder, title); });
    const QString made = co_await std::move(work);
    if (!self) {
        QFile::remove(made);
        co_return;
    }
    pdfBusy_ = false;
    if (made.isEmpty()) {
        timedToast(this, QStringLiteral("PDF generation failed: ") + QStringLiteral("the file could not be written"), 3000);
        co_return;
    }
    PdfViewerScreen::open(this, made, title,
                          {.saveName = action_bar_content::pdfFileName(examName), .removeOnClose = true, .notice = report_view_parts::toast});
}

void ExamReportScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
