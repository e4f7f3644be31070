/*
 * Lays out the common frame of a question sheet and turns a press of its button into a logged
 * task. The constructor builds the handle and header, the derived sheet then appends its parts to
 * the same column, and addSendButton comes last. A press runs startSend, which calls the derived
 * send(); that in turn reports progress through setSending and finishes with closeWith. The
 * sending flag is the shared state that refreshSend turns into the button's label, spinner and
 * activity.
 */
#include "app/modules/solutions/view/question_request_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace {

// The widest the sheet grows on a wide window.
constexpr int kRequestSheetMaxWidth = 520;

}  // namespace

QuestionRequestSheet::QuestionRequestSheet(Texts texts, QWidget* parent) : QWidget(parent), texts_(std::move(texts)) {
    setAccessibleName(texts_.title);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(20, 12, 20, 20);
    // No automatic spacing: each part adds the gap it needs, so a new part has to bring its own.
    column_->setSpacing(0);
    column_->addWidget(new sheet_parts::GrabHandle(36, this), 0, Qt::AlignHCenter);
    column_->addSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new KitIconView(texts_.icon, 24, texts_.iconColour, this), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(sheet_parts::text(texts_.title, [](const QObject* c) { return AppTokens::base(c, 800, 17, AppTokens::ink(c)); }, this));
    titles->addWidget(sheet_parts::text(texts_.subtitle, [](const QObject* c) { return AppTokens::base(c, 400, 12, AppTokens::muted(c)); }, this));
    header->addLayout(titles, 1);
    column_->addLayout(header);
}

void QuestionRequestSheet::addSectionLabel(const QString& label) {
    column_->addSpacing(16);
    column_->addWidget(sheet_parts::text(label, [](const QObject* c) { return AppTokens::base(c, 700, 13, AppTokens::ink(c)); }, this));
    column_->addSpacing(8);
}

sheet_parts::NoteField* QuestionRequestSheet::addNoteField(const QString& placeholder, int minLines, int maxLines,
                                                           const QString& accessibleName) {
    auto* field = new sheet_parts::NoteField(placeholder, minLines, maxLines, this);
    field->setAccessibleName(accessibleName);
    column_->addWidget(field);
    return field;
}

sheet_parts::CtaButton* QuestionRequestSheet::addSendButton(sheet_parts::CtaButton::Kind kind, const QString& objectName) {
    column_->addSpacing(16);
    // refreshSend and setSending use send_ unchecked, so this has to run before either of them.
    send_ = new sheet_parts::CtaButton(kind, texts_.sendLabel, QStringLiteral("send"), [this] { startSend(); }, 48, this);
    send_->setObjectName(objectName);
    column_->addWidget(send_);
    sheet_parts::submitOnCtrlEnter(this, send_);
    sheet_parts::keepCentred(this, kRequestSheetMaxWidth);
    return send_;
}

void QuestionRequestSheet::refreshSend() {
    send_->setLabel(sending_ ? QStringLiteral("Sending…") : texts_.sendLabel);
    send_->setLoading(sending_);
    // canSubmit belongs to the derived sheet, which must call refreshSend whenever something its
    // answer depends on changes.
    send_->setActive(canSubmit());
}

void QuestionRequestSheet::setSending(bool sending) {
    // Set first, because refreshSend reads the flag.
    sending_ = sending;
    refreshSend();
}

void QuestionRequestSheet::startSend() {
    if (!canSubmit()) return;
    // The task can outlive the sheet; the guarded pointer turns null once the sheet is destroyed.
    QPointer<QuestionRequestSheet> self(this);
    auto task = [self]() -> QCoro::Task<void> {
        if (!self) co_return;
        // The guard covers the start of send() and no more. After a suspension, send() needs its
        // own guard, as in ReportIssueSheet::submitReport.
        auto run = self->send();
        co_await std::move(run);
    };
    startTask(texts_.taskName, task);
}

// The result is a list with the message at index 0 and the flag at index 1; readers depend on that
// order.
void QuestionRequestSheet::closeWith(const QString& message, bool ok) { kit_host::close(this, QVariantList{message, ok}); }
