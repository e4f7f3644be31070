/*
 * Checks the pure rules of the bookmark tests (durations, start bodies, launch arguments, labels,
 * removals) and then drives the preview screen with real mouse clicks. The first class is mostly
 * table driven: a slot ending in _data fills rows, and the slot of the same name runs once per row
 * through QFETCH. It calls helpers directly or works on a store created inside the test, so no
 * selection carries over from one row to the next. The second class puts a preview and its store
 * in one window through PreviewHost, fills the selection before showing it, and then compares what
 * the store holds with what the page draws. Widgets are found by object name, accessible name or
 * the "look" property, so renaming one of these in a view breaks the tests here.
 */
#include "app/modules/bookmark_tests/view/bookmark_instruction_screen.h"
#include "app/modules/timed_exam/view/test_instruction_views.h"
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/core/app_scope.h"
#include "app/helpers/app_build_settings.h"
#include "app/modules/bookmark_tests/store/bookmark_durations.h"
#include "app/modules/bookmark_tests/store/bookmark_launch.h"
#include "app/modules/bookmark_tests/store/bookmark_new_store.h"
#include "app/modules/bookmark_tests/store/bookmark_paused_test.h"
#include "app/modules/bookmark_tests/view/book_analysis_screen.h"
#include "app/modules/bookmark_tests/view/book_mark_preview_screen.h"
#include "app/modules/bookmark_tests/view/book_mark_screen1.h"
#include "app/modules/bookmark_tests/view/book_mark_step_screen.h"
#include "app/modules/bookmark_tests/view/bookmark_exam_dashboard_screen.h"
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/tinted_pill.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace {

// The name is derived from the id, so "c1" gives "Category c1". Fields not set here keep the
// model's defaults, and screenTexts overwrites the name where the wording matters.
BookMarkCategoryModel bookmarkTestCategory(const QString& id) {
    BookMarkCategoryModel m;
    m.categoryId = id;
    m.categoryName = QStringLiteral("Category ") + id;
    return m;
}
// The parent link is the categoryId: the removal tests build their tree from such ids alone, with
// no pointers between the models.
BookMarkSubCategoryModel bookmarkTestSub(const QString& id, const QString& category) {
    BookMarkSubCategoryModel m;
    m.subcategoryId = id;
    m.categoryId = category;
    return m;
}
// A topic names its subcategory but not its category, so a category removal can reach it only by
// way of the subcategories.
BookMarkTopicModel bookmarkTestTopic(const QString& id, const QString& sub) {
    BookMarkTopicModel m;
    m.topicId = id;
    m.subcategoryId = sub;
    return m;
}
// The count goes into bookmarkCount; questionCount stays unset. The topic and the category are
// separate links, which lets a test name a category while its topic belongs nowhere.
BookMarkByExamListModel bookmarkTestExam(const QString& id, const QString& topic, const QString& category, qint64 count) {
    BookMarkByExamListModel m;
    m.examId = id;
    m.topicId = topic;
    m.categoryId = category;
    m.bookmarkCount = count;
    return m;
}

// Takes a pointer to the id member, so one helper serves the four model types, whose ids have
// different field names. A missing id becomes an empty string instead of being skipped, so the
// result is as long as the list and a record without an id shows up in the comparison.
template <typename T>
QStringList bookmarkTestIds(const QList<T>& list, std::optional<QString> T::*field) {
    QStringList out;
    for (const T& m : list) out << (m.*field).value_or(QString());
    return out;
}

}  // namespace

