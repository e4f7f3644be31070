/*
 * Drives WindowVimeoPlayer inside a real window with a fake web view in place of a browser engine,
 * so set-up order, page events, errors and permission prompts can be checked without a network.
 * The player gets the fake through its factory callback. Steps go from the player into the fake's
 * shared log, while the tests emit page signals back through the fake and then look at the
 * widgets, callbacks or answers. A window has to be shown and the set-up awaited before a test
 * uses the fake.
 */
#include <QDir>
#include <QMetaMethod>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/video_player/view/web_alert_dialog.h"
#include "app/modules/video_player/view/window_vimeo_player.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_error.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace {

// A web view that records what the player asks of it (and what was still connected when it was
// released), fails the step it is told to, and lets the test speak for the page.
class FakeVideoWebView : public VideoWebView {
public:
    FakeVideoWebView(QObject* owner, std::shared_ptr<QStringList> log, QString failAt)
        : VideoWebView(owner), log_(std::move(log)), failAt_(std::move(failAt)) {}
    ~FakeVideoWebView() override {
        // This has to be asked in the destructor body: the QObject base destructor, which runs
        // later, drops remaining connections, and the check would then find nothing. It covers two
        // signals, full screen and address.
        const bool subscribed = isSignalConnected(QMetaMethod::fromSignal(&VideoWebView::fullScreenChanged)) ||
                                isSignalConnected(QMetaMethod::fromSignal(&VideoWebView::urlChanged));
        log_->append(subscribed ? QStringLiteral("released while subscribed") : QStringLiteral("released"));
        // The view is parented to a widget, so the parent may already have deleted it. The
        // QPointer is then null and the delete does nothing.
        delete view_.data();
    }
    QCoro::Task<void> initialize(QWidget* parent) override {
        // The step comes before the widget is made, so a refused initialize leaves view() null.
        // The throw happens inside a coroutine, so it reaches the player when it awaits the task.
        step(QStringLiteral("initialize"));
        view_ = new QWidget(parent);
        view_->setAccessibleName(QStringLiteral("Hosted video player"));
        co_return;
    }
    QCoro::Task<void> setTransparentBackground() override {
        step(QStringLiteral("transparent"));
        co_return;
    }
    QCoro::Task<void> load(QUrl url) override {
        // The fully encoded form keeps percent escapes, so the log holds the address as it would
        // be sent.
        step(QStringLiteral("load ") + url.toString(QUrl::FullyEncoded));
        co_return;
    }
    void answerPermission(qint64 requestId, PermissionAnswer answer) override {
        // Answers are kept apart from the log, which lets tests compare the log with the exact
        // list of set-up steps.
        answers.append({requestId, answer});
    }
    QWidget* view() const override { return view_; }

    // Mimics one page event as two signals, loading state first and address second.
    void page(const QString& url, bool loading) {
        emit loadingChanged(loading);
        emit urlChanged(url);
    }
    using VideoWebView::fullScreenChanged;
    using VideoWebView::permissionRequested;
    QList<std::pair<qint64, PermissionAnswer>> answers;

private:
    // Logs before it throws, so a refused step still shows up as the last one tried.
    void step(const QString& name) {
        log_->append(name);
        if (name.startsWith(failAt_) && !failAt_.isEmpty()) throw engine::ChannelError(QStringLiteral("unavailable"), QStringLiteral("No web engine here."));
    }
    std::shared_ptr<QStringList> log_;
    QString failAt_;
    QPointer<QWidget> view_;
};

