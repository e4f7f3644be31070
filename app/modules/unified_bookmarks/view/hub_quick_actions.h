#pragma once
#include <QString>
#include <QWidget>
#include <functional>

// The hub's Quick Actions: on the tabs that hold MCQs, practising every bookmarked MCQ and making
// a custom module from them (both through the practice filter screen, off while there is no
// MCQ); always last the smart revision session, worded for the tab.
namespace hub_quick_actions {

// The smart revision card's subtitle for a type tab.
QString smartRevisionSubtitle(const QString& tab);

QWidget* quickActions(qint64 mcqCount, const QString& tab, std::function<void()> onPractice, std::function<void()> onCreateModule,
                      std::function<void()> onSmartRevision,
                      QWidget* parent);

}  // namespace hub_quick_actions
