/*
 * Checks that ZoomLiveModel round-trips its fixture, keeps absent and empty values apart, and
 * refuses wrongly typed ones with a ModelReadError whose message does not reveal a passcode.
 */
#include <QTest>

#include "app/models/zoom_live_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

class ZoomLiveModelTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip() { checkRoundTrip({"zoom_live_model", &writeBack<ZoomLiveModel>}); }

    void listsAndDuration() {
        // An empty list and a null list stay different in the model and when written, and the
        // duration 45.5 loses its fraction.
        const auto live = ZoomLiveModel::fromJson(Json::parse(R"({"duration": 45.5, "agenda": [], "tags": null})"));
        QCOMPARE(*live.duration, qint64(45));
        QVERIFY(live.agenda && live.agenda->isEmpty());
        QVERIFY(!live.tags);
        const Json written = live.toJson();
        QCOMPARE(dump(written["agenda"]), QString("[]"));
        QVERIFY(written["tags"].is_null());
        // A missing duration stays unset and does not become 0.
        QVERIFY(!ZoomLiveModel::fromJson(Json::object()).duration);
    }

    void classWithoutIdWritesNullId() {
        // The now-live poll falls back to "meeting_id" when the written "_id" is null.
        const Json written = ZoomLiveModel::fromJson(Json::parse(R"({"meeting_id": "812 3456 7890"})")).toJson();
        QVERIFY(written["_id"].is_null());
        QCOMPARE(written["meeting_id"].get<std::string>(), std::string("812 3456 7890"));
    }

    // The meeting number must be text. A list may be null as a whole, but a null or wrongly typed
    // element inside it refuses the read.
    void readFailures_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("meeting number as a number") << R"({"meeting_id": 81234567890})";
        QTest::newRow("agenda element not text") << R"({"agenda": ["Intro", 2]})";
        QTest::newRow("tags element null") << R"({"tags": ["a", null]})";
        QTest::newRow("material not an object") << R"({"materials": ["slides.pdf"]})";
    }
    void readFailures() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, ZoomLiveModel::fromJson(Json::parse(json.toStdString())));
    }

    void readErrorNeverCarriesThePasscode() {
        // A caller logs the read error; the passcode's value must not be in it.
        try {
            // The passcode is a number where text is required, so the read fails on the very key
            // whose value must stay out of the message.
            ZoomLiveModel::fromJson(Json::parse(R"({"password": 482913})"));
            // Reached only if the read wrongly succeeds; without it the test would pass with
            // nothing thrown.
            QFAIL("a numeric passcode must fail the read");
        } catch (const json_kit::ModelReadError& error) {
            QVERIFY(!QString::fromUtf8(error.what()).contains("482913"));
        }
    }
};
REGISTER_TEST(ZoomLiveModelTest);

#include "zoom_live_model_test.moc"
