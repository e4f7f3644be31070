#pragma once
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "app/models/exam_paper_data_model.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/services/practice/practice_state.h"

// The per-test hub's rules as plain functions of its data: which saved session or crash state
// belongs to the test, which attempts are listed, the hero card's figures and coach line, the
// timestamps, what a practice launch loads and which questions a filter keeps.
namespace show_test_rules {

// ---- interrupted work -------------------------------------------------------------------------
// User-exam ids of the test's attempts that ended early or never got an answer.
QSet<QString> unfinishedAttemptIds(const std::optional<McqExamData>& summary);
// The newest saved timed session of this test (a test, or one kept as a practice by the timed
// exam screen): its exam id or
// user-exam id equals the hub's id, or its user-exam id is one of the test's unfinished attempts.
// `sessions` come newest first.
std::optional<McqSessionState> pausedSessionFor(const QList<McqSessionState>& sessions, const QString& hubId,
                                                const std::optional<McqExamData>& summary);
// The question the student left a practice on: the device's record of the practice's attempt
// (where the player last stood) first, else the server's resume index; none without either.
std::optional<int> practiceLeftOn(const QList<McqSessionState>& sessions, const PracticeSessionStats& stats);
// Non-empty user-exam ids of every saved session.
QSet<QString> resumableUserExamIds(const QList<McqSessionState>& sessions);
// Whether a saved timed-exam state is an in-progress attempt of this paper (by exam id).
bool crashBelongsTo(const ExamState& state, const TestExamPaperListModel& paper);
// "N of M answered · tap to resume" of a crash state.
QString crashProgressLine(const ExamState& state);
// "N/M answered — paused" of a paused session.
QString pausedProgressLine(const McqSessionState& session);

// ---- attempts ---------------------------------------------------------------------------------
bool isPracticeAttempt(const mcq_exam_data::Attempt& attempt);
// An attempt with at least one non-zero count.
bool hasAnswers(const mcq_exam_data::Attempt& attempt);
// The timed attempts the list shows, in list order.
QList<mcq_exam_data::Attempt> shownAttempts(const std::optional<McqExamData>& summary, const QSet<QString>& resumable);
// "m / t": the marks clamped to 0..total marks.
QString scoreText(const mcq_exam_data::Attempt& attempt);
// The accuracy text as a whole number for the pills (0 when it is not a number).
int pillAccuracy(const QString& accuracy);
// "Today · 09:05", "Yesterday · …", "3d ago · …", "4 Mar · 17:40"; a text that does not parse is
// returned as it is; empty when both stamps are empty.
QString attemptTimestampLabel(const QString& updatedAt, const QString& createdAt, const QDateTime& now);
// The user-exam id the Read card reviews: the last test-mode id, else the first attempt's; an
// attempt that is not submitted (an exit: paused, or its submission still on its way) has no
// solutions yet, so it is passed over for the newest submitted test attempt, or none.
QString reviewId(const McqExamData& summary);
// Where "Review all" looks for solutions, in order, each id once.
QStringList reviewCandidates(const std::optional<McqExamData>& summary, const std::optional<PracticeState>& practice);

// ---- hero card --------------------------------------------------------------------------------
struct HeroFigures {
    qint64 total = 0;      // T
    qint64 practised = 0;  // P
    qint64 correct = 0;    // C
    qint64 wrong = 0;      // W
    std::optional<int> accuracy;  // A
    int coverage = 0;             // V
    static HeroFigures of(const McqExamData& summary);
};
enum class Tone { danger, warning, success };
Tone accuracyTone(int accuracy);
QString aiHeroNudge(const HeroFigures& figures);

// ---- coach banner -----------------------------------------------------------------------------
struct BrainBanner {
    QString title;
    QString line;
};
BrainBanner brainBanner(const QString& variant, int pretestCount, bool hasInterleaveTopics);

// ---- practice launches ------------------------------------------------------------------------
enum class LaunchKind { fresh, resume, wrongOnly, bookmarkedOnly };
QString loaderText(LaunchKind kind);
QString filterOf(LaunchKind kind);
// What the recommendation pill starts for its action key: a practice launch of `kind`, the
// review of every attempt, or the timed test.
struct RecommendedLaunch {
    enum class Target { practice, reviewAll, timedTest };
    Target target = Target::practice;
    LaunchKind kind = LaunchKind::fresh;
};
RecommendedLaunch recommendedLaunch(const QString& actionKey);
// What a launch loads: the practice paper of `userExamId` with the kind's filter, or (empty id)
// a fresh practice.
QString launchUserExamId(LaunchKind kind, const std::optional<PracticeState>& practice,
                         const std::optional<TestExamPaperListModel>& paper);
// Where a drill opens the player: the open session's question index, else the hub's hint, else
// nowhere in particular.
std::optional<int> drillStartIndex(const std::optional<PracticeState>& practice, std::optional<int> hint);
// Start and end of a fresh practice: now and now + the paper's "HH:MM:SS" (zero unless it has
// three parts), both as local "yyyy-MM-ddTHH:mm:ss.zzz" (the server's "yyyy-MM-ddTHH:mm:ss.SSSZ",
// whose zone letter prints nothing).
QPair<QString, QString> practiceWindow(const QDateTime& start, const QString& timeDuration);
// The questions a practice filter keeps.
QList<ExamPaperDataModel> filterQuestions(const QList<ExamPaperDataModel>& questions, const QString& filter);
// What the student reads when a filter keeps nothing.
QString emptyFilterMessage(const QString& filter);
// The coach variants' cut: a pretest keeps the first `pretestCount` questions.
QList<test_data::TestData> pretestCut(QList<test_data::TestData> questions, const QString& variant, int pretestCount);

// ---- re-attempt with a filter ------------------------------------------------------------------
struct ReattemptFilter {
    QString label;
    QString subtitle;
    QString filter;
    QString tone;  // "danger", "warning", "success", "accent", "muted"
};
const QList<ReattemptFilter>& reattemptFilters();

}  // namespace show_test_rules
