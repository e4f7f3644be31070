/*
 * Builds the sheet for flagging a question and sends the flag through a callback handed in by the
 * opener. The chosen reason lives in the sheet alone: a tap on a row calls setReason, which
 * repaints the rows, and each row asks the sheet while painting whether it is the chosen one. The
 * submit button starts a coroutine that waits for the callback's answer, closes the sheet and then
 * shows a toast. Since the sheet can be destroyed during that wait, the coroutine goes through
 * guarded pointers afterwards.
 */
#include "app/modules/exam_report/view/question_flag_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/services/report_services/question_flag_service.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

using namespace sheet_parts;

namespace {

const QColor kFlagRed = QColor::fromRgba(0xFFF44336);

// One reason: a radio mark in the accent colour and its label, in a dense row.
class FlagReasonRow : public Tappable {
public:
    // The row stores no chosen flag of its own. It calls chosen_ at paint time, so whoever changes
    // the choice has to call update() on the rows, as setReason does.
    FlagReasonRow(QString label, std::function<void()> onTap, std::function<bool()> chosen, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)), chosen_(std::move(chosen)) {
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(36);
    }
    QSize sizeHint() const override { return QSize(240, 36); }

protected:
    void tap() override { onTap_(); }
    // ( o )  Label — an 18-pixel ring, filled in the middle while chosen.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(AppTokens::accent(this), 0.06));
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        const bool on = chosen_();
        // In the 36-pixel row the ring starts at y = (36 - 18) / 2 = 9. Pulling it in by 1 keeps
        // the 2-pixel pen inside the 18-pixel square, and pulling it in by 5 leaves a dot 8 pixels
        // across.
        const QRectF ring(Space::s8, (height() - 18) / 2.0, 18, 18);
        p.setPen(QPen(on ? AppTokens::accent(this) : AppTokens::muted(this), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring.adjusted(1, 1, -1, -1));
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accent(this));
            p.drawEllipse(ring.adjusted(5, 5, -5, -5));
        }
        p.setPen(AppTokens::ink(this));
        p.setFont(AppTokens::body(this).font);
        p.drawText(QRectF(ring.right() + Space::s12, 0, width() - ring.right() - Space::s12, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   label_);
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    }

private:
    QString label_;
    std::function<void()> onTap_;
    std::function<bool()> chosen_;
};

}  // namespace

// Needs at least one entry in flagReasons(), because first() is taken for the starting reason and
// again for the focus proxy. The reason is set before the rows exist, so the first row is already
// marked when it is first painted.
QuestionFlagSheet::QuestionFlagSheet(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), reason_(question_flags::flagReasons().first().key) {
    setObjectName(QStringLiteral("questionFlagSheet"));
    setAccessibleName(QStringLiteral("Flag this question"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, 0, Space::s4, Space::s4);
    col->setSpacing(Space::s4);
    col->addWidget(new GrabHandle(44, this), 0, Qt::AlignHCenter);
    col->addSpacing(Space::s8);
    auto* title = new QHBoxLayout;
    title->setSpacing(Space::s8);
    auto* flag = new KitIconView(QStringLiteral("flag"), 22, nullptr, this);
    flag->setFixedColor(kFlagRed);
    title->addWidget(flag);
    title->addWidget(text(QStringLiteral("Flag this question"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this), 1);
    col->addLayout(title);
    col->addSpacing(Space::s8);
    QWidget* previous = nullptr;
    for (const auto& r : question_flags::flagReasons()) {
        // The lambdas outlive this loop, so they capture a copy of the key and not the loop's
        // reference.
        const QString key = r.key;
        auto* row = new FlagReasonRow(r.label, [this, key] { setReason(key); }, [this, key] { return reason_ == key; }, this);
        row->setObjectName(QStringLiteral("reason_") + key);
        rows_ << row;
        col->addWidget(row);
        if (previous) setTabOrder(previous, row);
        previous = row;
    }
    col->addSpacing(Space::s8);
    comment_ = new NoteField(QStringLiteral("Comment (optional)"), 1, 3, this);
    comment_->setObjectName(QStringLiteral("flagComment"));
    comment_->setAccessibleName(QStringLiteral("Comment (optional)"));
    col->addWidget(comment_);
    col->addSpacing(Space::s12);
    submit_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Submit Flag"), QStringLiteral("send"),
                            [this] { startTask(QStringLiteral("QuestionFlagSheet.submit"), submit()); }, 48, this);
    submit_->setObjectName(QStringLiteral("submitFlag"));
    submit_->setAccessibleName(QStringLiteral("Submit Flag"));
    col->addWidget(submit_);
    // Continues the tab chain from the last reason to the comment and then to the button; the loop
    // above linked the reasons to one another.
    setTabOrder(previous, comment_);
    setTabOrder(comment_, submit_);
    setFocusProxy(rows_.first());
    keepCentred(this, 560);
    submitOnCtrlEnter(this, submit_);
}

void QuestionFlagSheet::setReason(const QString& key) {
    if (key.isEmpty() || reason_ == key) return;
    reason_ = key;
    for (QWidget* row : rows_) row->update();
}

QCoro::Task<void> QuestionFlagSheet::submit() {
    // One flag at a time: a second press while one is out sends nothing.
    if (sending_ || !actions_.send) co_return;
    // Set before the first co_await, so a second press during the wait finds it true. It is not
    // set back, because the sheet closes whether the flag was taken or not.
    sending_ = true;
    submit_->setLoading(true);
    // Both pointers are taken before the wait. The window has its own, since the toast is shown on
    // it after the sheet has been closed.
    QPointer<QuestionFlagSheet> self(this);
    QPointer<QWidget> window(this->window());
    // Comment and reason are read here, so changes made while the flag is on its way do not alter
    // what is sent.
    auto task = actions_.send(comment_->text().trimmed(), reason_);
    const bool sent = co_await std::move(task);
    if (!self) co_return;  // dismissed meanwhile: nothing more to say
    kit_host::close(self);
    if (window)
        report_view_parts::toast(window, sent ? QStringLiteral("Flag submitted — admin notified.") : QStringLiteral("Could not submit flag."));
}

QCoro::Task<void> QuestionFlagSheet::open(QWidget* context, Actions actions) {
    auto shown = kit_host::showSheet(context, new QuestionFlagSheet(std::move(actions)));
    co_await std::move(shown);
}
