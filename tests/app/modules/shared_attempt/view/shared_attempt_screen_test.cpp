#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <QUrl>

#include "app/helpers/clock.h"
#include <memory>

#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/modules/shared_attempt/view/attempt_review_views.h"
#include "app/modules/shared_attempt/view/attempt_fab_tile.h"
#include "app/modules/shared_attempt/view/challenge_overlay.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/modules/shared_attempt/view/why_wrong_sheet.h"
#include "app/widgets/attempt/draggable_fab_row.h"
#include "app/modules/solutions/view/question_tools_sheet.h"
#include "app/helpers/service_roots.h"
#include "app/core/app_scope.h"
#include "app/modules/shared_attempt/store/question_actions_api.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/ink_annotation_dock.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/test_registry.h"

using attempt_views_testing::AttemptViewsWorld;
using attempt_views_testing::findIn;

namespace {

// A host as the practice player is one: it keeps the questions, applies every hook and hands
// the screen a new bundle; it records what it was asked.
struct FakeHost {
    AttemptMode mode = AttemptMode::practice;
    QList<AttemptQuestion> questions;
    int index = 0;
    bool canSubmit = false;
    bool hasMarks = false;
    bool challenge = false;
    SharedAttemptScreen* screen = nullptr;
    QList<std::tuple<int, QString, qint64>> answers;
    QList<int> moves;
    QList<std::pair<int, bool>> bookmarks;
    int submits = 0;

    explicit FakeHost(int count = 4, AttemptMode m = AttemptMode::practice) : mode(m) {
        for (int i = 0; i < count; ++i) {
            AttemptQuestion q;
            q.id = QStringLiteral("q%1").arg(i + 1);
            q.questionText = QStringLiteral("Which drug is first line for condition %1?").arg(i + 1);
            q.mcqDisplayId = QStringLiteral("PHARM-%1").arg(100 + i);
            q.topicName = QStringLiteral("Pharmacology");
            q.explanation = QStringLiteral("Because it works best for condition %1.").arg(i + 1);
            for (const char* key : {"A", "B", "C", "D"})
                q.options << AttemptOption{QString::fromLatin1(key), QStringLiteral("Drug %1").arg(QLatin1String(key)), {}, 25.0};
            q.correctOption = QStringLiteral("B");
            questions << q;
        }
    }

    AttemptBundle bundle() {
        AttemptCallbacks cb;
        cb.onAnswer = [this](int i, const QString& key, qint64 ms) {
            answers << std::make_tuple(i, key, ms);
            questions[i].selectedOption = key;
            push();
        };
        cb.onNavigate = [this](int i) {
            moves << i;
            index = i;
            push();
        };
        cb.onToggleBookmark = [this](int i, bool on) {
            bookmarks << std::make_pair(i, on);
            questions[i].bookmarked = on;
            push();
        };
        if (hasMarks) {
            cb.onToggleMark = [this](int i, bool on) {
                questions[i].markedForReview = on;
                push();
            };
            cb.onToggleGuess = [this](int i, bool on) {
                questions[i].isGuess = on;
                push();
            };
        }
        if (canSubmit) cb.onSubmit = [this] { ++submits; };
        AttemptBundle b = AttemptBundleBuilder::build(cb, index, QStringLiteral("exam-1"), QStringLiteral("Pharmacology drill"), mode,
                                                      questions, std::nullopt, std::nullopt, QStringLiteral("ue-1"));
        b.isChallengeMode = challenge;
        b.challengeSecondsPerQuestion = 10;
        return b;
    }
    void push() {
        if (screen) screen->setBundle(bundle());
    }
    SharedAttemptScreen* make() {
        screen = new SharedAttemptScreen(bundle());
        return screen;
    }
};

template <typename T>
QList<T*> visible(QWidget* root) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>())
        if (w->isVisible()) out << w;
    return out;
}

void press(QWidget* screen, int key) {
    QTest::keyClick(screen, Qt::Key(key));
    QTest::qWait(20);
}

}  // namespace

