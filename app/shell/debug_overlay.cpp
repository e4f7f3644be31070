/*
 * Lays a strip, a bubble and a panel over a child widget, as the controller's switch and the
 * panel's open flag decide. Changes of state end in rebuild(), which sets what is visible, runs or
 * stops the timer, fills in the texts and, while the overlay is on, places the pieces through
 * layoutChrome(). Controller signals and the panel's layout requests are answered from the event
 * loop, after the code that raised them has returned. The report, copy and gallery actions are
 * process-wide functions read at the moment of the click, so they can be set before or after an
 * overlay is made.
 */
#include "app/shell/debug_overlay.h"

#include <QApplication>
#include <cmath>
#include <QClipboard>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/clock.h"
#include "app/helpers/platform_brightness.h"
#include "app/helpers/screen_registry.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/shell/overlays.h"

namespace {

// A function-local static is made on first use, so a setter may run before any overlay exists. It
// stays empty, and so tests false, until one is set.
DebugOverlay::ReportHandler& reportHandler() {
    static DebugOverlay::ReportHandler handler;
    return handler;
}
std::function<void(QWidget*)>& copyHandler() {
    static std::function<void(QWidget*)> handler;
    return handler;
}
std::function<void(QWidget*)>& galleryOpener() {
    static std::function<void(QWidget*)> opener;
    return opener;
}

// The overlay's own look is fixed (near-black with light green) so that it reads over any skin.
const QColor kGreen(0x69, 0xF0, 0xAE);
// Appended to other declarations, so the text before it has to end with a semicolon.
const char* kMono = "font-family: 'DejaVu Sans Mono', monospace;";

// The panel card: near-black, rounded, faint green border.
class PanelCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // A one-pixel pen is centred on its path: the half-pixel inset keeps the whole border inside
    // the widget and sharp on its straight sides.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor border = kGreen;
        border.setAlpha(90);
        p.setPen(QPen(border, 1));
        p.setBrush(QColor(0x10, 0x12, 0x14, 240));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// The strip band: black at 62 % under one centred line.
class StripBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // 255 × 0.62 is 158.1, rounded to an alpha of 158.
        p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * 0.62))));
    }
};

// One tint gives three strengths: alpha 60 for the fill, 120 for the border and 110 under the
// pointer. Each arg() fills every place with its number, so the tint 0x25, 0xD3, 0x66 becomes
// rgba(37,211,102,60) at rest.
QPushButton* panelButton(const QString& text, const QColor& tint, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    QColor bg = tint;
    bg.setAlpha(60);
    b->setStyleSheet(QStringLiteral("QPushButton { background: rgba(%1,%2,%3,%4); color: #E8F5E9; border: 1px solid rgba(%1,%2,%3,120);"
                                    " border-radius: 8px; padding: 7px 10px; text-align: left; font-size: 12px; }"
                                    "QPushButton:hover { background: rgba(%1,%2,%3,110); }"
                                    "QPushButton:disabled { color: #6b7b6f; }")
                         .arg(bg.red()).arg(bg.green()).arg(bg.blue()).arg(bg.alpha()));
    return b;
}

}  // namespace

// An empty function takes the handler away again; an open panel's report button follows at the
// next rebuild.
void DebugOverlay::setReportHandler(ReportHandler handler) { reportHandler() = std::move(handler); }
void DebugOverlay::setCopyHandler(std::function<void(QWidget*)> handler) { copyHandler() = std::move(handler); }
void DebugOverlay::setGalleryOpener(std::function<void(QWidget*)> opener) { galleryOpener() = std::move(opener); }

