#include <QSet>
#include <QTest>
#include <functional>

#include "app/api_service/api_service.h"
#include "app/api_service/checkout_api.h"
#include "app/api_service/exam_answer_batch_api.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/models/exam_ans_model.h"
#include "app/models/user_exam_answer.h"
#include "app/services/sync/offline_queue.h"
#include "tests/app/api/api_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using testing_support::awaitTask;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;

namespace {

// One write of the student's, made through its endpoint method.
using Write = std::function<void()>;

ExamAnsModel batchAnswer() {
    ExamAnsModel a;
    a.userExamId = QStringLiteral("ue9");
    a.questionId = QStringLiteral("q1");
    a.selectedOption = QStringLiteral("A");
    a.attempted = true;
    return a;
}

ApiService::AnswerWrite singleAnswer() {
    ApiService::AnswerWrite a;
    a.userExamId = QStringLiteral("ue1");
    a.questionId = QStringLiteral("q7");
    a.selectedOption = QStringLiteral("B");
    a.attempted = true;
    return a;
}

}  // namespace

Q_DECLARE_METATYPE(Write)

// A slow or failing server may carry out a send the client gave up on: every send of one write
// (its tries, then the offline queue's replay) carries one idempotency key, so the server can
// answer the repeats as it answered the first. The same write made again later is a write of its
// own (a bookmark set again after its removal), with a key of its own.
class WriteKeyApiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;

    QList<QByteArray> keysSentTo(const QString& path) const {
        QList<QByteArray> keys;
        for (const HttpRequest& r : world_->net().requests)
            if (r.url.path() == path) keys << r.headers.value(IdempotencyKey::kHeader);
        return keys;
    }

private slots:
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    void everySendOfOneWriteCarriesItsKey_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("rowKey");
        QTest::newRow("batch of answers") << "/createUserAnswerByType"
                                          << Write([] { attempt(ExamAnswerBatchApi().save({batchAnswer()}, QStringLiteral("MockExam"))); })
                                          << "batch_save:MockExam:ue9:";
        QTest::newRow("one answer") << "/UserAnswer/v2/createV2"
                                    << Write([] { attempt(ApiService().userAnswerExamTest(singleAnswer())); }) << "answer:ue1:q7";
        QTest::newRow("content bookmark") << "/createBookmarkContent"
                                          << Write([] { attempt(ApiService().createBookMarkContent(QStringLiteral("c1"))); })
                                          << "bookmark_content:c1";
    }
    void everySendOfOneWriteCarriesItsKey() {
        QFETCH(QString, path);
        QFETCH(Write, write);
        QFETCH(QString, rowKey);
        const QString wire = ApiWorld::path(path);
        // Three tries the server answered 503 (it may have carried each out), then the queue's replay.
        world_->net().on("POST", wire, {Answer::json(503, "{}"), Answer::json(503, "{}"), Answer::json(503, "{}"), Answer::json(201, "{}")});
        write();
        QCOMPARE(world_->queued().size(), 1);
        QVERIFY2(world_->queued().first().idempotencyKey.startsWith(rowKey), qPrintable(world_->queued().first().idempotencyKey));
        QCOMPARE(awaitTask(OfflineQueue::instance().flush()), 1);
        const QList<QByteArray> first = keysSentTo(wire);
        QCOMPARE(first.size(), 4);
        QVERIFY(!first.first().isEmpty());
        QCOMPARE(QSet<QByteArray>(first.begin(), first.end()).size(), 1);

        // The same write again, word for word: a new write, with a key of its own on all its sends.
        world_->net().requests.clear();
        world_->net().on("POST", wire, {Answer::json(503, "{}"), Answer::json(201, "{}")});
        write();
        const QList<QByteArray> second = keysSentTo(wire);
        QCOMPARE(second.size(), 2);
        QCOMPARE(second.at(0), second.at(1));
        QVERIFY(!second.first().isEmpty());
        QVERIFY(second.first() != first.first());
    }

    // An order is one per payment however often it is sent: every send of the orders of one
    // gateway order, tries and later sends alike, carries that order's key.
    void ordersCarryTheKeyOfTheirPayment() {
        const QString wire = ApiWorld::path(QStringLiteral("/createBookOrderV2"));
        world_->net().on("POST", wire, {Answer::json(503, "{}"), Answer::json(201, R"({"orders":[]})")});
        const Json rows = Json::array({Json{{"book_id", "b1"}, {"razorpay_order_id", "order_9"}}});
        QCOMPARE(attempt(CheckoutApi().createBookOrders(rows, QStringLiteral("order_9")))->status, 201);
        QCOMPARE(attempt(CheckoutApi().createBookOrders(rows, QStringLiteral("order_9")))->status, 201);
        QCOMPARE(keysSentTo(wire), QList<QByteArray>(3, "book-order:order_9"));
    }
};

REGISTER_TEST(WriteKeyApiTest);
#include "write_key_api_test.moc"
