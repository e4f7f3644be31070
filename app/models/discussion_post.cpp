/*
 * Fills a discussion post from JSON through the forgiving json_kit readers and makes changed
 * copies of a post, leaving the one it is called on untouched.
 */
#include "app/models/discussion_post.h"

#include "app/models/json_kit_ext.h"

using json_kit::valueAt;

DiscussionPost DiscussionPost::fromJson(const Json& json) {
    const auto text = [&json](const char* key) { return json_kit::textOr(valueAt(json, key), QString()); };
    const auto flag = [&json](const char* key) { return json_kit::isTrue(valueAt(json, key)); };
    DiscussionPost m;
    m.id = json_kit::idText(json);
    m.discussionId = text("discussion_id");
    m.questionId = text("question_id");
    m.userId = text("user_id");
    // Kept optional instead of defaulting to empty text like its neighbours, so a top-level post
    // stays distinct from a reply.
    m.parentPostId = json_kit::optionalText(valueAt(json, "parent_post_id"));
    m.content = text("content");
    m.isInstructor = flag("is_instructor");
    m.isPinned = flag("is_pinned");
    m.isAcceptedAnswer = flag("is_accepted_answer");
    m.isEdited = flag("is_edited");
    m.upvoteCount = json_kit::lenientIntOr(valueAt(json, "upvote_count"), 0);
    m.replyCount = json_kit::lenientIntOr(valueAt(json, "reply_count"), 0);
    m.didIUpvote = flag("did_i_upvote");
    m.createdAt = json_kit::lenientDate(valueAt(json, "created_at"));
    return m;
}

// The count is taken as given and not derived from the flag, so the caller passes both: upvoting a
// post that stands at 4 means copyWith(true, 5).
DiscussionPost DiscussionPost::copyWith(bool newDidIUpvote, qint64 newUpvoteCount) const {
    DiscussionPost next = *this;
    next.didIUpvote = newDidIUpvote;
    next.upvoteCount = newUpvoteCount;
    return next;
}
