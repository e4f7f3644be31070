#pragma once
#include <QList>
#include <QScrollArea>
#include <functional>

class StatusChip;

// A centred row of status chips ("All", "Completed", "Not Started", "In Progress"); the selected
// one is filled with the brand gradient. A press selects the chip and hands its label to the
// callback. The selection is the widget's own and starts on the first chip.
class StatusToggleWidget : public QScrollArea {
    Q_OBJECT
public:
    StatusToggleWidget(QStringList labels, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    // The four labels every catalogue page passes.
    static QStringList catalogueLabels();

    int selectedIndex() const { return selected_; }
    QSize sizeHint() const override;

private:
    void select(int index);

    QStringList labels_;
    std::function<void(const QString&)> onChanged_;
    QList<StatusChip*> chips_;
    int selected_ = 0;
};
