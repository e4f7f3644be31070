#pragma once
#include <QList>
#include <QString>

// The thread labels every discussion view shows and filters by. The key travels; the text and
// the emoji are for display.
namespace discussion_labels {

struct Label {
    QString key, text, emoji;
};
// The seven labels in the order they are offered.
const QList<Label>& all();
// The label of a key, or none.
const Label* find(const QString& key);

}  // namespace discussion_labels
