#pragma once
#include <QScrollArea>
#include <functional>

namespace sheet_parts {
class CtaButton;
}

// A row of tabs that each keep their whole label: every tab is as wide as its text, and when the
// row is wider than the room it scrolls sideways without a scroll bar. The chosen tab, the tab
// with the keyboard focus and a tab being clicked are scrolled fully into view; Left and Right
// move to the neighbouring tab and choose it, and the mouse wheel scrolls the row.
class SectionTabStrip : public QScrollArea {
    Q_OBJECT
public:
    SectionTabStrip(const QStringList& labels, std::function<void(int)> onChoose, QWidget* parent = nullptr);

    const QList<sheet_parts::CtaButton*>& tabs() const { return tabs_; }
    // Marks the chosen tab (a check before its label) and brings it into view.
    void setCurrent(int index);
    int current() const { return current_; }
    // The width the row needs to show every tab at once.
    int naturalWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void reveal(QWidget* tab);
    void moveBy(int from, int step);

    QList<sheet_parts::CtaButton*> tabs_;
    std::function<void(int)> onChoose_;
    int current_ = -1;
};
