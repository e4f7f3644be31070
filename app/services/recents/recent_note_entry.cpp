#include "app/services/recents/recent_note_entry.h"

#include "app/services/recents/recent_entry_json.h"

using namespace recent_entry_json;

RecentNoteEntry RecentNoteEntry::copyWith(const QDateTime& seenAt, std::optional<qint64> page, std::optional<bool> completed) const {
    RecentNoteEntry out = *this;
    out.lastSeenAt = seenAt;
    if (page) out.lastPage = page;
    if (completed) out.isCompleted = *completed;
    return out;
}

QString RecentNoteEntry::effectivePdfUrl() const {
    if (pdfProvider == QStringLiteral("bunny") && pdfCdnUrl && !pdfCdnUrl->isEmpty()) return *pdfCdnUrl;
    return contentUrl;
}

RecentNoteEntry RecentNoteEntry::fromJson(const Json& object) {
    json_kit::expectObject(object, "RecentNoteEntry");
    RecentNoteEntry e;
    e.titleId = text(object, "titleId");
    e.title = text(object, "title");
    e.contentUrl = text(object, "contentUrl");
    e.readPlace(object);
    e.lastPage = optInt(object, "lastPage");
    e.isCompleted = flag(object, "isCompleted");
    e.lastSeenAt = dateTime(object, "lastSeenAt");
    e.pdfProvider = optText(object, "pdfProvider");
    e.pdfCdnUrl = optText(object, "pdfCdnUrl");
    e.pdfCdnVersion = optInt(object, "pdfCdnVersion");
    return e;
}

Json RecentNoteEntry::toJson() const {
    Json o = Json::object();
    o["titleId"] = titleId.toStdString();
    o["title"] = title.toStdString();
    o["contentUrl"] = contentUrl.toStdString();
    writePlace(o);
    o["lastPage"] = write(lastPage);
    o["isCompleted"] = isCompleted;
    o["lastSeenAt"] = write(lastSeenAt);
    o["pdfProvider"] = write(pdfProvider);
    o["pdfCdnUrl"] = write(pdfCdnUrl);
    o["pdfCdnVersion"] = write(pdfCdnVersion);
    return o;
}
