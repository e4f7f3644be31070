#include "app/services/deep_links/deep_link_router.h"

#include "app/services/deep_links/deep_link_log.h"
#include "app/services/storage/preferences.h"

DeepLinkRouter::DeepLinkRouter(Dependencies deps, QObject* parent) : QObject(parent), deps_(std::move(deps)) {
    for (QString& h : deps_.webHosts) h = h.trimmed().toLower();
    for (QString& h : deps_.contentHosts) h = h.trimmed().toLower();
}

Preferences& DeepLinkRouter::prefs() const { return deps_.preferences ? *deps_.preferences : Preferences::instance(); }

bool DeepLinkRouter::handle(const QUrl& url) {
    if (url.isEmpty()) return false;
    if (!deep_link_grammar::isAccepted(url, deps_.webHosts)) {
        // Logged without its query: a stranger's link may carry a token or the student's
        // personal data there, and the log outlives the link.
        qCDebug(lcDeepLink).noquote() << "DeepLink: rejected " + url.toDisplayString(QUrl::RemoveQuery);
        return false;
    }
    const auto resolution = deep_link_grammar::match(url);
    const bool open = deps_.privateRoutesOpen ? deps_.privateRoutesOpen() : true;
    if (!resolution) {
        qCDebug(lcDeepLink).noquote() << "DeepLink: no match for " + url.path();
        if (open) push({QStringLiteral("dashboard"), std::nullopt});
        return false;
    }
    if (deep_link_grammar::needsSignIn(resolution->route) && !open) {
        // Opened once the student has signed in and unlocked the app.
        prefs().setString(QLatin1String(kPendingKey), url.toString());
        qCDebug(lcDeepLink).noquote() << "DeepLink: kept until sign-in: " + resolution->route;
        return true;
    }
    if (deps_.handOff && deps_.handOff(url)) {
        emit routed(resolution->route);
        return true;
    }
    push(sanitized(*resolution));
    return true;
}

bool DeepLinkRouter::push(const DeepLinkResolution& resolution) {
    if (!deps_.push || !deps_.push(resolution.route, resolution.arguments)) {
        qCDebug(lcDeepLink).noquote() << "DeepLink: navigator not ready yet — cannot push " + resolution.route;
        return false;
    }
    emit routed(resolution.route);
    return true;
}

// A notes link names the document it opens in "url"; a link can come from anyone (a web page,
// a message), so only a document on the product's own content hosts is opened, never an
// arbitrary address the reader would then fetch and show as the course's own notes. The page
// still opens, without the document, and finds it by its title id.
DeepLinkResolution DeepLinkRouter::sanitized(DeepLinkResolution r) const {
    if (!r.arguments || !r.arguments->contains(QStringLiteral("contentUrl"))) return r;
    const QUrl doc(r.arguments->value(QStringLiteral("contentUrl")).toString());
    const bool web = doc.scheme() == QLatin1String("https") || doc.scheme() == QLatin1String("http");
    if (!doc.isEmpty() && !(web && deps_.contentHosts.contains(doc.host().toLower()))) {
        qCDebug(lcDeepLink) << "DeepLink: document address outside the content hosts dropped";
        r.arguments->insert(QStringLiteral("contentUrl"), QString());
    }
    return r;
}

void DeepLinkRouter::expectStartLink() { startLinkPending_ = true; }

void DeepLinkRouter::settleStartLink() {
    if (!startLinkPending_) return;
    startLinkPending_ = false;
    emit startLinkSettled();
}

bool DeepLinkRouter::drainPending() {
    try {
        const QString stored = prefs().getString(QLatin1String(kPendingKey)).value_or(QString());
        if (stored.isEmpty()) return false;
        // Removed before routing, so a link that fails to route is not replayed at every sign-in.
        prefs().remove(QLatin1String(kPendingKey));
        const QUrl url(stored, QUrl::TolerantMode);
        if (!url.isValid()) return false;
        return handle(url);
    } catch (const std::exception& e) {
        qCDebug(lcDeepLink).noquote() << QStringLiteral("DeepLink.drainPending failed: ") + QString::fromUtf8(e.what());
        return false;
    }
}