// The duration forms the launcher and the timed start read, the texts they write, the launch
// arguments other modules pass, the start bodies, and the preview's cascading removals.
class BookmarkTestRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The launcher offers the timed attempt its test left paused in place of a new one: a test by
    // its id, the all-bookmarks pseudo-test (no id) by the attempt of its kind kept without one.
    void theLauncherFindsItsPausedAttempt_data() {
        // The type and the id are both part of the match: two of the rows differ only in type and
        // must find different sessions.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("testId");
        QTest::addColumn<bool>("isAll");
        QTest::addColumn<QString>("found");  // the session's id; empty: none
        QTest::newRow("a test") << QStringLiteral("McqBookmark") << QStringLiteral("t1") << false << QStringLiteral("s-t1");
        QTest::newRow("every MCQ bookmark") << QStringLiteral("McqBookmark") << QString() << true << QStringLiteral("s-all");
        QTest::newRow("every mock bookmark") << QStringLiteral("MockBookmark") << QString() << true << QStringLiteral("s-mock-all");
        // No session holds the topic "t2". The all-bookmarks attempt of the same kind exists, but
        // it must not stand in for a test that has an id.
        QTest::newRow("a test never left") << QStringLiteral("McqBookmark") << QStringLiteral("t2") << false << QString();
        // The launch has neither an id nor the isAll flag. Its empty id must not match the session
        // kept without a topic, or a launch with a lost id would resume an unrelated attempt.
        QTest::newRow("no id, not every bookmark") << QStringLiteral("McqBookmark") << QString() << false << QString();
    }
    void theLauncherFindsItsPausedAttempt() {
        QFETCH(QString, type);
        QFETCH(QString, testId);
        QFETCH(bool, isAll);
        QFETCH(QString, found);
        // Builds a paused session of the given kind. The topic is optional because the cases need
        // a difference between no topic at all and an empty one.
        const auto timed = [](const QString& id, const QString& kind, std::optional<QString> topic) {
            McqSessionState s;
            s.sessionId = id;
            s.sessionType = McqSessionType::practice;
            s.examType = kind;
            s.topicId = std::move(topic);
            return s;
        };
        // The two all-bookmarks sessions spell "no id" differently: "s-all" has no topic value and
        // "s-mock-all" has an empty string. Both must be found, so the lookup has to treat the two
        // forms alike.
        const QList<McqSessionState> sessions{timed(QStringLiteral("s-t1"), QStringLiteral("McqBookmark"), QStringLiteral("t1")),
                                              timed(QStringLiteral("s-all"), QStringLiteral("McqBookmark"), std::nullopt),
                                              timed(QStringLiteral("s-mock-all"), QStringLiteral("MockBookmark"), QString())};
        BookmarkLaunch launch;
        launch.type = type;
        launch.testId = testId;
        launch.isAll = isAll;
        const std::optional<McqSessionState> paused = bookmark_paused_test::of(sessions, launch);
        // No match is compared as an empty string, which is why the rows that expect nothing leave
        // the "found" column empty.
        QCOMPARE(paused ? paused->sessionId : QString(), found);
    }

    // One text is read in two ways. Practice falls back to 30 minutes when the text gives no
    // positive length, while the timed reading gives no value, so a default is never mistaken for
    // a real time limit. For "01:30:45" both give 1 * 60 + 30 = 90 and drop the 45 seconds.
    void practiceMinutes_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("practice");
        QTest::addColumn<int>("timed");  // -1: no time, the start says why
        QTest::newRow("hh:mm:ss") << "03:00:00" << 180 << 180;
        QTest::newRow("hours and minutes") << "1:30" << 90 << 90;
        QTest::newRow("minutes only") << ":15" << 15 << 15;
        QTest::newRow("hours only") << "2:" << 120 << 120;
        QTest::newRow("plain minutes") << "45" << 45 << 45;
        QTest::newRow("seconds ignored") << "01:30:45" << 90 << 90;
        // Neither reading caps the length. The limit belongs to timedLength, which refuses this
        // same text.
        QTest::newRow("6000 minutes") << "6000" << 6000 << 6000;
        QTest::newRow("zero") << "0" << 30 << -1;
        QTest::newRow("all zero") << "00:00:00" << 30 << -1;
        QTest::newRow("negative") << "-5" << 30 << -1;
        QTest::newRow("not a number") << "abc" << 30 << -1;
        QTest::newRow("empty") << "" << 30 << -1;
    }
    void practiceMinutes() {
        QFETCH(QString, duration);
        QFETCH(int, practice);
        QFETCH(int, timed);
        QCOMPARE(bookmark_durations::practiceMinutes(duration), practice);
        // The missing value is folded into -1 so that one int column can hold both outcomes; no
        // accepted row has a negative length.
        QCOMPARE(bookmark_durations::timedMinutes(duration).value_or(-1), timed);
    }

    // What the timed start runs, or why it refuses before any attempt is made: the reason names
    // what is wrong; a zero length runs a clock that times up at once.
    void timedLength_data() {
        // Each row fills either the clock or the refusal and leaves the other empty. The refusals
        // are compared with the constants, so their wording can change without touching this
        // table.
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("clock");  // empty: refused
        QTest::addColumn<QString>("refusal");
        QTest::newRow("hh:mm:ss") << "03:00:00" << "03:00:00" << "";
        // The seconds survive here, unlike in the minute readings: the clock text keeps 10:30
        // where a count of minutes would say 10.
        QTest::newRow("seconds kept") << "00:10:30" << "00:10:30" << "";
        QTest::newRow("plain minutes") << "30" << "00:30:00" << "";
        QTest::newRow("short form") << "1:30" << "01:30:00" << "";
        QTest::newRow("minutes only") << ":15" << "00:15:00" << "";
        QTest::newRow("longest clock") << "99:59:59" << "99:59:59" << "";
        // Zero is accepted here although timedMinutes gives no value for the same text. A caller
        // that switches from one to the other changes what happens to a zero-length test.
        QTest::newRow("zero times up at once") << "00:00:00" << "00:00:00" << "";
        QTest::newRow("empty") << "" << "" << bookmark_durations::kNoTimeSet;
        QTest::newRow("negative") << "-01:00:00" << "" << bookmark_durations::kNegativeTime;
        // The sign is recognised in the plain minutes form as well as in the clock form, and both
        // give the same reason.
        QTest::newRow("negative minutes") << "-5" << "" << bookmark_durations::kNegativeTime;
        QTest::newRow("letters") << "ab:01:00" << "" << bookmark_durations::kUnreadableTime;
        QTest::newRow("four parts") << "1:2:3:4" << "" << bookmark_durations::kUnreadableTime;
        // A minus sign with no digits after it is not a negative number, so the reason is the
        // unreadable one and not the negative one.
        QTest::newRow("a lone dash") << "-:10" << "" << bookmark_durations::kUnreadableTime;
        // The boundary from above: 99:59:59 is the longest accepted clock and one second more is
        // refused. The hours field therefore never needs a third digit in an accepted clock.
        QTest::newRow("one past the clock") << "100:00:00" << "" << bookmark_durations::kTooLongTime;
        // 6000 minutes are 100 hours, so the limit applies to the converted length and not just to
        // texts already written with colons.
        QTest::newRow("6000 minutes") << "6000" << "" << bookmark_durations::kTooLongTime;
        // The parts fit a 32-bit integer but the length does not: 277777777 * 60 + 46 is
        // 16666666666 minutes. Arithmetic in a plain int would overflow before the limit could be
        // checked.
        QTest::newRow("huge") << "277777777:46:40" << "" << bookmark_durations::kTooLongTime;
        // The hours have twenty digits and do not fit a 64-bit integer either, so converting them
        // fails. The reason must still be that the time is too long, which means a failed
        // conversion cannot simply be reported as unreadable.
        QTest::newRow("past any integer") << "99999999999999999999:00:00" << "" << bookmark_durations::kTooLongTime;
    }
    void timedLength() {
        QFETCH(QString, duration);
        QFETCH(QString, clock);
        QFETCH(QString, refusal);
        const bookmark_durations::TimedLength length = bookmark_durations::timedLength(duration);
        QCOMPARE(length.clockText, clock);
        QCOMPARE(length.refusal, refusal);
        // Ties the three results together: minutes are present exactly when there is a clock text.
        // A zero length thus has minutes with the value present, and a refusal has none, so
        // callers may test either one.
        QCOMPARE(length.minutes.has_value(), !clock.isEmpty());
    }

    // The hours are neither wrapped at 24 nor cut to two digits: 6000 / 60 gives "100:00:00". The
    // seconds are "00" in each row because the input is whole minutes.
    void minuteTexts_data() {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << qint64(1) << "00:01:00";
        QTest::newRow("45") << qint64(45) << "00:45:00";
        QTest::newRow("60") << qint64(60) << "01:00:00";
        QTest::newRow("90") << qint64(90) << "01:30:00";
        QTest::newRow("6000 keeps its hours") << qint64(6000) << "100:00:00";
    }
    void minuteTexts() {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(bookmark_durations::convertMinutesToHHMMSS(minutes), text);
    }

    // The exam screen runs only on "HH:MM:SS": plain minutes are turned into it, not read as
    // seconds or refused.
    void examTimeText_data() {
        // A text already in clock form must pass through unchanged. Rebuilding "00:10:30" from its
        // 10 minutes would lose the 30 seconds.
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("text");
        QTest::newRow("hh:mm:ss kept") << "03:00:00" << "03:00:00";
        QTest::newRow("seconds kept") << "00:10:30" << "00:10:30";
        QTest::newRow("plain minutes") << "30" << "00:30:00";
        QTest::newRow("short form") << "1:30" << "01:30:00";
        QTest::newRow("6000 minutes") << "6000" << "100:00:00";
    }
    void examTimeText() {
        QFETCH(QString, duration);
        QFETCH(QString, text);
        // The minutes are dereferenced without a check, so each row needs a duration that
        // timedMinutes accepts; a row with "0" or "" would be undefined behaviour. The original
        // text is passed along with the minutes because the minutes alone no longer hold the
        // seconds.
        QCOMPARE(bookmark_durations::examTimeText(duration, *bookmark_durations::timedMinutes(duration)), text);
    }

    // The units lose their leading zeros ("05" reads "5 secs"), and a zero minutes part is left
    // out. Hours have no unit of their own: 01:02:03 becomes 1 * 60 + 2 = 62 minutes and 3
    // seconds.
    void timeTaken_data() {
        QTest::addColumn<QString>("hms");
        QTest::addColumn<QString>("text");
        QTest::newRow("minutes and seconds") << "00:12:05" << "12 mins 5 secs";
        QTest::newRow("seconds alone") << "00:00:40" << "40 secs";
        QTest::newRow("hours fold into minutes") << "01:02:03" << "62 mins 3 secs";
        QTest::newRow("empty") << "" << "-";
        // One unreadable part turns the whole text into a dash; the 12 and the 00 around it are
        // not used for a partial answer.
        QTest::newRow("malformed") << "12:xx:00" << "-";
    }
    void timeTaken() {
        QFETCH(QString, hms);
        QFETCH(QString, text);
        QCOMPARE(bookmark_durations::timeTakenText(hms), text);
    }

    // The 89 milliseconds are padded to three digits, ".089". Without the padding ".89" would read
    // as 890 milliseconds. The text ends there, with no "Z" and no offset, so a reader has to take
    // it as local time.
    void localIsoHasMillisecondsAndNoZone() {
        const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        QCOMPARE(bookmark_durations::localIso(at), QStringLiteral("2026-03-04T05:06:07.089"));
    }

    // Every opener's spelling of the launcher's arguments.
    void launchArguments_data() {
        // The openers disagree on which keys they send. The rows use the key sets as they are, so
        // a key that is absent must lead to a usable default, not to a failed launch.
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<bool>("isAll");
        QTest::addColumn<bool>("isCustom");
        // This opener says isAllQSolve where the next one says isAll; with either spelling set to
        // false the launch is not an all-bookmarks one.
        QTest::newRow("custom test list") << QVariantMap{{"type", "Custom"}, {"isCustom", true}, {"id", "ct-1"}, {"title", "Renal"},
                                                         {"time", "00:20:00"}, {"questionCount", "5"}, {"isAllQSolve", false}}
                                          << "ct-1" << "00:20:00" << false << true;
        QTest::newRow("custom module home") << QVariantMap{{"type", "Custom"}, {"id", "m-2"}, {"title", "Cardio"}, {"questionCount", "12"},
                                                           {"time", "30"}, {"isCustom", true}, {"isAll", false}, {"isBookmark", false}}
                                            << "m-2" << "30" << false << true;
        // Neither spelling of the all-bookmarks flag is present here, and the launch must read
        // that as false.
        QTest::newRow("test hub") << QVariantMap{{"type", "Custom"}, {"id", "h-3"}, {"title", "Drill"}, {"questionCount", "8"},
                                                 {"time", "15"}, {"isCustom", true}, {"isBookmark", false}}
                                  << "h-3" << "15" << false << true;
        // Builds a launch, writes it with toArguments and reads it back, so the two directions are
        // checked against each other. The values are positional, so reordering the struct's
        // members changes what this row means.
        QTest::newRow("dashboard all") << BookmarkLaunch{QStringLiteral("McqBookmark"), QStringLiteral("4"), QStringLiteral("All Questions"),
                                                         QStringLiteral("03:00:00"), true, false, QString()}.toArguments()
                                       << "" << "03:00:00" << true << false;
    }
    void launchArguments() {
        QFETCH(QVariantMap, args);
        QFETCH(QString, id);
        QFETCH(QString, duration);
        QFETCH(bool, isAll);
        QFETCH(bool, isCustom);
        const BookmarkLaunch l = BookmarkLaunch::fromArguments(args);
        QCOMPARE(l.testId, id);
        QCOMPARE(l.duration, duration);
        QCOMPARE(l.isAll, isAll);
        QCOMPARE(l.isCustom, isCustom);
        // The title has no column because its text is not compared; the row only has to prove that
        // the opener's title arrived.
        QVERIFY(!l.title.isEmpty());
    }

    // The timed start's pool id and body for a first attempt and a re-attempt, by kind.
    void timedStartBody_data() {
        // Three ids can differ within one start: the pool the questions come from, the test
        // itself, and the main attempt sent with the body.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("testId");
        QTest::addColumn<QString>("pool");  // empty: a first attempt
        QTest::addColumn<QString>("poolId");
        QTest::addColumn<QString>("customTestId");
        QTest::addColumn<QString>("mainUserExamId");
        const QString timed = QStringLiteral("67c46d7f26aedeedd69ba9cf");
        // With no test id, the timed all-bookmarks id stands in for both the pool and the test,
        // and the main id stays empty for this kind.
        QTest::newRow("mcq all bookmarks") << "McqBookmark" << "" << "" << timed << timed << "";
        QTest::newRow("mock all bookmarks") << "MockBookmark" << "" << "" << timed << timed << timed;
        QTest::newRow("module first attempt") << "McqBookmark" << "M" << "" << "M" << "M" << "M";
        // Retrying the incorrect questions takes them from attempt "A", so the pool and the main
        // id name the attempt, while customTest_id still names the test "M".
        QTest::newRow("incorrect pool of attempt A") << "McqBookmark" << "M" << "InCorrect Questions" << "A" << "M" << "A";
        // Retrying every question needs no earlier attempt: the attempt id is passed in all the
        // same and must be ignored in favour of the test's own id.
        QTest::newRow("all pool keeps the test") << "MockBookmark" << "M" << "All Questions" << "M" << "M" << "M";
        // A custom module keeps an empty main id as the MCQ kind does; only the mock kind fills it.
        QTest::newRow("custom all bookmarks") << "Custom" << "" << "" << timed << timed << "";
        // An unknown kind behaves like the mock kind. The empty main id is the exception made for
        // named kinds, not the default.
        QTest::newRow("other kind all bookmarks") << "Other" << "" << "" << timed << timed << timed;
    }
    void timedStartBody() {
        QFETCH(QString, type);
        QFETCH(QString, testId);
        QFETCH(QString, pool);
        QFETCH(QString, poolId);
        QFETCH(QString, customTestId);
        QFETCH(QString, mainUserExamId);
        BookmarkLaunch l;
        l.type = type;
        l.testId = testId;
        // Derived from the id so that a row cannot contradict itself: an empty id means the
        // all-bookmarks launch.
        l.isAll = testId.isEmpty();
        l.duration = QStringLiteral("03:00:00");
        // An empty pool selects the first attempt. The re-attempts are all given the attempt id
        // "A", so an "A" in the expected columns comes from here.
        const BookmarkTimedStart s = pool.isEmpty() ? BookmarkTimedStart::firstAttempt(l) : BookmarkTimedStart::reattempt(l, pool, QStringLiteral("A"));
        QCOMPARE(s.poolId(), poolId);
        const QDateTime start(QDate(2026, 1, 2), QTime(10, 0));
        // 180 minutes after 10:00 is 13:00, the end_time expected below. The body takes both
        // moments as arguments instead of reading the clock, which keeps the result fixed.
        const Json body = s.body(start, start.addSecs(180 * 60));
        QCOMPARE(QString::fromStdString(body["customTest_id"].get<std::string>()), customTestId);
        QCOMPARE(QString::fromStdString(body["mainUserExam_id"].get<std::string>()), mainUserExamId);
        QCOMPARE(QString::fromStdString(body["end_time"].get<std::string>()), QStringLiteral("2026-01-02T13:00:00.000"));
        // The flag belongs to the practice body. Its absence is part of what tells a timed start
        // from a practice one.
        QVERIFY(!body.contains("isPractice"));
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
        // Compares the order as well as the names: start_time comes before end_time, which an
        // alphabetically sorted object would turn round. The Json type therefore has to keep the
        // order of insertion.
        QCOMPARE(keys, (QStringList{"customTest_id", "start_time", "end_time", "isAllQSolve", "userExamType", "mainUserExam_id"}));
    }

    // The timed all-bookmarks id is a build setting of its own, overridden like the others.
    void timedIdIsItsOwnSetting() {
        // Expects the built-in default, so the environment variable must not be set when the test
        // starts.
        QCOMPARE(AppBuildSettings::allBookmarksTimedId(), QStringLiteral("67c46d7f26aedeedd69ba9cf"));
        QVERIFY(AppBuildSettings::allBookmarksTimedId() != AppBuildSettings::allBookmarksId());
        // The override is set after the default has been read in this same process, so the setting
        // must be looked up on each call. A value cached at first use would make the comparison
        // below fail.
        qputenv("PELSKORA_ALL_BOOKMARKS_TIMED_ID", "abcdefabcdefabcdefabcdef");
        const QString overridden = BookmarkTimedStart{}.poolId();
        // Removed before the comparison, not after it: a failing QCOMPARE returns from the
        // function at once and would leave the override in place for the tests that follow.
        qunsetenv("PELSKORA_ALL_BOOKMARKS_TIMED_ID");
        QCOMPARE(overridden, QStringLiteral("abcdefabcdefabcdefabcdef"));
    }

    // A re-attempt of a custom module clears isCustom on the start, yet customQuestions() stays
    // true. Code that picks the question list must ask customQuestions(), because isCustom alone
    // gives the other answer here.
    void customReattemptReadsTheCustomList() {
        BookmarkLaunch l;
        l.type = QStringLiteral("Custom");
        l.isCustom = true;
        l.testId = QStringLiteral("m-1");
        const BookmarkTimedStart s = BookmarkTimedStart::reattempt(l, QStringLiteral("Skipped Questions"), QStringLiteral("a-1"));
        QVERIFY(!s.isCustom);
        QVERIFY(s.customQuestions());
    }

    // The practice start of all bookmarks sends an id different from the timed start's, and the
    // two must not be swapped. The same moment serves as start and end because the times are not
    // checked here.
    void practiceBodyUsesTheAllBookmarksId() {
        BookmarkLaunch l;
        l.type = QStringLiteral("McqBookmark");
        l.isAll = true;
        const QDateTime start(QDate(2026, 1, 2), QTime(10, 0));
        const Json body = bookmark_launch::practiceBody(l, start, start);
        QCOMPARE(QString::fromStdString(body["customTest_id"].get<std::string>()), QStringLiteral("6719b2d0ddf6a41c091c0f90"));
        QCOMPARE(body["isPractice"].get<bool>(), true);
        QCOMPARE(body["isAllQSolve"].get<bool>(), true);
    }

    // The preview's removals take what hangs below a node, and nothing else.
    void cascadingRemovals_data() {
        // The four list columns hold what is left after the removal, in the order in which the
        // items were selected.
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("mock");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("subcategories");
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QStringList>("tests");
        // Removing c1 takes s1 and s2, through them t1 and t2, and through those e1 and e2. e4
        // stays although it names c1, since its topic hangs below none of the removed nodes.
        QTest::newRow("category takes its branch") << "category" << "c1" << false << QStringList{"c2"} << QStringList{"s3"} << QStringList{"t3"}
                                                   << QStringList{"e3", "e4"};
        // With the mock flag the tests are matched by their own category, so e4 now goes together
        // with e1 and e2. Only e3, which names c2, remains.
        QTest::newRow("category of a mock takes its tests") << "category" << "c1" << true << QStringList{"c2"} << QStringList{"s3"}
                                                            << QStringList{"t3"} << QStringList{"e3"};
        // The removal runs downwards only: s1 takes t1 and e1, while c1 stays selected above it.
        QTest::newRow("subcategory keeps categories") << "subcategory" << "s1" << false << QStringList{"c1", "c2"} << QStringList{"s2", "s3"}
                                                      << QStringList{"t2", "t3"} << QStringList{"e2", "e3", "e4"};
        // s2 stays although t2 was its one topic; a parent left without children is not removed
        // with them.
        QTest::newRow("topic keeps the rest") << "topic" << "t2" << false << QStringList{"c1", "c2"} << QStringList{"s1", "s2", "s3"}
                                              << QStringList{"t1", "t3"} << QStringList{"e1", "e3", "e4"};
        QTest::newRow("unknown id changes nothing") << "category" << "zz" << false << QStringList{"c1", "c2"} << QStringList{"s1", "s2", "s3"}
                                                    << QStringList{"t1", "t2", "t3"} << QStringList{"e1", "e2", "e3", "e4"};
    }
    void cascadingRemovals() {
        QFETCH(QString, level);
        QFETCH(QString, id);
        QFETCH(bool, mock);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, subcategories);
        QFETCH(QStringList, topics);
        QFETCH(QStringList, tests);
        BookmarkNewStore store;
        // c1 > s1 > t1 > e1, c1 > s2 > t2 > e2, c2 > s3 > t3 > e3; e4 has no topic but names c1
        // (a test's own category takes no part in the MCQ tree).
        using testing_support::awaitTask;
        // The parents are selected first, and within a level the order is the one the expected
        // lists use. Each call is awaited so that the selection is complete before the next step
        // reads or changes it.
        awaitTask(store.selectBookmarkCategory(bookmarkTestCategory("c1")));
        awaitTask(store.selectBookmarkCategory(bookmarkTestCategory("c2")));
        awaitTask(store.selectBookmarkSubCategory(bookmarkTestSub("s1", "c1")));
        awaitTask(store.selectBookmarkSubCategory(bookmarkTestSub("s2", "c1")));
        awaitTask(store.selectBookmarkSubCategory(bookmarkTestSub("s3", "c2")));
        awaitTask(store.selectBookmarkTopic(bookmarkTestTopic("t1", "s1")));
        awaitTask(store.selectBookmarkTopic(bookmarkTestTopic("t2", "s2")));
        awaitTask(store.selectBookmarkTopic(bookmarkTestTopic("t3", "s3")));
        awaitTask(store.selectBookmarkTest(bookmarkTestExam("e1", "t1", "c1", 2)));
        awaitTask(store.selectBookmarkTest(bookmarkTestExam("e2", "t2", "c1", 3)));
        awaitTask(store.selectBookmarkTest(bookmarkTestExam("e3", "t3", "c2", 1)));
        // Neither value names a selected topic: the mock kind has an empty topic and the MCQ kind
        // one that was never selected. e4 is therefore the test that tells matching by topic from
        // matching by category.
        awaitTask(store.selectBookmarkTest(bookmarkTestExam("e4", mock ? "" : "tx", "c1", 1)));
        // Only the category removal takes the mock flag, so the subcategory and topic rows keep it
        // false.
        if (level == QLatin1String("category")) store.deleteCategoryAndLinkedData(id, mock);
        else if (level == QLatin1String("subcategory")) store.deleteSubcategoryAndLinkedData(id);
        else store.deleteTopicAndLinkedData(id);
        QCOMPARE(bookmarkTestIds(store.selectedBookmarkCategory(), &BookMarkCategoryModel::categoryId), categories);
        QCOMPARE(bookmarkTestIds(store.selectedBookmarkSubCategory(), &BookMarkSubCategoryModel::subcategoryId), subcategories);
        QCOMPARE(bookmarkTestIds(store.selectedBookmarkTopic(), &BookMarkTopicModel::topicId), topics);
        QCOMPARE(bookmarkTestIds(store.selectedBookmarkTest(), &BookMarkByExamListModel::examId), tests);
    }

    // A selection holds an item once: a second select (a double tap) and a select-all over a
    // list with a repeat keep one entry; removing a record that is not there changes nothing.
    void selectionHoldsAnItemOnce() {
        BookmarkNewStore store;
        testing_support::awaitTask(store.selectBookmarkCategory(bookmarkTestCategory("c1")));
        testing_support::awaitTask(store.selectBookmarkCategory(bookmarkTestCategory("c1")));
        QCOMPARE(store.selectedBookmarkCategory().size(), 1);
        // The repeated "t1" is dropped at its second appearance, so the list keeps the order of
        // first appearance: t1, t2.
        testing_support::awaitTask(store.selectAllBookmarkTopics({bookmarkTestTopic("t1", "s"), bookmarkTestTopic("t1", "s"), bookmarkTestTopic("t2", "s")}));
        QCOMPARE(bookmarkTestIds(store.selectedBookmarkTopic(), &BookMarkTopicModel::topicId), (QStringList{"t1", "t2"}));
        // "t9" shares its subcategory "s" with the selected topics. Both must stay, which shows
        // that a removal matches on the topic's own id.
        testing_support::awaitTask(store.removeBookmarkTopic(bookmarkTestTopic("t9", "s")));
        QCOMPARE(store.selectedBookmarkTopic().size(), 2);
        testing_support::awaitTask(store.deselectAllBookmarkTopics());
        QVERIFY(store.selectedBookmarkTopic().isEmpty());
        QCOMPARE(store.selectedBookmarkCategory().size(), 1);  // other levels untouched
    }

    // The dashboard's bookmark total reads as English for one bookmark.
    // The preview's total counts each picked test's bookmarks, never its question count; a test
    // without a count adds nothing (both kinds alike).
    void previewTotalCountsBookmarks_data() {
        // A list of int cannot hold a missing value, so -1 marks it. The two lists are read by the
        // same index and need the same length.
        QTest::addColumn<QList<int>>("bookmarks");  // -1: no count sent
        QTest::addColumn<QList<int>>("questions");
        QTest::addColumn<qint64>("total");
        QTest::newRow("none picked") << QList<int>{} << QList<int>{} << qint64(0);
        QTest::newRow("bookmarks, not questions") << QList<int>{3, 2} << QList<int>{40, 25} << qint64(5);
        QTest::newRow("a test without a count") << QList<int>{-1, 4} << QList<int>{10, 10} << qint64(4);
    }
    void previewTotalCountsBookmarks() {
        QFETCH(QList<int>, bookmarks);
        QFETCH(QList<int>, questions);
        QFETCH(qint64, total);
        QList<BookMarkByExamListModel> tests;
        for (int i = 0; i < bookmarks.size(); ++i) {
            BookMarkByExamListModel t;
            // The field is left unset for -1, so the sum meets a missing count and not a negative
            // one.
            if (bookmarks[i] >= 0) t.bookmarkCount = bookmarks[i];
            t.questionCount = questions[i];
            tests << t;
        }
        // In the second row the sum is 3 + 2 = 5; adding the question counts instead would give
        // 65.
        QCOMPARE(BookMarkPreviewScreen::sumQuestionCountsByMode(tests), total);
    }

    // A module step with no source category shows the larger empty state: the 84-wide soft
    // circle with the open folder over "No modules here"; the other steps keep the smaller one.
    void emptyModuleStep() {
        // The empty last argument leaves the step without source entries. That alone brings up the
        // empty state, and no store is put in scope here.
        BookMarkStepScreen modules(BookMarkStepScreen::Step::subcategory, QStringLiteral("McqBookmark"), {});
        modules.resize(600, 800);
        modules.show();
        auto* circle = modules.findChild<QWidget*>(QStringLiteral("emptyCircle"));
        QVERIFY(circle);
        QCOMPARE(circle->size(), QSize(84, 84));
        QCOMPARE(modules.findChild<KitText*>(QStringLiteral("emptyTitle"))->text(), QStringLiteral("No modules here"));
        BookMarkStepScreen chapters(BookMarkStepScreen::Step::topic, QStringLiteral("McqBookmark"), {});
        chapters.show();
        QVERIFY(chapters.findChild<QWidget*>(QStringLiteral("emptyCircle")));
        QCOMPARE(chapters.findChild<QWidget*>(QStringLiteral("emptyCircle"))->size(), QSize(64, 64));
    }

    // The wizard's path: the MCQ kind through modules and chapters, any other kind from the
    // categories straight to the tests.
    void stepOrder_data() {
        using S = BookMarkStepScreen::Step;
        // The steps travel as int because the enum is not registered with Qt's meta-type system
        // for use as a test column; they are cast back before the call.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("next");
        QTest::newRow("mcq categories") << int(S::category) << "McqBookmark" << int(S::subcategory);
        QTest::newRow("mcq modules") << int(S::subcategory) << "McqBookmark" << int(S::topic);
        QTest::newRow("mcq chapters") << int(S::topic) << "McqBookmark" << int(S::test);
        // The two middle steps are skipped, since a mock test hangs directly below its category.
        QTest::newRow("mock categories") << int(S::category) << "MockBookmark" << int(S::test);
        QTest::newRow("other kind categories") << int(S::category) << "Custom" << int(S::test);
    }
    void stepOrder() {
        QFETCH(int, step);
        QFETCH(QString, type);
        QFETCH(int, next);
        QCOMPARE(int(BookMarkStepScreen::following(BookMarkStepScreen::Step(step), type)), next);
    }

    void dashboardTotals_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("waiting");
        QTest::newRow("none") << qint64(0) << "0 Questions" << "Bookmarked questions waiting";
        QTest::newRow("one") << qint64(1) << "1 Questions" << "Bookmarked questions waiting";
        QTest::newRow("many") << qint64(42) << "42 Questions" << "Bookmarked questions waiting";
    }
    void dashboardTotals() {
        QFETCH(qint64, total);
        QFETCH(QString, chip);
        QFETCH(QString, waiting);
        QCOMPARE(BookMarkExamDashboardScreen::totalChip(total), chip);
        QCOMPARE(BookMarkExamDashboardScreen::waitingLine(total), waiting);
    }

    // The labels come from static functions, so they are checked without building a screen. Where
    // text comes from outside, the cases include the blank and padded forms it can take.
    void screenTexts() {
        QCOMPARE(BookMarkStepScreen::stepLabel(BookMarkStepScreen::Step::category, QStringLiteral("McqBookmark")), QStringLiteral("STEP 1/4 \u00B7 MCQ BOOKMARKS"));
        // Any kind that is not the MCQ one is labelled as mock, the same split that the step order
        // uses. The first step names the kind; the fourth shows only its position.
        QCOMPARE(BookMarkStepScreen::stepLabel(BookMarkStepScreen::Step::category, QStringLiteral("Other")), QStringLiteral("STEP 1/4 \u00B7 MOCK BOOKMARKS"));
        QCOMPARE(BookMarkStepScreen::stepLabel(BookMarkStepScreen::Step::test, QStringLiteral("MockBookmark")), QStringLiteral("STEP 4 / 4"));
        // Two digits are a minimum, not a limit: 7 is padded to "07" and 120 keeps its three
        // digits.
        QCOMPARE(BookMarkStepScreen::paddedCount(7), QStringLiteral("07"));
        QCOMPARE(BookMarkStepScreen::paddedCount(120), QStringLiteral("120"));
        // The word "null" arrives as text and counts as no description, even with spaces around
        // it.
        QCOMPARE(BookMarkExamDashboardScreen::descriptionLine(QStringLiteral("  null ")), QStringLiteral("No description added."));
        QCOMPARE(BookMarkExamDashboardScreen::descriptionLine(QStringLiteral("Renal")), QStringLiteral("Renal"));
        QCOMPARE(BookAnalysisScreen::headerTitle(QStringLiteral("All Questions")), QStringLiteral("All Questions  Analysis"));
        QCOMPARE(BookAnalysisScreen::headerTitle(QString()), QStringLiteral("Exam Analysis"));
        // The title is trimmed before the suffix is added. A title made of spaces thus ends up
        // empty and gets the general heading, as a missing one does.
        QCOMPARE(BookAnalysisScreen::headerTitle(QStringLiteral("  Coronary picks ")), QStringLiteral("Coronary picks  Analysis"));
        QCOMPARE(BookAnalysisScreen::headerTitle(QStringLiteral("   ")), QStringLiteral("Exam Analysis"));
        QCOMPARE(BookMarkPreviewScreen::typeLabel(QStringLiteral("custom")), QStringLiteral("CUSTOM"));
        QCOMPARE(BookMarkScreen1::subtitle({}, QStringLiteral("Mock Exams")), QStringLiteral("Nothing here yet \u00B7 Mock Exams"));
        BookMarkCategoryModel a = bookmarkTestCategory("1");
        a.categoryName = QStringLiteral("Renal Physiology");
        a.questionCount = 3;
        // The number comes from the category's questionCount, not from the number of categories:
        // one category with 3 questions reads "3 bookmarked".
        QCOMPARE(BookMarkScreen1::subtitle({a}, QStringLiteral("MCQ Bank")), QStringLiteral("3 bookmarked \u00B7 MCQ Bank"));
        // The search ignores case: "renal" finds "Renal Physiology". The other entry is named
        // "Category 2" and drops out.
        QCOMPARE(BookMarkScreen1::filtered({a, bookmarkTestCategory("2")}, QStringLiteral("renal")).size(), 1);
    }

    void stackedBarShares() {
        StackedCountBar all({3, 0, 1}, {nullptr, nullptr, nullptr});
        // The total is 3 + 0 + 1 = 4, which gives 3 / 4 and 1 / 4. The zero count gets no entry,
        // so a position in shares() is not a position in the counts passed in.
        QCOMPARE(all.shares(), (QList<double>{0.75, 0.25}));
        StackedCountBar negative({-2, 0, 0}, {nullptr, nullptr, nullptr});
        // With no positive count the total is zero. The result is an empty list, which avoids a
        // division by zero.
        QVERIFY(negative.shares().isEmpty());
        // A negative count counts as none: it neither draws nor shrinks the others' shares.
        StackedCountBar mixed({3, -1, 1}, {nullptr, nullptr, nullptr});
        QCOMPARE(mixed.shares(), (QList<double>{0.75, 0.25}));
        StackedCountBar guesses({-4, 2}, {nullptr, nullptr});
        // The -4 is left out of the total, so the 2 is divided by 2 and fills the bar. Adding both
        // would give a total of -2.
        QCOMPARE(guesses.shares(), (QList<double>{1.0}));
    }

    // The status key of the timed start is the timed test's: five rows in order, each drawn with
    // the shipped picture of its state at 28 × 28.
    void statusKeyRows() {
        // The leading :: is needed: inside this class the plain name finds the test slot itself,
        // which hides the free function and returns nothing.
        const QList<StatusKeyRow>& key = ::statusKeyRows();
        const QList<QStringList> expected{{"Attempted", "Answered and submitted for evaluation.", "assets/image/21.svg"},
                                          {"Marked for Review", "Marked for review but unanswered.", "assets/image/23.svg"},
                                          {"Attempted & Marked for Review", "Answered but marked for review.", "assets/image/32.svg"},
                                          {"Not Visited", "Not opened yet.", "assets/image/5.svg"},
                                          {"Skipped", "Opened but not answered.", "assets/image/0.svg"}};
        // Checked before the loop because the loop indexes both lists by the same i; a failure
        // returns here and prevents a read past the end of the expected rows.
        QCOMPARE(key.size(), expected.size());
        for (int i = 0; i < key.size(); ++i) {
            QCOMPARE((QStringList{key[i].title, key[i].subtitle, key[i].picture}), expected[i]);
            // The row is created without a parent, so no other widget deletes it. The unique_ptr
            // does, and the picture found inside goes with it.
            std::unique_ptr<QWidget> row(createStatusRow(key[i]));
            auto* picture = row->findChild<SmartAssetImage*>(QStringLiteral("StatusKeyPicture"));
            QVERIFY(picture);
            QCOMPARE(picture->assetPath(), key[i].picture);
            QCOMPARE(picture->size(), QSize(28, 28));
            // The widget above could hold a path to a picture that does not exist. Loading the
            // image proves that the asset is present in the build.
            QVERIFY2(!SmartAssetImage::shippedImage(key[i].picture).isNull(), qPrintable(key[i].picture));
        }
        // A row without a picture keeps its place with a plain circle.
        std::unique_ptr<QWidget> bare(createStatusRow({QStringLiteral("Skipped"), QString(), QString()}));
        QWidget* stand = bare->findChild<QWidget*>(QStringLiteral("StatusKeyPicture"));
        QVERIFY(stand && !qobject_cast<SmartAssetImage*>(stand));
        QCOMPARE(stand->size(), QSize(28, 28));
    }
};

