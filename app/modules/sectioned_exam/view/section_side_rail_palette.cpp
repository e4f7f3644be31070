/*
 * Draws the scrolling side rail: a header card per section and, under the sections that are not
 * locked, a grid of question cells. setBlocks is the way in for new data; it compares signatures
 * and, on a change, replaces all block views with ones from buildBlock. Cells of the active
 * section report taps through the callback given at construction, while those of finished sections
 * are only shown. An optional header widget sits above the blocks and shifts where they are
 * inserted.
 */
#include "app/modules/sectioned_exam/view/section_side_rail_palette.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

namespace {
// Six cells with five gaps take 6 * 38 + 5 * 5 = 253 pixels, five cells with four gaps 210; the
// choice of columns in buildBlock depends on these sizes.
constexpr int kRailCell = 38;
constexpr int kCellGap = 5;

// Returns a role, not a colour; the caller applies it to a widget while painting, so the colour is
// looked up afresh at each paint.
ColorRole statusColor(SectionRailStatus s) {
    switch (s) {
    case SectionRailStatus::completed: return &AppTokens::success;
    case SectionRailStatus::active: return &AppTokens::accent;
    case SectionRailStatus::locked: break;
    }
    return &AppTokens::muted;
}

QString statusIcon(SectionRailStatus s) {
    switch (s) {
    case SectionRailStatus::completed: return QStringLiteral("check_circle");
    case SectionRailStatus::active: return QStringLiteral("play_circle");
    case SectionRailStatus::locked: break;
    }
    return QStringLiteral("lock");
}

// Matches the label texts made by section_rail::chips, so a label changed there must change here.
// "mrk" and "gss" share the final colour.
ColorRole chipColor(const QString& label) {
    if (label == QLatin1String("ans")) return &AppTokens::accent;
    if (label == QLatin1String("skp")) return &AppTokens::danger;
    if (label == QLatin1String("unt")) return &AppTokens::muted;
    return &AppTokens::warning;
}
}  // namespace

// The height and accessible name are worked out once from the block, so a card does not follow
// later changes; setBlocks makes new cards instead.
SectionRailHeaderCard::SectionRailHeaderCard(SectionRailBlock block, std::optional<QString> previousLabel, QWidget* parent)
    : QWidget(parent), block_(std::move(block)), previous_(std::move(previousLabel)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    setAccessibleName(QStringLiteral("Section %1, %2, %3").arg(block_.label, section_rail::pillText(block_.status),
                                                                 section_rail::subtitle(block_, previous_)));
}

// The chip row is painted from y 58 to 80, so a card with chips needs the taller size; a locked or
// empty block has none and stays short.
QSize SectionRailHeaderCard::sizeHint() const { return {280, section_rail::chips(block_).isEmpty() ? 60 : 90}; }

// Sketch: ( icon )  Section B            [Ongoing]
//                   4/10 answered
//          [4 ans] [1 mrk] [2 skp]
void SectionRailHeaderCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool active = block_.status == SectionRailStatus::active;
    const QColor colour = statusColor(block_.status)(this);
    p.setPen(QPen(active ? AppTokens::accent(this) : AppTokens::border(this), active ? 1.4 : 1));
    p.setBrush(active ? AppTokens::accentSoft(this) : AppTokens::surface(this));
    // The inset is half of the active 1.4 pen, which keeps the outline from being cut off at the
    // widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 12, 12);

    KitIcon::paint(p, QRectF(Space::s12, Space::s12, 22, 22), statusIcon(block_.status), colour, 22);
    const TextStyle title = AppTokens::base(this, 700, 14);
    p.setFont(title.font);
    p.setPen(title.color);
    const QString pill = section_rail::pillText(block_.status);
    const TextStyle pillStyle = AppTokens::base(this, 700, 11);
    // The pill is measured before the title is placed, because the title gets only the width the
    // pill leaves and is shortened with an ellipsis if it is longer.
    const double pillWidth = QFontMetricsF(pillStyle.font).horizontalAdvance(pill) + Space::s16;
    const double textLeft = Space::s12 + 22 + Space::s8;
    const QRectF titleRect(textLeft, Space::s8, width() - textLeft - pillWidth - Space::s16, 22);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(title.font).elidedText(QStringLiteral("Section ") + block_.label, Qt::ElideRight, int(titleRect.width())));
    const QRectF pillRect(width() - Space::s12 - pillWidth, Space::s8 + 1, pillWidth, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(colour, 0.14));
    p.drawRoundedRect(pillRect, 10, 10);
    p.setFont(pillStyle.font);
    p.setPen(colour);
    p.drawText(pillRect, Qt::AlignCenter, pill);

    const TextStyle caption = AppTokens::caption(this);
    p.setFont(caption.font);
    p.setPen(AppTokens::muted(this));
    p.drawText(QRectF(textLeft, Space::s8 + 24, width() - textLeft - Space::s12, 18), Qt::AlignLeft | Qt::AlignVCenter,
               section_rail::subtitle(block_, previous_));

    double x = Space::s12;
    const TextStyle chip = AppTokens::base(this, 700, 11);
    p.setFont(chip.font);
    for (const section_rail::RailChip& c : section_rail::chips(block_)) {
        const QString text = QStringLiteral("%1 %2").arg(c.value).arg(c.label);
        const double w = QFontMetricsF(chip.font).horizontalAdvance(text) + Space::s12;
        const QRectF r(x, 58, w, 22);
        const QColor tone = chipColor(c.label)(this);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tone, 0.14));
        p.drawRoundedRect(r, 6, 6);
        p.setPen(tone);
        p.drawText(r, Qt::AlignCenter, text);
        x += w + Space::s6;
    }
}

