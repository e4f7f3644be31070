/*
 * Reads and writes the JSON form of a bundle and holds the small rules its parts share: keys, text
 * fingerprints and colours. Reading goes through the bundle helpers below, which treat a missing
 * key, a null and a parent that is not an object alike. They are strict only for highlight
 * offsets, where a value of the wrong kind throws and ends the whole read; optional anchor fields
 * just stay empty. Writing leaves out optional values that are not set.
 */
#include "app/services/annotations/solution_annotation_bundle.h"

#include <cmath>

namespace solution_annotation {

namespace {

// Testing for an object first lets the readers take any JSON value: contains() and at() are
// reached only on an object.
bool bundleAbsent(const Json& object, const char* key) {
    return !object.is_object() || !object.contains(key) || object.at(key).is_null();
}

// A number truncated toward zero; a value of another kind fails the read.
qint64 bundleTruncated(const Json& object, const char* key, const char* model) {
    // A missing offset reads as 0 and does not fail the read; only a present value of the wrong
    // kind does.
    if (bundleAbsent(object, key)) return 0;
    const Json& v = object.at(key);
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 12.9 gives 12 and -3.7 gives -3; an infinite or NaN value gives 0, since converting it
        // to an integer is undefined.
        return std::isfinite(d) ? static_cast<qint64>(std::trunc(d)) : 0;
    }
    throw json_kit::ModelReadError(std::string(model) + "." + key, "number", json_kit::kindName(v));
}

std::optional<qint64> bundleOptionalInt(const Json& object, const char* key) {
    if (bundleAbsent(object, key)) return std::nullopt;
    const Json& v = object.at(key);
    // Checked before the call below, so its throw cannot be reached from here: a bad anchor field
    // is dropped while a bad highlight offset fails the bundle.
    if (!v.is_number()) return std::nullopt;
    return bundleTruncated(object, key, "anchor");
}

std::optional<double> bundleOptionalReal(const Json& object, const char* key) {
    if (bundleAbsent(object, key) || !object.at(key).is_number()) return std::nullopt;
    return object.at(key).get<double>();
}

std::optional<QString> bundleOptionalText(const Json& object, const char* key) {
    if (bundleAbsent(object, key)) return std::nullopt;
    return json_kit::textForm(object.at(key));
}

QString bundleTextOr(const Json& object, const char* key, const QString& fallback) {
    return bundleOptionalText(object, key).value_or(fallback);
}

const Json& bundleList(const Json& object, const char* key) {
    if (bundleAbsent(object, key)) return json_kit::asArray(Json());
    return json_kit::asArray(object.at(key));
}

}  // namespace

QString bundleKey(const QString& collection, const QString& questionId, const QString& surface) {
    const QChar bar(QLatin1Char('|'));
    if (collection.contains(bar) || questionId.contains(bar) || surface.contains(bar)) return {};
    return collection + bar + questionId + bar + surface;
}

std::optional<BundleAddress> BundleAddress::fromKey(const QString& key) {
    const QStringList parts = key.split(QLatin1Char('|'));
    // split() keeps empty parts, so "a||b" is accepted with an empty question id, while an empty
    // key gives one part and is refused.
    if (parts.size() != 3) return std::nullopt;
    return BundleAddress{parts[0], parts[1], parts[2]};
}

QString sourceHash(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("0");
    qint64 h = 0;
    const qsizetype n = std::min<qsizetype>(text.size(), 256);
    // The remainder keeps h below 2^31, so h * 31 plus one unit always fits 64 bits. For "ab": 97,
    // then 97 * 31 + 98 = 3105, giving "2-3105". Texts of equal length that differ only after unit
    // 256 share a fingerprint.
    for (qsizetype i = 0; i < n; ++i) h = (h * 31 + text.at(i).unicode()) % (qint64(1) << 31);
    return QString::number(text.size()) + QLatin1Char('-') + QString::number(h);
}

QStringList highlightColorNames() {
    return {QStringLiteral("yellow"), QStringLiteral("blue"), QStringLiteral("pink"), QStringLiteral("green")};
}

// The match is case-sensitive: "Blue" becomes yellow.
QString canonicalColorName(const QString& name) {
    return highlightColorNames().contains(name) ? name : QStringLiteral("yellow");
}

quint32 swatchArgb(const QString& name) {
    const QString c = canonicalColorName(name);
    if (c == QLatin1String("blue")) return 0xFF2196F3;
    if (c == QLatin1String("pink")) return 0xFFE91E63;
    if (c == QLatin1String("green")) return 0xFF4CAF50;
    return 0xFFFFEB3B;
}

