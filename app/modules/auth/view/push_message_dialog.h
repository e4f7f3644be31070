#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/services/notifications/push_messaging.h"

namespace sheet_parts { class CtaButton; }

// A push message shown as a dialog over a sign-in screen: the title in capitals, the picture
// when there is one, the text and an "Ok" that closes it.
class APP_EXPORT PushMessageDialog : public QWidget {
    Q_OBJECT
public:
    // How the screens differ: the code screen for a phone crops the picture and colours the
    // title; the others fit the picture to the width and keep the title within half the window.
    struct Look {
        bool accentTitle = false;
        bool cropImage = false;
        int okHeight = 54;
    };

    PushMessageDialog(const PushNotification& notification, Look look, int windowWidth, QWidget* parent = nullptr);

    QString title() const { return title_; }
    bool hasImage() const { return hasImage_; }
    sheet_parts::CtaButton* okButton() const { return ok_; }

private:
    QString title_;
    bool hasImage_ = false;
    sheet_parts::CtaButton* ok_;
};

// Shows the push messages that arrive while a sign-in screen is open. It subscribes when the
// screen is first shown and ends with the screen, so a message that comes after the screen has
// gone shows nothing.
class APP_EXPORT PushMessageListener : public QObject {
    Q_OBJECT
public:
    struct Options {
        PushMessageDialog::Look look;
        // The code screen for a phone leaves out what the student switched off.
        bool filterByPreferences = false;
        // The sign-in screen writes each step of the messaging to the developer log.
        bool logMessages = false;
    };

    PushMessageListener(QWidget* screen, Options options);

    // Shows one message as this screen does (a message without a notification shows nothing).
    QCoro::Task<void> handle(PushMessage message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void subscribe();

    QPointer<QWidget> screen_;
    Options options_;
    bool subscribed_ = false;
};
