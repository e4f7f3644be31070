#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <functional>

// A read-only grid of table cells painted in one pass: a header row and body rows, cells
// wrapping their text, lines between rows (and columns when asked), in a rounded, outlined box.
// Columns share the width by weights, or take the width of their content (then the grid asks
// for that width, and its holder scrolls). Every colour and font is read from the look at paint
// time, so the grid follows the theme.
class APP_EXPORT TableGrid : public QWidget {
    Q_OBJECT
public:
    struct Look {
        std::function<QFont(const QObject*)> headerFont;
        std::function<QFont(const QObject*)> bodyFont;
        std::function<QColor(const QObject*)> headerText;
        std::function<QColor(const QObject*)> bodyText;
        // The fill of a row: -1 for the header, else the body row's index from 0.
        std::function<QColor(const QObject*, int bodyIndex)> rowFill;
        std::function<QColor(const QObject*)> lines;
        std::function<QColor(const QObject*)> outline;
        bool columnLines = false;
        // A label chip behind the first cell of body rows (comparison tables).
        std::function<QColor(const QObject*)> firstCellChip;
        double padX = 10;
        double padY = 8;
        double radius = 8;
        double lineHeight = 1.4;
    };

    // `rows`: header first; every row is cut or padded to the header's cell count.
    TableGrid(QList<QStringList> rows, Look look, QWidget* parent = nullptr);

    // Columns share the width by these weights (one per column).
    void setWeights(QList<double> weights);
    // Columns take their content's width (up to `maxColumnWidth`), the grid at least `minWidth`.
    void setContentWidths(double minWidth, double maxColumnWidth = 320);

    const Look& look() const { return look_; }
    int columnCount() const { return columns_; }
    const QList<QStringList>& rows() const { return rows_; }
    // The widths of the columns at a grid width.
    QList<double> columnWidths(double width) const;
    // The width the content asks for (content-sized grids).
    int naturalWidth() const;
    // The width a content-sized grid takes in a holder `available` wide: its content's when that
    // fits, else the holder's, the cells wrapping, but never less than its widest words need
    // (wider than that the holder scrolls).
    int fittedWidth(int available) const;
    // The cells whose text, as drawn at the grid's width, runs past its cell (and is cut off
    // there); read by the tests' cut-text check.
    Q_INVOKABLE QStringList cutCells() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double textHeight(const QString& text, const QFont& font, double width) const;
    void fitWidestWords(QList<double>& widths) const;
    QList<double> leastColumnWidths() const;
    QList<double> rowHeights(const QList<double>& widths) const;

    QList<QStringList> rows_;
    Look look_;
    int columns_ = 0;
    QList<double> weights_;
    double minWidth_ = 0;
    double maxColumnWidth_ = 320;
    bool contentSized_ = false;
};
