#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// One card of the flashcard endpoints (an element of a "cards" list). Table cards carry headers
// and rows, image cards a picture and its labels; the rest is front and back.
struct APP_EXPORT Flashcard {
    QString cardId;
    QString cardType = QStringLiteral("classic");
    QString family;
    QString deckId;
    QString deckLabel;
    QString topic;
    QString front;
    QString back;
    QStringList headers;
    std::optional<Json> rows;    // kept as received
    QString imageUrl;
    std::optional<Json> labels;  // kept as received
    QString mcqDisplayId;
    std::optional<qint64> pageNumber;
    std::optional<qint64> timestamp;  // whole seconds into the video
    QString status = QStringLiteral("new");  // "new", "learning" or "mastered"

    // Throws json_kit::ModelReadError when a number or list key holds another form.
    static Flashcard fromJson(const Json& json);
};
