#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "app/modules/recall/store/vozaza_models.h"

// The presentation figures and labels of the recall views, as pure functions.
namespace vozaza_figures {

// Minutes to review `due` items at 25 seconds each, rounded up; 0 without items.
int minutesFor(int due);
// "12 items due · ~5 min", or the caught-up line when nothing is due.
QString dueLine(int due);
// The summary as a text outline, every line ending with a line feed.
QString outline(const VozazaSummary& summary);
// "Error Book", "Core fact", …: the display label of an item's source.
QString friendlySource(const QString& source);
// The icon of a source key by its beginning (error, mcq, notes, video, ml).
QString sourceIcon(const QString& source);
// The due chips: the four largest sources, "🔴 3 errors".
QStringList dueChips(const QList<QPair<QString, int>>& bySource);
// The cross-source chip: the count, a blank and the label ("3 MCQs", "1 Videos"), its label and its icon.
QString crossChip(const QString& source, int count);
QString crossLabel(const QString& source);
QString crossIcon(const QString& source);
// Statistics labels.
QString statsSourceLabel(const QString& key);
QString modeLabel(const QString& mode);
QString familyLabel(const QString& family);
// "12 AM", "1 PM", …
QString hourLabel(int hour);
// "Best hour: 9 AM · 4 reviews · 12 total", or the no-reviews line.
QString hourHeading(const QList<int>& hours);
// The share of mastered items, integer division; 0 when there are none.
int masteredPct(const VozazaStats& stats);
// "Mastered 3 of 10 (30%) · Retention 70%".
QString masteryLine(const VozazaStats& stats);

}  // namespace vozaza_figures

namespace vozaza_figures {
// A streak milestone: reached at `days`.
struct Milestone {
    int days;
    QString label, icon;
    quint32 rgb;  // the badge colour, the same in both themes
};
const QList<Milestone>& milestones();
// The last milestone at or below the streak; none below 7 days.
std::optional<Milestone> milestoneFor(int streak);
// "Next: Two-Week Loop in 7 days", or "" at the last milestone.
QString nextMilestoneLine(int streak);
// "12 items waiting for review".
QString waitingLine(int due);
// Average of the trend points that carry an accuracy; none when none does.
std::optional<int> trendAverage(const QList<VozazaTrendPoint>& points);
}  // namespace vozaza_figures
