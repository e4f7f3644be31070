/*
 * Turns the background colours of an older rich-text document into highlight ranges and adds them
 * to the highlights already there. The document's ops are walked in order with a running text
 * position, neighbouring runs of one colour are joined, and each result is added unless it
 * collides. A document that cannot be converted leaves the existing list as it was.
 */
#include "app/services/annotations/legacy_highlight_migration.h"

namespace legacy_highlight_migration {

// Any other shape gives an empty list, so the caller's loop simply does nothing.
Json extractOps(const Json& document) {
    if (document.is_object() && document.contains("ops") && document.at("ops").is_array()) return document.at("ops");
    return Json::array();
}

// The hexes the older editor wrote for its four highlight colours. Kept apart from the swatches
// the highlights are drawn in now, so a change of those never changes how old documents read.
QString portableColorFromHex(const QString& hex) {
    static const QList<QPair<QString, QString>> kLegacyHexes = {{QStringLiteral("yellow"), QStringLiteral("#FFEB3B")},
                                                                {QStringLiteral("blue"), QStringLiteral("#2196F3")},
                                                                {QStringLiteral("pink"), QStringLiteral("#E91E63")},
                                                                {QStringLiteral("green"), QStringLiteral("#4CAF50")}};
    // The table is in upper case, so "#ffeb3b" matches too; an unlisted colour falls back to
    // yellow and the highlight is not lost.
    const QString upper = hex.toUpper();
    for (const auto& [name, own] : kLegacyHexes)
        if (own == upper) return name;
    return QStringLiteral("yellow");
}

QList<HighlightAnnotation> quillDeltaToPortable(const Json& document) {
    QList<HighlightAnnotation> runs;
    qint64 position = 0;
    for (const Json& op : extractOps(document)) {
        if (!op.is_object() || !op.contains("insert") || !op.at("insert").is_string()) continue;
        // Offsets count QString's UTF-16 units, not the bytes of the stored UTF-8. With "abc"
        // plain, then "de" and "f" both yellow, the runs are 3-5 and 5-6, joined to 3-6.
        const qint64 length = QString::fromStdString(op.at("insert").get<std::string>()).size();
        const Json attributes = op.contains("attributes") ? op.at("attributes") : Json();
        if (attributes.is_object() && attributes.contains("background") && attributes.at("background").is_string()) {
            const QString background = QString::fromStdString(attributes.at("background").get<std::string>());
            if (!background.isEmpty()) {
                HighlightAnnotation h;
                h.startOffset = position;
                h.endOffset = position + length;
                h.color = portableColorFromHex(background);
                runs.append(h);
            }
        }
        // Text without a background must move the position too, or later runs would start too
        // early.
        position += length;
    }
    return mergeAdjacent(runs);
}

// Compares each entry only with the one before it, so the list must be in text order for all
// touching runs to join.
QList<HighlightAnnotation> mergeAdjacent(const QList<HighlightAnnotation>& highlights) {
    if (highlights.size() < 2) return highlights;
    QList<HighlightAnnotation> out{highlights.first()};
    for (qsizetype i = 1; i < highlights.size(); ++i) {
        const HighlightAnnotation& next = highlights[i];
        // Fetched anew on each pass, because append() may move the list's storage.
        HighlightAnnotation& last = out.last();
        if (last.endOffset == next.startOffset && last.color == next.color) {
            HighlightAnnotation joined;
            joined.startOffset = last.startOffset;
            joined.endOffset = next.endOffset;
            joined.color = last.color;
            joined.sourceHash = last.sourceHash;
            last = joined;
        } else {
            out.append(next);
        }
    }
    return out;
}

QList<HighlightAnnotation> migrateLegacyToPortable(const QList<HighlightAnnotation>& existing,
                                                   const std::optional<Json>& document) {
    if (!document) return existing;
    try {
        const QList<HighlightAnnotation> converted = quillDeltaToPortable(*document);
        if (converted.isEmpty()) return existing;
        QList<HighlightAnnotation> out = existing;
        for (const HighlightAnnotation& c : converted) {
            // Only an overlap in the same colour blocks a converted run: beside an existing yellow
            // 0-5, a yellow 3-8 is dropped and a blue 3-8 is added.
            const bool collides = std::any_of(out.cbegin(), out.cend(), [&c](const HighlightAnnotation& h) {
                return h.color == c.color && h.overlaps(c.startOffset, c.endOffset);
            });
            if (!collides) out.append(c);
        }
        return out;
    } catch (const std::exception&) {
        // Additions go into a copy, so a failure at any point returns the list with none of them.
        return existing;
    }
}

}  // namespace legacy_highlight_migration
