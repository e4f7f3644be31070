#pragma once
#include <QStringList>
#include <QWidget>

class Tappable;

// A pill of equal segments of which one is selected: the selected one raised on the surface with
// its label in the accent, the others flat and muted. Choosing the selected segment again does
// nothing; choosing another reports its index.
class SegmentedPill : public QWidget {
    Q_OBJECT
public:
    SegmentedPill(QStringList labels, int selected, QWidget* parent = nullptr);

    int selected() const { return selected_; }
    // Changes the selection without reporting it.
    void setSelected(int index);

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Tappable*> segments_;
    int selected_;
};
