#pragma once
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/services/sync/queue_sender.h"
#include "engine/messenger.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/temp_storage.h"

class Navigator;

namespace kit_screens_testing {

// A clean app for one test: temporary app-support folder and preferences, a fresh app
// database and a messenger with no plug-ins. The offline queue answers through `sender`.
class ScreensWorld {
public:
    ScreensWorld();
    ~ScreensWorld();
    QString appSupport() const { return dirs_.appSupport(); }
    engine::Messenger& messenger() { return messenger_; }

private:
    testing_support::TempStorage dirs_;
    engine::Messenger messenger_;
};

// Answers every replayed request with `status`.
class StatusSender : public QueueSender {
public:
    int status = 200;
    int sent = 0;
    QCoro::Task<HttpReply> send(HttpRequest request) override;
};

// A window in which screens are shown: a navigator with the screen as its first page, drawn
// light or dark; the kit's sheets, dialogs and pages in it go through the shell, as in the app.
class ScreenHost : public QWidget {
public:
    explicit ScreenHost(bool dark = false);
    void showPage(QWidget* page);
    Navigator* navigator() const { return nav_; }

private:
    testing_support::ShellKitScope shell_;
    Navigator* nav_;
};

// Saves `widget` as <build>/screenshots/<name>.png.
bool saveShot(QWidget* widget, const QString& name);
// Lets animations and queued work run for `ms`.
void settle(int ms = 350);
// Loads the app's fonts once.
void loadFonts();

}  // namespace kit_screens_testing
