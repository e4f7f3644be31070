#pragma once
// The one store of discussion threads and posts behind every discussion path: the thread
// screen's, the solution screens' post, the review sheet's and the offline-draft paths. Every
// write is broadcast to the question's room ("discussion:<question id>").
#include <QString>
#include <optional>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

class SocketIoHub;
class SandboxState;

struct DiscussionBook {
    Json posts = Json::array();       // every post of every thread
    Json threads = Json::object();    // thread id → thread record (views, followers, label, kind)
    Json inbox = Json::array();       // replies to and mentions of each student ("user_id" is the reader)
    SandboxState* state = nullptr;    // the accounts mentions are looked up in
    int nextPost = 1;
    bool seeded = false;
    bool aiStalled = false;           // a switch: AI answers start and never finish
    int aiStartMs = 600, aiChunkMs = 140, peerReplyMs = 5000;
    int generation = 0;               // bumped by a reset: timers of an earlier world do nothing
};

DiscussionBook& discussionBook();
// The hub the broadcasts go through (set when the routes are installed).
void setDiscussionHub(SocketIoHub* hub);
// Emits "discussion:<event>" with the payload (which carries "question_id") to the question's room.
void broadcastDiscussion(const QString& questionId, const QString& event, Json payload);
// The id of the next post.
std::string nextDiscussionPostId();
// A post its thread counts: every count of a thread (its list card, its heading, the discuss
// buttons', the passport's, the question's preview) counts these, so none counts a post another
// leaves out: one still streaming, one held for review or one deleted.
bool discussionCountsPost(const Json& post);
// The thread of a question as the MCQ passport names it ({"_id", "post_count"} of its visible
// posts); none while nobody has posted on it.
std::optional<Json> discussionThreadOf(SandboxState& s, const QString& questionId);

}  // namespace sandbox
