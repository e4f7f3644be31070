#include "app/modules/solutions/view/solution_master_report_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/solutions/store/mock_solution_rows.h"
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"

namespace {
namespace solution_master_report_detail {

// One status of the filter dialog; the current one is marked.
class StatusRow : public Tappable {
public:
    StatusRow(QString label, bool current, QWidget* dialog) : Tappable(dialog), label_(std::move(label)), current_(current), dialog_(dialog) {
        setFixedHeight(44);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(current_ ? label_ + QStringLiteral(", current") : label_);
    }

protected:
    void tap() override { kit_host::close(dialog_, label_); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (current_ || hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(current_ ? AppTokens::accentSoft(this) : AppTokens::surface2(this));
            p.drawRoundedRect(box, 10, 10);
        }
        p.setFont(AppTokens::base(this, current_ ? 800 : 600, 14).font);
        p.setPen(current_ ? AppTokens::accent(this) : AppTokens::ink(this));
        p.drawText(box.adjusted(14, 0, -14, 0), Qt::AlignVCenter | Qt::AlignLeft, label_);
        paintFocusRing(p, box, 10);
    }

private:
    QString label_;
    bool current_;
    QWidget* dialog_;
};

QWidget* filterDialog(const QString& current) {
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("MockSolutionFilter"));
    dialog->setAccessibleName(QStringLiteral("Filter"));
    dialog->setMinimumWidth(320);
    auto* col = new QVBoxLayout(dialog);
    col->setContentsMargins(12, 16, 12, 12);
    col->setSpacing(2);
    auto* title = sheet_parts::text(QStringLiteral("Filter"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 800); }, dialog);
    title->setContentsMargins(14, 0, 14, 8);
    col->addWidget(title);
    for (const QString& choice : mock_solution_rows::filterChoices())
        col->addWidget(new StatusRow(choice, choice == current || (current.isEmpty() && choice == QLatin1String("View all")), dialog));
    return dialog;
}

QCoro::Task<void> runFilterDialog(QPointer<SolutionMasterReportScreen> screen) {
    auto shown = kit_host::showDialog(screen, filterDialog(screen->filter()));
    const QVariant chosen = co_await std::move(shown);
    if (screen && chosen.isValid() && !chosen.toString().isEmpty()) screen->setFilter(chosen.toString());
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
    rebuild();
}

void SolutionMasterReportScreen::setFilter(const QString& filter) {
    filter_ = filter;
    rebuild();
}

void SolutionMasterReportScreen::openFilterDialog() {
    startTask(QStringLiteral("mock solution filter"), runFilterDialog(this));
}

void SolutionMasterReportScreen::rebuild() {
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    review_ = nullptr;
    const QList<mock_solution_rows::Question> listed = mock_solution_rows::listed(all_, filter_);
    if (listed.isEmpty()) {
        body_ = buildEmptyView();
    } else {
        review_ = new SharedSolutionScreen(mock_solution_rows::bundle(listed, userExamId_), 0, [this] { kit_host::maybePop(this); }, this);
        body_ = review_;
        setFocusProxy(review_);
    }
    column_->addWidget(body_);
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
    col->addSpacing(24);
    auto* message = new KitText(QStringLiteral("No filtered data available"), [](const QObject* c) {
        TextStyle s = AppTokens::body(c);
        s.color = AppTokens::muted(c);
        return s;
    }, page);
    message->setObjectName(QStringLiteral("MockSolutionEmptyMessage"));
    message->setAlignment(Qt::AlignCenter);
    col->addWidget(message);
    col->addStretch(1);
    // There is no question to move to: "Next" opens the filter, so another status is one step away.
    auto* pills = new QHBoxLayout;
    pills->setContentsMargins(16, 0, 16, 16);
    pills->addWidget(new PrevNextPill({QStringLiteral("Previous"), QStringLiteral("arrow_back"), true, false, false,
                                       [](const QObject* c) { return AppTokens::accent(c); }, {}}, page));
    pills->addStretch(1);
    pills->addWidget(new PrevNextPill({QStringLiteral("Next"), QStringLiteral("arrow_forward"), false, true, true,
                                       [](const QObject* c) { return AppTokens::accent(c); }, [this] { openFilterDialog(); }}, page));
    col->addLayout(pills);
    filter->setFocus(Qt::OtherFocusReason);
    return page;
}

void SolutionMasterReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (ingested_) return;
    ingested_ = true;
    // The whole attempt joins the daily review, whatever the filter lists.
    if (auto* services = AppScope::find<AttemptEngineServices>(this)) services->dailyReviewRecorder().ingestMasterReport(all_);
}

void SolutionMasterReportScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
