#pragma once
#include "app/core/app_export.h"
#include <QString>

// The addresses of the platform's services. Each is a build setting (defaulting to the local
// sandbox) that the environment variable of the same name overrides at run time. They are read
// once and stay fixed for the run. The REST and prediction roots are given without a trailing
// "/" so that paths ("/ping", "/v3/getByCategory") append directly.
class APP_EXPORT ServiceRoots {
public:
    static QString apiRoot();          // PELSKORA_API_ROOT, e.g. "http://127.0.0.1:8787/api"
    static QString predictionRoot();   // PELSKORA_PREDICTION_ROOT
    static QString socketUrl();        // PELSKORA_SOCKET_URL
    static QString remoteConfigUrl();  // PELSKORA_REMOTE_CONFIG_URL
    static QString updateFeedUrl();    // PELSKORA_UPDATE_FEED_URL
    static QString mediaRoot();        // PELSKORA_MEDIA_ROOT (kept with its trailing "/")

    // Reads the environment again (tests that start a server on a fresh port).
    static void reload();

    // The variable's value when set and not blank, else the build default.
    static QString setting(const char* variable, const char* buildDefault);
};
