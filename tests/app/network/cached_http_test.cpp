/*
 * Exercises the HTTP response cache and the two content caches, for question papers and PDFs, with
 * a real SQLite database in temporary storage. Each test gets a new database and a virtual clock;
 * rows are made by a real refresh at a shifted time, or inserted by hand where a damaged copy is
 * needed. A FakeTransport then supplies answers or faults, and the test compares the result, its
 * cache flags and the number of requests. The request count matters as much as the body, since it
 * shows whether the cache or the network answered.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/clock.h"
#include "app/helpers/http/http_errors.h"
#include "app/services/cache/bunny_content_service.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;

namespace {

// One address serves most tests, so seeded rows and later calls meet under the same key. The
// transport is matched on its path alone.
const QUrl kUri(QStringLiteral("http://api.test/api/getbookmarklist"));
constexpr qint64 kHour = 3600 * 1000;

// "body|fromCache|stale", or the failure's kind.
QString describe(std::function<QCoro::Task<CachedHttpResult>()> call) {
    try {
        const CachedHttpResult r = awaitTask(call());
        return QStringLiteral("%1|%2|%3").arg(r.body).arg(r.fromCache).arg(r.stale);
    } catch (const CachedHttpStatusException& e) {
        return QStringLiteral("status %1").arg(e.statusCode());
    } catch (const TimeOutFailure&) {
        return QStringLiteral("timeout");
    } catch (const ConnectionFailure&) {
        return QStringLiteral("connection");
    } catch (const std::runtime_error&) {
        return QStringLiteral("other");
    }
}

}  // namespace

class CachedHttpTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempStorage> dirs_;
    // Keeps its time from one test to the next, so ages are expressed as differences from nowMs().
    VirtualClock clock_;

    // Stores "cached" for kUri as if fetched `ageMs` ago with the given lifetime.
    void seedRow(qint64 ageMs, qint64 ttlMs, const HttpHeaders& headers = {}) {
        // Local to this helper, so its request does not count in the transport a test creates
        // afterwards.
        FakeTransport seed;
        seed.on("GET", kUri.path(), Answer::json(200, "cached"));
        const qint64 now = clock_.nowMs();
        // Winds the clock back, lets the real refresh write the row, then restores the time. With
        // an age of two hours and a lifetime of one, the row is an hour past fresh when the test
        // begins. Going through refresh also gives the row the same key that later reads look for.
        clock_.setNowMs(now - ageMs);
        awaitTask(CachedHttp::refresh(kUri, headers, ttlMs));
        clock_.setNowMs(now);
    }

private slots:
    // A database in a new folder means no row from an earlier test can answer a request. The clock
    // is installed last, before any code stores or compares a time.
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        AppDatabase::instance().open(dirs_->appSupport() + QStringLiteral("/notes.db"));
        clock_.setAutoAdvance(true);
        Clock::setSource(&clock_);
    }
    // The clock source points at a member of this object, so it is cleared before the folders are
    // removed.
    void cleanup() {
        Clock::setSource(nullptr);
        dirs_.reset();
    }

    // getJson across stored-row states and server answers.
    void getJson_data() {
        QTest::addColumn<int>("row");  // 0 none, 1 fresh, 2 expired
        QTest::addColumn<bool>("force");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("requests");
        // The network says "fresh" and seedRow stores "cached", so the body alone shows where a
        // result came from.
        const auto ok = Answer::json(200, "fresh");
        QTest::newRow("fresh row, no request") << 1 << false << ok << "cached|1|0" << 0;
        QTest::newRow("no row, fetched") << 0 << false << ok << "fresh|0|0" << 1;
        QTest::newRow("expired row, fetched") << 2 << false << ok << "fresh|0|0" << 1;
        QTest::newRow("forced with fresh row") << 1 << true << ok << "fresh|0|0" << 1;
        // force skips the fresh row but does not give it up: after three failed tries it is still
        // returned, and marked stale although its lifetime has not run out.
        QTest::newRow("forced, refresh fails") << 1 << true << Answer::fail(Fault::Connection) << "cached|1|1" << 3;
        // A 404 is a definite answer, so it is not retried: one request against three for a lost
        // connection. The expired row is still preferred to an error.
        QTest::newRow("expired row, 404") << 2 << false << Answer::json(404, "nope") << "cached|1|1" << 1;
        QTest::newRow("no row, 404") << 0 << false << Answer::json(404, "nope") << "status 404" << 1;
        QTest::newRow("expired row, offline") << 2 << false << Answer::fail(Fault::Connection) << "cached|1|1" << 3;
        QTest::newRow("no row, offline") << 0 << false << Answer::fail(Fault::Connection) << "connection" << 3;
        QTest::newRow("no row, time-out") << 0 << false << Answer::fail(Fault::Hang) << "timeout" << 3;
        QTest::newRow("expired row, time-out") << 2 << false << Answer::fail(Fault::Hang) << "cached|1|1" << 3;
        // Falling back to the row is limited to expected network and status failures. An
        // unrecognised error is thrown at once, even though an expired row is available.
        QTest::newRow("other error is thrown") << 2 << false << Answer::fail(Fault::Other) << "other" << 1;
    }
    void getJson() {
        QFETCH(int, row);
        QFETCH(bool, force);
        QFETCH(Answer, answer);
        QFETCH(QString, expected);
        QFETCH(int, requests);
        // Ten minutes old with a lifetime of one hour is fresh; two hours old with the same
        // lifetime is expired. Row value 0 seeds nothing.
        if (row == 1) seedRow(10 * 60 * 1000, kHour);
        if (row == 2) seedRow(2 * kHour, kHour);
        FakeTransport transport;
        transport.on("GET", kUri.path(), answer);
        QCOMPARE(describe([force] { return CachedHttp::getJson(kUri, kHour, force); }), expected);
        QCOMPARE(transport.requests.size(), requests);
        // Guarded because first() on an empty list is not allowed, and the fresh-row case sends
        // nothing.
        if (requests > 0) QVERIFY(transport.requests.first().headers.contains("X-App-Shuffle-Capable"));
    }

    // The limit is inclusive: an age of 3,600,000 ms still counts as fresh, and 3,600,001 ms does
    // not. The server is unreachable throughout, so a stale flag of 1 means a request was tried
    // and failed.
    void lifetimeEdges() {
        seedRow(kHour, kHour);  // exactly its lifetime old: still fresh
        FakeTransport transport;
        transport.on("GET", kUri.path(), Answer::fail(Fault::Connection));
        QCOMPARE(describe([] { return CachedHttp::getJson(kUri, kHour); }), QStringLiteral("cached|1|0"));
        clock_.setNowMs(clock_.nowMs() + 1);
        QCOMPARE(describe([] { return CachedHttp::getJson(kUri, kHour); }), QStringLiteral("cached|1|1"));
        // A lifetime of zero asks every time, yet still falls back to the row.
        QCOMPARE(describe([] { return CachedHttp::getJson(kUri, 0); }), QStringLiteral("cached|1|1"));
        // The fresh read sends nothing, and the two stale reads try three times each: 0 + 3 + 3 =
        // 6.
        QCOMPARE(transport.requests.size(), 6);
    }

    // Unlike getJson, refresh goes to the network whatever the row's age, so its result depends on
    // the answer first and on the row second. With no row the failure itself comes through.
    void refreshFallsBackToAnyAge() {
        FakeTransport transport;
        transport.on("GET", kUri.path(), Answer::fail(Fault::Connection));
        QCOMPARE(describe([] { return CachedHttp::refresh(kUri, {}, kHour); }), QStringLiteral("connection"));
        // 400 days is far beyond the age at which purgeStale removes rows, so the fallback has no
        // age limit of its own.
        seedRow(400LL * 24 * kHour, kHour);
        QCOMPARE(describe([] { return CachedHttp::refresh(kUri, {}, kHour); }), QStringLiteral("cached|1|1"));
        // Replaces the earlier answer for this path. A 500 falls back to the row just as a lost
        // connection does, and surfaces as a status failure once clearAll has emptied the table.
        transport.on("GET", kUri.path(), Answer::json(500, "down"));
        QCOMPARE(describe([] { return CachedHttp::refresh(kUri, {}, kHour); }), QStringLiteral("cached|1|1"));
        CachedHttp::clearAll();
        QCOMPARE(describe([] { return CachedHttp::refresh(kUri, {}, kHour); }), QStringLiteral("status 500"));
    }

    // The Authorization header is part of what identifies a row. Otherwise the second account
    // would be given the first one's stored reply within the hour.
    void accountsDoNotShareRows() {
        const HttpHeaders alice{{"Authorization", "token-of-alice"}};
        const HttpHeaders bob{{"Authorization", "token-of-bob"}};
        seedRow(0, kHour, alice);
        FakeTransport transport;
        transport.on("GET", kUri.path(), Answer::json(200, "bob's"));
        QCOMPARE(awaitTask(CachedHttp::getJson(kUri, kHour, false, bob)).body, QStringLiteral("bob's"));
        QCOMPARE(awaitTask(CachedHttp::getJson(kUri, kHour, false, alice)).body, QStringLiteral("cached"));
        // The single request belongs to the second account; the first was answered from its own
        // row, which the other's fetch did not overwrite.
        QCOMPARE(transport.requests.size(), 1);
        // The key holds no token in clear.
        SQLite::Statement q(AppDatabase::instance().database(), "SELECT group_concat(cache_key) FROM http_cache");
        // An aggregate without GROUP BY returns exactly one row, so this step succeeds however
        // many keys there are, and all of them are searched at once.
        QVERIFY(q.executeStep());
        QVERIFY(!QString::fromStdString(q.getColumn(0).getString()).contains(QStringLiteral("token-of")));
        // invalidate removes the URI for every account.
        CachedHttp::invalidate(kUri);
        // Both calls return how many rows they removed. Zero for the prefix "http" means the
        // invalidation left neither account's row behind.
        QCOMPARE(CachedHttp::purgeStale() + CachedHttp::clearByPrefix(QStringLiteral("http")), 0);
    }

    void streamEvents() {
        FakeTransport transport;
        // The short delay keeps the reply in flight long enough for a second listener to join it.
        transport.on("GET", kUri.path(), Answer::json(200, "fresh").after(5));
        QStringList events;
        // Builds a listener that records each event. Its return value tells the stream whether to
        // go on, so listen(false) stops after the first event and listen(true) takes them all.
        auto listen = [&events](bool more) {
            return [&events, more](const CachedHttpResult& r) {
                events << QStringLiteral("%1|%2|%3").arg(r.body).arg(r.fromCache).arg(r.stale);
                return more;
            };
        };
        // No row: the first event is the fresh reply.
        awaitTask(CachedHttp::stream(kUri, kHour, {}, listen(false)));
        QCOMPARE(events, QStringList{"fresh|0|0"});
        // A row and a caller that takes only the first event: no request.
        events.clear();
        awaitTask(CachedHttp::stream(kUri, kHour, {}, listen(false)));
        QCOMPARE(events, QStringList{"fresh|1|0"});
        QCOMPARE(transport.requests.size(), 1);
        // Two concurrent full listeners share one request.
        events.clear();
        // A QCoro task starts running when it is called, not when it is awaited, so both streams
        // are under way before the first co_await. Awaiting each one straight after creating it
        // would run them in turn and test no sharing.
        auto both = [&]() -> QCoro::Task<void> {
            auto a = CachedHttp::stream(kUri, kHour, {}, listen(true));
            auto b = CachedHttp::stream(kUri, kHour, {}, listen(true));
            co_await std::move(a);
            co_await std::move(b);
        };
        awaitTask(both());
        // Each listener gets the stored row at once, so both of those events come before either
        // fresh one. The total rises from 1 to 2 requests, not 3.
        QCOMPARE(events, (QStringList{"fresh|1|0", "fresh|1|0", "fresh|0|0", "fresh|0|0"}));
        QCOMPARE(transport.requests.size(), 2);
        // Offline with a row: the stream ends quietly after the stored event.
        events.clear();
        // The fault must not reach the caller here: awaitTask would rethrow it and fail the test.
        // With a stored event already delivered, there is simply no second one.
        transport.on("GET", kUri.path(), Answer::fail(Fault::Connection));
        awaitTask(CachedHttp::stream(kUri, kHour, {}, listen(true)));
        QCOMPARE(events, QStringList{"fresh|1|0"});
    }

    void removals() {
        FakeTransport transport;
        transport.setFallback(Answer::json(200, "x"));
        // The second address has "X" where the first has "_". In an SQL LIKE pattern "_" matches
        // any character, so an unescaped prefix would delete both rows and return 2.
        const QStringList uris{"http://api.test/api/student/error_book/a", "http://api.test/api/student/errorXbook/b",
                               "http://api.test/api/review-queue/due"};
        for (const auto& u : uris) awaitTask(CachedHttp::refresh(QUrl(u), {}, kHour));
        // "_" in the prefix matches only itself.
        QCOMPARE(CachedHttp::clearByPrefix(QStringLiteral("http://api.test/api/student/error_book")), 1);
        // "%" is the other LIKE wildcard. Taken literally it matches none of the stored addresses,
        // so nothing is removed; unescaped it would take the errorXbook row.
        QCOMPARE(CachedHttp::clearByPrefix(QStringLiteral("http://api.test/api/student/error%")), 0);
        // purgeStale goes by age, not by lifetime.
        clock_.setNowMs(clock_.nowMs() + 30LL * 24 * kHour);
        // Stored again on day 30 with a lifetime of 1 ms. A day later it has long expired but is
        // just one day old, while the errorXbook row is 31 days old; the purge must take the
        // latter alone.
        awaitTask(CachedHttp::refresh(QUrl(uris[2]), {}, 1));
        clock_.setNowMs(clock_.nowMs() + 24 * kHour);
        QCOMPARE(CachedHttp::purgeStale(), 1);  // the 31-day-old row only
        transport.setFallback(Answer::fail(Fault::Connection));
        // Proves which row survived: the server is unreachable, so the body "x" can come from
        // nowhere but the remaining row, now stale because a day exceeds the hour allowed here.
        QCOMPARE(describe([&] { return CachedHttp::getJson(QUrl(uris[2]), kHour); }), QStringLiteral("x|1|1"));
    }

    void statusExceptionText() {
        const CachedHttpStatusException shortBody(404, QStringLiteral("nope"));
        QCOMPARE(shortBody.toString(), QStringLiteral("CachedHttpStatusException(statusCode=404, body=nope)"));
        // 250 characters go in, 200 come out followed by an ellipsis; the four-character body
        // above is printed whole.
        const CachedHttpStatusException longBody(500, QString(250, QLatin1Char('a')));
        QCOMPARE(longBody.toString(), QStringLiteral("CachedHttpStatusException(statusCode=500, body=") +
                                          QString(200, QLatin1Char('a')) + QStringLiteral("…)"));
    }

    // The CDN copy of a question paper.
    void cdnPaper_data() {
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<Answer>("cdn");
        QTest::addColumn<int>("questions");  // from the CDN; -1 = the fallback's list
        QTest::addColumn<QString>("storedKey");
        // The element "junk" is not an object and is dropped, so three elements yield two
        // questions.
        const QByteArray paper = "{\"questions\":[{\"id\":\"q1\"},\"junk\",{\"id\":\"q2\"}]}";
        // The metadata may come wrapped in a data object, as here, or bare, as in the next row.
        // The fractional version 3.7 is cut to 3 in the key; rounding would give v4.
        QTest::newRow("cdn copy, enveloped meta")
            << QByteArray("{\"success\":true,\"data\":{\"has_cdn\":true,\"cdn_url\":\"http://cdn.test/p.json\",\"cdn_version\":3.7}}")
            << Answer::json(200, paper) << 2 << "cache.bunny.bunny_mcq_exam:ex1:v3.body";
        QTest::newRow("no version is v0") << QByteArray("{\"has_cdn\":true,\"cdn_url\":\"http://cdn.test/p.json\"}")
                                          << Answer::json(200, paper) << 2 << "cache.bunny.bunny_mcq_exam:ex1:v0.body";
        // From here on the CDN copy cannot be used: the address is empty, the copy is switched off
        // or missing, the paper has no questions, or the address is not a web one. Each row must
        // end in the fallback with nothing stored.
        QTest::newRow("empty url") << QByteArray("{\"has_cdn\":true,\"cdn_url\":\"\"}") << Answer::json(200, paper) << -1 << "";
        QTest::newRow("has_cdn false") << QByteArray("{\"has_cdn\":false,\"cdn_url\":\"http://cdn.test/p.json\"}")
                                       << Answer::json(200, paper) << -1 << "";
        QTest::newRow("cdn 404") << QByteArray("{\"has_cdn\":true,\"cdn_url\":\"http://cdn.test/p.json\"}")
                                 << Answer::json(404, "") << -1 << "";
        QTest::newRow("no questions") << QByteArray("{\"has_cdn\":true,\"cdn_url\":\"http://cdn.test/p.json\"}")
                                      << Answer::json(200, "{\"title\":\"x\"}") << -1 << "";
        QTest::newRow("not a web address") << QByteArray("{\"has_cdn\":true,\"cdn_url\":\"file:///etc/passwd\"}")
                                           << Answer::json(200, paper) << -1 << "";
    }
    void cdnPaper() {
        QFETCH(QByteArray, meta);
        QFETCH(Answer, cdn);
        QFETCH(int, questions);
        QFETCH(QString, storedKey);
        FakeTransport transport;
        transport.on("GET", QStringLiteral("/api/v3/exam/ex1/cdn-meta"), Answer::json(200, meta));
        transport.on("GET", QStringLiteral("/p.json"), cdn);
        // Returns one object whose id is "api", an id that no CDN paper contains, so the result
        // shows which source was used.
        auto fallback = []() -> QCoro::Task<BunnyMcqResult> { co_return BunnyMcqResult{Json{{"id", "api"}}}; };
        auto& service = BunnyContentService::instance();
        // The service is a singleton, so it is emptied before each row. Clearing also makes sure
        // the table exists, which the query below needs even when nothing gets stored.
        awaitTask(service.clearAll());
        const BunnyMcqResult result = awaitTask(service.getMcqJson(QStringLiteral("ex1"), fallback));
        QCOMPARE(result.size(), questions < 0 ? 1 : questions);
        if (questions < 0) QVERIFY(result.first().value("id", "") == "api");
        SQLite::Statement q(AppDatabase::instance().database(), "SELECT group_concat(cache_key) FROM cdn_paper_cache");
        QVERIFY(q.executeStep());
        // group_concat over no rows is NULL, which is read as an empty string to match the
        // fallback rows. A full match also rules out a second stored key.
        QCOMPARE(QString::fromStdString(q.getColumn(0).isNull() ? "" : q.getColumn(0).getString()), storedKey);
        QVERIFY(!Preferences::instance().keys().join(',').contains(QStringLiteral("cache.bunny.")));

        if (questions > 0) {
            // The stored copy answers the next load: metadata from the response cache, no CDN request.
            const int before = transport.requests.size();
            QCOMPARE(awaitTask(service.getMcqJson(QStringLiteral("ex1"), fallback)).size(), questions);
            // Not even the metadata is requested again, because the response cache still holds it.
            QCOMPARE(transport.requests.size(), before);
            Preferences::instance().setString(QStringLiteral("cache.bunny.legacy.body"), QStringLiteral("{}"));
            // Shares its first letters with the keys to be cleared but lacks the dot after
            // "bunny". Clearing by the shorter prefix would wrongly remove it.
            Preferences::instance().setString(QStringLiteral("cache.bunnyx"), QStringLiteral("keep"));
            awaitTask(service.clearAll());
            QVERIFY(!Preferences::instance().contains(QStringLiteral("cache.bunny.legacy.body")));
            QVERIFY(Preferences::instance().contains(QStringLiteral("cache.bunnyx")));
            awaitTask(service.getMcqJson(QStringLiteral("ex1"), fallback));
            // One download at the start and one after clearAll; the load in between came from the
            // stored copy.
            QCOMPARE(transport.count("GET", QStringLiteral("/p.json")), 2);
        }
    }

    // A stored copy that holds no questions (or no longer decodes) is no copy: the paper is
    // downloaded again and the stored body replaced.
    void aStoredCopyWithoutQuestionsIsDownloadedAgain_data() {
        // Three ways a stored body can be useless: a valid but empty list, elements that are not
        // objects, and text that does not parse.
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty list") << QByteArray("{\"questions\":[]}");
        QTest::newRow("only junk elements") << QByteArray("{\"questions\":[\"a\",1]}");
        QTest::newRow("not JSON") << QByteArray("{questions");
    }
    void aStoredCopyWithoutQuestionsIsDownloadedAgain() {
        QFETCH(QByteArray, stored);
        FakeTransport transport;
        transport.on("GET", QStringLiteral("/api/v3/exam/ex1/cdn-meta"),
                     Answer::json(200, "{\"has_cdn\":true,\"cdn_url\":\"http://cdn.test/p.json\",\"cdn_version\":3}"));
        transport.on("GET", QStringLiteral("/p.json"), Answer::json(200, "{\"questions\":[{\"id\":\"q1\"}]}"));
        auto& service = BunnyContentService::instance();
        awaitTask(service.clearAll());
        // Must equal the key the service builds for exam ex1 at version 3. If the two drifted
        // apart, the seeded body would stay untouched and the last check would fail.
        const QString key = QStringLiteral("cache.bunny.bunny_mcq_exam:ex1:v3.body");
        {
            // The table exists once the service has cleared it.
            SQLite::Statement seed(AppDatabase::instance().database(),
                                   "INSERT INTO cdn_paper_cache (cache_key, body, cached_at) VALUES (?, ?, 1)");
            // The inner scope finalises the statement before the service uses the same database
            // connection.
            seed.bind(1, key.toStdString());
            seed.bind(2, stored.toStdString());
            seed.exec();
        }
        auto fallback = []() -> QCoro::Task<BunnyMcqResult> { co_return BunnyMcqResult{Json{{"id", "api"}}}; };
        const BunnyMcqResult result = awaitTask(service.getMcqJson(QStringLiteral("ex1"), fallback));
        QCOMPARE(result.size(), 1);
        // The fallback also returns one element, so the size alone proves nothing; the id "q1"
        // shows that the paper was downloaded.
        QVERIFY(result.first().value("id", "") == "q1");
        QCOMPARE(transport.count("GET", QStringLiteral("/p.json")), 1);
        SQLite::Statement q(AppDatabase::instance().database(), "SELECT body FROM cdn_paper_cache WHERE cache_key = ?");
        q.bind(1, key.toStdString());
        QVERIFY(q.executeStep());
        // Reads back the same key, so the new body must have replaced the useless one rather than
        // been stored beside it.
        QVERIFY(QString::fromStdString(q.getColumn(0).getString()).contains(QStringLiteral("q1")));
    }

    // Clearing on a device that never cached a PDF succeeds and leaves the other keys.
    void pdfCacheClearWithoutAFolder() {
        auto& pdf = BunnyPdfService::instance();
        // Removes the folder so that clearAll meets a missing directory; it must finish without
        // throwing and still clear the matching preferences.
        QVERIFY(QDir(pdf.cacheDir()).removeRecursively());
        Preferences::instance().setString(QStringLiteral("bunny_pdf_meta_ts:b"), QStringLiteral("1"));
        // Begins like the metadata keys but has no colon after "meta", so it marks the edge of
        // what clearing may remove.
        Preferences::instance().setString(QStringLiteral("bunny_pdf_metadata"), QStringLiteral("keep"));
        awaitTask(pdf.clearAll());
        QVERIFY(!Preferences::instance().contains(QStringLiteral("bunny_pdf_meta_ts:b")));
        QVERIFY(Preferences::instance().contains(QStringLiteral("bunny_pdf_metadata")));
    }

    void pdfCacheClear() {
        auto& pdf = BunnyPdfService::instance();
        const QString dir = pdf.cacheDir();
        QFile f(dir + QStringLiteral("/a.pdf"));
        // QFile does not create folders, so opening for writing also relies on cacheDir() naming
        // one that exists.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Preferences::instance().setString(QStringLiteral("bunny_pdf_meta:a"), QStringLiteral("x"));
        Preferences::instance().setInt(QStringLiteral("bunny_pdf_meta_ts:a"), 1);
        Preferences::instance().setString(QStringLiteral("bunny_pdf_other"), QStringLiteral("keep"));
        awaitTask(pdf.clearAll());
        QVERIFY(!QFile::exists(dir + QStringLiteral("/a.pdf")));
        // Compares the complete key list, so both the string and the integer entry must be gone
        // and the unrelated key must be all that is left.
        QCOMPARE(Preferences::instance().keys(), QStringList{"bunny_pdf_other"});
    }
};

// As with any Q_OBJECT class defined in a .cpp file, the .moc include has to come after the class
// it describes.
REGISTER_TEST(CachedHttpTest);
#include "cached_http_test.moc"
