/*
 * Checks the wording, tones and sparkline geometry of the mock home's cards. Models are built from
 * small JSON bundles and handed to free functions, whose strings, tones and coordinates are
 * compared with literal results. The table-driven tests come in pairs: Qt Test runs the `_data`
 * slot first to fill the rows, then the slot of the same name once per row, and the column names
 * in both must match exactly. The remaining slots put several cases in one body, where a failed
 * check ends the slot and skips what follows.
 */
#include <QTest>

#include "app/modules/mock_catalogue/store/mock_home_cards.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace mock_home_cards;

namespace {
// Numbers the mocks from 1, and the expected texts lean on that: the first is "Grand Mock 1" on
// "Day 1" with 40 + 1 = 41 registered. Zero gives an empty list.
QList<MockExamUpcoming> upcomingOf(int n) {
    QList<MockExamUpcoming> out;
    for (int i = 1; i <= n; ++i)
        out.append(MockExamUpcoming::fromJson(Json{{"title", "Grand Mock " + std::to_string(i)}, {"scheduled_label", "Day " + std::to_string(i)},
                                                   {"question_count", 100}, {"est_minutes", 90}, {"registered_count", 40 + i}}));
    return out;
}
// Finds a tile by its label, so the tiles can change places without breaking these checks. An
// unknown label yields a null string, and a renamed tile therefore shows up as a value mismatch.
QString statValue(const MockExamPerformance& p, const QString& label) {
    for (const StatItem& s : performanceStats(p))
        if (s.label == label) return s.value;
    return {};
}
}  // namespace

// The texts of the mock home's cards from bundles that miss parts, count one or many, and sit
// on the rounding and colour boundaries.
class MockHomeCardsTest : public QObject {
    Q_OBJECT
private slots:
    // The head speaks for the first mock, the next-up list holds at most three of those after it,
    // and the "more" text counts the rest.
    void upcomingCounts_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("neetSs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<int>("nextUpRows");
        QTest::addColumn<QString>("more");
        QTest::newRow("none, INI") << 0 << false << "Upcoming INI-SS-ET mock" << "No INI-SS-ET mocks scheduled" << 0 << "";
        QTest::newRow("one") << 1 << true << "Upcoming NEET SS mock" << "Grand Mock 1 · Day 1" << 0 << "";
        // One mock is in the head and one in the next-up list, which leaves nothing for the "more"
        // text.
        QTest::newRow("two") << 2 << true << "Upcoming NEET SS mocks · 2 total" << "2 upcoming · next Day 1" << 1 << "";
        // 5 mocks less 1 in the head and 3 next-up rows leave the 1 in "+1 more scheduled".
        QTest::newRow("five") << 5 << true << "Upcoming NEET SS mocks · 5 total" << "5 upcoming · next Day 1" << 3 << "+1 more scheduled";
    }
    void upcomingCounts() {
        QFETCH(int, count);
        QFETCH(bool, neetSs);
        const auto items = upcomingOf(count);
        const Head head = upcomingHead(items, neetSs);
        QTEST(head.title, "title");
        QTEST(head.subtitle, "subtitle");
        // QTEST reads the column as the type of the value it is given, so the size is cast to the
        // column's int.
        QTEST(int(nextUp(items).size()), "nextUpRows");
        QTEST(moreScheduled(items), "more");
        // The empty case has to branch off here, because `first()` must not be called on an empty
        // list.
        if (count == 0) QVERIFY(upcomingEmpty(neetSs).startsWith(QStringLiteral("No live INI-SS-ET mocks scheduled.")));
        else QCOMPARE(upcomingMeta(items.first()), QStringLiteral("100 Qs · 90 min · 41 registered"));
    }

    void performanceTiles_data() {
        QTest::addColumn<Json>("json");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("trend");
        QTest::addColumn<int>("trendTone");
        QTest::newRow("no rank, no trend") << Json{{"exams_taken", 2}, {"exams_total", 5}, {"avg_percent", 61.5}} << "—" << "—" << int(MockTone::muted);
        // A trend of 0 counts as rising: up arrow and success tone. It also differs from an absent
        // trend, which shows a dash in the muted tone.
        QTest::newRow("rank without total, flat trend")
            << Json{{"exams_taken", 2}, {"exams_total", 5}, {"avg_percent", 61.5}, {"best_rank", 14}, {"trend_pct", 0}} << "#14" << "↑ 0%"
            << int(MockTone::success);
        // The arrow carries the sign and the number is the rounded size, so -4.4 reads "↓ 4%".
        // With a candidate total the rank gains " / 900".
        QTest::newRow("rank of total, falling")
            << Json{{"exams_taken", 2}, {"exams_total", 5}, {"avg_percent", 61.5}, {"best_rank", 14}, {"total_candidates", 900}, {"trend_pct", -4.4}}
            << "#14 / 900" << "↓ 4%" << int(MockTone::danger);
    }
    void performanceTiles() {
        QFETCH(Json, json);
        const auto p = MockExamPerformance::fromJson(json);
        // Every row has an average of 61.5, which sits on the half and must round up to 62 in the
        // subtitle and in the tile alike.
        QCOMPARE(performanceSubtitle(p, false), QStringLiteral("2/5 taken · avg 62%"));
        QCOMPARE(statValue(p, QStringLiteral("Exams taken")), QStringLiteral("2 / 5"));
        QCOMPARE(statValue(p, QStringLiteral("Average score")), QStringLiteral("62%"));
        QTEST(statValue(p, QStringLiteral("Best rank")), "rank");
        QTEST(statValue(p, QStringLiteral("Trend (last 5)")), "trend");
        // The tone is taken from the last tile, so this check needs the trend tile to stay at the
        // end and to have a tone set.
        QTEST(int(*performanceStats(p).last().tone), "trendTone");
    }

