/*
 * Picks the document to show for a question by trying the saved annotations, then the cleaned
 * explanation, then a fixed line. Each step falls through to the next when it yields nothing
 * usable, so the result is never empty.
 */
#include "app/widgets/explanation/preprocess_document.h"

#include "app/helpers/custom_syntax_parser.h"

namespace explanation_text {

QString preprocessDocument(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\"divider\""), QStringLiteral("\"line-break\""));
    // A run of hyphens is halved, rounding up: "---" becomes "--" and "----" becomes "--".
    out.replace(QStringLiteral("--"), QStringLiteral("-"));
    return out;
}

namespace {

// A saved document is used only when every element reads as an operation; one broken element
// would otherwise show half a document.
std::optional<QList<Json>> savedOperations(const Json& annotated) {
    if (!annotated.is_array() || annotated.empty()) return std::nullopt;
    if (annotated.dump() == "[{}]") return std::nullopt;
    QList<Json> ops;
    for (const Json& op : annotated) {
        if (!op.is_object() || !op.contains("insert")) return std::nullopt;
        const Json& insert = op["insert"];
        if (!insert.is_string() && !insert.is_object()) return std::nullopt;
        // Attributes may be missing, but when present they must be an object; a null value rejects
        // the whole saved document.
        if (op.contains("attributes") && !op["attributes"].is_object()) return std::nullopt;
        ops.append(op);
    }
    return ops;
}

}  // namespace

QList<Json> documentFor(const std::optional<Json>& annotated, const QString& explanation) {
    if (annotated) {
        if (std::optional<QList<Json>> saved = savedOperations(*annotated)) return *saved;
    }
    const QString cleaned = preprocessDocument(explanation);
    if (!cleaned.trimmed().isEmpty()) {
        QList<Json> ops = parseCustomSyntax(cleaned);
        if (!ops.isEmpty()) return ops;
    }
    // The line break closes the line, as a delta expects.
    return {Json{{"insert", (noExplanationText() + QLatin1Char('\n')).toStdString()}}};
}

}  // namespace explanation_text
