/*
 * Drives the handoff services against a PlatformWorld whose fake transport holds canned answers
 * and records requests, so a test can judge both what a service returns and what it sent. Most
 * scenarios register an answer first, then run a detector's check or a presence's initialize, and
 * finally read the result, a signal spy or the recorded requests. Qt Test pairs a slot with the
 * slot of the same name ending in _data and runs it once per row, with init and cleanup around
 * every row. Time comes from the world's clock, so ages, hold-back periods and heartbeat ticks are
 * reached by advancing it rather than by waiting.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/services/handoff/device_presence.h"
#include "app/services/handoff/handoff_detector.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/socket/discussion_live_event.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/helpers/navigator_key.h"
#include "app/shell/handoff_source_handler.h"
#include "app/shell/navigator.h"
#include "app/shell/platform_services.h"
#include "app/shell/routes.h"
#include "app/services/storage/preferences.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
// A screen whose handoff state is whatever the test last put in `state`. Left unset, it offers
// nothing, and the same object can be pushed onto and popped from a registry several times.
struct FakeScreen : HandoffCapable {
    std::optional<HandoffState> state;
    std::optional<HandoffState> buildHandoffState() const override { return state; }
};

// Builds the server's answer for one offer, wrapped in an outer "data" object. A null timestamp
// leaves the key out altogether, which is how tests ask for an offer without an age; a string that
// is empty but not null would still be written. Other tests use bodies with "handoff_state" at the
// top level, and the detector reads both shapes.
QByteArray offerBody(const QString& timestamp, const QString& type = QStringLiteral("mcq_test"), const QString& session = QStringLiteral("S1")) {
    Json state{{"type", type.toStdString()}, {"data", {{"exam_id", "E1"}}}, {"session_id", session.toStdString()}, {"preview_text", "Cardio · Q8/100"}};
    Json body{{"handoff_state", state}, {"device_id", "phone-1"}, {"device_name", "Asha's phone"}, {"device_type", "phone"}};
    if (!timestamp.isNull()) body["timestamp"] = timestamp.toStdString();
    return QByteArray::fromStdString(Json{{"data", body}}.dump());
}
}  // namespace

// Offers of another device: how fresh they must be, when a shown or dismissed offer stays
// quiet, where an accepted one opens (documents and videos only from the content hosts), and
// the heartbeat that reports this device.
class HandoffTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;

    QString active() const { return PlatformWorld::path(QStringLiteral("/devices/active-session")); }
    // Without a presence the detector is given no device id of its own, so most tests need no
    // heartbeat set up. The one host listed is the only one that counts as a content host in the
    // destination tests.
    std::unique_ptr<HandoffDetector> detector(DevicePresence* presence = nullptr) {
        return std::make_unique<HandoffDetector>(PlatformHttp(), HandoffDetector::Dependencies{presence, {"cdn.morventazqd.com"}, {}});
    }
    // Formats a moment relative to Clock, not to the system time, so the age stays exact when a
    // test moves the clock. A negative argument gives a time ahead: stamp(-90) lies 90 seconds in
    // the future.
    QString stamp(qint64 secondsAgo) const { return Clock::now().addSecs(-secondsAgo).toUTC().toString(Qt::ISODateWithMs); }

private slots:
    // Every data row gets a new world that is already signed in, so its list of requests starts
    // empty. Tests that expect no request at all rely on this.
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        world_->signIn();
    }
    // Runs after the test function has returned, when its local detectors, presences and
    // registries are already destroyed, so none of them outlives the world it works against.
    void cleanup() { world_.reset(); }

    // The limit is inclusive: an offer 30 seconds old still passes and one of 31 seconds does not.
    // Only a readable age above the limit rejects an offer, so a missing or unreadable time lets
    // it through.
    void freshness_data() {
        QTest::addColumn<QString>("timestamp");  // "ago:N", "none", "garbage", "future"
        QTest::addColumn<bool>("offered");
        QTest::newRow("30 s old") << "ago:30" << true;
        QTest::newRow("31 s old") << "ago:31" << false;
        QTest::newRow("missing counts as now") << "none" << true;
        QTest::newRow("unreadable counts as now") << "garbage" << true;
        // The value after "ago:" is negative, so the stamp lies 90 seconds ahead. Its age comes
        // out below zero and therefore under the limit, which lets a device whose clock runs fast
        // still hand over.
        QTest::newRow("in the future") << "ago:-90" << true;
    }
    void freshness() {
        QFETCH(QString, timestamp);
        QFETCH(bool, offered);
        QString ts;
        // mid(4) cuts off the "ago:" prefix and leaves the number, for example 31 or -90. For
        // "none" neither branch runs, `ts` stays null and offerBody writes no timestamp.
        if (timestamp.startsWith(QLatin1String("ago:"))) ts = stamp(timestamp.mid(4).toLongLong());
        else if (timestamp == QLatin1String("garbage")) ts = QStringLiteral("yesterday");
        world_->net().on("GET", active(), Answer::json(200, offerBody(ts)));
        auto d = detector();
        QCOMPARE(awaitTask(d->check()).has_value(), offered);
    }

    // Rows leave the timestamp out wherever offerBody is used, so an offer cannot be turned down
    // for its age and the reason named by the row is the one that decides.
    void offersThatAreNotShown_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("switchedOff");
        // The mixed case shows that the word "challenge" is matched without regard to case, unlike
        // the type names themselves, which are read exactly.
        QTest::newRow("challenge in any case") << offerBody(QString(), QStringLiteral("Daily_CHALLENGE")) << true << false;
        QTest::newRow("nothing offered") << QByteArray(R"({"data":{"handoff_state":null}})") << true << false;
        // A "data" that is present but is not an object turns the whole offer down. This and the
        // null in the next row differ from a state with no "data" key, which is accepted.
        QTest::newRow("data not an object") << QByteArray(R"({"handoff_state":{"type":"mcq_test","data":[1]}})") << true << false;
        QTest::newRow("data null") << QByteArray(R"({"handoff_state":{"type":"mcq_test","data":null}})") << true << false;
        QTest::newRow("signed out") << offerBody(QString()) << false << false;
        QTest::newRow("switched off") << offerBody(QString()) << true << true;
    }
    void offersThatAreNotShown() {
        QFETCH(QByteArray, body);
        QFETCH(bool, signedIn);
        QFETCH(bool, switchedOff);
        // Sign-out and the switch have to be in place before check runs. The answer is registered
        // even for these rows, so a detector that did ask would find an offer and fail the test.
        if (!signedIn) world_->signOut();
        if (switchedOff) Preferences::instance().setBool(QLatin1String(DevicePresence::kEnabledKey), false);
        world_->net().on("GET", active(), Answer::json(200, body));
        auto d = detector();
        QVERIFY(!awaitTask(d->check()).has_value());
        // Being signed out or switched off has to stop the detector before it asks the server;
        // fetching the offer and then dropping it would not be enough.
        if (!signedIn || switchedOff) QCOMPARE(world_->net().requests.size(), 0);
    }

    // A second window of the program on the same home reports under this device's own id: it is
    // not offered as another device.
    void theSameDeviceIsNoOtherDevice() {
        HandoffRegistry registry;
        DevicePresence presence(PlatformHttp(), DevicePresence::Dependencies{&registry, {}, {}});
        world_->net().on("POST", PlatformWorld::path(QStringLiteral("/devices/heartbeat")), Answer::json(200, "{}"));
        // initialize gives the presence its device id. It also starts the heartbeat, which is why
        // an answer for that path is registered first and why the beat is stopped straight
        // afterwards; the id remains readable once it is stopped.
        presence.initialize();
        presence.stopHeartbeat();
        QVERIFY(!presence.deviceId().isEmpty());
        Json body = Json::parse(offerBody(QString()).toStdString());
        // Only the device id is changed, so the offer is otherwise identical to the one accepted
        // below and the id alone explains the different result.
        body["data"]["device_id"] = presence.deviceId().toStdString();
        world_->net().on("GET", active(), Answer::json(200, QByteArray::fromStdString(body.dump())));
        auto d = detector(&presence);
        QVERIFY(!awaitTask(d->check()).has_value());
        // The same offer from another device id is offered.
        world_->net().on("GET", active(), Answer::json(200, offerBody(QString())));
        QVERIFY(awaitTask(d->check()).has_value());
    }

    // A "handoff_accepted" push reaches the taken reaction of the device it names (or of every
    // device when it names none), with the target's name and type; other pushes do not.
    void aTakenSessionIsHeardFromThePushConnection_data() {
        QTest::addColumn<QByteArray>("payload");  // "SELF" stands for this device's id
        QTest::addColumn<QVariantMap>("taken");   // empty: no reaction
        // The expected map keeps the type and the target's name and type but not
        // "source_device_id": that field only decides whether this device is meant and is not
        // passed on.
        QTest::newRow("names this device") << QByteArray(R"({"type":"handoff_accepted","source_device_id":"SELF","target_device_name":"Study PC","target_device_type":"desktop"})")
                                           << QVariantMap{{"type", "handoff_accepted"}, {"target_device_name", "Study PC"}, {"target_device_type", "desktop"}};
        QTest::newRow("names no device") << QByteArray(R"({"type":"handoff_accepted"})") << QVariantMap{{"type", "handoff_accepted"}};
        QTest::newRow("names another device") << QByteArray(R"({"type":"handoff_accepted","source_device_id":"phone-9"})") << QVariantMap{};
        QTest::newRow("another kind of push") << QByteArray(R"({"type":"inapp_push","title":"Mock is live"})") << QVariantMap{};
    }
    void aTakenSessionIsHeardFromThePushConnection() {
        QFETCH(QByteArray, payload);
        QFETCH(QVariantMap, taken);
        HandoffRegistry registry;
        DevicePresence presence(PlatformHttp(), DevicePresence::Dependencies{&registry, {}, {}});
        world_->net().on("POST", PlatformWorld::path(QStringLiteral("/devices/heartbeat")), Answer::json(200, "{}"));
        presence.initialize();
        presence.stopHeartbeat();
        InAppPushSocketService socket(InAppPushSocketService::Dependencies{});
        QList<QVariantMap> calls;
        // The reaction appends to `calls` by reference, so the list is declared before the handler
        // and outlives it.
        HandoffSourceHandler handler(&socket, &presence, [&calls](const QVariantMap& data) { calls << data; });
        // The device id exists only once the presence is initialised, so the data table cannot
        // contain it and the placeholder is filled in here. Payloads without the placeholder pass
        // through unchanged.
        const Json body = Json::parse(payload.replace("SELF", presence.deviceId().toUtf8()).toStdString());
        emit socket.inAppPush(InAppPushMessage::fromJson(body));
        QVERIFY(calls.isEmpty());  // not listening before it is initialised
        handler.initialize();
        handler.initialize();  // once per run
        // Had the second initialize connected again, this one push would add two equal maps and
        // the comparison with a list of one would fail.
        emit socket.inAppPush(InAppPushMessage::fromJson(body));
        QCOMPARE(calls, taken.isEmpty() ? QList<QVariantMap>{} : QList<QVariantMap>{taken});
        // isTakenMessage looks at the type alone. For the row that names another device it is
        // therefore true although the reaction stays silent; matching the device is a separate
        // step in the handler.
        QCOMPARE(HandoffSourceHandler::isTakenMessage(body), body["type"] == "handoff_accepted");
    }

    // Every offer that arrives is logged with its device and preview, also one that is then set
    // aside as too old or as a challenge.
    void everyOfferIsLogged_data() {
        QTest::addColumn<QByteArray>("body");  // empty: an offer of Asha's phone of `type`, `age` seconds old
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("line");
        const QString asha = QStringLiteral("[HANDOFF] OFFER from Asha's phone (phone): Cardio · Q8/100");
        // The same line is expected for the fresh, the old and the challenge offer, which holds
        // only if the logging comes before the age and type checks.
        QTest::newRow("fresh") << QByteArray() << "mcq_test" << 0 << true << asha;
        QTest::newRow("too old") << QByteArray() << "mcq_test" << 60 << false << asha;
        QTest::newRow("a challenge") << QByteArray() << "Duel_Challenge" << 0 << false << asha;
        // Shows the substitutes used in the log: "another device" for a missing name, "phone" for
        // a missing device type and a dash for a missing preview. The type and age columns are not
        // used when a body is given.
        QTest::newRow("no preview, no device") << QByteArray(R"({"handoff_state":{"type":"mcq_test","data":{}}})") << "" << 0 << true
                                               << "[HANDOFF] OFFER from another device (phone): -";
    }
    void everyOfferIsLogged() {
        QFETCH(QByteArray, body);
        QFETCH(QString, type);
        QFETCH(int, age);
        QFETCH(bool, offered);
        QFETCH(QString, line);
        world_->net().on("GET", active(), Answer::json(200, body.isEmpty() ? offerBody(stamp(age), type) : body));
        auto d = detector();
        // The capture has to exist before check runs, since the line is written during that call.
        // Comparing the complete list also proves that the offer is logged once and not twice.
        const storage_services_testing::LogCapture log(QStringLiteral("[HANDOFF] OFFER"));
        QCOMPARE(awaitTask(d->check()).has_value(), offered);
        QCOMPARE(log.lines(), QStringList{line});
    }

    // Only a state that leaves "data" out reads as one with an empty map.
    void aStateWithoutDataIsOffered() {
        // The state has no "data" key, no time and no device, and it also stands at the top level
        // of the answer, yet it is still a valid offer.
        world_->net().on("GET", active(), Answer::json(200, R"({"handoff_state":{"type":"flashcard_study"}})"));
        auto d = detector();
        const auto offer = awaitTask(d->check());
        QVERIFY(offer.has_value());
        QVERIFY(offer->state.data == Json::object());
    }

    // Type names are matched with their case, so "MCQ_TEST" is not "mcq_test". A name that is not
    // recognised falls back to practice instead of making the offer disappear.
    void anUnknownTypeReadsAsPractice() {
        world_->net().on("GET", active(), Answer::json(200, offerBody(QString(), QStringLiteral("MCQ_TEST"))));
        auto d = detector();
        QCOMPARE(int(awaitTask(d->check())->state.type), int(HandoffType::mcqPractice));
    }

    // Shown once while it stays the same; a dismissed offer is held back for 15 s, then returns.
    void suppression() {
        // The offer carries no timestamp, so it counts as new at every check. With a fixed time it
        // would pass the 30 second limit as the clock advances, and the test could no longer tell
        // staleness from the hold after a dismissal.
        world_->net().on("GET", active(), Answer::json(200, offerBody(QString())));
        auto d = detector();
        QSignalSpy shown(d.get(), &HandoffDetector::offerToShow);
        awaitTask(d->checkAndShow());
        awaitTask(d->checkAndShow());
        QCOMPARE(shown.size(), 1);
        world_->net().on("POST", PlatformWorld::path(QStringLiteral("/devices/handoff-dismiss")), Answer::json(200, "{}"));
        // shown[0][0] is the first argument of the first emission, so what is dismissed is exactly
        // the offer that was shown.
        awaitTask(d->dismiss(shown[0][0].value<HandoffOffer>()));
        world_->clock().advance(10'000);
        awaitTask(d->checkAndShow());
        QCOMPARE(shown.size(), 1);
        // The two steps fall on either side of the 15 second hold: at 10 seconds the offer is
        // still quiet, at 20 seconds it is shown again although its content has not changed.
        world_->clock().advance(10'000);
        awaitTask(d->checkAndShow());
        QCOMPARE(shown.size(), 2);
        // "Keep this device" sends nothing.
        const int posts = world_->net().count("POST", PlatformWorld::path(QStringLiteral("/devices/handoff-dismiss")));
        // The count is taken just before this call because the dismissal above has already posted
        // to the same path; only a further request would make the two numbers differ.
        d->keepThisDevice();
        QCOMPARE(world_->net().count("POST", PlatformWorld::path(QStringLiteral("/devices/handoff-dismiss"))), posts);
    }

    // Each row gives one state, the route it should lead to and at most one argument to look at.
    // An empty key means that only the route is compared.
    void whereAnAcceptedOfferOpens_data() {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("route");  // empty: nothing opens
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("test with a session") << QByteArray(R"({"type":"mcq_test","session_id":"S1","data":{"exam_id":"E1","session_id":"S1","question_index":7,"total_questions":100,"title":"Cardio"}})")
                                             << "ShowTestScreen" << "id" << QVariant("E1");
        // Without an id there is no exam to open and no general page to fall back on, so the
        // result is no destination at all. Notes and chat, by contrast, fall back to their
        // overview pages.
        QTest::newRow("mock without ids") << QByteArray(R"({"type":"mock_exam","data":{}})") << "" << "" << QVariant();
        // The state counts pages from 0 and the route counts them from 1, so page_number 4 becomes
        // pageNo 5, and 0 becomes 1 in the next row.
        QTest::newRow("notes from the content host") << QByteArray("{\"type\":\"notes_reading\",\"data\":{\"content_id\":\"c1\",\"pdf_url\":\"https://cdn.morventazqd.com/c1.pdf\",\"page_number\":4}}")
                                                     << "notesreadview" << "pageNo" << QVariant(qint64(5));
        QTest::newRow("notes at the first page") << QByteArray("{\"type\":\"notes_reading\",\"data\":{\"content_id\":\"c1\",\"pdf_url\":\"https://cdn.morventazqd.com/c1.pdf\",\"page_number\":0}}")
                                                 << "notesreadview" << "pageNo" << QVariant(qint64(1));
        // A document from a host that is not listed is not opened; the student lands on the notes
        // category page instead, the same as when no address came at all.
        QTest::newRow("notes from elsewhere") << QByteArray("{\"type\":\"notes_reading\",\"data\":{\"content_id\":\"c1\",\"pdf_url\":\"https://evil.example/c1.pdf\"}}")
                                              << "notescategory" << "" << QVariant();
        QTest::newRow("notes without address") << QByteArray(R"({"type":"notes_reading","data":{"content_id":"c1"}})") << "notescategory" << "" << QVariant();
        // Videos behave differently from notes: the detail page still opens, but with an empty
        // videoUrl, so the foreign address does not travel on.
        QTest::newRow("video from elsewhere") << QByteArray("{\"type\":\"video_watching\",\"data\":{\"video_id\":\"v1\",\"video_url\":\"http://evil.example/v.mp4\"}}")
                                              << "videoplaydetail" << "videoUrl" << QVariant(QString());
        QTest::newRow("video from the content host") << QByteArray("{\"type\":\"video_watching\",\"data\":{\"video_url\":\"https://cdn.morventazqd.com/v.mp4\"}}")
                                                     << "videoplaydetail" << "videoUrl" << QVariant("https://cdn.morventazqd.com/v.mp4");
        QTest::newRow("search") << QByteArray(R"({"type":"global_search","data":{"query":"ecg"}})") << "globalSearch" << "initialQuery" << QVariant("ecg");
        QTest::newRow("chat without id") << QByteArray(R"({"type":"duzeri_chat","data":{}})") << "duzeriHome" << "" << QVariant();
        // The video's position goes on as it came (a text stays a text), 0 when none came.
        QTest::newRow("video position as a number") << QByteArray(R"({"type":"video_watching","data":{"video_id":"v1","timestamp_seconds":125}})")
                                                    << "videoplaydetail" << "pauseTime" << QVariant(qint64(125));
        QTest::newRow("video position as a text") << QByteArray(R"({"type":"video_watching","data":{"video_id":"v1","timestamp_seconds":"125"}})")
                                                  << "videoplaydetail" << "pauseTime" << QVariant(QStringLiteral("125"));
        QTest::newRow("video without a position") << QByteArray(R"({"type":"video_watching","data":{"video_id":"v1"}})")
                                                  << "videoplaydetail" << "pauseTime" << QVariant(0);
    }
    void whereAnAcceptedOfferOpens() {
        QFETCH(QByteArray, state);
        QFETCH(QString, route);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        HandoffOffer offer;
        // Only the state is filled in, since the destination depends on nothing else in these
        // rows. destinationFor is called directly, so nothing is accepted and no request is
        // needed.
        offer.state = HandoffState::fromJson(json_kit::parse(state));
        auto d = detector();
        const auto dest = d->destinationFor(offer);
        QCOMPARE(dest.has_value(), !route.isEmpty());
        // A row with an empty route has proved its point once no destination came back, and there
        // is nothing further to read from it.
        if (!dest) return;
        QCOMPARE(dest->route, route);
        if (!key.isEmpty()) QCOMPARE(dest->arguments.value(key), value);
    }

    // The app's opener pushes only a page its table has: a name it lacks fails (so the student
    // is told where the session came from) instead of opening the blank page as if it worked.
    void theOpenerRefusesANameTheTableLacks() {
        // The route table is shared by the whole program, so it is emptied before the probe row
        // goes in and again at the end; otherwise the row would remain for later tests.
        Routes::resetForTests();
        Routes::addRows({RouteRow{QStringLiteral("probepage"), ArgumentShape::any, RouteTransition::slide, true,
                                  [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}}});
        Navigator nav(&Routes::onGenerateRouted);
        appNavigatorKey().attach(&nav);
        const storage_services_testing::LogCapture log(QStringLiteral("[HANDOFF] pushNamed"));
        // The name is refused before anything is pushed: the call returns false, the navigator's
        // depth stays 0 and the log line names the route that was asked for.
        QVERIFY(!PlatformServices::openRoute(QStringLiteral("NotesReadView"), {}));
        QCOMPARE(nav.depth(), 0);
        QCOMPARE(log.lines(), QStringList{QStringLiteral("[HANDOFF] pushNamed NotesReadView failed: no page is named \"NotesReadView\"")});
        QVERIFY(PlatformServices::openRoute(QStringLiteral("probepage"), {}));
        // The page may arrive only after the event loop has run, so the depth is polled rather
        // than read once.
        QTRY_COMPARE(nav.depth(), 1);
        QCOMPARE(nav.routeNames(), QStringList{QStringLiteral("probepage")});
        // The key is reached from everywhere while `nav` is local to this test, so it has to let
        // go of the navigator before the function returns.
        appNavigatorKey().detach(&nav);
        Routes::resetForTests();
    }

    // Follows one accept from end to end: the signal that asks for the page to be opened, the
    // saved session attached to it, and the request that tells the server.
    void acceptingStagesTheSessionAndOpensTheHub() {
        world_->net().on("POST", PlatformWorld::path(QStringLiteral("/devices/handoff-accept")), Answer::json(200, "{}"));
        auto d = detector();
        QSignalSpy opened(d.get(), &HandoffDetector::openRequested);
        HandoffOffer offer;
        offer.sourceDeviceId = QStringLiteral("phone-1");
        offer.state = HandoffState::fromJson(json_kit::parse(
            QByteArray(R"({"type":"mcq_test","session_id":"S1","data":{"exam_id":"E1","session_id":"S1","question_index":7,"total_questions":100,"title":"Cardio"}})")));
        awaitTask(d->accept(offer));
        QCOMPARE(opened.size(), 1);
        const auto dest = opened[0][0].value<HandoffDestination>();
        // The exam id becomes "id", and autoResume tells the opened page to continue a session.
        // The session itself is not among these arguments but travels separately in resumeSession.
        QCOMPARE(dest.arguments, (QVariantMap{{"id", "E1"}, {"type", "topic"}, {"autoResume", true}}));
        // The session another device was in, as a saved session of its own: where it stood, with
        // no answers, times or device of this one.
        QVERIFY(dest.resumeSession);
        Json staged = *dest.resumeSession;
        // The start time depends on the clock, so it is checked on its own and then removed, which
        // lets the remaining fields be compared as one exact object.
        QCOMPARE(QDateTime::fromString(QString::fromStdString(staged["started_at"].get<std::string>()), Qt::ISODateWithMs), Clock::now());
        staged.erase("started_at");
        // The offered session id fills both session_id and user_exam_id, and exam_id goes to
        // mock_exam_id even though the session type is "test". The question index of 7 is taken
        // over unchanged. Comparing the whole object means that a field added to the saved session
        // has to be added here as well.
        const Json expected{{"session_id", "S1"}, {"user_exam_id", "S1"}, {"session_type", "test"}, {"paused_at", nullptr},
                            {"last_resumed_at", nullptr}, {"total_pause_duration_seconds", 0}, {"total_time_limit_seconds", 0},
                            {"elapsed_seconds", 0}, {"wall_clock_elapsed_seconds", 0}, {"current_question_index", 7},
                            {"total_questions", 100}, {"answers", Json::array()}, {"question_ids", Json::array()},
                            {"mock_exam_id", "E1"}, {"exam_name", "Cardio"}, {"device_id", ""}, {"last_save_timestamp", 0},
                            {"save_version", 0}};
        QVERIFY2(staged == expected, staged.dump().c_str());
        // The accept is the last request recorded, so opening the destination must not send
        // anything after it. The type goes out under its wire name.
        const Json body = PlatformWorld::bodyOf(world_->net().requests.last());
        QCOMPARE(body["handoff_type"].get<std::string>(), "mcq_test");
        QCOMPARE(body["session_id"].get<std::string>(), "S1");
    }

    // The heartbeat names the computer; a name that is empty or cannot be read is "Unknown device".
    void deviceName_data() {
        QTest::addColumn<int>("source");  // 0 the name, 1 empty, 2 fails, 3 no reader
        QTest::addColumn<QString>("name");
        QTest::newRow("computer name") << 0 << "DESK-1";
        QTest::newRow("empty") << 1 << "Unknown device";
        QTest::newRow("unreadable") << 2 << "Unknown device";
        QTest::newRow("no reader") << 3 << "Unknown device";
    }
    void deviceName() {
        QFETCH(int, source);
        QFETCH(QString, name);
        const QString beat = PlatformWorld::path(QStringLiteral("/devices/heartbeat"));
        world_->net().on("POST", beat, Answer::json(200, "{}"));
        std::function<QString()> reader;
        // The spaces around the name are deliberate: the expected "DESK-1" shows that the name is
        // trimmed before it is sent.
        if (source == 0) reader = [] { return QStringLiteral(" DESK-1 "); };
        if (source == 1) reader = [] { return QString(); };
        // The exception must not escape from the presence: the heartbeat still has to go out, with
        // the substitute name. For source 3 no branch assigns a reader and the function object
        // stays empty.
        if (source == 2) reader = []() -> QString { throw std::runtime_error("no device information"); };
        HandoffRegistry registry;
        DevicePresence presence(PlatformHttp(), DevicePresence::Dependencies{&registry, reader, {}});
        presence.initialize();
        QTRY_COMPARE(world_->net().count("POST", beat), 1);
        QCOMPARE(QString::fromStdString(PlatformWorld::bodyOf(world_->net().requests.last())["device_name"].get<std::string>()), name);
        presence.stopHeartbeat();
    }

    // Each lifecycle change: what is sent at once, whether the offers are checked, and whether
    // the heartbeat still ticks afterwards.
    void lifecycle_data() {
        // Inactive and paused send one last beat marked as background and then stop, whereas
        // detached stops without sending. Hidden changes nothing, so the beat that initialize
        // started goes on. Only resumed asks for offers, and only while the switch is on.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("sent");  // app_state of each heartbeat request, at once
        QTest::addColumn<int>("checks");
        QTest::addColumn<bool>("ticking");
        using L = DevicePresence::Lifecycle;
        QTest::newRow("resumed") << int(L::resumed) << true << QStringList{"foreground"} << 1 << true;
        QTest::newRow("resumed, switched off") << int(L::resumed) << false << QStringList() << 0 << false;
        QTest::newRow("inactive") << int(L::inactive) << true << QStringList{"background"} << 0 << false;
        QTest::newRow("paused") << int(L::paused) << true << QStringList{"background"} << 0 << false;
        QTest::newRow("hidden") << int(L::hidden) << true << QStringList() << 0 << true;
        QTest::newRow("detached") << int(L::detached) << true << QStringList() << 0 << false;
    }
    void lifecycle() {
        QFETCH(int, state);
        QFETCH(bool, enabled);
        QFETCH(QStringList, sent);
        QFETCH(int, checks);
        QFETCH(bool, ticking);
        world_->clock().setAutoAdvance(false);
        const QString beat = PlatformWorld::path(QStringLiteral("/devices/heartbeat"));
        world_->net().on("POST", beat, Answer::json(200, "{}"));
        // The switch has to be stored before initialize, which reads it to decide whether the
        // heartbeat starts.
        Preferences::instance().setBool(QStringLiteral("handoff_enabled"), enabled);
        HandoffRegistry registry;
        int checked = 0;
        DevicePresence presence(PlatformHttp(), DevicePresence::Dependencies{&registry, {}, [&checked] { ++checked; }});
        presence.initialize();
        QCoreApplication::processEvents();
        // Taken after the events have been processed, so the first beat sent by initialize is not
        // counted among the requests caused by the lifecycle change.
        const int before = world_->net().requests.size();
        presence.onLifecycle(DevicePresence::Lifecycle(state));
        QCoreApplication::processEvents();
        QStringList states;
        // Goes through every new request and not only the newest, so an unexpected extra one shows
        // up as a longer list.
        for (qsizetype i = before; i < world_->net().requests.size(); ++i)
            states << QString::fromStdString(PlatformWorld::bodyOf(world_->net().requests[i])["app_state"].get<std::string>());
        QCOMPARE(states, sent);
        QCOMPARE(checked, checks);
        const int now = world_->net().count("POST", beat);
        // Ten seconds are enough for a running heartbeat to tick at least once. The test asks only
        // whether more beats arrived, not how many.
        world_->clock().advance(10'000);
        QCoreApplication::processEvents();
        QCOMPARE(world_->net().count("POST", beat) > now, ticking);
        presence.stopHeartbeat();
    }

    // The app's foreground changes reach the presence only once `initialize` has given it its
    // identity and switch: a return to the foreground before that reports nothing, and one after
    // an off switch keeps it quiet.
    void theLifecycleIsObservedFromInitialize_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("switched on") << true;
        QTest::newRow("switched off") << false;
    }
    void theLifecycleIsObservedFromInitialize() {
        QFETCH(bool, enabled);
        world_->clock().setAutoAdvance(false);
        const QString beat = PlatformWorld::path(QStringLiteral("/devices/heartbeat"));
        world_->net().on("POST", beat, Answer::json(200, "{}"));
        Preferences::instance().setBool(QStringLiteral("handoff_enabled"), enabled);
        HandoffRegistry registry;
        std::function<void(DevicePresence::Lifecycle)> observer;
        int asked = 0;
        DevicePresence::Dependencies deps{&registry, {}, {}};
        // Stands in for the platform: instead of subscribing to real foreground changes it keeps
        // the reaction, so the test can call it whenever it likes, and counts how often it was
        // asked.
        deps.observeLifecycle = [&](std::function<void(DevicePresence::Lifecycle)> react) {
            ++asked;
            observer = std::move(react);
        };
        int tokenAsks = 0;
        // Gives a different token from the second request on, so a presence that kept its first
        // token would go on sending "push-1" and be found out.
        deps.pushToken = [&tokenAsks]() -> std::optional<QString> {
            ++tokenAsks;
            return tokenAsks == 1 ? std::optional<QString>("push-1") : std::optional<QString>("push-2");
        };
        DevicePresence presence(PlatformHttp(), std::move(deps));
        // Constructing the presence must not subscribe yet. The subscription appears only after
        // initialize, and the second initialize neither subscribes again nor sends another first
        // beat.
        QVERIFY(!observer);
        presence.initialize();
        presence.initialize();
        QCOMPARE(asked, 1);
        QVERIFY(observer);
        QCoreApplication::processEvents();
        QCOMPARE(world_->net().count("POST", beat), enabled ? 1 : 0);
        QCOMPARE(presence.isRunning(), enabled);
        // Coming back to the foreground adds one beat at once, from 1 to 2. When switched off the
        // reaction is still subscribed but sends nothing.
        observer(DevicePresence::Lifecycle::resumed);
        QCoreApplication::processEvents();
        QCOMPARE(world_->net().count("POST", beat), enabled ? 2 : 0);
        world_->clock().advance(30'000);
        QCoreApplication::processEvents();
        // With the switch on, the two earlier beats must be followed by at least one tick within
        // the 30 seconds. With it off the count is still 0, so the comparison is false, as is
        // `enabled`.
        QCOMPARE(world_->net().count("POST", beat) > 2, enabled);
        if (enabled) {
            // The push token is asked for on every beat, not kept from the first.
            QVERIFY(tokenAsks >= 2);
            QCOMPARE(PlatformWorld::bodyOf(world_->net().requests.last())["fcm_token"].get<std::string>(), "push-2");
            QCOMPARE(QString::fromStdString(PlatformWorld::bodyOf(world_->net().requests.last())["device_id"].get<std::string>()), presence.deviceId());
        }
        presence.stopHeartbeat();
    }

    void theHeartbeatReportsTheCurrentScreen() {
        world_->clock().setAutoAdvance(false);  // the ticks move only when the test moves time
        const QString beat = PlatformWorld::path(QStringLiteral("/devices/heartbeat"));
        world_->net().on("POST", beat, Answer::json(200, "{}"));
        HandoffRegistry registry;
        DevicePresence presence(PlatformHttp(), DevicePresence::Dependencies{&registry, [] { return QStringLiteral("DESK-1"); }, {}});
        presence.initialize();
        QTRY_COMPARE(world_->net().count("POST", beat), 1);
        // No screen has been registered yet, so the beat carries an explicit null rather than the
        // state of some page.
        QVERIFY(PlatformWorld::bodyOf(world_->net().requests.last())["handoff_state"].is_null());
        FakeScreen a, b;
        a.state = HandoffState{HandoffType::notesReading, Json{{"content_id", "c1"}}, QStringLiteral("c1"), QStringLiteral("Renal · Page 3")};
        b.state = HandoffState{HandoffType::globalSearch, Json{{"query", "ecg"}}, std::nullopt, QStringLiteral("Search: \"ecg\"")};
        // Each registry change sends a beat of its own: the first from initialize plus push, push
        // and pop make 4. After `b` is popped `a` is the current screen again, which is why the
        // last beat reports the notes page.
        registry.push(&a);
        registry.push(&b);
        registry.pop(&b);
        QTRY_COMPARE(world_->net().count("POST", beat), 4);
        const Json last = PlatformWorld::bodyOf(world_->net().requests.last());
        QCOMPARE(last["handoff_state"]["type"].get<std::string>(), "notes_reading");
        QCOMPARE(last["device_type"].get<std::string>(), "desktop");
        QVERIFY(last["fcm_token"].is_null());  // no messaging token to be had
        // The platform's value for a desktop, as the version check and the device report send it,
        // whatever system this one is (the tests run on Linux).
        QCOMPARE(last["platform"].get<std::string>(), "windows");
        // The same id travels in a header as well as in the body, and both must agree with what
        // the presence reports about itself.
        QCOMPARE(world_->net().requests.last().headers.value("X-Handoff-Device-Id"), presence.deviceId().toUtf8());
        // The id stays the same for the installation.
        DevicePresence again(PlatformHttp(), DevicePresence::Dependencies{&registry, {}, {}});
        // A second presence stands for a later start of the program. It finds the id stored by the
        // first one instead of making a new one, and is stopped at once so that its beats do not
        // mix with those counted below.
        again.initialize();
        QCOMPARE(again.deviceId(), presence.deviceId());
        again.stopHeartbeat();
        // In the background nothing is reported, pushes included.
        presence.onLifecycle(DevicePresence::Lifecycle::paused);
        QTRY_COMPARE(PlatformWorld::bodyOf(world_->net().requests.last())["app_state"].get<std::string>(), "background");
        // The count is read only after the background beat has been seen, so that beat belongs to
        // the baseline and neither the push nor the minute that follows may add to it.
        const int sent = world_->net().count("POST", beat);
        registry.push(&b);
        world_->clock().advance(60'000);
        QCOMPARE(world_->net().count("POST", beat), sent);
    }
};

// The Q_OBJECT class is declared in a source file and not in a header, so its meta-object code has
// to be included at the end of this same file.
REGISTER_TEST(HandoffTest);
#include "handoff_test.moc"
