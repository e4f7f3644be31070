/*
 * Lays out the insights body once, in the card's constructor, from a list of subjects. The rules
 * in mcq_bank_home pick the strongest, the weakest and the untouched subjects and hand them back
 * as positions in that same list, which the constructor turns into up to two tinted tiles and a
 * grid of chips. A press on a chip goes through its tap handler to the callback the creator passed
 * in, with the chip's subject. With neither tiles nor chips to show, the card marks itself blank
 * and takes no height.
 */
#include "app/modules/mcq_bank/view/mcq_bank_insights_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/widgets/kit_icon.h"

using home_parts::tokenText;
using home_parts::textView;

namespace mcq_bank_insights_card_detail {

// A tinted tile naming one subject with its tests taken.
class StrengthTile : public QWidget {
public:
    StrengthTile(const QString& label, const TestCategoryModel& subject, home_parts::ColorFor color,
                 home_parts::ColorFor soft, const QString& icon, QWidget* parent)
        : QWidget(parent), soft_(soft) {
        // A missing name and an empty one both become the dash, so the optional is dereferenced
        // only when it holds text.
        const QString name = subject.categoryName.value_or(QString()).isEmpty() ? QStringLiteral("—") : *subject.categoryName;
        // Label and name are separate child views, so the tile joins them for assistive tools,
        // with the label in its own case rather than the capitals drawn below.
        setAccessibleName(label + QStringLiteral(": ") + name);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(0);
        auto* top = new QHBoxLayout;
        top->setSpacing(4);
        top->addWidget(new KitIconView(icon, 13, color, this));
        top->addWidget(textView(label.toUpper(), tokenText(&AppTokens::overline, 800, color), this, 1), 1);
        column->addLayout(top);
        column->addSpacing(6);
        column->addWidget(textView(name, tokenText(&AppTokens::body, 700, &AppTokens::ink), this, 2));
        column->addSpacing(4);
        column->addWidget(textView(mcq_bank_home::strengthLine(subject), tokenText(&AppTokens::caption, 600, &AppTokens::ink2), this, 1));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(soft_(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    // Kept as a function, not a colour: it is resolved against this widget at each paint, so a
    // repaint picks up the colour in force then.
    home_parts::ColorFor soft_;
};

// A small chip naming an untouched subject; a press opens its card.
class UntouchedChip : public home_parts::TapCard {
public:
    UntouchedChip(const QString& label, std::function<void()> onTap, QWidget* parent) : TapCard(8, std::move(onTap), parent) {
        setColors(&AppTokens::surface2, &AppTokens::border);
        setAccessibleName(label);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 6, 6, 6);
        row->setSpacing(2);
        row->addWidget(textView(label, tokenText(&AppTokens::caption, 700, &AppTokens::ink), this, 1));
        auto* chevron = new KitIconView(QStringLiteral("chevron_right"), 14, &AppTokens::muted, this);
        // The chevron is a child on top of the chip; letting the mouse through sends a press on it
        // to the chip itself.
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron);
        // Fixed both ways, so a chip keeps to its size hint instead of stretching with its grid
        // cell.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
};

}  // namespace mcq_bank_insights_card_detail

using namespace mcq_bank_insights_card_detail;

McqBankInsightsCard::McqBankInsightsCard(QList<TestCategoryModel> subjects,
                                         std::function<void(const TestCategoryModel&)> onUntouchedTap, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Both results index into `subjects`, so the list must keep its order and length until the
    // tiles and chips are built.
    const mcq_bank_home::Strengths strengths = mcq_bank_home::strongestWeakest(subjects);
    const QList<int> fresh = mcq_bank_home::untouched(subjects);
    blank_ = subjects.isEmpty() || (!strengths.strongest && !strengths.weakest && fresh.isEmpty());
    if (blank_) {
        // Zero height keeps a blank card from leaving a gap where it is placed; the layout made
        // above stays empty.
        setFixedHeight(0);
        return;
    }
    // Either tile may stand alone. Both have stretch 1, so two share the row and a single one
    // fills it.
    if (strengths.strongest || strengths.weakest) {
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(8);
        if (strengths.strongest)
            tiles->addWidget(new StrengthTile(QStringLiteral("Top subject"), subjects[*strengths.strongest], &AppTokens::success,
                                              &AppTokens::successSoft, QStringLiteral("trending_up"), this),
                             1);
        if (strengths.weakest)
            tiles->addWidget(new StrengthTile(QStringLiteral("Focus here"), subjects[*strengths.weakest], &AppTokens::warning,
                                              &AppTokens::warningSoft, QStringLiteral("local_fire_department"), this),
                             1);
        column->addLayout(tiles);
    }
    if (fresh.isEmpty()) return;
    // The gap separates the chips from the tiles, so it is left out when the chips come first.
    if (strengths.strongest || strengths.weakest) column->addSpacing(16);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new KitIconView(QStringLiteral("fiber_new"), 14, &AppTokens::muted, this));
    head->addWidget(textView(QStringLiteral("Untouched · %1+").arg(fresh.size()), tokenText(&AppTokens::overline, 700, &AppTokens::ink2), this, 1), 1);
    column->addLayout(head);
    column->addSpacing(8);
    // The chips wrap: three to a row keeps them readable at the home's content width.
    auto* chips = new QGridLayout;
    chips->setHorizontalSpacing(6);
    chips->setVerticalSpacing(6);
    for (int i = 0; i < fresh.size(); ++i) {
        // A copy, captured by value below: `subjects` is a constructor parameter and is gone by
        // the time a chip is pressed. The callback is copied too, and an empty one makes the press
        // do nothing.
        const TestCategoryModel subject = subjects[fresh[i]];
        const QString name = subject.categoryName.value_or(QString()).isEmpty() ? QStringLiteral("Subject") : *subject.categoryName;
        chips->addWidget(new UntouchedChip(name, [onUntouchedTap, subject] { if (onUntouchedTap) onUntouchedTap(subject); }, this),
                         i / 3, i % 3, Qt::AlignLeft);
    }
    // Column 3 never holds a chip (the columns used are 0 to 2; index 4 lands in row 1, column 1).
    // Its stretch takes the spare width and keeps the chips packed to the left.
    chips->setColumnStretch(3, 1);
    column->addLayout(chips);
}
