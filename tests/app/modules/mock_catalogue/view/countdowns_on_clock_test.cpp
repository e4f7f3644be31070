/*
 * Replaces the app's time source with a virtual clock, so a countdown of days runs in an instant
 * and its exact text can be compared. A fresh clock standing at kNow is installed before a test
 * and removed after it. The tests build a widget from times relative to kNow, show it, advance the
 * clock and read the text straight away, so the widget has to react within advance() itself.
 */
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/mock_catalogue/store/exam_live_status.h"
#include "app/modules/mock_catalogue/store/mock_time_text.h"
#include "app/modules/mock_catalogue/view/live_indicator.h"
#include "app/modules/mock_catalogue/view/mock_schedule_card.h"
#include "app/services/mock/mock_schedule_service.h"
#include "tests/support/test_registry.h"

namespace {
// 5 Mar 2025, 18:30 UTC.
constexpr qint64 kNow = 1'741'199'400'000;
// Qt::ISODate drops milliseconds, so pass whole seconds; a fraction would move the target and
// shift the expected countdown by up to a second.
QString iso(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate); }
}  // namespace

// The exam header's pill and the scheduled mock's card on the app clock: it counts down every second while on screen and,
// once its target has passed without the header being rebuilt, shows the status it was given.
class CountdownsOnClockTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>(kNow);
        Clock::setSource(clock_.get());
    }
    // Qt Test runs this after a failed test too, so the virtual source does not leak into the next
    // one.
    void cleanup() {
        // Clock was handed a raw pointer, so it has to let go before reset() destroys the object.
        Clock::setSource(nullptr);
        clock_.reset();
    }

    void countsDownToTheStart() {
        const qint64 start = kNow + (2 * 24 + 3) * 3'600'000LL;
        const QString from = iso(start), to = iso(start + 3'600'000);
        LiveIndicator pill(ExamLiveStatus::of(from, to, Clock::now()), mock_time_text::parseAttemptTime(from), mock_time_text::parseAttemptTime(to));
        pill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pill));
        QCOMPARE(pill.text(), QStringLiteral("STARTS IN 2d 3h"));
        // The start is 51 h away and this step covers 50 h 59 min 58 s, which leaves 2 s. The next
        // step of 3 s lands one second past the start.
        clock_->advance(2 * 24 * 3'600'000LL + 2 * 3'600'000LL + 59 * 60'000LL + 58'000);
        QCOMPARE(pill.text(), QStringLiteral("STARTS IN 2s"));
        clock_->advance(3'000);
        QVERIFY(pill.text().startsWith(QStringLiteral("LIVE FROM ")));
    }

    void countsDownToTheEnd() {
        const QString to = iso(kNow + 59 * 60'000 + 59'000);
        LiveIndicator pill(ExamLiveStatus::of(iso(kNow - 60'000), to, Clock::now()), mock_time_text::parseAttemptTime(iso(kNow - 60'000)),
                           mock_time_text::parseAttemptTime(to));
        pill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pill));
        QCOMPARE(pill.text(), QStringLiteral("ENDS IN 59m 59s"));
        QCOMPARE(pill.pill().endsSoon, true);
        // 59 min 59 s less 59 min leaves 59 s, and a zero minute part is left out of the text.
        clock_->advance(59 * 60'000);
        QCOMPARE(pill.text(), QStringLiteral("ENDS IN 59s"));
    }

    // A hidden pill keeps its schedule but does not recompute until it is shown again.
    void hiddenPillWaits() {
        const QString to = iso(kNow + 3'600'000);
        LiveIndicator pill(ExamLiveStatus::of(iso(kNow - 60'000), to, Clock::now()), std::nullopt, mock_time_text::parseAttemptTime(to));
        pill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pill));
        QCOMPARE(pill.text(), QStringLiteral("ENDS IN 1h"));
        pill.hide();
        clock_->advance(5 * 60'000);
        QCOMPARE(pill.text(), QStringLiteral("ENDS IN 1h"));
        pill.show();
        // No event loop turn lies between show() and this check, so showing has to recompute at
        // once: 60 min less the 5 spent hidden is 55.
        QCOMPARE(pill.text(), QStringLiteral("ENDS IN 55m"));
    }

    // The scheduled mock's card ticks on the same clock: its countdown to going live, then the
    // wait for the server to open it.
    void scheduleCardCountsDown() {
        const Json j{{"_id", "sch-1"},
                     {"series_name", "Grand Mock Series"},
                     {"exam_number", 3},
                     {"display_name", "Cardiology Grand Mock"},
                     {"visibility", {{"status", "scheduled"}}},
                     {"attempt", {{"go_live_at", iso(kNow + 5 * 60'000 + 7'000).toStdString()}, {"window_close_at", iso(kNow + 3 * 86'400'000LL).toStdString()}}},
                     {"registration", {{"enabled", true}, {"registration_count", 120}}}};
        // Declared before the card, which keeps a pointer to it, so that it is destroyed after the
        // card.
        MockScheduleService service;
        MockScheduleCard card(MockScheduleData::fromJson(j), {}, &service);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.state().headline, QStringLiteral("Opens in 5m 07s"));
        clock_->advance(5'000);
        // Seconds keep two digits beside minutes (7 s less 5 s reads "02s") but stand bare once
        // the minutes are gone, as in "2s" below.
        QCOMPARE(card.state().headline, QStringLiteral("Opens in 5m 02s"));
        clock_->advance(5 * 60'000);
        QCOMPARE(card.state().headline, QStringLiteral("Opens in 2s"));
        clock_->advance(3'000);
        QCOMPARE(card.state().headline, QStringLiteral("Opening any moment…"));
    }

    void alwaysLive() {
        // Neither parsed time is given, so there is nothing to count towards; the text is set by
        // construction, without show().
        LiveIndicator pill(ExamLiveStatus::of(QString(), iso(kNow), Clock::now()), std::nullopt, std::nullopt);
        QCOMPARE(pill.text(), QStringLiteral("LIVE"));
        QCOMPARE(pill.pill().kind, LivePill::Kind::alwaysLive);
    }

private:
    // Owned here, while Clock sees a plain pointer. The widgets are locals of the tests, so they
    // are gone before cleanup() drops it.
    std::unique_ptr<VirtualClock> clock_;
};

REGISTER_TEST(CountdownsOnClockTest);
#include "countdowns_on_clock_test.moc"
