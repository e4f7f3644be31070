#pragma once
#include <QList>
#include <QString>

// The seven thread labels, in the order they are offered. The key travels ("label" of a thread
// and of its opening post); the text and the emoji are for display.
namespace discussion_thread_labels {

struct Label {
    QString key, text, emoji;
};

const QList<Label>& all();
// "🧠 Concept" for "concept_doubt"; empty for an unknown key.
QString chipText(const QString& key);

}  // namespace discussion_thread_labels
