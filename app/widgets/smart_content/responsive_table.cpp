/*
 * Lays out a table's rows in two alternative child widgets and shows the one that suits the
 * current width. ResponsiveTable builds both children once, with the comparison flag decided
 * beforehand, and then switches between them on resize. Height queries apply the same width test
 * as the switch, so the height reported belongs to the child that will be visible. The cards have
 * no child widgets: they are measured by one method and painted by another, and the two must use
 * the same fonts, widths and gaps.
 */
#include "app/widgets/smart_content/responsive_table.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/smart_content/table_grid.h"

namespace {

constexpr double kLabelWidth = 110;
constexpr double kCardPad = 12;
constexpr double kCardGap = 8;
constexpr double kLineGap = 6;

QFont styleFont(const QObject* c, int weight, double size, double letter = 0) {
    return AppTokens::base(c, weight, size, std::nullopt, 1.4, letter).font;
}

// The height limit of 1e6 leaves room for wrapping, so only the width constrains the text. Empty
// text still takes one line, and a zero or negative width is measured as 1.
double wrappedHeight(const QFont& f, const QString& text, double width) {
    const QFontMetricsF m(f);
    return std::max(m.height(), m.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap, text).height());
}

TableGrid::Look gridLook(bool comparison) {
    TableGrid::Look look;
    look.headerFont = [](const QObject* c) { return styleFont(c, 800, 11.5, 0.3); };
    look.bodyFont = [](const QObject* c) { return styleFont(c, 500, 12.5); };
    look.headerText = [](const QObject* c) { return AppTokens::ink(c); };
    look.bodyText = [](const QObject* c) { return AppTokens::ink2(c); };
    look.rowFill = [](const QObject* c, int body) {
        // A negative index gets the surface2 fill; body rows 1, 3, 5 and so on get the surface
        // colour at 55% opacity.
        if (body < 0) return AppTokens::surface2(c);
        QColor fill = AppTokens::surface(c);
        if (body % 2 == 1) fill.setAlphaF(0.55);
        return fill;
    };
    look.lines = [](const QObject* c) { return AppTokens::border(c); };
    look.outline = [](const QObject* c) { return AppTokens::border(c); };
    if (comparison) look.firstCellChip = [](const QObject* c) { return AppTokens::accentSoft(c); };
    return look;
}

}  // namespace

ResponsiveTable::ResponsiveTable(QList<QStringList> rows, TableCompareLayout, double breakpoint, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), breakpoint_(breakpoint) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Returning here leaves both child pointers null, which heightForWidth and resizeEvent rely on
    // to do nothing.
    if (rows_.isEmpty() || rows_.first().isEmpty()) {
        hide();
        return;
    }
    // Must come before the children are built, since both take the flag at construction.
    comparison_ = looksLikeComparison(rows_);
    grid_ = new TableGrid(rows_, gridLook(comparison_), this);
    QList<double> weights(rows_.first().size(), 3.0);
    // With three columns the weights become 2, 3, 3.
    if (comparison_) weights[0] = 2.0;
    grid_->setWeights(weights);
    cards_ = new TableCards(rows_, comparison_, this);
    // Hidden explicitly so that showing the parent does not show the cards as well; resizeEvent
    // later picks one of the two.
    cards_->hide();
}

bool ResponsiveTable::looksLikeComparison(const QList<QStringList>& rows) {
    if (rows.size() < 2) return false;
    const qsizetype headerCells = rows.first().size();
    if (headerCells < 2 || headerCells > 4) return false;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        // Must precede first(), which needs a non-empty list; paintEvent and cardHeight also
        // depend on this when they read a row's chip text.
        if (rows[i].isEmpty()) return false;
        const qsizetype length = rows[i].first().trimmed().size();
        if (length < 1 || length > 30) return false;
    }
    return true;
}

int ResponsiveTable::heightForWidth(int width) const {
    // The two children are created together, so testing the grid covers the cards too.
    if (!grid_) return 0;
    return showsGridAt(width) ? grid_->heightForWidth(width) : cards_->heightForWidth(width);
}

QSize ResponsiveTable::sizeHint() const {
    // Before the widget has a width, the breakpoint stands in for it.
    const int w = width() > 0 ? width() : int(breakpoint_);
    return {w, heightForWidth(w)};
}

void ResponsiveTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!grid_) return;
    const bool wide = showsGridAt(width());
    grid_->setVisible(wide);
    cards_->setVisible(!wide);
    (wide ? static_cast<QWidget*>(grid_) : cards_)->setGeometry(rect());
}

