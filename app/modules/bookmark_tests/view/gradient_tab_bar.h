#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>

// A segmented tab bar: equal segments side by side on a rounded track; the selected one is
// filled with the brand gradient (0xFF0048D0 to 0xFF497BDC) and labelled in white bold text,
// the others in the secondary ink. Each segment is a button (Tab reaches it, Enter or Space
// picks it); Left and Right move the selection along the bar.
class GradientTabBar : public QWidget {
    Q_OBJECT
public:
    GradientTabBar(QStringList labels, int selected, std::function<void(int)> onPick, QWidget* parent = nullptr);
    int selected() const { return selected_; }
    // Picks a tab as a tap would (nothing happens for a tab out of range).
    void pick(int index);
    // Gives the focus to the selected tab (a bar drawn anew after a pick), its ring shown only
    // when `byKeyboard`.
    void focusSelected(bool byKeyboard);

    static QColor gradientStart();
    static QColor gradientEnd();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList labels_;
    int selected_;
    std::function<void(int)> onPick_;
};
