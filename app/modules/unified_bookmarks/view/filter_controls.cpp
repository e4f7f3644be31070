/*
 * Builds the hub's filter controls: type chips, outcome chips, the topic list and the sort
 * choices. The functions take the current choice and report a new one through a callback, as a key
 * and not as the label shown. Tabs, tags, sorts and most labels come from
 * UnifiedBookmarksHubStore, while the outcome labels come from tagLook. TypeChip and TagChip draw
 * the state they were built with, so a changed filter needs new chips. The chip rows come from
 * controlRow, are filled, and then get a call to fit.
 */
#include "app/modules/unified_bookmarks/view/filter_controls.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/store/unified_bookmarks_hub_store.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/tappable.h"

namespace filter_controls {

namespace {

// ( Label [12] ) — a type chip: accent-filled with a white label and a translucent badge while
// current; on the surface with an ink label and a muted badge otherwise. The badge only with a
// count above 0. A press reports the chip also when it is current.
class TypeChip : public Tappable {
public:
    // The accessible name follows the badge: "Notes" with 12 reads "Notes (12)", and with 0 just
    // "Notes".
    TypeChip(QString label, qint64 count, bool current, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), count_(count), current_(current), onTap_(std::move(onTap)) {
        setAccessibleName(count_ > 0 ? label_ + QStringLiteral(" (") + QString::number(count_) + QStringLiteral(")") : label_);
        setProperty("selected", current_);
        setProperty("count", count_);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }
    // Adds up the same parts that paintEvent places: padding, label, gap, badge, padding. A change
    // to one needs the same change in the other, or the badge runs into the edge. Rounding up
    // keeps a fraction of a pixel from being cut.
    QSize sizeHint() const override {
        const QFontMetricsF fm(font());
        double w = fm.horizontalAdvance(label_) + 2 * Space::s12;
        if (count_ > 0) w += badgeWidth() + Space::s6;
        return QSize(int(std::ceil(w)), 32);
    }
    // Equal to the size hint, so that a narrow row cannot squeeze the label.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor accent = AppTokens::accent(this);
        p.setPen(QPen(current_ ? accent : AppTokens::border(this), 1));
        // The current state is tested before hovering, so a filled chip does not change under the
        // pointer.
        p.setBrush(current_ ? accent : hovered() ? kit_color::at(accent, 0.06) : AppTokens::surface(this));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setFont(font());
        p.setPen(current_ ? QColor(Qt::white) : AppTokens::ink(this));
        // One pixel wider than the measured label, so that rounding does not clip its last letter.
        const QRectF text(Space::s12, 0, QFontMetricsF(font()).horizontalAdvance(label_) + 1, height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label_);
        if (count_ > 0) {
            // The badge is 18 high in a chip of 32, which puts its top at (32 - 18) / 2 = 7. Its
            // radius of 9 below is half its height.
            const QRectF badge(text.right() + Space::s6, (height() - 18) / 2.0, badgeWidth(), 18);
            p.setPen(Qt::NoPen);
            p.setBrush(current_ ? kit_color::at(Qt::white, 0.25) : AppTokens::scaffold(this));
            p.drawRoundedRect(badge, 9, 9);
            p.setFont(badgeFont());
            p.setPen(current_ ? QColor(Qt::white) : AppTokens::muted(this));
            p.drawText(badge, Qt::AlignCenter, QString::number(count_));
        }
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    // Hides QWidget::font, which is not virtual: measuring and painting in this class use the
    // token font, whatever font the widget itself carries.
    QFont font() const { return AppTokens::base(this, 700, 12.5).font; }
    QFont badgeFont() const { return AppTokens::numeric(this, 10.5).font; }
    // The text's width plus 10, but at least 18, which makes a short count a circle. A text 6 wide
    // would give 16 and is raised to 18; one 20 wide gives 30.
    double badgeWidth() const { return std::max(18.0, QFontMetricsF(badgeFont()).horizontalAdvance(QString::number(count_)) + 10); }
    QString label_;
    qint64 count_;
    bool current_;
    std::function<void()> onTap_;
};

// ( ✗ Wrong 3 ) — an outcome chip in its colour: a fill at 18 % and a border of it with the
// text in it while chosen; the surface, the border token and muted text otherwise.
class TagChip : public Tappable {
public:
    // The text arrives complete with its count, so the chip measures, paints and announces the
    // same string.
    TagChip(TagLook look, QString text, bool selected, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), look_(std::move(look)), text_(std::move(text)), selected_(selected), onTap_(std::move(onTap)) {
        setAccessibleName(text_);
        setProperty("selected", selected_);
        setProperty("text", text_);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override {
        // Text, icon of 14, gap and the padding on both sides; paintEvent starts the text at the
        // matching offset, so the two have to change together.
        return QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text_))) + 14 + Space::s4 + 2 * Space::s12, 32);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor colour = look_.colour(this);
        p.setPen(QPen(selected_ ? colour : AppTokens::border(this), 1));
        p.setBrush(selected_ ? kit_color::at(colour, 0.18) : hovered() ? kit_color::at(colour, 0.06) : AppTokens::surface(this));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // The icon keeps the outcome's colour when the chip is not chosen, while the text turns
        // muted; the outcomes stay easy to tell apart.
        KitIcon::paint(p, QRectF(Space::s12, (height() - 14) / 2.0, 14, 14), look_.icon, colour, 14);
        p.setFont(font());
        p.setPen(selected_ ? colour : AppTokens::muted(this));
        // With the text aligned to the left, it is the left edge of this rectangle that places it;
        // the width reaches past the chip and has no effect on the position.
        p.drawText(QRectF(Space::s12 + 14 + Space::s4, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    QFont font() const { return AppTokens::base(this, 700, 12).font; }
    TagLook look_;
    QString text_;
    bool selected_;
    std::function<void()> onTap_;
};

// A row of chips that scrolls sideways once the column is narrower than its chips, so each chip
// keeps its whole label and the page never grows wider than the window.
SidewaysRow* controlRow(const QString& name, QWidget* parent, QHBoxLayout** layout) {
    // The inner layout goes back through the pointer because callers need both: the layout to add
    // chips to, and the row to return and to call fit on.
    auto* row = new SidewaysRow(parent, name, QMargins(), Space::s6);
    *layout = row->row();
    return row;
}

}  // namespace

// "mcq" and "mock" count by source, the other tabs by type. With 40 in mcq_bank, 5 in
// custom_module and 2 in daily_quiz, "mcq" gives 47; mock_exam is left out of that sum, as it has
// a tab of its own.
qint64 typeCount(const UnifiedBookmarksStats& s, const QString& tab) {
    if (tab == QLatin1String("all")) return s.total;
    if (tab == QLatin1String("mcq"))
        return bookmarkCount(s.bySource, QStringLiteral("mcq_bank")) + bookmarkCount(s.bySource, QStringLiteral("custom_module")) +
               bookmarkCount(s.bySource, QStringLiteral("daily_quiz"));
    if (tab == QLatin1String("mock")) return bookmarkCount(s.bySource, QStringLiteral("mock_exam"));
    // A further kind needs no case of its own, as its key is looked up as it stands.
    return bookmarkCount(s.byType, tab);
}

// Two sets of stats can play a part: kinds decides which further tabs appear, stats gives the
// numbers. A caller can thus keep the tabs steady while the counts change. With kinds null, stats
// does both.
QWidget* typeChips(const QString& current, const UnifiedBookmarksStats& stats, std::function<void(const QString&)> onChanged, QWidget* parent,
                   const UnifiedBookmarksStats* kinds) {
    QHBoxLayout* h = nullptr;
    SidewaysRow* row = controlRow(QStringLiteral("typeChips"), parent, &h);
    for (const QString& tab : UnifiedBookmarksHubStore::typeTabs() + UnifiedBookmarksHubStore::furtherKinds(kinds ? *kinds : stats)) {
        // The callback and the key are copied into the lambda, as the loop's reference is gone by
        // the time of a press.
        auto* chip = new TypeChip(UnifiedBookmarksHubStore::typeLabel(tab), typeCount(stats, tab), tab == current, [onChanged, tab] {
            if (onChanged) onChanged(tab);
        }, row);
        chip->setObjectName(QStringLiteral("typeChips_") + tab);
        h->addWidget(chip);
    }
    // Called after the loop, when the row holds all its chips.
    row->fit();
    return row;
}

// The last line takes any key not matched above, not just one meant for the Error Book, so a new
// outcome needs its own line before it.
TagLook tagLook(const QString& key) {
    if (key == QLatin1String("wrong")) return {QStringLiteral("Wrong"), QStringLiteral("close"), &AppTokens::danger};
    if (key == QLatin1String("guessed")) return {QStringLiteral("Guessed"), QStringLiteral("casino"), kit_color::fixed(QColor::fromRgba(0xFFE89B20))};
    if (key == QLatin1String("slow")) return {QStringLiteral("Slow"), QStringLiteral("timer"), kit_color::fixed(QColor::fromRgba(0xFFB78400))};
    if (key == QLatin1String("correct")) return {QStringLiteral("Correct"), QStringLiteral("check"), kit_color::fixed(QColor::fromRgba(0xFF14A38B))};
    return {QStringLiteral("Error Book"), QStringLiteral("push_pin"), &AppTokens::warning};
}

// Several outcomes can be chosen at once. The callback gets just the key that was pressed; adding
// it to the selection or removing it is up to the caller.
QWidget* mcqTagChips(const UnifiedBookmarksStats& stats, const QStringList& selected, std::function<void(const QString&)> onToggle, QWidget* parent) {
    QHBoxLayout* h = nullptr;
    SidewaysRow* row = controlRow(QStringLiteral("mcqTagChips"), parent, &h);
    for (const QString& key : UnifiedBookmarksHubStore::mcqStatusTags()) {
        const TagLook look = tagLook(key);
        // The look is copied, not moved, because its label is read in the same argument list,
        // whose order of evaluation is not fixed. Unlike the type chips, a count of 0 is shown, as
        // in "Wrong 0".
        auto* chip = new TagChip(look, look.label + QLatin1Char(' ') + QString::number(bookmarkCount(stats.mcqTags, key)), selected.contains(key),
                                 [onToggle, key] {
                                     if (onToggle) onToggle(key);
                                 },
                                 row);
        chip->setObjectName(QStringLiteral("mcqTagChips_") + key);
        h->addWidget(chip);
    }
    row->fit();
    return row;
}

QWidget* topicDropdown(const QStringList& topics, const QString& value, std::function<void(const QString&)> onChanged, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("topicDropdown"));
    box->setAccessibleName(QStringLiteral("Topic"));
    // The first entry carries an empty string as its data, so choosing it reports an empty topic,
    // the same value that selects index 0 below.
    box->addItem(QStringLiteral("All topics"), QString());
    for (const QString& t : topics) box->addItem(t, t);
    // A topic the list does not hold shows the hint, not a wrong choice.
    const int index = value.isEmpty() ? 0 : box->findData(value);
    // findData gives -1 for a topic that is not in the list, and at index -1 the box shows this
    // placeholder.
    box->setPlaceholderText(QStringLiteral("All topics"));
    box->setCurrentIndex(index);
    // activated comes from the user's choice and not from setCurrentIndex, so building the box
    // reports nothing. It also comes when the same entry is chosen again.
    QObject::connect(box, &QComboBox::activated, box, [box, onChanged](int i) {
        if (onChanged) onChanged(box->itemData(i).toString());
    });
    return box;
}

