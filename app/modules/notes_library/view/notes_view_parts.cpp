/*
 * Builds the widgets the notes screens have in common and links those screens to navigation and
 * the spaced-review services. The builder functions create plain Qt children, so the parent passed
 * in owns and deletes the result. Colours mostly travel as functions of a context object instead
 * of fixed values, which lets a widget look up its colour when it needs it. The pill variants
 * differ in their box and share one content layout. Chip rows take three steps: create the row,
 * add the chips, then fit it. Route opening runs as a detached task, so callers carry on at once.
 */
#include "app/modules/notes_library/view/notes_view_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/helpers/haptics.h"
#include "app/modules/notes_library/store/notes_home_figures.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/status_strip.h"

namespace notes_view {

QWidget* appBar(QWidget* page, const QString& title, const QString& subtitle, const QList<BarAction>& actions) {
    auto* bar = new QWidget(page);
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 12, 4);
    row->setSpacing(8);
    auto* back = new IconButton(QStringLiteral("arrow_back_ios_new"), &AppTokens::ink, QStringLiteral("Back"), bar);
    // The navigator is looked up at the click, not while the bar is built, so the bar can be made
    // before the page is placed under one. With `page` as the context object, the connection ends
    // when the page is destroyed.
    QObject::connect(back, &IconButton::clicked, page, [page] {
        if (Navigator* nav = Navigator::of(page)) nav->maybePop();
    });
    row->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* heading = new KitText(title, &AppTokens::appBarTitle, bar);
    heading->setMaxLines(2);
    titles->addWidget(heading);
    if (!subtitle.isEmpty()) {
        auto* under = text(subtitle, &AppTokens::caption, &AppTokens::muted, bar);
        under->setSingleLine();
        titles->addWidget(under);
    }
    // The stretch of 1 gives the titles all the spare width, which pushes the action buttons to
    // the right edge.
    row->addLayout(titles, 1);
    for (const BarAction& action : actions) {
        auto* button = new IconButton(action.icon, &AppTokens::ink, action.tooltip, bar);
        // The callback is copied because `action` refers into the caller's list, which may be gone
        // by the time of the click. Calling an empty `std::function` throws, hence the test before
        // the call.
        const std::function<void()> onTap = action.onTap;
        QObject::connect(button, &IconButton::clicked, bar, [onTap] {
            Haptics::selection();
            if (onTap) onTap();
        });
        row->addWidget(button);
    }
    return bar;
}

KitText* text(const QString& value, TextStyle (*style)(const QObject*), QColor (*color)(const QObject*), QWidget* parent) {
    // Without a colour function the style keeps its own colour. Otherwise style and colour are
    // both evaluated against the same context object, so the two follow the same theme.
    if (!color) return new KitText(value, style, parent);
    return new KitText(value, [style, color](const QObject* c) { return style(c).withColor(color(c)); }, parent);
}

namespace {

// A rounded box tinted with one colour: fill at 10 %, outline at 30 %.
class NotesTintBox : public QWidget {
public:
    NotesTintBox(ColorRole colour, QWidget* parent) : QWidget(parent), colour_(std::move(colour)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Resolved on each paint, so a changed token shows at the next repaint without rebuilding
        // the pill.
        const QColor c = colour_(this);
        p.setPen(QPen(kit_color::at(c, 0.3), 1));
        p.setBrush(kit_color::at(c, 0.1));
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the outline inside the
        // widget and on whole pixels. A box 20 high gives a path 19 high with a radius of 9.5,
        // which makes the ends half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    ColorRole colour_;
};

// Lays a pill's optional icon and its one-line caption into `box`, both in the pill's ink.
QWidget* notesPillContent(QWidget* box, const QString& label, ColorRole colour, const QString& icon, KitIconView::ColorFor iconColour) {
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(3);
    // An icon needs both a name and a colour function; a name without a colour leaves just the
    // caption.
    if (!icon.isEmpty() && iconColour) row->addWidget(new KitIconView(icon, 12, iconColour, box));
    auto* caption = new KitText(label, [colour](const QObject* c) { return AppTokens::caption(c).withColor(colour(c)); }, box);
    caption->setSingleLine();
    row->addWidget(caption);
    // `Maximum` makes the size hint the upper limit, so a layout with spare width doesn't stretch
    // the pill.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

// Far above half of any pill's height, so the ends are always fully round.
constexpr double kNotesPillRadius = 999;

}  // namespace

QWidget* pill(const QString& label, ColorRole colour, QWidget* parent, const QString& icon, KitIconView::ColorFor iconColour) {
    return notesPillContent(new NotesTintBox(colour, parent), label, colour, icon, iconColour);
}

QWidget* washPill(const QString& label, ColorRole colour, QWidget* parent) {
    auto* box = new RoundedBox([colour](const QObject* o) { return kit_color::at(colour(o), 0.10); }, {}, kNotesPillRadius, parent);
    return notesPillContent(box, label, colour, {}, nullptr);
}

QWidget* softPill(const QString& label, KitIconView::ColorFor ink, ColorRole ground, QWidget* parent, const QString& icon) {
    auto* box = new RoundedBox(std::move(ground), {}, kNotesPillRadius, parent);
    // `ink` is passed twice, for the caption and for the icon, so the two can't drift apart.
    return notesPillContent(box, label, ink, icon, ink);
}

QWidget* emptyState(const QString& icon, const QString& title, const QString& message, QWidget* parent,
                    const QString& buttonLabel, std::function<void()> onButton, KitIconView::ColorFor iconColour,
                    const QString& buttonIcon) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    ColumnSides::keep(box, 32);
    column->setSpacing(10);
    // Together with the stretch of 2 at the end, this places the content above the middle: 300 px
    // of spare height splits into about 100 above and 200 below.
    column->addStretch(1);
    column->addWidget(new KitIconView(icon, 56, iconColour, box), 0, Qt::AlignHCenter);
    auto* heading = text(title, &AppTokens::titleMd, &AppTokens::ink, box);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto* body = text(message, &AppTokens::body, &AppTokens::muted, box);
    body->setAlignment(Qt::AlignHCenter);
    column->addWidget(body);
    // The label decides whether there is a button; with an empty label, `onButton` and
    // `buttonIcon` are ignored.
    if (!buttonLabel.isEmpty()) {
        CustomButton::Props props;
        props.text = buttonLabel;
        props.icon = buttonIcon;
        props.onTap = std::move(onButton);
        props.width = 180;
        props.height = 44;
        props.backgroundColor = &AppTokens::accent;
        props.textColor = &AppTokens::onAccent;
        auto* button = new CustomButton(props, box);
        button->setAccessibleName(buttonLabel);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    column->addStretch(2);
    return box;
}

// A vertical wheel over the row still scrolls the page, and Tab brings a chip out of view into view.
ChipRow chipRow(QWidget* parent, const QString& objectName, const QMargins& margins) {
    auto* area = new SidewaysRow(parent, objectName, margins, 8);
    return {area, area->row()};
}

// The cast relies on `area` having come from `chipRow`, which stores a `SidewaysRow` there. A
// `ChipRow` filled by hand with another widget type would be undefined behaviour.
void fitChipRow(const ChipRow& chips) { static_cast<SidewaysRow*>(chips.area)->fit(); }

QWidget* spinnerBox(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new KitSpinner(28, 3, &AppTokens::accent, box), 1, Qt::AlignCenter);
    return box;
}

namespace {

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once `push` has returned. The `QPointer` becomes null if the navigator is destroyed
// before the body runs.
QCoro::Task<void> notesOpenOn(QPointer<Navigator> navigator, QString route, QVariant arguments) {
    if (!navigator) co_return;
    auto open = navigator->pushNamed(route, arguments);
    co_await std::move(open);
}

}  // namespace

void push(QWidget* from, const QString& route, const QVariant& arguments) {
    Navigator* navigator = Navigator::of(from);
    // Outside a navigator the request is dropped silently, and the caller gets no sign of it.
    if (!navigator) return;
    startTask(QStringLiteral("notes opens ") + route, notesOpenOn(QPointer<Navigator>(navigator), route, arguments));
}

FilterChip::FilterChip(QString icon, QString label, ColorRole colour, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), label_(std::move(label)), colour_(std::move(colour)), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(34);
    // A tap doesn't change the selection by itself. It runs the callback, and the owner of the row
    // must call `setSelected` on the chips affected.
    setCheckable(false);
}

