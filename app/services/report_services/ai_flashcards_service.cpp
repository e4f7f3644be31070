/*
 * Fetches the flashcards of one attempt and keeps a non-empty deck in a memo keyed by account and
 * attempt. An empty list means the reply held no cards, while nullopt means a missing account or
 * id, or a failed read.
 */
#include "app/services/report_services/ai_flashcards_service.h"

using namespace json_kit;

namespace ai_flashcards {

Flashcard Flashcard::fromJson(const Json& json) {
    const Json& o = asObject(json);
    // Filled by position, so the order must match the members of Flashcard.
    return {textForm(valueAt(o, "front")), textForm(valueAt(o, "back")), textForm(valueAt(o, "concept")), textForm(valueAt(o, "topic"))};
}

QCoro::Task<std::optional<QList<Flashcard>>> AiFlashcardsService::generate(QString userExamId) {
    // Copies taken before the await keep the coroutine independent of the service object's
    // lifetime.
    const auto state = state_;
    const ReportServiceClient client = client_;
    const QString account = client.account();
    if (account.isEmpty() || userExamId.isEmpty()) co_return std::nullopt;
    if (auto memo = state->memo.fresh(account, userExamId)) co_return memo;
    auto task = client.read("POST", QStringLiteral("/mock/") + ReportServiceClient::seg(userExamId) + QStringLiteral("/ai-flashcards"),
                            QByteArrayLiteral("{}"), ReportServiceClient::kAiTimeoutMs);
    const std::optional<Json> object = co_await std::move(task);
    if (!object) co_return std::nullopt;
    QList<Flashcard> cards;
    // An element that is not an object still makes a card (of empty texts).
    for (const Json& e : asArray(valueAt(*object, "cards"))) cards << Flashcard::fromJson(e);
    if (!cards.isEmpty()) state->memo.put(account, userExamId, cards);
    co_return cards;
}

}  // namespace ai_flashcards
