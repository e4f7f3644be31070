/*
 * Runs table-driven QtTest slots over the rule functions behind the video pages and compares their
 * results with literal figures and texts. A slot whose name ends in _data fills the rows, and the
 * slot of the same name without that ending fetches them column by column and makes the checks.
 * Lecture and card records mostly start as JSON text and pass through the models' fromJson, so key
 * spelling and value types are tested together with the rule. Time is passed in as a `now` on 10
 * March 2026, which keeps the results independent of the clock. The slots share no state, so they
 * can run in any order.
 */
#include <QHash>
#include <QTest>
#include <QTimeZone>

#include "app/modules/video_catalogue/store/legacy_list_rules.h"
#include "app/modules/video_catalogue/store/study_session_rules.h"
#include "app/modules/video_catalogue/store/topic_list_rules.h"
#include "app/modules/video_catalogue/store/video_home_figures.h"
#include "app/modules/video_catalogue/store/video_title_id.h"
#include "tests/support/test_registry.h"

namespace vf = video_home_figures;
namespace topics = topic_list_rules;

namespace {

// A recent video: "c" completed, last seen `daysAgo` days before `now` at `hour` o'clock (local).
RecentVideoEntry figuresRecent(const QDateTime& now, int daysAgo, bool completed, qint64 position = 60, qint64 duration = 600,
                               int hour = 12) {
    RecentVideoEntry e;
    // The id comes from the day offset, so two entries for the same day would carry the same id;
    // the lists built here use a different offset for each entry.
    e.videoId = QStringLiteral("v%1").arg(daysAgo);
    e.title = e.videoId;
    e.isCompleted = completed;
    e.positionSeconds = position;
    e.durationSeconds = duration;
    // A negative daysAgo leaves lastSeenAt invalid, which is how the tests build an entry that has
    // no date. The QDateTime is in local time, matching the `now` values it is compared with.
    if (daysAgo >= 0) e.lastSeenAt = QDateTime(now.date().addDays(-daysAgo), QTime(hour, 0));
    return e;
}

// The text is parsed from UTF-8 and read by the model, so a key left out of the JSON reaches the
// rule as the model's own idea of a missing value.
VideoTopicModel figuresLecture(const QString& json) { return VideoTopicModel::fromJson(Json::parse(json.toStdString())); }

// The card an older-list page draws for `json` at `level`, read through that level's model.
legacy_list_rules::LegacyNode figuresNode(legacy_list_rules::NodeLevel level, const QString& json) {
    namespace lr = legacy_list_rules;
    // The same JSON can be read by three different models, and the level picks which one; that is
    // what lets one record show different keys per level.
    const Json j = Json::parse(json.toStdString());
    switch (level) {
    case lr::NodeLevel::subjects:
        return lr::LegacyNode::from(VideoCategoryModel::fromJson(j));
    case lr::NodeLevel::chapters:
        return lr::LegacyNode::from(VideoSubCategoryModel::fromJson(j));
    // Topics leave the switch and share the return below it, so the function still returns a node
    // on a path no case handles.
    case lr::NodeLevel::topics:
        break;
    }
    return lr::LegacyNode::from(VideoTopicCategoryModel::fromJson(j));
}

}  // namespace

// The figures of the video home, the topic list's filter and times, the study session's total,
// the one title-id rule and the older lists' times, without widgets.
class VideoCatalogueFiguresTest : public QObject {
    Q_OBJECT
private slots:
    // The daysSeen column holds offsets back from today, so 0 is today and 1 is yesterday.
    // "Yesterday only" gives 0 because the run has to include today, and {0, 2} gives 1 because
    // counting stops at the first missing day.
    void streakCountsLocalDays_data() {
        QTest::addColumn<QList<int>>("daysSeen");
        QTest::addColumn<int>("nowHour");
        QTest::addColumn<int>("streak");
        QTest::newRow("today and the two days before") << QList<int>{0, 1, 2} << 12 << 3;
        QTest::newRow("yesterday only") << QList<int>{1} << 12 << 0;
        QTest::newRow("a gap breaks it") << QList<int>{0, 2} << 12 << 1;
        // Just after midnight "today" is the new day: last night's watching is yesterday.
        QTest::newRow("just after midnight") << QList<int>{1, 2} << 0 << 0;
        QTest::newRow("nothing seen") << QList<int>{} << 12 << 0;
    }
    // A streak is calendar days in local time ending today.
    void streakCountsLocalDays() {
        QFETCH(QList<int>, daysSeen);
        QFETCH(int, nowHour);
        QFETCH(int, streak);
        const QDateTime now(QDate(2026, 3, 10), QTime(nowHour, 5));
        QList<RecentVideoEntry> list;
        // Entries are stamped 23:00 to separate calendar days from 24-hour spans. With now at
        // 00:05, an entry of offset 1 is just over an hour old and still belongs to yesterday, so
        // the streak is 0. With now at 12:05, today's stamp lies later than now and its date still
        // counts.
        for (int d : daysSeen) list.append(figuresRecent(now, d, false, 60, 600, 23));
        // The "nothing seen" row therefore passes one undated entry instead of an empty list,
        // which checks that an entry without a date adds no day.
        if (list.isEmpty()) list.append(figuresRecent(now, -1, false));
        QCOMPARE(vf::WatchStats::from(list, now).streakDays, streak);
    }

