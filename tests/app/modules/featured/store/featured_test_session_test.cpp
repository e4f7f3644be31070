#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/featured/store/featured_test_session.h"
#include "tests/support/await_task.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using Outcome = FeaturedTestSession::SaveOutcome;

namespace {

featured_list_model::TestsPaper sessionTest(int questions, const char* duration = "00:10:00") {
    featured_list_model::TestsPaper t;
    t.sId = QStringLiteral("exam-1");
    t.examName = QStringLiteral("Featured test");
    t.timeDuration = QString::fromLatin1(duration);
    QList<featured_list_model::FeaturedTestData> list;
    for (int i = 0; i < questions; ++i) {
        featured_list_model::FeaturedTestData q;
        q.sId = QStringLiteral("q%1").arg(i + 1);
        q.questionNumber = i + 1;
        QList<featured_list_model::Options> options;
        for (const char* v : {"A", "B", "C", "D"}) {
            featured_list_model::Options o;
            o.value = QString::fromLatin1(v);
            options << o;
        }
        q.options = options;
        list << q;
    }
    t.questions = list;
    return t;
}

// Records what was sent and answers `outcome`, after `gate` opens when one is given.
struct SessionSender {
    QList<ApiService::AnswerWrite> sent;
    Outcome outcome = Outcome::sent;
    std::shared_ptr<bool> gate;
    FeaturedTestSession::AnswerSender fn() {
        return [this](ApiService::AnswerWrite a) -> QCoro::Task<Outcome> {
            sent << a;
            while (gate && !*gate) {
                auto nap = QCoro::sleepFor(std::chrono::milliseconds(5));
                co_await std::move(nap);
            }
            co_return outcome;
        };
    }
};

}  // namespace

// The featured attempt: what Next sends for each mark, one save at a time, the save's three
// outcomes, palette jumps within the attempt and the countdown on the app clock.
class FeaturedTestSessionTest : public QObject {
    Q_OBJECT
private slots:
    void answerFlags_data() {
        QTest::addColumn<QString>("steps");  // o = choose option B, m = mark for review, g = guess, t = tap B again
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("guess");
        QTest::addColumn<QString>("flags");  // attempted, attempted+marked, skipped, marked
        QTest::newRow("nothing") << "" << "" << "" << "0010";
        QTest::newRow("mark without option") << "m" << "" << "" << "0001";
        QTest::newRow("mark then option") << "mo" << "B" << "" << "1000";
        QTest::newRow("option then mark") << "om" << "B" << "" << "0100";
        QTest::newRow("guess") << "og" << "" << "B" << "0001";
        QTest::newRow("guess then mark") << "ogm" << "B" << "" << "0100";
        QTest::newRow("tap again clears") << "omt" << "" << "" << "0010";
    }
    void answerFlags() {
        QFETCH(QString, steps);
        QFETCH(QString, selected);
        QFETCH(QString, guess);
        QFETCH(QString, flags);
        FeaturedTestSession s(sessionTest(3), QStringLiteral("ue-1"), std::nullopt, {}, {});
        for (QChar c : steps) {
            if (c == 'o' || c == 't') s.tapOption(1);
            if (c == 'm') s.toggleMarkForReview();
            if (c == 'g') QVERIFY(s.toggleGuess());
        }
        const ApiService::AnswerWrite a = s.answerToSend();
        QCOMPARE(a.selectedOption, selected);
        QCOMPARE(a.guess, guess);
        QCOMPARE(QStringLiteral("%1%2%3%4").arg(int(a.attempted)).arg(int(a.attemptedMarkedForReview)).arg(int(a.skipped)).arg(int(a.markedForReview)),
                 flags);
        QCOMPARE(a.questionId, QStringLiteral("q1"));
        QCOMPARE(a.userExamId, QStringLiteral("ue-1"));
    }

    void guessNeedsAnOption() {
        FeaturedTestSession s(sessionTest(2), QStringLiteral("ue-1"), std::nullopt, {}, {});
        QSignalSpy messages(&s, &FeaturedTestSession::message);
        QVERIFY(!s.toggleGuess());
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Please Select Option"));
        QVERIFY(!s.guess());
    }

    // A second press while the first save runs sends nothing more.
    void nextIgnoresPressesWhileSaving() {
        SessionSender sender;
        sender.gate = std::make_shared<bool>(false);
        FeaturedTestSession s(sessionTest(3), QStringLiteral("ue-1"), std::nullopt, sender.fn(), {});
        s.tapOption(0);
        auto first = s.next();
        QVERIFY(s.saving());
        auto second = s.next();
        *sender.gate = true;
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        QCOMPARE(sender.sent.size(), 1);
        QCOMPARE(s.index(), 1);
    }