DebugOverlay::DebugOverlay(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("DebugOverlay"));
    // The overlay becomes the child's Qt parent and deletes it with itself. The child must not be
    // null.
    child_->setParent(this);
    now_ = Clock::now();

    // Made after the child is taken in, so the strip and the bubble stack above it.
    strip_ = new StripBand(this);
    // The attribute covers the label inside the strip as well.
    strip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    stripLabel_ = new QLabel(strip_);
    stripLabel_->setAlignment(Qt::AlignCenter);
    stripLabel_->setStyleSheet(QStringLiteral("color: #69F0AE; font-size: 11px; background: transparent; ") + QLatin1String(kMono));
    auto* stripLayout = new QHBoxLayout(strip_);
    stripLayout->setContentsMargins(8, 3, 8, 3);
    stripLayout->addWidget(stripLabel_);

    bubble_ = new QPushButton(QStringLiteral("🐛"), this);
    bubble_->setFixedSize(32, 32);
    bubble_->setCursor(Qt::PointingHandCursor);
    bubble_->setStyleSheet(QStringLiteral("QPushButton { background: rgba(0,0,0,222); border: 1px solid #69F0AE; border-radius: 16px;"
                                          " color: white; padding: 0; font-size: 14px; min-height: 0; }"));
    // A small shadow lifts the bubble off screens as dark as itself.
    auto* shadow = new QGraphicsDropShadowEffect(bubble_);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 90));
    bubble_->setGraphicsEffect(shadow);
    connect(bubble_, &QPushButton::clicked, this, [this] { setPanelOpen(!panelOpen_); });
    // The panel is built when it first opens: most starts never open it.

    tick_ = new QTimer(this);
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, [this] {
        now_ = Clock::now();
        rebuild();
    });
    // The tick refreshes the panel's time and window facts; it runs only while the overlay is on
    // (rebuild starts and stops it), so the switched-off overlay costs nothing at rest.

    connect(&DebugOverlayController::instance(), &DebugOverlayController::changed, this, &DebugOverlay::onControllerChanged);
    // Comes last because it uses the strip, the bubble and the timer; only the panel may still be
    // null. It applies the switch as it stands now, since the signal tells only of later changes.
    rebuild();
}

// Runs once, from the first setPanelOpen(true). The value labels start empty and the card hidden;
// the rebuild() that follows fills and shows it.
void DebugOverlay::buildPanel() {
    panel_ = new PanelCard(this);
    panel_->setFixedWidth(296);
    // Its rows grow when the app's fonts arrive (after the first frame) or the theme changes: the
    // card is sized and placed again whenever its layout asks for it.
    panel_->installEventFilter(this);
    auto* col = new QVBoxLayout(panel_);
    col->setContentsMargins(12, 10, 12, 12);
    col->setSpacing(6);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("🐛 Debug"), panel_);
    title->setStyleSheet(QStringLiteral("color: #69F0AE; font-weight: 700; font-size: 13px; background: transparent;"));
    auto* close = new QPushButton(QStringLiteral("✕"), panel_);
    close->setFixedSize(24, 24);
    close->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: #B0BEC5; border: none; padding: 0; min-height: 0; }"));
    connect(close, &QPushButton::clicked, this, [this] { setPanelOpen(false); });
    header->addWidget(title);
    header->addStretch();
    header->addWidget(close);
    col->addLayout(header);

    auto* divider = new QWidget(panel_);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(105,240,174,60);"));
    col->addWidget(divider);

    // The order is shared with panelRows(), because rebuild() pairs labels and values by index.
    // "File" must also stay at index 1, where eventFilter() looks for it.
    const QStringList labels = {QStringLiteral("Widget"), QStringLiteral("File"), QStringLiteral("Route"), QStringLiteral("Size"),
                                QStringLiteral("Platform"), QStringLiteral("Theme"), QStringLiteral("Time")};
    for (const QString& label : labels) {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(label, panel_);
        l->setFixedWidth(60);
        l->setStyleSheet(QStringLiteral("color: #9E9E9E; font-size: 11px; background: transparent;"));
        auto* v = new QLabel(panel_);
        v->setWordWrap(true);
        v->setStyleSheet(QStringLiteral("color: #69F0AE; font-size: 11px; background: transparent; ") + QLatin1String(kMono));
        if (label == QLatin1String("File")) v->installEventFilter(this);
        row->addWidget(l);
        row->addWidget(v, 1);
        col->addLayout(row);
        valueLabels_ << v;
    }

    reportButton_ = panelButton(QStringLiteral("📲  Report bug via WhatsApp"), QColor(0x25, 0xD3, 0x66), panel_);
    connect(reportButton_, &QPushButton::clicked, this, [this] {
        // Tested again here, as the button's enabled state dates from the last rebuild.
        if (reportHandler()) reportHandler()(child_, screenClass(), filePath(), DebugOverlayController::instance().currentRoute());
    });
    auto* copy = panelButton(QStringLiteral("📋  Copy debug info"), QColor(0x90, 0xA4, 0xAE), panel_);
    connect(copy, &QPushButton::clicked, this, [this] {
        // A copy handler replaces the plain copy altogether. Without one, each row becomes a line
        // such as "Theme: dark".
        if (copyHandler()) {
            copyHandler()(this);
            return;
        }
        QStringList lines;
        for (const auto& [label, value] : panelRows()) lines << label + QStringLiteral(": ") + value;
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    });
    auto* gallery = panelButton(QStringLiteral("🎨  Design gallery"), QColor(0x6F, 0xA4, 0xFF), panel_);
    connect(gallery, &QPushButton::clicked, this, [this] {
        // The panel closes before the opener runs; with no opener set, closing is all the click
        // does.
        setPanelOpen(false);
        if (galleryOpener()) galleryOpener()(child_);
    });
    auto* off = panelButton(QStringLiteral("🚫  Turn off overlay"), QColor(0xFF, 0x52, 0x52), panel_);
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    connect(off, &QPushButton::clicked, this, [this] { turnOff(); });
    col->addSpacing(4);
    col->addWidget(reportButton_);
    col->addWidget(copy);
    col->addWidget(gallery);
    col->addWidget(off);
}

