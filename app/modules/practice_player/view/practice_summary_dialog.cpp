/*
 * Builds a summary panel from a title, a list of count tiles and a callback for its one button.
 * practiceTiles and reviewTiles turn the same SummaryCounts into two different tile lists, and the
 * constructor lays out whichever list it is given without knowing which form it is. The tiles are
 * drawn once at construction, so new counts need a new dialog. The final width is settled only in
 * showEvent, when the window around the dialog can be measured.
 */
#include "app/modules/practice_player/view/practice_summary_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

using namespace sheet_parts;

namespace {
namespace summary_dialog_detail {

// One count: a rounded, bordered box with the icon, then the value above its label, each on one
// line.
class SummaryTile : public QWidget {
public:
    // Reads the tile only while constructing: its text is copied into child widgets, so the
    // reference need not outlive the call.
    SummaryTile(const PracticeSummaryDialog::Tile& tile, QWidget* parent) : QWidget(parent) {
        // Label and value are joined here, as in "Correct: 12", because they are drawn as two
        // separate texts.
        setAccessibleName(QStringLiteral("%1: %2").arg(tile.label).arg(tile.value));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        // An empty path skips the picture altogether, and with it the fallback glyph, so the text
        // column takes the whole row.
        if (!tile.asset.isEmpty()) {
            SmartAssetImage::Props props;
            props.assetPath = tile.asset;
            props.width = 28;
            props.height = 28;
            // The glyph name is copied into the lambda because the builder belongs to the picture,
            // which outlives the tile reference. It draws at 22, inside the 28 by 28 given to the
            // picture.
            props.errorBuilder = [glyph = tile.icon](QWidget* context, const QString&) -> QWidget* {
                return new KitIconView(glyph, 22, &AppTokens::accent, context);
            };
            auto* picture = new SmartAssetImage(props, this);
            picture->setObjectName(QStringLiteral("SummaryTileIcon"));
            row->addWidget(picture);
        }
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        auto* value = text(QString::number(tile.value), [](const QObject* c) { return weighted(AppTokens::titleMd(c), 800); }, this);
        value->setSingleLine();
        auto* label = text(tile.label, [](const QObject* c) { return AppTokens::overline(c); }, this);
        label->setSingleLine();
        col->addWidget(value);
        col->addWidget(label);
        // The stretch gives the text all the width left beside the picture.
        row->addLayout(col, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        // Inset by half a pixel so that the 1-pixel border is not cut off at the widget's edge.
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.fillPath(box, AppTokens::surface2(this));
        p.setPen(QPen(AppTokens::border(this), 1));
        p.drawPath(box);
    }
};

}  // namespace summary_dialog_detail
}  // namespace

using namespace summary_dialog_detail;

// The list is moved into tiles_ before the body runs, so the body must read tiles_; the parameter
// no longer holds the tiles.
PracticeSummaryDialog::PracticeSummaryDialog(QString title, QList<Tile> tiles, std::function<void()> onSaveExit, QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)) {
    setObjectName(QStringLiteral("PracticeSummaryDialog"));
    setAccessibleName(title);
    // An upper bound until showEvent sets a fixed width, and the one that stays if the dialog is
    // itself the window.
    setMaximumWidth(500);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(0);
    const ColorRole accent = [](const QObject* c) { return AppTokens::accent(c); };
    const ColorRole tint = [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.14); };
    col->addWidget(new IconBadge(QStringLiteral("bar_chart"), accent, tint, 52, 28, 26, this), 0, Qt::AlignHCenter);
    col->addSpacing(12);
    col->addWidget(text(title, [](const QObject* c) { return weighted(AppTokens::titleMd(c), 800); }, this, Qt::AlignCenter));
    col->addSpacing(18);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    // Fills the grid row by row: index 3 goes to row 1, column 1. Five tiles leave the last one
    // alone at row 2, column 0, and three leave the third at row 1, column 0.
    for (int i = 0; i < tiles_.size(); ++i) grid->addWidget(new SummaryTile(tiles_[i], this), i / 2, i % 2);
    // Equal stretch on both columns shares the spare width evenly, so a long label does not claim
    // it all.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    col->addLayout(grid);
    col->addSpacing(22);
    // The callback is moved into the button, and the dialog keeps no copy of it.
    auto* save = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Save & Exit"), QString(), std::move(onSaveExit), 48, this);
    save->setObjectName(QStringLiteral("SaveExitButton"));
    col->addWidget(save);
    // Focus given to the dialog lands on the button, so the keyboard can reach the action at once.
    setFocusProxy(save);
}

// The list order is the order on screen, left to right and then down. Each entry follows the field
// order of Tile: label, value, glyph, asset.
QList<PracticeSummaryDialog::Tile> PracticeSummaryDialog::practiceTiles(const practice_solution_rules::SummaryCounts& c) {
    return {{QStringLiteral("Correct"), c.correct, QStringLiteral("check_circle"), QStringLiteral("assets/image/correct.svg")},
            {QStringLiteral("Incorrect"), c.incorrect, QStringLiteral("cancel"), QStringLiteral("assets/image/incorrect.svg")},
            {QStringLiteral("Total Questions"), c.totalQuestions, QStringLiteral("quiz"), QStringLiteral("assets/image/total_q.svg")},
            {QStringLiteral("Unanswered"), c.unanswered, QStringLiteral("help_outline"), QStringLiteral("assets/image/skipped1.svg")},
            {QStringLiteral("Bookmarked"), c.bookmarked, QStringLiteral("bookmark"), QStringLiteral("assets/image/bookmark2.svg")}};
}

// Shows the unanswered count under the label "Skipped", with the same glyph and picture as the
// "Unanswered" tile of practiceTiles. The total and the bookmarks are left out.
QList<PracticeSummaryDialog::Tile> PracticeSummaryDialog::reviewTiles(const practice_solution_rules::SummaryCounts& c) {
    return {{QStringLiteral("Correct"), c.correct, QStringLiteral("check_circle"), QStringLiteral("assets/image/correct.svg")},
            {QStringLiteral("Incorrect"), c.incorrect, QStringLiteral("cancel"), QStringLiteral("assets/image/incorrect.svg")},
            {QStringLiteral("Skipped"), c.unanswered, QStringLiteral("help_outline"), QStringLiteral("assets/image/skipped1.svg")}};
}

// The dialog is 80 % of the window's width, at most 500.
void PracticeSummaryDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A dialog without a parent window is its own window(), and sizing it from itself would shrink
    // it on each show, so that case is skipped. Otherwise a window 600 wide gives 480, and one
    // 1000 wide gives 800, cut to 500. The width is worked out on showing, not when the window is
    // resized later.
    if (const QWidget* top = window(); top && top != this) setFixedWidth(std::min(500, int(top->width() * 0.8)));
}
