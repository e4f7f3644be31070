#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/modules/home_cards/store/hero_card_data.h"
#include "app/services/platform/platform_http.h"

// The two home endpoints of the featured card and the pearl of the day. Both send the stored
// sign-in token as it is, limit the call to 8 s and answer nothing on any failure (signed out,
// another status, a time-out, a body that is not an object, a member of the wrong kind): the
// cards then stay hidden and nothing is shown to the student.
class HomeCardsApi {
public:
    static constexpr qint64 kTimeoutMs = 8000;

    explicit HomeCardsApi(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    // GET "/hero-card": the "card" object of the reply (or of its "data").
    QCoro::Task<std::optional<HeroCardData>> heroCard() const;
    // GET "/daily-pearl": the trimmed "pearl" text; none when empty.
    QCoro::Task<std::optional<QString>> dailyPearl() const;

    // The decoders, apart for the tests.
    static std::optional<HeroCardData> heroFromReply(const Json& body);
    static std::optional<QString> pearlFromReply(const Json& body);

private:
    QCoro::Task<std::optional<Json>> fetch(QString path) const;
    PlatformHttp http_;
};
