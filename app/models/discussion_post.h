#pragma once
#include "app/core/app_export.h"
// One post of a question's discussion thread. Read leniently; never fails. A changed post is a new
// post made by copyWith.
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT DiscussionPost {
    QString id;  // "_id", else "id"
    QString discussionId;
    QString questionId;
    QString userId;
    std::optional<QString> parentPostId;  // null for a top-level post
    QString content;
    bool isInstructor = false;
    bool isPinned = false;
    bool isAcceptedAnswer = false;
    bool isEdited = false;
    qint64 upvoteCount = 0;
    qint64 replyCount = 0;
    bool didIUpvote = false;
    std::optional<QDateTime> createdAt;

    static DiscussionPost fromJson(const Json& json);
    // This post with the new own-upvote flag and upvote count; everything else unchanged.
    DiscussionPost copyWith(bool didIUpvote, qint64 upvoteCount) const;
};
