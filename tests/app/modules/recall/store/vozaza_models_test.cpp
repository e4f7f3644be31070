#include <QTest>

#include "app/modules/recall/store/vozaza_models.h"
#include "tests/support/test_registry.h"

namespace {
Json vzParse(const char* text) { return json_kit::parse(QByteArray(text)); }
}  // namespace

// The recall readers: defaults for missing members, lenient texts, the members whose kind makes
// a reply malformed, and the derived concept map.
class VozazaModelsTest : public QObject {
    Q_OBJECT
private slots:
    void itemIdAndMode_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("mode");
        QTest::newRow("numeric id, upper-case type") << R"({"id": 42, "type": "RAPID_FIRE"})" << "42" << int(VozazaMode::rapidFire);
        QTest::newRow("_id wins over id") << R"({"_id": "a", "id": "b", "type": "chain"})" << "a" << int(VozazaMode::chain);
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
        QCOMPARE(item.steps, (QStringList{"one", "two", "three", "7"}));
        QCOMPARE(item.expected_points, (QStringList{"a", "3"}));
        QCOMPARE(item.rows.size(), 1);
        QCOMPARE(item.rows[0].cells, (QStringList{"v", "t", ""}));
        QCOMPARE(item.mnemonic, QStringLiteral("m"));
        QCOMPARE(item.frequency_note, QStringLiteral("often"));
        QVERIFY(VozazaItem::fromJson(vzParse(R"({"expected_points": "single"})")).expected_points.isEmpty());
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, VozazaItem::fromJson(vzParse(R"({"steps": "x"})")));
    }

    void conceptMap_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("hasMap");
        const QString map = R"({"nodes": [{"id": "r", "label": "Root", "root": true}], "edges": [{"from": "r", "to": "x", "label": "l"}]})";
        QTest::newRow("concept map with an object") << QStringLiteral(R"({"type": "concept_map", "rows": [%1]})").arg(map) << true;
        QTest::newRow("same object under comparison") << QStringLiteral(R"({"type": "comparison", "rows": [%1]})").arg(map) << false;
        QTest::newRow("rows start with a text") << R"({"type": "concept_map", "rows": ["x"]})" << false;
        QTest::newRow("no rows") << R"({"type": "concept_map"})" << false;
    }
    void conceptMap() {
        QFETCH(QString, json);
        QFETCH(bool, hasMap);
        const auto map = VozazaItem::fromJson(json_kit::parse(json.toUtf8())).conceptMap();
        QCOMPARE(map.has_value(), hasMap);
        if (hasMap) {
            QVERIFY(map->nodes[0].isRoot);
            QCOMPARE(map->edges[0].label, QStringLiteral("l"));
        }
    }

    void dailyAndStats() {
        const VozazaDaily daily = VozazaDaily::fromJson(vzParse(R"({"items": [{"id": 1}, 3, {"id": 2}], "counts_by_source": {"mcq": 4, "notes": "x"}})"));
        QCOMPARE(daily.items.size(), 2);
        QCOMPARE(daily.counts_by_source.value("mcq"), 4);
        QCOMPARE(daily.counts_by_source.value("notes"), 0);
        const VozazaStats stats = VozazaStats::fromJson(vzParse(R"({"total": 10.9, "new": 2, "due": {"total": 3, "by_source": {"b": 1, "a": 2}}})"));
        QCOMPARE(stats.total, 10);
        QCOMPARE(stats.fresh, 2);
        QCOMPARE(stats.dueTotal, 3);
        QCOMPARE(stats.dueBySource, (QList<QPair<QString, int>>{{"b", 1}, {"a", 2}}));
        // The mirror reads back through the same reader.
        const VozazaStats back = VozazaStats::fromJson(stats.toJson());
        QCOMPARE(back.dueBySource, stats.dueBySource);
        QCOMPARE(back.total, 10);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, VozazaStats::fromJson(vzParse(R"({"due": 3})")));
    }

    void teachAndTrend() {
        const TeachEvaluation e = TeachEvaluation::fromJson(vzParse(R"({"passed": "true", "missed": [{"point": "p"}, "t", "", null]})"));
        QVERIFY(!e.passed);
        QCOMPARE(e.score, 0);
        QCOMPARE(e.threshold, 60);
        QCOMPARE(e.missed, (QStringList{"p", "t"}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, TeachEvaluation::fromJson(vzParse(R"({"score": "90"})")));
        QVERIFY(!VozazaTrendPoint::fromJson(vzParse(R"({"accuracy": "71"})")).accuracy);
        QVERIFY(!VozazaTrendPoint::fromJson(vzParse(R"({"accuracy": null})")).accuracy);
        QCOMPARE(*VozazaTrendPoint::fromJson(vzParse(R"({"accuracy": 71.9})")).accuracy, 71);
    }

    void summaryAndBreakdowns() {
        const VozazaSummary s = VozazaSummary::fromJson(vzParse(R"({"total": 7, "groups": [{"items": [{"front": "a"}, 1, {"front": "b"}]}]})"));
        QCOMPARE(s.groups[0].count, 3);
        QCOMPARE(s.groups[0].items.size(), 2);
        QCOMPARE(s.groups[0].topic, QStringLiteral("Other"));
        QCOMPARE(VozazaSourceStat::fromJson(vzParse("{}")).family, QStringLiteral("other"));
        QCOMPARE(VozazaModeStat::fromJson(vzParse("{}")).mode, QStringLiteral("unknown"));
        QCOMPARE(vozaza_read::hours(vzParse(R"({"hours": [3, 4.7, null]})")), (QList<int>{3, 4, 0}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, vozaza_read::hours(vzParse(R"({"hours": ["x"]})")));
    }
};

REGISTER_TEST(VozazaModelsTest);
#include "vozaza_models_test.moc"
