#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace explanation_text {

// The clean-up every host applies to explanation text before it becomes a document: the quoted
// word "divider" (quotes included) becomes the quoted word "line-break", then every "--" becomes
// "-" (pairs from the left, without overlap, in one pass). Nothing else changes.
APP_EXPORT QString preprocessDocument(const QString& text);

// The delta operations a host shows for a question: its saved annotated document when that is a
// non-empty list other than "[{}]" whose every element is an operation with an "insert"; else the
// explanation text cleaned up and converted from Markdown; else the single line
// "No explanation available".
APP_EXPORT QList<Json> documentFor(const std::optional<Json>& annotated, const QString& explanation);

// The text of the one-line document shown when a question has no explanation.
inline QString noExplanationText() { return QStringLiteral("No explanation available"); }

}  // namespace explanation_text
