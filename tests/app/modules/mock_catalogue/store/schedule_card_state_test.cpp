/*
 * Checks what `ScheduleCardState::of` makes of a scheduled mock: badge, headline, action, meta
 * line and result rows. Each case patches a plain server record, parses it, and passes it in with
 * two flags for the student's own registration and an explicit "now". Nothing is kept between
 * calls, so a change over time is tested by building the card again with a later moment or other
 * flags. The base record is shared by all cases, so changing one of its values alters the expected
 * texts in many rows.
 */
#include <QTest>

#include "app/modules/mock_catalogue/store/schedule_card_state.h"
#include "app/modules/mock_catalogue/store/mock_time_text.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

// Rows carry the server's fields as JSON patches.
namespace {
// The base record's times are set relative to this moment, so the countdowns come out the same on
// every run.
const QDateTime kScheduleNow(QDate(2027, 3, 5), QTime(10, 0), Qt::LocalTime);
// Writes UTC with a trailing Z, so the parsed instant doesn't depend on the machine's zone. It
// returns a std::string because the result goes straight into a JSON value.
std::string iso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate).toStdString(); }

// A schedule as the server writes it, with `patch` merged over a plain scheduled mock.
MockScheduleData schedule(const Json& patch) {
    // The base mock opens in 5 * 60 + 7 = 307 seconds, closes in 3 days, takes registrations and
    // has 120 of them.
    Json j{{"_id", "sch-1"},
           {"series_name", "Grand Mock Series"},
           {"exam_number", 3},
           {"display_name", "Cardiology Grand Mock"},
           {"visibility", {{"status", "scheduled"}}},
           {"attempt", {{"go_live_at", iso(kScheduleNow.addSecs(5 * 60 + 7))}, {"window_close_at", iso(kScheduleNow.addDays(3))}}},
           {"registration", {{"enabled", true}, {"registration_count", 120}}},
           {"exam_meta", {{"question_count", 200}, {"time", "3h 30m"}, {"exam_name", "Paper 3"}}}};
    // A merge patch goes into nested objects key by key, so changing `go_live_at` leaves
    // `window_close_at` alone. A null removes its key, which is how rows leave a field out.
    j.merge_patch(patch);
    return MockScheduleData::fromJson(j);
}
using Action = ScheduleCardState::Action;
}  // namespace

