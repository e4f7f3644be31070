#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/exam_palette_colors.h"

class KitText;

// The summary under a palette: answered of total (with guesses), marked (with answers) and
// remaining (with skipped), three equal cells.
class APP_EXPORT PaletteStatsRow : public QWidget {
    Q_OBJECT
public:
    explicit PaletteStatsRow(PaletteStats stats, QWidget* parent = nullptr);
    void setStats(const PaletteStats& stats);

    // The value and sub-caption of cell 0…2 (sub-caption empty when its count is 0).
    QString valueText(int cell) const;
    QString subCaption(int cell) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaletteStats stats_;
};

// The palette legend: a wrapping row of swatches, each drawn as the palette beside it draws a
// cell in that state, with its name. By default the states and colours of the shared palette
// cells (answered, marked, skipped, not visited and guessed); a palette with cells of its own
// colours passes its own swatches.
class APP_EXPORT PaletteLegend : public QWidget {
    Q_OBJECT
public:
    struct Swatch {
        QString label;
        std::function<PaletteCellColors(const QObject* context)> colors;
    };
    explicit PaletteLegend(QWidget* parent = nullptr);
    PaletteLegend(QList<Swatch> swatches, QWidget* parent = nullptr);
    // The default swatches' names.
    static QStringList labels();
    QStringList shownLabels() const;
    // The colours of the swatch at `entry`, in the theme in force here.
    PaletteCellColors swatchColors(int entry) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QRectF> itemRects(double width) const;
    QList<Swatch> swatches_;
};
