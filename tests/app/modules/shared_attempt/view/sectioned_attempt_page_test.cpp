#include <QDir>
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/shared_attempt/view/sectioned_attempt_page.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/core/app_scope.h"
#include "app/modules/shared_attempt/view/attempt_timer_chips.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include <QScrollArea>
#include <QScrollBar>
#include "tests/app/widgets/fake_image_loader.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using attempt_views_testing::AttemptViewsWorld;
using attempt_views_testing::findIn;

// The sectioned attempt's page on the app clock: the section confirmation, the transition card
// over the attempt, the next section after it, and the hand-back when the last section's time
// runs out.
class SectionedAttemptPageTest : public QObject {
    Q_OBJECT
    std::unique_ptr<VirtualClock> clock_;

    void seconds(int n) {
        clock_->advance(qint64(n) * 1000);
        QTest::qWait(20);
    }

    // The scroll area of the question on screen.
    static QScrollArea* questionScroll(QWidget* screen) {
        for (QScrollArea* a : screen->findChildren<QScrollArea*>())
            if (a->isVisible() && a->widget() && a->widget()->objectName() == QLatin1String("AttemptQuestionBody")) return a;
        return nullptr;
    }

    static SectionedAttemptState::Inputs inputs(int* finalSubmits) {
        SectionedAttemptState::Inputs in;
        in.examId = QStringLiteral("exam-1");
        in.sessionId = QStringLiteral("ue-sec");
        in.title = QStringLiteral("Anatomy");
        for (int i = 0; i < 6; ++i) {
            AttemptQuestion q;
            q.id = QStringLiteral("q%1").arg(i);
            q.questionText = QStringLiteral("Which nerve supplies muscle %1?").arg(i + 1);
            for (const char* key : {"A", "B", "C", "D"}) q.options << AttemptOption{QString::fromLatin1(key), QStringLiteral("Nerve %1").arg(key), {}, {}};
            in.questions << q;
        }
        in.sections = synthesizeSections(600, 6);  // three sections of two questions, 200 s each
        in.onAnswer = [](int, const QString&, qint64) {};
        in.onQuestionChanged = [](int) {};
        in.onFinalSubmit = [finalSubmits] { ++*finalSubmits; };
        in.saveProgress = [](const SectionedProgress&) {};
        in.clearProgress = [] {};
        return in;
    }

private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        Clock::setSource(clock_.get());
    }
    void cleanup() {
        Clock::setSource(nullptr);
        clock_.reset();
    }

    void sectionSubmitAndTransition_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sectionSubmitAndTransition() {
        QFETCH(bool, dark);
        AttemptViewsWorld world(dark);
        int finals = 0;
        auto* page = new SectionedAttemptPage(inputs(&finals));
        world.showPage(page);
        QCOMPARE(page->screen()->bundle().sectionIndex, std::optional<int>(0));
        QCOMPARE(page->screen()->bundle().questions.size(), 2);
        const QString dir = build_paths::built(QStringLiteral("screenshots/shared_attempt"));
        QDir().mkpath(dir);
        QVERIFY(testing_support::saveShot(world.window()->grab(), dir + (dark ? "/sectioned_attempt_dark.png" : "/sectioned_attempt_light.png")));

        page->screen()->bundle().callbacks.onSubmit();
        ExitConfirmDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = findIn<ExitConfirmDialog>(world.window())) != nullptr; }, 3000));
        bool titled = false;
        for (KitText* t : dialog->findChildren<KitText*>()) titled = titled || t->text() == QStringLiteral("Submit Section A?");
        QVERIFY(titled);
        emit dialog->decided(true);
        QVERIFY(QTest::qWaitFor([&] { return page->transitionCard() != nullptr; }, 3000));
        QCOMPARE(page->transitionCard()->lines().mid(0, 3),
                 (QStringList{"Section A complete", "Moving to Section B", "2 questions · 3m"}));
        QCOMPARE(page->transitionCard()->geometry(), page->rect());
        QTest::qWait(400);  // the card's fade-in
        QVERIFY(testing_support::saveShot(world.window()->grab(), dir + (dark ? "/section_transition_dark.png" : "/section_transition_light.png")));
        seconds(3);
        QVERIFY(QTest::qWaitFor([&] { return !page->transitionCard(); }, 2000));
        QCOMPARE(page->screen()->bundle().sectionIndex, std::optional<int>(1));
        QCOMPARE(page->screen()->bundle().remainingSeconds, std::optional<int>(200));
        QCOMPARE(finals, 0);
    }

    // The bottom bar's Submit on a section's last question asks one question, the section's own
    // (what ending it means), and its answer ends the section.
    void bottomBarSubmitAsksOnce() {
        AttemptViewsWorld world;
        int finals = 0;
        auto* page = new SectionedAttemptPage(inputs(&finals));
        world.showPage(page);
        const AttemptBundle first = page->screen()->bundle();  // the hook replaces the screen's bundle
        first.callbacks.onNavigate(1);
        AttemptViewsWorld::settle();
        auto* bar = findIn<AttemptBottomBar>(world.window());
        QVERIFY(bar && bar->prevNext());
        QTest::mouseClick(bar->prevNext()->forward(), Qt::LeftButton);
        ExitConfirmDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = findIn<ExitConfirmDialog>(world.window())) != nullptr; }, 3000));
        QVERIFY(!findIn<SubmitConfirmDialog>(world.window()));
        QStringList texts;
        for (KitText* t : dialog->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(QStringLiteral("Submit Section A?")), qPrintable(texts.join(" | ")));
        emit dialog->decided(true);
        QVERIFY(QTest::qWaitFor([&] { return page->transitionCard() != nullptr; }, 3000));
        QVERIFY(!findIn<SubmitConfirmDialog>(world.window()));
    }

    // A question led by a tall ECG strip, whose options lie below the window: the keys and the
    // scroll bar move it, and it stays where it was moved while the section's clock counts down
    // and when an option is picked; the clock in the app bar goes on all the same.
    void imageQuestionScrolls() {
        AttemptViewsWorld world;
        auto* images = new FakeImageLoader;
        images->pictureSize = QSize(800, 2400);
        world.scope()->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), images);
        int finals = 0;
        SectionedAttemptState::Inputs in = inputs(&finals);
        in.questions[0].questionImages = {QStringLiteral("https://cdn.test/ecg-strip.png")};
        auto* page = new SectionedAttemptPage(std::move(in));
        world.showPage(page);
        SharedAttemptScreen* screen = page->screen();
        QVERIFY(QTest::qWaitFor([&] { return questionScroll(screen) && questionScroll(screen)->verticalScrollBar()->maximum() > 0; }, 3000));
        QScrollBar* bar = questionScroll(screen)->verticalScrollBar();
        screen->setFocus();
        QTest::keyClick(screen, Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(screen, Qt::Key_Down);
        const int moved = bar->value();
        seconds(2);
        QCOMPARE(questionScroll(screen)->verticalScrollBar(), bar);
        QCOMPARE(bar->value(), moved);
        QList<int> clocks;  // the section's chip, then the whole test's
        for (AttemptTimerChip* c : screen->findChildren<AttemptTimerChip*>())
            if (c->isVisible()) clocks << c->remainingSeconds();
        QCOMPARE(clocks, (QList<int>{198, 598}));
        QTest::keyClick(screen, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        bar->setValue(bar->maximum() / 2);
        const int half = bar->value();
        QTest::keyClick(screen, Qt::Key_2);  // option B: the page redraws the same question
        QCOMPARE(screen->bundle().questions.first().selectedOption.value_or(QString()), QStringLiteral("B"));
        QTRY_COMPARE(questionScroll(screen)->verticalScrollBar()->value(), half);
        QTest::keyClick(screen, Qt::Key_Home);
        QCOMPARE(questionScroll(screen)->verticalScrollBar()->value(), 0);
    }

    // The last section's time runs out: the host gets the attempt back once, with no dialog.
    void lastSectionTimesOut() {
        AttemptViewsWorld world;
        int finals = 0;
        auto* page = new SectionedAttemptPage(inputs(&finals));
        world.showPage(page);
        for (int section = 0; section < 3; ++section) {
            seconds(200);  // the section runs out
            seconds(3);    // the transition (none after the last)
        }
        QTest::qWait(50);
        QCOMPARE(finals, 1);
        QVERIFY(!findIn<ExitConfirmDialog>(world.window()));
        seconds(10);
        QCOMPARE(finals, 1);
    }
};

REGISTER_TEST(SectionedAttemptPageTest);
#include "sectioned_attempt_page_test.moc"
