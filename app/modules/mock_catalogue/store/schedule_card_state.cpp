/*
 * Works out a schedule card as one value: texts, tone, icon, action and result rows.
 * ScheduleCardState::of fills the title and meta line first, then the branch for the visibility
 * status sets the rest, and the result rows are built at the end if that branch asked for them.
 * The helpers get what they need as arguments, `now` included, and keep nothing between calls, so
 * a countdown moves on only when the card is worked out again.
 */
#include "app/modules/mock_catalogue/store/schedule_card_state.h"

#include <QStringList>

#include "app/modules/mock_catalogue/store/mock_time_text.h"

namespace schedule_card {

// Labels an action the student can't take. An unknown reason is shown as it came, and an empty one
// reads "Not eligible".
QString reasonLabel(const QString& reason) {
    if (reason == QLatin1String("late_entry")) return QStringLiteral("Late entry closed");
    if (reason == QLatin1String("window_closed")) return QStringLiteral("Window closed");
    if (reason == QLatin1String("scheduled")) return QStringLiteral("Not open yet");
    if (reason == QLatin1String("draft")) return QStringLiteral("Not published");
    return reason.isEmpty() ? QStringLiteral("Not eligible") : reason;
}

// Falls back from the display name to the exam's own name, even if that is empty; the fixed text
// is for a mock without exam data.
QString titleOf(const MockScheduleData& s) {
    if (!s.displayName.isEmpty()) return s.displayName;
    return s.examMeta ? s.examMeta->examName : QStringLiteral("Mock exam");
}

}  // namespace schedule_card

