#include "app/widgets/field_frame.h"

#include <QEvent>
#include <QPainter>

#include "app/helpers/decoration_painter.h"

FieldFrame::FieldFrame(QWidget* parent) : QWidget(parent) {}

void FieldFrame::setEditor(QWidget* editor) {
    editor_ = editor;
    // The box is painted here; the editor itself stays transparent.
    editor_->setStyleSheet(QStringLiteral("%1 { background: transparent; border: none; padding: 0; }")
                               .arg(QString::fromLatin1(editor_->metaObject()->className())));
    editor_->installEventFilter(this);
    setFocusProxy(editor_);
}

InputDecoration FieldFrame::decoration() const { return AppTokens::inputDecoration(this, hint_); }

// Sketch: the field box of the input decoration; the editor sits inside its padding.
void FieldFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DecorationPainter::paintInputFrame(p, rect(), decoration(), editor_ && editor_->hasFocus(), false);
}

bool FieldFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}
