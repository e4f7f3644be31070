#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "app/api_service/mcq_review_api.h"
#include "app/modules/practice_player/view/practice_score_strip.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/practice_player/view/practice_summary_dialog.h"
#include "app/modules/practice_player/view/practice_test_exam_screen.h"
#include "app/modules/practice_player/view/practice_test_solution_exam_screen.h"
#include "app/modules/solutions/solutions.h"
#include "app/modules/timed_exam/view/question_pallet.h"
#include "app/widgets/attempt/attempt_prev_next_fab.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/practice_player/practice_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

using namespace practice_world;

namespace {

// An attempt of the cardiology test with three answers: two right, one wrong.
struct AnsweredAttempt {
    QString id;
    QList<test_data::TestData> questions;  // the paper, with the choices on them
};

AnsweredAttempt answerThree(PracticeWorld& w) {
    AnsweredAttempt a;
    a.id = w.createAttempt();
    awaitTask(w.store->onGetExamPaperDataApiCall(kExam, true));
    for (const ExamPaperDataModel& entry : w.store->examPaperData()) a.questions << practice_attempt_rules::fromPaperData(entry);
    if (a.id.isEmpty() || a.questions.size() < 3) return {};
    for (int i = 0; i < 3; ++i) {
        test_data::TestData& q = a.questions[i];
        const QString key = q.correctOption.value_or(QString());
        q.selectedOption = i == 1 ? (key == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A")) : key;
        w.store->onAns(practice_attempt_rules::answerRecord(a.id, q.sId.value_or(QString()), *q.selectedOption, 5'000));
    }
    awaitTask(w.store->triggerAction());
    if (!w.allSaved()) return {};
    w.store->disposeStore();
    return a;
}

PracticeTestSolutionExamScreen* solutionScreen(PracticeWorld& w) {
    for (auto* s : w.world.window()->findChildren<PracticeTestSolutionExamScreen*>())
        if (s->isVisible()) return s;
    return nullptr;
}

QStringList tileTexts(const PracticeSummaryDialog* dialog) {
    QStringList out;
    for (const PracticeSummaryDialog::Tile& t : dialog->tiles()) out << QStringLiteral("%1 %2").arg(t.label).arg(t.value);
    return out;
}

}  // namespace

// The walk through a practice attempt's solutions: the shared solution screen when there are
// questions, the frame with its counts and summaries when there are none.
class PracticeSolutionSandboxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Preferences::instance().remove(QString::fromLatin1(PracticeTestSolutionExamScreen::kFocusModeKey)); }

    // A paper hands its questions to the solution screen, at the numbered question; a filter
    // that keeps none leaves the frame.
    void paperGoesToTheSolutionScreen_data() {
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<int>("shown");  // questions on the solution screen; 0: the frame
        QTest::addColumn<int>("start");
        QTest::newRow("numbered start") << QVariantMap{{"queNo", 3}} << 10 << 2;
        QTest::newRow("unknown number") << QVariantMap{{"queNo", 42}} << 10 << 0;
        QTest::newRow("right answers") << QVariantMap{{"isCorrect", true}} << 2 << 0;
        QTest::newRow("wrong answers") << QVariantMap{{"isCorrect", false}} << 1 << 0;
    }
    void paperGoesToTheSolutionScreen() {
        QFETCH(QVariantMap, extra);
        QFETCH(int, shown);
        QFETCH(int, start);
        PracticeWorld w;
        QVERIFY(w.world.ready());
        AnsweredAttempt a = answerThree(w);
        QVERIFY(!a.id.isEmpty());
        // The attempt's verdicts, as the practice's paper carries them after the attempt.
        for (int i = 0; i < a.questions.size(); ++i) a.questions[i].isCorrect = i < 3 ? std::optional<bool>(i != 1) : std::nullopt;
        TestExamPaperListModel paper;
        paper.sId = kExam;
        paper.examName = QStringLiteral("Cardiology Test 1");
        paper.test = a.questions;
        QVariantMap args{{"testData", QVariant::fromValue(paper)}, {"userexamId", a.id}, {"type", "topic"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) args.insert(it.key(), it.value());
        w.world.open(QStringLiteral("practiceSolutionTestExams"), args);
        PracticeTestSolutionExamScreen* screen = solutionScreen(w);
        QVERIFY(screen);
        auto* solution = qobject_cast<SharedSolutionScreen*>(screen->solutionScreen());
        QCOMPARE(solution != nullptr, shown > 0);
        QVERIFY(solution);
        QCOMPARE(solution->bundle().questions.size(), shown);
        QCOMPARE(solution->bundle().userExamId, a.id);
        QCOMPARE(screen->currentIndex(), start);
        // The note of the question it opens at is read for that question.
        auto* reports = AppScope::find<ReportsCategoryStore>(screen);
        QVERIFY(reports);
        QVERIFY(w.world.waitFor([&] { return reports->notesData().has_value(); }));
        if (extra.contains("queNo") && start > 0) {
            // The stored answer of the question opened at arrives for it.
            QVERIFY(w.world.waitFor([&] { return screen->chosenOption() >= 0; }) || !a.questions[start].selectedOption);
        }
    }

    // The practice review places the study aids: the confidence rater before the answer, then,
    // once revealed, the question under fling navigation with the cohort's time.
    void solutionCarriesTheStudyAids_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void solutionCarriesTheStudyAids() {
        QFETCH(bool, dark);
        PracticeWorld w(dark);
        QVERIFY(w.world.ready());
        AnsweredAttempt a = answerThree(w);
        QVERIFY(!a.id.isEmpty());
        TestExamPaperListModel paper;
        paper.sId = kExam;
        paper.examName = QStringLiteral("Cardiology Test 1");
        paper.test = a.questions;
        w.world.open(QStringLiteral("practiceSolutionTestExams"), QVariantMap{{"testData", QVariant::fromValue(paper)}, {"userexamId", a.id}, {"type", "topic"}});
        PracticeTestSolutionExamScreen* screen = solutionScreen(w);
        QVERIFY(screen);
        QWidget* solution = screen->solutionScreen();
        QVERIFY(solution);
        QVERIFY(w.world.waitFor([&] { return solution->findChild<QWidget*>(QStringLiteral("solutionStudyAids")) != nullptr; }));
        QVERIFY(solution->findChild<QWidget*>(QStringLiteral("swipeNavigationWrapper")));
        sheet_parts::CtaButton* reveal = nullptr;
        for (auto* b : solution->findChildren<sheet_parts::CtaButton*>())
            if (b->isVisible() && b->accessibleName() == QLatin1String("Reveal answer")) reveal = b;
        QVERIFY(reveal);
        // Before the reveal the page holds no verdict, explanation or action bar.
        auto visible = [&](const char* name) {
            for (auto* x : solution->findChildren<QWidget*>(QLatin1String(name)))
                if (x->isVisible()) return true;
            return false;
        };
        QVERIFY(!visible("ResultStrip"));
        QVERIFY(!visible("InsightsColumn"));
        QVERIFY(!visible("mcqSolutionActionBar"));
        QVERIFY(w.world.shot(QStringLiteral("practice_solution_aids_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        reveal->click();
        QVERIFY(w.world.waitFor([&] {
            for (auto* b : solution->findChildren<sheet_parts::CtaButton*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Reveal answer")) return false;
            return true;
        }));
        // The rating found the answer record it belongs to.
        QCOMPARE(awaitTask(McqReviewApi().calibration(30)).sampleSize, 1);
        QVERIFY(w.world.waitFor([&] { return visible("mcqSolutionActionBar") && visible("ResultStrip"); }));
        QWidget* bar = nullptr;
        for (auto* x : solution->findChildren<QWidget*>(QStringLiteral("mcqSolutionActionBar")))
            if (x->isVisible()) bar = x;
        QStringList names;
        for (auto* b : bar->findChildren<Tappable*>()) names << b->accessibleName();
        QCOMPARE(names.mid(0, 3), (QStringList{"Highlight", "Notes", "Ask Duzeri"}));
        QCOMPARE(names.last(), QStringLiteral("More"));
        bar->findChildren<Tappable*>().first()->click();
        QVERIFY(w.world.waitFor([&] { return visible("highlighterToolbar"); }));
        QVERIFY(w.world.shot(QStringLiteral("practice_solution_revealed_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        // The next question asks again, with the slider where the student left it.
        static_cast<SharedSolutionScreen*>(solution)->next();
        QVERIFY(w.world.waitFor([&] { return visible("confidenceRater"); }));
    }


    // The mock practice review shows the answer at once, with the action bar under it: no notes
    // or highlighter of its own, and "Why wrong" on a wrong answer.
    void mockPracticeShowsTheActionBar() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        SolutionReviewBundle bundle;
        bundle.examType = SolutionExamType::mock;
        bundle.studyAids = SolutionStudyAids::mockPractice;
        bundle.examId = QStringLiteral("mock-1");
        bundle.userExamId = QStringLiteral("ue-mock-1");
        SolutionQuestion q;
        q.questionId = QStringLiteral("q-card-002");
        q.questionText = QStringLiteral("Which lead shows RV infarction?");
        q.options = {{QStringLiteral("A"), QStringLiteral("V1")}, {QStringLiteral("C"), QStringLiteral("V4R")}};
        q.options[1].isCorrect = true;
        q.options[0].isSelected = true;
        q.correctOption = QStringLiteral("C");
        q.selectedOption = QStringLiteral("A");
        q.status = AttemptStatus::incorrect;
        bundle.questions = {q};
        w.world.window()->show();
        QWidget* screen = solutions::createSolutionScreen(bundle, 0, [] {}, w.world.window());
        screen->resize(w.world.window()->size());
        screen->show();
        QWidget* bar = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* x : screen->findChildren<QWidget*>(QStringLiteral("mcqSolutionActionBar")))
                if (x->isVisible()) bar = x;
            return bar != nullptr;
        }));
        QStringList names;
        for (auto* b : bar->findChildren<Tappable*>()) names << b->accessibleName();
        QCOMPARE(names, (QStringList{"Ask Duzeri", "Why wrong", "More"}));
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("confidenceRater")));
    }

    // step actions and both summaries with this attempt's counts, never another attempt's.
    void frameWithoutQuestions() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const AnsweredAttempt a = answerThree(w);
        QVERIFY(!a.id.isEmpty());
        // Another attempt's counts still sit in the store.
        ReportPracticeCountModel stale;
        stale.correctAnswers = 9;
        stale.incorrectAnswers = 9;
        stale.totalQuestions = 99;
        w.store->setReportPracticeCount(stale);

        w.world.open(QStringLiteral("practiceSolutionTestExams"),
                     QVariantMap{{"userexamId", a.id}, {"examId", kExam}, {"title", "Bookmarks"}, {"isPracticeExam", false}, {"type", "topic"}});
        PracticeTestSolutionExamScreen* screen = solutionScreen(w);
        QVERIFY(screen);
        QVERIFY(!screen->solutionScreen());
        auto* strip = screen->findChild<PracticeScoreStrip*>();
        QVERIFY(strip && strip->isVisible());
        QCOMPARE(strip->values(), (QStringList{"0", "0", "0", "0"}));
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("PracticeSolutionAppBar"))->isVisible());
        QVERIFY(w.world.waitFor([&] { return screen->counts().has_value(); }));
        // No question to read a note of: the note is the empty one.
        auto* reports = AppScope::find<ReportsCategoryStore>(screen);
        QVERIFY(reports);
        QVERIFY(w.world.waitFor([&] { return reports->notesData().has_value(); }));
        QVERIFY(!reports->notesData()->Notes && !reports->notesData()->questionId);
        QVERIFY(w.world.shot(QStringLiteral("practice_solution_frame_light")));

