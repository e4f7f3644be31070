#pragma once
#include <QString>
#include <QCoroTask>

#include "app/services/cache/account_http.h"

// The older lectures' hosted-video addresses ("…/playback/<id>/…") are pages, not media: the
// server's proxy answers the playable address (GET "/video/vimeo-url/<id>"). Signed out,
// nothing is asked (no request goes out with an empty token); any failure gives the empty text.
class LegacyVideoLinkProxy {
public:
    static constexpr qint64 kTimeoutMs = 10'000;
    explicit LegacyVideoLinkProxy(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    QCoro::Task<QString> resolve(QString playbackAddress) const;

private:
    AccountHttp http_;
};
