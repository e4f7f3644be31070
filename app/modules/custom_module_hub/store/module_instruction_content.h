#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/test_data.h"
#include "app/modules/shared_attempt/shared_attempt.h"

// What the module's instruction page says and how it turns the module's questions into the
// section-wise attempt's questions.
namespace module_instruction_content {

struct Stat {
    QString icon;
    QString label;
    QString value;
};
struct Rule {
    QString text;
    bool emphasis = false;
    QString icon;
};

// "—" under a second, "45m", "2h", "1h 30m".
QString durationLabel(qint64 seconds);
// The count, the duration (with " min" for a bare number) and the marking chips of the preset.
QList<Stat> stats(qint64 questionCount, const QString& duration, const std::optional<QString>& preset);
// The two fixed rules and the marking rule of the preset.
QList<Rule> rules(const std::optional<QString>& preset);
// "A", "B", … by position; past "Z" the position's number, so no two options share a key.
QString optionKey(int position);
QList<AttemptQuestion> attemptQuestions(const QList<test_data::TestData>& questions);

// The two facts of the one-timer mode: "Questions: N" and "Time: …" (the section-wise mode's are
// those of the split its attempt will get, `sectionSplitFacts`).
struct ModeFacts {
    QString normalCount, normalTime;
    static ModeFacts of(qint64 questionCount, qint64 totalSeconds);
};

}  // namespace module_instruction_content
