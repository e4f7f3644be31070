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
// over the page. Double-click (or Enter) on a day picks it at once. The calendar is drawn in the
// app's fonts and tokens: the month between two accent chevrons, the days in ink (weekends too),
// the picked day on an accent disc, days out of reach in the muted colour.
class APP_EXPORT DatePickerDialog : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QDate initial;
        QDate minimum;
        QDate maximum;
        // Drawn light with the accent whatever the app's theme (the date of birth's picker).
        bool light = false;
    };
    explicit DatePickerDialog(const Options& options, QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }

    // The picked date, or nothing when cancelled (or when `context` closed meanwhile).
    static QCoro::Task<std::optional<QDate>> pick(QWidget* context, Options options);
    // Opens the picker and hands the picked date to `onPicked` while `context` is still open
    // (nothing when cancelled). Returns at once.
    static void pickThen(QWidget* context, Options options, std::function<void(QDate)> onPicked);

protected:
    bool event(QEvent* event) override;

private:
    void styleCalendar();

    QCalendarWidget* calendar_;
    bool light_ = false;
};