SectionSideRailPalette::SectionSideRailPalette(std::function<void(int)> onCellTap, QWidget* parent)
    : QScrollArea(parent), onCellTap_(std::move(onCellTap)), page_(new QWidget) {
    setObjectName(QStringLiteral("SectionSideRailPalette"));
    setAccessibleName(QStringLiteral("Sections and questions"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column_ = new QVBoxLayout(page_);
    column_->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column_->setSpacing(Space::s12);
    // The stretch stays last and takes the spare height, so the header and blocks inserted before
    // it sit at the top.
    column_->addStretch(1);
    setWidget(page_);
    // Must come after setWidget, which turns the page's background filling on. With page and
    // viewport both unfilled, the panel drawn in paintEvent shows through.
    page_->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

// The header takes slot 0 of the column; passing null removes the old one and leaves none.
void SectionSideRailPalette::setHeader(QWidget* header) {
    if (header_) header_->deleteLater();
    header_ = header;
    if (header_) column_->insertWidget(0, header_);
}

void SectionSideRailPalette::setBlocks(const QList<SectionRailBlock>& blocks) {
    const QString signature = section_rail::signature(blocks);
    // Equal signatures mean nothing drawn has changed, so the existing widgets, with their focus,
    // are kept.
    if (signature == signature_) return;
    signature_ = signature;
    blocks_ = blocks;
    for (QWidget* old : blockViews_) {
        // Deletion waits for the event loop, so a cell whose tap leads here is not destroyed while
        // it is still emitting its signal. Until then the old view remains in the layout, and
        // hiding it stops it from taking space.
        old->hide();
        old->deleteLater();
    }
    blockViews_.clear();
    cells_.clear();
    // New views go in from this slot in order, ahead of any old ones still waiting to be deleted.
    const int first = header_ ? 1 : 0;
    for (int i = 0; i < blocks_.size(); ++i) {
        QWidget* view = buildBlock(i);
        column_->insertWidget(first + i, view);
        blockViews_ << view;
    }
}

// An index out of range gives an empty list, as a locked block does.
QList<PaletteCellButton*> SectionSideRailPalette::cellsOf(int index) const { return cells_.value(index); }

QWidget* SectionSideRailPalette::buildBlock(int index) {
    const SectionRailBlock& b = blocks_[index];
    // The label of the block above, which a locked card names as the section it starts after.
    const std::optional<QString> previous = index > 0 ? std::optional<QString>(blocks_[index - 1].label) : std::nullopt;
    auto* view = new QWidget(page_);
    auto* col = new QVBoxLayout(view);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    col->addWidget(new SectionRailHeaderCard(b, previous, view));
    QList<PaletteCellButton*> buttons;
    if (b.status != SectionRailStatus::locked && !b.cells.isEmpty()) {
        auto* grid = new QWidget(view);
        auto* layout = new QGridLayout(grid);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(kCellGap);
        // Before the rail is visible its width is not yet meaningful, so six columns are assumed.
        // Otherwise a viewport narrower than 260 pixels within the margins gets five. The count is
        // fixed for this build of the block.
        const int columns = viewport()->width() - 2 * Space::s16 >= 260 || !isVisible() ? 6 : 5;
        const bool live = b.status == SectionRailStatus::active;
        for (int k = 0; k < b.cells.size(); ++k) {
            const MiniPaletteCellState& c = b.cells[k];
            PaletteCellButton::Look look;
            look.status = c.toStatus();
            look.current = c.isCurrent;
            look.guess = c.isGuess;
            look.hasAnswer = c.isAnswered;
            auto* cell = new PaletteCellButton(c.index, look, grid);
            cell->setFixedSize(kRailCell, kRailCell);
            cell->setAccessibleName(QStringLiteral("Question %1, %2").arg(c.index + 1).arg(questionStatusName(look.status)));
            if (live) {
                // The index is copied for the lambda, because blocks_ may be replaced after the
                // cell is built.
                const int question = c.index;
                connect(cell, &QAbstractButton::clicked, this, [this, question] {
                    if (onCellTap_) onCellTap_(question);
                });
            } else {
                // The mouse attribute set on the grid below does not stop the keyboard, so focus
                // is turned off for each cell.
                cell->setFocusPolicy(Qt::NoFocus);
            }
            // Fills row by row: with six columns, cell 8 lands in row 1, column 2.
            layout->addWidget(cell, k / columns, k % columns);
            buttons << cell;
        }
        // This is the column after the last cell; it takes the spare width, so the cells stay
        // packed to the left.
        layout->setColumnStretch(columns, 1);
        if (!live) {
            // A finished section is shown, not answered: dimmed, and deaf to the pointer.
            auto* dim = new QGraphicsOpacityEffect(grid);
            dim->setOpacity(0.6);
            grid->setGraphicsEffect(dim);
            grid->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        col->addWidget(grid);
    }
    // Appended for locked blocks too, as an empty list, so that positions in cells_ match those in
    // blocks_.
    cells_ << buttons;
    return view;
}

// A panel on the surface with a border line at its left.
void SectionSideRailPalette::paintEvent(QPaintEvent* event) {
    // Painting goes to the viewport, not the page, so the background and the border line stay in
    // place while the blocks scroll.
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), AppTokens::surface(this));
    p.fillRect(QRect(0, 0, 1, viewport()->height()), AppTokens::border(this));
    QScrollArea::paintEvent(event);
}
