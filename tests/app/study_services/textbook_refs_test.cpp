#include <QTest>

#include "app/services/enrichment/textbook_ref.h"
#include "app/services/enrichment/textbook_refs_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
const Json kTextbookRefsOne = Json{{"textbook_code", "BL"}, {"chapter_number", 3}, {"book_page", 212}};
}

// The textbook references of questions: primed from papers, fresh for 30 minutes, and the last
// list kept as the answer when the server fails.
class TextbookRefsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        TextbookRefsService::instance().clear();
    }
    void cleanup() {
        TextbookRefsService::instance().clear();
        world_.reset();
    }

    void inlinePrimingServesThirtyMinutes() {
        TextbookRefsService& service = TextbookRefsService::instance();
        service.primeFromInline({Json{{"_id", "q1"}, {"textbook_refs", Json::array({kTextbookRefsOne})}},
                                 Json{{"_id", "q2"}, {"textbook_refs", Json::array()}}});
        world_->net().setFallback(Answer::json(200, R"({"data":[{"textbook_code":"GY"}]})"));
        world_->clock().setAutoAdvance(false);
        world_->clock().advance(TextbookRefsService::kFreshMs - 1);
        QCOMPARE(awaitTask(service.getForQuestion(QStringLiteral("q1"), QStringLiteral("Question"))).size(), 1);
        QVERIFY(world_->net().requests.isEmpty());
        // The mock kind is its own entry, asked under the master-question path.
        awaitTask(service.getForQuestion(QStringLiteral("q1"), QStringLiteral("MasterQuestion")));
        QVERIFY(world_->net().requests.last().url.path().endsWith(QStringLiteral("/master-question/q1/textbook-refs")));
        // An empty inline list was not stored: q2 is asked.
        awaitTask(service.getForQuestion(QStringLiteral("q2"), QStringLiteral("Question")));
        QCOMPARE(world_->net().requests.size(), 2);
        world_->clock().advance(1);
        const QList<Json> renewed = awaitTask(service.getForQuestion(QStringLiteral("q1"), QStringLiteral("Question")));
        QCOMPARE(world_->net().requests.size(), 3);
        QCOMPARE(TextbookRef::fromJson(renewed.first()).textbookCode, QStringLiteral("GY"));
        QVERIFY(awaitTask(service.getForQuestion(QStringLiteral("  "), QStringLiteral("Question"))).isEmpty());
        QCOMPARE(world_->net().requests.size(), 3);
    }

    // A failed card request after an earlier success gives that list, however old.
    void staleListIsTheFallback() {
        TextbookRefsService& service = TextbookRefsService::instance();
        const QString path = StudyWorld::path(QStringLiteral("/question/q7/textbook-refs"));
        world_->net().on("GET", path,
                         {Answer::json(200, QByteArray::fromStdString(Json{{"data", Json::array({kTextbookRefsOne})}}.dump())),
                          Answer::json(500, "{}")});
        QCOMPARE(awaitTask(service.getForQuestion(QStringLiteral("q7"), QStringLiteral("Question"))).size(), 1);
        world_->clock().setAutoAdvance(false);
        world_->clock().advance(2 * TextbookRefsService::kFreshMs);
        const QList<Json> fallback = awaitTask(service.getForQuestion(QStringLiteral("q7"), QStringLiteral("Question")));
        QCOMPARE(fallback.size(), 1);
        QCOMPARE(TextbookRef::fromJson(fallback.first()).pageLabel(), QStringLiteral("p.212"));
        QVERIFY(awaitTask(service.getForQuestion(QStringLiteral("q8"), QStringLiteral("Question"))).isEmpty());
    }

    void batchStoresOnlyReadableLists() {
        TextbookRefsService& service = TextbookRefsService::instance();
        world_->net().on("POST", StudyWorld::path(QStringLiteral("/textbook-refs/batch")),
                         Answer::json(200, QByteArray::fromStdString(
                                               Json{{"data", {{"q2", Json::array()}, {"q3", Json::array({kTextbookRefsOne})}}}}.dump())));
        awaitTask(service.primeFromBatch({QStringLiteral("q2"), QStringLiteral("q3")}));
        QCOMPARE(service.refsFor(QStringLiteral("q3")).size(), 1);
        QVERIFY(service.refsFor(QStringLiteral("q2")).isEmpty());
        QCOMPARE(json_kit::parse(world_->net().requests.last().body).dump(), std::string(R"({"question_ids":["q2","q3"],"kind":"Question"})"));
        // q3 is fresh now: only q2 is asked for again.
        awaitTask(service.primeFromBatch({QStringLiteral("q2"), QStringLiteral("q3")}));
        QCOMPARE(json_kit::parse(world_->net().requests.last().body).dump(), std::string(R"({"question_ids":["q2"],"kind":"Question"})"));
    }
};

REGISTER_TEST(TextbookRefsTest);
#include "textbook_refs_test.moc"
