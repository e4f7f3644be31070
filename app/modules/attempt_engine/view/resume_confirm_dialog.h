#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/widgets/kit_color.h"

namespace sheet_parts { class CtaButton; }

// The confirmation dialogs around paused sessions, at most 360 wide on the surface colour:
//   stacked  the icon on a tile tinted with the accent, the centred title and message, then a
//            full-width confirming button in the danger colour and a "Keep" text button under it
//            (the paused exam banner);
//   inline   the icon tile beside the title, the message, and at the bottom right a "Cancel"
//            text button in the accent colour and a "Discard" button in the danger colour (the
//            paused sessions sheet and the resume prompt).
// The answer is true for the confirming button, false for the other, none when dismissed.
class APP_EXPORT ResumeConfirmDialog : public QWidget {
    Q_OBJECT
public:
    enum class Layout { stacked, inline_ };
    struct Content {
        Layout layout = Layout::stacked;
        QString icon;
        ColorRole accent;
        QString title;
        QString message;
        QString confirmLabel;
        QString cancelLabel;
        // The confirming button in the danger colour (a destructive choice), else the primary one.
        bool destructive = true;
    };

    const Content& content() const { return content_; }
    explicit ResumeConfirmDialog(Content content, QWidget* parent = nullptr);
    static QCoro::Task<std::optional<bool>> ask(QWidget* context, Content content);

    sheet_parts::CtaButton* confirmButton() const { return confirm_; }
    sheet_parts::CtaButton* cancelButton() const { return cancel_; }

private:
    Content content_;
    sheet_parts::CtaButton* confirm_;
    sheet_parts::CtaButton* cancel_;
};
