#pragma once
#include <QList>
#include <QString>

// The thread labels a student can tag a doubt with: the key that travels, the short text and an
// icon (drawn instead of the emoji, which not every desktop font shows), in display order.
namespace discussion_labels {

struct Label {
    QString key, text, emoji, icon;
};
const QList<Label>& all();
// The label of `key`, or null when it is not in the table.
const Label* find(const QString& key);

}  // namespace discussion_labels
