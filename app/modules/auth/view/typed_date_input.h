#pragma once
#include "app/core/app_export.h"
#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

// Lets the student type a date of birth into a date field instead of going through the calendar.
// When the typing ends (Enter, or focus leaving the field) a date written in the field's own
// format, or as day, month and year digits (with a slash, dash, dot or space between them, or
// none: 15081990), between 1 January 1900 and today is handed to
// `onTyped` (the form then shows it in its own format); anything else puts back the text the
// field held before, so the form never sends a half-typed date.
class APP_EXPORT TypedDateInput : public QObject {
    Q_OBJECT
public:
    TypedDateInput(QLineEdit* field, QString format, std::function<void(QDate)> onTyped);

    // The date `text` names in `format` (or as d/M/yyyy with any usual separator, or ddMMyyyy)
    // within the date-of-birth range; invalid otherwise.
    static QDate parse(const QString& text, const QString& format);
    // Whether the student has typed since the field last held a settled text.
    bool typing() const { return typing_; }
    // Reads what was typed: a date goes to `onTyped`, anything else is undone.
    void commit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    QString format_;
    std::function<void(QDate)> onTyped_;
    QString settled_;
    bool typing_ = false;
};
