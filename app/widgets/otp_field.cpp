/*
 * Runs a row of one-digit cells as a single code entry. Signals from a cell arrive with its index:
 * edits and the digits of a paste go through handleChange, which moves the focus or spreads the
 * text and then has report call the caller's callbacks. Backspace takes its own path through
 * handleBackspace. The cells themselves hold the code, and value() joins their texts anew on each
 * call, so there is no second copy to keep in step.
 */
#include "app/widgets/otp_field.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/otp_cell.h"

namespace {

OtpCell::Look otpCellLook(const OtpCell* cell) {
    const bool filled = !cell->text().isEmpty();
    OtpCell::Look l;
    l.fill = filled ? AppTokens::accentSoft(cell) : AppTokens::surface(cell);
    l.outline = filled || cell->hasFocus() ? AppTokens::accent(cell) : AppTokens::border(cell);
    l.outlineWidth = cell->hasFocus() ? 2 : 1.2;
    l.digit = AppTokens::ink(cell);
    l.caret = AppTokens::accent(cell);
    TextStyle s = AppTokens::base(cell, 700, 24);
    l.font = s.font;
    return l;
}

}  // namespace

OtpField::OtpField(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("OtpField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch();
    // A length of 0 or less still builds one cell, so length() - 1 is a valid index in
    // handleChange. length() counts the cells built and can differ from options_.length.
    const int n = std::max(1, options_.length);
    for (int i = 0; i < n; ++i) {
        auto* cell = new OtpCell(i, &otpCellLook, this);
        cell->setFixedSize(int(options_.cellWidth), int(options_.cellHeight));
        connect(cell, &QLineEdit::textEdited, this, [this, i](const QString& t) { handleChange(i, t); });
        connect(cell, &OtpCell::pasted, this, [this, i](const QString& t) {
            QString digits;
            // isDigit also accepts digits of other scripts, so the bound of 128 leaves 0 to 9:
            // "12-34" becomes "1234". A paste without digits changes and reports nothing.
            for (const QChar c : t) if (c.isDigit() && c.unicode() < 128) digits += c;
            if (!digits.isEmpty()) handleChange(i, digits);
        });
        connect(cell, &OtpCell::backspaceDown, this, [this, i] { handleBackspace(i); });
        // Enter in any cell sends the code, as the button beside the cells would.
        connect(cell, &QLineEdit::returnPressed, this, [this] {
            if (options_.onSubmit) options_.onSubmit(value());
        });
        if (!cells_.isEmpty()) setTabOrder(cells_.last(), cell);
        cells_ << cell;
        row->addWidget(cell);
    }
    row->addStretch();
}

QString OtpField::value() const {
    QString v;
    for (const OtpCell* c : cells_) v += c->text();
    return v;
}

int OtpField::focusedIndex() const {
    for (int i = 0; i < cells_.size(); ++i)
        if (cells_[i]->hasFocus()) return i;
    return -1;
}

void OtpField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!options_.autoFocus || autoFocusDone_) return;
    // Set before the timer runs, so hiding and showing the field again does not pull the focus
    // back to the first cell.
    autoFocusDone_ = true;
    // After the first frame, and only while the field is still on screen.
    QPointer<OtpField> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible()) self->focusCell(0);
    });
}

void OtpField::focusCell(int index) {
    if (OtpCell* c = cell(index)) c->setFocus(Qt::OtherFocusReason);
}

void OtpField::handleChange(int index, const QString& text) {
    const int last = length() - 1;
    if (text.size() == 1) {
        if (index < last) focusCell(index + 1);
        else cells_[last]->clearFocus();
    } else if (text.size() >= 2) {
        // A whole code arrived in one cell: spread it from here on, dropping what falls behind
        // the last cell.
        for (int k = 0; k < text.size() && index + k <= last; ++k) cells_[index + k]->setDigit(text.mid(k, 1));
        // With four cells, "123" in cell 0 ends at 2 and focuses cell 3; "789" in cell 2 would end
        // at 4, is held to 3, and the 9 is dropped.
        const int end = std::clamp(index + int(text.size()) - 1, 0, last);
        if (end < last) {
            focusCell(end + 1);
        } else {
            // The code reached the last cell: no cell keeps the focus, whichever received it.
            const int focused = focusedIndex();
            if (focused >= 0) cells_[focused]->clearFocus();
        }
    }
    update();
    // Empty text skips both branches above but is still reported, so the caller hears of a cleared
    // cell.
    report();
}

void OtpField::handleBackspace(int index) {
    if (index < 1 || !cells_[index]->text().isEmpty()) return;  // a held digit is the cell's own business
    focusCell(index - 1);
    cells_[index - 1]->setDigit(QString());
    update();
    // The cell at index is empty here, so the code cannot be complete and onChanged is called
    // without report's completion check.
    if (options_.onChanged) options_.onChanged(value());
}

void OtpField::report() {
    const QString v = value();
    if (options_.onChanged) options_.onChanged(v);
    // Runs after onChanged, and again for each later edit that leaves every cell filled.
    if (v.size() == length() && options_.onCompleted) options_.onCompleted(v);
}
