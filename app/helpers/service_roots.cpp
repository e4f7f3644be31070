/*
 * Answers every service address from one cached set, filled in full on the first request for any
 * of them and kept until reload() empties it, after which the next request reads the environment
 * again.
 */
#include "app/helpers/service_roots.h"

#include <optional>

namespace {

struct Roots {
    QString api;
    QString prediction;
    QString socket;
    QString remoteConfig;
    QString updateFeed;
    QString media;
};

std::optional<Roots>& cached() {
    static std::optional<Roots> roots;
    return roots;
}

// Removes repeated slashes too: "api//" becomes "api", and a text of slashes alone becomes empty.
QString withoutTrailingSlash(QString text) {
    while (text.endsWith(QLatin1Char('/'))) text.chop(1);
    return text;
}

const Roots& roots() {
    auto& c = cached();
    if (!c) {
        // The values fill Roots by position, so their order must match its fields; only the first
        // two lose their trailing slashes.
        c = Roots{
            withoutTrailingSlash(ServiceRoots::setting("PELSKORA_API_ROOT", PELSKORA_API_ROOT_DEFAULT)),
            withoutTrailingSlash(ServiceRoots::setting("PELSKORA_PREDICTION_ROOT", PELSKORA_PREDICTION_ROOT_DEFAULT)),
            ServiceRoots::setting("PELSKORA_SOCKET_URL", PELSKORA_SOCKET_URL_DEFAULT),
            ServiceRoots::setting("PELSKORA_REMOTE_CONFIG_URL", PELSKORA_REMOTE_CONFIG_URL_DEFAULT),
            ServiceRoots::setting("PELSKORA_UPDATE_FEED_URL", PELSKORA_UPDATE_FEED_URL_DEFAULT),
            ServiceRoots::setting("PELSKORA_MEDIA_ROOT", PELSKORA_MEDIA_ROOT_DEFAULT),
        };
    }
    return *c;
}

}  // namespace

QString ServiceRoots::setting(const char* variable, const char* buildDefault) {
    // Trimming first makes a variable holding only spaces count as unset.
    const QString value = qEnvironmentVariable(variable).trimmed();
    return value.isEmpty() ? QString::fromUtf8(buildDefault) : value;
}

QString ServiceRoots::apiRoot() { return roots().api; }
QString ServiceRoots::predictionRoot() { return roots().prediction; }
QString ServiceRoots::socketUrl() { return roots().socket; }
QString ServiceRoots::remoteConfigUrl() { return roots().remoteConfig; }
QString ServiceRoots::updateFeedUrl() { return roots().updateFeed; }
QString ServiceRoots::mediaRoot() { return roots().media; }

void ServiceRoots::reload() { cached().reset(); }
