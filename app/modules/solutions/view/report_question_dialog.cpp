/*
 * Builds the report form, sends the chosen reason and typed text through the sender it was given,
 * and hands the caller a yes or no. Each chip asks the dialog whether it is the chosen one, so the
 * choice is held in one place. Sending runs as a coroutine that may outlive the dialog, so it
 * checks that the dialog still exists before touching it again. Success closes the dialog with
 * true, while failure leaves it open with an error line.
 */
#include "app/modules/solutions/view/report_question_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/question_actions_text.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace report_question_dialog_detail {

// One reason, chosen like a radio button.
class ReasonChip : public Tappable {
public:
    // The chip keeps no selected state of its own: `chosen` is asked at every paint, so the owner
    // must repaint the chips when the choice changes. The width is the label's width plus 28,
    // which leaves 14 pixels on each side of the centred text.
    ReasonChip(QString label, std::function<bool()> chosen, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), chosen_(std::move(chosen)), onTap_(std::move(onTap)) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label_);
        setCheckable(true);
        setFixedSize(QFontMetrics(font()).horizontalAdvance(label_) + 28, 32);
    }

protected:
    // Hides QWidget::font() so that the constructor's measuring and the painting use the same
    // font; if they differed, the label would no longer fit the fixed width.
    QFont font() const { return AppTokens::base(this, 600, 12.5).font; }
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        const bool on = chosen_ && chosen_();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(on ? AppTokens::accent(this) : AppTokens::border(this), 1));
        p.setBrush(on ? AppTokens::accentSoft(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setFont(font());
        p.setPen(on ? AppTokens::accent(this) : AppTokens::ink2(this));
        p.drawText(box, Qt::AlignCenter, label_);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    QString label_;
    std::function<bool()> chosen_;
    std::function<void()> onTap_;
};

}  // namespace report_question_dialog_detail
}  // namespace

using namespace report_question_dialog_detail;

// The first listed reason is chosen from the start, so a report can be sent without touching the
// chips. The list of reasons must not be empty, because first() needs an element.
ReportQuestionDialog::ReportQuestionDialog(Sender sender, QWidget* parent)
    : QWidget(parent), sender_(std::move(sender)), reason_(question_actions_text::reportReasons().first().value) {
    setObjectName(QStringLiteral("ReportQuestionDialog"));
    setAccessibleName(QStringLiteral("Report this question"));
    setMinimumWidth(420);
    auto* col = new QVBoxLayout(this);
    // The side margins of 20 add up to the 40 taken off when the height of the chip rows is worked
    // out below: 420 - 40 = 380 pixels for the chips. Change them together.
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(12);
    col->addWidget(sheet_parts::text(QStringLiteral("Report this question"),
                                     [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 800); }, this));
    auto* flow = new mcq_pallet::FlowBox(8, 8, this);
    for (const question_actions_text::ReportReason& reason : question_actions_text::reportReasons()) {
        const QString value = reason.value;
        // `value` is captured by copy because the callbacks run long after the loop variable is
        // gone.
        auto* chip = new ReasonChip(reason.label, [this, value] { return reason_ == value; }, [this, value] { chooseReason(value); }, flow);
        chips_ << chip;
        flow->add(chip);
    }
    col->addWidget(flow);
    // The dialog is sized before it is laid out: keep room for every row of reasons.
    flow->setMinimumHeight(flow->heightForWidth(minimumWidth() - 40));
    details_ = new sheet_parts::NoteField(QStringLiteral("Optional details"), 3, 3, this);
    details_->setAccessibleName(QStringLiteral("Optional details"));
    col->addWidget(details_);
    error_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::base(c, 600, 12.5, AppTokens::danger(c)); }, this);
    error_->setObjectName(QStringLiteral("ReportError"));
    error_->hide();
    col->addWidget(error_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(),
                                              [this] { kit_host::close(this, false); }, 40, this);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    buttons->addWidget(cancel);
    submit_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Submit"), QStringLiteral("send"),
                                         [this] { startTask(QStringLiteral("question report"), submit()); }, 40, this);
    submit_->setAccessibleName(QStringLiteral("Submit report"));
    buttons->addWidget(submit_);
    col->addLayout(buttons);
    sheet_parts::submitOnCtrlEnter(this, submit_);
}

void ReportQuestionDialog::chooseReason(const QString& value) {
    // Stores the value of the entry that the lookup returns, not the argument itself. Every chip
    // is repainted, since the one losing the choice changes as well as the one gaining it.
    reason_ = question_actions_text::reportReason(value).value;
    for (Tappable* chip : chips_) chip->update();
}

// isVisible() is also false while the dialog itself is not on screen, so the text is empty then
// even if an error has been set.
QString ReportQuestionDialog::errorText() const { return error_->isVisible() ? error_->text() : QString(); }

// A second call while a report is under way returns at once, as does a call without a sender. The
// loading state and the old error are dealt with before the wait, so a retry starts with no stale
// message.
QCoro::Task<void> ReportQuestionDialog::submit() {
    if (sending_ || !sender_) co_return;
    QPointer<ReportQuestionDialog> self(this);
    sending_ = true;
    submit_->setLoading(true);
    error_->hide();
    question_report::Draft draft;
    draft.reasonValue = question_actions_text::reportReason(reason_).value;
    draft.reasonCode = question_actions_text::reportReason(reason_).code;
    // The draft carries the raw text and, only when something remains after trimming, the details.
    // "  typo " gives the details "typo", while three spaces leave them unset.
    draft.typed = details_->text();
    const QString trimmed = draft.typed.trimmed();
    if (!trimmed.isEmpty()) draft.details = trimmed;
    bool sent = false;
    try {
        auto send = sender_(draft);
        co_await std::move(send);
        sent = true;
    } catch (const std::exception&) {
        sent = false;
    }
    // The dialog can be closed and destroyed during the wait, so no member may be used before this
    // check. The outcome is then dropped, though the report may already have been sent.
    if (!self) co_return;
    sending_ = false;
    submit_->setLoading(false);
    if (sent) {
        kit_host::close(this, true);
        co_return;
    }
    // The reason and the text stay for another try.
    error_->setText(QStringLiteral("Could not send the report — check your connection and try again."));
    error_->show();
}

// Completes when the dialog closes. Only a successful submit closes it with true; Cancel gives
// false, and so does an empty result, because an invalid QVariant converts to false.
QCoro::Task<bool> ReportQuestionDialog::show(QWidget* context, Sender sender) {
    auto shown = kit_host::showDialog(context, new ReportQuestionDialog(std::move(sender)));
    const QVariant result = co_await std::move(shown);
    co_return result.toBool();
}
