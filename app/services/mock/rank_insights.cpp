/*
 * Builds the rank models from decoded JSON replies. Each fromJson reads its fields through the
 * small key readers at the top, which turn an absent number into zero and let a wrongly typed one
 * throw. Nested lists are built by rankItems, which calls the element type's own fromJson, so an
 * error deep in a reply abandons the whole model. Several fields are checked for type without
 * being stored, so a malformed reply is refused even where the model has no use for the value.
 */
#include "app/services/mock/rank_insights.h"

using namespace json_kit;

namespace {
namespace rank_insights_detail {

QString rankText(const Json& j, const char* key) { return textForm(valueAt(j, key)); }
qint64 rankInt(const Json& j, const char* key) { return integer(j, key).value_or(0); }
double rankNumber(const Json& j, const char* key) { return real(j, key).value_or(0.0); }
// rankNumber runs first, so a wrongly typed value throws before the text is looked at. When the
// key is absent the figure is made from 0 alone and its text stays empty.
ServedFigure rankFigure(const Json& j, const char* key) {
    const double value = rankNumber(j, key);
    const Json& raw = valueAt(j, key);
    return raw.is_number() ? ServedFigure(value, textForm(raw)) : ServedFigure(value);
}
// Called for the throw alone: the number read is dropped.
void mustBeNumber(const Json& j, const char* key) { (void)real(j, key); }
// A present nested object must be one; missing or null reads as an empty object.
const Json& objectAt(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (!v.is_null() && !v.is_object()) throw ModelReadError(key, "object", kindName(v));
    return asObject(v);
}
const Json& arrayAt(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (!v.is_null() && !v.is_array()) throw ModelReadError(key, "array", kindName(v));
    return asArray(v);
}
template <typename X>
QList<X> rankItems(const Json& j, const char* key) {
    QList<X> out;
    // Elements that are not objects are skipped, so the list can be shorter than the array: two
    // objects with a 5 between them give two items.
    for (const Json& item : arrayAt(j, key))
        if (item.is_object()) out.append(X::fromJson(item));
    return out;
}

}  // namespace rank_insights_detail
}  // namespace

using namespace rank_insights_detail;

ZoneClassification ZoneClassification::fromJson(const Json& j) {
    mustBeNumber(j, "input_score");
    const Json& years = objectAt(j, "years");
    // Only the latest year's entry is checked: it is the one the service's wording is based on.
    qint64 latest = std::numeric_limits<qint64>::min();
    const Json* latestEntry = nullptr;
    for (auto it = years.begin(); it != years.end(); ++it) {
        // A key that is not a number converts to 0, so it is picked only when no positive year is
        // present. With "2023" and "2024" the entry of 2024 is the one checked.
        const qint64 year = QString::fromStdString(it.key()).toLongLong();
        if (year > latest) latest = year, latestEntry = &it.value();
    }
    // Empty years leave the pointer null and skip the checks; a null entry counts as missing too.
    if (latestEntry && !latestEntry->is_null()) {
        if (!latestEntry->is_object()) throw ModelReadError("years", "object entry", kindName(*latestEntry));
        mustBeNumber(*latestEntry, "percentile");
        mustBeNumber(objectAt(*latestEntry, "next_milestone"), "gap");
    }
    ZoneClassification z;
    z.currentZone = isAbsent(j, "current_zone") ? QStringLiteral("\u2014") : rankText(j, "current_zone");
    z.currentZoneDescription = rankText(j, "current_zone_description");
    for (const Json& item : arrayAt(j, "zone_trend")) z.zoneTrend.append(textForm(item));
    z.recommendation = rankText(j, "recommendation");
    return z;
}

ReachableTier ReachableTier::fromJson(const Json& j) {
    // Filled by position, so the order must follow the struct's members; swapping two of the same
    // type would still compile.
    return {rankText(j, "tier"), rankText(j, "status"), rankFigure(j, "gap"), rankInt(j, "extra_correct")};
}

TopperBenchmark TopperBenchmark::fromJson(const Json& j) {
    mustBeNumber(j, "input_score");
    TopperBenchmark t;
    t.referenceYear = rankInt(j, "reference_year");
    // The year read just above is the key: 2024 selects the entry "2024". Without an entry for
    // that year an empty object is read and the three gaps become 0.
    const Json& entry = objectAt(objectAt(j, "benchmarks"), std::to_string(t.referenceYear).c_str());
    for (const char* key : {"gap_from_top_10", "gap_from_top_50", "gap_from_top_500", "top_1_score", "top_10_avg", "top_50_cutoff",
                            "top_100_cutoff"})
        mustBeNumber(entry, key);
    t.gapFromTopper = rankFigure(entry, "gap_from_topper");
    t.gapFromTop100 = rankFigure(entry, "gap_from_top_100");
    t.gapFromTop1000 = rankFigure(entry, "gap_from_top_1000");
    t.reachableTiers = rankItems<ReachableTier>(j, "reachable_tiers");
    t.keyInsight = rankText(j, "key_insight");
    t.observation = rankText(objectAt(j, "topper_trend"), "observation");
    return t;
}

DensityImpact DensityImpact::fromJson(const Json& j) {
    mustBeNumber(j, "ranks_per_mark");
    return {rankInt(j, "extra_marks"), rankFigure(j, "rank_jump"), rankText(j, "new_rank")};
}

CompetitionDensity CompetitionDensity::fromJson(const Json& j) {
    // students_per_mark is not listed because rankNumber makes the same check when it reads it.
    for (const char* key : {"input_score", "reference_year", "students_in_band_25"}) mustBeNumber(j, key);
    const Json& hotspot = objectAt(j, "hotspot");
    mustBeNumber(hotspot, "densest_score");
    return {rankNumber(j, "students_per_mark"), rankText(j, "density_interpretation"), rankText(j, "key_insight"),
            rankText(hotspot, "you_vs_peak"), rankItems<DensityImpact>(j, "impact_of_extra_marks")};
}

ImprovementMilestone ImprovementMilestone::fromJson(const Json& j) {
    return {rankText(j, "target"), rankInt(j, "score_needed"), rankInt(j, "marks_gap"), rankInt(j, "extra_correct_needed"),
            rankFigure(j, "target_percentile")};
}

ImprovementPlan ImprovementPlan::fromJson(const Json& j) {
    for (const char* key : {"current_score", "rank_numeric", "percentile"}) mustBeNumber(j, key);
    return {rankText(j, "predicted_rank"), rankInt(j, "reference_year"), rankItems<ImprovementMilestone>(j, "milestones")};
}
