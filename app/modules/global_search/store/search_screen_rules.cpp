/*
 * Holds the rules of a search list made of catalogue rows and local results. The chosen chip
 * becomes a filter word for the server and a list of types for local results, while a row's type
 * settles its title, icon, label and the screen it opens. Icon and label go through one table of
 * type families; the route lookup tests the type names directly, so a new type has to be added in
 * both places. Apart from constant tables there is no state.
 */
#include "app/modules/global_search/store/search_screen_rules.h"

#include <QHash>

namespace SearchScreenRules {

// These texts are also keys: serverFilter() and localFilter() compare against them letter by
// letter. A chip reworded only here would fall through to their unfiltered results. The reference
// stays valid because the list is static.
const QStringList& chips() {
    static const QStringList list{QStringLiteral("All Category"), QStringLiteral("Videos"), QStringLiteral("Notes"),
                                  QStringLiteral("Exams"), QStringLiteral("Mock Exams")};
    return list;
}

// "All Category" has no line of its own; it reaches the final "all" together with any unknown
// text.
QString serverFilter(const QString& chip) {
    if (chip == QLatin1String("Videos")) return QStringLiteral("video");
    if (chip == QLatin1String("Notes")) return QStringLiteral("pdf");
    if (chip == QLatin1String("Exams")) return QStringLiteral("exam");
    if (chip == QLatin1String("Mock Exams")) return QStringLiteral("mockExam");
    return QStringLiteral("all");
}

// No value means "do not filter", which differs from an empty list that would let no type through.
std::optional<QStringList> localFilter(const QString& chip) {
    if (chip == QLatin1String("Videos") || chip == QLatin1String("Exams")) return QStringList{QStringLiteral("mcq"), QStringLiteral("mock")};
    if (chip == QLatin1String("Notes")) return QStringList{QStringLiteral("notes")};
    if (chip == QLatin1String("Mock Exams")) return QStringList{QStringLiteral("mock")};
    return std::nullopt;
}

// The first field that is set wins, in this order, even if its text is empty. A row with both a
// category and a topic name shows the category; a topic name and a title without the two levels
// above show the topic.
QString title(const GlobalSearchDataModel& row) {
    for (const auto* v : {&row.categoryName, &row.subcategoryName, &row.topicName, &row.title, &row.examName})
        if (*v) return **v;
    return {};
}

namespace {
// The family of one of the catalogue's level types ("video", "pdf", "exam", "mock"); empty for
// any other type, "content" included.
QString searchTypeFamily(const QString& type) {
    // Keys must match the row's type exactly, including capitals: it is "videoSubCategory" and
    // "pdfSubCategory" but "examSubcategory". targetFor() relies on the same spellings. An
    // unlisted type yields the empty text that callers test for.
    static const QHash<QString, QString> families{{QStringLiteral("videoCategory"), QStringLiteral("video")},
                                                  {QStringLiteral("videoSubCategory"), QStringLiteral("video")},
                                                  {QStringLiteral("videoTopic"), QStringLiteral("video")},
                                                  {QStringLiteral("pdfCategory"), QStringLiteral("pdf")},
                                                  {QStringLiteral("pdfSubCategory"), QStringLiteral("pdf")},
                                                  {QStringLiteral("pdfTopic"), QStringLiteral("pdf")},
                                                  {QStringLiteral("examCategory"), QStringLiteral("exam")},
                                                  {QStringLiteral("examSubcategory"), QStringLiteral("exam")},
                                                  {QStringLiteral("examTopic"), QStringLiteral("exam")},
                                                  {QStringLiteral("mockCategory"), QStringLiteral("mock")}};
    return families.value(type);
}
}  // namespace

// The type's family outranks the content type, which counts only when there is no family:
// "pdfTopic" with the content type "video" still gets the note icon. Exams, mocks and everything
// unknown share the last icon.
QString iconAsset(const GlobalSearchDataModel& row) {
    const QString family = searchTypeFamily(row.type.value_or(QString()));
    const QString content = row.contentType.value_or(QString());
    if (family == QLatin1String("video") || (family.isEmpty() && content == QLatin1String("video"))) return QStringLiteral("assets/image/continueIcon.svg");
    // The family is written "pdf" but the content type "PDF", and both compares are
    // case-sensitive.
    if (family == QLatin1String("pdf") || (family.isEmpty() && content == QLatin1String("PDF"))) return QStringLiteral("assets/image/continueNote.svg");
    return QStringLiteral("assets/image/continueExam.svg");
}

QString label(const GlobalSearchDataModel& row) {
    const QString type = row.type.value_or(QString());
    const auto family = searchTypeFamily(type);
    if (family == QLatin1String("video")) return QStringLiteral("Videos");
    if (family == QLatin1String("pdf")) return QStringLiteral("eNotes");
    if (family == QLatin1String("exam")) return QStringLiteral("Exams");
    if (family == QLatin1String("mock")) return QStringLiteral("Mock Exams");
    // Only rows of type "content" are named by their content type, whereas iconAsset() reads it
    // for any type without a family. A row of type "other" holding a video gets the video icon and
    // the label "other".
    if (type == QLatin1String("content")) {
        const QString c = row.contentType.value_or(QString());
        return c == QLatin1String("video") ? QStringLiteral("Videos") : c == QLatin1String("PDF") ? QStringLiteral("eNotes") : QStringLiteral("content");
    }
    // An unknown type is shown as it came, and a row without a type gets an empty label.
    return type;
}

// The row's id goes out under the key its screen reads ("vid", "noteid", "testid", "subcatId" and
// others), so a key cannot be copied from one line to the next unchecked. No value means the row
// opens nothing.
std::optional<Target> targetFor(const GlobalSearchDataModel& row) {
    const QString type = row.type.value_or(QString());
    const QString id = row.id.value_or(QString());
    // Turns a missing field into an empty text, so these arguments always hold a string and never
    // an invalid value.
    auto v = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    // Every screen below needs the row's id: a row without one opens nothing.
    if (id.isEmpty()) return std::nullopt;
    if (type == QLatin1String("videoCategory")) return Target{"videosubjectdetail", {{"subject", v(row.categoryName)}, {"vid", id}}};
    if (type == QLatin1String("videoSubCategory")) return Target{"Videotopiccategory", {{"chapter", v(row.subcategoryName)}, {"subcatId", id}}};
    // The topic's own id is sent as "subcatId", the key the subcategory screen above also uses,
    // and the subject is left empty.
    if (type == QLatin1String("videoTopic"))
        return Target{"videochapterdetail", {{"chapter", v(row.topicName)}, {"subject", QString()}, {"subcatId", id}}};
    if (type == QLatin1String("pdfCategory")) return Target{"notessubjectdetail", {{"subject", v(row.categoryName)}, {"noteid", id}}};
    // This screen gets the subcategory name twice, under "topicname" and "topic".
    if (type == QLatin1String("pdfSubCategory"))
        return Target{"notestopiccategory", {{"topicname", v(row.subcategoryName)}, {"topic", v(row.subcategoryName)}, {"subcatId", id}}};
    if (type == QLatin1String("pdfTopic"))
        return Target{"noteschapterdetail",
                      {{"topicname", v(row.topicName)}, {"chapter", v(row.topicName)}, {"subcatId", id}, {"subcaptername", v(row.subName)}}};
    if (type == QLatin1String("examCategory")) return Target{"testsubjectdetail", {{"subject", v(row.categoryName)}, {"testid", id}}};
    if (type == QLatin1String("examSubcategory")) return Target{"testchapterdetail", {{"chapter", v(row.subcategoryName)}, {"subcatId", id}}};
    if (type == QLatin1String("examTopic")) return Target{"selecttestlist", {{"id", id}, {"type", QStringLiteral("topic")}}};
    // Same arguments as an exam topic, with "type" still "topic"; only the route tells the two
    // apart.
    if (type == QLatin1String("mockCategory")) return Target{"allselecttestlist", {{"id", id}, {"type", QStringLiteral("topic")}}};
    // The optional is compared directly: a row without a content type equals neither text and ends
    // at the final return.
    if (type == QLatin1String("content") && row.contentType == QStringLiteral("video")) return Target{"videoplaydetail", {{"topicId", id}}};
    if (type == QLatin1String("content") && row.contentType == QStringLiteral("PDF"))
        return Target{"notesreadview",
                      {{"contentUrl", v(row.contentUrl)}, {"title", v(row.title)}, {"topic_name", v(row.topicName)},
                       {"category_name", v(row.categoryName)}, {"subcategory_name", v(row.subcategoryName)}, {"isDownloaded", false},
                       {"isCompleted", true}, {"topicId", v(row.topicId)}, {"titleId", id}, {"contentId", id},
                       {"categoryId", v(row.categoryId)}, {"subcategoryId", v(row.subcategoryId)}}};
    // Reached by unknown types and by "content" rows that are neither video nor PDF.
    return std::nullopt;
}

// Names local results, whose types are those localFilter() lists plus "flashcard", which no chip
// selects. Unknown types are shown unchanged.
QString localLabel(const QString& type) {
    if (type == QLatin1String("mcq")) return QStringLiteral("MCQ");
    if (type == QLatin1String("notes")) return QStringLiteral("Notes");
    if (type == QLatin1String("mock")) return QStringLiteral("Mock Exam");
    if (type == QLatin1String("flashcard")) return QStringLiteral("Flashcard");
    return type;
}

}  // namespace SearchScreenRules
