#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

// The custom-module calls around other students: the faculty's curated picks, a module's short
// share code and group challenges with their board. Each is one request of at most ten seconds
// with the stored token; ids travel as one percent-encoded path segment.
class APP_EXPORT CustomModuleSocialApi {
public:
    static constexpr qint64 kTimeoutMs = 10'000;

    explicit CustomModuleSocialApi(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    // The picks (objects only, in order): an empty list when signed out or refused; nothing
    // on a transport failure or an unreadable reply, so the caller keeps what it had.
    QCoro::Task<std::optional<QList<Json>>> curated() const;
    // The share code of a 200 reply ("data"."share_code"); nothing otherwise.
    QCoro::Task<std::optional<QString>> shareCode(QString moduleId, QString shareType) const;
    // The challenge id of a 201 reply ("data"."_id"); nothing otherwise.
    QCoro::Task<std::optional<QString>> createChallenge(QString moduleId, int deadlineHours) const;
    // The board's "data" object of a 200 reply; nothing otherwise.
    QCoro::Task<std::optional<Json>> leaderboard(QString challengeId) const;

    // The picks of a curated reply body: "data", else "items", else the bare list. Throws when
    // the body is neither an object nor a list, or the list value is not a list.
    static QList<Json> readCurated(const Json& body);

private:
    QCoro::Task<std::optional<HttpReply>> send(PlatformRequest request) const;
    PlatformHttp http_;
};
