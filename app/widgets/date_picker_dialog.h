#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCalendarWidget;

// The kit's date picker: a titled calendar between two bounds with Cancel / OK, shown as a dialog
// over the page. Double-click (or Enter) on a day picks it at once.
class APP_EXPORT DatePickerDialog : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QDate initial;
        QDate minimum;
        QDate maximum;
    };
    explicit DatePickerDialog(const Options& options, QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }

    // The picked date, or nothing when cancelled (or when `context` closed meanwhile).
    static QCoro::Task<std::optional<QDate>> pick(QWidget* context, Options options);
    // Opens the picker and hands the picked date to `onPicked` while `context` is still open
    // (nothing when cancelled). Returns at once.
    static void pickThen(QWidget* context, Options options, std::function<void(QDate)> onPicked);

private:
    QCalendarWidget* calendar_;
};