QWidget* sortRow(const QString& current, std::function<void(const QString&)> onChanged, QWidget* parent) {
    // "Sort:" stands still; the choices after it scroll.
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("sortRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s6);
    auto* caption = new KitText(QStringLiteral("Sort:"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, row);
    line->addWidget(caption);
    QHBoxLayout* h = nullptr;
    SidewaysRow* choices = controlRow(QStringLiteral("sortChoices"), row, &h);
    // The stretch gives the choices the width left beside the caption; that is the space in which
    // they scroll.
    line->addWidget(choices, 1);
    for (const QString& sort : UnifiedBookmarksHubStore::sorts()) {
        auto* chip = new ChoiceChip(ChoiceChip::Kind::sort, UnifiedBookmarksHubStore::sortLabel(sort), sort, choices);
        chip->setObjectName(QStringLiteral("sortRow_") + sort);
        chip->setAccessibleName(UnifiedBookmarksHubStore::sortLabel(sort));
        // Compared by key, so a current value that matches no sort leaves every choice unselected.
        chip->setSelected(sort == current);
        // With row as the context, the connection ends when the row is destroyed.
        QObject::connect(chip, &QAbstractButton::clicked, row, [onChanged, sort] {
            if (onChanged) onChanged(sort);
        });
        h->addWidget(chip);
    }
    choices->fit();
    return row;
}

}  // namespace filter_controls
