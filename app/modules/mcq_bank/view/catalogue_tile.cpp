/*
 * Builds a tappable tile out of small child widgets from a tile value that already holds its texts
 * and counts. The constructor stores the value, then fills one column with either the paper body
 * or the level body, depending on the page. The helpers in the detail namespace make the pieces
 * and let mouse events through, so a press anywhere lands on the tile and runs the stored
 * callback. The card's box is painted by the tile itself, behind its children. The children are
 * built once, so a changed value needs a new tile.
 */
#include "app/modules/mcq_bank/view/catalogue_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/wording.h"
#include "app/modules/mcq_bank/view/mcq_progress_bar.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

using older_catalogue::Page;

namespace catalogue_tile_detail {

// A square with the subject icon, in the accent's soft tint.
class IconSquare : public QWidget {
public:
    IconSquare(int side, QWidget* parent) : QWidget(parent), side_(side) {
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        // The icon scales with the square while the corners stay at 12: 25.2 for a side of 56,
        // 32.4 for 72.
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("menu_book"), AppTokens::accent(this), side_ * 0.45);
    }

private:
    int side_;
};

// Lets presses through to the tile below. A maxLines of 0 sets no limit here and leaves the text
// view's own setting.
KitText* label(const QString& text, KitText::StyleFor style, QWidget* parent, int maxLines = 0) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (maxLines > 0) t->setMaxLines(maxLines);
    return t;
}

TextStyle weighted(TextStyle style, int weight) {
    style.font.setWeight(QFont::Weight(weight));
    return style;
}

// An icon followed by a line of text.
QWidget* iconLine(const QString& icon, KitIconView::ColorFor color, const QString& text, KitText::StyleFor style,
                  QWidget* parent) {
    auto* row = new QWidget(parent);
    // Qt applies this attribute to the children too, so the icon inside needs no setting of its
    // own.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Aligned to the top so that the icon stays beside the first line when the text wraps.
    layout->addWidget(new KitIconView(icon, 16, color, row), 0, Qt::AlignTop);
    layout->addWidget(label(text, std::move(style), row), 1);
    return row;
}

// An item not attempted is muted whatever its label says. After that the label is compared letter
// for letter, so a reworded "Completed" would fall through to the warning colour.
QColor statusColor(const catalogue_progress::ItemStatus& status, const QObject* context) {
    if (!status.attempted) return AppTokens::muted(context);
    return status.label == QLatin1String("Completed") ? AppTokens::success(context) : AppTokens::warning(context);
}

QWidget* statusRow(const catalogue_progress::ItemStatus& status, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* icon = new KitIconView(status.icon, 16, &AppTokens::muted, row);
    icon->setFixedColor(statusColor(status, parent));
    layout->addWidget(icon);
    // The label keeps the style function after this call returns, so it captures a copy of the
    // status instead of the reference.
    const catalogue_progress::ItemStatus copy = status;
    layout->addWidget(label(status.label, [copy](const QObject* c) {
        TextStyle s = weighted(AppTokens::caption(c), 600);
        s.color = statusColor(copy, c);
        return s;
    }, row), 1);
    return row;
}

// "12 Questions Solved  |  40 Total Questions".
QString solvedLine(qint64 solved, qint64 total) {
    return QStringLiteral("%1 Questions Solved  |  ").arg(solved) + QString::number(total) +
           QStringLiteral(" Total ") + Wording::noun(total, QStringLiteral("Question"), QStringLiteral("Questions"));
}

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A plain child widget paints no background by itself; with this set, Qt fills it with the
    // palette's Window colour, which is what makes the line visible.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, AppTokens::border(parent));
    line->setPalette(pal);
    return line;
}

QString plainText(const QString& maybeHtml) {
    // Parsing as HTML drops the tags and decodes entities, and simplified() folds line breaks and
    // runs of blanks into single spaces: "<p>Read all</p><p>Then start</p>" becomes "Read all Then
    // start". Text made of markup alone comes out empty.
    return QTextDocumentFragment::fromHtml(maybeHtml).toPlainText().simplified();
}

}  // namespace catalogue_tile_detail

using namespace catalogue_tile_detail;

