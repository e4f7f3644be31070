#include "app/services/community/ui_cards_service.h"

#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

namespace {
std::optional<QString> optText(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    return v.is_null() ? std::nullopt : std::optional<QString>(textForm(v));
}
QString dismissedKey(const QString& id) { return QStringLiteral("dismissed_card:") + id; }
}  // namespace

UICardData UICardData::fromJson(const Json& j) {
    UICardData c;
    c.id = textForm(valueAt(j, "_id").is_null() ? valueAt(j, "id") : valueAt(j, "_id"));
    c.title = optText(j, "title");
    c.subtitle = optText(j, "subtitle");
    c.body = optText(j, "body");
    c.imageUrl = optText(j, "image_url");
    c.ctaText = optText(j, "cta_text");
    c.ctaAction = optText(j, "cta_action");
    c.backgroundColor = optText(j, "background_color");
    c.textColor = optText(j, "text_color");
    const Json& d = valueAt(j, "dismissable");
    if (d.is_boolean()) c.dismissable = d.get<bool>();
    return c;
}

UICardsService::UICardsService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

QCoro::Task<QList<UICardData>> UICardsService::fetchHomeCards(bool forceRefresh) {
    if (!forceRefresh && cached_ && cachedAtMs_ && Clock::nowMs() - *cachedAtMs_ < kCacheMs) co_return *cached_;
    if (http_.token().isEmpty()) co_return {};
    QPointer<UICardsService> self(this);
    try {
        auto send = http_.send(PlatformRequest::get(QStringLiteral("/ui/home-cards"), 8000));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!self) co_return {};
        if (!reply || reply->statusCode != 200) co_return cached_.value_or(QList<UICardData>());
        const Json j = PlatformHttp::objectOrData(*reply);
        if (!j.is_object()) throw std::runtime_error("not an object");
        QList<UICardData> cards;
        for (const Json& e : asArray(valueAt(j, "cards")))
            if (e.is_object()) cards.append(UICardData::fromJson(e));
        cards.removeIf([this](const UICardData& c) { return http_.preferences().getBool(dismissedKey(c.id)).value_or(false); });
        cached_ = cards;
        cachedAtMs_ = Clock::nowMs();
        co_return cards;
    } catch (const std::exception&) {
    }
    co_return self && self->cached_ ? *self->cached_ : QList<UICardData>();
}

void UICardsService::markDismissed(const QString& cardId) {
    if (cardId.isEmpty()) return;
    http_.preferences().setBool(dismissedKey(cardId), true);
    if (cached_) cached_->removeIf([&](const UICardData& c) { return c.id == cardId; });
}

QCoro::Task<void> UICardsService::recordImpression(QString cardId) {
    if (cardId.isEmpty() || http_.token().isEmpty()) co_return;
    try {
        auto send = http_.send(PlatformRequest::post(QStringLiteral("/ui/card-impression"),
                                                     PlatformHttp::encode(Json{{"card_id", cardId.toStdString()}}), 6000));
        co_await std::move(send);
    } catch (const std::exception&) {
    }
}

HardcopyShowcase HardcopyShowcase::fromJson(const Json& json) {
    const Json& data = valueAt(json, "data");
    const Json& j = data.is_object() ? data : json;
    auto member = [&](const char* key, bool list) -> Json {
        const Json& v = valueAt(j, key);
        if (v.is_null()) return Json();
        if (list ? !v.is_array() : !v.is_object()) throw ModelReadError(key, list ? "array" : "object", kindName(v));
        return v;
    };
    HardcopyShowcase s;
    s.book = member("book", false);
    s.volumes = member("volumes", true);
    s.volumeStats = member("volume_stats", false);
    s.previewAssets = member("preview_assets", true);
    s.sellingPoints = member("selling_points", true);
    s.whatsInside = member("whats_inside", true);
    s.socialProof = member("social_proof", false);
    s.comparisonTable = member("comparison_table", false);
    s.bundleValue = member("bundle_value", false);
    s.deliveryPromise = member("delivery_promise", false);
    s.stockIndicator = member("stock_indicator", false);
    s.faq = member("faq", true);
    return s;
}

HardcopyShowcaseService::HardcopyShowcaseService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

QCoro::Task<std::optional<HardcopyShowcase>> HardcopyShowcaseService::fetch(QString bookId, bool force) {
    const auto it = cache_.constFind(bookId);
    if (!force && it != cache_.constEnd() && Clock::nowMs() - it->atMs < kCacheMs) co_return it->showcase;
    QPointer<HardcopyShowcaseService> self(this);
    try {
        PlatformRequest request = PlatformRequest::get(QStringLiteral("/book/") + PlatformHttp::seg(bookId) + QStringLiteral("/showcase"), 15000);
        request.retrying = false;
        auto send = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!self || !reply || reply->statusCode != 200) co_return std::nullopt;
        const Json j = parse(reply->body);
        if (!j.is_object() || valueAt(j, "success") != Json(true)) co_return std::nullopt;
        const HardcopyShowcase showcase = HardcopyShowcase::fromJson(j);
        cache_.insert(bookId, Cached{showcase, Clock::nowMs()});
        co_return showcase;
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}
