#pragma once
#include <QSet>
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"

class QVBoxLayout;

// The server's grouped tree: a flat list of topic leaves, or a map of nodes whose children are
// leaves (two levels) or nodes of leaves (three levels). A leaf shows its counts and, once
// opened, a preview of its bookmarks; each leaf opens by its own position in the tree, so two
// leaves without a topic, or sharing one, never open together.
class BookmarkTreeView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString& topic)> onPractice;
        std::function<void(const QString& topic)> onShowAll;
    };
    BookmarkTreeView(Json tree, Actions actions, QWidget* parent = nullptr);

    // The keys of the open leaves (tests).
    const QSet<QString>& expanded() const { return expanded_; }
    // Opens or closes the leaf at `key` (its position path).
    void toggle(const QString& key);

private:
    void rebuild();
    void addLeaf(const Json& leaf, const QString& fallbackName, const QString& key, int depth);
    void addNodes(const Json& nodes, const QString& path, int depth);

    Json tree_;
    Actions actions_;
    QSet<QString> expanded_;
    QVBoxLayout* column_;
};
