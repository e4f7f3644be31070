#pragma once
#include <QSet>
#include <QWidget>
#include <functional>

#include "app/modules/error_book/store/error_book_models.h"
#include "app/modules/error_book/store/error_group_tree.h"

class QVBoxLayout;

// The book grouped, as the tree view of the error-book screen shows it: one card per topic, a card
// per group with its topics (two-level groupings), or categories, subcategories and topics
// ("hierarchy"). An opened topic lists a few of its entries and offers to practise the topic or
// show all of it in the list. Every node starts closed.
class ErrorBookTreeRenderer : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString& topic, qint64 count)> onPracticeTopic;
        std::function<void(const QString& topic)> onShowAllTopic;
        std::function<void(const GroupedErrorPreview& preview)> onOpenEntry;
    };
    ErrorBookTreeRenderer(ErrorBookGroupedResult result, Actions actions, QWidget* parent = nullptr);

    bool isExpanded(const QString& topic) const { return expanded_.contains(QStringLiteral("topic:") + topic); }
    // Opens or closes a topic card, with a selection tick.
    void toggle(const QString& topic);
    // Any node by its expansion key ("p:", "c:", "cat:", "sub:", "ht:" followed by its keys).
    bool isExpandedKey(const QString& key) const { return expanded_.contains(key); }
    // Opens or closes any node, with a selection tick; every node header calls it with its key.
    void toggleKey(const QString& key);

private:
    void rebuild();
    void buildTopicList();
    void buildTwoLevel();
    void buildHierarchy();
    // How a node's header is laid out: the group icon, chips under the name, a smaller arrow.
    struct HeaderLook {
        QString icon;
        bool chips = false;
        int arrow = 22;
    };
    QWidget* groupCard(const ErrorGroupNode& node);
    QWidget* header(const QString& name, const ErrorGroupNode& node, qint64 total, const QString& key, const HeaderLook& look, QWidget* parent);
    void addChild(QVBoxLayout* col, const ErrorGroupNode& topic, const QString& key, QWidget* parent);
    void addTopicCard(const TopicGroupRow& row);
    ErrorBookGroupedResult result_;
    Actions actions_;
    QSet<QString> expanded_;
    QVBoxLayout* column_ = nullptr;
};
