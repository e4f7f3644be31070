/*
 * Checks the section_rules functions by calling them directly with small literal inputs and
 * comparing plain results. Table-driven slots take their rows from the function of the same name
 * ending in _data, and text columns use "-" or empty text where a value is absent. The progress
 * test joins two sources: section rows built through the model's JSON reader, and answer records
 * built by sectionAnswer, whose flags are themselves tested here.
 */
#include <QTest>

#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "tests/support/test_registry.h"

namespace {

// The counts are positional ints, so swapping two still compiles: 10, 5, 1, 2, 1, 1 means 10
// questions, 5 attempted, 1 marked, 2 attempted and marked, 1 guess, 1 skipped. Passing nullopt
// for questions leaves the key out, so the model has no count instead of a zero.
GetSectionListModel sectionRow(const char* id, const char* name, std::optional<int> questions, int attempted = 0,
                               int marked = 0, int attemptedMarked = 0, int guess = 0, int skipped = 0) {
    Json j{{"section_id", id}, {"section", name}, {"attempted", attempted}, {"marked_for_review", marked},
           {"attempted_marked_for_review", attemptedMarked}, {"guess", guess}, {"skipped", skipped}};
    if (questions) j["NumberOfQuestions"] = *questions;
    return GetSectionListModel::fromJson(j);
}

}  // namespace