namespace {
namespace schedule_card_detail {

using Row = ScheduleCardState::ResultRow;
using mock_time_text::wallClockShort;

// Gives `absent` without a target, `soon` once the target has passed, else `lead` and the time
// left: 90 minutes ahead reads "Opens in 1h 30m". A target exactly at `now` still counts down, as
// "0s". `lead` must bring its own trailing space.
QString countdown(const std::optional<QDateTime>& target, const QDateTime& now, const char* soon, const char* lead,
                  const char* absent) {
    if (!target) return QString::fromUtf8(absent);
    const qint64 left = now.msecsTo(*target);
    if (left < 0) return QString::fromUtf8(soon);
    return QString::fromUtf8(lead) + mock_time_text::scheduleCountdown(left);
}

// Parts with nothing to say are left out before the join, so no stray separator shows. With a
// stored count of 12, a registration made here reads "13 registered" until isRegistered is set;
// from then on the count is taken as it stands, so the student is not counted twice.
QString metaLine(const MockScheduleData& s, bool registeredHere) {
    QStringList parts;
    if (s.examMeta && s.examMeta->questionCount > 0) parts << QStringLiteral("%1 Qs").arg(s.examMeta->questionCount);
    if (s.examMeta && !s.examMeta->time.isEmpty()) parts << s.examMeta->time;
    if (s.registration.enabled) {
        // A registration made here counts until the server's record says the student is in.
        const qint64 count = s.registration.registrationCount + (registeredHere && !s.isRegistered ? 1 : 0);
        parts << QStringLiteral("%1 registered").arg(count);
    }
    if (s.stats.totalSubmissions > 0) parts << QStringLiteral("%1 submitted").arg(s.stats.totalSubmissions);
    return parts.join(QStringLiteral(" · "));
}

QList<Row> resultRowsOf(const MockScheduleData& s) {
    QList<Row> rows;
    const MockResultVisibility& v = s.resultVisibility;
    // Tested before scoreVisible, so an incomplete hand-in is explained even while scores are
    // hidden, and no score is shown for it.
    if (s.myResult && s.myResult->incomplete) {
        // As the mock's own page tells a hand-in too thin to be scored.
        rows << Row{Row::Kind::score, QStringLiteral("Incomplete attempt"),
                    QStringLiteral("Answered %1 of %2 questions. Not enough data for scoring or analysis.").arg(s.myResult->answered).arg(s.myResult->questions),
                    false, Row::Opens::nothing};
    } else if (s.myResult && v.scoreVisible) {
        QString caption = QString::number(s.myResult->score, 'f', 1);
        if (!s.myResult->time.isEmpty()) caption += QStringLiteral(" · ") + s.myResult->time;
        rows << Row{Row::Kind::score, QStringLiteral("Your score"), caption, false, Row::Opens::nothing};
    }
    // A rank row is added in each case: declared, pending without a date, or with its reveal time.
    // The test for a missing rankDeclarationAt must come before the last branch, which
    // dereferences it.
    if (v.rankDeclared) {
        rows << Row{Row::Kind::rank, QStringLiteral("Ranks declared"),
                    QStringLiteral("Top score %1 · %2 submitted").arg(QString::number(s.stats.topScore, 'f', 1)).arg(s.stats.totalSubmissions),
                    false, Row::Opens::nothing};
    } else if (!s.results.rankDeclarationAt) {
        rows << Row{Row::Kind::rank, QStringLiteral("Rank pending"), QStringLiteral("Ranks reveal after review"), true, Row::Opens::nothing};
    } else {
        rows << Row{Row::Kind::rank, QStringLiteral("Rank reveals ") + wallClockShort(*s.results.rankDeclarationAt),
                    QStringLiteral("Ranks unlock at declared time"), true, Row::Opens::nothing};
    }
    // Unlike ranks, solutions get no row while they are neither released nor given a release time.
    if (v.solutionsReleased) {
        rows << Row{Row::Kind::solutions, QStringLiteral("Solutions available"), QStringLiteral("Detailed answer keys ready"), false,
                    Row::Opens::solutions};
    } else if (s.results.solutionsReleaseAt) {
        rows << Row{Row::Kind::solutions, QStringLiteral("Solutions release ") + wallClockShort(*s.results.solutionsReleaseAt),
                    QStringLiteral("Answer keys unlock at that time"), true, Row::Opens::nothing};
    }
    if (v.discussionsOpened)
        rows << Row{Row::Kind::discussions, QStringLiteral("Discussions open"), QStringLiteral("Compare notes with peers"), false,
                    Row::Opens::discussions};
    return rows;
}

// Shared by draft and scheduled mocks. Registration that is switched off wins over a registration
// already made. While `registering` is set the button keeps its place but is disabled, against a
// second press.
void registrationControl(ScheduleCardState& c, const MockScheduleData& s, bool registeredHere, bool registering) {
    if (!s.registration.enabled) {
        c.action = ScheduleCardState::Action::saveTheDate;
        c.actionLabel = QStringLiteral("Save the date");
    } else if (s.isRegistered || registeredHere) {
        c.action = ScheduleCardState::Action::registered;
        c.actionLabel = QStringLiteral("You are registered");
    } else {
        c.action = ScheduleCardState::Action::registerButton;
        c.actionLabel = registering ? QStringLiteral("Registering…") : QStringLiteral("Register");
        c.actionEnabled = !registering;
    }
}

}  // namespace schedule_card_detail
}  // namespace

