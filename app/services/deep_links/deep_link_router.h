#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "app/services/deep_links/deep_link_grammar.h"

class Preferences;

// Every link of the program goes through here: it is checked (own scheme, or http(s) to one of
// the platform's web hosts), matched against the grammar and opened through the navigator. A
// link that needs a signed-in student while nobody is signed in (or the app lock is still
// closed) waits under "pending_deep_link_uri" until sign-in drains it.
class APP_EXPORT DeepLinkRouter : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kPendingKey = "pending_deep_link_uri";

    struct Dependencies {
        Preferences* preferences = nullptr;  // not owned; the app's when null
        QStringList webHosts;                // the platform's web hosts, lower case
        QStringList contentHosts;            // hosts a link's document address may name
        // Pushes a route; false when the navigator is not ready.
        std::function<bool(const QString& route, const std::optional<QVariantMap>& arguments)> push;
        // True while a student is signed in and the app lock is open.
        std::function<bool()> privateRoutesOpen;
        // Offered each matched link that may be opened now, before it is pushed: true when
        // another handler opened it (the discussion service takes its thread links), so the
        // router does not open it a second time.
        std::function<bool(const QUrl& url)> handOff;
    };

    explicit DeepLinkRouter(Dependencies deps, QObject* parent = nullptr);

    // True when the link matched a route (opened now, or kept until sign-in); false when it
    // was rejected or matched nothing (then the dashboard opens).
    bool handle(const QUrl& url);
    // Routes the link kept for after sign-in (removed first, so it is routed at most once).
    bool drainPending();

    // The link's arguments with any document address outside the content hosts removed.
    DeepLinkResolution sanitized(DeepLinkResolution resolution) const;

    // The link the program was started with is on its way: asked of the host, or held until the
    // start-up has left its splash. What a page offers at start (a resume offer, a first-run
    // sheet) waits for it, so it never stands over the page the link opens.
    bool startLinkPending() const { return startLinkPending_; }
    void expectStartLink();
    // The start link has been handled (opened, kept for after sign-in, or there was none).
    void settleStartLink();

signals:
    // A route was pushed (tests and the debug overlay watch it).
    void routed(const QString& route);
    // The start link has been handled (see `settleStartLink`).
    void startLinkSettled();

private:
    bool push(const DeepLinkResolution& resolution);
    Preferences& prefs() const;

    Dependencies deps_;
    bool startLinkPending_ = false;
};
