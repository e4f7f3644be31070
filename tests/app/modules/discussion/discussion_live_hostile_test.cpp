#include <QTest>

#include "app/modules/discussion/store/ai_answer_tracker.h"
#include "app/modules/discussion/store/discussion_live_applier.h"
#include "tests/support/test_registry.h"

namespace {

DiscussionLiveEvent hostileChunk(const QString& delta) {
    DiscussionLiveEvent e;
    e.type = QStringLiteral("ai_chunk");
    e.questionId = QStringLiteral("q1");
    e.meta = Json{{"question_id", "q1"}, {"post_id", "ai1"}, {"delta", delta.toStdString()}};
    return e;
}

}  // namespace

// Live discussion events from a server that means harm: an AI answer streamed without end
// stays bounded, and its final answer still replaces it whole.
class DiscussionLiveHostileTest : public QObject {
    Q_OBJECT
private slots:
    void anEndlessAnswerStaysBounded() {
        DiscussionThreadLists lists;
        lists.posts << Json{{"_id", "ai1"}, {"content", ""}, {"streaming", true}, {"is_ai", true}};
        AiAnswerTracker ai;
        const QDateTime now = QDateTime::currentDateTime();
        const QString piece(64 * 1024, QLatin1Char('x'));
        DiscussionLiveApplier::apply(lists, ai, hostileChunk(QStringLiteral("Start ")), now);
        for (int i = 0; i < 200; ++i) DiscussionLiveApplier::apply(lists, ai, hostileChunk(piece), now);
        const QString content = QString::fromStdString(lists.posts.first()["content"].get<std::string>());
        QVERIFY(content.startsWith(QLatin1String("Start ")));
        QVERIFY2(content.size() <= 256 * 1024, qPrintable(QString::number(content.size())));
        QVERIFY(content.size() > 128 * 1024);  // chunks were taken up to the bound

        DiscussionLiveEvent response;
        response.type = QStringLiteral("ai_response");
        response.questionId = QStringLiteral("q1");
        response.post = Json{{"_id", "ai1"}, {"content", "The stored answer."}};
        DiscussionLiveApplier::apply(lists, ai, response, now);
        QCOMPARE(lists.posts.first()["content"].get<std::string>(), std::string("The stored answer."));
        QCOMPARE(lists.posts.first()["streaming"].get<bool>(), false);
    }
};

REGISTER_TEST(DiscussionLiveHostileTest);
#include "discussion_live_hostile_test.moc"
