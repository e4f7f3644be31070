#pragma once
#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// The reply shapes built from attempts: palettes, counts, reports, solutions and attempt rows.
struct ExamViews {
    static Json paletteRows(const AttemptBook::UserExam& ue, const QStringList& questionIds);
    static Json paletteCounts(const AttemptBook::UserExam& ue, const QStringList& questionIds);
    static Json report(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content);
    // The same, given the rank of the student's first submitted attempt of the paper (a list of
    // every report works that out once per paper, not once per attempt).
    static Json report(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content, int firstRank);
    // The rank of the student's first submitted attempt of `ue`'s paper; -1 when there is none.
    static int firstRankOf(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content);
    // The full marks of the paper a toppers list is asked for: a catalogue paper's, or for a
    // paper of the student's own making (a custom module, a test of bookmarks) those its timed
    // attempt handed in by `userId` was scored out of; -1 for a paper neither.
    static int meritFullMarks(const AttemptBook& book, const QString& examId, const QString& userId, const ContentBank& content);
    // A solution row of `ue`; `olderHighlights`: the account reviewed before the current
    // highlighter (a seeded account), so its paper's first question brings highlights from then.
    static Json solutionRow(const AttemptBook::UserExam& ue, const Json& question, int number, bool olderHighlights);
    static Json attemptRow(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content);
    static Json createReply(const AttemptBook::UserExam& ue);
    static QString percent(double part, double whole);
};

}  // namespace sandbox
