/*
 * Builds a fixed-width card with a badge and title on top, a scrolling body in the middle and a
 * right-aligned row of actions below. Callers fill it through addBodyText and addAction, and the
 * static releaseNotes builds a block of notes for them to place. The body's height is worked out
 * from its content by fitBody on show and on resize, not when a line is added. The order of
 * addAction calls matters: the last one added is the main action.
 */
#include "app/widgets/update_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"

using namespace sheet_parts;

namespace update_dialog_detail {
constexpr int kWidth = 440;
constexpr int kBodyMaxHeight = 360;
}  // namespace update_dialog_detail

UpdateDialog::UpdateDialog(QString icon, ColorRole iconColor, QString title, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
    setObjectName(QStringLiteral("UpdateDialog"));
    setAccessibleName(title_);
    setFixedWidth(update_dialog_detail::kWidth);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new IconBadge(std::move(icon), std::move(iconColor), &AppTokens::surface2, 40, 24, 12, this));
    auto* heading = text(title_, [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this);
    heading->setObjectName(QStringLiteral("UpdateDialogTitle"));
    header->addWidget(heading, 1);
    col->addLayout(header);

    // Long release notes scroll inside the card instead of pushing the actions off screen.
    const PageScroll scroll = PageScroll::make(this, QMargins(0, 0, 0, 0), 12);
    // The scroll area takes no focus itself, so Tab doesn't stop on it on the way to the actions.
    scroll.area->setFocusPolicy(Qt::NoFocus);
    scroll_ = scroll.area;
    body_ = scroll.column;
    col->addWidget(scroll.area, 1);

    actionsRow_ = new QHBoxLayout;
    actionsRow_->setSpacing(12);
    actionsRow_->addStretch();
    col->addLayout(actionsRow_);
}

// Gives the scroll area the height of its content, up to the maximum: content 200 high gets 200,
// content 500 high gets 360 and scrolls.
void UpdateDialog::fitBody() {
    QWidget* content = scroll_->widget();
    // Before the card is shown the area still has Qt's default width (100 px), at which the
    // text would wrap into a column far taller than it will be.
    const int width = scroll_->isVisible() ? scroll_->width() : update_dialog_detail::kWidth - 16;
    // Wrapped text has no single height, so it is asked for the height at the real width. Before
    // showing, that width is 440 less the two 8 px side margins, 424.
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    scroll_->setFixedHeight(std::min(height, update_dialog_detail::kBodyMaxHeight));
}

void UpdateDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitBody();
}

void UpdateDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitBody();
}

void UpdateDialog::addBodyText(const QString& value, KitText::StyleFor style, const QString& objectName) {
    auto* line = text(value, std::move(style), this);
    if (!objectName.isEmpty()) line->setObjectName(objectName);
    body_->addWidget(line);
}

// Appends a button to the right end of the row and chains it after the previous one in the Tab
// order. Each call moves the focus proxy to the new button, so the main action has to be added
// last.
CtaButton* UpdateDialog::addAction(CtaButton::Kind kind, const QString& label, const QString& icon, std::function<void()> onTap,
                                   const QString& objectName) {
    auto* button = new CtaButton(kind, label, icon, std::move(onTap), 44, this);
    button->setObjectName(objectName);
    if (!actions_.isEmpty()) setTabOrder(actions_.last(), button);
    actions_.append(button);
    actionsRow_->addWidget(button);
    // The main action takes the focus when the dialog opens, so Enter and Space run it.
    setFocusProxy(button);
    return button;
}

// Gets Enter when the focused child has not used it, and clicks the last action, the same one the
// focus proxy points at. With no actions the key goes on to the base class.
void UpdateDialog::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !actions_.isEmpty()) {
        actions_.last()->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The row is created without a parent, so it belongs to the caller until a layout takes it in, as
// releaseNotes does.
QWidget* UpdateDialog::bulletLine(const QString& value) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("ReleaseNoteBullet"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* mark = text(QStringLiteral("•  "), [](const QObject* c) { return weighted(AppTokens::caption(c), 800); }, row,
                      Qt::AlignLeft | Qt::AlignTop);
    mark->setSingleLine();
    layout->addWidget(mark, 0, Qt::AlignTop);
    // The text takes all the width left beside the mark, so its wrapped lines stay clear of the
    // bullet, which is held at the top by its alignment.
    layout->addWidget(text(value, [](const QObject* c) { return AppTokens::caption(c); }, row), 1);
    return row;
}

// Shows the notes first and then one row per bullet. The block has no parent, so the caller has to
// place it in a layout or own it.
QWidget* UpdateDialog::releaseNotes(const QString& latestVersion, const QString& notes, const QStringList& bullets) {
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("ReleaseNotes"));
    auto* col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    const auto bodyStyle = [](const QObject* c) { return AppTokens::body(c); };
    // Only when both are empty does the version stand in for them: "2.1" gives "Version 2.1 is
    // available."
    if (bullets.isEmpty() && notes.isEmpty()) {
        col->addWidget(text(QStringLiteral("Version ") + latestVersion + QStringLiteral(" is available."), bodyStyle, block));
        return block;
    }
    if (!notes.isEmpty()) col->addWidget(text(notes, bodyStyle, block));
    for (const QString& bullet : bullets) col->addWidget(bulletLine(bullet));
    return block;
}
