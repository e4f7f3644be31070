#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/spacing.h"
#include "app/modules/quiz_of_the_day/view/quiz_round_button.h"
#include "app/modules/timed_exam/timed_exam.h"

#include "app/modules/quiz_of_the_day/view/quiz_flag_button.h"
#include "app/widgets/asset_image_button.h"
#include <memory>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/quiz_of_the_day/quiz_of_the_day.h"
#include "app/modules/quiz_of_the_day/store/quiz_attempt_countdown.h"
#include "app/modules/quiz_of_the_day/store/quiz_paper_questions.h"
#include "app/modules/quiz_of_the_day/store/quiz_result_text.h"
#include "app/modules/quiz_of_the_day/view/custom_start_quiz_bottom_sheet.h"
#include "app/modules/quiz_of_the_day/view/quiz_question_pallet.h"
#include "app/modules/quiz_of_the_day/view/quiz_screen.h"
#include "app/modules/quiz_of_the_day/view/quiz_solution_report_screen.h"
#include "app/modules/quiz_of_the_day/view/quiz_solution_screen.h"
#include "app/modules/quiz_of_the_day/view/quiz_submission_sheet.h"
#include "app/modules/quiz_of_the_day/view/quiz_test_exam_screen.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "app/modules/timed_exam/view/question_widget.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"

