/*
 * Converts strokes to and from their stored JSON and answers lookups on the purposes from a single
 * table. Reading goes through small helpers that treat a null like a missing key and throw
 * ModelReadError, naming the key, for a wrong kind. InkAnnotationLayerState::loadStored catches
 * that error and keeps the map as it came, so one throw sets aside the whole stroke, not just the
 * field.
 */
#include "app/services/annotations/ink_stroke.h"

#include <cmath>

namespace ink {

namespace {

bool inkAbsent(const Json& map, const char* key) { return !map.contains(key) || map.at(key).is_null(); }

[[noreturn]] void inkWrongKind(const char* key, const char* expected, const Json& got) {
    throw json_kit::ModelReadError(std::string("ink.") + key, expected, json_kit::kindName(got));
}

double inkNumber(const Json& v, const char* key) {
    if (!v.is_number()) inkWrongKind(key, "number", v);
    return v.get<double>();
}

// Whole numbers are read directly, since a detour through double would lose digits above 2^53.
// Fractions are cut toward zero, 3.9 to 3 and -3.9 to -3, and a non-finite value gives 0.
qint64 inkInteger(const Json& v, const char* key) {
    if (v.is_number_integer()) return v.is_number_unsigned() ? qint64(v.get<quint64>()) : v.get<qint64>();
    const double d = inkNumber(v, key);
    return std::isfinite(d) ? static_cast<qint64>(std::trunc(d)) : 0;
}

// Keeps "not stored" apart from false, so toJson() can leave the key out again.
std::optional<bool> inkBool(const Json& map, const char* key) {
    if (inkAbsent(map, key)) return std::nullopt;
    if (!map.at(key).is_boolean()) inkWrongKind(key, "bool", map.at(key));
    return map.at(key).get<bool>();
}

struct PurposeRow {
    InkPurpose purpose;
    const char* name;
    const char* label;
    quint32 color;
};

// Rows must stand in the order of the InkPurpose enum, because inkRow() uses the enum value as the
// index. Names must be lower case for purposeFromName() to match them.
constexpr PurposeRow kInkPurposes[] = {
    {InkPurpose::highlight, "highlight", "Highlight", 0xFFFFEB3B}, {InkPurpose::mistake, "mistake", "Mistake", 0xFFE53935},
    {InkPurpose::core, "core", "Core", 0xFFFF9800},                {InkPurpose::concept_, "concept", "Concept", 0xFF1E88E5},
    {InkPurpose::mnemonic, "mnemonic", "Mnemonic", 0xFF43A047},    {InkPurpose::ask, "ask", "Ask Vidir", 0xFF9C27B0},
};

const PurposeRow& inkRow(InkPurpose p) { return kInkPurposes[int(p)]; }

}  // namespace

QList<InkPurpose> allPurposes() {
    QList<InkPurpose> out;
    for (const auto& row : kInkPurposes) out.append(row.purpose);
    return out;
}
QString purposeName(InkPurpose p) { return QString::fromLatin1(inkRow(p).name); }
QString purposeLabel(InkPurpose p) { return QString::fromLatin1(inkRow(p).label); }
quint32 purposeColor(InkPurpose p) { return inkRow(p).color; }

QString printedName(InkPurpose p) { return QStringLiteral("InkPurpose.") + purposeName(p); }

QString printedName(EraserMode mode) {
    return QStringLiteral("EraserMode.") + (mode == EraserMode::stroke ? QStringLiteral("stroke") : QStringLiteral("area"));
}

// The match includes the alpha byte, so the same shade with another opacity finds no purpose.
std::optional<InkPurpose> purposeFromColor(quint32 argb) {
    for (const auto& row : kInkPurposes)
        if (row.color == argb) return row.purpose;
    return std::nullopt;
}

std::optional<InkPurpose> purposeFromName(const QString& name) {
    const QString lower = name.toLower();
    for (const auto& row : kInkPurposes)
        if (lower == QLatin1String(row.name)) return row.purpose;
    return std::nullopt;
}

QList<QPointF> InkStroke::pixelPoints(double w, double h) const {
    // Points that are not fractions are already in pixels, and without a size there is nothing to
    // scale by. Otherwise (0.25,0.25) on a 400 x 200 layer becomes (100,50).
    if (!isNormalized() || w <= 0 || h <= 0) return points;
    QList<QPointF> out;
    out.reserve(points.size());
    for (const QPointF& p : points) out.append(QPointF(p.x() * w, p.y() * h));
    return out;
}

InkStroke InkStroke::fromJson(const Json& map) {
    InkStroke s;
    if (!inkAbsent(map, "pts")) {
        const Json& pts = map.at("pts");
        if (!pts.is_array()) inkWrongKind("pts", "list", pts);
        for (const Json& p : pts) {
            // An entry that is not a pair is skipped, while a pair holding something other than
            // numbers throws.
            if (!p.is_array() || p.size() < 2) continue;
            s.points.append(QPointF(inkNumber(p.at(0), "pts"), inkNumber(p.at(1), "pts")));
        }
    }
    // The mask keeps the low 32 bits, so a colour stored as a negative signed number still reads:
    // -1 becomes 0xFFFFFFFF.
    if (!inkAbsent(map, "c")) s.color = quint32(inkInteger(map.at("c"), "c") & 0xFFFFFFFF);
    if (!inkAbsent(map, "w")) s.width = inkNumber(map.at("w"), "w");
    // The eraser flag is the lenient one: a value that is not a bool reads as false instead of
    // throwing.
    s.eraser = map.contains("e") && map.at("e").is_boolean() && map.at("e").get<bool>();
    s.highlight = inkBool(map, "h");
    if (!inkAbsent(map, "pr")) {
        const Json& pr = map.at("pr");
        if (!pr.is_array()) inkWrongKind("pr", "list", pr);
        QList<double> pressures;
        for (const Json& v : pr)
            if (v.is_number()) pressures.append(v.get<double>());
        s.pressures = pressures;
    }
    s.normalized = inkBool(map, "n");
    if (!inkAbsent(map, "t")) s.time = inkInteger(map.at("t"), "t");
    if (!inkAbsent(map, "p")) {
        if (!map.at("p").is_string()) inkWrongKind("p", "string", map.at("p"));
        // An unknown name leaves the purpose unset and the stroke still loads.
        s.purpose = purposeFromName(QString::fromStdString(map.at("p").get<std::string>()));
    }
    return s;
}

Json InkStroke::toJson() const {
    Json out = Json::object();
    Json pts = Json::array();
    for (const QPointF& p : points) pts.push_back(Json::array({p.x(), p.y()}));
    out["pts"] = std::move(pts);
    // Widened to 64 bits so that a colour with its top bit set is stored as a positive number.
    out["c"] = qint64(color);
    out["w"] = width;
    out["e"] = eraser;
    if (highlight) out["h"] = *highlight;
    if (pressures) {
        Json pr = Json::array();
        for (double v : *pressures) pr.push_back(v);
        out["pr"] = std::move(pr);
    }
    // Written only when true; a false comes back unset, which isNormalized() treats alike.
    if (normalized && *normalized) out["n"] = true;
    if (time) out["t"] = *time;
    if (purpose) out["p"] = purposeName(*purpose).toStdString();
    return out;
}

}  // namespace ink
