#include "host/platform/linux/app_module_preload.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "engine/engine_project.h"

namespace host {

namespace {

// The program's folder without the application object (which the usual way asks for).
QString programFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) return {};
    return QFileInfo(QFile::decodeName(QByteArray(path, length))).absolutePath();
}

}  // namespace

AppModulePreload::AppModulePreload(const engine::EngineProject& project) {
    const QString folder = programFolder();
    if (folder.isEmpty()) return;
    // The engine's own flags: every symbol bound now, the module's symbols global.
    thread_ = std::thread([this, path = QFile::encodeName(project.appModulePath(folder))] {
        handle_ = dlopen(path.constData(), RTLD_NOW | RTLD_GLOBAL);
    });
}

AppModulePreload::~AppModulePreload() {
    if (thread_.joinable()) thread_.join();
    if (handle_) dlclose(handle_);
}

}  // namespace host
