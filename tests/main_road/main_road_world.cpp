#include "tests/main_road/main_road_world.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "engine/engine_project.h"
#include "host/src/engine_window.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"
#include "tests/support/still_window.h"

namespace main_road {

MainRoadWorld::MainRoadWorld(Folders folders) {
    if (folders == Folders::fresh) dirs_ = std::make_unique<testing_support::TempAppDirs>();
    // The inherited home folder is read the way the first phase wrote it.
    else QStandardPaths::setTestModeEnabled(true);
    // The waits for a still window count the program's replies from its first on.
    testing_support::watchReplies();
}

MainRoadWorld::~MainRoadWorld() {
    window_.reset();
    for (const auto& [name, value] : savedEnv_) {
        if (value.isNull()) qunsetenv(name.constData());
        else qputenv(name.constData(), value);
    }
}

void MainRoadWorld::setEnv(const char* name, const QByteArray& value) {
    savedEnv_.append({QByteArray(name), qgetenv(name)});
    qputenv(name, value);
}

bool MainRoadWorld::startSandbox(const QStringList& sandboxArgs) {
    if (!sandbox_.start(sandboxArgs)) return false;
    // The same roots scripts/run gives the program.
    const QByteArray base = sandbox_.baseUrl().toString().toUtf8();
    setEnv("PELSKORA_API_ROOT", base + "/api/");
    setEnv("PELSKORA_PREDICTION_ROOT", base + "/predict/");
    setEnv("PELSKORA_SOCKET_URL", base);
    setEnv("PELSKORA_REMOTE_CONFIG_URL", base + "/remote-config.json");
    setEnv("PELSKORA_UPDATE_FEED_URL", base + "/appcast.xml");
    setEnv("PELSKORA_MEDIA_ROOT", base + "/media/");
    setEnv("PELSKORA_VIDEO_EMBED_ROOT", base + "/embed");
    setEnv("PELSKORA_MEETING_SDK_ROOT", base + "/meeting-sdk/");
    setEnv("PELSKORA_VIDEO_STILL_ROOT", base + "/video-stills");
    setEnv("PELSKORA_CHECKOUT_ROOT", base + "/checkout");
    setEnv("PELSKORA_PINCODE_LOOKUP_ROOT", base + "/pin");
    // No desktop keyring on a build machine: secrets go to the owner-only file.
    setEnv("PELSKORA_SECURE_STORAGE", "file");
    // The system's theme is the application palette alone, which `shot` switches.
    setEnv("GTK_THEME", QByteArray());
    return true;
}

bool MainRoadWorld::startProgram(const QStringList& arguments) {
    // What the host's start names the program before it opens its window.
    QCoreApplication::setApplicationVersion(QStringLiteral(PELSKORA_APP_VERSION).section(QLatin1Char('+'), 0, 0));
    engine::EngineProject project;
    project.dataFolder = build_paths::built(QStringLiteral("bin/data"));
    project.entrypointArguments = arguments;
    handlingAtStart_ = sandboxHandling();
    sinceStart_.start();
    window_ = std::make_unique<host::EngineWindow>(project);
    if (!window_->Create(QStringLiteral("pelskora_lms"), QPoint(10, 10), QSize(1280, 720))) return false;
    // The window fits the screen it opens on, and the offscreen screen is 800 x 600: the roads
    // walk the program at the desktop size it opens at on a usual monitor.
    window_->resize(1280, 720);
    return QTest::qWaitFor([this] { return window_->isVisible(); }, 15000);
}

void MainRoadWorld::quitProgram() {
    if (window_) window_->close();
    window_.reset();
    QTest::qWait(100);  // the deferred deletions of the closed window
}

bool MainRoadWorld::runPhase(const QString& phase, int timeoutMs) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MAIN_ROAD_PHASE"), phase);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-class"), phase});
    const bool finished = QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, timeoutMs);
    if (!finished) child.kill();
    child.waitForFinished(5000);
    const QByteArray out = child.readAll();
    // The later phase's timings belong to the walk's benchmark.
    for (const QByteArray& line : out.split('\n'))
        if (line.contains("main road timing")) qInfo().noquote() << QString::fromUtf8(line.mid(line.indexOf("main road timing")));
    const bool passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!passed) {
        // Its failures first (each with the line that says where, and the step's "stuck" line),
        // however long the phase's output, then its end.
        const QList<QByteArray> lines = out.split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith("FAIL!") || lines[i].contains("stuck waiting for"))
                qWarning().noquote() << QString::fromUtf8(lines[i].left(1500)) << (i + 1 < lines.size() ? QString::fromUtf8(lines[i + 1]) : QString());
        qWarning().noquote() << "phase" << phase << "failed:\n" << QString::fromUtf8(out.right(6000));
    }
    return passed;
}