    // Seconds watched: a completed lecture its duration, others where they stopped; completions
    // of the last 7 and 30 days.
    void statsSumTheRecentList() {
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        // Positions and durations differ so that a mix-up shows: the completed first entry adds
        // its 600 seconds and not its position of 10, while the unfinished one adds 120 and not
        // 600. The undated completed entry has no duration and adds 0.
        const QList<RecentVideoEntry> list{figuresRecent(now, 0, true, 10, 600), figuresRecent(now, 3, false, 120, 600),
                                           figuresRecent(now, 8, true, 0, 300), figuresRecent(now, 40, true, 0, 300),
                                           figuresRecent(now, -1, true, 0, 0)};
        const vf::WatchStats st = vf::WatchStats::from(list, now);
        QCOMPARE(st.totalSeconds, qint64(600 + 120 + 300 + 300));
        // Only the entry of today qualifies: the one 3 days back is unfinished and the next
        // completed one is 8 days old.
        QCOMPARE(st.completedLast7Days, 1);
        // The entries 0 and 8 days old count and the one 40 days old does not. The undated one is
        // completed but falls in neither window.
        QCOMPARE(st.completedLast30Days, 2);
    }

    // The rows fit a pace of completed × 7 / 30: 2 gives about 0.47, 3 gives 0.7 and 60 gives 14.
    // Weeks left are rounded up: 4 / 0.7 is about 5.7, so 6 weeks lead from 10 March to 21 April,
    // and 4 / 14 still takes one whole week, to 17 March.
    void labelsAndEstimate_data() {
        QTest::addColumn<int>("completed30");
        QTest::addColumn<QString>("eta");
        QTest::newRow("two: below the half-lecture pace") << 2 << "";
        QTest::newRow("three") << 3 << "At ~0.7 lecture/week, you'll finish around Apr 21";
        QTest::newRow("sixty") << 60 << "At ~14 lectures/week, you'll finish around Mar 17";
    }
    // The estimate shows from a pace of half a lecture a week; 4 lectures left.
    void labelsAndEstimate() {
        QFETCH(int, completed30);
        QFETCH(QString, eta);
        vf::WatchStats st;
        st.completedLast30Days = completed30;
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        const double pace = st.weeklyPace();
        // The threshold of 0.5 is applied here, by the caller, before etaLine is asked. The
        // arguments 10 and 6 are the total and the completed count, which leaves the 4 lectures.
        const auto line = pace >= 0.5 ? vf::etaLine(10, 6, pace, now) : std::nullopt;
        QCOMPARE(line.value_or(QString()), eta);
    }
    // The pace reads with one decimal and the singular unit below 2 a week, whole and plural from 2.
    void estimatePaceWording() {
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        // 4 / 1.5 is about 2.7 and rounds up to 3 weeks, hence 31 March; 4 / 2 is exactly 2 weeks,
        // hence 24 March.
        QCOMPARE(vf::etaLine(10, 6, 1.5, now).value_or(QString()), QStringLiteral("At ~1.5 lecture/week, you'll finish around Mar 31"));
        QCOMPARE(vf::etaLine(10, 6, 2.0, now).value_or(QString()), QStringLiteral("At ~2 lectures/week, you'll finish around Mar 24"));
        // With 10 of 10 completed there is nothing left to estimate, so no line is returned even
        // at a good pace.
        QVERIFY(!vf::etaLine(10, 10, 2.0, now));
        // A pace of zero has no finishing date, since the weeks left come from dividing by it.
        QVERIFY(!vf::etaLine(10, 6, 0.0, now));
    }

    void timeLabels() {
        // Minutes are cut off, not rounded: 3599 seconds stay at 59m. Once there are hours the
        // minutes take two digits, so 3660 reads 1h 01m.
        const QList<QPair<qint64, QString>> cases{{0, "0m"}, {59, "0m"}, {3599, "59m"}, {3660, "1h 01m"}, {7500, "2h 05m"}};
        for (const auto& [s, text] : cases) {
            vf::WatchStats st;
            st.totalSeconds = s;
            QCOMPARE(st.timeInvestedLabel(), text);
        }
        // The suffix follows other rules than the label above: it is empty below one minute, drops
        // minutes that are zero (3600 gives ~1h) and does not pad them (7260 gives ~2h 1m).
        const QList<QPair<qint64, QString>> suffixes{{59, ""}, {60, "~1m"}, {3600, "~1h"}, {5400, "~1h 30m"}, {7260, "~2h 1m"}};
        for (const auto& [s, text] : suffixes) QCOMPARE(vf::durationSuffix(s).value_or(QString()), text);
        // Both halves read 1:05 on different scales: 65 seconds as minutes and seconds, 3900
        // seconds as hours and minutes.
        QCOMPARE(vf::positionText(65, 3900), QStringLiteral("1:05 / 1:05"));
    }

