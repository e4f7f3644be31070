/*
 * Runs the content-version diff and the settings getters against a fake transport and checks the
 * request sent, the list parsed from the reply and the lines logged. Each test starts with a new
 * ServicesWorld. The diff tests script an answer for the diff path, drive the coroutine to its end
 * with awaitTask and then inspect the recorded request or the result. The settings cache is a
 * singleton that outlives the world, so cleanup empties it between rows.
 */
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/services/content_versions/content_versions_service.h"
#include "app/services/settings/app_settings_cache.h"
#include "app/services/storage/preferences.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using Answer = testing_support::FakeTransport::Answer;
// Test columns and QFETCH carry values as QVariant, which needs the type known to the meta-object
// system; QList<ModuleDelta> then follows from the element type.
Q_DECLARE_METATYPE(ModuleDelta)

namespace {

const QString kDiffPath = QStringLiteral("/content-versions/diff");

Json parse(const QByteArray& text) { return json_kit::parse(text); }
QString dump(const Json& json) { return QString::fromStdString(json.dump()); }

}  // namespace

// The content-version diff (what it sends, how it reads the reply) and the settings cache's
// getters with their defaults.
class ContentVersionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;

    QList<ModuleDelta> fetch() { return testing_support::awaitTask(ContentVersionsService::instance().fetchDiff()); }
    // Body of the latest request. With nothing sent it is a null Json, so the comparison fails on
    // content instead of calling last() on an empty list.
    Json sentBody() {
        const auto& requests = world_->net().requests;
        return requests.isEmpty() ? Json() : parse(requests.last().body);
    }

