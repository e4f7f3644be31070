/*
 * Checks the figures, wording, geometry and card behaviour behind a student's standing on a rank
 * list and the plan for improving it. Most cases are data-driven: Qt Test runs a slot's _data
 * partner first, then calls the slot once per row, and QFETCH reads each column by name and type,
 * so both halves must change together. Small builders at the top make score rows, attempts and
 * plans with only the tested fields set. The pure functions are compared directly, while the card
 * is shown in a host widget and driven by coroutine loaders, so those cases need the event loop to
 * run between steps.
 */
#include <QCoroTimer>
#include <QTest>
#include <QVBoxLayout>

#include "app/models/user_score.h"
#include "app/modules/rank_list/store/rank_standing.h"
#include "app/modules/rank_list/view/rank_standing_views.h"
#include "app/services/mock/paper_reach.h"
#include "app/services/mock/rank_insights.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace {

// Only the score is set, so no row carries a field size or average of its own and cohortOf has to
// work from the rows in hand.
QList<UserScore> standingRows(const QList<qint64>& scores) {
    QList<UserScore> rows;
    for (qint64 s : scores) {
        UserScore r;
        r.score = s;
        rows << r;
    }
    return rows;
}

// The defaults describe an attempt that counts: not practice, out of 200. A case changes just the
// field it is about.
mcq_exam_data::Attempt standingAttempt(qint64 mark, const char* created, bool practice = false, qint64 total = 200) {
    mcq_exam_data::Attempt a;
    a.mymark = mark;
    a.createdAt = QString::fromLatin1(created);
    a.isPracticeMode = practice;
    a.totalMarks = total;
    return a;
}

// Milestone i asks for 10 * (i + 1) more marks, ending at 300 plus that gap: the first is +10 to
// 310, the sixth +60 to 360. Each needs the same 3 extra correct answers, so the score limit and
// the answer limit can be tested apart.
ImprovementPlan standingPlan(int milestones) {
    ImprovementPlan p;
    p.predictedRank = QStringLiteral("1200-1500");
    for (int i = 0; i < milestones; ++i) {
        ImprovementMilestone m;
        m.target = QStringLiteral("Top %1").arg(i + 1);
        m.marksGap = 10 * (i + 1);
        m.scoreNeeded = 300 + 10 * (i + 1);
        m.extraCorrectNeeded = 3;
        m.targetPercentile = 95;
        p.milestones << m;
    }
    return p;
}

// Searches the whole subtree by object name and returns every match. Comparing the full list
// therefore also fails on a duplicate or leftover label, which looking up a single child would
// miss.
QStringList standingTexts(QWidget* root, const char* name) {
    QStringList out;
    for (auto* t : root->findChildren<KitText*>(QString::fromLatin1(name))) out << t->text();
    return out;
}

}  // namespace

class RankStandingTest : public QObject {
    Q_OBJECT
private slots:
    void cohort_data() {
        QTest::addColumn<QList<qint64>>("scores");
        QTest::addColumn<qint64>("lowest");
        QTest::addColumn<qint64>("top");
        QTest::addColumn<qint64>("average");
        QTest::newRow("empty") << QList<qint64>{} << qint64(0) << qint64(0) << qint64(0);
        // 245 over 3 is 81.67, so the average is rounded to 82 rather than cut to 81.
        QTest::newRow("mixed") << QList<qint64>{120, 80, 45} << qint64(45) << qint64(120) << qint64(82);
        QTest::newRow("half away") << QList<qint64>{1, 2} << qint64(1) << qint64(2) << qint64(2);
        // The average of -1.5 goes to -2, so halves round away from zero on both sides. The top is
        // 0 although the best score is -1: it never drops below zero, while the lowest keeps its
        // sign.
        QTest::newRow("negative half") << QList<qint64>{-1, -2} << qint64(-2) << qint64(0) << qint64(-2);
        QTest::newRow("all negative") << QList<qint64>{-10, -4} << qint64(-10) << qint64(0) << qint64(-7);
        QTest::newRow("one") << QList<qint64>{57} << qint64(57) << qint64(57) << qint64(57);
    }
    void cohort() {
        QFETCH(QList<qint64>, scores);
        QFETCH(qint64, lowest);
        QFETCH(qint64, top);
        QFETCH(qint64, average);
        const auto c = rank_standing::cohortOf(standingRows(scores));
        QCOMPARE(c.participants, qint64(scores.size()));
        QCOMPARE(c.lowest, lowest);
        QCOMPARE(c.top, top);
        QCOMPARE(c.average, average);
    }

