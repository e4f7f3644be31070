#include "app/widgets/otp_autofill_field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVariantAnimation>
#include <QtMath>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/services/platform/otp_autofill_service.h"
#include "app/widgets/otp_cell.h"

namespace {

constexpr int kCellW = 46;
constexpr int kCellH = 56;
constexpr int kGap = 5;

QString digitsOf(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

}  // namespace

OtpAutofillField::OtpAutofillField(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), row_(new QWidget(this)), service_(new OtpAutofillService(this)),
      shake_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("OtpAutofillField"));
    // The row is the autofill group; the first cell carries the one-time-code hint.
    row_->setObjectName(QStringLiteral("AutofillGroup"));
    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int n = std::max(1, options_.length);
    const bool* error = &options_.hasError;
    for (int i = 0; i < n; ++i) {
        auto look = [error](const OtpCell* cell) {
            const bool filled = !cell->text().isEmpty();
            const bool focused = cell->hasFocus();
            OtpCell::Look l;
            l.fill = filled ? AppTokens::surface(cell) : AppTokens::surface2(cell);
            if (*error) {
                l.outline = AppTokens::danger(cell);
                l.outlineWidth = focused ? 1.6 : 1.4;
            } else if (focused) {
                l.outline = AppTokens::accent(cell);
                l.outlineWidth = 1.6;
            } else {
                l.outline = filled ? AppTokens::accent(cell) : AppTokens::border(cell);
                l.outlineWidth = filled ? 1.4 : 1.0;
            }
            l.digit = *error ? AppTokens::danger(cell) : AppTokens::ink(cell);
            l.caret = AppTokens::accent(cell);
            TextStyle s = AppTokens::titleMd(cell);
            s.font.setPixelSize(qRound(20 * s.font.pixelSize() / 18.0));
            l.font = s.font;
            return l;
        };
        auto* cell = new OtpCell(i, look, row_);
        cell->setFixedSize(kCellW, kCellH);
        if (i == 0) cell->setProperty("autofillHints", QStringLiteral("oneTimeCode"));
        connect(cell, &QLineEdit::textEdited, this, [this, i](const QString& t) { onCellChanged(i, t); });
        connect(cell, &OtpCell::pasted, this, &OtpAutofillField::distribute);
        // Enter in any cell sends the code, as the button beside the cells would.
        connect(cell, &QLineEdit::returnPressed, this, [this] {
            if (options_.onSubmit) options_.onSubmit(currentCode());
        });
        if (!cells_.isEmpty()) setTabOrder(cells_.last(), cell);
        cells_ << cell;
        layout->addSpacing(kGap);
        layout->addWidget(cell);
        layout->addSpacing(kGap);
    }
    row_->setFixedSize(row_->sizeHint());
    setMinimumSize(row_->size());

    shake_->setStartValue(0.0);
    shake_->setEndValue(1.0);
    shake_->setDuration(kShakeMs);
    connect(shake_, &QVariantAnimation::valueChanged, this, [this] { placeRow(); });
    connect(shake_, &QVariantAnimation::finished, this, &OtpAutofillField::finishShake);

    connect(service_, &OtpAutofillService::codes, this, &OtpAutofillField::distribute);
    startTask("OtpAutofillService.start", service_->start());
}

OtpAutofillField::~OtpAutofillField() {
    startTask("OtpAutofillService.stop", service_->stop());
}

QString OtpAutofillField::currentCode() const {
    QString v;
    for (const OtpCell* c : cells_) v += c->text();
    return v;
}

int OtpAutofillField::focusedIndex() const {
    for (int i = 0; i < cells_.size(); ++i)
        if (cells_[i]->hasFocus()) return i;
    return -1;
}

double OtpAutofillField::shakeOffset(double v) { return 8.0 * (1.0 - v) * std::sin(8.0 * M_PI * v); }

void OtpAutofillField::setErrorState(int errorCount, bool hasError) {
    const bool shake = errorCount != options_.errorCount;
    options_.errorCount = errorCount;
    options_.hasError = hasError;
    update();
    for (OtpCell* c : cells_) c->update();
    if (shake) {
        shake_->stop();
        shake_->start();
    }
}

void OtpAutofillField::focusCell(int index) {
    if (OtpCell* c = cell(index)) c->setFocus(Qt::OtherFocusReason);
}

void OtpAutofillField::onCellChanged(int index, const QString& text) {
    const int last = length() - 1;
    if (text.size() >= 2) {
        distribute(text);
        return;
    }
    if (text.size() == 1 && index < last) focusCell(index + 1);
    if (text.isEmpty() && index > 0) focusCell(index - 1);  // clearing a cell steps back
    const QString code = currentCode();
    if (options_.onChanged) options_.onChanged(code);
    if (code.size() == length() && !code.contains(QLatin1Char(' '))) {
        if (options_.onCompleted) options_.onCompleted(code);
        if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
    }
    update();
}

void OtpAutofillField::distribute(const QString& text) {
    const QString digits = digitsOf(text);
    if (digits.isEmpty()) return;
    for (int k = 0; k < length(); ++k) cells_[k]->setDigit(k < digits.size() ? digits.mid(k, 1) : QString());
    focusCell(std::min(int(digits.size()), length() - 1));
    if (options_.onChanged) options_.onChanged(currentCode());
    if (digits.size() >= length() && options_.onCompleted) options_.onCompleted(currentCode());
    update();
}

void OtpAutofillField::finishShake() {
    for (OtpCell* c : cells_) c->setDigit(QString());
    focusCell(0);
    placeRow();
    if (options_.onChanged) options_.onChanged(QString());
    update();
}

void OtpAutofillField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeRow();
}

void OtpAutofillField::placeRow() {
    const double v = shake_->state() == QAbstractAnimation::Running ? shake_->currentValue().toDouble() : 0.0;
    const int x = (width() - row_->width()) / 2 + qRound(shakeOffset(v));
    row_->move(x, (height() - row_->height()) / 2);
}