private slots:
    void init() { world_ = std::make_unique<ServicesWorld>(); }
    void cleanup() {
        world_.reset();
        // Replaces whatever settings the test left with an empty object; otherwise the next test's
        // getters would see them in place of the defaults.
        AppSettingsCache::instance().update(Json::object());
    }

    void sendsTheLocalVersions_data() {
        QTest::addColumn<QString>("stored");  // the preference as text; empty: absent
        QTest::addColumn<QByteArray>("local");
        QTest::newRow("absent") << QString() << QByteArray(R"({})");
        // A version held as text is dropped, not converted: of 4 and "5", just the 4 of mcq_bank
        // reaches the server.
        QTest::newRow("numbers and a text") << QStringLiteral(R"({"mcq_bank":4,"notes":"5"})") << QByteArray(R"({"mcq_bank":4})");
        QTest::newRow("reals truncated") << QStringLiteral(R"({"videos":7.9})") << QByteArray(R"({"videos":7})");
        QTest::newRow("not an object") << QStringLiteral(R"([1,2])") << QByteArray(R"({})");
        QTest::newRow("not JSON") << QStringLiteral("{mcq_bank") << QByteArray(R"({})");
    }
    void sendsTheLocalVersions() {
        QFETCH(QString, stored);
        QFETCH(QByteArray, local);
        // The first row's QString() is null, so the preference stays unset; the malformed rows are
        // written and must still lead to an empty local object.
        if (!stored.isNull()) Preferences::instance().setString(QString::fromLatin1(ContentVersionsService::kLocalKey), stored);
        world_->net().on("POST", ServicesWorld::apiPath(kDiffPath), Answer::json(200, R"({"success":true,"data":{"modules":{}}})"));
        fetch();
        QCOMPARE(world_->net().count("POST", ServicesWorld::apiPath(kDiffPath)), 1);
        QCOMPARE(dump(sentBody()), dump(Json{{"local", parse(local)}}));
    }

    void sendsTheTokenAsStoredOrNone() {
        world_->net().on("POST", ServicesWorld::apiPath(kDiffPath), Answer::json(200, R"({"success":true,"data":{"modules":{}}})"));
        fetch();
        // Nobody has signed in yet, so the header must be missing altogether, not present with an
        // empty value.
        QVERIFY(!world_->net().requests.last().headers.contains("Authorization"));
        QCOMPARE(world_->net().requests.last().headers.value("Content-Type"), QByteArray("application/json"));
        world_->signIn(QStringLiteral("tok-77"));
        fetch();
        // The stored token goes out bare: tok-77, with no Bearer scheme in front.
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray("tok-77"));
    }

    void readsTheReply_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QList<ModuleDelta>>("expected");
        QTest::newRow("one object, one number skipped")
            << Answer::json(200, R"({"success":true,"data":{"modules":{"mcq_bank":{"server_version":9,"local_version":7,"has_delta":true},"notes":3}}})")
            << QList<ModuleDelta>{{QStringLiteral("mcq_bank"), 9, 7, true}};
        // 3.7 is cut to 3, the absent and the null versions become 0, and has_delta 1 gives false
        // because a real true is required. The result keeps videos before notes, as the reply
        // does.
        QTest::newRow("reply order, missing and null read 0, truthy flag is not true")
            << Answer::json(200, R"({"success":true,"data":{"videos":1,"modules":{"videos":{"server_version":3.7,"has_delta":1},"notes":{"local_version":null}}}})")
            << QList<ModuleDelta>{{QStringLiteral("videos"), 3, 0, false}, {QStringLiteral("notes"), 0, 0, false}};
        // Module a is valid by itself, yet the text "3" in b empties the result: no partial list
        // comes back.
        QTest::newRow("a text version fails the whole diff")
            << Answer::json(200, R"({"success":true,"data":{"modules":{"a":{"server_version":2},"b":{"server_version":"3"}}}})")
            << QList<ModuleDelta>{};
        QTest::newRow("success false") << Answer::json(200, R"({"success":false,"data":{"modules":{"a":{"server_version":2}}}})")
                                       << QList<ModuleDelta>{};
        // An empty module object would yield an entry with zeros if accepted, as the row on
        // missing values shows, so the empty result proves that the reply was refused.
        QTest::newRow("success as text") << Answer::json(200, R"({"success":"true","data":{"modules":{"a":{}}}})") << QList<ModuleDelta>{};
        QTest::newRow("modules a list") << Answer::json(200, R"({"success":true,"data":{"modules":[]}})") << QList<ModuleDelta>{};
        QTest::newRow("not JSON") << Answer::json(200, "<html>") << QList<ModuleDelta>{};
        // The body would parse; the status alone makes the result empty.
        QTest::newRow("status 404") << Answer::json(404, R"({"success":true,"data":{"modules":{"a":{}}}})") << QList<ModuleDelta>{};
        QTest::newRow("connection refused") << Answer::fail(testing_support::FakeTransport::Fault::Connection) << QList<ModuleDelta>{};
    }
    void readsTheReply() {
        QFETCH(Answer, answer);
        QFETCH(QList<ModuleDelta>, expected);
        world_->net().on("POST", ServicesWorld::apiPath(kDiffPath), answer);
        QCOMPARE(fetch(), expected);
    }

    // The start-up check names each changed module with both versions, and only those.
    void onlyChangedModulesAreLogged() {
        world_->net().on("POST", ServicesWorld::apiPath(kDiffPath),
                         Answer::json(200, R"({"success":true,"data":{"modules":{"mcq_bank":{"server_version":9,"local_version":7,"has_delta":true},)"
                                           R"("notes":{"server_version":4,"local_version":4,"has_delta":false},"videos":{"server_version":2,"has_delta":true}}}})"));
        storage_services_testing::LogCapture log(QStringLiteral("[content-versions]"));
        testing_support::awaitTask(ContentVersionsService::instance().logDeltas());
        // notes has has_delta false and stays out; videos has no local_version and is shown as 0.
        QCOMPARE(log.lines(), (QStringList{"[content-versions] mcq_bank: local=7 → server=9", "[content-versions] videos: local=0 → server=2"}));
    }

    void settingsGetters_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("expected");  // "default:" + the default's start when the default applies
        // The surrounding spaces come back untouched: a usable text is not trimmed.
        QTest::newRow("terms from legal_urls") << QByteArray("{\"legal_urls\":{\"terms\":\" https://x.test/t \"}}") << "terms"
                                               << " https://x.test/t ";
        QTest::newRow("legal_urls a list") << QByteArray("{\"legal_urls\":[\"https://x.test/t\"]}") << "terms"
                                           << "default:/terms-and-conditions";
        // Spaces alone count as no value, although spaces around a real address are kept.
        QTest::newRow("terms of spaces") << QByteArray(R"({"legal_urls":{"terms":"   "}})") << "terms" << "default:/terms-and-conditions";
        QTest::newRow("refund default") << QByteArray(R"({})") << "refund" << "default:/refund-policy";
        QTest::newRow("privacy at the top level is not read") << QByteArray("{\"privacy\":\"https://x.test/p\"}") << "privacy"
                                                               << "default:/privacy-policy";
        // A number is not turned into text: the result must begin with +, which the digits given
        // here don't.
        QTest::newRow("phone as number") << QByteArray(R"({"support_phone":919800000000})") << "phone" << "default:+";
        QTest::newRow("phone as text") << QByteArray(R"({"support_phone":"+44 20 7946 0000"})") << "phone" << "+44 20 7946 0000";
        QTest::newRow("share message default") << QByteArray(R"({"share_app_message":""})") << "message"
                                               << "Morventa ZQD — VOVA-DU prep on every screen. Download: ";
        QTest::newRow("share url") << QByteArray("{\"share_app_url\":\"https://x.test/d\"}") << "share" << "https://x.test/d";
        QTest::newRow("whatsapp default") << QByteArray(R"({"support_whatsapp":null})") << "whatsapp" << "default:https://wa.me/";
        QTest::newRow("play store list") << QByteArray(R"({"play_store_url":["a"]})") << "play" << "default:https://";
        QTest::newRow("app store") << QByteArray("{\"app_store_url\":\"https://apps.test/x\"}") << "appstore" << "https://apps.test/x";
    }
    void settingsGetters() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, getter);
        QFETCH(QString, expected);
        auto& cache = AppSettingsCache::instance();
        cache.update(parse(settings));
        // Maps the names in the getter column to calls on the cache. A new row needs its name
        // here: value() on an unknown key gives an empty std::function, and calling that throws.
        const QHash<QString, std::function<QString()>> getters{
            {QStringLiteral("terms"), [&] { return cache.termsUrl(); }},
            {QStringLiteral("refund"), [&] { return cache.refundUrl(); }},
            {QStringLiteral("privacy"), [&] { return cache.privacyUrl(); }},
            {QStringLiteral("phone"), [&] { return cache.supportPhone(); }},
            {QStringLiteral("message"), [&] { return cache.shareAppMessage(); }},
            {QStringLiteral("share"), [&] { return cache.shareAppUrl(); }},
            {QStringLiteral("whatsapp"), [&] { return cache.supportWhatsApp(); }},
            {QStringLiteral("play"), [&] { return cache.playStoreUrl(); }},
            {QStringLiteral("appstore"), [&] { return cache.appStoreUrl(); }},
        };
        const QString value = getters.value(getter)();
        if (expected.startsWith(QLatin1String("default:"))) {
            // Drops the eight characters of "default:". What is left is an ending if it begins
            // with a slash, as /refund-policy, and otherwise a beginning, as the + of the phone
            // row; the rest of the default is left open.
            const QString part = expected.mid(8);
            QVERIFY2(part.startsWith(QLatin1Char('/')) ? value.endsWith(part) : value.startsWith(part), qPrintable(value));
            // The test host comes from the rows' own settings, so it may not show up once the
            // default applies.
            QVERIFY(!value.contains(QLatin1String("x.test")));
        } else {
            QCOMPARE(value, expected);
        }
    }

    void updateReplacesTheMapAndTellsListeners() {
        auto& cache = AppSettingsCache::instance();
        QSignalSpy spy(&cache, &AppSettingsCache::changed);
        cache.update(Json{{"support_phone", "+1 555 0100"}});
        QCOMPARE(cache.supportPhone(), QStringLiteral("+1 555 0100"));
        // The next read after an update sees the new value (the drawer stays open meanwhile).
        cache.update(Json{{"share_app_url", "https://x.test/new"}});
        QCOMPARE(spy.count(), 2);
        QCOMPARE(cache.shareAppUrl(), QStringLiteral("https://x.test/new"));
        // The second map has no support_phone, so the default is back. A cache that merged the
        // maps would still return the number from the first update.
        QVERIFY(cache.supportPhone().startsWith(QLatin1Char('+')));
        QVERIFY(cache.supportPhone() != QStringLiteral("+1 555 0100"));
    }
};

REGISTER_TEST(ContentVersionsTest);
#include "content_versions_test.moc"
