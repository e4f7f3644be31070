#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <optional>

#include "app/services/annotations/solution_annotation_bundle.h"

// Turns highlights of the older rich-text highlighter (a Quill Delta document: insert runs,
// highlighted ones with a "background" attribute) into portable highlights. Pure functions: they
// read their inputs and return new lists.
namespace legacy_highlight_migration {

using solution_annotation::HighlightAnnotation;

// The document's "ops" list, or an empty list.
APP_EXPORT Json extractOps(const Json& document);
// The colour name of a background hex ("#2196f3" is blue); anything else is yellow.
APP_EXPORT QString portableColorFromHex(const QString& hex);
// One highlight per highlighted run, touching runs of one colour joined, in document order.
APP_EXPORT QList<HighlightAnnotation> quillDeltaToPortable(const Json& document);
APP_EXPORT QList<HighlightAnnotation> mergeAdjacent(const QList<HighlightAnnotation>& highlights);
// `existing` plus the converted runs that do not overlap one of the same colour.
APP_EXPORT QList<HighlightAnnotation> migrateLegacyToPortable(const QList<HighlightAnnotation>& existing,
                                                              const std::optional<Json>& document);

}  // namespace legacy_highlight_migration
