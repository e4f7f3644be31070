/*
 * Builds a column of label, box and error line, and paints the box's outline itself instead of
 * leaving it to the line edit. The constructor makes the child widgets once; refreshStyle then
 * gives them fonts, colours and padding, and runs again on each style change. The outline depends
 * on focus and on the error text, so a change of either must end in update(), which leads to
 * paintEvent.
 */
#include "app/shell/decorated_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/decoration_painter.h"

namespace {

// Alpha is written as QColor holds it, 0 to 255: half-transparent black becomes "rgba(0,0,0,128)".
QString colourCss(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QLabel* iconLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(name, parent);
    l->setFixedWidth(22);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

DecoratedField::DecoratedField(const QString& hint, const QString& label, const QString& prefixIcon,
                               const QString& suffixIcon, QWidget* parent)
    : QWidget(parent), hint_(hint), label_(label), prefix_(prefixIcon), suffix_(suffixIcon) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!label_.isEmpty()) {
        // Only the shown text is upper case; `label_` keeps the caller's spelling for
        // decoration().
        labelWidget_ = new QLabel(label_.toUpper(), this);
        column->addWidget(labelWidget_);
    }
    box_ = new QWidget(this);
    box_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* row = new QHBoxLayout(box_);
    row->setSpacing(8);
    if (!prefix_.isEmpty()) row->addWidget(prefixWidget_ = iconLabel(prefix_, box_));
    edit_ = new QLineEdit(box_);
    edit_->setPlaceholderText(hint_);
    edit_->setFrame(false);
    // A focus change repaints the edit, not this parent that draws the outline, so the field has
    // to watch for it.
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1);
    if (!suffix_.isEmpty()) row->addWidget(suffixWidget_ = iconLabel(suffix_, box_));
    column->addWidget(box_);
    errorWidget_ = new QLabel(this);
    // A hidden widget takes no room in the layout, so the field grows only while there is an
    // error.
    errorWidget_->hide();
    column->addWidget(errorWidget_);
    // Focus given to the field lands in the edit, which is why paintEvent asks the edit for it.
    setFocusProxy(edit_);
    // Must come last: refreshStyle uses the box, the edit and the error label without a null
    // check.
    refreshStyle();
}

QString DecoratedField::text() const { return edit_->text(); }
void DecoratedField::setText(const QString& text) { edit_->setText(text); }

void DecoratedField::setError(const QString& message) {
    error_ = message;
    errorWidget_->setText(message);
    errorWidget_->setVisible(!message.isEmpty());
    update();
}

InputDecoration DecoratedField::decoration() const { return AppTokens::inputDecoration(this, hint_, label_, prefix_, suffix_); }

void DecoratedField::refreshStyle() {
    const InputDecoration d = decoration();
    const QMargins pad = d.contentPadding;
    // The padding sits inside the box, so the outline drawn at its edge stays clear of the icons
    // and text.
    box_->layout()->setContentsMargins(pad);
    const TextStyle text = AppTokens::bodyLg(this);
    edit_->setFont(text.font);
    // The field draws its own box; the inner edit is bare. The hint colour comes from the palette.
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: %1; "
                                        "selection-background-color: %2; }")
                             .arg(colourCss(AppTokens::ink(this)), colourCss(AppTokens::accentSoft(this))));
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::PlaceholderText, d.hintStyle.color);
    edit_->setPalette(pal);
    if (labelWidget_ && d.labelStyle) {
        labelWidget_->setFont(d.labelStyle->font);
        labelWidget_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colourCss(d.labelStyle->color)));
    }
    const TextStyle caption = AppTokens::caption(this);
    errorWidget_->setFont(caption.font);
    errorWidget_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colourCss(AppTokens::danger(this))));
    QFont icons(AppFonts::iconFamily());
    icons.setPixelSize(20);
    // Either icon is null when its name was empty at construction.
    for (QLabel* icon : {prefixWidget_, suffixWidget_}) {
        if (!icon) continue;
        icon->setFont(icons);
        icon->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colourCss(AppTokens::muted(this))));
    }
    update();
}

// The box is a direct child, so its geometry is already in the coordinates paintEvent draws in.
QRect DecoratedField::boxRect() const { return box_->geometry(); }

void DecoratedField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DecorationPainter::paintInputFrame(p, boxRect(), decoration(), edit_->hasFocus(), hasError());
}

bool DecoratedField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}

void DecoratedField::changeEvent(QEvent* event) {
    // refreshStyle sets style sheets on the children only. A sheet set on the field itself would
    // send another StyleChange here and start the refresh again.
    if (event->type() == QEvent::StyleChange) refreshStyle();
    QWidget::changeEvent(event);
}
