#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// The top bar of the custom-test builder: back button and title, the badge "Step N of 6" and
// the step's subtitle, and six progress bars of which the first `step` are filled.
class APP_EXPORT McqWizardHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSteps = 6;
    static constexpr int kPreferredHeight = 116;

    McqWizardHeader(QString title, int step, QString subtitle, QWidget* parent = nullptr);

    int step() const { return step_; }
    QString badgeText() const;
    // How many bars are in the accent colour.
    int filledBars() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int step_;
};
