/*
 * Puts together a form for reporting a problem with one question and takes the report from click
 * to closing. The button starts submit(), which waits for the confirmation dialog and, on a yes,
 * hands the field text and the flag states to addQuery(). That one checks the connection, awaits
 * the save and either closes the form or turns the button back on. Both are coroutines that can
 * outlive the widget, so they hold a QPointer to the form and test it after waiting. The
 * submitting state spans both steps, from the question to the result.
 */
#include "app/widgets/report_issue_form.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/ask_faculty_form.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_log.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;
using query_controls::FlagCheck;
using query_controls::FormKind;

namespace {

// These texts are both the visible labels and the keys that flag() looks up, so the grid, the tab
// order and submit() must share the same constants.
const QString kIncorrectQuestion = QStringLiteral("Incorrect Question");
const QString kExplanationIssue = QStringLiteral("Explanation Issue");
const QString kIncorrectAnswer = QStringLiteral("Incorrect Answer");
const QString kOther = QStringLiteral("Other");

// The confirmation before a report: flag icon, question, line, "No" and "Yes" (or, leading with
// "No", the question alone over a filled "No" and an outlined "Yes").
class ConfirmReport : public QWidget {
public:
    // Both variants answer through kit_host::close with a bool, which submit() reads from the
    // awaited dialog. leadWithNo changes just the emphasis, the review line and the check icon;
    // "No" stays on the left and gives false in either case.
    explicit ConfirmReport(bool leadWithNo) {
        setObjectName(QStringLiteral("ConfirmReport"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
        col->setSpacing(0);
        col->addWidget(new IconBadge(QStringLiteral("flag_circle"), &AppTokens::accent, kit_color::fixed(Qt::transparent), 40, 36, 0,
                                     this), 0, Qt::AlignHCenter);
        col->addSpacing(Space::s12);
        col->addWidget(text(QStringLiteral("Are you sure you want to report?"),
                            [](const QObject* c) { return weighted(AppTokens::titleSm(c)); }, this, Qt::AlignCenter));
        if (!leadWithNo) {
            col->addSpacing(Space::s6);
            col->addWidget(text(QStringLiteral("Our editorial team will review this flag."), [](const QObject* c) { return AppTokens::caption(c); },
                                this, Qt::AlignCenter));
        }
        col->addSpacing(Space::s20);
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s12);
        auto* no = new CtaButton(leadWithNo ? CtaButton::Kind::gradient : CtaButton::Kind::ghost, QStringLiteral("No"), QString(),
                                 [this] { kit_host::close(this, false); }, 48, this);
        no->setObjectName(QStringLiteral("ConfirmNo"));
        auto* yes = new CtaButton(leadWithNo ? CtaButton::Kind::outline : CtaButton::Kind::gradient, QStringLiteral("Yes"),
                                  leadWithNo ? QString() : QStringLiteral("check"), [this] { kit_host::close(this, true); }, 48, this);
        yes->setObjectName(QStringLiteral("ConfirmYes"));
        // Tops aligned: the gradient button is taller by the room for its shadow.
        row->addWidget(no, 1, Qt::AlignTop);
        row->addWidget(yes, 1, Qt::AlignTop);
        col->addLayout(row);
        setTabOrder(no, yes);
        // Focus given to the dialog content lands on "Yes" in both variants, even when "No" is the
        // filled button.
        setFocusProxy(yes);
    }
};

}  // namespace

ReportIssueForm::ReportIssueForm(FormKind kind, QString questionId, QString questionText, QString optionsText,
                                 query_controls::QueryActions actions, QWidget* parent)
    : QueryForm(kind,
                {QStringLiteral("CustomBottomReportIssueWindow"), QStringLiteral("CustomBottomReportIssue"), QStringLiteral("Report an Issue"),
                 &query_controls::QueryTexts::reportSubtitle},
                std::move(questionId), std::move(questionText), std::move(optionsText), std::move(actions), parent) {
    QVBoxLayout* col = column();

    // Positions are written as (column, row), so {0, 1} puts "Explanation Issue" in column 0, row
    // 1; addWidget takes the row first, hence at.y() before at.x(). The list order also fixes the
    // order of flags_, whose first entry receives the form's focus.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Space::s12);
    grid->setVerticalSpacing(Space::s4);
    // Left column: Incorrect Question, Explanation Issue; right: Incorrect Answer, Other.
    const QList<QPair<QString, QPoint>> places = {{kIncorrectQuestion, {0, 0}}, {kExplanationIssue, {0, 1}},
                                                  {kIncorrectAnswer, {1, 0}}, {kOther, {1, 1}}};
    for (const auto& [label, at] : places) {
        auto* check = new FlagCheck(label, this);
        flags_ << check;
        grid->addWidget(check, at.y(), at.x(), Qt::AlignTop);
    }
    col->addLayout(grid);
    col->addSpacing(Space::s12);

    field_ = addField(QStringLiteral("Write your query here..."), QStringLiteral("QueryField"));
    col->addSpacing(Space::s16);
    // The texts come from the actions_ member because the `actions` parameter was already moved
    // into the base class. A click handler cannot await, so startTask runs the coroutine.
    submit_ = new CtaButton(CtaButton::Kind::gradient, actions_.texts.reportLabel, QStringLiteral("flag"),
                            [this] { startTask("ReportIssueForm.submit", submit()); }, 48, this);
    submit_->setObjectName(QStringLiteral("SubmitReport"));
    col->addWidget(submit_);
    link_ = addLink(actions_.texts.askFacultyEntry, QStringLiteral("AskFacultyLink"), [this] { switchToAskFaculty(); });

    // Tab order: the flags by column, the field, the button, the link.
    setTabOrder(flag(kIncorrectQuestion), flag(kExplanationIssue));
    setTabOrder(flag(kExplanationIssue), flag(kIncorrectAnswer));
    setTabOrder(flag(kIncorrectAnswer), flag(kOther));
    setTabOrder(flag(kOther), field_);
    setTabOrder(field_, submit_);
    setTabOrder(submit_, link_);
    setFocusProxy(flags_.first());
    finish(submit_);
}

// Compares the exact label and gives nullptr for an unknown one. The constructor and submit() use
// the result unchecked, which holds as long as they ask for labels that were put in the grid.
FlagCheck* ReportIssueForm::flag(const QString& label) const {
    for (FlagCheck* f : flags_)
        if (f->label() == label) return f;
    return nullptr;
}

// Changes the flag and the button together. The flag is needed besides the button because submit()
// is public and can be called without a click.
void ReportIssueForm::setSubmitting(bool on) {
    submitting_ = on;
    submit_->setActive(!on);
}

QCoro::Task<void> ReportIssueForm::submit() {
    if (submitting_) co_return;
    // The form may be destroyed while the dialog or the save is pending. After each wait the code
    // must go through `self`, since a plain member access would use a dangling `this`.
    QPointer<ReportIssueForm> self(this);
    // Off while the question is asked too, so a second click cannot stack a second dialog.
    setSubmitting(true);
    auto asked = kit_host::showDialog(this, makeConfirmDialog(actions_.texts.confirmLeadsWithNo));
    const QVariant answer = co_await std::move(asked);
    if (!self) co_return;
    // An answer without a value counts as "No", the same as false: the button comes back on and
    // the flags and text stay as they were.
    if (!(answer.isValid() && answer.toBool())) {
        self->setSubmitting(false);
        co_return;
    }
    // Text and flags are read after the confirmation, so the report carries their state at that
    // moment. The arguments run question, answer, explanation, other, unlike flags_, which has
    // explanation before answer. All four are bools, so a swapped pair would still compile.
    auto send = self->addQuery(self->questionId_, self->field_->text(), self->flag(kIncorrectQuestion)->checked(),
                               self->flag(kIncorrectAnswer)->checked(), self->flag(kExplanationIssue)->checked(),
                               self->flag(kOther)->checked());
    co_await std::move(send);
}

// The parameters are taken by value so that the coroutine owns its copies while it is suspended.
QCoro::Task<void> ReportIssueForm::addQuery(QString questionId, QString query, bool incorrectQuestion, bool incorrectAnswer,
                                            bool explanationIssue, bool otherIssue) {
    QPointer<ReportIssueForm> self(this);
    // Taken before the wait, while the form certainly exists, because the success message is shown
    // on this window.
    QPointer<QWidget> window(this->window());
    // Already set when submit() calls this, but a direct call needs it too.
    setSubmitting(true);
    // A missing connection check or a missing save action is treated like being offline, so
    // neither empty function gets called.
    if (!actions_.isOnline || !actions_.isOnline() || !actions_.createQuery) {
        BottomToast::showBottomToastOverlay(QColor(0xFF, 0x59, 0x59), this, QStringLiteral("No Internet Connection!"));
        setSubmitting(false);
        co_return;
    }
    query_controls::QueryReport report{questionId, query, incorrectQuestion, incorrectAnswer, explanationIssue, otherIssue};
    // Becomes true after the awaited save returns without throwing. An exception from createQuery
    // itself or from the awaited task leaves it false, and both end in the same failure branch
    // below.
    bool saved = false;
    try {
        auto task = actions_.createQuery(report);
        co_await std::move(task);
        saved = true;
    } catch (const std::exception& e) {
        qCDebug(lcKit).noquote() << QStringLiteral("Error fetching subscription: ") + QString::fromUtf8(e.what());
    }
    // The logging above touches no member, so it can come before this test; everything after it
    // needs a living form.
    if (!self) co_return;
    if (!saved) {
        BottomToast::showBottomToastOverlay(AppTokens::danger(self), self, QStringLiteral("Could not submit the report. Please try again."));
        self->setSubmitting(false);
        co_return;
    }
    // The message goes on the window because the form itself closes right after; the form is the
    // fallback if that window is gone. The submitting state is left on, so a late click while
    // closing cannot send the report twice.
    BottomToast::showBottomToastOverlay(AppTokens::accent(self), window ? window.data() : self.data(),
                                        QStringLiteral("Query Successfully Submitted"));
    kit_host::close(self);
}

void ReportIssueForm::switchToAskFaculty() { switchTo("AskFacultyForm.show", &AskFacultyForm::show); }

// The content is created without a parent, so whoever receives the pointer has to place it in a
// dialog or delete it.
QWidget* ReportIssueForm::makeConfirmDialog(bool leadWithNo) { return new ConfirmReport(leadWithNo); }

// The casts give both branches of the conditional one common type, as the two form classes do not
// convert to each other. Nothing is touched after the wait, so the form may already be gone when
// it completes.
QCoro::Task<void> ReportIssueForm::show(QWidget* context, FormKind kind, QString questionId, QString questionText,
                                        QString optionsText, query_controls::QueryActions actions) {
    QWidget* form = kind == FormKind::window
                        ? static_cast<QWidget*>(new CustomBottomReportIssueWindow(questionId, questionText, optionsText, actions))
                        : static_cast<QWidget*>(new CustomBottomReportIssue(questionId, questionText, optionsText, actions));
    auto shown = present(context, kind, form);
    co_await std::move(shown);
}
