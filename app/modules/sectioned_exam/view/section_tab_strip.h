#pragma once
#include <QScrollArea>
#include <functional>

namespace sheet_parts {
class CtaButton;
}

// A row of tabs that each keep their whole label: every tab is as wide as its text; a row too
// wide for its room first drops the word "Section" from every label, and when even that is too
// wide it scrolls sideways without a scroll bar. The chosen tab, the tab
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
    // The width the row needs to show every tab at once (with the labels shown now).
    int naturalWidth() const;
    // True while the tabs show their short labels ("Cardiology" for "Section Cardiology").
    bool compact() const { return compact_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitLabels();
    void reveal(QWidget* tab);
    void moveBy(int from, int step);

    QStringList labels_;
    QList<sheet_parts::CtaButton*> tabs_;
    std::function<void(int)> onChoose_;
    int current_ = -1;
    bool compact_ = false;
};