QCoro::Task<void> DebugOverlay::turnOff() {
    QPointer<DebugOverlay> self(this);
    auto task = DebugOverlayController::instance().setEnabled(false);
    co_await std::move(task);
    // The overlay may be deleted while the switch is being set, so from here on members are
    // reached only through the guarded pointer.
    if (!self) co_return;
    self->setPanelOpen(false);
    Overlays::showToast(self->child_, QStringLiteral("Debug overlay turned OFF. Five-tap version in Settings to re-enable."), 2000);
}

bool DebugOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::LayoutRequest) {
        QPointer<DebugOverlay> self(this);
        // layoutChrome() resizes the panel, so it waits until the panel has handled this request
        // instead of resizing it halfway through.
        QMetaObject::invokeMethod(this, [self] {
            if (self) self->layoutChrome();
        }, Qt::QueuedConnection);
    }
    // A long press on the file path copies it.
    if (event->type() == QEvent::MouseButtonPress && valueLabels_.size() > 1 && watched == valueLabels_[1]) {
        QPointer<QLabel> label = valueLabels_[1];
        // The press only starts a timer; the path is copied if the left button is down 600 ms
        // later. A 200 ms click copies nothing, a hold of 700 ms does. The label is the timer's
        // context, so deleting it cancels the copy.
        QTimer::singleShot(600, label, [label] {
            if (label && (QApplication::mouseButtons() & Qt::LeftButton)) QApplication::clipboard()->setText(label->text());
        });
    }
    // The base returns false, so the watched widgets still get their events.
    return QWidget::eventFilter(watched, event);
}

// Opening while the overlay is off builds the panel and sets the flag, but rebuild() keeps the
// card hidden.
void DebugOverlay::setPanelOpen(bool open) {
    if (open && !panel_) buildPanel();
    panelOpen_ = open;
    rebuild();
}

void DebugOverlay::onControllerChanged() {
    // The controller may be told of a route while a page is being built: refresh afterwards.
    if (rebuildQueued_) return;
    // Several changes before the event loop turns share one rebuild, which reads the controller's
    // state at that time.
    rebuildQueued_ = true;
    QPointer<DebugOverlay> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        self->rebuildQueued_ = false;
        // Switching off also forgets the open panel, so switching on later starts with the strip.
        if (!DebugOverlayController::instance().enabled()) self->panelOpen_ = false;
        self->rebuild();
    });
}

