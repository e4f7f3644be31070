/*
 * Builds the argument map for opening a note from a recent entry, a plan item or a topic list.
 * Each builder starts with a fixed set of keys, in which a missing text becomes an empty string,
 * and then adds the keys that depend on a value being there. The page number is such a key in all
 * three; the ids are such keys for a recent note only.
 */
#include "app/modules/notes_library/store/reader_arguments.h"

namespace reader_arguments {

namespace {

// With no value the key stays out of the map, so `contains` can tell an unknown id from an empty
// one.
void readerArgPut(QVariantMap& map, const char* key, const std::optional<QString>& value) {
    if (value) map.insert(QLatin1String(key), *value);
}

}  // namespace

// The entry's title id fills both "titleId" and "contentId". The bookmark flag is fixed at false
// here and for plan items; `fromTopic` alone passes a real one.
QVariantMap fromRecent(const RecentNoteEntry& e) {
    QVariantMap m{{"contentUrl", e.contentUrl},
                  {"title", e.title},
                  {"topic_name", e.topicName.value_or(QString())},
                  {"category_name", e.categoryName.value_or(QString())},
                  {"subcategory_name", e.subcategoryName.value_or(QString())},
                  {"isDownloaded", false},
                  {"isCompleted", e.isCompleted},
                  {"titleId", e.titleId},
                  {"contentId", e.titleId},
                  {"isBookMark", false}};
    readerArgPut(m, "topicId", e.topicId);
    readerArgPut(m, "categoryId", e.categoryId);
    readerArgPut(m, "subcategoryId", e.subcategoryId);
    // The test is for presence, not for a positive number: a stored page 0 is still handed over.
    if (e.lastPage) m.insert(QStringLiteral("pageNo"), *e.lastPage);
    return m;
}

// A plan item brings no topic, category or subcategory: their names go in empty and their ids are
// left out.
QVariantMap fromPlanItem(const practice_plans::StudyPlanItem& item) {
    QVariantMap m{{"contentUrl", item.contentUrl.value_or(QString())},
                  {"title", item.title},
                  {"topic_name", QString()},
                  {"category_name", QString()},
                  {"subcategory_name", QString()},
                  {"isDownloaded", false},
                  {"isCompleted", false},
                  {"titleId", item.contentId.value_or(QString())},
                  {"contentId", item.contentId.value_or(QString())},
                  {"isBookMark", false}};
    // A page counts for "continue" items alone: a "review" item with page 12 gets no "pageNo".
    if (item.kind == QLatin1String("continue") && item.pageNo) m.insert(QStringLiteral("pageNo"), *item.pageNo);
    return m;
}

QVariantMap fromTopic(const NotesTopicModel& t, const NotesTopicCategoryModel& category, const QString& categoryName,
                      const QString& subcategoryName) {
    // Also stands in for a missing note title below; a title that is present but empty is kept as
    // it is.
    const QString topicName = category.topicName.value_or(QString());
    QVariantMap m{{"contentUrl", t.contentUrl.value_or(QString())},
                  {"title", t.title.value_or(topicName)},
                  {"topic_name", topicName},
                  {"category_name", categoryName},
                  {"subcategory_name", subcategoryName},
                  {"isDownloaded", false},
                  {"isCompleted", t.isCompleted.value_or(false)},
                  {"topicId", t.topicId.value_or(QString())},
                  {"titleId", t.sId.value_or(QString())},
                  {"contentId", t.sId.value_or(QString())},
                  {"categoryId", t.categoryId.value_or(QString())},
                  {"subcategoryId", t.subcategoryId.value_or(QString())},
                  {"isBookMark", t.isBookmark.value_or(false)}};
    if (t.pageNumber) m.insert(QStringLiteral("pageNo"), *t.pageNumber);
    // Annotations travel as compact JSON text, and only when they are a JSON object; a null or an
    // array leaves the key out.
    if (t.notesAnnotation && t.notesAnnotation->is_object())
        m.insert(QStringLiteral("annotationData"), QString::fromStdString(t.notesAnnotation->dump()));
    return m;
}

}  // namespace reader_arguments
