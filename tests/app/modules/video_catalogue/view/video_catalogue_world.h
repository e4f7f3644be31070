#pragma once
#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

#include "tests/support/sandbox_process.h"
#include "tests/support/temp_app_dirs.h"

class AppScope;
class Navigator;
class VideoCategoryStore;
class VideoCatalogueHooks;
namespace engine {
class Messenger;
}

namespace video_catalogue_testing {

// A window for the catalogue's screens against the sandbox, signed in as the demo student: an
// app scope with the catalogue store, the study plan and enrichment clients and the player's
// hooks (empty until a test fills them), a navigator whose pushes are recorded and that opens a
// blank stand-in page for other features' routes, drawn light or dark, and a connectivity report
// the test sets.
class VideoCatalogueWorld {
public:
    explicit VideoCatalogueWorld(bool dark = false);
    ~VideoCatalogueWorld();

    bool ready() const { return ready_; }
    QWidget* window() const { return window_.get(); }
    Navigator& navigator() { return *navigator_; }
    VideoCategoryStore& store() { return *store_; }
    VideoCatalogueHooks& hooks() { return *hooks_; }
    testing_support::SandboxProcess& sandbox() { return *sandbox_; }
    // The channels the screens call (a test may answer one of them itself).
    engine::Messenger& messenger() { return *messenger_; }
    // Shows `page` as the window's page.
    void showPage(QWidget* page);
    // Opens a route of the table.
    void open(const QString& route, const QVariant& arguments = {});
    // The name of the page on top.
    QString top() const;
    // Pages pushed by name so far: name and arguments (the store's offline page included).
    QList<QPair<QString, QVariantMap>> opened;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};

    // Saves the window as build/screenshots/video_catalogue/<name>.png.
    bool shot(const QString& name);
    static bool waitFor(const std::function<bool()>& done, int ms = 8000);

private:
    class PushRecorder;
    testing_support::TempAppDirs dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    std::unique_ptr<testing_support::SandboxProcess> sandbox_;
    QByteArray oldApiRoot_;
    std::unique_ptr<QWidget> window_;
    AppScope* scope_ = nullptr;
    Navigator* navigator_ = nullptr;
    VideoCategoryStore* store_ = nullptr;
    VideoCatalogueHooks* hooks_ = nullptr;
    std::unique_ptr<PushRecorder> recorder_;
    bool ready_ = false;
};

}  // namespace video_catalogue_testing
