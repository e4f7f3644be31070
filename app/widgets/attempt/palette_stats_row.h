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

// The palette legend: a wrapping row of swatches, each with its name, on a bordered card. By
// default the fixed legend of the question palettes: "Answered" in green, "Marked" in orange,
// "Skipped" outlined in red, "Not visited" outlined in the border colour and "Guessed" as the
// answered green with a white dot, the same in either theme. A palette whose cells are drawn by
// `ExamPaletteColors` passes `cellSwatches()`, so each of its six states reads as its cells do;
// one with cells of other colours passes its own.
class APP_EXPORT PaletteLegend : public QWidget {
    Q_OBJECT
public:
    struct Swatch {
        QString label;
        std::function<PaletteCellColors(const QObject* context)> colors;
    };
    explicit PaletteLegend(QWidget* parent = nullptr);
    PaletteLegend(QList<Swatch> swatches, QWidget* parent = nullptr);
    // The fixed legend's names, in order.
    static QStringList labels();
    // One swatch per state of the cells `ExamPaletteColors` draws, and their names.
    static QList<Swatch> cellSwatches();
    static QStringList cellLabels();
    QStringList shownLabels() const;
    // The colours of the swatch at `entry`, in the theme in force here.
    PaletteCellColors swatchColors(int entry) const;
    // Draws on each swatch the glyph its cells carry: a flag where the colours hold a marker,
    // a question mark where they hold a guess tag (for palettes whose tiles show those glyphs).
    void setSwatchGlyphs(bool on);
    // The glyph drawn on the swatch at `entry` ("flag", "help"), or empty text for none.
    QString swatchGlyph(int entry) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QRectF> itemRects(double width) const;
    QList<Swatch> swatches_;
    bool glyphs_ = false;
};
