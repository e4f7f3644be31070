/*
 * Checks the rule that writes a played address back into a stored recents record, and the small
 * runner around it that reads the records, applies the rule and saves the result. The rule is
 * pure: it takes the record list, an id, an address and its kind, and returns a changed copy or
 * nothing. The runner gets its reading and saving as callbacks, so the tests replace storage with
 * lambdas and count the saves. An empty result from the rule means no save.
 */
#include <QTest>

#include "app/modules/video_player/store/recents_url_backfill.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace {

// Builds a record whose two addresses may be absent. The optional arguments keep "no address
// stored" apart from a stored one, which the "hls missing" case needs.
RecentVideoEntry backfillRecord(const QString& id, std::optional<QString> content, std::optional<QString> hls) {
    RecentVideoEntry e;
    e.videoId = id;
    e.title = QStringLiteral("Lecture ") + id;
    e.contentUrl = std::move(content);
    e.hlsUrl = std::move(hls);
    return e;
}

}  // namespace

// The played address reaches the lecture's recents record once, in the field of its kind; a
// record that already holds it is left alone (so the recents order does not move).
class RecentsUrlBackfillTest : public QObject {
    Q_OBJECT
private slots:
    void updated_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("hls");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QString>("contentUrl");
        QTest::addColumn<QString>("hlsUrl");
        // The HLS address is replaced while the mp4 address of the same record stays: the address
        // kind decides which field is written.
        QTest::newRow("new hls address") << "b" << "https://x/b.m3u8" << true << true << "https://x/b.mp4" << "https://x/b.m3u8";
        // Where `saves` is false the last two columns are not read, because the test returns
        // before comparing them.
        QTest::newRow("same hls address") << "b" << "https://x/old.m3u8" << true << false << "" << "";
        QTest::newRow("hls missing") << "c" << "https://x/c.m3u8" << true << true << "" << "https://x/c.m3u8";
        QTest::newRow("new mp4 address") << "b" << "https://x/new.mp4" << false << true << "https://x/new.mp4" << "https://x/old.m3u8";
        QTest::newRow("same mp4 address") << "b" << "https://x/b.mp4" << false << false << "" << "";
        // An id that matches no record creates none, and an empty id is treated the same way.
        QTest::newRow("no record") << "z" << "https://x/z.mp4" << false << false << "" << "";
        QTest::newRow("empty id") << "" << "https://x/z.mp4" << false << false << "" << "";
    }
    void updated() {
        QFETCH(QString, id);
        QFETCH(QString, address);
        QFETCH(bool, hls);
        QFETCH(bool, saves);
        QFETCH(QString, contentUrl);
        QFETCH(QString, hlsUrl);
        // The id "b" occurs twice. The first record is the one that counts: its mp4 address b.mp4
        // is expected back in the "new hls address" case, not second.mp4.
        const QList<RecentVideoEntry> records{backfillRecord(QStringLiteral("a"), QStringLiteral("https://x/a.mp4"), std::nullopt),
                                              backfillRecord(QStringLiteral("b"), QStringLiteral("https://x/b.mp4"), QStringLiteral("https://x/old.m3u8")),
                                              backfillRecord(QStringLiteral("c"), std::nullopt, std::nullopt),
                                              backfillRecord(QStringLiteral("b"), QStringLiteral("https://x/second.mp4"), std::nullopt)};
        const auto next = recents_url_backfill::updated(records, id, address, hls);
        QCOMPARE(next.has_value(), saves);
        if (!next) return;
        QCOMPARE(next->videoId, id);
        // The title is carried over, so the result is the stored record with one field changed and
        // not a new one built from the id.
        QCOMPARE(next->title, QStringLiteral("Lecture ") + id);
        QCOMPARE(next->contentUrl.value_or(QString()), contentUrl);
        QCOMPARE(next->hlsUrl.value_or(QString()), hlsUrl);
    }

    // The run saves the updated record; a failing read is swallowed.
    void runSavesOnceAndSwallowsFailures() {
        QList<RecentVideoEntry> saved;
        auto save = [&saved](RecentVideoEntry e) -> QCoro::Task<void> {
            saved.append(e);
            co_return;
        };
        auto all = []() -> QCoro::Task<QList<RecentVideoEntry>> {
            co_return QList<RecentVideoEntry>{backfillRecord(QStringLiteral("a"), QStringLiteral("https://x/a.mp4"), std::nullopt)};
        };
        // Record "a" has an mp4 address but no HLS one, so this address is new and leads to one
        // save.
        testing_support::awaitTask(recents_url_backfill::run(QStringLiteral("a"), QStringLiteral("https://x/a.m3u8"), true, all, save));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().hlsUrl.value_or(QString()), QStringLiteral("https://x/a.m3u8"));
        auto failing = []() -> QCoro::Task<QList<RecentVideoEntry>> {
            throw std::runtime_error("storage closed");
            // The unreachable co_return makes the lambda a coroutine. Without it the exception
            // would leave the plain call at once instead of being kept in the task that run
            // awaits.
            co_return QList<RecentVideoEntry>{};
        };
        testing_support::awaitTask(recents_url_backfill::run(QStringLiteral("a"), QStringLiteral("https://x/b.mp4"), false, failing, save));
        // The count is still the one from the first run: a failed read saves nothing, and the
        // exception does not reach the caller.
        QCOMPARE(saved.size(), 1);
    }
};

REGISTER_TEST(RecentsUrlBackfillTest);
#include "recents_url_backfill_test.moc"
