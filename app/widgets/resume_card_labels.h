#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QString>

#include "app/models/continue_learning_item.h"

// The texts and colours of a paused attempt's resume card, from its item and the time it is
// drawn at. Pure functions, so every label can be checked without a widget.
namespace ResumeCardLabels {

// A tint is a theme token (accent, warning) or a fixed colour of the kind.
struct APP_EXPORT Tint {
    enum class Role { accent, warning, danger, fixed } role = Role::accent;
    QRgb rgb = 0;
    bool operator==(const Tint&) const = default;
};

struct APP_EXPORT Counts {
    qint64 answered = 0;
    qint64 total = 0;
    double fraction = 0;  // 0..1
    qint64 remaining = 0;
    int percent = 0;
};

enum class SectionState { done, current, pending };
struct APP_EXPORT SectionChip {
    QString label;
    SectionState state = SectionState::pending;
};

APP_EXPORT Counts counts(const ContinueLearningItem& item);
APP_EXPORT Tint tint(const ContinueLearningItem& item);
// The mode pill: the kind's label, except for the practices that share the practice kind but
// are their own thing ("BOOKMARKS", "CHALLENGE", "VOZAZA"), named as every other list of paused
// sessions names them.
APP_EXPORT QString modeLabel(const ContinueLearningItem& item);
// The title, or "Paused attempt" when it is blank.
APP_EXPORT QString title(const ContinueLearningItem& item);
APP_EXPORT QString positionLabel(const ContinueLearningItem& item);
APP_EXPORT QString currentSectionName(const ContinueLearningItem& item);
APP_EXPORT QString timerLabel(const ContinueLearningItem& item);
APP_EXPORT QString formatShortHM(qint64 seconds);
APP_EXPORT QString pausedLabel(const QDateTime& pausedAt, const QDateTime& now);
// What the meta line says of an attempt whose clock runs on while it is left, in place of when
// it was paused.
inline const QString kInProgress = QStringLiteral("In progress");
// Position, timer and paused labels (kInProgress for an attempt whose clock runs on) joined by
// "  ·  ".
APP_EXPORT QString metaLine(const ContinueLearningItem& item, const QDateTime& now);
// The sections of a sectioned attempt from its summaries; empty when it has none.
APP_EXPORT QList<SectionChip> sectionStrip(const ContinueLearningItem& item);
// "12 answered · 28 to go", or "Progress not tracked" without a total.
APP_EXPORT QString footer(const ContinueLearningItem& item);
// The percentage beside the bar; empty without a total.
APP_EXPORT QString percentText(const ContinueLearningItem& item);
// The closing "Tap to resume" line shows when the item has neither count.
APP_EXPORT bool showsTapHint(const ContinueLearningItem& item);

}  // namespace ResumeCardLabels
