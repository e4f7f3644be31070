#pragma once
#include <QList>
#include <functional>

#include "app/models/json_kit.h"

class QHBoxLayout;
class QWidget;

// The views the tabs of the community home share: the empty and error views and the topic and
// label filter rows.
namespace discussion_home_views {

// The icon in a soft accent circle, the title, the message and an accent action button.
QWidget* emptyView(const QString& icon, const QString& title, const QString& message, const QString& actionLabel,
                   std::function<void()> action, QWidget* parent);
// An error icon, "Couldn't load", the message as the tab words it and "Retry". The thread lists
// and the inbox pass what went wrong in the student's words; the leaderboard its load's own text.
QWidget* errorView(const QString& message, std::function<void()> retry, QWidget* parent);
// "All", then one chip per topic entry ("topic", "thread_count"); scrolls sideways. The action
// takes the chosen topic, empty for "All".
QWidget* topicChipRow(const QList<Json>& topics, const QString& selected, std::function<void(QString)> onSelect, QWidget* parent);
// "All labels", then the seven thread labels; the action takes the key, empty for "All labels".
QWidget* labelChipRow(const QString& selected, std::function<void(QString)> onSelect, QWidget* parent);

// The top bar of a page opened from the home: a "Back" button that closes `screen` and the
// page's title.
QHBoxLayout* backBar(const QString& title, QWidget* screen);

}  // namespace discussion_home_views
