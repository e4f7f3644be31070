// The bookmark test builder's module step: its header and its module cards.
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/haptics.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace {

// A diagonal gradient from the accent (top left) to a lighter accent (bottom right).
class ModuleStepBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        const QColor accent = AppTokens::accent(this);
        g.setColorAt(0, accent);
        g.setColorAt(1, accent.lighter(125));
        p.fillRect(rect(), g);
    }
};

}  // namespace

namespace bookmarks {

QWidget* createModuleStepHeader(ModuleStepHeaderInput input, QWidget* parent) {
    auto* band = new ModuleStepBand(parent);
    band->setObjectName(QStringLiteral("moduleStepHeader"));
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::onAccent, QStringLiteral("Back"), band);
    back->setObjectName(QStringLiteral("back"));
    const std::function<void()> onBack = input.onBack;
    QObject::connect(back, &IconButton::clicked, band, [onBack] { if (onBack) onBack(); });
    top->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(bookmark_view::text(QStringLiteral("STEP 2 / 4"), &AppTokens::overline, &AppTokens::onAccent, band));
    titles->addWidget(bookmark_view::text(QStringLiteral("Modules"), &AppTokens::titleMd, &AppTokens::onAccent, band));
    top->addLayout(titles, 1);
    column->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bookmark_view::iconTile(QStringLiteral("menu_book"), &AppTokens::onAccent, [](const QObject* c) {
        return kit_color::at(AppTokens::onAccent(c), 0.2);
    }, 44, band));
    auto* count = new QVBoxLayout;
    count->setSpacing(0);
    count->addWidget(bookmark_view::text(QStringLiteral("Modules"), &AppTokens::caption, &AppTokens::onAccent, band));
    if (input.countView) count->addWidget(input.countView(band));
    bottom->addLayout(count, 1);
    const bool all = input.allSelected;
    const std::function<void()> onToggle = input.onToggleAll;
    auto* pill = new HoverTapArea([onToggle] {
        Haptics::selection();
        if (onToggle) onToggle();
    }, 18, 0.1, band);
    pill->setObjectName(QStringLiteral("selectAll"));
    pill->setAccessibleName(all ? QStringLiteral("Deselect") : QStringLiteral("Select All"));
    auto* fill = new RoundedBox(all ? bookmark_view::ColourRole(&AppTokens::danger) : bookmark_view::ColourRole(&AppTokens::surface), nullptr, 18, pill);
    auto* pillLayout = new QVBoxLayout(pill);
    pillLayout->setContentsMargins(0, 0, 0, 0);
    pillLayout->addWidget(fill);
    auto* pillRow = new QHBoxLayout(fill);
    pillRow->setContentsMargins(12, 6, 14, 6);
    pillRow->addWidget(new KitIconView(all ? QStringLiteral("close") : QStringLiteral("check_circle"), 18,
                                       all ? bookmark_view::ColourRole(&AppTokens::onAccent) : bookmark_view::ColourRole(&AppTokens::accent), fill));
    auto* label = bookmark_view::text(all ? QStringLiteral("Deselect") : QStringLiteral("Select All"), &AppTokens::caption,
                                      all ? bookmark_view::ColourRole(&AppTokens::onAccent) : bookmark_view::ColourRole(&AppTokens::ink), fill);
    label->setObjectName(QStringLiteral("selectAllLabel"));
    label->setSingleLine();
    pillRow->addWidget(label);
    bottom->addWidget(pill);
    column->addLayout(bottom);
    return band;
}

QWidget* createModuleCard(ModuleCardInput input, QWidget* parent) {
    const bool selected = input.selected;
    auto* frame = new RoundedBox(selected ? bookmark_view::ColourRole(&AppTokens::accentSoft) : bookmark_view::ColourRole(&AppTokens::surface),
                                 selected ? bookmark_view::ColourRole(&AppTokens::accent) : bookmark_view::ColourRole(&AppTokens::border), 14, parent);
    frame->setObjectName(QStringLiteral("moduleCard"));
    frame->setProperty("selected", selected);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(2, 2, 2, 2);
    const QString title = input.title.isEmpty() ? QStringLiteral("Untitled module") : input.title;
    auto* card = new HoverTapArea(input.onTap, 12, 0.06, frame);
    card->setObjectName(QStringLiteral("moduleTap"));
    card->setAccessibleName(title);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(bookmark_view::iconTile(QStringLiteral("settings"), &AppTokens::accent,
                                           selected ? bookmark_view::ColourRole(&AppTokens::surface) : bookmark_view::ColourRole(&AppTokens::accentSoft), 40, card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* heading = bookmark_view::text(title, &AppTokens::titleSm, &AppTokens::ink, card);
    heading->setObjectName(QStringLiteral("moduleTitle"));
    heading->setMaxLines(2);
    texts->addWidget(heading);
    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(4);
    countRow->addWidget(new KitIconView(QStringLiteral("bookmark"), 14, &AppTokens::accent, card));
    auto* count = bookmark_view::text(input.count + QStringLiteral(" Questions"), &AppTokens::caption, &AppTokens::accent, card);
    count->setObjectName(QStringLiteral("moduleCount"));
    countRow->addWidget(count, 1);
    texts->addLayout(countRow);
    row->addLayout(texts, 1);
    if (selected) {
        auto* remove = new IconButton(QStringLiteral("cancel"), &AppTokens::accent, QStringLiteral("Remove ") + title, card);
        remove->setObjectName(QStringLiteral("moduleRemove"));
        const std::function<void()> onRemove = input.onRemove;
        QObject::connect(remove, &IconButton::clicked, card, [onRemove] { if (onRemove) onRemove(); });
        row->addWidget(remove);
    } else {
        row->addWidget(new KitIconView(QStringLiteral("radio_button_unchecked"), 22, &AppTokens::muted, card));
    }
    return frame;
}

}  // namespace bookmarks
