/*
 * Two option pickers, a bottom sheet and a dialog, built on one base that lays out a title, a hint
 * and a scrolling column of tiles. Tapping a tile leads to `pick`, which moves the mark, emits
 * `picked` and closes the host with the option. The static `show` functions create the widget,
 * hand it to `kit_host` and return a task that yields the chosen text, or nothing when no valid
 * result comes back. Colours are read from the theme tokens at paint time.
 */
#include "app/widgets/filter_sheets.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_log.h"
#include "app/widgets/kit_text.h"

namespace filter_sheets {

namespace {

TextStyle tileText(const QObject* c, const QColor& color) {
    TextStyle s = AppTokens::body(c).withColor(color);
    s.font.setWeight(QFont::Bold);
    return s;
}

// The grab handle: a 44 × 4 bar in the border token with round ends.
class SheetGrabber : public QWidget {
public:
    explicit SheetGrabber(QWidget* parent) : QWidget(parent) { setFixedHeight(4); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::border(this));
        // Centres the bar: in a width of 360 it starts at x = 158. The radius of 2 is half the
        // height, which makes the ends round.
        p.drawRoundedRect(QRectF((width() - 44) / 2.0, 0, 44, 4), 2, 2);
    }
};

}  // namespace

FilterOptionTile::FilterOptionTile(QString option, bool selected, QWidget* parent)
    : Tappable(parent), option_(std::move(option)), selected_(selected) {
    setObjectName(QStringLiteral("FilterOptionTile"));
    // `CustomBottomSheetWindow::listHeight` counts on this height of 56, so the two must change
    // together.
    setFixedHeight(56);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(option_);
}

// Changes only the look; no signal goes out, so `pick` can update every tile without setting off
// another pick.
void FilterOptionTile::setSelected(bool selected) {
    selected_ = selected;
    update();
}

// Sketch: a 56-high rounded tile; selected: gradient 0048D0 → 497BDC, white label and check;
// otherwise surface2 with a 1-pixel border and the label in ink. Hover and focus add a veil
// and an accent ring.
void FilterOptionTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on whole pixels and keeps it from being cut at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 12, 12);
    QColor fg;
    if (selected_) {
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, QColor(0xFF0048D0));
        g.setColorAt(1, QColor(0xFF497BDC));
        p.fillPath(shape, g);
        fg = Qt::white;
    } else {
        p.fillPath(shape, AppTokens::surface2(this));
        p.strokePath(shape, QPen(AppTokens::border(this), 1));
        fg = AppTokens::ink(this);
    }
    // The veil takes the label's colour, so it lightens a selected tile and tints the others with
    // ink.
    if (hovered()) p.fillPath(shape, kit_color::at(fg, 0.06));
    if (hasFocus()) p.strokePath(shape, QPen(kit_color::at(AppTokens::accent(this), selected_ ? 0.9 : 0.6), 2));
    const TextStyle s = tileText(this, fg);
    const QFontMetricsF fm(s.font);
    const double textW = fm.horizontalAdvance(option_);
    // Label, 8 px gap and 18 px check are centred as one group. With a label 100 wide in a tile of
    // 300 the group is 126 wide and starts at 87, which puts the check at 195. The label therefore
    // shifts left when its tile becomes selected.
    const double contentW = textW + (selected_ ? 8 + 18 : 0);
    const double x = (width() - contentW) / 2;
    p.setFont(s.font);
    p.setPen(fg);
    p.drawText(QRectF(x, 0, textW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, option_);
    if (selected_) KitIcon::paint(p, QRectF(x + textW + 8, 0, 18, height()), QStringLiteral("check"), Qt::white, 18);
}

// Up and Down walk the focus chain that the sheet's constructor sets up from tile to tile; other
// keys go to `Tappable`.
void FilterOptionTile::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        Tappable::keyPressEvent(event);
    }
}

FilterSheetBase::FilterSheetBase(QStringList options, std::optional<QString> marked, QString title, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), marked_(std::move(marked)) {
    column_ = new QVBoxLayout(this);
    column_->setSpacing(0);
    auto* titleText = new KitText(title, [](const QObject* c) {
        TextStyle s = AppTokens::titleLg(c);
        s.font.setWeight(QFont::Bold);
        return s;
    }, this);
    auto* hint = new KitText(QStringLiteral("Select any one of the options"),
                             [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this);
    column_->addWidget(titleText);
    column_->addSpacing(Space::s4);
    column_->addWidget(hint);
    column_->addSpacing(Space::s16);

    list_ = new QScrollArea(this);
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this the scroll area and its body would paint their own background over the rounded
    // surface the sheet draws.
    list_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(list_);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const QString& option : options_) {
        // Marking goes by text, so equal options would all be marked; with `marked_` unset no tile
        // is.
        auto* tile = new FilterOptionTile(option, marked_ && *marked_ == option, body);
        connect(tile, &FilterOptionTile::tapped, this, &FilterSheetBase::pick);
        tiles_ << tile;
        rows->addWidget(tile);
        // The gap follows the last tile too, so each row takes 56 + 8 px, the figure `listHeight`
        // multiplies.
        rows->addSpacing(Space::s8);
    }
    rows->addStretch();
    list_->setWidget(body);
    column_->addWidget(list_, 1);
    column_->addStretch();  // a panel taller than its content keeps the content at the top
    for (int i = 1; i < tiles_.size(); ++i) setTabOrder(tiles_[i - 1], tiles_[i]);
    // Focus given to the sheet lands on its first tile, so the arrow keys work from there. A sheet
    // without options has no proxy.
    if (!tiles_.isEmpty()) setFocusProxy(tiles_.first());
}

