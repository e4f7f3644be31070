#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/services/custom_modules/quick_create_models.h"

// The records of sharing a module by link and of the server's module templates. Read by the
// rules of quick_create_models.h.

struct APP_EXPORT CreateShareResult {
    bool ok = false;
    QString shareId;  // empty on failure; a success without one has no link
    static CreateShareResult failure() { return {}; }
};

// What a share holds (its topics and settings, never the sender's answers).
struct APP_EXPORT SharePreview {
    bool ok = false;
    QString creatorName;
    QString testName;
    QString description;
    qint64 numberOfQuestions = 0;
    QString timeDuration;
    QStringList topics;
    qint64 importedCount = 0;
    std::optional<QString> questionOrder;
    std::optional<QString> repeatPolicy;
    std::optional<QString> timerMode;
    std::optional<qint64> perQuestionSeconds;
    std::optional<QString> negativeMarkingPreset;
    std::optional<QString> explanationMode;
    std::optional<QString> errorMessage;  // failures only, for the codes the student can act on
    static SharePreview fromJson(const Json& envelope);
};

struct APP_EXPORT CustomModuleTemplate {
    QString id;
    QString name;
    QString description;
    QString iconHint = QStringLiteral("star");
    QStringList needs;  // what the student must pick first ("subcategory", "topic")
    qint64 questionCount = 0;
    qint64 estimatedMinutes = 0;
    // Templates that need a chapter or topic picked are built in the module builder instead.
    bool needsPicking() const { return needs.contains(QLatin1String("subcategory")) || needs.contains(QLatin1String("topic")); }
    static CustomModuleTemplate fromJson(const Json& json);
};
