#pragma once
#include "app/core/app_export.h"
// One printed book of the older catalogue, with its chapter overview. Every key is optional; a
// value of another kind (a number where text is expected, a price sent as text, an overview entry
// that is not an object, a non-text subscription id) fails the read, and with it the reply.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// One entry of the book's chapter overview.
struct APP_EXPORT NotesOverviewModel {
    std::optional<QString> id;
    std::optional<QString> chapterName;
    std::optional<qint64> chapter;       // the chapter's number
    std::optional<QString> pageNumber;   // a page label, not a number

    static NotesOverviewModel fromJson(const Json& json);
    Json toJson() const;
};

struct APP_EXPORT GetAllBookModel {
    std::optional<QString> id;
    std::optional<QString> bookName;
    std::optional<QString> description;
    std::optional<QString> bookType;
    std::optional<QString> bookImg;
    std::optional<QStringList> subscriptionId;
    std::optional<qint64> volume;  // printed volumes
    std::optional<Json> price;       // rupees, integer or real as received
    std::optional<Json> comboPrice;  // rupees, integer or real as received
    std::optional<QList<NotesOverviewModel>> notesOverview;
    std::optional<qint64> v;  // "__v", the server's record version

    static GetAllBookModel fromJson(const Json& json);
    Json toJson() const;
};