// What the scheduled mock's card shows for each status, as time passes and as the student
// registers.
class ScheduleCardStateTest : public QObject {
    Q_OBJECT
private slots:
    void statusDrivesTheCard_data() {
        QTest::addColumn<Json>("patch");
        // Seconds added to the fixed "now"; the record itself stays the same, as if the card had
        // been left open.
        QTest::addColumn<qint64>("secondsLater");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("actionLabel");
        QTest::addColumn<bool>("results");
        const int accent = int(MockTone::accent);
        // A draft still offers "Register", because the base record has registration enabled.
        QTest::newRow("draft") << Json{{"visibility", {{"status", "draft"}}}} << qint64(0) << "Draft" << int(MockTone::muted)
                               << "Not yet published" << int(Action::registerButton) << "Register" << false;
        QTest::newRow("scheduled, counting down") << Json::object() << qint64(0) << "Upcoming" << accent << "Opens in 5m 07s"
                                                  << int(Action::registerButton) << "Register" << false;
        // 400 seconds is past the go-live at 307, but the status still says scheduled. The card
        // follows the server's status, so the badge stays "Upcoming" and only the headline
        // changes.
        QTest::newRow("scheduled, go-live passed") << Json::object() << qint64(400) << "Upcoming" << accent << "Opening any moment…"
                                                   << int(Action::registerButton) << "Register" << false;
        // The null removes the go-live time. With nothing to count down to, the headline falls
        // back to "Scheduled".
        QTest::newRow("scheduled without go-live") << Json{{"attempt", {{"go_live_at", nullptr}}}} << qint64(0) << "Upcoming" << accent
                                                   << "Scheduled" << int(Action::registerButton) << "Register" << false;
        // The countdown stays, but with registration switched off the action becomes "Save the
        // date".
        QTest::newRow("scheduled, no registration") << Json{{"registration", {{"enabled", false}}}} << qint64(0) << "Upcoming" << accent
                                                    << "Opens in 5m 07s" << int(Action::saveTheDate) << "Save the date" << false;
        // "Start Mock" needs both the live status and permission to attempt.
        QTest::newRow("live, can start") << Json{{"visibility", {{"status", "live"}}}, {"can_attempt", true}} << qint64(0) << "Live now"
                                         << int(MockTone::success) << "Closes in 3d" << int(Action::start) << "Start Mock" << false;
        // Four days later the 3-day window is over, but the status is still live. The headline
        // turns to "Closing…" while the start stays on offer, since the action follows
        // `can_attempt` and not the clock.
        QTest::newRow("live, window passed") << Json{{"visibility", {{"status", "live"}}}, {"can_attempt", true}} << qint64(4 * 86400)
                                             << "Live now" << int(MockTone::success) << "Closing…" << int(Action::start) << "Start Mock" << false;
        // Sat and handed in while its window is open (by the student or by its clock), scored or
        // too thin to be scored: its result is shown and offered, with a re-attempt while
        // attempts are left, never "Start Mock" as if it had not been sat.
        QTest::newRow("live, sat already") << Json{{"visibility", {{"status", "live"}}}, {"can_attempt", true},
                                                   {"my_result", {{"score", 18.0}, {"time", "00:15:00"}}}}
                                           << qint64(0) << "Live now" << int(MockTone::success) << "Closes in 3d" << int(Action::resultsOrRetake)
                                           << "Re-Attempt Mock" << true;
        // There is no score in this result. Its mere presence counts as having sat the mock.
        QTest::newRow("live, handed in too thin to score") << Json{{"visibility", {{"status", "live"}}}, {"can_attempt", true},
                                                                   {"my_result", {{"status", "incomplete"}, {"answered", 5}, {"questions", 40}}}}
                                                           << qint64(0) << "Live now" << int(MockTone::success) << "Closes in 3d"
                                                           << int(Action::resultsOrRetake) << "Re-Attempt Mock" << true;
        // `can_attempt` may be an object with `ok` and a reason. Refused after a result, the
        // action stays `resultsOrRetake` instead of `locked`, and the reason becomes its label.
        QTest::newRow("live, sat, no attempts left") << Json{{"visibility", {{"status", "live"}}}, {"can_attempt", {{"ok", false}, {"reason", "Attempted"}}},
                                                             {"my_result", {{"score", 18.0}}}}
                                                     << qint64(0) << "Live now" << int(MockTone::success) << "Closes in 3d"
                                                     << int(Action::resultsOrRetake) << "Attempted" << true;
        // A bare false with no reason anywhere gets the general "Not eligible".
        QTest::newRow("live, no reason") << Json{{"visibility", {{"status", "live"}}}, {"can_attempt", false}} << qint64(0) << "Live now"
                                         << int(MockTone::success) << "Closes in 3d" << int(Action::locked) << "Not eligible" << false;
        // Two reasons are given here, "draft" and "late_entry". The one inside `can_attempt` wins,
        // and its code is turned into readable words.
        QTest::newRow("live, object reason wins") << Json{{"visibility", {{"status", "live"}}}, {"gate_reason", "draft"},
                                                          {"can_attempt", {{"ok", false}, {"reason", "late_entry"}}}}
                                                  << qint64(0) << "Live now" << int(MockTone::success) << "Closes in 3d" << int(Action::locked)
                                                  << "Late entry closed" << false;
        // With a plain flag there is no inner reason, so `gate_reason` is used and "scheduled"
        // reads "Not open yet".
        QTest::newRow("live, flag with gate reason") << Json{{"visibility", {{"status", "live"}}}, {"can_attempt", false}, {"gate_reason", "scheduled"}}
                                                     << qint64(0) << "Live now" << int(MockTone::success) << "Closes in 3d" << int(Action::locked)
                                                     << "Not open yet" << false;
        // The action is locked while the results panel is already shown, so the two are decided
        // separately.
        QTest::newRow("window closed") << Json{{"visibility", {{"status", "window_closed"}}}} << qint64(0) << "Closed" << int(MockTone::warning)
                                       << "Attempt window closed" << int(Action::locked) << "Awaiting results" << true;
        // The label is empty here and for an archived mock; the action kind alone tells what is
        // offered.
        QTest::newRow("results") << Json{{"visibility", {{"status", "results_declared"}}}} << qint64(0) << "Results" << accent
                                 << "Results declared" << int(Action::results) << "" << true;
        QTest::newRow("archived") << Json{{"visibility", {{"status", "archived"}}}} << qint64(0) << "Past" << int(MockTone::muted) << "Archived"
                                  << int(Action::results) << "" << true;
        // An unknown status is shown as received in both badge and headline, and offers no action,
        // so a new server status can't open a start by accident.
        QTest::newRow("unknown status") << Json{{"visibility", {{"status", "paused"}}}} << qint64(0) << "paused" << accent << "paused"
                                        << int(Action::none) << "" << false;
    }
    void statusDrivesTheCard() {
        QFETCH(Json, patch);
        QFETCH(qint64, secondsLater);
        // Both registration flags are off, so the action comes from the record and the time alone.
        const ScheduleCardState card = ScheduleCardState::of(schedule(patch), false, false, kScheduleNow.addSecs(secondsLater));
        QTEST(card.badge, "badge");
        QTEST(int(card.tone), "tone");
        QTEST(card.headline, "headline");
        QTEST(int(card.action), "action");
        QTEST(card.actionLabel, "actionLabel");
        QTEST(card.showResults, "results");
        // The overline must be the same for every status, so it is compared with one fixed text.
        QCOMPARE(card.overline, QStringLiteral("Grand Mock Series · #3"));
    }

