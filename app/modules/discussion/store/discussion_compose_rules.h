#pragma once
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The rules of the compose bar and the drafts, without widgets. Lengths are UTF-16 code units.
namespace discussion_compose {

constexpr int kMaxLength = 5000;
constexpr int kCounterFrom = 400;   // the counter shows above this length
constexpr int kCounterDangerFrom = 4500;

// The warning that stops a publish of this text, or nothing when it may go out.
std::optional<QString> refusal(const QString& text);
// The counter line ("401 / 5000"), empty when the text is short enough to need none.
QString counterText(const QString& text);

// The key under which the compose text of a thread is kept: "q:<question>", else
// "d:<discussion>", else "m:<display id>", else empty (nothing is kept).
QString draftKey(const QString& questionId, const QString& discussionId, const QString& mcqDisplayId);

// The three texts a draft is stored with.
struct DraftParts {
    QString body, parentId, questionId;
};
DraftParts draftParts(const QString& key, const QString& text);

// The MCQ snapshot that travels with the opening post of an MCQ thread.
Json mcqContext(const Json& question);

// An @-token that ends at the caret: the query after the "@" and the "@"'s position.
struct MentionToken {
    QString query;
    int position = 0;
    bool operator==(const MentionToken&) const = default;
};
std::optional<MentionToken> mentionTokenAt(const QString& text, int caret);
// The text with the token at the caret replaced by "@<username> ", and the caret after it.
std::optional<std::pair<QString, int>> insertMention(const QString& text, int caret, const QString& username);

}  // namespace discussion_compose
