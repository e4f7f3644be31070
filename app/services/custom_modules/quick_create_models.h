#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// The records of the custom-module calls. Texts that must be strings, counts that must be
// numbers, objects and lists that must be what they say: anything else throws ModelReadError and
// the whole reply is unreadable. Counts keep their whole part (12.7 gives 12); a flag is true
// only for the JSON boolean true.

// The nine ready-made kinds of module, in the server's order.
enum class QuickCreateType { weakTopics, errorBook, dailyPractice, mockExamPrep, examSimulation, spacedReview, bookmarked, examPattern, timedChallenge };

namespace quick_create_type {
// Every kind, in order.
APP_EXPORT const QList<QuickCreateType>& all();
// "weak_topics", … : the path segment of the kind's requests.
APP_EXPORT QString wireName(QuickCreateType type);
// "QuickCreateType.weak_topics", as log lines name the kind.
APP_EXPORT QString textForm(QuickCreateType type);
}  // namespace quick_create_type

// What a kind, or a just-created module, would hold.
struct APP_EXPORT QuickCreatePreview {
    bool ok = false;
    QString name;
    QString description;
    qint64 totalQuestions = 0;
    qint64 estimatedMinutes = 0;
    std::optional<QString> hint;  // failures only
    // Failures only: the server's reason ("insufficient_data" when it wants more answers; a
    // kind with answers enough but nothing to build from says so with a reason of its own).
    QString error;
    // From an envelope: with `ok` its "preview" object, else the envelope's "hint" and "error".
    static QuickCreatePreview fromJson(const Json& envelope, bool ok);
    // Refused for want of answers (the reason "insufficient_data", or none given).
    bool wantsData() const { return !ok && (error.isEmpty() || error == QLatin1String("insufficient_data")); }
};

// The outcome of every creating call of the custom-module family.
struct APP_EXPORT QuickCreateResult {
    bool ok = false;
    QString id;  // the new module's id ("custom_test"."_id"); empty on failure
    std::optional<QuickCreatePreview> preview;
    std::optional<QString> hint;  // failures only
    static QuickCreateResult fromJson(const Json& envelope);
    static QuickCreateResult failure(std::optional<QString> hint);
};

// A follow-up module's creation answers exactly like a quick create.
using RegenerateResult = QuickCreateResult;

struct APP_EXPORT ParsedTopic {
    QString topicName;
};

// What the server understood from a free-text request.
struct APP_EXPORT ParsedPrompt {
    bool ok = false;
    QString name;
    qint64 questionCount = 0;
    qint64 estimatedMinutes = 0;
    QList<ParsedTopic> topics;
    QStringList books;
    std::optional<QString> difficulty;
    QString source = QStringLiteral("all");
    QString rationale;
    std::optional<QString> hint;  // failures only
    static ParsedPrompt fromJson(const Json& envelope);
};

// Readers the custom-module records share.
namespace custom_module_read {
QString string(const Json& object, const char* key, const QString& fallback = {});
APP_EXPORT qint64 count(const Json& object, const char* key, qint64 fallback = 0);
APP_EXPORT std::optional<qint64> optionalCount(const Json& object, const char* key);
APP_EXPORT bool flag(const Json& object, const char* key);
// The object under `key`; the empty object when missing or null; throws for another type.
APP_EXPORT const Json& object(const Json& object, const char* key);
// The list under `key`; the empty list when missing or null; throws for another type.
APP_EXPORT const Json& list(const Json& object, const char* key);
// Throws unless the value under `key` is missing, null or of the stated kind (keys the records
// do not keep but a well-formed reply has in that form).
APP_EXPORT void expectString(const Json& object, const char* key);
APP_EXPORT void expectNumber(const Json& object, const char* key);
// The names under `nameKey` of a list's object entries; empty names are dropped.
APP_EXPORT QStringList names(const Json& list, const char* nameKey);
// The text form of `key`, or nothing when missing or null.
APP_EXPORT std::optional<QString> textOrNothing(const Json& object, const char* key);
}  // namespace custom_module_read
