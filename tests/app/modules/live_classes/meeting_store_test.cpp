/*
 * Runs the class list store and its views against canned replies, a virtual clock and temporary
 * storage, and checks the lists, labels and widgets that come out. Store tests build a
 * MeetingWorld, usually seed the live list with x and y, register an answer for the path under
 * test, await the call and compare ids, so an expected x, y means the old list was kept. The
 * widget tests put a store of their own in an AppScope and let the view start the load. Each
 * function ending in _data supplies the rows for the test it is named after.
 */
#include <limits>
#include <QAbstractButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/live_classes/store/live_class_timing.h"
#include "app/modules/live_classes/store/live_class_detail_status.h"
#include "app/modules/live_classes/store/meeting_store.h"
#include "app/modules/live_classes/view/live_class_lists.h"
#include "app/modules/live_classes/view/live_class_main_screen.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/window_share_gap.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

// Drops the scheme and host but keeps any path prefix of the API root, so the answers are
// registered under the path alone.
QString meetingPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// Both id fields are set, so a result of a, b instead of 111, 222 also shows that liveIds prefers
// sId.
const QByteArray kTwoClasses = R"([{"_id": "a", "meeting_id": "111", "topic": "A"}, {"_id": "b", "meeting_id": "222", "topic": "B"}])";

struct MeetingWorld {
    MeetingWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        // Lets delayed answers complete without the test moving the clock, as the 5000 ms one in
        // overlappingFetches does. A test that must hold a load open turns this off.
        clock.setAutoAdvance(true);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    // The clock is a member, so the global source is cleared here, before the members are
    // destroyed and the pointer would dangle.
    ~MeetingWorld() { Clock::setSource(nullptr); }
    // The store holding classes "x" and "y" in its live list.
    void seedLive() {
        // The status must be 201: the store's fetch takes a 200 as an error, and the list would
        // stay unseeded.
        fake.on("GET", meetingPath(QStringLiteral("/getAllMeeting/live")),
                testing_support::FakeTransport::Answer::json(201, R"([{"_id": "x", "topic": "X"}, {"_id": "y", "topic": "Y"}])"));
        testing_support::awaitTask(store.fetchMeetings());
    }
    // An item with neither id still adds an empty string, so the result has as many entries as the
    // store's list.
    QStringList liveIds() const {
        QStringList ids;
        for (const ZoomLiveModel& m : store.meetings()) ids << m.sId.value_or(m.meetingId.value_or(QString()));
        return ids;
    }

    // Members are built in this order and destroyed in reverse: the temporary storage is in place
    // before anything else and outlives the store, which goes first.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    testing_support::FakeTransport fake;
    MeetingStore store;
};

}  // namespace

