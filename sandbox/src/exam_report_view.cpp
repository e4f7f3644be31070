/*
 * Turns recorded attempts into the JSON of the report screen: one attempt in full, the leader of a
 * paper, two attempts side by side, a paper by section, and a student's run through a series. The
 * paths over a real attempt share the same rows, one per question the bank knows, and fold them
 * into topic tallies, while marks and ranks come from AttemptBook. A leader with no attempt of its
 * own has no such rows, so its per-question outcomes are generated from its totals. Nothing is
 * kept between calls: results are rebuilt from the book and bank passed in.
 */
#include "sandbox/src/exam_report_view.h"
#include "sandbox/src/strength_split.h"

#include "sandbox/src/predicted_rank.h"
#include "sandbox/src/cohort_standing.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "sandbox/src/answer_pace.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/question_cohort.h"

namespace sandbox {

namespace {

// Running counts for one group of questions: a topic, or a whole section in sections(). Not every
// field is filled on every path: topicTallies counts guesses but leaves the pace untouched, while
// sections() feeds the pace and leaves guessed at 0.
struct ReportViewTopicTally {
    QString name;
    int total = 0, correct = 0, incorrect = 0, skipped = 0, guessed = 0, seconds = 0;
    AnswerPace pace;
    // Skipped questions stay out of the divisor: 3 right, 1 wrong and 6 skipped give 75, not 30. A
    // group with no answers gives 0, the same as one answered all wrong, so a caller that must
    // tell them apart has to look at correct + incorrect.
    double accuracy() const { return correct + incorrect ? correct * 100.0 / (correct + incorrect) : 0.0; }
};

// One question as the attempt left it. Exactly one of the three flags holds, and the defaults
// describe a question without an answer record: skipped, with no time spent.
struct QuestionRow {
    QString id, displayId, topic, text;
    int seconds = 0;
    bool correct = false, incorrect = false, skipped = true;
};

// Builds the rows that the topic tallies, paces and question times are worked out from, in the
// order AttemptBook gives the question ids. An id the bank does not know is dropped, so there can
// be fewer rows than ids.
std::vector<QuestionRow> reportViewQuestionRows(const AttemptBook::UserExam& ue, const ContentBank& content) {
    std::vector<QuestionRow> rows;
    for (const QString& id : AttemptBook::questionIds(ue, content)) {
        const Json* q = content.question(id);
        if (!q) continue;
        QuestionRow row{id, textOf(*q, "mcq_display_id"), textOf(*q, "topicName"), textOf(*q, "question_text")};
        if (const auto it = ue.answers.constFind(id); it != ue.answers.constEnd()) {
            // Time is taken from the record even when no option was chosen, so a skipped question
            // can still add seconds to its topic.
            row.seconds = AttemptBook::seconds(it->timePerQuestion);
            const bool answered = !it->selected.isEmpty();
            // The check on answered comes first so that a blank answer can't match a question
            // whose correct_option is missing.
            row.correct = answered && it->selected == textOf(*q, "correct_option");
            row.incorrect = answered && !row.correct;
            row.skipped = !answered;
        }
        rows.push_back(row);
    }
    return rows;
}

// The attempt's time per answered question, over the same rows its report shows.
int answeredPace(const std::vector<QuestionRow>& rows) {
    AnswerPace pace;
    // Skipped rows are passed on too, flagged as unanswered, so that AnswerPace decides what
    // counts towards the average.
    for (const QuestionRow& row : rows) pace.add(row.seconds, !row.skipped);
    return pace.average();
}

// Groups rows by topic name, in order of first appearance on the paper. The name is the key, so
// two topics with the same name share one tally.
std::vector<ReportViewTopicTally> topicTallies(const AttemptBook::UserExam& ue, const std::vector<QuestionRow>& rows) {
    std::vector<ReportViewTopicTally> topics;
    for (const QuestionRow& row : rows) {
        auto t = std::find_if(topics.begin(), topics.end(), [&](const ReportViewTopicTally& x) { return x.name == row.topic; });
        // The iterator is taken anew from insert, because growing the vector may move its elements
        // and leave the old one dangling.
        if (t == topics.end()) t = topics.insert(topics.end(), ReportViewTopicTally{row.topic});
        ++t->total;
        t->correct += row.correct;
        t->incorrect += row.incorrect;
        t->skipped += row.skipped;
        t->seconds += row.seconds;
        // The row carries no guess mark, so it is read from the attempt's own record. It counts
        // whether the guess turned out right, wrong or blank.
        if (const auto it = ue.answers.constFind(row.id); it != ue.answers.constEnd() && !it->guess.isEmpty()) ++t->guessed;
    }
    return topics;
}

// The percentage goes out as text with two decimals, so 2 right of 3 answered reads 66.67.
Json accuracyRow(const ReportViewTopicTally& t) {
    return Json{{"topicName", t.name.toStdString()}, {"correctAnswers", t.correct}, {"incorrectAnswers", t.incorrect},
                {"accuracyPercentage", QString::number(t.accuracy(), 'f', 2).toStdString()}};
}


// True while the paper's declaration time is still ahead. An unknown paper, or a time that is
// missing or can't be parsed, counts as not pending. The comparison is between instants, so a time
// with its own offset compares correctly with UTC now.
bool resultsPending(const Json* exam) {
    if (!exam) return false;
    const QDateTime at = QDateTime::fromString(textOf(*exam, "declarationTime"), Qt::ISODateWithMs);
    return at.isValid() && at > QDateTime::currentDateTimeUtc();
}

// The seeded cohort keeps only totals, so the leader's per-question outcomes are drawn from them
// the same way every time: questions ordered by a stable hash, the first ones right, the next
// ones wrong, the rest left blank; the time spread over the answered ones.
void addCohortLeaderQuestions(Json& out, const ContentBank& content, const Json& exam, int correct, int incorrect, int seconds) {
    const QStringList ids = content.questionIds(exam);
    QStringList order = ids;
    // Stable, so questions with equal hash values keep their paper order and the result repeats
    // exactly from call to call.
    std::stable_sort(order.begin(), order.end(), [](const QString& a, const QString& b) {
        return question_cohort::spread(a + QStringLiteral("|leader"), 100000) < question_cohort::spread(b + QStringLiteral("|leader"), 100000);
    });
    std::map<QString, int> outcome;  // 1 right, -1 wrong, 0 blank
    // With 2 right and 1 wrong on a paper of 5, positions 0 and 1 of the shuffled order are right,
    // position 2 is wrong, and 3 and 4 are blank.
    for (int i = 0; i < order.size(); ++i) outcome[order[i]] = i < correct ? 1 : i < correct + incorrect ? -1 : 0;
    const int answered = std::max(1, correct + incorrect);
    Json times = Json::array();
    std::vector<ReportViewTopicTally> topics;
    int number = 0;
    // Goes through the paper's own order, not the shuffled one, so question numbers match the
    // paper. A question the bank does not know still gets a row, with an empty topic, which keeps
    // the numbering unbroken.
    for (const QString& id : ids) {
        const Json* q = content.question(id);
        const QString topic = q ? textOf(*q, "topicName") : QString();
        const int o = outcome[id];
        // Whole seconds per answer: 100 seconds over 3 answers give 33 each, so the question times
        // can add up to slightly less than the total.
        const int spent = o != 0 ? seconds / answered : 0;
        times.push_back({{"question_number", ++number}, {"topicName", topic.toStdString()},
                         {"timePerQuestion", AttemptBook::hms(spent).toStdString()}, {"correct", o == 1}, {"incorrect", o == -1},
                         {"skipped", o == 0}});
        auto t = std::find_if(topics.begin(), topics.end(), [&](const ReportViewTopicTally& x) { return x.name == topic; });
        if (t == topics.end()) t = topics.insert(topics.end(), ReportViewTopicTally{topic});
        ++t->total;
        t->correct += o == 1;
        t->incorrect += o == -1;
        t->skipped += o == 0;
        t->seconds += spent;
    }
    Json topicRows = Json::array();
    for (const ReportViewTopicTally& t : topics)
        topicRows.push_back({{"topicName", t.name.toStdString()}, {"correctAnswers", t.correct}, {"incorrectAnswers", t.incorrect},
                             {"skippedAnswers", t.skipped}, {"totalQuestions", t.total}, {"totalTime", AttemptBook::hms(t.seconds).toStdString()}});
    out["timeAnalytics"] = times;
    out["topicNameReport"] = topicRows;
}

}  // namespace

// Only the marks and the full marks enter the prediction, so two attempts with equal scores get
// the same range for a given field size.
QString ExamReportView::predictedRange(const AttemptBook::Score& s, double fieldSize) {
    return PredictedRank::range(PredictedRank::onNationalPaper(s.marks, s.maxMarks), fieldSize);
}

// Starts from the attempt's basic report and then adds to it or overwrites it, so the assignments
// at the end must stay after the call to ExamViews::report. Topics, best and worst lists and
// question times all come from one set of rows and so agree with each other.
Json ExamReportView::analysis(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content) {
    const Json* exam = content.exam(ue.examId);
    Json report = ExamViews::report(book, ue, content);
    const AttemptBook::Score s = book.score(ue, content);
    const auto [rank, candidates] = book.rankOf(ue, s, content);
    const std::vector<QuestionRow> rows = reportViewQuestionRows(ue, content);
    std::vector<ReportViewTopicTally> topics = topicTallies(ue, rows);

    Json topicRows = Json::array();
    for (const ReportViewTopicTally& t : topics)
        topicRows.push_back({{"topicName", t.name.toStdString()}, {"correctAnswers", t.correct}, {"incorrectAnswers", t.incorrect},
                             {"skippedAnswers", t.skipped}, {"guessedAnswers", t.guessed}, {"totalQuestions", t.total},
                             {"totalTime", AttemptBook::hms(t.seconds).toStdString()}});
    // Topics without an answer are left out here, since their accuracy of 0 would otherwise push
    // them into the worst list.
    std::vector<ReportViewTopicTally> attempted;
    for (const ReportViewTopicTally& t : topics)
        if (t.correct + t.incorrect > 0) attempted.push_back(t);
    // Best accuracy first; topics with equal accuracy keep the order in which the paper introduces
    // them.
    std::stable_sort(attempted.begin(), attempted.end(), [](const ReportViewTopicTally& a, const ReportViewTopicTally& b) { return a.accuracy() > b.accuracy(); });
    Json best = Json::array(), worst = Json::array();
    const int n = int(attempted.size());
    // The second argument tells whether the middle topic of an odd count is at least half right: 3
    // right and 3 wrong pass, as 6 >= 6. The parity test must come first, because with no topics n
    // is 0 and reading the middle element would run past the end.
    const StrengthSplit split = StrengthSplit::of(n, n % 2 == 0 || 2 * attempted[n / 2].correct >= attempted[n / 2].correct + attempted[n / 2].incorrect);
    for (int i = 0; i < split.strong; ++i) best.push_back(accuracyRow(attempted[i]));
    // Taken from the end of the sorted list, so the weakest topic comes first. The indexes are not
    // checked, so neither count of the split may exceed n.
    for (int i = 0; i < split.weak; ++i) worst.push_back(accuracyRow(attempted[n - 1 - i]));

    Json times = Json::array();
    int number = 0;
    for (const QuestionRow& row : rows)
        times.push_back({{"question_number", ++number}, {"mcq_display_id", row.displayId.toStdString()},
                         {"topicName", row.topic.toStdString()}, {"question_text", row.text.toStdString()},
                         {"timePerQuestion", AttemptBook::hms(row.seconds).toStdString()}, {"correct", row.correct},
                         {"incorrect", row.incorrect}, {"skipped", row.skipped}});

    // Replaces the unrounded marks of the basic report with whole numbers. The cast cuts towards
    // zero, so 10.75 becomes 10 and -1.5 becomes -1.
    report["mymark"] = static_cast<int>(s.marks);
    report["mark"] = static_cast<int>(s.maxMarks);
    // Overwrites the value the basic report took from the exam's stored flag with one worked out
    // from the clock.
    report["isDeclaration"] = resultsPending(exam);
    report["topicNameReport"] = topicRows;
    report["topThreeCorrect"] = best;
    report["lastThreeIncorrect"] = worst;
    report["timeAnalytics"] = times;
    report["totalTime"] = AttemptBook::hms(s.seconds).toStdString();
    report["raw_mark"] = static_cast<int>(s.marks);
    report["raw_total_marks"] = static_cast<int>(s.maxMarks);
    report["extrapolation_basis"] = 600;
    report["extrapolated"] = false;
    // A paper known to the bank counts as a mock unless its kind is "test", so a paper with no
    // kind at all is one too. An attempt whose paper is unknown is not.
    const bool mock = exam && textOf(*exam, "kind") != QLatin1String("test");
    report["is_neet_ss"] = mock;
    report["is_inisset"] = false;
    for (const auto& [key, field] : kNationalFields) report[key] = predictedRange(s, field).toStdString();
    return report;
}

// A leader with an attempt id gets the full analysis of that attempt. Any other leader gets a
// report built from its totals, with the question and topic lists filled in afterwards.
Json ExamReportView::rankOne(const AttemptBook& book, const QString& examId, const ContentBank& content) {
    const Json* exam = content.exam(examId);
    if (!exam) return Json();
    // The leader of the paper's one field: the rank 1 of every merit list and leaderboard.
    const std::vector<CohortStanding::Entrant> field = CohortStanding::field(book, examId, content);
    // Points into the field vector, which must therefore stay alive and unchanged for as long as
    // leader is used.
    const CohortStanding::Entrant* leader = field.empty() ? nullptr : &field.front();
    // If the id matches none of the submitted attempts, the loop ends without returning and the
    // leader's totals are used below.
    if (leader && !leader->attemptId.isEmpty())
        for (const auto* ue : book.submittedOf(examId))
            if (ue->id == leader->attemptId) return analysis(book, *ue, content);
    // Without a leader the figures describe an untouched paper: no marks, no time, and every
    // question skipped.
    const int questions = static_cast<int>(content.questionIds(*exam).size());
    const int correct = leader ? leader->correct : 0;
    const int incorrect = leader ? leader->incorrect : 0;
    const int skipped = leader ? leader->skipped : questions;
    const int seconds = leader ? leader->seconds : 0;
    const int marks = leader ? static_cast<int>(leader->marks) : 0;
    // A paper that sets no marks per question counts 4 each, so 200 questions make 800.
    const int maxMarks = questions * exam->value("marks_awarded", 4);
    const int attempted = correct + incorrect;
    Json out{{"category_name", exam->value("exam_name", "")},
                {"userRank", 1},
                {"mymark", marks},
                {"mark", maxMarks},
                {"Question", questions},
                {"correctAnswers", correct},
                {"incorrectAnswers", incorrect},
                {"skippedAnswers", skipped},
                {"Attemptquetion", attempted},
                {"accuracyPercentage", ExamViews::percent(correct, attempted).toStdString()},
                {"percentage", ExamViews::percent(marks, maxMarks).toStdString()},
                {"totalTime", AttemptBook::hms(seconds).toStdString()},
                {"Time", AttemptBook::hms(seconds).toStdString()},
                {"TimeOnQuestion", AttemptBook::hms(questions ? seconds / questions : 0).toStdString()},
                {"guessedAnswersCount", 0},
                {"correctGuessCount", 0},
                {"wrongGuessCount", 0},
                {"isDeclaration", resultsPending(exam)},
                {"declarationTime", exam->value("declarationTime", "")}};
    // Given the same counts and seconds as the totals above, so that the question list and the
    // headline figures tell one story.
    addCohortLeaderQuestions(out, content, *exam, correct, incorrect, seconds);
    return out;
}

Json ExamReportView::compare(const AttemptBook& book, const AttemptBook::UserExam& a, const AttemptBook::UserExam& b,
                             const ContentBank& content) {
    struct Side {
        Json figures;
        std::map<QString, double> topics;
        double scorePct = 0;
        int avg = 0;
    };
    // Works out one attempt's figures. Both attempts go through it, so their scores are rounded
    // and their paces averaged alike before being subtracted.
    const auto side = [&](const AttemptBook::UserExam& ue) {
        const AttemptBook::Score s = book.score(ue, content);
        Side out;
        // Rounds to one decimal: 437 of 800 marks gives 546.25, then 546, then 54.6. Full marks of
        // 0 give 0 instead of a division by zero.
        out.scorePct = s.maxMarks > 0 ? std::round(s.marks * 1000.0 / s.maxMarks) / 10.0 : 0.0;
        out.avg = answeredPace(reportViewQuestionRows(ue, content));
        out.figures = {{"score_pct", out.scorePct}, {"score", static_cast<int>(s.marks)}, {"rank", book.rankOf(ue, s, content).first},
                       {"total_time_seconds", s.seconds}, {"avg_time_per_q", out.avg}};
        for (const ReportViewTopicTally& t : topicTallies(ue, reportViewQuestionRows(ue, content))) out.topics[t.name] = t.accuracy();
        return out;
    };
    const Side sa = side(a), sb = side(b);
    std::vector<std::pair<QString, double>> moves;
    // A topic found in just one of the two attempts has nothing to be compared with and is left
    // out. A topic both papers contain takes part even if one attempt left it blank, with an
    // accuracy of 0 on that side.
    for (const auto& [topic, accB] : sb.topics) {
        const auto it = sa.topics.find(topic);
        if (it != sa.topics.end()) moves.emplace_back(topic, std::round((accB - it->second) * 10.0) / 10.0);
    }
    // Sorted by size regardless of direction, so a fall of 20 points comes before a rise of 10.
    // Equal moves stay in name order, which they have from the map.
    std::stable_sort(moves.begin(), moves.end(), [](const auto& x, const auto& y) { return std::abs(x.second) > std::abs(y.second); });
    Json topicDeltas = Json::array();
    for (const auto& [topic, delta] : moves) topicDeltas.push_back({{"topic", topic.toStdString()}, {"delta_pct", delta}});
    // The differences are B minus A, so a positive score change is a gain and a positive pace
    // change means more time per question. The score change is rounded again because subtracting
    // two rounded doubles can leave a tiny remainder.
    return Json{{"ok", true},
                {"a", sa.figures},
                {"b", sb.figures},
                {"deltas", {{"score_pct", std::round((sb.scorePct - sa.scorePct) * 10.0) / 10.0}, {"avg_time_per_q", sb.avg - sa.avg}}},
                {"topic_deltas", topicDeltas}};
}

// Regroups the attempt's rows by the sections the paper lists, and keeps the extremes as it goes.
// An unknown paper, or one without sections, gives empty rows, an empty summary and the mode
// "flat".
Json ExamReportView::sections(const AttemptBook::UserExam& ue, const ContentBank& content) {
    const Json* exam = content.exam(ue.examId);
    std::map<QString, QuestionRow> byId;
    for (const QuestionRow& row : reportViewQuestionRows(ue, content)) byId[row.id] = row;
    Json rows = Json::array();
    Json summary = Json::object();
    // Both starting values lie outside 0 to 100, so the first section sets best and worst at once.
    double best = -1, worst = 101;
    int costliest = 0;
    for (const auto& sec : exam ? exam->value("sections", Json::array()) : Json::array()) {
        std::vector<QuestionRow> mine;
        // Question ids that have no row in the attempt are passed over, so a section's total
        // counts the questions found, not the ids listed.
        for (const auto& id : sec.value("question_ids", Json::array()))
            if (const auto it = byId.find(QString::fromStdString(id.get<std::string>())); it != byId.end()) mine.push_back(it->second);
        ReportViewTopicTally total{textOf(sec, "section")};
        std::vector<ReportViewTopicTally> topics;
        // One function fills both the section total and its topics, so the topic counts add up to
        // the section's.
        const auto tally = [](ReportViewTopicTally& t, const QuestionRow& row) {
            ++t.total;
            t.correct += row.correct;
            t.incorrect += row.incorrect;
            t.skipped += row.skipped;
            t.seconds += row.seconds;
            t.pace.add(row.seconds, !row.skipped);
        };
        for (const QuestionRow& row : mine) {
            tally(total, row);
            auto it = std::find_if(topics.begin(), topics.end(), [&](const ReportViewTopicTally& x) { return x.name == row.topic; });
            if (it == topics.end()) it = topics.insert(topics.end(), ReportViewTopicTally{row.topic});
            tally(*it, row);
        }
        Json topicRows = Json::array();
        for (const ReportViewTopicTally& t : topics)
            topicRows.push_back({{"topic", t.name.toStdString()}, {"total", t.total}, {"correct", t.correct}, {"wrong", t.incorrect},
                                 {"skipped", t.skipped}, {"accuracy_pct", std::round(t.accuracy() * 10.0) / 10.0}});
        const double acc = std::round(total.accuracy() * 10.0) / 10.0;
        rows.push_back({{"section_id", textOf(sec, "_id").toStdString()}, {"section_name", total.name.toStdString()},
                        {"total_questions", total.total}, {"correct", total.correct}, {"wrong", total.incorrect}, {"skipped", total.skipped},
                        {"guessed", 0}, {"accuracy_pct", acc}, {"time_seconds", total.seconds},
                        {"avg_time_per_q", total.pace.average()}, {"topic_breakdown", topicRows}});
        // The strict comparisons let the earlier section win a tie, and a paper with one section
        // names it both best and worst. A section with no answers takes part with an accuracy of
        // 0.
        if (acc > best) best = acc, summary["best_section"] = total.name.toStdString(), summary["best_accuracy_pct"] = acc;
        if (acc < worst) worst = acc, summary["worst_section"] = total.name.toStdString(), summary["worst_accuracy_pct"] = acc;
        // Starting from 0 means that a paper without wrong answers has no costliest section, and
        // both of its summary keys are then absent.
        if (total.incorrect > costliest)
            costliest = total.incorrect, summary["costliest_section"] = total.name.toStdString(), summary["costliest_wrong"] = total.incorrect;
    }
    return Json{{"ok", true}, {"mode", rows.empty() ? "flat" : "sectioned"}, {"sections", rows}, {"summary", summary}};
}

// Gathers the student's handed-in, non-practice attempts at the series' mocks, then reads trends
// from their order in time. Retakes stay separate points in every trend.
Json ExamReportView::seriesAttempts(const AttemptBook& book, const QString& userId, const QString& seriesId,
                                    const ContentBank& content) {
    std::vector<const AttemptBook::UserExam*> mine;
    int mocksInSeries = 0;
    for (const auto& exam : content.exams()) {
        if (textOf(exam, "category_id") != seriesId || textOf(exam, "kind") == QLatin1String("test")) continue;
        // Counted before looking for attempts, so the number available includes mocks the student
        // has not taken.
        ++mocksInSeries;
        for (const auto* ue : book.ofUser(userId, textOf(exam, "_id")))
            if (ue->submitted && !ue->practice) mine.push_back(ue);
    }
    // The trends below take the first element as the earliest attempt and the last as the latest,
    // so this sort must come before the series are filled.
    std::stable_sort(mine.begin(), mine.end(), [](auto* a, auto* b) { return a->submittedAt < b->submittedAt; });

    Json attempts = Json::array(), scorePct = Json::array(), accuracyPct = Json::array(), ranks = Json::array(),
         avgTimes = Json::array();
    std::map<std::string, std::vector<double>> topicSeries;  // topic -> accuracy per attempt that had it
    std::set<QString> examsTaken;
    for (const auto* ue : mine) {
        const Json* exam = content.exam(ue->examId);
        const AttemptBook::Score s = book.score(*ue, content);
        const int rank = book.rankOf(*ue, s, content).first;
        const double pctScore = s.maxMarks > 0 ? std::round(s.marks * 1000.0 / s.maxMarks) / 10.0 : 0.0;
        const double pctAccuracy = s.attempted ? std::round(s.correct * 1000.0 / s.attempted) / 10.0 : 0.0;
        const int avgTime = answeredPace(reportViewQuestionRows(*ue, content));
        Json breakdown = Json::array();
        for (const ReportViewTopicTally& t : topicTallies(*ue, reportViewQuestionRows(*ue, content))) {
            const double acc = std::round(t.accuracy() * 10.0) / 10.0;
            breakdown.push_back({{"topic", t.name.toStdString()}, {"correct", t.correct}, {"wrong", t.incorrect},
                                 {"total", t.total}, {"accuracy_pct", acc}});
            // Attempts are visited oldest first, so each topic's series is in time order too. A
            // topic that was on the paper but left blank adds a 0.
            topicSeries[t.name.toStdString()].push_back(acc);
        }
        // A set, so two attempts at the same mock count as one mock taken.
        examsTaken.insert(ue->examId);
        attempts.push_back({{"exam_id", ue->examId.toStdString()}, {"user_exam_id", ue->id.toStdString()},
                            {"exam_name", exam ? exam->value("exam_name", "") : ""}, {"score", static_cast<int>(s.marks)},
                            {"max_score", static_cast<int>(s.maxMarks)}, {"accuracy_pct", pctAccuracy},
                            {"score_pct", pctScore}, {"rank", rank}, {"avg_time_per_q", avgTime},
                            {"counts", {{"correct", s.correct}, {"wrong", s.incorrect}, {"skipped", s.skipped},
                                        {"guessed", s.guessed}, {"total", s.questions}}},
                            {"topic_breakdown", breakdown}});
        scorePct.push_back(pctScore);
        accuracyPct.push_back(pctAccuracy);
        ranks.push_back(rank);
        avgTimes.push_back(avgTime);
    }
    // The server's simple projection: the mean change per mock carried forward.
    double improvement = 0.0, last = 0.0;
    // Scores of 40, 46 and 52 give (52 - 40) / 2 = 6 points per mock. Scores in between don't
    // affect the result, and with fewer than two attempts the change stays 0.
    if (scorePct.size() > 1)
        improvement = (scorePct.back().get<double>() - scorePct.front().get<double>()) / static_cast<double>(scorePct.size() - 1);
    if (!scorePct.empty()) last = scorePct.back().get<double>();
    // From a last score of 52 and a gain of 6, one step gives 58, and the seven steps from the
    // third attempt to the tenth give 94. The clamp keeps a steep trend within 0 to 100. From the
    // tenth attempt on, the second projection takes no steps and repeats the last score.
    const auto project = [&](double steps) { return std::clamp(std::round((last + improvement * steps) * 10.0) / 10.0, 0.0, 100.0); };

    Json improving = Json::array(), stagnant = Json::array(), declining = Json::array(), patterns = Json::array();
    for (const auto& [topic, series] : topicSeries) {
        // Compares the latest accuracy with the earliest. A topic seen in a single attempt has no
        // change and so lands among the stagnant ones.
        const double delta = series.size() > 1 ? std::round((series.back() - series.front()) * 10.0) / 10.0 : 0.0;
        // Both limits are inclusive: 55 to 60 is improving and 55 to 50 declining, while 55 to 51
        // stays stagnant.
        Json row{{"topic", topic}, {"series", series}, {"delta_pct", delta}};
        (delta >= 5 ? improving : delta <= -5 ? declining : stagnant).push_back(row);
        int weak = 0;
        double sum = 0;
        for (double acc : series) weak += acc < 50.0, sum += acc;
        // Two attempts under 50 make a pattern, and they need not be consecutive. The average
        // covers the whole series, not the weak attempts alone: 40, 45 and 80 give 2 affected
        // mocks and an average of 55.
        if (weak >= 2)
            patterns.push_back({{"pattern", topic}, {"affected_mocks", weak}, {"avg_accuracy_pct", std::round(sum * 10.0 / series.size()) / 10.0},
                                {"hint", "Revise " + topic + " before the next mock: it stayed below 50% in " + std::to_string(weak) + " mocks."}});
    }
    // The improvement is rounded just for display; the projections work from the unrounded value,
    // so they can differ slightly from a sum done with the displayed one.
    return Json{{"ok", true},
                {"series", {{"total_mocks_available", mocksInSeries}, {"mocks_taken", static_cast<int>(examsTaken.size())}}},
                {"attempts", attempts},
                {"trends", {{"score_pct_series", scorePct}, {"accuracy_pct_series", accuracyPct}, {"rank_series", ranks},
                            {"avg_time_series", avgTimes}, {"improvement_pct_per_mock", std::round(improvement * 10.0) / 10.0},
                            {"projected_next_score_pct", project(1)},
                            {"projected_m10_score_pct", project(std::max<double>(0, 10.0 - static_cast<double>(scorePct.size())))}}},
                {"topic_trends", {{"improving", improving}, {"stagnant", stagnant}, {"declining", declining}}},
                {"cross_mock_patterns", patterns},
                {"section_trends", Json::array()}};
}

}  // namespace sandbox
