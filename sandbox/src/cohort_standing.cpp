/*
 * Builds a paper's ranked field from seeded rows, national candidates and submitted attempts, then
 * derives merit rows, averages and one attempt's standing from it. A standing is counted once, in
 * the constructor, and its figures are read from those counts. Fields come through a shared memo
 * pointer when a memo is alive, and are otherwise built afresh for each standing.
 */
#include "sandbox/src/cohort_standing.h"

#include <QSet>
#include <algorithm>

#include "sandbox/src/national_cohort.h"

namespace sandbox {

std::vector<CohortStanding::Entrant> CohortStanding::field(const AttemptBook& book, const QString& examId, const ContentBank& content) {
    std::vector<Entrant> out;
    for (const auto& row : book.cohort(examId))
        out.push_back({textOf(row, "user_id"), QString(), QString(), row.value("score", 0.0), row.value("time_seconds", 0),
                       row.value("correct", 0), row.value("incorrect", 0), row.value("skipped", 0)});
    const Json* exam = content.exam(examId);
    // National candidates join only when the paper is known and has seeded rows; otherwise
    // submitted attempts alone fill the field.
    if (exam && !book.cohort(examId).empty())
        for (const NationalCohort::Candidate& c : NationalCohort::of(*exam, content))
            out.push_back({c.id, QString(), c.name, c.marks, c.seconds, c.correct, c.incorrect, c.skipped});
    QSet<QString> seen;
    for (const auto* ue : book.submittedOf(examId)) {  // oldest first: a student's first submission
        if (ue->practice || seen.contains(ue->userId)) continue;
        const AttemptBook::Score s = book.score(*ue, content);
        // A mock handed in with too few answers is scored by nobody: it is no rival, and the
        // student's first scored attempt stands for them instead.
        if (!AttemptBook::ranks(*ue, s, content)) continue;
        // Marked only after the checks above, so a skipped attempt does not use up the student's
        // one place.
        seen.insert(ue->userId);
        out.push_back({ue->userId, ue->id, QString(), s.marks, s.seconds, s.correct, s.incorrect, s.skipped});
    }
    // Stable, so entrants equal in both marks and time keep the order they were added in.
    std::stable_sort(out.begin(), out.end(), ahead);
    return out;
}

CohortStanding::FieldMemo* CohortStanding::memo_ = nullptr;

// Memos nest: each remembers the one it replaces and the destructor puts that back, so they must
// end in reverse order of creation, as scoped locals do.
CohortStanding::FieldMemo::FieldMemo() : outer_(memo_) { memo_ = this; }

CohortStanding::FieldMemo::~FieldMemo() { memo_ = outer_; }

const std::vector<CohortStanding::Entrant>& CohortStanding::fieldOf(const AttemptBook& book, const QString& examId, const ContentBank& content,
                                                                    std::vector<Entrant>& local) {
    // The result refers either to the caller's vector or into the memo's hash, so it must not
    // outlive whichever holds it.
    if (!memo_) return local = field(book, examId, content);
    auto it = memo_->fields_.find(examId);
    if (it == memo_->fields_.end()) it = memo_->fields_.insert(examId, field(book, examId, content));
    return *it;
}

std::vector<std::pair<int, CohortStanding::Entrant>> CohortStanding::meritRows(const std::vector<Entrant>& field, const QString& userId,
                                                                               int top) {
    std::vector<std::pair<int, Entrant>> out;
    // The loop runs past `top` to find the student: with top 100, an entry at index 249 follows
    // the first hundred as rank 250.
    for (std::size_t i = 0; i < field.size(); ++i)
        if (int(i) < top || field[i].userId == userId) out.emplace_back(int(i) + 1, field[i]);
    return out;
}

QString CohortStanding::nameOf(const AccountBook& accounts, const Entrant& e) {
    if (const Json* u = accounts.user(e.userId)) return textOf(*u, "fullname");
    return e.name.isEmpty() ? QStringLiteral("Student") : e.name;
}

int CohortStanding::averageMarks(const std::vector<Entrant>& field) {
    if (field.empty()) return 0;
    double sum = 0;
    for (const Entrant& e : field) sum += e.marks;
    // The cast cuts toward zero: 41.9 gives 41.
    return static_cast<int>(sum / double(field.size()));
}

int CohortStanding::participants(const std::vector<Entrant>& field) { return int(field.size()); }

double CohortStanding::topMarks(const AttemptBook& book, const QString& examId, const ContentBank& content) {
    const std::vector<Entrant> all = field(book, examId, content);
    return all.empty() ? 0.0 : all.front().marks;
}

CohortStanding::CohortStanding(const AttemptBook& book, const AttemptBook::UserExam& ue, const AttemptBook::Score& score,
                               const ContentBank& content)
    : self_{ue.userId, ue.id, QString(), score.marks, score.seconds, score.correct, score.incorrect, score.skipped} {
    // A student's own other attempts are not rivals: only other students rank against them.
    std::vector<Entrant> local;
    for (const Entrant& e : fieldOf(book, ue.examId, content, local)) {
        if (e.userId == ue.userId) continue;
        // The first rival's marks are taken as they stand, since starting from 0 would hide a
        // field whose marks are all negative.
        bestOther_ = peers_ == 0 ? e.marks : std::max(bestOther_, e.marks);
        ++peers_;
        othersMarks_ += e.marks;
        // An exact tie in marks and time counts neither ahead nor behind. With four others, one
        // ahead, one tied and two behind, the rank is 2 and the percentile 50.
        if (ahead(e, self_)) ++ahead_;
        else if (e.marks < self_.marks || e.seconds > self_.seconds) ++behind_;
    }
}

double CohortStanding::percentile() const {
    return peers_ == 0 ? 100.0 : behind_ * 100.0 / static_cast<double>(peers_);
}

double CohortStanding::averageMarks() const {
    return peers_ == 0 ? 0 : othersMarks_ / static_cast<double>(peers_);
}

double CohortStanding::topperMarks() const {
    // With no others the best rival mark is still its initial 0, which would wrongly beat a
    // negative score, so the attempt's own marks are returned.
    return peers_ == 0 ? self_.marks : std::max(self_.marks, bestOther_);
}

}  // namespace sandbox
