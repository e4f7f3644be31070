#include "app/widgets/kit_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"

KitTextField::KitTextField(const QString& hint, QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("KitTextField"));
    auto* row = new QHBoxLayout(this);
    const InputDecoration d = AppTokens::inputDecoration(this, hint);
    row->setContentsMargins(d.contentPadding);
    row->addWidget(edit_);
    edit_->setPlaceholderText(hint);
    edit_->setFrame(false);
    edit_->setFont(AppTokens::bodyLg(this).font);
    // The box is painted here; the line edit itself stays transparent.
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
}

QString KitTextField::text() const { return edit_->text(); }

void KitTextField::setFillSurface2(bool on) {
    surface2_ = on;
    update();
}

void KitTextField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    InputDecoration d = AppTokens::inputDecoration(this, edit_->placeholderText());
    if (surface2_) d.fill = AppTokens::surface2(this);
    DecorationPainter::paintInputFrame(p, rect(), d, edit_->hasFocus(), false);
}

bool KitTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}
