/*
 * Builds the comment form and carries one comment from the editor to the server. Typing is capped
 * as it happens, while the lower limit is checked on the trimmed text when the button is pressed.
 * A valid text goes to a coroutine that locks the form, awaits the service and then either unlocks
 * it with an error toast or reports success, runs the callback and closes the sheet. The busy flag
 * ties the two halves together.
 */
#include "app/modules/reading_feed/view/blog_comment_sheet.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/reading_feed/store/blog_rules.h"
#include "app/modules/reading_feed/view/feed_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

BlogCommentSheet::BlogCommentSheet(QString blogId, BlogService service, std::function<void()> onPosted, QWidget* parent)
    : QWidget(parent), blogId_(std::move(blogId)), service_(std::move(service)), onPosted_(std::move(onPosted)) {
    setObjectName(QStringLiteral("BlogCommentSheet"));
    setAccessibleName(QStringLiteral("Add a comment"));
    setMinimumWidth(480);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s20);
    col->setSpacing(Space::s8);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    col->addWidget(feed_parts::text(QStringLiteral("Add a comment"), this, &AppTokens::titleMd));
    col->addWidget(feed_parts::text(QStringLiteral("Comments are reviewed before going public."), this, &AppTokens::caption, 0, &AppTokens::muted));
    field_ = new sheet_parts::NoteField(QStringLiteral("Share your thoughts..."), 3, 4, this);
    field_->editor()->setObjectName(QStringLiteral("commentText"));
    field_->editor()->setAccessibleName(QStringLiteral("Your comment"));
    connect(field_->editor(), &QPlainTextEdit::textChanged, this, [this] {
        const QString t = field_->text();
        if (t.size() <= blog_rules::kMaxCommentChars) return;
        // Setting the text would emit textChanged again, so the signal is held back meanwhile. A
        // paste that brings the text to 510 characters is cut to the first 500, and the cursor is
        // put at the end because replacing the text moves it. Spaces at the ends count towards
        // this limit.
        const QSignalBlocker block(field_->editor());
        field_->setText(t.left(blog_rules::kMaxCommentChars));
        field_->editor()->moveCursor(QTextCursor::End);
    });
    col->addWidget(field_);
    button_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Post comment"), QString(), [this] { submit(); }, 48,
                                         this);
    button_->setObjectName(QStringLiteral("commentPost"));
    col->addWidget(button_);
}

void BlogCommentSheet::setText(const QString& text) { field_->setText(text); }
QString BlogCommentSheet::text() const { return field_->text(); }

void BlogCommentSheet::submit() {
    // Stops a second press from posting the same comment twice. A QCoro task runs at once up to
    // its first suspension, so the flag is already set when submit returns.
    if (busy_) return;
    const QString trimmed = field_->text().trimmed();
    if (!blog_rules::commentLongEnough(trimmed)) {
        startTask(QStringLiteral("comment toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, QStringLiteral("Add a longer comment, please.")));
        return;
    }
    startTask(QStringLiteral("comment post"), post(trimmed));
}

QCoro::Task<void> BlogCommentSheet::post(QString text) {
    // The sheet can be destroyed while the request runs; after the await no member may be touched
    // until this pointer is checked.
    QPointer<BlogCommentSheet> self(this);
    busy_ = true;
    button_->setLoading(true);
    const bool posted = co_await service_.submitComment(blogId_, text);
    if (!self) co_return;
    busy_ = false;
    button_->setLoading(false);
    // The success toast is shown over the window because the sheet is about to close; the failure
    // toast goes over the sheet, which stays.
    QWidget* window = this->window();
    if (!posted) {
        startTask(QStringLiteral("comment toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, QStringLiteral("Could not post comment. Try again.")));
        co_return;
    }
    startTask(QStringLiteral("comment toast"),
              BottomToast::showBottomToastOverlay(AppTokens::accent(this), window, QStringLiteral("Posted — visible after moderation.")));
    // Runs before the close, while the sheet that holds the callback still exists.
    if (onPosted_) onPosted_();
    kit_host::close(this, true);
}
