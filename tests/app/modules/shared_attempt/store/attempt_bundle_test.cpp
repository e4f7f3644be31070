/*
 * Feeds literal inputs to AttemptBundleBuilder and compares what comes back, with no window or
 * stored data set up first. Raw options enter as JSON and leave lettered; questions enter build
 * with a start index, and the finished bundle is asked for its current question and its counts. A
 * slot whose name has a _data twin runs once per row of that twin's table. The helpers at the top
 * make questions in a wanted answer state, so a test spells out just the fields it is about.
 */
#include <QTest>

#include "app/modules/shared_attempt/shared_attempt.h"
#include "tests/support/test_registry.h"

namespace {

// Null and empty are kept apart: a null `selected` leaves selectedOption unset, while "" is stored
// as a choice with an empty key. Both have to count as unanswered, so the tests need a way to
// build each.
AttemptQuestion answered(const QString& selected, std::optional<QString> correct = std::nullopt, bool marked = false) {
    AttemptQuestion q;
    if (!selected.isNull()) q.selectedOption = selected;
    q.correctOption = std::move(correct);
    q.markedForReview = marked;
    return q;
}

// Default questions, with no choice and no mark. A count of 0 gives the empty list that the "no
// questions" row needs.
QList<AttemptQuestion> blanks(int n) { return QList<AttemptQuestion>(n); }

}  // namespace

