#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "engine/engine.h"
#include "engine/engine_view.h"

namespace app {

// Start-up of the app module. Runs on the UI thread once the host has registered its plug-ins.
int main(engine::Engine& engine, const QStringList& args) {
    Q_UNUSED(args);
    auto* root = new QWidget;
    auto* layout = new QVBoxLayout(root);
    auto* label = new QLabel(QStringLiteral("pelskora_lms"), root);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    if (engine.view()) engine.view()->setContent(root);
    return 0;
}

}  // namespace app

extern "C" Q_DECL_EXPORT int pelskora_app_entry(engine::Engine* engine) {
    return engine ? app::main(*engine, engine->arguments()) : 1;
}
