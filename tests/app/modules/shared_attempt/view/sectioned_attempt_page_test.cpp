#include <QDir>
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/shared_attempt/view/sectioned_attempt_page.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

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
        QVERIFY(world.window()->grab().save(dir + (dark ? "/sectioned_attempt_dark.png" : "/sectioned_attempt_light.png")));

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
        QVERIFY(world.window()->grab().save(dir + (dark ? "/section_transition_dark.png" : "/section_transition_light.png")));
        seconds(3);
        QVERIFY(QTest::qWaitFor([&] { return !page->transitionCard(); }, 2000));
        QCOMPARE(page->screen()->bundle().sectionIndex, std::optional<int>(1));
        QCOMPARE(page->screen()->bundle().remainingSeconds, std::optional<int>(200));
        QCOMPARE(finals, 0);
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
