#pragma once
#include <QWidget>

// The page's colour laid over one end of a row that runs on: solid where the row's arrow sits,
// so no card text shows under the arrow, then fading into the row. Clicks pass through it.
class RailEdgeFade : public QWidget {
    Q_OBJECT
public:
    enum class Edge { start, end };
    RailEdgeFade(Edge edge, QWidget* parent = nullptr);
    // Covers `row`'s `edge` end: solid over `solid` pixels from it, then fading over `fade`.
    void cover(const QRect& row, int solid, int fade);
    // The solid part, in the parent's coordinates.
    QRect solidPart() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Edge edge_;
    int solid_ = 0;
};
