/*
 * Runs the flashcard requests: reading cards, decks and figures, and sending reviews, new cards
 * and photos. Reads go through get(), which remembers good replies per account and path for
 * kMemoMs; writes go through post(), which remembers nothing. Both return the "data" object or
 * nothing, and the public methods turn that into models or a yes or no. A review drops the
 * remembered replies that hold figures. Photo extraction builds its own request, because it has to
 * pass on the error text.
 */
#include "app/services/flashcards/flashcards_service.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/helpers/clock.h"
#include "app/services/progress/student_activity.h"

Q_LOGGING_CATEGORY(lcFlashcards, "pelskora.flashcards")

using json_kit::valueAt;

namespace {

// The objects of a "cards" or "decks" list, in order; other elements are skipped. A present
// value that is not a list fails, like a malformed element.
template <typename Model>
QList<Model> flashcardModelsOf(const Json& data, const char* key) {
    const Json& list = valueAt(data, key);
    QList<Model> out;
    if (list.is_null()) return out;
    // Null has already left as an empty list, so this catches a text, number or object where a
    // list belongs.
    if (!list.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(list));
    for (const Json& element : list)
        if (element.is_object()) out.append(Model::fromJson(element));
    return out;
}

// Gives an empty list both for a failed request and for an unreadable one, so callers cannot tell
// these from a list without cards. library() needs that difference and calls flashcardModelsOf
// directly.
template <typename Model>
QList<Model> flashcardListOrNone(const std::shared_ptr<const Json>& data, const char* key) {
    if (!data) return {};
    try {
        return flashcardModelsOf<Model>(*data, key);
    } catch (const std::exception& e) {
        qCDebug(lcFlashcards).noquote() << "unreadable" << key << "list:" << e.what();
        return {};
    }
}

// Takes nothing but the JSON value true: a 1, the text "true" or a missing reply all count as a
// refusal.
bool flashcardOk(const std::optional<Json>& data) { return data && valueAt(*data, "ok") == Json(true); }

}  // namespace

