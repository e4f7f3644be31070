/*
 * Turns a search hit into what a result row shows and where a tap on it leads. The hit's type text
 * is read in one function, and the resulting kind selects both the row's label and the target
 * screen with its argument map. Title and breadcrumb are built from the names in the hit, and the
 * breadcrumb asks for the title so as not to repeat it. Nothing is kept between calls.
 */
#include "app/modules/notes_library/store/notes_search_hits.h"

#include <QStringList>

namespace notes_search {

namespace {

QString hitText(const std::optional<QString>& value) { return value.value_or(QString()); }

// Takes pointers so that the optionals are not copied into the list. An empty text counts as
// missing: title "" with topic "Heart" gives "Heart".
QString firstFilled(std::initializer_list<const std::optional<QString>*> values, const QString& fallback) {
    for (const auto* v : values)
        if (v->has_value() && !(*v)->isEmpty()) return **v;
    return fallback;
}

}  // namespace

// The match is exact, case included; a missing type reads as empty text and ends as `other`.
Kind kindOf(const GlobalSearchDataModel& hit) {
    const QString type = hitText(hit.type);
    if (type == QLatin1String("pdfCategory")) return Kind::subject;
    if (type == QLatin1String("pdfSubCategory")) return Kind::chapter;
    if (type == QLatin1String("pdfTopic")) return Kind::topic;
    if (type == QLatin1String("content")) return Kind::note;
    return Kind::other;
}

QString label(Kind kind) {
    switch (kind) {
    case Kind::subject: return QStringLiteral("Subject");
    case Kind::chapter: return QStringLiteral("Chapter");
    case Kind::topic: return QStringLiteral("Topic");
    default: break;
    }
    return QStringLiteral("Note");
}

QString titleOf(const GlobalSearchDataModel& hit) {
    return firstFilled({&hit.title, &hit.topicName, &hit.subcategoryName, &hit.categoryName}, QStringLiteral("Note"));
}

QString breadcrumbOf(const GlobalSearchDataModel& hit) {
    QStringList parts;
    if (!hitText(hit.categoryName).isEmpty()) parts << *hit.categoryName;
    if (!hitText(hit.subcategoryName).isEmpty()) parts << *hit.subcategoryName;
    // A hit without a title is titled by its topic, so for topic "Heart" the path then stops at
    // the chapter.
    if (!hitText(hit.topicName).isEmpty() && *hit.topicName != titleOf(hit)) parts << *hit.topicName;
    return parts.join(QStringLiteral(" · "));
}

Target targetOf(const GlobalSearchDataModel& hit) {
    switch (kindOf(hit)) {
    case Kind::subject:
        return {QStringLiteral("notessubjectdetail"), {{"subject", hitText(hit.categoryName)}, {"noteid", hitText(hit.id)}}};
    case Kind::chapter:
        // "subcatId" carries the hit's own id, since the hit itself is the chapter; its name goes
        // in under both name keys.
        return {QStringLiteral("notestopiccategory"),
                {{"topicname", hitText(hit.subcategoryName)}, {"topic", hitText(hit.subcategoryName)}, {"subcatId", hitText(hit.id)}}};
    case Kind::topic:
        return {QStringLiteral("noteschapterdetail"),
                {{"topicname", hitText(hit.topicName)}, {"chapter", hitText(hit.topicName)}, {"subcatId", hitText(hit.id)},
                 {"subcaptername", hitText(hit.subName)}}};
    // A missing content type differs from "PDF" as well, so such a hit gets the empty target too.
    case Kind::note:
        // Only a PDF opens in the reader ("PDF" exactly, as the server writes it).
        if (hit.contentType != QStringLiteral("PDF")) return {};
        // The hit's id serves as both title id and content id; the downloaded and completed flags
        // are false whatever the hit holds.
        return {QStringLiteral("notesreadview"),
                {{"topic_name", hitText(hit.topicName)}, {"category_name", hitText(hit.categoryName)},
                 {"subcategory_name", hitText(hit.subcategoryName)}, {"categoryId", hitText(hit.categoryId)},
                 {"subcategoryId", hitText(hit.subcategoryId)}, {"topicId", hitText(hit.topicId)},
                 {"contentUrl", hit.effectivePdfUrl()}, {"title", hitText(hit.title)}, {"titleId", hitText(hit.id)},
                 {"contentId", hitText(hit.id)}, {"isDownloaded", false}, {"isCompleted", false}}};
    case Kind::other: break;
    }
    return {};
}

}  // namespace notes_search
