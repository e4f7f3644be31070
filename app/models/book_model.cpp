/*
 * Converts a printed book, its volumes and their chapters between JSON and structs.
 * BookModel::fromJson reads plain keys directly and the nested lists through modelList, and a
 * volume reads its own chapters the same way; toJson walks the same tree back through writeModels.
 * Defaults are filled in while reading, so a missing title is written back as empty text, not
 * null. Dates go through dateOr and writeDate, which have to agree on what counts as a time with a
 * zone.
 */
#include "app/models/book_model.h"

#include <QRegularExpression>

#include "app/models/json_kit_ext.h"
#include "app/models/model_time.h"

using namespace json_kit;

namespace {

// A time sent with a zone ("Z", "+05:30") is kept as UTC and written back as UTC; one without a
// zone, and the default, stay local and are written back as local text, so a written book reads
// back to the same instant either way.
bool hasZone(const QString& text) {
    // An offset counts only at the end of the text and after a "T" or space with two digits:
    // "2024-05-10T08:30:00+05:30" matches, the plain date "2024-05-10" does not. The pattern is
    // built once, on the first call.
    static const QRegularExpression zone(QStringLiteral("[T ]\\d{2}.*(Z|[+-]\\d{2}:?\\d{2})$"));
    return zone.match(text).hasMatch();
}

QDateTime dateOr(const Json& j, const char* key, const QDateTime& fallback) {
    const std::optional<QString> raw = text(j, key);
    if (!raw) return fallback;
    const std::optional<QDateTime> parsed = model_time::parseIso(*raw);
    // Text that is present but unreadable fails the read instead of taking the fallback, so a
    // damaged date never passes for the time of reading.
    if (!parsed) throw ModelReadError(key, "ISO-8601 date", "malformed text");
    // toUTC() keeps the instant and sets the time spec that writeDate tests later: 08:30 at +05:30
    // becomes 03:00 UTC.
    return hasZone(*raw) ? parsed->toUTC() : *parsed;
}

Json writeDate(const QDateTime& time) {
    if (time.timeSpec() == Qt::UTC) return toStd(model_time::toIsoUtc(time));
    // No zone suffix is added, so hasZone is false when this text is read again and the value
    // stays local. "zzz" pads the milliseconds to three digits, 5 ms giving ".005".
    return toStd(time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
}

// The optional holds a value even for an empty list, so write() is never handed an absent one
// here.
Json writeTexts(const QStringList& list) { return write(std::optional<QStringList>(list)); }

template <typename X>
Json writeModels(const QList<X>& list) {
    // Starts from an explicit array because a default Json is null; an empty list thus becomes []
    // and not null.
    Json arr = Json::array();
    for (const X& x : list) arr.push_back(x.toJson());
    return arr;
}

}  // namespace

namespace book_model {

ChapterOverview ChapterOverview::fromJson(const Json& j) {
    expectObject(j, "ChapterOverview");
    ChapterOverview m;
    m.chapterFile = text(j, "chapterFile").value_or(QString());
    m.id = text(j, "_id").value_or(QString());
    m.chapterName = text(j, "chapterName").value_or(QString());
    // A missing number becomes 0 and can then no longer be told from a chapter sent as 0.
    m.chapter = wholeInteger(j, "chapter").value_or(0);
    m.pageNumber = text(j, "pageNumber").value_or(QString());
    return m;
}

Json ChapterOverview::toJson() const {
    Json o = Json::object();
    o["chapterFile"] = toStd(chapterFile);
    o["_id"] = toStd(id);
    o["chapterName"] = toStd(chapterName);
    o["chapter"] = chapter;
    o["pageNumber"] = toStd(pageNumber);
    return o;
}

VolumeDetails VolumeDetails::fromJson(const Json& j) {
    expectObject(j, "VolumeDetails");
    VolumeDetails m;
    m.volumeName = text(j, "volumeName").value_or(QString());
    m.id = text(j, "_id").value_or(QString());
    m.notesOverview = modelList<ChapterOverview>(j, "notesOverview").value_or(QList<ChapterOverview>());
    return m;
}

Json VolumeDetails::toJson() const {
    Json o = Json::object();
    o["volumeName"] = toStd(volumeName);
    o["_id"] = toStd(id);
    o["notesOverview"] = writeModels(notesOverview);
    return o;
}

}  // namespace book_model

using book_model::ChapterOverview;
using book_model::VolumeDetails;

BookModel BookModel::fromJson(const Json& j) {
    expectObject(j, "BookModel");
    // Taken once, so a book sent without either date gets the same instant for both. It is local
    // time and is therefore written back without a zone.
    const QDateTime now = QDateTime::currentDateTime();
    BookModel m;
    m.bookName = text(j, "bookName").value_or(QString());
    m.description = text(j, "description").value_or(QString());
    m.bookType = text(j, "bookType").value_or(QString());
    m.bookImg = text(j, "bookImg").value_or(QString());
    m.volume = wholeInteger(j, "volume").value_or(0);
    m.totalPage = wholeInteger(j, "totalPage").value_or(0);
    m.preparingFor = textList(j, "preparing_for").value_or(QStringList());
    m.subscriptionId = textList(j, "subscription_id").value_or(QStringList());
    m.planId = textList(j, "plan_id").value_or(QStringList());
    m.length = real(j, "length").value_or(0);
    m.breadth = real(j, "breadth").value_or(0);
    m.height = real(j, "height").value_or(0);
    m.weight = real(j, "weight").value_or(0);
    m.neetSs = boolean(j, "Neet_SS").value_or(false);
    m.iniss = boolean(j, "INISS_ET").value_or(false);
    m.deletedAt = text(j, "deleted_at");
    m.id = text(j, "_id").value_or(QString());
    m.price = wholeInteger(j, "price").value_or(0);
    // Kept optional, unlike price, so that a book without a combo price stays distinct from one
    // priced at 0; toJson hands the empty value on to write().
    m.comboPrice = wholeInteger(j, "comboPrice");
    m.notesOverview = modelList<ChapterOverview>(j, "notesOverview").value_or(QList<ChapterOverview>());
    m.volumedetails = modelList<VolumeDetails>(j, "volumedetails").value_or(QList<VolumeDetails>());
    m.createdAt = dateOr(j, "created_at", now);
    m.updatedAt = dateOr(j, "updated_at", now);
    m.v = wholeInteger(j, "__v").value_or(0);
    return m;
}

Json BookModel::toJson() const {
    Json o = Json::object();
    o["bookName"] = toStd(bookName);
    o["description"] = toStd(description);
    o["bookType"] = toStd(bookType);
    o["bookImg"] = toStd(bookImg);
    o["volume"] = volume;
    o["totalPage"] = totalPage;
    o["preparing_for"] = writeTexts(preparingFor);
    o["subscription_id"] = writeTexts(subscriptionId);
    o["plan_id"] = writeTexts(planId);
    o["length"] = length;
    o["breadth"] = breadth;
    o["height"] = height;
    o["weight"] = weight;
    o["Neet_SS"] = neetSs;
    o["INISS_ET"] = iniss;
    o["deleted_at"] = write(deletedAt);
    o["_id"] = toStd(id);
    o["price"] = price;
    o["comboPrice"] = write(comboPrice);
    o["notesOverview"] = writeModels(notesOverview);
    o["volumedetails"] = writeModels(volumedetails);
    o["created_at"] = writeDate(createdAt);
    o["updated_at"] = writeDate(updatedAt);
    o["__v"] = v;
    return o;
}
