#pragma once
#include "app/core/app_export.h"
#include <QWidget>

namespace sheet_parts { class CtaButton; }

// "Active sessions on two devices": shown instead of the handoff banner when this device has
// its own unfinished MCQ attempt. Closes with "keep" or "switch" (nothing when dismissed by a
// click outside).
class APP_EXPORT HandoffConflictDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kKeep = "keep";
    static constexpr const char* kSwitch = "switch";

    HandoffConflictDialog(QString localExamName, QString deviceName, QString preview, QWidget* parent = nullptr);

    sheet_parts::CtaButton* keepButton() const { return keep_; }
    sheet_parts::CtaButton* switchButton() const { return switch_; }

private:
    QWidget* row(const QString& icon, const QString& label, const QString& value);

    sheet_parts::CtaButton* keep_;
    sheet_parts::CtaButton* switch_;
};

// What the device whose session another device took over shows: "Continued on <device>",
// closed only with "OK".
class APP_EXPORT HandoffTakenDialog : public QWidget {
    Q_OBJECT
public:
    HandoffTakenDialog(QString targetName, QString targetType, QWidget* parent = nullptr);
    sheet_parts::CtaButton* okButton() const { return ok_; }

private:
    sheet_parts::CtaButton* ok_;
};
