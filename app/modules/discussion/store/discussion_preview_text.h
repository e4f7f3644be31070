#pragma once
#include <QDateTime>
#include <QString>

// The short texts of the community lists: a post's Markdown as plain preview text, and how long
// ago something happened.
namespace discussion_preview_text {

// Inline markers, headings, list and quote marks, code fences, emphasis, backticks, images
// (their alternative text, else "[image]") and links (their text) removed; runs of spaces and
// tabs collapsed, line breaks kept, trimmed.
QString stripMarkdown(const QString& markdown);
// A thread's cached question (the stem's HTML, sometimes Markdown) as the plain words of one
// paragraph, for the lists, the related cards and the search hits.
QString plainQuestion(const QString& cached);
// "now", "5m", "3h", "6d", "2w"; empty when `iso` is not an ISO-8601 time. A time in the future
// is "now".
QString relativeTime(const QString& iso, const QDateTime& now);

}  // namespace discussion_preview_text
