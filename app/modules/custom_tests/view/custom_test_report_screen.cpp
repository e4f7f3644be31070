#include "app/modules/custom_tests/view/custom_test_report_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/store/custom_attempt_adapter.h"
#include "app/modules/custom_tests/store/custom_exam_session.h"
#include "app/modules/custom_tests/store/custom_report_text.h"
#include "app/modules/custom_tests/store/custom_tests_log.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/sheet_parts.h"

QCoro::Task<QVariant> CustomTestReportScreen::solutionRows(QString userExamId) {
    QList<CustomTestSolutionReportsModel> rows;
    try {
        ApiService api;
        auto get = api.solutionReportByCustomTestExam(userExamId);
        rows = co_await std::move(get);
    } catch (const std::exception& e) {
        qCDebug(lcCustomTests).noquote() << "Error fetching solutionreport: " << e.what();
    }
    co_return QVariant::fromValue(custom_attempt_adapter::toSolutionReportList(rows));
}

CustomTestReportScreen::CustomTestReportScreen(std::optional<CustomTestReportByCategoryModel> report, QString title, QString userExamId,
                                               QString examId, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), title_(std::move(title)), userExamId_(std::move(userExamId)), examId_(std::move(examId)) {
    setObjectName(QStringLiteral("CustomTestReportScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    bar->addWidget(new custom_view_parts::RoundIconButton(QStringLiteral("arrow_back_ios_new"), QStringLiteral("Back"),
                                                          [this] { kit_host::openRoute(this, QStringLiteral("testcategory")); }, this, 40));
    bar->addWidget(custom_view_parts::text(QStringLiteral("Analysis & Solutions"), custom_view_parts::boldRole(17), this), 1);
    column_->addLayout(bar);

    auto* content = new QWidget(this);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(16, 8, 16, 8);
    col->setSpacing(10);
    // The result card: the test, the attempt, the marks and the percentage.
    auto* card = new custom_view_parts::CardBox(content);
    auto* cardCol = new QVBoxLayout(card);
    cardCol->setContentsMargins(16, 14, 16, 14);
    cardCol->addWidget(custom_view_parts::text(title_, custom_view_parts::titleRole(), card));
    cardCol->addWidget(custom_view_parts::text(custom_report_text::attemptLine(report_), custom_view_parts::captionRole(), card));
    auto* marks = custom_view_parts::text(QStringLiteral("My Marks  ") + custom_report_text::marks(report_) + QStringLiteral("/") +
                                              custom_report_text::total(report_),
                                          custom_view_parts::boldRole(16), card);
    marks->setObjectName(QStringLiteral("CustomReportMarks"));
    // The score is what the page is for: a screen reader reads it as it is shown.
    marks->setAccessibleName(marks->text());
    cardCol->addWidget(marks);
    auto* percent = custom_view_parts::text(QStringLiteral("My Percentage  ") + custom_report_text::percentage(report_) + QStringLiteral("%"),
                                            custom_view_parts::boldRole(16), card);
    percent->setObjectName(QStringLiteral("CustomReportPercentage"));
    percent->setAccessibleName(percent->text());
    cardCol->addWidget(percent);
    col->addWidget(card);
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
    content_ = content;

    report_action_bar::ReportBarActions actions;
    actions.solutionReport = [](QString id) { return solutionRows(id); };
    column_->addWidget(new ReportActionBar(userExamId_, title_, QStringLiteral("Custom"), [this] { retake(); }, actions, QString(),
                                           QStringLiteral("Review answers"), this));
}

void CustomTestReportScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void CustomTestReportScreen::setLoading(bool on) {
    loading_ = on;
    if (content_) content_->setVisible(!on);
    if (on && !spinner_) {
        spinner_ = custom_view_parts::loadingView(this);
        column_->insertWidget(1, spinner_, 1);
    } else if (!on && spinner_) {
        spinner_->deleteLater();
    }
}

void CustomTestReportScreen::openSolutions() {
    if (loading_) return;
    setLoading(true);
    startTask(QStringLiteral("custom report solutions"), loadSolutions(this, userExamId_));
}

QCoro::Task<void> CustomTestReportScreen::loadSolutions(QPointer<CustomTestReportScreen> self, QString userExamId) {
    auto rows = solutionRows(userExamId);
    const QVariant value = co_await std::move(rows);
    if (!self) co_return;
    self->setLoading(false);
    kit_host::openRoute(self, QStringLiteral("solutionreport"),
                        QVariantMap{{QStringLiteral("solutionReport"), value},
                                    {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                    {QStringLiteral("userExamId"), userExamId}});
}

void CustomTestReportScreen::openDetails() {
    kit_host::openRoute(this, custom_tests::reportDetailsRoute(),
                        QVariantMap{{QStringLiteral("report"), report_ ? QVariant::fromValue(*report_) : QVariant()},
                                    {QStringLiteral("title"), title_},
                                    {QStringLiteral("userexamId"), userExamId_},
                                    {QStringLiteral("examId"), examId_}});
}

void CustomTestReportScreen::retake() { startTask(QStringLiteral("custom retake"), retakeFrom(this, examId_, title_)); }

QCoro::Task<void> CustomTestReportScreen::retakeFrom(QPointer<QWidget> self, QString examId, QString title) {
    startTask(QStringLiteral("custom retake toast"),
              BottomToast::showBottomToastOverlay(AppTokens::accent(self), self, QStringLiteral("Setting up practice attempt\u2026")));
    auto open = attempt_engine::retakeAndOpen(self, examId, title, RetakeKind::custom, examId);
    const bool ok = co_await std::move(open);
    if (!self || ok) co_return;
    startTask(QStringLiteral("custom retake toast"),
              BottomToast::showBottomToastOverlay(AppTokens::danger(self), self,
                                                  QStringLiteral("Could not start practice attempt \u2014 please try again.")));
}
