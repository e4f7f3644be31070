#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// The recall card ("Vozaza") records. Every reader fills defaults for missing members; the few
// members whose kind is checked throw json_kit::ModelReadError, which the service turns into its
// failure value.

// The card mode the server chose for an item, in the order of the wire names below.
enum class VozazaMode { flashcard, rapidFire, hideReveal, fillBlank, comparison, imageLabel, teachPrompt, chain, conceptMap };
// The student's verdict on one item.
enum class VozazaRating { again, hard, good, easy };

// The mode of a wire name (lower-cased); anything unknown, "flashcard" included, is a flashcard.
VozazaMode vozazaModeFromWire(const std::optional<QString>& wire);
QString vozazaModeWire(VozazaMode mode);
QString vozazaRatingWire(VozazaRating rating);
// Every mode, in wire order.
QList<VozazaMode> allVozazaModes();

struct VozazaComparisonRow {
    QString label;
    QStringList cells;
    static VozazaComparisonRow fromJson(const Json& json);
};

struct VozazaConceptMapNode {
    QString id, label;
    bool isRoot = false;
    static VozazaConceptMapNode fromJson(const Json& json);
};

struct VozazaConceptMapEdge {
    QString from, to, label;
    static VozazaConceptMapEdge fromJson(const Json& json);
};

struct VozazaConceptMap {
    QList<VozazaConceptMapNode> nodes;
    QList<VozazaConceptMapEdge> edges;
    QString legend;
    static VozazaConceptMap fromJson(const Json& json);
};

struct VozazaItem {
    QString id;
    VozazaMode mode = VozazaMode::flashcard;
    QString source, front, back, prompt, answer, context_text, hidden_text;
    QStringList expected_points;
    QString topic, mcq_display_id, mnemonic;
    QStringList headers;
    QList<VozazaComparisonRow> rows;
    std::optional<Json> conceptMapPayload;
    QString image_url;
    QList<Json> labels;  // objects; the image mode reads their "text"
    QStringList steps;
    QString frequency_note;

    // The concept map of a concept-map item with a payload, read afresh; none otherwise.
    std::optional<VozazaConceptMap> conceptMap() const;
    static VozazaItem fromJson(const Json& json);
};

struct VozazaDaily {
    QList<VozazaItem> items;
    QMap<QString, int> counts_by_source;
    static VozazaDaily fromJson(const Json& json);
};

struct VozazaReviewResult {
    bool ok = false;
    bool just_mastered = false;
    QString status;
    static VozazaReviewResult fromJson(const Json& json);
};

struct TeachEvaluation {
    bool passed = false;
    int score = 0;
    int threshold = 60;
    QStringList missed;
    QString praise, fix_focus;
    static TeachEvaluation fromJson(const Json& json);
};

struct SessionAiSummary {
    QString summary, tomorrow_focus;
    static SessionAiSummary fromJson(const Json& json);
};

struct VozazaStats {
    int total = 0, mastered = 0, learning = 0, fresh = 0, retention_pct = 0, streak = 0, avg_session_seconds = 0;
    int dueTotal = 0;
    QList<QPair<QString, int>> dueBySource;  // in the order sent
    static VozazaStats fromJson(const Json& json);
    // The mirror's JSON: the shape fromJson reads.
    Json toJson() const;
};

struct VozazaTopicStat {
    QString topic;
    int total = 0, mastered = 0, learning = 0, mastery_pct = 0;
    static VozazaTopicStat fromJson(const Json& json);
};

struct VozazaSourceStat {
    QString family;
    int total = 0, mastered = 0, mastery_pct = 0;
    static VozazaSourceStat fromJson(const Json& json);
};

struct VozazaModeStat {
    QString mode;
    int total = 0, accuracy = 0;
    static VozazaModeStat fromJson(const Json& json);
};

struct VozazaTrendPoint {
    std::optional<int> accuracy;
    static VozazaTrendPoint fromJson(const Json& json);
};

struct VozazaSummaryItem {
    QString front, back, mcq_display_id;
    int consecutive_wrong = 0;
    static VozazaSummaryItem fromJson(const Json& json);
};

struct VozazaSummaryGroup {
    QString topic;
    int count = 0;
    QList<VozazaSummaryItem> items;
    static VozazaSummaryGroup fromJson(const Json& json);
};

struct VozazaSummary {
    int total = 0, approx_minutes = 0;
    QList<VozazaSummaryGroup> groups;
    static VozazaSummary fromJson(const Json& json);
};

struct CrossSourceGroup {
    QString source;
    int count = 0;
    static CrossSourceGroup fromJson(const Json& json);
};

struct CrossSourceLinks {
    QList<CrossSourceGroup> groups;
    static CrossSourceLinks fromJson(const Json& json);
};

namespace vozaza_read {
// The reply's "hours": numbers truncated, null 0, anything else malformed.
QList<int> hours(const Json& payload);
// An object list member (missing: empty; not a list: malformed); non-objects are skipped.
template <typename T>
QList<T> objects(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    QList<T> out;
    if (v.is_null()) return out;
    if (!v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    for (const Json& e : v)
        if (e.is_object()) out.append(T::fromJson(e));
    return out;
}
}  // namespace vozaza_read
