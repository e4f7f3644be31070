#pragma once
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

// One segment of the status bar: its label and icon.
struct McqStatusOption {
    QString label;
    QString icon;
};

// The segmented status bar of the MCQ bank home and chapter screens: one segment per option (the
// selected one filled with the accent), an optional count badge per segment, scrolling sideways
// when narrow. A press reports the segment's position, also when it is already selected. A new
// selection fills over `kFillMs` and turns its ink white over `kInkMs`.
class McqStatusFilter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFillMs = 200;
    static constexpr int kInkMs = 160;

    McqStatusFilter(QList<McqStatusOption> options, int selected, std::function<void(int)> onChanged,
                    QList<int> counts = {}, QWidget* parent = nullptr);

    void setSelected(int index);
    int selected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<class QAbstractButton*> segments_;
    int selected_ = 0;
};
