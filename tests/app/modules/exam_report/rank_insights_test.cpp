/*
 * Checks the pure functions behind the insights card, which turn service figures into tones, text
 * lines and yes-or-no decisions without building a widget. Most tests are tables: Qt Test runs a
 * slot once for each row that the slot with the same name plus _data adds. Some tests fill the
 * structs directly and others go through Json::parse, and the choice matters where the printed
 * text depends on how a number was written.
 */
#include <QByteArray>
#include <QTest>
#include <cmath>
#include <limits>

#include "app/modules/exam_report/store/rank_insights_content.h"
#include "app/services/mock/rank_insights.h"
#include "tests/support/test_registry.h"

using namespace rank_insights_content;
// Lets Tone be used as a test column. The macro has to stand outside any namespace and name the
// type in full.
Q_DECLARE_METATYPE(rank_insights_content::Tone)

// The rules of the rank-prediction insights card: colours by zone and status, the lines built
// from the service's figures (zero, negative, NaN and infinite included) and when the card shows
// at all.
class RankInsightsTest : public QObject {
    Q_OBJECT
private slots:
    // Zones are matched without regard to case, unlike the tier statuses below. Text that is no
    // known zone, the dash and empty text included, takes the danger tone.
    void zoneTone_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("safe") << "SAFE" << Tone::success;
        QTest::newRow("safe lower case") << "safe" << Tone::success;
        QTest::newRow("moderate") << "Moderate" << Tone::accent;
        QTest::newRow("competitive") << "COMPETITIVE" << Tone::warning;
        QTest::newRow("missing zone") << "—" << Tone::danger;
        QTest::newRow("unknown") << "RISKY" << Tone::danger;
        QTest::newRow("empty") << "" << Tone::danger;
    }
    void zoneTone() {
        QFETCH(QString, zone);
        QFETCH(Tone, tone);
        // The qualifier is needed: inside the class the plain name finds this test slot, which
        // hides the function under test. The same holds for figure, milestoneLine, whatIfChip and
        // showsAnything below.
        QCOMPARE(rank_insights_content::zoneTone(zone), tone);
    }

    // Statuses compare exactly: a lower-case "achieved" is not achieved and keeps its gap line.
    void tiers_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("gap");
        QTest::addColumn<qint64>("extra");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<QString>("line");
        QTest::newRow("achieved") << "ACHIEVED" << 0.0 << qint64(0) << Tone::success << "";
        QTest::newRow("reachable") << "REACHABLE" << 12.5 << qint64(4) << Tone::accent << "+4 correct • +12.5 marks";
        QTest::newRow("lower case achieved") << "achieved" << 8.0 << qint64(2) << Tone::warning << "+2 correct • +8 marks";
        QTest::newRow("stretch, negative gap") << "STRETCH" << -3.0 << qint64(-1) << Tone::warning << "+-1 correct • +-3 marks";
        // A gap that is not a number prints as a dash, while the count of answers beside it still
        // shows.
        QTest::newRow("NaN gap") << "STRETCH" << std::nan("") << qint64(0) << Tone::warning << "+0 correct • +— marks";
    }
    void tiers() {
        QFETCH(QString, status);
        QFETCH(double, gap);
        QFETCH(qint64, extra);
        QFETCH(Tone, tone);
        QFETCH(QString, line);
        ReachableTier t;
        t.status = status;
        t.gap = gap;
        t.extraCorrect = extra;
        QCOMPARE(statusTone(status), tone);
        QCOMPARE(tierGapLine(t), line);
    }

    // The figure keeps its fraction and the density line rounds to a whole number, halves away
    // from zero: 12.5 gives "12.5" and 13, -12.5 gives "-12.5" and -13, and 0.1 gives "0.1" and 0.
    // Values that are not finite become a dash in both.
    void figures_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("density");
        QTest::newRow("whole") << 12.0 << "12" << "12 students per mark in your zone";
        QTest::newRow("half") << 12.5 << "12.5" << "13 students per mark in your zone";
        QTest::newRow("negative half") << -12.5 << "-12.5" << "-13 students per mark in your zone";
        QTest::newRow("zero") << 0.0 << "0" << "0 students per mark in your zone";
        QTest::newRow("fraction") << 0.1 << "0.1" << "0 students per mark in your zone";
        QTest::newRow("NaN") << std::nan("") << "—" << "— students per mark in your zone";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "—" << "— students per mark in your zone";
    }
    void figures() {
        QFETCH(double, value);
        QFETCH(QString, figure);
        QFETCH(QString, density);
        QCOMPARE(rank_insights_content::figure(value), figure);
        QCOMPARE(densitySubtitle(value), density);
    }

    // The service's figures print as they were written: 12 as "12", 12.0 as "12.0", 99.50 as
    // 99.5 (the shortest text of the number).
    void figuresAsTheServiceWroteThem_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("gapLine");
        QTest::addColumn<QString>("milestoneLine");
        QTest::newRow("whole") << QByteArray("12") << "+3 correct • +12 marks" << "Score needed: 560 • 12%ile";
        QTest::newRow("whole real") << QByteArray("12.0") << "+3 correct • +12.0 marks" << "Score needed: 560 • 12.0%ile";
        QTest::newRow("fraction") << QByteArray("99.50") << "+3 correct • +99.5 marks" << "Score needed: 560 • 99.5%ile";
    }
    void figuresAsTheServiceWroteThem() {
        QFETCH(QByteArray, written);
        QFETCH(QString, gapLine);
        QFETCH(QString, milestoneLine);
        // The number is spliced in as raw JSON text so that its written form reaches fromJson. A
        // gap set as the double 8.0 prints "8" in the tiers test, while one parsed from 12.0
        // prints "12.0", so setting the field directly would not test this.
        const ReachableTier tier = ReachableTier::fromJson(Json::parse(
            QByteArray(R"({"tier":"Top 100","status":"REACHABLE","extra_correct":3,"gap":)" + written + "}").toStdString()));
        QCOMPARE(tierGapLine(tier), gapLine);
        const ImprovementMilestone milestone = ImprovementMilestone::fromJson(Json::parse(
            QByteArray(R"({"target":"Top 100","score_needed":560,"target_percentile":)" + written + "}").toStdString()));
        QCOMPARE(rank_insights_content::milestoneLine(milestone), milestoneLine);
    }

    // Only +5, +10 and +20 marks show, in the service's order.
    void impacts() {
        QList<DensityImpact> all;
        for (const qint64 m : {20, 15, 5, 25, 10, 0, -5}) {
            DensityImpact i;
            i.extraMarks = m;
            all << i;
        }
        QList<qint64> shown;
        for (const auto& i : shownImpacts(all)) shown << i.extraMarks;
        QCOMPARE(shown, (QList<qint64>{20, 5, 10}));
        // The entries at 1 and 3 are 15 and 25 marks. Neither is one of the three shown steps, so
        // the result is an empty list.
        QVERIFY(shownImpacts({all.at(1), all.at(3)}).isEmpty());
    }

    // The badge is the target with each "Top " taken out, case included: "Top Top 5" becomes "5",
    // while "top 10" and a target without the prefix stay whole.
    void milestones_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("badge");
        QTest::newRow("top 1000") << "Top 1000" << "1000";
        QTest::newRow("top 100") << "Top 100" << "100";
        QTest::newRow("no prefix") << "AIR 50" << "AIR 50";
        QTest::newRow("twice") << "Top Top 5" << "5";
        QTest::newRow("lower case kept") << "top 10" << "top 10";
        QTest::newRow("empty") << "" << "";
    }
    void milestones() {
        QFETCH(QString, target);
        QFETCH(QString, badge);
        QCOMPARE(milestoneBadge(target), badge);
    }

    void milestoneLine() {
        ImprovementMilestone m;
        m.scoreNeeded = 560;
        m.targetPercentile = 99.5;
        QCOMPARE(rank_insights_content::milestoneLine(m), QStringLiteral("Score needed: 560 • 99.5%ile"));
        m.targetPercentile = std::numeric_limits<double>::infinity();
        QCOMPARE(rank_insights_content::milestoneLine(m), QStringLiteral("Score needed: 560 • —%ile"));
    }

    // The rank-gain chip shows only above 0, printed as the service sent it.
    void whatIfChip_data() {
        // The improvement is kept as raw JSON, so its type counts too: the text "350" in quotes
        // gives no chip although the number 350 does. Zero, negative and null give none either.
        QTest::addColumn<QByteArray>("improvement");
        QTest::addColumn<QString>("chip");  // empty: no chip
        QTest::newRow("whole") << QByteArray("350") << "↑350";
        QTest::newRow("real") << QByteArray("12.5") << "↑12.5";
        QTest::newRow("whole real") << QByteArray("12.0") << "↑12.0";
        QTest::newRow("zero") << QByteArray("0") << "";
        QTest::newRow("negative") << QByteArray("-40") << "";
        QTest::newRow("text") << QByteArray("\"350\"") << "";
        QTest::newRow("null") << QByteArray("null") << "";
    }
    void whatIfChip() {
        QFETCH(QByteArray, improvement);
        QFETCH(QString, chip);
        mock_analysis::WhatIfScenario s;
        s.rankImprovement = Json::parse(improvement.toStdString());
        const auto shown = rank_insights_content::whatIfChip(s);
        // A missing chip and an empty one look the same to this comparison, because value_or turns
        // the missing one into empty text.
        QCOMPARE(shown.value_or(QString()), chip);
        s.newScore = 420;
        s.scoreGain = 12;
        s.newRank = QStringLiteral("1800-2100");
        QCOMPARE(whatIfLine(s), QStringLiteral("Score: 420 (+12) • Rank: 1800-2100"));
    }

    // Nothing below one mark whatever was loaded; nothing with every part missing; an analysis
    // alone (even without scenarios) keeps the card for its disclaimer.
    void showsAnything_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("zone");
        QTest::addColumn<bool>("analysis");
        QTest::addColumn<bool>("shown");
        QTest::newRow("score 0 with parts") << 0 << true << true << false;
        QTest::newRow("negative score") << -5 << true << false << false;
        QTest::newRow("nothing loaded") << 400 << false << false << false;
        QTest::newRow("analysis only") << 400 << false << true << true;
        QTest::newRow("zone only") << 400 << true << false << true;
    }
    void showsAnything() {
        QFETCH(int, score);
        QFETCH(bool, zone);
        QFETCH(bool, analysis);
        QFETCH(bool, shown);
        RankInsightsBundle b;
        // A default-built part is enough here, as the decision rests on whether a part is present
        // and not on what it holds. A score of 0 or less overrides that and hides the card even
        // with both parts loaded.
        if (zone) b.zone = ZoneClassification{};
        std::optional<mock_analysis::MockAnalysis> a;
        if (analysis) a = mock_analysis::MockAnalysis{};
        QCOMPARE(rank_insights_content::showsAnything(score, b, a), shown);
    }
};

REGISTER_TEST(RankInsightsTest);
#include "rank_insights_test.moc"
