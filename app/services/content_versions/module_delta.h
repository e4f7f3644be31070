#pragma once
#include "app/core/app_export.h"
#include <QString>

#include "app/models/json_kit.h"

// How one content module on this device compares with the server's.
struct APP_EXPORT ModuleDelta {
    QString module;
    qint64 serverVersion = 0;
    qint64 localVersion = 0;
    bool hasDelta = false;

    // Versions are numbers truncated to integers, 0 when missing or null; a version of any other
    // type throws json_kit::ModelReadError. "has_delta" is true only for the value true.
    static ModuleDelta fromJson(const QString& module, const Json& json);
    bool operator==(const ModuleDelta&) const = default;
};