// Named, not anonymous: the area's test files may be compiled as one unit.
namespace preview_screen_test {

using testing_support::awaitTask;

// Takes the name as its own argument, unlike the builder for the rules tests, so the cards on the
// page can carry different titles.
BookMarkCategoryModel previewCategory(const QString& id, const QString& name) {
    BookMarkCategoryModel m;
    m.categoryId = id;
    m.categoryName = name;
    return m;
}

// The counts are optional so that a test can leave one out. The name "Test e1" is built from the
// id, and drop() needs exactly that text to find the control.
BookMarkByExamListModel previewTest(const QString& id, const QString& category, const QString& topic, std::optional<qint64> bookmarks,
                                    std::optional<qint64> questions = std::nullopt) {
    BookMarkByExamListModel m;
    m.examId = id;
    m.examName = QStringLiteral("Test ") + id;
    m.categoryId = category;
    m.topicId = topic;
    m.bookmarkCount = bookmarks;
    m.questionCount = questions;
    return m;
}

// A preview over its own store, shown in a window with the store in scope.
struct PreviewHost {
    // Declared before the window so that it is destroyed after it. The preview is a child of the
    // window and is gone before the scope deletes the store it uses.
    AppScope scope;
    QWidget window;
    // The scope is the store's parent and deletes it; the tests only borrow this pointer to fill
    // and read the selection.
    BookmarkNewStore* store = new BookmarkNewStore(&scope);
    BookMarkPreviewScreen* preview = nullptr;