QWidget* MainRoadWorld::window() const { return window_.get(); }

// The app's own page stack: the outermost navigator (a page may hold a navigator of its own).
QWidget* MainRoadWorld::navigator() const {
    if (!window_) return nullptr;
    for (QWidget* candidate : window_->findChildren<QWidget*>(QStringLiteral("Navigator"))) {
        bool nested = false;
        for (QWidget* up = candidate->parentWidget(); up && !nested; up = up->parentWidget())
            nested = up->objectName() == QLatin1String("Navigator");
        if (!nested && candidate->isVisible()) return candidate;
    }
    return nullptr;
}

QStringList MainRoadWorld::routes() const {
    QWidget* navigator = this->navigator();
    return navigator ? navigator->property("routeNames").toStringList() : QStringList();
}

QString MainRoadWorld::top() const {
    const QStringList names = routes();
    return names.isEmpty() ? QString() : names.last();
}

QWidget* MainRoadWorld::topPage() const {
    QWidget* navigator = this->navigator();
    if (!navigator) return nullptr;
    // The top page is the navigator's last visible page child.
    QWidget* found = nullptr;
    for (QObject* child : navigator->children()) {
        auto* page = qobject_cast<QWidget*>(child);
        if (page && page->isVisible() && page->geometry() == navigator->rect()) found = page;
    }
    return found;
}

QWidget* MainRoadWorld::named(const QString& name) const {
    if (!window_) return nullptr;
    for (QWidget* w : window_->findChildren<QWidget*>())
        if (w->isVisible() && w->accessibleName() == name) return w;
    // Dialogs and sheets may be windows of their own.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != window_.get() && top->isVisible())
            for (QWidget* w : top->findChildren<QWidget*>())
                if (w->isVisible() && w->accessibleName() == name) return w;
    return nullptr;
}

QWidget* MainRoadWorld::namedStarting(const QString& prefix) const {
    if (!window_) return nullptr;
    for (QWidget* w : window_->findChildren<QWidget*>())
        if (w->isVisible() && w->accessibleName().startsWith(prefix)) return w;
    return nullptr;
}

QStringList MainRoadWorld::visibleNames() const {
    QStringList out;
    if (!window_) return out;
    for (QWidget* w : window_->findChildren<QWidget*>())
        if (w->isVisible() && !w->accessibleName().isEmpty()) out << w->accessibleName();
    return out;
}

