#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

// One segment of a `DynamicProgressBar`: a label, a count and its colour.
struct APP_EXPORT ProgressItem {
    QString label;
    qint64 value = 0;
    QColor color;
};

// A few counts of one exam as one thin bar split into coloured segments in proportion to the
// counts, with a small "Label value" tag above each segment pointing down at it. Counts of 0 or
// below get no segment and no tag; with nothing positive the bar is one grey track.
class APP_EXPORT DynamicProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelLayer = 36;
    static constexpr int kBarHeight = 6;
    static constexpr double kTagWidth = 80;

    explicit DynamicProgressBar(QList<ProgressItem> items, QWidget* parent = nullptr);

    // Where the tags go for `values` on a bar `width` wide: one entry per positive value, in
    // order, with the segment's centre and the tag's left edge (tags keep 80 apart and stay
    // within 0 … width − 65).
    struct Placement {
        int item = 0;  // index into the values
        double centre = 0;
        double left = 0;
    };
    static QList<Placement> place(const QList<qint64>& values, double width);
    // How far a tag's pointer moves sideways to point at its segment: centre − left − 31 for a
    // value below 20, else 0 (centred under the tag).
    static double pointerShift(qint64 value, const Placement& placement);

    QSize sizeHint() const override { return QSize(240, kLabelLayer + kBarHeight); }
    QSize minimumSizeHint() const override { return QSize(80, kLabelLayer + kBarHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<ProgressItem> items_;
};

// A legend entry under an answer bar: a coloured dot and the text in ink.
APP_EXPORT QWidget* buildStatColumn(const QString& label, const QColor& color, QWidget* parent);
