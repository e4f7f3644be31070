#pragma once
#include <QList>
#include <QString>
#include <optional>

// One part of a tutor reply as the bubble draws it: Markdown text, a code card (a fence with a
// language, or with more than one line), or a diagram (a fence whose language is "mermaid").
struct DuzeriReplySegment {
    enum class Kind { markdown, code, mermaid };
    Kind kind = Kind::markdown;
    QString language;  // lower case; empty for Markdown and for a code card without one
    QString text;
    bool operator==(const DuzeriReplySegment&) const = default;
};

namespace duzeri_reply_parts {

// The reply cut at its fenced blocks (``` or ~~~). A fence that is never closed runs to the end
// (a reply still streaming); a one-line fence without a language stays in the Markdown.
QList<DuzeriReplySegment> segments(const QString& content);
// The tier shown beside the tutor's name: "Duzeri AI · Pro", "Duzeri AI · Fast" or "Duzeri AI".
QString shortModel(const std::optional<QString>& model);

}  // namespace duzeri_reply_parts
