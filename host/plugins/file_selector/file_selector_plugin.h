#pragma once
#include <QObject>
#include <QPointer>
#include <QCoroTask>

class QFileDialog;

namespace engine { class PluginRegistrar; struct MethodCall; }

namespace host::plugins {

// File selection dialogs (QFileDialog, shown window-modal and awaited without a nested loop).
//
// Channel "pelskora/file_selector" (all arguments optional):
//   common: acceptedTypeGroups: [{label: text, extensions: [text]}], initialDirectory: text,
//           confirmButtonText: text, title: text
//   openFile {…}                        -> text path, or null when cancelled
//   openFiles {…}                       -> list of paths (empty when cancelled)
//   getSavePath {…, suggestedName}      -> text path, or null when cancelled
//   getDirectoryPath {initialDirectory, title, confirmButtonText} -> text path, or null
class FileSelectorPlugin : public QObject {
    Q_OBJECT
public:
    explicit FileSelectorPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

    enum class Mode { OpenOne, OpenMany, Save, Directory };
    // Builds the dialog for a call (exposed for tests: nothing is shown).
    QFileDialog* makeDialog(const engine::MethodCall& call, Mode mode);

private:
    QCoro::Task<QVariant> run(engine::MethodCall call, Mode mode);
    QPointer<QWidget> window_;
};

}  // namespace host::plugins
