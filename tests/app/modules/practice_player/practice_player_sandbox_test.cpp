#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/services/engagement/walkthrough_service.h"
#include <QApplication>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include "app/models/custom_test_report_by_category_model.h"
#include "app/modules/shared_attempt/view/why_wrong_sheet.h"
#include "app/modules/solutions/view/result_strip.h"
#include "app/services/coach/brain_service.h"
#include "app/helpers/haptics.h"
#include "app/services/practice/practice_ai_surfaces.h"
#include "app/services/practice/practice_overview_service.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/attempt_engine/store/daily_review_service.h"
#include "app/modules/attempt_engine/store/retake_service.h"
#include "app/models/test_exam_paper_list_model.h"
#include "tests/app/modules/practice_player/practice_world.h"
#include "app/widgets/smart_content/table_grid.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"
#include "tests/support/fake_channels.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "app/helpers/app_build_settings.h"
#include "app/shell/embedded_route_view.h"
#include "app/modules/shared_attempt/view/attempt_timer_chips.h"

namespace review_queue_module {
void registerModule(ModuleRegistry& registry);
}
namespace tutor_module {
void registerModule(ModuleRegistry& registry);
}

using namespace practice_world;

// The practice road end to end: a practice attempt of a seeded test in tutor mode and in test
// mode, left and opened again from its attempt id at the same question with its answers.
class PracticePlayerSandboxTest : public QObject {
    Q_OBJECT

private slots:
    // A saved answer lets the study coach compare its plan (the first check remembers the tasks).
    void answerLetsTheCoachCheckItsPlan() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        auto* coach = new BrainService(PlatformHttp(), w.owner.get());
        w.world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), coach);
        const QString attemptId = w.createAttempt();
        QVERIFY(w.open(QVariantMap{{"userexamId", attemptId}, {"isPracticeExam", true}}));
        QVERIFY(coach->lastTaskStatus().isEmpty());
        w.key(Qt::Key_2);
        QVERIFY(w.world.waitFor([&] { return !coach->lastTaskStatus().isEmpty(); }));
    }

    // A wrong pick joins the daily review's mistakes under the question's own exam, with the
    // option picked.
    void pickFeedsTheDailyReviewMistakes() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.open(QVariantMap{{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        QVERIFY(w.world.waitFor([&] { return !w.store->qutestionList().isEmpty(); }));
        const test_data::TestData first = w.store->qutestionList().first();
        const QString correct = first.correctOption.value_or(QString());
        QVERIFY(!correct.isEmpty());
        const bool correctIsFirst = first.options && !first.options->isEmpty() && first.options->first().value == correct;
        w.key(correctIsFirst ? Qt::Key_2 : Qt::Key_1);
        DailyReviewService& review = w.services->dailyReview();
        QVERIFY(w.world.waitFor([&] { return review.getPoolSizes().incorrect == 1; }));
        const ReviewQuestion mistake = review.loadPool(DailyReviewService::kIncorrectKey).first();
        QCOMPARE(mistake.id, first.sId.value_or(QString()));
        QCOMPARE(mistake.examId, first.examId);
        QCOMPARE(mistake.userPickedValue, w.store->qutestionList().first().selectedOption);
        QVERIFY(mistake.userPickedValue != std::optional<QString>(correct));
    }

    // Once an answer's batch is saved the bank's topic accuracy is stale: its cache is dropped and
    // the pages that show it are told.
    void answerRefreshesTopicAccuracy() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        auto* overview = new PracticeOverviewService(AccountHttp(), w.owner.get());
        auto* insights = new PracticeAiSurfaces(*overview, w.owner.get());
        w.world.scope()->provideInstance<PracticeAiSurfaces>(QStringLiteral("PracticeAiSurfaces"), insights);
        QVERIFY(w.open(QVariantMap{{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        const int before = overview->topicAccuracyVersion();
        QTest::qWait(50);
        QCOMPARE(overview->topicAccuracyVersion(), before);  // nothing answered yet
        w.key(Qt::Key_2);
        QVERIFY(w.world.waitFor([&] { return overview->topicAccuracyVersion() == before + 1; }));
    }

    // An answered practice question shows its solution with the action bar under it, where the
    // student reads the solution: side by side, in the solution's pane, scrolled to and clicked
    // there; in one column, under the question. Its "Ask Duzeri" opens the tutor's chat about
    // that very question of this attempt. Before an answer there is no solution, so no bar. The
    // wide case opens the player as the paper's page does ("Start Practice": the paper, its id
    // and the practice flag) in the window a student has.
    void answeredPracticeQuestionOpensTheTutor_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("fromPaperPage");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("side by side, from the paper's page") << QSize(1280, 720) << true << true;
        QTest::newRow("one column") << QSize(820, 720) << false << false;
    }
    void answeredPracticeQuestionOpensTheTutor() {
        QFETCH(QSize, window);
        QFETCH(bool, fromPaperPage);
        QFETCH(bool, sideBySide);
        PracticeWorld w(false, window);
        QVERIFY(w.world.ready());
        StartupSteps steps;
        ModuleRegistry stores(steps);
        review_queue_module::registerModule(stores);  // the bar's maker
        tutor_module::registerModule(stores);         // the tutor's chat entries; its pages stay outside
        const QString attemptId = w.createAttempt();
        QVariantMap args{{"userexamId", attemptId}, {"isPracticeExam", true}};
        if (fromPaperPage) {
            awaitTask(w.store->onGetExamPaperDataApiCall(kExam, true));
            QList<test_data::TestData> questions;
            for (const ExamPaperDataModel& entry : w.store->examPaperData()) questions << practice_attempt_rules::fromPaperData(entry);
            QVERIFY(!questions.isEmpty());
            w.store->setQutestionList(questions);
            TestExamPaperListModel paper;
            paper.sId = kExam;
            paper.examName = QStringLiteral("Cardiology Test 1");
            paper.test = questions;
            args.insert({{"testData", QVariant::fromValue(paper)}, {"id", kExam}, {"type", "subcategory"}});
        }
        SharedAttemptScreen* screen = w.open(args);
        QVERIFY(screen);
        QCOMPARE(screen->width() >= SharedAttemptScreen::kSplitWidth, sideBySide);
        const auto askButton = [&]() -> Tappable* {
            for (Tappable* t : screen->findChildren<Tappable*>())
                if (t->isVisible() && t->accessibleName() == QLatin1String("Ask Duzeri")) return t;
            return nullptr;
        };
        QTest::qWait(100);
        QVERIFY2(!askButton(), "an unanswered question shows no solution bar");
        const QString questionId = screen->bundle().current()->id;
        w.key(Qt::Key_2);
        QVERIFY(w.world.waitFor([&] { return askButton() != nullptr; }));
        Tappable* ask = askButton();
        const auto within = [ask](const char* name) {
            for (QWidget* p = ask->parentWidget(); p; p = p->parentWidget())
                if (p->objectName() == QLatin1String(name)) return true;
            return false;
        };
        if (sideBySide)
            QVERIFY2(within("AttemptAnsweredPane"), "side by side, the bar sits in the solution's pane");
        // Scrolled into sight in its own pane, and clicked where it is drawn.
        QScrollArea* pane = nullptr;
        for (QWidget* p = ask->parentWidget(); p && !pane; p = p->parentWidget()) pane = qobject_cast<QScrollArea*>(p);
        QVERIFY(pane);
        // The pane may still be laying out the solution that came with the answer (a busy machine
        // gets there late), which moves the bar again: scroll to it until it stays in sight.
        QVERIFY(w.world.waitFor([&] {
            pane->ensureWidgetVisible(ask);
            const QRect seen(pane->viewport()->mapToGlobal(QPoint(0, 0)), pane->viewport()->size());
            return seen.contains(ask->mapToGlobal(ask->rect().center()));
        }));
        QTest::mouseClick(ask, Qt::LeftButton, {}, ask->rect().center());
        QVERIFY(w.world.waitFor([&] {
            for (const auto& o : w.world.opened)
                if (o.first == QLatin1String("duzeriChat")) return !o.second.value(QStringLiteral("chat_id")).toString().isEmpty();
            return false;
        }));
        const QString chatId = w.world.opened.last().second.value(QStringLiteral("chat_id")).toString();
        const Json chat = w.get(QStringLiteral("/duzeri/chat/") + chatId);
        QVERIFY2(chat.dump().find(questionId.toStdString()) != std::string::npos, chat.dump().c_str());
    }

    // A wrong answer given by its key asks why with the keys on the first reason, its ring
    // shown: the next Enter tags it, the arrows and Tab go on from it.
    void whyWrongSheetTakesTheKeysOnItsFirstReason() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.open(QVariantMap{{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        const QString correct = w.attempt()->bundle().current()->correctOption.value_or(QString());
        QTest::keyClick(w.attempt(), correct == QLatin1String("A") ? Qt::Key_C : Qt::Key_A);
        WhyWrongSheet* why = nullptr;
        QVERIFY(w.world.waitFor([&] { return (why = firstShown<WhyWrongSheet>(w.world.window())) != nullptr; }));
        Tappable* first = why->rows().first();
        QVERIFY(w.world.waitFor([&] { return QApplication::focusWidget() == first; }));
        QVERIFY(Tappable::focusRingShown(first));
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return w.get(QStringLiteral("/student/error-book/tags")).size() == 1; }));
        QCOMPARE(QString::fromStdString(w.get(QStringLiteral("/student/error-book/tags")).at(0).value("reason", std::string())),
                 WhyWrongSheet::reasons().first().code);
    }

    // An option answered wrong by Enter hands the keys on to the next question's button (the
    // answered options take no more presses), and the sheet asking why gives them back there once
    // a reason is given, ring and all, not to the screen's first control.
    void theKeysGoOnToNextThroughWhy() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.open(QVariantMap{{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        const QString correct = w.attempt()->bundle().current()->correctOption.value_or(QString());
        const QString wrong = correct == QLatin1String("A") ? QStringLiteral("C") : QStringLiteral("A");
        const auto onOption = [&] {
            const QWidget* f = QApplication::focusWidget();
            return f && f->accessibleName().startsWith(QStringLiteral("Option ") + wrong + QLatin1Char(':')) && Tappable::focusRingShown(f);
        };
        for (int i = 0; i < 40 && !onOption(); ++i) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.attempt(), Qt::Key_Tab);
        QVERIFY(onOption());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        WhyWrongSheet* why = nullptr;
        QVERIFY(w.world.waitFor([&] { return (why = firstShown<WhyWrongSheet>(w.world.window())) != nullptr; }));
        QVERIFY(w.world.waitFor([&] { return QApplication::focusWidget() == why->rows().first(); }));
        QTest::keyClick(why->rows().first(), Qt::Key_Return);

        QVERIFY(w.world.waitFor([&] { return !firstShown<WhyWrongSheet>(w.world.window()); }));
        const auto onNext = [&] {
            const QWidget* f = QApplication::focusWidget();
            return f && f->accessibleName() == QLatin1String("Next question") && Tappable::focusRingShown(f);
        };
        QVERIFY2(w.world.waitFor(onNext), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->accessibleName()) : "no focus");
    }

    void tutorModeLeaveAndResume() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        QVERIFY(!attemptId.isEmpty());
        const QVariantMap args{{"userexamId", attemptId}, {"isPracticeExam", true}};
        SharedAttemptScreen* screen = w.open(args);
        QVERIFY(screen);
        QCOMPARE(screen->bundle().questions.size(), 10);
        QCOMPARE(screen->bundle().currentIndex, 0);
        QVERIFY(screen->bundle().current()->correctOption.has_value());

        // Q1 right (V4R is B), Q2 wrong (A); each shows its verdict at once.
        w.key(Qt::Key_2);
        QCOMPARE(firstShown<ResultStrip>(w.attempt())->pillTexts().value(0), QStringLiteral("You got this correct"));
        w.key(Qt::Key_Right);
        const QString q2correct = w.attempt()->bundle().current()->correctOption.value_or(QString());
        const QString wrong = q2correct == QLatin1String("A") ? QStringLiteral("C") : QStringLiteral("A");
        QTest::keyClick(w.attempt(), wrong == QLatin1String("A") ? Qt::Key_A : Qt::Key_C);
        QTest::qWait(40);
        QCOMPARE(firstShown<ResultStrip>(w.attempt())->pillTexts().value(0), QStringLiteral("You got this wrong"));
        // The wrong answer asks why; the reason chosen is tagged on the server for that question.
        WhyWrongSheet* why = nullptr;
        QVERIFY(w.world.waitFor([&] { return (why = firstShown<WhyWrongSheet>(w.world.window())) != nullptr; }));
        QTest::mouseClick(why->rows().at(1), Qt::LeftButton);
        const QString q2 = w.attempt()->bundle().current()->id;
        QVERIFY(w.world.waitFor([&] { return w.get(QStringLiteral("/student/error-book/tags")).size() == 1; }));
        const Json tag = w.get(QStringLiteral("/student/error-book/tags")).at(0);
        QCOMPARE(QString::fromStdString(tag.value("question_id", std::string())), q2);
        QCOMPARE(QString::fromStdString(tag.value("reason", std::string())), QStringLiteral("forgot"));
        w.key(Qt::Key_Right);
        QCOMPARE(w.attempt()->bundle().currentIndex, 2);
        QCOMPARE(firstShown<AttemptProgressSummary>(w.attempt())->chipTexts().first(), QStringLiteral("2 Answered"));
        QVERIFY(w.allSaved());
        QCOMPARE(w.store->ansList().size(), 2);

        // The saved copy follows the student.
        const auto& record = w.services->sessions().currentSession();
        QVERIFY(record && record->sessionId == attemptId);
        QCOMPARE(record->currentQuestionIndex, 2);
        QCOMPARE(record->answers.size(), 2);

        // Leave, and come back from the attempt id alone: same question, same answers.
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.store->qutestionList().isEmpty(); }));
        SharedAttemptScreen* again = w.open(args);
        QVERIFY(again);
        QCOMPARE(again->bundle().currentIndex, 2);
        QCOMPARE(again->bundle().questions[0].selectedOption.value_or(QString()), QStringLiteral("B"));
        QCOMPARE(again->bundle().questions[1].selectedOption.value_or(QString()), wrong);
        QCOMPARE(again->bundle().answeredCount(), 2);
        const QList<AttemptStripCell*> cells = firstShown<AttemptPaletteStrip>(again)->cells();
        QCOMPARE(cells.size(), 10);
        QVERIFY(cells[0]->accessibleName().contains(QStringLiteral("correct")));
        QVERIFY(cells[1]->accessibleName().contains(QStringLiteral("wrong")));
    }

    // The clock of the question left open goes on, after a resume, from the time it showed when
    // the student left, not from 0 nor from an earlier save; and the practice's own time goes on
    // from what it had run. Left by Save & Exit (Enter in its question) and opened again by the
    // route its paused session gives, as the bank's banner and cards do, each time it is left.
    void aResumedPracticesQuestionClockGoesOn_data() {
        QTest::addColumn<bool>("answerFirst");
        QTest::addColumn<int>("rounds");
        QTest::newRow("the first question, left once") << false << 1;
        QTest::newRow("the question after an answer, left three times") << true << 3;
    }
    void aResumedPracticesQuestionClockGoesOn() {
        QFETCH(bool, answerFirst);
        QFETCH(int, rounds);
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        QVERIFY(w.open(QVariantMap{{"userexamId", attemptId}, {"isPracticeExam", true}}));
        const auto clockSeconds = [&]() {
            auto* bar = w.attempt() ? firstShown<AttemptAppBar>(w.attempt()) : nullptr;
            const QStringList parts = bar ? bar->questionClockText().split(QLatin1Char(':')) : QStringList();
            return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : -1;
        };
        const int question = answerFirst ? 1 : 0;
        if (answerFirst) {
            QVERIFY(w.world.waitFor([&] { return clockSeconds() >= 2; }, 5000));
            w.key(Qt::Key_2);
            w.key(Qt::Key_Right);
            QCOMPARE(w.attempt()->bundle().currentIndex, 1);
        }
        for (int round = 0; round < rounds; ++round) {
            const int at = clockSeconds();
            QVERIFY(w.world.waitFor([&] { return clockSeconds() >= at + 2; }, 5000));
            const int left = clockSeconds();
            auto* pill = firstShown<SaveAndExitPill>(w.attempt());
            QVERIFY(pill);
            QTest::mouseClick(pill, Qt::LeftButton);
            ExitConfirmDialog* dialog = nullptr;
            QVERIFY(w.world.waitFor([&] { return (dialog = firstShown<ExitConfirmDialog>(w.world.window())) != nullptr; }));
            QWidget* keys = QApplication::focusWidget();
            QVERIFY(keys && dialog->isAncestorOf(keys));
            QTest::keyClick(keys, Qt::Key_Tab);  // from the staying button to "Save & Exit"
            keys = QApplication::focusWidget();
            QVERIFY(keys && dialog->isAncestorOf(keys));
            QTest::keyClick(keys, Qt::Key_Return);
            QVERIFY(w.world.waitFor([&] { return !w.player(); }));
            std::optional<McqSessionState> kept;
            for (const McqSessionState& s : w.services->sessions().listResumable())
                if (s.sessionId == attemptId) kept = s;
            QVERIFY(kept);
            QVERIFY2(kept->elapsedSeconds >= left, qPrintable(QString::number(kept->elapsedSeconds)));
            const ResumeOutcome out = awaitTask(w.services->resumer().resume(*kept, &w.services->questionStore()));
            QCOMPARE(int(out.kind), int(ResumeOutcome::Kind::route));
            QVERIFY(w.open(out.arguments));
            QCOMPARE(w.attempt()->bundle().currentIndex, question);
            const int resumed = clockSeconds();
            QVERIFY2(resumed >= left && resumed <= left + 2,
                     qPrintable(QStringLiteral("round %1: %2 s left, %3 s on resume").arg(round + 1).arg(left).arg(resumed)));
        }
    }

    // A timed test paused in the exam screen and resumed from the dashboard goes back to the timed
    // exam (its countdown, Guess and marks), not to the player. The player still continues a
    // paused test of its own test mode (handed over by the launch prompt, or found by the attempt
    // id alone): it opens at the paused question with the saved answers and marks, sends none of
    // them again, and the server keeps each answer once.
    void resumedTestShowsItsAnswers_data() {
        QTest::addColumn<bool>("pending");
        QTest::newRow("launch prompt") << true;
        QTest::newRow("continue card") << false;
    }
    void resumedTestShowsItsAnswers() {
        QFETCH(bool, pending);
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        QVERIFY(!attemptId.isEmpty());
        const McqSessionState paused = w.pauseTimedTest(attemptId);
        QCOMPARE(paused.answers.size(), 3);

        if (pending) w.services->resume().setPendingResume(paused);
        const std::optional<TestExamPaperListModel> paper = SessionResumeService::savedPaper(paused);
        const std::optional<ResumeRoute> route = SessionResumeService::launchRoute(paused, paper);
        QVERIFY(route);
        QCOMPARE(route->name, QStringLiteral("examScreen"));
        const QVariant paperValue = paper ? QVariant::fromValue(*paper) : QVariant();
        SharedAttemptScreen* screen = w.open(PausedSessionResumer::testArguments(paused, paperValue, paused.mockExamId.value_or(QString()), false));
        QVERIFY(screen);
        QCOMPARE(screen->bundle().currentIndex, 5);
        QCOMPARE(firstShown<AttemptProgressSummary>(screen)->chipTexts().first(), QStringLiteral("3 Answered"));
        const QList<AttemptQuestion>& q = screen->bundle().questions;
        QCOMPARE(q[0].selectedOption.value_or(QString()), QStringLiteral("B"));
        QVERIFY(q[1].isGuess && !q[1].markedForReview);
        QVERIFY(q[4].markedForReview && q[4].isAnswered());
        QVERIFY(w.store->ansList().isEmpty());
        QVERIFY(w.services->sessions().currentSession()->sessionId == attemptId);

        // One more answer: only it goes out, and the server holds four answers, the guess kept.
        w.key(Qt::Key_A);
        QCOMPARE(firstShown<AttemptProgressSummary>(w.attempt())->chipTexts().first(), QStringLiteral("4 Answered"));
        QVERIFY(w.allSaved());
        QCOMPARE(w.store->ansList().size(), 1);
        QCOMPARE(w.services->sessions().currentSession()->answers.size(), 4);
        ApiService api;
        const QuestionPalleteCountModel counts = awaitTask(api.quesPalleteCount(attemptId));
        QCOMPARE(counts.attempted.value_or(0) + counts.attemptedMarkedForReview.value_or(0), qint64(4));
        QCOMPARE(counts.attemptedMarkedForReview.value_or(0), qint64(1));
        QCOMPARE(counts.guess.value_or(0), qint64(1));
        QCOMPARE(counts.notVisited.value_or(0), qint64(6));
        QVERIFY(w.world.shot(pending ? QStringLiteral("practice_resumed_test_light") : QStringLiteral("practice_resumed_card_light")));
    }

    // A custom module's practice, opened as the module's hub opens it (a paper of the module's
    // questions with no exam id of its own), answered once and left: the paused card's resume
    // opens the player again at the question it was left on, with its answer, and no answer
    // goes out again.
    void pausedModulePracticeResumes() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        QVERIFY(!attemptId.isEmpty());
        awaitTask(w.store->onGetExamPaperDataApiCall(kExam, true));
        TestExamPaperListModel paper;
        paper.examName = QStringLiteral("Daily practice");
        paper.day = QStringLiteral("0");
        QList<test_data::TestData> questions;
        for (const ExamPaperDataModel& entry : w.store->examPaperData()) questions << practice_attempt_rules::fromPaperData(entry);
        paper.test = questions;
        const QString module = QStringLiteral("module-daily-1");
        QVERIFY(w.open(QVariantMap{{"testData", QVariant::fromValue(paper)}, {"userexamId", attemptId}, {"isPracticeExam", true},
                                   {"id", module}, {"isAll", true}, {"isCustom", true}, {"mainId", module}, {"type", "Custom"}}));
        w.key(Qt::Key_2);
        w.key(Qt::Key_Right);
        QVERIFY(w.allSaved());
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return !w.player(); }));
        std::optional<McqSessionState> paused;
        for (const McqSessionState& s : w.services->sessions().listResumable())
            if (s.sessionId == attemptId) paused = s;
        QVERIFY(paused);

        const ResumeOutcome out = awaitTask(w.services->resumer().resume(*paused, &w.services->questionStore()));
        QCOMPARE(int(out.kind), int(ResumeOutcome::Kind::route));
        QCOMPARE(out.routeName, QStringLiteral("practicetestExams"));
        const int sent = int(w.store->ansList().size());
        SharedAttemptScreen* again = w.open(out.arguments);
        QVERIFY(again);
        QCOMPARE(again->bundle().title, QStringLiteral("Daily practice"));
        QCOMPARE(again->bundle().currentIndex, 1);
        QCOMPARE(again->bundle().questions[0].selectedOption.value_or(QString()), QStringLiteral("B"));
        QCOMPARE(int(w.store->ansList().size()), sent);
    }

    // A practice opened by its attempt alone (as the bookmarks hub opens one), answered and left:
    // its paused session names the attempt, keeps the questions the attempt came back with and
    // the time spent on it, and a resume opens it again with its answer.
    void aPracticeOpenedByItsAttemptResumes() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        QVERIFY(!attemptId.isEmpty());
        QVERIFY(w.open(QVariantMap{{"userexamId", attemptId}, {"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false},
                                   {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"}}));
        QTest::qWait(1200);
        w.key(Qt::Key_2);
        w.key(Qt::Key_Right);
        QVERIFY(w.allSaved());
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return !w.player(); }));
        std::optional<McqSessionState> paused;
        for (const McqSessionState& s : w.services->sessions().listResumable())
            if (s.sessionId == attemptId) paused = s;
        QVERIFY(paused);
        QCOMPARE(paused->mockExamId.value_or(QString()), attemptId);
        QCOMPARE(paused->examName, QStringLiteral("Bookmarked MCQs"));
        QVERIFY2(paused->elapsedSeconds >= 1, "the time on the practice is kept");
        QVERIFY(paused->paperJson && !paused->paperJson->isEmpty());

        const ResumeOutcome out = awaitTask(w.services->resumer().resume(*paused, &w.services->questionStore()));
        QCOMPARE(int(out.kind), int(ResumeOutcome::Kind::route));
        QCOMPARE(out.routeName, QStringLiteral("practicetestExams"));
        QCOMPARE(out.arguments.value("isPracticeExam").toBool(), true);
        SharedAttemptScreen* again = w.open(out.arguments);
        QVERIFY(again);
        QCOMPARE(again->bundle().currentIndex, 1);
        QCOMPARE(again->bundle().questions[0].selectedOption.value_or(QString()), QStringLiteral("B"));
    }

    // A paused practice opened with no start (a link, the module hub's own way in) resumes where
    // its paused card's route does: the question it was left on when unanswered, else the one
    // after the furthest answered; never the bare saved position.
    void aPausedPracticeResumesAtOneQuestionEveryWayIn_data() {
        QTest::addColumn<QString>("walk");  // digits answer, "<" and ">" move, before leaving
        QTest::addColumn<bool>("withPaper");
        QTest::addColumn<int>("expected");
        QTest::newRow("left on an answered question, by its attempt") << "2>2>2><<" << false << 3;
        QTest::newRow("left on an answered question, with its paper") << "2>2>2><<" << true << 3;
        QTest::newRow("left on a skipped question") << "2>>" << false << 2;
        QTest::newRow("left on the last one answered") << "2>2" << true << 2;
    }
    void aPausedPracticeResumesAtOneQuestionEveryWayIn() {
        QFETCH(QString, walk);
        QFETCH(bool, withPaper);
        QFETCH(int, expected);
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        QVariantMap args{{"userexamId", attemptId}, {"isPracticeExam", true}};
        if (withPaper) {
            awaitTask(w.store->onGetExamPaperDataApiCall(kExam, true));
            TestExamPaperListModel paper;
            paper.examName = QStringLiteral("Daily practice");
            paper.day = QStringLiteral("0");
            QList<test_data::TestData> questions;
            for (const ExamPaperDataModel& entry : w.store->examPaperData()) questions << practice_attempt_rules::fromPaperData(entry);
            paper.test = questions;
            args.insert(QStringLiteral("testData"), QVariant::fromValue(paper));
            args.insert(QStringLiteral("isCustom"), true);
            args.insert(QStringLiteral("type"), QStringLiteral("Custom"));
        }
        QVERIFY(w.open(args));
        for (const QChar c : walk) {
            if (c == QLatin1Char('>')) w.key(Qt::Key_Right);
            else if (c == QLatin1Char('<')) w.key(Qt::Key_Left);
            else w.key(Qt::Key_0 + c.digitValue());
            QTest::qWait(40);
        }
        QVERIFY(w.allSaved());
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return !w.player(); }));
        std::optional<McqSessionState> paused;
        for (const McqSessionState& s : w.services->sessions().listResumable())
            if (s.sessionId == attemptId) paused = s;
        QVERIFY(paused);
        QCOMPARE(paused->resumeQuestionIndex(), expected);
        // The way in that gives no start.
        SharedAttemptScreen* again = w.open(args);
        QVERIFY(again);
        QCOMPARE(again->bundle().currentIndex, expected);
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return !w.player(); }));
        // The paused card's way in, for comparison.
        const ResumeOutcome out = awaitTask(w.services->resumer().resume(*paused, &w.services->questionStore()));
        QCOMPARE(int(out.kind), int(ResumeOutcome::Kind::route));
        SharedAttemptScreen* fromCard = w.open(out.arguments);
        QVERIFY(fromCard);
        QCOMPARE(fromCard->bundle().currentIndex, expected);
    }

    // Test mode: no verdict, the choice can change, and a start index of 0 is honoured.
    void testModeAndStartIndex() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        SharedAttemptScreen* screen = w.open({{"userexamId", attemptId}, {"isPracticeExam", false}});
        QVERIFY(screen);
        for (const AttemptQuestion& q : screen->bundle().questions) QVERIFY(!q.correctOption || q.correctOption->isEmpty());
        // The questions came from the attempt: the note of the first one is read.
        auto* reports = AppScope::find<ReportsCategoryStore>(screen);
        QVERIFY(reports);
        QVERIFY(w.world.waitFor([&] { return reports->notesData().has_value(); }));
        w.key(Qt::Key_A);
        w.key(Qt::Key_C);
        QCOMPARE(w.store->ansList().size(), 1);
        QCOMPARE(w.store->ansList().first().selectedOption, QStringLiteral("C"));
        QVERIFY(!firstShown<ResultStrip>(w.attempt()));
        QCOMPARE(w.attempt()->findChildren<AttemptOptionCard*>().size(), 4);
        w.key(Qt::Key_Right);
        w.key(Qt::Key_Right);
        QVERIFY(w.allSaved());
        w.world.back();
        // Reopened at question 1 on purpose: the saved position does not override it.
        SharedAttemptScreen* again = w.open({{"userexamId", attemptId}, {"isPracticeExam", false}, {"startIndex", 0}});
        QVERIFY(again);
        QCOMPARE(again->bundle().currentIndex, 0);
        QCOMPARE(again->bundle().current()->selectedOption.value_or(QString()), QStringLiteral("C"));
    }

    // A test built from bookmarks, opened as the bookmark filter opens it (an attempt id, test
    // mode, no paper), ends: every question answered by key, "Submit" on the last one and its
    // confirmation submit it, the server scores it, and its report replaces the player. It is no
    // longer among the paused sessions. A practice keeps its end-less form.
    void bookmarkTestSubmitsAndScores() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply started = awaitTask(resilient_http_shim::send(
            "POST", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/bookmarks/unified/start-practice-from-filters")),
            HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            QByteArray::fromStdString(Json{{"mode", "test"}, {"sources", Json::array()}, {"topics", Json::array()},
                                           {"status_tags", Json::array()}, {"title", "Bookmarked MCQs"}}.dump())));
        const QString attemptId = json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::parse(started.body), "data"), "userExamId"));
        QVERIFY(!attemptId.isEmpty());
        const QVariantMap asTheFilterOpensIt{{"userexamId", attemptId}, {"isPracticeExam", false}, {"queNo", 0}, {"fromPallete", false},
                                             {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"}};
        SharedAttemptScreen* screen = w.open(asTheFilterOpensIt);
        QVERIFY(screen);
        const int n = int(screen->bundle().questions.size());
        QVERIFY(n >= 2);
        // Every question gets "A"; the moves are the arrow key.
        for (int i = 0; i < n; ++i) {
            w.key(Qt::Key_A);
            if (i + 1 < n) {
                w.key(Qt::Key_Right);
                QVERIFY(w.world.waitFor([&] { return w.attempt()->bundle().currentIndex == i + 1; }));
            }
        }
        QCOMPARE(w.attempt()->bundle().answeredCount(), n);
        // "Submit" sits where "Next" was; pressed by key, it asks first.
        QWidget* confirm = nullptr;
        const auto pressSubmit = [&] {
            QWidget* submit = nullptr;
            for (QWidget* b : w.attempt()->findChildren<QWidget*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Submit")) submit = b;
            if (!submit) return false;
            submit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(submit, Qt::Key_Space);
            return w.world.waitFor([&] {
                confirm = w.world.window()->findChild<QWidget*>(QStringLiteral("submitButton"));
                return confirm && confirm->isVisible();
            }, 3000);
        };
        QVERIFY(w.services->sessions().currentSession());
        QVERIFY(pressSubmit());
        QVERIFY(w.world.shot(QStringLiteral("bookmark_test_submit_light")));
        // The server fails the first submission: the test stays open, says so, and is submitted again.
        const HttpReply faulted = awaitTask(resilient_http_shim::send(
            "POST", QUrl(w.world.apiRoot().resolved(QUrl(QStringLiteral("/__sandbox/faults")))), HttpHeaders{{"Content-Type", "application/json"}},
            QByteArray::fromStdString(Json{{"path_prefix", "/api/getCustomReportBySubmit"}, {"mode", "html"}, {"status", 404}, {"count", 1}}.dump())));
        QCOMPARE(faulted.statusCode, 200);
        QTest::mouseClick(confirm, Qt::LeftButton);
        const QString refused = QStringLiteral("Couldn't submit your test. Your answers are kept: check your connection and press Submit again.");
        QVERIFY(w.world.waitFor([&] {
            for (const auto* toast : BottomToast::visibleToasts(w.attempt()))
                if (toast->message() == refused) return true;
            return false;
        }, 8000));
        QVERIFY(w.world.opened.isEmpty());
        QVERIFY(w.attempt());
        QVERIFY(pressSubmit());
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }, 10000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("customtestreportscreen"));
        const QVariantMap args = w.world.opened.last().second;
        QCOMPARE(args.value("userexamId").toString(), attemptId);
        const auto report = args.value("report").value<CustomTestReportByCategoryModel>();
        QCOMPARE(report.userExamId.value_or(QString()), attemptId);
        QCOMPARE(int(report.Attemptquetion.value_or(0)), n);
        QCOMPARE(int(report.correctAnswers.value_or(0) + report.incorrectAnswers.value_or(0)), n);
        QCOMPARE(args.value("title").toString(), QStringLiteral("Bookmarked MCQs"));
        // The player gave way to the report, and the attempt is submitted and scored on the server.
        QVERIFY(w.world.waitFor([&] { return !w.player(); }, 3000));
        QCOMPARE(w.world.navigator().routeNames().last(), QStringLiteral("customtestreportscreen"));
        bool listed = false;
        const Json dashboard = w.get(QStringLiteral("/bookmarks/unified/practice-dashboard"));
        for (const Json& row : json_kit::asArray(json_kit::valueAt(dashboard, "test_attempts")))
            if (json_kit::textForm(json_kit::valueAt(row, "user_exam_id")) == attemptId) {
                listed = true;
                QCOMPARE(json_kit::valueAt(row, "total").get<int>(), n);
            }
        QVERIFY(listed);
        for (const McqSessionState& s : w.services->sessions().listResumable()) QVERIFY(s.sessionId != attemptId);

        // A practice of bookmarks has no end of that kind.
        SharedAttemptScreen* practice = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
        QVERIFY(practice);
        QVERIFY(!practice->bundle().callbacks.onSubmit);
    }

    // A bookmark test given its time, as the filter starts it, is a test all through: its clock
    // counts down in the bar, the wide pane says the explanations come with the score (also once
    // a question is answered), no reminder of a past answer shows, and when the time runs out the
    // test is handed in and its report opens. The same questions as a practice keep the reminder
    // and the promise of an explanation, and no clock. The report's time is the time the clock ran.
    void bookmarkTestRunsOnItsClock() {
        PracticeWorld w(false, {1200, 800});
        QVERIFY(w.world.ready());
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const auto startFromBookmarks = [&](const char* mode) {
            const HttpReply started = awaitTask(resilient_http_shim::send(
                "POST", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/bookmarks/unified/start-practice-from-filters")),
                HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
                QByteArray::fromStdString(Json{{"mode", mode}, {"sources", Json::array()}, {"topics", Json::array()},
                                               {"status_tags", Json::array()}, {"title", "Bookmarked MCQs"}}.dump())));
            return json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::parse(started.body), "data"), "userExamId"));
        };
        const auto panelHeading = [&] {
            for (KitText* t : w.attempt()->findChildren<KitText*>(QStringLiteral("emptyPanelHeading")))
                if (t->isVisible()) return t->text();
            return QString();
        };
        const auto reminder = [&] { return !w.player()->findChildren<EmbeddedRouteView*>().isEmpty(); };
        const auto clock = [&]() -> AttemptTimerChip* { return firstShown<AttemptTimerChip>(w.attempt()); };

        const QString practiceId = startFromBookmarks("practice");
        QVERIFY(!practiceId.isEmpty());
        QVERIFY(w.open({{"userexamId", practiceId}, {"isPracticeExam", true}, {"title", "Bookmarked MCQs"}}));
        QCOMPARE(panelHeading(), QStringLiteral("Answer to see the explanation"));
        QVERIFY(reminder());
        QVERIFY(!clock());
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return !w.player(); }));

        const QString testId = startFromBookmarks("test");
        QVERIFY(!testId.isEmpty());
        SharedAttemptScreen* screen = w.open({{"userexamId", testId}, {"isPracticeExam", false}, {"queNo", 0}, {"fromPallete", false},
                                              {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"},
                                              {"remainingTime", 4}});
        QVERIFY(screen);
        const qsizetype asked = screen->bundle().questions.size();
        QVERIFY(!reminder());
        QCOMPARE(panelHeading(), QStringLiteral("Explanations come after you submit"));
        QVERIFY(clock());
        const int first = clock()->remainingSeconds();
        QVERIFY(first <= 4 && first > 0);
        // The session kept for pausing holds the test's time.
        QVERIFY(w.world.waitFor([&] { return w.services->sessions().currentSession().has_value(); }));
        QCOMPARE(w.services->sessions().currentSession()->totalTimeLimitSeconds, qint64(4));
        QTest::qWait(1200);  // the answer carries a second of its own, less than the clock ran
        w.key(Qt::Key_A);
        QVERIFY(w.world.waitFor([&] { return w.attempt()->bundle().answeredCount() == 1; }));
        QCOMPARE(panelHeading(), QStringLiteral("Explanations come after you submit"));
        QVERIFY(!reminder());
        QVERIFY(w.world.waitFor([&] { return clock() && clock()->remainingSeconds() < first; }, 3000));
        QVERIFY(w.world.shot(QStringLiteral("bookmark_test_clock_light")));
        // Out of time: handed in without asking, and scored.
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }, 12000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("customtestreportscreen"));
        QCOMPARE(w.world.opened.last().second.value("userexamId").toString(), testId);
        const auto report = w.world.opened.last().second.value("report").value<CustomTestReportByCategoryModel>();
        QCOMPARE(report.userExamId.value_or(QString()), testId);
        // Its time taken is the time its clock ran, not the little its one answer carried.
        QCOMPARE(report.Time.value_or(QString()), QStringLiteral("00:00:04"));
        // The report names the test by its attempt (it has no paper of its own), and its "Retake"
        // sets up a practice of those same questions on the server.
        const QString named = w.world.opened.last().second.value("examId").toString();
        QCOMPARE(named, testId);
        const std::optional<RetakeResult> retake =
            awaitTask(w.services->retakes().startPracticeRetake(named, QStringLiteral("Bookmarked MCQs"), RetakeKind::custom, named));
        QVERIFY(retake);
        const auto paper = retake->arguments.value(QStringLiteral("testData")).value<TestExamPaperListModel>();
        QCOMPARE(paper.test.value_or(QList<test_data::TestData>()).size(), asked);
        QVERIFY(!retake->arguments.value(QStringLiteral("userexamId")).toString().isEmpty());
        QVERIFY(retake->arguments.value(QStringLiteral("userexamId")).toString() != testId);
    }

    // The practice player puts its tour question at the start of the work only, against the
    // sandbox's attempts: a practice opened afresh asks a second in; a practice whose question
    // was answered within that second, and a timed test (its clock runs from the start), ask
    // nothing, and their clocks run on. Nothing is recorded when it is not asked.
    void tourQuestionOnlyAtTheStart_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("asked");
        QTest::newRow("a practice at its start") << QStringLiteral("practice") << true;
        QTest::newRow("a practice, its question answered") << QStringLiteral("answered") << false;
        QTest::newRow("a timed test") << QStringLiteral("timed") << false;
    }
    void tourQuestionOnlyAtTheStart() {
        QFETCH(QString, state);
        QFETCH(bool, asked);
        PracticeWorld w(false, {1200, 800});
        QVERIFY(w.world.ready());
        WalkthroughService::instance().clearOne(QStringLiteral("mcq_attempt"));
        const auto retake = qScopeGuard([] {
            WalkthroughService::instance().clearOne(QStringLiteral("mcq_attempt"));
            WalkthroughService::instance().markTaken(QStringLiteral("mcq_attempt"));
        });
        SharedAttemptScreen* screen = nullptr;
        if (state == QLatin1String("timed")) {
            const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
            const HttpReply started = awaitTask(resilient_http_shim::send(
                "POST", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/bookmarks/unified/start-practice-from-filters")),
                HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
                QByteArray::fromStdString(Json{{"mode", "test"}, {"sources", Json::array()}, {"topics", Json::array()},
                                               {"status_tags", Json::array()}, {"title", "Bookmarked MCQs"}}.dump())));
            const QString testId = json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::parse(started.body), "data"), "userExamId"));
            QVERIFY(!testId.isEmpty());
            screen = w.open({{"userexamId", testId}, {"isPracticeExam", false}, {"queNo", 0}, {"fromPallete", false},
                             {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"},
                             {"remainingTime", 60}});
        } else {
            screen = w.open(QVariantMap{{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
        }
        QVERIFY(screen);
        if (state == QLatin1String("answered")) w.key(Qt::Key_2);
        TutorialPromptDialog* prompt = nullptr;
        const bool shown = w.world.waitFor([&] { return (prompt = w.world.window()->findChild<TutorialPromptDialog*>()) != nullptr && prompt->isVisible(); },
                                           2500);
        QCOMPARE(shown, asked);
        if (shown) {
            QStringList texts;
            for (KitText* t : prompt->findChildren<KitText*>()) texts << t->text();
            QVERIFY2(texts.contains(QStringLiteral("Tour the MCQ attempt screen?")), qPrintable(texts.join(QLatin1Char('|'))));
            prompt->choose(TutorialPromptChoice::no);
            return;
        }
        QVERIFY(awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("mcq_attempt"))));
        QVERIFY(!WalkthroughService::instance().declinedForNow(QStringLiteral("mcq_attempt")));
        if (state == QLatin1String("timed")) {
            AttemptTimerChip* clock = firstShown<AttemptTimerChip>(w.attempt());
            QVERIFY(clock);
            QVERIFY(clock->remainingSeconds() < 60);
        }
    }

    // A paused timed test, reopened by its attempt id alone (as the paused card does), goes on with
    // the time it had left: its limit less the time already spent, the pause not counted.
    void pausedTimedTestKeepsItsTimeLeft() {
        PracticeWorld w(false, {1200, 800});
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        QVERIFY(!attemptId.isEmpty());
        McqSessionState state;
        state.sessionId = attemptId;
        state.userExamId = attemptId;
        state.sessionType = McqSessionType::customTest;
        state.startedAt = IsoInstant::now();
        state.totalTimeLimitSeconds = 300;
        state.totalQuestions = 10;
        state.examName = QStringLiteral("Bookmarked MCQs");
        McqSessionPersistence& sessions = w.services->sessions();
        sessions.startSession(state);
        sessions.updateTimer(100, 100);
        sessions.markPaused();
        QVERIFY(w.open({{"userexamId", attemptId}, {"isPracticeExam", false}}));
        AttemptTimerChip* chip = nullptr;
        QVERIFY(w.world.waitFor([&] { return (chip = firstShown<AttemptTimerChip>(w.attempt())) != nullptr; }));
        QVERIFY2(chip->remainingSeconds() <= 200 && chip->remainingSeconds() >= 195, qPrintable(QString::number(chip->remainingSeconds())));
    }

    // The bookmark changes once the server took it, and two quick clicks send one request.
    void bookmarkWaitsForTheServer() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177501")));  // nothing bookmarked yet
        SharedAttemptScreen* screen = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
        QVERIFY(screen);
        QVERIFY(!screen->bundle().current()->bookmarked);
        // Two presses before the server answers: one request, so the question ends up bookmarked;
        // the press that sends it ticks once.
        QList<Haptics::Kind> ticks;
        Haptics::setEnabled(true);
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks << k; });
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QTest::keyClick(w.attempt(), Qt::Key_B);
        Haptics::setPlayer({});
        QVERIFY(ticks.contains(Haptics::Kind::medium));
        QCOMPARE(ticks.count(Haptics::Kind::medium), 1);
        QVERIFY(!w.attempt()->bundle().current()->bookmarked);
        QVERIFY(w.world.waitFor([&] { return w.attempt()->bundle().current()->bookmarked; }));
        QTest::qWait(300);
        QVERIFY(w.attempt()->bundle().current()->bookmarked);
        QCOMPARE(BottomToast::visibleToasts(w.attempt()).size(), 1);
    }

    // A key pressed on a control of the player that redraws it (B bookmarks, Enter on the next
    // button moves on) leaves the keys on that control, ring and all, through the redraw and the
    // toast that follows, so the next press goes where the student sees it will.
    void keysStayOnTheirControlThroughARedraw_data() {
        QTest::addColumn<QString>("control");  // the accessible name the keys are on, or its start
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("index");  // the question shown after the key
        QTest::addColumn<QString>("phone");
        QTest::newRow("B on the header's back button") << "Back" << int(Qt::Key_B) << 0 << "9811177641";
        QTest::newRow("B on an option") << "Option B:" << int(Qt::Key_B) << 0 << "9811177642";
        QTest::newRow("B on the next button") << "Next question" << int(Qt::Key_B) << 0 << "9811177643";
        QTest::newRow("Enter on the next button") << "Next question" << int(Qt::Key_Return) << 1 << "9811177644";
    }
    void keysStayOnTheirControlThroughARedraw() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, index);
        QFETCH(QString, phone);
        PracticeWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(phone));  // nothing bookmarked yet
        QVERIFY(w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        const auto isControl = [&](const QWidget* f) { return f && f->accessibleName().startsWith(control); };
        // Shift+Tab from the page up to the control.
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; i < 60 && !isControl(focus); ++i) {
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key_Tab, Qt::ShiftModifier);
            focus = QApplication::focusWidget();
        }
        QVERIFY2(isControl(focus), qPrintable(focus ? focus->accessibleName() : QStringLiteral("no focus")));
        QVERIFY(Tappable::focusRingShown(focus));
        const bool bookmarks = key == Qt::Key_B;
        QTest::keyClick(focus, Qt::Key(key));
        QVERIFY(w.world.waitFor([&] {
            const SharedAttemptScreen* s = w.attempt();
            return s && s->bundle().currentIndex == index && (!bookmarks || s->bundle().current()->bookmarked);
        }));
        if (bookmarks) QVERIFY(w.world.waitFor([&] { return !BottomToast::visibleToasts(w.attempt()).isEmpty(); }));
        const auto keysOnControl = [&](const char* when) -> QString {
            QWidget* now = QApplication::focusWidget();
            if (!isControl(now)) {
                const QString where = now ? QString::fromLatin1(now->metaObject()->className()) + QStringLiteral(": ") + now->accessibleName()
                                          : QStringLiteral("nothing");
                return QStringLiteral("%1: the keys are on %2").arg(when, where);
            }
            if (!now->isVisible() || !w.attempt()->isAncestorOf(now)) return QStringLiteral("%1: the keys are on a control off screen").arg(when);
            if (!Tappable::focusRingShown(now)) return QStringLiteral("%1: no ring").arg(when);
            return {};
        };
        QTest::qWait(100);  // the old controls are gone
        QString fault = keysOnControl("after the redraw");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The toast goes by itself and leaves the keys where they are.
        QVERIFY(w.world.waitFor([&] { return BottomToast::visibleToasts(w.attempt()).isEmpty(); }, 5000));
        fault = keysOnControl("after the toast");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The answered question's column stands centred, where it stood, through the redraw a bookmark
    // brings, at a width where the floating tools beside it take a column of their own.
    void theColumnStaysPutThroughABookmark() {
        PracticeWorld w(false, QSize(800, 600));
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177645")));
        QVERIFY(w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        // Wrong: the verdict and the solution show, and the sheet asking why takes its first reason.
        const QString correct = w.attempt()->bundle().current()->correctOption.value_or(QString());
        QTest::keyClick(w.attempt(), correct == QLatin1String("A") ? Qt::Key_C : Qt::Key_A);
        WhyWrongSheet* why = nullptr;
        QVERIFY(w.world.waitFor([&] { return (why = firstShown<WhyWrongSheet>(w.world.window())) != nullptr; }));
        QVERIFY(w.world.waitFor([&] { return QApplication::focusWidget() == why->rows().first(); }));
        QTest::keyClick(why->rows().first(), Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return !firstShown<WhyWrongSheet>(w.world.window()); }));
        const auto columnLeft = [&] {
            const ResultStrip* strip = firstShown<ResultStrip>(w.attempt());
            return strip ? strip->mapTo(w.world.window(), QPoint()).x() : -1;
        };
        QVERIFY(w.world.waitFor([&] { return columnLeft() >= 0; }));
        QTest::qWait(100);
        const int before = columnLeft();
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY(w.world.waitFor([&] { return w.attempt()->bundle().current()->bookmarked; }));
        QTest::qWait(150);
        QCOMPARE(columnLeft(), before);
        // It has the width to stand centred, clear of the tools at its right (within a scroll bar).
        const ResultStrip* strip = firstShown<ResultStrip>(w.attempt());
        const int roomRight = w.world.window()->width() - (strip->mapTo(w.world.window(), QPoint()).x() + strip->width());
        QVERIFY2(std::abs(before - roomRight) <= 16, qPrintable(QStringLiteral("%1 at the left, %2 at the right").arg(before).arg(roomRight)));
    }

    // Practising a test made of bookmarks, B takes the bookmark off and puts it back: the request
    // names the bookmark test, the server files the bookmark under the question's own test, and
    // the toggle shows the state the server holds, with no failure notice.
    void bookmarkInsideABookmarkTest() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177502")));  // nothing bookmarked yet
        ApiService api;
        for (const char* q : {"q-card-001", "q-card-002"})
            awaitTask(api.bookMarkQuestion(true, kExam, QString::fromLatin1(q)));
        const QString allId = AppBuildSettings::allBookmarksId();
        const auto pool = [&] {
            QStringList ids;
            for (const test_data::TestData& q : awaitTask(api.getBookmarkMacqQuestionList(QStringLiteral("All Questions"), allId, true, false)))
                ids << q.sId.value_or(QString());
            return ids;
        };
        QCOMPARE(pool(), (QStringList{"q-card-001", "q-card-002"}));
        const QString now = Clock::now().toUTC().toString(Qt::ISODate);
        const Json created = awaitTask(api.onCreateCustomeExamCreate(
            QStringLiteral("McqBookmark"),
            Json{{"customTest_id", allId.toStdString()}, {"start_time", now.toStdString()}, {"end_time", now.toStdString()},
                 {"isAll", true}, {"isAllQSolve", true}, {"isPractice", true}}));
        const QString attemptId = QString::fromStdString(created.value("_id", std::string()));
        QVERIFY(!attemptId.isEmpty());
        TestExamPaperListModel paper;
        paper.examName = QStringLiteral("All Questions");
        paper.test = awaitTask(api.getBookmarkMacqQuestionList(QStringLiteral("All Questions"), allId, true, false));
        paper.day = QStringLiteral("0");
        QCOMPARE(paper.test->size(), 2);
        QVERIFY(paper.test->first().bookmarks.value_or(false));
        w.store->setQutestionList(*paper.test);
        w.store->setType(QStringLiteral("McqBookmark"));
        SharedAttemptScreen* screen = w.open({{"testData", QVariant::fromValue(paper)}, {"userexamId", attemptId},
                                              {"isPracticeExam", true}, {"id", allId}, {"isAll", true},
                                              {"isFromBookmarks", true}, {"mainId", allId}, {"type", "McqBookmark"}});
        QVERIFY(screen);
        QVERIFY(screen->bundle().current()->bookmarked);

        const auto toasts = [&] {
            QStringList texts;
            for (auto* t : BottomToast::visibleToasts(w.attempt())) texts << t->message();
            return texts.join(QLatin1Char('|'));
        };
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY2(w.world.waitFor([&] { return !w.attempt()->bundle().current()->bookmarked; }), qPrintable(toasts()));
        QVERIFY2(toasts().contains(QStringLiteral("Bookmark Removed!")), qPrintable(toasts()));
        QCOMPARE(pool(), QStringList{"q-card-002"});

        QTest::qWait(300);
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY2(w.world.waitFor([&] { return w.attempt()->bundle().current()->bookmarked; }), qPrintable(toasts()));
        // Back under the cardiology test, so the lists that group bookmarks by test find it.
        QCOMPARE(pool(), (QStringList{"q-card-002", "q-card-001"}));
        QVERIFY(!toasts().contains(QStringLiteral("Couldn't update the bookmark")));
    }

    // A practice or test started from the bookmarks hub's filter is made of the student's
    // bookmarked MCQs: every question shows itself bookmarked from the first frame, B takes the
    // bookmark off the hub's list and puts it back, and a reopened attempt shows each question's
    // state as the server keeps it.
    void bookmarkSessionShowsBookmarkedQuestions_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("practice") << QStringLiteral("practice");
        QTest::newRow("test") << QStringLiteral("test");
    }
    void bookmarkSessionShowsBookmarkedQuestions() {
        QFETCH(QString, mode);
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const auto hubQuestions = [&] {
            QStringList ids;
            const Json page = w.get(QStringLiteral("/bookmarks/unified?type=mcq&sort=recent&page=1&limit=200"));
            for (const Json& b : json_kit::asArray(json_kit::valueAt(page, "bookmarks")))
                ids << json_kit::textForm(json_kit::valueAt(b, "question_id"));
            return ids;
        };
        const QStringList listed = hubQuestions();
        QVERIFY(listed.size() >= 2);
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply started = awaitTask(resilient_http_shim::send(
            "POST", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/bookmarks/unified/start-practice-from-filters")),
            HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            QByteArray::fromStdString(Json{{"mode", mode.toStdString()}, {"sources", Json::array()}, {"topics", Json::array()},
                                           {"status_tags", Json::array()}, {"title", "Bookmarked MCQs"}}.dump())));
        const QString attemptId = json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::parse(started.body), "data"), "userExamId"));
        QVERIFY(!attemptId.isEmpty());
        const QVariantMap asTheFilterOpensIt{{"userexamId", attemptId}, {"isPracticeExam", mode == QLatin1String("practice")}, {"queNo", 0},
                                             {"fromPallete", false}, {"type", "topic"}, {"isCustom", false}, {"isAll", false},
                                             {"title", "Bookmarked MCQs"}, {"resumeFrom", "Bookmarks"}, {"isFromBookmarks", true}};
        SharedAttemptScreen* screen = w.open(asTheFilterOpensIt);
        QVERIFY(screen);
        const QList<AttemptQuestion> shown = screen->bundle().questions;
        QCOMPARE(int(shown.size()), int(listed.size()));
        for (const AttemptQuestion& q : shown) QVERIFY2(q.bookmarked, qPrintable(q.id));

        const QString first = shown.first().id;
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY(w.world.waitFor([&] { return !w.attempt()->bundle().current()->bookmarked; }));
        QVERIFY(!hubQuestions().contains(first));
        QTest::qWait(300);
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY(w.world.waitFor([&] { return w.attempt()->bundle().current()->bookmarked; }));
        QVERIFY(hubQuestions().contains(first));
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY(w.world.waitFor([&] { return !w.attempt()->bundle().current()->bookmarked; }));

        // Left and opened again: the first question as the server keeps it, the others bookmarked.
        w.world.navigator().popUntil([](const auto&) { return false; });
        QVERIFY(w.world.waitFor([&] { return !w.player(); }));
        w.store->disposeStore();
        SharedAttemptScreen* again = w.open(asTheFilterOpensIt);
        QVERIFY(again);
        for (const AttemptQuestion& q : again->bundle().questions) QCOMPARE(q.bookmarked, q.id != first);
    }

    // Every way into the practice player bookmarks with B: the server takes the request, keeps the
    // bookmark under the question's own test, the Bookmarks page's list and the grouped list show
    // it, the toggle reads the state the server holds, and a second B takes it off everywhere.
    // A practice opened from the search's MCQ page has no paper of its own, only its attempt.
    void bookmarkByKeyWhereverThePlayerOpens_data() {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("phone");
        QTest::newRow("topic practice reopened from its attempt") << "attempt" << "9811177611";
        QTest::newRow("paper practice from the paper's page") << "paper" << "9811177612";
        QTest::newRow("practice from the search's MCQ page") << "passport" << "9811177613";
    }
    void bookmarkByKeyWhereverThePlayerOpens() {
        QFETCH(QString, opening);
        QFETCH(QString, phone);
        PracticeWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(phone));  // nothing bookmarked yet
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const auto call = [&](const QByteArray& method, const QString& path, const Json& body = Json()) {
            return awaitTask(resilient_http_shim::send(method, QUrl(ServiceRoots::apiRoot() + path),
                                                       HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
                                                       body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        };
        // The Bookmarks page's list, and the list grouped by test with the test each is kept under.
        const auto pageList = [&] {
            QStringList ids;
            const Json page = w.get(QStringLiteral("/bookmarks/unified?type=mcq&sort=recent&page=1&limit=200"));
            for (const Json& b : json_kit::asArray(json_kit::valueAt(page, "bookmarks")))
                ids << json_kit::textForm(json_kit::valueAt(b, "question_id"));
            return ids;
        };
        const auto grouped = [&] {
            QStringList rows;
            const Json list = json_kit::parse(call("GET", QStringLiteral("/getbookmarklist")).body);
            for (const Json& b : json_kit::asArray(list))
                rows << json_kit::textForm(json_kit::valueAt(b, "question_id")) + QLatin1Char('@') + json_kit::textForm(json_kit::valueAt(b, "exam_id"));
            return rows;
        };
        QVariantMap args{{"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false}, {"type", "topic"}, {"isCustom", false}, {"isAll", false}};
        QString questionId = QStringLiteral("q-card-001");
        if (opening == QLatin1String("passport")) {
            // As the MCQ page starts it.
            questionId = QStringLiteral("q-card-005");
            const HttpReply started = call("POST", QStringLiteral("/v2/passport/practice"),
                                           Json{{"questionId", questionId.toStdString()}, {"mcqDisplayId", "CARD-005"}});
            const QString attemptId = json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::parse(started.body), "data"), "userExamId"));
            QVERIFY2(!attemptId.isEmpty(), started.body.constData());
            args.insert(QStringLiteral("userexamId"), attemptId);
        } else {
            args.insert(QStringLiteral("userexamId"), w.createAttempt());
        }
        if (opening == QLatin1String("paper")) {
            awaitTask(w.store->onGetExamPaperDataApiCall(kExam, true));
            QList<test_data::TestData> questions;
            for (const ExamPaperDataModel& entry : w.store->examPaperData()) questions << practice_attempt_rules::fromPaperData(entry);
            QVERIFY(!questions.isEmpty());
            w.store->setQutestionList(questions);
            TestExamPaperListModel paper;
            paper.sId = kExam;
            paper.examName = QStringLiteral("Cardiology Test 1");
            paper.test = questions;
            args.insert({{"testData", QVariant::fromValue(paper)}, {"id", kExam}, {"type", "subcategory"}});
        }
        SharedAttemptScreen* screen = w.open(args);
        QVERIFY(screen);
        QCOMPARE(screen->bundle().current()->id, questionId);
        QVERIFY(!screen->bundle().current()->bookmarked);
        const auto toasts = [&] {
            QStringList texts;
            for (auto* t : BottomToast::visibleToasts(w.attempt())) texts << t->message();
            return texts.join(QLatin1Char('|'));
        };

        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY2(w.world.waitFor([&] { return w.attempt()->bundle().current()->bookmarked; }), qPrintable(toasts()));
        QVERIFY2(toasts().contains(QStringLiteral("Question Bookmarked Successfully!")), qPrintable(toasts()));
        QVERIFY(!toasts().contains(QStringLiteral("Couldn't")));
        QVERIFY(pageList().contains(questionId));
        // Kept under the paper that holds the question, so the lists grouped by test find it.
        QCOMPARE(grouped(), QStringList{questionId + QLatin1Char('@') + kExam});

        QTest::qWait(300);
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY(w.world.waitFor([&] { return !w.attempt()->bundle().current()->bookmarked; }));
        QVERIFY(!pageList().contains(questionId));
        QVERIFY(grouped().isEmpty());
    }

    // A bookmark the server refuses with its reason (a paper it no longer has): the toast says what
    // was refused and why, not a connection problem, and the question keeps its empty flag.
    void refusedBookmarkSaysWhy() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177503")));  // nothing bookmarked yet
        const QString attemptId = w.createAttempt();
        awaitTask(w.store->onGetExamPaperDataApiCall(kExam, true));
        QList<test_data::TestData> questions;
        for (const ExamPaperDataModel& entry : w.store->examPaperData()) questions << practice_attempt_rules::fromPaperData(entry);
        QVERIFY(!questions.isEmpty());
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("exam-withdrawn");
        paper.examName = QStringLiteral("Cardiology Test 1");
        paper.test = questions;
        w.store->setQutestionList(questions);
        SharedAttemptScreen* screen = w.open({{"testData", QVariant::fromValue(paper)}, {"userexamId", attemptId}, {"isPracticeExam", true}});
        QVERIFY(screen);
        QVERIFY(!screen->bundle().current()->bookmarked);
        const auto toasts = [&] {
            QStringList texts;
            for (auto* t : BottomToast::visibleToasts(w.attempt())) texts << t->message();
            return texts.join(QLatin1Char('|'));
        };
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY2(w.world.waitFor([&] { return !toasts().isEmpty(); }), "no toast");
        QCOMPARE(toasts(), QStringLiteral("Couldn't bookmark this question: Question not found in this exam."));
        QVERIFY(!toasts().contains(QStringLiteral("connection")));
        QVERIFY(!w.attempt()->bundle().current()->bookmarked);
    }

    // Offline the bookmark is not sent: the reports store says "No Internet Connection!" and the
    // question keeps its flag, with no second notice of the player's own.
    void bookmarkOffline() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.signInAsNewStudent(QStringLiteral("9811177504")));  // nothing bookmarked yet
        QStringList notices;
        ReportsCategoryStore::Host host;
        host.showOfflineToast = [&notices](QObject*, const QString& message) { notices << message; };
        w.world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore(host, w.owner.get()));
        QVERIFY(w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("none")}; });
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY(w.world.waitFor([&] { return !notices.isEmpty(); }));
        QCOMPARE(notices, QStringList{"No Internet Connection!"});
        QTest::qWait(200);
        QVERIFY(!w.attempt()->bundle().current()->bookmarked);
        QCOMPARE(BottomToast::visibleToasts(w.attempt()).size(), 0);
    }

    // Opened with an attempt id the server does not know: the empty page, and Back leaves.
    void emptyPage() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("practicetestExams"), QVariantMap{{"userexamId", "no-such-attempt"}});
        QTest::qWait(400);
        QVERIFY(w.player());
        QVERIFY(!w.attempt());
        QVERIFY(firstShown<QWidget>(w.player()));
        QVERIFY(w.world.shot(QStringLiteral("practice_empty_light")));
    }

    // The explanation's table under an answered question shows every cell's text whole, the first
    // column's included: its columns fit their words or wrap them, never cut them, narrow or wide.
    void explanationTableCutsNoText_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1200;
        QTest::newRow("narrow") << 760;
        QTest::newRow("small") << 560;
    }
    void explanationTableCutsNoText() {
        QFETCH(int, width);
        PracticeWorld w(false, QSize(width, 820));
        QVERIFY(w.world.ready());
        QVERIFY(w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        w.key(Qt::Key_2);
        TableGrid* grid = nullptr;
        QVERIFY(w.world.waitFor([&] { return (grid = firstShown<TableGrid>(w.attempt())) != nullptr && grid->width() > 0; }));
        QTest::qWait(100);
        QCOMPARE(grid->rows().first(), (QStringList{"Leads", "Territory", "Usual artery"}));
        const QStringList cuts = testing_support::cutTexts(w.player());
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        // The grid stands inside the pane's card: no column runs past its edge.
        auto* holder = grid->parentWidget() ? qobject_cast<QScrollArea*>(grid->parentWidget()->parentWidget()) : nullptr;
        QVERIFY(holder);
        QVERIFY2(grid->width() <= holder->viewport()->width(), qPrintable(QStringLiteral("%1 > %2").arg(grid->width()).arg(holder->viewport()->width())));
        QCOMPARE(holder->horizontalScrollBar()->maximum(), 0);
        for (auto* area : w.attempt()->findChildren<QScrollArea*>())
            if (area->isAncestorOf(grid) && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) area->ensureWidgetVisible(grid);
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("practice_explanation_table_%1").arg(width)));
    }

    // Light and dark, narrow and wide, asking and answered.
    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light wide") << false << 1200;
        QTest::newRow("dark wide") << true << 1200;
        QTest::newRow("light narrow") << false << 760;
        QTest::newRow("dark narrow") << true << 760;
    }
    void screenshots() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        PracticeWorld w(dark, QSize(width, 820));
        QVERIFY(w.world.ready());
        QVERIFY(w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        const QString tag = QStringLiteral("%1_%2").arg(dark ? "dark" : "light", width >= 900 ? "wide" : "narrow");
        QVERIFY(w.world.shot(QStringLiteral("practice_question_") + tag));
        w.key(Qt::Key_2);
        // The cohort's timing and its note on the choice arrive from the sandbox.
        QVERIFY(w.world.waitFor([&] {
            auto* tag = firstShown<AttemptTimeInsightTag>(w.attempt());
            return tag && tag->insight().hasStats();
        }));
        QVERIFY(firstShown<AttemptDistributionCard>(w.attempt()));
        QVERIFY(w.world.waitFor([&] { return firstShown<AttemptDistributionCard>(w.attempt())->headline().contains(QStringLiteral("cohort")); }));
        QVERIFY(w.world.shot(QStringLiteral("practice_answered_") + tag));
        w.key(Qt::Key_Right);
        w.key(Qt::Key_A);
        QVERIFY(w.world.shot(QStringLiteral("practice_wrong_") + tag));
    }
};

REGISTER_TEST(PracticePlayerSandboxTest);
#include "practice_player_sandbox_test.moc"
