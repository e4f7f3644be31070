/*
 * Calls the quick launch's planning functions and the formatters of projections and digest
 * directly, with no screen and no transport. links() takes the steps of a launch in order: the
 * preset gives a config and a search word, question ids override the config's count, a topic is
 * picked from the plan's links, and the link is written from both. The projection tests fill a
 * ProjectionsSnapshot by hand, and the digest tests parse small JSON texts. Most cases sit on a
 * boundary or leave a value out, so a changed threshold or default shows up here first.
 */
#include <QTest>

#include "app/modules/coach/store/digest_format.h"
#include "app/modules/coach/store/projections_format.h"
#include "app/modules/coach/store/quick_launch_plan.h"
#include "tests/support/test_registry.h"

namespace ql = quick_launch_plan;
namespace pf = projections_format;

namespace {
// Sets nothing but the link, so a topic can be picked by link alone. The order is kept, and it
// matters: several rows put a link that should be passed over first.
QList<DailyTask> tasksLinking(const QStringList& links) {
    QList<DailyTask> out;
    for (const QString& l : links) {
        DailyTask t;
        t.deepLink = l;
        out << t;
    }
    return out;
}
}  // namespace

// The quick launch's presets, topic passes and links, and the projections' headlines and tones.
class QuickLaunchPlanTest : public QObject {
    Q_OBJECT
private slots:
    void links_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("planLinks");
        QTest::addColumn<QString>("link");  // "" when no topic is found
        // Count 20 and time 45 come from the preset, ab12 from the plan's link.
        QTest::newRow("timed mixed") << "timed_mixed" << QStringList{} << QStringList{"morventazqd://mcq/topic/ab12/practice"}
                                     << "morventazqd://mcq/topic/ab12/practice?count=20&time=45";
        // The search word is "review", so t2 wins although t1 comes first.
        QTest::newRow("spaced review prefers review links")
            << "spaced_review" << QStringList{} << QStringList{"morventazqd://mcq/topic/t1/practice", "morventazqd://mcq/topic/t2/review"}
            << "morventazqd://mcq/topic/t2/review?count=10";
        // The search word and the mode are separate: "review" finds t2, but the preset's mode is
        // practice, and the mode decides the last part of the path.
        QTest::newRow("strong topics searches review, opens practice")
            << "strong_topics" << QStringList{} << QStringList{"morventazqd://mcq/topic/t1/practice", "morventazqd://mcq/topic/t2/review"}
            << "morventazqd://mcq/topic/t2/practice?count=10";
        // No link holds the word "review", so a second pass takes the topic of t1 anyway. The
        // result still ends in review, because that part comes from the preset and not from the
        // link found.
        QTest::newRow("spaced review second pass") << "spaced_review" << QStringList{} << QStringList{"morventazqd://mcq/topic/t1/practice"}
                                                   << "morventazqd://mcq/topic/t1/review?count=10";
        // The plan's link stops right after the topic id, which is enough to find it. Count is 3
        // because there are three ids.
        QTest::newRow("ids travel in the link") << "quick_practice" << QStringList{"q1", "q2", "q3"} << QStringList{"morventazqd://mcq/topic/t1"}
                                                << "morventazqd://mcq/topic/t1/practice?count=3&question_ids=q1,q2,q3";
        QTest::newRow("timed ids") << "timed_mixed" << QStringList{"q1", "q2", "q3"} << QStringList{"morventazqd://mcq/topic/t1"}
                                   << "morventazqd://mcq/topic/t1/practice?count=3&time=45&question_ids=q1,q2,q3";
        // Commas between ids stay as they are, while a comma inside an id becomes %2C, so a reader
        // can split the list before decoding. The topic t%3F1 comes out encoded once, not twice.
        QTest::newRow("ids and topic are percent-encoded")
            << "quick_practice" << QStringList{"a&b=c", "d,e f"} << QStringList{"morventazqd://mcq/topic/t%3F1/practice"}
            << "morventazqd://mcq/topic/t%3F1/practice?count=2&question_ids=a%26b%3Dc,d%2Ce%20f";
        // The first link ends at "topic" with no id after it and the second has no topic at all,
        // so no topic is picked.
        QTest::newRow("topic last or missing") << "sprint" << QStringList{} << QStringList{"morventazqd://mcq/topic", "morventazqd://notes"} << QString();
    }
    void links() {
        QFETCH(QString, preset);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, planLinks);
        QFETCH(QString, link);
        const ql::Preset p = ql::presetFor(preset);
        ql::LaunchConfig config = p.config;
        // The ids set the count, whatever the preset says: three ids turn timed_mixed's 20 into 3.
        // Its time of 45 stays.
        if (!ids.isEmpty()) {
            config.count = int(ids.size());
            config.questionIds = ids;
        }
        const auto topic = ql::pickTopic(tasksLinking(planLinks), p.searchWord);
        // Compared before the topic is used, so a row without a link ends here and the empty
        // optional is not dereferenced.
        QCOMPARE(topic.has_value(), !link.isEmpty());
        if (topic) QCOMPARE(ql::topicLink(*topic, config), link);
    }

    void arguments() {
        // An argument that is not a map falls back to the default preset and no ids.
        const ql::Arguments none = ql::argumentsFrom(QVariant(QStringLiteral("x")));
        QCOMPARE(none.preset, QStringLiteral("quick_practice"));
        QVERIFY(none.questionIds.isEmpty());
        QCOMPARE(ql::waitingText(ql::presetFor(none.preset).words), QStringLiteral("\U0001F9E0 Preparing your quick practice session\u2026"));
        // The null and the empty entry are dropped and the number 7 becomes text, so four entries
        // leave two ids.
        const ql::Arguments some = ql::argumentsFrom(QVariantMap{{"preset", "sprint"}, {"question_ids", QVariantList{"q1", QVariant(), "", 7}}});
        QCOMPARE(some.preset, QStringLiteral("sprint"));
        QCOMPARE(some.questionIds, (QStringList{"q1", "7"}));
        QCOMPARE(ql::presetFor(QStringLiteral("sprint")).words, QStringLiteral("quick practice"));
        // The message quotes the preset's name as given, not the words that presetFor falls back
        // to for an unknown name.
        QCOMPARE(ql::noTopicMessage(QStringLiteral("sprint")),
                 QStringLiteral("No specific topic available for \"sprint\". Opening manual custom-test creator instead."));
        QCOMPARE(ql::extractTopicId(QStringLiteral("morventazqd://mcq/topic/ab12/practice")), std::optional<QString>(QStringLiteral("ab12")));
    }

    void projectionHeadlines_data() {
        QTest::addColumn<int>("remaining");  // -1 absent
        QTest::addColumn<int>("required");
        QTest::addColumn<int>("feasible");  // -1 absent
        QTest::addColumn<QString>("headline");
        QTest::addColumn<int>("tone");
        QTest::newRow("behind") << 40 << 55 << 0 << QStringLiteral("Behind \u2014 bottleneck needs 55d, only 40d left.") << int(pf::Tone::danger);
        // 400 days required is over the limit of 365, so the pace text replaces the day
        // comparison, even though feasible is absent.
        QTest::newRow("pace too low")
            << 40 << 400 << -1
            << QStringLiteral("Behind \u2014 pace too low at current MCQs/day. Increase daily volume to bring runway into range (40d to exam).")
            << int(pf::Tone::neutral);
        // Without the days remaining there is nothing to compare, so this headline wins over
        // feasible being true.
        QTest::newRow("no exam date") << -1 << 10 << 1 << QStringLiteral("No exam date set \u2014 set one in profile for runway.") << int(pf::Tone::accent);
        QTest::newRow("on track") << 90 << 30 << 1 << QStringLiteral("On track \u2014 bottleneck needs 30d, you have 90d.") << int(pf::Tone::accent);
        // Both day counts are present, but without feasible the headline commits to neither side.
        QTest::newRow("pending") << 90 << 30 << -1 << QStringLiteral("Runway pending more data.") << int(pf::Tone::neutral);
        // A year of runway is still a pace; one day more is not, whatever "feasible" says.
        QTest::newRow("365 days is still a runway")
            << 400 << 365 << 1 << QStringLiteral("On track \u2014 bottleneck needs 365d, you have 400d.") << int(pf::Tone::accent);
        QTest::newRow("366 days on an on-track card")
            << 400 << 366 << 1
            << QStringLiteral("Behind \u2014 pace too low at current MCQs/day. Increase daily volume to bring runway into range (400d to exam).")
            << int(pf::Tone::accent);
    }
    void projectionHeadlines() {
        QFETCH(int, remaining);
        QFETCH(int, required);
        QFETCH(int, feasible);
        QFETCH(QString, headline);
        QFETCH(int, tone);
        ProjectionsSnapshot s;
        // A negative value leaves the field unset, which is how a row stands for a key the server
        // did not send.
        if (remaining >= 0) s.daysRemaining = remaining;
        s.daysRequiredBottleneck = required;
        if (feasible >= 0) s.feasible = feasible == 1;
        QCOMPARE(pf::headline(s), headline);
        // In every row the tone follows feasible alone: false is danger, true is accent, absent is
        // neutral. It can therefore differ from the headline, as in the 366 day row.
        QCOMPARE(int(pf::summaryTone(s)), tone);
    }

    void projectionFigures() {
        // 87.5 rounds up to 88, and a value above 1 is not capped.
        QCOMPARE(pf::pct(0.875), QStringLiteral("88%"));
        QCOMPARE(pf::pct(1.2), QStringLiteral("120%"));
        // Both limits belong to the better tone. The tone is taken from the raw value, not the
        // rounded one: 0.3999 is weak although it would read as 40%.
        QCOMPARE(pf::pKnownTone(0.70), pf::Mastery::strong);
        QCOMPARE(pf::pKnownTone(0.6999), pf::Mastery::middling);
        QCOMPARE(pf::pKnownTone(0.40), pf::Mastery::middling);
        QCOMPARE(pf::pKnownTone(0.3999), pf::Mastery::weak);
        ProjectionsSnapshot s;
        s.averagePKnown = 0.63;
        s.dailyMcqThroughput = 40;
        s.target = 0.9;
        QCOMPARE(pf::caption(s), QStringLiteral("Average p_known 63% \u00b7 throughput 40 MCQs/day \u00b7 target 90%"));
        TopicProjection t;
        t.topicId = QStringLiteral("t1");
        s.bottleneckTopicId = QString();
        QVERIFY(!pf::isBottleneck(s, t));
        s.bottleneckTopicId = QStringLiteral("t1");
        QVERIFY(pf::isBottleneck(s, t));
    }

    // The digest's change pill, daily bars, moods and totals.
    void digestFigures() {
        namespace df = digest_format;
        // Single quotes are swapped for double ones to spare the escapes, so no text in these
        // fixtures may contain an apostrophe.
        const auto parsed = [](const char* t) { return Json::parse(QByteArray(t).replace('\'', '"').toStdString()); };
        // Zero gets a plus sign and counts as up; only a missing delta, further down, means no
        // change to show.
        QCOMPARE(df::deltaPill(parsed("{'delta_pp':0}")).text, QStringLiteral("+0 pp"));
        QCOMPARE(df::deltaPill(parsed("{'delta_pp':0}")).change, df::Change::up);
        QCOMPARE(df::deltaPill(parsed("{'delta_pp':-3.5}")).text, QStringLiteral("-3.5 pp"));
        QCOMPARE(df::deltaPill(parsed("{}")).change, df::Change::none);
        // Height stays between 2 and 60: a score of 130 is held at the top, and a day without a
        // score keeps a sliver.
        QCOMPARE(df::bar(parsed("{'composite_score':130}")).height, 60);
        QCOMPARE(df::bar(parsed("{}")).height, 2);
        QCOMPARE(df::bar(parsed("{}")).label, QStringLiteral("0"));
        QVERIFY(df::bar(parsed("{'composite_score':80}")).strong);
        QVERIFY(!df::bar(parsed("{'composite_score':79.9}")).strong);
        // The mood given counts towards the total. The list keeps its four entries although the
        // JSON names one mood, and focused leads it with 0.
        const df::Moods other = df::moods(parsed("{'bored':2}"));
        QCOMPARE(other.total, 2);
        QCOMPARE(other.counts.size(), 4);
        QCOMPARE(other.counts.first(), (QPair<QString, qint64>{"focused", 0}));
        // Only the window is given, so the figures fall back to zero while the 14 still comes
        // through as the day total. The tiles are read by position, so their order is part of what
        // is checked.
        const WeeklyDigestRaw empty(parsed("{'window':{'days':14}}"));
        const auto tiles = df::totals(empty);
        QCOMPARE(tiles.at(1).second, QStringLiteral("0/14"));
        QCOMPARE(tiles.at(2).second, QStringLiteral("0m"));
        QCOMPARE(tiles.at(4).second, QStringLiteral("0%"));
    }
};

REGISTER_TEST(QuickLaunchPlanTest);
#include "quick_launch_plan_test.moc"
