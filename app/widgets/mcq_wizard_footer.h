#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

namespace sheet_parts { class CtaButton; }

// The bottom bar of the custom-test builder: a one-line summary of the choices so far and the
// button that moves on ("Continue", "Preview", "Save & start"), faded and deaf while disabled.
class APP_EXPORT McqWizardFooter : public QWidget {
    Q_OBJECT
public:
    McqWizardFooter(QString summary, QString label, bool enabled, std::function<void()> onPressed,
                    QWidget* parent = nullptr);

    sheet_parts::CtaButton* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    sheet_parts::CtaButton* button_;
};
