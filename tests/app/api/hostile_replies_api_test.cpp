#include <QTest>

#include "app/api_service/exam_analytics_api.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/models/get_blog_details_model.h"
#include "app/models/get_section_list_model.h"
#include "app/models/get_settings_data_model.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/models/update_user_profile_model.h"
#include "app/services/settings/app_settings_cache.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/socket/socket_io_packet.h"
#include "tests/app/api/endpoint_call.h"
#include "tests/support/test_registry.h"

using namespace api_testing;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// A reply nested far past any real one: copying or printing it recursively would take one
// stack frame per level, which is how such a reply used to end the program.
QByteArray deepObject(int levels = 200000) {
    QByteArray out;
    out.reserve(levels * 6 + levels + 1);
    for (int i = 0; i < levels; ++i) out += "{\"a\":";
    out += '1';
    out += QByteArray(levels, '}');
    return out;
}

QByteArray deepArray(int levels = 200000) { return QByteArray(levels, '[') + QByteArray(levels, ']'); }

// The same reply inside an ordinary envelope, so a reader that only looks at the top finds a
// well-formed object.
QByteArray deepInsideData() { return "{\"success\":true,\"data\":" + deepObject() + "}"; }

QString outcomeOf(const std::function<void()>& read) {
    try {
        read();
        return QStringLiteral("read");
    } catch (const ApiDecodingError&) {
        return QStringLiteral("Decoding");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

HttpReply replyOf(const QByteArray& body) {
    HttpReply reply;
    reply.statusCode = 200;
    reply.body = body;
    return reply;
}

}  // namespace

// Replies a hostile server could send through every decoding entry point of the clients: each is
// refused as a decoding error, and nothing already stored is replaced by it.
class HostileRepliesApiTest : public QObject {
    Q_OBJECT
private slots:
    void deepRepliesFailAtEveryDecoder_data() {
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QByteArray>("body");
        for (const char* decoder : {"decode", "decodeObject", "decodeArray", "objectReply", "arrayReply", "arrayOrObjectReply",
                                    "question AI reply", "json_kit", "socket event", "socket open", "token claims"}) {
            QTest::addRow("%s / deep object", decoder) << QString::fromLatin1(decoder) << deepObject();
            QTest::addRow("%s / deep array", decoder) << QString::fromLatin1(decoder) << deepArray();
            QTest::addRow("%s / deep inside data", decoder) << QString::fromLatin1(decoder) << deepInsideData();
        }
    }
    void deepRepliesFailAtEveryDecoder() {
        QFETCH(QString, decoder);
        QFETCH(QByteArray, body);
        using Paper = TestExamPaperListModel;
        const QHash<QString, std::function<QString()>> decoders{
            {"decode", [&] { return outcomeOf([&] { ApiService::decode(body); }); }},
            {"decodeObject", [&] { return outcomeOf([&] { ApiService::decodeObject(body); }); }},
            {"decodeArray", [&] { return outcomeOf([&] { ApiService::decodeArray(body); }); }},
            {"objectReply", [&] { return outcomeOf([&] { reply_reading::objectReply<Paper>(replyOf(body)); }); }},
            // The paper readers read the text directly and hand over to the tree on anything odd.
            {"arrayReply", [&] { return outcomeOf([&] { reply_reading::arrayReply<Paper>(replyOf(body)); }); }},
            {"arrayOrObjectReply", [&] { return outcomeOf([&] { reply_reading::arrayOrObjectReply<Paper>(replyOf(body)); }); }},
            {"question AI reply", [&] {
                 const QString text = outcomeOf([&] { ExamAnalyticsApi::decodeReply(replyOf(body)); });
                 return text == QLatin1String("invalid_json: 200") ? QStringLiteral("Decoding") : text;
             }},
            {"json_kit", [&] { return json_kit::parse(body).is_discarded() ? QStringLiteral("Decoding") : QStringLiteral("read"); }},
            {"socket event", [&] {
                 return socket_io::decode("42[\"inapp_push\"," + body + "]") ? QStringLiteral("read") : QStringLiteral("Decoding");
             }},
            {"socket open", [&] { return socket_io::decodeOpen("0" + body) ? QStringLiteral("read") : QStringLiteral("Decoding"); }},
            {"token claims", [&] {
                 const QString token = QStringLiteral("h.") + QString::fromLatin1(body.toBase64(QByteArray::Base64UrlEncoding)) +
                                       QStringLiteral(".s");
                 return InAppPushSocketService::userIdFromJwt(token) ? QStringLiteral("read") : QStringLiteral("Decoding");
             }},
        };
        QCOMPARE(decoders.value(decoder)(), QStringLiteral("Decoding"));
    }

    // The settings call that crashed the program before sign-in: a deep or a wrong-typed reply
    // fails the call, and the settings the screens read stay as they were.
    void aBrokenSettingsReplyKeepsTheCachedSettings_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("deep object") << deepObject();
        QTest::newRow("deep inside a setting") << "{\"support_phone\":\"+1\",\"legal_urls\":" + deepObject() + "}";
        QTest::newRow("phone as a number") << QByteArray(R"({"phone":919800000000,"support_phone":"+44 1"})");
        QTest::newRow("a list") << QByteArray(R"([{"support_phone":"+44 1"}])");
    }
    void aBrokenSettingsReplyKeepsTheCachedSettings() {
        QFETCH(QByteArray, body);
        ApiWorld world;
        AppSettingsCache& cache = AppSettingsCache::instance();
        world.net().on("GET", ApiWorld::path("/Setting/getSetting"), Answer::json(200, R"({"support_phone":"+91 22 0000 1111"})"));
        QVERIFY(attempt(ApiService().getSettingsData()));
        QCOMPARE(cache.supportPhone(), QStringLiteral("+91 22 0000 1111"));

        world.net().on("GET", ApiWorld::path("/Setting/getSetting"), Answer::json(200, body));
        QString failure;
        QVERIFY(!attempt(ApiService().getSettingsData(), &failure));
        QCOMPARE(failure, QStringLiteral("Decoding"));
        QCOMPARE(cache.supportPhone(), QStringLiteral("+91 22 0000 1111"));
        cache.update(Json::object());
    }

    // An id from a link or a reply that would climb the path ("..") never picks another
    // endpoint: the call fails before anything is sent.
    void anIdThatClimbsThePathSendsNothing_data() {
        QTest::addColumn<EndpointCall>("call");
        QTest::newRow("blog by id") << API_CALL(valueOf(api.getBlogsDetails("..")));
        QTest::newRow("leaderboard by category") << API_CALL(countOf(api.allLeaderboardTestExamByCategoryList("..")));
        QTest::newRow("section list, second id") << API_CALL(countOf(api.getSectionLists("e1", ".")));
        QTest::newRow("questions by id after a slash") << API_CALL(countOf(api.getExamQuestionsList("All", "..")));
        QTest::newRow("profile update") << API_CALL(valueOf(api.updateUserProfile([] {
            ApiService::ProfileUpdate p;
            p.userId = QStringLiteral("..");
            p.fullname = QStringLiteral("N");
            return p;
        }())));
    }
    void anIdThatClimbsThePathSendsNothing() {
        QFETCH(EndpointCall, call);
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(200, "[]"));
        const QString outcome = runCall(call);
        QVERIFY2(outcome.contains(QLatin1String("path segment")), qPrintable(outcome));
        QCOMPARE(world.net().requests.size(), 0);
        QCOMPARE(world.queued().size(), 0);
    }
};

REGISTER_TEST(HostileRepliesApiTest);
#include "hostile_replies_api_test.moc"
