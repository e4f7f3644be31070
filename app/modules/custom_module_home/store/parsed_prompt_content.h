#pragma once
#include <QList>
#include <QString>

#include "app/services/custom_modules/quick_create_models.h"

// What the prompt section shows of a parsed request, without widgets.
namespace parsed_prompt_content {

// The section's four states, decided in this order: a preview request in flight, a parse that
// understood the request, one that did not, nothing asked yet.
enum class State { progress, preview, failure, idle };
State state(bool parsing, const std::optional<ParsedPrompt>& parsed);

// One pill of the preview: an icon name and its text.
struct MetaPill {
    QString icon;
    QString text;
    bool operator==(const MetaPill&) const = default;
};
// "15 Qs", "20 min", "3 topics", the difficulty, the books joined by " · ", the source with
// spaces for "_" (none for "all"); the last four only when there is something to say.
QList<MetaPill> metaPills(const ParsedPrompt& parsed);
// The first eight topic names, then "+<n> more" when there are more.
QStringList topicChips(const ParsedPrompt& parsed);
// The failure's text, or "Could not parse that." when the server gave none.
QString errorText(const ParsedPrompt& parsed);

}  // namespace parsed_prompt_content
