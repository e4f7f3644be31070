#pragma once
#include <QString>

// The community discussion: the thread of a question or concept doubt. Other modules open it
// by route name ("discussionThread") with "questionId", "mcqDisplayId", "discussionId" and
// "postId"; `Routes::openDiscussion` builds those arguments.
namespace discussion {

inline QString threadRoute() { return QStringLiteral("discussionThread"); }
// The community home, the dashboard's Community tab.
inline QString homeRoute() { return QStringLiteral("discussionHome"); }
// Searching the threads; no arguments.
inline QString searchRoute() { return QStringLiteral("discussionSearch"); }
// Asking a free-form concept doubt; no arguments.
inline QString conceptComposeRoute() { return QStringLiteral("discussionConceptCompose"); }

}  // namespace discussion
