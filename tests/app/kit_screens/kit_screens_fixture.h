#pragma once
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/services/sync/queue_sender.h"
#include "engine/messenger.h"
#include "tests/support/temp_app_dirs.h"

class Navigator;

namespace kit_screens_testing {

// A clean app for one test: temporary app-support folder and preferences, a fresh app
// database, a messenger with no plug-ins, and the kit's sheets, dialogs and pages wired to the
// shell. The offline queue answers through `sender`.
class ScreensWorld {
public:
    ScreensWorld();
    ~ScreensWorld();
    QString appSupport() const { return dirs_.appSupport(); }
    engine::Messenger& messenger() { return messenger_; }

private:
    testing_support::TempAppDirs dirs_;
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
// light or dark.
class ScreenHost : public QWidget {
public:
    explicit ScreenHost(bool dark = false);
    void showPage(QWidget* page);
    Navigator* navigator() const { return nav_; }

private:
    Navigator* nav_;
};

// Saves `widget` as <build>/screenshots/<name>.png.
bool saveShot(QWidget* widget, const QString& name);
// Lets animations and queued work run for `ms`.
void settle(int ms = 350);
// Loads the app's fonts once.
void loadFonts();

}  // namespace kit_screens_testing
