#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <QWindow>
#include <QUrl>

#include "app/helpers/clock.h"
#include <memory>

#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/widgets/attempt/attempt_prev_next_fab.h"
#include "app/modules/shared_attempt/view/attempt_review_views.h"
#include "app/modules/shared_attempt/view/attempt_fab_tile.h"
#include "app/modules/shared_attempt/view/attempt_highlight_chip_slot.h"
#include "app/widgets/insight_cards/highlight_entry_chip.h"
#include "app/modules/shared_attempt/view/attempt_tour.h"
#include "app/modules/shared_attempt/view/challenge_overlay.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/modules/shared_attempt/view/why_wrong_sheet.h"
#include "app/widgets/attempt/draggable_fab_row.h"
#include "app/modules/solutions/view/question_tools_sheet.h"
#include "app/modules/solutions/view/options_card.h"
#include "app/modules/solutions/view/result_strip.h"
#include "app/modules/solutions/view/explanation_card.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/widgets/discuss_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/modules/shared_attempt/view/attempt_timer_chips.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "app/shell/overlays.h"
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
#include "tests/support/await_task.h"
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
QList<T*> allVisible(QWidget* root) {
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
    // Option texts come HTML-escaped like the stems and read as the stems do: "&lt;" is "<",
    // while an escaped entity stays as written.
    void optionTextReadsItsEntities() {
        AttemptViewsWorld world;
        auto* card = new AttemptOptionCard(AttemptOption{QStringLiteral("A"), QStringLiteral("Valve area &lt;1.5 cm², gradient &gt;20 mmHg &amp;lt;"), {}, {}},
                                           false, ContentEnv{}, {});
        world.showPage(card);
        QStringList shown;
        for (KitText* t : card->findChildren<KitText*>()) shown << t->text();
        QCOMPARE(shown, QStringList{QStringLiteral("Valve area <1.5 cm², gradient >20 mmHg &lt;")});
        QCOMPARE(card->accessibleName(), QStringLiteral("Option A: Valve area <1.5 cm², gradient >20 mmHg &lt;"));
    }
    // Practice: the first answer is final, the review form replaces the options and the
    // floating controls appear; a second choice by mouse or key calls nothing.
    void practiceFirstAnswerIsFinal() {
        AttemptViewsWorld world;
        FakeHost host;
        world.showPage(host.make());
        QCOMPARE(allVisible<AttemptOptionCard>(host.screen).size(), 4);
        QTest::mouseClick(allVisible<AttemptOptionCard>(host.screen).at(2), Qt::LeftButton);
        QTest::qWait(30);
        QCOMPARE(host.answers.size(), 1);
        QCOMPARE(std::get<1>(host.answers.first()), QStringLiteral("C"));
        QVERIFY(allVisible<AttemptOptionCard>(host.screen).isEmpty());
        QVERIFY(findIn<OptionsCard>(host.screen));
        QCOMPARE(findIn<ResultStrip>(host.screen)->pillTexts().value(0), QStringLiteral("You got this wrong"));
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
        const QList<AttemptOptionCard*> cards = allVisible<AttemptOptionCard>(host.screen);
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

    // The shortcuts help's "MCQ Attempt" rows say what the keys do on this screen: each listed
    // key, pressed on a five-option question, has the effect its label names, and no row is
    // left unchecked (a row promising an effect nobody checks here fails).
    void helpRowsDoWhatTheySay_data() {
        QTest::addColumn<QString>("caps");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");
        QTest::newRow("digits") << "1 / 2 / 3 / 4" << "Pick option A / B / C / D" << int(Qt::Key_2) << "answer B";
        QTest::newRow("letters") << "A / C / D / E" << "Pick an option by its letter" << int(Qt::Key_E) << "answer E";
        QTest::newRow("space") << "Space" << "Next question" << int(Qt::Key_Space) << "move 1";
        QTest::newRow("arrows") << QStringLiteral("\u2190 / \u2192") << "Previous / Next question" << int(Qt::Key_Right) << "move 1";
        QTest::newRow("mark") << "M" << "Mark for review" << int(Qt::Key_M) << "mark 0";
        QTest::newRow("bookmark") << "B" << "Bookmark question" << int(Qt::Key_B) << "bookmark 0";
    }
    void helpRowsDoWhatTheySay() {
        QFETCH(QString, caps);
        QFETCH(QString, label);
        QFETCH(int, key);
        QFETCH(QString, effect);
        QMap<QString, QString> rows;
        for (const DesktopShortcut& s : kDesktopShortcuts())
            if (s.section == QLatin1String("MCQ Attempt")) rows.insert(s.keys, s.label);
        QCOMPARE(rows.value(caps), label);
        // The rows of the table above, and no other.
        QStringList checked{"1 / 2 / 3 / 4", "A / C / D / E", "Space", QStringLiteral("\u2190 / \u2192"), "M", "B"};
        checked.sort();
        QCOMPARE(rows.keys(), checked);
        AttemptViewsWorld world;
        FakeHost host(3, AttemptMode::test);
        host.hasMarks = true;
        for (AttemptQuestion& q : host.questions) q.options << AttemptOption{QStringLiteral("E"), QStringLiteral("Drug E"), {}, 0.0};
        world.showPage(host.make());
        press(host.screen, key);
        QStringList seen;
        for (const auto& [i, k, ms] : host.answers) seen << QStringLiteral("answer ") + k;
        for (int i : host.moves) seen << QStringLiteral("move %1").arg(i);
        for (const auto& [i, on] : host.bookmarks) seen << QStringLiteral("bookmark %1").arg(i);
        if (host.questions[0].markedForReview) seen << QStringLiteral("mark 0");
        QCOMPARE(seen.join(QLatin1Char(',')), effect);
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
        QTest::mouseClick(allVisible<AttemptOptionCard>(host.screen).at(3), Qt::LeftButton);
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
        // The dialog opens with the keys on "Keep answering": Enter keeps the student answering.
        for (bool submit : {false, true}) {
            QTest::mouseClick(findIn<AttemptBottomBar>(host.screen)->prevNext()->forward(), Qt::LeftButton);
            SubmitConfirmDialog* dialog = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (dialog = findIn<SubmitConfirmDialog>(world.window())) != nullptr; }, 3000));
            if (!submit) {
                QVERIFY(QTest::qWaitFor([&] { return dialog->isAncestorOf(QApplication::focusWidget()); }, 2000));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                emit dialog->decided(submit);
            }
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
        QCOMPARE(allVisible<MarkGuessButton>(host.screen).size(), 2);
        press(host.screen, Qt::Key_M);
        press(host.screen, Qt::Key_G);
        QVERIFY(host.questions[0].markedForReview && host.questions[0].isGuess);
        QCOMPARE(findIn<AttemptProgressSummary>(host.screen)->chipTexts().at(1), QStringLiteral("1 Marked"));
        FakeHost practice(2);
        practice.hasMarks = true;
        world.showPage(practice.make());
        QVERIFY(allVisible<MarkGuessButton>(practice.screen).isEmpty());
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
        QList<AttemptPrevNextFab*> fabs = allVisible<AttemptPrevNextFab>(host.screen);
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

    // The challenge's count stands still while a question stands over the attempt (leaving or
    // pausing it, asked by keys) or a guided tour runs, and goes on from where it stood when the
    // student stays: the question does not time out under the question.
    void challengeCountdownStandsStillUnderAQuestion_data() {
        QTest::addColumn<QString>("cover");
        QTest::newRow("Exit attempt?") << QStringLiteral("exit");
        QTest::newRow("Pause attempt?") << QStringLiteral("pause");
        QTest::newRow("a guided tour") << QStringLiteral("tour");
    }
    void challengeCountdownStandsStillUnderAQuestion() {
        QFETCH(QString, cover);
        VirtualClock clock;
        Clock::setSource(&clock);
        {
            AttemptViewsWorld world;
            FakeHost host(3);
            host.challenge = true;
            world.showPage(host.make());
            auto advance = [&](int s) {
                for (int i = 0; i < s; ++i) clock.advance(1000);
                QTest::qWait(20);
            };
            ChallengeOverlay* overlay = host.screen->challengeOverlay();
            QVERIFY(overlay && overlay->isVisible());
            advance(2);
            QCOMPARE(overlay->remaining(), 8);
            if (cover == QLatin1String("tour")) {
                TourHost::of(host.screen)->registerTarget(QStringLiteral("attempt.x"), host.screen, QStringLiteral("Here"), QStringLiteral("The question."));
                TourHost::of(host.screen)->start({QStringLiteral("attempt.x")});
                QVERIFY(TourHost::runningIn(host.screen));
            } else {
                if (cover == QLatin1String("exit")) {
                    QTest::keyClick(host.screen, Qt::Key_Escape);
                } else {
                    SaveAndExitPill* pill = findIn<SaveAndExitPill>(host.screen);
                    QVERIFY(pill);
                    pill->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(pill, Qt::Key_Return);
                }
                QVERIFY(QTest::qWaitFor([&] { return findIn<ExitConfirmDialog>(world.window()) != nullptr; }, 3000));
            }
            advance(15);  // longer than the whole count
            QCOMPARE(overlay->remaining(), 8);
            QVERIFY(host.moves.isEmpty());
            if (cover == QLatin1String("tour")) {
                TourHost::of(host.screen)->skip();
            } else {
                QWidget* focus = nullptr;
                QVERIFY(QTest::qWaitFor([&] { return (focus = QApplication::focusWidget()) && findIn<ExitConfirmDialog>(world.window())->isAncestorOf(focus); }, 3000));
                QTest::keyClick(focus, Qt::Key_Escape);  // stays
                QVERIFY(QTest::qWaitFor([&] { return Overlays::openCount(host.screen) == 0; }, 3000));
            }
            QVERIFY(host.screen->isVisible());
            advance(1);
            QCOMPARE(overlay->remaining(), 7);
            advance(7);
            QCOMPARE(host.moves, QList<int>{1});  // timed out at last, once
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

    // The six reasons in their order, each with the code the server receives; a tapped row
    // closes the sheet with its code and tags the question once; an empty id shows nothing.
    void whyWrongReasons_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("didnt_know") << 0 << "didnt_know" << "Didn't know the fact";
        QTest::newRow("forgot") << 1 << "forgot" << "Knew but forgot";
        QTest::newRow("misread") << 2 << "misread" << "Misread the question";
        QTest::newRow("confused") << 3 << "confused" << "Confused between options";
        QTest::newRow("rushed") << 4 << "rushed" << "Silly mistake / rushed";
        QTest::newRow("guessed") << 5 << "guessed" << "Guessed wrong";
    }
    void whyWrongReasons() {
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(WhyWrongSheet::reasons().size(), 6);
        QCOMPARE(WhyWrongSheet::reasons().at(row).code, code);
        QCOMPARE(WhyWrongSheet::reasons().at(row).label, label);
        AttemptViewsWorld world;
        world.signIn();
        const QString tag = QStringLiteral("/student/error-book/tag-reason");
        world.net().on("POST", ServiceRoots::apiRoot() + tag, testing_support::FakeTransport::Answer::json(200, R"({"success":true})"));
        auto* page = new QWidget;
        world.showPage(page);
        QuestionActionsApi api;
        std::optional<QString> chosen;
        bool done = false;
        auto run = [](QWidget* at, QuestionActionsApi* a, std::optional<QString>* out, bool* finished) -> QCoro::Task<void> {
            auto shown = WhyWrongSheet::show(at, QStringLiteral("q-9"), a);
            *out = co_await std::move(shown);
            *finished = true;
        };
        auto task = run(page, &api, &chosen, &done);
        WhyWrongSheet* sheet = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (sheet = findIn<WhyWrongSheet>(world.window())) != nullptr; }, 3000));
        QCOMPARE(sheet->rows().at(row)->accessibleName(), label);
        QTest::mouseClick(sheet->rows().at(row), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return done; }, 3000));
        QCOMPARE(chosen.value_or(QString()), code);
        QVERIFY(QTest::qWaitFor([&] { return world.net().requests.size() == 1; }, 3000));
        QVERIFY(Json::parse(world.net().requests.at(0).body.toStdString()) == (Json{{"question_id", "q-9"}, {"reason", code.toStdString()}}));
        // No question, no sheet.
        bool emptyDone = false;
        std::optional<QString> none;
        auto empty = [](QWidget* at, std::optional<QString>* out, bool* finished) -> QCoro::Task<void> {
            auto shown = WhyWrongSheet::show(at, QString(), nullptr);
            *out = co_await std::move(shown);
            *finished = true;
        };
        auto emptyTask = empty(page, &none, &emptyDone);
        QVERIFY(emptyDone && !none);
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
        // B after the answer toggles it too, and the dot on the More tile, which stays on
        // screen, follows each press.
        for (bool on : {false, true}) {
            press(host.screen, Qt::Key_B);
            QVERIFY(QTest::qWaitFor([&] { return host.bookmarks.last() == std::make_pair(0, on); }, 3000));
            QVERIFY(host.screen->moreTile() && host.screen->moreTile()->isVisible());
            QCOMPARE(host.screen->moreTile()->showsDot(), on);
        }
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

    // The pill at the head of an answered question's explanation starts and ends drawing, in one
    // column and side by side; it follows the floating tile too, so it always names what a tap does.
    void highlightChipDrivesAnnotateMode_data() { annotateLeadsWithTheExplanationInk_data(); }
    void highlightChipDrivesAnnotateMode() {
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
        QVERIFY2(!host.screen->findChild<AttemptHighlightChipSlot*>(), "a question still to answer has nothing to draw on");
        press(host.screen, Qt::Key_2);
        auto chip = [&] {
            auto* slot = host.screen->findChild<AttemptHighlightChipSlot*>();
            return slot ? slot->chip() : nullptr;
        };
        QVERIFY(chip() && chip()->isVisible());
        QCOMPARE(chip()->label(), QStringLiteral("Highlight / annotate"));
        QTest::mouseClick(chip(), Qt::LeftButton);
        QVERIFY(host.screen->state().annotating());
        QVERIFY(QTest::qWaitFor([&] { return host.screen->findChild<InkAnnotationDock*>() != nullptr; }, 3000));
        QVERIFY(chip()->active());
        QCOMPARE(chip()->label(), QStringLiteral("Drawing — tap to stop"));
        QVERIFY(world.shot(QStringLiteral("shared_attempt_drawing_%1").arg(width)));
        QTest::mouseClick(host.screen->annotateTile(), Qt::LeftButton);
        QVERIFY(!host.screen->state().annotating());
        QCOMPARE(chip()->label(), QStringLiteral("Highlight / annotate"));
        QTest::mouseClick(chip(), Qt::LeftButton);
        QTest::mouseClick(chip(), Qt::LeftButton);
        QVERIFY(!host.screen->state().annotating());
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
            for (BottomToastOverlayContainer* t : BottomToast::visibleToasts(host.screen))
                if (t->message() == message) return true;
            return false;
        }, 4000));
        QCOMPARE(world.net().count("POST", path), 1);
    }

    // The app-wide shortcut keys: each action is taken only where it can act, and left to other
    // screens otherwise (so the bus can offer it elsewhere).
    void shortcutBus_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("marks");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("effect");
        const auto a = [](ShortcutAction x) { return int(x); };
        QTest::newRow("pick A") << a(ShortcutAction::pickA) << 0 << 4 << false << true << "answer A";
        QTest::newRow("pick B") << a(ShortcutAction::pickB) << 0 << 4 << false << true << "answer B";
        QTest::newRow("pick C") << a(ShortcutAction::pickC) << 0 << 4 << false << true << "answer C";
        QTest::newRow("pick D of four") << a(ShortcutAction::pickD) << 0 << 4 << false << true << "answer D";
        QTest::newRow("pick D of three") << a(ShortcutAction::pickD) << 0 << 3 << false << false << "";
        QTest::newRow("submit and next") << a(ShortcutAction::submitNext) << 0 << 4 << false << true << "move 1";
        QTest::newRow("submit and next on the last") << a(ShortcutAction::submitNext) << 2 << 4 << false << false << "";
        QTest::newRow("next") << a(ShortcutAction::next) << 1 << 4 << false << true << "move 2";
        QTest::newRow("next on the last") << a(ShortcutAction::next) << 2 << 4 << false << false << "";
        QTest::newRow("previous") << a(ShortcutAction::previous) << 1 << 4 << false << true << "move 0";
        QTest::newRow("previous on the first") << a(ShortcutAction::previous) << 0 << 4 << false << false << "";
        QTest::newRow("mark with its hook") << a(ShortcutAction::markForReview) << 0 << 4 << true << true << "mark 0";
        QTest::newRow("mark without a hook") << a(ShortcutAction::markForReview) << 0 << 4 << false << false << "";
        QTest::newRow("explanation of an unanswered question") << a(ShortcutAction::showExplanation) << 0 << 4 << false << false << "";
        QTest::newRow("another screen's action") << a(ShortcutAction::goHome) << 0 << 4 << false << false << "";
    }
    void shortcutBus() {
        QFETCH(int, action);
        QFETCH(int, index);
        QFETCH(int, options);
        QFETCH(bool, marks);
        QFETCH(bool, handled);
        QFETCH(QString, effect);
        AttemptViewsWorld world;
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        FakeHost host(3, AttemptMode::test);
        host.index = index;
        host.hasMarks = marks;
        for (AttemptQuestion& q : host.questions) q.options = q.options.mid(0, options);
        world.showPage(host.make());
        QCOMPARE(bus->handlerCount(), 1);
        QCOMPARE(bus->dispatch(ShortcutAction(action)), handled);
        QStringList seen;
        for (const auto& [i, key, ms] : host.answers) seen << QStringLiteral("answer ") + key;
        for (int i : host.moves) seen << QStringLiteral("move %1").arg(i);
        if (host.questions[index].markedForReview) seen << QStringLiteral("mark %1").arg(index);
        QCOMPARE(seen.join(QLatin1Char(',')), effect);
        // A screen no longer shown takes nothing; a closed one is off the bus.
        host.screen->hide();
        QVERIFY(!bus->dispatch(ShortcutAction::pickA));
        delete host.screen;
        QCOMPARE(bus->handlerCount(), 0);
    }

    // "Show explanation" on an answered question of the wide layout brings the explanation pane's
    // card into view; in one column the action is left to others.
    void showExplanationShortcut_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("handled");
        QTest::newRow("side by side") << 1100 << true;
        QTest::newRow("one column") << 800 << false;
    }
    void showExplanationShortcut() {
        QFETCH(int, width);
        QFETCH(bool, handled);
        AttemptViewsWorld world;
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        world.window()->resize(width, 600);
        FakeHost host(2);
        world.showPage(host.make());
        QTest::qWait(30);
        press(host.screen, Qt::Key_2);
        QCOMPARE(bus->dispatch(ShortcutAction::showExplanation), handled);
    }

    // A fling over the question moves by one: towards the left to the next question, towards the
    // right to the previous one; a slow drag or one past either end calls nothing.
    void swipe_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QList<int>>("moves");
        QTest::newRow("fast left") << 0 << -120 << 100 << QList<int>{1};
        QTest::newRow("fast right") << 1 << 120 << 100 << QList<int>{0};
        QTest::newRow("just fast enough (300 px/s)") << 0 << -30 << 100 << QList<int>{1};
        QTest::newRow("just too slow") << 0 << -29 << 100 << QList<int>{};
        QTest::newRow("slow drag") << 0 << -120 << 1000 << QList<int>{};
        QTest::newRow("right on the first") << 0 << 120 << 100 << QList<int>{};
        QTest::newRow("left on the last") << 2 << -120 << 100 << QList<int>{};
        QTest::newRow("fast left over an option") << 0 << -120 << 100 << QList<int>{1};
        QTest::newRow("slow drag over an option") << 0 << -120 << 1000 << QList<int>{};
    }
    void swipe() {
        QFETCH(int, index);
        QFETCH(int, dx);
        QFETCH(int, ms);
        QFETCH(QList<int>, moves);
        AttemptViewsWorld world;
        world.window()->resize(800, 700);
        FakeHost host(3, AttemptMode::test);
        host.index = index;
        world.showPage(host.make());
        QTest::qWait(30);
        VirtualClock clock;
        Clock::setSource(&clock);
        const std::shared_ptr<void> restore(nullptr, [](void*) { Clock::setSource(nullptr); });
        const bool onOption = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("option"));
        QWidget* over = onOption ? static_cast<QWidget*>(allVisible<AttemptOptionCard>(host.screen).value(0))
                                 : static_cast<QWidget*>(findIn<AttemptQuestionHeader>(host.screen));
        QVERIFY(over);
        const QPoint start(over->width() / 2, over->height() / 2);
        QTest::mousePress(over, Qt::LeftButton, {}, start);
        // The speed counts over the end of the drag: the slow start is left out.
        clock.suspendFor(400);
        QTest::mouseMove(over, start + QPoint(dx / 2, 2));
        clock.suspendFor(ms / 2);
        QTest::mouseMove(over, start + QPoint(dx * 3 / 4, 3));
        clock.suspendFor(ms - ms / 2);
        QTest::mouseRelease(over, Qt::LeftButton, {}, start + QPoint(dx / 2 + dx, 4));
        QTest::qWait(20);
        QCOMPARE(host.moves, moves);
        // A fling moves; only a drag that stays on the card and is slow is still a tap.
        if (onOption) QCOMPARE(host.answers.size(), moves.isEmpty() ? 1 : 0);
    }

    // Per-question data of a mock lives with the master questions; every other mode with the
    // questions.
    void collectionByMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("collection");
        QTest::newRow("practice") << int(AttemptMode::practice) << "question";
        QTest::newRow("test") << int(AttemptMode::test) << "question";
        QTest::newRow("mock") << int(AttemptMode::mock) << "masterquestion";
        QTest::newRow("custom") << int(AttemptMode::custom) << "question";
        QTest::newRow("section") << int(AttemptMode::section) << "question";
    }
    void collectionByMode() {
        QFETCH(int, mode);
        QFETCH(QString, collection);
        FakeHost host(1, AttemptMode(mode));
        std::unique_ptr<SharedAttemptScreen> screen(host.make());
        QCOMPARE(screen->collection(), collection);
    }

    // The review form of an answered practice question: the options card, the result pills and
    // the question's Discuss pill at the left.
    void reviewFormHasTheDiscussPill() {
        AttemptViewsWorld world;
        FakeHost host(2);
        world.showPage(host.make());
        QVERIFY(!findIn<DiscussButton>(host.screen));
        press(host.screen, Qt::Key_2);
        DiscussButton* pill = findIn<DiscussButton>(host.screen);
        QVERIFY(pill);
        QCOMPARE(pill->questionId(), QStringLiteral("q1"));
        QVERIFY(pill->x() < pill->parentWidget()->width() / 4);
        QCOMPARE(findIn<ResultStrip>(host.screen)->pillTexts().value(0), QStringLiteral("You got this correct"));
        QCOMPARE(findIn<OptionsCard>(host.screen)->rows().size(), 4);
    }

    // The tour's offer asks nothing first: a click on the exit pill beside it (on the backdrop
    // over the pill) closes the offer and opens the pause confirmation at once, in both themes.
    void exitPillActsBesideTheTourOffer_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void exitPillActsBesideTheTourOffer() {
        QFETCH(bool, dark);
        AttemptViewsWorld world(dark);
        WalkthroughService::instance().clearOne(QStringLiteral("mcq_attempt"));
        FakeHost host(2, AttemptMode::practice);
        world.showPage(host.make());
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (prompt = findIn<TutorialPromptDialog>(world.window())) != nullptr && prompt->isVisible(); },
                                AttemptTour::kOfferDelayMs + 1500));
        QWidget* layer = prompt;
        while (layer && !layer->inherits("OverlayLayer")) layer = layer->parentWidget();
        QVERIFY(layer);
        SaveAndExitPill* pill = findIn<SaveAndExitPill>(host.screen);
        QVERIFY(pill);
        QVERIFY(world.shot(dark ? QStringLiteral("attempt_tour_offer_dark") : QStringLiteral("attempt_tour_offer_light")));
        QTest::mouseClick(layer, Qt::LeftButton, {}, layer->mapFromGlobal(pill->mapToGlobal(pill->rect().center())));
        ExitConfirmDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = findIn<ExitConfirmDialog>(world.window())) != nullptr && dialog->isVisible(); }, 3000));
        QVERIFY(QTest::qWaitFor([&] {
            for (TutorialPromptDialog* offer : world.window()->findChildren<TutorialPromptDialog*>())
                if (offer->isVisible()) return false;
            return true;
        }, 3000));
        QStringList texts;
        for (KitText* t : dialog->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(QStringLiteral("Pause attempt?")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(world.shot(dark ? QStringLiteral("attempt_pause_over_offer_dark") : QStringLiteral("attempt_pause_over_offer_light")));
    }

    // A second after the screen opens, before the student starts on it, they are offered the
    // tour of their mode once; "Yes" walks the stem, the first option and the bottom bar, and
    // records the tour as seen. The question is never put over work under way: not once a
    // question is answered, and not under a countdown (an exam runs); nothing is recorded then.
    void tourOffer_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("state");
        QTest::newRow("practice, at its start") << int(AttemptMode::practice) << "mcq_attempt" << "Tour the MCQ attempt screen?" << "start";
        QTest::newRow("test") << int(AttemptMode::test) << "mcq_attempt" << "Tour the MCQ attempt screen?" << "start";
        QTest::newRow("mock") << int(AttemptMode::mock) << "mock_attempt" << "Tour the Mock attempt screen?" << "start";
        QTest::newRow("custom") << int(AttemptMode::custom) << "mcq_attempt" << "Tour the MCQ attempt screen?" << "start";
        QTest::newRow("section") << int(AttemptMode::section) << "mcq_attempt" << "Tour the MCQ attempt screen?" << "start";
        QTest::newRow("practice, a question answered") << int(AttemptMode::practice) << "mcq_attempt" << "" << "answered";
        QTest::newRow("timed test") << int(AttemptMode::test) << "mcq_attempt" << "" << "countdown";
        QTest::newRow("timed mock") << int(AttemptMode::mock) << "mock_attempt" << "" << "countdown";
    }
    void tourOffer() {
        QFETCH(int, mode);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, state);
        AttemptViewsWorld world;
        WalkthroughService::instance().clearOne(id);
        FakeHost host(2, AttemptMode(mode));
        world.showPage(host.make());
        if (state == QLatin1String("countdown")) host.screen->setClock(600, std::nullopt);
        // Not at once: the student first sees the question.
        QTest::qWait(300);
        QVERIFY(!findIn<TutorialPromptDialog>(world.window()));
        if (state == QLatin1String("answered")) {
            // The right answer (B), within the second: the page turns to its review.
            host.screen->setFocus();
            press(host.screen, Qt::Key_2);
            QCOMPARE(host.answers.size(), 1);
        }
        TutorialPromptDialog* prompt = nullptr;
        const bool asked = QTest::qWaitFor([&] { return (prompt = findIn<TutorialPromptDialog>(world.window())) != nullptr; },
                                           AttemptTour::kOfferDelayMs + 1500);
        if (state != QLatin1String("start")) {
            QVERIFY2(!asked, "the tour question stood over work under way");
            QVERIFY(!host.screen->clockHeld());
            QVERIFY(testing_support::awaitTask(WalkthroughService::instance().shouldShow(id)));
            QVERIFY(!WalkthroughService::instance().declinedForNow(id));
            return;
        }
        QVERIFY(asked);
        QStringList texts;
        for (KitText* t : prompt->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(title), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("Where the question, options, and the bottom action bar (mark for review, bookmark, navigate) live.")));
        QVERIFY(host.screen->clockHeld());
        // The question's own clock stands while the question and then the tour stand over it.
        const qint64 onQuestion = shared_attempt::questionElapsedMs(host.screen);
        QTest::qWait(300);
        QCOMPARE(shared_attempt::questionElapsedMs(host.screen), onQuestion);
        // The clock on the bar, where the student reads it, stands with it (a mode that shows one).
        if (PerQuestionTimerChip* chip = findIn<PerQuestionTimerChip>(host.screen)) {
            const QString shown = chip->text();
            QTest::qWait(1300);
            QCOMPARE(chip->text(), shown);
            QCOMPARE(chip->text(), attempt_timer_rules::questionText(int(onQuestion / 1000)));
        }
        prompt->choose(TutorialPromptChoice::yes);
        TourHost* tour = TourHost::of(host.screen);
        QVERIFY(QTest::qWaitFor([&] { return tour->running(); }, 3000));
        QVERIFY(host.screen->clockHeld());
        QStringList walked{tour->currentKey()};
        tour->next();
        walked << tour->currentKey();
        tour->next();
        walked << tour->currentKey();
        QCOMPARE(walked, (QStringList{"attempt.stem", "attempt.first_option", "attempt.bottom_bar"}));
        QTest::qWait(300);
        QCOMPARE(shared_attempt::questionElapsedMs(host.screen), onQuestion);
        tour->skip();
        QVERIFY(!host.screen->clockHeld());
        QTest::qWait(300);
        QVERIFY(shared_attempt::questionElapsedMs(host.screen) >= onQuestion + 250);
        QCOMPARE(Preferences::instance().getString(WalkthroughService::seenKey(id)), std::optional<QString>(QStringLiteral("1")));
        WalkthroughService::instance().markTaken(id);
    }

    // While the screen lives it is the activity offered to other devices and the storage-full
    // notice's place; closing it takes both back.
    void registrationsLastAsLongAsTheScreen() {
        AttemptViewsWorld world;
        auto* registry = new HandoffRegistry(world.scope());
        world.scope()->provideInstance<HandoffRegistry>(QStringLiteral("HandoffRegistry"), registry);
        FakeHost host(20, AttemptMode::test);
        host.index = 2;
        world.showPage(host.make());
        QVERIFY(registry->current());
        const std::optional<HandoffState> offer = registry->current()->buildHandoffState();
        QVERIFY(offer);
        QCOMPARE(offer->previewText, QStringLiteral("Pharmacology drill · Q3/20"));
        QCOMPARE(offer->data.value("question_index", -1), 2);
        QCOMPARE(offer->data.value("total_questions", -1), 20);
        QCOMPARE(world.services().sessionHealth().attachedContext(), host.screen);
        delete host.screen;
        QVERIFY(!registry->current());
        QVERIFY(!world.services().sessionHealth().attachedContext());
    }

    // Back in front the annotations are fetched afresh; on the way to the background the pending
    // ones are saved at once, not after the editing pause.
    void lifecycleAndAnnotations() {
        AttemptViewsWorld world;
        world.signIn();
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/solution-annotation")).path();
        world.net().on("GET", path, testing_support::FakeTransport::Answer::json(200, R"({"success":true})"));
        world.net().on("PUT", path, testing_support::FakeTransport::Answer::json(200, R"({"success":true})"));
        auto owner = std::make_unique<QObject>();
        auto* annotations = new solution_annotation::AnnotationService(PlatformHttp(), {}, owner.get());
        world.scope()->provideInstance<solution_annotation::AnnotationService>(QStringLiteral("SolutionAnnotationService"), annotations);
        FakeHost host(2);
        world.showPage(host.make());
        annotations->mutateAndSave(QStringLiteral("question"), [](solution_annotation::AnnotationBundle&) {}, QStringLiteral("q1"),
                                   QStringLiteral("explanation"));
        QVERIFY(annotations->cached(QStringLiteral("question"), QStringLiteral("q1"), QStringLiteral("explanation")));
        world.services().lifecycle().report(AppLifecycleState::paused);
        QVERIFY(QTest::qWaitFor([&] { return world.net().count("PUT", path) == 1; }, 500));
        world.services().lifecycle().report(AppLifecycleState::resumed);
        QVERIFY(!annotations->cached(QStringLiteral("question"), QStringLiteral("q1"), QStringLiteral("explanation")));
    }

    // The app bar's clocks: an untimed practice question counts its own time until it is
    // answered, from 00:00 on each question; a timed attempt shows one unlabelled countdown.
    void appBarClocks() {
        AttemptViewsWorld world;
        FakeHost host(3);
        // The second question's own estimated time, which its tag shows: its clock counts to it.
        host.questions[1].estimatedTimeSeconds = 90;
        world.showPage(host.make());
        PerQuestionTimerChip* chip = findIn<PerQuestionTimerChip>(host.screen);
        QVERIFY(chip);
        QCOMPARE(chip->questionIndex(), 0);
        QCOMPARE(chip->targetSeconds(), 45);
        QVERIFY(!findIn<AttemptTimerChip>(host.screen));
        press(host.screen, Qt::Key_Right);
        chip = findIn<PerQuestionTimerChip>(host.screen);
        QVERIFY(chip);
        QCOMPARE(chip->questionIndex(), 1);
        QCOMPARE(chip->text(), QStringLiteral("00:00"));
        QCOMPARE(chip->targetSeconds(), 90);
        press(host.screen, Qt::Key_2);
        QVERIFY(!findIn<PerQuestionTimerChip>(host.screen));
        FakeHost timed(3, AttemptMode::test);
        world.showPage(timed.make());
        timed.screen->setClock(299, std::nullopt);
        QTest::qWait(20);
        const QList<AttemptTimerChip*> chips = allVisible<AttemptTimerChip>(timed.screen);
        QCOMPARE(chips.size(), 1);
        QCOMPARE(chips.first()->label(), QString());
        QCOMPARE(chips.first()->text(), QStringLiteral("04:59"));
        QVERIFY(!findIn<PerQuestionTimerChip>(timed.screen));
    }

    // The practice player before and after an answer, light and dark, at the two window sizes.
    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light 1280") << false << QSize(1280, 720);
        QTest::newRow("dark 1280") << true << QSize(1280, 720);
        QTest::newRow("light 800") << false << QSize(800, 600);
        QTest::newRow("dark 800") << true << QSize(800, 600);
    }
    void screenshots() {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        AttemptViewsWorld world(dark);
        world.window()->resize(size);
        FakeHost host(3);
        world.showPage(host.make());
        const QString name = QStringLiteral("shared_attempt_%1_%2").arg(dark ? "dark" : "light").arg(size.width());
        QVERIFY(world.shot(name + QStringLiteral("_question")));
        press(host.screen, Qt::Key_2);
        QVERIFY(world.shot(name + QStringLiteral("_answered")));
        FakeHost timed(3, AttemptMode::test);
        timed.hasMarks = true;
        world.showPage(timed.make());
        timed.screen->setClock(295, std::nullopt);
        QVERIFY(world.shot(name + QStringLiteral("_test")));
    }

    // Where Back, Escape and the exit pill lead: the host's own exit when it gave one; else the
    // screen asks first, and only a confirmation closes it. A paused attempt stays resumable.
    void leaving_data() {
        QTest::addColumn<QString>("via");  // "back", "escape" or "pill"
        QTest::addColumn<bool>("hostExit");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("place");  // the page the host says the student goes back to
        QTest::newRow("back, the host's exit") << "back" << true << false << "" << false << "";
        QTest::newRow("escape, the host's exit") << "escape" << true << false << "" << false << "";
        QTest::newRow("back, confirmed") << "back" << false << true << "Exit attempt?" << true << "";
        QTest::newRow("back, stayed") << "back" << false << false << "Exit attempt?" << false << "";
        QTest::newRow("escape, confirmed") << "escape" << false << true << "Exit attempt?" << true << "";
        QTest::newRow("save and exit, confirmed") << "pill" << false << true << "Pause attempt?" << true << "";
        QTest::newRow("save and exit, kept going") << "pill" << false << false << "Pause attempt?" << false << "";
        QTest::newRow("save and exit with a host's exit still asks") << "pill" << true << true << "Pause attempt?" << true << "";
        // Leaving a practice begun from the bookmarks names that page, where it is resumed.
        QTest::newRow("back from a practice of bookmarks") << "back" << false << true << "Exit attempt?" << true
                                                           << "the Practice bookmarked MCQs page";
        QTest::newRow("save and exit from a practice of bookmarks") << "pill" << false << true << "Pause attempt?" << true
                                                                    << "Bookmarks";
    }
    void leaving() {
        QFETCH(QString, via);
        QFETCH(bool, hostExit);
        QFETCH(bool, confirm);
        QFETCH(QString, title);
        QFETCH(bool, closed);
        QFETCH(QString, place);
        AttemptViewsWorld world;
        FakeHost host(2);
        int exits = 0;
        world.showPage(new QWidget);  // the page the attempt was opened from
        AttemptBundle b = host.bundle();
        b.resumePlace = place;
        if (hostExit) b.callbacks.onExit = [&exits] { ++exits; };
        host.screen = new SharedAttemptScreen(b);
        world.showPage(host.screen);
        QPointer<SharedAttemptScreen> screen(host.screen);
        if (via == QLatin1String("escape")) {
            QTest::keyClick(host.screen, Qt::Key_Escape);
        } else if (via == QLatin1String("back")) {
            AttemptIconButton* back = nullptr;
            for (AttemptIconButton* w : allVisible<AttemptIconButton>(host.screen))
                if (w->accessibleName() == QLatin1String("Back")) back = w;
            QVERIFY(back);
            QTest::mouseClick(back, Qt::LeftButton);
        } else {
            SaveAndExitPill* pill = findIn<SaveAndExitPill>(host.screen);
            QVERIFY(pill);
            QCOMPARE(pill->label(), QStringLiteral("Save & Exit"));
            QTest::mouseClick(pill, Qt::LeftButton);
        }
        if (title.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(exits, 1);
            QVERIFY(!findIn<ExitConfirmDialog>(world.window()));
            QVERIFY(screen && screen->isVisible());
            return;
        }
        ExitConfirmDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = findIn<ExitConfirmDialog>(world.window())) != nullptr; }, 3000));
        QStringList texts;
        for (KitText* t : dialog->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(title), qPrintable(texts.join(QLatin1Char('|'))));
        const QString where = QStringLiteral("You can resume this attempt from %1.").arg(place.isEmpty() ? QStringLiteral("the practice tests screen") : place);
        QVERIFY2(std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.endsWith(where); }), qPrintable(texts.join(QLatin1Char('|'))));
        // The dialog takes the keys as it opens: the staying button has the focus, so a stray
        // Enter keeps the attempt; Tab then Enter confirms, without a click first.
        QWidget* focus = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (focus = QApplication::focusWidget()) && dialog->isAncestorOf(focus); }, 3000));
        const bool pause = title == QLatin1String("Pause attempt?");
        QCOMPARE(focus->accessibleName(), pause ? QStringLiteral("Keep going") : QStringLiteral("Stay here"));
        if (confirm) {
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            QVERIFY(focus);
            QCOMPARE(focus->accessibleName(), pause ? QStringLiteral("Save & Exit") : QStringLiteral("Exit"));
        }
        QTest::keyClick(focus, Qt::Key_Return);
        if (closed) QVERIFY(QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 3000));
        else {
            QTest::qWait(100);
            QVERIFY(screen && screen->isVisible());
        }
        QCOMPARE(exits, 0);
        // Leaving never completes the record: the attempt can be resumed later.
        if (via == QLatin1String("pill") && closed) {
            bool listed = false;
            for (const McqSessionState& s : world.services().sessions().listResumable()) listed = listed || s.sessionId == QStringLiteral("ue-1");
            QVERIFY(listed);
        }
    }

    // The answered question's explanation is the solution review's card, shown when the question
    // has an explanation text or pictures (a concise line alone is not enough), in either layout.
    void explanationCard_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("images");
        QTest::addColumn<QString>("concise");
        QTest::addColumn<bool>("shown");
        QTest::newRow("text, one column") << 800 << "Because it works." << false << "" << true;
        QTest::newRow("text, side by side") << 1100 << "Because it works." << false << "" << true;
        QTest::newRow("pictures only") << 800 << "" << true << "" << true;
        QTest::newRow("concise only") << 800 << "" << false << "Short." << false;
        QTest::newRow("nothing") << 1100 << "" << false << "" << false;
    }
    void explanationCard() {
        QFETCH(int, width);
        QFETCH(QString, explanation);
        QFETCH(bool, images);
        QFETCH(QString, concise);
        QFETCH(bool, shown);
        AttemptViewsWorld world;
        world.window()->resize(width, 700);
        FakeHost host(2);
        for (AttemptQuestion& q : host.questions) {
            q.explanation = explanation;
            q.conciseExplanation = concise;
            if (images) q.explanationImages = {QStringLiteral("https://media.example/explanation.png")};
        }
        world.showPage(host.make());
        QTest::qWait(30);
        press(host.screen, Qt::Key_2);
        QCOMPARE(bool(host.screen->findChild<ExplanationCard*>()), shown);
    }

    // "Listen" on a question without an explanation says so in a snack bar.
    void listenWithoutExplanation() {
        AttemptViewsWorld world;
        FakeHost host(2);
        for (AttemptQuestion& q : host.questions) q.explanation.clear();
        world.showPage(host.make());
        press(host.screen, Qt::Key_2);
        host.screen->openMore();
        QuestionToolsSheet* sheet = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (sheet = findIn<QuestionToolsSheet>(world.window())) != nullptr; }, 3000));
        const int listen = int(sheet->labels().indexOf(QStringLiteral("Listen")));
        QVERIFY(listen >= 0);
        QTest::mouseClick(sheet->rows().at(listen), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] {
            for (BottomToastOverlayContainer* t : BottomToast::visibleToasts(host.screen))
                if (t->message() == QLatin1String("No explanation to read out yet")) return true;
            return false;
        }, 3000));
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
