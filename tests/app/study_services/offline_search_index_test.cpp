#include <QStringList>
#include <QTest>
#include <memory>

#include "app/services/search/offline_search_index.h"
#include "app/services/storage/app_database.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;

namespace {

Json row(const char* kind, const Json& label, const char* refId) {
    Json out{{"kind", kind}, {"ref_id", refId}, {"deep_link", ""}};
    if (!label.is_discarded()) out["label"] = label;
    return out;
}

QStringList labels(const QList<OfflineSearchHit>& hits) {
    QStringList out;
    for (const OfflineSearchHit& h : hits) out << h.label;
    return out;
}

}  // namespace

// The label index the search falls back to offline, on a fresh database per test: which rows
// are kept, and the order and cap of what a query finds.
class OfflineSearchIndexTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        AppDatabase::instance().close();
        index_ = std::make_unique<OfflineSearchIndex>();
    }
    void cleanup() {
        index_.reset();
        AppDatabase::instance().close();
        world_.reset();
    }

    // Prefix hits come first, shortest label first; then the labels that only contain the
    // query, shortest first too. A row without a label is skipped, its neighbours written, and
    // a later row of the same kind and id replaces the earlier one, also within one batch.
    void findsPrefixThenInfix_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        const QStringList card{"CARD-001", "Cardiology", "Card renamed", "Scar card", "Heart card", "Discard the rest of it"};
        QTest::newRow("prefix then infix") << "card" << card;
        QTest::newRow("trimmed, any case") << "  cArD  " << card;
        QTest::newRow("blanks only") << "   " << QStringList();
        QTest::newRow("replaced label is gone") << "old title" << QStringList();
        QTest::newRow("underscore is one character") << "c_rd-" << QStringList{"CARD-001"};
        QTest::newRow("percent is any run") << "h%t" << QStringList{"Heart card", "Discard the rest of it"};
        QTest::newRow("nothing matches") << "renal" << QStringList();
    }
    void findsPrefixThenInfix() {
        QFETCH(QString, query);
        index_->upsertBatch({row("bookmark", "Discard the rest of it", "b2"), row("mcq_id", "CARD-001", "q1"),
                             row("bookmark", nullptr, "b5"), row("bookmark", Json(Json::value_t::discarded), "b6"),
                             row("bookmark", "Old title", "b4"), row("topic", "Cardiology", "t1"), row("bookmark", "Heart card", "b3"),
                             row("bookmark", "Scar card", "b1"), row("bookmark", "Card renamed", "b4")});
        QTEST(labels(index_->search(query)), "found");
    }

    // Ten hits at most: ten prefix hits leave no room for an infix one, and fewer are topped up
    // by the shortest infix labels.
    void keepsTenHits_data() {
        QTest::addColumn<int>("prefixRows");
        QTest::addColumn<QStringList>("found");
        QStringList twelve, eight;
        for (int i = 0; i < 10; ++i) twelve << QStringLiteral("abc") + QString(i, QLatin1Char('x'));
        for (int i = 0; i < 8; ++i) eight << QStringLiteral("abc") + QString(i, QLatin1Char('x'));
        QTest::newRow("twelve prefix rows") << 12 << twelve;
        QTest::newRow("eight prefix rows") << 8 << (eight << "zabc" << "zzabc");
    }
    void keepsTenHits() {
        QFETCH(int, prefixRows);
        QList<Json> rows;
        // Written longest first, so the order found is the index's own.
        for (int i = prefixRows - 1; i >= 0; --i) {
            const std::string label = "abc" + std::string(size_t(i), 'x');
            rows << row("bookmark", label, ("p" + std::to_string(i)).c_str());
        }
        rows << row("bookmark", "zzzabc", "i3") << row("bookmark", "zzabc", "i2") << row("bookmark", "zabc", "i1");
        index_->upsertBatch(rows);
        QTEST(labels(index_->search(QStringLiteral("ABC"))), "found");
    }

private:
    std::unique_ptr<StudyWorld> world_;
    std::unique_ptr<OfflineSearchIndex> index_;
};

REGISTER_TEST(OfflineSearchIndexTest);
#include "offline_search_index_test.moc"
