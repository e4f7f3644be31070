/*
 * Shows file and folder dialogs for channel calls and answers with the chosen paths. The four
 * methods share one path: run() has makeDialog() translate the arguments into a configured
 * QFileDialog, opens it and suspends until it finishes, while the event loop keeps running. The
 * mode decides both how the dialog is set up and what shape the answer takes.
 */
#include "host/plugins/file_selector/file_selector_plugin.h"

#include <QFileDialog>
#include <QCoroSignal>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

// "Images (*.png *.jpg)" per group; a group without extensions matches everything.
QStringList nameFilters(const CallArgs& args) {
    QStringList filters;
    if (!args.has(QStringLiteral("acceptedTypeGroups"))) return filters;
    for (const QVariant& group : args.list(QStringLiteral("acceptedTypeGroups"))) {
        if (!isMap(group)) args.fail(QStringLiteral("\"acceptedTypeGroups\" must be a list of maps"));
        const QVariantMap map = group.toMap();
        QStringList patterns;
        for (const QVariant& ext : map.value(QStringLiteral("extensions")).toList()) {
            // Extensions are accepted with or without the leading dot: " .png" and "png" both
            // become "*.png", and blank entries are skipped.
            QString e = ext.toString().trimmed();
            if (e.startsWith(QLatin1Char('.'))) e.remove(0, 1);
            if (!e.isEmpty()) patterns << QStringLiteral("*.") + e;
        }
        // A group with neither label nor usable extensions therefore becomes "Files (*)".
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        const QString label = map.value(QStringLiteral("label")).toString();
        filters << QStringLiteral("%1 (%2)").arg(label.isEmpty() ? QStringLiteral("Files") : label,
                                                 patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

}  // namespace

FileSelectorPlugin::FileSelectorPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()), window_(registrar.window()) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kFileSelector))
        .onAsync(QStringLiteral("openFile"), [this](MethodCall c) { return run(std::move(c), Mode::OpenOne); })
        .onAsync(QStringLiteral("openFiles"), [this](MethodCall c) { return run(std::move(c), Mode::OpenMany); })
        .onAsync(QStringLiteral("getSavePath"), [this](MethodCall c) { return run(std::move(c), Mode::Save); })
        .onAsync(QStringLiteral("getDirectoryPath"), [this](MethodCall c) { return run(std::move(c), Mode::Directory); })
        .install(registrar);
}

void FileSelectorPlugin::registerWith(const engine::PluginRegistrar& registrar) { new FileSelectorPlugin(registrar); }

QFileDialog* FileSelectorPlugin::makeDialog(const engine::MethodCall& call, Mode mode) {
    const CallArgs args(call);
    auto* dialog = new QFileDialog(window_);
    // Closing must not delete the dialog, since run() reads the selected files after it has
    // finished. Whoever calls makeDialog() has to dispose of it, otherwise it lives as long as its
    // parent window.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (auto title = args.optString(QStringLiteral("title"))) dialog->setWindowTitle(*title);
    if (auto dir = args.optString(QStringLiteral("initialDirectory"))) dialog->setDirectory(*dir);
    if (auto confirm = args.optString(QStringLiteral("confirmButtonText")))
        dialog->setLabelText(QFileDialog::Accept, *confirm);
    const QStringList filters = nameFilters(args);
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    switch (mode) {
    case Mode::OpenOne: dialog->setFileMode(QFileDialog::ExistingFile); break;
    case Mode::OpenMany: dialog->setFileMode(QFileDialog::ExistingFiles); break;
    case Mode::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile lets the user name a file that does not exist yet. The suggested name is
        // selected after the initial directory is set, so it applies to that directory.
        dialog->setFileMode(QFileDialog::AnyFile);
        if (auto name = args.optString(QStringLiteral("suggestedName"))) dialog->selectFile(*name);
        break;
    case Mode::Directory:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    return dialog;
}

QCoro::Task<QVariant> FileSelectorPlugin::run(engine::MethodCall call, Mode mode) {
    // The window is the dialog's parent and may delete it during the wait. The QPointer then turns
    // null, and the code below treats that as no selection. After the wait only locals are used,
    // no members of the plugin.
    QPointer<QFileDialog> dialog = makeDialog(call, mode);
    dialog->setWindowModality(Qt::WindowModal);
    // open() returns at once, and the wait for finished is set up before control goes back to the
    // event loop.
    dialog->open();
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    const int result = co_await std::move(finished);
    const QStringList files = dialog ? dialog->selectedFiles() : QStringList();
    if (dialog) dialog->deleteLater();
    // Accepting without any selected file counts as cancelling, which also keeps files.first()
    // from being called on an empty list.
    const bool accepted = result == QDialog::Accepted && !files.isEmpty();
    if (mode == Mode::OpenMany) co_return accepted ? QVariant(files) : QVariant(QStringList());
    co_return accepted ? QVariant(files.first()) : QVariant();
}

}  // namespace host::plugins
