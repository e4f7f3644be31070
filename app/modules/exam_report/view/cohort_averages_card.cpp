/*
 * Puts up a spinner card at once and swaps it for a card of topic rows when the cohort's figures
 * arrive. The constructor starts load(), which waits for the service, turns the report and the
 * answer into CohortAveragesContent, then either builds one row per topic or hides the whole
 * widget. shown_ holds the card on display, so load() knows what to remove before it adds the next
 * one.
 */
#include "app/modules/exam_report/view/cohort_averages_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/cohort_averages_content.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/services/report_services/report_services.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/tint_pill.h"

using namespace report_view_parts;

namespace {

// Fixed colours with full alpha, not theme tokens: they stay the same whatever the theme.
const QColor kAveragesGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kAveragesRed = QColor::fromRgba(0xFFF44336);

// Two thin bars side by side, the student's in accent and the cohort's in muted, their widths
// in the ratio of the two values:  [=========][======]
class AveragesPairBar : public QWidget {
public:
    AveragesPairBar(int yours, int cohort, QWidget* parent) : QWidget(parent), yours_(yours), cohort_(cohort) { setFixedHeight(6); }

protected:
    // The room left after the gap is split by each value's share of the sum: with 200 px of room,
    // 60 against 40 gives 120 and 80. The sum is the divisor, so at least one value must be above
    // zero.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double gap = Space::s4;
        // Narrower than the gap, the widget would otherwise get bars of negative width.
        const double room = std::max(0.0, width() - gap);
        const double first = room * yours_ / double(yours_ + cohort_);
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(QRectF(0, 0, first, height()), 3, 3);
        p.setBrush(AppTokens::muted(this));
        p.drawRoundedRect(QRectF(first + gap, 0, room - first, height()), 3, 3);
    }

private:
    int yours_, cohort_;
};

QWidget* averagesRow(const CohortAveragesContent::Row& r, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("cohortRow"));
    // The three-argument arg() fills all places in one pass, so a "%2" inside a topic's name stays
    // as it is.
    row->setAccessibleName(QStringLiteral("%1: you %2, cohort %3").arg(r.topic, r.yours, r.cohort));
    auto* col = new QVBoxLayout(row);
    col->setContentsMargins(0, Space::s4, 0, Space::s4);
    col->setSpacing(Space::s6);
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s8);
    first->addWidget(line(r.topic, textStyle(700, 13, &AppTokens::ink), row), 1);
    auto* yours = line(r.yours, textStyle(700, 12.5, &AppTokens::accent), row);
    yours->setObjectName(QStringLiteral("cohortYours"));
    first->addWidget(yours);
    auto* cohort = line(r.cohort, textStyle(700, 12.5, &AppTokens::muted), row);
    cohort->setObjectName(QStringLiteral("cohortAverage"));
    first->addWidget(cohort);
    // The pill and the bar below need an answered topic; without one the row is only its name and
    // the two figures.
    if (r.answered) {
        auto* delta = new TintPill(r.delta, r.ahead ? kAveragesGreen : kAveragesRed, TintPill::Style{11, 800, 0.12, 0.0}, row);
        delta->setObjectName(QStringLiteral("cohortDelta"));
        first->addWidget(delta);
    }
    col->addLayout(first);
    if (r.answered) col->addWidget(new AveragesPairBar(r.yourBar, r.cohortBar, row));
    return row;
}

}  // namespace

CohortAveragesCard::CohortAveragesCard(ExamReport report, QString userExamId, ReportServices* services, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), userExamId_(std::move(userExamId)), services_(services) {
    setObjectName(QStringLiteral("cohortAveragesCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    showLoading();
    // Comes after showLoading() because load() starts running at the call: without services it
    // reaches its end before the constructor does, and must find the spinner card in shown_.
    startTask(QStringLiteral("CohortAveragesCard.load"), load());
}

void CohortAveragesCard::showLoading() {
    auto* card = new SectionCard(QStringLiteral("groups"), QStringLiteral("vs Cohort Average"), QString(), this);
    auto* spinner = new KitSpinner(20, 2.5, &AppTokens::accent, card);
    spinner->setAccessibleName(QStringLiteral("Loading cohort averages"));
    card->body()->addWidget(spinner, 0, Qt::AlignHCenter);
    layout()->addWidget(card);
    shown_ = card;
}

QCoro::Task<void> CohortAveragesCard::load() {
    QPointer<CohortAveragesCard> self(this);
    std::optional<cohort_insights::CohortInsights> insights;
    if (services_) {
        auto task = services_->cohort().get(userExamId_);
        insights = co_await std::move(task);
        // The card may have been destroyed during the wait; no member may be touched before this
        // check.
        if (!self) co_return;
    }
    loading_ = false;
    // Deleted at once, not later, so the spinner card has left the layout before the new card
    // enters it.
    delete shown_;
    shown_ = nullptr;
    const CohortAveragesContent content = CohortAveragesContent::from(report_, insights);
    if (content.hidden) {
        hide();
        co_return;
    }
    auto* card = new SectionCard(QStringLiteral("groups"), QStringLiteral("vs Cohort Average"), content.subtitle, this);
    for (const auto& r : content.rows) card->body()->addWidget(averagesRow(r, card));
    layout()->addWidget(card);
    shown_ = card;
}
