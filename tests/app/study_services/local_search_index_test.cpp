#include <QTest>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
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
    // Titles cut at 80 characters and excerpts at 120; a download with a cached question's id
    // replaces its hit; types rank MCQ, notes, mock, then the rest at equal scores; a repeated
    // query word counts again.
    void rebuildRules() {
        const QString stem80 = QStringLiteral("murmur ") + QString(73, QLatin1Char('x'));
        const QString stem81 = QStringLiteral("murmur ") + QString(74, QLatin1Char('y'));
        const QString stem121 = QStringLiteral("murmur ") + QString(114, QLatin1Char('z'));
        mcqs_->put("a", localIndexMcq("m80", stem80.toUtf8().constData()));
        mcqs_->put("b", localIndexMcq("m81", stem81.toUtf8().constData()));
        mcqs_->put("c", localIndexMcq("m121", stem121.toUtf8().constData()));
        mcqs_->put("d", localIndexMcq("same", "Austin Flint murmur"));
        downloads_->put("same", Json{{"content_id", "same"}, {"content_type", "video"}, {"title", "Murmur video"}});
        downloads_->put("mk", Json{{"content_id", "mk"}, {"content_type", "mock"}, {"title", "Murmur mock"}});
        downloads_->put("nt", Json{{"content_id", "nt"}, {"content_type", "notes"}, {"title", "Murmur notes"}});
        LocalSearchIndex index;
        index.initialize();
        QHash<QString, local_search::Hit> byId;
        QStringList order;
        for (const local_search::Hit& h : index.search(QStringLiteral("murmur"))) {
            byId.insert(h.id, h);
            order << h.type;
        }
        QCOMPARE(byId.value("m80").title, stem80);
        QCOMPARE(byId.value("m81").title, stem81.left(80) + QChar(0x2026));
        QCOMPARE(byId.value("m81").excerpt, stem81);
        QCOMPARE(byId.value("m121").excerpt, stem121.left(117) + QChar(0x2026));
        QCOMPARE(byId.value("same").type, QStringLiteral("video"));
        QCOMPARE(order, (QStringList{"mcq", "mcq", "mcq", "notes", "mock", "video"}));
        // "murmur notes": the notes download matches twice and leads.
        QCOMPARE(index.search(QStringLiteral("murmur notes")).first().id, QStringLiteral("nt"));
    }

    // A repeated query word counts once more each time it is repeated.
    void repeatedWordsCountAgain() {
        mcqs_->put("g", localIndexMcq("gallop", "Gallop heard"));
        mcqs_->put("h", localIndexMcq("thrill", "Thrill palpable"));
        LocalSearchIndex index;
        index.initialize();
        QCOMPARE(index.search(QStringLiteral("gallop gallop thrill")).first().id, QStringLiteral("gallop"));
        QCOMPARE(index.search(QStringLiteral("thrill thrill gallop")).first().id, QStringLiteral("thrill"));
    }

    // A cached MCQ whose time is text stops the questions there; the downloads are still read.
    // A saved form of another version is not restored.
    void brokenSourcesAndVersions() {
        mcqs_->put("0", Json{{"question_id", "bad"}, {"stem", "Broken entry"}, {"cached_at_ms", "yesterday"}});
        LocalSearchIndex index;
        index.initialize();
        QVERIFY(index.search(QStringLiteral("broken")).isEmpty());
        QVERIFY(index.search(QStringLiteral("infarction")).isEmpty());  // q1 came after the broken entry
        QCOMPARE(index.search(QStringLiteral("ventricular"), QStringList{"notes"}).size(), 1);
        Box* saved = BoxStore::instance().box(LocalSearchIndex::kBoxName);
        QVERIFY(saved);
        Json blob = json_kit::parse(QByteArray::fromStdString(saved->get("blob")->get<std::string>()));
        blob["version"] = 2;
        saved->put("blob", Json(blob.dump()));
        LocalSearchIndex restarted;
        restarted.initialize();
        QCOMPARE(restarted.rebuildCount(), 1);
    }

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