// Holds one window, its player and what the player reported. The callbacks capture this object, so
// it must stay where it was built for as long as the player lives.
struct VimeoWorld {
    explicit VimeoWorld(QString id = QStringLiteral("12345"), QString failAt = {}, bool dark = false) {
        static bool fontsLoaded = false;
        // The comma expression drops the result of load and stores true, so fonts are loaded once
        // per process however many worlds are built.
        if (!fontsLoaded) fontsLoaded = (AppFonts::load({build_paths::appFonts()}), true);
        // The theme goes onto the window first, because the style sheet and background colour
        // below are both asked for with that window.
        theme_context::setDark(&window, dark);
        window.setStyleSheet(AppStyleSheet::build(&window));
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppTokens::scaffold(&window));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(640, 420);
        auto* layout = new QVBoxLayout(&window);
        // The window owns the player. The factory stores the fake in web as it hands it over,
        // which is how tests reach it later.
        player = new WindowVimeoPlayer(
            std::move(id), {[this](VimeoPlayerController1) { ++ready; }, [this](bool on) { fullScreen.append(on); }},
            [this, failAt](QObject* owner) { return web = new FakeVideoWebView(owner, log, failAt); },
            QStringLiteral("http://127.0.0.1:8787/embed"), &window);
        layout->addWidget(player);
    }
    // Returns null while no dialog is open, so tests wait on it before calling dialogText or tap,
    // which both use the result unchecked.
    WebAlertDialog* dialog() const {
        const auto all = window.findChildren<WebAlertDialog*>();
        return all.isEmpty() ? nullptr : all.last();
    }
    QString dialogText() const {
        QStringList parts;
        for (auto* t : dialog()->findChildren<KitText*>()) parts << t->text();
        return parts.join(QLatin1Char('|'));
    }
    void tap(const QString& label) {
        for (auto* b : dialog()->buttons())
            if (b->accessibleName() == label) return QTest::mouseClick(b, Qt::LeftButton);
        // QFAIL records the failure but returns from this helper alone; the calling test carries
        // on.
        QFAIL(qPrintable(QStringLiteral("no button ") + label));
    }
    bool shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/video_player"));
        QDir().mkpath(dir);
        return testing_support::saveShot(window.grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Shared with the fake, whose destructor still writes here, so the release entry can be read
    // once the player is gone.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    QWidget window;
    WindowVimeoPlayer* player = nullptr;
    // Turns null by itself when the player releases the fake.
    QPointer<FakeVideoWebView> web;
    int ready = 0;
    QList<bool> fullScreen;
};

}  // namespace

