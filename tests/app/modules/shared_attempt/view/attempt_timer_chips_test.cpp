/*
 * Checks the countdown chip and the per-question chip by building them with chosen seconds and
 * reading back text, tone and progress. The rows sit on both sides of each threshold, so a limit
 * that moves by one second fails a named row. The rules are tested as free functions as well as
 * through the per-question chip. Only the counting test needs time to pass, and it swaps in a
 * virtual clock instead of waiting.
 */
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/shared_attempt/view/attempt_timer_chips.h"
#include "tests/support/test_registry.h"

using namespace attempt_timer_rules;

// The app bar's two clocks: the countdown's text, tone and pulse, and the per-question count
// against 45 seconds.
class AttemptTimerChipsTest : public QObject {
    Q_OBJECT

private slots:
    void countdown_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("pulses");
        // 3725 is 3600 + 2 * 60 + 5, hence 01:02:05; the rows below an hour have no hours part.
        QTest::newRow("over an hour") << 3725 << "01:02:05" << int(attempt_timer_rules::Tone::accent) << false;
        QTest::newRow("just under an hour") << 3599 << "59:59" << int(attempt_timer_rules::Tone::accent) << false;
        QTest::newRow("ten minutes") << 600 << "10:00" << int(attempt_timer_rules::Tone::accent) << false;
        QTest::newRow("five minutes") << 300 << "05:00" << int(attempt_timer_rules::Tone::accent) << false;
        // The limits belong to the calmer tone: 300 is still accent and 299 is warning, just as 60
        // is still warning and 59 is danger.
        QTest::newRow("under five minutes") << 299 << "04:59" << int(attempt_timer_rules::Tone::warning) << false;
        QTest::newRow("a minute") << 60 << "01:00" << int(attempt_timer_rules::Tone::warning) << false;
        QTest::newRow("under a minute") << 59 << "00:59" << int(attempt_timer_rules::Tone::danger) << true;
        QTest::newRow("last second") << 1 << "00:01" << int(attempt_timer_rules::Tone::danger) << true;
        // At 0 the tone stays danger but the pulse stops, so among these rows only 59 and 1 pulse.
        QTest::newRow("time up") << 0 << "00:00" << int(attempt_timer_rules::Tone::danger) << false;
    }
    void countdown() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QFETCH(int, tone);
        QFETCH(bool, pulses);
        AttemptTimerChip chip(seconds, QString());
        QCOMPARE(chip.text(), text);
        QCOMPARE(int(chip.tone()), tone);
        QCOMPARE(chip.isPulsing(), pulses);
        AttemptTimerChip labelled(seconds, QStringLiteral("Section A"));
        QCOMPARE(labelled.accessibleName(), QStringLiteral("Section A time left ") + text);
    }

    // Against the 45 seconds of a question without an estimated time (0), or its own one.
    void perQuestion_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("estimated");
        QTest::addColumn<int>("tone");
        QTest::addColumn<double>("progress");
        QTest::newRow("0 s") << 0 << 0 << int(attempt_timer_rules::Tone::success) << 0.0;
        // Exactly two thirds still counts as success: 30 of 45. For a 90 second question that
        // limit is 60, so 46 is success there although it is danger against 45.
        QTest::newRow("30 s, two thirds") << 30 << 0 << int(attempt_timer_rules::Tone::success) << 30.0 / 45;
        QTest::newRow("31 s") << 31 << 0 << int(attempt_timer_rules::Tone::warning) << 31.0 / 45;
        QTest::newRow("45 s, the target") << 45 << 0 << int(attempt_timer_rules::Tone::warning) << 1.0;
        // Past the target the tone turns to danger while progress stays at 1.0, so 46 and 300
        // seconds give the same progress.
        QTest::newRow("46 s") << 46 << 0 << int(attempt_timer_rules::Tone::danger) << 1.0;
        QTest::newRow("5 min") << 300 << 0 << int(attempt_timer_rules::Tone::danger) << 1.0;
        QTest::newRow("46 s of a 90 s question") << 46 << 90 << int(attempt_timer_rules::Tone::success) << 46.0 / 90;
        QTest::newRow("61 s of a 90 s question") << 61 << 90 << int(attempt_timer_rules::Tone::warning) << 61.0 / 90;
        QTest::newRow("91 s of a 90 s question") << 91 << 90 << int(attempt_timer_rules::Tone::danger) << 1.0;
    }
    void perQuestion() {
        QFETCH(int, seconds);
        QFETCH(int, estimated);
        QFETCH(int, tone);
        QFETCH(double, progress);
        QCOMPARE(int(questionTone(seconds, questionTarget(estimated))), tone);
        QCOMPARE(questionProgress(seconds, questionTarget(estimated)), progress);
        // Called without a target, questionTone has to agree with the target that an estimate of 0
        // gives.
        if (estimated == 0) QCOMPARE(int(questionTone(seconds)), tone);
    }

    // The chip counts by itself once a second while it is shown, from what it carried over.
    void perQuestionChipCounts() {
        VirtualClock clock;
        Clock::setSource(&clock);
        // A shared_ptr runs its deleter even for a null pointer, so the source is reset on every
        // way out, including the early return of a failed QCOMPARE. It is declared after clock and
        // before the chips, so on exit the chips go first, then the source is reset, and only then
        // is clock destroyed.
        const std::shared_ptr<void> restore(nullptr, [](void*) { Clock::setSource(nullptr); });
        PerQuestionTimerChip chip(3);
        QCOMPARE(chip.text(), QStringLiteral("00:00"));
        chip.show();
        clock.advance(3000);
        QCOMPARE(chip.elapsedSeconds(), 3);
        QCOMPARE(chip.text(), QStringLiteral("00:03"));
        chip.hide();
        // Time that passes while the chip is hidden is not counted: these 5 seconds leave it at 3.
        clock.advance(5000);
        QCOMPARE(chip.elapsedSeconds(), 3);
        // The second argument is the seconds already spent, so the count opens at 61, shown as
        // 01:01, before the chip is ever shown.
        PerQuestionTimerChip carried(3, 61);
        QCOMPARE(carried.text(), QStringLiteral("01:01"));
        QCOMPARE(carried.width(), PerQuestionTimerChip::kWidth);
        // A question with an estimated time is timed against it, the time its tag shows.
        QCOMPARE(carried.targetSeconds(), 45);
        carried.setEstimatedSeconds(90);
        QCOMPARE(carried.targetSeconds(), 90);
        QCOMPARE(int(carried.tone()), int(attempt_timer_rules::Tone::warning));  // 61 of 90 s, past two thirds
        // Zero removes the estimate. The same 61 seconds are now past 45, so the tone changes
        // although no time has passed.
        carried.setEstimatedSeconds(0);
        QCOMPARE(carried.targetSeconds(), 45);
        QCOMPARE(int(carried.tone()), int(attempt_timer_rules::Tone::danger));
    }
};

REGISTER_TEST(AttemptTimerChipsTest);
#include "attempt_timer_chips_test.moc"