    // A merit list of a large field lists its best and the student's own place, each row telling
    // how many sat the paper and the field's average: those are the participants and the average,
    // not the rows in hand (a top hundred averages far above the field the paper's page shows).
    // A figure of another form is left out (the list still reads) and never lowers the count below
    // the rows; the top stays the rows' own.
    void participantsOfALargeField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fieldAverage");
        QTest::addColumn<qint64>("participants");
        QTest::addColumn<qint64>("average");
        QTest::newRow("told") << "1601" << "54" << qint64(1601) << qint64(54);
        QTest::newRow("not told") << "" << "" << qint64(3) << qint64(79);
        // Quoted figures become JSON strings, not numbers. Both are ignored, leaving the 3 rows
        // and their average (100 + 100 + 37) / 3 = 79.
        QTest::newRow("text") << "\"1601\"" << "\"54\"" << qint64(3) << qint64(79);
        // A told field of 2 can't hold the 3 rows present, so the row count wins.
        QTest::newRow("fewer than the rows") << "2" << "" << qint64(3) << qint64(79);
        // A negative average is a valid figure, since papers can have negative marks, and must not
        // be taken for "not told".
        QTest::newRow("negative average") << "1601" << "-3" << qint64(1601) << qint64(-3);
    }
    void participantsOfALargeField() {
        QFETCH(QString, field);
        QFETCH(QString, fieldAverage);
        QFETCH(qint64, participants);
        QFETCH(qint64, average);
        Json list = Json::array();
        for (int rank : {1, 2, 630}) {
            // Integer division gives ranks 1 and 2 a score of 100 and rank 630 a score of 37, the
            // numbers behind the expected average of 79 and top of 100.
            Json row{{"score", 100 - rank / 10}, {"time", "00:10:00"}, {"rank", rank}, {"fullname", "Dr. A"}, {"totalMarks", 160},
                     {"correct", 20}, {"inCorrect", 5}, {"skipped", 15}, {"isMyRank", rank == 630}};
            // Parsing the text lets one string column supply either a number or a JSON string. An
            // empty column leaves the key out altogether.
            if (!field.isEmpty()) row["total_attempters"] = Json::parse(field.toStdString());
            if (!fieldAverage.isEmpty()) row["avg_score"] = Json::parse(fieldAverage.toStdString());
            list.push_back(row);
        }
        const QList<UserScore> rows = user_score::parseUserScores(list);
        QCOMPARE(rank_standing::cohortOf(rows).participants, participants);
        QCOMPARE(rank_standing::cohortOf(rows).average, average);
        QCOMPARE(rank_standing::cohortOf(rows).top, qint64(100));
    }

    void standHeadline_data() {
        QTest::addColumn<qint64>("mine");
        QTest::addColumn<qint64>("average");
        QTest::addColumn<qint64>("top");
        QTest::addColumn<qint64>("rank");
        QTest::addColumn<qint64>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("above");
        // Not above the average, so the text falls back to the share of the top score, 41 of 100,
        // and the rank of 900 plays no part.
        QTest::newRow("below") << qint64(41) << qint64(60) << qint64(100) << qint64(900) << qint64(1601) << "41% of top score" << false;
        // Above the average the share is of the field ranked above: #305 of 1601 is the top 19%,
        // whatever part of the top score 22 of 40 is.
        QTest::newRow("rank in a large field") << qint64(22) << qint64(13) << qint64(40) << qint64(305) << qint64(1601) << "Above average · top 19%" << true;
        // The first of a large field is in its top 1%: "top 0%" is no place anyone holds.
        QTest::newRow("champion") << qint64(100) << qint64(60) << qint64(100) << qint64(1) << qint64(1601) << "Above average · top 1%" << true;
        // Level with the average is not above it: a field of one is all average.
        QTest::newRow("alone") << qint64(57) << qint64(57) << qint64(57) << qint64(1) << qint64(1) << "100% of top score" << false;
        // The comparison is strict: 50 against an average of 50 gets the plain text even with a
        // usable rank.
        QTest::newRow("level with the average") << qint64(50) << qint64(50) << qint64(100) << qint64(10) << qint64(20) << "50% of top score" << false;
        // Rank 1 of 8 is 12.5%, shown as 13.
        QTest::newRow("half rounds away") << qint64(5) << qint64(1) << qint64(8) << qint64(1) << qint64(8) << "Above average · top 13%" << true;
        // With rank and field both 0 there is no place to divide, so the share is the distance
        // from the top score: 100 - 60 = 40%.
        QTest::newRow("no rank: distance from the top") << qint64(60) << qint64(50) << qint64(100) << qint64(0) << qint64(0) << "Above average · top 40%" << true;
        // The distance here is 0%, and the floor of 1% holds on this path as it does for a rank.
        QTest::newRow("no rank, the top score") << qint64(100) << qint64(50) << qint64(100) << qint64(0) << qint64(0) << "Above average · top 1%" << true;
        // Rank 5 in a field of 3 is not usable, so the distance from the top is taken: 7 of 8 is
        // 87.5%, shown as 88. Rounding 1 of 8 to 13% first and subtracting would give 87.
        QTest::newRow("rank past the field") << qint64(1) << qint64(0) << qint64(8) << qint64(5) << qint64(3) << "Above average · top 88%" << true;
    }
    void standHeadline() {
        QFETCH(qint64, mine);
        QFETCH(qint64, average);
        QFETCH(qint64, top);
        QFETCH(qint64, rank);
        QFETCH(qint64, field);
        QFETCH(QString, text);
        QFETCH(bool, above);
        const auto h = rank_standing::standHeadline(mine, average, top, rank, field);
        QCOMPARE(h.text, text);
        QCOMPARE(h.aboveAverage, above);
    }

    // The bar only for a positive own score under a positive top; its dot stops 2 short of the
    // end and the average's marker 1 short.
    void standBar() {
        // Both scores are negative, so the cohort's top is 0 and there is no scale to draw on,
        // even for an own score of 5.
        const auto c = rank_standing::cohortOf(standingRows({-3, -8}));
        QVERIFY(!rank_standing::showsStandBar(5, c));
        QVERIFY(!rank_standing::showsStandBar(0, rank_standing::cohortOf(standingRows({10}))));
        QVERIFY(!rank_standing::showsStandBar(std::nullopt, rank_standing::cohortOf(standingRows({10}))));
        QVERIFY(rank_standing::showsStandBar(10, rank_standing::cohortOf(standingRows({10}))));
        // A zero top gives 0 instead of a division by zero, and a score above the top is held at
        // the full width.
        QCOMPARE(rank_standing::fraction(5, 0), 0.0);
        QCOMPARE(rank_standing::fraction(150, 100), 1.0);
        WhereYouStandBar bar(0, 100, 100, 100);
        QCOMPARE(bar.dotLeft(200, 1.0), 198.0);
        QCOMPARE(bar.dotLeft(200, 0.0), 0.0);
        QCOMPARE(bar.markerLeft(200), 199.0);
    }

    // Practice, negative and paused (not handed in) attempts never reach the trend; the rest are
    // ordered by creation.
    void scoredAttempts() {
        // A mark of 0 is not negative, so isExit is what sets this attempt apart from a scored
        // one.
        mcq_exam_data::Attempt paused = standingAttempt(0, "2026-02-05T10:00:00Z");
        paused.isExit = true;
        // The later attempt is passed first, so the expected 20 then 50 shows sorting and not just
        // filtering.
        const auto kept = rank_standing::scoredAttempts({standingAttempt(50, "2026-02-03T10:00:00Z"), standingAttempt(20, "2026-01-01T10:00:00Z"),
                                                         standingAttempt(90, "2026-01-15T10:00:00Z", true), standingAttempt(-4, "2026-01-20T10:00:00Z"),
                                                         paused});
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].mymark, qint64(20));
        QCOMPARE(kept[1].mymark, qint64(50));
    }

    void trend_data() {
        QTest::addColumn<QList<qint64>>("marks");
        QTest::addColumn<qint64>("lastTotal");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("last");
        QTest::newRow("rising") << QList<qint64>{40, 52} << qint64(200) << "↑ 12 vs last" << "now 52/200";
        // The change is measured from the attempt just before, 52 to 48, not from the first mark
        // of 40.
        QTest::newRow("falling") << QList<qint64>{40, 52, 48} << qint64(200) << "↓ 4 vs last" << "now 48/200";
        // An unchanged mark leaves the change text empty instead of reporting a difference of 0.
        QTest::newRow("flat") << QList<qint64>{40, 40} << qint64(200) << "" << "now 40/200";
        // Without a total the label still needs a denominator, and shows 1 here rather than 0.
        QTest::newRow("no total") << QList<qint64>{0, 1} << qint64(0) << "↑ 1 vs last" << "now 1/1";
    }
    void trend() {
        QFETCH(QList<qint64>, marks);
        QFETCH(qint64, lastTotal);
        QFETCH(QString, change);
        QFETCH(QString, last);
        QList<mcq_exam_data::Attempt> attempts;
        // The attempts share one creation date, so the order of the marks in the list is what
        // makes one first and another last.
        for (qint64 m : marks) attempts << standingAttempt(m, "2026-01-01", false, lastTotal);
        const auto t = rank_standing::trendOf(attempts);
        QVERIFY(t);
        QCOMPARE(t->header, QStringLiteral("TREND · %1 attempts").arg(marks.size()));
        QCOMPARE(t->change, change);
        QCOMPARE(t->last, last);
        QCOMPARE(t->first, QStringLiteral("first %1").arg(marks.first()));
        // A single attempt has nothing to be compared with, so there is no trend at all.
        QVERIFY(!rank_standing::trendOf({attempts.first()}));
    }

    // Points spread across the width; a mark above the scale sits on the top edge.
    void sparkPoints() {
        // y grows downwards: a mark of 0 sits at the full height of 36, 100 of 200 at 18, and 300
        // is held at 0. Three points leave two gaps of 50 across the width.
        const auto pts = SparkPainter::points({0, 100, 300}, 200, QSizeF(100, 36));
        QCOMPARE(pts.size(), 3);
        QCOMPARE(pts[0], QPointF(0, 36));
        QCOMPARE(pts[1], QPointF(50, 18));
        QCOMPARE(pts[2], QPointF(100, 0));
        // One mark makes no line, and spacing by count minus one would divide by zero.
        QVERIFY(SparkPainter::points({5}, 10, QSizeF(100, 36)).isEmpty());
    }

    // The projection onto the planner's 600-mark scale.
    void projection_data() {
        QTest::addColumn<qint64>("score");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("projected");
        QTest::addColumn<bool>("extrapolated");
        QTest::newRow("half of 300") << qint64(150) << qint64(300) << qint64(300) << true;
        QTest::newRow("600") << qint64(420) << qint64(600) << qint64(420) << false;
        // With no total there is nothing to scale by, so the score passes through unchanged and
        // doesn't count as extrapolated.
        QTest::newRow("no total") << qint64(42) << qint64(0) << qint64(42) << false;
        // 1 * 600 / 240 is 2.5, which rounds to 3; the next row's 0.3 rounds to 0.
        QTest::newRow("rounds away") << qint64(1) << qint64(240) << qint64(3) << true;
        QTest::newRow("tiny") << qint64(1) << qint64(2000) << qint64(0) << true;
    }
    void projection() {
        QFETCH(qint64, score);
        QFETCH(qint64, total);
        QFETCH(qint64, projected);
        QFETCH(bool, extrapolated);
        QCOMPARE(rank_standing::extrapolatedScore(score, total), projected);
        QCOMPARE(rank_standing::wasExtrapolated(total), extrapolated);
    }

    void planTexts() {
        // The wording for an extrapolated score leaves the cohort out, so the year has no effect;
        // in the other wording a year of 0 drops the number but keeps the sentence.
        QCOMPARE(rank_standing::explanation(true, 2025), QStringLiteral("Each step shows extra marks on the projected scale."));
        QCOMPARE(rank_standing::explanation(false, 2025),
                 QStringLiteral("Project your next mock score against the 2025 cohort. Each step shows extra marks you'd need."));
        QCOMPARE(rank_standing::explanation(false, 0), QStringLiteral("Project your next mock score against the cohort. Each step shows extra marks you'd need."));
        const ImprovementPlan p = standingPlan(1);
        QCOMPARE(rank_standing::milestoneHeadline(p.milestones[0]), QStringLiteral("+10 marks → score 310"));
        ImprovementMilestone oneMark = p.milestones[0];
        oneMark.marksGap = 1;
        QCOMPARE(rank_standing::milestoneHeadline(oneMark), QStringLiteral("+1 marks → score 310"));  // the plural for one as well
        QCOMPARE(rank_standing::milestoneDetail(p.milestones[0]), QStringLiteral("+3 correct · 95.0%ile"));
    }

    // The card asks for the projected score, shows four of six milestones, and when answers
    // overlap the one for the latest score is the one that stays.
    void improvementCard() {
        QList<int> asked;
        // Answers come back only when released, newest first.
        QList<std::function<void()>> release;
        // Everything captured by reference is used before the first suspension. After it the
        // coroutine touches only its own score, go and plan, which live in its frame.
        auto loader = [&](int score) -> QCoro::Task<std::optional<ImprovementPlan>> {
            asked << score;
            bool go = false;
            // The stored callback points at a flag inside the coroutine's frame, so it may be
            // called only while that coroutine is still waiting, and each is called once.
            release << [&go] { go = true; };
            while (!go) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            ImprovementPlan p = standingPlan(6);
            // Carrying the asked score as the predicted rank makes the label tell which answer the
            // card kept.
            p.predictedRank = QString::number(score);
            co_return p;
        };
        QWidget host;
        auto* card = new rank_standing_views::RankImprovementCard(150, 300, loader, &host);
        host.resize(500, 600);
        host.show();
        // 150 of 300 is asked for as 300 on the 600 scale; the later 60 of 300 becomes 120.
        QTRY_COMPARE(asked, QList<int>{300});
        QVERIFY(card->loading());
        card->setScore(60, 300);
        QTRY_COMPARE(asked, (QList<int>{300, 120}));
        release[1]();
        QTRY_VERIFY(!card->loading());
        release[0]();
        // The older loader polls every 5 ms, so this wait gives its late answer time to arrive
        // and, if it were wrongly accepted, to overwrite the label.
        QTest::qWait(30);
        QCOMPARE(standingTexts(card, "predictedRankPill"), QStringList{"You: 120"});
        QCOMPARE(card->findChildren<QWidget*>(QStringLiteral("milestoneRow")).size(), 4);
        QCOMPARE(standingTexts(card, "projectionFrom"), QStringList{"Projected 60/300"});
        QCOMPARE(standingTexts(card, "projectionTo"), QStringList{"120/600"});
    }

    // A milestone is offered only when an attempt of the paper can reach it: no more correct
    // answers than the questions not yet right, no score past the scale's full marks.
    void reachableMilestones_data() {
        QTest::addColumn<qint64>("open");  // the questions not answered right; -1 not known
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("a five-question paper, three right") << qint64(2) << QStringList{"Top 1"};
        // The limit is inclusive: 14 needed with 14 open still counts.
        QTest::newRow("as many as are open") << qint64(14) << QStringList{"Top 1", "Top 1000"};
        QTest::newRow("all right already") << qint64(0) << QStringList{};
        // An unknown count lifts only the question limit. The milestone at 601 is still dropped,
        // because the score limit doesn't depend on it.
        QTest::newRow("not known") << qint64(-1) << QStringList{"Top 1", "Top 1000"};
    }
    void reachableMilestones() {
        QFETCH(qint64, open);
        QFETCH(QStringList, targets);
        QList<ImprovementMilestone> plan = standingPlan(1).milestones;  // +3 correct → 310
        plan[0].extraCorrectNeeded = 1;
        ImprovementMilestone far;
        far.target = QStringLiteral("Top 1000");
        far.scoreNeeded = 400;
        far.extraCorrectNeeded = 14;
        ImprovementMilestone past;
        past.target = QStringLiteral("Top 10");
        // One mark past the 600 scale, so it must be missing from every row's result.
        past.scoreNeeded = 601;
        plan << far << past;
        QStringList got;
        for (const ImprovementMilestone& m : PaperReach{open, rank_standing::kPlannerScale}.milestones(plan)) got << m.target;
        QCOMPARE(got, targets);
    }

    // The card shows only the milestones the student's attempt can reach, and hides when none is.
    void improvementCardReachable() {
        QWidget host;
        auto loader = [](int) -> QCoro::Task<std::optional<ImprovementPlan>> { co_return standingPlan(2); };  // +3 correct each
        auto* column = new QVBoxLayout(&host);
        auto* card = new rank_standing_views::RankImprovementCard(11, 20, loader, &host);
        column->addWidget(card);
        column->addStretch(1);
        // Two open questions are fewer than the 3 correct answers each milestone needs, so the
        // loaded plan has nothing left to show.
        card->setOpenQuestions(2);
        host.resize(500, 600);
        host.show();
        QTRY_VERIFY(!card->loading());
        // isHidden tells whether the card itself was hidden, whatever the state of its parent, so
        // it can be trusted inside a shown or unshown host.
        QVERIFY(card->isHidden());
        // Raising the limit must bring the card back with the same score: hiding is not final, and
        // both milestones fit again.
        card->setOpenQuestions(3);
        QVERIFY(!card->isHidden());
        QTest::qWait(20);
        QCOMPARE(card->findChildren<QWidget*>(QStringLiteral("milestoneRow")).size(), 2);
    }

    // Hidden for no score, and for a plan without milestones.
    void improvementCardHides() {
        QWidget host;
        // With a score of 0 the card has nothing to project and is given no usable loader, so it
        // has to hide without asking for a plan.
        auto* none = new rank_standing_views::RankImprovementCard(0, 300, {}, &host);
        auto* empty = new rank_standing_views::RankImprovementCard(50, 600, [](int) -> QCoro::Task<std::optional<ImprovementPlan>> { co_return ImprovementPlan{}; }, &host);
        auto* failed = new rank_standing_views::RankImprovementCard(50, 600, [](int) -> QCoro::Task<std::optional<ImprovementPlan>> { co_return std::nullopt; }, &host);
        host.show();
        QTest::qWait(20);
        QVERIFY(none->isHidden());
        QVERIFY(empty->isHidden());
        // No plan at all counts as a failure as well as a reason to hide, so failed() is checked
        // only for the loader that returns nullopt.
        QVERIFY(failed->isHidden() && failed->failed());
    }
};

// Q_OBJECT is used in a .cpp file here, so the generated moc code has to be included after the
// class definition, as the next line does.
REGISTER_TEST(RankStandingTest);
#include "rank_standing_test.moc"