    // Ages are given in hours so that the border can be hit exactly: 6 × 24 + 23 = 167 hours is
    // still six whole days and not due, while 168 hours is seven and due.
    void reviewDecay_data() {
        QTest::addColumn<qint64>("ageHours");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("due");
        QTest::addColumn<bool>("high");
        QTest::newRow("6 days 23 hours") << qint64(6 * 24 + 23) << false << 0 << false;
        QTest::newRow("7 days") << qint64(7 * 24) << false << 1 << false;
        QTest::newRow("20 days") << qint64(20 * 24) << false << 1 << false;
        QTest::newRow("21 days") << qint64(21 * 24) << false << 1 << true;
        QTest::newRow("completed, 30 days") << qint64(30 * 24) << true << 0 << false;
    }
    // Due from seven whole days; "high decay" after twenty; a completed lecture never.
    void reviewDecay() {
        QFETCH(qint64, ageHours);
        QFETCH(bool, completed);
        QFETCH(int, due);
        QFETCH(bool, high);
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        RecentVideoEntry e = figuresRecent(now, 0, completed);
        // This replaces the noon stamp set by the helper, giving an age of exactly ageHours before
        // now.
        e.lastSeenAt = now.addSecs(-ageHours * 3600);
        const auto list = vf::dueForReview({e}, now);
        QCOMPARE(list.size(), due);
        // The first entry exists only when something is due, so the rows that expect 0 skip the
        // decay check and their `high` column has no effect.
        if (due) QCOMPARE(list.first().highDecay(), high);
    }

    // The local plan's steps and estimate.
    void localPlan() {
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        // A category with 6 of its 10 lectures left, used as the unfinished work a plan can point
        // to.
        VideoCategoryModel gap;
        gap.sId = QStringLiteral("c1");
        gap.video = 10;
        gap.completedVideoCount = 4;
        // Duration 0 stands for a lecture whose length is not known, so no remaining time can be
        // worked out from it. Together with the unfinished category the plan still has a single
        // step, estimated at 45 minutes.
        RecentVideoEntry noDuration = figuresRecent(now, 0, false, 60, 0);
        QCOMPARE(vf::localPlan({noDuration}, {gap})->subtitle, QStringLiteral("1 step · ~45m"));
        // Position 600 in a lecture of 600 + 1800 seconds leaves 1800 seconds, which is the 30
        // minutes in the subtitle; no category is needed for this step.
        RecentVideoEntry thirty = figuresRecent(now, 0, false, 600, 600 + 30 * 60);
        QCOMPARE(vf::localPlan({thirty}, {})->subtitle, QStringLiteral("1 step · ~30m"));
        VideoCategoryModel done = gap;
        done.completedVideoCount = 10;
        // A completed lecture and a category at 10 of 10 offer no step, and the result is then no
        // plan at all, not a plan with zero steps.
        QVERIFY(!vf::localPlan({figuresRecent(now, 0, true)}, {done}));
    }

