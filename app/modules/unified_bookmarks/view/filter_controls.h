#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/services/bookmarks/unified_bookmarks_page.h"
#include "app/widgets/kit_color.h"

// The hub's narrowing controls above the list: the content-type chips with their counts, the
// MCQ outcome chips in their own colours, the topic dropdown and the sort row. Each reports the
// student's choice; the hub keeps it and reloads.
namespace filter_controls {

// The count a type chip carries: all, the MCQ bank's own sources, mock exams, notes, videos,
// textbooks.
qint64 typeCount(const UnifiedBookmarksStats& stats, const QString& tab);
// The chips after the fixed tabs are the kinds `kinds` holds (the server's stats), so a chip stays
// while `stats` counts none of it; `stats` gives the counts. No `kinds`: the kinds of `stats`.
QWidget* typeChips(const QString& current, const UnifiedBookmarksStats& stats, std::function<void(const QString&)> onChanged, QWidget* parent,
                   const UnifiedBookmarksStats* kinds = nullptr);

// An outcome chip's label, icon and colour ("wrong", "guessed", "slow", "correct", "error_book").
struct TagLook {
    QString label;
    QString icon;
    ColorRole colour;
};
TagLook tagLook(const QString& key);
QWidget* mcqTagChips(const UnifiedBookmarksStats& stats, const QStringList& selected, std::function<void(const QString&)> onToggle, QWidget* parent);

// "All topics" (none) then each topic; a topic not listed shows the "All topics" hint.
QWidget* topicDropdown(const QStringList& topics, const QString& value, std::function<void(const QString&)> onChanged, QWidget* parent);
// "Sort:" then Recent, Topic, Priority, Source.
QWidget* sortRow(const QString& current, std::function<void(const QString&)> onChanged, QWidget* parent);

}  // namespace filter_controls