// The mask drops the swatch's own FF alpha and the number is padded to six digits: blue 0xFF2196F3
// gives "#662196F3".
QString markBackground(const QString& name) {
    // Our content renderer reads eight hex digits alpha first (as Qt does), so the 40 % alpha
    // leads: "#66FFEB3B" draws the translucent yellow that "#FFEB3B66" means in CSS.
    return (QStringLiteral("#66") + QStringLiteral("%1").arg(swatchArgb(name) & 0xFFFFFF, 6, 16, QLatin1Char('0'))).toUpper();
}

HighlightAnnotation HighlightAnnotation::fromJson(const Json& object) {
    HighlightAnnotation h;
    h.id = bundleOptionalText(object, "id");
    h.startOffset = bundleTruncated(object, "start_offset", "highlight");
    h.endOffset = bundleTruncated(object, "end_offset", "highlight");
    // Kept as stored, even when it is not one of the four names, so writing the highlight back
    // does not change it to yellow.
    h.color = bundleTextOr(object, "color", QStringLiteral("yellow"));
    h.sourceHash = bundleOptionalText(object, "source_hash");
    return h;
}

Json HighlightAnnotation::toJson() const {
    Json out = Json::object();
    if (id) out["id"] = id->toStdString();
    out["start_offset"] = startOffset;
    out["end_offset"] = endOffset;
    out["color"] = color.toStdString();
    if (sourceHash) out["source_hash"] = sourceHash->toStdString();
    return out;
}

StickyNote StickyNote::fromJson(const Json& object) {
    StickyNote n;
    n.id = bundleOptionalText(object, "id");
    n.body = bundleTextOr(object, "body", QString());
    n.color = bundleTextOr(object, "color", QStringLiteral("yellow"));
    // An anchor of another kind leaves every position field empty, and the note itself is still
    // kept.
    if (!bundleAbsent(object, "anchor") && object.at("anchor").is_object()) {
        const Json& a = object.at("anchor");
        n.offset = bundleOptionalInt(a, "offset");
        n.x = bundleOptionalReal(a, "x");
        n.y = bundleOptionalReal(a, "y");
        n.paragraphIndex = bundleOptionalInt(a, "paragraph_index");
        if (!bundleAbsent(a, "paragraph_quote") && a.at("paragraph_quote").is_string()) {
            const QString quote = json_kit::textForm(a.at("paragraph_quote"));
            // An empty quote is read as no quote, matching toJson(), which does not write an empty
            // one.
            if (!quote.isEmpty()) n.paragraphQuote = quote;
        }
    }
    return n;
}

Json StickyNote::toJson() const {
    Json out = Json::object();
    if (id) out["id"] = id->toStdString();
    out["body"] = body.toStdString();
    out["color"] = color.toStdString();
    Json anchor = Json::object();
    if (offset) anchor["offset"] = *offset;
    if (x) anchor["x"] = *x;
    if (y) anchor["y"] = *y;
    if (paragraphIndex) anchor["paragraph_index"] = *paragraphIndex;
    if (paragraphQuote && !paragraphQuote->isEmpty()) anchor["paragraph_quote"] = paragraphQuote->toStdString();
    // Written even when no position is set, as an empty object.
    out["anchor"] = anchor;
    return out;
}

// List entries that are not objects are skipped. The dirty flags stay false, as nothing read here
// is a local edit.
AnnotationBundle AnnotationBundle::fromJson(const Json& object) {
    AnnotationBundle b;
    for (const Json& item : bundleList(object, "highlights"))
        if (item.is_object()) b.highlights.append(HighlightAnnotation::fromJson(item));
    for (const Json& item : bundleList(object, "inks"))
        if (item.is_object()) b.inks.append(item);
    for (const Json& item : bundleList(object, "sticky_notes"))
        if (item.is_object()) b.stickyNotes.append(StickyNote::fromJson(item));
    if (!bundleAbsent(object, "legacy") && object.at("legacy").is_object()) b.legacy = object.at("legacy");
    return b;
}

// The three lists are written even when empty, so a part whose last mark was removed goes out as
// an empty list. The dirty flags are local and are not written.
Json AnnotationBundle::toJson() const {
    Json out = Json::object();
    Json hl = Json::array();
    for (const auto& h : highlights) hl.push_back(h.toJson());
    out["highlights"] = std::move(hl);
    Json ink = Json::array();
    for (const auto& s : inks) ink.push_back(s);
    out["inks"] = std::move(ink);
    Json notes = Json::array();
    for (const auto& n : stickyNotes) notes.push_back(n.toJson());
    out["sticky_notes"] = std::move(notes);
    if (legacy) out["legacy"] = *legacy;
    return out;
}

}  // namespace solution_annotation
