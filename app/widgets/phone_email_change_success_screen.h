#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/widgets/contact_change_flow.h"

namespace sheet_parts { class CtaButton; }

// The page after the server accepted the change: a success badge, the message, a line that the
// new contact signs in from now on, and "Ok", which reloads the user's details and closes.
class APP_EXPORT PhoneEmailChangeSuccessScreen : public QWidget {
    Q_OBJECT
public:
    PhoneEmailChangeSuccessScreen(QString message, contact_change::ContactChangeActions actions, QWidget* parent = nullptr);
    QString message() const { return message_; }
    sheet_parts::CtaButton* okButton() const { return ok_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString message_;
    contact_change::ContactChangeActions actions_;
    sheet_parts::CtaButton* ok_;
};
