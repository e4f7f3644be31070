#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/custom_modules/module_share_models.h"

// The texts of the module sheets, the import preview and the challenge board, without widgets.

namespace share_texts {
// The share-code sheet's system-share text.
QString shareCodeText(const QString& moduleName, const QString& code);
// The challenge sheet's system-share text.
QString challengeText(const QString& moduleName, const QString& challengeId);
// The share-link sheet's message ending with `link`.
QString shareLinkMessage(const QString& moduleName, const QString& link);
// The chat link carrying `message` as its URI-encoded "text".
QString chatLink(const QString& message);
}  // namespace share_texts

namespace schedule_content {
// "Pick date + time", or "2026-03-05 · 07:30".
QString whenLabel(const std::optional<QDateTime>& when);
// {"scheduled_at": local "YYYY-MM-DDTHH:MM:00.000" (no zone), "repeat_schedule": rule}.
Json body(const QDateTime& when, const QString& repeatRule);
}  // namespace schedule_content

namespace challenge_content {
// The header's deadline as the text states it ("2026-03-05 · 07:30"), "—" when unreadable.
QString deadlineText(const Json& challenge);
struct Row {
    qint64 rank = 0;
    QString line;      // "Score 12 · 3/5"
    QString accuracy;  // "67% accuracy"
};
Row row(const Json& entry);
// The board's rows: the object members of "leaderboard", in order.
QList<Json> rows(const Json& data);
}  // namespace challenge_content

namespace import_preview_content {
// Any of the five settings present and not its default.
bool hasNonDefaultConfig(const SharePreview& p);
// The settings chips, in order.
QStringList configChips(const SharePreview& p);
// The first 12 topics, then "+<n> more" when there are more.
QStringList topicChips(const QStringList& topics);
// "1 topic" / "13 topics".
QString topicCount(int n);
// "Imported by 2 students already."; empty for 0.
QString importedLine(qint64 count);
}  // namespace import_preview_content

namespace curated_content {
// The pick's line: "<n> Qs · by <curator>" or "<n> Qs".
QString metaLine(const Json& pick);
// "Avg accuracy 73%", empty when the accuracy is 0, absent or not a number.
QString accuracyLine(const Json& pick);
// The module hub's arguments of a pick: id, name, count, duration.
struct Opened {
    QString id;
    QString name;
    qint64 questionCount = 0;
    QString duration;
};
Opened opened(const Json& pick);
}  // namespace curated_content
