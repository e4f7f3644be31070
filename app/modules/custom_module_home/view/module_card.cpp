/*
 * Builds the card for one module entry and offers the module's actions in a pop-up menu. The
 * constructor lays out the content once from the entry, leaving out the age, description, scope
 * and tags when there is nothing to show. A tap on the card goes through the base class to
 * actions.open, while a menu choice passes its value string to actions.run. Those value strings
 * link menuEntries, the icon lookup and the receiver of run, so they have to change together. The
 * busy flag blocks the menu both when it is opened and when an entry fires.
 */
#include "app/modules/custom_module_home/view/module_card.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/store/module_card_content.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/styled_text.h"

namespace {

// The icon of a menu entry, drawn from the icon font in `colour`.
QIcon moduleMenuIcon(const QString& name, const QColor& colour) {
    // 40 device pixels at a ratio of 2 give a 20 by 20 drawing area. The ratio is set before the
    // painter opens, so the coordinates below are in logical pixels.
    QPixmap pm(QSize(40, 40));
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    KitIcon::paint(p, QRectF(0, 0, 20, 20), name, colour, 18);
    return QIcon(pm);
}

// The menu's "Delete": its icon and text in the danger colour. One button (Enter or a click
// takes it), standing in a menu as a widget entry.
class ModuleMenuDangerRow : public Tappable {
public:
    ModuleMenuDangerRow(QString label, std::function<void()> onTap, QWidget* parent) : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("moduleMenuDelete"));
        setAccessibleName(label_);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }
    QSize sizeHint() const override {
        // The 64 covers what paintEvent sets aside, 42 before the text and 8 after it, plus 14 to
        // spare: a 50 px label asks for 114 and gets a 64 px text box.
        return {QFontMetrics(AppTokens::body(this).font).horizontalAdvance(label_) + 64, 34};
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    // [🗑] Delete, on a faint wash while hovered or focused.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered() || hasFocus()) p.fillRect(rect(), AppTokens::dangerSoft(this));
        const QColor danger = AppTokens::danger(this);
        KitIcon::paint(p, QRectF(10, 0, 24, height()), QStringLiteral("delete"), danger, 18);
        p.setFont(AppTokens::body(this).font);
        p.setPen(danger);
        p.drawText(QRectF(42, 0, width() - 50, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    }

private:
    QString label_;
    std::function<void()> onTap_;
};

QString moduleMenuIconName(const QString& value) {
    if (value == QLatin1String("rename")) return QStringLiteral("edit");
    if (value == QLatin1String("duplicate")) return QStringLiteral("content_copy");
    if (value == QLatin1String("reroll")) return QStringLiteral("casino");
    if (value == QLatin1String("schedule")) return QStringLiteral("schedule");
    if (value == QLatin1String("share")) return QStringLiteral("share");
    if (value == QLatin1String("challenge")) return QStringLiteral("emoji_events");
    // "speed" and "delete" end up here: the first carries its symbol in its label, the second
    // paints its own icon. showMenu sets no icon for an empty name.
    return {};
}

// Returns the colour function itself, not a colour, so the pill can look the colour up for its own
// widget. Tones other than warning and success take the accent.
ColorRole moduleCardTone(module_card_content::FilterTag::Tone tone) {
    using T = module_card_content::FilterTag::Tone;
    switch (tone) {
        case T::warning: return &AppTokens::warning;
        case T::success: return &AppTokens::success;
        default: return &AppTokens::accent;
    }
}

// Returns null when there are no tags to show, so the card adds no empty row and no extra spacing.
QWidget* moduleCardTags(const Json& filters, QWidget* parent) {
    const auto strip = module_card_content::tagStrip(filters);
    if (strip.shown.isEmpty()) return nullptr;
    QList<QWidget*> chips;
    for (const auto& tag : strip.shown) {
        const ColorRole fg = moduleCardTone(tag.tone);
        // The background is the tag's own text colour at 0.12. fg is captured by value because the
        // function outlives this turn of the loop.
        chips << module_view_parts::pill(tag.label, fg, [fg](const QObject* c) { return kit_color::at(fg(c), 0.12); }, parent, tag.icon);
    }
    if (strip.more > 0) chips << module_view_parts::pill(QStringLiteral("+%1").arg(strip.more), &AppTokens::muted, &AppTokens::surface2, parent);
    return module_view_parts::flow(chips, parent, 6);
}

}  // namespace

QList<std::pair<QString, QString>> ModuleCard::menuEntries() {
    return {{"Rename", "rename"},
            {"Duplicate", "duplicate"},
            {"Re-roll questions", "reroll"},
            {"Schedule", "schedule"},
            {"Share", "share"},
            {"Challenge friends", "challenge"},
            {QStringLiteral("⚡ Speed Challenge"), "speed"},
            {"Delete", "delete"}};
}

