/*
 * Builds a bar of four tappable tiles above one wide button, from two counts and a set of
 * callbacks. Each control receives its own callback when it is made, so a tap goes straight from
 * the tile to the screen's action and the bar keeps no action itself. The controls gather in one
 * list as they are created, and that list gives each tile its grid cell and then sets the tab
 * order. The order of creation is therefore both the visual and the keyboard order.
 */
#include "app/modules/exam_report/view/analysis_action_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/action_bar_content.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {

// One tile: an icon over a bold title and a muted second line, in a bordered surface2 box.
class ReportActionTile : public Tappable {
public:
    // The callback is moved into the tile, so whatever it captures has to stay valid for as long
    // as the tile can be tapped.
    ReportActionTile(const QString& icon, KitIconView::ColorFor iconColor, const QString& title, const QString& second,
               std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        setAccessibleName(title);
        setAccessibleDescription(second);
        setCursor(Qt::PointingHandCursor);
        // The icon beside the two lines keeps the four tiles low enough to leave the report room
        // above them in a short window.
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        row->setSpacing(Space::s8);
        row->addWidget(new KitIconView(icon, 18, iconColor, this), 0, Qt::AlignVCenter);
        auto* col = new QVBoxLayout;
        col->setSpacing(Space::s2);
        row->addLayout(col, 1);
        auto* t = new KitText(title, [](const QObject* c) { return AppTokens::base(c, 700, 13, AppTokens::ink(c)); }, this);
        t->setSingleLine();
        col->addWidget(t);
        auto* s = new KitText(second, [](const QObject* c) { return AppTokens::base(c, 500, 11, AppTokens::muted(c)); }, this);
        s->setSingleLine();
        s->setObjectName(QStringLiteral("tileLine"));
        col->addWidget(s);
        // Presses on the icon or the text must reach the tile, which handles the tap. This runs
        // last because findChildren only sees the children that already exist; one added below
        // this loop would keep the mouse to itself.
        for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void tap() override {
        // Calling an empty std::function throws, so a tile without an action ignores the tap.
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 1 px pen is centred on its path, so the box is pulled in by half a pixel. On a 100 px
        // wide tile it runs from 0.5 to 99.5 and the stroke covers exactly 0 to 100, with no edge
        // cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(hovered() ? kit_color::at(AppTokens::accent(this), 0.06) : AppTokens::surface2(this));
        p.drawRoundedRect(box, 12, 12);
        // Drawn after the box so that the fill does not cover the ring; it takes the same radius
        // of 12.
        paintFocusRing(p, box, 12);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

AnalysisActionBar::AnalysisActionBar(qint64 newErrorCount, qint64 wrongCount, Actions actions, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("analysisActionBar"));
    auto* col = new QVBoxLayout(this);
    // The extra pixel at the top makes up for the hairline that paintEvent draws there, leaving a
    // full s8 between the line and the tiles.
    col->setContentsMargins(Space::s12, Space::s8 + 1, Space::s12, Space::s8);
    // On a desktop-wide window the tiles and the button keep to the page's column above them,
    // centred; the bar's surface still runs from edge to edge.
    ColumnSides::keep(this, Space::s12);
    col->setSpacing(Space::s8);
    auto* tiles = new QGridLayout;
    tiles->setSpacing(Space::s8);
    // Equal stretch shares spare width evenly between the two columns.
    tiles->setColumnStretch(0, 1);
    tiles->setColumnStretch(1, 1);
    const auto addTile = [&](const char* name, const QString& icon, KitIconView::ColorFor color, const QString& title,
                             const QString& second, std::function<void()> action) {
        auto* tile = new ReportActionTile(icon, color, title, second, std::move(action), this);
        tile->setObjectName(QLatin1String(name));
        // The index is read before the tile is appended, so it counts the tiles already placed.
        // Indexes 0, 1, 2 and 3 land in cells (0,0), (0,1), (1,0) and (1,1). Anything else put in
        // controls_ before the last tile would shift the grid.
        const int index = int(controls_.size());
        tiles->addWidget(tile, index / 2, index % 2);
        controls_ << tile;
    };
    addTile("errorBookTile", QStringLiteral("menu_book"), &AppTokens::accent, QStringLiteral("Error Book"),
            action_bar_content::errorBookLine(newErrorCount), actions.errorBook);
    addTile("bookmarkAllTile", QStringLiteral("bookmark_add"), &AppTokens::accent, QStringLiteral("Bookmark All"),
            action_bar_content::bookmarkLine(wrongCount), actions.bookmarkAll);
    addTile("shareScoreTile", QStringLiteral("share"), &AppTokens::muted, QStringLiteral("Share Score"), QStringLiteral("WhatsApp / Telegram"),
            actions.shareScore);
    addTile("pdfTile", QStringLiteral("picture_as_pdf"), &AppTokens::muted, QStringLiteral("PDF Report"), QStringLiteral("Full analysis as PDF"),
            actions.pdf);
    col->addLayout(tiles);
    auto* review = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Review All Questions"),
                                              QStringLiteral("play_arrow"), actions.reviewAll, 44, this);
    review->setObjectName(QStringLiteral("reviewAllButton"));
    review->setAccessibleName(QStringLiteral("Review All Questions"));
    col->addWidget(review);
    controls_ << review;
    // Links each control to the one before it, starting at 1 because the first has no predecessor.
    // The five controls give four links, ending at the review button.
    for (int i = 1; i < controls_.size(); ++i) setTabOrder(controls_[i - 1], controls_[i]);
}

// The surface with a hairline border along the top.
void AnalysisActionBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    // Painted after the surface fill, which would otherwise cover it.
    p.fillRect(QRect(0, 0, width(), 1), AppTokens::border(this));
}
