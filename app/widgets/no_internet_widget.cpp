/*
 * Builds the page shown without a connection: a header card, a grid of tiles that open offline
 * routes, a settings button and a retry button. Retrying runs as a coroutine that switches the
 * button to its checking look through setChecking(), awaits a new measurement and then reports the
 * status in a toast. The checking_ flag set by setChecking() also keeps a second retry from
 * starting. The screen class at the end puts a title bar above this page and paints the background
 * that shows through it.
 */
#include "app/widgets/no_internet_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

namespace {

constexpr int kMaxWidth = 480;

// Takes the style by value, so the caller's style keeps its own weight.
TextStyle bold(TextStyle s, QFont::Weight w = QFont::Bold) {
    s.font.setWeight(w);
    return s;
}

// The header card: a light red wash, a red disc with the Wi-Fi-off icon, title and subtitle.
class OfflineHeader : public QWidget {
public:
    explicit OfflineHeader(QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(18, 18, 18, 18);
        row->setSpacing(14);
        // An empty widget that only reserves 48 × 48 in the layout. The card's paintEvent draws
        // the disc at this widget's geometry, so the drawing follows whenever the layout moves it.
        auto* disc = new QWidget(this);
        disc->setFixedSize(48, 48);
        row->addWidget(disc);
        disc_ = disc;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Space::s2);
        texts->addWidget(new KitText(QStringLiteral("You're offline"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
        texts->addWidget(new KitText(QStringLiteral("Your downloads + Vozaza still work"),
                                     [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, this));
        row->addLayout(texts, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        // The half-pixel inset puts the centre of the 1-pixel outline in the middle of the edge
        // pixels. Without it, half of the line would fall outside the widget and be clipped.
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        QLinearGradient wash(rect().topLeft(), rect().bottomRight());
        wash.setColorAt(0, AppTokens::dangerSoft(this));
        wash.setColorAt(1, AppTokens::surface(this));
        p.fillPath(card, wash);
        p.strokePath(card, QPen(kit_color::at(AppTokens::danger(this), 0.25), 1));
        const QRectF d = disc_->geometry();
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::danger(this));
        p.drawEllipse(d);
        KitIcon::paint(p, d, QStringLiteral("wifi_off"), Qt::white, 24);
    }

private:
    QWidget* disc_;
};

// A quick tile: a bordered card with the icon on a faint patch of its colour, title, subtitle.
class QuickTile : public Tappable {
public:
    QuickTile(NoInternetWidget::QuickTileInfo info, QWidget* parent) : Tappable(parent), info_(std::move(info)) {
        setObjectName(QStringLiteral("QuickTile"));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(info_.title);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The layout consults heightForWidth() only when the size policy carries this flag as
        // well.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(14, Space::s12, 14, Space::s12);
        col->setSpacing(Space::s2);
        // Leaves room for the icon patch, which is painted and so unknown to the layout. The patch
        // ends at 12 + 34 = 46 and the text starts at the s12 margin plus 38, which is 50.
        // Changing the patch rectangle in paintEvent means changing this number too.
        col->addSpacing(38);
        auto* title = new KitText(info_.title, [](const QObject* c) { return bold(AppTokens::body(c)).withColor(AppTokens::ink(c)); }, this);
        title->setSingleLine();
        col->addWidget(title);
        auto* sub = new KitText(info_.subtitle, [](const QObject* c) { return AppTokens::caption(c); }, this);
        sub->setMaxLines(2);
        col->addWidget(sub);
        col->addStretch();
    }
    bool hasHeightForWidth() const override { return true; }
    // Keeps the tile at 1.6 to 1 with a floor of 96: a width of 200 gives 125, the same as
    // sizeHint(), while 120 would give 75 and is raised to 96.
    int heightForWidth(int w) const override { return std::max(96, int(w / 1.6)); }
    QSize sizeHint() const override { return QSize(200, 125); }

protected:
    // The route comes from the tile's own info, so adding a tile needs an entry in tiles() and no
    // further code here.
    void tap() override { kit_host::openRoute(this, info_.route); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        BoxDecoration d = AppTokens::cardDecoration(this);
        d.shadows = {};
        d.radius = 14;
        // Keyboard focus gets the same coloured border as the mouse pointer, so the tile about to
        // be opened is visible either way.
        if (underMouse() || hasFocus()) d.borderColor = kit_color::at(info_.accent, 0.6);
        DecorationPainter::paintBox(p, rect(), d);
        const QRectF patch(14, 12, 34, 34);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(info_.accent, 0.12));
        p.drawRoundedRect(patch, 10, 10);
        KitIcon::paint(p, patch, info_.icon, info_.accent, 20);
    }

private:
    NoInternetWidget::QuickTileInfo info_;
};

// The retry button's content while a measurement runs: a small ring and "Checking…".
QWidget* checkingRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Space::s8);
    layout->addWidget(new KitSpinner(16, 2, &AppTokens::ink, row));
    layout->addWidget(new KitText(QStringLiteral("Checking…"), [](const QObject* c) {
        return bold(AppTokens::body(c)).withColor(AppTokens::ink(c));
    }, row));
    return row;
}

}  // namespace

