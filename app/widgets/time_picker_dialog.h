#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QTime>
#include <QWidget>
#include <functional>
#include <optional>

class QSpinBox;

// The kit's time picker: a titled hour (0-23) and minute pair with Cancel / OK, shown as a dialog
// over the page. Enter in either box picks the time shown.
class APP_EXPORT TimePickerDialog : public QWidget {
    Q_OBJECT
public:
    TimePickerDialog(const QString& title, QTime initial, QWidget* parent = nullptr);
    QTime time() const;
    void setTime(QTime time);

    // The picked time (seconds zero), or nothing when cancelled (or when `context` closed).
    static QCoro::Task<std::optional<QTime>> pick(QWidget* context, QString title, QTime initial);
    // Opens the picker and hands the picked time to `onPicked` while `context` is still open.
    static void pickThen(QWidget* context, QString title, QTime initial, std::function<void(QTime)> onPicked);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSpinBox* hour_;
    QSpinBox* minute_;
};
