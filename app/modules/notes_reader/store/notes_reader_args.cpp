/*
 * Turns the loosely typed route map into typed fields, then derives ids and the PDF path from
 * them. A value of an unexpected type does not fail the route: flags become false and numbers
 * none.
 */
#include "app/modules/notes_reader/store/notes_reader_args.h"

namespace {

std::optional<QString> notesReaderArgText(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QLatin1String(key));
    // Only an absent or null value is none; an empty text stays present, so later checks test for
    // both.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::Double) {
        // A whole number from JSON reads as a real: "12", not "12.0".
        const double d = v.toDouble();
        // 12.0 survives the trip through an integer and gives "12"; 12.5 does not and is left to
        // the general conversion below.
        if (d == double(qint64(d))) return QString::number(qint64(d));
    }
    return v.toString();
}

bool notesReaderArgFlag(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QLatin1String(key));
    // Only a real boolean counts: 1 or "true" reads as false.
    return v.typeId() == QMetaType::Bool && v.toBool();
}

std::optional<int> notesReaderArgInt(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QLatin1String(key));
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return int(v.toLongLong());
    case QMetaType::Double: return int(v.toDouble());  // a real number is truncated
    // Text is not parsed, so "7" gives none.
    default: return std::nullopt;
    }
}

}  // namespace

NotesReaderArgs NotesReaderArgs::fromRoute(const QVariantMap& m) {
    NotesReaderArgs a;
    a.title = m.value(QStringLiteral("title")).toString();
    a.contentUrl = notesReaderArgText(m, "contentUrl");
    a.titleId = notesReaderArgText(m, "titleId");
    a.contentId = notesReaderArgText(m, "contentId");
    a.topicId = notesReaderArgText(m, "topicId");
    a.categoryId = notesReaderArgText(m, "categoryId");
    a.subcategoryId = notesReaderArgText(m, "subcategoryId");
    a.topicName = notesReaderArgText(m, "topic_name");
    a.categoryName = notesReaderArgText(m, "category_name");
    a.subcategoryName = notesReaderArgText(m, "subcategory_name");
    a.isDownloaded = notesReaderArgFlag(m, "isDownloaded");
    a.isCompleted = notesReaderArgFlag(m, "isCompleted");
    a.isBookMark = notesReaderArgFlag(m, "isBookMark");
    a.pageNo = notesReaderArgInt(m, "pageNo");
    a.annotationData = notesReaderArgText(m, "annotationData");
    const QVariant box = m.value(QStringLiteral("jumpToAnnotationBbox"));
    if (box.typeId() == QMetaType::QVariantList || box.typeId() == QMetaType::QStringList) {
        QList<double> numbers;
        for (const QVariant& n : box.toList()) {
            bool number = false;
            // An entry that is no number becomes 0 instead of being dropped, which keeps the later
            // coordinates in place: [10, "x", 30, 40] gives [10, 0, 30, 40].
            const double d = (n.typeId() == QMetaType::QString) ? 0.0 : n.toDouble(&number);
            numbers << (number ? d : 0.0);
        }
        a.jumpToAnnotationBbox = numbers;
    }
    a.jumpToAnnotationPage = notesReaderArgInt(m, "jumpToAnnotationPage");
    a.fromBrain = notesReaderArgFlag(m, "fromBrain");
    return a;
}

QString NotesReaderArgs::chapterId() const {
    if (titleId && !titleId->isEmpty()) return *titleId;
    return topicId.value_or(QString());
}

QString NotesReaderArgs::pdfPath() const {
    if (!contentUrl || contentUrl->isEmpty()) return {};
    const int slash = contentUrl->lastIndexOf(QLatin1Char('/'));
    // The "/" is added only in the second case, since + binds tighter than the conditional:
    // "a/b/n.pdf" and "n.pdf" both give "getPDF/n.pdf".
    return QStringLiteral("getPDF") + (slash >= 0 ? contentUrl->mid(slash) : QStringLiteral("/") + *contentUrl);
}
