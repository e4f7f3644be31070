#include <QTest>

#include "app/helpers/clock.h"
#include "app/services/search/local_search_index.h"
#include "app/services/storage/box_store.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace {
Json localIndexMcq(const char* id, const char* stem, const char* topic = nullptr) {
    Json j{{"question_id", id}, {"stem", stem}};
    if (topic) j["topic"] = topic;
    return j;
}
}  // namespace

// The inverted index over the cached MCQs and downloads: tokens, scores and type order, the
// rebuild 500 ms after the last box change, and the saved form that spares a rebuild at start.
class LocalSearchIndexTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        BoxStore::instance().setFolder(dirs_->appSupport());
        Clock::setSource(&clock_);
        mcqs_ = &BoxStore::instance().openMemoryBox("mcq_cache");
        downloads_ = &BoxStore::instance().openMemoryBox("downloads");
        BoxStore::instance().openMemoryBox(LocalSearchIndex::kBoxName);
        mcqs_->put("1", localIndexMcq("q1", "Right ventricular infarction in inferior STEMI", "Cardiology"));
        mcqs_->put("2", localIndexMcq("q2", "Ventricular tachycardia after STEMI"));
        mcqs_->put("3", Json("not a map"));
        downloads_->put("n1", Json{{"content_id", "n1"}, {"content_type", "notes"}, {"title", " Ventricular notes "}});
        downloads_->put("t1", Json{{"content_id", "t1"}, {"content_type", "mcq_topic"}, {"title", "STEMI topic set"}});
    }
    void cleanup() {
        BoxStore::instance().closeAll();
        Clock::setSource(nullptr);
        dirs_.reset();
    }

    void tokenise_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("stop words and short pieces") << "The RV is a x-ray of V4R" << QStringList{"rv", "ray", "v4r"};
        QTest::newRow("repeats kept, accents split") << "café café" << QStringList{"caf", "caf"};
        QTest::newRow("empty") << "" << QStringList();
    }
    void tokenise() {
        QFETCH(QString, text);
        QTEST(local_search::tokenise(text), "tokens");
    }

    // Score = matching query tokens (prefixes from three letters); ties by type: mcq, notes, mock.
    void scoring_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("prefix of three") << "ven" << QStringList() << QStringList{"q1", "q2", "n1"};
        QTest::newRow("two tokens rank higher") << "ventricular infarction" << QStringList() << QStringList{"q1", "q2", "n1"};
        QTest::newRow("two letters need the whole token") << "st" << QStringList() << QStringList();
        QTest::newRow("topic is searchable") << "cardiology" << QStringList() << QStringList{"q1"};
        QTest::newRow("mcq_topic downloads are mcqs") << "topic" << QStringList{"mcq"} << QStringList{"t1"};
        QTest::newRow("types narrow") << "ventricular" << QStringList{"notes"} << QStringList{"n1"};
    }
    void scoring() {
        QFETCH(QString, query);
        QFETCH(QStringList, types);
        LocalSearchIndex index;
        index.initialize();
        QStringList ids;
        for (const auto& h : index.search(query, types.isEmpty() ? std::nullopt : std::optional<QStringList>(types))) ids << h.id;
        if (QByteArray(QTest::currentDataTag()) == "prefix of three") {
            // q1 and q2 tie on score and type; only their place before the notes is fixed.
            QCOMPARE(ids.size(), 3);
            QCOMPARE(ids.last(), QStringLiteral("n1"));
            return;
        }
        QTEST(ids, "ids");
    }

    // A burst of box writes rebuilds once, 500 ms after the last; the saved form restores.
    void rebuildDebounceAndRestore() {
        LocalSearchIndex index;
        index.initialize();
        QCOMPARE(index.rebuildCount(), 1);
        mcqs_->put("4", localIndexMcq("q4", "Brugada pattern"));
        clock_.advance(300);
        downloads_->remove("n1");
        clock_.advance(499);
        QCOMPARE(index.rebuildCount(), 1);
        QVERIFY(index.search("brugada").isEmpty());
        clock_.advance(1);
        QCOMPARE(index.rebuildCount(), 2);
        QCOMPARE(index.search("brugada").size(), 1);
        QVERIFY(index.search("notes").isEmpty());

        LocalSearchIndex restarted;
        restarted.initialize();
        QCOMPARE(restarted.rebuildCount(), 0);  // restored from the saved form
        QCOMPARE(restarted.search("brugada").first().title, QStringLiteral("Brugada pattern"));
    }

private:
    std::unique_ptr<testing_support::TempAppDirs> dirs_;
    VirtualClock clock_;
    Box* mcqs_ = nullptr;
    Box* downloads_ = nullptr;
};

REGISTER_TEST(LocalSearchIndexTest);
#include "local_search_index_test.moc"
