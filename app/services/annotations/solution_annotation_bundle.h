#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A student's marks on one rendered part of one question (the explanation, the stem, an AI
// insight ...): text highlights, ink strokes and sticky notes, plus the document of the older
// rich-text highlighter until it is migrated. The server keeps one bundle per collection,
// question and surface and the client always writes it back whole.
//
// These records are apart from the notes-PDF annotations of this folder (annotation_records.h)
// and from the exam report's per-question notes: hence a namespace of their own.
namespace solution_annotation {

// The bundle key: collection, question id and surface joined by "|"; empty when a part holds
// a "|" (such a key could not be split back).
APP_EXPORT QString bundleKey(const QString& collection, const QString& questionId, const QString& surface);
struct APP_EXPORT BundleAddress {
    QString collection;
    QString questionId;
    QString surface;
    static std::optional<BundleAddress> fromKey(const QString& key);
};

// Fingerprint of the text the highlight offsets index: "<length>-<hash of the first 256 units>".
APP_EXPORT QString sourceHash(const QString& text);

// The four highlight colours; any other name is drawn, listed and swatched as yellow.
APP_EXPORT QStringList highlightColorNames();
APP_EXPORT QString canonicalColorName(const QString& name);
// ARGB swatch of a colour name.
APP_EXPORT quint32 swatchArgb(const QString& name);
// The mark background drawn over text at 40 %, "#AARRGGBB" as the content renderer reads it.
APP_EXPORT QString markBackground(const QString& name);

struct APP_EXPORT HighlightAnnotation {
    std::optional<QString> id;
    qint64 startOffset = 0;
    qint64 endOffset = 0;
    QString color = QStringLiteral("yellow");
    std::optional<QString> sourceHash;

    bool overlaps(qint64 start, qint64 end) const { return startOffset < end && start < endOffset; }
    bool operator==(const HighlightAnnotation&) const = default;
    // Throws json_kit::ModelReadError when an offset is not a number.
    static HighlightAnnotation fromJson(const Json& object);
    Json toJson() const;
};

struct APP_EXPORT StickyNote {
    std::optional<QString> id;
    QString body;
    QString color = QStringLiteral("yellow");
    std::optional<qint64> offset;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<qint64> paragraphIndex;
    std::optional<QString> paragraphQuote;

    bool operator==(const StickyNote&) const = default;
    static StickyNote fromJson(const Json& object);
    Json toJson() const;
};

struct APP_EXPORT AnnotationBundle {
    QList<HighlightAnnotation> highlights;
    // Ink strokes as stored maps: passed through untouched, so a stroke this client cannot read
    // is written back as it came.
    QList<Json> inks;
    QList<StickyNote> stickyNotes;
    std::optional<Json> legacy;

    // Set when a local edit replaced that part; a later load never overwrites a dirty part.
    bool highlightsDirty = false;
    bool inksDirty = false;
    bool stickyNotesDirty = false;
    bool legacyDirty = false;

    bool anyDirty() const { return highlightsDirty || inksDirty || stickyNotesDirty || legacyDirty; }
    // Throws when a highlight cannot be read (the caller counts the load as failed).
    static AnnotationBundle fromJson(const Json& object);
    Json toJson() const;
};

}  // namespace solution_annotation
