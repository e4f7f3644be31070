#include <QSignalSpy>
#include <QTest>

#include "app/modules/live_classes/store/zoom_meeting_config.h"
#include "app/modules/live_classes/store/zoom_meeting_session.h"
#include "tests/support/test_registry.h"

namespace {

Json zoomSessionEvent(const char* kind, Json data = Json()) {
    Json e{{"kind", kind}};
    if (!data.is_null()) e["data"] = std::move(data);
    return e;
}

QVariantMap zoomSessionArguments(const Json& meeting) {
    return {{QStringLiteral("meeting"), QString::fromStdString(meeting.dump())},
            {QStringLiteral("signature"), QStringLiteral("c2lnbmF0dXJl")},
            {QStringLiteral("sdkKey"), QStringLiteral("key-1")},
            {QStringLiteral("userEmail"), QStringLiteral("demo@example.test")}};
}

}  // namespace

// The meeting page's contract on the app's side: the boot configuration, the error messages,
// and the session's flags and watchdog, without a web view.
class ZoomMeetingSessionTest : public QObject {
    Q_OBJECT
private slots:
    // Seven members in order; the id loses its spaces; a missing name is "Student"; a topic
    // with quotes and "</script>" comes back unchanged from the script's JSON.
    void bootConfigurationIsWrittenByTheJsonWriter() {
        const QString topic = QStringLiteral("Say \"STEMI\" </script><script>alert(1)</script> \\ end");
        const ZoomMeetingConfig c = ZoomMeetingConfig::fromArguments(
            zoomSessionArguments(Json{{"meeting_id", "812 3456 7101"}, {"password", "pa'ss"}, {"topic", topic.toStdString()}}));
        const Json boot = c.bootConfiguration();
        QStringList keys;
        for (auto it = boot.begin(); it != boot.end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, QStringList({"sdkKey", "signature", "meetingNumber", "password", "userName", "userEmail", "topic"}));
        QCOMPARE(boot["meetingNumber"].get<std::string>(), std::string("81234567101"));
        QCOMPARE(boot["userName"].get<std::string>(), std::string("Student"));
        const QString script = c.bootScript();
        QVERIFY(script.startsWith(QLatin1String("window.bootZoom(")) && script.endsWith(QLatin1String(");")));
        QVERIFY(!script.contains(QLatin1String("</script")));
        const QString json = script.mid(16, script.size() - 18);
        QVERIFY(json_kit::parse(json.toUtf8()) == boot);
        QCOMPARE(QString::fromStdString(json_kit::parse(json.toUtf8())["topic"].get<std::string>()), topic);
        // Nothing of the class: empty texts and the default topic.
        const Json empty = ZoomMeetingConfig::fromArguments({}).bootConfiguration();
        QCOMPARE(empty["meetingNumber"].get<std::string>(), std::string());
        QCOMPARE(empty["password"].get<std::string>(), std::string());
        QCOMPARE(empty["topic"].get<std::string>(), std::string("Live class"));
    }

    void fallbackLinkAndRedaction() {
        ZoomMeetingConfig c = ZoomMeetingConfig::fromArguments(
            zoomSessionArguments(Json{{"password", "s3cret"}, {"join_url", "https://meet.test/j/1"}, {"mobileAppUrl", "zoomus://j/1"}}));
        QCOMPARE(c.fallbackLink(), QStringLiteral("zoomus://j/1"));
        c.meeting.mobileAppUrl.reset();
        QCOMPARE(c.fallbackLink(), QStringLiteral("https://meet.test/j/1"));
        QCOMPARE(c.redacted(QStringLiteral("join c2lnbmF0dXJl with s3cret")), QStringLiteral("join [hidden] with [hidden]"));
    }