// The arithmetic the section screens share: the time handed to the next section, the time a
// section took, the option an answer change replaced, and the progress kept with the session.
class SectionRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The result is the countdown plus one second, carried through seconds and minutes. Empty text
    // in the second column stands for no result.
    void handedOnTime_data() {
        QTest::addColumn<QString>("countdown");
        QTest::addColumn<QString>("handed");
        QTest::newRow("plain second") << "00:10:20" << "00:10:21";
        QTest::newRow("seconds carry") << "00:10:59" << "00:11:00";
        QTest::newRow("minutes carry") << "00:59:59" << "01:00:00";
        QTest::newRow("zero") << "00:00:00" << "00:00:01";
        QTest::newRow("unreadable") << "ten" << "";
    }
    void handedOnTime() {
        QFETCH(QString, countdown);
        QFETCH(QString, handed);
        QCOMPARE(section_rules::handedOnTime(countdown).value_or(QString()), handed);
    }

    // Used time is duration minus remaining: 20:00 less 12:30 gives 07:30. The hour part appears
    // once the result reaches an hour, as in 2:00:00 less 45:05. A missing duration gives "00:00",
    // but an unreadable countdown gives no result at all.
    void timeUsed_data() {
        QTest::addColumn<QString>("duration");  // "-": the section has none
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("used");
        QTest::newRow("minutes and seconds") << "00:20:00" << "00:12:30" << "07:30";
        QTest::newRow("an hour or more") << "02:00:00" << "00:45:05" << "01:14:55";
        QTest::newRow("no duration") << "-" << "00:05:00" << "00:00";
        QTest::newRow("never below zero") << "00:01:00" << "00:02:00" << "00:00";
        QTest::newRow("unreadable countdown") << "00:10:00" << "--" << "";
    }
    void timeUsed() {
        QFETCH(QString, duration);
        QFETCH(QString, remaining);
        QFETCH(QString, used);
        const std::optional<QString> d = duration == "-" ? std::nullopt : std::optional<QString>(duration);
        QCOMPARE(section_rules::timeUsed(d, remaining).value_or(QString()), used);
    }

    // When not leaving, a record decides: its old choice is sent if it is non-empty and differs
    // from the new one, and nothing is sent otherwise, even if the screen holds a value. Without a
    // record the held value passes through, as with D. When leaving, the held value is sent.
    void previousSelection_data() {
        QTest::addColumn<QString>("recorded");  // "-": no record yet
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("leaving");
        QTest::addColumn<QString>("held");  // what the screen holds, "-" none
        QTest::addColumn<QString>("sent");  // "-" none
        QTest::newRow("change of a recorded choice") << "A" << "C" << false << "-" << "A";
        QTest::newRow("same choice again") << "A" << "A" << false << "A" << "-";
        QTest::newRow("cleared choice names the old one") << "A" << "" << false << "-" << "A";
        QTest::newRow("first choice on a skipped record") << "" << "B" << false << "-" << "-";
        QTest::newRow("no record keeps what is held") << "-" << "B" << false << "D" << "D";
        QTest::newRow("leaving sends what is held") << "A" << "C" << true << "A" << "A";
    }
    void previousSelection() {
        QFETCH(QString, recorded);
        QFETCH(QString, selected);
        QFETCH(bool, leaving);
        QFETCH(QString, held);
        QFETCH(QString, sent);
        ExamAnsModel record;
        record.selectedOption = recorded;
        const auto opt = [](const QString& v) { return v == "-" ? std::nullopt : std::optional<QString>(v); };
        // A null pointer means no record exists, which differs from a record with an empty choice:
        // the first falls back to the held value, the second sends nothing.
        QCOMPARE(section_rules::previousSelection(recorded == "-" ? nullptr : &record, selected, leaving, opt(held)), opt(sent));
    }

    // The record a recording writes: each answer state sets exactly its own flag.
    void sectionAnswerStates_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("guess");
        QTest::addColumn<QString>("flags");  // attempted, attempted-marked, skipped, marked as 0/1
        QTest::addColumn<QString>("guessValue");
        QTest::newRow("attempted") << "B" << false << false << "1000" << "";
        QTest::newRow("attempted and marked") << "B" << true << false << "0100" << "";
        QTest::newRow("marked, nothing chosen") << "" << true << false << "0001" << "";
        QTest::newRow("skipped") << "" << false << false << "0010" << "";
        QTest::newRow("guess") << "C" << false << true << "0000" << "C";
    }
    void sectionAnswerStates() {
        QFETCH(QString, chosen);
        QFETCH(bool, marked);
        QFETCH(bool, guess);
        QFETCH(QString, flags);
        QFETCH(QString, guessValue);
        const ExamAnsModel r = section_rules::sectionAnswer({"ue", "q", chosen, marked, guess, "00:10:00", "00:00:12"});
        // The digits must follow the order given for the flags column: attempted, attempted and
        // marked, skipped, marked.
        const QString got = QString::number(int(r.attempted)) + QString::number(int(r.attemptedMarkedForReview)) +
                            QString::number(int(r.skipped)) + QString::number(int(r.markedForReview));
        QCOMPARE(got, flags);
        QCOMPARE(r.guess, guessValue);
        QCOMPARE(r.selectedOption, chosen);
        QCOMPARE(r.isSaved, false);
    }

    // Two finished sections (the server's counts) and three answers of the current one.
    void progressAcrossSections() {
        const QList<GetSectionListModel> server{sectionRow("s1", "Cardiology", 10, 5, 1, 2, 1, 1),
                                                sectionRow("s2", "Nephrology", 8, 3, 0, 0, 0, 4),
                                                sectionRow("s3", "Neurology", 8)};
        // These rows carry no answer counts, so the totals below have to come from the server rows
        // with the same id. The row with an empty id is left out of the completed ids, and its 2
        // questions do not enter the total.
        const QList<GetSectionListModel> finished{sectionRow("s1", "Cardiology", std::nullopt), sectionRow("s2", "Nephrology", 8),
                                                  sectionRow("", "Unnamed", 2)};
        QList<ExamAnsModel> answers{section_rules::sectionAnswer({"ue", "a", "A", true, false, "", ""}),
                                    section_rules::sectionAnswer({"ue", "b", "B", false, true, "", ""}),
                                    section_rules::sectionAnswer({"ue", "c", "", false, false, "", ""})};
        const SectionProgress p = section_rules::sectionProgress(finished, server[2], server, answers, 4);
        QCOMPARE(p.completedSectionIds, (QStringList{"s1", "s2"}));
        // Answered takes in attempted, attempted and marked, and guessed: 5 + 2 + 1 for s1, 3 for
        // s2, and answers a and b of the current section.
        QCOMPARE(p.cumulativeAnswered, qint64(8 + 3 + 2));
        // Marked adds both marked kinds, 1 + 2 for s1, so an attempted and marked answer counts
        // here as well as under answered.
        QCOMPARE(p.cumulativeMarked, qint64(3 + 0 + 1));
        QCOMPARE(p.cumulativeGuessed, qint64(1 + 0 + 1));
        QCOMPARE(p.cumulativeSkipped, qint64(1 + 4 + 1));
        // The sum runs over the server list, 10 + 8 + 8, and so includes the current section.
        QCOMPARE(p.totalQuestionsAcrossAllSections, qint64(26));
        QCOMPARE(p.currentSectionIndex, 2);
        QCOMPARE(p.currentSectionName, QStringLiteral("Section Neurology"));
        QCOMPARE(p.currentQuestionIndex, 4);
        // Summaries are looked up by section id, and answered follows the same sum as the running
        // total.
        const Json& s1 = p.completedSectionSummaries["s1"];
        QCOMPARE(s1["answered"].get<int>(), 8);
        QCOMPARE(s1["total"].get<int>(), 10);  // from the server's record when the finished one has none
        QCOMPARE(s1["timedOut"].get<bool>(), false);
        // A current section without a name still carries the prefix, and nothing after it.
        GetSectionListModel unnamed = server[2];
        unnamed.section.reset();
        QCOMPARE(section_rules::sectionProgress(finished, unnamed, server, answers, 4).currentSectionName, QStringLiteral("Section "));
    }

    // A limit needs three parts: 01:30:15 is 3600 + 1800 + 15. An unreadable part adds nothing, so
    // 01:xx:15 is 3600 + 15. Any other shape in these rows gives 0, meaning no limit, so "90:00"
    // is not read as minutes and seconds.
    void newSession_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("hours") << "01:30:15" << qint64(5415);
        QTest::newRow("unreadable part counts zero") << "01:xx:15" << qint64(3615);
        QTest::newRow("two parts: no limit") << "90:00" << qint64(0);
        QTest::newRow("no colon: no limit") << "5400" << qint64(0);
    }
    void newSession() {
        QFETCH(QString, duration);
        QFETCH(qint64, limit);
        const TestExamPaperListModel paper = TestExamPaperListModel::fromJson(
            Json{{"exam_name", "Sectional"}, {"category_id", "cat-1"}, {"time_duration", duration.toStdString()},
                 {"test", Json::array({Json{{"_id", "q1"}}, Json::object(), Json{{"_id", "q3"}}})}});
        const McqSessionState s = section_rules::newSectionSession(paper, QStringLiteral("ue9"), QStringLiteral("mock-1"));
        QCOMPARE(s.sessionId, QStringLiteral("ue9"));
        QCOMPARE(s.userExamId, std::optional<QString>(QStringLiteral("ue9")));
        QCOMPARE(s.sessionType, McqSessionType::mock);
        QCOMPARE(s.mockExamId, std::optional<QString>(QStringLiteral("mock-1")));
        QCOMPARE(s.examName, QStringLiteral("Sectional — Sections"));
        // The question without an id keeps its place as empty text, so positions in this list
        // still match the paper and the total stays 3.
        QCOMPARE(s.questionIds, (QStringList{"q1", "", "q3"}));
        QCOMPARE(s.totalQuestions, 3);
        QCOMPARE(s.totalTimeLimitSeconds, limit);
        QCOMPARE(s.categoryId, std::optional<QString>(QStringLiteral("cat-1")));
        // The session carries the paper as text. Finding the exam name in it is a spot check, and
        // the left operand guards against an absent value.
        QVERIFY(s.paperJson && s.paperJson->contains(QStringLiteral("Sectional")));
        QVERIFY(s.answers.isEmpty());
    }
};

REGISTER_TEST(SectionRulesTest);
#include "section_rules_test.moc"