CatalogueTile::CatalogueTile(Page page, older_catalogue::Tile tile, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), page_(page), tile_(std::move(tile)), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // Reads tile_ and not the parameter, which has been moved from by now. Title, count and status
    // are joined so that a screen reader gets the whole tile as one name.
    setAccessibleName(tile_.title + QStringLiteral(", ") + tile_.countLine + QStringLiteral(", ") + tile_.status.label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(6);
    // The tests page gets the paper body; every other page value gets the level body.
    if (page_ == Page::tests) addPaperBody(column);
    else addLevelBody(column);
    // Takes up spare height, so the content stays at the top when a layout makes the tile taller
    // than it needs.
    column->addStretch(1);
}

void CatalogueTile::addLevelBody(QVBoxLayout* column) {
    column->addWidget(new IconSquare(56, this));
    column->addSpacing(4);
    column->addWidget(label(tile_.title, [](const QObject* c) { return weighted(AppTokens::titleSm(c), 700); }, this, 2));
    column->addWidget(label(tile_.countLine, [](const QObject* c) {
        TextStyle s = weighted(AppTokens::caption(c), 600);
        s.color = AppTokens::accent(c);
        return s;
    }, this));
    // Skipped when empty, as an empty label would still cost a row and the column's spacing of 6.
    if (!tile_.description.isEmpty())
        column->addWidget(label(tile_.description, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.color = AppTokens::muted(c);
            return s;
        }, this, 2));
    column->addWidget(statusRow(tile_.status, this));
    // Depends on the attempted flag, not on the practised count, so an attempted tile with nothing
    // practised still shows the block with a count of 0.
    if (tile_.status.attempted) {
        column->addSpacing(2);
        column->addWidget(divider(this));
        column->addWidget(label(QStringLiteral("Practice mode"), [](const QObject* c) { return weighted(AppTokens::caption(c), 700); }, this));
        column->addWidget(iconLine(QStringLiteral("sticky_note_2"), &AppTokens::muted, solvedLine(tile_.practised, tile_.total),
                                   &AppTokens::caption, this));
    }
    column->addSpacing(4);
    // Outside the attempted check above: a tile not yet attempted gets its bar as well.
    auto* bar = new McqProgressBar(tile_.practised, tile_.total, this);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(bar);
}

// Sets the larger icon beside the title, count and status, then runs the instructions and the last
// sessions across the full width below.
void CatalogueTile::addPaperBody(QVBoxLayout* column) {
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new IconSquare(72, this), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(label(tile_.title, [](const QObject* c) { return weighted(AppTokens::titleSm(c), 700); }, this, 3));
    titles->addWidget(label(tile_.countLine, [](const QObject* c) {
        TextStyle s = weighted(AppTokens::caption(c), 600);
        s.color = AppTokens::accent(c);
        return s;
    }, this));
    titles->addWidget(statusRow(tile_.status, this));
    // Keeps the titles together at the top when they are shorter than the 72 high icon.
    titles->addStretch(1);
    head->addLayout(titles, 1);
    column->addLayout(head);
    // Converted before the emptiness check, so instructions holding nothing but tags add no blank
    // label.
    const QString instruction = plainText(tile_.description);
    if (!instruction.isEmpty())
        column->addWidget(label(instruction, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.color = AppTokens::muted(c);
            return s;
        }, this, 3));
    if (tile_.status.attempted) {
        column->addWidget(divider(this));
        column->addWidget(label(QStringLiteral("Last Practice Session : ") + tile_.lastPractice, &AppTokens::caption, this));
        column->addWidget(iconLine(QStringLiteral("sticky_note_2"), &AppTokens::muted, solvedLine(tile_.practised, tile_.total),
                                   &AppTokens::caption, this));
        column->addWidget(label(QStringLiteral("Last Test Attempted : ") + tile_.lastTest, &AppTokens::caption, this));
        column->addWidget(iconLine(QStringLiteral("help_outline"), &AppTokens::muted, tile_.userExamType, &AppTokens::caption, this));
    }
}

void CatalogueTile::tap() {
    // Calling an empty std::function throws, so a tile built without a callback ignores the tap.
    if (onTap_) onTap_();
}

void CatalogueTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration d = AppTokens::cardDecoration(this);
    // The same radius as the focus ring below; change both together or the ring no longer follows
    // the card's corners.
    d.radius = 14;
    if (hovered()) d.fill = AppTokens::surface2(this);
    // Drawn one pixel in from each edge, leaving room for the antialiased outline: a 200 by 100
    // tile paints a 198 by 98 box.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    DecorationPainter::paintBox(p, box, d);
    paintFocusRing(p, box, 14);
}
