/*
 * Shows one attempt's analytics as a column of folding sections over an action bar, and swaps that
 * column for a loading page while the shared reports store loads. The sections are built in the
 * constructor from the arguments; the toppers' rows wait for the first show, when the store is
 * looked up, connected and asked for the merit list. The store's signals then drive two separate
 * paths, one choosing the page and one refilling the table. Resizing across the legend's limit
 * replaces the overall section in place.
 */
#include "app/modules/test_report/view/test_report_details_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_report/mock_report.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_report/view/merit_table.h"
#include "app/modules/test_report/view/test_report_parts.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/report_loading_page.h"
#include "app/widgets/report_cards/report_sheet_page.h"
#include "app/widgets/rounded_box.h"

namespace {

// Wider than this, the ring's legend takes one row.
constexpr int kWideLegend = 600;
// The heading's share of the page's width.
constexpr double kTitleShare = 0.4;

}  // namespace

TestReportDetailsScreen::TestReportDetailsScreen(TestReportArgs args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("testReportDetailsScreen"));
    setAccessibleName(QStringLiteral("Detailed Analytics"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* body = new QWidget(this);
    pages_ = new QStackedLayout(body);
    loadingPage_ = new ReportLoadingPage(this, ReportLoadingPage::Indicator::ticks);
    pages_->addWidget(loadingPage_);

    auto* content = new ReportSheetPage(QStringLiteral("Detailed Analytics"), QStringLiteral("Back"), Space::s16, this,
                                       test_report_parts::pageLook(kTitleShare));
    connect(content, &ReportSheetPage::backRequested, this, [this] {
        // The arrow goes back one page, whereas Escape takes its way through leaveReport.
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    contentPage_ = content;
    auto* sections = new QWidget(content->body());
    sections_ = new QVBoxLayout(sections);
    sections_->setContentsMargins(0, 0, 0, 0);
    sections_->setSpacing(15);
    sections_->addWidget(test_report_parts::attemptSummary(args_, false, sections));
    sections_->addWidget(toppersSection(sections));
    // Must stand between the first two sections and the next two: its first run inserts at index
    // 2, which is the end of the layout at this point.
    placeOverview();
    sections_->addWidget(mock_report::report_row::newGuessSection(args_.report, sections));
    sections_->addWidget(mock_report::report_row::newAnswerEvolveSection(args_.report, sections));
    content->column()->addWidget(sections);
    content->column()->addStretch(1);
    // The width seen in the constructor is not yet the laid-out one, so the first real resize puts
    // the legend right through eventFilter.
    sections->installEventFilter(this);
    pages_->addWidget(contentPage_);
    pages_->setCurrentWidget(contentPage_);
    root->addWidget(body, 1);

    auto* bar = new ReportActionBar(args_.userExamId, args_.title, QString(),
                                    [this] { startTask(QStringLiteral("TestDetails.retake"), test_report_parts::retake(this, args_)); },
                                    kit_sheet_actions::reportBar(), QString(), QStringLiteral("Review answers"), this);
    bar->setObjectName(QStringLiteral("reportActionBar"));
    root->addWidget(bar);
}

bool TestReportDetailsScreen::showingLoading() const { return pages_->currentWidget() == loadingPage_; }

void TestReportDetailsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events repeat whenever the page reappears; the lookup, the connections and the request
    // belong to the first one only. If no store is found then, the content page stays as built.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (!store_) return;
    connect(store_, &ReportsCategoryStore::isLoadingChanged, this, &TestReportDetailsScreen::render);
    connect(store_, &ReportsCategoryStore::changed, this, [this](ReportsCategoryStore::Field field) {
        if (field == ReportsCategoryStore::Field::meritList) fillToppers();
    });
    fillToppers();
    render();
    // Asked for after the signals are connected, so a loading change or a list arriving during the
    // call is not missed. The fill and render before it take up what the store already holds.
    startTask(QStringLiteral("TestDetails.meritList"), store_->onMeritListApiCall(args_.examId));
}

void TestReportDetailsScreen::render() { pages_->setCurrentWidget(store_ && store_->isLoading() ? loadingPage_ : contentPage_); }

// The ring's section, again whenever the legend changes between one row and two; an open section
// stays open.
void TestReportDetailsScreen::placeOverview() {
    const int width = sections_->parentWidget()->width();
    // A width of exactly 600 still gives two rows, 601 gives one.
    wide_ = width > kWideLegend;
    bool open = false;
    int at = 2;
    if (overview_) {
        // The old section's index is read before the new one goes in, so the order of the sections
        // holds. deleteLater keeps the old one alive until control is back in the event loop, as
        // this can run inside a resize event.
        at = sections_->indexOf(overview_);
        if (auto* card = qobject_cast<CollapsibleInsightCard*>(overview_)) open = card->expanded();
        overview_->deleteLater();
    }
    overview_ = mock_report::report_row::newOverviewSection(args_.report, width, sections_->parentWidget());
    // Relies on a new section starting folded: one toggle then restores the open state.
    if (auto* card = qobject_cast<CollapsibleInsightCard*>(overview_); card && open) card->toggle();
    sections_->insertWidget(at, overview_);
}

bool TestReportDetailsScreen::eventFilter(QObject* watched, QEvent* event) {
    // Rebuilds only when the limit is crossed: with wide_ true, shrinking from 900 to 700 does
    // nothing and shrinking to 600 rebuilds. placeOverview updates wide_, so further resizes on
    // the same side are ignored.
    if (event->type() == QEvent::Resize && watched == sections_->parentWidget() &&
        (sections_->parentWidget()->width() > kWideLegend) != wide_)
        placeOverview();
    return QWidget::eventFilter(watched, event);
}

QWidget* TestReportDetailsScreen::toppersSection(QWidget* parent) {
    // Kept in toppers_ so that fillToppers can replace the rows without rebuilding the card around
    // them.
    toppers_ = new MeritTable;
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("workspace_premium");
    config.picture = QString::fromLatin1(test_report_parts::kAward);
    config.tintPicture = true;
    config.tileSide = test_report_parts::kAwardTile;
    config.title = QStringLiteral("Summit Scholars");
    config.subtitle = QStringLiteral("(Attempt 1)");
    auto* card = new CollapsibleInsightCard(config, toppers_, nullptr, parent);
    card->setObjectName(QStringLiteral("toppersSection"));
    card->setAccessibleName(config.title);
    return card;
}

// The heading row, then one row per entry of the store's merit list in the order received.
void TestReportDetailsScreen::fillToppers() { toppers_->setEntries(store_ ? store_->meritList() : QList<MeritListModel>()); }

void TestReportDetailsScreen::keyPressEvent(QKeyEvent* event) {
    // The system back leaves this page underneath the report categories.
    if (event->key() == Qt::Key_Escape) {
        test_report_parts::leaveReport(this, args_.isCustomTest());
        return;
    }
    QWidget::keyPressEvent(event);
}
