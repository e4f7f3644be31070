#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/json_kit.h"

// What a module card of the home list shows, worked out from one list entry without widgets.
namespace module_card_content {

// "just now", "<n>m ago", "<n>h ago", "<n>d ago", else "5 Mar 2025" (a date ahead of `now`
// reads "just now").
QString formatTimeAgo(const QDateTime& when, const QDateTime& now);

// The scope line: up to three topics, else two chapters "(all topics)", else two subjects
// "(all chapters)", else empty. Empty names are ignored.
QString topicSummary(QStringList topics, QStringList chapters, QStringList subjects);

// "<count> Qs · <duration>", with 0 and "—" for what is missing; a bare figure of minutes reads "2 min".
QString metaLine(std::optional<qint64> count, const std::optional<QString>& duration);

// The trimmed name, or "Custom Module" when absent or blank.
QString cardTitle(const std::optional<QString>& name);

// One filter tag of a module: an icon, a label and the tone its chip is drawn in.
struct FilterTag {
    enum class Tone { accent, warning, success, skinAccent };
    QString icon;
    QString label;
    Tone tone = Tone::accent;
    bool operator==(const FilterTag&) const = default;
};

// The tags of "metadata_filters", in their display order.
QList<FilterTag> filterTags(const Json& metadataFilters);

// The first four tags, and how many more follow (shown as one "+<n>" chip).
struct TagStrip {
    QList<FilterTag> shown;
    int more = 0;
};
TagStrip tagStrip(const Json& metadataFilters);

}  // namespace module_card_content
