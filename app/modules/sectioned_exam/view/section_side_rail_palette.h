#pragma once
#include <QScrollArea>
#include <functional>
#include <optional>

#include "app/modules/sectioned_exam/view/section_rail_blocks.h"

class PaletteCellButton;
class QVBoxLayout;

// The header card of one rail block: status icon, "Section X", the status pill, the subtitle and
// the count chips.
class SectionRailHeaderCard : public QWidget {
    Q_OBJECT
public:
    SectionRailHeaderCard(SectionRailBlock block, std::optional<QString> previousLabel, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SectionRailBlock block_;
    std::optional<QString> previous_;
};

// The palette column of the wide section screen: one block per section, finished sections with a
// dimmed grid that takes no input, the section being answered with a live grid (a tap jumps to
// the question), later sections as a header only. The whole column scrolls as one.
class SectionSideRailPalette : public QScrollArea {
    Q_OBJECT
public:
    SectionSideRailPalette(std::function<void(int)> onCellTap, QWidget* parent = nullptr);

    // A view above the blocks (the exam name).
    void setHeader(QWidget* header);
    // Redraws only when something drawn changed (the host calls it on every tick).
    void setBlocks(const QList<SectionRailBlock>& blocks);
    const QList<SectionRailBlock>& blocks() const { return blocks_; }
    // The cells of block `index` (tests).
    QList<PaletteCellButton*> cellsOf(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildBlock(int index);

    std::function<void(int)> onCellTap_;
    QWidget* page_;
    QVBoxLayout* column_;
    QWidget* header_ = nullptr;
    QList<QWidget*> blockViews_;
    QList<QList<PaletteCellButton*>> cells_;
    QList<SectionRailBlock> blocks_;
    QString signature_;
};
