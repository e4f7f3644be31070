#pragma once
#include "app/core/app_export.h"
#include <QWidget>

namespace sheet_parts { class CtaButton; }

// The one-time notice when a session could not be saved for lack of disk space: a warning icon
// in the danger colour beside "Phone storage full", the explanation, and "Got it".
class APP_EXPORT StorageFullNotice : public QWidget {
    Q_OBJECT
public:
    explicit StorageFullNotice(QWidget* parent = nullptr);
    // Shows the notice over `context`; false when there is no window to show it in.
    static bool present(QObject* context);
    sheet_parts::CtaButton* gotItButton() const { return gotIt_; }

private:
    sheet_parts::CtaButton* gotIt_;
};
