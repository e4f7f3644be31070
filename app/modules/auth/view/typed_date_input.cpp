#include "app/modules/auth/view/typed_date_input.h"

#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

#include "app/helpers/clock.h"

TypedDateInput::TypedDateInput(QLineEdit* field, QString format, std::function<void(QDate)> onTyped)
    : QObject(field), field_(field), format_(std::move(format)), onTyped_(std::move(onTyped)), settled_(field->text()) {
    // A text set by the form (a pick, a stored profile) is the one to fall back on.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!typing_) settled_ = text;
    });
    connect(field_, &QLineEdit::textEdited, this, [this] { typing_ = true; });
    field_->installEventFilter(this);
}

QDate TypedDateInput::parse(const QString& text, const QString& format) {
    const QString t = text.simplified();
    const QLocale english(QLocale::English);
    QDate date = english.toDate(t, format);
    // The long form's month name may be typed in any case, with or without the spaces around the dashes.
    if (!date.isValid()) date = english.toDate(QString(t).replace(QStringLiteral(" - "), QStringLiteral("-")), QString(format).remove(QLatin1Char(' ')));
    // Plain digits, as typed on a number pad (15081990), and the other usual separators
    // (15-08-1990, 15.8.1990, 15 8 1990) name a day, a month and a year in that order.
    QString slashed = t;
    slashed.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char(' '), QLatin1Char('/'));
    if (!date.isValid()) date = english.toDate(slashed, QStringLiteral("d/M/yyyy"));
    if (!date.isValid() && t.size() == 8 && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }))
        date = english.toDate(t, QStringLiteral("ddMMyyyy"));
    if (!date.isValid() || date < QDate(1900, 1, 1) || date > Clock::now().date()) return {};
    return date;
}

void TypedDateInput::commit() {
    if (!typing_) return;
    const QDate date = parse(field_->text(), format_);
    if (!date.isValid()) {
        field_->setText(settled_);
        typing_ = false;
        return;
    }
    typing_ = false;
    const QString before = field_->text();
    if (onTyped_) onTyped_(date);
    // The form shows the date in its own format; a date it already held keeps its text.
    if (field_->text() == before) field_->setText(QLocale(QLocale::English).toString(date, format_));
    settled_ = field_->text();
}

bool TypedDateInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::FocusOut) commit();
    return QObject::eventFilter(watched, event);
}