    // The store is registered and the scope attached to the window before the preview is made. The
    // preview receives just a type and a parent, so the scope is its way to the store.
    explicit PreviewHost(const QString& type) {
        scope.provideInstance<BookmarkNewStore>(QStringLiteral("BookmarkNewStore"), store);
        AppScope::attach(&window, &scope);
        window.resize(900, 1200);
        preview = new BookMarkPreviewScreen(type, &window);
        // The window has no layout, so nothing else would give the preview its size.
        preview->resize(window.size());
    }
    // Must succeed before the other helpers are used: they look at visible widgets, and a child of
    // a hidden window is not visible.
    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // Returns the visible widgets of one name. Hidden ones are dropped first, since closed parts
    // of the page may still exist as widgets.
    template <typename T>
    QList<T*> shown(const QString& name) const {
        QList<T*> out;
        for (T* w : preview->findChildren<T*>(name))
            if (w->isVisible()) out << w;
        // In the order the page draws them, top to bottom.
        std::sort(out.begin(), out.end(), [this](T* a, T* b) { return a->mapTo(preview, QPoint()).y() < b->mapTo(preview, QPoint()).y(); });
        return out;
    }
    // The header rows of the category cards, top to bottom.
    QList<QWidget*> headers() const {
        // Only direct children of a card are taken. The headers nested deeper in an open MCQ card
        // would otherwise shift the indices, and headers().at(i) would no longer be the header of
        // category i.
        QList<QWidget*> out;
        for (QWidget* card : shown<QWidget>(QStringLiteral("previewCategory")))
            for (auto* head : card->findChildren<bookmark_test_parts::TapCard*>(Qt::FindDirectChildrenOnly)) out << head;
        return out;
    }
    void tap(QWidget* w) {
        // Clicks near the left edge at mid height, so it lands on the row itself at any width. The
        // short wait lets the event loop handle what the tap set off; widgets found earlier may be
        // gone by then, so the tests look them up again after each tap.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QTest::qWait(10);
    }
    // Finds the control by its accessible name, for example "Drop Test e4". Returns false when no
    // such visible control exists, for instance because its card is closed.
    bool drop(const QString& name) {
        for (auto* b : preview->findChildren<Tappable*>())
            if (b->isVisible() && b->accessibleName() == QStringLiteral("Drop ") + name) {
                tap(b);
                // Leaves at once: the tap can rebuild the page, and the rest of the list may then
                // point to deleted widgets.
                return true;
            }
        return false;
    }
    // Reads the labels stat0, stat1 and stat2, which show the bookmarks, the minutes and the
    // number of tests. A missing label is not handled and would crash the test.
    QStringList stats() const {
        QStringList out;
        for (int i = 0; i < 3; ++i) out << preview->findChild<KitText*>(QStringLiteral("stat%1").arg(i))->text();
        return out;
    }
    // The whole text has to match, so "2 Questions" is not found inside "12 Questions".
    bool showsText(const QString& text) const {
        for (auto* t : preview->findChildren<KitText*>())
            if (t->isVisible() && t->text() == text) return true;
        return false;
    }
    // The look is a dynamic property of each drawn node. A closed card adds nothing, so an empty
    // list means that no card is open.
    QStringList looks() const {
        QStringList out;
        for (QWidget* n : shown<QWidget>(QStringLiteral("previewNode"))) out << n->property("look").toString();
        return out;
    }
    // The button counts as enabled when it has a tap callback; the test reads that property and
    // not the widget's own enabled flag.
    bool nextEnabled() const { return bool(preview->findChild<CustomButton*>(QStringLiteral("previewNext"))->props().onTap); }
};

}  // namespace preview_screen_test

