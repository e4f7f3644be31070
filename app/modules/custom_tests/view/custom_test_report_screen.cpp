/*
 * Shows the result of one custom attempt and leads on to its solutions, its detailed figures, a
 * practice retake or back out. The constructor builds the whole page from the report it is given,
 * so only the solutions are fetched from here, and only on request. Two sources can cover the page
 * with a spinner: its own solutions load and the reports store's loads, and both pass through
 * setLoading so that the spinner stays until neither is running. The asynchronous steps are static
 * coroutines that take their ids by value and the page as a QPointer, because the user may close
 * the page while they wait.
 */
#include "app/modules/custom_tests/view/custom_test_report_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/store/custom_attempt_adapter.h"
#include "app/modules/custom_tests/store/custom_exam_session.h"
#include "app/modules/custom_tests/store/custom_report_text.h"
#include "app/modules/custom_tests/store/custom_tests_log.h"
#include "app/modules/custom_tests/view/custom_result_card.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/shell/navigator.h"
#include "app/core/app_scope.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/sheet_parts.h"

// Touches no page state, so both the "Solutions" button and the action bar can use it. The id
// comes by value because a coroutine keeps a copy of its parameters, where a reference could
// dangle once it suspends.
QCoro::Task<QVariant> CustomTestReportScreen::solutionRows(QString userExamId) {
    QList<CustomTestSolutionReportsModel> rows;
    try {
        ApiService api;
        auto get = api.solutionReportByCustomTestExam(userExamId);
        // The assignment runs only after the call has completed, so an exception leaves rows
        // empty; the error is logged and the caller receives an empty list instead of a throw.
        rows = co_await std::move(get);
    } catch (const std::exception& e) {
        qCDebug(lcCustomTests).noquote() << "Error fetching solutionreport: " << e.what();
    }
    co_return QVariant::fromValue(custom_attempt_adapter::toSolutionReportList(rows));
}

// Fills column_ in a fixed order: the title bar at index 0, the content at 1 and the action bar at
// 2. setLoading inserts the spinner at index 1 and relies on this order. The arguments are moved
// into the members, so the body must read title_ and the other members and not the parameters.
CustomTestReportScreen::CustomTestReportScreen(std::optional<CustomTestReportByCategoryModel> report, QString title, QString userExamId,
                                               QString examId, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), title_(std::move(title)), userExamId_(std::move(userExamId)), examId_(std::move(examId)) {
    setObjectName(QStringLiteral("CustomTestReportScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    bar->addWidget(new custom_view_parts::RoundIconButton(QStringLiteral("arrow_back_ios_new"), QStringLiteral("Back"),
                                                          [this] { goBack(); }, this, 40));
    bar->addWidget(custom_view_parts::text(QStringLiteral("Analysis & Solutions"), custom_view_parts::boldRole(17), this), 1);
    column_->addLayout(bar);

    auto* content = new QWidget(this);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(16, 8, 16, 8);
    // The result and its buttons keep to the page's column on a very wide window.
    ColumnSides::keep(content, 16);
    col->setSpacing(10);
    // The result card: the test, the attempt, the marks and the percentage.
    col->addWidget(new CustomResultCard({title_, custom_report_text::attemptLine(report_),
                                         custom_report_text::marks(report_) + QStringLiteral("/") + custom_report_text::total(report_),
                                         custom_report_text::percentage(report_) + QStringLiteral("%")},
                                        content));
    auto* row = new QHBoxLayout;
    auto* solutions = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Solutions"), QStringLiteral("menu_book"),
                                                 [this] { openSolutions(); }, 48, content);
    solutions->setObjectName(QStringLiteral("CustomReportSolutions"));
    auto* details = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Detailed Analytics"), QStringLiteral("insights"),
                                               [this] { openDetails(); }, 48, content);
    row->addWidget(solutions, 1);
    row->addWidget(details, 1);
    col->addLayout(row);
    col->addStretch(1);
    column_->addWidget(content, 1);
    // Only this middle part is hidden while loading; the back arrow and the action bar stay in
    // place.
    content_ = content;

    report_action_bar::ReportBarActions actions;
    // Captures nothing, so the bar may call it without depending on this page still being alive.
    actions.solutionReport = [](QString id) { return solutionRows(id); };
    column_->addWidget(new ReportActionBar(userExamId_, title_, QStringLiteral("Custom"), [this] { retake(); }, actions, QString(),
                                           QStringLiteral("Review answers"), this));
}

void CustomTestReportScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// The lookup is repeated on each show until a store is found; after that the early return keeps
// the signal from being connected twice.
void CustomTestReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (store_) return;
    // The reports store's loads (the action bar's among them) cover the page while they run.
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        // Passing loading_ back in leaves this page's own flag as it is and only works out again
        // whether the spinner is due, now with the store's new state. The call after it covers a
        // store that was already loading before the connection existed.
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { setLoading(loading_); });
        setLoading(loading_);
    }
}

