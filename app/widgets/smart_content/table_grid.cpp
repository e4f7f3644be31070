/*
 * Sizes and paints a table whose cells wrap their text, with row 0 as the header. Column widths
 * come first, from the weights or from the measured content; row heights follow by laying every
 * cell out in its column, and painting repeats the same layout with the same fonts. The insets for
 * padding and for the chip therefore have to agree between measuring, drawing and the cut-text
 * check. Nothing measured is cached, so a change of font in the look shows up at the next call.
 */
#include "app/widgets/smart_content/table_grid.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>
#include <numeric>

namespace {

// A cell's text laid out in `width`: broken at word boundaries, and inside a word only where the
// word alone is wider than the cell, so no text runs past its cell (where it would be cut off).
// Returns the laid-out height.
double layOutCell(QTextLayout& layout, double width) {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the height is read, since setting it is what breaks the
        // text. The floor of 1 covers a column narrower than its own padding, whose inner width is
        // negative.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// The width of the widest word of `text`.
double widestWord(const QString& text, const QFontMetricsF& metrics) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    double widest = 0;
    for (const QString& word : text.split(spaces, Qt::SkipEmptyParts)) widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

}  // namespace

TableGrid::TableGrid(QList<QStringList> rows, Look look, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), look_(std::move(look)) {
    // The header fixes the column count; no rows gives 0, which the sizing and painting methods
    // test first. Squaring the rows here is what lets the rest index rows_[r][c] unchecked: under
    // a header of 3, a row of 2 gains an empty cell and a row of 5 keeps its first 3.
    columns_ = rows_.isEmpty() ? 0 : int(rows_.first().size());
    for (QStringList& row : rows_) {
        while (row.size() < columns_) row.append(QString());
        if (row.size() > columns_) row = row.mid(0, columns_);
    }
    weights_ = QList<double>(columns_, 1.0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QStringList spoken;
    for (const QStringList& row : rows_) spoken.append(row.join(QStringLiteral(", ")));
    setAccessibleName(QStringLiteral("Table"));
    // Capped at 1000 characters, so a long table is described by its opening rows.
    setAccessibleDescription(spoken.join(QStringLiteral("; ")).left(1000));
}

void TableGrid::setWeights(QList<double> weights) {
    weights_ = std::move(weights);
    contentSized_ = false;
    updateGeometry();
}

void TableGrid::setContentWidths(double minWidth, double maxColumnWidth) {
    contentSized_ = true;
    minWidth_ = minWidth;
    maxColumnWidth_ = maxColumnWidth;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // naturalWidth() reads the two limits stored above, so they must be set first. TableScroller
    // replaces this fixed width with the fitted one.
    setFixedWidth(naturalWidth());
    updateGeometry();
}

int TableGrid::naturalWidth() const {
    if (columns_ == 0) return 0;
    const QFontMetricsF header(look_.headerFont(this));
    const QFontMetricsF body(look_.bodyFont(this));
    double total = 0;
    for (int c = 0; c < columns_; ++c) {
        double w = 0;
        for (int r = 0; r < rows_.size(); ++r) {
            const QFontMetricsF& m = r == 0 ? header : body;
            w = std::max(w, m.horizontalAdvance(rows_[r][c]));
        }
        // The widest cell on one line, plus padding and 2 spare pixels, up to the cap. With padX
        // 10 and a cap of 320, a 100-wide text gives 122 and a 400-wide one gives 320.
        total += std::min(w + 2 * look_.padX + 2, maxColumnWidth_);
    }
    return int(std::ceil(std::max(total, minWidth_)));
}

QList<double> TableGrid::columnWidths(double width) const {
    QList<double> widths;
    if (columns_ == 0) return widths;
    if (contentSized_) {
        const QFontMetricsF header(look_.headerFont(this));
        const QFontMetricsF body(look_.bodyFont(this));
        double total = 0;
        for (int c = 0; c < columns_; ++c) {
            double w = 0;
            for (int r = 0; r < rows_.size(); ++r) w = std::max(w, (r == 0 ? header : body).horizontalAdvance(rows_[r][c]));
            // The same sum per column as in naturalWidth(). The cap applies before the scaling
            // below, so a widened column may pass it: 122 and 320 at a grid width of 884 become
            // 244 and 640.
            widths.append(std::min(w + 2 * look_.padX + 2, maxColumnWidth_));
            total += widths.last();
        }
        // Spare width (a minimum wider than the content) goes to the columns in proportion; a
        // grid given less than its content shares it the same way, its cells wrapping.
        if (total > 0 && width != total)
            for (double& w : widths) w *= width / total;
        if (width < total) fitWidestWords(widths);
        return widths;
    }
    const double sum = std::accumulate(weights_.begin(), weights_.end(), 0.0);
    // Weights 2, 1, 1 at width 400 give 200, 100, 100, before any column is raised to its widest
    // word.
    for (int c = 0; c < columns_; ++c) widths.append(width * (c < weights_.size() ? weights_[c] : 1.0) / (sum > 0 ? sum : columns_));
    fitWidestWords(widths);
    return widths;
}

// A column narrower than its widest word takes the width that word needs from the columns with
// room to spare beyond theirs, so words stay whole; when the grid is too narrow for every widest
// word the shares stand and the cells break those words instead.
void TableGrid::fitWidestWords(QList<double>& widths) const {
    const QList<double> least = leastColumnWidths();
    double needed = 0;
    double spare = 0;
    for (int c = 0; c < columns_; ++c) {
        needed += std::max(0.0, least[c] - widths[c]);
        spare += std::max(0.0, widths[c] - least[c]);
    }
    // Past this test spare is at least needed, so no donor drops below its own least width. Widths
    // 50 and 150 with leasts 80 and 90: needed 30, spare 60, so the second gives half its spare
    // and they end at 80 and 120, the total still 200.
    if (needed <= 0 || spare < needed) return;
    for (int c = 0; c < columns_; ++c) {
        if (widths[c] < least[c]) widths[c] = least[c];
        else widths[c] -= (widths[c] - least[c]) * needed / spare;
    }
}

// Each column's width for its widest word, padded.
QList<double> TableGrid::leastColumnWidths() const {
    const QFontMetricsF header(look_.headerFont(this));
    const QFontMetricsF body(look_.bodyFont(this));
    QList<double> least;
    for (int c = 0; c < columns_; ++c) {
        double widest = 0;
        for (int r = 0; r < rows_.size(); ++r) widest = std::max(widest, widestWord(rows_[r][c], r == 0 ? header : body));
        // The 12 is the chip's inset, 6 on either side of the text. A widest word of 40.3 in a
        // chip column with padX 10 needs 41 + 20 + 12 + 1 = 74.
        least.append(std::ceil(widest) + 2 * look_.padX + (look_.firstCellChip && c == 0 ? 12 : 0) + 1);
    }
    return least;
}

int TableGrid::fittedWidth(int available) const {
    const int natural = naturalWidth();
    if (natural <= available) return natural;
    const QList<double> least = leastColumnWidths();
    // The 2 extra pixels are those paintEvent takes off the width before sharing it out. With 400
    // available, leasts adding up to 350 give 400, and leasts adding up to 500 give 502, so the
    // holder scrolls.
    return std::max(available, int(std::ceil(std::accumulate(least.begin(), least.end(), 0.0))) + 2);
}

QStringList TableGrid::cutCells() const {
    QStringList out;
    // The width and insets are those of paintEvent; if they differed, the check would judge a
    // layout that is not the one drawn.
    const QList<double> widths = columnWidths(width() - 2);
    const QFont header = look_.headerFont(this);
    const QFont body = look_.bodyFont(this);
    for (int r = 0; r < rows_.size(); ++r)
        for (int c = 0; c < columns_; ++c) {
            if (rows_[r][c].isEmpty()) continue;
            const double inner = widths[c] - 2 * look_.padX - (look_.firstCellChip && r > 0 && c == 0 ? 12 : 0);
            QTextLayout layout(rows_[r][c], r == 0 ? header : body);
            layOutCell(layout, inner);
            for (int l = 0; l < layout.lineCount(); ++l)
                if (layout.lineAt(l).naturalTextWidth() > inner + 1) {
                    out << rows_[r][c];
                    break;
                }
        }
    return out;
}

double TableGrid::textHeight(const QString& text, const QFont& font, double width) const {
    // An empty cell is measured as a space, so a row of empty cells still has the height of a
    // line.
    QTextLayout layout(text.isEmpty() ? QStringLiteral(" ") : text, font);
    return std::max(layOutCell(layout, width), QFontMetricsF(font).height());
}

QList<double> TableGrid::rowHeights(const QList<double>& widths) const {
    QList<double> heights;
    const QFont header = look_.headerFont(this);
    const QFont body = look_.bodyFont(this);
    for (int r = 0; r < rows_.size(); ++r) {
        double h = 0;
        for (int c = 0; c < columns_; ++c) {
            const double inner = widths[c] - 2 * look_.padX - (look_.firstCellChip && r > 0 && c == 0 ? 12 : 0);
            h = std::max(h, textHeight(rows_[r][c], r == 0 ? header : body, inner));
        }
        // The 4 makes room for the chip, which reaches 2 pixels above and below its text.
        heights.append(h + 2 * look_.padY + (look_.firstCellChip && r > 0 ? 4 : 0));
    }
    return heights;
}

int TableGrid::heightForWidth(int width) const {
    if (columns_ == 0) return 0;
    const QList<double> heights = rowHeights(columnWidths(width));
    // Adds a 1-pixel line between rows and 1 pixel each for the top and bottom edge: three rows of
    // 30 give 90 + 2 + 2 = 94.
    return int(std::ceil(std::accumulate(heights.begin(), heights.end(), 0.0) + rows_.size() - 1 + 2));
}

QSize TableGrid::sizeHint() const {
    const int w = contentSized_ ? naturalWidth() : std::max(width(), 320);
    return {w, heightForWidth(w)};
}

// A content-sized grid refuses to be squeezed below its content; a weighted one may shrink freely
// and wrap.
QSize TableGrid::minimumSizeHint() const { return {contentSized_ ? naturalWidth() : 0, 0}; }

// Sketch: a rounded outlined box; rows one under another, each filled by its row fill with a
// 1-pixel line above every row after the header; cells padded, text wrapped, aligned top.
void TableGrid::paintEvent(QPaintEvent*) {
    if (columns_ == 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel outline on whole pixels, keeping it sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(box, look_.radius, look_.radius);
    p.setClipPath(clip);
    const QList<double> widths = columnWidths(width() - 2);
    const QList<double> heights = rowHeights(widths);
    const QFont header = look_.headerFont(this);
    const QFont body = look_.bodyFont(this);
    const QColor lines = look_.lines(this);
    double y = 1;
    for (int r = 0; r < rows_.size(); ++r) {
        if (r > 0) {
            p.fillRect(QRectF(0, y, width(), 1), lines);
            y += 1;
        }
        p.fillRect(QRectF(0, y, width(), heights[r]), look_.rowFill(this, r - 1));
        double x = 1;
        for (int c = 0; c < columns_; ++c) {
            // Drawn over the boundary between two columns and taking no width from them, whereas a
            // row line moves y down by its pixel.
            if (c > 0 && look_.columnLines) p.fillRect(QRectF(x - 0.5, y, 1, heights[r]), lines);
            QRectF cell(x + look_.padX, y + look_.padY, widths[c] - 2 * look_.padX, heights[r] - 2 * look_.padY);
            if (look_.firstCellChip && r > 0 && c == 0 && !rows_[r][c].isEmpty()) {
                const QFontMetricsF m(body);
                // The chip hugs a short text and stops at the cell's width for a long one, which
                // then wraps inside it.
                const double chipW = std::min(cell.width(), m.horizontalAdvance(rows_[r][c]) + 12);
                p.setPen(Qt::NoPen);
                p.setBrush(look_.firstCellChip(this));
                p.drawRoundedRect(QRectF(cell.left() - 2, cell.top() - 2, chipW + 4, textHeight(rows_[r][c], body, cell.width() - 12) + 4), 6, 6);
                // Narrows the text by the same 12 used for the chip's height and in rowHeights();
                // a different inset could wrap to more lines than the row has room for.
                cell.adjust(6, 0, -6, 0);
            }
            p.setPen(r == 0 ? look_.headerText(this) : look_.bodyText(this));
            QTextLayout layout(rows_[r][c], r == 0 ? header : body);
            layOutCell(layout, cell.width());
            layout.draw(&p, cell.topLeft());
            x += widths[c];
        }
        y += heights[r];
    }
    // The clip follows the middle of the outline, so leaving it on would cut away the outer half
    // of the stroke. Drawing the outline last also keeps the row fills from covering it.
    p.setClipping(false);
    p.setPen(QPen(look_.outline(this), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, look_.radius, look_.radius);
}