QJsonValue MainRoadWorld::sandboxData(const QString& pathAndQuery) const {
    const QUrl url(QString::fromUtf8(qgetenv("PELSKORA_SOCKET_URL")) + pathAndQuery);
    QNetworkAccessManager net;
    QNetworkReply* reply = net.get(QNetworkRequest(url));
    (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    const QJsonValue data = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data"));
    reply->deleteLater();
    return data;
}

bool MainRoadWorld::sandboxPost(const QString& path, const QByteArray& body) const {
    QNetworkRequest request(QUrl(QString::fromUtf8(qgetenv("PELSKORA_SOCKET_URL")) + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkAccessManager net;
    QNetworkReply* reply = net.post(request, body);
    (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    reply->deleteLater();
    return ok;
}

bool MainRoadWorld::sandboxDelete(const QString& path) const {
    QNetworkAccessManager net;
    QNetworkReply* reply = net.deleteResource(QNetworkRequest(QUrl(QString::fromUtf8(qgetenv("PELSKORA_SOCKET_URL")) + path)));
    (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    reply->deleteLater();
    return ok;
}

QPair<qint64, qint64> MainRoadWorld::sandboxHandling() const {
    const QJsonObject data = sandboxData(QStringLiteral("/__sandbox/handling")).toObject();
    return {data.value(QStringLiteral("requests")).toInteger(), data.value(QStringLiteral("handling_us")).toInteger()};
}

void MainRoadWorld::markStep(const QString& step) {
    const qint64 clientMs = sinceStart_.elapsed() - notCountedMs_;
    const QPair<qint64, qint64> now = sandboxHandling();
    const double serverMs = (now.second - handlingAtStart_.second) / 1000.0;
    qInfo().noquote() << QStringLiteral("main road timing: start -> %1: %2 ms in the program, %3 ms in the sandbox over %4 requests (%5x)")
                             .arg(step)
                             .arg(clientMs)
                             .arg(serverMs, 0, 'f', 1)
                             .arg(now.first - handlingAtStart_.first)
                             .arg(serverMs > 0 ? clientMs / serverMs : 0.0, 0, 'f', 0);
}

bool MainRoadWorld::reachableByTab(QWidget* widget) const {
    if (!widget) return false;
    if (!(widget->focusPolicy() & Qt::TabFocus)) {
        qWarning().noquote() << widget->accessibleName() << "takes no focus by Tab";
        return false;
    }
    QWidget* start = widget->window();
    start->activateWindow();
    // The activation is an event of the window system: let it arrive before the first Tab.
    (void)QTest::qWaitForWindowActive(start, 2000);
    start->setFocus(Qt::OtherFocusReason);
    // Twice round a large page at most: a control Tab skips is never reached.
    QStringList visited;
    for (int i = 0; i < 400; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == widget) return true;
        if (visited.size() < 40)
            visited << (focus ? QStringLiteral("%1 '%2'").arg(QString::fromLatin1(focus->metaObject()->className()), focus->accessibleName()) : QStringLiteral("none"));
        QTest::keyClick(focus ? focus : start, Qt::Key_Tab);
    }
    // Where Tab went instead, for the log.
    qWarning().noquote() << "Tab never reached" << widget->accessibleName() << "; it went" << visited.join(QLatin1String(" > "));
    return false;
}

bool MainRoadWorld::backTo(const QString& route) {
    const auto openOverlays = [this] {
        int open = 0;
        for (QWidget* layer : window()->findChildren<QWidget*>(QStringLiteral("OverlayLayer")))
            if (layer->isVisible()) ++open;
        return open;
    };
    for (int pages = 0, prompts = 0; pages < 8 && top() != route; ++pages) {
        QWidget* page = topPage();
        QWidget* back = nullptr;
        if (page)
            for (QWidget* w : page->findChildren<QWidget*>())
                if (w->isVisible() && w->accessibleName() == QLatin1String("Back")) {
                    back = w;
                    break;
                }
        // A page without a visible Back (the lecture player, whose controls hide) takes the
        // system back, Escape.
        if (!back && !page) return false;
        const int depth = int(routes().size());
        const int open = openOverlays();
        if (back) click(back);
        else QTest::keyClick(page, Qt::Key_Escape);
        // Escape puts away a prompt standing over the page (a tour's offer) before it leaves the
        // page, as it does for the student.
        if (!QTest::qWaitFor([&] { return routes().size() < depth || (!back && openOverlays() < open); }, 5000)) return false;
        if (int(routes().size()) >= depth) {
            if (++prompts > 4) return false;
            --pages;
            settleStill(200);
            continue;
        }
        settleStill(350);  // the page's slide out
    }
    return top() == route;
}

bool MainRoadWorld::waitFor(const char* what, const std::function<bool()>& reached, int ms) const {
    if (QTest::qWaitFor(reached, ms)) return true;
    qWarning().noquote() << "stuck waiting for" << what << "on" << routes().join(QLatin1String(" > ")) << "|"
                         << visibleNames().join(QLatin1String(" | "));
    return false;
}

bool MainRoadWorld::shows(const QString& name) const { return waitFor(qPrintable(name), [&] { return named(name) != nullptr; }); }

bool MainRoadWorld::showsStarting(const QString& prefix) const {
    return waitFor(qPrintable(prefix), [&] { return namedStarting(prefix) != nullptr; });
}

bool MainRoadWorld::showPlayerControls() {
    auto shown = [this] { return named(QStringLiteral("Pause")) || named(QStringLiteral("Play")); };
    for (int i = 0; i < 5; ++i) {
        if (shown()) return true;
        if (QWidget* pane = namedStarting(QStringLiteral("Lecture picture")))
            QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(pane->width() / 4, pane->height() / 3));
        if (QTest::qWaitFor(shown, 1500)) return true;
    }
    return false;
}

bool MainRoadWorld::showsPlayerControlStarting(const QString& prefix) {
    return waitFor(qPrintable(prefix), [&] { return showPlayerControls() && namedStarting(prefix) != nullptr; });
}

bool MainRoadWorld::on(const char* route) const { return waitFor(route, [&] { return top() == QLatin1String(route); }); }

bool MainRoadWorld::tap(const QString& name) {
    if (!shows(name)) return false;
    click(named(name));
    settleStill(500);
    return true;
}

void MainRoadWorld::declineOffers() {
    // The start's word on a mock whose time ran out while the program was closed (it is handed
    // in): put away unanswered, as Escape on its "View results" does.
    if (named(QStringLiteral("Mock exam time expired")))
        if (QWidget* results = named(QStringLiteral("View results"))) {
            QTest::keyClick(results, Qt::Key_Escape);
            settleStill(400);
        }
    QStringList answers{QStringLiteral("Don't show again"), QStringLiteral("Not now"), QStringLiteral("Skip"), QStringLiteral("Got it")};
    const auto offered = [&]() -> QString {
        for (const QString& answer : answers)
            if (named(answer)) return answer;
        return {};
    };
    while (!answers.isEmpty() && QTest::qWaitFor([&] { return !offered().isEmpty(); }, 800)) {
        const QString answer = offered();
        click(named(answer));
        answers.removeOne(answer);
        settleStill(400);
    }
}

// Once the gateway's checkout is open, Tab from the page's top reaches its first button, "Pay",
// and Space presses it. Until the page is ready the keys land on nothing, so they are sent again
// until the payment page is left.
bool MainRoadWorld::payOnTheGatewayPage(int ms) {
    if (!QTest::qWaitFor([this] { return named(QStringLiteral("Payment gateway checkout")) != nullptr; }, 15000)) return false;
    const bool left = QTest::qWaitFor([this] {
        if (top() != QLatin1String("PaymentPage")) return true;
        QWidget* gateway = named(QStringLiteral("Payment gateway checkout"));
        if (!gateway) return false;
        // Each wait can end the payment, and the page goes with it.
        QPointer<QWidget> page = gateway;
        for (QWidget* w : gateway->findChildren<QWidget*>())
            if (w->isVisible() && w->focusPolicy() != Qt::NoFocus) page = w;
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(8, 8));
        QTest::qWait(200);
        if (page) QTest::keyClick(page, Qt::Key_Tab);
        QTest::qWait(150);
        if (page) QTest::keyClick(page, Qt::Key_Space);
        // The press's time to leave the payment page before the keys go again.
        return QTest::qWaitFor([this] { return top() != QLatin1String("PaymentPage"); }, 1500);
    }, ms);
    if (!left) qWarning().noquote() << "the gateway's Pay did not leave" << routes().join(QLatin1String(" > "));
    return left;
}

void MainRoadWorld::click(QWidget* widget) {
    if (!widget) return;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void MainRoadWorld::settle(int ms) {
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(ms);
    notCountedMs_ += waited.elapsed();
}

void MainRoadWorld::settleStill(int capMs) {
    QElapsedTimer waited;
    waited.start();
    (void)testing_support::waitUntilStill(window_.get(), capMs);
    notCountedMs_ += waited.elapsed();
}

namespace {
// The system's light/dark setting, as the program reads it on this platform: the window colour of
// the application palette.
bool systemIsDark() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

QPalette systemPalette(bool dark) {
    if (!dark) return QApplication::style()->standardPalette();
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x20, 0x21, 0x24));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x18, 0x18, 0x1b));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x30, 0x31, 0x34));
    p.setColor(QPalette::ButtonText, Qt::white);
    return p;
}