// Back, like the arrow, leaves for the page the test was started from (a module's hub, a test
// list, the question bank home), with the finished attempt's page the timed test leaves under its
// report: back into a submitted attempt leads nowhere, and a question bank home pushed over this
// page would only lead back here. With nothing but that attempt below, it goes on to the question
// bank home above this page.
void CustomTestReportScreen::goBack() {
    Navigator* nav = Navigator::of(this);
    if (nav && nav->topPage() == this) {
        const QStringList routes = nav->routeNames();
        // Starts at the page just below this one and steps down past attempt pages. With the
        // routes home, list, attempt, report, the opener starts at 2, moves to 1 (the list), and 4
        // - 1 - 1 = 2 pops leave the list on top.
        int opener = int(routes.size()) - 2;
        while (opener >= 0 && routes[opener] == custom_tests::examRoute()) --opener;
        if (opener >= 0) {
            // The number of pops is worked out once, from the copied route list, so the shrinking
            // stack does not change it.
            for (int pops = int(routes.size()) - 1 - opener; pops > 0; --pops) nav->pop();
            return;
        }
    }
    // Reached without a navigator, when another page lies on top, or when opener has run down to
    // -1 because nothing but attempt pages lie below.
    kit_host::openRoute(this, QStringLiteral("testcategory"));
}

void CustomTestReportScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Either source is enough. If this page's load ends while the store is still busy, the result
// stays true and the spinner remains.
bool CustomTestReportScreen::showsLoading() const { return loading_ || (store_ && store_->isLoading()); }

// Can be called repeatedly with the same value: a spinner is made only when none exists and
// removed only when one does. loading_ must be set first, since showsLoading reads it.
void CustomTestReportScreen::setLoading(bool own) {
    loading_ = own;
    const bool on = showsLoading();
    if (content_) content_->setVisible(!on);
    if (on && !spinner_) {
        spinner_ = custom_view_parts::loadingView(this);
        // Index 1 is the slot between the title bar and the hidden content, and the stretch of 1
        // gives the spinner the height the content gave up.
        column_->insertWidget(1, spinner_, 1);
    } else if (!on && spinner_) {
        // The widget lives on until the event loop deletes it, so the pointer is cleared by hand;
        // otherwise a load starting before then would find the old spinner and make no new one.
        spinner_->deleteLater();
        spinner_ = nullptr;
    }
}

void CustomTestReportScreen::openSolutions() {
    // Checks this page's own flag only, so a second call during the load is dropped, while a load
    // of the store's does not block it.
    if (loading_) return;
    setLoading(true);
    startTask(QStringLiteral("custom report solutions"), loadSolutions(this, userExamId_));
}

QCoro::Task<void> CustomTestReportScreen::loadSolutions(QPointer<CustomTestReportScreen> self, QString userExamId) {
    auto rows = solutionRows(userExamId);
    const QVariant value = co_await std::move(rows);
    // The page may have been closed during the wait, and from here on nothing may touch it if so.
    if (!self) co_return;
    // The cover is lifted before the new page opens, so that coming back finds the result and not
    // a spinner. A failed fetch gets here too, as solutionRows turns it into an empty list.
    self->setLoading(false);
    kit_host::openRoute(self, QStringLiteral("solutionreport"),
                        QVariantMap{{QStringLiteral("solutionReport"), value},
                                    {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                    {QStringLiteral("userExamId"), userExamId}});
}

// A missing report travels as an invalid QVariant, which keeps "no report" distinct from a report
// with empty fields.
void CustomTestReportScreen::openDetails() {
    kit_host::openRoute(this, custom_tests::reportDetailsRoute(),
                        QVariantMap{{QStringLiteral("report"), report_ ? QVariant::fromValue(*report_) : QVariant()},
                                    {QStringLiteral("title"), title_},
                                    {QStringLiteral("userexamId"), userExamId_},
                                    {QStringLiteral("examId"), examId_}});
}

void CustomTestReportScreen::retake() { startTask(QStringLiteral("custom retake"), retakeFrom(this, examId_, title_)); }

QCoro::Task<void> CustomTestReportScreen::retakeFrom(QPointer<QWidget> self, QString examId, QString title) {
    // Started as a task of its own and not awaited, so the retake is set up while the message is
    // showing.
    startTask(QStringLiteral("custom retake toast"),
              BottomToast::showBottomToastOverlay(AppTokens::accent(self), self, QStringLiteral("Setting up practice attempt\u2026")));
    auto open = attempt_engine::retakeAndOpen(self, examId, title, RetakeKind::custom, examId);
    const bool ok = co_await std::move(open);
    // A successful retake needs no further message, and without the page there is nothing to show
    // one on.
    if (!self || ok) co_return;
    startTask(QStringLiteral("custom retake toast"),
              BottomToast::showBottomToastOverlay(AppTokens::danger(self), self,
                                                  QStringLiteral("Could not start practice attempt \u2014 please try again.")));
}
