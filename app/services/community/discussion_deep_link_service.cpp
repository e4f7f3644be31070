/*
 * Turns links with a path of the form "/discuss/<id>" into requests for a thread route. The launch
 * link fetched by `attach` and the links given to `take` both go through `handle`, which reads the
 * id and calls `openThread`.
 */
#include "app/services/community/discussion_deep_link_service.h"

#include <QPointer>
#include <QRegularExpression>

#include "app/core/task_starter.h"
#include "app/services/deep_links/deep_link_log.h"

namespace {

// The service may be destroyed while the launch link is awaited, so it is held by a QPointer and
// tested again after the await.
QCoro::Task<void> handleInitialLink(QPointer<DiscussionDeepLinkService> self, std::function<QCoro::Task<QString>()> ask) {
    QString link;
    try {
        auto call = ask();
        link = co_await std::move(call);
    } catch (const std::exception& e) {
        qCDebug(lcDeepLink).noquote() << "DiscussionDeepLinkService: initial link failed: " + QString::fromUtf8(e.what());
        co_return;
    }
    if (self && !link.isEmpty()) self->handle(QUrl(link, QUrl::TolerantMode));
}

}  // namespace

DiscussionDeepLinkService::DiscussionDeepLinkService(QObject* parent) : QObject(parent) {}

bool DiscussionDeepLinkService::isLikelyDisplayId(const QString& text) {
    static const QRegularExpression displayIdRe(QStringLiteral("^ZVK-[A-Z]+-[A-Z]+-\\d+$"), QRegularExpression::CaseInsensitiveOption);
    return displayIdRe.match(text).hasMatch();
}

std::optional<QString> DiscussionDeepLinkService::extractDisplayId(const QUrl& link) {
    // Only the path is read: the router in front of this service has already checked the
    // scheme and the host.
    QString path = link.path(QUrl::FullyDecoded);
    if (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    // "/discuss/zvk-bsp-wh-014/x" splits into "discuss", "zvk-bsp-wh-014" and "x"; segments after
    // the id are ignored, and the result is "ZVK-BSP-WH-014".
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.size() < 2 || segments.at(0) != QLatin1String("discuss")) return std::nullopt;
    const QString id = segments.at(1).trimmed();
    if (!isLikelyDisplayId(id)) return std::nullopt;
    return id.toUpper();
}

void DiscussionDeepLinkService::attach(Dependencies deps) {
    if (attached_) return;
    attached_ = true;
    // Must precede the task below, since its link ends in `openThread`, which needs `deps_.open`.
    deps_ = std::move(deps);
    if (!deps_.initialLink) return;
    startTask(QStringLiteral("DiscussionDeepLinkService initial link"), handleInitialLink(QPointer<DiscussionDeepLinkService>(this), deps_.initialLink));
}

void DiscussionDeepLinkService::handle(const QUrl& link) {
    const auto displayId = extractDisplayId(link);
    if (!displayId) return;
    if (openThread(*displayId)) return;
    // The navigator is not up yet: one more try after the next frame, then the link is dropped.
    if (!deps_.afterNextFrame) return;
    QPointer<DiscussionDeepLinkService> self(this);
    const QString id = *displayId;
    // The callback outlives this call, so it carries its own copy of the id and a guarded pointer.
    deps_.afterNextFrame([self, id] {
        if (self && !self->openThread(id)) qCDebug(lcDeepLink).noquote() << "DiscussionDeepLinkService: no navigator, link dropped: " + id;
    });
}

bool DiscussionDeepLinkService::take(const QUrl& link) {
    if (!attached_ || !extractDisplayId(link)) return false;
    // The link counts as taken even when no thread could be opened yet; `handle` does the retry.
    handle(link);
    return true;
}

bool DiscussionDeepLinkService::openThread(const QString& displayId) {
    // An unset `open` counts like an unavailable navigator, so `handle` schedules its retry for
    // both.
    if (!deps_.open || !deps_.open(QStringLiteral("discussionThread"), QVariantMap{{QStringLiteral("mcqDisplayId"), displayId}})) return false;
    emit opened(displayId);
    return true;
}