// Returns the first tile with this text, or null when there is none.
FilterOptionTile* FilterSheetBase::tile(const QString& option) const {
    for (FilterOptionTile* t : tiles_)
        if (t->option() == option) return t;
    return nullptr;
}

void FilterSheetBase::pick(const QString& option) {
    marked_ = option;
    for (FilterOptionTile* t : tiles_) t->setSelected(t->option() == option);
    // The marks are already updated when listeners run, and the close comes last, so they hear of
    // the choice before the sheet is told to close.
    emit picked(option);
    kit_host::close(this, option);
}

}  // namespace filter_sheets

namespace {

// The task is taken by value and so lives in the coroutine's own frame while it waits; a reference
// could outlive the caller's temporary.
QCoro::Task<std::optional<QString>> awaitPick(QCoro::Task<QVariant> shown) {
    const QVariant result = co_await std::move(shown);
    if (!result.isValid() || result.isNull()) co_return std::nullopt;
    co_return result.toString();
}

}  // namespace

CustomBottomSheet::CustomBottomSheet(QStringList options, double height, QString selectedOption, QWidget* parent)
    : FilterSheetBase(std::move(options), std::nullopt, QStringLiteral("Response Filter"), parent) {
    Q_UNUSED(selectedOption);  // the sheet starts with nothing marked
    setObjectName(QStringLiteral("CustomBottomSheet"));
    // The fraction is cut off: a window 810 high gives 445.5 and a sheet of 445.
    setFixedHeight(int(height));
    column()->setContentsMargins(Space::s20, Space::s12, Space::s20, Space::s20);
    // The base constructor has already filled the column, so the grabber goes in at index 0 and
    // its 16 px gap at index 1, both above the title.
    column()->insertWidget(0, new filter_sheets::SheetGrabber(this));
    column()->insertSpacing(1, 16);
}

QCoro::Task<std::optional<QString>> CustomBottomSheet::show(QWidget* context, QStringList options, QString selectedOption) {
    // Without a context widget a window height of 800 is assumed, which gives a sheet of 440.
    const int windowHeight = context && context->window() ? context->window()->height() : 800;
    auto* sheet = new CustomBottomSheet(std::move(options), windowHeight * 0.55, std::move(selectedOption));
    return awaitPick(kit_host::showSheet(context, sheet));
}

void CustomBottomSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The shape reaches 20 px below the widget, exactly the corner radius, so the lower curves
    // fall outside and are clipped away.
    shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 20, 20);  // square bottom corners
    p.fillPath(shape, AppTokens::surface(this));
}

CustomBottomSheetWindow::CustomBottomSheetWindow(QStringList options, QString selectedOption, QWidget* parent)
    : FilterSheetBase(std::move(options), selectedOption, QStringLiteral("Filter"), parent) {
    setObjectName(QStringLiteral("CustomBottomSheetWindow"));
    setMaximumWidth(560);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);  // as small as its content
    column()->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    // This is a first estimate, since the sheet may not sit in its final window yet; `showEvent`
    // measures again.
    list()->setFixedHeight(listHeight());
}

int CustomBottomSheetWindow::listHeight() const {
    const int content = int(tiles().size()) * (56 + 8);
    // Without a parent `window()` would be this sheet itself, and its height would depend on
    // itself, so 800 stands in.
    const QWidget* host = parentWidget() ? window() : nullptr;
    const int windowHeight = host ? host->height() : 800;
    // The list is as tall as its rows but at most half the window, and that cap never drops below
    // 64, one row. In a window of 800, 3 options give 192 and 10 options give 400 instead of 640,
    // with the rest reached by scrolling.
    return std::min(content, std::max(64, windowHeight / 2));
}

QSize CustomBottomSheetWindow::sizeHint() const {
    const QSize base = FilterSheetBase::sizeHint();
    // Keeps the preferred width between 420 and 560, the same upper bound as the maximum width set
    // in the constructor.
    return QSize(std::min(560, std::max(base.width(), 420)), base.height());
}

void CustomBottomSheetWindow::showEvent(QShowEvent* event) {
    FilterSheetBase::showEvent(event);
    list()->setFixedHeight(listHeight());
    // The height is measured at every show, but the options are logged only at the first.
    if (logged_) return;
    logged_ = true;
    qCDebug(lcKit).noquote() << QStringLiteral("Filter options: ") + options().join(QStringLiteral(", "));
}

QCoro::Task<std::optional<QString>> CustomBottomSheetWindow::show(QWidget* context, QStringList options,
                                                                   QString selectedOption) {
    auto* sheet = new CustomBottomSheetWindow(std::move(options), std::move(selectedOption));
    return awaitPick(kit_host::showDialog(context, sheet));
}

void CustomBottomSheetWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    p.fillPath(shape, AppTokens::surface(this));
}
