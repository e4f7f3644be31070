/*
 * Lays the tiles out in a grid with as many equal columns as leave room for the widest unbroken
 * word. columnsFor() picks the count from what widestWord() measures, and place() rearranges the
 * grid. Resizing and showing measure again but rearrange only when the count changes.
 */
#include "app/modules/home_cards/view/whole_word_tile_row.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QRegularExpression>
#include <algorithm>

#include "app/widgets/kit_text.h"

WholeWordTileRow::WholeWordTileRow(int gap, QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)), gap_(gap) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(gap);
    grid_->setVerticalSpacing(gap);
}

void WholeWordTileRow::addTile(QWidget* tile) {
    tile->setParent(this);
    tiles_.append(tile);
    // Placed even if the column count is unchanged, since the new tile isn't in the grid yet.
    place(columnsFor(width()));
}

// The widest word of any tile's texts in the font it draws with now (the text size included).
int WholeWordTileRow::widestWord() const {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    int widest = 0;
    for (const QWidget* tile : tiles_)
        for (const KitText* text : tile->findChildren<KitText*>()) {
            const QFontMetrics metrics(text->textStyle().font);
            const QStringList words = text->property(kWholeText).toBool() ? QStringList{text->text()} : text->text().split(space, Qt::SkipEmptyParts);
            for (const QString& word : words)
                widest = std::max(widest, metrics.horizontalAdvance(word) + 2);
        }
    return widest;
}

int WholeWordTileRow::columnsFor(int width) const {
    const int count = int(tiles_.size());
    if (count == 0) return 1;
    const int word = widestWord();
    // Takes the first count that fits, from one row downwards. Three tiles in 200 px with a gap of
    // 8 get 61 px each; for a 70 px word that fails, and two columns of 96 px are taken.
    for (int columns = count; columns > 1; --columns)
        if ((width - gap_ * (columns - 1)) / columns >= word) return columns;
    return 1;
}

void WholeWordTileRow::place(int columns) {
    columns_ = columns;
    for (QWidget* tile : std::as_const(tiles_)) grid_->removeWidget(tile);
    // QGridLayout keeps its column count when tiles leave, so an old stretch would reserve width
    // for an empty column.
    for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnStretch(c, 0);
    for (int i = 0; i < tiles_.size(); ++i) grid_->addWidget(tiles_[i], i / columns, i % columns, Qt::AlignTop);
    for (int c = 0; c < columns; ++c) grid_->setColumnStretch(c, 1);
}

QSize WholeWordTileRow::minimumSizeHint() const {
    int narrowest = 0;
    for (const QWidget* tile : tiles_) narrowest = std::max(narrowest, tile->minimumSizeHint().width());
    return {narrowest, QWidget::minimumSizeHint().height()};
}

void WholeWordTileRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (const int columns = columnsFor(width()); columns != columns_) place(columns);
}

void WholeWordTileRow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The text size may have changed while the row was hidden.
    if (const int columns = columnsFor(width()); columns != columns_) place(columns);
}
