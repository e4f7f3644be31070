#include "app/widgets/field_frame.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>

#include "app/helpers/decoration_painter.h"

FieldFrame::FieldFrame(QWidget* parent) : QWidget(parent) {}

namespace {
QString css(const QColor& c) { return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha()); }
}  // namespace

void FieldFrame::setEditor(QWidget* editor) {
    editor_ = editor;
    editor_->installEventFilter(this);
    setFocusProxy(editor_);
    applyEditorColours();
}

void FieldFrame::applyEditorColours() {
    if (!editor_) return;
    // The typed text in the theme's ink over the box's fill, the hint in the decoration's hint
    // colour, a selection in the soft accent: all from the tokens of the theme in force, never
    // from a palette the editor inherited (which may be another theme's, or the platform's).
    const QColor ink = AppTokens::ink(this);
    const QColor hint = decoration().hintStyle.color;
    const QColor selection = AppTokens::accentSoft(this);
    if (ink == inkShown_ && hint == hintShown_ && selection == selectionShown_) return;
    inkShown_ = ink;
    hintShown_ = hint;
    selectionShown_ = selection;
    // The box is painted here; the editor itself stays transparent.
    editor_->setStyleSheet(QStringLiteral("%1 { background: transparent; border: none; padding: 0; color: %2; "
                                          "selection-background-color: %3; selection-color: %2; }")
                               .arg(QString::fromLatin1(editor_->metaObject()->className()), css(ink), css(selection)));
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Text, ink);
    pal.setColor(QPalette::PlaceholderText, hint);
    editor_->setPalette(pal);
}

InputDecoration FieldFrame::decoration() const { return AppTokens::inputDecoration(this, hint_); }

// Sketch: the field box of the input decoration; the editor sits inside its padding.
void FieldFrame::paintEvent(QPaintEvent*) {
    // A theme switch repaints the field: the editor's colours follow it.
    applyEditorColours();
    QPainter p(this);
    DecorationPainter::paintInputFrame(p, rect(), decoration(), editor_ && editor_->hasFocus(), false);
}

bool FieldFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}
