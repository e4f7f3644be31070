#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

// Opens a discussion thread from a web link "…/discuss/<MCQ display id>". The app root attaches
// it once after its first frame; from then on the general link router hands it every accepted
// link of that form (after its host check and its sign-in gate), so one link opens one thread.
class APP_EXPORT DiscussionDeepLinkService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // The link the app was started with, when the source keeps one for this service
        // (empty text when none; a failure is ignored).
        std::function<QCoro::Task<QString>()> initialLink;
        // Opens a route; false while the navigator is not available.
        std::function<bool(const QString& route, const QVariantMap& arguments)> open;
        // Runs a callback once after the next frame the root draws.
        std::function<void(std::function<void()>)> afterNextFrame;
    };

    explicit DiscussionDeepLinkService(QObject* parent = nullptr);

    // Effective once: later calls do nothing.
    void attach(Dependencies deps);
    bool isAttached() const { return attached_; }
    // Opens the thread the link names; a link that names none is ignored silently.
    void handle(const QUrl& link);
    // The router's hand-off: once attached, takes and opens a link that names a thread (true);
    // any other link, or any link before `attach`, stays the router's (false).
    bool take(const QUrl& link);

    // The upper-cased display id of a "/discuss/<id>" path, or none.
    static std::optional<QString> extractDisplayId(const QUrl& link);
    // Whether the text has the shape of an MCQ display id ("ZVK-BSP-WH-014", any case).
    static bool isLikelyDisplayId(const QString& text);

signals:
    // A thread route was asked of the navigator (tests watch it).
    void opened(const QString& mcqDisplayId);

private:
    bool openThread(const QString& displayId);

    Dependencies deps_;
    bool attached_ = false;
};
