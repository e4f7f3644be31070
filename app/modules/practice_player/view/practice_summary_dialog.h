#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/practice_player/store/practice_solution_rules.h"

// The summary of a practice attempt over the solution screen: a title under a chart badge, count
// tiles two to a row, and the full-width "Save & Exit". Two forms: the "Practice Test Summary" of
// the frame's pill (correct, incorrect, total, unanswered, bookmarked) and the end-of-review
// summary (correct, incorrect, skipped). Each shows the counts it was made with.
class PracticeSummaryDialog : public QWidget {
    Q_OBJECT
public:
    struct Tile {
        QString label;
        qint64 value = 0;
        QString icon;   // the icon-font glyph drawn when the asset is missing
        QString asset;  // the tile's picture ("assets/image/…"); none when empty
    };

    PracticeSummaryDialog(QString title, QList<Tile> tiles, std::function<void()> onSaveExit, QWidget* parent = nullptr);

    static QList<Tile> practiceTiles(const practice_solution_rules::SummaryCounts& counts);
    static QList<Tile> reviewTiles(const practice_solution_rules::SummaryCounts& counts);
    const QList<Tile>& tiles() const { return tiles_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<Tile> tiles_;
};
