#include "app/modules/solutions/view/solution_report_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/solutions/store/solution_report_rows.h"
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"

SolutionReportScreen::SolutionReportScreen(QList<solution_reports_model::SolutionReportsModel> rows, bool hasRows, QString filter,
                                           QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), hasRows_(hasRows), filter_(std::move(filter)) {
    setObjectName(QStringLiteral("SolutionReportScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    const QList<solution_reports_model::SolutionReportsModel> working = solution_report_rows::filtered(rows_, filter_);
    if (working.isEmpty()) {
        col->addWidget(buildEmptyPage());
        return;
    }
    review_ = new SharedSolutionScreen(solution_report_rows::reportBundle(working), 0, [this] { kit_host::maybePop(this); }, this);
    col->addWidget(review_);
    setFocusProxy(review_);
}

void SolutionReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (ingested_ || !hasRows_) return;
    ingested_ = true;
    // Bookmarked, wrong and marked rows join the daily review, whatever the filter shows.
    if (auto* services = AppScope::find<AttemptEngineServices>(this)) {
        QList<std::optional<solution_reports_model::SolutionReportsModel>> all;
        for (const auto& row : rows_) all << row;
        services->dailyReviewRecorder().ingestSolutionReport(all);
    }
}

QWidget* SolutionReportScreen::buildEmptyPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("SolutionReportEmpty"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    bar->setSpacing(10);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), page);
    back->setFocusPolicy(Qt::StrongFocus);
    connect(back, &QAbstractButton::clicked, this, [this] { kit_host::maybePop(this); });
    bar->addWidget(back);
    bar->addWidget(new KitText(QStringLiteral("Solutions Review"), [](const QObject* c) {
        TextStyle s = AppTokens::titleMd(c);
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, page), 1);
    col->addLayout(bar);
    col->addStretch(1);
    col->addWidget(new KitIconView(QStringLiteral("help_outline"), 48, &AppTokens::muted, page), 0, Qt::AlignHCenter);
    auto* heading = new KitText(QStringLiteral("No questions to review"), [](const QObject* c) {
        TextStyle s = AppTokens::titleMd(c);
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, page);
    heading->setAlignment(Qt::AlignCenter);
    col->addWidget(heading);
    auto* line = new KitText(solution_report_rows::emptyLine(filter_), [](const QObject* c) {
        TextStyle s = AppTokens::body(c);
        s.color = AppTokens::muted(c);
        return s;
    }, page);
    line->setObjectName(QStringLiteral("SolutionReportEmptyLine"));
    line->setAlignment(Qt::AlignCenter);
    col->addWidget(line);
    col->addStretch(2);
    back->setFocus(Qt::OtherFocusReason);
    return page;
}

void SolutionReportScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
