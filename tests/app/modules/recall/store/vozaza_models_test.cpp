/*
 * Feeds small JSON payloads to the recall records' fromJson readers and checks what comes out,
 * including which payloads are refused with json_kit::ModelReadError. Most cases are rows of one
 * table: fields() hands reader, payload and field name to fieldOf, which has fieldsOf run the
 * matching reader and flatten the record into a map of texts, then picks one entry. A refused
 * payload becomes the text "!malformed", so values and refusals share a column. The later slots
 * call the readers directly for what flat text hides, such as list sizes, optionals, enum values
 * and a round trip through toJson.
 */
#include <QTest>

#include "app/modules/recall/store/vozaza_models.h"
#include "tests/support/test_registry.h"

namespace {
// Throws on bad input in the same way as json_kit::parse; the payloads in this document's direct
// tests are all well-formed JSON, so an expected ModelReadError there comes from the reader.
Json vzParse(const char* text) { return json_kit::parse(QByteArray(text)); }

using Fields = QMap<QString, QString>;
// The bar separates elements without escaping, so a payload whose texts contain "|" would make two
// different lists look alike.
QString vzJoined(const QStringList& l) { return l.join(QLatin1Char('|')); }
QString vzNum(int n) { return QString::number(n); }
QString vzFlagText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// Flattens an item to text. Rows and labels need a step of their own: a row becomes
// "label:cell,cell", and labels are still JSON objects on the item, so their "text" member is
// pulled out here. The concept map is reduced to present or absent; its contents are covered by
// the "map" reader and by conceptMap().
Fields itemFields(const VozazaItem& i) {
    QStringList labels, rows;
    for (const Json& l : i.labels) labels << json_kit::textForm(json_kit::valueAt(l, "text"));
    for (const VozazaComparisonRow& r : i.rows) rows << r.label + QLatin1Char(':') + r.cells.join(QLatin1Char(','));
    return {{"id", i.id},
            {"mode", vozazaModeWire(i.mode)},
            {"source", i.source},
            {"front", i.front},
            {"back", i.back},
            {"prompt", i.prompt},
            {"answer", i.answer},
            {"context_text", i.context_text},
            {"hidden_text", i.hidden_text},
            {"expected_points", vzJoined(i.expected_points)},
            {"topic", i.topic},
            {"mcq_display_id", i.mcq_display_id},
            {"mnemonic", i.mnemonic},
            {"headers", vzJoined(i.headers)},
            {"rows", vzJoined(rows)},
            {"image_url", i.image_url},
            {"labels", vzJoined(labels)},
            {"steps", vzJoined(i.steps)},
            {"frequency_note", i.frequency_note},
            {"conceptMap", i.conceptMap() ? QStringLiteral("yes") : QStringLiteral("none")}};
}

// A node reads "id/label" with "/root" added for a root, and an edge reads "from>to/label". A node
// without a label therefore ends in a bare slash, as in "b/".
Fields mapFields(const VozazaConceptMap& m) {
    QStringList nodes, edges;
    for (const VozazaConceptMapNode& n : m.nodes) nodes << n.id + QLatin1Char('/') + n.label + (n.isRoot ? QStringLiteral("/root") : QString());
    for (const VozazaConceptMapEdge& e : m.edges) edges << e.from + QStringLiteral(">") + e.to + QLatin1Char('/') + e.label;
    return {{"nodes", vzJoined(nodes)}, {"edges", vzJoined(edges)}, {"legend", m.legend}};
}

// The keys follow the JSON names, not the member names: "new" is held in fresh, and "due.total"
// and "due.by_source" stand for members nested under "due". The sources are written in the list's
// own order, so a reordering by the reader would show.
Fields statsFields(const VozazaStats& s) {
    QStringList due;
    for (const auto& [key, n] : s.dueBySource) due << key + QLatin1Char('=') + vzNum(n);
    return {{"total", vzNum(s.total)},        {"mastered", vzNum(s.mastered)}, {"learning", vzNum(s.learning)},
            {"new", vzNum(s.fresh)},          {"retention_pct", vzNum(s.retention_pct)}, {"streak", vzNum(s.streak)},
            {"avg_session_seconds", vzNum(s.avg_session_seconds)}, {"due.total", vzNum(s.dueTotal)}, {"due.by_source", vzJoined(due)}};
}

// Writes a group as "topic#count[items]" and an item as "front/back/id/wrong". Count and items are
// shown side by side because they can differ: the count may include list elements that were not
// read as items.
Fields summaryFields(const VozazaSummary& s) {
    QStringList groups;
    for (const VozazaSummaryGroup& g : s.groups) {
        QStringList items;
        for (const VozazaSummaryItem& i : g.items) items << i.front + QLatin1Char('/') + i.back + QLatin1Char('/') + i.mcq_display_id + QLatin1Char('/') + vzNum(i.consecutive_wrong);
        groups << g.topic + QLatin1Char('#') + vzNum(g.count) + QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return {{"total", vzNum(s.total)}, {"approx_minutes", vzNum(s.approx_minutes)}, {"groups", vzJoined(groups)}};
}

// Every field of one record, read by its own reader, as text (lists joined by "|").
Fields fieldsOf(const QString& reader, const Json& j) {
    if (reader == "item") return itemFields(VozazaItem::fromJson(j));
    if (reader == "row") {
        const VozazaComparisonRow r = VozazaComparisonRow::fromJson(j);
        // The cell count is given separately because joined text can't tell an empty list from a
        // list holding one empty cell; both come out as "".
        return {{"label", r.label}, {"cells", vzJoined(r.cells)}, {"cellCount", vzNum(int(r.cells.size()))}};
    }
    if (reader == "map") return mapFields(VozazaConceptMap::fromJson(j));
    if (reader == "daily") {
        // Shows the items by id alone, which is enough to check their order and which elements
        // were skipped.
        const VozazaDaily d = VozazaDaily::fromJson(j);
        QStringList counts;
        for (auto it = d.counts_by_source.begin(); it != d.counts_by_source.end(); ++it) counts << it.key() + QLatin1Char('=') + vzNum(it.value());
        QStringList ids;
        for (const VozazaItem& i : d.items) ids << i.id;
        return {{"items", vzJoined(ids)}, {"counts_by_source", vzJoined(counts)}};
    }
    if (reader == "review") {
        const VozazaReviewResult r = VozazaReviewResult::fromJson(j);
        return {{"ok", vzFlagText(r.ok)}, {"just_mastered", vzFlagText(r.just_mastered)}, {"status", r.status}};
    }
    if (reader == "teach") {
        const TeachEvaluation e = TeachEvaluation::fromJson(j);
        return {{"passed", vzFlagText(e.passed)}, {"score", vzNum(e.score)},      {"threshold", vzNum(e.threshold)},
                {"missed", vzJoined(e.missed)},   {"praise", e.praise},          {"fix_focus", e.fix_focus}};
    }
    if (reader == "aiSummary") {
        const SessionAiSummary s = SessionAiSummary::fromJson(j);
        return {{"summary", s.summary}, {"tomorrow_focus", s.tomorrow_focus}};
    }
    if (reader == "stats") return statsFields(VozazaStats::fromJson(j));
    if (reader == "topic") {
        const VozazaTopicStat t = VozazaTopicStat::fromJson(j);
        return {{"topic", t.topic}, {"total", vzNum(t.total)}, {"mastered", vzNum(t.mastered)}, {"learning", vzNum(t.learning)}, {"mastery_pct", vzNum(t.mastery_pct)}};
    }
    if (reader == "family") {
        const VozazaSourceStat f = VozazaSourceStat::fromJson(j);
        return {{"family", f.family}, {"total", vzNum(f.total)}, {"mastered", vzNum(f.mastered)}, {"mastery_pct", vzNum(f.mastery_pct)}};
    }
    if (reader == "modeStat") {
        const VozazaModeStat m = VozazaModeStat::fromJson(j);
        return {{"mode", m.mode}, {"total", vzNum(m.total)}, {"accuracy", vzNum(m.accuracy)}};
    }
    if (reader == "trend") {
        const VozazaTrendPoint t = VozazaTrendPoint::fromJson(j);
        // Keeps a missing accuracy apart from a real 0, which would otherwise be easy to confuse
        // in text.
        return {{"accuracy", t.accuracy ? vzNum(*t.accuracy) : QStringLiteral("none")}};
    }
    if (reader == "summary") return summaryFields(VozazaSummary::fromJson(j));
    if (reader == "cross") {
        QStringList groups;
        for (const CrossSourceGroup& g : CrossSourceLinks::fromJson(j).groups) groups << g.source + QLatin1Char('#') + vzNum(g.count);
        return {{"groups", vzJoined(groups)}};
    }
    // An unknown reader name is a mistake in the table, so the run is aborted rather than letting
    // a row pass or fail for the wrong reason. A new record needs a branch above before rows can
    // name it.
    qFatal("no reader %s", qPrintable(reader));
}

// One field of a record read from `payload`, or "!malformed" when the reader refuses it.
QString fieldOf(const QString& reader, const QString& payload, const QString& field) {
    // Just ModelReadError is turned into a value. Another exception type passes through and fails
    // the test, so a crash-like error can't be mistaken for an expected refusal.
    try {
        const Fields f = fieldsOf(reader, json_kit::parse(payload.toUtf8()));
        // Without this check a misspelt field would give the empty text from value(), and the many
        // rows that expect "" would pass without testing anything.
        if (!f.contains(field)) qFatal("no field %s.%s", qPrintable(reader), qPrintable(field));
        return f.value(field);
    } catch (const json_kit::ModelReadError&) {
        return QStringLiteral("!malformed");
    }
}
}  // namespace

// The recall readers: defaults for missing members, lenient texts, the members whose kind makes
// a reply malformed, and the derived concept map.
class VozazaModelsTest : public QObject {
    Q_OBJECT
private slots:
    // Every field of every record against its JSON key, its default and its conversion: a
    // wrong key, default or kind check shows up as a wrong value in one row.
    void fields_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Payload and value are decoded as UTF-8 and the names as Latin-1. The row's tag should be
        // unique, since it is what identifies the failing case in the output.
        const auto row = [](const char* tag, const char* reader, const char* payload, const char* field, const char* value) {
            QTest::newRow(tag) << QString::fromLatin1(reader) << QString::fromUtf8(payload) << QString::fromLatin1(field) << QString::fromUtf8(value);
        };
        // The item's texts: each under its own key, anything made text, missing or null empty.
        row("item source", "item", R"({"source": "notes"})", "source", "notes");
        row("item source missing", "item", "{}", "source", "");
        row("item front number", "item", R"({"front": 12})", "front", "12");
        // Numbers keep their decimal part when they become text, unlike the counts further down,
        // which are cut to whole numbers.
        row("item back decimal", "item", R"({"back": 3.5})", "back", "3.5");
        row("item prompt false", "item", R"({"prompt": false})", "prompt", "false");
        row("item answer", "item", R"({"answer": "ACE"})", "answer", "ACE");
        row("item context_text", "item", R"({"context_text": "ACE causes cough"})", "context_text", "ACE causes cough");
        row("item hidden_text", "item", R"({"hidden_text": "cough"})", "hidden_text", "cough");
        row("item topic null", "item", R"({"topic": null})", "topic", "");
        row("item topic", "item", R"({"topic": "Cardiology"})", "topic", "Cardiology");
        row("item mcq_display_id", "item", R"({"mcq_display_id": "Q-1203"})", "mcq_display_id", "Q-1203");
        row("item mcq_display_id absent", "item", R"({"front": "x"})", "mcq_display_id", "");
        row("item image_url", "item", R"({"image_url": "cdn.example.org/x.png"})", "image_url", "cdn.example.org/x.png");
        row("item text not trimmed", "item", R"({"front": "  spaced  "})", "front", "  spaced  ");
        // Nested members count only inside their objects.
        row("mnemonic in _progress", "item", R"({"_progress": {"mnemonic": "ABC", "consecutive_wrong": "x"}})", "mnemonic", "ABC");
        // The mnemonic is looked up inside _progress and nowhere else, so the same key at the top
        // level yields the empty text. The frequency_note rows check the same for metadata.
        row("mnemonic at the top", "item", R"({"mnemonic": "ABC"})", "mnemonic", "");
        row("_progress not an object", "item", R"({"_progress": "ABC"})", "mnemonic", "");
        row("frequency_note in metadata", "item", R"({"metadata": {"frequency_note": "Asked 4x"}})", "frequency_note", "Asked 4x");
        row("frequency_note at the top", "item", R"({"frequency_note": "Asked 4x"})", "frequency_note", "");
        row("metadata a list", "item", R"({"metadata": [{"frequency_note": "x"}]})", "frequency_note", "");
        // Members the client does not use never make an item malformed.
        row("unused members of any kind", "item", R"({"_id": "i1", "subtopic": 3, "tags": "x", "difficulty": [], "deep_link": 1,
                                                      "_priority": "hi", "ai_difficulty_level": {}})", "id", "i1");
        // Text lists.
        row("headers", "item", R"({"headers": ["Drug", 2, null, "", "Dose"]})", "headers", "Drug|2|Dose");
        row("headers a text", "item", R"({"headers": "Drug"})", "headers", "");
        row("headers an object", "item", R"({"headers": {"a": 1}})", "headers", "");
        // Object lists: objects read, other elements skipped, a member of another kind malformed.
        row("rows", "item", R"({"rows": [1, {"label": "ACE", "cells": ["a", "b"]}, null]})", "rows", "ACE:a,b");
        row("rows missing", "item", "{}", "rows", "");
        row("rows a text", "item", R"({"rows": "x"})", "rows", "!malformed");
        row("rows an object", "item", R"({"rows": {"label": "x"}})", "rows", "!malformed");
        row("labels", "item", R"({"labels": [{"text": "Aorta"}, "Vein", null, {"text": 2}]})", "labels", "Aorta|2");
        row("labels a text", "item", R"({"labels": "Aorta"})", "labels", "!malformed");
        // Null and empty differ. In the first element "text" is null, so "step" supplies "s". In
        // the second "text" is present but empty, so "step" is not consulted and the empty result
        // is dropped. The bare true becomes the text "true".
        row("steps text null falls to step", "item", R"({"steps": [{"text": null, "step": "s"}, {"text": "", "step": "t"}, true]})", "steps", "s|true");
        row("steps an object", "item", R"({"steps": {"text": "a"}})", "steps", "!malformed");
        row("steps null", "item", R"({"steps": null})", "steps", "");
        // An object as the first row is enough for a map, even one with no nodes; the text after
        // it does no harm. With an empty list there is nothing to build from and the result is
        // absent.
        row("concept map from rows", "item", R"({"type": "CONCEPT_MAP", "rows": [{"nodes": []}, "x"]})", "conceptMap", "yes");
        row("concept map empty rows", "item", R"({"type": "concept_map", "rows": []})", "conceptMap", "none");
        // Comparison row cells: a non-null "value", else the element's text; empty cells stay.
        row("row label number", "row", R"({"label": 5})", "label", "5");
        // Cells keep their positions, so empties must stay or later cells would slide under the
        // wrong header. The four elements give "", "", the object's own JSON because its value is
        // null, and "0", since 0 counts as a value.
        row("row cells kept empty", "row", R"({"cells": ["", null, {"value": null}, {"value": 0}]})", "cells", R"(||{"value":null}|0)");
        row("row cells missing", "row", R"({"label": "x"})", "cellCount", "0");
        row("row cells a text", "row", R"({"cells": "x"})", "cells", "!malformed");
        // Concept map.
        row("map nodes", "map", R"({"nodes": [{"id": 1, "label": "Heart", "root": true}, {"id": "b", "root": "true"}, "n"]})", "nodes", "1/Heart/root|b/");
        row("map root 1 is no flag", "map", R"({"nodes": [{"id": "a", "root": 1}]})", "nodes", "a/");
        row("map edges", "map", R"({"edges": [{"from": "a", "to": "b", "label": "causes"}, 3]})", "edges", "a>b/causes");
        row("map legend", "map", R"({"legend": "Arrows: causes"})", "legend", "Arrows: causes");
        row("map nodes a text", "map", R"({"nodes": "a"})", "nodes", "!malformed");
        // The daily queue.
        row("daily items in order", "daily", R"({"items": [{"_id": "b"}, {"_id": "a"}], "total": 2})", "items", "b|a");
        row("daily items a text", "daily", R"({"items": "x"})", "items", "!malformed");
        // The row asks for items, but the badly typed total refuses the record as a whole. That is
        // why a field that is itself well-formed reads "!malformed".
        row("daily total a text", "daily", R"({"items": [], "total": "2"})", "items", "!malformed");
        // This map is lenient: 2.9 is cut to 2, and null and true become 0 rather than refusing
        // the queue.
        row("daily counts truncated", "daily", R"({"counts_by_source": {"mcq": 2.9, "notes": null, "video": true}})", "counts_by_source", "mcq=2|notes=0|video=0");
        row("daily counts not an object", "daily", R"({"counts_by_source": [1, 2]})", "counts_by_source", "");
        // A review.
        row("review ok", "review", R"({"ok": true})", "ok", "true");
        // The flags accept just the JSON boolean true. The text "true" and the number 1 read as
        // false, without a refusal.
        row("review ok text", "review", R"({"ok": "true"})", "ok", "false");
        row("review ok 1", "review", R"({"ok": 1})", "ok", "false");
        row("review just_mastered", "review", R"({"just_mastered": true})", "just_mastered", "true");
        row("review just_mastered missing", "review", R"({"ok": true})", "just_mastered", "false");
        row("review status", "review", R"({"status": "mastered"})", "status", "mastered");
        // A teach-back verdict.
        row("teach passed", "teach", R"({"passed": true})", "passed", "true");
        row("teach score truncated", "teach", R"({"score": 89.99})", "score", "89");
        // Cutting goes toward zero: -2.7 gives -2, where rounding down would give -3.
        row("teach score negative truncated", "teach", R"({"score": -2.7})", "score", "-2");
        row("teach score null", "teach", R"({"score": null})", "score", "0");
        // Null and a wrong kind are treated differently: null takes the default, 0 for the score
        // and 60 for the threshold, while a boolean or a text refuses the verdict.
        row("teach score boolean", "teach", R"({"score": true})", "score", "!malformed");
        row("teach threshold", "teach", R"({"threshold": 75})", "threshold", "75");
        row("teach threshold null", "teach", R"({"threshold": null})", "threshold", "60");
        row("teach threshold text", "teach", R"({"threshold": "75"})", "threshold", "!malformed");
        // An object whose point is null falls back to its own JSON text, so the entry isn't lost.
        // The number 4 is taken from its point and the bare 7 is made text directly.
        row("teach missed point null", "teach", R"({"missed": [{"point": null}, {"point": 4}, 7]})", "missed", R"({"point":null}|4|7)");
        row("teach missed a text", "teach", R"({"missed": "Afterload"})", "missed", "!malformed");
        row("teach praise", "teach", R"({"praise": "Clear."})", "praise", "Clear.");
        row("teach fix_focus", "teach", R"({"fix_focus": "Mechanism"})", "fix_focus", "Mechanism");
        row("ai summary", "aiSummary", R"({"summary": "Good run", "tomorrow_focus": "Renal"})", "summary", "Good run");
        row("ai tomorrow_focus", "aiSummary", R"({"summary": "Good run", "tomorrow_focus": "Renal"})", "tomorrow_focus", "Renal");
        row("ai summary missing", "aiSummary", "{}", "tomorrow_focus", "");
        // Overall statistics: every count under its own key.
        const char* stats = R"({"total": 40, "mastered": 12, "learning": 20, "new": 8, "retention_pct": 81.6, "streak": 5,
                                "avg_session_seconds": 312, "due": {"total": 9, "by_source": {"mcq": 6, "notes": "x", "video": 3.2}}})";
        for (const char* key : {"total", "mastered", "learning", "new", "retention_pct", "streak", "avg_session_seconds", "due.total", "due.by_source"}) {
            // Adding a key to the loop needs an entry here too: value() gives a null pointer for a
            // missing key, and the expected text would then be empty.
            static const QMap<QString, const char*> want{{"total", "40"}, {"mastered", "12"}, {"learning", "20"}, {"new", "8"}, {"retention_pct", "81"},
                                                        {"streak", "5"}, {"avg_session_seconds", "312"}, {"due.total", "9"}, {"due.by_source", "mcq=6|notes=0|video=3"}};
            QTest::newRow(qPrintable(QStringLiteral("stats ") + key)) << "stats" << QString::fromUtf8(stats) << QString::fromLatin1(key) << QString::fromLatin1(want.value(key));
        }
        row("stats empty", "stats", "{}", "due.total", "0");
        // The top-level counts are strict, unlike the values inside by_source: a number written as
        // text refuses the statistics.
        row("stats streak text", "stats", R"({"streak": "5"})", "streak", "!malformed");
        row("stats due a number", "stats", R"({"due": 3})", "due.total", "!malformed");
        // A list in place of the by_source object is refused even when it is empty, whereas a null
        // "due", in the next row, simply leaves the sources empty.
        row("stats by_source a list", "stats", R"({"due": {"by_source": []}})", "due.by_source", "!malformed");
        row("stats due null", "stats", R"({"due": null})", "due.by_source", "");
        // Counts beyond the int range stop at its ends instead of wrapping: 3000000000 becomes
        // 2147483647, and -3000000000 in the next row becomes -2147483648.
        row("stats count past int", "stats", R"({"total": 3000000000})", "total", "2147483647");
        row("stats count below int", "stats", R"({"total": -3e9})", "total", "-2147483648");
        // Breakdown rows: the text defaults only when missing or null.
        row("topic missing", "topic", "{}", "topic", "Other");
        row("topic null", "topic", R"({"topic": null})", "topic", "Other");
        // An empty topic is kept as sent; replacing it with "Other" would merge two cases the
        // reader keeps apart.
        row("topic empty stays", "topic", R"({"topic": ""})", "topic", "");
        row("topic counts", "topic", R"({"topic": "Renal", "total": 9, "mastered": 3, "learning": 4, "mastery_pct": 33.3})", "mastery_pct", "33");
        row("topic learning", "topic", R"({"learning": 4})", "learning", "4");
        // The count under "new" isn't among the fields shown for a topic, yet its kind is still
        // checked, so a text there refuses the row. The same holds for "learning" in a family,
        // "correct" in a mode and "sessions" in a trend point.
        row("topic new a text", "topic", R"({"new": "2"})", "topic", "!malformed");
        row("family missing", "family", "{}", "family", "other");
        row("family null", "family", R"({"family": null})", "family", "other");
        row("family mastered", "family", R"({"family": "mcq", "mastered": 7})", "mastered", "7");
        row("family mastery_pct", "family", R"({"mastery_pct": 50})", "mastery_pct", "50");
        row("family learning a text", "family", R"({"learning": "x"})", "family", "!malformed");
        row("mode missing", "modeStat", "{}", "mode", "unknown");
        row("mode", "modeStat", R"({"mode": "rapid_fire", "total": 4, "accuracy": 66.6})", "accuracy", "66");
        row("mode total", "modeStat", R"({"total": 4})", "total", "4");
        row("mode correct a text", "modeStat", R"({"correct": "x"})", "mode", "!malformed");
        row("trend accuracy", "trend", R"({"week_start": "2026-12-01", "sessions": 3, "accuracy": 71.9})", "accuracy", "71");
        row("trend accuracy missing", "trend", R"({"sessions": 3})", "accuracy", "none");
        // Accuracy is an optional figure, so a value of the wrong kind reads as absent. The
        // session count next to it is strict and refuses the point, as the next row shows.
        row("trend accuracy boolean", "trend", R"({"accuracy": true})", "accuracy", "none");
        row("trend sessions a text", "trend", R"({"sessions": "3", "accuracy": 50})", "accuracy", "!malformed");
        // The shrinking summary.
        row("summary totals", "summary", R"({"total": 12, "approx_minutes": 7.5, "generated_at": "2026-12-30T10:00:00Z"})", "approx_minutes", "7");
        row("summary total", "summary", R"({"total": 12})", "total", "12");
        // The first group is read in full, and its oddly typed item_id, source and deep_link do no
        // harm. The text "x" is skipped. The last group has a null topic and neither count nor
        // items, which gives "Other#0[]".
        row("summary groups", "summary", R"({"groups": [{"topic": "Renal", "count": 5, "items": [{"front": "F", "back": "B", "mcq_display_id": "Q-9", "consecutive_wrong": 3,
                                             "item_id": 1, "source": 2, "deep_link": 3}]}, "x", {"topic": null}]})", "groups", "Renal#5[F/B/Q-9/3]|Other#0[]");
        // With no count given, the length of the raw list is used: three elements give 3, although
        // the 1 is not an object and just two items are read.
        row("summary group count from items", "summary", R"({"groups": [{"items": [{}, 1, {}]}]})", "groups", "Other#3[///0,///0]");
        row("summary groups a text", "summary", R"({"groups": "x"})", "groups", "!malformed");
        row("summary consecutive_wrong a text", "summary", R"({"groups": [{"items": [{"consecutive_wrong": "2"}]}]})", "groups", "!malformed");
        // Where else an item's content is found.
        row("cross groups", "cross", R"({"total": 3, "groups": [{"source": "notes", "count": 2, "items": [{"item_id": "n1"}]}, 4, {"source": "video", "items": [{}, {}]}]})", "groups", "notes#2|video#2");
        row("cross count missing, no items", "cross", R"({"groups": [{"source": "notes"}]})", "groups", "notes#0");
        row("cross items a text", "cross", R"({"groups": [{"source": "notes", "items": "x"}]})", "groups", "!malformed");
        row("cross total a text", "cross", R"({"total": "3", "groups": []})", "groups", "!malformed");
    }
    // Runs once per row of fields_data. The comparison is on text, so a refusal is an ordinary
    // expected value and needs no separate slot.
    void fields() {
        QFETCH(QString, reader);
        QFETCH(QString, payload);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QCOMPARE(fieldOf(reader, payload, field), value);
    }

    // The wire names of the nine modes and four ratings both ways; the reader's "type" is any case.
    void wireNames_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("wire");
        // The position in this list is the number cast to VozazaMode, so the order must match the
        // enum's. Inserting a mode in the middle of either one breaks the rows from there on.
        const QStringList wires{"flashcard", "rapid_fire", "hide_reveal", "fill_blank", "comparison", "image_label", "teach_prompt", "chain", "concept_map"};
        for (int i = 0; i < wires.size(); ++i) QTest::newRow(qPrintable(wires[i])) << i << wires[i];
    }
    void wireNames() {
        QFETCH(int, mode);
        QFETCH(QString, wire);
        QCOMPARE(vozazaModeWire(VozazaMode(mode)), wire);
        QCOMPARE(int(vozazaModeFromWire(wire)), mode);
        QCOMPARE(int(vozazaModeFromWire(wire.toUpper())), mode);
        // Goes through the item reader as well, to check that "type" is mapped by the same names
        // as the direct call.
        QCOMPARE(int(VozazaItem::fromJson(Json{{"type", wire.toStdString()}}).mode), mode);
        QCOMPARE(int(allVozazaModes().value(mode)), mode);
        // The size is fixed at 9 because a tenth mode would otherwise go unnoticed: the rows look
        // up just the positions they know.
        QCOMPARE(allVozazaModes().size(), 9);
        QCOMPARE(int(vozazaModeFromWire(std::nullopt)), int(VozazaMode::flashcard));
        // Matching ignores case but not spaces: a trailing blank makes the name unknown, and
        // unknown or absent names fall back to flashcard.
        QCOMPARE(int(vozazaModeFromWire(wire + QLatin1Char(' '))), int(VozazaMode::flashcard));
        const QStringList ratings{"again", "hard", "good", "easy"};
        // The position is cast to VozazaRating, so this list too must keep the enum's order.
        for (int r = 0; r < ratings.size(); ++r) QCOMPARE(vozazaRatingWire(VozazaRating(r)), ratings[r]);
    }

    void itemIdAndMode_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("mode");
        QTest::newRow("numeric id, upper-case type") << R"({"id": 42, "type": "RAPID_FIRE"})" << "42" << int(VozazaMode::rapidFire);
        QTest::newRow("_id wins over id") << R"({"_id": "a", "id": "b", "type": "chain"})" << "a" << int(VozazaMode::chain);
        // A null _id counts as missing, so "id" is used instead. The absent type gives flashcard,
        // the same result as the null and unknown types in the next two rows.
        QTest::newRow("null _id falls back") << R"({"_id": null, "id": "b"})" << "b" << int(VozazaMode::flashcard);
        QTest::newRow("neither id, null type") << R"({"type": null})" << "" << int(VozazaMode::flashcard);
        QTest::newRow("unknown type") << R"({"type": "mystery"})" << "" << int(VozazaMode::flashcard);
        QTest::newRow("concept map") << R"({"type": "concept_map"})" << "" << int(VozazaMode::conceptMap);
    }
    void itemIdAndMode() {
        QFETCH(QString, json);
        QFETCH(QString, id);
        QFETCH(int, mode);
        const VozazaItem item = VozazaItem::fromJson(json_kit::parse(json.toUtf8()));
        QCOMPARE(item.id, id);
        QCOMPARE(int(item.mode), mode);
    }

    void itemLists() {
        const VozazaItem item = VozazaItem::fromJson(vzParse(R"({
            "steps": ["one", {"text": "two"}, {"step": "three"}, {"other": 1}, null, 7],
            "expected_points": ["a", "", null, 3],
            "rows": [{"label": "L", "cells": [{"value": "v"}, "t", null]}],
            "_progress": {"mnemonic": "m"}, "metadata": {"frequency_note": "often"}})"));
        // An object with neither "text" nor "step" yields no step, and so does null; six elements
        // leave four steps. Elsewhere, in row cells and missed points, such an object would be
        // kept as its JSON text.
        QCOMPARE(item.steps, (QStringList{"one", "two", "three", "7"}));
        QCOMPARE(item.expected_points, (QStringList{"a", "3"}));
        QCOMPARE(item.rows.size(), 1);
        // The null cell stays as an empty text, while the null and empty expected points above
        // were dropped: cells are positional and points are not.
        QCOMPARE(item.rows[0].cells, (QStringList{"v", "t", ""}));
        QCOMPARE(item.mnemonic, QStringLiteral("m"));
        QCOMPARE(item.frequency_note, QStringLiteral("often"));
        // The two list kinds react differently to a single text: expected_points comes back empty,
        // and steps, on the next line, refuses the item.
        QVERIFY(VozazaItem::fromJson(vzParse(R"({"expected_points": "single"})")).expected_points.isEmpty());
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, VozazaItem::fromJson(vzParse(R"({"steps": "x"})")));
    }

    void conceptMap_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("hasMap");
        // The edge points to "x", which is not among the nodes. The reader is expected to pass it
        // on unchanged, so code that draws the map can't count on both ends being present.
        const QString map = R"({"nodes": [{"id": "r", "label": "Root", "root": true}], "edges": [{"from": "r", "to": "x", "label": "l"}]})";
        QTest::newRow("concept map with an object") << QStringLiteral(R"({"type": "concept_map", "rows": [%1]})").arg(map) << true;
        // The map depends on the mode as well as on the rows: the identical object under
        // "comparison" gives none.
        QTest::newRow("same object under comparison") << QStringLiteral(R"({"type": "comparison", "rows": [%1]})").arg(map) << false;
        QTest::newRow("rows start with a text") << R"({"type": "concept_map", "rows": ["x"]})" << false;
        QTest::newRow("no rows") << R"({"type": "concept_map"})" << false;
    }
    void conceptMap() {
        QFETCH(QString, json);
        QFETCH(bool, hasMap);
        const auto map = VozazaItem::fromJson(json_kit::parse(json.toUtf8())).conceptMap();
        QCOMPARE(map.has_value(), hasMap);
        // The optional is opened just for rows that expect a map. A mismatch has already ended the
        // slot at the QCOMPARE above, so the dereference below has a value.
        if (hasMap) {
            QVERIFY(map->nodes[0].isRoot);
            QCOMPARE(map->edges[0].label, QStringLiteral("l"));
        }
    }

    void dailyAndStats() {
        const VozazaDaily daily = VozazaDaily::fromJson(vzParse(R"({"items": [{"id": 1}, 3, {"id": 2}], "counts_by_source": {"mcq": 4, "notes": "x"}})"));
        // The bare 3 is skipped and the two objects around it are kept, so the size is 2.
        QCOMPARE(daily.items.size(), 2);
        QCOMPARE(daily.counts_by_source.value("mcq"), 4);
        QCOMPARE(daily.counts_by_source.value("notes"), 0);
        const VozazaStats stats = VozazaStats::fromJson(vzParse(R"({"total": 10.9, "new": 2, "due": {"total": 3, "by_source": {"b": 1, "a": 2}}})"));
        QCOMPARE(stats.total, 10);
        QCOMPARE(stats.fresh, 2);
        QCOMPARE(stats.dueTotal, 3);
        // The keys arrive as b, a and must stay so. A sorted map would give a, b, which is why the
        // sources are held as a list of pairs.
        QCOMPARE(stats.dueBySource, (QList<QPair<QString, int>>{{"b", 1}, {"a", 2}}));
        // The mirror reads back through the same reader.
        const VozazaStats back = VozazaStats::fromJson(stats.toJson());
        // Both the order of the sources and the cut total of 10 must survive toJson, otherwise the
        // copy that is stored and read back would differ from the one first shown.
        QCOMPARE(back.dueBySource, stats.dueBySource);
        QCOMPARE(back.total, 10);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, VozazaStats::fromJson(vzParse(R"({"due": 3})")));
    }

    void teachAndTrend() {
        const TeachEvaluation e = TeachEvaluation::fromJson(vzParse(R"({"passed": "true", "missed": [{"point": "p"}, "t", "", null]})"));
        // The text "true" doesn't count as a pass; a learner is not passed on a value of the wrong
        // kind.
        QVERIFY(!e.passed);
        QCOMPARE(e.score, 0);
        QCOMPARE(e.threshold, 60);
        QCOMPARE(e.missed, (QStringList{"p", "t"}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, TeachEvaluation::fromJson(vzParse(R"({"score": "90"})")));
        QVERIFY(!VozazaTrendPoint::fromJson(vzParse(R"({"accuracy": "71"})")).accuracy);
        // A null accuracy and the text above it both read as absent, not as 0, which would look
        // like a week of wrong answers.
        QVERIFY(!VozazaTrendPoint::fromJson(vzParse(R"({"accuracy": null})")).accuracy);
        QCOMPARE(*VozazaTrendPoint::fromJson(vzParse(R"({"accuracy": 71.9})")).accuracy, 71);
    }

    void summaryAndBreakdowns() {
        const VozazaSummary s = VozazaSummary::fromJson(vzParse(R"({"total": 7, "groups": [{"items": [{"front": "a"}, 1, {"front": "b"}]}]})"));
        // The count of 3 comes from the raw list and the size of 2 from the objects in it, so the
        // two must not be used interchangeably, for instance to index the items.
        QCOMPARE(s.groups[0].count, 3);
        QCOMPARE(s.groups[0].items.size(), 2);
        QCOMPARE(s.groups[0].topic, QStringLiteral("Other"));
        QCOMPARE(VozazaSourceStat::fromJson(vzParse("{}")).family, QStringLiteral("other"));
        QCOMPARE(VozazaModeStat::fromJson(vzParse("{}")).mode, QStringLiteral("unknown"));
        // A null hour becomes 0 and keeps its place, so the positions after it don't shift. A
        // text, on the next line, refuses the list.
        QCOMPARE(vozaza_read::hours(vzParse(R"({"hours": [3, 4.7, null]})")), (QList<int>{3, 4, 0}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, vozaza_read::hours(vzParse(R"({"hours": ["x"]})")));
    }
};

// The class has Q_OBJECT inside a .cpp, so the generated .moc must be included at the end of the
// same file, once the class is complete.
REGISTER_TEST(VozazaModelsTest);
#include "vozaza_models_test.moc"
