/*
 * Checks the functions that turn related videos, notes and question ids into a RouteTarget, a
 * route name with its arguments, and those that word the rows. Time parsing is tested alone first,
 * then through the video target, where an unreadable time changes the arguments but not the row's
 * text. Route names and argument keys are compared as literal strings, so renaming one in the code
 * under test fails here.
 */
#include <QTest>

#include "app/modules/solutions/store/related_targets.h"
#include "tests/support/test_registry.h"

using namespace related_targets;

namespace {

// A null time gives a lecture with no matched moment. The parameter ends in an underscore because
// the bare word is a keyword from C++20 on.
RelatedVideo lecture(const char* time, const char* concept_ = "Right ventricle") {
    RelatedVideo v;
    v.id = QStringLiteral("vid-1");
    v.title = QStringLiteral("STEMI");
    v.videoUrl = QStringLiteral("http://127.0.0.1/media/video/sample.mp4");
    if (time) v.matchedTimestamps.append(MatchedTimestamp{QString::fromUtf8(time), QString::fromUtf8(concept_)});
    return v;
}

}  // namespace

// Where the related rows and the concept drill lead, and what the rows say.
class RelatedTargetsTest : public QObject {
    Q_OBJECT
private slots:
    void timestamps_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("seconds");  // -1: not a time
        // 12 × 60 + 40 = 760; with hours, as in the next row, 1 × 3600 + 2 × 60 + 3 = 3723.
        QTest::newRow("m:s") << "12:40" << 760;
        QTest::newRow("h:m:s") << "1:02:03" << 3723;
        QTest::newRow("padded") << " 00:02 " << 2;
        // Seconds above 59 are refused, not carried over: 1:75 does not become 135.
        QTest::newRow("seconds over 59") << "1:75" << -1;
        // A lone number is no time here, unlike in practice_solution_rows::timesSpent, where "45"
        // reads as 45 seconds.
        QTest::newRow("one part") << "40" << -1;
        QTest::newRow("four parts") << "1:2:3:4" << -1;
        QTest::newRow("words") << "intro" << -1;
        QTest::newRow("negative") << "-1:10" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void timestamps() {
        QFETCH(QString, time);
        QFETCH(int, seconds);
        QCOMPARE(timestampSeconds(time).value_or(-1), seconds);
    }

    // A lecture opens the player at the first moment of the concept when that moment reads as
    // a time, else from the start; the player gets the lecture's id and address.
    void videoTarget_data() {
        QTest::addColumn<QString>("time");  // empty: no matched moment
        QTest::addColumn<QString>("pauseTime");  // empty: not passed
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("a moment") << "12:40" << "760" << "Jump to 12:40 · Right ventricle";
        // The row still shows the moment as it was written, while the player gets no pauseTime and
        // starts from the beginning.
        QTest::newRow("an unreadable moment") << "intro" << "" << "Jump to intro · Right ventricle";
        QTest::newRow("no moment") << "" << "" << "Watch the lecture covering this topic";
    }
    void videoTarget() {
        QFETCH(QString, time);
        QFETCH(QString, pauseTime);
        // The bytes need a name of their own: constData() points into them, and they must live
        // until lecture() has copied the text.
        const QByteArray raw = time.toUtf8();
        const RelatedVideo v = lecture(time.isEmpty() ? nullptr : raw.constData());
        const RouteTarget target = video(v);
        QCOMPARE(target.route, QStringLiteral("videoplaydetail"));
        QCOMPARE(target.arguments.value(QStringLiteral("videoUrl")).toString(), v.videoUrl);
        QCOMPARE(target.arguments.value(QStringLiteral("titleId")).toString(), QStringLiteral("vid-1"));
        QCOMPARE(target.arguments.value(QStringLiteral("pauseTime")).toString(), pauseTime);
        // An absent key also reads as an empty string, so the comparison above cannot tell it from
        // an empty pauseTime. This one requires the key to be left out.
        QCOMPARE(target.arguments.contains(QStringLiteral("pauseTime")), !pauseTime.isEmpty());
        // QTEST takes the expected value from the named column of the current row, which is why
        // subtitle has no QFETCH.
        QTEST(videoSubtitle(v), "subtitle");
    }

    void noteTarget() {
        RelatedNote n;
        n.id = QStringLiteral("note-card-1");
        n.title = QStringLiteral("Cardiology notes");
        n.contentUrl = QStringLiteral("http://127.0.0.1/media/pdf/cardiology-notes.pdf");
        const RouteTarget target = note(n);
        QCOMPARE(target.route, QStringLiteral("notesreadview"));
        QCOMPARE(target.arguments.value(QStringLiteral("contentUrl")).toString(), n.contentUrl);
        QCOMPARE(target.arguments.value(QStringLiteral("title")).toString(), n.title);
        QCOMPARE(target.arguments.value(QStringLiteral("contentId")).toString(), n.id);
        QCOMPARE(target.arguments.value(QStringLiteral("isDownloaded")).toBool(), false);
    }