using namespace preview_screen_test;

// The review step over the store's selection: a tap on a closed card opens it, on an open one
// drops the category (its tests too for the mock kind) and closes every card; the header's
// totals and "Next" follow each drop.
class BookMarkPreviewScreenTest : public QObject {
    Q_OBJECT
private slots:
    void anOpenCardDropsItsCategoryAndClosesEveryCard() {
        // The category holds its tests directly for this kind, so no subcategories or topics are
        // selected and the topic argument is left empty.
        PreviewHost h(QStringLiteral("MockBookmark"));
        awaitTask(h.store->selectBookmarkCategory(previewCategory("c1", "Cardiology")));
        awaitTask(h.store->selectBookmarkCategory(previewCategory("c2", "Renal")));
        awaitTask(h.store->selectBookmarkCategory(previewCategory("c3", "Neuro")));
        awaitTask(h.store->selectBookmarkTest(previewTest("e1", "c1", {}, 2)));
        awaitTask(h.store->selectBookmarkTest(previewTest("e2", "c1", {}, 3)));
        awaitTask(h.store->selectBookmarkTest(previewTest("e3", "c2", {}, 4)));
        awaitTask(h.store->selectBookmarkTest(previewTest("e4", "c3", {}, std::nullopt)));
        QVERIFY(h.show());
        // The bookmarks add up to 2 + 3 + 4, and e4 without a count adds nothing: 9. The time is
        // one minute per bookmark, and the last figure counts all four tests.
        QCOMPARE(h.stats(), (QStringList{"9", "9 min", "4"}));
        QCOMPARE(h.shown<QWidget>(QStringLiteral("statTile")).size(), 3);
        QCOMPARE(h.headers().size(), 3);
        QCOMPARE(h.shown<TintedPill>(QStringLiteral("editPill")).size(), 3);  // every card opens closed

        h.tap(h.headers().at(0));
        QVERIFY(h.preview->expanded(0));
        QCOMPARE(h.store->selectedBookmarkCategory().size(), 3);  // opening drops nothing
        // The two leaves are e1 and e2. A mock card has no subcategory or topic rows above them.
        QCOMPARE(h.looks(), (QStringList{"leaf", "leaf"}));
        h.tap(h.headers().at(1));
        QVERIFY(h.preview->expanded(1));

        // A tap on the open card's header row drops it and its tests; the card that moves into
        // its place, open before, shows closed like every other.
        h.tap(h.headers().at(0));
        // Two of the three categories are left, and two of the four tests: e1 and e2 went with c1.
        QCOMPARE(h.store->selectedBookmarkCategory().size(), 2);
        QCOMPARE(h.store->selectedBookmarkTest().size(), 2);
        QVERIFY(!h.preview->expanded(0) && !h.preview->expanded(1));
        QVERIFY(h.looks().isEmpty());
        // What remains is e3 with 4 bookmarks and e4 with none, so the total is 4 over two tests.
        QCOMPARE(h.stats(), (QStringList{"4", "4 min", "2"}));

        // A test without a bookmark count reads 0; dropping it leaves its category and the hint.
        h.tap(h.headers().at(1));
        QVERIFY(h.showsText(QStringLiteral("0 Questions")));
        QVERIFY(h.drop(QStringLiteral("Test e4")));
        QCOMPARE(h.store->selectedBookmarkCategory().size(), 2);
        QVERIFY(h.showsText(QStringLiteral("No tests in this category yet.")));
        // The total stays at 4 because e4 added nothing to it; only the number of tests goes down.
        QCOMPARE(h.stats(), (QStringList{"4", "4 min", "1"}));
        // A selected category without tests does not block the next step as long as another
        // category still has one.
        QVERIFY(h.nextEnabled());
    }

