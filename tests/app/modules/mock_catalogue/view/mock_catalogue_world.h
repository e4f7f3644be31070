#pragma once
#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "engine/messenger.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/temp_app_dirs.h"

class AppScope;
class AttemptEngineServices;
class Navigator;
class MockServices;
class ReportsCategoryStore;
class TestCategoryStore;

namespace mock_catalogue_testing {

// A window for the catalogue's screens against the sandbox, signed in as the demo student: an
// app scope with the mock services, a navigator whose pushes are recorded and open a blank
// page, drawn light or dark.
class MockCatalogueWorld {
public:
    explicit MockCatalogueWorld(bool dark = false);
    ~MockCatalogueWorld();

    bool ready() const { return ready_; }
    QWidget* window() const { return window_.get(); }
    MockServices& services() { return *services_; }
    TestCategoryStore& categories() { return *categories_; }
    Navigator& navigator() { return *navigator_; }
    ReportsCategoryStore& reports() { return *reports_; }
    // What the connectivity plug-in answers from now on: Wi-Fi, or no connection.
    void setOnline(bool online);
    // Shows `page` as the window's page and lets its first load finish.
    void showPage(QWidget* page);
    // Opens a route of the table (the catalogue's rows and blank pages for the others).
    void open(const QString& route, const QVariant& arguments = {});
    // Pages pushed by name so far (blank pages for other features' routes): name and arguments.
    QList<QPair<QString, QVariantMap>> opened;

    // The sandbox answers the next `count` requests under `pathPrefix` with a fault ("html",
    // "empty", …).
    bool fault(const QString& pathPrefix, const QString& mode, int count = 1);
    // Moves a mock's attempt window to days from now (the seeded mocks are all open now).
    bool placeMockWindow(const QString& examId, int opensInDays, int closesInDays);
    // Gives the series `categoryId` `count` more mocks, copies of Grand Mock 1 named "Series Mock <n>"
    // with the ids "<categoryId>-<n>".
    bool addSeriesMocks(const QString& categoryId, int count);
    // One mock of each kind the schedule shows: Grand Mock 1 open, Grand Mock 2 opening in two
    // days, the sectional mock closed a week ago with its ranks out.
    bool scheduleVariety();

    // The attempt services on this run's storage, put in the scope on first use.
    AttemptEngineServices& attempts();
    // Sits `examId` as the demo student: chooses an option for the first `answers` questions and
    // submits, unless `submit` is false (the attempt is then left paused). The attempt's id.
    QString takeMock(const QString& examId, int answers, bool submit = true);
    // Sits an MCQ bank test, answering every question "A", and submits it: practice that the
    // readiness of a mock on the same topics counts.
    void takeTest(const QString& examId);

    // Saves the window as build/screenshots/mock_catalogue/<name>.png.
    bool shot(const QString& name);
    static bool shotOf(QWidget* widget, const QString& name);
    // Waits until `done` holds (events run meanwhile); false after `ms`.
    static bool waitFor(const std::function<bool()>& done, int ms = 8000);

private:
    class PushRecorder;
    engine::Messenger messenger_;
    testing_support::TempAppDirs dirs_;
    std::unique_ptr<testing_support::SandboxProcess> sandbox_;
    QByteArray oldApiRoot_;
    std::unique_ptr<QWidget> window_;
    AppScope* scope_ = nullptr;
    Navigator* navigator_ = nullptr;
    MockServices* services_ = nullptr;
    TestCategoryStore* categories_ = nullptr;
    ReportsCategoryStore* reports_ = nullptr;
    std::unique_ptr<PushRecorder> recorder_;
    AttemptEngineServices* attempts_ = nullptr;
    bool ready_ = false;
};

}  // namespace mock_catalogue_testing