    void errorEventMessages_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");
        QTest::newRow("errorMessage first") << R"({"errorMessage": "Passcode wrong.", "body": "b"})" << "Passcode wrong.";
        QTest::newRow("only a body") << R"({"body": "Meeting is locked"})" << "Meeting is locked";
        QTest::newRow("only a title") << R"({"title": "Oops"})" << "Oops";
        QTest::newRow("bare text") << R"("Network down")" << "Network down";
        QTest::newRow("a number") << "42" << "Zoom returned an error";
        QTest::newRow("no data") << "" << "Zoom returned an error";
        QTest::newRow("object without a text") << R"({"errorMessage": 3})" << "Zoom returned an error";
    }
    void errorEventMessages() {
        QFETCH(QString, data);
        QFETCH(QString, message);
        for (const char* kind : {"init.error", "join.error", "boot.error", "error"}) {
            ZoomMeetingSession s;
            s.onPageEvent(zoomSessionEvent(kind, data.isEmpty() ? Json() : json_kit::parse(data.toUtf8())));
            QVERIFY(s.showsCard());
            QCOMPARE(*s.error(), message);
        }
    }

    // "ready" boots once until Retry clears the flag; a join hides the card for good.
    void readyBootsOnceAndRetryBootsAgain() {
        ZoomMeetingSession s;
        QSignalSpy boots(&s, &ZoomMeetingSession::bootRequested);
        s.onPageEvent(zoomSessionEvent("ready"));
        QVERIFY(s.beginBoot(true));
        s.onPageEvent(zoomSessionEvent("ready"));
        QCOMPARE(s.beginBoot(true), false);
        QCOMPARE(boots.count(), 2);
        s.bootFailed(QStringLiteral("ReferenceError: bootZoom is not defined"));
        QCOMPARE(*s.error(), QStringLiteral("Could not start Zoom: ReferenceError: bootZoom is not defined"));
        s.retry();
        QVERIFY(!s.error());
        QCOMPARE(boots.count(), 3);
        QVERIFY(s.beginBoot(true));
        s.onPageEvent(zoomSessionEvent("join.ok"));
        QVERIFY(s.joined());
        s.onPageEvent(zoomSessionEvent("join.error", Json("late")));
        QVERIFY(!s.showsCard());  // stored, not shown once joined
        QCOMPARE(s.beginBoot(false), false);
    }

    // Events that are no object count as empty; no argument, unknown kinds and anything after
    // closing change nothing; "fallback" and "left" ask the screen.
    void otherEvents() {
        ZoomMeetingSession s;
        QSignalSpy changed(&s, &ZoomMeetingSession::changed);
        QSignalSpy fallback(&s, &ZoomMeetingSession::fallbackRequested);
        QSignalSpy left(&s, &ZoomMeetingSession::closeRequested);
        s.onPageEvent(Json());
        s.onPageEvent(Json("ready"));
        s.onPageEvent(zoomSessionEvent("video.on"));
        QCOMPARE(changed.count(), 0);
        s.onPageEvent(zoomSessionEvent("fallback"));
        s.onPageEvent(zoomSessionEvent("left"));
        QCOMPARE(fallback.count(), 1);
        QCOMPARE(left.count(), 1);
        s.close();
        s.onPageEvent(zoomSessionEvent("error", Json("after")));
        s.onPageEvent(zoomSessionEvent("left"));
        QVERIFY(!s.error());
        QCOMPARE(left.count(), 1);
    }

    // The page's own Leave while joined leaves the page without its meeting: staying joins the
    // class again with a new boot; before a join, or once joined again, there is nothing to rejoin.
    void stayingAfterThePageLeftJoinsAgain() {
        ZoomMeetingSession s;
        QSignalSpy boots(&s, &ZoomMeetingSession::bootRequested);
        s.onPageEvent(zoomSessionEvent("left"));
        QVERIFY(!s.pageLeft());
        s.rejoin();
        QCOMPARE(boots.count(), 0);
        QVERIFY(s.beginBoot(true));
        s.onPageEvent(zoomSessionEvent("join.ok"));
        s.onPageEvent(zoomSessionEvent("left"));
        QVERIFY(s.pageLeft());
        QVERIFY(s.joined());  // so leaving still asks first
        s.rejoin();
        QCOMPARE(boots.count(), 1);
        QVERIFY(!s.pageLeft());
        QVERIFY(!s.joined());
        QVERIFY(s.beginBoot(true));  // the new boot may be sent
        s.onPageEvent(zoomSessionEvent("join.ok"));
        QVERIFY(s.joined());
    }

    // The watchdog fires once: an earlier error keeps its text; after Retry cleared it the
    // time-out shows at the set time; a join cancels it.
    void watchdog() {
        {
            ZoomMeetingSession s(150);
            s.open();
            s.onPageEvent(zoomSessionEvent("error", Json("Camera busy")));
            QTest::qWait(300);
            QCOMPARE(*s.error(), QStringLiteral("Camera busy"));
        }
        {
            ZoomMeetingSession s(300);
            s.open();
            s.onPageEvent(zoomSessionEvent("error", Json("Camera busy")));
            s.retry();
            QTRY_VERIFY_WITH_TIMEOUT(s.error().has_value(), 2000);
            QCOMPARE(*s.error(), QStringLiteral("Timed out loading Zoom. Tap Open in Zoom app."));
            s.retry();
            QTest::qWait(500);
            QVERIFY(!s.error());  // never restarted
        }
        {
            ZoomMeetingSession s(150);
            s.open();
            s.onPageEvent(zoomSessionEvent("join.ok"));
            QTest::qWait(300);
            QVERIFY(!s.error());
        }
    }
};

REGISTER_TEST(ZoomMeetingSessionTest);
#include "zoom_meeting_session_test.moc"
