/*
 * Creates a flashcard from a note with a single POST and reads the created card out of the reply.
 * Every check that fails ends in an empty result, so a caller cannot tell the causes apart.
 * questionForNote() only builds the question text; the caller passes it to create() itself.
 */
#include "app/services/question_insights/student_note_cards_service.h"

#include "app/helpers/clock.h"
#include "app/services/question_insights/question_insights_log.h"

StudentNoteCard StudentNoteCard::fromJson(const Json& json) {
    StudentNoteCard card;
    card.questionId = json_kit::textForm(json_kit::valueAt(json, "question_id"));
    const QDateTime at = QDateTime::fromString(json_kit::textForm(json_kit::valueAt(json, "created_at")), Qt::ISODateWithMs);
    // A missing or unreadable time falls back to the current one, so a bad date does not cost the
    // student the card.
    card.createdAt = at.isValid() ? at : Clock::now();
    return card;
}

QString StudentNoteCardsService::questionForNote(const QString& note) {
    const QString trimmed = note.trimmed();
    // The ellipsis comes on top of the 60: a trimmed note of 60 units stays whole, one of 61
    // becomes its first 60 plus the ellipsis. Sizes are QString units, not bytes.
    const QString head = trimmed.size() > 60 ? trimmed.left(60) + QStringLiteral("…") : trimmed;
    return QStringLiteral("My note: \"") + head + QLatin1Char('"');
}

QCoro::Task<std::optional<StudentNoteCard>> StudentNoteCardsService::create(QString question, QString answer, QString collection,
                                                                            QString questionId, QString sourceNoteId) const {
    // The copy lives in the coroutine, so nothing after the wait reaches back into the service.
    const PlatformHttp http = http_;
    if (http.token().isEmpty()) co_return std::nullopt;
    // A brace list made only of pairs that start with a text becomes a JSON object. Empty
    // arguments are sent as empty texts, not left out.
    const Json body{{"question", question.toStdString()},       {"answer", answer.toStdString()},
                    {"hint", ""},                                {"collection", collection.toStdString()},
                    {"question_id", questionId.toStdString()},   {"surface", "explanation"},
                    {"source_note_id", sourceNoteId.toStdString()}, {"source_purpose", ""}};
    PlatformRequest request = PlatformRequest::post(QStringLiteral("/student/note-cards"), PlatformHttp::encode(body));
    request.retrying = false;
    try {
        auto sent = http.send(request);
        const std::optional<HttpReply> reply = co_await std::move(sent);
        // Only 200 means created (a 201 is not this endpoint's answer).
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json object = json_kit::parse(reply->body);
        if (!object.is_object()) co_return std::nullopt;
        const Json& data = json_kit::valueAt(object, "data");
        // A null "data" is accepted because the card may sit at the top level; any other value
        // that is no object ends the reading.
        if (!data.is_null() && !data.is_object()) co_return std::nullopt;
        const Json& inData = json_kit::valueAt(data, "card");
        // The nested card takes precedence. The top-level one is consulted only when the nested
        // one is null, so a nested card of a wrong type gives no result.
        const Json& card = inData.is_null() ? json_kit::valueAt(object, "card") : inData;
        if (!card.is_object()) co_return std::nullopt;
        co_return StudentNoteCard::fromJson(card);
    } catch (const std::exception& e) {
        qCDebug(lcQuestionInsights).noquote() << "note card failed:" << e.what();
    }
    co_return std::nullopt;
}
