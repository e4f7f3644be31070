/*
 * Runs ModuleLoader on the app's real module declarations and checks that opening a route or
 * looking up a store or view loads the module that owns it. Qt Test runs the slots in the order
 * they are declared, and most share program_, so what one test loads stays loaded for the next.
 * Several tests begin by requiring that a module is, or is not yet, loaded; moving a slot or
 * opening another page earlier can break them. The last two tests build loaders of their own, the
 * final one on a temporary folder, to show the error page for modules that cannot load.
 */
#include <QApplication>
#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_declaration.h"
#include "app/modules/progress/progress.h"
#include "app/services/device/device_performance.h"
#include "app/shell/module_error_page.h"
#include "app/shell/module_loader.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/empty_state.h"
#include "tests/support/temp_storage.h"

namespace {

// An unknown name gives a default-constructed declaration and no error, so a misspelt name shows
// only in what the caller checks.
ModuleDeclaration declared(const QString& name) {
    for (const ModuleDeclaration& d : declaredModules())
        if (d.name == name) return d;
    return {};
}

// Builds the least a loader needs for a module that is loaded on demand: a name, its routes and
// the modules it depends on.
ModuleDeclaration offTheStartRoad(const QString& name, QStringList routes, QStringList depends = {}) {
    ModuleDeclaration d;
    d.name = name;
    d.routes = std::move(routes);
    d.depends = std::move(depends);
    d.onStartRoad = false;
    return d;
}

// The file name Qt's loader tries first for a library of this base name.
QString libraryFile(const QString& base) {
#if defined(Q_OS_WIN)
    return base + QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return base + QStringLiteral(".dylib");
#else
    // The name has no "lib" prefix: "broken" becomes "broken.so".
    return base + QStringLiteral(".so");
#endif
}

// Opens a route through the same generator that serves named routes and hands the built widget to
// the caller, who owns it. It returns null when no page comes back, so check the result before
// using it.
std::unique_ptr<QWidget> open(const QString& route) {
    const PageRoutePtr page = Routes::onGenerateRouted(RouteSettings{route, QVariant()});
    return std::unique_ptr<QWidget>(page ? page->build() : nullptr);
}

}  // namespace

class ModuleLoadingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing_support::TempStorage> storage_;
    // Installed once for the whole run. No test unloads a module, so its set of loaded modules
    // only grows.
    std::shared_ptr<ModuleLoader> program_;

