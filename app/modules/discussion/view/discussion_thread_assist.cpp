// The thread screen's helpers around its compose areas and its post menus: the mention strip,
// the already answered threads, the tag picker, and the menu actions that reach beyond the post
// (copy, share, bookmark, best answer), and sharing the thread from the app bar.
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/discussion/store/discussion_compose_assist.h"
#include "app/modules/discussion/store/discussion_post_menu.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_share_helper.h"
#include "app/modules/discussion/view/discussion_compose_bar.h"
#include "app/modules/discussion/view/discussion_compose_strips.h"
#include "app/modules/discussion/view/discussion_inline_reply_composer.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;

namespace {

void copyToClipboard(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

// The caret is an offset into the plain text in UTF-16 units, the same scale QString indexes use.
// With a selection it is the moving end, not the anchor.
int caretOf(const QPlainTextEdit* editor) { return editor->textCursor().position(); }

}  // namespace

// Creates both helpers as children of the screen and wires the two editors to them. compose_ and
// replyComposer_ must exist by now, since they are used without a check. A second call would
// connect the editors again and report one edit twice.
void DiscussionThreadScreen::startAssist() {
    QPointer<DiscussionThreadStore> store(store_);
    DiscussionComposeAssist::Dependencies d;
    d.client = deps_.client;
    d.headers = deps_.headers;
    // The helper may ask for the id after the store is gone, so the lambda holds a guarded pointer
    // and then answers with an empty string.
    d.questionId = [store] { return store ? store->questionId() : QString(); };
    assist_ = new DiscussionComposeAssist(d, this);
    connect(assist_, &DiscussionComposeAssist::changed, this, &DiscussionThreadScreen::rebuildAssist);

    QPlainTextEdit* compose = compose_->field()->editor();
    // Runs on edits and on caret moves alike, because the text before the caret changes without an
    // edit when the student clicks back into an earlier word.
    const auto composeChanged = [this, compose] {
        if (assist_) assist_->onFieldChanged(DiscussionComposeAssist::kCompose, compose->toPlainText(), caretOf(compose));
    };
    connect(compose, &QPlainTextEdit::textChanged, this, [this, compose, composeChanged] {
        composeChanged();
        if (assist_) assist_->onComposeTextChanged(compose->toPlainText());
    });
    connect(compose, &QPlainTextEdit::cursorPositionChanged, this, composeChanged);
    QPlainTextEdit* reply = replyComposer_->editor();
    // Reply text is filed under the id of the post being answered, read afresh at each change:
    // target "p7" gives the key "p7", an empty target gives "reply". pickMention() takes a key
    // other than kCompose to mean this editor.
    const auto replyChanged = [this, reply] {
        if (!assist_ || !store_) return;
        const QString target = store_->replies().target();
        assist_->onFieldChanged(target.isEmpty() ? QStringLiteral("reply") : target, reply->toPlainText(), caretOf(reply));
    };
    connect(reply, &QPlainTextEdit::textChanged, this, replyChanged);
    connect(reply, &QPlainTextEdit::cursorPositionChanged, this, replyChanged);

    DiscussionPostMenu::Dependencies m;
    m.client = deps_.client;
    m.headers = deps_.headers;
    QPointer<QWidget> self(this);
    // Looks the service up when a bookmark is asked for, not at set-up, and gives false when the
    // screen or the service is missing. postId comes by value, so the coroutine keeps its own copy
    // across the co_await.
    m.bookmark = [self](QString postId) -> QCoro::Task<bool> {
        auto* service = self ? AppScope::find<UnifiedBookmarksService>(self) : nullptr;
        if (!service) co_return false;
        auto call = service->bookmarkDiscussionPost(postId);
        co_return co_await std::move(call);
    };
    m.share = [](QString text, QString subject) { return DiscussionShareHelper::shareText(text, subject); };
    m.copy = copyToClipboard;
    menu_ = new DiscussionPostMenu(m, this);
    connect(menu_, &DiscussionPostMenu::snackBar, this, [this](const QString& text, int ms) { showSnackBar(text, ms); });
}

// Redraws the area from the helper's present state: mentions, then similar threads, then the tag
// picker, as their conditions hold. The host's layout must be a QVBoxLayout, because the
// static_cast does not check it.
void DiscussionThreadScreen::rebuildAssist() {
    if (!assistHost_ || !assist_ || !store_) return;
    auto* column = static_cast<QVBoxLayout*>(assistHost_->layout());
    // The tag picker is kept across redraws, so a tapped chip finishes its spring.
    auto* picker = assistHost_->findChild<DiscussionLabelPicker*>(QString(), Qt::FindDirectChildrenOnly);
    clearLayout(column, picker);
    const DiscussionComposeAssist& a = *assist_;
    if (!a.mentionSuggestions().isEmpty())
        column->addWidget(new DiscussionMentionStrip(a.mentionSuggestions(), [this](const Json& user) { pickMention(user); }, assistHost_));
    if (!a.similarMatches().isEmpty()) {
        auto* strip = new DiscussionSimilarStrip(a.similarMatches(), [this] { if (assist_) assist_->dismissSimilar(); }, assistHost_);
        auto* holder = new QHBoxLayout;
        holder->setContentsMargins(12, 0, 12, 0);
        holder->addWidget(strip);
        column->addLayout(holder);
    }
    // Tags are offered for a thread with no posts and no label. The loading test matters because
    // an empty post list during a load does not yet mean an empty thread.
    const bool untagged = store_->posts().isEmpty() && dr::trimmed(store_->thread(), "label").isEmpty() && !store_->loading();
    if (untagged && !picker)
        picker = new DiscussionLabelPicker(a.composeLabel(), [this](const QString& key) { if (assist_) assist_->toggleLabel(key); }, assistHost_);
    if (untagged) {
        // A picker kept from the last redraw may show an older choice, so the selection is set
        // again from the helper.
        picker->setSelected(a.composeLabel());
        column->addWidget(picker);
    } else if (picker) {
        picker->setParent(nullptr);  // gone from the host at once, so no redraw finds it again
        picker->deleteLater();
    }
    assistHost_->setVisible(column->count() > 0);
}

void DiscussionThreadScreen::pickMention(const Json& user) {
    if (!assist_) return;
    QPlainTextEdit* field = assist_->mentionTarget() == DiscussionComposeAssist::kCompose ? compose_->field()->editor() : replyComposer_->editor();
    const auto picked = assist_->pickMention(user, field->toPlainText(), caretOf(field));
    if (!picked) return;
    field->setPlainText(picked->first);
    // setPlainText() sends the caret to the start, so it is placed afterwards, on a copy that
    // takes effect through setTextCursor(). A caret past the end is capped, since QTextCursor
    // refuses such a position: 15 in a text of 12 characters becomes 12.
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(std::min<int>(picked->second, int(picked->first.size())));
    field->setTextCursor(cursor);
    field->setFocus();
}

// Finds the post by id and hands it to the menu helper. If the id is no longer in the store, post
// stays null and the call ends; a value not named below does nothing.
void DiscussionThreadScreen::runMenuAction(const QString& postId, const QString& value) {
    if (!store_ || !menu_) return;
    Json post;
    for (const Json& p : store_->posts())
        if (dr::postId(p) == postId) post = p;
    if (!post.is_object()) return;
    // The menu acts on "_id", else "id".
    QString id = dr::actionId(post);
    if (id.isEmpty()) id = postId;
    // copyText() finishes here, while the other actions are tasks started without waiting. Marking
    // and unmarking share a branch: the comparison with "mark_best" gives true for one and false
    // for the other.
    if (value == QLatin1String("copy_text")) menu_->copyText(post);
    else if (value == QLatin1String("share_post")) startTask(QStringLiteral("discussion share post"), menu_->sharePost(post));
    else if (value == QLatin1String("bookmark")) startTask(QStringLiteral("discussion bookmark"), menu_->bookmark(id));
    else if (value == QLatin1String("mark_best") || value == QLatin1String("unmark_best"))
        startTask(QStringLiteral("discussion best answer"), menu_->best(value == QLatin1String("mark_best"), id));
}

// Without a display id the call returns before the haptic tick, so a tap that shares nothing gives
// no feedback either.
void DiscussionThreadScreen::shareThread() {
    if (!store_) return;
    const DiscussionShareHelper::ThreadShare share = DiscussionShareHelper::fromRecord(store_->thread(), "has_faculty_answer", params_.mcqDisplayId);
    if (share.displayId.isEmpty()) return;
    Haptics::light();
    // Not awaited: a failed share says nothing here.
    startTask(QStringLiteral("discussion share thread"), [](DiscussionShareHelper::ThreadShare s) -> QCoro::Task<void> {
        // The share comes in as a parameter because a coroutine's frame keeps its parameters,
        // while captures would die with this temporary lambda once the calling statement ends.
        try {
            auto send = DiscussionShareHelper::shareThread(s);
            co_await std::move(send);
        } catch (...) {
        }
    }(share));
}

DiscussionComposeAssist* DiscussionThreadScreen::assist() const { return assist_; }
