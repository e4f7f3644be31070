#pragma once
#include <QStringList>
#include <QWidget>

class QVariantAnimation;
class Tappable;

// A pill of equal segments of which one is selected: the selected one raised on the surface with
// its label in the accent, the others flat and muted. The raised box slides to a newly selected
// segment over 220 ms, easing out. Choosing the selected segment again does nothing; choosing
// another reports its index.
class SegmentedPill : public QWidget {
    Q_OBJECT
public:
    SegmentedPill(QStringList labels, int selected, QWidget* parent = nullptr);

    int selected() const { return selected_; }
    // Changes the selection without reporting it.
    void setSelected(int index);
    // Where the raised box stands, in segments from the first (between two while it slides).
    double raisedAt() const { return raisedAt_; }

    static constexpr int kSlideMs = 220;

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF raisedBox() const;

    QList<Tappable*> segments_;
    int selected_;
    double raisedAt_;
    QVariantAnimation* slide_ = nullptr;
};
