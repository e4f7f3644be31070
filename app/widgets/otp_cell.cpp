#include "app/widgets/otp_cell.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>

OtpCell::OtpCell(int index, LookFor look, QWidget* parent) : QLineEdit(parent), index_(index), look_(std::move(look)) {
    setObjectName(QStringLiteral("OtpCell%1").arg(index));
    // A screen reader announces which box of the code has the focus.
    setAccessibleName(QStringLiteral("Code digit %1").arg(index + 1));
    setMaxLength(1);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), this));
    setAlignment(Qt::AlignCenter);
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrame(false);
}

void OtpCell::setDigit(const QString& text) {
    setText(text);
    deselect();
    setCursorPosition(text.size());
}

// Sketch: one rounded box (radius 12) in the look's fill and outline, the digit centred in it,
// and a thin accent caret after the digit while the cell has the focus.
void OtpCell::paintEvent(QPaintEvent*) {
    const Look l = look_(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double inset = l.outlineWidth / 2;
    p.setPen(QPen(l.outline, l.outlineWidth));
    p.setBrush(l.fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 12, 12);
    p.setFont(l.font);
    p.setPen(l.digit);
    const QFontMetricsF fm(l.font);
    // A hidden entry (a PIN) shows a dot for its digit.
    const QString digit = echoMode() == QLineEdit::Normal ? text() : QString(text().size(), QChar(0x2022));
    p.drawText(QRectF(rect()), Qt::AlignCenter, digit);
    if (hasFocus()) {
        const double textW = fm.horizontalAdvance(digit);
        const double x = width() / 2.0 + textW / 2.0 + (digit.isEmpty() ? 0 : 2);
        const double capH = fm.capHeight() * 1.4;
        p.setPen(QPen(l.caret, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, height() / 2.0 - capH / 2), QPointF(x, height() / 2.0 + capH / 2));
    }
}

void OtpCell::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && !event->isAutoRepeat()) emit backspaceDown();
    QLineEdit::keyPressEvent(event);
}

void OtpCell::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The standard paste action would keep only the first digit; ours spreads the code.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &OtpCell::pasteFromClipboard);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void OtpCell::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    update();
}

void OtpCell::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
}

void OtpCell::pasteFromClipboard() {
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty()) emit pasted(text);
}