    void saveOutcomes_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        QTest::newRow("sent") << int(Outcome::sent) << 1 << "";
        QTest::newRow("queued") << int(Outcome::queued) << 1 << "Answer saved on this device — it will be sent when you're back online";
        QTest::newRow("refused") << int(Outcome::refused) << 0 << "Couldn't save this answer — try again";
    }
    void saveOutcomes() {
        QFETCH(int, outcome);
        QFETCH(int, index);
        QFETCH(QString, message);
        SessionSender sender;
        sender.outcome = Outcome(outcome);
        FeaturedTestSession s(sessionTest(3), QStringLiteral("ue-1"), std::nullopt, sender.fn(), {});
        QSignalSpy messages(&s, &FeaturedTestSession::message);
        s.tapOption(2);
        awaitTask(s.next());
        QCOMPARE(s.index(), index);
        QCOMPARE(messages.isEmpty() ? QString() : messages.last().at(0).toString(), message);
        // A refused answer stays chosen, so the student can send it again.
        QCOMPARE(s.selected(), Outcome(outcome) == Outcome::refused ? 2 : -1);
    }

    // Submit on the last question saves it, asks for the sheet and stays there.
    void submitOnTheLast() {
        SessionSender sender;
        FeaturedTestSession s(sessionTest(2), QStringLiteral("ue-1"), 2, sender.fn(), {});
        QVERIFY(s.isLast());
        QVERIFY(!s.isFirst());
        QSignalSpy submit(&s, &FeaturedTestSession::submitRequested);
        awaitTask(s.next());
        QCOMPARE(submit.count(), 1);
        QCOMPARE(s.index(), 1);
        QCOMPARE(sender.sent.first().skipped, true);
    }

    // A stored answer is applied only to its own question, and a late one not at all.
    void storedAnswerBelongsToItsQuestion() {
        auto reader = [](QString, QString questionId) -> QCoro::Task<std::optional<UserExamAnswer>> {
            UserExamAnswer a;
            a.questionId = questionId == QLatin1String("q2") ? QStringLiteral("q1") : questionId;  // the store's stale record for q2
            a.selectedOption = QStringLiteral("C");
            co_return a;
        };
        FeaturedTestSession s(sessionTest(3), QStringLiteral("ue-1"), std::nullopt, {}, reader);
        s.jumpTo(2);
        QTRY_COMPARE(s.selected(), 2);
        s.jumpTo(1);
        QTest::qWait(20);
        QCOMPARE(s.index(), 1);
        QCOMPARE(s.selected(), -1);
    }

    // The countdown runs on the app clock, and a palette jump keeps the same countdown.
    void countdownAndJumps() {
        VirtualClock clock(1'700'000'000'000);
        Clock::setSource(&clock);
        {
            FeaturedTestSession s(sessionTest(3, "00:00:03"), QStringLiteral("ue-1"), std::nullopt, {}, {});
            QSignalSpy up(&s, &FeaturedTestSession::timeUp);
            s.start();
            clock.advance(1000);
            QCOMPARE(FeaturedTestSession::hms(s.remainingSeconds()), QStringLiteral("00:00:02"));
            s.jumpTo(2);
            QCOMPARE(s.index(), 2);
            clock.advance(2000);
            QCOMPARE(s.remainingSeconds(), 0);
            QCOMPARE(up.count(), 0);
            clock.advance(1000);
            QCOMPARE(up.count(), 1);
            clock.advance(5000);
            QCOMPARE(up.count(), 1);
        }
        Clock::setSource(nullptr);
    }

    void paletteStatuses() {
        const auto test = sessionTest(4);
        QList<QuestionPalleteModel> palette;
        auto entry = [](const char* id, bool attempted, bool marked, bool guess) {
            QuestionPalleteModel m;
            m.questionId = QString::fromLatin1(id);
            m.attempted = attempted;
            m.attemptedMarkedForReview = marked;
            m.guess = guess;
            return m;
        };
        palette << entry("q1", true, true, false) << entry("q2", true, false, true) << entry("q3", true, false, false);
        QCOMPARE(FeaturedTestSession::palletStatuses(*test.questions, palette), (QList<int>{2, 5, 1, 0}));
    }

    // The panel's colours: the first state set in its own order (attempted wins over attempted
    // and marked, and over guess, unlike the sheet), not visited without an entry, and an entry
    // with nothing set keeps the colour an earlier load gave.
    void drawerColours() {
        using C = FeaturedTestSession::DrawerColour;
        const auto test = sessionTest(5);
        auto entry = [](const char* id, bool attempted, bool marked, bool attemptedMarked, bool skipped, bool guess) {
            QuestionPalleteModel m;
            m.questionId = QString::fromLatin1(id);
            m.attempted = attempted;
            m.markedForReview = marked;
            m.attemptedMarkedForReview = attemptedMarked;
            m.skipped = skipped;
            m.guess = guess;
            return m;
        };
        const QList<QuestionPalleteModel> first{entry("q1", true, false, true, false, false), entry("q2", true, false, false, false, true),
                                                entry("q3", false, false, false, true, false), entry("q4", false, false, false, false, true)};
        const QList<C> colours = FeaturedTestSession::drawerColours(*test.questions, first, {});
        QCOMPARE(colours, (QList<C>{C::attempted, C::attempted, C::skipped, C::guess, C::notVisited}));
        const QList<QuestionPalleteModel> later{entry("q1", false, false, false, false, false), entry("q2", false, true, false, false, false)};
        QCOMPARE(FeaturedTestSession::drawerColours(*test.questions, later, colours),
                 (QList<C>{C::attempted, C::marked, C::notVisited, C::notVisited, C::notVisited}));
        QCOMPARE(FeaturedTestSession::drawerColours(*test.questions, {}, colours), QList<C>(5, C::notVisited));
        // Before any load a cell shows the question's own colours, and an entry with nothing set
        // keeps them.
        QCOMPARE(FeaturedTestSession::drawerColours(*test.questions, {entry("q1", false, false, false, false, false)}, {}),
                 (QList<C>{C::own, C::notVisited, C::notVisited, C::notVisited, C::notVisited}));
    }
};

REGISTER_TEST(FeaturedTestSessionTest);
#include "featured_test_session_test.moc"