    // The practice set and the drill open the quick practice of the ids they have; blank ids
    // are dropped and no id at all opens nothing.
    void practiceSetTarget_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("sent");  // empty: no target
        QTest::newRow("ids") << QStringList{"q1", "q2"} << QStringList{"q1", "q2"};
        // Both an empty string and one made of spaces count as blank; the ids that remain keep
        // their order.
        QTest::newRow("blank ids dropped") << QStringList{"q1", " ", ""} << QStringList{"q1"};
        QTest::newRow("only blanks") << QStringList{"", " "} << QStringList{};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void practiceSetTarget() {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, sent);
        const std::optional<RouteTarget> target = practiceSet(ids);
        // A target exists exactly when at least one id is left, so a list of blanks behaves like
        // an empty one.
        QCOMPARE(target.has_value(), !sent.isEmpty());
        // Rows without a target end here, because the checks below dereference it.
        if (!target) return;
        QCOMPARE(target->route, QStringLiteral("brainquicklaunch"));
        QCOMPARE(target->arguments.value(QStringLiteral("preset")).toString(), QStringLiteral("similar_mcqs"));
        QCOMPARE(target->arguments.value(QStringLiteral("question_ids")).toStringList(), sent);
    }

    void practiceTexts_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("none attempted") << 5 << 0 << 0 << "Practice variants of this concept";
        // The total goes into the title and not into this line. With 0 attempted the counts give
        // way to an invitation.
        QTest::newRow("some attempted") << 5 << 3 << 2 << "You've attempted 3 · 2 correct";
    }
    void practiceTexts() {
        QFETCH(int, total);
        QFETCH(int, attempted);
        QFETCH(int, correct);
        // The members are filled by position, and the first three are all numbers: total,
        // attempted, correct. Swapping two would still compile.
        const SimilarMCQsResult similar{total, attempted, correct, {}};
        QCOMPARE(practiceTitle(similar), QStringLiteral("%1 similar MCQs in Q Bank").arg(total));
        QTEST(practiceSubtitle(similar), "subtitle");
    }

    // The section takes no space without a similar question, a note or a video.
    void content_data() {
        QTest::addColumn<int>("total");  // -1: no answer
        QTest::addColumn<int>("notes");  // -1: no answer
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing answered") << -1 << -1 << false;
        QTest::newRow("all empty") << 0 << 0 << false;
        QTest::newRow("only similar") << 5 << -1 << true;
        QTest::newRow("only a note") << -1 << 1 << true;
        QTest::newRow("a note, no similar") << 0 << 1 << true;
    }
    void content() {
        QFETCH(int, total);
        QFETCH(int, notes);
        std::optional<SimilarMCQsResult> similar;
        // The list in the last member stays empty even for a total of 5, so "only similar" is
        // shown on the strength of the count alone.
        if (total >= 0) similar = SimilarMCQsResult{total, 0, 0, {}};
        std::optional<RelatedContentResult> related;
        if (notes >= 0) {
            // A result holding no notes is an answer that came back empty, which differs from no
            // answer, although both keep the section hidden.
            related = RelatedContentResult();
            // The notes are blank on purpose: their presence counts, not what they hold.
            for (int i = 0; i < notes; ++i) related->notes.append(RelatedNote());
        }
        QTEST(hasContent(similar, related), "shown");
    }

    void tiers_data() {
        QTest::addColumn<QString>("tier");
        QTest::addColumn<QString>("text");  // empty: no chip
        QTest::addColumn<bool>("strongest");
        QTest::newRow("same concept") << "same_concept" << "Strongly related" << true;
        QTest::newRow("super concept") << "super_concept" << "Cross-topic" << false;
        // A known tier can go without a chip: "same_topic" ends just like an unknown one.
        QTest::newRow("same topic") << "same_topic" << "" << false;
        QTest::newRow("unknown") << "nearby" << "" << false;
    }
    void tiers() {
        QFETCH(QString, tier);
        QFETCH(QString, text);
        const std::optional<TierChip> chip = tierChip(tier);
        QCOMPARE(chip ? chip->text : QString(), text);
        // The strongest column is read only for rows with a chip; in the others its false is a
        // filler.
        if (chip) QTEST(chip->strongest, "strongest");
    }
};

REGISTER_TEST(RelatedTargetsTest);
#include "related_targets_test.moc"
