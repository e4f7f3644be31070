#pragma once
#include "app/core/app_export.h"
#include <QWidget>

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

// The palette legend: answered, marked, skipped, not visited and guessed, in a wrapping row.
class APP_EXPORT PaletteLegend : public QWidget {
    Q_OBJECT
public:
    explicit PaletteLegend(QWidget* parent = nullptr);
    static QStringList labels();
    // The colours of the swatch of `labels()[entry]`: those of a palette cell in that state.
    PaletteCellColors swatchColors(int entry) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QRectF> itemRects(double width) const;
};
