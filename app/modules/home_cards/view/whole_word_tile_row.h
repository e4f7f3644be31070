#pragma once
#include <QList>
#include <QWidget>

class QGridLayout;

// A row of tiles of one width (the streak card's counts) that never breaks a word inside a tile:
// while the row's width gives each tile room for the widest word of its texts, the tiles stand
// in one row; on a narrower row, or with larger text, they stand in as few rows as keep every
// word whole, the columns still of one width. A figure with its unit counts as one word.
class WholeWordTileRow : public QWidget {
    Q_OBJECT
public:
    // Set to true on a tile's text that reads as one figure ("0 pages"): it is kept whole on
    // one line, as a single word would be.
    static constexpr const char* kWholeText = "wholeTileText";

    WholeWordTileRow(int gap, QWidget* parent = nullptr);
    void addTile(QWidget* tile);
    // The tiles a row holds now.
    int columns() const { return columns_; }
    // As narrow as one column: the row takes fewer columns rather than hold its parent wide.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int widestWord() const;
    int columnsFor(int width) const;
    void place(int columns);

    QGridLayout* grid_;
    QList<QWidget*> tiles_;
    int gap_;
    int columns_ = 0;
};
