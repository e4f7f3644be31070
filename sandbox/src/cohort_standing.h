#pragma once
#include <QHash>
#include <QString>
#include <vector>

#include "sandbox/src/account_book.h"
#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// Where one attempt stands among everyone else who sat the same paper. The field is one list for
// every screen: each seeded cohort row, the paper's national candidates (NationalCohort, for
// every paper the seed gives a cohort) and each student's first submitted attempt (a student's
// later attempts are practice against the field, not new rivals). Rank, percentile, peer average,
// topper, merit list, leaderboard previews and "submitted" counts all come from it, so every
// report that shows them tells the same story.
class CohortStanding {
public:
    struct Entrant {
        QString userId;
        QString attemptId;  // empty for a seeded cohort row or a national candidate
        QString name;       // a national candidate's name; the others have an account
        double marks = 0;
        int seconds = 0;
        int correct = 0, incorrect = 0, skipped = 0;
    };
    // The paper's field, best first (more marks, or as many in less time).
    static std::vector<Entrant> field(const AttemptBook& book, const QString& examId, const ContentBank& content);
    // What a merit list shows of a national field: the first `top` entrants and the student's own
    // entry wherever it ranks, each with its 1-based rank, best first.
    static std::vector<std::pair<int, Entrant>> meritRows(const std::vector<Entrant>& field, const QString& userId, int top = kMeritRows);
    static constexpr int kMeritRows = 100;

    // The attempt book does not change while one request is answered: a route that ranks many
    // attempts of the same papers (the list of every report of a student with a thousand) holds a
    // memo for its answer, and each paper's field is built once instead of once per attempt.
    class FieldMemo {
    public:
        FieldMemo();
        ~FieldMemo();
        FieldMemo(const FieldMemo&) = delete;
        FieldMemo& operator=(const FieldMemo&) = delete;

    private:
        friend class CohortStanding;
        QHash<QString, std::vector<Entrant>> fields_;
        FieldMemo* outer_;
    };
    // The name a list shows for an entrant: its account's, else its own, else "Student".
    static QString nameOf(const AccountBook& accounts, const Entrant& e);
    // Who took part in the paper: the ranked field, each entrant once. A hand-in with too few
    // answers to be scored is an incomplete attempt everywhere (the student's page says "Not
    // enough data for scoring"), so a student whose hand-ins were all that thin is no
    // participant. The one count of a paper's participants every screen shows.
    static int participants(const std::vector<Entrant>& field);
    // The best marks of the field; 0 when nobody sat the paper.
    static double topMarks(const AttemptBook& book, const QString& examId, const ContentBank& content);
    // The field's average marks in whole marks (the fraction dropped); 0 for an empty field. The
    // one average a paper's page and its merit list both show.
    static int averageMarks(const std::vector<Entrant>& field);
    // The rank `marks` would take among the field's other students (`userId`'s own entry left
    // out): 1 + those who scored more, and with `tiesAhead` those who scored as much too. A range
    // of scores maps to ranks through it, its worst score counting the ties ahead.
    static int rankOfMarks(const std::vector<Entrant>& field, const QString& userId, double marks, bool tiesAhead) {
        int ahead = 0;
        for (const Entrant& e : field)
            if (e.userId != userId && (e.marks > marks || (tiesAhead && e.marks == marks))) ++ahead;
        return ahead + 1;
    }
    // True when `a` ranks ahead of `b`.
    static bool ahead(const Entrant& a, const Entrant& b) { return a.marks != b.marks ? a.marks > b.marks : a.seconds < b.seconds; }

    CohortStanding(const AttemptBook& book, const AttemptBook::UserExam& ue, const AttemptBook::Score& score,
                   const ContentBank& content);

    // 1 + the others who scored more, or as much in less time.
    int rank() const { return ahead_ + 1; }
    // The others and this attempt.
    int candidates() const { return peers_ + 1; }
    int peerCount() const { return peers_; }
    // Share of the others ranked behind this attempt (fewer marks, or as many in more time),
    // 0 … 100; 100 when nobody else sat the paper.
    double percentile() const;
    // Mean marks of the others; 0 when there are none.
    double averageMarks() const;
    // The best marks of all candidates, this attempt included.
    double topperMarks() const;

private:
    // The field of `examId`, from the memo in force (built into it on first use) or into `local`.
    static const std::vector<Entrant>& fieldOf(const AttemptBook& book, const QString& examId, const ContentBank& content,
                                               std::vector<Entrant>& local);
    static FieldMemo* memo_;
    // What the figures need of the others, counted in one pass over the field: a report list ranks
    // a thousand attempts against fields of thousands, so nobody's entry is copied.
    Entrant self_;
    int peers_ = 0;
    int ahead_ = 0;
    int behind_ = 0;
    double othersMarks_ = 0;
    double bestOther_ = 0;
};

}  // namespace sandbox
