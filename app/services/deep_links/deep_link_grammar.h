#pragma once
#include "app/core/app_export.h"
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <optional>

// Where an accepted link leads: a route of the route table and its arguments.
struct APP_EXPORT DeepLinkResolution {
    QString route;
    std::optional<QVariantMap> arguments;  // none for routes that take no arguments

    bool operator==(const DeepLinkResolution& o) const { return route == o.route && arguments == o.arguments; }
};

// The grammar of the program's links: "morventazqd://<first word>/<more words>?<query>" and
// "https://<platform web host>/<first word>/<more words>?<query>" lead to the same place.
namespace deep_link_grammar {

inline constexpr const char* kScheme = "morventazqd";

// The program's own scheme, or http(s) to one of `webHosts` (compared in lower case).
APP_EXPORT bool isAccepted(const QUrl& url, const QStringList& webHosts);
// The link's path words (for the program's scheme the host is the first word).
APP_EXPORT QStringList words(const QUrl& url);
// The first row of the grammar the link matches; nothing when none does.
APP_EXPORT std::optional<DeepLinkResolution> match(const QUrl& url);
// Whether opening the route needs a signed-in student (all but the blog and social pages).
APP_EXPORT bool needsSignIn(const QString& route);

}  // namespace deep_link_grammar
