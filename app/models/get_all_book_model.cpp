/*
 * Maps a book and its chapter overview to and from JSON in two ways. NotesOverviewModel uses one
 * field table for both directions, while GetAllBookModel lists its keys by hand in each method and
 * nests the overview rows as a list.
 */
#include "app/models/get_all_book_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

using namespace json_kit;

// A row changed here changes reading and writing together.
constexpr auto kNotesOverviewModelFields = std::make_tuple(
    field(&NotesOverviewModel::id, "_id"),
    field(&NotesOverviewModel::chapterName, "chapterName"),
    field(&NotesOverviewModel::chapter, "chapter"),
    field(&NotesOverviewModel::pageNumber, "pageNumber"));

NotesOverviewModel NotesOverviewModel::fromJson(const Json& j) {
    return model_fields::read<NotesOverviewModel>(j, "NotesOverviewModel", kNotesOverviewModelFields);
}

Json NotesOverviewModel::toJson() const { return model_fields::write(*this, kNotesOverviewModelFields); }

GetAllBookModel GetAllBookModel::fromJson(const Json& j) {
    expectObject(j, "GetAllBookModel");
    GetAllBookModel m;
    m.id = text(j, "_id");
    m.bookName = text(j, "bookName");
    m.description = text(j, "description");
    m.bookType = text(j, "bookType");
    m.bookImg = text(j, "bookImg");
    // A list of texts, although the key is singular.
    m.subscriptionId = textList(j, "subscription_id");
    m.volume = integer(j, "volume");
    // Both prices go through number, whereas volume goes through integer. Neither price is derived
    // from the other.
    m.price = number(j, "price");
    m.comboPrice = number(j, "comboPrice");
    m.notesOverview = modelList<NotesOverviewModel>(j, "notesOverview");
    m.v = integer(j, "__v");
    return m;
}

// Unlike the table above, a new book member needs a line both here and in fromJson.
Json GetAllBookModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(id);
    o["bookName"] = write(bookName);
    o["description"] = write(description);
    o["bookType"] = write(bookType);
    o["bookImg"] = write(bookImg);
    o["subscription_id"] = write(subscriptionId);
    o["volume"] = write(volume);
    o["price"] = write(price);
    o["comboPrice"] = write(comboPrice);
    o["notesOverview"] = write(notesOverview);
    o["__v"] = write(v);
    return o;
}
