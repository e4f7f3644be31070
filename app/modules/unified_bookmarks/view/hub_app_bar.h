#pragma once
#include <QWidget>
#include <functional>

class IconButton;

// The bookmarks hub's bar: back, "Bookmarks", the speed challenge, the list / tree toggle,
// the exam-week digest and share / export.
class HubAppBar : public QWidget {
    Q_OBJECT
public:
    // What its buttons ask of the hub.
    struct Actions {
        std::function<void()> onBack;
        std::function<void()> onSpeedChallenge;
        std::function<void()> onToggleView;
        std::function<void()> onDigest;
        std::function<void()> onShare;
    };

    explicit HubAppBar(Actions actions, QWidget* parent = nullptr);
    // The toggle shows the view on screen and says what a press does: a list icon while the
    // list shows, the tree icon in the accent colour (named after its grouping) while the tree
    // shows; only one of the two is visible.
    void showView(bool tree, const QString& groupingLabel);

private:
    Actions actions_;
    IconButton* treeToggle_ = nullptr;
    IconButton* listToggle_ = nullptr;
};
