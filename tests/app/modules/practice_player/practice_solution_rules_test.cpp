/*
 * Checks, without a window or a server, the rules that turn a practice attempt's paper into what
 * its solution view shows. Small builders make questions, options and launches holding only the
 * fields a case needs, and each test passes them to a rule and compares the plain values that come
 * back. The path runs from route arguments to a launch, from the launch to its filtered questions,
 * and from those to the bundle, the option maps and the counts. Absent, empty and unmatched values
 * get as much attention as ordinary ones, since the rules tell them apart. The tests share no
 * state, so their order does not matter.
 */
#include <QTest>

#include "app/modules/practice_player/store/practice_solution_rules.h"
#include "tests/support/test_registry.h"

using namespace practice_solution_rules;

namespace {

// A question answered `chosen` (empty: unanswered) whose key is `key`, with a verdict when given.
test_data::TestData question(const QString& id, const QString& chosen, const QString& key, std::optional<bool> verdict = std::nullopt,
                             std::optional<qint64> number = std::nullopt) {
    test_data::TestData q;
    q.sId = id;
    // Null and empty differ here: QString() leaves the choice unset, while "" stores a choice that
    // is present but empty. Cases below rely on both forms, so testing isEmpty() instead would
    // merge them.
    if (!chosen.isNull()) q.selectedOption = chosen;
    if (!key.isNull()) q.correctOption = key;
    q.isCorrect = verdict;
    q.questionNumber = number;
    return q;
}

// The percentage stays text, as optionShares() has to parse it, and a title of std::nullopt is not
// the same as an empty one.
test_data::Options option(std::optional<QString> title, QString value, std::optional<QString> percentage = std::nullopt) {
    test_data::Options o;
    o.answerTitle = std::move(title);
    o.value = std::move(value);
    o.percentage = std::move(percentage);
    return o;
}

// Sets nothing but the paper's questions: with no verdict filter, title or attempt id, a test sees
// the defaults until it fills them in.
SolutionLaunch withQuestions(const QList<test_data::TestData>& list) {
    SolutionLaunch l;
    l.paper = TestExamPaperListModel{};
    l.paper->test = list;
    return l;
}

QStringList ids(const QList<test_data::TestData>& list) {
    QStringList out;
    // A question without an id adds an empty string instead of being dropped, so the list keeps
    // its length and a comparison still shows it.
    for (const test_data::TestData& q : list) out << q.sId.value_or(QString());
    return out;
}

}  // namespace