// The shared attempt screen with a recording host: answering and its modes, keys, navigation
// controls, the split layout, and what the session record's failures show.
class SharedAttemptScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Practice: the first answer is final, the review form replaces the options and the
    // floating controls appear; a second choice by mouse or key calls nothing.
    void practiceFirstAnswerIsFinal() {
        AttemptViewsWorld world;
        FakeHost host;
        world.showPage(host.make());
        QCOMPARE(visible<AttemptOptionCard>(host.screen).size(), 4);
        QTest::mouseClick(visible<AttemptOptionCard>(host.screen).at(2), Qt::LeftButton);
        QTest::qWait(30);
        QCOMPARE(host.answers.size(), 1);
        QCOMPARE(std::get<1>(host.answers.first()), QStringLiteral("C"));
        QVERIFY(visible<AttemptOptionCard>(host.screen).isEmpty());
        QVERIFY(findIn<AttemptReviewOptions>(host.screen));
        QCOMPARE(findIn<AttemptResultStrip>(host.screen)->accessibleName(), QStringLiteral("Incorrect — the answer is B"));
        QVERIFY(!findIn<AttemptBottomBar>(host.screen));
        press(host.screen, Qt::Key_A);
        press(host.screen, Qt::Key_2);
        QCOMPARE(host.answers.size(), 1);
        QVERIFY(host.screen->state().secondsFor(0).has_value());
    }

    // Test mode: a second choice replaces the first and carries the longer time.
    void testModeAnswerReplaced() {
        AttemptViewsWorld world;
        FakeHost host(4, AttemptMode::test);
        world.showPage(host.make());
        press(host.screen, Qt::Key_2);
        QTest::qWait(30);
        press(host.screen, Qt::Key_C);
        QCOMPARE(host.answers.size(), 2);
        QCOMPARE(std::get<1>(host.answers[0]), QStringLiteral("B"));
        QCOMPARE(std::get<1>(host.answers[1]), QStringLiteral("C"));
        QVERIFY(std::get<2>(host.answers[1]) >= std::get<2>(host.answers[0]));
        // The answering form stays, with the new choice selected.
        const QList<AttemptOptionCard*> cards = visible<AttemptOptionCard>(host.screen);
        QCOMPARE(cards.size(), 4);
        QVERIFY(cards[2]->isSelected() && !cards[1]->isSelected());
    }

    // The screen's keys: B bookmarks (it is not an option key), a missing option's key does
    // nothing, the arrows and Space move within the list only.
    void keys() {
        AttemptViewsWorld world;
        FakeHost host(3, AttemptMode::test);
        world.showPage(host.make());
        press(host.screen, Qt::Key_B);
        QCOMPARE(host.bookmarks.size(), 1);
        QCOMPARE(host.bookmarks.first(), std::make_pair(0, true));
        QVERIFY(host.answers.isEmpty());
        press(host.screen, Qt::Key_F);
        QVERIFY(host.answers.isEmpty());
        press(host.screen, Qt::Key_Left);
        QVERIFY(host.moves.isEmpty());
        press(host.screen, Qt::Key_Right);
        press(host.screen, Qt::Key_Space);
        press(host.screen, Qt::Key_Space);
        QCOMPARE(host.moves, (QList<int>{1, 2}));
        QCOMPARE(host.screen->bundle().currentIndex, 2);
    }

    // Keys and clicks straight after a move reach the question it moved to: the keys go in
    // through the window as a keyboard's do, with nothing run between the move and the key.
    void inputRightAfterAMove_data() {
        QTest::addColumn<QString>("move");
        QTest::newRow("arrow key") << QStringLiteral("key");
        QTest::newRow("Next clicked") << QStringLiteral("next");
    }
    void inputRightAfterAMove() {
        QFETCH(QString, move);
        AttemptViewsWorld world;
        FakeHost host(5, AttemptMode::test);
        world.showPage(host.make());
        world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world.window()));
        QWindow* window = world.window()->windowHandle();
        const auto moveOn = [&] {
            if (move == QLatin1String("key")) {
                QTest::keyClick(window, Qt::Key_Right);
                return;
            }
            AttemptBottomBar* bar = findIn<AttemptBottomBar>(host.screen);
            QVERIFY(bar && bar->prevNext());
            QTest::mouseClick(bar->prevNext()->forward(), Qt::LeftButton);
        };
        for (int to = 1; to <= 3; ++to) {
            moveOn();
            QCOMPARE(host.index, to);
            QTest::keyClick(window, Qt::Key_C);
            QVERIFY2(!host.answers.isEmpty() && std::get<0>(host.answers.last()) == to,
                     qPrintable(QStringLiteral("C after the move to %1 (%2): %3 answers, focus on %4").arg(to + 1).arg(move).arg(host.answers.size())
                                    .arg(QApplication::focusWidget() ? QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()) : QStringLiteral("nothing"))));
            QCOMPARE(std::get<1>(host.answers.last()), QStringLiteral("C"));
        }
        moveOn();
        QCOMPARE(host.index, 4);
        const int before = int(host.answers.size());
        QTest::mouseClick(visible<AttemptOptionCard>(host.screen).at(3), Qt::LeftButton);
        QCOMPARE(int(host.answers.size()), before + 1);
        QCOMPARE(host.answers.last(), std::make_tuple(4, QStringLiteral("D"), std::get<2>(host.answers.last())));
    }

    // The bottom bar: Previous off on the first question; on the last, Submit only when the host
    // can submit (else a disabled Next), and Submit goes through its confirmation.
    void bottomBarEnds_data() {
        QTest::addColumn<bool>("canSubmit");
        QTest::newRow("no submit") << false;
        QTest::newRow("submit") << true;
    }
    void bottomBarEnds() {
        QFETCH(bool, canSubmit);
        AttemptViewsWorld world;
        FakeHost host(2, AttemptMode::test);
        host.canSubmit = canSubmit;
        world.showPage(host.make());
        PrevNextRow* row = findIn<AttemptBottomBar>(host.screen)->prevNext();
        QVERIFY(!row->previous()->props().enabled);
        QCOMPARE(row->forward()->props().label, QStringLiteral("Next"));
        press(host.screen, Qt::Key_Right);
        row = findIn<AttemptBottomBar>(host.screen)->prevNext();
        QCOMPARE(row->forward()->props().label, canSubmit ? QStringLiteral("Submit") : QStringLiteral("Next"));
        QCOMPARE(row->forward()->props().enabled, canSubmit);
        if (!canSubmit) return;
        // "Keep answering" submits nothing; "Submit" completes the saved session, then hands in.
        for (bool submit : {false, true}) {
            QTest::mouseClick(findIn<AttemptBottomBar>(host.screen)->prevNext()->forward(), Qt::LeftButton);
            SubmitConfirmDialog* dialog = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (dialog = findIn<SubmitConfirmDialog>(world.window())) != nullptr; }, 3000));
            emit dialog->decided(submit);
            QVERIFY(QTest::qWaitFor([&] { return !findIn<SubmitConfirmDialog>(world.window()); }, 3000));
            QTest::qWait(50);
            QCOMPARE(host.submits, submit ? 1 : 0);
        }
        QVERIFY(!world.services().sessions().currentSession());
    }

    // Mark and Guess show outside practice only when the host takes them.
    void markGuessRow() {
        AttemptViewsWorld world;
        FakeHost host(2, AttemptMode::test);
        host.hasMarks = true;
        world.showPage(host.make());
        QCOMPARE(visible<MarkGuessButton>(host.screen).size(), 2);
        press(host.screen, Qt::Key_M);
        press(host.screen, Qt::Key_G);
        QVERIFY(host.questions[0].markedForReview && host.questions[0].isGuess);
        QCOMPARE(findIn<AttemptProgressSummary>(host.screen)->chipTexts().at(1), QStringLiteral("1 Marked"));
        FakeHost practice(2);
        practice.hasMarks = true;
        world.showPage(practice.make());
        QVERIFY(visible<MarkGuessButton>(practice.screen).isEmpty());
    }

    // 899 wide: one column; 900: question and explanation side by side.
    void splitBreakpoint_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("split");
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }
    void splitBreakpoint() {
        QFETCH(int, width);
        QFETCH(bool, split);
        AttemptViewsWorld world;
        world.window()->resize(width, 760);
        FakeHost host;
        world.showPage(host.make());
        QTest::qWait(30);
        QCOMPARE(host.screen->width(), width);
        QCOMPARE(host.screen->isSplit(), split);
        QCOMPARE(bool(findIn<AttemptEmptyRightPanel>(host.screen)), split);
    }

    // Practice floating controls: off at the ends; the last one says so.
    void floatingControls() {
        AttemptViewsWorld world;
        FakeHost host(1);
        world.showPage(host.make());
        QList<AttemptPrevNextFab*> fabs = visible<AttemptPrevNextFab>(host.screen);
        QCOMPARE(fabs.size(), 2);
        for (AttemptPrevNextFab* fab : fabs) QVERIFY(!fab->tappable());
        AttemptPrevNextFab* next = fabs[0]->isPrevious() ? fabs[1] : fabs[0];
        QCOMPARE(next->toolTip(), QStringLiteral("Last question"));
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(host.moves.isEmpty());
    }

    // The session record cannot be started: the student is told, and a retry that works keeps
    // the answer given meanwhile.
    void failedStartIsShownAndRetried() {
        AttemptViewsWorld world;
        FakeHost host(3, AttemptMode::test);
        SharedAttemptScreen* screen = host.make();
        bool failing = true;
        McqSessionPersistence& sessions = world.services().sessions();
        screen->setRecordStarter([&](const McqSessionState& record) {
            if (failing) throw std::runtime_error("disk busy");
            sessions.startSession(record);
        });
        world.showPage(screen);
        QCOMPARE(screen->record()->state(), AttemptSessionRecord::State::failed);
        QVERIFY(findIn<KitText>(screen));
        QWidget* notice = screen->findChild<QWidget*>(QStringLiteral("AttemptRecordNotice"));
        QVERIFY(notice && notice->isVisible());
        press(screen, Qt::Key_C);
        failing = false;
        auto* retry = screen->findChild<QAbstractButton*>(QStringLiteral("AttemptRecordRetry"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(screen->record()->state(), AttemptSessionRecord::State::started);
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("AttemptRecordNotice")) ||
                !screen->findChild<QWidget*>(QStringLiteral("AttemptRecordNotice"))->isVisible());
        const auto& current = sessions.currentSession();
        QVERIFY(current && current->sessionId == QStringLiteral("ue-1"));
        QCOMPARE(current->answers.size(), 1);
        QCOMPARE(current->answers.first().selectedOptionId.value_or(QString()), QStringLiteral("C"));
    }

    // A test question left unanswered a minute: the offer to move on shows once per visit, with
    // "Skip" except on the last question.
    void skipNudge() {
        VirtualClock clock;
        Clock::setSource(&clock);
        {
            AttemptViewsWorld world;
            FakeHost host(2, AttemptMode::test);
            world.showPage(host.make());
            auto advance = [&](int s) {
                clock.advance(qint64(s) * 1000);
                QTest::qWait(20);
            };
            advance(55);
            QVERIFY(!findIn<AttemptSkipNudge>(host.screen));
            advance(10);
            AttemptSkipNudge* nudge = findIn<AttemptSkipNudge>(host.screen);
            QVERIFY(nudge && nudge->offersSkip());
            auto* skip = nudge->findChild<QAbstractButton*>(QStringLiteral("AttemptSkipNudgeSkip"));
            QTest::mouseClick(skip, Qt::LeftButton);
            QTest::qWait(30);
            QCOMPARE(host.moves, QList<int>{1});
            QVERIFY(!findIn<AttemptSkipNudge>(host.screen));
            advance(65);
            nudge = findIn<AttemptSkipNudge>(host.screen);
            QVERIFY(nudge && !nudge->offersSkip());
        }
        Clock::setSource(nullptr);
    }

    // A challenge counts down each unanswered question: red under 6, the flame from a streak of 3,
    // one time-out that moves on and ends the streak; answering before the end stops the count.
    void challengeCountdown() {
        VirtualClock clock;
        Clock::setSource(&clock);
        {
            AttemptViewsWorld world;
            FakeHost host(6);
            host.challenge = true;
            world.showPage(host.make());
            auto advance = [&](int s) {
                for (int i = 0; i < s; ++i) clock.advance(1000);
                QTest::qWait(20);
            };
            for (int i = 0; i < 3; ++i) {  // three right answers, moving on after each
                ChallengeOverlay* overlay = host.screen->challengeOverlay();
                QVERIFY(overlay && overlay->isVisible());
                QCOMPARE(overlay->remaining(), 10);
                advance(2);
                QTest::keyClick(host.screen, Qt::Key_2);
                QTest::qWait(30);
                QVERIFY(!host.screen->challengeOverlay());  // answered: no countdown
                advance(12);
                QVERIFY(host.moves.isEmpty() || host.moves.size() == i);  // the answered question never times out
                QTest::keyClick(host.screen, Qt::Key_Right);
                QTest::qWait(30);
            }
            ChallengeOverlay* overlay = host.screen->challengeOverlay();
            QCOMPARE(host.screen->state().streak(), 3);
            QCOMPARE(overlay->streakText(), QStringLiteral("🔥 3"));
            advance(4);
            QVERIFY(world.shot(QStringLiteral("attempt_challenge_light")));
            QVERIFY(!overlay->isUrgent());
            advance(1);
            QVERIFY(overlay->isUrgent());  // 5 left
            QCOMPARE(overlay->ringValue(), 0.5);
            advance(5);
            QCOMPARE(host.moves, (QList<int>{1, 2, 3, 4}));  // the time-out moved on, once
            QCOMPARE(host.screen->state().streak(), 0);
            QCOMPARE(host.screen->challengeOverlay()->remaining(), 10);  // the next question starts full
            QVERIFY(host.screen->challengeOverlay()->streakText().isEmpty());
        }
        Clock::setSource(nullptr);
    }

    // A wrong practice answer asks why it was missed; a right one, or any answer in a test, does not.
    void whyWrongAfterWrongPracticeAnswer_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("asked");
        QTest::newRow("practice wrong") << int(AttemptMode::practice) << int(Qt::Key_A) << true;
        QTest::newRow("practice right") << int(AttemptMode::practice) << int(Qt::Key_2) << false;
        QTest::newRow("test wrong") << int(AttemptMode::test) << int(Qt::Key_A) << false;
        QTest::newRow("custom wrong") << int(AttemptMode::custom) << int(Qt::Key_A) << true;
    }
    void whyWrongAfterWrongPracticeAnswer() {
        QFETCH(int, mode);
        QFETCH(int, key);
        QFETCH(bool, asked);
        AttemptViewsWorld world;
        FakeHost host(2, AttemptMode(mode));
        world.showPage(host.make());
        press(host.screen, key);
        QTest::qWait(120);
        WhyWrongSheet* sheet = findIn<WhyWrongSheet>(world.window());
        QCOMPARE(bool(sheet), asked);
        if (!sheet) return;
        QStringList labels;
        for (Tappable* row : sheet->rows()) labels << row->accessibleName();
        QCOMPARE(labels.size(), 6);
        QCOMPARE(labels.at(1), QStringLiteral("Knew but forgot"));
        QTest::mouseClick(sheet->skipButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !findIn<WhyWrongSheet>(world.window()); }, 3000));
        // Asked once per answer: moving on and back does not ask again.
        QTest::keyClick(host.screen, Qt::Key_Right);
        QTest::keyClick(host.screen, Qt::Key_Left);
        QTest::qWait(120);
        QVERIFY(!findIn<WhyWrongSheet>(world.window()));
    }

    // Once a practice question is answered: the annotate tile toggles annotating (label and icon
    // follow), the More tile carries the bookmark dot and opens the question tools; choosing
    // "Bookmark" there goes to the host, after which the dot shows.
    void moreSheetAndAnnotateTile() {
        AttemptViewsWorld world;
        FakeHost host(2);
        world.showPage(host.make());
        QVERIFY(!host.screen->fabRow());
        press(host.screen, Qt::Key_2);
        QVERIFY(host.screen->fabRow() && host.screen->fabRow()->isVisible());
        AttemptFabTile* annotate = host.screen->annotateTile();
        QTest::mouseClick(annotate, Qt::LeftButton);
        QVERIFY(host.screen->state().annotating());
        QCOMPARE(annotate->accessibleName(), QStringLiteral("Stop annotating"));
        QVERIFY(annotate->highlighted());
        QVERIFY(!host.screen->moreTile()->showsDot());
        QTest::mouseClick(host.screen->moreTile(), Qt::LeftButton);
        QuestionToolsSheet* sheet = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (sheet = findIn<QuestionToolsSheet>(world.window())) != nullptr; }, 3000));
        QCOMPARE(sheet->labels(), (QStringList{"Bookmark", "Add to Error Book", "Ask faculty", "Report an issue", "Listen", "Discuss",
                                               "Copy question", "Share"}));
        QTest::mouseClick(sheet->rows().at(0), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !host.bookmarks.isEmpty(); }, 3000));
        QCOMPARE(host.bookmarks.first(), std::make_pair(0, true));
        QVERIFY(host.screen->moreTile()->showsDot());
        // A test question has no tiles: its answering form stays.
        FakeHost test(2, AttemptMode::test);
        world.showPage(test.make());
        press(test.screen, Qt::Key_2);
        QVERIFY(!test.screen->fabRow());
    }

    // Annotate mode on an answered question: one floating dock over the screen, led by the
    // explanation's ink layer, drives the stem and options layers; ending the mode removes it.
    void annotateLeadsWithTheExplanationInk_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("one column") << 800;
        QTest::newRow("side by side") << 1100;
    }
    void annotateLeadsWithTheExplanationInk() {
        QFETCH(int, width);
        AttemptViewsWorld world;
        world.signIn();
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/solution-annotation")).path();
        world.net().on("GET", path, testing_support::FakeTransport::Answer::json(200, R"({"success":true})"));
        world.net().on("PUT", path, testing_support::FakeTransport::Answer::json(200, R"({"success":true})"));
        auto owner = std::make_unique<QObject>();
        world.scope()->provideInstance<solution_annotation::AnnotationService>(
            QStringLiteral("SolutionAnnotationService"), new solution_annotation::AnnotationService(PlatformHttp(), {}, owner.get()));
        FakeHost host(2);
        world.showPage(host.make());
        host.screen->window()->resize(width, 760);
        QTest::qWait(60);
        press(host.screen, Qt::Key_2);
        QTest::mouseClick(host.screen->annotateTile(), Qt::LeftButton);
        InkAnnotationDock* tools = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (tools = host.screen->findChild<InkAnnotationDock*>()) != nullptr; }, 3000));
        const QList<InkAnnotationLayer*> layers = tools->driven();
        QStringList surfaces;
        for (InkAnnotationLayer* l : layers) surfaces << l->address().surface;
        QCOMPARE(surfaces, (QStringList{"explanation", "question_stem", "options"}));
        QVERIFY(layers.first()->drawingEnabled());
        QCOMPARE(host.screen->findChildren<InkAnnotationDock*>().size(), 1);
        QTest::mouseClick(host.screen->annotateTile(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return host.screen->findChildren<InkAnnotationDock*>().isEmpty(); }, 3000));
    }

    // The More sheet's "Add to Error Book": enrolled, already queued, and a failed call each say so.
    void errorBookEnrolment_data() {
        QTest::addColumn<int>("status");  // 0: the request fails
        QTest::addColumn<QString>("message");
        QTest::newRow("enrolled") << 201 << "Added to Error Book";
        QTest::newRow("already queued") << 409 << "Already in queue";
        QTest::newRow("server error") << 503 << "Could not enrol — try again";
        QTest::newRow("failed") << 0 << "Could not enrol — try again";
    }
    void errorBookEnrolment() {
        QFETCH(int, status);
        QFETCH(QString, message);
        AttemptViewsWorld world;
        world.signIn();
        auto* api = new QuestionActionsApi(&world.net());
        world.scope()->provideInstance<QuestionActionsApi>(QStringLiteral("QuestionActionsApi"), api);
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/review-queue/enroll")).path();
        world.net().on("POST", path, status ? testing_support::FakeTransport::Answer::json(status, "{}")
                                            : testing_support::FakeTransport::Answer::fail(testing_support::FakeTransport::Fault::Connection));
        FakeHost host(2);
        world.showPage(host.make());
        press(host.screen, Qt::Key_2);
        host.screen->openMore();
        QuestionToolsSheet* sheet = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (sheet = findIn<QuestionToolsSheet>(world.window())) != nullptr; }, 3000));
        QTest::mouseClick(sheet->rows().at(1), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] {
            auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(host.screen));
            return bar && bar->message() == message;
        }, 4000));
        QCOMPARE(world.net().count("POST", path), 1);
    }

    // Five paused attempts: the student is told the limit, and the screen leaves after "Back".
    void pauseLimitIsTold() {
        AttemptViewsWorld world;
        for (int i = 0; i < 5; ++i)
            world.store(AttemptViewsWorld::session(QStringLiteral("paused-%1").arg(i), McqSessionType::practice,
                                                   QStringLiteral("Paused %1").arg(i)));
        FakeHost host(2, AttemptMode::test);
        world.showPage(new QWidget);  // the page the attempt was opened from
        world.showPage(host.make());
        QCOMPARE(host.screen->record()->state(), AttemptSessionRecord::State::refused);
        ExitConfirmDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = findIn<ExitConfirmDialog>(world.window())) != nullptr; }, 3000));
        bool named = false;
        for (KitText* t : dialog->findChildren<KitText*>())
            named = named || t->text().contains(QStringLiteral("You already have 5 paused exams — the maximum is 5"));
        QVERIFY(named);
        QPointer<SharedAttemptScreen> screen(host.screen);
        emit dialog->decided(false);
        QVERIFY(QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 3000));
    }
};

REGISTER_TEST(SharedAttemptScreenTest);
#include "shared_attempt_screen_test.moc"
