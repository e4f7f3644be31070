#pragma once
#include "app/core/app_export.h"
// One topic of the topic-strength analytics. Read leniently; also built in code (the summary
// dialog's placeholder row is TopicStrength{"__spacer__", 0, 0, 0.0}).
#include <QString>

#include "app/models/json_kit.h"

struct APP_EXPORT TopicStrength {
    QString topic;
    qint64 attempted = 0;
    qint64 correct = 0;
    double accuracyPct = 0.0;  // only a JSON number counts; a numeric text gives 0.0

    static TopicStrength fromJson(const Json& json);
};
