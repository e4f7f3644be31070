/*
 * Converts an opener's loose argument map into CustomModuleHubArgs. The two factories differ only
 * in the keys they read for id, name, count and duration; the configuration keys are the same for
 * both and go through one shared helper, so a new one needs adding there once. No input is
 * refused: what does not read falls back to empty, 0 or absent.
 */
#include "app/modules/custom_module_hub/store/custom_module_hub_args.h"

namespace {

std::optional<QString> hubArgsText(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QString::fromLatin1(key));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

// A text such as "40" gives 40; "abc", a missing key, 0 and -5 all give 0, which stands for
// unknown.
qint64 hubArgsCount(const QVariantMap& map, const char* key) {
    bool ok = false;
    const qint64 n = map.value(QString::fromLatin1(key)).toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

void hubArgsConfiguration(CustomModuleHubArgs& a, const QVariantMap& map) {
    a.questionOrder = hubArgsText(map, "questionOrder");
    a.repeatPolicy = hubArgsText(map, "repeatPolicy");
    a.timerMode = hubArgsText(map, "timerMode");
    a.negativeMarkingPreset = hubArgsText(map, "negativeMarkingPreset");
    a.explanationMode = hubArgsText(map, "explanationMode");
    bool ok = false;
    // There is no range check: 0 or a negative number is kept as sent. Only a value that does not
    // convert leaves the field absent, which the configuration labels read as 60 seconds.
    const qint64 seconds = map.value(QStringLiteral("perQuestionSeconds")).toLongLong(&ok);
    if (ok) a.perQuestionSeconds = seconds;
}

}  // namespace

CustomModuleHubArgs CustomModuleHubArgs::fromHomeArguments(const QVariantMap& map) {
    CustomModuleHubArgs a;
    a.moduleId = map.value(QStringLiteral("id")).toString();
    a.moduleName = map.value(QStringLiteral("name")).toString();
    a.numberOfQuestions = hubArgsCount(map, "questionCount");
    a.timeDuration = map.value(QStringLiteral("duration")).toString();
    hubArgsConfiguration(a, map);
    return a;
}

CustomModuleHubArgs CustomModuleHubArgs::fromHandoffArguments(const QVariantMap& map) {
    CustomModuleHubArgs a;
    a.moduleId = map.value(QStringLiteral("moduleId")).toString();
    a.moduleName = map.value(QStringLiteral("moduleName")).toString();
    a.numberOfQuestions = hubArgsCount(map, "numberOfQuestions");
    a.timeDuration = map.value(QStringLiteral("timeDuration")).toString();
    hubArgsConfiguration(a, map);
    return a;
}
