/*
 * Makes edited copies of a notes entry and turns it into JSON and back. The JSON writer and reader
 * use the same keys, with the six place keys handled by the base type, so a key changed on one
 * side must be changed on the other. The recent list calls both: it stores what toJson gives and
 * leaves out an element for which fromJson throws.
 */
#include "app/services/recents/recent_note_entry.h"

#include "app/services/recents/recent_entry_json.h"

// Qualified: json_kit has readers and writers of the same names.
namespace entry_json = recent_entry_json;

RecentNoteEntry RecentNoteEntry::copyWith(const QDateTime& seenAt, std::optional<qint64> page, std::optional<bool> completed) const {
    RecentNoteEntry out = *this;
    out.lastSeenAt = seenAt;
    // An unset page means "keep", not "clear": an entry at page 7 copied without a page still says
    // 7.
    if (page) out.lastPage = page;
    if (completed) out.isCompleted = *completed;
    return out;
}

QString RecentNoteEntry::effectivePdfUrl() const {
    // The match is exact, so an unset provider or one spelled "Bunny" gives contentUrl.
    if (pdfProvider == QStringLiteral("bunny") && pdfCdnUrl && !pdfCdnUrl->isEmpty()) return *pdfCdnUrl;
    return contentUrl;
}

RecentNoteEntry RecentNoteEntry::fromJson(const Json& object) {
    json_kit::expectObject(object, "RecentNoteEntry");
    RecentNoteEntry e;
    e.titleId = entry_json::text(object, "titleId");
    e.title = entry_json::text(object, "title");
    e.contentUrl = entry_json::text(object, "contentUrl");
    e.readPlace(object);
    e.lastPage = entry_json::optInt(object, "lastPage");
    e.isCompleted = entry_json::flag(object, "isCompleted");
    e.lastSeenAt = entry_json::dateTime(object, "lastSeenAt");
    e.pdfProvider = entry_json::optText(object, "pdfProvider");
    e.pdfCdnUrl = entry_json::optText(object, "pdfCdnUrl");
    e.pdfCdnVersion = entry_json::optInt(object, "pdfCdnVersion");
    return e;
}

Json RecentNoteEntry::toJson() const {
    Json o = Json::object();
    o["titleId"] = titleId.toStdString();
    o["title"] = title.toStdString();
    o["contentUrl"] = contentUrl.toStdString();
    writePlace(o);
    o["lastPage"] = entry_json::write(lastPage);
    o["isCompleted"] = isCompleted;
    o["lastSeenAt"] = entry_json::write(lastSeenAt);
    o["pdfProvider"] = entry_json::write(pdfProvider);
    o["pdfCdnUrl"] = entry_json::write(pdfCdnUrl);
    o["pdfCdnVersion"] = entry_json::write(pdfCdnVersion);
    return o;
}
