#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>

#include "app/helpers/theme_manager.h"

// The older two-button theme panel the home screen shows once on a dark system: "Light Theme"
// and "Dark Theme" each set that mode and close the dialog; "Dark Theme" also records
// "first_Time" = false.
class APP_EXPORT ThemeComponent : public QWidget {
    Q_OBJECT
public:
    explicit ThemeComponent(QWidget* parent = nullptr);
    QCoro::Task<void> choose(ThemeMode mode);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
