#include "app/modules/exam_report/view/exam_report_screen.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/exam_report_load.h"
#include "app/modules/exam_report/store/outcome_content.h"
#include "app/modules/exam_report/store/overview_content.h"
#include "app/modules/exam_report/store/rank_zone.h"
#include "app/modules/exam_report/store/score_hero_content.h"
#include "app/modules/exam_report/store/time_behaviour_content.h"
#include "app/modules/exam_report/store/topic_insights_content.h"
#include "app/modules/exam_report/view/outcome_cards.h"
#include "app/modules/exam_report/view/predicted_rank_views.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/modules/exam_report/view/score_hero_card.h"
#include "app/modules/exam_report/view/time_cards.h"
#include "app/modules/exam_report/view/topic_cards.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/report_tab_strip.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

using namespace report_view_parts;

namespace {

QWidget* appBar(QWidget* page, const QString& title) {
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

QWidget* hairline(QWidget* parent) {
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, parent);
    rule->setFixedHeight(1);
    return rule;
}

}  // namespace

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
    root_->addWidget(appBar(this, titleFor(paper_)));
    root_->addWidget(hairline(this));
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
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s12);
    reportPage_ = scroll.area;
    reportPage_->setObjectName(QStringLiteral("reportPage"));
    scroll.column->addWidget(new ScoreHeroCard(ScoreHeroContent::from(report, load_->rankOne(), rank_zone::labelFor(report.userRank)), scroll.body));

    addTabs(scroll.column, scroll.body, report);
    scroll.column->addStretch(1);
    pages_->addWidget(reportPage_);
    pages_->setCurrentWidget(reportPage_);

    if (report.isDeclaration.value_or(false)) {
        bottomBar_ = buildDeclarationBar(report.declarationTime.value_or(QString()));
        root_->addWidget(bottomBar_);
    }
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
    const OutcomeContent outcome = OutcomeContent::from(report);
    for (QWidget* card : {outcome_cards::negativeMarking(outcome, tabs.last()), outcome_cards::whatIfSimulator(outcome, tabs.last()),
                          outcome_cards::leaderboardContext(outcome, tabs.last()), outcome_cards::predictedNextScore(outcome, tabs.last())})
        if (card) overviewColumn->addWidget(card);
    const TopicInsightsContent topics = TopicInsightsContent::from(report);
    QVBoxLayout* topicsColumn = addTab(QStringLiteral("Topics"), QStringLiteral("topicsTab"));
    topicsColumn->addWidget(topic_cards::topicInsights(topics, tabs.last()));
    for (QWidget* card : {topic_cards::strengthSpotlight(topics, tabs.last()), topic_cards::weaknessSpotlight(topics, tabs.last())})
        if (card) topicsColumn->addWidget(card);

    const TimeBehaviourContent time = TimeBehaviourContent::from(report, load_->rankOne());
    QVBoxLayout* timeColumn = addTab(QStringLiteral("Time"), QStringLiteral("timeTab"));
    for (QWidget* card : {time_cards::timeSummary(time, tabs.last()), time_cards::behaviouralTags(time, tabs.last()),
                          time_cards::timeBreakdown(time, tabs.last())})
        if (card) timeColumn->addWidget(card);
    QVBoxLayout* strategyColumn = addTab(QStringLiteral("Strategy"), QStringLiteral("strategyTab"));
    strategyColumn->addWidget(time_cards::guessIntelligence(time, tabs.last()));
    strategyColumn->addWidget(time_cards::answerChangePattern(time, tabs.last()));

    auto* strip = new ReportTabStrip(labels, body);
    strip->setObjectName(QStringLiteral("innerTabs"));
    column->addWidget(strip);
    for (QWidget* tab : tabs) column->addWidget(tab);
    const auto show = [tabs](int index) {
        for (int i = 0; i < tabs.size(); ++i) tabs[i]->setVisible(i == index);
    };
    show(0);
    connect(strip, &ReportTabStrip::currentChanged, this, show);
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

void ExamReportScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