    // Mocks taken and none scored (each handed in too thin to be scored): taken, with no
    // average, not "avg 0%".
    void takenWithNoneScored() {
        // `avg_percent` is left out rather than sent as 0, so the model has to keep an absent
        // average apart from a real zero.
        const auto p = MockExamPerformance::fromJson(Json{{"exams_taken", 1}, {"exams_total", 5}});
        QCOMPARE(performanceSubtitle(p, false), QStringLiteral("1/5 taken · avg —"));
        QCOMPARE(statValue(p, QStringLiteral("Exams taken")), QStringLiteral("1 / 5"));
        QCOMPARE(statValue(p, QStringLiteral("Average score")), QStringLiteral("—"));
    }

    // Without a bundle the subtitles say "Loading…" only while the first load runs.
    void missingParts() {
        // The second argument says whether the first load is running. It matters here because
        // there is no bundle to show.
        QCOMPARE(performanceSubtitle(std::nullopt, true), QStringLiteral("Loading…"));
        QCOMPARE(performanceSubtitle(std::nullopt, false), QStringLiteral("No mocks attempted yet"));
        QCOMPARE(recommendedSubtitle(std::nullopt, true), QStringLiteral("Loading…"));
        QCOMPARE(recommendedSubtitle(std::nullopt, false), QStringLiteral("Pick from the list below"));
        QCOMPARE(trajectorySubtitle(std::nullopt), QStringLiteral("Take 3+ mocks to see your trajectory"));
        QCOMPARE(weakTopicsSubtitle({}), QStringLiteral("Take 1+ mock to see weak areas"));
        // A category id makes the text name that category. With an empty id the general text is
        // used, even though a label is still passed.
        QCOMPARE(trajectoryEmpty(QStringLiteral("cat-card"), QStringLiteral("Cardiology")),
                 QStringLiteral("No attempts yet in \"Cardiology\". Pick another category or attempt a mock here."));
        QVERIFY(trajectoryEmpty({}, QStringLiteral("All categories")).startsWith(QStringLiteral("Once you complete 3 mocks")));
    }

    void singularsAndBoundaries() {
        auto rec = MockExamRecommendation::fromJson(Json{{"title", "Grand Mock 2"}, {"question_count", 60}, {"section_count", 1}, {"est_minutes", 90}});
        QCOMPARE(recommendedLine(rec), QStringLiteral("60 Qs · 90 min · 1 section"));
        // Only the section count changes, so the two lines can differ in nothing but the plural.
        rec.sectionCount = 2;
        QCOMPARE(recommendedLine(rec), QStringLiteral("60 Qs · 90 min · 2 sections"));
        QCOMPARE(recommendedSubtitle(rec, false), QStringLiteral("Grand Mock 2 · 90 min"));

        // One point exercises the singular "Last 1 mock", and a delta of 0 sits exactly on the
        // target.
        auto t = MockExamTrajectory::fromJson(Json{{"points", {55.0}}, {"target_pct", 70}, {"target_label", "Safe zone"}, {"delta_to_target", 0}});
        QCOMPARE(trajectorySubtitle(t), QStringLiteral("Last 1 mock · target 70%"));
        QCOMPARE(targetLine(t), QStringLiteral("Target for Safe zone: 70%"));
        // Zero falls on the reached side and is worded as "0% above target", not as a gap.
        QCOMPARE(deltaLine(t)->text, QStringLiteral("You're 0% above target — keep it up."));
        // A positive delta is the distance still missing: 12.6 rounds to "+13%" and turns the tone
        // to warning.
        t.deltaToTarget = 12.6;
        QCOMPARE(deltaLine(t)->text, QStringLiteral("You need +13% to hit it"));
        QCOMPARE(deltaLine(t)->tone, MockTone::warning);
        // Without a delta there is no line at all, which is not the same as the line for 0.
        t.deltaToTarget.reset();
        QVERIFY(!deltaLine(t));

        // Default-built topics are enough, since the subtitle depends on how many there are.
        QCOMPARE(weakTopicsSubtitle({MockExamWeakTopic{}}), QStringLiteral("1 weak topic · across all mocks"));
        QCOMPARE(weakTopicsSubtitle({MockExamWeakTopic{}, MockExamWeakTopic{}}), QStringLiteral("2 weak topics · across all mocks"));
        // Both limits belong to the higher band: 49.9 is danger, 50 up to 69.9 is warning, and 70
        // is success.
        QCOMPARE(accuracyTone(49.9), MockTone::danger);
        QCOMPARE(accuracyTone(50), MockTone::warning);
        QCOMPARE(accuracyTone(69.9), MockTone::warning);
        QCOMPARE(accuracyTone(70), MockTone::success);
    }

