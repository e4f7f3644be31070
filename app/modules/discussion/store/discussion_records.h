#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/json_kit.h"

// The lenient readers every discussion screen shares over the records the server sends, which
// are kept as the JSON maps they arrived in (keys not read here survive a write-back).
namespace discussion_records {

// The text form of a value: texts as they are, numbers without a fraction when whole, other
// kinds (and absent keys) as the empty text.
QString textForm(const Json& value);
QString text(const Json& record, const char* key);
// The trimmed text of a key, or the empty text.
QString trimmed(const Json& record, const char* key);
// A post's id for live events, merging and anchors: "_id", else "id".
QString postId(const Json& post);
// A post's id for its card: the actions (react, edit, delete, report, replies), the highlight
// and the entrance: "_id" alone.
QString actionId(const Json& post);
// A count: an integer, or a floating-point number truncated; anything else 0.
qint64 count(const Json& record, const char* key);
// A flag that is set only by the JSON value true.
bool flag(const Json& record, const char* key);
// An ISO-8601 time in local time; invalid when missing or unparsable.
QDateTime time(const Json& record, const char* key);

// The author kind as drawn: "faculty", "admin", "ai" or "student".
QString authorType(const Json& post);
// The name shown on a post: the cached name, else the name, else "AI Assistant" for the AI and
// "Student" for anyone else. A name that looks like an e-mail address is never shown.
QString authorName(const Json& post);
bool isDeleted(const Json& post);
bool isStreamingAi(const Json& post);
// A post that counts as visible: not deleted, not streaming, not held for review.
bool isVisible(const Json& post);

// The thread is a concept thread (no MCQ): "kind" "concept" or a "concept_title".
bool isConceptThread(const Json& thread);

// The text of a refused action: the fixed text of the code the server gives for this action,
// else the action's generic text.
QString refusalText(const QString& action, const Json& replyBody);

}  // namespace discussion_records

// The MCQ block of a thread reply, typed (options and tables kept only in their text forms).
struct DiscussionMcqBlock {
    QString questionId, mcqDisplayId, stem;
    QStringList questionImage;
    QString questionImageUrl;
    QStringList options;
    QString correctAnswerKey, explanation, explanationHtml;
    QStringList explanationImages, explanationTables;
    QString sourceBook, topicName, topicChain, chapterName, aiInsight;
    bool hasAttempted = false;

    static DiscussionMcqBlock fromJson(const Json& map);
    Json toJson() const;
    // The block the thread screen builds from a question look-up (the structured map).
    static Json mapFromQuestion(const Json& question);
};
