/*
 * Loads the featured card and the pearl of the day, turning each failure it meets into an empty
 * optional. Both public calls go through fetch, which checks token, status and body shape, and
 * then hand the body to a static decoder that does no network work.
 */
#include "app/modules/home_cards/store/home_cards_api.h"

#include <exception>

namespace {
// Accepts the content under "data" or at the top level. The result is a reference, so body has to
// outlive it.
const Json& homeCardsApiContent(const Json& body) {
    const Json& data = json_kit::valueAt(body, "data");
    return data.is_object() ? data : body;
}
}  // namespace

// The path is taken by value so that it lives in the coroutine's frame and does not depend on the
// caller's temporary.
QCoro::Task<std::optional<Json>> HomeCardsApi::fetch(QString path) const {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        auto send = http_.send(PlatformRequest::get(std::move(path), kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        Json body = json_kit::parse(reply->body);
        if (!body.is_object()) co_return std::nullopt;
        co_return body;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

std::optional<HeroCardData> HomeCardsApi::heroFromReply(const Json& body) {
    const Json& card = json_kit::valueAt(homeCardsApiContent(body), "card");
    if (!card.is_object()) return std::nullopt;
    // One member of the wrong kind makes fromJson throw, so the card is dropped whole rather than
    // shown half filled.
    try {
        return HeroCardData::fromJson(card);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QString> HomeCardsApi::pearlFromReply(const Json& body) {
    try {
        const QString pearl = json_kit::text(homeCardsApiContent(body), "pearl").value_or(QString()).trimmed();
        if (pearl.isEmpty()) return std::nullopt;
        return pearl;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<HeroCardData>> HomeCardsApi::heroCard() const {
    auto load = fetch(QStringLiteral("/hero-card"));
    const std::optional<Json> body = co_await std::move(load);
    if (!body) co_return std::nullopt;
    co_return heroFromReply(*body);
}

QCoro::Task<std::optional<QString>> HomeCardsApi::dailyPearl() const {
    auto load = fetch(QStringLiteral("/daily-pearl"));
    const std::optional<Json> body = co_await std::move(load);
    if (!body) co_return std::nullopt;
    co_return pearlFromReply(*body);
}
