/*
 * Turns the recall server's JSON replies into plain value records, and turns the statistics back
 * into JSON for the local mirror. The readers build on a few helpers that either fill in a default
 * or throw json_kit::ModelReadError for a member of the wrong kind, so each reader chooses per
 * member how strict it is. Nested records are read through vozaza_read::objects, which calls the
 * element type's fromJson and lets its errors pass up, so one malformed inner list fails the whole
 * reply.
 */
#include "app/modules/recall/store/vozaza_models.h"

#include <algorithm>
#include <limits>

namespace {

using json_kit::valueAt;

// The position in this list is the enum value: "flashcard" is 0 and "concept_map" is 8. A new mode
// has to go in at the same place here and in VozazaMode, or the casts below pick the wrong one.
const QStringList& vozazaModeWires() {
    static const QStringList wires{QStringLiteral("flashcard"),   QStringLiteral("rapid_fire"),   QStringLiteral("hide_reveal"),
                                   QStringLiteral("fill_blank"),  QStringLiteral("comparison"),   QStringLiteral("image_label"),
                                   QStringLiteral("teach_prompt"), QStringLiteral("chain"),       QStringLiteral("concept_map")};
    return wires;
}

// Any member as text; missing or null gives "".
QString vzText(const Json& o, const char* key) { return json_kit::textForm(valueAt(o, key)); }

// A whole number held in an int: a count beyond its range stays at the nearest end rather than
// wrapping round to a count of the other sign.
int vzClamped(qint64 n) { return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())); }

// A number truncated toward zero; missing or null gives the default; anything else is malformed.
int vzInt(const Json& o, const char* key, int fallback = 0) {
    // A missing number and a sent 0 stay apart, so a fallback such as 60 replaces only the former.
    // A count of 3000000000 comes out as 2147483647.
    const std::optional<qint64> n = json_kit::integer(o, key);
    return n ? vzClamped(*n) : fallback;
}

// Only a JSON true counts; the number 1 and the text "true" both read as false, as does a missing
// member.
bool vzFlag(const Json& o, const char* key) { return valueAt(o, key) == true; }

QString vzTextOr(const Json& o, const char* key, const QString& fallback) {
    const Json& v = valueAt(o, key);
    return v.is_null() ? fallback : json_kit::textForm(v);
}

// Lenient where vzList is strict: a member that is not a list gives an empty list instead of an
// error. Empty texts are dropped, so ["a", "", "b"] gives two entries and positions are not kept.
QStringList vzTextList(const Json& o, const char* key) {
    QStringList out;
    const Json& v = valueAt(o, key);
    if (!v.is_array()) return out;
    for (const Json& e : v) {
        const QString t = json_kit::textForm(e);
        if (!t.isEmpty()) out.append(t);
    }
    return out;
}

// The member must be a list or missing.
const Json& vzList(const Json& o, const char* key) {
    const Json& v = valueAt(o, key);
    if (!v.is_null() && !v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    return json_kit::asArray(v);
}

// A member that must be an object when present.
const Json& vzObject(const Json& o, const char* key) {
    const Json& v = valueAt(o, key);
    if (!v.is_null() && !v.is_object()) throw json_kit::ModelReadError(key, "object", json_kit::kindName(v));
    return json_kit::asObject(v);
}

// An element that is an object with a non-null `key` gives that value; any other its text.
QString vzElementText(const Json& e, const char* key) {
    // With the key "value", an object whose value is null falls through to the text of the whole
    // object.
    if (e.is_object()) {
        const Json& v = valueAt(e, key);
        if (!v.is_null()) return json_kit::textForm(v);
    }
    return json_kit::textForm(e);
}

// A count inside a map or list: a number truncated, anything else 0.
int vzCount(const Json& v) { return v.is_number() ? vzClamped(json_kit::lenientInt(v)) : 0; }

}  // namespace

VozazaMode vozazaModeFromWire(const std::optional<QString>& wire) {
    // An unknown name gives index -1 and "flashcard" gives 0, so one test covers both. "Chain" is
    // lower-cased, found at 7 and becomes VozazaMode::chain.
    const int i = vozazaModeWires().indexOf(wire.value_or(QString()).toLower());
    return i <= 0 ? VozazaMode::flashcard : VozazaMode(i);
}

QString vozazaModeWire(VozazaMode mode) { return vozazaModeWires().value(int(mode)); }

QString vozazaRatingWire(VozazaRating rating) {
    static const QStringList wires{QStringLiteral("again"), QStringLiteral("hard"), QStringLiteral("good"), QStringLiteral("easy")};
    return wires.value(int(rating));
}

QList<VozazaMode> allVozazaModes() {
    QList<VozazaMode> out;
    for (int i = 0; i < vozazaModeWires().size(); ++i) out.append(VozazaMode(i));
    return out;
}

VozazaComparisonRow VozazaComparisonRow::fromJson(const Json& json) {
    VozazaComparisonRow row;
    row.label = vzText(json, "label");
    // Empty cells are kept, unlike in vzTextList, so that a gap in a row does not shift the cells
    // after it.
    for (const Json& e : vzList(json, "cells")) row.cells.append(vzElementText(e, "value"));
    return row;
}