// The class lists: what each reply status does to a list and its error, the now-live poll's
// id-set rule, the card's countdown labels, the list filters and the pending reminder link.
class MeetingStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Rows start from the seeded x, y. A failed fetch keeps that list and sets the error, while a
    // reply that is accepted but malformed empties the list and sets none.
    void fetch_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("error");
        QTest::newRow("201 list replaces") << 201 << kTwoClasses << QStringList{"a", "b"} << QString();
        // Here the body decides: a 500 that carries a list counts as a success, while the 500 with
        // an object further down is a failure.
        QTest::newRow("500 list is read") << 500 << kTwoClasses << QStringList{"a", "b"} << QString();
        // The body is a valid list, yet the status alone makes it fail. The poll has it the other
        // way round: it takes 200 and refuses 201.
        QTest::newRow("200 is an error") << 200 << kTwoClasses << QStringList{"x", "y"} << "Failed to load meetings: 200";
        QTest::newRow("500 error object is a failure") << 500 << QByteArray(R"({"message": "db down"})") << QStringList{"x", "y"}
                                                      << "Failed to load meetings: 500";
        QTest::newRow("201 not a list empties") << 201 << QByteArray(R"({"message": "odd"})") << QStringList{} << QString();
        // One bad element discards the whole reply, so the readable class a is not kept either.
        QTest::newRow("201 element not an object empties") << 201 << QByteArray(R"([{"_id": "a"}, 3])") << QStringList{} << QString();
        QTest::newRow("404 keeps the list") << 404 << QByteArray("{}") << QStringList{"x", "y"} << "Failed to load meetings: 404";
    }
    void fetch() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(QString, error);
        MeetingWorld w;
        w.seedLive();
        // Registering the path again takes over from the answer seedLive gave it, so the next
        // fetch sees the row's reply.
        w.fake.on("GET", meetingPath(QStringLiteral("/getAllMeeting/live")), testing_support::FakeTransport::Answer::json(status, body));
        testing_support::awaitTask(w.store.fetchMeetings());
        QCOMPARE(w.liveIds(), ids);
        QCOMPARE(w.store.lastErrorLive().value_or(QString()), error);
        QVERIFY(!w.store.loadingLive());
        // A live fetch must leave the upcoming list alone, as the two lists keep separate state.
        QVERIFY(w.store.meetingUpcoming().isEmpty());
    }

    // Two fetches in flight: the older reply arrives last and must not replace the newer list;
    // the loading flag drops only when the newest call ends.
    void overlappingFetches() {
        MeetingWorld w;
        auto slow = testing_support::FakeTransport::Answer::json(201, R"([{"_id": "old"}])");
        slow.delayMs = 5000;
        auto fast = testing_support::FakeTransport::Answer::json(201, R"([{"_id": "new"}])");
        fast.delayMs = 10;
        // The answers are handed out in request order: the first fetch gets the slow one, the
        // second the fast one.
        w.fake.on("GET", meetingPath(QStringLiteral("/getAllMeeting/upcoming")), QList<testing_support::FakeTransport::Answer>{slow, fast});
        auto first = w.store.fetchUpComingMeeting();
        auto second = w.store.fetchUpComingMeeting();
        // The newer call is awaited first, so the flag is checked before the older call has been
        // awaited.
        testing_support::awaitTask(std::move(second));
        QVERIFY(!w.store.loadingUpcoming());
        // Lets the outdated reply arrive before the list is read; otherwise the check below could
        // pass without testing anything.
        testing_support::awaitTask(std::move(first));
        QCOMPARE(w.store.meetingUpcoming().size(), 1);
        QCOMPARE(w.store.meetingUpcoming().first().sId.value_or(QString()), QStringLiteral("new"));
        QVERIFY(!w.store.loadingUpcoming());
    }

    void noTokenSendsNothing() {
        MeetingWorld w;
        // Replaces the token that MeetingWorld stored. The store already exists by then, so the
        // token has to be looked up when fetching, not when the store is built.
        Preferences::instance().setString(QStringLiteral("token"), QString());
        QSignalSpy loading(&w.store, &MeetingStore::loadingUpcomingChanged);
        testing_support::awaitTask(w.store.fetchUpComingMeeting());
        QCOMPARE(w.fake.requests.size(), 0);
        QCOMPARE(loading.size(), 2);  // on, then off
        // A missing token ends the call quietly instead of being reported as a load error.
        QVERIFY(!w.store.lastErrorUpcoming());
    }

    void poll_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("notified");
        // The id sets are equal, so the list keeps its old order x, y and no signal goes out,
        // although the reply lists y first.
        QTest::newRow("same ids other order") << 200 << QByteArray(R"({"data": [{"_id": "y", "status": "x"}, {"_id": "x"}]})")
                                              << QStringList{"x", "y"} << false;
        QTest::newRow("a class started") << 200 << QByteArray(R"({"data": [{"_id": "x"}, {"_id": "y"}, {"_id": "z"}]})")
                                         << QStringList{"x", "y", "z"} << true;
        // A null data field counts as absent and the reader goes on to docs.
        QTest::newRow("data null, docs read") << 200 << QByteArray(R"({"data": null, "docs": [{"_id": "z"}]})") << QStringList{"z"} << true;
        // An empty data list is a valid answer: its id set differs from {x, y}, so the list is
        // cleared and listeners are told.
        QTest::newRow("nothing live empties") << 200 << QByteArray(R"({"data": []})") << QStringList{} << true;
        // A fetch reads a bare array, but the poll needs the object around it and ignores this
        // reply.
        QTest::newRow("bare array changes nothing") << 200 << QByteArray(R"([{"_id": "z"}])") << QStringList{"x", "y"} << false;
        // As in a fetch, one bad item voids the reply, but here the old list stays instead of
        // being emptied.
        QTest::newRow("item not an object") << 200 << QByteArray(R"({"data": [{"_id": "z"}, 1]})") << QStringList{"x", "y"} << false;
        QTest::newRow("not 200") << 201 << QByteArray(R"({"data": [{"_id": "z"}]})") << QStringList{"x", "y"} << false;
        // Duplicates collapse only in the comparison: {z} differs from {x, y}, so the list is
        // replaced, and it then holds both entries.
        QTest::newRow("duplicate ids count once, both kept") << 200 << QByteArray(R"({"data": [{"_id": "z"}, {"_id": "z"}]})")
                                                             << QStringList{"z", "z"} << true;
    }
    void poll() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(bool, notified);
        MeetingWorld w;
        w.seedLive();
        // Created after seeding, so that the signal from the first fetch is not counted.
        QSignalSpy changed(&w.store, &MeetingStore::meetingsChanged);
        w.fake.on("GET", meetingPath(QStringLiteral("/liveclass/now-live")), testing_support::FakeTransport::Answer::json(status, body));
        testing_support::awaitTask(w.store.pollNowLive());
        QCOMPARE(w.liveIds(), ids);
        // Checks whether listeners were told, not how many times.
        QCOMPARE(changed.size() > 0, notified);
        // The poll stays silent on failure: even the refused replies in the table leave the live
        // error unset.
        QVERIFY(!w.store.lastErrorLive());
    }

    void textForm() {
        MeetingWorld w;
        w.seedLive();
        // Classes appear by id, unset errors as the word null, and there is no newline at the end.
        QCOMPARE(w.store.toText(), QStringLiteral("meetings: [x, y]\nmeetingUpcoming: []\nloadingLive: false\nloadingUpcoming: false\n"
                                                  "lastErrorLive: null\nlastErrorUpcoming: null"));
    }

    // Units are cut off, never rounded up. Minutes are shown beside hours when not zero, and hours
    // are dropped once a full day is reached.
    void countdown_data() {
        QTest::addColumn<qint64>("aheadSecs");
        QTest::addColumn<QString>("label");
        QTest::newRow("passed") << qint64(-5) << "Starting now";
        QTest::newRow("30 s") << qint64(30) << "In <1 min";
        QTest::newRow("59 min") << qint64(59 * 60) << "In 59 min";
        QTest::newRow("60 min") << qint64(60 * 60) << "In 1h";
        QTest::newRow("90 min") << qint64(90 * 60) << "In 1h 30m";
        QTest::newRow("23h 59m") << qint64(23 * 3600 + 59 * 60) << "In 23h 59m";
        QTest::newRow("24 h") << qint64(24 * 3600) << "In 1d";
        // 47 / 24 gives 1 with 23 hours left over, and the rest is dropped.
        QTest::newRow("47 h") << qint64(47 * 3600) << "In 1d";
    }
    void countdown() {
        QFETCH(qint64, aheadSecs);
        QFETCH(QString, label);
        // 23:30 local, so most starts fall on the next day.
        const QDateTime now(QDate(2026, 3, 7), QTime(23, 30));
        // The label follows elapsed time, not calendar days: 59 minutes after 23:30 is 00:29 the
        // next day and still reads "In 59 min".
        QCOMPARE(live_class_timing::countdown(now.addSecs(aheadSecs), now), label);
    }

    void startPatterns_data() {
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("pill");
        // Built from local time and written in UTC, so the line shows 12:15 AM in whatever zone
        // the machine uses. From 23:30 to 00:15 is 45 minutes.
        QTest::newRow("iso with zone") << QDateTime(QDate(2026, 3, 8), QTime(0, 15)).toUTC().toString(Qt::ISODate) << "8 Mar · 12:15 AM"
                                       << "IN 45 MIN";
        // From 23:30 to 1:30 is two full hours, so the pill shows no minutes. The comma of the
        // input becomes a dot in the line.
        QTest::newRow("day pattern") << "8 Mar, 1:30 AM" << "8 Mar · 1:30 AM" << "IN 2H";
        // Text that cannot be parsed is shown unchanged, and the pill falls back to a word that
        // claims no time.
        QTest::newRow("unreadable kept") << "tomorrow evening" << "tomorrow evening" << "UPCOMING";
    }
    void startPatterns() {
        QFETCH(QString, startTime);
        QFETCH(QString, line);
        QFETCH(QString, pill);
        // A start without a year is in the clock's year, whatever the machine's calendar says.
        VirtualClock clock(QDateTime(QDate(2026, 3, 7), QTime(23, 30)).toMSecsSinceEpoch());
        Clock::setSource(&clock);
        QCOMPARE(live_class_timing::formatStart(startTime), line);
        QCOMPARE(live_class_timing::upcomingPill(startTime, Clock::now()), pill);
        Clock::setSource(nullptr);
    }

    // The detail page's status label and pill on both sides of the start and the end.
    void detailStatus_data() {
        QTest::addColumn<qint64>("startInSeconds");  // from now; a very large value: no start
        QTest::addColumn<qint64>("duration");        // minutes; -1: missing
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("pill");
        // Negative offsets are real values here, meaning a start in the past, so -1 cannot mark a
        // missing start as it does a missing duration.
        const qint64 none = std::numeric_limits<qint64>::max();
        QTest::newRow("no start") << none << qint64(60) << "Live class" << "Live class";
        QTest::newRow("ended") << qint64(-2 * 3600) << qint64(60) << "Recorded" << "RECORDED";
        QTest::newRow("running") << qint64(-600) << qint64(60) << "Live now" << "LIVE NOW";
        // With the assumed 60 minutes, a class that started 59 minutes ago has one minute left;
        // the next row is one minute past its end.
        QTest::newRow("missing length counts 60 min") << qint64(-59 * 60) << qint64(-1) << "Live now" << "LIVE NOW";
        QTest::newRow("missing length, past the hour") << qint64(-61 * 60) << qint64(-1) << "Recorded" << "RECORDED";
        // Zero is a real length and does not get the 60 minute default: the class ended the moment
        // it started, one second ago.
        QTest::newRow("length 0 is over at once") << qint64(-1) << qint64(0) << "Recorded" << "RECORDED";
        // The start plus 60 minutes is exactly now. The label still counts that instant as live,
        // but the pill's own running case does not, so the pill shows the label's text without
        // capitals.
        QTest::newRow("at the very end") << qint64(-3600) << qint64(60) << "Live now" << "Live now";
        QTest::newRow("45 min ahead") << qint64(45 * 60) << qint64(60) << "Starts in 45 min" << "Starts in 45 min";
        // 3599 seconds are 59 full minutes; the step to hours comes at exactly 3600.
        QTest::newRow("just under the hour") << qint64(60 * 60 - 1) << qint64(60) << "Starts in 59 min" << "Starts in 59 min";
        QTest::newRow("an hour ahead") << qint64(60 * 60) << qint64(60) << "Starts in 1h" << "Starts in 1h";
        // Unlike the card's countdown, which gives "In 23h 59m" for the same distance, this label
        // drops the minutes.
        QTest::newRow("23 h 59 min ahead") << qint64(23 * 3600 + 59 * 60) << qint64(60) << "Starts in 23h" << "Starts in 23h";
        QTest::newRow("a day ahead") << qint64(24 * 3600) << qint64(60) << "In 1d" << "In 1d";
        QTest::newRow("49 h ahead") << qint64(49 * 3600) << qint64(60) << "In 2d" << "In 2d";
    }
    void detailStatus() {
        QFETCH(qint64, startInSeconds);
        QFETCH(qint64, duration);
        QFETCH(QString, label);
        QFETCH(QString, pill);
        // A UTC time makes the ISO text below carry its zone, so it reads back as the same instant
        // on any machine.
        const QDateTime now = QDateTime(QDate(2026, 3, 7), QTime(10, 0), Qt::UTC);
        ZoomLiveModel m;
        if (startInSeconds != std::numeric_limits<qint64>::max()) m.startTime = now.addSecs(startInSeconds).toString(Qt::ISODate);
        // Zero passes and is set; only the -1 marker leaves the field empty.
        if (duration >= 0) m.duration = duration;
        QCOMPARE(live_class_detail_status::statusLabel(m, now), label);
        QCOMPARE(live_class_detail_status::pillText(m, now), pill);
    }

    void tagsAndFilter() {
        auto cls = [](QString topic, QStringList tags, QString host = {}) {
            ZoomLiveModel m;
            m.topic = topic;
            m.tags = tags;
            m.hostName = host;
            return m;
        };
        const QList<ZoomLiveModel> classes{cls("One", {"Cardio"}, "Dr Rao"), cls("Two", {"cardio"}), cls("Three", {" Cardio "})};
        // The third spelling adds no entry, since the blanks around a tag are ignored when
        // collecting. Letter case is not, so two entries remain.
        QCOMPARE(LiveClassesUpcoming::allTags(classes), (QStringList{"Cardio", "cardio"}));
        const std::optional<QString> tag = QStringLiteral("cardio");
        QVERIFY(LiveClassesUpcoming::matches(classes[0], {}, tag));
        QVERIFY(LiveClassesUpcoming::matches(classes[1], {}, tag));
        QVERIFY(!LiveClassesUpcoming::matches(classes[2], {}, tag));  // blanks kept when compared
        QVERIFY(LiveClassesUpcoming::matches(classes[1], QStringLiteral("z"), std::nullopt));  // one character filters nothing
        QVERIFY(!LiveClassesUpcoming::matches(classes[1], QStringLiteral(" zq "), std::nullopt));  // two, once trimmed, do
        QVERIFY(LiveClassesUpcoming::matches(classes[0], QStringLiteral("RA"), std::nullopt));  // in any case
        QVERIFY(!LiveClassesUpcoming::matches(classes[0], QStringLiteral("ra"), QStringLiteral("Neuro")));  // both must pass
        // Topic, description and host are joined with single spaces, so "One", an empty
        // description and "Dr Rao" give "one  dr rao", with two spaces in the middle.
        QVERIFY(LiveClassesUpcoming::matches(classes[0], QStringLiteral("one  dr"), std::nullopt));  // across field borders (empty description)
    }

    // The Live view while its first load runs: three class cards in shimmering lines (title,
    // subtitle, two lines, the action bar), then the empty state once nothing came back.
    void liveViewWhileItsFirstLoadRuns() {
        MeetingWorld w;
        // Holds the load open until the clock is moved by hand, so that the placeholders can be
        // inspected.
        w.clock.setAutoAdvance(false);
        auto late = testing_support::FakeTransport::Answer::json(201, "[]");
        late.delayMs = 5000;
        w.fake.on("GET", meetingPath(QStringLiteral("/getAllMeeting/live")), late);
        QWidget window;
        // Separate from w.store and owned by the window. Its requests still get the answers
        // registered on w.fake.
        auto* store = new MeetingStore(PlatformHttp(), &window);
        AppScope scope;
        scope.provideInstance<MeetingStore>(QStringLiteral("MeetingStore"), store);
        // The view is given no store as an argument and takes it from the scope, so the scope is
        // filled and attached before the view is built.
        AppScope::attach(&window, &scope);
        auto* view = new LiveClass({}, &window);
        window.resize(600, 800);
        window.show();
        // The test has called no fetch on this store; the view started the load itself.
        QVERIFY(store->loadingLive());
        QWidget* placeholders = view->findChild<QWidget*>(QStringLiteral("LiveClassLoadingList"));
        QVERIFY(placeholders);
        QCOMPARE(placeholders->findChildren<SkeletonLine*>().size(), 3 * 5);
        QVERIFY(view->findChildren<EmptyState*>().isEmpty());
        // Exactly the delay of the answer, so the reply becomes due now.
        w.clock.advance(5000);
        QTRY_VERIFY(!store->loadingLive());
        EmptyState* empty = nullptr;
        // The empty state may appear some events after the flag drops, so the lookup is repeated
        // until it finds one.
        QTRY_VERIFY((empty = view->findChild<EmptyState*>()) != nullptr);
        QCOMPARE(empty->title(), QStringLiteral("No live classes right now"));
        // It sits 6 % of the window's height below the top, and follows the window's height.
        auto* gap = view->findChild<WindowShareGap*>();
        QVERIFY(gap);
        // 6 % of 800 is 48; after the resize below, 6 % of 500 is 30.
        QTRY_COMPARE(gap->height(), 48);
        // Both points are mapped to window coordinates, since the two widgets need not share a
        // parent. The empty state must start at or below the gap's lower edge.
        QTRY_VERIFY(empty->mapTo(&window, QPoint(0, 0)).y() >= gap->mapTo(&window, QPoint(0, 48)).y());
        window.resize(600, 500);
        QTRY_COMPARE(gap->height(), 30);
    }

    // Many tags on a narrow page: the chips keep their whole labels in a row that scrolls.
    void upcomingTagChipsScrollSideways() {
        MeetingWorld w;
        QByteArray classes = "[";
        // The first arg fills the separator, which is empty for i = 0, and the second puts i in
        // both %2 places. Each class gets a tag of its own, so 12 classes give 12 chips.
        for (int i = 0; i < 12; ++i)
            classes += QStringLiteral("%1{\"_id\": \"u%2\", \"tags\": [\"Cardiology %2\"]}").arg(i ? QStringLiteral(",") : QString()).arg(i).toUtf8();
        classes += "]";
        w.fake.on("GET", meetingPath(QStringLiteral("/getAllMeeting/upcoming")), testing_support::FakeTransport::Answer::json(201, classes));
        QWidget window;
        auto* store = new MeetingStore(PlatformHttp(), &window);
        AppScope scope;
        scope.provideInstance<MeetingStore>(QStringLiteral("MeetingStore"), store);
        AppScope::attach(&window, &scope);
        auto* view = new LiveClassesUpcoming({}, &window);
        window.resize(360, 700);
        // No layout ties the view to the window, so resizing the window alone would not make the
        // view narrow.
        view->resize(360, 700);
        window.show();
        QTRY_COMPARE(store->meetingUpcoming().size(), 12);
        auto* row = view->findChild<QScrollArea*>(QStringLiteral("LiveClassTagChips"));
        QVERIFY(row);
        QTRY_COMPARE(row->findChildren<QAbstractButton*>().size(), 12);
        // Lets pending layout work finish, so the widths read below are final.
        QCoreApplication::processEvents();
        // A chip exactly as wide as its size hint was neither squeezed nor stretched.
        for (QAbstractButton* chip : row->findChildren<QAbstractButton*>()) QCOMPARE(chip->width(), chip->sizeHint().width());
        // The row's content is wider than its visible part, so there is something to scroll.
        QVERIFY(row->widget()->width() > row->viewport()->width());
    }

    void recordings() {
        const Json nested = json_kit::parse(QByteArray(
            "{\"data\": {\"docs\": [{\"meeting_id\": {\"_id\": \"c1\", \"recording_url\": \"https://r/1\"}},"
            " {\"meeting_id\": {\"_id\": \"c1\", \"recording_url\": \"https://r/1b\"}}, {\"meeting_id\": \"c2\"},"
            " {\"meeting_id\": {\"_id\": \"c3\"}}]}}"));
        // Of the four entries one is left: the second c1 is dropped because the first wins, c2 is
        // a bare id without a recording, and c3 has no recording_url.
        const QList<ZoomLiveModel> read = LiveClassesCompleted::recordingsOf(nested);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].recordingUrl.value_or(QString()), QStringLiteral("https://r/1"));
        // A docs field that is not a list throws, whereas a malformed 201 reply to the store's
        // fetch just gives an empty list.
        QVERIFY_THROWS_EXCEPTION(std::exception, LiveClassesCompleted::recordingsOf(json_kit::parse(QByteArray(R"({"docs": "x"})"))));
    }

    void pendingLink_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("ageMs");  // -1: no time stored
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("keysLeft");
        // The limit itself still counts: 10 * 60 * 1000 = 600000 ms is fresh, and 600001 is not.
        QTest::newRow("exactly ten minutes is fresh") << "c1" << qint64(600000) << "c1" << false;
        // A link that is too old is removed as well, so it will not be found again on the next
        // call.
        QTest::newRow("a millisecond older is dropped") << "c1" << qint64(600001) << "" << false;
        QTest::newRow("no time counts as fresh") << "c1" << qint64(-1) << "c1" << false;
        QTest::newRow("no id leaves the keys") << "" << qint64(10) << "" << true;
    }
    void pendingLink() {
        QFETCH(QString, id);
        QFETCH(qint64, ageMs);
        QFETCH(QString, opened);
        QFETCH(bool, keysLeft);
        // Needed before the first write, so the keys go to temporary storage. No MeetingWorld is
        // used, as takePendingLink gets both the preferences and the time as arguments.
        testing_support::TempStorage dirs;
        Preferences& prefs = Preferences::instance();
        // Only the distance to the stored time matters, so any fixed value large enough for the
        // subtraction would do.
        const qint64 now = 1'800'000'000'000;
        prefs.setString(QStringLiteral("pending_live_class_id"), id);
        // For -1 the key is not written at all, which is how a link without a time is set up.
        if (ageMs >= 0) prefs.setInt(QStringLiteral("pending_live_class_at"), now - ageMs);
        const std::optional<QString> got = LiveClassMainScreen::takePendingLink(prefs, now);
        QCOMPARE(got.value_or(QString()), opened);
        QCOMPARE(prefs.getString(QStringLiteral("pending_live_class_id")).has_value(), keysLeft);
    }
};

// The moc include after this is required because a class with Q_OBJECT is defined in a .cpp;
// without it the meta-object that lists the test slots would be missing at link time.
REGISTER_TEST(MeetingStoreTest);
#include "meeting_store_test.moc"