    // A live window's countdown and its "Window until" line name one moment: a window years
    // away shows its year, one closing this year reads as the card always has.
    void liveWindowCountdownAndWallClockAgree_data() {
        QTest::addColumn<QDateTime>("close");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("subline");
        QTest::newRow("in three days") << kScheduleNow.addDays(3) << "Closes in 3d" << "Window until Mar 8, 10:00";
        // 5 March 2027 to 5 March 2031 is 4 * 365 days plus 29 February 2028, or 1461. From 10:00
        // to 15:00 adds the 5 hours.
        QTest::newRow("years away") << QDateTime(QDate(2031, 3, 5), QTime(15, 0), Qt::LocalTime) << "Closes in 1461d 5h"
                                    << "Window until Mar 5 2031, 15:00";
    }
    void liveWindowCountdownAndWallClockAgree() {
        QFETCH(QDateTime, close);
        // The patch replaces only the closing time within `attempt`; the go-live time of the base
        // record stays.
        const auto card = ScheduleCardState::of(
            schedule({{"visibility", {{"status", "live"}}}, {"can_attempt", true}, {"attempt", {{"window_close_at", iso(close)}}}}), false,
            false, kScheduleNow);
        QTEST(card.headline, "headline");
        QTEST(card.subline, "subline");
    }

    // A registration made on the card counts once, until the server's record includes it.
    void registrationCounts_data() {
        QTest::addColumn<bool>("serverSaysRegistered");
        QTest::addColumn<bool>("registeredHere");
        QTest::addColumn<bool>("registering");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("not yet") << false << false << false << "200 Qs · 3h 30m · 120 registered" << int(Action::registerButton) << "Register" << true;
        // While the request is running the count stays at 120 and the button is disabled, which
        // keeps a second press from sending it again.
        QTest::newRow("on its way") << false << false << true << "200 Qs · 3h 30m · 120 registered" << int(Action::registerButton)
                                    << "Registering…" << false;
        // The server doesn't know of this registration yet, so the card adds it itself: 120 + 1 =
        // 121.
        QTest::newRow("registered here") << false << true << false << "200 Qs · 3h 30m · 121 registered" << int(Action::registered)
                                         << "You are registered" << true;
        // Once the server reports the student as registered, its 120 is taken to include them.
        // Adding the local one again would count the student twice.
        QTest::newRow("server caught up") << true << true << false << "200 Qs · 3h 30m · 120 registered" << int(Action::registered)
                                          << "You are registered" << true;
    }
    void registrationCounts() {
        QFETCH(bool, serverSaysRegistered);
        QFETCH(bool, registeredHere);
        QFETCH(bool, registering);
        // Passes the server's view through the record and the card's own view through the two
        // flags, so each combination can be set freely.
        const auto card = ScheduleCardState::of(schedule({{"is_registered", serverSaysRegistered}}), registeredHere, registering, kScheduleNow);
        QTEST(card.meta, "meta");
        QTEST(int(card.action), "action");
        QTEST(card.actionLabel, "label");
        QTEST(card.actionEnabled, "enabled");
    }

    void titleAndOverline_data() {
        QTest::addColumn<Json>("patch");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("overline");
        QTest::newRow("display name") << Json::object() << "Cardiology Grand Mock" << "Grand Mock Series · #3";
        // An empty display name counts as missing, and the paper's name takes its place.
        QTest::newRow("paper name") << Json{{"display_name", ""}} << "Paper 3" << "Grand Mock Series · #3";
        // The null removes the whole `exam_meta` object, so the paper's name is gone too and the
        // fixed "Mock exam" is left.
        QTest::newRow("no paper") << Json{{"display_name", ""}, {"exam_meta", nullptr}} << "Mock exam" << "Grand Mock Series · #3";
        // A number sent as text is ignored, and the "· #" part goes with it instead of showing a
        // broken number.
        QTest::newRow("no number") << Json{{"exam_number", "twelve"}} << "Cardiology Grand Mock" << "Grand Mock Series";
        // Without a series the number isn't shown on its own, and the overline is empty.
        QTest::newRow("no series") << Json{{"series_name", ""}} << "Cardiology Grand Mock" << "";
    }
    void titleAndOverline() {
        QFETCH(Json, patch);
        const auto card = ScheduleCardState::of(schedule(patch), false, false, kScheduleNow);
        QTEST(card.title, "title");
        QTEST(card.overline, "overline");
    }