// The theme the program draws in: the mark its root carries for the tokens.
bool programIsDark(const QWidget* window) {
    if (!window) return false;
    for (const QObject* o : window->findChildren<QObject*>())
        if (o->dynamicPropertyNames().contains("appThemeDark")) return o->property("appThemeDark").toBool();
    return false;
}

// The program's cross-fade between themes.
constexpr int kThemeSwitchMs = 600;
// How long a picture waits for the window to hold still: a page that keeps moving is taken as it is.
constexpr int kStillLimitMs = 2500;
}  // namespace

// The README's pictures are half the window's size, smoothly scaled, so that two fit side by side.
constexpr QSize kDocsPictureSize(640, 360);

bool MainRoadWorld::save(const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/main-road"));
    const QString docs = build_paths::built(QStringLiteral("screenshots/first-run"));
    QDir().mkpath(dir);
    QDir().mkpath(docs);
    const QImage picture = window_->grab().toImage();
    const QImage small = picture.scaled(kDocsPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return testing_support::saveShot(picture, dir + QLatin1Char('/') + name + QStringLiteral(".png")) &&
           testing_support::saveShot(small, docs + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool MainRoadWorld::shot(const QString& name) {
    QElapsedTimer taken;
    taken.start();
    (void)testing_support::waitUntilStill(window_.get(), kStillLimitMs);
    const bool dark = systemIsDark();
    const auto themed = [&](bool d) { return name + (d ? QStringLiteral("_dark") : QStringLiteral("_light")); };
    bool saved = save(themed(followsSystemTheme_ ? dark : programIsDark(window_.get())));
    if (followsSystemTheme_) {
        // The program fades to the other theme as the palette changes: the wait ends with the fade.
        QApplication::setPalette(systemPalette(!dark));
        (void)testing_support::waitUntilStill(window_.get(), kThemeSwitchMs + kStillLimitMs);
        saved = save(themed(!dark)) && saved;
        QApplication::setPalette(systemPalette(dark));
        (void)testing_support::waitUntilStill(window_.get(), kThemeSwitchMs + kStillLimitMs);
    }
    notCountedMs_ += taken.elapsed();
    return saved;
}

bool MainRoadWorld::enterTheDemoCode(int stepMs) {
    if (!QTest::qWaitFor([this] { return named(QStringLiteral("Mobile number")) != nullptr; }, stepMs)) return false;
    settle(600);
    QWidget* field = named(QStringLiteral("Mobile number"));
    auto* edit = field ? (qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>()) : nullptr;
    if (!edit) return false;
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("9876500001"));
    QTest::keyClick(edit, Qt::Key_Return);
    if (!QTest::qWaitFor([this] { return named(QStringLiteral("Code digit 1")) != nullptr; }, stepMs)) return false;
    named(QStringLiteral("Code digit 1"))->setFocus();
    for (const QChar digit : QStringLiteral("1234")) QTest::keyClicks(QApplication::focusWidget(), QString(digit));
    settle(600);
    return true;
}

}  // namespace main_road
