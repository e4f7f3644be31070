/*
 * Serves two server-driven parts of the app: the home cards and the showcase of a printed book.
 * UICardsService keeps one card list for the current student; activity and account signals make it
 * stale or drop it, and a read that fails falls back on it. HardcopyShowcaseService keeps one
 * entry per book and answers nothing when a read fails. The showcase records are built from the
 * small value readers in hardcopy_showcase, which turn odd scalars into empty values, so that only
 * a mistyped list stops a read. Both services check that they still exist after the network wait,
 * before they touch their caches.
 */
#include "app/services/community/ui_cards_service.h"
#include <utility>

#include <cmath>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/services/cache/account_reset.h"
#include "app/services/storage/preferences.h"
#include "app/services/progress/student_activity.h"

using namespace json_kit;

namespace {
// Keeps "not sent" apart from "sent empty": null or absent gives nullopt, while an empty text
// stays a value.
std::optional<QString> optText(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    return v.is_null() ? std::nullopt : std::optional<QString>(textForm(v));
}
// The key holds the card id and no student, so forgetAccount() does not bring dismissed cards
// back.
QString dismissedKey(const QString& id) { return QStringLiteral("dismissed_card:") + id; }
}  // namespace

UICardData UICardData::fromJson(const Json& j) {
    UICardData c;
    // "_id" wins; "id" is read only when "_id" is null or absent.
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
    // Another kind of value leaves the field unset, so a caller can tell "not said" from false.
    if (d.is_boolean()) c.dismissable = d.get<bool>();
    return c;
}

UICardsService::UICardsService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {
    // The server words its cards from the student's record (errors to review, a streak to keep):
    // work makes the list stale, read again at the next ask, but a failed read still answers it.
    StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this] { cachedAtMs_.reset(); });
    // A hand-in at once, so a read straight after it (the home shown again) is fresh.
    StudentActivity::follow(this, StudentActivity::Kind::attemptSubmitted, [this] {
        cachedAtMs_.reset();
        // Hides the old list from lastCards() until a read succeeds; clearing the time alone would
        // leave it on show there.
        handedInSinceRead_ = true;
    });
    // The cards are worded for one student (their exam, their work): the next student on this
    // computer must never be shown them, from the memory or from a read still on its way.
    AccountReset::watch(this, [this] { forgetAccount(); });
}

void UICardsService::forgetAccount() {
    cached_.reset();
    cachedAtMs_.reset();
    handedInSinceRead_ = false;
    // Clearing the cache is not enough: a read still waiting would fill it again with the former
    // student's cards. The new number makes that read fail its comparison in fetchHomeCards().
    ++account_;
}

// Tries the memory first, then the token, then the network. With kCacheMs at 300,000, a list
// 299,999 ms old is answered as it is and one of 300,000 ms is read again; forceRefresh skips the
// memory but still needs a token.
QCoro::Task<QList<UICardData>> UICardsService::fetchHomeCards(bool forceRefresh) {
    // Answered as a copy: a member handed to co_return as it is would be moved out of the cache.
    if (!forceRefresh && cached_ && cachedAtMs_ && Clock::nowMs() - *cachedAtMs_ < kCacheMs) co_return std::as_const(*cached_);
    if (http_.token().isEmpty()) co_return {};
    // Both are taken before the wait, during which the service may be destroyed or the student may
    // change.
    QPointer<UICardsService> self(this);
    const quint64 account = account_;
    try {
        auto send = http_.send(PlatformRequest::get(QStringLiteral("/ui/home-cards"), 8000));
        const std::optional<HttpReply> reply = co_await std::move(send);
        // A reply read for the student who has gone since is theirs alone.
        if (!self || account != self->account_) co_return {};
        // Falls back on the older list and leaves cachedAtMs_ as it was, so a failure does not
        // make a stale list count as fresh.
        if (!reply || reply->statusCode != 200) co_return cached_.value_or(QList<UICardData>());
        const Json j = PlatformHttp::objectOrData(*reply);
        // Thrown to reach the shared fallback below the catch.
        if (!j.is_object()) throw std::runtime_error("not an object");
        QList<UICardData> cards;
        for (const Json& e : asArray(valueAt(j, "cards")))
            if (e.is_object()) cards.append(UICardData::fromJson(e));
        // Filtered before the list is stored, so that answers from the cache need no second look
        // at the preferences; markDismissed() takes out the cards dismissed later.
        cards.removeIf([this](const UICardData& c) { return http_.preferences().getBool(dismissedKey(c.id)).value_or(false); });
        // Reached only once the whole reply has been read, so a throw on the way leaves the
        // earlier list and its time untouched.
        cached_ = cards;
        cachedAtMs_ = Clock::nowMs();
        handedInSinceRead_ = false;
        co_return cards;
    } catch (const std::exception&) {
    }
    // Reached after an exception, possibly with the service gone, hence the test of self before
    // the cache is read.
    co_return self && self->cached_ ? *self->cached_ : QList<UICardData>();
}