// The base class is initialised before actions_, so actions.open is copied out before the move
// takes the rest.
ModuleCard::ModuleCard(const CustomModuleHomeStore::Entry& e, Actions actions, QWidget* parent)
    : ModuleTapCard(module_card_content::cardTitle(e.testName), actions.open, parent), actions_(std::move(actions)) {
    using namespace module_view_parts;
    setObjectName(QStringLiteral("moduleCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s12, Space::s12, Space::s8, Space::s12);
    row->setSpacing(Space::s12);
    row->addWidget(new sheet_parts::IconBadge(QStringLiteral("tune"), &AppTokens::accent, &AppTokens::accentSoft, 40, 20, 10, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(Space::s4);
    auto* title = styledText(module_card_content::cardTitle(e.testName), &AppTokens::titleSm, this, 800);
    title->setMaxLines(2);
    title->setObjectName(QStringLiteral("moduleTitle"));
    column->addWidget(title);
    auto* metaRow = new QHBoxLayout;
    auto* meta = styledText(module_card_content::metaLine(e.numberOfQuestions, e.timeDuration), &AppTokens::caption, this, 700,
                            &AppTokens::accent);
    meta->setObjectName(QStringLiteral("moduleMeta"));
    metaRow->addWidget(meta, 1);
    // The first date present wins: creation, then last attempt, then update. A module with none of
    // them shows no age.
    const std::optional<QDateTime> when = e.createdAt ? e.createdAt : e.lastAttemptedAt ? e.lastAttemptedAt : e.updatedAt;
    if (when) {
        auto* age = styledText(module_card_content::formatTimeAgo(*when, Clock::now()), &AppTokens::caption, this, 0, &AppTokens::muted);
        age->setObjectName(QStringLiteral("moduleAge"));
        metaRow->addWidget(age);
    }
    column->addLayout(metaRow);
    // Trimming makes a description of blanks count as missing, so it leaves no empty line on the
    // card.
    const QString description = e.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        auto* d = styledText(description, &AppTokens::body, this, 0, &AppTokens::ink2);
        d->setMaxLines(2);
        column->addWidget(d);
    }
    const QString scope = module_card_content::topicSummary(e.topicNames, e.subcategoryNames, e.categoryNames);
    if (!scope.isEmpty()) {
        auto* s = new KitText(scope, [](const QObject* c) {
            TextStyle st = AppTokens::caption(c);
            st.font.setItalic(true);
            st.color = AppTokens::muted(c);
            return st;
        }, this);
        s->setMaxLines(2);
        s->setObjectName(QStringLiteral("moduleScope"));
        column->addWidget(s);
    }
    if (QWidget* tags = moduleCardTags(e.metadataFilters.value_or(Json::object()), this)) column->addWidget(tags);
    row->addLayout(column, 1);
    more_ = new IconButton(QStringLiteral("more_vert"), &AppTokens::muted, QStringLiteral("More"), this);
    more_->setObjectName(QStringLiteral("moduleMore"));
    connect(more_, &IconButton::clicked, this, &ModuleCard::showMenu);
    row->addWidget(more_, 0, Qt::AlignTop);
}

// Disabling the button stops new menus. A menu that is already open when the flag goes up is
// covered by the check in its triggered handler.
void ModuleCard::setBusy(bool busy) {
    busy_ = busy;
    more_->setEnabled(!busy);
}

// A new menu is built at each opening and deletes itself on closing, so its icons are painted in
// the ink colour of that moment.
void ModuleCard::showMenu() {
    if (busy_) return;
    auto* menu = new KitMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(QStringLiteral("Module actions"));
    for (const auto& [label, value] : menuEntries()) {
        QAction* a = nullptr;
        if (value == QLatin1String("delete")) {
            // The row inside a widget entry takes the click itself, so it has to trigger the
            // action and close the menu on its own; QMenu does both for the plain entries.
            auto* entry = new QWidgetAction(menu);
            QPointer<QMenu> owner(menu);
            // The entry runs before the menu closes (closing deletes the menu and the entry).
            entry->setDefaultWidget(new ModuleMenuDangerRow(label, [entry, owner] {
                entry->trigger();
                if (owner) owner->close();
            }, menu));
            menu->addAction(entry);
            a = entry;
        } else {
            a = menu->addAction(label);
            const QString icon = moduleMenuIconName(value);
            if (!icon.isEmpty()) a->setIcon(moduleMenuIcon(icon, AppTokens::ink(this)));
        }
        // Set for both kinds of entry: the widget entry shows its own label, but its action still
        // needs the text and value to be told apart from the others.
        a->setText(label);
        a->setData(value);
        const QString v = value;
        // With the card as the context object, the connection ends when the card is destroyed.
        connect(a, &QAction::triggered, this, [this, v] {
            if (!busy_ && actions_.run) actions_.run(v);
        });
    }
    // popup() returns at once, unlike exec(), so the choice arrives later through the triggered
    // signal. The menu opens at the button's lower left corner.
    menu->popup(more_->mapToGlobal(QPoint(0, more_->height())));
}
