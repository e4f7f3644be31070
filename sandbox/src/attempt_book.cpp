#include "sandbox/src/attempt_book.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/cohort_standing.h"

#include <algorithm>

namespace sandbox {

namespace {

// The option value a selection names: the value itself ("B"), the option's id or its title.
QString optionValue(const Json* question, const QString& selected) {
    if (!question || selected.isEmpty()) return selected;
    for (const auto& o : question->value("options", Json::array())) {
        const QString value = textOf(o, "value");
        if (selected == value || selected == textOf(o, "_id") || selected == textOf(o, "answer_title")) return value;
    }
    return selected;
}

// The value of the question's option that `text` names, or "" when it names none (a bare flag).
QString namedOption(const Json* question, const QString& text) {
    if (!question || text.isEmpty()) return {};
    for (const auto& o : question->value("options", Json::array())) {
        const QString value = textOf(o, "value");
        if (text == value || text == textOf(o, "_id") || text == textOf(o, "answer_title")) return value;
    }
    return {};
}

}  // namespace

bool AttemptBook::isTrue(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        return s == "true" || s == "1" || s == "yes";
    }
    if (v.is_number()) return v.get<double>() != 0;
    return false;
}

QString AttemptBook::hms(int s) {
    return QStringLiteral("%1:%2:%3").arg(s / 3600, 2, 10, QLatin1Char('0')).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

int AttemptBook::seconds(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    int total = 0;
    for (const QString& p : parts) total = total * 60 + p.toInt();
    return parts.size() == 1 ? text.toInt() : total;
}

void AttemptBook::rebuild(const SeedStore& seed) {
    attempts_.clear();
    runPicks_.clear();
    cohort_ = seed.get("exams").value("cohort", Json::object());
    nextId_ = 1;
    nextAnswerId_ = 1;
}

AttemptBook::UserExam& AttemptBook::create(const QString& userId, const Json& exam, const BodyReader& body) {
    UserExam ue;
    ue.id = QStringLiteral("ue-%1").arg(nextId_++, 5, 10, QLatin1Char('0'));
    ue.userId = userId;
    ue.examId = textOf(exam, "_id");
    ue.userExamType = body.text("userExamType").left(64);
    ue.mainUserExamId = body.text("mainUserExam_id").left(64);
    ue.practice = isTrue(body.value("isPractice"));
    ue.startTime = body.text("start_time").left(64);
    ue.endTime = body.text("end_time").left(64);
    ue.createdAt = QDateTime::currentDateTimeUtc();
    // Practice sessions and timed attempts are numbered apart: a practice is no attempt of the
    // test, so the first timed sitting after one is still "Attempt 1" (and the first attempt
    // that ranks).
    int earlier = 0;
    for (const UserExam* seen : ofUser(userId, ue.examId)) earlier += seen->practice == ue.practice ? 1 : 0;
    ue.attemptNo = earlier + 1;
    attempts_.push_back(ue);
    return attempts_.back();
}

AttemptBook::UserExam& AttemptBook::createForPaper(const QString& userId, const QString& paperId,
                                                   const QStringList& paper, const BodyReader& body) {
    UserExam& ue = create(userId, Json{{"_id", paperId.toStdString()}}, body);
    ue.paper = paper;
    return ue;
}

QStringList AttemptBook::questionIds(const UserExam& ue, const ContentBank& content) {
    if (!ue.kind.isEmpty()) return ue.paper;
    const Json* exam = content.exam(ue.examId);
    return exam ? content.questionIds(*exam) : QStringList();
}

bool AttemptBook::mockSitting(const UserExam& ue, const ContentBank& content) {
    if (ue.practice || !ue.kind.isEmpty()) return false;
    const Json* exam = content.exam(ue.examId);
    return exam && (ue.fullTest || isMockExam(*exam));
}

bool AttemptBook::finished(const UserExam& ue, const ContentBank& content) {
    if (ue.submitted) return true;
    if (!ue.practice) return false;
    const QStringList ids = questionIds(ue, content);
    if (ids.isEmpty()) return false;
    for (const QString& id : ids) {
        const auto it = ue.answers.constFind(id);
        if (it == ue.answers.constEnd() || it->selected.isEmpty()) return false;
    }
    return true;
}

AttemptBook::UserExam* AttemptBook::find(const QString& id) {
    for (auto& ue : attempts_)
        if (ue.id == id) return &ue;
    return nullptr;
}

void AttemptBook::closeOpenAttempts(const QString& userId, const QString& examId) {
    for (auto& ue : attempts_)
        if (ue.userId == userId && ue.examId == examId && !ue.submitted && !ue.practice) ue.closed = true;
}

std::vector<const AttemptBook::RunPicks*> AttemptBook::runPicksOf(const QString& userId) const {
    std::vector<const RunPicks*> out;
    for (const RunPicks& run : runPicks_)
        if (run.userId == userId) out.push_back(&run);
    return out;
}

std::vector<const AttemptBook::UserExam*> AttemptBook::ofUser(const QString& userId, const QString& examId) const {
    std::vector<const UserExam*> out;
    for (const auto& ue : attempts_)
        if (ue.userId == userId && (examId.isEmpty() || ue.examId == examId)) out.push_back(&ue);
    return out;
}

std::vector<const AttemptBook::UserExam*> AttemptBook::submittedOf(const QString& examId) const {
    std::vector<const UserExam*> out;
    for (const auto& ue : attempts_)
        if (ue.examId == examId && ue.submitted) out.push_back(&ue);
    return out;
}

std::vector<const AttemptBook::UserExam*> AttemptBook::allOf(const QString& examId) const {
    std::vector<const UserExam*> out;
    for (const auto& ue : attempts_)
        if (ue.examId == examId) out.push_back(&ue);
    return out;
}

// The time a section-wise attempt spent in its sections: each from its start to its end (its
// submission, its running out, or the attempt's submission), at most the section's own time. The
// answers' per-question times leave out the moments spent reading without answering, so a mock's
// time taken is the one its sections show.
int AttemptBook::sectionSeconds(const UserExam& ue, const Json* exam) {
    if (!exam || ue.sectionStartedAt.isEmpty()) return 0;
    const QDateTime now = ue.submitted ? ue.submittedAt : QDateTime::currentDateTimeUtc();
    int total = 0;
    for (const auto& sec : exam->value("sections", Json::array())) {
        const QString id = textOf(sec, "_id");
        if (!ue.sectionStartedAt.contains(id)) continue;
        const QDateTime start = ue.sectionStartedAt.value(id);
        const QDateTime end = ue.sectionEndedAt.value(id, now);
        qint64 spent = std::max<qint64>(0, start.secsTo(end));
        const int limit = seconds(textOf(sec, "time_duration"));
        if (limit > 0) spent = std::min<qint64>(spent, limit);
        total += static_cast<int>(spent);
    }
    return total;
}

int AttemptBook::secondsOn(const UserExam& ue, const Answer& a) {
    if (!a.timePerQuestion.isEmpty()) return seconds(a.timePerQuestion);
    const int clock = seconds(a.time);
    int before = 0;
    for (const Answer& other : ue.answers) {
        const int at = seconds(other.time);
        if (other.questionId != a.questionId && at <= clock) before = std::max(before, at);
    }
    return std::max(0, clock - before);
}

bool AttemptBook::isRight(const UserExam& ue, const Answer& a, const ContentBank& content) {
    if (!judged(ue) || a.selected.isEmpty()) return false;
    const Json* q = content.question(a.questionId);
    return q && a.selected == textOf(*q, "correct_option");
}

bool AttemptBook::isWrong(const UserExam& ue, const Answer& a, const ContentBank& content) {
    if (!judged(ue) || a.selected.isEmpty()) return false;
    const Json* q = content.question(a.questionId);
    return q && a.selected != textOf(*q, "correct_option");
}

const AttemptBook::Answer& AttemptBook::saveAnswer(UserExam& ue, const QString& questionId, const BodyReader& body,
                                                   const ContentBank& content) {
    const bool isNew = !ue.answers.contains(questionId);
    Answer& a = ue.answers[questionId];
    if (isNew) {
        a.id = QStringLiteral("ua-%1").arg(nextAnswerId_++, 6, 10, QLatin1Char('0'));
        a.questionId = questionId;
        a.createdAt = utcNowText();
        ue.answerOrder << questionId;
    }
    const Json* question = content.question(questionId);
    QString selected = optionValue(question, body.text("selected_option"));
    // The client sends the guessed option ("B"), or "" when the answer is no guess; some clients
    // send a flag. The timed exam repeats the chosen option in "guess"; the older attempt screens
    // send a guess alone, with an empty "selected_option". Either way the guessed option is the
    // student's answer and is scored like any other, counted as a guess too.
    const Json guess = body.has("guess") ? body.value("guess") : Json("");
    const QString guessText = guess.is_string() ? QString::fromStdString(guess.get<std::string>()).trimmed() : QString();
    if (guess.is_string()) a.guess = guessText == QLatin1String("false") || guessText == QLatin1String("0") ? QString() : guessText;
    else a.guess = isTrue(guess) ? QStringLiteral("true") : QString();
    const QString guessed = namedOption(question, a.guess);
    if (!guessed.isEmpty()) a.guess = guessed;
    a.guessAlone = selected.isEmpty() && !guessed.isEmpty();
    if (a.guessAlone) selected = guessed;
    a.previousSelected = a.selected;
    a.selected = selected;
    if (!selected.isEmpty() && (a.history.isEmpty() || a.history.last() != selected)) a.history << selected;
    a.attempted = isTrue(body.value("attempted")) || !selected.isEmpty();
    a.attemptedMarkedForReview = isTrue(body.value("attempted_marked_for_review"));
    a.markedForReview = isTrue(body.value("marked_for_review")) && selected.isEmpty();
    a.skipped = isTrue(body.value("skipped")) && selected.isEmpty();
    a.time = body.text("time").left(32);
    // The timed exam writes each answer twice: alone, without the time spent on the question,
    // and in its batch with it. A held attempt's writes can reach the server in either order,
    // so a write that carries no time on the question keeps the one already held; otherwise the
    // attempt's time would fall back to the clock reading of that write.
    if (body.has("timePerQuestion") || isNew) a.timePerQuestion = body.text("timePerQuestion").left(32);
    a.updatedAt = utcNowText();
    return a;
}

AttemptBook::Score AttemptBook::score(const UserExam& ue, const ContentBank& content) const {
    Score s;
    const Json* exam = ue.kind.isEmpty() ? content.exam(ue.examId) : nullptr;
    if (!exam && ue.kind.isEmpty()) return s;
    const QStringList ids = questionIds(ue, content);
    const double plus = ue.marksAwarded.value_or(exam ? exam->value("marks_awarded", 4.0) : 4.0);
    const double minus = ue.marksDeducted.value_or(exam ? exam->value("marks_deducted", 1.0) : 1.0);
    const bool negative = exam ? exam->value("negative_marking", true) : minus > 0;
    s.questions = ids.size();
    int clock = 0;
    // A timed test of the bank (one clock, no sections) saves each answer with its countdown's
    // time left, not the time run: the least time left tells the time its clock used, pauses and
    // resumes included, whatever time on the questions arrives. A mock's answers carry the
    // time on each question, which its players read from different clocks ("time" is the time left
    // in one and the time used in the other), so a mock's time is the sum of its questions' times.
    const bool timed = exam && !ue.practice && exam->value("sections", Json::array()).empty();
    const bool countsDown = timed && !isMockExam(*exam);
    const int duration = timed ? seconds(textOf(*exam, "time_duration")) : 0;
    int leastLeft = -1;
    s.maxMarks = plus * s.questions;
    for (const QString& id : ids) {
        const auto it = ue.answers.constFind(id);
        if (it == ue.answers.constEnd()) {
            ++s.notVisited;
            continue;
        }
        // "time" is the attempt clock when the answer was saved, so only the latest one counts;
        // "timePerQuestion" (mocks) is the time spent on this question and adds up.
        if (countsDown) {
            if (!it->time.isEmpty()) leastLeft = leastLeft < 0 ? seconds(it->time) : std::min(leastLeft, seconds(it->time));
        } else if (it->timePerQuestion.isEmpty()) {
            clock = std::max(clock, seconds(it->time));
        }
        if (!it->timePerQuestion.isEmpty()) s.seconds += seconds(it->timePerQuestion);
        if (it->selected.isEmpty()) continue;
        ++s.attempted;
        const Json* question = content.question(id);
        const QString key = question ? textOf(*question, "correct_option") : QString();
        const bool right = it->selected == key;
        right ? ++s.correct : ++s.incorrect;
        if (!it->guess.isEmpty()) {
            ++s.guessed;
            right ? ++s.correctGuess : ++s.wrongGuess;
        }
        for (int h = 1; h < it->history.size(); ++h) {
            const bool was = it->history[h - 1] == key, is = it->history[h] == key;
            if (!was && is) ++s.incorrectToCorrect;
            else if (was && !is) ++s.correctToIncorrect;
            else if (!was && !is) ++s.incorrectToIncorrect;
        }
    }
    // A countdown test's time taken is the time its clock used, read from the least time left its
    // answers carry (the hand-in's own save carries the time left at hand-in). The questions' own
    // clocks are each question's figure; they may have run while the countdown stood still (a
    // pause being asked), so they never add to the attempt's time once a countdown reading is in.
    if (leastLeft >= 0) {
        clock = std::clamp(duration - leastLeft, 0, duration);
        s.seconds = 0;
    }
    // A countdown test handed in with the time its clock ran takes that time: the time left its
    // answers carry is read against the paper's limit, and a clock that ran on another limit
    // (none given, so 90 s a question, or a paper read otherwise) would book a time never run.
    if (countsDown && ue.submitted && ue.clockSeconds) {
        clock = std::clamp(*ue.clockSeconds, 0, duration > 0 ? duration : *ue.clockSeconds);
        s.seconds = 0;
    }
    // A timed mock's time is the one its student's clock shows: the time it ran, as its hand-in
    // says, never more than its duration (the clock stands still while the paper loads, and runs
    // on while the mock is left). A hand-in that does not say (the
    // report asked for after the time ran out while the mock was left) keeps the time its answers
    // carry, or the server's own times from the attempt's making to its hand-in when they are more,
    // never past its duration: all of it once it has passed.
    if (timed && isMockExam(*exam) && ue.submitted) {
        if (ue.clockSeconds) {
            s.seconds = std::clamp(*ue.clockSeconds, 0, duration);
            clock = 0;
        } else {
            const int sinceMade = ue.createdAt.isValid() && ue.submittedAt.isValid()
                                      ? static_cast<int>(ue.createdAt.secsTo(ue.submittedAt)) : 0;
            s.seconds = std::clamp(std::max({s.seconds, clock, sinceMade}), 0, duration);
            clock = 0;
        }
    }
    s.seconds = std::max({s.seconds, clock, sectionSeconds(ue, exam)});
    // A test of the student's own (a custom module's) is handed in with the time its clock ran:
    // an answer whose save never arrived would otherwise take its question's time with it.
    if (!ue.kind.isEmpty() && ue.submitted && ue.clockSeconds) s.seconds = std::max(0, *ue.clockSeconds);
    s.skipped = s.questions - s.attempted;
    if (!judged(ue)) {
        // Answered, not yet judged: the counts of what was chosen stand, nothing of the key.
        s.correct = s.incorrect = s.correctGuess = s.wrongGuess = 0;
        s.incorrectToCorrect = s.correctToIncorrect = s.incorrectToIncorrect = 0;
    }
    s.marks = plus * s.correct - (negative ? minus * s.incorrect : 0);
    // A hand-in that says its clock ran no time (a paper of no duration, timed up on opening)
    // keeps that: the wall clock stands in only for a hand-in that says nothing.
    if (ue.submitted && s.seconds == 0 && !ue.clockSeconds) s.seconds = static_cast<int>(ue.createdAt.secsTo(ue.submittedAt));
    return s;
}

const Json& AttemptBook::cohort(const QString& examId) const {
    static const Json empty = Json::array();
    const std::string key = examId.toStdString();
    return cohort_.contains(key) ? cohort_[key] : empty;
}

bool AttemptBook::ranks(const UserExam& ue, const Score& s, const ContentBank& content) {
    const Json* exam = content.exam(ue.examId);
    return !exam || !isMockExam(*exam) || s.enoughToScore();
}

std::pair<int, int> AttemptBook::rankOf(const UserExam& ue, const Score& s, const ContentBank& content) const {
    const CohortStanding standing(*this, ue, s, content);
    // An attempt not handed in yet, or one nobody scores, has no place in the field: rank 0,
    // "no rank". A paused paper is not measured against anyone until the student hands it in.
    return {ue.submitted && ranks(ue, s, content) ? standing.rank() : 0, standing.candidates()};
}

Json AttemptBook::answerJson(const UserExam& ue, const Answer& a) {
    return Json{{"is_correct", false},  // filled by callers that know the key
                {"attempted", a.attempted},
                {"marked_for_review", a.markedForReview},
                {"attempted_marked_for_review", a.attemptedMarkedForReview},
                {"skipped", a.skipped},
                {"bookmarks", false},
                {"deleted_at", ""},
                {"_id", a.id.toStdString()},
                {"time", a.time.toStdString()},
                {"guess", a.guess.toStdString()},
                {"previousSelected", a.previousSelected.toStdString()},
                {"userExam_id", ue.id.toStdString()},
                {"question_id", a.questionId.toStdString()},
                // The record as it was sent: a guess alone keeps its option in "guess" only.
                {"selected_option", a.guessAlone ? std::string() : a.selected.toStdString()},
                {"created_at", a.createdAt.toStdString()},
                {"updated_at", a.updatedAt.toStdString()},
                {"timePerQuestion", a.timePerQuestion.toStdString()},
                {"id", a.id.mid(3).toInt()},
                {"__v", 0}};
}

}  // namespace sandbox
