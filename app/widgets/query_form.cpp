/*
 * Builds the common part of a question form and hands over to its sibling. The constructor lays
 * out the title and subtitle; a derived form then adds its field, button and link to the same
 * column and calls finish with the button. The kind chosen at construction decides the name,
 * width, field lines and way of showing. The question and actions stay with the form, so that a
 * switch can pass them on.
 */
#include "app/widgets/query_form.h"

#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

using query_controls::FormKind;

QueryForm::QueryForm(FormKind kind, Texts texts, QString questionId, QString questionText, QString optionsText,
                     query_controls::QueryActions actions, QWidget* parent)
    : QWidget(parent), kind_(kind), questionId_(std::move(questionId)), questionText_(std::move(questionText)),
      optionsText_(std::move(optionsText)), actions_(std::move(actions)) {
    setObjectName(kind_ == FormKind::window ? texts.windowName : texts.sheetName);
    if (kind_ == FormKind::window) setMaximumWidth(520);
    column_ = query_controls::scrollingFormColumn(this, kind_);
    column_->addWidget(sheet_parts::text(texts.title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleLg(c)); }, this));
    column_->addSpacing(Space::s4);
    // The pointer to member picks this form's subtitle out of the shared texts. It reads actions_,
    // since the parameter was moved from in the initialiser list.
    column_->addWidget(sheet_parts::text(actions_.texts.*texts.subtitle, query_controls::subtitleStyle(actions_.texts), this));
    column_->addSpacing(14);
}

sheet_parts::NoteField* QueryForm::addField(const QString& placeholder, const QString& objectName) {
    auto* field = new sheet_parts::NoteField(placeholder, query_controls::fieldMinLines(kind_, actions_.texts),
                                             query_controls::fieldMaxLines(kind_, actions_.texts), this);
    field->setObjectName(objectName);
    column_->addWidget(field);
    return field;
}

sheet_parts::CtaButton* QueryForm::addLink(const QString& label, const QString& objectName, std::function<void()> onTap) {
    auto* link = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, label, QString(), std::move(onTap), 40, this);
    link->setObjectName(objectName);
    column_->addWidget(link);
    return link;
}

void QueryForm::finish(sheet_parts::CtaButton* button) {
    sheet_parts::submitOnCtrlEnter(this, button);
    // Needs the column and the 520 width limit already set, as it adds to both. It adds again on
    // each call, so finish runs once per form.
    if (kind_ == FormKind::window && actions_.texts.scaffoldDialog) query_controls::frameAsScaffoldDialog(this);
}

void QueryForm::switchTo(const char* taskName, Opener open) {
    // Taken before the close, while the form still sits in the window the next one opens over.
    QWidget* context = window();
    const FormKind kind = actions_.texts.crossLinksOpenDialog ? FormKind::window : kind_;
    // Local copies, so nothing after the close reads a member of this form. The opener takes them
    // by value, which lets its task outlive this call.
    const QString id = questionId_, question = questionText_, options = optionsText_;
    const query_controls::QueryActions actions = actions_;
    kit_host::close(this);
    startTask(taskName, open(context, kind, id, question, options, actions));
}

QCoro::Task<void> QueryForm::present(QWidget* context, FormKind kind, QWidget* form) {
    // Every screen that opens the forms as sheets, and the swap from one form to the other,
    // rounds their top corners by 25 rather than the kit's usual 20.
    if (kind == FormKind::sheet) form->setProperty(kit_host::kSheetCornerRadiusProperty, kQuerySheetCornerRadius);
    // The radius property is set by now, before the host receives the form.
    auto shown = kind == FormKind::window ? kit_host::showDialog(context, form) : kit_host::showSheet(context, form);
    co_await std::move(shown);
}