// How the practice solution screen picks, maps and counts its questions.
class PracticeSolutionRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The verdict filter: a question without a verdict is in neither list.
    void displayedQuestions_data() {
        // The filter has three states, so it travels as a QVariant: an invalid one means no
        // filter, which a bool column could not say.
        QTest::addColumn<QVariant>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << QVariant() << QStringList{"a", "b", "c"};
        QTest::newRow("right only") << QVariant(true) << QStringList{"a"};
        QTest::newRow("wrong only") << QVariant(false) << QStringList{"b"};
    }
    void displayedQuestions() {
        QFETCH(QVariant, filter);
        QFETCH(QStringList, expected);
        SolutionLaunch l = withQuestions({question("a", "A", "A", true), question("b", "C", "B", false), question("c", "", "A")});
        if (filter.isValid()) l.isCorrect = filter.toBool();
        QCOMPARE(ids(practice_solution_rules::displayedQuestions(l)), expected);
        // A launch with no paper at all gives an empty list.
        QVERIFY(practice_solution_rules::displayedQuestions(SolutionLaunch{}).isEmpty());
        // A filter that matches nothing gives an empty list too; it does not fall back to the
        // whole paper.
        SolutionLaunch none = withQuestions({question("a", "A", "B", false)});
        none.isCorrect = true;
        QVERIFY(practice_solution_rules::displayedQuestions(none).isEmpty());
    }

    // The route's values of the wrong kind count as absent; the bundle id falls back to the paper.
    void arguments() {
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("exam-1");
        paper.examName = QStringLiteral("Cardiology");
        paper.test = QList<test_data::TestData>{question("a", "", "A", std::nullopt, 4)};
        // "yes" is a string and 1 an int where a bool is expected, so both are dropped rather than
        // converted, while the int 4 is accepted for queNo.
        SolutionLaunch l = SolutionLaunch::fromArguments({{"testData", QVariant::fromValue(paper)}, {"userexamId", "ue-1"}, {"queNo", 4},
                                                          {"isCorrect", "yes"}, {"type", "topic"}, {"isPracticeExam", 1}});
        QCOMPARE(l.userExamId, QStringLiteral("ue-1"));
        QCOMPARE(l.queNo.value_or(-1), qint64(4));
        QVERIFY(!l.isCorrect);
        QVERIFY(!l.isPracticeExam);
        QCOMPARE(l.bundleId(), QStringLiteral("exam-1"));
        QCOMPARE(l.title(QStringLiteral("Test")), QStringLiteral("Cardiology"));
        // An id set on the launch wins over the paper's own "exam-1".
        l.id = QStringLiteral("given");
        QCOMPARE(l.bundleId(), QStringLiteral("given"));
        // With neither arguments nor a paper, title() returns the fallback passed in; above, the
        // exam name took precedence over "Test".
        QCOMPARE(SolutionLaunch::fromArguments({}).title(QStringLiteral("Review")), QStringLiteral("Review"));
    }

    // The start jump finds the numbered question; an absent number matches an absent one.
    void startJump_data() {
        QTest::addColumn<QVariant>("queNo");
        QTest::addColumn<int>("expected");
        // The result is a position in the list, not a question number: number 3 belongs to "b", at
        // index 1. No match gives -1.
        QTest::newRow("found") << QVariant(qint64(3)) << 1;
        QTest::newRow("missing") << QVariant(qint64(9)) << -1;
        // Only "c" has no number, so an absent queNo lands on index 2.
        QTest::newRow("absent matches unnumbered") << QVariant() << 2;
    }
    void startJump() {
        QFETCH(QVariant, queNo);
        QFETCH(int, expected);
        const QList<test_data::TestData> list{question("a", "", "A", std::nullopt, 1), question("b", "", "A", std::nullopt, 3),
                                              question("c", "", "A")};
        const std::optional<qint64> n = queNo.isValid() ? std::optional<qint64>(queNo.toLongLong()) : std::nullopt;
        QCOMPARE(practice_solution_rules::startJump(list, n), expected);
    }

    // Options: the title else the value (an empty title stays empty), the key marked by letter
    // first, shares only where the percentage reads.
    void optionMapping() {
        // The second option's title is QString(), which makes an optional that holds an empty
        // string. It therefore counts as a title and the value "x" is not used.
        const QList<test_data::Options> options{option(std::nullopt, "w", QStringLiteral("12.5 ")), option(QString(), "x", QStringLiteral("n/a")),
                                                option(QStringLiteral("Third"), "B")};
        const QList<Json> maps = practice_solution_rules::optionMaps(options, QStringLiteral("B"));
        QCOMPARE(maps[0]["text"].get<std::string>(), std::string("w"));
        QCOMPARE(maps[1]["text"].get<std::string>(), std::string(""));
        // Letters come from the position, so the third option is "C" although its value is "B".
        QCOMPARE(maps[2]["key"].get<std::string>(), std::string("C"));
        // "B" is the letter of the second option, which wins over the third option's value.
        QVERIFY(maps[1]["isCorrect"].get<bool>());
        QVERIFY(!maps[2]["isCorrect"].get<bool>());
        // "w" is no option's letter, so the key is matched by value and marks the first option.
        QVERIFY(practice_solution_rules::optionMaps(options, QStringLiteral("w"))[0]["isCorrect"].get<bool>());
        const QHash<QString, double> shares = practice_solution_rules::optionShares(options);
        // "12.5 " reads as 12.5 despite its trailing space; "n/a" and the missing percentage add
        // no entry, which leaves one share, under "A".
        QCOMPARE(shares.size(), 1);
        QCOMPARE(shares.value(QStringLiteral("A")), 12.5);
    }

    // The bundle: ids, title and attempt carried; an empty choice is no choice.
    void bundle() {
        SolutionLaunch l = withQuestions({question("a", "", "A"), question("b", "B", "B")});
        l.userExamId = QStringLiteral("ue-1");
        const SolutionReviewBundle b = practice_solution_rules::bundle(l, practice_solution_rules::displayedQuestions(l));
        QCOMPARE(b.questions.size(), 2);
        // The paper has no exam name, so the title is the default "Test".
        QCOMPARE(b.examTitle, QStringLiteral("Test"));
        QCOMPARE(b.userExamId, QStringLiteral("ue-1"));
        QVERIFY(!practice_solution_rules::rawQuestion(l.paper->test->at(0)).selectedOption);
        QCOMPARE(practice_solution_rules::rawQuestion(l.paper->test->at(1)).selectedOption.value_or(QString()), QStringLiteral("B"));
    }

    void metrics_data() {
        QTest::addColumn<QList<test_data::TestData>>("list");
        QTest::addColumn<QList<int>>("expected");  // correct, incorrect, attempted, unattempted
        QTest::newRow("empty") << QList<test_data::TestData>{} << QList<int>{0, 0, 0, 0};
        QTest::newRow("right, wrong, open") << QList<test_data::TestData>{question("a", "A", "A"), question("b", "C", "B"), question("c", QString(), "A")}
                                            << QList<int>{1, 1, 2, 1};
        // Only "d" has a choice equal to its key, so it must be the one correct answer expected
        // below: a choice counts even when the question is marked skipped. "e" and "f" make up the
        // one incorrect and the one unattempted.
        test_data::TestData skippedButChosen = question("d", "A", "A");
        skippedButChosen.skipped = true;
        QTest::newRow("skipped with a choice, empty choice, no key")
            << QList<test_data::TestData>{skippedButChosen, question("e", "", "A"), question("f", "B", QString())} << QList<int>{1, 1, 2, 1};
    }
    void metrics() {
        QFETCH(QList<test_data::TestData>, list);
        QFETCH(QList<int>, expected);
        const ExamMetrics m = calculateExamMetrics(list);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced list at its commas into several macro arguments.
        QCOMPARE((QList<int>{m.attemptedCorrect, m.attemptedIncorrect, m.totalAttempted, m.totalUnattempted}), expected);
        const QMap<QString, int> byName = m.toMap();
        // QMap returns its keys sorted, so this list has to be in alphabetical order, whatever
        // order toMap() inserts them in.
        QCOMPARE(byName.keys(), (QStringList{"attempted_correct", "attempted_incorrect", "total_attempted", "total_unattempted"}));
        QCOMPARE((QList<int>{byName["attempted_correct"], byName["attempted_incorrect"], byName["total_attempted"], byName["total_unattempted"]}),
                 expected);
    }

    // Next marks the end first and opens the summary after; Previous starts over.
    void frameSteps() {
        FrameSteps s;
        QVERIFY(s.atFirst && !s.atEnd);
        // The result of next() says whether to open the summary: false for the first step, true
        // for the second and for further ones, with no wrap back to the start.
        QVERIFY(!s.next());
        QVERIFY(!s.atFirst);
        QVERIFY(s.next());
        QVERIFY(s.next());
        // One step back from the end resets everything, so the next two calls again give false,
        // then true.
        s.previous();
        QVERIFY(s.atFirst && !s.atEnd);
        QVERIFY(!s.next());
        QVERIFY(s.next());
    }

    void summaryCounts() {
        const SummaryCounts none = SummaryCounts::from(std::nullopt);
        QCOMPARE(none.correct + none.incorrect + none.totalQuestions + none.unanswered + none.bookmarked, qint64(0));
        ReportPracticeCountModel m;
        m.correctAnswers = 7;
        m.incorrectAnswers = 2;
        m.notVisited = 1;
        m.totalQuestions = 10;
        const SummaryCounts c = SummaryCounts::from(m);
        // notVisited arrives as unanswered, and the bookmark count, not set yet, reads as 0.
        QCOMPARE((QList<qint64>{c.correct, c.incorrect, c.totalQuestions, c.unanswered, c.bookmarked}), (QList<qint64>{7, 2, 10, 1, 0}));
        m.bookmarkCount = 3;
        QCOMPARE(SummaryCounts::from(m).bookmarked, qint64(3));
    }

    void chosenOption() {
        test_data::TestData q = question("a", "", "A");
        q.options = QList<test_data::Options>{option(std::nullopt, "A"), option(std::nullopt, "B")};
        // The answer looked up is the argument; the question's own choice is empty here and plays
        // no part.
        QCOMPARE(chosenOptionOf(q, QStringLiteral("B")), 1);
        QCOMPARE(chosenOptionOf(q, QStringLiteral("Z")), -1);
        // This question has no options, so even a valid letter finds nothing and gives -1.
        QCOMPARE(chosenOptionOf(question("b", "", "A"), QStringLiteral("A")), -1);
    }
};

// The .moc include has to follow because the Q_OBJECT class is defined in a .cpp file; without it
// the class's meta-object code would be missing at link time.
REGISTER_TEST(PracticeSolutionRulesTest);
#include "practice_solution_rules_test.moc"
