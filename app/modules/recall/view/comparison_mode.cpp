#include "app/modules/recall/view/comparison_mode.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/view/comparison_cell_field.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/token_font.h"

namespace {
// The result tones: the mode's green and red shades, the theme's in the dark theme.
using recall_parts::markShade;
QColor cmpPassInk(const QObject* c) { return markShade(c, QColor(0x38, 0x8E, 0x3C), &AppTokens::success); }
QColor cmpPassEdge(const QObject* c) { return markShade(c, QColor(0x66, 0xBB, 0x6A), &AppTokens::success); }
QColor cmpFailInk(const QObject* c) { return markShade(c, QColor(0xD3, 0x2F, 0x2F), &AppTokens::danger); }
QColor cmpFailEdge(const QObject* c) { return markShade(c, QColor(0xEF, 0x53, 0x50), &AppTokens::danger); }
QColor cmpCellFill(const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.06); }

constexpr int kCmpCellHeight = 38;  // at the normal text size; a larger one makes cells taller
constexpr int kCmpLabelWidth = 60;

// A cell is 38 high, or as high as its text's lines need (typed text cut to its top half, or
// elided, cannot be read or checked).
void cmpCellHeight(QWidget* cell) {
    cell->setMinimumHeight(kCmpCellHeight);
    cell->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

// The cell keeps the field's lines (as many as its text wraps to) with a little room around them,
// and never falls under 38.
void cmpFitEntry(QWidget* cell, ComparisonCellField* edit) {
    const int needs = edit->neededHeight();
    if (edit->height() != needs || edit->minimumHeight() != needs) edit->setFixedHeight(needs);
    cell->setFixedHeight(std::max(kCmpCellHeight, needs + 8));
}

// A cell before checking: a borderless centred field on the faint muted tint.
RoundedBox* entryCell(const QString& rowLabel, ComparisonCellField** edit, QWidget* parent) {
    auto* cell = new RoundedBox(&cmpCellFill, {}, 6, parent);
    cell->setFixedHeight(kCmpCellHeight);
    auto* l = new QVBoxLayout(cell);
    l->setContentsMargins(4, 0, 4, 0);
    auto* e = new ComparisonCellField(QStringLiteral("—"), cell);
    e->setObjectName(QStringLiteral("comparisonCell"));
    e->setAccessibleName(rowLabel + QStringLiteral(" cell"));
    // The typed text follows the text size, as the texts around it do, and the cell its lines.
    token_font::follow(e, &AppTokens::body, [cell, e] { cmpFitEntry(cell, e); });
    QObject::connect(e, &ComparisonCellField::neededHeightChanged, cell, [cell, e] { cmpFitEntry(cell, e); });
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, AppTokens::ink(parent));
    e->setPalette(pal);
    l->addWidget(e, 0, Qt::AlignVCenter);
    *edit = e;
    return cell;
}

// A cell once checked: the text in bold green inside a green edge, or the expected text in
// bold red inside a red edge.
RoundedBox* resultCell(bool passed, const QString& text, QWidget* parent) {
    auto* cell = new RoundedBox(&cmpCellFill, passed ? &cmpPassEdge : &cmpFailEdge, 6, parent);
    cell->setObjectName(passed ? QStringLiteral("comparisonPassed") : QStringLiteral("comparisonFailed"));
    cmpCellHeight(cell);
    auto* l = new QVBoxLayout(cell);
    l->setContentsMargins(4, 0, 4, 0);
    const recall_parts::Tone ink = passed ? &cmpPassInk : &cmpFailInk;
    auto* t = namedText(
        text, [ink](const QObject* c) { return recall_parts::tone(AppTokens::body(c), ink(c), 800); }, cell, QStringLiteral("comparisonResultText"));
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    return cell;
}
}  // namespace

