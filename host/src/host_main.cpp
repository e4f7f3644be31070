#include "host/src/host_main.h"

#include <QApplication>

#include "engine/engine_project.h"
#include "host/src/engine_window.h"

namespace host {

int HostMain(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("pelskora_lms"));
    QApplication::setOrganizationName(QStringLiteral("pelskora"));
    QApplication app(argc, argv);

    engine::EngineProject project;
    project.entrypointArguments = QApplication::arguments().mid(1);

    auto window = std::make_unique<EngineWindow>(project);
    if (!window->Create(QStringLiteral("pelskora_lms"), QPoint(10, 10), QSize(1280, 720))) {
        window.reset();
        return 1;
    }
    window->SetQuitOnClose(true);
    const int code = app.exec();
    window.reset();
    return code == 0 ? 0 : code;
}

}  // namespace host
