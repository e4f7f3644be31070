// The bookmark test builder's module step: its header and its module cards.
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/haptics.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/widgets/asset_icon.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace {

// The builder's own blue in both themes, so its white text reads the same on it: a diagonal
// gradient from 0xFF0048D0 (top left) to 0xFF497BDC (bottom right).
const QColor kStepBlue(0xFF0048D0);
const QColor kStepBlueEnd(0xFF497BDC);
// These functions have the signature of a ColourRole, so fixed colours can go wherever a theme
// token is expected. They ignore the context object and so give the same colour in either theme.
QColor moduleStepWhite(const QObject*) { return Qt::white; }
QColor moduleStepBlue(const QObject*) { return kStepBlue; }
// One fifth opaque, so the gradient shows through the back disc and the picture's tile.
QColor moduleStepTranslucent(const QObject*) { return kit_color::at(Qt::white, 0.2); }
// The settings picture keeps its own colours in the light theme and turns white in the dark one.
QColor moduleStepWhiteInDark(const QObject* c) { return AppTokens::isDark(c) ? QColor(Qt::white) : QColor(); }

// Paints the header's background under its child widgets. The gradient is rebuilt from the current
// rectangle on each paint, so its end colours stay in the corners when the band is resized.
class ModuleStepBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, kStepBlue);
        g.setColorAt(1, kStepBlueEnd);
        p.fillRect(rect(), g);
    }
};

}  // namespace

namespace bookmarks {

// The header is a snapshot of its input: the pill's wording, icon and colours are fixed while
// building. After the selection changes a new header has to be built to show it.
QWidget* createModuleStepHeader(ModuleStepHeaderInput input, QWidget* parent) {
    auto* band = new ModuleStepBand(parent);
    band->setObjectName(QStringLiteral("moduleStepHeader"));
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    // A round translucent button with a white arrow.
    auto* backDisc = new RoundedBox(&moduleStepTranslucent, nullptr, 20, band);
    // Twice the corner radius of 20 on both sides makes the box a full circle.
    backDisc->setFixedSize(40, 40);
    auto* discRow = new QHBoxLayout(backDisc);
    discRow->setContentsMargins(0, 0, 0, 0);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &moduleStepWhite, QStringLiteral("Back"), backDisc);
    discRow->addWidget(back, 0, Qt::AlignCenter);
    back->setObjectName(QStringLiteral("back"));
    // Only the callback is copied into the handler, since input is gone once this function
    // returns. The handler tests it because calling an empty std::function throws.
    const std::function<void()> onBack = input.onBack;
    QObject::connect(back, &IconButton::clicked, band, [onBack] { if (onBack) onBack(); });
    top->addWidget(backDisc);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(bookmark_view::text(input.stepLabel, &AppTokens::overline, &moduleStepWhite, band));
    titles->addWidget(bookmark_view::text(input.title, &AppTokens::titleMd, &moduleStepWhite, band));
    top->addLayout(titles, 1);
    column->addLayout(top);
    auto* bottom = new QHBoxLayout;
    auto* picture = new AssetIcon(input.picture, QStringLiteral("menu_book"), 22, &moduleStepWhite, band);
    picture->setTile(&moduleStepTranslucent, 44);
    picture->setObjectName(QStringLiteral("moduleStepPicture"));
    bottom->addWidget(picture);
    auto* count = new QVBoxLayout;
    count->setSpacing(0);
    count->addWidget(bookmark_view::text(input.title, &AppTokens::caption, &moduleStepWhite, band));
    // The caller supplies a function and not a widget, so the count view can be created with the
    // band as its parent. Without one, only the title stands here.
    if (input.countView) count->addWidget(input.countView(band));
    bottom->addLayout(count, 1);
    const bool all = input.allSelected;
    const std::function<void()> onToggle = input.onToggleAll;
    // The same callback serves selecting and deselecting; the handler passes no state, so the
    // receiver must work out the direction itself.
    auto* pill = new HoverTapArea([onToggle] {
        Haptics::selection();
        if (onToggle) onToggle();
    }, 18, 0.1, band);
    pill->setObjectName(QStringLiteral("selectAll"));
    pill->setAccessibleName(all ? QStringLiteral("Deselect") : QStringLiteral("Select All"));
    // Fill and content colours switch together: white on the danger colour when everything is
    // selected, otherwise blue on white. Changing just one of them could leave white text on a
    // white pill.
    auto* fill = new RoundedBox(all ? bookmark_view::ColourRole(&AppTokens::danger) : bookmark_view::ColourRole(&moduleStepWhite), nullptr, 18, pill);
    // The fill covers the whole pill, so without this it would be the widget under the pointer.
    // The attribute also covers its icon and label, and the mouse events go to the tap area
    // beneath.
    fill->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* pillLayout = new QVBoxLayout(pill);
    pillLayout->setContentsMargins(0, 0, 0, 0);
    pillLayout->addWidget(fill);
    auto* pillRow = new QHBoxLayout(fill);
    pillRow->setContentsMargins(12, 6, 14, 6);
    pillRow->addWidget(new KitIconView(all ? QStringLiteral("close") : QStringLiteral("check_circle"), 18,
                                       all ? bookmark_view::ColourRole(&moduleStepWhite) : bookmark_view::ColourRole(&moduleStepBlue), fill));
    auto* label = bookmark_view::text(all ? QStringLiteral("Deselect") : QStringLiteral("Select All"), &AppTokens::caption,
                                      all ? bookmark_view::ColourRole(&moduleStepWhite) : bookmark_view::ColourRole(&moduleStepBlue), fill);
    label->setObjectName(QStringLiteral("selectAllLabel"));
    label->setSingleLine();
    pillRow->addWidget(label);
    bottom->addWidget(pill);
    column->addLayout(bottom);
    return band;
}