FlashcardsService::FlashcardsService(AccountHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

// The whole path with its query is the key of the remembered reply. Signed out, the answer is
// nothing and no request goes out.
QCoro::Task<std::shared_ptr<const Json>> FlashcardsService::get(QString path) {
    // After the wait the coroutine works on these local copies and touches no member, since the
    // service may have been destroyed meanwhile.
    const AccountHttp http = http_;
    const auto memo = memo_;
    const QString account = http.account();
    if (account.isEmpty()) co_return std::shared_ptr<const Json>();
    // Looking up by account first keeps one student's replies from being given to another on the
    // same device.
    const auto cached = (*memo)[account].constFind(path);
    if (cached != (*memo)[account].constEnd() && Clock::nowMs() - cached->fetchedAtMs < kMemoMs) co_return cached->data;
    try {
        PlatformRequest request = PlatformRequest::get(path, kTimeoutMs);
        request.retrying = false;
        request.jsonContentType = false;  // a read carries the token and nothing else
        auto sending = http.platform().send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(sending);
        // The failures are thrown so that the single catch below logs them all with the path.
        if (!reply) throw std::runtime_error("timed out");
        if (reply->statusCode != 200) throw std::runtime_error("status " + std::to_string(reply->statusCode));
        const std::optional<Json> body = AccountHttp::objectOf(*reply);
        if (!body) throw std::runtime_error("reply is not a JSON object");
        // A refusal by the server gives nothing and is neither logged nor remembered, so the next
        // call asks again.
        if (valueAt(*body, "success") != Json(true)) co_return std::shared_ptr<const Json>();
        const Json& data = valueAt(*body, "data");
        if (!data.is_object()) throw std::runtime_error("\"data\" is not an object");
        // data points into the local body, so it is copied before that goes. The memo and its
        // readers then share this one copy, and const keeps a reader from changing what the next
        // one gets. Storing comes after all the checks, so a failed read is not remembered.
        auto copy = std::make_shared<const Json>(data);
        (*memo)[account].insert(path, CachedResp{Clock::nowMs(), copy});
        co_return copy;
    } catch (const std::exception& e) {
        qCDebug(lcFlashcards).noquote() << "GET" << path << "failed:" << e.what();
    }
    co_return std::shared_ptr<const Json>();
}

// Needs a token and returns the "data" object without looking at "success"; callers judge the
// outcome themselves, by "ok" or by "card_id".
QCoro::Task<std::optional<Json>> FlashcardsService::post(QString path, Json body) {
    const AccountHttp http = http_;
    if (http.token().isEmpty()) co_return std::nullopt;
    try {
        PlatformRequest request = PlatformRequest::post(path, PlatformHttp::encode(body), kTimeoutMs);
        request.retrying = false;
        auto sending = http.platform().send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(sending);
        if (!reply) throw std::runtime_error("timed out");
        if (reply->statusCode != 200) throw std::runtime_error("status " + std::to_string(reply->statusCode));
        const std::optional<Json> object = AccountHttp::objectOf(*reply);
        if (!object) throw std::runtime_error("reply is not a JSON object");
        const Json& data = valueAt(*object, "data");
        if (!data.is_object()) throw std::runtime_error("\"data\" is not an object");
        // Copied into the result, because the reference points into object, which ends with the
        // coroutine.
        co_return data;
    } catch (const std::exception& e) {
        qCDebug(lcFlashcards).noquote() << "POST" << path << "failed:" << e.what();
    }
    co_return std::nullopt;
}

// The limit is part of the path, so due(10) and due(20) are remembered apart.
QCoro::Task<QList<Flashcard>> FlashcardsService::due(int limit) {
    auto fetching = get(QStringLiteral("/flashcards/due?limit=") + QString::number(limit));
    const auto data = co_await std::move(fetching);
    co_return flashcardListOrNone<Flashcard>(data, "cards");
}

QCoro::Task<QList<FlashcardDeck>> FlashcardsService::smartDecks() {
    auto fetching = get(QStringLiteral("/flashcards/smart-decks"));
    const auto data = co_await std::move(fetching);
    co_return flashcardListOrNone<FlashcardDeck>(data, "decks");
}

// Tells three cases apart: signed out gives an empty library, a failed or unreadable reply one
// with failed set, and a good reply the decks and figures.
QCoro::Task<FlashcardLibrary> FlashcardsService::library() {
    // Signed out there is no library to ask for: an empty one, not a failed read.
    if (http_.token().isEmpty()) co_return FlashcardLibrary{};
    auto fetching = get(QStringLiteral("/flashcards/library"));
    const auto data = co_await std::move(fetching);
    // Made before the try block because both a missing reply and the catch end with it.
    FlashcardLibrary unread;
    unread.failed = true;
    if (!data) co_return unread;
    try {
        FlashcardLibrary out;
        out.decks = flashcardModelsOf<FlashcardDeck>(*data, "decks");
        const Json& stats = valueAt(*data, "stats");
        // Without a stats object the figures keep their defaults. A malformed figure throws, and
        // the decks already read are given up with it.
        if (stats.is_object()) out.stats = FlashcardStats::fromJson(stats);
        co_return out;
    } catch (const std::exception& e) {
        qCDebug(lcFlashcards).noquote() << "unreadable library:" << e.what();
    }
    co_return unread;
}

// Deck ids and modes come from the server and the screens; they are percent-encoded so that an
// id holding "/", "?" or "&" names its own deck instead of another path or query.
QCoro::Task<FlashcardDeckCards> FlashcardsService::deck(QString deckId) {
    // An id such as "a/b" is sent as "a%2Fb" and stays one path segment.
    auto fetching = get(QStringLiteral("/flashcards/deck/") + PlatformHttp::seg(deckId) + QStringLiteral("?limit=200"));
    const auto data = co_await std::move(fetching);
    // The id goes back with the cards even when the list is empty, so the caller knows which deck
    // the answer belongs to.
    co_return FlashcardDeckCards{flashcardListOrNone<Flashcard>(data, "cards"), deckId};
}

QCoro::Task<FlashcardStudySet> FlashcardsService::study(QString deckId, QString mode) {
    // The mode is part of the path and therefore of the memo key: each mode of a deck has its own
    // remembered set.
    auto fetching = get(QStringLiteral("/flashcards/deck/") + PlatformHttp::seg(deckId) + QStringLiteral("/study?mode=") +
                        PlatformHttp::q(mode) + QStringLiteral("&limit=25"));
    const auto data = co_await std::move(fetching);
    co_return FlashcardStudySet{flashcardListOrNone<Flashcard>(data, "cards"), mode};
}

QCoro::Task<QList<Flashcard>> FlashcardsService::search(QString query) {
    // A query of blanks ends here without a request. The trimmed form serves this test alone; the
    // query is sent as typed.
    if (query.trimmed().isEmpty()) co_return {};
    auto fetching = get(QStringLiteral("/flashcards/search?q=") + PlatformHttp::q(query) + QStringLiteral("&limit=30"));
    const auto data = co_await std::move(fetching);
    co_return flashcardListOrNone<Flashcard>(data, "cards");
}

QCoro::Task<Json> FlashcardsService::analytics() {
    auto fetching = get(QStringLiteral("/flashcards/analytics"));
    const auto data = co_await std::move(fetching);
    // The caller gets its own copy of the remembered reply, or an empty object after a failure, so
    // it can look up keys either way.
    co_return data ? *data : Json::object();
}

QCoro::Task<bool> FlashcardsService::review(QString cardId, QString modeUsed, QString rating, qint64 timeSpentMs) {
    // The memo is cleared after the wait through a member function, so the service must be known
    // to exist still.
    QPointer<FlashcardsService> self(this);
    auto sending = post(QStringLiteral("/flashcards/review"), Json{{"card_id", json_kit::toStd(cardId)},
                                                                 {"rating", json_kit::toStd(rating)},
                                                                 {"mode_used", json_kit::toStd(modeUsed)},
                                                                 {"time_spent_ms", timeSpentMs}});
    const std::optional<Json> data = co_await std::move(sending);
    // The figures move with every review, whether or not the server confirmed it.
    if (self) {
        // Dropping these before sending would be too early: a read running beside the review could
        // store the old figures again.
        self->invalidateCache(QStringLiteral("/flashcards/stats"));
        self->invalidateCache(QStringLiteral("/flashcards/library"));
        self->invalidateCache(QStringLiteral("/flashcards/smart-decks"));
    }
    co_return flashcardOk(data);
}

QCoro::Task<std::optional<QString>> FlashcardsService::createCard(FlashcardDraft draft) {
    // Started as an array so that a draft without tags sends [] and not null.
    Json tags = Json::array();
    for (const QString& tag : draft.tags) tags.push_back(json_kit::toStd(tag));
    Json body{{"front", json_kit::toStd(draft.front)}, {"back", json_kit::toStd(draft.back)},
              {"type", json_kit::toStd(draft.type)},   {"deck_name", json_kit::toStd(draft.deckName)},
              {"topic", json_kit::toStd(draft.topic)}, {"tags", tags},
              {"difficulty", json_kit::toStd(draft.difficulty)}};
    // The key is left out altogether when the draft has no recognised text.
    if (draft.ocrText) body["source_image_ocr_text"] = json_kit::toStd(*draft.ocrText);
    auto sending = post(QStringLiteral("/flashcards/create"), std::move(body));
    const std::optional<Json> data = co_await std::move(sending);
    // A reply without a card id counts as a failure, and no activity is recorded for it.
    if (!data || json_kit::isAbsent(*data, "card_id")) co_return std::nullopt;
    // A card made is a recall item more: the figures that count the items (the home's recall
    // card) ask again.
    StudentActivity::instance().recordActivity();
    co_return json_kit::textForm(valueAt(*data, "card_id"));
}

QCoro::Task<bool> FlashcardsService::sendToVozaza(QString deckId) {
    auto sending = post(QStringLiteral("/flashcards/send-to-vozaza"), Json{{"deck_id", json_kit::toStd(deckId)}});
    const std::optional<Json> data = co_await std::move(sending);
    // A failed request and an "ok" other than true both end as false.
    const bool sent = flashcardOk(data);
    if (sent) StudentActivity::instance().recordActivity();  // the deck's cards join the recall items
    co_return sent;
}

// Unlike the other calls, the server's reason for a refusal is handed on: the photo screen shows it.
QCoro::Task<FlashcardExtraction> FlashcardsService::extractFromImage(QString imageBase64, QString mimeType) {
    const AccountHttp http = http_;
    if (http.token().isEmpty()) co_return FlashcardExtraction{false, std::nullopt, QStringLiteral("unauthenticated")};
    try {
        PlatformRequest request = PlatformRequest::post(
            QStringLiteral("/flashcards/extract-from-image"),
            PlatformHttp::encode(Json{{"image_base64", json_kit::toStd(imageBase64)}, {"mime_type", json_kit::toStd(mimeType)}}),
            kTimeoutMs);
        request.retrying = false;
        auto sending = http.platform().send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(sending);
        if (!reply) throw std::runtime_error("timed out");
        // The status is not tested here, so that the error text of a refusal can be read whatever
        // status it came with.
        const std::optional<Json> body = AccountHttp::objectOf(*reply);
        if (!body) throw std::runtime_error("reply is not a JSON object");
        if (valueAt(*body, "success") == Json(true)) {
            const Json& data = valueAt(*body, "data");
            if (!data.is_object()) throw std::runtime_error("\"data\" is not an object");
            // The fields are the success flag, the data and the error text; a success carries data
            // and no error, the other results the reverse.
            co_return FlashcardExtraction{true, data, std::nullopt};
        }
        const QString error = json_kit::isAbsent(*body, "error") ? QStringLiteral("unknown") : json_kit::textForm(valueAt(*body, "error"));
        co_return FlashcardExtraction{false, std::nullopt, error};
    } catch (const std::exception& e) {
        qCDebug(lcFlashcards).noquote() << "image extraction failed:" << e.what();
        // The text of the exception becomes the error, so a time-out arrives as "timed out".
        co_return FlashcardExtraction{false, std::nullopt, QString::fromUtf8(e.what())};
    }
}

// Drops matching replies of every account, not just the current one. The prefix
// "/flashcards/deck/" covers all decks and their study sets, and an empty prefix matches
// everything.
void FlashcardsService::invalidateCache(const QString& prefix) {
    for (auto& perAccount : *memo_) {
        for (auto it = perAccount.begin(); it != perAccount.end();) {
            // erase() already returns the next entry, so the iterator moves on by itself only when
            // nothing was erased; doing both would skip entries.
            if (it.key().startsWith(prefix)) it = perAccount.erase(it);
            else ++it;
        }
    }
    // Sent after the removal, so a listener that reads again at once does not get the old reply,
    // and sent even when nothing matched.
    emit cacheInvalidated(prefix);
}