// Each test builds its own world, so nothing but the loaded fonts carries over between them.
class WindowVimeoPlayerTest : public QObject {
    Q_OBJECT
private slots:
    // Shown, the player sets the web view up in order, loads the embed page, follows the page's
    // address, shows the loading bar only while a page loads and passes full screen on.
    void setsUpLoadsAndFollowsThePage() {
        VimeoWorld w;
        auto* notInitialized = w.window.findChild<KitText*>(QStringLiteral("notInitializedText"));
        QVERIFY(notInitialized);
        QCOMPARE(notInitialized->text(), QStringLiteral("Not Initialized"));
        w.window.show();
        QTRY_VERIFY(w.player->initialized());
        QCOMPARE(w.ready, 1);
        // Polled, because the player can report itself initialized before the load step is logged.
        QTRY_COMPARE(*w.log, (QStringList{QStringLiteral("initialize"), QStringLiteral("transparent"),
                                          QStringLiteral("load http://127.0.0.1:8787/embed/video/12345?loop=0&autoplay=1&muted=1&playsinline=1")}));
        // The label is hidden, not deleted, once set-up is done; the pointer found earlier is
        // still used here.
        QVERIFY(!notInitialized->isVisible());
        QWidget* bar = w.window.findChild<QWidget*>(QStringLiteral("webLoadingBar"));
        QVERIFY(bar && !bar->isVisible());
        w.web->page(QStringLiteral("http://127.0.0.1:8787/embed/video/12345"), true);
        // Checked without waiting: the player must react to the page's signals directly.
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->height(), 2);
        QCOMPARE(w.player->currentUrl(), QStringLiteral("http://127.0.0.1:8787/embed/video/12345"));
        QVERIFY(w.shot(QStringLiteral("web_player_loading")));
        w.web->page(QStringLiteral("http://127.0.0.1:8787/embed/video/12345#t=3"), false);
        QVERIFY(!bar->isVisible());
        QCOMPARE(w.player->currentUrl(), QStringLiteral("http://127.0.0.1:8787/embed/video/12345#t=3"));
        emit w.web->fullScreenChanged(true);
        emit w.web->fullScreenChanged(false);
        QCOMPARE(w.fullScreen, (QList<bool>{true, false}));
        // Closing drops the subscriptions before the web view goes.
        delete w.player;
        QCOMPARE(w.log->last(), QStringLiteral("released"));
    }

    // A second asked for before the set-up is where the first page starts; one asked for later
    // loads the page again there.
    void playsFromASecond() {
        const QString page = QStringLiteral("load http://127.0.0.1:8787/embed/video/12345?loop=0&autoplay=1&muted=1&playsinline=1");
        VimeoWorld w;
        w.player->playFrom(62);
        w.window.show();
        QTRY_VERIFY(w.player->initialized());
        // The start second follows the query as a fragment in plain seconds, so 62 gives "#t=62s"
        // and not a minute form. While the list is still short, value(2) yields an empty string,
        // which makes polling harmless.
        QTRY_COMPARE(w.log->value(2), page + QStringLiteral("#t=62s"));
        w.player->playFrom(300);
        QTRY_COMPARE(w.log->last(), page + QStringLiteral("#t=300s"));
        // Four entries are initialize, transparent and two loads, which proves that the later seek
        // reuses the web view instead of setting it up again.
        QCOMPARE(w.log->size(), 4);
    }

    // An empty id still loads the embed address, with nothing between "/video/" and the query.
    void emptyIdStillLoadsTheEmbedPage() {
        VimeoWorld w(QString{});
        w.window.show();
        QTRY_VERIFY(w.player->initialized());
        const QString page = QStringLiteral("load http://127.0.0.1:8787/embed/video/?loop=0&autoplay=1&muted=1&playsinline=1");
        QTRY_COMPARE(*w.log, (QStringList{QStringLiteral("initialize"), QStringLiteral("transparent"), page}));
        w.player->playFrom(30);
        QTRY_COMPARE(w.log->last(), page + QStringLiteral("#t=30s"));
    }

    // A refused step stops the set-up and, after the frame, says why in the "Error" dialog.
    void setupErrorShowsTheDialog_data() {
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("initialized");
        QTest::newRow("initialise") << "initialize" << QStringList{"initialize"} << false;
        // Initialized stays true here: the web view itself is ready by then, and just its page was
        // refused.
        QTest::newRow("load") << "load" << QStringList{"initialize", "transparent", "load"} << true;
    }
    void setupErrorShowsTheDialog() {
        QFETCH(QString, failAt);
        QFETCH(QStringList, steps);
        QFETCH(bool, initialized);
        VimeoWorld w(QStringLiteral("12345"), failAt);
        w.window.show();
        QTRY_VERIFY(w.dialog());
        QStringList taken;
        for (const QString& step : std::as_const(*w.log)) taken << step.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(taken, steps);
        QCOMPARE(w.player->initialized(), initialized);
        QCOMPARE(w.dialogText(), QStringLiteral("Error|Code: unavailable|Message: No web engine here."));
        QVERIFY(w.shot(QStringLiteral("web_player_error_") + failAt));
        w.tap(QStringLiteral("Continue"));
        QTRY_COMPARE(Overlays::openCount(&w.window), 0);
    }

    // A permission the page asks for is put to the student: Allow grants, Deny and a dismissed
    // prompt deny.
    void permissionPrompt_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("answer");
        QTest::newRow("allow") << "Allow" << int(VideoWebView::PermissionAnswer::allow);
        QTest::newRow("deny") << "Deny" << int(VideoWebView::PermissionAnswer::deny);
        // Dismissing must still send an answer, and the value expected is none, distinct from a
        // pressed Deny.
        QTest::newRow("dismissed") << "" << int(VideoWebView::PermissionAnswer::none);
    }
    void permissionPrompt() {
        QFETCH(QString, choice);
        QFETCH(int, answer);
        // The Deny row runs in the dark theme and the Allow row in the light one, so the two
        // pictures cover both. The dismissed row takes none, as it would overwrite the light
        // picture.
        const bool dark = choice == QLatin1String("Deny");
        VimeoWorld w(QStringLiteral("12345"), {}, dark);
        w.window.show();
        QTRY_VERIFY(w.player->initialized());
        emit w.web->permissionRequested(7, QStringLiteral("http://127.0.0.1:8787"), QStringLiteral("Geolocation"), false);
        QTRY_VERIFY(w.dialog());
        QCOMPARE(w.dialogText(), QStringLiteral("WebView Permission Requested|WebView has requested permission for 'Geolocation'."));
        QCOMPARE(w.dialog()->buttons().size(), 2);
        if (!choice.isEmpty()) QVERIFY(w.shot(QStringLiteral("web_player_permission_") + (dark ? "dark" : "light")));
        if (choice.isEmpty()) QVERIFY(Overlays::dismissTop(&w.window));
        else w.tap(choice);
        QTRY_COMPARE(w.web->answers.size(), 1);
        // The answer must carry the id of the request it belongs to, here the 7 emitted above.
        QCOMPARE(w.web->answers.first().first, qint64(7));
        QCOMPARE(int(w.web->answers.first().second), answer);
    }
};

// The .moc include after this is needed because a Q_OBJECT class is defined in a .cpp file.
REGISTER_TEST(WindowVimeoPlayerTest);
#include "window_vimeo_player_test.moc"
