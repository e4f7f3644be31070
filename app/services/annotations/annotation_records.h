#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The records of the versioned notes-annotations service, read leniently: a missing or null
// text is empty, numbers and dates are coerced as below.
namespace annotation_coerce {
// An integer as is; a real truncated toward zero; a text parsed as an integer, else as a real
// and truncated, else 0; anything else 0.
APP_EXPORT qint64 integer(const Json& value);
// A non-empty ISO-8601 text as a date-time; anything else (or text that does not parse) none.
APP_EXPORT std::optional<QDateTime> dateTime(const Json& value);
// A list: numbers as reals, other elements 0; not a list: empty.
APP_EXPORT QList<double> box(const Json& value);
// A text value, empty when missing, null or not text.
APP_EXPORT QString text(const Json& object, const char* key);
}  // namespace annotation_coerce

// One annotation as the changes feed gives it (deleted ones carry `deletedAt`).
struct APP_EXPORT AnnotationV2 {
    QString typeSimple = QStringLiteral("other");
    qint64 pageIndex = 0;
    QList<double> bbox;
    QString color;
    QString selectedText;
    std::optional<QDateTime> deletedAt;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    static AnnotationV2 fromJson(const Json& object);
};

// One annotation of a tag listing.
struct APP_EXPORT TaggedAnnotation {
    QString contentId;
    QString contentTitle;
    qint64 pageIndex = 0;
    QString tag;
    QString selectedText;
    std::optional<QDateTime> updatedAt;
    QList<double> bbox;
    static TaggedAnnotation fromJson(const Json& object);
};

struct APP_EXPORT TagCount {
    QString tag;
    qint64 count = 0;
    static TagCount fromJson(const Json& object);
};

struct APP_EXPORT TaggedAnnotationsPage {
    QList<TaggedAnnotation> items;
    qint64 total = 0;
};

// One page of the changes feed and the highest version it reached.
struct APP_EXPORT AnnotationChanges {
    QList<AnnotationV2> items;
    qint64 maxVersion = 0;
};