// As with the header, the picked state is fixed at build time, so a card must be built anew when
// its selection changes. It decides the frame's colours and outline, the picture's tile and what
// stands at the right end.
QWidget* createModuleCard(ModuleCardInput input, QWidget* parent) {
    const bool selected = input.selected;
    auto* frame = new RoundedBox(selected ? bookmark_view::ColourRole(&AppTokens::accentSoft) : bookmark_view::ColourRole(&AppTokens::surface),
                                 selected ? bookmark_view::ColourRole(&AppTokens::accent) : bookmark_view::ColourRole(&AppTokens::border), 14, parent);
    frame->setObjectName(QStringLiteral("moduleCard"));
    // Stored as a dynamic property so that code holding just a QWidget pointer can read whether
    // the card is picked.
    frame->setProperty("selected", selected);
    // On the theme's first shadow whether picked or not; a picked card's outline is heavier.
    frame->setRaised(true);
    if (selected) frame->setOutlineWidth(1.4);
    auto* outer = new QVBoxLayout(frame);
    // Keeps the tap area off the outline; the frame's radius of 14 less this 2 is the 12 given to
    // the tap area.
    outer->setContentsMargins(2, 2, 2, 2);
    // The fallback feeds the visible heading as well as the accessible name and the remove
    // button's label, so the three agree for a module without a title.
    const QString title = input.title.isEmpty() ? input.untitled : input.title;
    auto* card = new HoverTapArea(input.onTap, 12, 0.06, frame);
    card->setObjectName(QStringLiteral("moduleTap"));
    card->setAccessibleName(title);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto* picture = new AssetIcon(QStringLiteral("assets/image/setting.png"), QStringLiteral("settings"), 22, &moduleStepWhiteInDark, card);
    // A picked card is itself filled with accentSoft, so a tile in that colour would disappear
    // into it; the tile turns white there instead.
    picture->setTile(selected ? bookmark_view::ColourRole(&moduleStepWhite) : bookmark_view::ColourRole(&AppTokens::accentSoft), 40);
    picture->setObjectName(QStringLiteral("modulePicture"));
    row->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* heading = bookmark_view::text(title, &AppTokens::titleSm, &AppTokens::ink, card);
    heading->setObjectName(QStringLiteral("moduleTitle"));
    heading->setMaxLines(2);
    texts->addWidget(heading);
    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(4);
    countRow->addWidget(new KitIconView(QStringLiteral("bookmark"), 14, &AppTokens::accent, card));
    // The count arrives as text and is shown as given: "12" reads "12 Questions".
    auto* count = bookmark_view::text(input.count + QStringLiteral(" Questions"), &AppTokens::caption, &AppTokens::accent, card);
    count->setObjectName(QStringLiteral("moduleCount"));
    countRow->addWidget(count, 1);
    texts->addLayout(countRow);
    row->addLayout(texts, 1);
    // A picked card offers its own remove action beside the card's onTap. An unpicked one shows
    // just an empty ring, with no handler attached here.
    if (selected) {
        // A round accent badge holding a white close mark.
        auto* badge = new RoundedBox(&AppTokens::accent, nullptr, 14, card);
        // A side of 28 with a radius of 14 makes the badge a circle.
        badge->setFixedSize(28, 28);
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        // The title is part of the label so that several picked cards don't all carry the same
        // "Remove".
        auto* remove = new IconButton(QStringLiteral("close"), &moduleStepWhite, QStringLiteral("Remove ") + title, badge);
        remove->setObjectName(QStringLiteral("moduleRemove"));
        const std::function<void()> onRemove = input.onRemove;
        // The card is the context, so the connection ends when the card is destroyed. An empty
        // onRemove makes the click do nothing.
        QObject::connect(remove, &IconButton::clicked, card, [onRemove] { if (onRemove) onRemove(); });
        badgeRow->addWidget(remove, 0, Qt::AlignCenter);
        row->addWidget(badge);
    } else {
        row->addWidget(new KitIconView(QStringLiteral("radio_button_unchecked"), 22, &AppTokens::muted, card));
    }
    return frame;
}

}  // namespace bookmarks