    // The paper "Attempt now" opens with: the attempts left come through as sent, and a reply
    // without them (or with a stray type) leaves them absent, which hides the start.
    void recommendedPaperCarriesTheStart_data() {
        QTest::addColumn<Json>("wire");
        QTest::addColumn<qint64>("remaining");  // -1: absent
        QTest::addColumn<bool>("sectioned");
        QTest::addColumn<QString>("duration");
        QTest::newRow("full") << Json{{"exam_paper_id", "m1"}, {"remaining_attempts", 2}, {"is_section", true}, {"time_duration", "03:00:00"},
                                      {"category_id", "cat"}}
                              << qint64(2) << true << QStringLiteral("03:00:00");
        QTest::newRow("older server") << Json{{"exam_paper_id", "m1"}} << qint64(-1) << false << QString();
        // Values of the wrong type are dropped, not converted: the string "2" does not become 2
        // attempts, nor the number 90 a duration.
        QTest::newRow("stray types") << Json{{"exam_paper_id", "m1"}, {"remaining_attempts", "2"}, {"is_section", "true"}, {"time_duration", 90}}
                                     << qint64(-1) << false << QString();
        // 0 must arrive as a value. Folding it into "absent" would lose the difference between
        // used-up attempts and a reply that doesn't mention them.
        QTest::newRow("none left") << Json{{"exam_paper_id", "m1"}, {"remaining_attempts", 0}} << qint64(0) << false << QString();
    }
    void recommendedPaperCarriesTheStart() {
        QFETCH(Json, wire);
        QFETCH(qint64, remaining);
        QFETCH(bool, sectioned);
        QFETCH(QString, duration);
        const TestExamPaperListModel paper = recommendedPaper(MockExamRecommendation::fromJson(wire));
        QCOMPARE(paper.sId, std::optional<QString>(QStringLiteral("m1")));
        // Turns the table's -1 back into an absent value before comparing, so 0 and absent stay
        // distinct.
        QCOMPARE(paper.remainingAttempts, remaining < 0 ? std::nullopt : std::optional<qint64>(remaining));
        // `value_or` treats absent and false alike, so these rows prove only that a section flag
        // isn't wrongly set.
        QCOMPARE(paper.isSection.value_or(false), sectioned);
        QCOMPARE(paper.timeDuration.value_or(QString()), duration);
        // Its start is the real, timed attempt: the instructions open the timed exam.
        QCOMPARE(paper.isPracticeMode, std::optional<bool>(false));
    }

    // One point sits at the left edge; values and the target outside 0–100 are drawn at the
    // edges; the dashes span the whole inner width.
    void sparklineGeometry() {
        // The margin is 6 on each side, so x runs from 6 to 206 and y from 6 (value 100) to 74
        // (value 0).
        const QSizeF size(212, 80);  // inner width 200, height 68, baseline at 74
        const Sparkline one = sparkline({50}, 80, size);
        QCOMPARE(one.points.size(), 1);
        // 50 is half of the 68 height: 74 - 34 puts the point at y = 40.
        QCOMPARE(one.points.first(), QPointF(6, 74 - 34));
        QCOMPARE(one.baseline, 74.0);
        // Starts are 6 + 8k below 206, so k runs from 0 to 24. The last dash starts at 6 + 192 =
        // 198 and ends at 202.
        QCOMPARE(one.dashes.size(), 25);  // 4-unit dashes every 8 units from x = 6 while x < 206
        QCOMPARE(one.dashes.first(), std::make_pair(6.0, 10.0));
        QCOMPARE(one.dashes.last(), std::make_pair(198.0, 202.0));

        // 130 is held at 100 (y = 6) and -20 at 0 (y = 74). Three points split the width into
        // steps of 100, giving x = 6, 106 and 206, and the target of 150 lands on the top edge.
        const Sparkline clamped = sparkline({130, -20, 40}, 150, size);
        QCOMPARE(clamped.points[0], QPointF(6, 6));
        QCOMPARE(clamped.points[1], QPointF(106, 74));
        QCOMPARE(clamped.points[2].x(), 206.0);
        QCOMPARE(clamped.targetY, 6.0);
        QVERIFY(sparkline({}, 80, size).points.isEmpty());
    }
};

REGISTER_TEST(MockHomeCardsTest);
#include "mock_home_cards_test.moc"
