#pragma once
#include "app/core/app_export.h"
// One printed book of the newer catalogue: title, cover, volume and page counts, package size and
// weight, prices, the chapter overview and the volumes with their chapters.
//
// The reader is strict, with defaults: a missing or null key takes the default noted beside its
// member, but a present value of another kind fails the read. Whole-number keys take only whole
// JSON numbers (2.0 fails), the package measures take any number. "created_at" and "updated_at"
// must be ISO-8601 text and default to the time of reading. The writer writes all 24 keys.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

namespace book_model {

// One chapter of a book or of a volume.
struct APP_EXPORT ChapterOverview {
    QString chapterFile;  // address of the chapter's PDF
    QString id;
    QString chapterName;
    qint64 chapter = 0;  // the chapter's number
    QString pageNumber;  // a page reference shown as text

    static ChapterOverview fromJson(const Json& json);
    Json toJson() const;
};

// One volume of the set, with its chapters in reply order.
struct APP_EXPORT VolumeDetails {
    QString volumeName;
    QString id;
    QList<ChapterOverview> notesOverview;

    static VolumeDetails fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace book_model

struct APP_EXPORT BookModel {
    QString bookName;
    QString description;
    QString bookType;
    QString bookImg;
    qint64 volume = 0;  // volumes in the set
    qint64 totalPage = 0;
    QStringList preparingFor;
    QStringList subscriptionId;
    QStringList planId;
    double length = 0;
    double breadth = 0;
    double height = 0;
    double weight = 0;
    bool neetSs = false;
    bool iniss = false;
    std::optional<QString> deletedAt;
    QString id;
    qint64 price = 0;                  // whole rupees
    std::optional<qint64> comboPrice;  // the offer price in whole rupees, when there is one
    QList<book_model::ChapterOverview> notesOverview;
    QList<book_model::VolumeDetails> volumedetails;
    QDateTime createdAt;  // the time of reading when not sent
    QDateTime updatedAt;  // the time of reading when not sent
    qint64 v = 0;         // "__v", the server's record version

    static BookModel fromJson(const Json& json);
    Json toJson() const;
};
