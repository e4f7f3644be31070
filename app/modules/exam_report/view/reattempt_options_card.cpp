/*
 * Shows the practice sets a report offers as chips, two a row, above a button that only raises a
 * toast. A tap runs retry(), which sets busy_ and starts run(); run() asks for a new attempt,
 * clears busy_ and then deals with the reply: a new attempt's id opens the test, a failure raises
 * a message. Each chip reads busy_ through a callback rather than keeping a copy, so one request
 * fades and blocks them all, and a change of busy_ has to be followed by update() on the chips.
 */
#include "app/modules/exam_report/view/reattempt_options_card.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/reattempt_options.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "app/helpers/wording.h"

namespace {

// One set: [icon  Label  (count)] in a bordered tile, faded while a request runs.
class ReAttemptChip : public Tappable {
public:
    ReAttemptChip(reattempt::Option option, std::function<void()> onTap, std::function<bool()> busy, QWidget* parent)
        : Tappable(parent), option_(std::move(option)), onTap_(std::move(onTap)), busy_(std::move(busy)) {
        setAccessibleName(QStringLiteral("%1, %2").arg(option_.label).arg(Wording::count(option_.count, QStringLiteral("question"))));
        setCursor(Qt::PointingHandCursor);
    }
    bool tappable() const override { return !busy_(); }
    // Adds up the same widths paintEvent() steps through, so the two must change together. A label
    // 80.4 wide and a count 13.2 wide give 80.4 + 13.2 + 16 for the icon + 14 for the pill = 123.6
    // before the Space gaps; the total is rounded up so nothing is cut.
    QSize sizeHint() const override {
        const QFontMetricsF label(labelFont()), count(countFont());
        return QSize(int(std::ceil(Space::s12 + 16 + Space::s6 + label.horizontalAdvance(option_.label) + Space::s8 +
                                   count.horizontalAdvance(QString::number(option_.count)) + 14 + Space::s12)),
                     38);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Fades the whole tile in one place; it goes back to 1.0 before the focus ring, which
        // stays at full strength while busy.
        p.setOpacity(busy_() ? 0.55 : 1.0);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor accent = AppTokens::accent(this);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(hovered() && !busy_() ? kit_color::at(accent, 0.06) : AppTokens::surface2(this));
        p.drawRoundedRect(box, 10, 10);
        double x = Space::s12;
        KitIcon::paint(p, QRectF(x, (height() - 16) / 2.0, 16, 16), option_.icon, accent, 16);
        x += 16 + Space::s6;
        p.setFont(labelFont());
        p.setPen(AppTokens::ink(this));
        const double labelWidth = QFontMetricsF(labelFont()).horizontalAdvance(option_.label);
        p.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, option_.label);
        x += labelWidth + Space::s8;
        const QString count = QString::number(option_.count);
        // 14 more than the digits leaves 7 at each side: digits 12 wide give a pill of 26. Half of
        // the height of 20 is the corner radius, so the ends are round.
        const QRectF pill(x, (height() - 20) / 2.0, QFontMetricsF(countFont()).horizontalAdvance(count) + 14, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(accent, 31 / 255.0));
        p.drawRoundedRect(pill, 10, 10);
        p.setFont(countFont());
        p.setPen(accent);
        p.drawText(pill, Qt::AlignCenter, count);
        p.setOpacity(1.0);
        paintFocusRing(p, box, 10);
    }

private:
    QFont labelFont() const { return AppTokens::base(this, 700, 12.5).font; }
    QFont countFont() const { return AppTokens::base(this, 800, 11).font; }
    reattempt::Option option_;
    std::function<void()> onTap_;
    std::function<bool()> busy_;
};

}  // namespace

ReAttemptOptionsCard::ReAttemptOptionsCard(const ExamReport& report, QString userExamId, TestExamPaperListModel paper, QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), paper_(std::move(paper)) {
    setObjectName(QStringLiteral("reAttemptCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new SectionCard(QStringLiteral("play_circle"), QStringLiteral("Re-Attempt Options"), QStringLiteral("Targeted practice sets"), this);
    outer->addWidget(card);
    // Two chips a row keeps the labels whole at the narrowest report width.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Space::s8);
    grid->setVerticalSpacing(Space::s8);
    const QList<reattempt::Option> options = reattempt::optionsFor(report);
    for (int i = 0; i < options.size(); ++i) {
        const reattempt::Option o = options[i];
        auto* chip = new ReAttemptChip(o, [this, o] { retry(o.label, o.filter); }, [this] { return busy_; }, card);
        chip->setObjectName(QStringLiteral("retry_") + o.filter);
        grid->addWidget(chip, i / 2, i % 2);
        // Links each chip to the one before it, so Tab follows the order of the options; the
        // schedule button joins at the end.
        if (!chips_.isEmpty()) setTabOrder(chips_.last(), chip);
        chips_ << chip;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    card->body()->addLayout(grid);
    // Reminders are not offered yet; the button says so rather than doing nothing.
    auto* schedule = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Schedule retake in 7 days"),
                                                QStringLiteral("notifications"),
                                                [this] { report_view_parts::soonToast(this, QStringLiteral("Schedule retake reminder")); }, 40, card);
    schedule->setObjectName(QStringLiteral("scheduleRetake"));
    schedule->setAccessibleName(QStringLiteral("Schedule retake in 7 days"));
    card->body()->addWidget(schedule);
    if (!chips_.isEmpty()) setTabOrder(chips_.last(), schedule);
}

// busy_ is set before the task starts, so a second tap during the request returns at the top. A
// plain bool tells nobody of its change, hence the explicit repaint.
void ReAttemptOptionsCard::retry(const QString& label, const QString& filter) {
    if (busy_) return;
    busy_ = true;
    for (QWidget* chip : chips_) chip->update();
    startTask(QStringLiteral("ReAttemptOptionsCard.retry"), run(label, filter));
}

// Takes both strings by value: retry() returns at the first wait, and references to its arguments
// could dangle by then.
QCoro::Task<void> ReAttemptOptionsCard::run(QString label, QString filter) {
    QPointer<ReAttemptOptionsCard> self(this);
    report_view_parts::timedToast(this, QStringLiteral("Preparing ") + label + QStringLiteral("…"), 1000);
    auto task = reattempt::retryFilter(userExamId_, filter);
    const std::optional<Json> result = co_await std::move(task);
    // The card may have been deleted while the request ran; no member may be touched before this.
    if (!self) co_return;
    // Cleared ahead of the branches below, so the chips come back whichever way the reply turns
    // out.
    busy_ = false;
    for (QWidget* chip : chips_) chip->update();
    if (result && !result->contains("error")) {
        const QString id = reattempt::newAttemptId(result);
        if (id.isEmpty()) co_return;
        kit_host::openRoute(this, QStringLiteral("practicemastertestExams"),
                            QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper_)},
                                       {QStringLiteral("userexamId"), id},
                                       {QStringLiteral("isPracticeExam"), true},
                                       {QStringLiteral("id"), paper_.sId.value_or(QString())},
                                       {QStringLiteral("type"), QStringLiteral("category")}});
        co_return;
    }
    // Reached with no reply at all or with one that holds "error"; the optional is passed whole,
    // so failureMessage() receives both cases.
    report_view_parts::toast(this, reattempt::failureMessage(result));
}
