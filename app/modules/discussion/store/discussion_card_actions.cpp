/*
 * Decides which menu entries a thread card offers and carries out the chosen ones through the
 * discussion API, the clipboard or the share channel. Deleting, undoing and reporting follow one
 * path: fetch headers, send the request, then turn the reply's status into signals for the screen.
 * The object may be destroyed during either wait, so these coroutines hold a QPointer and check it
 * after each wait before touching a member.
 */
#include "app/modules/discussion/store/discussion_card_actions.h"

#include <QPointer>

#include "app/helpers/haptics.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_share_helper.h"

namespace dr = discussion_records;

// deps_ is declared before api_, so it is already filled when api_ reads the client from it; the
// parameter has been moved from by then.
DiscussionCardActions::DiscussionCardActions(Dependencies deps, QObject* parent) : QObject(parent), deps_(std::move(deps)), api_(deps_.client) {}

// Insertion order is list order. With an opening post, the owner gets edit, delete, copy link and
// share, and anyone else gets report, copy link and share; without one only the last two remain,
// as the others need the post's id. The final field is true for delete and report alone.
QList<DiscussionCardActions::MenuEntry> DiscussionCardActions::entries(const Json& summary, bool isMine) {
    QList<MenuEntry> out;
    const bool hasOp = !dr::trimmed(summary, "op_post_id").isEmpty();
    if (isMine && hasOp) {
        out << MenuEntry{Entry::edit, QStringLiteral("edit"), QStringLiteral("Edit"), QStringLiteral("edit"), false};
        out << MenuEntry{Entry::remove, QStringLiteral("delete"), QStringLiteral("Delete"), QStringLiteral("delete"), true};
    }
    if (!isMine && hasOp) out << MenuEntry{Entry::report, QStringLiteral("report"), QStringLiteral("Report"), QStringLiteral("flag"), true};
    out << MenuEntry{Entry::copyLink, QStringLiteral("copy_link"), QStringLiteral("Copy link"), QStringLiteral("link"), false};
    out << MenuEntry{Entry::share, QStringLiteral("share"), QStringLiteral("Share"), QStringLiteral("share"), false};
    return out;
}

// With no header provider the request goes out with empty headers. An exception from the provider
// surfaces at the caller's co_await, inside its try block.
QCoro::Task<HttpHeaders> DiscussionCardActions::headers() {
    if (!deps_.headers) co_return HttpHeaders();
    auto task = deps_.headers();
    co_return co_await std::move(task);
}

// The id is taken by value because the coroutine can outlive the call that started it, and a
// reference could dangle after the first wait. A blank id ends it with no request and no message.
QCoro::Task<void> DiscussionCardActions::remove(QString opPostId) {
    opPostId = opPostId.trimmed();
    if (opPostId.isEmpty()) co_return;
    QPointer<DiscussionCardActions> self(this);
    try {
        auto h = headers();
        const HttpHeaders hs = co_await std::move(h);
        if (!self) co_return;
        auto call = api_.deletePost(opPostId, false, hs);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status == 200) {
            Haptics::medium();
            emit deletedNotice(opPostId);
            emit reloadWanted();
            co_return;
        }
        // The code is looked up only in an object body; any other refusal, such as a 500 without
        // JSON, gets the general message.
        const bool forbidden = r.body.is_object() && dr::text(r.body, "code") == QLatin1String("FORBIDDEN");
        emit snackBar(forbidden ? QStringLiteral("You can only delete your own doubt.") : QStringLiteral("Could not delete."), 3000);
    } catch (const std::exception&) {
        if (self) emit snackBar(QStringLiteral("Network error"), 2000);
    }
}

// Sends the same API call as the deletion, with the flag set to true. Only a 200 asks for a
// reload; any other status leaves the list as it is and shows the message.
QCoro::Task<void> DiscussionCardActions::undo(QString opPostId) {
    if (opPostId.isEmpty()) co_return;
    QPointer<DiscussionCardActions> self(this);
    try {
        auto h = headers();
        const HttpHeaders hs = co_await std::move(h);
        if (!self) co_return;
        auto call = api_.deletePost(opPostId, true, hs);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status == 200) {
            Haptics::selection();
            emit snackBar(QStringLiteral("Restored."), 2000);
            emit reloadWanted();
        } else {
            emit snackBar(QStringLiteral("Could not restore — window may have expired."), 3000);
        }
    } catch (const std::exception&) {
        // Without a reply the undo says nothing.
    }
}

QCoro::Task<void> DiscussionCardActions::report(QString opPostId, QString reason, QString notes) {
    opPostId = opPostId.trimmed();
    if (opPostId.isEmpty() || reason.isEmpty()) co_return;
    QPointer<DiscussionCardActions> self(this);
    Json body{{"reason", reason.toStdString()}};
    // Blank notes leave the key out instead of sending an empty string.
    if (!notes.trimmed().isEmpty()) body["notes"] = notes.trimmed().toStdString();
    try {
        auto h = headers();
        const HttpHeaders hs = co_await std::move(h);
        if (!self) co_return;
        auto call = api_.report(opPostId, body, hs);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status == 200) Haptics::medium();
        emit snackBar(r.status == 200 ? QStringLiteral("Reported. Our team will review.") : QStringLiteral("Could not report. Try again later."), 3000);
    } catch (const std::exception&) {
        // Without a reply the report says nothing.
    }
}

void DiscussionCardActions::copyLink(const Json& summary) {
    const QString id = dr::trimmed(summary, "mcq_display_id");
    if (id.isEmpty()) return;
    if (deps_.copy) deps_.copy(DiscussionShareHelper::deepLinkFor(id));
    Haptics::selection();
    emit snackBar(QStringLiteral("Link copied to clipboard."), 2000);
}

QCoro::Task<void> DiscussionCardActions::share(Json summary) {
    const DiscussionShareHelper::ThreadShare s = DiscussionShareHelper::fromRecord(summary, "thread_has_faculty");
    if (s.displayId.isEmpty()) co_return;
    QPointer<DiscussionCardActions> self(this);
    try {
        // Throwing here sends a missing share channel down the same path as a failed share, so
        // both fall back to the link. The handler catches everything because the share function
        // may throw any type.
        if (!deps_.share) throw std::runtime_error("no share channel");
        auto send = deps_.share(DiscussionShareHelper::buildShareText(s), QStringLiteral("MCQ ") + s.displayId + QStringLiteral(" on Morventa ZQD"));
        co_await std::move(send);
    } catch (...) {
        if (!self) co_return;
        if (deps_.copy) deps_.copy(DiscussionShareHelper::deepLinkFor(s.displayId));
        emit snackBar(QStringLiteral("Share failed — link copied instead."), 2000);
    }
}