void FilterChip::setSelected(bool selected) {
    // Returning early on an unchanged state lets a caller set every chip of a row without needless
    // repaints.
    if (selected_ == selected) return;
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

QSize FilterChip::sizeHint() const {
    const QFontMetrics metrics(AppTokens::caption(this).font);
    // The 48 px cover the 34 before the text and 14 after it, matching the offsets in
    // `paintEvent`. A 60 px label gives a width of 108 and a text area of 108 - 44 = 64, so it
    // fits with 4 px to spare. Change both places together.
    return QSize(metrics.horizontalAdvance(label_) + 48, 34);
}

void FilterChip::tap() {
    Haptics::selection();
    if (onTap_) onTap_();
}

// [icon label] in a pill: outlined in the chip's colour, or filled with it (white content) when
// selected.
void FilterChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = colour_(this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(selected_ ? c : kit_color::at(c, 0.4), 1));
    // Selection takes precedence over hover, so a selected chip looks the same under the pointer.
    p.setBrush(selected_ ? c : (hovered() ? kit_color::at(c, 0.12) : AppTokens::surface(this)));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor ink = selected_ ? AppTokens::onAccent(this) : c;
    // The icon slot spans x 12 to 30, and the label starts at 34, leaving a gap of 4.
    KitIcon::paint(p, QRectF(12, 0, 18, height()), icon_, ink, 16);
    const TextStyle style = AppTokens::caption(this);
    p.setFont(style.font);
    p.setPen(ink);
    p.drawText(QRectF(34, 0, width() - 44, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    paintFocusRing(p, box, box.height() / 2);
}

QColor priorityColour(const std::optional<QString>& value, const QObject* context) {
    // `fromRgba` keeps the alpha byte, which `fromRgb` would ignore: 0x80FF0000 becomes a
    // half-transparent red.
    if (const std::optional<quint32> argb = notes_home::priorityColor(value)) return QColor::fromRgba(*argb);
    return AppTokens::accent(context);
}

SrsService* srsFor(const QWidget* screen) {
    // The scope's own client is tried first, so it overrides the attempt engine's. The returned
    // pointer is borrowed, and callers must test it for null.
    if (auto* own = AppScope::find<SrsService>(screen)) return own;
    auto* services = AppScope::find<AttemptEngineServices>(screen);
    return services ? &services->srs() : nullptr;
}

SrsDailyReminderService* srsReminderFor(const QWidget* screen) {
    // There is no lookup of a directly provided reminder service here. A scope that offers just
    // its own `SrsService` therefore gets a client from `srsFor` but null from this function.
    auto* services = AppScope::find<AttemptEngineServices>(screen);
    return services ? &services->srsReminder() : nullptr;
}

void paintScaffold(QWidget* page) {
    // A painter on a widget works only during that widget's paint event. This one ends when the
    // function returns, so the page can open its own painter afterwards and draw over the
    // background.
    QPainter p(page);
    p.fillRect(page->rect(), AppTokens::scaffold(page));
}

}  // namespace notes_view
