/*
 * Offers two ways to raise a query about one question and hands over to the form that is picked.
 * show() puts the chooser up through kit_host and waits only for that dialog's task. A row's
 * callback copies the question data out of the chooser, closes it and starts the form's coroutine
 * as a separate task, so whoever awaits show() is not held until the form is done.
 */
#include "app/widgets/custom_bottom_raise_query_window.h"

#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/ask_faculty_form.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;
using query_controls::FormKind;
using query_controls::OutlinedActionRow;

// The body reads actions_, not the actions parameter, which has already been moved from by then.
CustomBottomRaiseQueryWindow::CustomBottomRaiseQueryWindow(QString questionId, QString questionText, QString optionsText,
                                                           query_controls::QueryActions actions, QWidget* parent)
    : QWidget(parent), questionId_(std::move(questionId)), questionText_(std::move(questionText)),
      optionsText_(std::move(optionsText)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("CustomBottomRaiseQueryWindow"));
    setMaximumWidth(520);
    QVBoxLayout* col = query_controls::scrollingFormColumn(this, FormKind::window);
    col->addWidget(text(QStringLiteral("Raise Query"), [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this));
    col->addSpacing(Space::s4);
    col->addWidget(text(QStringLiteral("Select any one of the options"), query_controls::subtitleStyle(actions_.texts), this));
    col->addSpacing(Space::s16);
    ask_ = new OutlinedActionRow(QStringLiteral("forum"), actions_.texts.askFacultyEntry, [this] { openAskFaculty(); }, this);
    report_ = new OutlinedActionRow(QStringLiteral("report"), QStringLiteral("Report an Issue"), [this] { openReport(); }, this);
    col->addWidget(ask_);
    col->addSpacing(10);
    col->addWidget(report_);
    setTabOrder(ask_, report_);
    // Focus given to the chooser lands on the first row, and Tab then leads to the second.
    setFocusProxy(ask_);
    if (actions_.texts.scaffoldDialog) query_controls::frameAsScaffoldDialog(this);
}

// Everything the form needs is taken into locals before the close, window() included, so no member
// is read once the chooser may be going away. Keep that order when adding arguments.
void CustomBottomRaiseQueryWindow::openAskFaculty() {
    QWidget* context = window();
    const QString id = questionId_, question = questionText_, options = optionsText_;
    const query_controls::QueryActions actions = actions_;
    kit_host::close(this);
    startTask("AskFacultyForm.show", AskFacultyForm::show(context, FormKind::window, id, question, options, actions));
}

// Keeps the same copy, close, start order as openAskFaculty(), for the same reason.
void CustomBottomRaiseQueryWindow::openReport() {
    QWidget* context = window();
    const QString id = questionId_, question = questionText_, options = optionsText_;
    const query_controls::QueryActions actions = actions_;
    kit_host::close(this);
    startTask("ReportIssueForm.show", ReportIssueForm::show(context, FormKind::window, id, question, options, actions));
}

QCoro::Task<void> CustomBottomRaiseQueryWindow::show(QWidget* context, QString questionId, QString questionText,
                                                     QString optionsText, query_controls::QueryActions actions) {
    // The strings and actions come in by value and are moved on into the widget, so the caller's
    // own may end while the task is suspended.
    auto shown = kit_host::showDialog(context, new CustomBottomRaiseQueryWindow(std::move(questionId), std::move(questionText),
                                                                               std::move(optionsText), std::move(actions)));
    co_await std::move(shown);
}
