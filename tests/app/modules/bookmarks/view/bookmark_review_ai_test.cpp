/*
 * Drives the bookmark review screen against scripted network answers, to check its AI answers and
 * its scrolling when the question changes. AiWorld prepares the surroundings and builds the screen
 * on two questions. The tests act through askAi, showNext and showPrevious, and read the outcome
 * from aiShown, aiLoading, the visible answer text and the scroll bar. Replies arrive through the
 * event loop, so their effects are awaited with qWaitFor.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/bookmarks/view/book_mark_question_detail_screen.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

using AiAnswer = testing_support::FakeTransport::Answer;

// Takes just the path of the API root, without scheme or host: a root path of /api and the tail
// /getNotes/q1 give /api/getNotes/q1.
QString aiPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot()).path() + tail; }

BookmarkQuestionRows::Row aiRow(const char* id) {
    BookmarkQuestionRows::Row r;
    r.questionId = QString::fromLatin1(id);
    r.questionText = QStringLiteral("Stem ") + QString::fromLatin1(id);
    return r;
}

// The review on a fake server: its reports store in scope, two bookmarked questions.
struct AiWorld {
    // The order matters: the connectivity answer, the token, the notes answers and the scope with
    // its store are in place before the screen is built as a child of the window.
    AiWorld() {
        messenger.makeCurrent();
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        net.on("GET", aiPath(QStringLiteral("/getNotes/q1")), AiAnswer::json(200, "{}"));
        net.on("GET", aiPath(QStringLiteral("/getNotes/q2")), AiAnswer::json(200, "{}"));
        scope.provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore());
        window.resize(900, 700);
        AppScope::attach(&window, &scope);
        screen = new BookMarkQuestionDetailScreen(std::make_shared<BookmarkQuestionRows>(QList<BookmarkQuestionRows::Row>{aiRow("q1"), aiRow("q2")}),
                                                  0, QStringLiteral("e1"), false, &window);
        screen->resize(window.size());
        window.show();
    }
    QString answer() const {
        const QList<KitText*> texts = window.findChildren<KitText*>(QStringLiteral("aiAnswer"));
        for (KitText* t : texts)
            if (t->isVisibleTo(&window)) return t->text();
        return QStringLiteral("<none>");
    }

    // Members are destroyed from last to first: the window takes its child, the screen, with it
    // while the scope, the network fake and the messenger still exist.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    testing_support::FakeTransport net;
    AppScope scope;
    QWidget window;
    BookMarkQuestionDetailScreen* screen = nullptr;
};

}  // namespace

// The AI answer belongs to the question it was asked for: a failed call never shows the answer
// the store still holds for another question, and a reply that lands after a move is dropped.
class BookmarkReviewAiTest : public QObject {
    Q_OBJECT
private slots:
    void answersStayWithTheirQuestion() {
        AiWorld w;
        w.net.on("POST", aiPath(QStringLiteral("/getExplanation")),
                 {AiAnswer::json(200, R"({"text": "Answer one"})"), AiAnswer::json(500, R"({"text": "Server error"})")});
        w.screen->askAi();
        QVERIFY(QTest::qWaitFor([&] { return w.screen->aiShown(); }, 4000));
        QVERIFY(QTest::qWaitFor([&] { return w.answer() == QStringLiteral("Answer one"); }, 4000));
        w.screen->showNext();
        QVERIFY(!w.screen->aiShown());
        w.screen->askAi();
        QVERIFY(QTest::qWaitFor([&] { return !w.screen->aiLoading(); }, 4000));
        // Gives a wrong text that comes in after loading has ended the time to appear before the
        // check.
        QTest::qWait(100);
        QCOMPARE(w.answer(), QString());
    }

    void aReplyAfterAMoveIsDropped() {
        AiWorld w;
        w.net.on("POST", aiPath(QStringLiteral("/getExplanation")), AiAnswer::json(200, R"({"text": "Late"})").after(300));
        w.screen->askAi();
        QVERIFY(w.screen->aiLoading());
        w.screen->showNext();  // another question shows while the answer is on its way (as after a removal)
        QCOMPARE(w.screen->currentIndex(), 1);
        // Loading has to end even though the reply is dropped, or this wait runs out after 4
        // seconds.
        QVERIFY(QTest::qWaitFor([&] { return !w.screen->aiLoading(); }, 4000));
        QVERIFY(!w.screen->aiShown());
    }

    // Next and Previous bring the page back to its top in a short glide, not a jump.
    void movingGlidesToTheTop() {
        AiWorld w;
        QTest::qWait(50);
        QScrollArea* page = nullptr;
        // Leaves the scroll area with the longest range in page: of ranges 0, 340 and 120 it takes
        // the one with 340. With no scroll area it gives null.
        const auto longest = [&] {
            page = nullptr;
            for (QScrollArea* a : w.window.findChildren<QScrollArea*>())
                if (!page || a->verticalScrollBar()->maximum() > page->verticalScrollBar()->maximum()) page = a;
            return page;
        };
        w.screen->resize(900, 160);  // a short window: the question scrolls
        QVERIFY(QTest::qWaitFor([&] { return longest() && page->verticalScrollBar()->maximum() > 0; }, 3000));
        // The passes do not look page up again, so the same scroll area has to serve both
        // questions.
        for (const bool next : {true, false}) {
            page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
            next ? w.screen->showNext() : w.screen->showPrevious();
            // A jump would already stand at 0 here, while a glide is still on its way.
            QVERIFY(page->verticalScrollBar()->value() > 0);
            QVERIFY(QTest::qWaitFor([&] { return page->verticalScrollBar()->value() == 0; }, 2000));
        }
    }
};

REGISTER_TEST(BookmarkReviewAiTest);
#include "bookmark_review_ai_test.moc"