        // The back arrow opens the MCQ bank home above the review.
        Tappable* arrow = nullptr;
        for (auto* t : screen->findChildren<Tappable*>())
            if (t->accessibleName() == QLatin1String("Back to the MCQ bank")) arrow = t;
        QVERIFY(arrow);
        QTest::mouseClick(arrow, Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("testcategory"));
        w.world.opened.clear();

        // The pill's summary: the five tiles of this attempt, each with its picture; the demo
        // student has eight of the paper's questions bookmarked from his history.
        auto* pill = screen->findChild<sheet_parts::CtaButton*>(QStringLiteral("SaveExitPill"));
        QVERIFY(pill);
        pill->click();
        PracticeSummaryDialog* practice = nullptr;
        QVERIFY(w.world.waitFor([&] { return (practice = w.world.window()->findChild<PracticeSummaryDialog*>()) && practice->isVisible(); }));
        QCOMPARE(tileTexts(practice),
                 (QStringList{"Correct 2", "Incorrect 1", "Total Questions 10", "Unanswered 7", "Bookmarked 8"}));
        QStringList assets;
        for (const PracticeSummaryDialog::Tile& t : practice->tiles()) assets << t.asset;
        QCOMPARE(assets, (QStringList{"assets/image/correct.svg", "assets/image/incorrect.svg", "assets/image/total_q.svg",
                                      "assets/image/skipped1.svg", "assets/image/bookmark2.svg"}));
        // Each picture ships with the app and is a drawable image.
        for (const QString& asset : assets) QVERIFY2(!QImage(build_paths::source(QStringLiteral("app/") + asset)).isNull(), qPrintable(asset));
        QVERIFY(w.world.shot(QStringLiteral("practice_solution_summary_light")));
        // Its Save & Exit opens the MCQ bank home above the dialog and the review.
        auto* dialogSave = practice->findChild<sheet_parts::CtaButton*>(QStringLiteral("SaveExitButton"));
        QVERIFY(dialogSave);
        dialogSave->click();
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("testcategory"));
        QVERIFY(practice->isVisible());
        w.world.opened.clear();
        QPointer<PracticeSummaryDialog> closing(practice);
        kit_host::close(practice);
        QVERIFY(w.world.waitFor([&] { return !closing || !closing->isVisible(); }));

        // Next marks the end; the second Next opens the end-of-review summary; Previous starts over.
        // They are the round buttons floating over the frame's bottom corners.
        auto* previous = screen->findChild<AttemptPrevNextFab*>(QStringLiteral("AttemptPreviousFab"));
        auto* next = screen->findChild<AttemptPrevNextFab*>(QStringLiteral("AttemptNextFab"));
        QVERIFY(previous && next);
        QVERIFY(!previous->available());
        QVERIFY(next->available());
        QWidget* frame = screen->findChild<QWidget*>(QStringLiteral("PracticeSolutionFrame"));
        QVERIFY(frame && previous->parentWidget() == frame);
        QVERIFY(w.world.waitFor([&] {
            return previous->geometry() == previous->placeIn(frame->size(), 0) && next->geometry() == next->placeIn(frame->size(), 0);
        }));
        QList<QWidget*> opened;
        connect(screen, &PracticeTestSolutionExamScreen::summaryOpened, screen, [&](QWidget* d) { opened << d; });
        QTest::mouseClick(next, Qt::LeftButton, {}, next->buttonRect().center().toPoint());
        QVERIFY(previous->available());
        QTest::qWait(200);
        QVERIFY(opened.isEmpty());
        screen->showNextQuestion();
        QVERIFY(w.world.waitFor([&] { return opened.size() == 1; }));
        // The end-of-review summary grades the attempt from its counts.
        QWidget* review = opened.first();
        QStringList tiles;
        for (QWidget* w : review->findChildren<QWidget*>())
            if (w->accessibleName().startsWith(QLatin1String("Correct:")) || w->accessibleName().startsWith(QLatin1String("Incorrect:")) ||
                w->accessibleName().startsWith(QLatin1String("Skipped:")))
                tiles << w->accessibleName();
        QCOMPARE(tiles, (QStringList{"Correct: 2", "Incorrect: 1", "Skipped: 7"}));
        // Its Save & Exit closes it and opens the MCQ bank home above the review.
        sheet_parts::CtaButton* saveExit = nullptr;
        for (auto* b : review->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Save & Exit")) saveExit = b;
        QVERIFY(saveExit);
        saveExit->click();
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("testcategory"));
        QTest::mouseClick(previous, Qt::LeftButton, {}, previous->buttonRect().center().toPoint());
        QVERIFY(!previous->available());
    }

    // Focus mode hides the app bar at once, and brings it back when turned off.
    // The frame's drawer, reached only by a drag from the left edge: the classic palette of the
    // paper, whose tap opens the question in the player of the attempt's kind.
    void edgeDragOpensThePalette_data() {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<QString>("route");
        QTest::newRow("practice") << true << "practicetestExams";
        QTest::newRow("test") << false << "testExams";
    }
    void edgeDragOpensThePalette() {
        QFETCH(bool, practice);
        QFETCH(QString, route);
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const AnsweredAttempt a = answerThree(w);
        QVERIFY(!a.id.isEmpty());
        TestExamPaperListModel paper;
        paper.sId = QString(kExam);
        paper.examName = QStringLiteral("Cardiology");
        paper.test = a.questions;
        // No question carries a verdict, so the right-answers filter leaves the frame.
        w.world.open(QStringLiteral("practiceSolutionTestExams"),
                     QVariantMap{{"userexamId", a.id}, {"testData", QVariant::fromValue(paper)}, {"isCorrect", true}, {"isPracticeExam", practice}});
        PracticeTestSolutionExamScreen* screen = solutionScreen(w);
        QVERIFY(screen && !screen->solutionScreen());
        QVERIFY(!screen->palletDrawer());
        const int y = screen->height() / 2;
        const auto send = [screen](QEvent::Type type, QPoint at) {
            QMouseEvent e(type, at, screen->mapToGlobal(at), Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(screen, &e);
        };
        // A drag that does not start at the edge, or stops short, opens nothing.
        send(QEvent::MouseButtonPress, QPoint(PracticeTestSolutionExamScreen::kDrawerEdgeGrab + 30, y));
        send(QEvent::MouseMove, QPoint(200, y));
        send(QEvent::MouseButtonRelease, QPoint(200, y));
        send(QEvent::MouseButtonPress, QPoint(4, y));
        send(QEvent::MouseMove, QPoint(4 + PracticeTestSolutionExamScreen::kDrawerEdgeDrag - 1, y));
        QVERIFY(!screen->palletDrawer());
        send(QEvent::MouseMove, QPoint(4 + PracticeTestSolutionExamScreen::kDrawerEdgeDrag, y));
        send(QEvent::MouseButtonRelease, QPoint(90, y));
        auto* pallet = qobject_cast<QuestionPallet*>(screen->palletDrawer());
        QVERIFY(pallet && pallet->isVisible());
        QCOMPARE(pallet->cells().size(), a.questions.size());
        QVERIFY(w.world.waitFor([&] { return pallet->panel()->x() == 0; }));
        QVERIFY(w.world.shot(QStringLiteral("practice_solution_pallet_light")));

        w.world.opened.clear();
        pallet->cells()[1]->click();
        const qint64 number = a.questions[1].questionNumber.value_or(2);
        if (!practice) {
            // The timed test is another module's screen: the world records the push.
            QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }));
            QCOMPARE(w.world.opened.first().first, route);
            const QVariantMap sent = w.world.opened.first().second;
            QCOMPARE(sent.value("queNo").toLongLong(), number);
            QCOMPARE(sent.value("userexamId").toString(), a.id);
            QCOMPARE(sent.value("fromPallete").toBool(), true);
            QCOMPARE(sent.value("isPracticeExam").toBool(), false);
            QVERIFY(!sent.contains("remainingTime"));
            return;
        }
        // The practice player is this module's own: it opens at that question of the attempt.
        PracticeTestExamScreen* player = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* p : w.world.window()->findChildren<PracticeTestExamScreen*>())
                if (p->isVisible()) player = p;
            return player != nullptr;
        }));
        QCOMPARE(player->launch().queNo, std::optional<qint64>(number));
        QCOMPARE(player->launch().userExamId, a.id);
        QVERIFY(player->launch().practiceMode);
    }

    void focusModeHidesTheBar() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("practiceSolutionTestExams"), QVariantMap{});
        PracticeTestSolutionExamScreen* screen = solutionScreen(w);
        QVERIFY(screen);
        QWidget* bar = screen->findChild<QWidget*>(QStringLiteral("PracticeSolutionAppBar"));
        QVERIFY(bar->isVisible());
        ReadingPrefs* prefs = AppScope::find<ReadingPrefs>(screen);
        QVERIFY(prefs);
        prefs->setFocusMode(true);
        QVERIFY(!bar->isVisible());
        prefs->setFocusMode(false);
        QVERIFY(bar->isVisible());
        // The back key closes the frame.
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return !solutionScreen(w); }));
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        PracticeWorld w(dark, QSize(900, 720));
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("practiceSolutionTestExams"), QVariantMap{{"userexamId", w.createAttempt()}, {"type", "topic"}});
        PracticeTestSolutionExamScreen* screen = solutionScreen(w);
        QVERIFY(screen);
        QVERIFY(w.world.waitFor([&] { return screen->counts().has_value(); }));
        const QString tag = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(w.world.shot(QStringLiteral("practice_solution_frame_") + tag));
        screen->openPracticeSummary();
        QVERIFY(w.world.waitFor([&] {
            auto* d = w.world.window()->findChild<PracticeSummaryDialog*>();
            return d && d->isVisible();
        }));
        QTest::qWait(300);
        // 80 % of the window, at most 500 wide.
        auto* dialog = w.world.window()->findChild<PracticeSummaryDialog*>();
        QCOMPARE(dialog->width(), std::min(500, int(dialog->window()->width() * 0.8)));
        QVERIFY(w.world.shot(QStringLiteral("practice_solution_summary_") + tag));
    }
};

REGISTER_TEST(PracticeSolutionSandboxTest);
#include "practice_solution_sandbox_test.moc"
