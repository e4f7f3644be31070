#include "app/widgets/desktop_shortcuts_dialog.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/helpers/app_tokens.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

namespace desktop_shortcuts_detail {

constexpr int kMaxWidth = 720;
constexpr int kMaxHeight = 640;
constexpr int kCapWidth = 110;

// The keys of one shortcut on a bordered chip, in a bold monospace face so "Ctrl+Shift+S"
// and "1 / 2 / 3 / 4" line up like keys rather than prose.
class ShortcutKeyCap : public QWidget {
public:
    ShortcutKeyCap(QString keys, QWidget* parent) : QWidget(parent), keys_(std::move(keys)) {
        setObjectName(QStringLiteral("ShortcutKeyCap"));
        setAccessibleName(keys_);
        setFixedSize(kCapWidth, 28);
    }
    QString keys() const { return keys_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::borderStrong(this), 1));
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        // The caption size of the theme (it follows the text scale) in the system's fixed face.
        QFont font = AppTokens::caption(this).font;
        font.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
        font.setWeight(QFont::Bold);
        p.setFont(font);
        p.setPen(AppTokens::ink(this));
        p.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignCenter, QFontMetrics(font).elidedText(keys_, Qt::ElideRight, width() - 12));
    }

private:
    QString keys_;
};

QWidget* shortcutRow(const DesktopShortcut& shortcut, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("ShortcutRow"));
    row->setAccessibleName(shortcut.keys + QStringLiteral(": ") + shortcut.label);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(14);
    layout->addWidget(new ShortcutKeyCap(shortcut.keys, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(text(shortcut.label, [](const QObject* c) { return weighted(AppTokens::body(c)); }, row));
    texts->addWidget(text(shortcut.description, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, row));
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace desktop_shortcuts_detail

namespace dsd = desktop_shortcuts_detail;

QStringList DesktopShortcutsDialog::sectionsOf(const QList<DesktopShortcut>& shortcuts) {
    QStringList sections;
    for (const DesktopShortcut& shortcut : shortcuts)
        if (!sections.contains(shortcut.section)) sections.append(shortcut.section);
    return sections;
}

DesktopShortcutsDialog::DesktopShortcutsDialog(QList<DesktopShortcut> shortcuts, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DesktopShortcutsDialog"));
    setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    setMaximumSize(dsd::kMaxWidth, dsd::kMaxHeight);
    // A tighter corner than the kit's dialogs: the help panel is a plain reference card.
    setProperty(kit_host::kDialogCornerRadiusProperty, 16.0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* icon = new KitIconView(QStringLiteral("keyboard"), 22, &AppTokens::accent, this);
    icon->setFixedSize(24, 24);
    head->addWidget(icon);
    head->addWidget(text(QStringLiteral("Keyboard shortcuts"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this), 1);
    auto* close = new DismissButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, &DesktopShortcutsDialog::closeRequested);
    head->addWidget(close);
    column->addLayout(head);
    column->addWidget(text(QStringLiteral("Speed up your sessions with these. The global keys work on every screen; the other blocks "
                                          "fire when their screen is active."),
                           [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));

    const PageScroll scroll = PageScroll::make(this, QMargins(0, 0, 8, 0), 18);
    scroll.area->setObjectName(QStringLiteral("ShortcutsScroll"));
    // The list is longer than the dialog on most windows: its bar says so.
    KitScrollBars::keepVisible(scroll.area);
    scroll_ = scroll.area;
    for (const QString& section : sectionsOf(shortcuts)) scroll.column->addWidget(sectionBlock(section, shortcuts));
    scroll.column->addStretch();
    column->addWidget(scroll.area, 1);
    // A turn of the wheel anywhere on the dialog moves the list. Qt hands a turn to the widget
    // under the pointer, and one that belongs to a scroll already under way (a touchpad's, a
    // smooth wheel's) stays there without going up to the list: each row passes it on here.
    for (QWidget* inside : scroll.body->findChildren<QWidget*>()) inside->installEventFilter(this);
    // The close button is the only control: it takes the focus so Enter and Escape both close.
    setFocusProxy(close);
    // A button takes the arrows for moving the focus: the list's keys are read before it.
    close->installEventFilter(this);
    // Whoever opened it, Close, Escape and Enter take it away (a dialog opened without being told
    // how to close would stay over the page for good).
    connect(this, &DesktopShortcutsDialog::closeRequested, this, [this] { kit_host::close(this); });
}

QWidget* DesktopShortcutsDialog::sectionBlock(const QString& section, const QList<DesktopShortcut>& shortcuts) {
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("ShortcutSection"));
    block->setAccessibleName(section);
    auto* col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* heading = text(section.toUpper(), [](const QObject* c) { return weighted(AppTokens::overline(c), 800).withColor(AppTokens::accent(c)); }, block);
    heading->setObjectName(QStringLiteral("ShortcutSectionHeading"));
    col->addWidget(heading);
    for (const DesktopShortcut& shortcut : shortcuts)
        if (shortcut.section == section) col->addWidget(dsd::shortcutRow(shortcut, block));
    return block;
}

QSize DesktopShortcutsDialog::sizeHint() const { return {dsd::kMaxWidth - 80, dsd::kMaxHeight - 40}; }

void DesktopShortcutsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit closeRequested();
        return;
    }
    if (scrollByKey(event->key())) return;
    QWidget::keyPressEvent(event);
}

bool DesktopShortcutsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && scrollByKey(static_cast<QKeyEvent*>(event)->key())) return true;
    if (event->type() == QEvent::Wheel && scrollByWheel(static_cast<QWheelEvent*>(event))) return true;
    return QWidget::eventFilter(watched, event);
}

void DesktopShortcutsDialog::wheelEvent(QWheelEvent* event) {
    if (!scrollByWheel(event)) QWidget::wheelEvent(event);
}

// The list's bar takes the turn as the list would; the turn ends here either way, so the page
// under the dialog never scrolls with it.
bool DesktopShortcutsDialog::scrollByWheel(QWheelEvent* event) {
    if (!scroll_) return false;
    QCoreApplication::sendEvent(scroll_->verticalScrollBar(), event);
    event->accept();
    return true;
}

// The arrows, Page Up/Down, Home and End move the list while the close button keeps the focus.
bool DesktopShortcutsDialog::scrollByKey(int key) {
    if (!scroll_) return false;
    QScrollBar* bar = scroll_->verticalScrollBar();
    switch (key) {
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    default: return false;
    }
}

QCoro::Task<void> showDesktopShortcutsOverlay(QWidget* context) {
    auto* dialog = new DesktopShortcutsDialog;
    auto shown = kit_host::showDialog(context, dialog, true);
    co_await std::move(shown);
}