// Looks the route up at each call; a route the registry lacks shows a dash.
QString DebugOverlay::screenClass() const {
    const auto entry = ScreenRegistry::lookup(DebugOverlayController::instance().currentRoute());
    return entry ? entry->screenClass : QStringLiteral("—");
}

QString DebugOverlay::filePath() const {
    const auto entry = ScreenRegistry::lookup(DebugOverlayController::instance().currentRoute());
    return entry ? entry->filePath : QStringLiteral("lib/app/routes");
}

QString DebugOverlay::stripText() const {
    return QStringLiteral("📄 ") + screenClass() + QStringLiteral(" · 🔗 ") + DebugOverlayController::instance().currentRoute();
}

QList<QPair<QString, QString>> DebugOverlay::panelRows() const {
    // Size is that of the top-level window, which may be larger than the overlay.
    const QWidget* win = window();
    return {{QStringLiteral("Widget"), screenClass()},
            {QStringLiteral("File"), filePath()},
            {QStringLiteral("Route"), DebugOverlayController::instance().currentRoute()},
            {QStringLiteral("Size"), QStringLiteral("%1 × %2").arg(win->width()).arg(win->height())},
            {QStringLiteral("Platform"), platformId()},
            {QStringLiteral("Theme"), PlatformBrightness::instance().isDark() ? QStringLiteral("dark") : QStringLiteral("light")},
            {QStringLiteral("Time"), now_.toString(QStringLiteral("HH:mm:ss"))}};
}

// Safe to repeat: it derives everything from the switch, the open flag and the current route. The
// strip and the panel are never shown together.
void DebugOverlay::rebuild() {
    const bool on = DebugOverlayController::instance().enabled();
    strip_->setVisible(on && !panelOpen_);
    bubble_->setVisible(on);
    if (panel_) panel_->setVisible(on && panelOpen_);
    // The timer is touched only when the switch has changed. start() on a running timer begins its
    // second anew, so frequent resizes would hold back the clock.
    if (on != tick_->isActive()) {
        if (on) {
            now_ = Clock::now();
            tick_->start();
        } else {
            tick_->stop();
        }
    }
    if (!on) return;
    const QString text = stripText();
    // At a width of 400 the text gets 376 pixels; at 50 the floor of 40 applies instead of 26.
    stripLabel_->setText(stripLabel_->fontMetrics().elidedText(text, Qt::ElideRight, std::max(40, width() - 24)));
    if (panelOpen_) {
        const auto rows = panelRows();
        for (int i = 0; i < rows.size() && i < valueLabels_.size(); ++i) valueLabels_[i]->setText(rows[i].second);
        reportButton_->setEnabled(bool(reportHandler()));
    }
    layoutChrome();
}

// In an 800 × 600 overlay the strip starts at y 578, the bubble covers y 492 to 524, and the panel
// ends at y 504 with its right edge at 792. Panel and bubble overlap by 12 pixels, so the bubble
// is raised last to stay visible and clickable.
void DebugOverlay::layoutChrome() {
    strip_->setGeometry(0, height() - 22, width(), 22);
    bubble_->move(width() - 8 - 32, height() - 76 - 32);
    strip_->raise();
    if (panel_) {
        // The width is fixed at 296, so only the height follows the rows; it must be settled
        // before the move, which measures up from the bottom edge.
        panel_->adjustSize();
        panel_->move(width() - 8 - panel_->width(), height() - 96 - panel_->height());
        panel_->raise();
    }
    bubble_->raise();
}

// No layout manages the child, so it is stretched by hand. The chrome is placed even when the
// overlay is off, where rebuild() returns before doing so; rebuild() then shortens the strip's
// text to the new width.
void DebugOverlay::resizeEvent(QResizeEvent*) {
    child_->setGeometry(rect());
    layoutChrome();
    rebuild();
}