VozazaConceptMapNode VozazaConceptMapNode::fromJson(const Json& json) {
    // The braces fill the fields by position, so this order must follow the struct; two swapped
    // texts would still compile.
    return {vzText(json, "id"), vzText(json, "label"), vzFlag(json, "root")};
}

VozazaConceptMapEdge VozazaConceptMapEdge::fromJson(const Json& json) {
    return {vzText(json, "from"), vzText(json, "to"), vzText(json, "label")};
}

VozazaConceptMap VozazaConceptMap::fromJson(const Json& json) {
    VozazaConceptMap map;
    map.nodes = vozaza_read::objects<VozazaConceptMapNode>(json, "nodes");
    map.edges = vozaza_read::objects<VozazaConceptMapEdge>(json, "edges");
    map.legend = vzText(json, "legend");
    return map;
}

VozazaItem VozazaItem::fromJson(const Json& json) {
    VozazaItem item;
    // "_id" wins whenever it is present and not null, even when empty; "id" is looked at only
    // otherwise.
    const Json& underscoreId = valueAt(json, "_id");
    item.id = json_kit::textForm(underscoreId.is_null() ? valueAt(json, "id") : underscoreId);
    const Json& type = valueAt(json, "type");
    item.mode = vozazaModeFromWire(type.is_null() ? std::nullopt : std::optional<QString>(json_kit::textForm(type)));
    item.source = vzText(json, "source");
    item.front = vzText(json, "front");
    item.back = vzText(json, "back");
    item.prompt = vzText(json, "prompt");
    item.answer = vzText(json, "answer");
    item.context_text = vzText(json, "context_text");
    item.hidden_text = vzText(json, "hidden_text");
    item.expected_points = vzTextList(json, "expected_points");
    item.topic = vzText(json, "topic");
    item.mcq_display_id = vzText(json, "mcq_display_id");
    item.mnemonic = vzText(json_kit::asObject(valueAt(json, "_progress")), "mnemonic");
    item.headers = vzTextList(json, "headers");
    item.rows = vozaza_read::objects<VozazaComparisonRow>(json, "rows");
    // The same member has two meanings. For a concept map its first element is the map itself, so
    // it is copied raw for conceptMap() to read later. The mode must already be set at this point.
    const Json& rows = vzList(json, "rows");
    if (item.mode == VozazaMode::conceptMap && !rows.empty() && rows.front().is_object()) item.conceptMapPayload = rows.front();
    item.image_url = vzText(json, "image_url");
    for (const Json& e : vzList(json, "labels"))
        if (e.is_object()) item.labels.append(e);
    // A step may be a plain text or an object. {"step": "Mix"} gives "Mix"; an object with both
    // members gives its "text", and an empty "text" drops the step without trying "step".
    for (const Json& e : vzList(json, "steps")) {
        QString t;
        if (e.is_string()) t = json_kit::textForm(e);
        else if (e.is_object()) t = json_kit::textForm(valueAt(e, "text").is_null() ? valueAt(e, "step") : valueAt(e, "text"));
        else t = json_kit::textForm(e);
        if (!t.isEmpty()) item.steps.append(t);
    }
    item.frequency_note = vzText(json_kit::asObject(valueAt(json, "metadata")), "frequency_note");
    return item;
}

// Parsing happens on each call, so a payload whose nodes or edges are not lists throws here and
// not while the item is read.
std::optional<VozazaConceptMap> VozazaItem::conceptMap() const {
    if (mode != VozazaMode::conceptMap || !conceptMapPayload) return std::nullopt;
    return VozazaConceptMap::fromJson(*conceptMapPayload);
}

VozazaDaily VozazaDaily::fromJson(const Json& json) {
    VozazaDaily daily;
    daily.items = vozaza_read::objects<VozazaItem>(json, "items");
    const Json& counts = json_kit::asObject(valueAt(json, "counts_by_source"));
    for (auto it = counts.begin(); it != counts.end(); ++it) daily.counts_by_source.insert(QString::fromStdString(it.key()), vzCount(it.value()));
    // The value is dropped but the check stays: a total of the wrong kind makes the whole reply
    // malformed.
    vzInt(json, "total", int(daily.items.size()));  // read, not kept
    return daily;
}

VozazaReviewResult VozazaReviewResult::fromJson(const Json& json) {
    return {vzFlag(json, "ok"), vzFlag(json, "just_mastered"), vzText(json, "status")};
}

TeachEvaluation TeachEvaluation::fromJson(const Json& json) {
    TeachEvaluation e;
    e.passed = vzFlag(json, "passed");
    e.score = vzInt(json, "score", 0);
    e.threshold = vzInt(json, "threshold", 60);
    for (const Json& m : vzList(json, "missed")) {
        const QString t = vzElementText(m, "point");
        if (!t.isEmpty()) e.missed.append(t);
    }
    e.praise = vzText(json, "praise");
    e.fix_focus = vzText(json, "fix_focus");
    return e;
}