namespace quiz_of_the_day_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// A call to the sandbox as the signed-in student; `admin` reaches its switches beside the API root.
Json quizAttemptCall(const QByteArray& method, const QString& path, const Json& body = Json(), bool admin = false) {
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    QString root = ServiceRoots::apiRoot();
    if (admin) root = root.left(root.lastIndexOf(QLatin1Char('/')));
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        method, QUrl(root + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    return json_kit::parse(reply.body);
}

template <typename T>
T* quizAttemptTop(QWidget* window) {
    T* top = nullptr;
    for (auto* p : window->findChildren<T*>())
        if (p->isVisible()) top = p;
    return top;
}

// A key as the student types it: to whatever holds the focus.
void quizAttemptKey(Qt::Key key) {
    QWidget* to = QApplication::focusWidget();
    QVERIFY2(to, "nothing holds the keys");
    QTest::keyClick(to, key);
}

void quizAttemptClick(QWidget* root, const QString& name) {
    auto* w = root->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The student's world: the stores in scope and the module's routes.
struct QuizAttemptWorld {
    explicit QuizAttemptWorld(bool dark = false, QSize size = {1000, 820}) : world(QStringLiteral("quiz_of_the_day"), dark, size) {
        if (!world.ready()) return;
        tests = new TestCategoryStore({}, &owner);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), tests);
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore({}, &owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        quiz_of_the_day_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~QuizAttemptWorld() {
        if (!world.ready()) return;
        quizAttemptCall("DELETE", QStringLiteral("/__sandbox/faults"), Json(), true);
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // From the quiz home opened by name through the start sheet to the attempt's first question;
    // `byKeys` starts it with Enter on the sheet as it opens.
    QuizTestExamScreen* startAttempt(bool byKeys = false) {
        world.open(quiz_of_the_day::homeRoute());
        if (!world.waitFor([&] { auto* s = quizAttemptTop<QuizScreen>(world.window()); return s && s->state() == QuizHomeState::live; }))
            return nullptr;
        auto* go = quizAttemptTop<QuizScreen>(world.window())->findChild<QWidget*>(QStringLiteral("quizLetsGo"));
        QTest::mouseClick(go, Qt::LeftButton, {}, go->rect().center());
        CustomStartQuizBottomSheet* sheet = nullptr;
        if (!world.waitFor([&] { return (sheet = world.window()->findChild<CustomStartQuizBottomSheet*>()) && sheet->isVisible(); })) return nullptr;
        QTest::qWait(40);
        auto* start = sheet->findChild<QWidget*>(QStringLiteral("quizStart"));
        if (byKeys) {
            world.window()->activateWindow();
            if (!QTest::qWaitForWindowActive(world.window())) return nullptr;
            quizAttemptKey(Qt::Key_Return);
        }
        else QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
        QuizTestExamScreen* exam = nullptr;
        world.waitFor([&] { return (exam = quizAttemptTop<QuizTestExamScreen>(world.window())) != nullptr; }, 15000);
        return exam;
    }

    QString questionId(QuizTestExamScreen* exam, int index) const {
        return exam->launch().questions().at(index).sId.value_or(QString());
    }
    Json saved(QuizTestExamScreen* exam, int index) {
        return quizAttemptCall("GET", QStringLiteral("/getquestionAns/") + exam->launch().userExamId + QLatin1Char('/') + questionId(exam, index));
    }
    QString optionValue(QuizTestExamScreen* exam, int index, int option) const {
        return exam->launch().questions().at(index).options->at(option).value.value_or(QString());
    }

    QObject owner;
    testing_support::SandboxScreenWorld world;
    TestCategoryStore* tests = nullptr;
};

// Next on the shown question: waits until the next question has been read back.
bool quizAttemptNext(QuizTestExamScreen* exam, int expectIndex) {
    QSignalSpy shown(exam, &QuizTestExamScreen::questionShown);
    quizAttemptClick(exam, QStringLiteral("quizNext"));
    return shown.wait(15000) && exam->currentIndex() == expectIndex;
}

}  // namespace

class QuizAttemptTest : public QObject {
    Q_OBJECT
private slots:
    // The start sheet's marking chips: each mark takes its sign, a zero deduction too ("-0"); a
    // mark not given as a number gives no chip text at all, never a lone sign.
    void markingChips_data() {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("award");
        QTest::addColumn<QString>("deduction");
        QTest::newRow("whole") << "[4, 1]" << "+4" << "-1";
        QTest::newRow("a quarter") << "[1, 0.25]" << "+1" << "-0.25";
        QTest::newRow("none deducted") << "[4, 0]" << "+4" << "-0";
        QTest::newRow("none deducted, as a real") << "[4, 0.0]" << "+4" << "-0";
        QTest::newRow("not given") << "[null, null]" << "" << "";
        QTest::newRow("sent as text") << R"(["4", "1"])" << "" << "";
    }
    void markingChips() {
        QFETCH(QString, marks);
        QFETCH(QString, award);
        QFETCH(QString, deduction);
        const Json pair = Json::parse(marks.toStdString());
        QCOMPARE(CustomStartQuizBottomSheet::awardText(pair[0]), award);
        QCOMPARE(CustomStartQuizBottomSheet::deductionText(pair[1]), deduction);
        QCOMPARE(CustomStartQuizBottomSheet::awardText(std::nullopt), QString());
        QCOMPARE(CustomStartQuizBottomSheet::deductionText(std::nullopt), QString());
    }

    // The quiz by the keys alone: Enter on the start sheet starts it; the letters pick (B too:
    // nothing else takes it here), → saves and moves on, ← comes back, R marks; the submission
    // sheet's "Time Left" goes down with the header's clock, and Enter on it hands the quiz in.
    void keysRoad() {
        QuizAttemptWorld w;
        QVERIFY(w.world.ready());
        QuizTestExamScreen* exam = w.startAttempt(true);
        QVERIFY2(exam, "Enter on the start sheet did not start the quiz");
        QVERIFY(w.world.waitFor([&] { return exam->isActiveWindow() && QApplication::focusWidget(); }));
        QTest::qWait(40);
        quizAttemptKey(Qt::Key_C);
        QCOMPARE(exam->choice().chosen, 2);
        quizAttemptKey(Qt::Key_B);
        QCOMPARE(exam->choice().chosen, 1);
        QVERIFY(timed_exam::optionChosen(exam->findChild<QWidget*>(QStringLiteral("quizOption1"))));
        {
            QSignalSpy shown(exam, &QuizTestExamScreen::questionShown);
            quizAttemptKey(Qt::Key_Right);
            QVERIFY(shown.wait(15000));
        }
        QCOMPARE(exam->currentIndex(), 1);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(w.saved(exam, 0), "selected_option")), w.optionValue(exam, 0, 1));
        quizAttemptKey(Qt::Key_R);
        QVERIFY(exam->choice().flags.markedForReview);
        {
            QSignalSpy shown(exam, &QuizTestExamScreen::questionShown);
            quizAttemptKey(Qt::Key_Left);
            QVERIFY(shown.wait(15000));
        }
        QCOMPARE(exam->currentIndex(), 0);
        QCOMPARE(exam->choice().chosen, 1);

        quizAttemptClick(exam, QStringLiteral("quizTopSubmit"));
        QVERIFY(w.world.waitFor([&] { return exam->submitSheet() && exam->submitSheet()->isVisible(); }, 15000));
        QuizSubmissionSheet* sheet = exam->submitSheet();
        QCOMPARE(QLatin1Char(' ') + sheet->timeLeftText(), exam->countdownText());
        const QString opened = sheet->timeLeftText();
        exam->countdown()->tick();
        exam->countdown()->tick();
        QVERIFY(sheet->timeLeftText() != opened);
        QCOMPARE(QLatin1Char(' ') + sheet->timeLeftText(), exam->countdownText());
        quizAttemptKey(Qt::Key_Return);
        QVERIFY2(w.world.waitFor([&] { return quizAttemptTop<QuizSolutionScreen>(w.world.window()) != nullptr; }, 15000),
                 "Enter on the submission sheet did not hand the quiz in");
    }

    // The whole road: home → start → an answer, a review mark, a guess (each saved by Next and read
    // back), the palette's colours and a jump, the top-bar Submit saving the shown choice, the
    // counts, the result and the solutions in the shared review; a second opening shows the quiz
    // completed. Light and dark screenshots of each page.
    void road_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void road() {
        QFETCH(bool, dark);
        const QString skin = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        QuizAttemptWorld w(dark);
        QVERIFY(w.world.ready());
        QuizTestExamScreen* exam = w.startAttempt();
        QVERIFY(exam);
        QCOMPARE(exam->countdownText(), QStringLiteral(" 00:10:00"));
        QVERIFY(exam->firstFlag());
        QCOMPARE(exam->currentIndex(), 0);
        // Previous greyed and deaf on a new attempt's first question; Next in the quiz's blue.
        auto* previous = exam->findChild<QuizRoundButton*>(QStringLiteral("quizPrevious"));
        QVERIFY(!previous->active());
        QCOMPARE(previous->fill(), QColor(0xFF8F9BB2));
        QCOMPARE(exam->findChild<QuizRoundButton*>(QStringLiteral("quizNext"))->fill(), dark ? QColor(0xFFF3F3F8) : QColor(0xFF2669E8));
        QVERIFY(exam->findChild<AssetImageButton*>(QStringLiteral("quizAttemptBack"))->hasPicture());
        QVERIFY(exam->findChild<AssetImageButton*>(QStringLiteral("quizPaletteButton"))->hasPicture());

        // Question 1: an option, Next → attempted on the server.
        quizAttemptClick(exam, QStringLiteral("quizOption0"));
        QCOMPARE(exam->choice().chosen, 0);
        QVERIFY(timed_exam::optionChosen(exam->findChild<QWidget*>(QStringLiteral("quizOption0"))));
        QVERIFY(w.world.shot(QStringLiteral("attempt") + skin));
        QVERIFY(quizAttemptNext(exam, 1));
        Json a = w.saved(exam, 0);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(a, "selected_option")), w.optionValue(exam, 0, 0));
        QVERIFY(json_kit::valueAt(a, "attempted") == Json(true));
        QCOMPARE(exam->choice().chosen, -1);
        // Question 2: Mark for review without an option.
        quizAttemptClick(exam, QStringLiteral("quizMark"));
        QVERIFY(exam->choice().flags.markedForReview);
        QVERIFY(quizAttemptNext(exam, 2));
        QVERIFY(json_kit::valueAt(w.saved(exam, 1), "marked_for_review") == Json(true));
        // Question 3: an option flagged as a guess; the guess carries the option.
        quizAttemptClick(exam, QStringLiteral("quizOption1"));
        quizAttemptClick(exam, QStringLiteral("quizGuess"));
        QVERIFY(exam->choice().flags.guess);
        QCOMPARE(exam->findChild<QuizFlagButton*>(QStringLiteral("quizGuess"))->fill(), QColor(0xFF795548));
        QVERIFY(quizAttemptNext(exam, 3));
        a = w.saved(exam, 2);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(a, "guess")), w.optionValue(exam, 2, 1));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(a, "selected_option")), QString());
        // Previous drops nothing saved: question 3 reads back with its option and the guess.
        {
            QSignalSpy shown(exam, &QuizTestExamScreen::questionShown);
            quizAttemptClick(exam, QStringLiteral("quizPrevious"));
            QVERIFY(shown.wait(15000));
        }
        QCOMPARE(exam->currentIndex(), 2);
        QCOMPARE(exam->choice().chosen, 1);
        QVERIFY(exam->choice().flags.guess);

        // The palette: the saved states' colours, numbered by position; a jump to question 7.
        quizAttemptClick(exam, QStringLiteral("quizPaletteButton"));
        QuizQuestionPallet* pallet = exam->pallet();
        QVERIFY(pallet);
        QSignalSpy loaded(pallet, &QuizQuestionPallet::loaded);
        QVERIFY(loaded.wait(15000));
        QCOMPARE(pallet->cells().size(), 10);
        QCOMPARE(pallet->cells()[0]->look().status, QuestionStatus::answered);
        QCOMPARE(pallet->cells()[1]->look().status, QuestionStatus::marked);
        QVERIFY(pallet->cells()[2]->look().guess);
        QCOMPARE(pallet->cells()[5]->look().status, QuestionStatus::notVisited);
        QCOMPARE(pallet->cells()[0]->colors().fill, QColor(0xFF32A545));
        QCOMPARE(pallet->cells()[2]->colors().fill, QColor(0xFF795548));
        QCOMPARE(pallet->cells()[5]->colors().text, QColor(0xFFB3B3B3));
        QCOMPARE(pallet->findChild<KitText*>(QStringLiteral("quizLegend2"))->text(), QStringLiteral("Attempted and Marked for Review"));
        QCOMPARE(pallet->findChild<KitText*>(QStringLiteral("quizLegend5"))->text(), QStringLiteral("Not Visited"));
        QVERIFY(w.world.shot(QStringLiteral("palette") + skin));
        // Plain cells: no edge for the question on screen (3), no guess or flag mark, the skin's
        // border, a 42 square with corners of 12, a space before the position.
        for (PaletteCellButton* cell : pallet->cells()) {
            QVERIFY(!cell->look().current);
            QVERIFY(!cell->colors().guessBadge && !cell->colors().marker);
            QCOMPARE(cell->colors().border, AppTokens::border(cell));
            QCOMPARE(cell->colors().borderWidth, 1.0);
            QCOMPARE(cell->size(), QSize(42, 42));
            QCOMPARE(cell->look().radius, 12.0);
            QCOMPARE(cell->numberText(), QStringLiteral(" %1").arg(cell->index() + 1));
        }
        {
            // The grid is 64 % of the window's height; a window too short for that leaves it the
            // room under the legend, and it scrolls there.
            QWidget* window = pallet->window();
            const QSize was = window->size();
            window->resize(was.width(), 1000);
            QVERIFY(w.world.waitFor([&] { return pallet->grid()->height() == 640; }));
            window->resize(was.width(), 340);
            QVERIFY(w.world.waitFor([&] { return pallet->grid()->verticalScrollBar()->maximum() > 0; }));
            QVERIFY(pallet->grid()->height() < int(340 * 0.64));
            QVERIFY(pallet->grid()->mapTo(pallet, QPoint(0, pallet->grid()->height())).y() <= pallet->height());
            window->resize(was);
            QVERIFY(w.world.waitFor([&] { return pallet->grid()->maximumHeight() == int(was.height() * 0.64); }));
        }
        {
            QSignalSpy shown(exam, &QuizTestExamScreen::questionShown);
            QTest::mouseClick(pallet->cells()[6], Qt::LeftButton, {}, pallet->cells()[6]->rect().center());
            QVERIFY(shown.wait(15000));
        }
        QCOMPARE(exam->currentIndex(), 6);
        QVERIFY(!exam->firstFlag());
        QVERIFY(!exam->pallet());

        // An option on question 7, then the top-bar Submit: the choice is saved before the counts.
        quizAttemptClick(exam, QStringLiteral("quizOption2"));
        quizAttemptClick(exam, QStringLiteral("quizTopSubmit"));
        QVERIFY(w.world.waitFor([&] { return exam->submitSheet() && exam->submitSheet()->isVisible(); }, 15000));
        QuizSubmissionSheet* sheet = exam->submitSheet();
        QCOMPARE(sheet->countText(QStringLiteral("attempted")), QStringLiteral("02"));
        QCOMPARE(sheet->countText(QStringLiteral("marked_for_review")), QStringLiteral("01"));
        QCOMPARE(sheet->countText(QStringLiteral("guess")), QStringLiteral("01"));
        QCOMPARE(sheet->countText(QStringLiteral("not_visited")), QStringLiteral("06"));
        QVERIFY(sheet->timeLeftText().startsWith(QStringLiteral("00:")));
        QVERIFY(w.world.shot(QStringLiteral("submit_sheet") + skin));
        {
            // The sheet's tone reaches its card's edge: no surface-coloured band round the content.
            const QPoint beside = sheet->mapTo(sheet->window(), QPoint(-8, sheet->height() / 2));
            QCOMPARE(sheet->window()->grab(QRect(beside, QSize(1, 1))).toImage().pixelColor(0, 0), QuizSubmissionSheet::background(dark));
        }
        // "Cancel" keeps the attempt going.
        quizAttemptClick(sheet, QStringLiteral("quizSubmitCancel"));
        QVERIFY(w.world.waitFor([&] { return !exam->submitSheet(); }));
        QVERIFY(exam->countdown()->running());
        quizAttemptClick(exam, QStringLiteral("quizTopSubmit"));
        QVERIFY(w.world.waitFor([&] { return exam->submitSheet() && exam->submitSheet()->isVisible(); }, 15000));
        quizAttemptClick(exam->submitSheet(), QStringLiteral("quizSubmitConfirm"));

        // The result, exactly as the server scored it.
        QuizSolutionScreen* result = nullptr;
        QVERIFY(w.world.waitFor([&] { return (result = quizAttemptTop<QuizSolutionScreen>(w.world.window())) != nullptr; }, 15000));
        QVERIFY(!exam->countdown()->running());
        const Json report = quizAttemptCall("GET", QStringLiteral("/QuizUserExam/getReportBySubmit/") + exam->launch().userExamId);
        QCOMPARE(result->figure(QStringLiteral("total")), QStringLiteral("10"));
        QCOMPARE(result->figure(QStringLiteral("correct")), json_kit::textForm(json_kit::valueAt(report, "correctAnswers")));
        QCOMPARE(result->figure(QStringLiteral("marks")), quiz_result_text::marksText(QuizReportByCategoryModel::fromJson(report)));
        QVERIFY(result->figure(QStringLiteral("percentage")).endsWith(QLatin1Char('%')));
        QVERIFY(result->titleText().startsWith(QStringLiteral("DAILY QUIZ: ")));
        QVERIFY(w.world.shot(QStringLiteral("result") + skin));

        // The solutions in the shared review, all ten.
        quizAttemptClick(result, QStringLiteral("quizResultSolutions"));
        QuizSolutionReportScreen* solutions = nullptr;
        QVERIFY(w.world.waitFor([&] { return (solutions = quizAttemptTop<QuizSolutionReportScreen>(w.world.window())) != nullptr; }, 15000));
        QCOMPARE(solutions->shownRows(), 10);
        QVERIFY(solutions->solutionScreen());
        QTest::qWait(150);
        QVERIFY(w.world.shot(QStringLiteral("solutions") + skin));

        // The result's back leaves only the quiz home, which now shows the quiz completed.
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return quizAttemptTop<QuizSolutionScreen>(w.world.window()) != nullptr; }));
        // Escape (the back request) opens the report list above the summary, which stays beneath.
        {
            QuizSolutionScreen* summary = quizAttemptTop<QuizSolutionScreen>(w.world.window());
            QVERIFY(summary->findChild<SmartAssetImage*>(QStringLiteral("quizResultCoin"))->source() == SmartAssetImage::Source::shipped);
            summary->setFocus();
            QTest::keyClick(summary, Qt::Key_Escape);
            QVERIFY(w.world.waitFor([&] { return w.world.navigator().routeNames().constLast() == QStringLiteral("reportscategorylist"); }));
            QVERIFY(w.world.navigator().routeNames().contains(QStringLiteral("quizsolutionscreen")));
            w.world.back();
            QVERIFY(w.world.waitFor([&] { return quizAttemptTop<QuizSolutionScreen>(w.world.window()) != nullptr; }));
        }
        quizAttemptClick(quizAttemptTop<QuizSolutionScreen>(w.world.window()), QStringLiteral("quizResultBack"));
        QVERIFY(w.world.waitFor([&] { auto* s = quizAttemptTop<QuizScreen>(w.world.window()); return s && s->state() == QuizHomeState::completed; },
                                15000));
        QCOMPARE(w.world.navigator().depth(), 1);
    }

    // The exit dialog is the bare question: the centred text over "No" (the brand gradient, white)
    // and "Yes" (deep blue text and border on the surface), no title, badge or close button, its
    // corners rounded by 16. "No" holds the focus, so Enter keeps the student in the quiz with
    // the countdown running; "Yes" stops the countdown and opens the quiz home.
    void exitDialogKeepsTheStudentOnEnter_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void exitDialogKeepsTheStudentOnEnter() {
        QFETCH(bool, dark);
        QuizAttemptWorld w(dark);
        QVERIFY(w.world.ready());
        QuizTestExamScreen* exam = w.startAttempt(true);
        QVERIFY(exam);
        const auto openDialog = [&]() -> ExitConfirmDialog* {
            quizAttemptClick(exam, QStringLiteral("quizAttemptBack"));
            ExitConfirmDialog* dialog = nullptr;
            w.world.waitFor([&] { return (dialog = quizAttemptTop<ExitConfirmDialog>(w.world.window())) != nullptr; });
            return dialog;
        };
        ExitConfirmDialog* dialog = openDialog();
        QVERIFY(dialog);
        QTest::qWait(60);
        auto* message = dialog->findChild<KitText*>(QStringLiteral("exitConfirmMessage"));
        QCOMPARE(message->text(), QStringLiteral("Do you want to exit the exam? "));
        QVERIFY(message->alignment() & Qt::AlignHCenter);
        QCOMPARE(dialog->findChildren<KitText*>().size(), 1);
        QVERIFY(!dialog->findChild<sheet_parts::IconBadge*>());
        QCOMPARE(dialog->property(kit_host::kDialogCornerRadiusProperty).toDouble(), 16.0);
        auto* no = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("exitConfirmCancel"));
        auto* yes = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("exitConfirmConfirm"));
        QVERIFY(!dialog->findChild<DismissButton*>());
        QCOMPARE(no->label(), QStringLiteral("No"));
        QCOMPARE(no->kind(), sheet_parts::CtaButton::Kind::primary);
        QCOMPARE(no->labelColour(), QColor(Qt::white));
        QCOMPARE(yes->label(), QStringLiteral("Yes"));
        QCOMPARE(yes->kind(), sheet_parts::CtaButton::Kind::outline);
        QCOMPARE(yes->labelColour(), QColor(0xFF0048D0));
        const QPoint inside = yes->mapTo(yes->window(), QPoint(yes->width() / 2, 6));
        QCOMPARE(yes->window()->grab(QRect(inside, QSize(1, 1))).toImage().pixelColor(0, 0), AppTokens::surface(yes));
        QVERIFY(w.world.shot(QStringLiteral("quiz_exit_dialog") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(no));

        quizAttemptKey(Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return !quizAttemptTop<ExitConfirmDialog>(w.world.window()); }));
        QCOMPARE(quizAttemptTop<QuizTestExamScreen>(w.world.window()), exam);
        QVERIFY(exam->countdown()->running());

        dialog = openDialog();
        QVERIFY(dialog);
        QTest::qWait(60);
        quizAttemptClick(dialog, QStringLiteral("exitConfirmConfirm"));
        QVERIFY(w.world.waitFor([&] { return w.world.navigator().routeNames().constLast() == quiz_of_the_day::homeRoute(); }));
        QVERIFY(!exam->countdown()->running());
    }

    // The time-up on the countdown's own ticks: the toast, the shown choice saved, the time-up
    // sheet (only "Submit") and the result.
    void timeUp() {
        QuizAttemptWorld w;
        QVERIFY(w.world.ready());
        QuizTestExamScreen* exam = w.startAttempt();
        QVERIFY(exam);
        quizAttemptClick(exam, QStringLiteral("quizOption1"));
        // Nine minutes fifty-nine later the display stands at one second; the time-up waits for
        // the tick after zero.
        for (int i = 0; i < 599; ++i) exam->countdown()->tick();
        QCOMPARE(exam->countdownText(), QStringLiteral(" 00:00:01"));
        exam->countdown()->tick();
        QCOMPARE(exam->countdownText(), QStringLiteral(" 00:00:00"));
        QVERIFY(!exam->timeUpSheet());
        exam->countdown()->tick();
        QVERIFY(w.world.waitFor([&] { return exam->timeUpSheet() && exam->timeUpSheet()->isVisible(); }, 15000));
        QuizSubmissionSheet* sheet = exam->timeUpSheet();
        QCOMPARE(sheet->mode(), QuizSubmissionSheet::Mode::timeUp);
        QVERIFY(!sheet->findChild<QWidget*>(QStringLiteral("quizSubmitCancel")));
        QCOMPARE(sheet->countText(QStringLiteral("attempted")), QStringLiteral("01"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(w.saved(exam, 0), "selected_option")), w.optionValue(exam, 0, 1));
        QVERIFY(w.world.shot(QStringLiteral("time_up_sheet_light")));
        quizAttemptClick(sheet, QStringLiteral("quizSubmitConfirm"));
        QVERIFY(w.world.waitFor([&] { return quizAttemptTop<QuizSolutionScreen>(w.world.window()) != nullptr; }, 15000));
    }

    // The countdown runs on under the submit sheet; its end opens the time-up sheet above it,
    // whose "Submit" leads to the result and closes both.
    void timeUpOverTheSubmitSheet() {
        QuizAttemptWorld w;
        QVERIFY(w.world.ready());
        QuizTestExamScreen* exam = w.startAttempt();
        QVERIFY(exam);
        quizAttemptClick(exam, QStringLiteral("quizTopSubmit"));
        QVERIFY(w.world.waitFor([&] { return exam->submitSheet() && exam->submitSheet()->isVisible(); }, 15000));
        QVERIFY(exam->countdown()->running());
        for (int i = 0; i < 601; ++i) exam->countdown()->tick();
        QVERIFY(w.world.waitFor([&] { return exam->timeUpSheet() && exam->timeUpSheet()->isVisible(); }, 15000));
        QVERIFY(exam->submitSheet() && exam->submitSheet()->isVisible());
        quizAttemptClick(exam->timeUpSheet(), QStringLiteral("quizSubmitConfirm"));
        QVERIFY(w.world.waitFor([&] { return quizAttemptTop<QuizSolutionScreen>(w.world.window()) != nullptr; }, 15000));
        QVERIFY(w.world.waitFor([&] { return !exam->submitSheet() && !exam->timeUpSheet(); }));
    }

    // The server cannot be reached: the save waits in the offline queue and the attempt stays open;
    // a question whose read fails shows its own queued answer (never the one just saved for
    // another); "Submit" waits for the queue and says so; once the server is back it goes through.
    void offlineAnswersWaitForSubmission() {
        QuizAttemptWorld w;
        QVERIFY(w.world.ready());
        QuizTestExamScreen* exam = w.startAttempt();
        QVERIFY(exam);
        const QString ue = exam->launch().userExamId;
        for (const char* path : {"/api/QuizUserAnswer/create", "/api/getquestionAns"})
            quizAttemptCall("POST", QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", path}, {"mode", "503"}, {"count", 100000}}, true);
        quizAttemptClick(exam, QStringLiteral("quizOption0"));
        QVERIFY(quizAttemptNext(exam, 1));
        QVERIFY(quizAttemptTop<QuizTestExamScreen>(w.world.window()) == exam);
        QCOMPARE(w.tests->queuedQuizAnswerCount(ue), 1);
        QVERIFY(w.world.opened.isEmpty() || w.world.opened.last().first != TestCategoryStore::offlineRoute());
        // Question 2's read failed: nothing chosen, not question 1's answer.
        QCOMPARE(exam->choice().chosen, -1);
        {
            QSignalSpy shown(exam, &QuizTestExamScreen::questionShown);
            quizAttemptClick(exam, QStringLiteral("quizPrevious"));
            QVERIFY(shown.wait(15000));
        }
        QCOMPARE(exam->currentIndex(), 0);
        QCOMPARE(exam->choice().chosen, 0);
        // Saved again while still offline: the queued answer is replaced, not doubled.
        quizAttemptClick(exam, QStringLiteral("quizOption1"));
        QVERIFY(quizAttemptNext(exam, 1));
        QCOMPARE(w.tests->queuedQuizAnswerCount(ue), 1);
        QCOMPARE(w.tests->queuedQuizAnswer(ue, w.questionId(exam, 0))->selectedOption.value_or(QString()), w.optionValue(exam, 0, 1));

        quizAttemptClick(exam, QStringLiteral("quizTopSubmit"));
        QVERIFY(w.world.waitFor([&] { return exam->submitSheet() && exam->submitSheet()->isVisible(); }, 15000));
        QuizSubmissionSheet* sheet = exam->submitSheet();
        quizAttemptClick(sheet, QStringLiteral("quizSubmitConfirm"));
        QVERIFY(w.world.waitFor([&] { return !sheet->message().isEmpty(); }, 30000));
        QVERIFY(sheet->message().contains(QStringLiteral("could not be sent")));
        QVERIFY(!quizAttemptTop<QuizSolutionScreen>(w.world.window()));
        QVERIFY(w.world.shot(QStringLiteral("submit_waiting_light")));

        quizAttemptCall("DELETE", QStringLiteral("/__sandbox/faults"), Json(), true);
        quizAttemptClick(sheet, QStringLiteral("quizSubmitConfirm"));
        QuizSolutionScreen* result = nullptr;
        QVERIFY(w.world.waitFor([&] { return (result = quizAttemptTop<QuizSolutionScreen>(w.world.window())) != nullptr; }, 30000));
        QCOMPARE(w.tests->queuedQuizAnswerCount(ue), 0);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(w.saved(exam, 0), "selected_option")), w.optionValue(exam, 0, 1));
    }

    // The quiz's question at either side of the wide mark, in both skins: the stem at 20 from a
    // window 1300 wide (16 below), the hint under the pictures at 16 (12 below), the stem's
    // picture asked for at the tier's width and as tall as its shape across the column, an
    // address that cannot be fetched left out and logged, the option's picture 60 % of the
    // window wide and enlarged up to three times. The timed exam's own look stays as it was.
    void questionLookFollowsTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("stem");
        QTest::addColumn<int>("hint");
        QTest::newRow("1299") << 1299 << false << 16.0 << 12;
        QTest::newRow("1300") << 1300 << false << 20.0 << 16;
        QTest::newRow("1299 dark") << 1299 << true << 16.0 << 12;
        QTest::newRow("1300 dark") << 1300 << true << 20.0 << 16;
    }
    void questionLookFollowsTheWindow() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(double, stem);
        QFETCH(int, hint);
        QuizAttemptWorld w(dark, {width, 900});
        QVERIFY(w.world.ready());
        auto* images = new FakeImageLoader;
        images->pictureSize = {800, 400};
        w.world.scope()->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), images);
        const Json paperQuestion = {{"_id", "look-q1"}, {"question_number", 1}, {"question_text", "Which nerve supplies the muscle shown?"},
                               {"question_image", {"https://cdn.test/stem.png", "data:image/png;base64,@@"}},
                               {"options", {{{"value", "a"}, {"answer_title", "Radial nerve"}, {"answer_image", "https://cdn.test/option.png"}},
                                            {{"value", "b"}, {"answer_title", "Ulnar nerve"}, {"answer_image", ""}}}}};
        const QuizModel quiz = QuizModel::fromJson(Json{{"quiz_name", "Look"}, {"time_duration", "00:10:00"}, {"test", Json::array({paperQuestion})}});
        QTest::ignoreMessage(QtWarningMsg, "Error decoding base64 string: not a picture address");
        w.world.open(QStringLiteral("quizTestExamScreen"), QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(quiz)},
                                                                      {QStringLiteral("userexamId"), QStringLiteral("look-attempt")}});
        auto* exam = quizAttemptTop<QuizTestExamScreen>(w.world.window());
        QVERIFY(exam);
        QuestionWidget* question = nullptr;
        QVERIFY(w.world.waitFor([&] { return (question = exam->findChild<QuestionWidget*>()) != nullptr; }));
        QCOMPARE(question->stemFontSize(), stem);
        QCOMPARE(question->imageViews(), 1);
        auto* caption = question->findChild<KitText*>(QStringLiteral("questionImageHint"));
        QVERIFY(caption);
        QCOMPARE(caption->textStyle().font.pixelSize(), hint);
        auto* picture = question->findChild<ZoomableExamImage*>();
        QVERIFY(picture);
        QVERIFY(w.world.waitFor([&] { return picture->isLoaded(); }));
        QCoreApplication::processEvents();
        QCOMPARE(picture->height(), (picture->width() + 1) / 2);
        QVERIFY2(picture->width() > question->width() - 2, qPrintable(QStringLiteral("%1 of %2").arg(picture->width()).arg(question->width())));
        int stemWidth = -1;
        for (const auto& request : images->requests)
            if (request.url == QUrl(QStringLiteral("https://cdn.test/stem.png"))) stemWidth = request.decodeWidth;
        QCOMPARE(stemWidth, DevicePerformance::imageMemCacheWidth());
        auto* option = exam->findChild<QWidget*>(QStringLiteral("quizOption0"));
        QVERIFY(option);
        auto* optionPicture = option->findChild<ZoomableExamImage*>();
        QVERIFY(optionPicture);
        QCOMPARE(optionPicture->maxFittedZoom(), 3.0);
        QCOMPARE(optionPicture->height(), 250);
        QCOMPARE(optionPicture->width(), std::min(int(w.world.window()->width() * 0.6), option->width() - 40));
        auto* second = exam->findChild<QWidget*>(QStringLiteral("quizOption1"));
        QVERIFY(!second->findChild<ZoomableExamImage*>());
        // The question stands 15 above the options; the options keep their own, smaller gap.
        const auto top = [exam](QWidget* part) { return part->mapTo(exam, QPoint(0, 0)).y(); };
        QCOMPARE(top(option) - (top(question) + question->height()), 15);
        QCOMPARE(top(second) - (top(option) + option->height()), Space::s12);
        QVERIFY(w.world.shot(QStringLiteral("question_look_%1%2").arg(width).arg(dark ? "_dark" : "_light")));

        // The timed exam's view of the same question, at the same width, keeps its own look.
        QWidget timed;
        timed.resize(width, 900);
        AppScope::attach(&timed, w.world.scope());
        auto* own = new QuestionWidget(quiz_paper_questions::forQuestionView(quiz.test->first()), ContentEnv{images, nullptr}, &timed);
        own->resize(width - 40, 600);
        QCOMPARE(own->stemFontSize(), 16.0);
        QCOMPARE(own->imageViews(), 2);
        auto* ownPicture = own->findChild<ZoomableExamImage*>();
        QCOMPARE(ownPicture->height(), 220);
        QCOMPARE(ownPicture->decodeWidth(), 0);
        QVERIFY(!ownPicture->fitsWidth());
    }
};

REGISTER_TEST(QuizAttemptTest);
#include "quiz_attempt_test.moc"
