#pragma once
#include "app/core/app_export.h"
#include <QStringList>

#include "app/models/json_kit.h"

// The rule set that classifies phones and tablets by OS level and model name. The desktop
// measures its tier without it; the set is kept, cached and refreshed so its format and
// versioning stay intact for the other platforms.
struct APP_EXPORT DeviceTierRules {
    qint64 rulesVersion = 0;
    qint64 lowSdkMax = 28;
    qint64 midSdkMax = 30;
    QStringList androidLowModelPrefixes;
    QStringList iosLowModelPrefixes;
    QStringList iosMidModelPrefixes;

    // Missing members take the defaults above; a missing or non-object "android" / "ios" counts
    // as empty; numbers are truncated; list elements are turned into text (an element without a
    // text form, such as null or an object, is dropped alone).
    static DeviceTierRules fromJson(const Json& json);
    Json toJson() const;
    // The built-in set used until a cached or fetched one replaces it.
    static DeviceTierRules defaults();

    bool operator==(const DeviceTierRules&) const = default;
};