ScheduleCardState ScheduleCardState::of(const MockScheduleData& s, bool registeredHere, bool registering, const QDateTime& now) {
    using namespace schedule_card_detail;
    ScheduleCardState c;
    // Without a series name the overline is not filled, even when there is an exam number.
    if (!s.seriesName.isEmpty())
        c.overline = s.examNumber ? QStringLiteral("%1 · #%2").arg(s.seriesName).arg(*s.examNumber) : s.seriesName;
    c.title = schedule_card::titleOf(s);
    c.meta = metaLine(s, registeredHere);
    const QString& status = s.visibility.status;
    if (status == QLatin1String("draft")) {
        c.badge = QStringLiteral("Draft"), c.tone = MockTone::muted, c.timingIcon = TimingIcon::draft;
        c.headline = QStringLiteral("Not yet published");
        registrationControl(c, s, registeredHere, registering);
    } else if (status == QLatin1String("scheduled")) {
        c.badge = QStringLiteral("Upcoming"), c.tone = MockTone::accent, c.timingIcon = TimingIcon::clock;
        c.headline = countdown(s.attempt.goLiveAt, now, "Opening any moment…", "Opens in ", "Scheduled");
        if (s.attempt.goLiveAt) c.subline = mock_time_text::wallClock(*s.attempt.goLiveAt, now);
        registrationControl(c, s, registeredHere, registering);
    } else if (status == QLatin1String("live")) {
        c.badge = QStringLiteral("Live now"), c.tone = MockTone::success, c.timingIcon = TimingIcon::bolt;
        c.headline = countdown(s.attempt.windowCloseAt, now, "Closing…", "Closes in ", "Live now");
        if (s.attempt.windowCloseAt) c.subline = QStringLiteral("Window until ") + mock_time_text::wallClock(*s.attempt.windowCloseAt, now);
        // A sitting the student has handed in (or its clock has), scored or not, shows its result
        // while the window is still open and offers it, with a re-attempt while attempts are
        // left, as the mock's page does: "Start Mock" would read as if it had never been sat.
        if (s.myResult) {
            // The action is the same whether or not a retake is allowed; canAttempt decides the
            // label and whether it is enabled, so a blocked retake names its reason, such as "Late
            // entry closed".
            c.action = Action::resultsOrRetake;
            c.actionLabel = s.canAttempt ? QStringLiteral("Re-Attempt Mock") : schedule_card::reasonLabel(s.gateReason);
            c.actionEnabled = s.canAttempt;
        } else if (s.canAttempt) {
            c.action = Action::start, c.actionLabel = QStringLiteral("Start Mock");
        } else {
            c.action = Action::locked, c.actionLabel = schedule_card::reasonLabel(s.gateReason), c.actionEnabled = false;
        }
        c.showResults = s.myResult.has_value();
    } else if (status == QLatin1String("window_closed")) {
        c.badge = QStringLiteral("Closed"), c.tone = MockTone::warning, c.timingIcon = TimingIcon::hourglass;
        c.headline = QStringLiteral("Attempt window closed");
        // The reveal time is left out once ranks are declared, when it would announce something
        // already done.
        if (s.results.rankDeclarationAt && !s.results.rankDeclared)
            c.subline = QStringLiteral("Rank reveals ") + mock_time_text::wallClockShort(*s.results.rankDeclarationAt);
        c.action = Action::locked, c.actionLabel = QStringLiteral("Awaiting results"), c.actionEnabled = false;
        c.showResults = true;
    } else if (status == QLatin1String("results_declared") || status == QLatin1String("archived")) {
        // Both statuses show results and differ in wording, tone and icon; the solutions' release
        // time is added just for the declared one, and only until they are released.
        const bool declared = status == QLatin1String("results_declared");
        c.badge = declared ? QStringLiteral("Results") : QStringLiteral("Past");
        c.tone = declared ? MockTone::accent : MockTone::muted;
        c.timingIcon = declared ? TimingIcon::trophy : TimingIcon::archive;
        c.headline = declared ? QStringLiteral("Results declared") : QStringLiteral("Archived");
        if (declared && s.results.solutionsReleaseAt && !s.results.solutionsReleased)
            c.subline = QStringLiteral("Solutions release ") + mock_time_text::wallClockShort(*s.results.solutionsReleaseAt);
        c.action = Action::results;
        c.showResults = true;
    } else {
        // A status not known here shows its raw text as badge and headline, and the action keeps
        // ScheduleCardState's defaults.
        c.badge = status, c.tone = MockTone::accent, c.timingIcon = TimingIcon::calendarCheck, c.headline = status;
    }
    // Must stay after the branches, since they decide showResults.
    if (c.showResults) c.resultRows = resultRowsOf(s);
    return c;
}
