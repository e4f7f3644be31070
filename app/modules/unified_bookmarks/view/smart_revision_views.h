#pragma once
// The smart revision plan's pieces: the blue header, a step card (icon tile in the kind's tint
// with the step's number on its corner) and the "Why this order" card.
#include <QString>
#include <functional>

#include "app/services/bookmarks/bookmark_study_records.h"
#include "app/widgets/kit_color.h"

class QWidget;

namespace smart_revision_views {

// The icon and tint of a step kind, compared exactly ("Notes" is not "notes").
struct StepLook {
    QString icon;
    ColorRole tint;
};
StepLook stepLook(const QString& kind);

QWidget* header(const QString& topic, qint64 totalMinutes, QWidget* parent);
QWidget* stepCard(int number, const RevisionStep& step, std::function<void()> onTap, QWidget* parent);
QWidget* whyCard(const QString& explanation, QWidget* parent);

}  // namespace smart_revision_views
