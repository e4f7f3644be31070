#include "app/modules/discussion/view/discussion_compose_bar.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_compose_rules.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

DiscussionComposeBar::DiscussionComposeBar(std::function<void()> onPost, QWidget* parent) : QWidget(parent), onPost_(std::move(onPost)) {
    setObjectName(QStringLiteral("DiscussionComposeBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s12);
    // The field and its buttons stand under the thread's column; the bar runs from edge to edge.
    ColumnSides::keep(this, Space::s12);
    column->setSpacing(Space::s4);
    counter_ = new KitText(QString(), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::muted(c))); }, this);
    counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter_->setObjectName(QStringLiteral("DiscussionComposeCounter"));
    counter_->hide();
    column->addWidget(counter_);
    auto* row = new QHBoxLayout;
    row_ = row;
    row->setSpacing(Space::s8);
    field_ = new sheet_parts::NoteField(QStringLiteral("Type your doubt about this question…"), 1, 6, this);
    field_->editor()->setAccessibleName(QStringLiteral("Your post"));
    connect(field_->editor(), &QPlainTextEdit::textChanged, this, &DiscussionComposeBar::onText);
    row->addWidget(field_, 1);
    send_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QString(), QStringLiteral("send"), [this] {
        if (!posting_ && onPost_) onPost_();
    }, 48, this);
    send_->setFixedWidth(48);
    send_->setAccessibleName(QStringLiteral("Post"));
    send_->setObjectName(QStringLiteral("DiscussionSend"));
    row->addWidget(send_, 0, Qt::AlignBottom);
    column->addLayout(row);
    sheet_parts::submitOnCtrlEnter(this, send_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    onText();
}

void DiscussionComposeBar::addTool(QWidget* tool) {
    tool->setParent(this);
    row_->insertWidget(1 + tools_++, tool, 0, Qt::AlignBottom);
}

QString DiscussionComposeBar::text() const { return field_->text(); }

void DiscussionComposeBar::setText(const QString& text) { field_->setText(text); }

QString DiscussionComposeBar::counterText() const { return counter_->isHidden() ? QString() : counter_->text(); }

void DiscussionComposeBar::setPosting(bool posting) {
    if (posting_ == posting) return;
    posting_ = posting;
    // The field is disabled while the post goes out, and shown faded. Disabling moves the
    // keyboard focus out of it; it comes back once the post is done (the caret where it was),
    // unless the student has put the focus somewhere else meanwhile.
    QPlainTextEdit* editor = field_->editor();
    if (posting) {
        refocus_ = editor->hasFocus();
        editor->setEnabled(false);
        auto* fade = new QGraphicsOpacityEffect(field_);
        fade->setOpacity(kPostingFieldOpacity);
        field_->setGraphicsEffect(fade);
    } else {
        editor->setEnabled(true);
        field_->setGraphicsEffect(nullptr);
        const QWidget* now = QApplication::focusWidget();
        if (refocus_ && (!now || isAncestorOf(now))) editor->setFocus(Qt::OtherFocusReason);
        refocus_ = false;
    }
    send_->setLoading(posting);
    onText();
}

void DiscussionComposeBar::setPendingUploads(bool pending) {
    if (pendingUploads_ == pending) return;
    pendingUploads_ = pending;
    send_->setIcon(pending ? QStringLiteral("hourglass_empty") : QStringLiteral("send"));
    send_->setAccessibleName(pending ? QStringLiteral("Post (waiting for attachments)") : QStringLiteral("Post"));
    onText();
}

void DiscussionComposeBar::onText() {
    QString t = field_->text();
    if (t.size() > discussion_compose::kMaxLength) {
        // Input past the limit is cut, keeping the caret at the end of what stays.
        QPlainTextEdit* e = field_->editor();
        const QSignalBlocker block(e);
        e->setPlainText(t.left(discussion_compose::kMaxLength));
        e->moveCursor(QTextCursor::End);
        t = e->toPlainText();
    }
    const QString counter = discussion_compose::counterText(t);
    counter_->setVisible(!counter.isEmpty());
    counter_->setText(counter);
    const bool danger = t.size() > discussion_compose::kCounterDangerFrom;
    counter_->setStyleFor(danger ? KitText::StyleFor([](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::danger(c))); })
                                 : KitText::StyleFor([](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::muted(c))); }));
    // The background fades (its white icon stays): 45 % while posting or waiting on uploads,
    // 22 % with nothing to send.
    send_->setFillFades(kBusyFill, pendingUploads_ ? kBusyFill : kEmptyFill, kSendFadeMs);
    send_->setActive(!posting_ && !pendingUploads_ && !t.trimmed().isEmpty());
}

// The surface with a hairline along the top edge.
void DiscussionComposeBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.setPen(AppTokens::border(this));
    p.drawLine(0, 0, width(), 0);
}