// The bundle builder: option lettering and shares, the start position, the question defaults and
// the derived answer state and counts the screen and its sheets read.
class AttemptBundleTest : public QObject {
    Q_OBJECT

private slots:
    void letteringOfRawOptions_data() {
        QTest::addColumn<QString>("raw");  // one raw option map as JSON, third in its list
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("image");
        // The lower-case b stays as given, and the position, which would give C, does not override
        // a key that is there.
        QTest::newRow("own key trimmed, case kept") << R"({"key":"  b ","text":"Aspirin"})" << "b" << "Aspirin" << "";
        QTest::newRow("missing key: letter of position") << R"({"text":"Heparin","image":"i.png"})" << "C" << "Heparin" << "i.png";
        QTest::newRow("blank key: letter of position") << R"({"key":"   "})" << "C" << "" << "";
        QTest::newRow("null key and text") << R"({"key":null,"text":null})" << "C" << "" << "";
        // A number counts as a given key and becomes text; treated as missing it would come out as
        // C.
        QTest::newRow("numeric key as text") << R"({"key":4})" << "4" << "" << "";
        // A bare string is not read for a key or a text. The entry still keeps its place in the
        // list and takes the letter of that place.
        QTest::newRow("not a map at all") << R"("C. Heparin")" << "C" << "" << "";
    }
    void letteringOfRawOptions() {
        QFETCH(QString, raw);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, image);
        // The two entries in front fix the position of the tested one: the empty object at index 1
        // becomes B, so a fallback at index 2 must be C. The size check below shows that a
        // malformed entry is kept, since dropping it would shift the letters after it.
        const QList<Json> options{Json{{"key", "A"}}, Json::object(), json_kit::parse(raw.toStdString())};
        const QList<AttemptOption> lettered = AttemptBundleBuilder::letterOptions(options);
        QCOMPARE(lettered.size(), 3);
        QCOMPARE(lettered.at(0).key, QStringLiteral("A"));
        QCOMPARE(lettered.at(1).key, QStringLiteral("B"));
        QCOMPARE(lettered.at(2).key, key);
        // QString compares null and empty as equal, so the "" cells accept either for text and
        // image.
        QCOMPARE(lettered.at(2).text, text);
        QCOMPARE(lettered.at(2).image, image);
    }

    void selectionShares_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("share");
        QTest::newRow("percentage wins") << R"({"percentage":37,"selectionPercentage":12})" << true << 37.0;
        QTest::newRow("older name as text") << R"({"selectionPercentage":"12.5"})" << true << 12.5;
        // Null counts as not given, so the older name is read. The next row differs: a value that
        // is there but unreadable ends the search with no share.
        QTest::newRow("null percentage falls back") << R"({"percentage":null,"selectionPercentage":8})" << true << 8.0;
        QTest::newRow("unreadable percentage: no fallback") << R"({"percentage":"n/a","selectionPercentage":12})" << false << 0.0;
        // Number parsers commonly accept this text and yield a NaN, so a parse that succeeds is
        // not enough to make a share.
        QTest::newRow("not-a-number text") << R"({"percentage":"NaN"})" << false << 0.0;
        QTest::newRow("a list is no share") << R"({"percentage":[37]})" << false << 0.0;
        QTest::newRow("none given") << R"({"text":"x"})" << false << 0.0;
        // Zero has to stay apart from absent, so readers test has_value() and not the number.
        QTest::newRow("zero is a share") << R"({"percentage":0})" << true << 0.0;
    }
    void selectionShares() {
        QFETCH(QString, raw);
        QFETCH(bool, present);
        QFETCH(double, share);
        // value(0) returns a default option when the list is empty, where at(0) would assert.
        const AttemptOption option = AttemptBundleBuilder::letterOptions({json_kit::parse(raw.toStdString())}).value(0);
        QCOMPARE(option.selectionPercentage.has_value(), present);
        // The 0.0 in the rows without a share is a filler and is not compared.
        if (present) QCOMPARE(*option.selectionPercentage, share);
    }

    void startIndexIsClamped_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("current");
        QTest::newRow("inside") << 10 << 4 << 4;
        QTest::newRow("zero is a real start") << 10 << 0 << 0;
        // Ten questions end at index 9, so a start of 12 lands there.
        QTest::newRow("past the end") << 10 << 12 << 9;
        QTest::newRow("negative") << 10 << -3 << 0;
        QTest::newRow("one question") << 1 << 5 << 0;
        // Clamping to count - 1 would give -1 here; the index has to stay 0.
        QTest::newRow("no questions") << 0 << 3 << 0;
    }
    void startIndexIsClamped() {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(int, current);
        const AttemptBundle bundle = AttemptBundleBuilder::build({}, start, "e1", "Cardio", AttemptMode::test, blanks(count),
                                                                 std::nullopt, std::nullopt, "ue-1");
        QCOMPARE(bundle.currentIndex, current);
        // An empty bundle and one at its first question both have currentIndex 0, so a null
        // current() is what tells them apart.
        QCOMPARE(bundle.current() != nullptr, count > 0);
    }

    // What build carries and what it leaves to the sectioned host.
    void buildCarriesItsValues() {
        // Starts at an index no question has, so finding 2 later proves that the bundle's hook
        // ran.
        int navigatedTo = -1;
        AttemptCallbacks hooks;
        hooks.onNavigate = [&](int i) { navigatedTo = i; };
        AttemptBundleBuilder::BundleOptions challenge;
        challenge.isChallengeMode = true;
        challenge.challengeSecondsPerQuestion = 20;
        challenge.customTestId = QStringLiteral("ct-9");
        challenge.difficultyMode = QStringLiteral("adaptive");
        // 600 and 900 differ so that swapping the remaining time and the limit would fail.
        const AttemptBundle bundle = AttemptBundleBuilder::build(hooks, 1, "e1", "Renal", AttemptMode::custom, blanks(3), 600,
                                                                 900, "ue-7", challenge);
        QCOMPARE(bundle.mode, AttemptMode::custom);
        QCOMPARE(bundle.examId, QStringLiteral("e1"));
        QCOMPARE(bundle.sessionId, QStringLiteral("ue-7"));
        QCOMPARE(bundle.title, QStringLiteral("Renal"));
        QCOMPARE(bundle.remainingSeconds, std::optional<int>(600));
        QCOMPARE(bundle.timeLimitSeconds, std::optional<int>(900));
        QVERIFY(bundle.isChallengeMode);
        QCOMPARE(bundle.challengeSecondsPerQuestion, 20);
        QCOMPARE(bundle.customTestId, std::optional<QString>("ct-9"));
        QCOMPARE(bundle.difficultyMode, QStringLiteral("adaptive"));
        // These have to hold no value at all; a stored 0 would fail here.
        QVERIFY(!bundle.sectionIndex && !bundle.sectionCount && !bundle.sectionLabel && !bundle.totalRemainingSeconds);
        bundle.callbacks.onNavigate(2);
        QCOMPARE(navigatedTo, 2);
        // Hooks the host did not set stay empty through build, so a caller has to test a hook
        // before calling it.
        QVERIFY(!bundle.callbacks.onToggleMark && !bundle.callbacks.onSubmit);

        // Leaves out the options argument, which brings in the defaults checked below: 30 seconds
        // per question and the fixed difficulty.
        const AttemptBundle plain = AttemptBundleBuilder::build({}, 0, "", "", AttemptMode::practice, blanks(1), {}, {}, "");
        QVERIFY(!plain.isChallengeMode);
        QCOMPARE(plain.challengeSecondsPerQuestion, 30);
        QVERIFY(!plain.customTestId);
        QCOMPARE(plain.difficultyMode, QStringLiteral("fixed"));
    }

    void questionDefaults() {
        AttemptQuestion fields;
        fields.id = QStringLiteral("q1");
        fields.questionText = QStringLiteral("Which drug?");
        fields.markedForReview = true;  // a host cannot start a question marked
        fields.isGuess = true;
        fields.bookmarked = true;
        // Neither raw option has a key, so the letters come from position by the same rule as
        // letterOptions. The mark and the guess are cleared while the bookmark passes through.
        const AttemptQuestion q = AttemptBundleBuilder::question(fields, {Json{{"text", "Aspirin"}}, Json{{"text", "Heparin"}}});
        QVERIFY(!q.markedForReview && !q.isGuess);
        QVERIFY(q.bookmarked);
        QVERIFY(q.explanationTables.isEmpty() && q.tags.isEmpty() && q.sourceTextbook.isEmpty());
        QVERIFY(!q.wordCount && !q.isImageBased);
        QCOMPARE(q.options.size(), 2);
        QCOMPARE(q.options.at(1).key, QStringLiteral("B"));
        QCOMPARE(q.displayText(), QStringLiteral("Which drug?"));
        // The plain text is still set, so this shows that the formatted text wins when both are
        // there.
        fields.questionTextFormatted = QStringLiteral("**Which** drug?");
        QCOMPARE(AttemptBundleBuilder::question(fields, {}).displayText(), QStringLiteral("**Which** drug?"));
    }

    void answerState_data() {
        QTest::addColumn<QString>("selected");  // null: absent
        QTest::addColumn<QString>("correct");   // null: absent
        QTest::addColumn<bool>("isAnswered");
        QTest::addColumn<int>("isCorrect");  // -1 undecided, 0 wrong, 1 right
        QTest::newRow("unanswered") << QString() << "A" << false << -1;
        // The choice is set but empty, so there is no verdict even though the correct key is
        // known.
        QTest::newRow("empty choice") << "" << "A" << false << -1;
        QTest::newRow("correct unknown") << "B" << QString() << true << -1;
        // An empty correct key counts as unknown; compared as a key it would make B wrong.
        QTest::newRow("correct empty") << "B" << "" << true << -1;
        QTest::newRow("right") << "B" << "B" << true << 1;
        // Lettering keeps the case of a given key, so b and B can be two different options.
        QTest::newRow("keys compare exactly") << "B" << "b" << true << 0;
        QTest::newRow("wrong") << "A" << "C" << true << 0;
    }
    void answerState() {
        QFETCH(QString, selected);
        QFETCH(QString, correct);
        QFETCH(bool, isAnswered);
        QFETCH(int, isCorrect);
        // A null cell becomes an absent key, while "" is passed on as a present but empty one.
        const AttemptQuestion q = answered(selected, correct.isNull() ? std::nullopt : std::optional<QString>(correct));
        QCOMPARE(q.isAnswered(), isAnswered);
        QCOMPARE(q.isCorrect().has_value(), isCorrect >= 0);
        if (isCorrect >= 0) QCOMPARE(*q.isCorrect(), isCorrect == 1);
    }

    void bundleCounts() {
        // Questions 0 to 3 are answered, which leaves 10 - 4 = 6 unanswered. The marks are on 1, 4
        // and 5, so a mark counts whether or not its question has an answer.
        QList<AttemptQuestion> questions = blanks(10);
        questions[0] = answered("A");
        questions[1] = answered("B", std::nullopt, true);
        questions[2] = answered("C");
        questions[3] = answered("D");
        questions[4] = answered(QString(), std::nullopt, true);
        questions[5] = answered("", std::nullopt, true);  // an empty choice is no answer
        const AttemptBundle bundle = AttemptBundleBuilder::build({}, 0, "e", "t", AttemptMode::test, questions, {}, {}, "");
        QCOMPARE(bundle.answeredCount(), 4);
        QCOMPARE(bundle.unansweredCount(), 6);
        QCOMPARE(bundle.markedForReviewCount(), 3);
    }

    void modeNames() {
        QCOMPARE(AttemptModeX::describe(AttemptMode::practice), QStringLiteral("AttemptMode.practice"));
        QCOMPARE(AttemptModeX::describe(AttemptMode::section), QStringLiteral("AttemptMode.section"));
    }
};

REGISTER_TEST(AttemptBundleTest);
#include "attempt_bundle_test.moc"
