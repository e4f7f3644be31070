/*
 * Fetches an attempt's revision sheet, remembers it when it has text, and prepares its Markdown
 * for display. generate returns the text as the platform sent it; normalisedMarkdown is a separate
 * step that strips the sheet's own title.
 */
#include "app/services/report_services/ai_revision_sheet_service.h"

#include <QRegularExpression>

using namespace json_kit;

namespace ai_revision {

RevisionSheet RevisionSheet::fromJson(const Json& json) {
    const Json& o = asObject(json);
    RevisionSheet s;
    s.markdown = textForm(valueAt(o, "markdown"));
    for (const Json& t : asArray(valueAt(o, "topics"))) s.topics << textForm(t);
    return s;
}

QCoro::Task<std::optional<RevisionSheet>> AiRevisionSheetService::generate(QString userExamId) {
    const auto state = state_;
    const ReportServiceClient client = client_;
    // Read once before the request, so the reply is filed under the account that asked even if the
    // sign-in changes meanwhile.
    const QString account = client.account();
    if (account.isEmpty() || userExamId.isEmpty()) co_return std::nullopt;
    if (auto memo = state->memo.fresh(account, userExamId)) co_return memo;
    auto task = client.read("POST", QStringLiteral("/mock/") + ReportServiceClient::seg(userExamId) + QStringLiteral("/ai-revision-sheet"),
                            QByteArrayLiteral("{}"), ReportServiceClient::kAiTimeoutMs);
    const std::optional<Json> object = co_await std::move(task);
    if (!object) co_return std::nullopt;
    RevisionSheet sheet = RevisionSheet::fromJson(*object);
    // An empty sheet is a failed generation: kept, it would fail every later action too.
    if (!sheet.markdown.isEmpty()) state->memo.put(account, userExamId, sheet);
    co_return sheet;
}

// Drops lines from the top until one is neither blank nor a self-naming heading: "# AI Revision
// Sheet", a blank line, "## Algebra" leaves "## Algebra". A later heading with the same words
// stays.
QString normalisedMarkdown(const QString& markdown) {
    // Whitespace must follow one or two hashes, so a third-level heading never matches and ends
    // the loop.
    static const QRegularExpression heading(QStringLiteral("^#{1,2}\\s+(.*)$"));
    QStringList lines = markdown.split(QLatin1Char('\n'));
    while (!lines.isEmpty()) {
        const QString first = lines.first().trimmed();
        if (first.isEmpty()) {
            lines.removeFirst();
            continue;
        }
        const auto match = heading.match(first);
        const QString title = match.hasMatch() ? match.captured(1).toLower() : QString();
        if (match.hasMatch() && (title.contains(QLatin1String("revision sheet")) || title.contains(QLatin1String("ai revision")))) {
            lines.removeFirst();
            continue;
        }
        break;
    }
    QString out = lines.join(QLatin1Char('\n'));
    // The loop trimmed copies for its tests, so the first kept line may still be indented.
    qsizetype start = 0;
    while (start < out.size() && out.at(start).isSpace()) ++start;
    return out.mid(start);
}

}  // namespace ai_revision
