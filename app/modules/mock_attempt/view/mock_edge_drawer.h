#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVariantAnimation;

// The side drawer of the linear mock. No control of the screen opens it: the student drags from
// the screen's left edge (the standard gesture of a page's drawer). The palette slides in over
// the dimmed page; a click on the dimmed page, Escape or the content's own close closes it. The
// content is built afresh each time the drawer opens, so it shows the attempt as it is then.
class MockEdgeDrawer : public QWidget {
    Q_OBJECT
public:
    // `makeContent` builds the panel's content; its parent is set by the drawer.
    MockEdgeDrawer(std::function<QWidget*(MockEdgeDrawer*)> makeContent, QWidget* host);

    bool isOpen() const { return isVisible() && !closing_; }
    void open();
    void dismiss();
    // The strip along the host's left edge that takes the drag.
    QWidget* grip() const { return grip_; }
    QWidget* panel() const { return panel_; }
    QWidget* content() const { return content_; }

    static constexpr int kEdgeWidth = 16;
    static constexpr int kOpenDistance = 36;
    static constexpr int kMaxPanelWidth = 380;

signals:
    void opened();
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();
    void slide(double from, double to);
    int panelWidth() const;

    std::function<QWidget*(MockEdgeDrawer*)> makeContent_;
    QWidget* host_;
    QWidget* grip_ = nullptr;
    QWidget* panel_ = nullptr;
    QPointer<QWidget> content_;
    QVariantAnimation* motion_ = nullptr;
    double shown_ = 0;  // 0 closed … 1 fully open
    bool closing_ = false;
    std::optional<int> pressX_;
};