SessionAiSummary SessionAiSummary::fromJson(const Json& json) { return {vzText(json, "summary"), vzText(json, "tomorrow_focus")}; }

VozazaStats VozazaStats::fromJson(const Json& json) {
    VozazaStats s;
    s.total = vzInt(json, "total");
    s.mastered = vzInt(json, "mastered");
    s.learning = vzInt(json, "learning");
    s.fresh = vzInt(json, "new");
    s.retention_pct = vzInt(json, "retention_pct");
    s.streak = vzInt(json, "streak");
    s.avg_session_seconds = vzInt(json, "avg_session_seconds");
    // A missing "due" reads as an empty object, which leaves the total at 0 and the source list
    // empty; any other non-object throws.
    const Json& due = vzObject(json, "due");
    s.dueTotal = vzInt(due, "total");
    const Json& bySource = vzObject(due, "by_source");
    for (auto it = bySource.begin(); it != bySource.end(); ++it) s.dueBySource.append({QString::fromStdString(it.key()), vzCount(it.value())});
    return s;
}

// Must match the member names of fromJson, with fresh under "new" and the due figures nested,
// because cachedStats reads this text back through it. A number renamed on one side only would
// silently read back as 0.
Json VozazaStats::toJson() const {
    Json bySource = Json::object();
    for (const auto& [key, count] : dueBySource) bySource[key.toStdString()] = count;
    return Json{{"total", total},   {"mastered", mastered}, {"learning", learning},
                {"new", fresh},     {"retention_pct", retention_pct}, {"streak", streak},
                {"avg_session_seconds", avg_session_seconds}, {"due", Json{{"total", dueTotal}, {"by_source", bySource}}}};
}

VozazaTopicStat VozazaTopicStat::fromJson(const Json& json) {
    // Read for its check alone: a "new" of the wrong kind fails the record, and with it the list.
    vzInt(json, "new");
    return {vzTextOr(json, "topic", QStringLiteral("Other")), vzInt(json, "total"), vzInt(json, "mastered"), vzInt(json, "learning"),
            vzInt(json, "mastery_pct")};
}

VozazaSourceStat VozazaSourceStat::fromJson(const Json& json) {
    vzInt(json, "learning");
    vzInt(json, "new");
    return {vzTextOr(json, "family", QStringLiteral("other")), vzInt(json, "total"), vzInt(json, "mastered"), vzInt(json, "mastery_pct")};
}

VozazaModeStat VozazaModeStat::fromJson(const Json& json) {
    vzInt(json, "correct");
    return {vzTextOr(json, "mode", QStringLiteral("unknown")), vzInt(json, "total"), vzInt(json, "accuracy")};
}

VozazaTrendPoint VozazaTrendPoint::fromJson(const Json& json) {
    vzInt(json, "sessions");  // read, not kept
    // No accuracy stays distinct from an accuracy of 0, so an average can leave such points out.
    // 66.7 is stored as 66; a text gives no value.
    const Json& a = valueAt(json, "accuracy");
    VozazaTrendPoint p;
    if (a.is_number()) p.accuracy = vzCount(a);
    return p;
}

VozazaSummaryItem VozazaSummaryItem::fromJson(const Json& json) {
    return {vzText(json, "front"), vzText(json, "back"), vzText(json, "mcq_display_id"), vzInt(json, "consecutive_wrong")};
}

VozazaSummaryGroup VozazaSummaryGroup::fromJson(const Json& json) {
    VozazaSummaryGroup g;
    g.topic = vzTextOr(json, "topic", QStringLiteral("Other"));
    g.items = vozaza_read::objects<VozazaSummaryItem>(json, "items");
    // The sent count wins; the length of the list is only the fallback.
    g.count = vzInt(json, "count", int(vzList(json, "items").size()));
    return g;
}

VozazaSummary VozazaSummary::fromJson(const Json& json) {
    return {vzInt(json, "total"), vzInt(json, "approx_minutes"), vozaza_read::objects<VozazaSummaryGroup>(json, "groups")};
}

CrossSourceGroup CrossSourceGroup::fromJson(const Json& json) {
    // The items are counted, not kept. The list is looked at even when a count was sent, so an
    // "items" that is not a list throws regardless.
    return {vzText(json, "source"), vzInt(json, "count", int(vzList(json, "items").size()))};
}

CrossSourceLinks CrossSourceLinks::fromJson(const Json& json) {
    vzInt(json, "total");  // read, not kept
    return {vozaza_read::objects<CrossSourceGroup>(json, "groups")};
}

QList<int> vozaza_read::hours(const Json& payload) {
    QList<int> out;
    for (const Json& e : vzList(payload, "hours")) {
        // A null keeps its place as 0, so the entries after it do not move: [2, null, 5.9] gives
        // 2, 0, 5.
        if (e.is_null()) out.append(0);
        else if (e.is_number()) out.append(vzCount(e));
        else throw json_kit::ModelReadError("hours", "number", json_kit::kindName(e));
    }
    return out;
}