// Works in two places: the stored key keeps the card out of later reads, and the removal takes it
// out of the list already in memory. The list keeps its age, so dismissing a card causes no new
// request.
void UICardsService::markDismissed(const QString& cardId) {
    // An empty id would set the bare "dismissed_card:" key, which would then hide every card whose
    // id reads as empty.
    if (cardId.isEmpty()) return;
    http_.preferences().setBool(dismissedKey(cardId), true);
    if (cached_) cached_->removeIf([&](const UICardData& c) { return c.id == cardId; });
}

// Best effort: the reply is not looked at and a failure is swallowed, so the caller cannot tell
// whether the impression arrived. Without a card id or a token nothing is sent.
QCoro::Task<void> UICardsService::recordImpression(QString cardId) {
    if (cardId.isEmpty() || http_.token().isEmpty()) co_return;
    try {
        auto send = http_.send(PlatformRequest::post(QStringLiteral("/ui/card-impression"),
                                                     PlatformHttp::encode(Json{{"card_id", cardId.toStdString()}}), 6000));
        co_await std::move(send);
    } catch (const std::exception&) {
    }
}

namespace hardcopy_showcase {

QString readText(const Json& v) { return v.is_null() ? QString() : textForm(v); }

qint64 readInt(const Json& v) {
    // Tested first because is_number_integer() is true for unsigned numbers as well.
    if (v.is_number_unsigned()) return qint64(v.get<quint64>());
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is checked before the cast, since converting a double that does not fit a
        // qint64 is undefined; 9.2e18 lies just under that limit. The cast drops the fraction
        // towards zero: 12.9 gives 12, -12.9 gives -12 and 1e19 gives 0.
        return std::isfinite(d) && std::abs(d) < 9.2e18 ? qint64(d) : 0;
    }
    if (v.is_null()) return 0;
    // Text: optional sign, then decimal digits or hexadecimal ones after "0x".
    QString text = readText(v).trimmed();
    // The sign is taken off first so that it also works before "0x": "-0x1F" leaves "1F", which is
    // 31, and gives -31.
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text = text.mid(1);
    }
    bool ok = false;
    qint64 n = 0;
    // The whole rest must parse, so "12abc", the text "12.5" and a number too large for qint64
    // leave ok false and give 0. The digit test refuses a second sign, as in "+-5".
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) n = text.mid(2).toLongLong(&ok, 16);
    else if (!text.isEmpty() && text.at(0).isDigit()) n = text.toLongLong(&ok, 10);
    if (!ok) return 0;
    return negative ? -n : n;
}

bool readFlag(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // The match is exact: "True" and the text "1" read as false, although the number 1 reads as
    // true.
    if (v.is_string()) return v.get<std::string>() == "true";
    if (v.is_number()) return v.get<double>() == 1.0;
    return false;
}

double readReal(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_null()) return 0.0;
    bool ok = false;
    // Expects a point as the decimal mark whatever the user's locale: "4.5" gives 4.5, while "4,5"
    // does not parse and gives 0.0.
    const double d = readText(v).trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

QStringList readTextList(const Json& v) {
    QStringList out;
    if (!v.is_array()) return out;
    // A null member becomes "" and is not skipped, so the list keeps its length and order.
    for (const Json& m : v) out << readText(m);
    return out;
}