TableCards::TableCards(QList<QStringList> rows, bool comparison, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), comparison_(comparison) {}

QList<QPair<QString, QString>> TableCards::linesOf(int index) const {
    QList<QPair<QString, QString>> lines;
    const QStringList& header = rows_.first();
    // Row 0 is the header, so card 0 reads row 1; `index` must lie in 0 to cardCount() - 1.
    const QStringList& row = rows_[index + 1];
    // Lines stop at the end of the row; cells past the header have no label and do not show.
    for (qsizetype c = comparison_ ? 1 : 0; c < std::min(row.size(), header.size()); ++c) lines.append({header[c], row[c]});
    return lines;
}

// Adds up the same heights paintEvent steps through, so a change to spacing or fonts in one must
// be made in the other.
double TableCards::cardHeight(int index, double width) const {
    const double inner = width - 2 * kCardPad;
    const QFont label = styleFont(this, 700, 10.5, 0.3);
    const QFont value = styleFont(this, 500, 12.5);
    double h = 2 * kCardPad;
    // The chip has 10 of padding on each side and 4 above and below, hence the 20 and the 8.
    if (comparison_) h += wrappedHeight(styleFont(this, 800, 11.5), rows_[index + 1].first(), inner - 20) + 8 + kLineGap;
    const auto lines = linesOf(index);
    for (int i = 0; i < lines.size(); ++i) {
        // The taller of label and value sets the line's height. At width 400, inner is 376, so
        // labels wrap at 102 and values at 266.
        h += std::max(wrappedHeight(label, lines[i].first, kLabelWidth - 8), wrappedHeight(value, lines[i].second, inner - kLabelWidth));
        if (i + 1 < lines.size()) h += kLineGap;
    }
    return h;
}

int TableCards::heightForWidth(int width) const {
    double h = 0;
    // The gap is counted after the last card too, matching how paintEvent advances y.
    for (int i = 0; i < cardCount(); ++i) h += cardHeight(i, width) + kCardGap;
    // Rounded up so that a fractional height does not cut off the bottom.
    return int(std::ceil(h));
}

QSize TableCards::sizeHint() const {
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

// Sketch: cards one under another, each a rounded outlined box; inside, for comparisons a
// rounded chip with the row's label, then label/value lines: the header cell in a 110-wide
// column, the cell text beside it.
void TableCards::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont label = styleFont(this, 700, 10.5, 0.3);
    const QFont value = styleFont(this, 500, 12.5);
    const QFont chip = styleFont(this, 800, 11.5);
    double y = 0;
    for (int i = 0; i < cardCount(); ++i) {
        const double h = cardHeight(i, width());
        // The half-pixel inset keeps the whole 1-wide outline inside the card's area.
        const QRectF card(0.5, y + 0.5, width() - 1, h - 1);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(card, 8, 8);
        const double inner = width() - 2 * kCardPad;
        double ly = y + kCardPad;
        if (comparison_) {
            const QString text = rows_[i + 1].first();
            const double th = wrappedHeight(chip, text, inner - 20);
            // A short label gets a chip just wide enough: 80 of text gives 100. A long one is
            // capped at the inner width and wraps at inner - 20, the width th was measured with.
            const double tw = std::min(inner, QFontMetricsF(chip).horizontalAdvance(text) + 20);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accentSoft(this));
            p.drawRoundedRect(QRectF(kCardPad, ly, tw, th + 8), (th + 8) / 2, (th + 8) / 2);
            p.setFont(chip);
            p.setPen(AppTokens::accent(this));
            p.drawText(QRectF(kCardPad + 10, ly + 4, tw - 20, th), Qt::TextWordWrap, text);
            ly += th + 8 + kLineGap;
        }
        for (const auto& [name, text] : linesOf(i)) {
            const double lh = std::max(wrappedHeight(label, name, kLabelWidth - 8), wrappedHeight(value, text, inner - kLabelWidth));
            p.setFont(label);
            p.setPen(AppTokens::muted(this));
            p.drawText(QRectF(kCardPad, ly + 1, kLabelWidth - 8, lh), Qt::TextWordWrap, name);
            p.setFont(value);
            p.setPen(AppTokens::ink2(this));
            p.drawText(QRectF(kCardPad + kLabelWidth, ly, inner - kLabelWidth, lh), Qt::TextWordWrap, text);
            // This also adds a gap after the last line, which cardHeight leaves out; it does no
            // harm because ly is reset for the next card and y advances by h.
            ly += lh + kLineGap;
        }
        y += h + kCardGap;
    }
}
