#include <QBoxLayout>
#include <QTest>
#include <memory>
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/theme_context.h"
#include "app/modules/discussion/view/discussion_compose_bar.h"
#include "app/modules/discussion/view/discussion_compose_extras.h"
#include "app/modules/discussion/view/discussion_post_card.h"
#include "app/modules/discussion/view/discussion_question_card.h"
#include "app/modules/discussion/view/discussion_related_strip.h"
#include "app/modules/discussion/view/discussion_sort_control.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/ring_shots.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

QString threadBodyPath(const QString& tail) { return QUrl(EndPoints::api(tail)).path(); }

// One thread screen over a faked server: the thread "q1" with the given posts and related
// summaries, opened (optionally) at a post.
struct ThreadBodyWorld {
    ThreadBodyWorld() {
        messenger.makeCurrent();
        Clock::setSource(nullptr);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
    }
    // `thread` and `mcq`, when given, stand for the server's thread record and MCQ block.
    bool open(const QByteArray& posts, const QByteArray& related = "[]", const QString& initialPostId = {},
              const QByteArray& thread = R"({"_id":"d1","question_id":"q1","question_text_cached":"Which nerve is at risk?"})",
              const QByteArray& mcq = {}) {
        const QByteArray block = mcq.isEmpty() ? QByteArray() : QByteArray(R"(,"mcq":)") + mcq;
        server.on("GET", threadBodyPath(QStringLiteral("/discussion/q/q1")),
                  testing_support::FakeTransport::Answer::json(200, R"({"data":{"discussion":)" + thread + R"(,"posts":)" + posts + block + "}}"));
        server.on("GET", threadBodyPath(QStringLiteral("/discussion/q/q1/related")),
                  testing_support::FakeTransport::Answer::json(200, R"({"data":{"items":)" + related + "}}"));
        DiscussionThreadStore::Dependencies deps;
        deps.client = &server;
        deps.isTopMost = [] { return true; };
        DiscussionThreadParams params;
        params.questionId = QStringLiteral("q1");
        params.initialPostId = initialPostId;
        screen = std::make_unique<DiscussionThreadScreen>(params, deps);
        screen->resize(900, 1000);
        if (dark) theme_context::setDark(screen.get(), true);
        if (textScale != 1.0) theme_context::setTextScale(screen.get(), textScale);
        screen->show();
        return QTest::qWaitFor([&] { return screen->store() && !screen->store()->loading(); }, 5000);
    }
    QWidget* emptyCard() const { return screen->findChild<QWidget*>(QStringLiteral("DiscussionEmptyCard")); }

    bool dark = false;
    double textScale = 1.0;
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    testing_support::FakeTransport server;
    std::unique_ptr<DiscussionThreadScreen> screen;
};

// The bottom of `w` in its parent's coordinates (the line under it, not its last row).
int threadBodyBottom(const QWidget* w) { return w->y() + w->height(); }

}  // namespace

// What the thread's body draws from its state: the empty card against posts nobody can read
// yet, the initial post's highlight by its "_id", the gaps between its parts and the order of
// the strips over the compose bar.
class DiscussionThreadBodyTest : public QObject {
    Q_OBJECT
private slots:
    void emptyCardUnlessTheTutorIsWriting_data() {
        QTest::addColumn<QByteArray>("posts");
        QTest::addColumn<bool>("empty");
        QTest::newRow("only the student's post held for review")
            << QByteArray(R"([{"_id":"p1","content":"Mine","user_id":"u1","hidden_pending_review":true}])") << true;
        QTest::newRow("only a deleted post") << QByteArray(R"([{"_id":"p1","content":"Gone","deleted_at":"2026-05-01T10:00:00Z"}])") << true;
        // The tutor is writing its answer: the thread has started, the card shows it streaming.
        QTest::newRow("only the tutor's answer streaming")
            << QByteArray(R"([{"_id":"ai1","content":"","author_type":"ai","streaming":true}])") << false;
        QTest::newRow("a post anyone can read") << QByteArray(R"([{"_id":"p1","content":"Why B?","user_id":"u2"}])") << false;
    }
    void emptyCardUnlessTheTutorIsWriting() {
        QFETCH(QByteArray, posts);
        QFETCH(bool, empty);
        ThreadBodyWorld w;
        QVERIFY(w.open(posts));
        QTRY_VERIFY_WITH_TIMEOUT(bool(w.emptyCard()) == empty, 3000);
        QCOMPARE(w.screen->postCards().isEmpty(), empty);
    }

