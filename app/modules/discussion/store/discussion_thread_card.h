#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// What a thread card of the community lists shows, read from one thread summary of a list
// reply; kept apart from the drawing so the rules can be checked without widgets.
namespace discussion_thread_card {

enum class Tone { success, accent, warning, danger };

struct Chip {
    QString text, icon;
    Tone tone = Tone::accent;
};

struct Card {
    QString displayId, questionId, question, topic, lastPostAt, status, opName, opUserId, bestPostId;
    qint64 posts = 0, upvotes = 0, views = 0, participants = 0;
    bool faculty = false, ai = false, hot = false;
    bool isMine = false;

    static Card fromSummary(const Json& summary, const QString& currentUserId);
    bool bestChosen() const;
    bool isAiAuthor() const;
    // "op_name", else "Morventa Vidir" for the AI's own thread, else "Faculty", else "Student".
    QString authorName() const;
    // "💬 3 · 👍 5 · 👁 12 views · 👤 4", the eye drawn as text here (the card draws an icon).
    QString countsLine() const;
    // "Faculty" or "AI" when one answered, else none.
    std::optional<Chip> answerBadge() const;
    // The status chip, then "Best answer chosen", then "Hot".
    QList<Chip> statusChips() const;
    // The own unanswered doubt that has waited between a minute and six hours.
    bool showsStuckHint(const QDateTime& now) const;
    // The relative time, the display id and the topic that are not empty, joined by " · ".
    QString subtitle(const QDateTime& now) const;
};

// "?" for an empty or "anonymous" name, the first letter of a single word, else the first
// letters of the first and the last word; upper case.
QString initials(const QString& name);
// The palette index of a name: the sum of its UTF-16 code units modulo 7.
int avatarIndex(const QString& name);
// The list call: `path`, then "topic" and "label" when set, each encoded as a query component,
// after "?" or after "&" when the path already holds a query.
QString listAddress(const QString& path, const QString& topic, const QString& label);
// Newest "last_post_at" first, compared as text; threads without one come last.
QList<Json> sortedByLastPost(QList<Json> items);

}  // namespace discussion_thread_card