// The order of this list is the order on the page: the constructor fills the grid from it, two
// tiles to a row.
QList<NoInternetWidget::QuickTileInfo> NoInternetWidget::tiles() {
    // The tiles' own accent colours (indigo, purple, orange, teal) mark them apart in both themes.
    return {
        {QStringLiteral("menu_book"), QStringLiteral("Downloaded Notes"), QStringLiteral("Read your saved chapters"),
         QStringLiteral("downloadednotescategory"), QColor(0xFF3F51B5)},
        {QStringLiteral("psychology"), QStringLiteral("Vozaza"), QStringLiteral("Active recall — fully offline"),
         QStringLiteral("vozazasession"), QColor(0xFF9C27B0)},
        {QStringLiteral("repeat"), QStringLiteral("Review Queue"), QStringLiteral("Spaced repetition deck"),
         QStringLiteral("reviewQueueV3"), QColor(0xFFFF9800)},
        {QStringLiteral("tune"), QStringLiteral("Offline Settings"), QStringLiteral("Storage · sync · mocks"),
         QStringLiteral("offlinesettings"), QColor(0xFF009688)},
    };
}

NoInternetWidget::NoInternetWidget(ConnectivitySources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)) {
    setObjectName(QStringLiteral("NoInternetWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area and its content would otherwise paint their own background over that of the
    // page behind them.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(scroll);
    auto* centre = new QHBoxLayout(body);
    centre->setContentsMargins(Space::s20, Space::s24, Space::s20, Space::s24);
    auto* column = new QWidget(body);
    column->setMaximumWidth(kMaxWidth);
    centre->addStretch();
    // The column's stretch gives it the width first, up to kMaxWidth, and the two plain stretches
    // share what is left. Of 960 pixels the column takes 480 and each side 240; on a narrow page
    // the column takes everything.
    centre->addWidget(column, 100);
    centre->addStretch();
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s16);

    col->addWidget(new OfflineHeader(column));
    auto* intro = new KitText(QStringLiteral("Pick up where you left off using anything you already have on this device. "
                                             "We'll sync your progress as soon as the connection comes back."),
                              [](const QObject* c) { return AppTokens::body(c); }, column);
    col->addWidget(intro);

    auto* grid = new QGridLayout;
    grid->setSpacing(Space::s12);
    const auto specs = tiles();
    // Row and column come from the index: tile 2 lands in row 1, column 0, and tile 3 beside it in
    // column 1.
    for (int i = 0; i < specs.size(); ++i) grid->addWidget(new QuickTile(specs[i], column), i / 2, i % 2);
    col->addLayout(grid);

    CustomButton::Props primary;
    primary.text = QStringLiteral("Open Offline Settings");
    primary.icon = QStringLiteral("tune");
    primary.height = 50;
    primary.radius = 14;
    primary.backgroundColor = &AppTokens::accent;
    primary.backgroundGradientEnd = [](const QObject*) { return QColor(0xFF497BDC); };
    primary.onTap = [this] { kit_host::openRoute(this, QStringLiteral("offlinesettings")); };
    settings_ = new CustomButton(primary, column);
    col->addWidget(settings_);

    // Created with empty properties because setChecking() supplies the real ones. The button must
    // exist before that call, which writes to retry_.
    retry_ = new CustomButton(CustomButton::Props{}, column);
    setChecking(false);
    col->addWidget(retry_);
    col->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll);
    // Keyboard focus moves from the settings button to the retry button, following their order on
    // the page.
    setTabOrder(settings_, retry_);
}

// Sets the flag and rebuilds the button's complete properties, so the idle and the checking look
// share one description and nothing of the former state lingers. The tap handler stays set during
// a check; a tap then ends at the guard in retry().
void NoInternetWidget::setChecking(bool checking) {
    checking_ = checking;
    CustomButton::Props p;
    p.outlined = true;
    p.height = 48;
    p.radius = 14;
    p.textColor = &AppTokens::ink;
    p.text = QStringLiteral("Retry connection");
    p.icon = QStringLiteral("refresh");
    p.onTap = [this] { startTask("NoInternetWidget.retry", retry()); };
    // The text and icon stay filled in; only the child content tells the two looks apart.
    if (checking) p.child = checkingRow();
    retry_->setProps(p);
}

QCoro::Task<void> NoInternetWidget::retry() {
    // Must be tested before setChecking(true), which sets this very flag.
    if (checking_) co_return;
    QPointer<NoInternetWidget> self(this);
    setChecking(true);
    // Without a network source there is nothing to measure, and the code goes straight on to
    // report the status.
    if (sources_.network) {
        try {
            auto measure = sources_.network->recheck();
            co_await std::move(measure);
        } catch (const std::exception&) {
            // A failed measurement ends like a good one: the message follows the status held now.
        }
    }
    // The page may have been closed during the measurement. The guard was taken before the wait,
    // so it is null by now in that case and nothing more is touched.
    if (!self) co_return;
    // Reached after a failed measurement too, since the exception is caught above; otherwise the
    // button would stay in its checking look and refuse further taps.
    self->setChecking(false);
    // Read after the wait, so that it reflects the new measurement. Every status other than
    // offline counts as being back online.
    const bool offline = self->sources_.status() == ConnectionStatus::offline;
    BottomToast::showSnackBar(self, offline ? QStringLiteral("Still offline. Try moving to a stronger signal.")
                                            : QStringLiteral("You're back online."),
                              AppTokens::ink(self), 2000);
}

// Deliberately draws nothing, so the background of the parent shows through the page.
void NoInternetWidget::paintEvent(QPaintEvent*) {}

NoInternetScreen::NoInternetScreen(ConnectivitySources sources, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NoInternetScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s20, 14, Space::s20, 14);
    row->addWidget(new KitText(QStringLiteral("Offline"), [](const QObject* c) { return AppTokens::appBarTitle(c); }, bar));
    col->addWidget(bar);
    // The sources are moved on to the inner page, which does all the work; its stretch of 1 gives
    // it the height below the title bar.
    body_ = new NoInternetWidget(std::move(sources), this);
    col->addWidget(body_, 1);
}

// This fill is the background of both the title bar and the page below, neither of which paints
// one of its own.
void NoInternetScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
