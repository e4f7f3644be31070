/*
 * Puts a note field and a send button side by side and leaves the sending itself to the owner. A
 * press calls onSend without the text; the owner reads text(), calls setSending(true) for the
 * duration of the request and setSending(false) at its end.
 */
#include "app/modules/discussion/view/discussion_inline_reply_composer.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>

#include "app/helpers/spacing.h"
#include "app/widgets/sheet_parts.h"

DiscussionInlineReplyComposer::DiscussionInlineReplyComposer(std::function<void()> onSend, QWidget* parent)
    : QWidget(parent), onSend_(std::move(onSend)) {
    setObjectName(QStringLiteral("DiscussionReplyComposer"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, Space::s4, 0, 0);
    row->setSpacing(Space::s8);
    field_ = new sheet_parts::NoteField(QStringLiteral("Write a reply…"), 1, 3, this);
    field_->editor()->setAccessibleName(QStringLiteral("Your reply"));
    row->addWidget(field_, 1, Qt::AlignBottom);
    send_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QString(), QStringLiteral("send"), [this] {
        // A second press during a sending does nothing, so one reply isn't sent twice. Empty text
        // isn't filtered out here.
        if (!sending_ && onSend_) onSend_();
    }, 36, this);
    send_->setFixedWidth(36);
    send_->setAccessibleName(QStringLiteral("Send reply"));
    send_->setObjectName(QStringLiteral("DiscussionReplySend"));
    row->addWidget(send_, 0, Qt::AlignBottom);
    sheet_parts::submitOnCtrlEnter(this, send_);
    // The composer never grows taller than its size hint, so spare height on the page goes
    // elsewhere.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QString DiscussionInlineReplyComposer::text() const { return field_->text(); }

void DiscussionInlineReplyComposer::setText(const QString& text) { field_->setText(text); }

QPlainTextEdit* DiscussionInlineReplyComposer::editor() const { return field_->editor(); }

void DiscussionInlineReplyComposer::setSending(bool sending) {
    if (sending_ == sending) return;
    sending_ = sending;
    // The editor is locked but keeps its text, so a failed reply can be sent again; clearing it
    // after a success is left to the owner through setText.
    field_->editor()->setEnabled(!sending);
    send_->setLoading(sending);
}
