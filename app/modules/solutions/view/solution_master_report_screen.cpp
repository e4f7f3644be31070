/*
 * Flattens one attempt's topic groups into a list and shows the questions that pass the current
 * filter. The full list and the filter are the state; `rebuild` derives the body from them, either
 * the shared review or the empty page. The constructor and `setFilter` both end in `rebuild`, and
 * the filter dialog comes back through `setFilter`. On the first show the full list goes to the
 * daily review, and later bookmark changes follow one at a time.
 */
#include "app/modules/solutions/view/solution_master_report_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/solutions/store/mock_solution_rows.h"
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/widgets/attempt/attempt_prev_next_fab.h"
#include "app/widgets/filter_sheets.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/status_strip.h"

namespace {
namespace solution_master_report_detail {

// The screen is held in a guarded pointer because it may be destroyed while the filter window is
// open; the choice is then dropped.
QCoro::Task<void> runFilterDialog(QPointer<SolutionMasterReportScreen> screen) {
    // The kit's filter window, the applied status marked; a dismissal keeps the filter.
    auto shown = CustomBottomSheetWindow::show(screen, mock_solution_rows::filterChoices(), screen->filter());
    const std::optional<QString> chosen = co_await std::move(shown);
    // An empty choice counts as no choice, so the filter and the body stay as they are.
    if (screen && chosen && !chosen->isEmpty()) screen->setFilter(*chosen);
}

}  // namespace solution_master_report_detail
}  // namespace

using namespace solution_master_report_detail;

SolutionMasterReportScreen::SolutionMasterReportScreen(QList<MasterSolutionReportsModel> groups, QString filter, QString userExamId,
                                                       QWidget* parent)
    : QWidget(parent), all_(mock_solution_rows::flatten(groups)), filter_(std::move(filter)), userExamId_(std::move(userExamId)) {
    setObjectName(QStringLiteral("SolutionMasterReportScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Comes last because it adds to the column and reads the list and the filter set above.
    rebuild();
}

void SolutionMasterReportScreen::setFilter(const QString& filter) {
    filter_ = filter;
    rebuild();
}

void SolutionMasterReportScreen::openFilterDialog() {
    startTask(QStringLiteral("mock solution filter"), runFilterDialog(this));
}

// Replaces the whole body. `body_` is assigned again in both branches, so it doesn't keep pointing
// at the widget about to be deleted.
void SolutionMasterReportScreen::rebuild() {
    if (body_) {
        // The old body is hidden at once but deleted later, since the call can start from
        // something inside it, such as the empty page's filter button.
        body_->hide();
        body_->deleteLater();
    }
    // The old review goes away with the body, so the pointer is cleared first and stays null while
    // the empty page is shown.
    review_ = nullptr;
    const QList<mock_solution_rows::Question> listed = mock_solution_rows::listed(all_, filter_);
    if (listed.isEmpty()) {
        body_ = buildEmptyView();
    } else {
        // The review starts at index 0, the first question the filter kept, not the first of the
        // attempt.
        review_ = new SharedSolutionScreen(mock_solution_rows::bundle(listed, userExamId_), 0, [this] { kit_host::maybePop(this); }, this);
        // A bookmark made or removed here joins or leaves the daily review's bookmarks.
        connect(review_, &SharedSolutionScreen::bookmarkSaved, this, [this](const QString& questionId, bool bookmarked) {
            auto* services = AppScope::find<AttemptEngineServices>(this);
            if (!services) return;
            // Looks in the full list because the recorder takes the attempt's own question model,
            // not the bundle's. The return stops at the first match, and an id found nowhere
            // records nothing.
            for (const auto& q : all_)
                if (q.questionId.value_or(QString()) == questionId) return services->dailyReviewRecorder().bookmarkToggleMaster(q, bookmarked);
        });
        body_ = review_;
        // Focus given to this screen passes to the review, so its question and scrolling keys work
        // without a click.
        setFocusProxy(review_);
    }
    column_->addWidget(body_);
    // After a filter change this screen is already visible, and a child added then has to be shown
    // explicitly to appear at once.
    body_->show();
}

QWidget* SolutionMasterReportScreen::buildEmptyView() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("MockSolutionEmpty"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), page);
    back->setFocusPolicy(Qt::StrongFocus);
    connect(back, &QAbstractButton::clicked, this, [this] { kit_host::maybePop(this); });
    bar->addWidget(back);
    bar->addStretch(1);
    auto* filter = new IconButton(QStringLiteral("filter_list"), &AppTokens::ink, QStringLiteral("Filter"), page);
    filter->setObjectName(QStringLiteral("MockSolutionFilterButton"));
    filter->setFocusPolicy(Qt::StrongFocus);
    connect(filter, &QAbstractButton::clicked, this, [this] { openFilterDialog(); });
    bar->addWidget(filter);
    col->addLayout(bar);
    // The page's body scrolls, the message centred at its top.
    const PageScroll body = PageScroll::make(page, QMargins(16, 24, 16, 16), 0);
    auto* message = new KitText(QStringLiteral("No filtered data available"), [](const QObject* c) {
        TextStyle s = AppTokens::body(c);
        s.color = AppTokens::muted(c);
        return s;
    }, body.body);
    message->setObjectName(QStringLiteral("MockSolutionEmptyMessage"));
    message->setAlignment(Qt::AlignCenter);
    body.column->addWidget(message);
    body.column->addStretch(1);
    col->addWidget(body.area, 1);
    // The round previous / next float over the page as they do over a question. There is no
    // question to move to: "Next" opens the filter, so another status is one step away.
    previousFab_ = new AttemptPrevNextFab(true, false, QString(), {}, page);
    nextFab_ = new AttemptPrevNextFab(false, true, QStringLiteral("Choose another status"), [this] { openFilterDialog(); }, page);
    for (AttemptPrevNextFab* fab : {previousFab_.data(), nextFab_.data()}) FloatingClearance::track(fab, FloatingClearance::Room::column);
    // A guarded pointer: once a rebuild has deleted the page it turns null, and the comparison in
    // `eventFilter` no longer matches.
    emptyPage_ = page;
    page->installEventFilter(this);
    // The filter is the way on from an empty list, so it starts with the keyboard focus.
    filter->setFocus(Qt::OtherFocusReason);
    return page;
}

bool SolutionMasterReportScreen::eventFilter(QObject* watched, QEvent* event) {
    // The buttons float outside the page's layout, so they are placed again at each of its
    // resizes. The event is passed on, not swallowed, so the page still lays itself out.
    if (watched == emptyPage_ && event->type() == QEvent::Resize) placeFabs();
    return QWidget::eventFilter(watched, event);
}

void SolutionMasterReportScreen::placeFabs() {
    AttemptPrevNextFab::placeOver(emptyPage_, {previousFab_.data(), nextFab_.data()});
}

void SolutionMasterReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the screen is hidden and shown, so the flag keeps the
    // attempt from being handed over twice.
    if (ingested_) return;
    ingested_ = true;
    // The whole attempt joins the daily review, whatever the filter lists.
    if (auto* services = AppScope::find<AttemptEngineServices>(this)) services->dailyReviewRecorder().ingestMasterReport(all_);
}

void SolutionMasterReportScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is looked up at each paint, so a repaint after a theme change uses the new
    // background.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