    void homeFilters_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<bool>>("matches");  // all, bookmarked, in progress, completed
        // The order of the booleans is the order of the filters array in the test slot; changing
        // one without the other compares the wrong filter.
        QTest::newRow("untouched") << R"({"video": 5})" << QList<bool>{true, false, false, false};
        QTest::newRow("part done") << R"({"video": 5, "completedVideoCount": 2})" << QList<bool>{true, false, true, false};
        // A started lecture is enough for "in progress" even when none is completed.
        QTest::newRow("started") << R"({"video": 5, "progressCount": 1})" << QList<bool>{true, false, true, false};
        QTest::newRow("all done, bookmarked") << R"({"video": 5, "completedVideoCount": 5, "bookmarkVideoCount": 1})"
                                              << QList<bool>{true, true, false, true};
        // With no lecture count, 0 completed of 0 must not pass as completed, so an empty category
        // matches "all" alone.
        QTest::newRow("no lectures") << R"({"completedVideoCount": 0})" << QList<bool>{true, false, false, false};
    }
    void homeFilters() {
        QFETCH(QString, json);
        QFETCH(QList<bool>, matches);
        const VideoCategoryModel c = VideoCategoryModel::fromJson(Json::parse(json.toStdString()));
        const vf::VideoFilter filters[] = {vf::VideoFilter::all, vf::VideoFilter::bookmarked, vf::VideoFilter::inProgress, vf::VideoFilter::completed};
        // Each row is checked twice, here as a category and below as a subcategory, so both
        // functions must agree on the same JSON.
        for (int i = 0; i < 4; ++i) QCOMPARE(vf::categoryMatches(c, filters[i]), matches[i]);
        // A subcategory without "videoCount" counts by "video".
        const VideoSubCategoryModel s = VideoSubCategoryModel::fromJson(Json::parse(json.toStdString()));
        for (int i = 0; i < 4; ++i) QCOMPARE(vf::subcategoryMatches(s, filters[i]), matches[i]);
        // With "videoCount" the subcategory counts by it, not by "video": two of five done.
        const VideoSubCategoryModel counted = VideoSubCategoryModel::fromJson(
            Json::parse(R"({"videoCount": 5, "video": 2, "completedVideoCount": 2})"));
        // Counted by "video" this record would be 2 of 2, so it would be completed and no longer
        // in progress; both checks would then fail.
        QVERIFY(vf::subcategoryMatches(counted, vf::VideoFilter::inProgress));
        QVERIFY(!vf::subcategoryMatches(counted, vf::VideoFilter::completed));
    }

    // The five booleans follow the order of the filters array in the test slot. Here "pausedTime"
    // counts as a position when it is a plain number in text, such as "90".
    void topicListFilters_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<bool>>("matches");  // all, in progress, completed, bookmarked, offline
        QTest::newRow("not started") << R"({"_id": "a", "notStart": true})" << QList<bool>{true, false, false, false, false};
        QTest::newRow("paused 90 s") << R"({"_id": "a", "pausedTime": "90"})" << QList<bool>{true, true, false, false, false};
        // Clock text such as "01:30" does not count as a position here, so "notStart" decides:
        // true keeps the lecture out of "in progress", and the next row with false puts it in.
        QTest::newRow("clock text, not started") << R"({"_id": "a", "pausedTime": "01:30", "notStart": true})"
                                                 << QList<bool>{true, false, false, false, false};
        QTest::newRow("clock text, started") << R"({"_id": "a", "pausedTime": "01:30", "notStart": false})"
                                             << QList<bool>{true, true, false, false, false};
        // Completion takes precedence over a saved position, so a lecture is not listed as both
        // completed and in progress.
        QTest::newRow("completed with a position") << R"({"_id": "a", "pausedTime": "90", "isCompleted": true})"
                                                   << QList<bool>{true, false, true, false, false};
        QTest::newRow("bookmarked and on disk") << R"({"_id": "off", "isBookmark": true})" << QList<bool>{true, false, false, true, true};
        QTest::newRow("no key is never offline") << R"({"isBookmark": false})" << QList<bool>{true, false, false, false, false};
    }
    void topicListFilters() {
        QFETCH(QString, json);
        QFETCH(QList<bool>, matches);
        const VideoTopicModel v = figuresLecture(json);
        const topics::VFilter filters[] = {topics::VFilter::all, topics::VFilter::inProgress, topics::VFilter::completed, topics::VFilter::bookmarked, topics::VFilter::offline};
        // The last argument holds the ids that are on disk. Only the row with the id "off" can
        // match "offline"; a lecture without any id has nothing to look up.
        for (int i = 0; i < 5; ++i) QCOMPARE(topics::matchesFilter(v, filters[i], {QStringLiteral("off")}), matches[i]);
    }

    void topicListTexts() {
        // Tab names are matched with their exact case, and a name that is not recognised falls
        // back to "all".
        QCOMPARE(topics::resolveInitialTab(QStringLiteral("In_Progress")), topics::VFilter::all);
        QCOMPARE(topics::resolveInitialTab(QStringLiteral("in_progress")), topics::VFilter::inProgress);
        // 3725 seconds are 1 h 2 min 5 s: from an hour up the seconds are dropped and the minutes
        // padded. Below an hour the form is minutes and seconds, as with 425 = 7 × 60 + 5.
        QCOMPARE(topics::cardDuration(3725), QStringLiteral("1h 02m"));
        QCOMPARE(topics::cardDuration(425), QStringLiteral("7:05"));
        QCOMPARE(topics::cardDuration(59), QStringLiteral("0:59"));
        // A duration of zero gives an empty text, not 0:00.
        QCOMPARE(topics::cardDuration(0), QString());
        VideoTopicCategoryModel c;
        c.videoCount = 200;
        c.completedVideoCount = 199;
        // The line takes its video count from the second argument, 1, and not from videoCount; the
        // percentage comes from the record, where 199 of 200 is 99.5 and rounds to 100. 4500
        // seconds are 1 h 15 min.
        const topics::HeaderTexts h = topics::headerTexts(c, 1, 4500);
        QCOMPARE(h.line, QStringLiteral("1 video · ~1h 15m · 100% complete"));
        // The approval has to be the JSON value true. The text "true" does not count, so the plain
        // thumbnail is kept although an address for the other one is present.
        const VideoTopicModel textApproved = figuresLecture(R"({"thumbnail": "plain.png", "ai_thumbnail": {"approved": "true", "tiny_url": "ai.png"}})");
        QCOMPARE(topics::pickThumbUrl(textApproved), QStringLiteral("plain.png"));
        // With a real true the approved picture wins, and small_url is enough when the record has
        // no tiny_url.
        const VideoTopicModel approved = figuresLecture(R"({"thumbnail": "plain.png", "ai_thumbnail": {"approved": true, "small_url": "ai.png"}})");
        QCOMPARE(topics::pickThumbUrl(approved), QStringLiteral("ai.png"));
    }

    // A dominant colour: six digits are opaque, any other count is read as it stands (one
    // hexadecimal ARGB number); only what is no colour at all leaves the gradient (none).
    void thumbnailBackground_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("six digits, opaque") << "#1E88E5" << true << quint32(0xFF1E88E5);
        QTest::newRow("eight digits keep their alpha") << "#801E88E5" << true << quint32(0x801E88E5);
        // Short forms are not expanded as in CSS: the three digits become the number 0xFFF, which
        // has alpha 0, green 0x0F and blue 0xFF.
        QTest::newRow("three digits read unchanged") << "#FFF" << true << quint32(0x00000FFF);
        QTest::newRow("seven digits read unchanged") << "#1234567" << true << quint32(0x01234567);
        // The value 0x1FF0000FF needs more than 32 bits; the leading 1 is cut off and 0xFF0000FF,
        // an opaque blue, remains.
        QTest::newRow("nine digits keep the low eight") << "#1FF0000FF" << true << quint32(0xFF0000FF);
        QTest::newRow("no hash") << "1E88E5" << false << quint32(0);
        QTest::newRow("only the hash") << "#" << false << quint32(0);
        QTest::newRow("not hexadecimal") << "#12G456" << false << quint32(0);
        // A number parser that accepts signs could read "-1", so the sign has to be refused
        // explicitly or by an unsigned parse.
        QTest::newRow("a signed number is no colour") << "#-1" << false << quint32(0);
    }
    void thumbnailBackground() {
        QFETCH(QString, text);
        QFETCH(bool, colour);
        QFETCH(quint32, argb);
        const std::optional<QColor> background = topics::thumbBackground(text);
        QCOMPARE(background.has_value(), colour);
        // QColor::rgba() returns the number as ARGB, the layout of the argb column. It is compared
        // only for rows with a colour, as the others hold an unused 0.
        if (colour) QCOMPARE(background->rgba(), argb);
        QVERIFY(!topics::thumbBackground(std::nullopt));
    }

    void titleIdRule_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("titleId");
        QTest::newRow("_id first, trimmed") << R"({"_id": " abc ", "id": 42, "topic_id": "t"})" << "abc";
        // An "_id" of blanks is empty after trimming and is passed over, and a numeric "id"
        // becomes its decimal text.
        QTest::newRow("numeric id next") << R"({"_id": "  ", "id": 42, "topic_id": "t"})" << "42";
        QTest::newRow("topic id last") << R"({"topic_id": "t"})" << "t";
        // A lecture with none of the three keys yields an empty id, so callers have to expect one.
        QTest::newRow("none") << R"({})" << "";
    }
    // One lecture has one key, in every list, player and download.
    void titleIdRule() {
        QFETCH(QString, json);
        QFETCH(QString, titleId);
        QCOMPARE(video_title_id::of(figuresLecture(json)), titleId);
    }

    void sessionKeepsTheServersTotal_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("kept");
        QTest::addColumn<qint64>("total");
        // The items add up to 120 seconds and the server says 150, so a total recomputed from the
        // items would be noticed. An "hls_url" alone makes the second item playable.
        QTest::newRow("all playable: the server's total")
            << R"({"items": [{"content_url": "a", "duration_seconds": 60}, {"hls_url": "b", "duration_seconds": 60}], "total_seconds": 150})" << 2
            << qint64(150);
        // An address of blanks counts as none, so the second item is dropped. Its 600 seconds stay
        // in the total: 660 and not 60.
        QTest::newRow("one dropped: still the server's total")
            << R"({"items": [{"content_url": "a", "duration_seconds": 60}, {"content_url": "  ", "duration_seconds": 600}], "total_seconds": 660})"
            << 1 << qint64(660);
        QTest::newRow("none playable") << R"({"items": [{"title": "x", "duration_seconds": 60}], "total_seconds": 60})" << 0 << qint64(60);
    }
    void sessionKeepsTheServersTotal() {
        QFETCH(QString, json);
        QFETCH(int, kept);
        QFETCH(qint64, total);
        const StudySessionToday s = study_session_rules::keepPlayable(StudySessionToday::fromJson(Json::parse(json.toStdString())));
        QCOMPARE(s.items.size(), kept);
        QCOMPARE(s.totalSeconds, total);
    }

    void sessionAndLegacyTimes() {
        namespace sr = study_session_rules;
        namespace lr = legacy_list_rules;
        // Unlike the labels that cut off, this one rounds to the nearest minute: 29 gives 0, 30
        // gives 1, and 3599 becomes 60 minutes, shown as 1h 0m. Exactly zero shows a dash, which
        // differs from the "0 min" of a few seconds.
        const QList<QPair<qint64, QString>> mins{{0, "—"}, {29, "0 min"}, {30, "1 min"}, {3599, "1h 0m"}, {7500, "2h 5m"}};
        for (const auto& [s, text] : mins) QCOMPARE(sr::fmtMin(s), text);
        // Seconds are shown up to the minutes range and dropped once there are hours: 3725 is 1 h
        // 2 min 5 s and reads "1 hr 2 min".
        const QList<QPair<qint64, QString>> times{{59, "59s"}, {61, "1 min 1 s"}, {3725, "1 hr 2 min"}, {0, "0s"}};
        for (const auto& [s, text] : times) QCOMPARE(lr::formatTime(s), text);
        // The parts are weighted from the right: 1:02:03 is 3600 + 120 + 3. More than three parts,
        // or a part that is not a number, makes the whole text 0 instead of a partial sum.
        const QList<QPair<QString, qint64>> parsed{{"1:02:03", 3723}, {"05:30", 330}, {"90", 90}, {"1:2:3:4", 0}, {"1:xx", 0}};
        for (const auto& [text, s] : parsed) QCOMPARE(lr::parseTimeToSeconds(text), s);
        // The position of 12:00 is 720 seconds, beyond the duration of 600; the time left stops at
        // 0 instead of turning into -120.
        QCOMPARE(lr::pausedLine(figuresLecture(R"({"duration": 600, "pausedTime": "12:00"})")), QStringLiteral("Paused | 0s left"));
        // Both entries are 720p, so the label needs the quality in front, in capitals, to tell
        // them apart. The second has no "size_short" and adds no further line to the sizes.
        const VideoTopicModel two = figuresLecture(
            R"({"downloadVideo": [{"quality": "hd", "rendition": "720p", "link": "a", "size_short": "9 MB"}, {"quality": "sd", "rendition": "720p", "link": "b"}]})");
        const lr::DownloadChoices choices = lr::downloadChoices(two);
        QCOMPARE(choices.sizes.size(), 1);
        QCOMPARE(choices.sizes.first().first, QStringLiteral("HD 720p"));
        QCOMPARE(choices.links.value(QStringLiteral("HD 720p")), QStringLiteral("a"));
    }
    // Each chip of the older lists keeps the cards whose own count for it is above 0.
    // A chapter's lectures: finished ones after the rest, otherwise in the store's order, under
    // every chip; "In Progress" keeps a finished lecture that still has a position.
    void chapterLecturesPutFinishedLast() {
        namespace lr = legacy_list_rules;
        // The mix covers the cases that matter: "a" finished with a position, "b" untouched, "c"
        // paused, "d" finished without a position. The finished "a" stands first so that moving it
        // back shows.
        const QList<VideoTopicModel> all{figuresLecture(R"({"_id": "a", "isCompleted": true, "pausedTime": "1:00"})"),
                                         figuresLecture(R"({"_id": "b"})"), figuresLecture(R"({"_id": "c", "pausedTime": "0:30"})"),
                                         figuresLecture(R"({"_id": "d", "isCompleted": true})")};
        const auto ids = [](const QList<VideoTopicModel>& lectures) {
            QStringList out;
            for (const VideoTopicModel& v : lectures) out << v.sId.value_or(QString());
            return out;
        };
        // The sort has to be stable: "b" stays before "c" and "a" before "d", as in the input.
        QCOMPARE(ids(lr::chapterLectures(all, QStringLiteral("All"), {})), (QStringList{"b", "c", "a", "d"}));
        QCOMPARE(ids(lr::chapterLectures(all, QStringLiteral("In Progress"), {})), (QStringList{"c", "a"}));
        // "d" has no position either, but being finished it is not "Not Started".
        QCOMPARE(ids(lr::chapterLectures(all, QStringLiteral("Not Started"), {})), QStringList{"b"});
        // The ids on disk are passed in another order on purpose; the result follows the lecture
        // list, with finished ones last.
        QCOMPARE(ids(lr::chapterLectures(all, QStringLiteral("Offline Videos"), {"d", "a", "b"})), (QStringList{"b", "a", "d"}));
    }

    void legacyNodeFilters() {
        namespace lr = legacy_list_rules;
        lr::LegacyNode node;
        node.id = QStringLiteral("n1");
        node.inProgress = 2;
        // Offline counts are kept apart from the node and looked up by its id, so the chip depends
        // on the hash passed in.
        const QHash<QString, int> offline{{QStringLiteral("n1"), 1}};
        const QHash<QString, bool> expected{{"All", true},           {"Completed", false},      {"In Progress", true},
                                            {"Not Started", false},  {"Offline Videos", true},  {"Bookmark Videos", false}};
        // The size check catches a chip added to or removed from the list without a matching
        // expectation here.
        QCOMPARE(lr::nodeFilters().size(), expected.size());
        for (const QString& f : lr::nodeFilters()) QVERIFY2(lr::nodeMatches(node, f, offline) == expected.value(f), qPrintable(f));
        // The counts are swapped on the same node to show that a chip reacts to its own count:
        // clearing inProgress removes the card from "In Progress" although other counts are now
        // above 0.
        node.inProgress = 0;
        node.notStarted = 3;
        node.bookmarked = 1;
        QVERIFY(!lr::nodeMatches(node, QStringLiteral("In Progress"), {}));
        QVERIFY(lr::nodeMatches(node, QStringLiteral("Not Started"), {}));
        QVERIFY(lr::nodeMatches(node, QStringLiteral("Bookmark Videos"), {}));
        // The same node matched with the earlier hash; with an empty one its offline count is 0.
        QVERIFY(!lr::nodeMatches(node, QStringLiteral("Offline Videos"), {}));
    }

    // Which key each card line is read from, per level. Every record carries both spellings of
    // the completed count with different values, so reading the wrong one shows.
    void legacyCardKeys_data() {
        namespace lr = legacy_list_rules;
        // The level travels as an int, a type QtTest columns can hold without registering the
        // enum, and is cast back in the test slot.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("completed");
        QTest::addColumn<qint64>("videos");  // -1: no " Videos" beside the name
        QTest::addColumn<int>("descriptionLines");
        // This is a fragment without braces: each row opens the object with its own keys and a
        // trailing comma, then appends this and the closing brace. The + binds tighter than <<, so
        // the joined text is one column value.
        const QString counts = R"("_id": "n", "description": "d", "completedVideoCount": 3, "completVideoCount": 7,
                                  "progressCount": 2, "notStart": 5, "bookmarkVideoCount": 1, "priority_label": "High")";
        // Subjects read the completed count from "completedVideoCount", 3, where chapters and
        // topics read "completVideoCount", 7. Their number of videos comes from "video" and shows
        // only if "subcategory" is present as well.
        QTest::newRow("subjects") << int(lr::NodeLevel::subjects)
                                  << R"({"category_name": "Cardiology", "video": 9, "subcategory": 2, )" + counts + "}"
                                  << "Cardiology" << qint64(3) << qint64(9) << 2;
        QTest::newRow("subjects without subcategory hide the count")
            << int(lr::NodeLevel::subjects) << R"({"category_name": "Cardiology", "video": 9, )" + counts + "}" << "Cardiology" << qint64(3)
            << qint64(-1) << 2;
        QTest::newRow("subjects without video hide the count")
            << int(lr::NodeLevel::subjects) << R"({"category_name": "Cardiology", "subcategory": 2, )" + counts + "}" << "Cardiology"
            << qint64(3) << qint64(-1) << 2;
        // "video" and "subcategory" are there as decoys: a chapter takes 4 from "videoCount" and
        // not 9, and without "videoCount" it shows no number at all.
        QTest::newRow("chapters") << int(lr::NodeLevel::chapters)
                                  << R"({"subcategory_name": "Heart failure", "videoCount": 4, "video": 9, "subcategory": 2, )" + counts + "}"
                                  << "Heart failure" << qint64(7) << qint64(4) << 1;
        QTest::newRow("chapters without videoCount") << int(lr::NodeLevel::chapters) << R"({"subcategory_name": "Heart failure", )" + counts + "}"
                                                     << "Heart failure" << qint64(7) << qint64(-1) << 1;
        QTest::newRow("topics") << int(lr::NodeLevel::topics) << R"({"topic_name": "ACS", "videoCount": 6, )" + counts + "}" << "ACS"
                                << qint64(7) << qint64(6) << 1;
        QTest::newRow("topics without videoCount") << int(lr::NodeLevel::topics) << R"({"topic_name": "ACS", )" + counts + "}" << "ACS"
                                                   << qint64(7) << qint64(-1) << 1;
    }
    void legacyCardKeys() {
        namespace lr = legacy_list_rules;
        QFETCH(int, level);
        QFETCH(QString, json);
        QFETCH(QString, name);
        QFETCH(qint64, completed);
        QFETCH(qint64, videos);
        QFETCH(int, descriptionLines);
        const lr::LegacyNode n = figuresNode(lr::NodeLevel(level), json);
        QCOMPARE(n.id, QStringLiteral("n"));
        QCOMPARE(n.name, name);
        QCOMPARE(n.description, QStringLiteral("d"));
        QCOMPARE(n.descriptionLines, descriptionLines);
        QCOMPARE(n.completed, completed);
        // A missing count is turned into -1, the mark used in the rows, so that it is not confused
        // with a real count of 0.
        QCOMPARE(n.videoCount.value_or(-1), videos);
        QCOMPARE(n.inProgress, qint64(2));
        QCOMPARE(n.notStarted, qint64(5));
        QCOMPARE(n.bookmarked, qint64(1));
        QCOMPARE(n.priorityLabel.value_or(QString()), QStringLiteral("High"));
        // The "Completed" chip reads the card's own key.
        QCOMPARE(lr::nodeMatches(n, QStringLiteral("Completed"), {}), completed > 0);
        // A record with no counts shows zeros and no label.
        const lr::LegacyNode bare = figuresNode(lr::NodeLevel(level), QStringLiteral("{}"));
        QCOMPARE(bare.completed + bare.inProgress + bare.notStarted + bare.bookmarked, qint64(0));
        // A missing video count stays unset, while the other counts become 0; the card needs that
        // difference to hide the number.
        QVERIFY(!bare.priorityLabel && !bare.videoCount && bare.id.isEmpty());
    }

    // The list area's checks in order: a load in flight, then an empty list, then the offline
    // page, then the home still loading; only with all clear does the grid show.
    void legacyListAreaOrder_data() {
        namespace lr = legacy_list_rules;
        QTest::addColumn<bool>("storeLoading");
        QTest::addColumn<bool>("listEmpty");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("homeLoading");
        QTest::addColumn<int>("area");
        // The rows that test precedence also switch on the conditions ranked below the expected
        // one. Here the list is empty, the device offline and the home loading, yet the
        // placeholder wins; swapping two checks would change a result.
        QTest::newRow("loading hides an empty offline list") << true << true << false << true << int(lr::ListArea::placeholder);
        QTest::newRow("loading hides a full list") << true << false << true << false << int(lr::ListArea::placeholder);
        QTest::newRow("empty before offline") << false << true << false << true << int(lr::ListArea::empty);
        QTest::newRow("empty online") << false << true << true << false << int(lr::ListArea::empty);
        QTest::newRow("offline before the home's load") << false << false << false << true << int(lr::ListArea::offline);
        // The home's load shows the same placeholder as the store's, but ranks last, so an empty
        // or offline list is reported before it.
        QTest::newRow("home still loading") << false << false << true << true << int(lr::ListArea::placeholder);
        QTest::newRow("all clear") << false << false << true << false << int(lr::ListArea::grid);
    }
    void legacyListAreaOrder() {
        namespace lr = legacy_list_rules;
        QFETCH(bool, storeLoading);
        QFETCH(bool, listEmpty);
        QFETCH(bool, connected);
        QFETCH(bool, homeLoading);
        QFETCH(int, area);
        QCOMPARE(int(lr::listArea(storeLoading, listEmpty, connected, homeLoading)), area);
    }

    // Each level's placeholder rows and empty state.
    void legacyEmptyTexts() {
        namespace lr = legacy_list_rules;
        struct Row {
            lr::NodeLevel level;
            int rows;
            const char* icon;
            const char* title;
            const char* message;
        };
        const Row rows[] = {
            {lr::NodeLevel::subjects, 5, "video_library", "No video subjects yet", "New lectures will appear here as soon as they’re published."},
            {lr::NodeLevel::chapters, 4, "video_library", "No chapters yet", "New chapters will appear here as soon as they’re published."},
            {lr::NodeLevel::topics, 4, "topic", "No topics yet", "New topics will appear here as soon as they’re published."},
        };
        for (const Row& r : rows) {
            const lr::EmptyText e = lr::emptyText(r.level);
            QCOMPARE(lr::placeholderRows(r.level), r.rows);
            // The expected texts are narrow literals, and the messages hold a typographic
            // apostrophe of several bytes; fromUtf8 decodes them correctly where a Latin-1
            // conversion would not.
            QCOMPARE(e.icon, QString::fromUtf8(r.icon));
            QCOMPARE(e.title, QString::fromUtf8(r.title));
            QCOMPARE(e.message, QString::fromUtf8(r.message));
        }
    }

    // "Download all" takes 540p, else 360p, else the first rendition; without a link the HLS
    // then the video address; a lecture with no address at all is left out.
    void bulkDownloadEntry_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("quality");
        // The 540p rendition stands last, so the choice must go by its name and not by its place
        // in the list.
        QTest::newRow("540p before 360p")
            << R"({"downloadVideo": [{"rendition": "360p", "link": "l360"}, {"rendition": "720p", "link": "l720"}, {"rendition": "540p", "link": "l540"}]})"
            << "l540" << "540p";
        QTest::newRow("360p when no 540p")
            << R"({"downloadVideo": [{"rendition": "720p", "link": "l720"}, {"rendition": "360p", "link": "l360"}]})" << "l360" << "360p";
        QTest::newRow("else the first") << R"({"downloadVideo": [{"rendition": "720p", "link": "l720"}, {"link": "x"}]})" << "l720" << "720p";
        // The rendition is chosen first and the address second: a 540p entry without a link keeps
        // its quality while the address falls back to "hlsLink", ahead of "video_url".
        QTest::newRow("no link: the HLS address") << R"({"downloadVideo": [{"rendition": "540p"}], "hlsLink": "h", "video_url": "v"})" << "h"
                                                  << "540p";
        // Without a list there is no rendition to name, and the quality defaults to "540p".
        QTest::newRow("no list: the video address") << R"({"video_url": "v"})" << "v" << "540p";
        // An empty url column means that no entry at all is expected.
        QTest::newRow("no address: left out") << R"({"title": "t"})" << "" << "";
    }
    void bulkDownloadEntry() {
        QFETCH(QString, json);
        QFETCH(QString, url);
        QFETCH(QString, quality);
        const auto entry = legacy_list_rules::bulkEntry(figuresLecture(json), QStringLiteral("id-1"));
        QCOMPARE(entry.has_value(), !url.isEmpty());
        // The row without an address ends here, since there is no map to read from.
        if (!entry) return;
        QCOMPARE(entry->value(QStringLiteral("url")).toString(), url);
        QCOMPARE(entry->value(QStringLiteral("quality")).toString(), quality);
        // The rows that reach this point have no title, so the entry carries the fallback "Video".
        QCOMPARE(entry->value(QStringLiteral("title")).toString(), QStringLiteral("Video"));
        // The id is the one handed in by the caller, not one read from the lecture's JSON.
        QCOMPARE(entry->value(QStringLiteral("titleId")).toString(), QStringLiteral("id-1"));
    }
};

// The class uses Q_OBJECT inside a source file, so its moc output is included below, after the
// class is complete; without it the slots' meta-object code would be missing at link time.
REGISTER_TEST(VideoCatalogueFiguresTest);
#include "video_catalogue_figures_test.moc"