    // The initial post is found by its "_id": a record that carries only "id" is drawn plain.
    void highlightFollowsTheUnderscoreIdOnly_data() {
        QTest::addColumn<QByteArray>("posts");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("_id") << QByteArray(R"([{"_id":"p7","content":"Linked"}])") << true;
        QTest::newRow("id only") << QByteArray(R"([{"id":"p7","content":"Linked"}])") << false;
    }
    void highlightFollowsTheUnderscoreIdOnly() {
        QFETCH(QByteArray, posts);
        QFETCH(bool, highlighted);
        ThreadBodyWorld w;
        QVERIFY(w.open(posts, "[]", QStringLiteral("p7")));
        QCOMPARE(w.screen->store()->anchorPostId(), QStringLiteral("p7"));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen->postCards().size(), 1, 3000);
        QTest::qWait(450);  // longer than the box takes to come in
        QCOMPARE(w.screen->postCards().first()->highlightLevel() > 0, highlighted);
    }

    // From the top: the question card, 28, the heading, 8, the posts, 16, the related strip.
    void partsStandAtTheirGaps() {
        ThreadBodyWorld w;
        QVERIFY(w.open(R"([{"_id":"p1","content":"Why B?","user_id":"u2"}])",
                       R"([{"question_id":"q2","mcq_display_id":"CARD-2","question_text_cached":"Another"}])"));
        QTRY_VERIFY_WITH_TIMEOUT(w.screen->findChild<DiscussionRelatedStrip*>(), 3000);
        QTest::qWait(400);  // the post's entrance has settled
        auto* question = w.screen->findChild<DiscussionQuestionCard*>();
        auto* heading = w.screen->findChild<KitText*>(QStringLiteral("DiscussionHeading"));
        auto* strip = w.screen->findChild<DiscussionRelatedStrip*>();
        QVERIFY(question && heading && strip);
        QCOMPARE(w.screen->postCards().size(), 1);
        DiscussionPostCard* card = w.screen->postCards().first();
        QCOMPARE(heading->y() - threadBodyBottom(question), 28);
        QCOMPARE(card->y() - threadBodyBottom(heading), 8);
        QCOMPARE(strip->y() - threadBodyBottom(card), 16);
    }

    // The question card as a thread shows it (its id and topic tags, the stem, lettered options,
    // the attempt pill and the reveal toggle) stands 28 over the heading row, open or folded, in
    // either theme and at a large text size, and is as tall as what it holds. The thread is drawn
    // again while on show (a pull, a live event, a reaction): the new card is not shown yet then.
    void questionCardStandsItsGapOverTheHeading_data() {
        QTest::addColumn<bool>("folded");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("scale");
        for (const bool folded : {false, true})
            for (const bool dark : {false, true})
                for (const double scale : {1.0, 1.75})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3%").arg(folded ? "folded" : "open", dark ? "dark" : "light").arg(int(scale * 100))))
                        << folded << dark << scale;
    }
    void questionCardStandsItsGapOverTheHeading() {
        QFETCH(bool, folded);
        QFETCH(bool, dark);
        QFETCH(double, scale);
        ThreadBodyWorld w;
        w.dark = dark;
        w.textScale = scale;
        QVERIFY(w.open(R"([{"_id":"p1","content":"Why B?","user_id":"u2"},{"_id":"p2","content":"Because.","user_id":"u3"}])", "[]", {},
                       R"({"_id":"d1","question_id":"q1","mcq_display_id":"CARD-005","topic_name_cached":"Acute coronary syndromes"})",
                       R"({"question_id":"q1","mcq_display_id":"CARD-005","stem":"The P2Y12 inhibitor recommended after an ischaemic stroke is:",
                           "options":[{"key":"A","text":"Prasugrel"},{"key":"B","text":"Ticagrelor","is_correct":true},{"key":"C","text":"Cangrelor"}],
                           "correct_answer_key":"B","explanation":"Prasugrel is avoided after a stroke."})"));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen->postCards().size(), 2, 3000);
        if (folded) {
            w.screen->findChild<DiscussionQuestionCard*>()->setExpanded(false);
            QTest::qWait(DiscussionQuestionCard::kFoldMs + 150);
        }
        const QPointer<DiscussionQuestionCard> before(w.screen->findChild<DiscussionQuestionCard*>());
        w.screen->store()->load(true);
        QTRY_VERIFY_WITH_TIMEOUT(!before && !w.screen->store()->loading(), 3000);
        QTest::qWait(400);  // the new cards are on show
        auto* question = w.screen->findChild<DiscussionQuestionCard*>();
        auto* heading = w.screen->findChild<KitText*>(QStringLiteral("DiscussionHeading"));
        auto* sort = w.screen->findChild<DiscussionSortControl*>();
        QVERIFY(question && heading && sort);
        QCOMPARE(question->expanded(), !folded);
        // The dark look is seen in the sandbox screens' shots: outside the app's root this screen
        // keeps the light page and palette.
        if (!dark)
            QVERIFY(testing_support::saveRingShot(w.screen->grab().toImage(), QStringLiteral("discussion"),
                                                  QStringLiteral("question_gap_%1_%2").arg(folded ? "folded" : "open").arg(int(scale * 100))));
        // Nothing of the card stands out of its box: its last part ends a margin above its edge.
        int contentBottom = 0;
        for (QWidget* part : question->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (part->isVisible()) contentBottom = std::max(contentBottom, threadBodyBottom(part));
        QVERIFY2(question->height() - contentBottom >= 12, qPrintable(QStringLiteral("card %1 high, content to %2").arg(question->height()).arg(contentBottom)));
        QCOMPARE(heading->parentWidget(), question->parentWidget());
        QCOMPARE(sort->parentWidget(), question->parentWidget());
        QCOMPARE(std::min(heading->y(), sort->y()) - threadBodyBottom(question), 28);
    }

    // Over the compose bar: the mention, similar and label strips, then the pictures and the
    // voice note, then the bar itself.
    void stripsOverTheComposeBarInOrder() {
        ThreadBodyWorld w;
        QVERIFY(w.open("[]"));
        auto* body = w.screen->findChild<QWidget*>(QStringLiteral("DiscussionThreadBody"));
        auto* assist = w.screen->findChild<QWidget*>(QStringLiteral("DiscussionAssist"));
        QVERIFY(body && assist);
        auto* column = qobject_cast<QBoxLayout*>(body->layout());
        QVERIFY(column);
        const int assistAt = column->indexOf(assist);
        const int extrasAt = column->indexOf(w.screen->composeExtras());
        const int barAt = column->indexOf(w.screen->composeBar());
        QVERIFY(assistAt >= 0);
        QVERIFY2(assistAt < extrasAt && extrasAt < barAt, qPrintable(QStringLiteral("%1 %2 %3").arg(assistAt).arg(extrasAt).arg(barAt)));
        // The label picker of a thread without posts shows above the bar.
        QTRY_VERIFY_WITH_TIMEOUT(assist->isVisible(), 3000);
        QVERIFY(assist->y() < w.screen->composeBar()->y());
    }
};
REGISTER_TEST(DiscussionThreadBodyTest);

#include "discussion_thread_body_test.moc"