ComparisonMode::ComparisonMode(VozazaItem item, RecallRate rate, QWidget* parent) : RecallModeView(std::move(item), std::move(rate), nullptr, parent) {
    const QString title = !item_.front.isEmpty() ? item_.front : !item_.topic.isEmpty() ? item_.topic : QStringLiteral("Comparison");
    column()->addWidget(recall_parts::pill(QStringLiteral("grid_view"), title, this, QStringLiteral("recallChip")), 0, Qt::AlignLeft);
    const recall_parts::ScrollCard sc = recall_parts::scrollingCard(this, QStringLiteral("recallCard"), {14, 14, 14, 14}, 8);
    QWidget* card = sc.card;
    QVBoxLayout* col = sc.column;
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    corner_ = new QWidget(card);
    corner_->setFixedWidth(kCmpLabelWidth);
    head->addWidget(corner_);
    for (const QString& h : item_.headers) {
        auto* t = styledText(h, &AppTokens::caption, card, 700, &AppTokens::accent);
        t->setAlignment(Qt::AlignHCenter);
        head->addWidget(t, 1);
    }
    col->addLayout(head);
    auto* rule = new RoundedBox([](const QObject* c) { return AppTokens::border(c); }, {}, 0, card);
    rule->setFixedHeight(1);
    col->addWidget(rule);
    for (const VozazaComparisonRow& row : item_.rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        auto* label = styledText(row.label, &AppTokens::caption, card, 700, &AppTokens::ink);
        label->setFixedWidth(kCmpLabelWidth);
        labels_.append(label);
        line->addWidget(label);
        for (const QString& expected : row.cells) {
            auto* holder = new QWidget(card);
            auto* hl = new QVBoxLayout(holder);
            hl->setContentsMargins(0, 0, 0, 0);
            ComparisonCellField* edit = nullptr;
            hl->addWidget(entryCell(row.label, &edit, holder));
            fields_.append(edit);
            cellSlots_.append({holder, expected});
            line->addWidget(holder, 1);
        }
        col->addLayout(line);
    }
    col->addStretch(1);
    column()->addWidget(card, 1);
    actions_ = new QWidget(this);
    auto* al = new QVBoxLayout(actions_);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(recall_parts::primary(QStringLiteral("Check All"), QString(), [this] { checkAll(); }, actions_, QStringLiteral("comparisonCheck")));
    column()->addWidget(actions_);
}

bool ComparisonMode::event(QEvent* event) {
    const bool handled = RecallModeView::event(event);
    // Built before it is placed, the view measures at the text size of its window only from here.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::Show)
        fitLabelColumn();
    return handled;
}

void ComparisonMode::fitLabelColumn() {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    double widest = kCmpLabelWidth;
    for (KitText* label : std::as_const(labels_)) {
        const QFontMetricsF fm(label->textStyle().font);
        for (const QString& word : label->text().split(blanks, Qt::SkipEmptyParts)) widest = std::max(widest, fm.horizontalAdvance(word) + 1);
    }
    const int width = int(std::ceil(widest));
    if (corner_->minimumWidth() == width) return;
    corner_->setFixedWidth(width);
    for (KitText* label : std::as_const(labels_)) label->setFixedWidth(width);
}

void ComparisonMode::checkAll() {
    if (checked_) return;
    checked_ = true;
    int right = 0;
    for (int i = 0; i < fields_.size(); ++i) {
        const QString typed = fields_[i]->text();
        const QString expected = cellSlots_[i].second;
        const bool passed = recall_answer::cellMatches(typed, expected);
        right += passed ? 1 : 0;
        QWidget* holder = cellSlots_[i].first;
        clearLayout(holder->layout());
        // A wrong typed text is not shown again: the cell teaches the expected one.
        holder->layout()->addWidget(resultCell(passed, passed && !typed.trimmed().isEmpty() ? typed : expected, holder));
    }
    fields_.clear();
    const int total = int(cellSlots_.size());
    clearLayout(actions_->layout());
    auto* score = namedText(QString::number(right) + QStringLiteral(" / ") + QString::number(total) + QStringLiteral(" correct"),
                            restyled(&AppTokens::titleSm, 800, &AppTokens::accent), actions_, QStringLiteral("comparisonScore"));
    score->setAlignment(Qt::AlignHCenter);
    actions_->layout()->addWidget(score);
    const recall_answer::Verdict v = recall_answer::fromPercent(recall_answer::percentOf(right, total));
    report(v.rating, v.correct);
}
