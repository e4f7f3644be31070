/*
 * Runs the sessions screen and its sheet on a FakeTransport that answers scripted replies by
 * method and path and records what was sent. Qt Test calls a slot ending in _data first, then runs
 * its partner once per row. The screen and the sheet reach the service through a plain pointer, so
 * the service has to outlive them. The checks compare what the widgets show with the request
 * counts and bodies recorded by the transport.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/scheduled_sessions_screen.h"
#include "app/widgets/kit_switch.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

using Answer = testing_support::FakeTransport::Answer;
// Replies are scripted by path, so the scheme and host of the API root are dropped while its own
// path stays in front of the endpoint.
QString sessionsPath(const QString& endpoint) { return QUrl(ServiceRoots::apiRoot()).path() + endpoint; }
using SheetSteps = std::function<void(ScheduledSessionSheet&)>;

}  // namespace
// addColumn and QFETCH need a type known to Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the namespace.
Q_DECLARE_METATYPE(SheetSteps)

// The sessions screen and its sheet against scripted replies: each kind's label and icon, the
// switch of a paused session, and what "Schedule" sends or holds back.
class ScheduledSessionsScreenTest : public QObject {
    Q_OBJECT

private slots:
    void kindLooks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::newRow("deep dive") << "topic_deep_dive" << "🔍 Deep dive" << "menu_book";
        QTest::newRow("osce") << "osce_viva" << "🩺 OSCE viva" << "local_hospital";
        QTest::newRow("review queue") << "review_queue" << "🔁 Review queue" << "repeat";
        QTest::newRow("mock exam") << "mock_exam" << "📝 Mock exam" << "assignment_turned_in";
        // A kind without an entry of its own keeps its raw text as the label and takes the icon
        // "schedule".
        QTest::newRow("the server's own kind") << "night_owl" << "night_owl" << "schedule";
    }
    void kindLooks() {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QCOMPARE(review_figures::sessionKind(kind).label, label);
        QCOMPARE(review_figures::sessionKind(kind).icon, icon);
    }

    // A paused session's switch is off; turning it on asks for "active" and lists the sessions
    // again to show the server's state.
    void pausedSessionResumes() {
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        const QString list = sessionsPath(QStringLiteral("/duzeri/scheduled-sessions"));
        // With a single session in the reply there is one session switch to find, so the findChild
        // below needs no object name.
        net.on("GET", list, Answer::json(200, R"({"data":{"sessions":[{"_id":"s-1","kind":"mock_exam","days_of_week":[0,6],"time_of_day":"08:00","estimated_minutes":60,"status":"paused"}]}})"));
        net.on("PATCH", sessionsPath(QStringLiteral("/duzeri/scheduled-session/s-1")), Answer::json(200, "{}"));
        McqReviewService service;
        ScheduledSessionsScreen screen(&service);
        screen.resize(900, 640);
        screen.show();
        KitSwitch* toggle = nullptr;
        // The switch appears once the list reply has been handled, so the lookup is repeated while
        // events run. The pointer found last is kept for the lines below.
        QTRY_VERIFY((toggle = screen.findChild<KitSwitch*>()) && toggle->isVisibleTo(&screen));
        QVERIFY(!toggle->isChecked());
        QCOMPARE(toggle->accessibleName(), QStringLiteral("Active: 📝 Mock exam"));
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("newSession"))->isVisibleTo(&screen));
        toggle->click();
        QTRY_COMPARE(net.count("GET", list), 2);
        QCOMPARE(net.count("PATCH", sessionsPath(QStringLiteral("/duzeri/scheduled-session/s-1"))), 1);
        // Requests are kept in sending order: 0 is the first list, 1 the PATCH and 2 the reload.
        // Waiting for the second GET above ensures that index 1 exists.
        QCOMPARE(net.requests.at(1).body, QByteArray(R"({"status":"active"})"));
    }

    void scheduleSendsOrHoldsBack_data() {
        QTest::addColumn<SheetSteps>("steps");
        QTest::addColumn<QByteArray>("sent");  // empty: nothing sent, the sheet stays as it was
        // Whatever the steps leave alone comes from the sheet's defaults: deep dive, days 1 to 5,
        // 19:00 and 15 minutes. Bodies are compared byte for byte, so key order counts too.
        QTest::newRow("only a topic typed") << SheetSteps([](ScheduledSessionSheet& s) { s.setTopic(QStringLiteral("obstructive jaundice")); })
                                            << QByteArray(R"({"kind":"topic_deep_dive","topic":"obstructive jaundice","days_of_week":[1,2,3,4,5],"time_of_day":"19:00","timezone":"Asia/Kolkata","estimated_minutes":15})");
        QTest::newRow("deep dive without topic") << SheetSteps([](ScheduledSessionSheet&) {}) << QByteArray();
        // Three spaces count as no topic, so a kind that needs one is held back.
        QTest::newRow("viva with blank topic") << SheetSteps([](ScheduledSessionSheet& s) {
            s.setKind(QStringLiteral("osce_viva"));
            s.setTopic(QStringLiteral("   "));
        }) << QByteArray();
        QTest::newRow("review round, no topic, days out of order, one-time later")
            << SheetSteps([](ScheduledSessionSheet& s) {
                   s.setKind(QStringLiteral("review_queue"));
                   // toggleDay flips a day. The first loop clears the default days 1 to 5, the
                   // second adds 6 and then 0, and the body lists them sorted as [0,6].
                   for (int d : {5, 4, 3, 2, 1}) s.toggleDay(d);
                   for (int d : {6, 0}) s.toggleDay(d);
                   s.setTime(7, 5);
                   s.setMinutes(30);
               })
            << QByteArray(R"({"kind":"review_queue","days_of_week":[0,6],"time_of_day":"07:05","timezone":"Asia/Kolkata","estimated_minutes":30})");
        // The typed topic survives the change of kind and is sent with its trailing space. With
        // the five default days switched off the list goes out empty, which does not hold this
        // kind back.
        QTest::newRow("topic left from a topic kind") << SheetSteps([](ScheduledSessionSheet& s) {
            s.setTopic(QStringLiteral("Renal "));
            s.setKind(QStringLiteral("mock_exam"));
            for (int d : {1, 2, 3, 4, 5}) s.toggleDay(d);
        }) << QByteArray(R"({"kind":"mock_exam","topic":"Renal ","days_of_week":[],"time_of_day":"19:00","timezone":"Asia/Kolkata","estimated_minutes":15})");
    }
    void scheduleSendsOrHoldsBack() {
        QFETCH(SheetSteps, steps);
        QFETCH(QByteArray, sent);
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        const QString create = sessionsPath(QStringLiteral("/duzeri/scheduled-session"));
        net.on("POST", create, Answer::json(201, R"({"data":{"_id":"s-9"}})"));
        McqReviewService service;
        auto* sheet = new ScheduledSessionSheet(&service);
        sheet->show();
        steps(*sheet);
        QSignalSpy settled(sheet, &ScheduledSessionSheet::settled);
        sheet->save();
        // The count covers requests of every method, so opening the sheet must not have sent
        // anything either.
        if (sent.isEmpty()) {
            QVERIFY(!sheet->saving());
            QCOMPARE(net.requests.size(), 0);
            delete sheet;
            return;
        }
        // On a mismatch the macro returns from the test, so first() below is not reached with an
        // empty list.
        QTRY_COMPARE(net.count("POST", create), 1);
        QCOMPARE(net.requests.first().body, sent);
    }
};

REGISTER_TEST(ScheduledSessionsScreenTest);
#include "scheduled_sessions_screen_test.moc"