private slots:
    void initTestCase() {
        storage_ = std::make_unique<testing_support::TempStorage>();
        // Clears the route table before install, so that the rows checked later come from this
        // loader.
        Routes::resetForTests();
        program_ = std::make_shared<ModuleLoader>(declaredModules(), ModuleLoader::defaultDirectory());
        program_->install();
    }

    // Every module off the start road is known by its route names before anything loads it.
    void cleanupTestCase() { storage_.reset(); }

    // Has to stay ahead of the tests that open pages, since it requires that no module off the
    // start road is loaded yet.
    void everyDeclaredRouteIsKnownAtStart() {
        int lazy = 0;
        for (const ModuleDeclaration& d : declaredModules()) {
            if (d.onStartRoad) continue;
            ++lazy;
            QVERIFY2(!program_->isLoaded(d.name), qPrintable(d.name));
            for (const QString& route : d.routes) QVERIFY2(Routes::hasRow(route), qPrintable(route));
        }
        // Guards against an empty pass: with no such module declared, the loop above would check
        // nothing.
        QVERIFY(lazy > 0);
    }

    void aRouteOfAnUnloadedModuleOpensItsScreen_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("screen");
        QTest::newRow("no dependencies") << QStringLiteral("demolanding") << QStringLiteral("demo") << QStringLiteral("DemoLandingScreen");
        // The hub's library needs the timed exam's, which needs others: they load first.
        QTest::newRow("a chain of libraries") << QStringLiteral("ShowTestScreen") << QStringLiteral("test_hub") << QStringLiteral("ShowTestScreen");
    }
    void aRouteOfAnUnloadedModuleOpensItsScreen() {
        QFETCH(QString, route);
        QFETCH(QString, module);
        QFETCH(QString, screen);
        // Each row needs a module that nothing has loaded so far, so two rows cannot share one
        // module.
        QVERIFY(!program_->isLoaded(module));
        const std::unique_ptr<QWidget> page = open(route);
        QVERIFY(program_->isLoaded(module));
        // Looks at the direct dependencies only, and leaves out those on the start road, which are
        // not loaded on demand.
        for (const QString& dependency : declared(module).depends) {
            if (!declared(dependency).onStartRoad) QVERIFY2(program_->isLoaded(dependency), qPrintable(dependency));
        }
        QVERIFY(page);
        // The class is compared by its meta-object name, so this program needs no header of the
        // module's screen.
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), screen);
        // Opened again, the route is the module's own row.
        const std::unique_ptr<QWidget> again = open(route);
        QCOMPARE(QString::fromLatin1(again->metaObject()->className()), screen);
    }

    // A library registers its stores in the one table of defaults the app's scopes read.
    void aLoadedModulesStoresReachTheAppScopes() {
        // Relies on the test before it, where opening the hub's route brought in timed_exam as
        // well. Run alone, this check fails.
        QVERIFY(program_->isLoaded(QStringLiteral("timed_exam")));
        // A fresh scope with nothing registered in it, so the store can be known only through the
        // shared defaults.
        AppScope root;
        QVERIFY(root.isRegistered(QStringLiteral("ExamStore")));
    }

    // The progress dashboard opened before anything loaded the challenges module still gets its
    // two challenge cards: its look-up of their views loads that module.
    void theDashboardsChallengeCardsLoadTheirModule() {
        // No earlier test may load challenges, or the look-up below would prove nothing.
        QVERIFY(!program_->isLoaded(QStringLiteral("challenges")));
        const std::unique_ptr<QWidget> page = open(progress::kRoute);
        QVERIFY(page);
        QVERIFY(program_->isLoaded(QStringLiteral("progress")));
        AppScope root;
        auto* views = root.get<progress::ChallengeViews>();
        QVERIFY(views);
        QVERIFY(program_->isLoaded(QStringLiteral("challenges")));
        QWidget column;
        QVERIFY(views->recommendationCard(false, &column));
        QVERIFY(views->pressureGapTeaser(&column));
    }

    // The app's class-level state defined in its headers (read inline by its users) exists once:
    // a module's screen shows what the app's own code set. (This program reads it only through
    // the app's functions: a copy of its own would stand in for the app's.)
    void aModuleReadsTheAppsInlineState_data() {
        QTest::addColumn<bool>("measure");
        QTest::newRow("machine measured") << true;
        QTest::newRow("not measured") << false;
    }
    void aModuleReadsTheAppsInlineState() {
        QFETCH(bool, measure);
        // Each row starts from the unmeasured state, whatever ran before it.
        DevicePerformance::resetForTesting();
        // initialize() is a coroutine; waitFor keeps the event loop running until it has finished,
        // so the snapshot below holds the result.
        if (measure) QCoro::waitFor(DevicePerformance::initialize());
        const QString detected = QString::fromStdString(DevicePerformance::snapshot()["detectedTier"].get<std::string>());
        const std::unique_ptr<QWidget> page = open(QStringLiteral("profileoverview"));
        // The page has been built by now, so the state can be cleared. It is done ahead of the
        // checks because a failed one leaves the function at once and would pass the measured
        // state on to later tests.
        DevicePerformance::resetForTesting();
        QVERIFY(program_->isLoaded(QStringLiteral("settings")));
        QVERIFY(page);
        QStringList shown;
        for (const auto* label : page->findChildren<KitText*>())
            if (label->text().startsWith(QLatin1String("Auto-detected: "))) shown << label->text();
        // Exactly one label must match. More would leave it open which one shows the detected
        // tier.
        QCOMPARE(shown.size(), 1);
        // Compares the start only, since the label may go on after the tier.
        QVERIFY2(shown.first().startsWith(QStringLiteral("Auto-detected: ") + detected), qPrintable(shown.first() + " / " + detected));
    }

    // A store another module registered first loads the module that replaces it on its first
    // lookup, before the store is made.
    void aDeclaredStoresFirstLookupLoadsItsModule() {
        // A QTimer stands for a store. It is registered by this program before the loader is
        // installed, so the name already has a maker when the module claims it.
        AppScope::registerDefault<QTimer>(QStringLiteral("LoadingProbeStore"), [](AppScope&) { return new QTimer; });
        QList<ModuleDeclaration> modules = declaredModules();
        for (ModuleDeclaration& d : modules) {
            // Only this local copy of the declarations is changed: mcq_bank gets the probe as its
            // one store. If no module had that name, the last check would fail.
            if (d.name != QLatin1String("mcq_bank")) continue;
            QVERIFY(!d.onStartRoad);
            d.stores = {QStringLiteral("LoadingProbeStore")};
        }
        // A second loader keeps its own record of what is loaded, apart from program_.
        auto loader = std::make_shared<ModuleLoader>(modules, ModuleLoader::defaultDirectory());
        loader->install();
        QVERIFY(!loader->isLoaded(QStringLiteral("mcq_bank")));
        AppScope root;
        // This first look-up is the only thing between the two isLoaded checks that can load the
        // module.
        QVERIFY(root.get<QTimer>());
        QVERIFY(loader->isLoaded(QStringLiteral("mcq_bank")));
    }

    // The library column picks what is put in the folder: nothing, a file of plain bytes, or a
    // real library without the entry point, whose expected name ends in the module's name. In the
    // last row neither module has a file, and the reason names the dependency, so that is tried
    // before the dependent's own library.
    void aModuleThatCannotLoadShowsTheErrorPage_data() {
        QTest::addColumn<QString>("library");  // what lies in the modules folder
        QTest::addColumn<bool>("viaDependency");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QString() << false << QStringLiteral("could not be loaded");
        QTest::newRow("not a library") << QStringLiteral("garbage") << false << QStringLiteral("could not be loaded");
        QTest::newRow("no entry point") << QStringLiteral("noentry") << false << QStringLiteral("has no entry point pelskora_module_register_broken");
        QTest::newRow("its dependency missing") << QString() << true << QStringLiteral("needed by the module dependent");
    }
    void aModuleThatCannotLoadShowsTheErrorPage() {
        QFETCH(QString, library);
        QFETCH(bool, viaDependency);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString file = folder.filePath(libraryFile(QStringLiteral("broken")));
        if (library == QLatin1String("garbage")) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("not a shared library, only some bytes");
        } else if (library == QLatin1String("noentry")) {
            // The library is copied under the name of the module "broken", so the loader finds it
            // and fails only when it looks for the entry point.
            QVERIFY(QFile::copy(QStringLiteral(NO_ENTRY_LIBRARY), file));
        }
        QList<ModuleDeclaration> modules{offTheStartRoad(QStringLiteral("broken"), {QStringLiteral("brokenPage")})};
        QString route = QStringLiteral("brokenPage");
        if (viaDependency) {
            modules.append(offTheStartRoad(QStringLiteral("dependent"), {QStringLiteral("dependentPage")}, {QStringLiteral("broken")}));
            route = QStringLiteral("dependentPage");
        }
        auto loader = std::make_shared<ModuleLoader>(modules, folder.path());
        loader->install();

        // Twice: a failed load is tried again at the next opening, and fails the same way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Must be set before the page is opened, and again for each attempt, as one call
            // covers one message. The reason is escaped so that it is matched as plain text.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[modules\\] the module (broken|dependent) could not be loaded: .*") +
                                                                  QRegularExpression::escape(reason)));
            // A failed dependency gives two warnings, one for the dependent module and one for
            // "broken" itself.
            if (viaDependency)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[modules\\] the module broken could not be loaded")));
            const std::unique_ptr<QWidget> page = open(route);
            // The cast gives null for another kind of page or for no page, so the next check
            // covers both.
            auto* error = qobject_cast<ModuleErrorPage*>(page.get());
            QVERIFY(error);
            QCOMPARE(error->route(), route);
            QVERIFY2(error->reason().contains(reason), qPrintable(error->reason()));
            const auto* state = error->findChild<EmptyState*>();
            QVERIFY(state);
            QVERIFY(state->message().contains(error->reason()));
            // A failed load must not be recorded as loaded, or the second attempt would not try
            // the library again.
            QVERIFY(!loader->isLoaded(QStringLiteral("broken")));
        }
    }

};

// The tests build widgets, so a QApplication must exist before the test object runs and outlive
// it. The exit code is the result of qExec, which is 0 when every test passed.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ModuleLoadingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "module_loading_test.moc"