namespace {

const Json& mapOr(const Json& v) { return asObject(v); }

// A list of records: null or absent gives none; a list gives one record per member (a member
// that is not an object reads as an empty one); anything else fails the whole read.
template <typename R>
QList<R> records(const Json& object, const char* key) {
    QList<R> out;
    const Json& v = valueAt(object, key);
    if (v.is_null()) return out;
    // Nothing in the fromJson functions catches this; it travels up to
    // HardcopyShowcaseService::fetch(), which answers nothing for the book.
    if (!v.is_array()) throw ModelReadError(key, "array", kindName(v));
    for (const Json& m : v) out.append(R::fromJson(mapOr(m)));
    return out;
}

// These three read a key through the lenient readers above; an absent key counts as null and gives
// "", 0 or false.
QString t(const Json& j, const char* k) { return readText(valueAt(j, k)); }
qint64 i(const Json& j, const char* k) { return readInt(valueAt(j, k)); }
bool b(const Json& j, const char* k) { return readFlag(valueAt(j, k)); }

}  // namespace

ShowcaseBook ShowcaseBook::fromJson(const Json& j) {
    ShowcaseBook r;
    r.id = t(j, "_id");
    r.name = t(j, "name");
    r.description = t(j, "description");
    r.inclusion = t(j, "inclusion");
    r.bookType = t(j, "book_type");
    r.coverImageUrl = t(j, "cover_image_url");
    r.price = i(j, "price");
    r.comboPrice = i(j, "combo_price");
    r.preparingFor = readTextList(valueAt(j, "preparing_for"));
    r.totalPage = i(j, "total_page");
    r.volumeCount = i(j, "volume_count");
    return r;
}

VolumeInsideStats VolumeInsideStats::fromJson(const Json& j) {
    // Filled by position, here and in the other one-line readers below: the values must follow the
    // field order of the struct in the header. Fields of one type swapped there would still
    // compile and land in the wrong place.
    return {i(j, "mcqs"), i(j, "diagrams"), i(j, "clinical_cases"), i(j, "tables")};
}

ShowcaseVolume ShowcaseVolume::fromJson(const Json& j) {
    ShowcaseVolume r;
    r.volNo = i(j, "vol_no");
    r.label = t(j, "label");
    r.subtitle = t(j, "subtitle");
    r.pageCount = i(j, "page_count");
    r.coverImageUrl = t(j, "cover_image_url");
    r.spineColorHex = t(j, "spine_color_hex");
    // Covers an absent, null and empty colour alike; other text is kept unchecked.
    if (r.spineColorHex.isEmpty()) r.spineColorHex = QString::fromLatin1(kDefaultSpine);
    r.previewPdfUrl = t(j, "preview_pdf_url");
    r.previewPageCount = i(j, "preview_page_count");
    r.hasPreview = b(j, "has_preview");
    r.sampleTopics = readTextList(valueAt(j, "sample_topics"));
    r.edition = t(j, "edition");
    r.insideStats = VolumeInsideStats::fromJson(mapOr(valueAt(j, "inside_stats")));
    return r;
}

VolumeStats VolumeStats::fromJson(const Json& j) { return {i(j, "total_volumes"), i(j, "volumes_with_preview")}; }

PreviewAssets PreviewAssets::fromJson(const Json& j) {
    PreviewAssets r;
    r.heroVideoUrl = t(j, "hero_video_url");
    r.heroVideoThumbUrl = t(j, "hero_video_thumb_url");
    r.unboxingVideoUrl = t(j, "unboxing_video_url");
    r.heroImageUrls = readTextList(valueAt(j, "hero_image_urls"));
    r.paperQualityImageUrl = t(j, "paper_quality_image_url");
    r.printQualityImageUrl = t(j, "print_quality_image_url");
    r.instagramHandle = t(j, "instagram_handle");
    r.youtubeChannelUrl = t(j, "youtube_channel_url");
    return r;
}

SellingPoint SellingPoint::fromJson(const Json& j) { return {t(j, "icon"), t(j, "title"), t(j, "body")}; }

WhatsInsideMetrics WhatsInsideMetrics::fromJson(const Json& j) {
    return {i(j, "total_pages"), i(j, "total_topics"),         i(j, "total_diagrams"),   i(j, "total_tables"),
            i(j, "total_mcqs"),  i(j, "total_clinical_cases"), i(j, "total_flowcharts"), i(j, "revisions_per_year")};
}

ShowcaseTestimonial ShowcaseTestimonial::fromJson(const Json& j) {
    return {t(j, "name"), t(j, "exam_cleared"), t(j, "photo_url"), t(j, "text"), t(j, "video_url")};
}

