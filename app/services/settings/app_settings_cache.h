#pragma once
#include <QObject>

#include "app/models/json_kit.h"

// The latest settings reply of the platform, for the screens that read single settings (support
// contacts, store and legal links). The settings call publishes each fresh reply here.
class AppSettingsCache : public QObject {
    Q_OBJECT
public:
    static AppSettingsCache& instance();

    // Replaces the value with a copy of the decoded settings object and tells the listeners.
    void update(const Json& settings);
    // The latest settings object (an empty object before the first reply).
    const Json& value() const { return value_; }

signals:
    void changed();

private:
    AppSettingsCache() = default;
    Json value_ = Json::object();
};
