#pragma once
#include <QColor>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"

class QVBoxLayout;

// The server's grouped tree in the shape its grouping gives: a flat list of topic leaves
// ("topic"), a map of nodes over leaves ("subtopic", "type", "source") or a map of nodes over
// nodes over leaves ("hierarchy", "mock"). Every node and leaf starts closed; only open branches
// are built. The keys of the open ones are made of the map keys along their path, so a node
// keeps its state when fresh data of the same grouping replaces the cached one.
class BookmarkTreeRenderer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChevronMs = 180;

    struct Actions {
        std::function<void(const QString& topic)> onPractice;
        std::function<void(const QString& topic)> onShowAll;
        // The open set after each toggle, for a hub that draws the renderer again.
        std::function<void(const QSet<QString>& expanded)> onExpandedChanged;
    };
    // The icon and colour of a first-level label ("Notes", " MCQ Bank "); `colour` is invalid
    // for the folder of any other label, which takes the accent.
    struct ContentIcon {
        QString icon;
        QColor colour;
    };
    static ContentIcon iconForContentLabel(const QString& label);

    // `tree`: the grouped data's "tree" value; none draws nothing. `expanded`: the open set a
    // hub kept from an earlier renderer of the same grouping.
    BookmarkTreeRenderer(QString groupBy, std::optional<Json> tree, Actions actions, QSet<QString> expanded = {}, QWidget* parent = nullptr);

    // The keys of the open nodes and leaves.
    const QSet<QString>& expanded() const { return expanded_; }
    // Opens or closes the node or leaf at `key`.
    void toggle(const QString& key);

private:
    void rebuild();
    void buildTwoLevel();
    void buildThreeLevel();
    void buildFlatTopicList();
    void addNodeHeader(int depth, const QString& name, qint64 total, const QString& key);
    void addLeaf(const QString& title, const Json& leaf, const QString& topic, const QString& key, int depth);

    QString groupBy_;
    std::optional<Json> tree_;
    Actions actions_;
    QSet<QString> expanded_;
    QString lastToggled_;
    QVBoxLayout* column_;
};
