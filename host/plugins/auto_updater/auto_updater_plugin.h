#pragma once
#include <QObject>
#include <QUrl>
#include <QCoroTask>

class QNetworkAccessManager;

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// Desktop auto-update from an appcast feed. The feed address is PELSKORA_UPDATE_FEED_URL
// (environment first, then the build setting) unless the app sets another.
//
// Channel "pelskora/auto_updater":
//   getFeedUrl {}                  -> text
//   setFeedUrl {url: text}         -> null (http or https only)
//   getCurrentVersion {}           -> text, e.g. "26.0.0+72"
//   checkForUpdates {}             -> {currentVersion, latestVersion, updateAvailable: bool,
//                                      downloadUrl, releaseNotesUrl, releaseNotes, title}
//                                     latestVersion is the current one when the feed has nothing
//                                     newer; a feed that cannot be read answers "failed".
//   installUpdate {}               -> Windows: opens the download link of the last check in the
//                                     browser (the system's download checks apply) and answers
//                                     true; elsewhere "unavailable".
class AutoUpdaterPlugin : public QObject {
    Q_OBJECT
public:
    explicit AutoUpdaterPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

    static QString currentVersion();
    static QUrl defaultFeedUrl();
    // An appcast lists a few releases; a larger feed is refused ("failed") rather than held.
    static constexpr qint64 kMaxFeedBytes = 1024 * 1024;

private:
    QCoro::Task<QVariant> checkForUpdates();
    QVariant installUpdate();
    QNetworkAccessManager* network_;
    QUrl feedUrl_;
    QString lastDownloadUrl_;
};

}  // namespace host::plugins
