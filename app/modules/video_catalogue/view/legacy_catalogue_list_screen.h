#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

#include "app/modules/video_catalogue/store/legacy_list_rules.h"

class QVBoxLayout;
class VideoCategoryStore;

// The body shared by the three pages of the older browser of the lecture catalogue (every
// subject, the chapters of a subject, the topics of a chapter; each page is its own class that
// fixes its level). Each shows six filter chips over a grid of cards with the node's counts and
// the number of its lectures on this device; a card opens the next level.
class LegacyCatalogueListScreen : public QWidget {
    Q_OBJECT
public:
    using Level = legacy_list_rules::NodeLevel;

    Level level() const { return level_; }
    QString filter() const { return filter_; }
    void setFilter(const QString& filter);
    // The cards drawn, after the filter.
    QList<legacy_list_rules::LegacyNode> filteredNodes() const;

protected:
    // `title` is the page title; `parentId` the subject or chapter whose children are listed.
    LegacyCatalogueListScreen(Level level, QString title, QString parentId, VideoCategoryStore* store, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    VideoCategoryStore* store();
    void load();
    QList<legacy_list_rules::LegacyNode> allNodes() const;
    // A redraw for any reason but the counts' arrival: looks the counts up again, then draws.
    void redraw();
    void fetchOfflineCounts();
    void rebuild();
    void addPlaceholder();
    QWidget* buildCard(const legacy_list_rules::LegacyNode& node, QWidget* parent);
    void openNode(const legacy_list_rules::LegacyNode& node);

    Level level_;
    QString title_;
    QString parentId_;
    VideoCategoryStore* store_;
    bool started_ = false;
    QString filter_ = QStringLiteral("All");
    QHash<QString, int> offlineCounts_;
    QWidget* page_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