    // The MCQ tree: a subcategory's header in the accent look over a topic's in the muted one
    // over the test's leaf (which shows its question count); the last test dropped keeps the
    // branch and turns "Next" off.
    void theLastTestGoesAndItsBranchStays() {
        // The four levels are linked by ids: e1 names t1, t1 names s1 and s1 names c1. If one link
        // were missing, the leaf would not be reached from the card.
        PreviewHost h(QStringLiteral("McqBookmark"));
        awaitTask(h.store->selectBookmarkCategory(previewCategory("c1", "Cardiology")));
        BookMarkSubCategoryModel sub;
        sub.subcategoryId = QStringLiteral("s1");
        sub.categoryId = QStringLiteral("c1");
        awaitTask(h.store->selectBookmarkSubCategory(sub));
        BookMarkTopicModel topic;
        topic.topicId = QStringLiteral("t1");
        topic.subcategoryId = QStringLiteral("s1");
        awaitTask(h.store->selectBookmarkTopic(topic));
        // Two different counts, 2 bookmarks and 12 questions, so that the checks below can tell
        // which one each part of the page uses.
        awaitTask(h.store->selectBookmarkTest(previewTest("e1", "c1", "t1", 2, 12)));
        QVERIFY(h.show());
        QVERIFY(h.nextEnabled());
        h.tap(h.headers().at(0));
        QCOMPARE(h.looks(), (QStringList{"accent", "muted", "leaf"}));
        QVERIFY(h.showsText(QStringLiteral("12 Questions")));
        // The header totals use the 2 bookmarks while the leaf shows the 12 questions.
        QCOMPARE(h.stats(), (QStringList{"2", "2 min", "1"}));

        QVERIFY(h.drop(QStringLiteral("Test e1")));
        QCOMPARE(h.looks(), (QStringList{"accent", "muted"}));
        // The category, its subcategory and its topic are still selected, so it is the lack of
        // tests that turns the button off.
        QVERIFY(!h.nextEnabled());
        QCOMPARE(h.stats(), (QStringList{"0", "0 min", "0"}));
    }
};

// The two classes are registered separately and share no state. The .moc file is included after
// both of them because its generated code needs the complete class definitions.
REGISTER_TEST(BookmarkTestRulesTest);
REGISTER_TEST(BookMarkPreviewScreenTest);
#include "bookmark_test_rules_test.moc"
