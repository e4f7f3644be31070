/*
 * Keeps a paused section-wise attempt on a SmartResumeService card, reads it back as a Snapshot,
 * and converts between that snapshot, the SectionedAttemptKeep record and an McqSessionState.
 * save() writes the card in two steps, and peek() accepts only a card whose extras are marked
 * "sectioned" and carry both the position and the plan. Question positions run over the whole
 * paper, counted from 0 in the data and from 1 in the texts. promptTexts() words a snapshot for
 * the student, with ageText() supplying its age.
 */
#include "app/modules/timed_exam/store/sectioned_resume.h"

#include <algorithm>
#include <cmath>

namespace sectioned_resume {

namespace {
namespace sectioned_resume_detail {

// The keys are those planOf() reads and differ from the ones SectionedAttemptKeep stores ("from",
// "to", "seconds"), so the two stored forms cannot be exchanged.
Json planJson(const QList<SectionPlan>& sections) {
    Json list = Json::array();
    for (const SectionPlan& s : sections)
        list.push_back({{"label", s.label.toStdString()}, {"startIndex", s.startIndex}, {"endIndex", s.endIndex}, {"durationSeconds", s.durationSeconds}});
    return list;
}

// A missing field becomes 0 or an empty label, but one of the wrong type throws, and peek() then
// passes over the card.
QList<SectionPlan> planOf(const Json& list) {
    QList<SectionPlan> out;
    for (const Json& s : list) {
        SectionPlan p;
        p.label = QString::fromStdString(s.value("label", std::string()));
        p.startIndex = s.value("startIndex", 0);
        p.endIndex = s.value("endIndex", 0);
        p.durationSeconds = s.value("durationSeconds", 0);
        out << p;
    }
    return out;
}

Json indexList(const QSet<int>& set) {
    Json list = Json::array();
    for (int i : set) list.push_back(i);
    return list;
}

}  // namespace sectioned_resume_detail
}  // namespace

using namespace sectioned_resume_detail;

void save(SmartResumeService& resume, const QString& examId, const QString& title, int totalQuestions, const QString& userExamId,
          const QList<SectionPlan>& sections, const SectionedProgress& progress) {
    // JSON object keys must be text, so the answer at position 7 is stored under "7"; peek() turns
    // it back with std::stoi.
    Json answers = Json::object();
    for (auto it = progress.answers.constBegin(); it != progress.answers.constEnd(); ++it)
        answers[std::to_string(it.key())] = it.value().toStdString();
    // The card first, then the section extras: a card without them (the program stopped in
    // between) is not offered as a section-wise resume.
    resume.recordMockExam(progress.questionIndex + 1, examId, title, totalQuestions, userExamId, progress.sectionRemainingSeconds);
    // The plan is stored as dumped text, not nested JSON, and peek() insists on a string there.
    // "currentAbsIndex" stays zero-based, while the card was given the position plus one: position
    // 11 is recorded as 12 above and as 11 here.
    resume.patchExtras(Json{{"mode", "sectioned"},
                            {"currentSectionIndex", progress.sectionIndex},
                            {"currentAbsIndex", progress.questionIndex},
                            {"sectionRemainingSeconds", progress.sectionRemainingSeconds},
                            {"sectionPlanJson", planJson(sections).dump()},
                            {"answers", answers},
                            {"marked", indexList(progress.marked)},
                            {"guessed", indexList(progress.guessed)}});
}

// Returns the first card that fits, in the order all() gives them. The try sits inside the loop so
// that one unreadable card does not end the search.
std::optional<Snapshot> peek(const SmartResumeService& resume, const QString& examId) {
    for (const ResumeEntry& e : resume.all()) {
        if (e.kind != ResumeKind::mockExam && e.kind != ResumeKind::customTest) continue;
        const Json& x = e.extras;
        try {
            // is_object() has to come first, since value() throws on anything else. A card without
            // "mode" compares as empty text and is passed over.
            if (!x.is_object() || x.value("examId", std::string()) != examId.toStdString() || x.value("mode", std::string()) != "sectioned") continue;
            // Each contains() must precede its x[...]: on a const Json, operator[] with a missing
            // key is undefined behaviour. The two indexes and the plan are mandatory, whereas the
            // remaining time, answers and marks below fall back to 0 or empty.
            if (!x.contains("currentSectionIndex") || !x["currentSectionIndex"].is_number_integer() || !x.contains("currentAbsIndex") ||
                !x["currentAbsIndex"].is_number_integer() || !x.contains("sectionPlanJson") || !x["sectionPlanJson"].is_string())
                continue;
            Snapshot s;
            s.userExamId = e.primaryId;
            s.examId = examId;
            s.progress.sectionIndex = x["currentSectionIndex"].get<int>();
            s.progress.questionIndex = x["currentAbsIndex"].get<int>();
            s.progress.sectionRemainingSeconds = x.value("sectionRemainingSeconds", 0);
            s.sections = planOf(Json::parse(x["sectionPlanJson"].get<std::string>()));
            // Named copies: iterating a temporary's items would outlive it.
            const Json answers = x.value("answers", Json::object());
            const Json marked = x.value("marked", Json::array());
            const Json guessed = x.value("guessed", Json::array());
            for (const auto& [key, value] : answers.items()) s.progress.answers.insert(std::stoi(key), QString::fromStdString(value.get<std::string>()));
            for (const Json& i : marked) s.progress.marked.insert(i.get<int>());
            for (const Json& i : guessed) s.progress.guessed.insert(i.get<int>());
            s.savedAtMs = e.updatedAt.ms();
            // Without sections there is nothing to continue, so the search goes on to the next
            // card.
            if (s.sections.isEmpty()) continue;
            return s;
        } catch (const std::exception&) {
            continue;  // an unreadable card is not offered
        }
    }
    return std::nullopt;
}

// clear() is given only a kind, so the attempt's id is compared first; a mock-exam card that
// belongs to another attempt stays.
void forget(SmartResumeService& resume, const QString& userExamId) {
    for (const ResumeEntry& e : resume.all())
        if (e.kind == ResumeKind::mockExam && e.primaryId == userExamId) resume.clear(ResumeKind::mockExam);
}

// Builds the session from the kept record alone. The exam id, title and paper text are passed in
// because the record does not hold them.
McqSessionState sessionOf(const SectionedAttemptKeep::Saved& saved, const QString& examId, const QString& title, const QString& paperJson) {
    McqSessionState s;
    s.sessionId = saved.userExamId;
    s.userExamId = saved.userExamId;
    s.sessionType = McqSessionType::test;
    s.mockExamId = examId;
    s.examName = title;
    s.startedAt = IsoInstant::now();
    s.pausedAt = IsoInstant::now();
    s.questionIds = saved.questionIds;
    s.totalQuestions = int(saved.questionIds.size());
    s.currentQuestionIndex = saved.progress.questionIndex;
    s.currentSectionIndex = saved.progress.sectionIndex;
    // An index outside the plan leaves the section name unset instead of reading past the list.
    if (saved.progress.sectionIndex >= 0 && saved.progress.sectionIndex < saved.sections.size())
        s.currentSectionName = saved.sections[saved.progress.sectionIndex].label;
    // The limit of the whole attempt is the sum of its sections: 1800 and 1200 seconds make 3000.
    for (const SectionPlan& section : saved.sections) s.totalTimeLimitSeconds += section.durationSeconds;
    s.elapsedSeconds = saved.progress.usedSeconds;
    s.wallClockElapsedSeconds = saved.progress.usedSeconds;
    for (auto it = saved.progress.answers.constBegin(); it != saved.progress.answers.constEnd(); ++it) {
        // An empty choice is no answer, and a position outside questionIds has no question to
        // name: with 10 ids only keys 0 to 9 pass.
        if (it.value().isEmpty() || it.key() < 0 || it.key() >= saved.questionIds.size()) continue;
        McqQuestionAnswer a;
        a.questionId = saved.questionIds[it.key()];
        a.questionIndex = it.key();
        a.selectedOptionId = it.value();
        a.isGuessed = saved.progress.guessed.contains(it.key());
        a.isMarkedForReview = saved.progress.marked.contains(it.key());
        s.answers.append(a);
    }
    // Puts the answers in paper order, whatever order the container was walked in.
    std::sort(s.answers.begin(), s.answers.end(), [](const McqQuestionAnswer& a, const McqQuestionAnswer& b) { return a.questionIndex < b.questionIndex; });
    s.cumulativeAnswered = s.answers.size();
    if (!paperJson.isEmpty()) s.paperJson = paperJson;
    return s;
}

// The values are matched to Snapshot's fields by position, so they must keep the order in which it
// declares them. The question ids are not carried over.
Snapshot snapshotOf(const SectionedAttemptKeep::Saved& saved, const QString& examId) {
    return Snapshot{saved.userExamId, examId, saved.progress, saved.sections, saved.savedAtMs};
}

// A snapshot has no question ids, so questionIds stays empty here. They must be filled in before
// sessionOf() is used on the result, as it skips each answer whose position has no id.
SectionedAttemptKeep::Saved savedOf(const Snapshot& snapshot) {
    SectionedAttemptKeep::Saved saved;
    saved.userExamId = snapshot.userExamId;
    saved.sections = snapshot.sections;
    saved.progress = snapshot.progress;
    saved.savedAtMs = snapshot.savedAtMs;
    return saved;
}

// Units are cut, not rounded: 7300 seconds are 121 minutes, shown as "2h ago", and 90000 seconds
// are 25 hours, shown as "1d ago". A time in the future, as after a clock change, counts as "0m
// ago".
QString ageText(qint64 secondsAgo) {
    const qint64 minutes = std::max<qint64>(0, secondsAgo) / 60;
    if (minutes < 60) return QStringLiteral("%1m ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours > 23) return QStringLiteral("%1d ago").arg(hours / 24);
    return QStringLiteral("%1h ago").arg(hours);
}

PromptTexts promptTexts(const Snapshot& snapshot, qint64 nowMs) {
    PromptTexts t;
    t.badge = QStringLiteral("PAUSED · ") + ageText((nowMs - snapshot.savedAtMs) / 1000);
    int total = 0;
    // endIndex is the section's last question, hence the + 1: 0 to 49 is 50 questions.
    for (const SectionPlan& s : snapshot.sections) total += s.endIndex - s.startIndex + 1;
    t.position = QStringLiteral("Section %1 of %2 · Question %3").arg(snapshot.progress.sectionIndex + 1).arg(snapshot.sections.size()).arg(snapshot.progress.questionIndex + 1);
    if (total >= 1) t.position += QStringLiteral(" of %1").arg(total);
    // Index 24 of 50 questions gives 25 / 50 = 0.5. The clamp keeps a position beyond the plan at
    // 1.0, and a plan without questions gives 0 instead of a division by zero.
    t.progress = total < 1 ? 0.0 : std::clamp(double(snapshot.progress.questionIndex + 1) / total, 0.0, 1.0);
    // Rounded down so that 100% appears only once the last question is reached: 199 of 200 is 99.5
    // and shows as 99%.
    t.through = QStringLiteral("%1% through").arg(int(std::floor(t.progress * 100)));
    return t;
}

}  // namespace sectioned_resume
