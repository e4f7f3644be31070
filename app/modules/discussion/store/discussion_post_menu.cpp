/*
 * Carries out the card's actions through the callbacks in the dependencies and reports results
 * with the snackBar signal. The asynchronous actions are coroutines that can outlive the menu, so
 * they hold a QPointer to it and test that before touching a member after a wait. Marking a best
 * answer runs in two layers: best gives the feedback, toggleBestAnswer sends the request and
 * reduces the result to true or false.
 */
#include "app/modules/discussion/store/discussion_post_menu.h"

#include <QPointer>

#include "app/helpers/haptics.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_share_helper.h"

namespace dr = discussion_records;

// deps is moved from by the time api_ is built, so the client is read from deps_, which must stay
// declared before api_.
DiscussionPostMenu::DiscussionPostMenu(Dependencies deps, QObject* parent) : QObject(parent), deps_(std::move(deps)), api_(deps_.client) {}

void DiscussionPostMenu::copyText(const Json& post) {
    const QString content = dr::text(post, "content");
    // Trimming serves only this test; the content is copied with its own spacing.
    if (content.trimmed().isEmpty()) return;
    if (deps_.copy) deps_.copy(content);
    Haptics::selection();
    emit snackBar(QStringLiteral("Copied."), 2000);
}

QCoro::Task<void> DiscussionPostMenu::sharePost(Json post) {
    const QString text = DiscussionShareHelper::postShareText(post);
    if (text.isEmpty()) co_return;
    QPointer<DiscussionPostMenu> self(this);
    try {
        // Throwing sends a missing share channel down the same clipboard path as a failed share.
        if (!deps_.share) throw std::runtime_error("no share channel");
        auto share = deps_.share(text, QStringLiteral("Morventa ZQD discussion"));
        co_await std::move(share);
    } catch (...) {
        // No share sheet: the text goes to the clipboard without a word.
        if (self && deps_.copy) deps_.copy(text);
    }
}

QCoro::Task<void> DiscussionPostMenu::bookmark(QString postId) {
    if (postId.isEmpty() || !deps_.bookmark) co_return;
    QPointer<DiscussionPostMenu> self(this);
    auto call = deps_.bookmark(postId);
    const bool ok = co_await std::move(call);
    if (!self) co_return;
    emit snackBar(ok ? QStringLiteral("Saved to your bookmarks.") : QStringLiteral("Could not bookmark — please try again."), 2000);
}

QCoro::Task<bool> DiscussionPostMenu::toggleBestAnswer(bool mark, QString postId) {
    if (postId.isEmpty()) co_return false;
    QPointer<DiscussionPostMenu> self(this);
    try {
        HttpHeaders h;
        if (deps_.headers) {
            auto headersTask = deps_.headers();
            h = co_await std::move(headersTask);
        }
        // The menu may have gone while the headers were fetched, and api_ is its member.
        if (!self) co_return false;
        auto call = api_.markBest(postId, mark, h);
        const DiscussionReply r = co_await std::move(call);
        co_return r.status >= 200 && r.status <= 299;
    } catch (const std::exception&) {
        // A failed request counts as a refusal, so the caller has one outcome to handle.
        co_return false;
    }
}

QCoro::Task<void> DiscussionPostMenu::best(bool mark, QString postId) {
    if (postId.isEmpty()) co_return;
    QPointer<DiscussionPostMenu> self(this);
    auto call = toggleBestAnswer(mark, postId);
    const bool ok = co_await std::move(call);
    if (!self) co_return;
    if (ok) Haptics::heavy();
    emit snackBar(!ok  ? QStringLiteral("Only the doubt author or faculty can mark the best answer.")
                  : mark ? QStringLiteral("Marked as best answer.")
                         : QStringLiteral("Best-answer mark removed."),
                  3000);
}
