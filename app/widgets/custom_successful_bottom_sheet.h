#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>

namespace sheet_parts { class CtaButton; }

// "Mobile number updated successfully": a success badge, the two-line headline, a line that the
// details were saved and "Okay", which closes the sheet.
class APP_EXPORT CustomSuccessfulBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit CustomSuccessfulBottomSheet(QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context);

    sheet_parts::CtaButton* okayButton() const { return okay_; }

private:
    sheet_parts::CtaButton* okay_;
};
