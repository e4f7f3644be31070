/*
 * Turns one stored attempt into a JSON report and a short paragraph of advice. The constructor
 * scores the attempt once, then walks the paper to build one row per question and one tally per
 * topic. The const methods after it read that score, those rows and those tallies, and none of
 * them changes anything, so they can run in any order. Comparisons with other attempts go back to
 * the attempt book, which has to stay alive with the attempt and the content bank. The JSON
 * builder gathers the sections into one object, while the written summary draws on the same score
 * and topic order.
 */
#include "sandbox/src/attempt_analysis.h"

#include <algorithm>
#include <cmath>

#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/text_conversions.h"

namespace sandbox {

namespace {

// "1 question", "3 questions".
QString count(int n, const QString& noun) { return QStringLiteral("%1 %2%3").arg(n).arg(noun, n == 1 ? QString() : QStringLiteral("s")); }

// Rounds to one decimal by scaling to tenths of a percent first: 2 of 3 gives 666.67, rounds to
// 667 and returns 66.7. A whole of zero or less gives 0 instead of dividing, so callers may pass
// an attempt with no answers.
double analysisPct(double part, double whole) { return whole > 0 ? std::round(part * 1000.0 / whole) / 10.0 : 0.0; }

// Seconds spent on each answered question: the time the screen sent for it, else the change of
// the attempt clock since the previous answer.
QHash<QString, int> secondsPerQuestion(const AttemptBook::UserExam& ue) {
    // Walks the answers in the order they were first saved, not in paper order, because the
    // difference between two clock readings means something only between answers saved one after
    // the other.
    QHash<QString, int> out;
    // -1 marks that no clock reading has been seen yet; 0 would not do, since it is a possible
    // reading.
    int previousClock = -1;
    for (const QString& id : ue.answerOrder) {
        const AttemptBook::Answer& a = ue.answers[id];
        const int clock = AttemptBook::seconds(a.time);
        // A recorded time wins over the clock. Without one, readings of 00:00:30 and then 00:01:15
        // give 45 s, and the absolute difference lets a countdown work too: 600 then 560 gives 40.
        // The first answer has nothing to compare with and gets 0, which the pace averages leave
        // out.
        if (!a.timePerQuestion.isEmpty()) out.insert(id, AttemptBook::seconds(a.timePerQuestion));
        else out.insert(id, previousClock < 0 ? 0 : std::abs(clock - previousClock));
        // An answer saved without a clock reading must not become the base for the next one, so
        // the last real reading is kept.
        if (!a.time.isEmpty()) previousClock = clock;
    }
    return out;
}

}  // namespace

// Book, attempt and bank are held by reference and must outlive this object. The attempt must also
// be the book's own element, not a copy, because the progress section recognises it by address.
AttemptAnalysis::AttemptAnalysis(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content)
    : book_(book), ue_(ue), content_(content), score_(book.score(ue, content)) {
    const QHash<QString, int> seconds = secondsPerQuestion(ue);
    int sequence = 0;
    for (const QString& id : AttemptBook::questionIds(ue, content)) {
        const Json* q = content.question(id);
        // A question the bank doesn't hold gets no row and uses up no sequence number, so the rows
        // are numbered without gaps. The score still counts it, so its question total can exceed
        // the number of rows.
        if (!q) continue;
        Row row;
        row.questionId = id;
        row.displayId = textOf(*q, "mcq_display_id");
        row.topicId = textOf(*q, "topic_id");
        row.topicName = textOf(*q, "topicName");
        row.key = textOf(*q, "correct_option");
        row.sequence = ++sequence;
        // A question with no saved answer isn't in the hash, and the lookup then yields 0.
        row.seconds = seconds.value(id);
        // Without a stored answer the selection stays empty, which makes the row neither correct
        // nor incorrect: that is how a skip is recognised throughout.
        if (const auto it = ue.answers.constFind(id); it != ue.answers.constEnd()) {
            row.selected = it->selected;
            row.guessed = !it->guess.isEmpty();
            // The history gains an entry only when a non-empty choice differs from the last one. B
            // saved twice is one entry and no change; B, C, B is three entries and counts as
            // changed even though the student ended where they began.
            row.changed = it->history.size() > 1;
        }
        rows_.push_back(row);
        // Topics are created at their first question, so they stay in paper order, and they are
        // matched by id; the name shown is the one on that first question.
        auto topic = std::find_if(topics_.begin(), topics_.end(), [&](const Topic& t) { return t.id == row.topicId; });
        // Inserting may move the vector's storage, so the iterator is taken from the insertion's
        // result and not reused from the search.
        if (topic == topics_.end()) topic = topics_.insert(topics_.end(), Topic{row.topicId, row.topicName});
        ++topic->total;
        topic->correct += row.correct() ? 1 : 0;
        topic->incorrect += row.incorrect() ? 1 : 0;
        // Skipped questions are passed as unanswered, so any time recorded on them stays out of
        // the topic's average.
        topic->pace.add(row.seconds, row.correct() || row.incorrect());
    }
}

// The pointers lead into the topic list, which doesn't change after construction; they are valid
// as long as this object lives.
std::vector<const AttemptAnalysis::Topic*> AttemptAnalysis::topicsByAccuracy() const {
    std::vector<const Topic*> out;
    for (const Topic& t : topics_)
        if (t.attempted() > 0) out.push_back(&t);
    // The stable sort keeps topics of equal accuracy in paper order, so the same attempt always
    // names the same weakest topic.
    std::stable_sort(out.begin(), out.end(), [](const Topic* a, const Topic* b) { return a->accuracy() < b->accuracy(); });
    return out;
}

Json AttemptAnalysis::topics() const {
    Json list = Json::array();
    // An untouched topic shows an accuracy of 0, just like one with every answer wrong; the
    // not_attempted flag is what tells them apart.
    for (const Topic& t : topics_)
        list.push_back({{"topic_id", std8(t.id)}, {"topic_name", std8(t.name)}, {"total", t.total}, {"correct", t.correct},
                        {"incorrect", t.incorrect}, {"skipped", t.total - t.attempted()}, {"accuracy_pct", analysisPct(t.correct, t.attempted())},
                        {"avg_time_seconds", t.pace.average()}, {"not_attempted", t.attempted() == 0}});
    return list;
}

Json AttemptAnalysis::weakTopics() const {
    Json list = Json::array();
    for (const Topic* t : topicsByAccuracy()) {
        // The list runs from weakest up, so the first topic at 60 or more ends the search:
        // everything after it is at least as good. With accuracies 20, 50, 70 and 90, two topics
        // are listed.
        if (list.size() >= 3 || t->accuracy() >= 60.0) break;
        list.push_back({{"topic_id", std8(t->id)}, {"topic_name", std8(t->name)}, {"accuracy_pct", analysisPct(t->correct, t->attempted())},
                        {"attempted", t->attempted()}, {"total_in_attempt", t->total}});
    }
    return list;
}

Json AttemptAnalysis::strengths() const {
    Json list = Json::array();
    auto ordered = topicsByAccuracy();
    std::reverse(ordered.begin(), ordered.end());
    for (const Topic* t : ordered) {
        // The same limit as for weak topics, seen from the other side: 3 of 5 right is exactly 60
        // and counts as a strength, so no topic can appear in both lists. Change the two limits
        // together.
        if (list.size() >= 3 || t->accuracy() < 60.0) break;
        list.push_back({{"topic_id", std8(t->id)}, {"topic_name", std8(t->name)}, {"accuracy_pct", analysisPct(t->correct, t->attempted())},
                        {"correct", t->correct}, {"attempted", t->attempted()}});
    }
    return list;
}

Json AttemptAnalysis::questionReview() const {
    Json list = Json::array();
    for (const Row& r : rows_)
        list.push_back({{"question_id", std8(r.questionId)}, {"mcq_display_id", std8(r.displayId)}, {"sequence", r.sequence},
                        {"topic_name", std8(r.topicName)}, {"topic_id", std8(r.topicId)}, {"is_correct", r.correct()},
                        {"is_incorrect", r.incorrect()}, {"is_skipped", r.selected.isEmpty()}, {"is_guessed", r.guessed},
                        {"was_changed", r.changed}, {"selected_option", std8(r.selected)}, {"correct_option", std8(r.key)},
                        {"time_seconds", r.seconds}});
    return list;
}

Json AttemptAnalysis::timeAnalysis() const {
    AnswerPace correctPace, wrongPace;
    // The fastest time starts at -1, meaning no right answer seen yet, so that the first one sets
    // it; the output turns a remaining -1 into 0.
    int fastest = -1, slowestWrong = 0, rushed = 0, stuck = 0;
    for (const Row& r : rows_) {
        correctPace.add(r.seconds, r.correct());
        wrongPace.add(r.seconds, r.incorrect());
        if (r.correct()) {
            if (fastest < 0 || r.seconds < fastest) fastest = r.seconds;
        } else if (r.incorrect()) {
            slowestWrong = std::max(slowestWrong, r.seconds);
            // Counts wrong answers given in 1 to 19 seconds. A time of 0 means none is known, so
            // it is not taken as haste.
            rushed += r.seconds > 0 && r.seconds < 20 ? 1 : 0;
        }
        // Counts every row over 120 seconds, whether right, wrong or left blank; exactly 120 is
        // not counted.
        stuck += r.seconds > 120 ? 1 : 0;
    }
    Json tags = Json::array();
    if (rushed) tags.push_back({{"key", "rushed"}, {"label", "Rushed and wrong"}, {"count", rushed}, {"hint", "Read the stem twice before answering."}});
    if (stuck) tags.push_back({{"key", "stuck"}, {"label", "Over two minutes"}, {"count", stuck}, {"hint", "Mark and move on; come back at the end."}});
    return Json{{"avg_correct_seconds", correctPace.average()}, {"avg_wrong_seconds", wrongPace.average()},
                {"fastest_correct_seconds", std::max(fastest, 0)}, {"slowest_wrong_seconds", slowestWrong},
                {"total_time_seconds", score_.seconds}, {"tags", tags}};
}

Json AttemptAnalysis::skipAnalysis() const {
    int tail = 0;
    // Counts blanks back from the end of the paper and stops at the first answered question. With
    // questions 4, 8, 9 and 10 of ten left blank, the run is 3.
    for (auto it = rows_.rbegin(); it != rows_.rend() && it->selected.isEmpty(); ++it) ++tail;
    Json byTopic = Json::array();
    for (const Topic& t : topics_) {
        Json sequences = Json::array();
        for (const Row& r : rows_)
            if (r.topicId == t.id && r.selected.isEmpty()) sequences.push_back(r.sequence);
        // Topics with nothing skipped are left out, so the list is empty when every row was
        // answered.
        if (!sequences.empty())
            byTopic.push_back({{"topic_id", std8(t.id)}, {"topic_name", std8(t.name)}, {"count", sequences.size()}, {"sequences", sequences}});
    }
    // Handing in at or after the end time is not enough to report running out of time: the paper
    // must also end in blanks. An attempt without an end time is never late.
    const bool late = ue_.submitted && !ue_.endTime.isEmpty() &&
                      ue_.submittedAt >= QDateTime::fromString(ue_.endTime, Qt::ISODate);
    return Json{{"total_skipped", score_.skipped}, {"ran_out_of_time", late && tail > 0}, {"tail_skip_run", tail}, {"by_topic", byTopic}};
}

Json AttemptAnalysis::moduleProgress() const {
    Json recent = Json::array();
    int count = 0, rankAmongMine = 1;
    // The huge negative value stands for no earlier attempt. Zero would not do, because negative
    // marking can bring real marks to zero or below.
    double best = 0, previous = -1e9, latest = score_.marks;
    for (const auto* other : book_.ofUser(ue_.userId, ue_.examId)) {
        if (!other->submitted) continue;
        const AttemptBook::Score sc = book_.score(*other, content_);
        ++count;
        // The first submitted attempt sets the best score outright. Starting from 0 would hide a
        // best of -3 when all attempts scored below zero.
        best = count == 1 ? sc.marks : std::max(best, sc.marks);
        // Only strictly higher marks push this attempt down, so equal scores share a rank: with
        // marks of 40, 52 and 40, either attempt at 40 ranks second.
        if (other != &ue_ && sc.marks > score_.marks) ++rankAmongMine;
        // The book yields attempts in the order they were created and each match overwrites the
        // last, so what remains is the latest created among those handed in no later than this
        // one.
        if (other != &ue_ && other->submittedAt <= ue_.submittedAt) previous = sc.marks;
        recent.push_back({{"score", static_cast<int>(sc.marks)}, {"score_pct", analysisPct(sc.marks, sc.maxMarks)},
                          {"at", std8(other->submittedAt.toString(Qt::ISODateWithMs))}});
    }
    while (recent.size() > 5) recent.erase(recent.begin());
    // The best percentage is measured against this attempt's maximum marks. Improvement needs an
    // earlier attempt and strictly more marks than it had.
    return Json{{"attempt_count", count}, {"best_score", static_cast<int>(best)}, {"best_score_pct", analysisPct(best, score_.maxMarks)},
                {"this_rank_among_mine", rankAmongMine}, {"recent_attempts", recent}, {"improving", previous > -1e9 && latest > previous}};
}

Json AttemptAnalysis::peerComparison() const {
    // The standing is worked out against this attempt's score, and the peers' average is put over
    // this attempt's maximum so both percentages share one scale.
    const CohortStanding standing(book_, ue_, score_, content_);
    return Json{{"peer_count", standing.peerCount()}, {"your_score_pct", analysisPct(score_.marks, score_.maxMarks)},
                {"peer_average_pct", analysisPct(standing.averageMarks(), score_.maxMarks)},
                {"percentile", static_cast<int>(std::lround(standing.percentile()))},
                {"your_score", static_cast<int>(score_.marks)}, {"total_marks", static_cast<int>(score_.maxMarks)}};
}

Json AttemptAnalysis::nextSteps() const {
    Json steps = Json::array();
    // The number goes up only when a step is added, so priorities run from 1 without gaps: with
    // nothing wrong and no weak topic, retrying skips gets priority 1.
    int priority = 0;
    if (score_.incorrect)
        steps.push_back({{"key", "review_wrong"}, {"priority", ++priority}, {"title", "Review your wrong answers"},
                         {"body", (score_.incorrect == 1 ? std::string("1 answer was wrong; read its explanation.")
                                                            : std::to_string(score_.incorrect) + " answers were wrong; read their explanations.")},
                         {"cta", "Review"}, {"cta_route", "solutionreport"}});
    // The emptiness check must come first: an attempt with no answers has no weakest topic to
    // read.
    if (const auto weak = topicsByAccuracy(); !weak.empty() && weak.front()->accuracy() < 60.0)
        steps.push_back({{"key", "weak_topic"}, {"priority", ++priority}, {"title", "Practise " + std8(weak.front()->name)},
                         {"body", "Accuracy there was " + QString::number(weak.front()->accuracy(), 'f', 0).toStdString() + "%."},
                         {"cta", "Practise"}, {"cta_route", "customtest"}});
    if (score_.skipped)
        steps.push_back({{"key", "retry_skipped"}, {"priority", ++priority}, {"title", "Try the questions you skipped"},
                         {"body", score_.skipped == 1 ? std::string("1 question was left.") : std::to_string(score_.skipped) + " questions were left."}, {"cta", "Retry"}, {"cta_route", "retake"}});
    return steps;
}

Json AttemptAnalysis::negativeMarking() const {
    // Marks per right answer come from the attempt when it carries them, else 4. With 30 right and
    // 10 wrong at 4 marks, the three schemes give 120, 110 and 100.
    const double plus = ue_.marksAwarded.value_or(4.0);
    const auto scheme = [](double score, const char* label) { return Json{{"score", score}, {"label", label}}; };
    return Json{{"no_negative", scheme(plus * score_.correct, "No negative marking")},
                {"neet_style", scheme(plus * score_.correct - score_.incorrect, "+4 / −1")},
                {"strict", scheme(plus * score_.correct - 2.0 * score_.incorrect, "+4 / −2")},
                {"lost_to_wrong_neet", static_cast<double>(score_.incorrect)}, {"lost_to_wrong_strict", 2 * score_.incorrect},
                {"message", score_.incorrect ? "Wrong answers cost you " + count(score_.incorrect, QStringLiteral("mark")).toStdString() + "."
                                             : std::string("No marks lost to wrong answers.")}};
}

// The longest runs of right and of wrong answers in paper order (a skip ends both).
Json AttemptAnalysis::streaks() const {
    int right = 0, wrong = 0, bestRight = 0, bestWrong = 0;
    for (const Row& r : rows_) {
        // Any answer of the other kind resets the run. Right, right, wrong, wrong, wrong, skip,
        // right gives a longest right run of 2 and a longest wrong run of 3.
        right = r.correct() ? right + 1 : 0;
        wrong = r.incorrect() ? wrong + 1 : 0;
        bestRight = std::max(bestRight, right);
        bestWrong = std::max(bestWrong, wrong);
    }
    std::string message;
    // A wrong run of three or more takes the message even when a right run is longer; if neither
    // reaches three, the message stays empty.
    if (bestWrong >= 3) message = "A run of " + std::to_string(bestWrong) + " wrong answers: pause and reset when two go wrong in a row.";
    else if (bestRight >= 3) message = std::to_string(bestRight) + " right in a row: that is your rhythm.";
    return Json{{"longest_correct", bestRight}, {"longest_wrong", bestWrong}, {"message", message}};
}

// The wrong answer the student spent longest on.
Json AttemptAnalysis::questionOfConcern() const {
    const Row* worst = nullptr;
    // The strict comparison keeps the earliest question in paper order when several wrong answers
    // took equally long.
    for (const Row& r : rows_)
        if (r.incorrect() && (!worst || r.seconds > worst->seconds)) worst = &r;
    if (!worst) return nullptr;
    return Json{{"question_id", std8(worst->questionId)}, {"mcq_display_id", std8(worst->displayId)}, {"sequence", worst->sequence},
                {"topic_name", std8(worst->topicName)},
                {"reason", worst->guessed ? "Guessed and wrong after the longest time on any question."
                                          : "Wrong after the longest time on any question."},
                {"selected_option", std8(worst->selected)}, {"correct_option", std8(worst->key)}, {"time_seconds", worst->seconds}};
}

// Accuracy 60 %, completion 30 %, consistency (no long wrong runs) 10 %.
Json AttemptAnalysis::effortScore() const {
    const int accuracy = static_cast<int>(std::lround(analysisPct(score_.correct, score_.attempted)));
    const int completion = static_cast<int>(std::lround(analysisPct(score_.attempted, score_.questions)));
    // Read back by key from the streaks JSON: if that key were renamed there, the default 0 would
    // quietly give full consistency.
    const int longestWrong = streaks().value("longest_wrong", 0);
    // A single wrong answer costs nothing, and each further one in the longest run takes 20: a run
    // of 3 leaves 60, and 6 or more leaves 0.
    const int consistency = std::max(0, 100 - 20 * std::max(0, longestWrong - 1));
    // The components are already whole numbers here. With 30 right of 40 answered on a 50-question
    // paper and a longest wrong run of 3, they are 75, 80 and 60, so the score is 45 + 24 + 6 =
    // 75, a B.
    const int score = static_cast<int>(std::lround(0.6 * accuracy + 0.3 * completion + 0.1 * consistency));
    const char* grade = score >= 85 ? "A" : score >= 70 ? "B" : score >= 55 ? "C" : score >= 40 ? "D" : "E";
    return Json{{"score", score}, {"grade", grade},
                {"components", {{"accuracy", accuracy}, {"completion", completion}, {"consistency", consistency}}}};
}

// What guesses, skips and slow answers cost, worked out from this attempt's own answers.
Json AttemptAnalysis::whatIf() const {
    int wrongGuesses = 0, slowCorrectSeconds = 0;
    for (const Row& r : rows_) {
        if (r.guessed && r.incorrect()) ++wrongGuesses;
        // Adds up only the part beyond 90 seconds: a right answer that took 130 s contributes 40.
        if (r.correct() && r.seconds > 90) slowCorrectSeconds += r.seconds - 90;
    }
    Json scenarios = Json::array();
    if (wrongGuesses)
        scenarios.push_back({{"key", "skip_wrong_guesses"}, {"label", "Had you skipped the wrong guesses"}, {"delta_correct", 0},
                             {"would_be_correct", score_.correct}, {"would_save_seconds", 0},
                             {"hint", std::to_string(wrongGuesses) + (wrongGuesses == 1 ? " wrong answer" : " wrong answers") +
                                              " fewer under negative marking."}});
    // Whole-number division rounds the half down: 5 skips would add 2 right answers, and a single
    // skip adds none.
    if (score_.skipped)
        scenarios.push_back({{"key", "attempt_skipped"}, {"label", "Had you answered half the skips right"},
                             {"delta_correct", score_.skipped / 2}, {"would_be_correct", score_.correct + score_.skipped / 2},
                             {"would_save_seconds", 0}, {"hint", ""}});
    if (slowCorrectSeconds)
        scenarios.push_back({{"key", "faster_correct"}, {"label", "Had you answered right ones within 90 s"}, {"delta_correct", 0},
                             {"would_be_correct", score_.correct}, {"would_save_seconds", slowCorrectSeconds},
                             {"hint", "Time you could spend on the skipped questions."}});
    return Json{{"scenarios", scenarios}};
}

Json AttemptAnalysis::flashcardOffer() const {
    const int candidates = score_.incorrect + score_.wrongGuess;
    return Json{{"candidate_count", candidates}, {"title", "Turn " + std::to_string(candidates) + " misses into flashcards"},
                {"body", "Cards from your wrong and guessed answers, spaced over the coming week."},
                {"cta", "Create cards"}, {"cta_route", "flashcards"}, {"coming_soon", true}};
}

Json AttemptAnalysis::toJson() const {
    const AttemptBook::Score& sc = score_;
    // Casting to int cuts marks toward zero, so 41.75 is sent as 41. The peer section is built
    // here with the rest and taken out again below when there are no peers.
    Json out{{"mymark", static_cast<int>(sc.marks)}, {"totalQuestions", sc.questions}, {"mark", static_cast<int>(sc.maxMarks)},
                {"totalTime", std8(AttemptBook::hms(sc.seconds))}, {"percentage", std8(ExamViews::percent(sc.marks, sc.maxMarks))},
                {"correctAnswers", sc.correct}, {"incorrectAnswers", sc.incorrect}, {"skippedAnswers", sc.skipped},
                {"correctAnswersPercentage", std8(ExamViews::percent(sc.correct, sc.questions))},
                {"incorrectAnswersPercentage", std8(ExamViews::percent(sc.incorrect, sc.questions))},
                {"skippedAnswersPercentage", std8(ExamViews::percent(sc.skipped, sc.questions))},
                {"accuracyPercentage", std8(ExamViews::percent(sc.correct, sc.attempted))},
                {"guessedAnswersCount", sc.guessed}, {"correctGuessCount", sc.correctGuess},
                {"correctGuessPercentage", std8(ExamViews::percent(sc.correctGuess, sc.guessed))},
                {"wrongGuessCount", sc.wrongGuess}, {"wrongGuessPercentage", std8(ExamViews::percent(sc.wrongGuess, sc.guessed))},
                {"incorrect_correct", sc.incorrectToCorrect}, {"correct_incorrect", sc.correctToIncorrect},
                {"incorrect_incorres", sc.incorrectToIncorrect}, {"topic_breakdown", topics()},
                {"weak_topics_top", weakTopics()}, {"peer_comparison", peerComparison()}, {"question_review", questionReview()},
                {"re_attempt_options", Json::array({{{"key", "wrong"}, {"label", "Wrong answers"}, {"count", sc.incorrect}, {"hint", "Answer them again"}},
                                                    {{"key", "guessed"}, {"label", "Guessed answers"}, {"count", sc.guessed}, {"hint", "Make sure of them"}}})},
                {"error_book_update", {{"added_now", sc.incorrect + sc.wrongGuess}, {"total_in_this_set", sc.incorrect + sc.guessed},
                                       {"wrong_in_attempt", sc.incorrect}, {"guessed_in_attempt", sc.guessed}}},
                {"ai_quick_summary", nullptr}, {"time_analysis", timeAnalysis()}, {"skip_analysis", skipAnalysis()},
                {"module_progress", moduleProgress()}, {"what_to_do_next", nextSteps()},
                {"negative_marking_impact", negativeMarking()}, {"strength_recap", strengths()},
                {"streaks", streaks()}, {"question_of_concern", questionOfConcern()}, {"effort_score", effortScore()},
                {"what_if_simulator", whatIf()}, {"flashcard_offer", flashcardOffer()}};
    // A paper nobody else has sat (a student's own custom test) has no peers to compare with: the
    // platform sends no comparison then, rather than a percentile against nobody.
    if (CohortStanding(book_, ue_, score_, content_).peerCount() == 0) out.erase("peer_comparison");
    return out;
}

QString AttemptAnalysis::summary() const {
    const AttemptBook::Score& sc = score_;
    QStringList parts;
    // The placeholders are filled one call at a time, lowest number first, so the calls must stay
    // in the order of the numbers in the text.
    parts << QStringLiteral("You scored %1 of %2 (%3%) on %4: %5 correct, %6 incorrect and %7 unanswered.")
                 .arg(sc.marks).arg(sc.maxMarks).arg(ExamViews::percent(sc.marks, sc.maxMarks))
                 .arg(count(sc.questions, QStringLiteral("question"))).arg(sc.correct).arg(sc.incorrect).arg(sc.skipped);
    if (sc.attempted)
        parts << QStringLiteral("Accuracy on the questions you answered was %1%.").arg(ExamViews::percent(sc.correct, sc.attempted));
    const auto ordered = topicsByAccuracy();
    // The order is weakest first, so the last entry is the strongest. Naming both ends takes at
    // least two attempted topics; with one, both would be the same topic.
    if (ordered.size() > 1) {
        parts << QStringLiteral("Your strongest topic was %1 (%2 of %3 right); the weakest was %4 (%5 of %6).")
                     .arg(ordered.back()->name).arg(ordered.back()->correct).arg(ordered.back()->attempted())
                     .arg(ordered.front()->name).arg(ordered.front()->correct).arg(ordered.front()->attempted());
    } else if (ordered.size() == 1) {
        parts << QStringLiteral("All your answers were in %1 (%2 of %3 right).")
                     .arg(ordered.front()->name).arg(ordered.front()->correct).arg(ordered.front()->attempted());
    }
    if (sc.guessed)
        parts << QStringLiteral("%1 of your %2 %3 right.").arg(sc.correctGuess).arg(sc.guessed)
                     .arg(sc.guessed == 1 ? QStringLiteral("guess was") : QStringLiteral("guesses were"));
    if (sc.correctToIncorrect)
        parts << QStringLiteral("You changed %1 from correct to wrong; trust your first reading more.")
                     .arg(count(sc.correctToIncorrect, QStringLiteral("answer")));
    // The closing advice takes the first case that applies. With 3 wrong and 2 skipped it reads
    // "Next, read the explanations of your 3 wrong answers and retry the 2 questions you left."
    if (sc.incorrect)
        parts << QStringLiteral("Next, read the explanations of your %1").arg(count(sc.incorrect, QStringLiteral("wrong answer"))) +
                     (sc.skipped ? QStringLiteral(" and retry the %1 you left.").arg(count(sc.skipped, QStringLiteral("question")))
                                 : QStringLiteral("."));
    else if (sc.skipped) parts << QStringLiteral("Next, retry the %1 you left.").arg(count(sc.skipped, QStringLiteral("question")));
    else parts << QStringLiteral("A clean sheet: move on to a harder set.");
    return parts.join(QLatin1Char(' '));
}

}  // namespace sandbox