    // Four cards follow one another in one body: declared without an own result, closed with one,
    // declared with statistics, and live with an unscored attempt. Rows are compared in order, so
    // their sequence is part of what is checked.
    void resultsPanel() {
        using Row = ScheduleCardState::ResultRow;
        // The day after the fixed "now", so whatever is tied to this moment is still to come.
        const QDateTime reveal(QDate(2027, 3, 6), QTime(18, 30), Qt::LocalTime);
        // Declared without a result of this student: no score row, a pending rank.
        auto card = ScheduleCardState::of(schedule({{"visibility", {{"status", "results_declared"}}}, {"result_visibility", {{"score", true}}}}),
                                          false, false, kScheduleNow);
        // The score may be shown, but this student has no result, so the rank row is the only one.
        QCOMPARE(card.resultRows.size(), 1);
        // The fourth value is true for rows still waiting and false for those that are ready. The
        // extra parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE(card.resultRows[0], (Row{Row::Kind::rank, "Rank pending", "Ranks reveal after review", true, Row::Opens::nothing}));

        card = ScheduleCardState::of(
            schedule({{"visibility", {{"status", "window_closed"}}},
                      {"my_result", {{"score", 131.25}, {"time", "2h 58m"}}},
                      {"result_visibility", {{"score_visible", true}, {"solutions", true}, {"discussions_opened", true}}},
                      {"results", {{"rank_declaration_at", iso(reveal)}, {"solutions_release_at", iso(reveal)}}}}),
            false, false, kScheduleNow);
        // Taken from the same formatter as the card's text, so these checks cover where the moment
        // appears and leave its format to that formatter's own tests.
        const QString revealText = mock_time_text::wallClockShort(reveal);
        QCOMPARE(card.subline, "Rank reveals " + revealText);
        // Scores show one decimal, so 131.25 reads "131.3". Only the solutions and discussions
        // rows lead anywhere; the waiting rank row opens nothing.
        QCOMPARE(card.resultRows,
                 (QList<Row>{{Row::Kind::score, "Your score", "131.3 · 2h 58m", false, Row::Opens::nothing},
                             {Row::Kind::rank, "Rank reveals " + revealText, "Ranks unlock at declared time", true, Row::Opens::nothing},
                             {Row::Kind::solutions, "Solutions available", "Detailed answer keys ready", false, Row::Opens::solutions},
                             {Row::Kind::discussions, "Discussions open", "Compare notes with peers", false, Row::Opens::discussions}}));

        // Ranks are declared here while solutions have a release time but no flag that opens them,
        // so one row is ready and the other waits.
        card = ScheduleCardState::of(schedule({{"visibility", {{"status", "results_declared"}}},
                                               {"stats", {{"top_score", 136}, {"total_submissions", 842}}},
                                               {"result_visibility", {{"rank_declared", true}}},
                                               {"results", {{"solutions_release_at", iso(reveal)}}}}),
                                     false, false, kScheduleNow);
        // The subline names the next thing to come: with the ranks out, it moves on from the rank
        // reveal to the solutions.
        QCOMPARE(card.subline, "Solutions release " + revealText);
        // The student has no result, so there is no score row; the rank row shows the overall
        // figures instead. A whole number still gets its decimal: 136 reads "136.0".
        QCOMPARE(card.resultRows,
                 (QList<Row>{{Row::Kind::rank, "Ranks declared", "Top score 136.0 · 842 submitted", false, Row::Opens::nothing},
                             {Row::Kind::solutions, "Solutions release " + revealText, "Answer keys unlock at that time", true,
                              Row::Opens::nothing}}));
        // Once submissions are known, the meta line ends with them rather than with the
        // registrations. Only the end is checked.
        QVERIFY(card.meta.endsWith("842 submitted"));

        // Handed in too thin to be scored: no score of 0, but what the mock's page says of it.
        card = ScheduleCardState::of(schedule({{"visibility", {{"status", "live"}}}, {"can_attempt", true},
                                               {"my_result", {{"status", "incomplete"}, {"answered", 5}, {"questions", 40}}},
                                               {"result_visibility", {{"score", true}}}}),
                                     false, false, kScheduleNow);
        // A failed QVERIFY leaves the slot, so the index below is never used on an empty list.
        QVERIFY(!card.resultRows.isEmpty());
        // The row keeps the score kind and its first place, but its text is built from the
        // `answered` and `questions` counts, 5 of 40.
        QCOMPARE(card.resultRows[0], (Row{Row::Kind::score, "Incomplete attempt",
                                          "Answered 5 of 40 questions. Not enough data for scoring or analysis.", false, Row::Opens::nothing}));
    }
};
REGISTER_TEST(ScheduleCardStateTest);

#include "schedule_card_state_test.moc"