SocialProof SocialProof::fromJson(const Json& j) {
    SocialProof r;
    r.unitsSold = i(j, "units_sold");
    r.unitsSoldLabel = t(j, "units_sold_label");
    r.ratingsAvg = readReal(valueAt(j, "ratings_avg"));
    r.ratingsCount = i(j, "ratings_count");
    // The one field of this record that can throw: testimonials sent as, say, a text fail the
    // whole showcase, while a mistyped rating just reads as 0.
    r.testimonials = records<ShowcaseTestimonial>(j, "testimonials");
    return r;
}

ComparisonRow ComparisonRow::fromJson(const Json& j) { return {t(j, "feature"), t(j, "ours"), t(j, "competitor")}; }

BundleValue BundleValue::fromJson(const Json& j) {
    // The savings flag comes from the reply and is not worked out from the two prices.
    return {i(j, "individual_price"), i(j, "bundle_price"), t(j, "savings_label"), b(j, "shows_bundle_savings")};
}

DeliveryPromise DeliveryPromise::fromJson(const Json& j) {
    DeliveryPromise r;
    r.shipsInDays = i(j, "ships_in_days");
    r.packagingNote = t(j, "packaging_note");
    r.codAvailable = b(j, "cod_available");
    r.returnPolicy = t(j, "return_policy");
    r.freeShippingAboveInr = i(j, "free_shipping_above_inr");
    return r;
}

StockIndicator StockIndicator::fromJson(const Json& j) { return {b(j, "show"), i(j, "left_count"), t(j, "label")}; }

FaqRow FaqRow::fromJson(const Json& j) { return {t(j, "q"), t(j, "a")}; }

}  // namespace hardcopy_showcase

HardcopyShowcase HardcopyShowcase::fromJson(const Json& json) {
    using namespace hardcopy_showcase;
    const Json& data = valueAt(json, "data");
    // j refers into json and copies nothing, so json must live until the last record is read.
    const Json& j = data.is_object() ? data : asObject(json);
    HardcopyShowcase s;
    s.book = ShowcaseBook::fromJson(asObject(valueAt(j, "book")));
    s.volumes = records<ShowcaseVolume>(j, "volumes");
    s.volumeStats = VolumeStats::fromJson(asObject(valueAt(j, "volume_stats")));
    s.previewAssets = PreviewAssets::fromJson(asObject(valueAt(j, "preview_assets")));
    s.sellingPoints = records<SellingPoint>(j, "selling_points");
    s.whatsInside = WhatsInsideMetrics::fromJson(asObject(valueAt(j, "whats_inside")));
    s.socialProof = SocialProof::fromJson(asObject(valueAt(j, "social_proof")));
    s.comparisonTable = records<ComparisonRow>(j, "comparison_table");
    s.bundleValue = BundleValue::fromJson(asObject(valueAt(j, "bundle_value")));
    s.deliveryPromise = DeliveryPromise::fromJson(asObject(valueAt(j, "delivery_promise")));
    s.stockIndicator = StockIndicator::fromJson(asObject(valueAt(j, "stock_indicator")));
    s.faq = records<FaqRow>(j, "faq");
    return s;
}

HardcopyShowcaseService::HardcopyShowcaseService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

// Answers from the cache while the entry is under 60,000 ms old, unless forced. A failed read
// gives nullopt even when an older entry exists; that entry stays, and an unforced call within its
// time still gets it.
QCoro::Task<std::optional<HardcopyShowcase>> HardcopyShowcaseService::fetch(QString bookId, bool force) {
    const auto it = cache_.constFind(bookId);
    if (!force && it != cache_.constEnd() && Clock::nowMs() - it->atMs < kCacheMs) co_return it->showcase;
    QPointer<HardcopyShowcaseService> self(this);
    try {
        PlatformRequest request = PlatformRequest::get(QStringLiteral("/book/") + PlatformHttp::seg(bookId) + QStringLiteral("/showcase"), 15000);
        request.retrying = false;
        auto send = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        // self is tested first, because cache_ below belongs to a service that may have gone
        // during the wait.
        if (!self || !reply || reply->statusCode != 200) co_return std::nullopt;
        const Json j = parse(reply->body);
        if (!j.is_object() || valueAt(j, "success") != Json(true)) co_return std::nullopt;
        // Built in full before the insert, so a list of the wrong kind throws without replacing
        // the book's earlier entry.
        const HardcopyShowcase showcase = HardcopyShowcase::fromJson(j);
        // The age counts from the end of the read, not from the moment the request was sent.
        cache_.insert(bookId, Cached{showcase, Clock::nowMs()});
        co_return showcase;
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}
