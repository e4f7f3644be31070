#include <dlfcn.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "engine/engine.h"
#include "engine/event_channel.h"
#include "host/platform/linux/app_module_preload.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

namespace {

// The engine tests' stand-in module: no other test of this program loads it.
engine::EngineProject fixtureProject() {
    engine::EngineProject project;
    project.dataFolder = build_paths::built(QStringLiteral("test_fixtures/engine_data"));
    project.entrypointArguments = {QStringLiteral("--preloaded")};
    return project;
}

bool isLoaded(const QString& path) {
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

}  // namespace

class AppModulePreloadTest : public QObject {
    Q_OBJECT
private slots:
    // The module is loaded on the preload's thread, and only its own reference goes with it.
    void loadsTheModuleAheadAndLetsGoOfIt() {
        const QString path = fixtureProject().appModulePath();
        QVERIFY(QFile::exists(path));
        QVERIFY(!isLoaded(path));
        {
            const host::AppModulePreload preload(fixtureProject());
            QTRY_VERIFY_WITH_TIMEOUT(isLoaded(path), 5000);
        }
        QVERIFY(!isLoaded(path));
    }

    // The engine loads the module the preload is loading (or has loaded) and starts it as usual.
    void theEngineStartsThePreloadedModule() {
        const host::AppModulePreload preload(fixtureProject());
        engine::Engine e(fixtureProject());
        QVERIFY2(e.load(), qPrintable(e.lastError()));
        engine::EventChannel started(QStringLiteral("test/started"), nullptr, e.messenger());
        QSignalSpy arguments(&started, &engine::EventChannel::event);
        QSignalSpy returned(&e, &engine::Engine::entryReturned);
        e.start();
        QVERIFY(returned.wait(2000));
        QCOMPARE(arguments.at(0).at(0).toStringList(), QStringList{QStringLiteral("--preloaded")});
    }

    // A module that is not there fails the preload quietly; the engine still says why.
    void aMissingModuleStillFailsWithItsReason() {
        engine::EngineProject project;
        project.dataFolder = QStringLiteral("/nonexistent/data");
        const host::AppModulePreload preload(project);
        engine::Engine e(project);
        QVERIFY(!e.load());
        QVERIFY(e.lastError().contains(QStringLiteral("not found")));
    }
};
REGISTER_TEST(AppModulePreloadTest);

#include "app_module_preload_test.moc"
