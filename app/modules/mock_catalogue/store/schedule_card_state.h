#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include "app/modules/mock_catalogue/store/mock_tone.h"
#include "app/services/mock/mock_schedule.h"

// What a scheduled mock's card shows at one moment: the card rebuilds this every second, so the
// countdowns and every text that depends on the status stay current.
struct ScheduleCardState {
    enum class TimingIcon { draft, clock, bolt, hourglass, trophy, archive, calendarCheck };
    // The control under the timing block.
    enum class Action {
        none,          // an unknown status
        saveTheDate,   // registration not offered: a plain label
        registered,    // "You are registered"
        registerButton,
        start,         // "Start Mock"
        locked,        // a disabled button with the reason
        results,       // "View results" and "Leaderboard"
        // A live sitting the student has handed in: "View results", and beside it "Re-Attempt
        // Mock" while attempts are left, else the lock with its reason (`actionLabel`).
        resultsOrRetake,
    };
    // A row of the results panel. `opens` names the host action a tap calls.
    struct ResultRow {
        enum class Kind { score, rank, solutions, discussions };
        enum class Opens { nothing, solutions, discussions };
        Kind kind = Kind::score;
        QString title;
        QString caption;
        bool locked = false;
        Opens opens = Opens::nothing;
        bool operator==(const ResultRow&) const = default;
    };

    QString overline;  // series and number; empty hides it
    QString title;
    QString badge;
    MockTone tone = MockTone::accent;
    TimingIcon timingIcon = TimingIcon::calendarCheck;
    QString headline;
    QString subline;  // empty hides it
    QString meta;     // empty hides it
    Action action = Action::none;
    QString actionLabel;  // the lock reason, or "Register" / "Registering…"
    bool actionEnabled = true;
    bool showResults = false;
    QList<ResultRow> resultRows;

    // `registeredHere`: the student registered from this card since it was made;
    // `registering`: that registration is still on its way.
    static ScheduleCardState of(const MockScheduleData& schedule, bool registeredHere, bool registering, const QDateTime& now);
};

namespace schedule_card {
// The text of a gate reason on a live mock that cannot be started.
QString reasonLabel(const QString& reason);
// The card's title: the display name, the paper's name, or "Mock exam".
QString titleOf(const MockScheduleData& schedule);
}  // namespace schedule_card
