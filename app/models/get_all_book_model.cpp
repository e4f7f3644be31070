#include "app/models/get_all_book_model.h"

using namespace json_kit;

NotesOverviewModel NotesOverviewModel::fromJson(const Json& j) {
    expectObject(j, "NotesOverviewModel");
    NotesOverviewModel m;
    m.id = text(j, "_id");
    m.chapterName = text(j, "chapterName");
    m.chapter = integer(j, "chapter");
    m.pageNumber = text(j, "pageNumber");
    return m;
}

Json NotesOverviewModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(id);
    o["chapterName"] = write(chapterName);
    o["chapter"] = write(chapter);
    o["pageNumber"] = write(pageNumber);
    return o;
}

GetAllBookModel GetAllBookModel::fromJson(const Json& j) {
    expectObject(j, "GetAllBookModel");
    GetAllBookModel m;
    m.id = text(j, "_id");
    m.bookName = text(j, "bookName");
    m.description = text(j, "description");
    m.bookType = text(j, "bookType");
    m.bookImg = text(j, "bookImg");
    m.subscriptionId = textList(j, "subscription_id");
    m.volume = integer(j, "volume");
    m.price = number(j, "price");
    m.comboPrice = number(j, "comboPrice");
    m.notesOverview = modelList<NotesOverviewModel>(j, "notesOverview");
    m.v = integer(j, "__v");
    return m;
}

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
