#include <QTest>

#include "app/modules/error_book/store/error_book_service.h"
#include "app/services/cache/cached_http.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/practice_player/practice_world.h"
#include "tests/support/test_registry.h"

namespace error_book_module {
void registerModule(ModuleRegistry& registry);
}

using namespace practice_world;

namespace {

// The book's reminder is a route of its own module, shown inside the player.
void registerTheBook(ModuleRegistry& registry) { error_book_module::registerModule(registry); }

// A signed-in call of the sandbox's API; the whole reply.
Json call(QByteArray method, const QString& path, const Json& body = Json()) {
    HttpHeaders headers{{"Content-Type", "application/json"}};
    headers.set(QStringLiteral("Authorization"), Preferences::instance().getString(QStringLiteral("token")).value_or(QString()));
    const QByteArray sent = method == "GET" ? QByteArray() : QByteArray::fromStdString(body.dump());
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(method, QUrl(ServiceRoots::apiRoot() + QLatin1Char('/') + path), headers, sent));
    return json_kit::parse(reply.body);
}

// A handed-in test of the paper in which the paper's first question was answered wrongly: that
// question is then in the student's error book. The reminder's text it leads to.
QString missTheFirstQuestion() {
    const Json paper = call("GET", QStringLiteral("getPracticeQuestionList/") + kExam);
    if (!paper.is_array() || paper.empty()) return {};
    const std::string id = paper[0].value("_id", std::string());
    const std::string wrong = paper[0].value("correct_option", std::string()) == "A" ? "B" : "A";
    const std::string ue = call("POST", QStringLiteral("v2/UserExam/create"),
                                Json{{"exam_id", kExam.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                     {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}})
                               .value("_id", std::string());
    call("POST", QStringLiteral("UserAnswer/v2/createV2"),
         Json{{"userExam_id", ue}, {"question_id", id}, {"selected_option", wrong}, {"attempted", true}, {"time", "00:00:30"}});
    call("GET", QStringLiteral("v2/getReportBySubmitV2/") + QString::fromStdString(ue));
    return QStringLiteral("Last time you chose %1 (Wrong)").arg(QString::fromStdString(wrong));
}

// Where the things a student aims at stand in the window: the question's text, each option and
// the round Previous and Next.
QList<QRect> aimedAt(SharedAttemptScreen* screen) {
    QList<QRect> out;
    QWidget* window = screen->window();
    const auto inWindow = [&](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    QList<QWidget*> aimed = screen->findChildren<QWidget*>(QStringLiteral("AttemptOptionCard"));
    for (AttemptPrevNextFab* fab : screen->findChildren<AttemptPrevNextFab*>(QString(), Qt::FindDirectChildrenOnly)) aimed << fab;
    for (const QWidget* w : aimed)
        if (w->isVisibleTo(window)) out << inWindow(w);
    return out;
}

QString reminderShown(SharedAttemptScreen* screen) {
    QWidget* window = screen->window();
    for (const KitText* text : window->findChildren<KitText*>(QStringLiteral("errorContextText")))
        if (text->isVisibleTo(window)) return text->text();
    return {};
}

// The first question of a new practice, opened at `size`, once its reminder has shown (`reminder`
// set) or once the check has had time to answer: where its options and round buttons stand.
QList<QRect> firstQuestionAt(QSize size, bool missedBefore, QString* reminder) {
    CachedHttp::clearAll();
    PracticeWorld w(false, size, &registerTheBook);
    if (!w.world.ready()) return {};
    w.world.scope()->provideInstance<ErrorBookService>(QStringLiteral("ErrorBookService"), new ErrorBookService(ErrorBookApi(), w.owner.get()));
    const QString expected = missedBefore ? missTheFirstQuestion() : QString();
    if (missedBefore && expected.isEmpty()) return {};
    SharedAttemptScreen* screen = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
    if (!screen) return {};
    if (missedBefore) {
        if (!w.world.waitFor([&] { return reminderShown(screen) == expected; })) return {};
    } else {
        QTest::qWait(400);
    }
    QTest::qWait(100);
    *reminder = reminderShown(screen);
    if (missedBefore && !w.world.shot(QStringLiteral("practice_reminder_%1x%2").arg(size.width()).arg(size.height()))) return {};
    return aimedAt(screen);
}

}  // namespace

// The reminder of a past wrong answer ("Last time you chose …") shows above the question's
// text, and its arrival moves nothing the student aims at: the room it takes is the question's
// from the start, so the options and the round Previous / Next stand where they stand for a
// question the book does not hold, which is how every question looks before the book answers.
class PracticeReminderTest : public QObject {
    Q_OBJECT
private slots:
    void reminderMovesNothing_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void reminderMovesNothing() {
        QFETCH(QSize, size);
        QString none;
        const QList<QRect> outside = firstQuestionAt(size, false, &none);
        QVERIFY(outside.size() >= 6);  // four options, Previous and Next
        QVERIFY2(none.isEmpty(), qPrintable(none));
        QString reminder;
        const QList<QRect> inBook = firstQuestionAt(size, true, &reminder);
        QVERIFY2(reminder.startsWith(QStringLiteral("Last time you chose ")), qPrintable(reminder));
        QCOMPARE(inBook, outside);
    }

    // A question met for the first time has no "last time": once it is answered wrongly here the
    // book holds this very answer, and the reminder would name the pick just made.
    void aFirstAnswerIsNoLastTime() {
        CachedHttp::clearAll();
        PracticeWorld w(false, {1280, 720}, &registerTheBook);
        QVERIFY(w.world.ready());
        w.world.scope()->provideInstance<ErrorBookService>(QStringLiteral("ErrorBookService"), new ErrorBookService(ErrorBookApi(), w.owner.get()));
        SharedAttemptScreen* screen = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
        QVERIFY(screen);
        const AttemptQuestion* first = screen->bundle().current();
        QVERIFY(first);
        const QString id = first->id;
        QTest::keyClick(screen, first->correctOption.value_or(QString()) == QLatin1String("A") ? Qt::Key_C : Qt::Key_A);
        QVERIFY(w.world.waitFor([&] {
            const Json book = call("POST", QStringLiteral("student/error-book/check-batch"), Json{{"question_ids", {id.toStdString()}}});
            return book.dump().find("last_answer") != std::string::npos;
        }));
        // Bookmarked after the answer, as a student does: the page is drawn again and the book
        // read afresh.
        QTest::keyClick(screen, Qt::Key_B);
        QTest::qWait(1500);
        QVERIFY2(reminderShown(screen).isEmpty(), qPrintable(reminderShown(screen)));
    }
};

REGISTER_TEST(PracticeReminderTest);
#include "practice_reminder_test.moc"
