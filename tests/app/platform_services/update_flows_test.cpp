/*
 * Drives the update dialogs end to end over faked plug-ins and a faked network: store and
 * self-distributed offers, the updater's own prompt, the minimum-version gate, maintenance and the
 * preparation at start. A typical test starts a coroutine in flows_, waits for a dialog on the
 * shown stage, clicks a button or presses Escape, and lets the flow end before it compares what
 * FakeDesktop recorded. That order matters, because the recorded calls and links are final only
 * once the flow is done. The fixture is rebuilt for each test or table row, while exam mode,
 * remote config and the once-per-run flags live in the process and are reset where a test depends
 * on them.
 */
#include <QScrollArea>
#include <QTest>

#include "app/helpers/app_fonts.h"
#include "app/services/platform/desktop_updater.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/platform/remote_config_service.h"
#include "app/shell/overlays.h"
#include "app/services/platform/version_check_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/update_dialog.h"
#include "app/shell/update_manager.h"
#include "app/widgets/windows_update_manager.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "tests/app/platform_services/platform_dialogs.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

using namespace platform_testing;
using Answer = testing_support::FakeTransport::Answer;

namespace {

const QString kFeed = QStringLiteral("https://updates.example.org/appcast.xml");
const QString kDownload = QStringLiteral("https://example.org/download/windows");
const QString kStore = QStringLiteral("https://apps.microsoft.com/detail/9NBLGGH4");

// The auto-updater and URL launcher plug-ins as the flows see them: every call recorded.
struct FakeDesktop {
    // Method names in the order they arrive, without arguments, so a test can compare the whole
    // sequence with one list.
    QStringList calls;
    // The "url" argument of each call on the launcher channel, whichever method was called. A call
    // without that argument would add an empty string and so still break a list comparison.
    QStringList launched;
    // The reply to checkForUpdates. The default offers nothing, so a test that wants the updater's
    // prompt replaces the whole map before it starts its flow.
    QVariantMap found{{"updateAvailable", false}, {"currentVersion", "25.9.0"}};
    // Read when the version is asked for, not when the handlers are installed, so a test may
    // change it at any point before the call.
    QString installed = QStringLiteral("25.9.0");
    bool failCheck = false;
    bool failInstall = false;

    // Both handlers capture this, so the object has to keep its address for as long as the
    // messenger can call them. Its fields may be changed freely in between, which is how the tests
    // switch failures on.
    void install(engine::Messenger& messenger) {
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kAutoUpdater), [this](const engine::MethodCall& call) {
            // Answered before the recording line below, so that reading the version leaves no
            // trace in calls and the expected lists hold update actions only.
            if (call.method == QLatin1String("getCurrentVersion")) return QVariant(installed);
            calls << call.method;
            if (call.method == QLatin1String("checkForUpdates")) {
                // Thrown after the method name was recorded: a failed check appears in calls just
                // like a successful one, and only what follows it differs.
                if (failCheck) throw engine::ChannelError(QStringLiteral("unavailable"), QStringLiteral("no update feed is configured"));
                return QVariant(found);
            }
            if (call.method == QLatin1String("installUpdate") && failInstall)
                throw engine::ChannelError(QStringLiteral("unavailable"), QStringLiteral("installing is only supported on Windows"));
            // setFeedUrl, a successful installUpdate and any other method get an empty value,
            // which means accepted with nothing to report.
            return QVariant();
        });
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kUrlLauncher), [this](const engine::MethodCall& call) {
            launched << call.argMap().value(QStringLiteral("url")).toString();
            // Each launch is reported as successful, so the flows under test do not see a refused
            // link.
            return QVariant(true);
        });
    }
};

// Fills in only what the offers share. Feed, links and notes stay unset for the test to add, and
// the version 26.1.0 is the one the expected messages repeat.
WindowsUpdatePayload payload(WindowsDistribution distribution, const QString& type) {
    WindowsUpdatePayload p;
    p.type = type;
    p.distribution = distribution;
    p.latestVersion = QStringLiteral("26.1.0");
    return p;
}

// Table columns hold plain strings, so an empty cell stands for an absent value: opt(QString()) is
// nullopt, while opt(kStore) holds the address. A value that is present but empty cannot be
// expressed this way.
std::optional<QString> opt(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

// Looks the dialog up anew on each call and gives an empty string while there is none, so
// QTRY_COMPARE can poll it until the dialog appears without touching a null pointer.
QString titleOf(QWidget* window) {
    auto* dialog = openDialog<UpdateDialog>(window);
    return dialog ? dialog->title() : QString();
}

// Does nothing when no dialog is open. A test that wants to prove that Escape is refused must
// therefore have waited for the dialog first, or it proves nothing.
void pressEscape(QWidget* window) {
    if (OverlayLayer* layer = openDialogLayer(window)) QTest::keyClick(layer, Qt::Key_Escape);
}

}  // namespace

// What each update offer shows and opens, the maintenance dialog and its retry, and the
// updater's preparation at start.
class UpdateFlowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    // The window the dialogs open on. Flows get a raw pointer to it, so it is destroyed after
    // them.
    std::unique_ptr<DialogStage> stage_;
    // Talks to the fake plug-ins through the messenger that world_ owns, so it has to be gone
    // before world_ is.
    std::unique_ptr<DesktopUpdater> updater_;
    // Keeps the started coroutines; settle() asks it whether they have all ended.
    std::unique_ptr<Flows> flows_;
    // Held by value on purpose of its address: init() assigns a fresh FakeDesktop over it, which
    // clears the records and switches but leaves the pointer captured by the handlers valid.
    FakeDesktop desktop_;

    // Starts the flow without waiting for its end. The rest runs from the event loop, so the
    // caller has to wait for a dialog or for settle() before it checks results.
    void startHandle(const WindowsUpdatePayload& p) { flows_->start(WindowsUpdateManager::handleUpdate(stage_.get(), p, updater_.get())); }
    // Runs the event loop until the started flows have ended, for at most 3 s. False usually means
    // that a flow still waits on a dialog which nothing has closed.
    bool settle() { return QTest::qWaitFor([this] { return flows_->allDone(); }, 3000); }

private slots:
    // Done once for the class and before any dialog is built, because text sizes, and with them
    // the dialog heights, depend on the loaded fonts.
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }
    // The order follows the dependencies: the world supplies the messenger, the fake handlers are
    // in place before the updater is built on it, and the stage must really be on screen, since a
    // view that is not shown gets no dialog.
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        desktop_ = FakeDesktop();
        desktop_.install(world_->messenger());
        updater_ = std::make_unique<DesktopUpdater>(&world_->messenger());
        stage_ = std::make_unique<DialogStage>();
        stage_->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage_.get()));
        flows_ = std::make_unique<Flows>();
        // The flag belongs to the process, so one left on by another test would suppress the
        // dialogs this class waits for.
        ExamModeService::instance().setExamMode(false);
    }
    // Dialogs are closed first so that the flows waiting on them can end. Then users go before
    // what they use: flows, stage, updater, and the world with its messenger last. The result of
    // settle() is ignored, because the teardown has to go on even after a failed test.
    void cleanup() {
        // Bounded, because a maintenance dialog may come back after it is closed and an open-ended
        // loop could then run forever.
        for (int i = 0; i < 5 && openDialogLayer(stage_.get()); ++i) kit_host::close(openDialogLayer(stage_.get())->content());
        settle();
        flows_.reset();
        stage_.reset();
        updater_.reset();
        world_.reset();
    }

    // Self-distributed offers go to the desktop updater; without a feed, or when it fails,
    // the download page opens instead.
    void selfDistributed_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("download");
        QTest::addColumn<bool>("failCheck");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<QString>("title");
        // The feed has to be set before the check. The same list serves the failing row too, since
        // the fake records a call before it throws.
        const QStringList checked{"setFeedUrl", "checkForUpdates"};
        // The fake finds no update here. A soft offer keeps that result to itself, so the empty
        // title means that no dialog is expected.
        QTest::newRow("soft: background check, no dialog") << "soft" << kFeed << kDownload << false << checked << QStringList() << QString();
        // The same "no update" reply as in the soft row, but a recommended offer does report it,
        // so the test has to press OK to let the flow end.
        QTest::newRow("recommended: updater's own dialog") << "recommended" << kFeed << kDownload << false << checked << QStringList()
                                                           << QStringLiteral("You're up to date");
        QTest::newRow("no feed: download page at once") << "soft" << QString() << kDownload << false << QStringList() << QStringList{kDownload}
                                                        << QString();
        QTest::newRow("no feed, no page: nothing") << "recommended" << QString() << QString() << false << QStringList() << QStringList() << QString();
        // setFeedUrl succeeds and checkForUpdates throws. The download page then opens in place of
        // an error dialog, hence the empty title.
        QTest::newRow("updater fails: download page") << "recommended" << kFeed << kDownload << true << checked << QStringList{kDownload} << QString();
    }
    void selfDistributed() {
        QFETCH(QString, type);
        QFETCH(QString, feed);
        QFETCH(QString, download);
        QFETCH(bool, failCheck);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, launched);
        QFETCH(QString, title);
        // Set before the flow starts, because a coroutine may already reach the plug-in before
        // startHandle() returns.
        desktop_.failCheck = failCheck;
        WindowsUpdatePayload p = payload(WindowsDistribution::selfDistributed, type);
        p.appcastUrl = opt(feed);
        p.downloadUrl = opt(download);
        startHandle(p);
        // A flow that shows a dialog waits for it, so the dialog has to be answered before
        // settle(). In rows without a title nothing is clicked, and an unexpected dialog would
        // show up in the checks below.
        if (!title.isEmpty()) {
            QTRY_COMPARE(titleOf(stage_.get()), title);
            action(openDialog<UpdateDialog>(stage_.get()), QStringLiteral("OkButton"))->click();
        }
        QVERIFY(settle());
        QCOMPARE(desktop_.calls, calls);
        QCOMPARE(desktop_.launched, launched);
        QVERIFY(!openDialogLayer(stage_.get()));
    }

    // A version the feed offers: "Install" starts the installer; when it cannot start, the
    // feed's download page opens.
    void updaterPromptInstalls_data() {
        QTest::addColumn<bool>("failInstall");
        QTest::addColumn<QStringList>("launched");
        QTest::newRow("installer starts") << false << QStringList();
        QTest::newRow("installer fails") << true << QStringList{QStringLiteral("https://updates.example.org/setup-26.1.0.exe")};
    }
    void updaterPromptInstalls() {
        QFETCH(bool, failInstall);
        QFETCH(QStringList, launched);
        desktop_.failInstall = failInstall;
        // The download address is part of the updater's reply, while the payload below leaves its
        // own downloadUrl unset. A page opened after a failed install can therefore only come from
        // the feed.
        desktop_.found = {{"updateAvailable", true}, {"latestVersion", "26.1.0"}, {"releaseNotes", "Faster question bank sync."},
                          {"downloadUrl", "https://updates.example.org/setup-26.1.0.exe"}};
        WindowsUpdatePayload p = payload(WindowsDistribution::selfDistributed, QStringLiteral("recommended"));
        p.appcastUrl = kFeed;
        startHandle(p);
        QTRY_COMPARE(titleOf(stage_.get()), QStringLiteral("Update available"));
        // The offer is only recommended, so it must also leave a way to put it off.
        QVERIFY(action(openDialog<UpdateDialog>(stage_.get()), QStringLiteral("LaterButton")));
        action(openDialog<UpdateDialog>(stage_.get()), QStringLiteral("InstallButton"))->click();
        QVERIFY(settle());
        // The same for both rows: installUpdate is recorded before the fake throws, so whether it
        // failed shows only in the launched links.
        QCOMPARE(desktop_.calls, (QStringList{"setFeedUrl", "checkForUpdates", "installUpdate"}));
        QCOMPARE(desktop_.launched, launched);
    }

    // The forced offer of a self-distributed build cannot be dismissed; "Update now" closes it
    // whatever the updater then does, and uses the feed the updater already has.
    void forcedSelfDistributed() {
        // With a failing check the click leaves a visible result, the download page, which shows
        // that closing the dialog and running the updater are both carried through.
        desktop_.failCheck = true;
        WindowsUpdatePayload p = payload(WindowsDistribution::selfDistributed, QStringLiteral("force"));
        p.appcastUrl = kFeed;
        p.downloadUrl = kDownload;
        p.releaseNotes = QStringLiteral("This release is needed for the new exam season.");
        p.releaseNotesBullets = {QStringLiteral("Faster sync"), QStringLiteral("Exam timer fixes")};
        startHandle(p);
        QTRY_COMPARE(titleOf(stage_.get()), QStringLiteral("Update required"));
        auto* dialog = openDialog<UpdateDialog>(stage_.get());
        // One widget for each of the two bullet lines given above.
        QCOMPARE(dialog->findChildren<QWidget*>(QStringLiteral("ReleaseNoteBullet")).size(), 2);
        // "Update now" is the only action; a second one would be a way round the forced update.
        QCOMPARE(dialog->actions().size(), 1);
        pressEscape(stage_.get());
        // Lets the event loop handle whatever the key press set off, so that the next check does
        // not run ahead of a dismissal.
        QTest::qWait(50);
        QVERIFY(openDialogLayer(stage_.get()));
        action(dialog, QStringLiteral("UpdateNowButton"))->click();
        QVERIFY(settle());
        QVERIFY(!openDialogLayer(stage_.get()));
        // The payload carries a feed, yet no setFeedUrl is expected. This path differs from the
        // soft and recommended offers, where setting the feed comes first.
        QCOMPARE(desktop_.calls, QStringList{"checkForUpdates"});
        QCOMPARE(desktop_.launched, QStringList{kDownload});
    }

    // Store and transition offers: their title, whether they may be put off, and what the
    // main action opens.
    void storeDialogs_data() {
        QTest::addColumn<int>("distribution");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("storeUrl");
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("later");
        QTest::addColumn<QStringList>("launched");
        // The enum travels through the table as an int and is cast back in the test.
        const int store = int(WindowsDistribution::microsoftStore), moving = int(WindowsDistribution::transitioning);
        // Both a store address and a product id are given, and the address is the one that opens.
        QTest::newRow("store, soft") << store << "soft" << kStore << "9NBLGGH4" << "Update available"
                                     << "Version 26.1.0 is available on the Microsoft Store." << true << QStringList{kStore};
        QTest::newRow("store, force, product id only") << store << "force" << QString() << "9NBLGGH4" << "Update required"
                                                       << "Version 26.1.0 is required to continue. Please update from the Microsoft Store." << false
                                                       << QStringList{"ms-windows-store://pdp/?productid=9NBLGGH4"};
        // With neither address nor id the offer is still shown, and its main action just closes
        // it: the launched list stays empty.
        QTest::newRow("store, nothing to open") << store << "recommended" << QString() << QString() << "Update available"
                                                << "Version 26.1.0 is available on the Microsoft Store." << true << QStringList();
        // An empty message cell means that the text is not compared. The transition offer keeps
        // one title for each type, and only "Later" tells a recommended offer from a forced one.
        QTest::newRow("moving, recommended") << moving << "recommended" << kStore << QString() << "Moving to Microsoft Store" << QString() << true
                                             << QStringList{kStore};
        QTest::newRow("moving, force") << moving << "force" << QString() << "9NBLGGH4" << "Moving to Microsoft Store" << QString() << false
                                       << QStringList{"ms-windows-store://pdp/?productid=9NBLGGH4"};
    }
    void storeDialogs() {
        QFETCH(int, distribution);
        QFETCH(QString, type);
        QFETCH(QString, storeUrl);
        QFETCH(QString, productId);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(bool, later);
        QFETCH(QStringList, launched);
        WindowsUpdatePayload p = payload(WindowsDistribution(distribution), type);
        p.storeUrl = opt(storeUrl);
        p.msStoreProductId = opt(productId);
        startHandle(p);
        QTRY_COMPARE(titleOf(stage_.get()), title);
        auto* dialog = openDialog<UpdateDialog>(stage_.get());
        if (!message.isEmpty()) QCOMPARE(dialog->findChild<KitText*>(QStringLiteral("StoreMessage"))->text(), message);
        // A missing button is a null pointer, so the cast turns "there is such an action" into the
        // bool the table holds.
        QCOMPARE(bool(action(dialog, QStringLiteral("LaterButton"))), later);
        if (WindowsDistribution(distribution) == WindowsDistribution::transitioning)
            QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("WhySwitchBox")));
        // Escape is tried only on offers that cannot be put off. On the others it would close the
        // dialog, and the main action below could no longer be clicked.
        if (!later) {
            pressEscape(stage_.get());
            QTest::qWait(50);
            QVERIFY(openDialogLayer(stage_.get()));
        }
        // The main action is the last one in the list, which finds it without its object name; the
        // label check guards against picking "Later" by mistake.
        auto* go = dialog->actions().last();
        QVERIFY(go->label().contains(QStringLiteral("Microsoft Store")));
        go->click();
        QVERIFY(settle());
        QVERIFY(!openDialogLayer(stage_.get()));
        QCOMPARE(desktop_.launched, launched);
        // Store and transition offers bypass the desktop updater altogether: neither a feed nor a
        // check may reach it.
        QVERIFY(desktop_.calls.isEmpty());
    }

    // "Later" puts a store offer off without opening anything; Escape does the same.
    void storeOfferPutOff() {
        // The first pass clicks "Later", the second presses Escape. The launched list is not
        // cleared in between, so the single check after the loop covers both passes.
        for (bool escape : {false, true}) {
            WindowsUpdatePayload p = payload(WindowsDistribution::microsoftStore, QStringLiteral("soft"));
            p.storeUrl = kStore;
            startHandle(p);
            QTRY_VERIFY(openDialogLayer(stage_.get()));
            if (escape) pressEscape(stage_.get());
            else action(openDialog<UpdateDialog>(stage_.get()), QStringLiteral("LaterButton"))->click();
            // The first flow has to be over before the second starts, so that the two offers do
            // not run side by side.
            QVERIFY(settle());
        }
        QVERIFY(desktop_.launched.isEmpty());
    }

    // Store dialogs list the notes only with bullet lines; the updater's forced dialog falls
    // back to a version line when there are no notes at all.
    void releaseNotesBlock_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("bullets");
        QTest::addColumn<bool>("storeShowsNotes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing") << QString() << QStringList() << false << QStringList{"Version 26.1.0 is available."};
        QTest::newRow("text only") << "Sync fixes." << QStringList() << false << QStringList{"Sync fixes."};
        // Each bullet gives two texts, its mark and its line, so the notes and two bullets make 1
        // + 2 x 2 = 5 entries.
        QTest::newRow("text and bullets") << "Sync fixes." << QStringList{"One", "Two"} << true << QStringList{"Sync fixes.", "•  ", "One", "•  ", "Two"};
    }
    void releaseNotesBlock() {
        QFETCH(QString, notes);
        QFETCH(QStringList, bullets);
        QFETCH(bool, storeShowsNotes);
        QFETCH(QStringList, lines);
        // The block is created without a parent here, so the unique_ptr has to free it.
        std::unique_ptr<QWidget> block(UpdateDialog::releaseNotes(QStringLiteral("26.1.0"), notes, bullets));
        QStringList texts;
        // The children come in tree order, so comparing the lists also fixes the order on screen:
        // notes first, then each mark directly before its line.
        for (KitText* t : block->findChildren<KitText*>()) texts << t->text();
        QCOMPARE(texts, lines);

        // The same notes now go through a store offer. Text alone, which the block above does
        // show, is not enough there: only the row with bullets expects a notes widget.
        WindowsUpdatePayload p = payload(WindowsDistribution::microsoftStore, QStringLiteral("soft"));
        p.releaseNotes = opt(notes);
        p.releaseNotesBullets = bullets;
        startHandle(p);
        QTRY_VERIFY(openDialog<UpdateDialog>(stage_.get()));
        // The test ends with the offer still open; cleanup() closes it and lets its flow finish.
        QCOMPARE(bool(openDialog<UpdateDialog>(stage_.get())->findChild<QWidget*>(QStringLiteral("ReleaseNotes"))), storeShowsNotes);
    }

    // Versions are compared by their numbers only: the build after "+" and a tag after "-" do
    // not count, a missing part is 0 and a piece that is not a number is 0.
    void semverCompare_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("equal with build") << "26.0.0+72" << "26.0.0" << 0;
        // The build has to be cut off before the text is split at the dots. Split first, the third
        // piece would be "1+build", which is no number and counts as 0, and 26.0.1 would wrongly
        // come out below itself.
        QTest::newRow("build with its own dots") << "26.0.1+build.5" << "26.0.1" << 0;
        QTest::newRow("equal with tag") << "26.0.0-beta.3" << "26.0.0" << 0;
        QTest::newRow("shorter is padded") << "26" << "26.0.0" << 0;
        // The first differing part decides: 25 is below 26, so the 12 no longer matters.
        QTest::newRow("minor below major") << "25.12" << "26" << -1;
        QTest::newRow("patch one below") << "25.9.3" << "25.9.4" << -1;
        QTest::newRow("patch one above") << "25.9.5" << "25.9.4" << 1;
        // As text "10" sorts before "9"; as numbers 10 is above 9, and that is the order wanted.
        QTest::newRow("numeric not text order") << "26.10.0" << "26.9.0" << 1;
        QTest::newRow("junk piece is 0") << "26.x.1" << "26.0.1" << 0;
        QTest::newRow("spaces trimmed") << " 26 . 1 " << "26.1" << 0;
    }
    void semverCompare() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        // Only the sign of the result is relied on, so it is reduced before comparing: 5 gives 1 -
        // 0 = 1, -3 gives 0 - 1 = -1, and 0 stays 0.
        const int got = ForceUpdateGate::compareSemver(a, b);
        QCOMPARE((got > 0) - (got < 0), sign);
    }

    // The gate blocks only below the remote minimum, once per run; the dialog cannot be closed
    // and "Update now" opens the download page while the dialog stays.
    void forceGate_data() {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("blocks");
        // A minimum of nothing but spaces is empty once trimmed and means no limit, not version 0.
        QTest::newRow("no minimum") << "  " << "25.9.3" << false << false;
        // The build is dropped, which leaves two equal versions. The minimum itself is still
        // allowed; only a version below it is blocked.
        QTest::newRow("same version with build") << "26.0.0" << "26.0.0+72" << false << false;
        QTest::newRow("above") << "26.0.0" << "26.0.1" << false << false;
        QTest::newRow("one patch below") << "26.0.0" << "25.9.3" << false << true;
        // After trimming, 26.0.1 is compared with 26.0.0, and the last part decides: 0 is below 1,
        // so the gate blocks.
        QTest::newRow("minimum trimmed") << " 26.0.1 " << "26.0.0+72" << false << true;
        // Compared piece by piece, an empty version would count as 0 and fall below any minimum.
        // The gate must not lock people out because the version could not be read, so it lets them
        // through.
        QTest::newRow("installed unreadable") << "26.0.0" << "" << false << false;
        // The same versions as in the row that blocks, so the hidden view alone accounts for the
        // missing dialog.
        QTest::newRow("view left the screen") << "26.0.0" << "25.9.3" << true << false;
    }
    void forceGate() {
        QFETCH(QString, minimum);
        QFETCH(QString, installed);
        QFETCH(bool, hidden);
        QFETCH(bool, blocks);
        // The once-per-run flag outlives the fixture. Without this reset, a row that has blocked
        // would keep the gate silent in the rows after it.
        ForceUpdateGate::resetForTesting();
        if (hidden) stage_->hide();
        RemoteConfigService::instance().setValues({{"force_update_min_version", minimum}});
        desktop_.installed = installed;
        flows_->start(ForceUpdateGate::checkAndBlock(stage_.get()));
        if (!blocks) {
            QVERIFY(settle());
            QVERIFY(!openDialogLayer(stage_.get()));
            return;
        }
        QTRY_VERIFY(openDialog<UpdateDialog>(stage_.get()));
        auto* dialog = openDialog<UpdateDialog>(stage_.get());
        QCOMPARE(dialog->title(), QStringLiteral("Update required"));
        auto* message = dialog->findChild<KitText*>(QStringLiteral("ForceUpdateMessage"));
        QVERIFY(message);
        QCOMPARE(message->text(), QStringLiteral("Please update Morventa ZQD to continue. Your current version is no longer supported."));
        QCOMPARE(dialog->actions().size(), 1);
        pressEscape(stage_.get());
        // Escape is not the only way out: dismissing the topmost overlay from code has to be
        // refused as well, and false reports the refusal.
        QVERIFY(!Overlays::dismissTop(stage_.get()));
        QVERIFY(openDialogLayer(stage_.get()));
        action(dialog, QStringLiteral("UpdateNowButton"))->click();
        QTRY_COMPARE(desktop_.launched, QStringList{ForceUpdateGate::storeUrl()});
        // Unlike the forced offer of a self-distributed build, the gate's dialog survives its own
        // button, since opening a page does not yet update anything.
        QVERIFY(openDialogLayer(stage_.get()));
        QVERIFY(ForceUpdateGate::storeUrl().startsWith(QStringLiteral("https://")));
        QVERIFY(ForceUpdateGate::storeUrl().endsWith(QStringLiteral("/desktop/windows/")));
        // The same run never asks again, even with a new minimum.
        RemoteConfigService::instance().setValues({{"force_update_min_version", "99.0.0"}});
        // Closes the dialog directly through the host, past the refusal tested above. Without it
        // the first flow would keep waiting and settle() would time out.
        kit_host::close(dialog);
        QVERIFY(settle());
        // The minimum is now 99.0.0 and the installed version 25.9.3, so a fresh gate would
        // certainly block. Only the once-per-run rule keeps it silent.
        flows_->start(ForceUpdateGate::checkAndBlock(stage_.get()));
        QVERIFY(settle());
        QVERIFY(!openDialogLayer(stage_.get()));
    }

    // A view that has left the screen shows nothing and opens nothing.
    void hiddenViewShowsNothing() {
        // Hidden before the flow starts. The offer is a forced one, so even an update that cannot
        // be put off has to respect the missing view.
        stage_->hide();
        WindowsUpdatePayload p = payload(WindowsDistribution::transitioning, QStringLiteral("force"));
        p.storeUrl = kStore;
        startHandle(p);
        QVERIFY(settle());
        QVERIFY(!openDialogLayer(stage_.get()));
        QVERIFY(desktop_.launched.isEmpty());
    }

    // Maintenance: a dialog that only "Try again" closes; it comes back while the server still
    // says maintenance.
    void maintenanceDialog_data() {
        QTest::addColumn<QByteArray>("maintenance");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("estimate");
        QTest::newRow("message and end") << QByteArray(R"({"message":"Upgrading the question bank.","estimated_end":"2026-12-17T16:30:00.250Z"})")
                                         << "Upgrading the question bank." << true;
        // A missing message gets the default sentence. An end that cannot be parsed leaves the
        // estimate out entirely, so no broken date is shown.
        QTest::newRow("no message, unreadable end") << QByteArray(R"({"estimated_end":"soon"})")
                                                    << "Morventa ZQD is undergoing scheduled maintenance." << false;
    }
    void maintenanceDialog() {
        QFETCH(QByteArray, maintenance);
        QFETCH(QString, message);
        QFETCH(bool, estimate);
        const QString path = PlatformWorld::path(QStringLiteral("/app/version-check"));
        // Puts the row's object into the reply's "data" envelope; the second row gives
        // {"data":{"update_type":"maintenance","maintenance":{"estimated_end":"soon"}}}.
        const QByteArray down = R"({"data":{"update_type":"maintenance","maintenance":)" + maintenance + "}}";
        // One reply for each request in turn: the first check and the first retry find
        // maintenance, and the second retry finds it over. That makes the three requests counted
        // at the end.
        world_->net().on("GET", path, {Answer::json(200, down), Answer::json(200, down), Answer::json(200, R"({"update_type":"none"})")});
        VersionCheckService versions(PlatformHttp(), {[] { return QStringLiteral("25.9.0"); }, [] { return false; }});
        QPointer<QWidget> context(stage_.get());
        // The lambda takes parameters and captures nothing. Parameters are copied into the
        // coroutine frame, while captures would stay in the temporary lambda object, which is gone
        // after this statement although the coroutine still runs. It also drops the check's
        // result, as the flow needs none.
        flows_->start([](QPointer<QWidget> context, VersionCheckService* versions, DesktopUpdater* updater) -> QCoro::Task<void> {
            auto check = UpdateManager::checkAndHandle(context, false, versions, updater);
            co_await std::move(check);
        }(context, &versions, updater_.get()));
        QTRY_COMPARE(titleOf(stage_.get()), QStringLiteral("We'll be right back"));
        auto* dialog = openDialog<UpdateDialog>(stage_.get());
        QCOMPARE(dialog->findChild<KitText*>(QStringLiteral("MaintenanceMessage"))->text(), message);
        auto* end = dialog->findChild<KitText*>(QStringLiteral("MaintenanceEstimate"));
        QCOMPARE(bool(end), estimate);
        // Parses the same timestamp as the first row, the only one with a readable end, so the
        // expected line follows the time zone of the machine.
        if (end) QCOMPARE(end->text(), UpdateManager::estimateLine(QDateTime::fromString("2026-12-17T16:30:00.250Z", Qt::ISODateWithMs)));
        pressEscape(stage_.get());
        QTest::qWait(50);
        QVERIFY(openDialogLayer(stage_.get()));
        // Still down: the dialog comes back after "Try again"; then the platform is up again.
        // Watched before the click: once it has closed, the raw pointer may already be freed and
        // its memory taken by the dialog that comes back.
        QPointer<UpdateDialog> first(dialog);
        action(dialog, QStringLiteral("TryAgainButton"))->click();
        // The fake clock has not moved since the first check, so a second request shows that "Try
        // again" is not held back by the dialogs' throttle.
        QTRY_COMPARE(world_->net().count("GET", path), 2);
        // The dialog leaves with its closing animation; two busy cores take longer than QTRY's 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(!first, 15000);
        // Both dialogs carry this title. Only because the first is known to be gone does the match
        // prove that a new one was opened, and the next line looks that one up afresh.
        QTRY_COMPARE(titleOf(stage_.get()), QStringLiteral("We'll be right back"));
        action(openDialog<UpdateDialog>(stage_.get()), QStringLiteral("TryAgainButton"))->click();
        QVERIFY(settle());
        QCOMPARE(world_->net().count("GET", path), 3);
        QVERIFY(!openDialogLayer(stage_.get()));
    }

    // The expected text is computed with toLocalTime(), so the test holds in whatever time zone it
    // runs.
    void estimateIsLocalTimeWithMilliseconds() {
        const QDateTime end = QDateTime(QDate(2026, 3, 1), QTime(4, 5, 9, 7), Qt::UTC);
        QCOMPARE(UpdateManager::estimateLine(end),
                 QStringLiteral("Estimated back online at ") + end.toLocalTime().toString("yyyy-MM-dd HH:mm:ss.zzz") + ".");
        // Checks the zero padding independently of the format call above: 9 s and 7 ms must read
        // 09.007. Time zone offsets in whole minutes leave these digits alone.
        QVERIFY(UpdateManager::estimateLine(end).endsWith(QStringLiteral(":09.007.")));
    }

    // During an exam the check still answers, but no dialog interrupts it.
    void examShowsNoDialog() {
        // Outside an exam this reply would bring up a forced store offer, so its absence below is
        // down to exam mode.
        world_->net().on("GET", PlatformWorld::path(QStringLiteral("/app/version-check")),
                         Answer::json(200, "{\"update_type\":\"force\",\"windows_distribution\":\"microsoft_store\",\"store_url\":\"https://apps.microsoft.com/x\"}"));
        VersionCheckService versions(PlatformHttp(), {[] { return QStringLiteral("25.9.0"); }, [] { return true; }});
        ExamModeService::instance().setExamMode(true);
        const auto info = testing_support::awaitTask(UpdateManager::checkAndHandle(stage_.get(), true, &versions, updater_.get()));
        // Switched off before the checks: a failing QVERIFY returns at once and would otherwise
        // leave the whole process in exam mode.
        ExamModeService::instance().setExamMode(false);
        QVERIFY(info && info->updateType == UpdateType::force);
        QVERIFY(!openDialogLayer(stage_.get()));
    }

    // At start the updater gets its feed and hourly schedule only for self-distributed builds.
    void bootstrapPreparesFeed_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("interval");
        // No update is on offer, yet the feed is set: the preparation depends on the distribution,
        // not on the update type. The interval is in seconds, 60 x 60 = 3600.
        QTest::newRow("self-distributed") << QByteArray("{\"update_type\":\"none\",\"windows_distribution\":\"self\",\"appcast_url\":\"https://updates.example.org/appcast.xml\"}")
                                          << QStringList{"setFeedUrl", "checkForUpdates"} << 3600;
        // The reply does carry a feed address, but without a named distribution it is not used,
        // and an interval of 0 means that nothing is scheduled.
        QTest::newRow("no distribution named") << QByteArray("{\"update_type\":\"soft\",\"appcast_url\":\"https://updates.example.org/appcast.xml\"}")
                                               << QStringList() << 0;
        QTest::newRow("store build") << QByteArray("{\"windows_distribution\":\"microsoft_store\",\"appcast_url\":\"https://updates.example.org/appcast.xml\"}")
                                     << QStringList() << 0;
    }
    void bootstrapPreparesFeed() {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, calls);
        QFETCH(int, interval);
        world_->net().on("GET", PlatformWorld::path(QStringLiteral("/app/version-check")), Answer::json(200, reply));
        VersionCheckService versions(PlatformHttp(), {[] { return QStringLiteral("25.9.0"); }, [] { return false; }});
        // Preparation happens once per process, so the mark of an earlier row has to be cleared or
        // this row would do nothing.
        UpdateManager::resetForTesting();
        testing_support::awaitTask(UpdateManager::bootstrap(&versions, updater_.get()));
        testing_support::awaitTask(UpdateManager::bootstrap(&versions, updater_.get()));  // once per process
        // Had the second bootstrap() run again, the two calls would appear twice here.
        QCOMPARE(desktop_.calls, calls);
        QCOMPARE(updater_->scheduledCheckIntervalSeconds(), interval);
        // The reply was fetched and kept even where the updater was left alone.
        QVERIFY(versions.lastInfo().has_value());
        QVERIFY(versions.dialogCheckDue());  // the dialog throttle is untouched
        QVERIFY(!openDialogLayer(stage_.get()));
    }

    // Light and dark pictures of every update dialog.
    void screenshots() {
        // Pairs an offer with the stem of its picture's file name.
        struct Shot {
            const char* name;
            WindowsUpdatePayload payload;
        };
        WindowsUpdatePayload forced = payload(WindowsDistribution::selfDistributed, QStringLiteral("force"));
        forced.appcastUrl = kFeed;
        forced.releaseNotes = QStringLiteral("This version is needed for the new exam season.");
        forced.releaseNotesBullets = {QStringLiteral("Faster question bank sync on slow connections"),
                                      QStringLiteral("Exam timer keeps running when the window is minimised"), QStringLiteral("Fixes for notes search")};
        WindowsUpdatePayload store = payload(WindowsDistribution::microsoftStore, QStringLiteral("recommended"));
        store.releaseNotesBullets = forced.releaseNotesBullets;
        const std::vector<Shot> shots{{"update_forced", forced},
                                      {"update_store", store},
                                      {"update_store_forced", payload(WindowsDistribution::microsoftStore, QStringLiteral("force"))},
                                      {"update_moving", payload(WindowsDistribution::transitioning, QStringLiteral("soft"))},
                                      {"update_moving_forced", payload(WindowsDistribution::transitioning, QStringLiteral("force"))}};
        // The theme is passed to the stage when it is built, so each pass gets its own stage. It
        // is local to the pass, which is why each flow on it is settled before the next step.
        for (bool dark : {false, true}) {
            DialogStage stage(dark);
            stage.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stage));
            for (const Shot& shot : shots) {
                flows_->start(WindowsUpdateManager::handleUpdate(&stage, shot.payload, updater_.get()));
                QTRY_VERIFY(openDialogLayer(&stage));
                // Gives the dialog time to reach its final look before it is measured and
                // photographed.
                QTest::qWait(350);
                // The card fits its text: the body is as tall as its content at its real width.
                const auto* body = openDialogLayer(&stage)->content()->findChild<QScrollArea*>();
                QVERIFY(body);
                // The body takes the height its content needs at the current width, up to 360:
                // content of 200 gives 200, and content of 500 gives 360 and has to scroll.
                QCOMPARE(body->height(), std::min(body->widget()->heightForWidth(body->width()), 360));
                QVERIFY(testing_support::saveShot(stage.grab(), screenshotDir() + QStringLiteral("/%1_%2.png").arg(shot.name, dark ? "dark" : "light")));
                // Works on forced offers as well, which have no other way to close without their
                // action. The dialog must be gone before the next shot, or the next lookup could
                // find this one.
                kit_host::close(openDialogLayer(&stage)->content());
                QVERIFY(settle());
            }
            desktop_.found = {{"updateAvailable", true}, {"latestVersion", "26.1.0"}, {"releaseNotes", "Faster question bank sync."}};
            flows_->start(WindowsUpdateManager::checkWithDialogs(&stage, updater_.get()));
            QTRY_VERIFY(openDialogLayer(&stage));
            QTest::qWait(350);
            QVERIFY(testing_support::saveShot(stage.grab(), screenshotDir() + QStringLiteral("/updater_prompt_%1.png").arg(dark ? "dark" : "light")));
            kit_host::close(openDialogLayer(&stage)->content());
            QVERIFY(settle());
            // Takes the offer back, so that no later check in this test brings up the updater's
            // prompt again.
            desktop_.found = {{"updateAvailable", false}};
            world_->net().on("GET", PlatformWorld::path(QStringLiteral("/app/version-check")),
                             Answer::json(200, R"({"update_type":"maintenance","maintenance":{"message":"We are upgrading the question bank.","estimated_end":"2026-12-17T16:30:00Z"}})"));
            VersionCheckService versions(PlatformHttp(), {[] { return QStringLiteral("25.9.0"); }, [] { return false; }});
            auto check = UpdateManager::checkAndHandle(&stage, true, &versions, updater_.get());
            // The task is moved into the coroutine's parameter, so the frame owns it until it has
            // finished; its result is not needed.
            flows_->start([](QCoro::Task<std::optional<UpdateInfo>> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(check)));
            QTRY_VERIFY(openDialogLayer(&stage));
            QTest::qWait(350);
            QVERIFY(testing_support::saveShot(stage.grab(), screenshotDir() + QStringLiteral("/maintenance_%1.png").arg(dark ? "dark" : "light")));
            kit_host::close(openDialogLayer(&stage)->content());
            QVERIFY(settle());
            // The forced-update gate's dialog.
            ForceUpdateGate::resetForTesting();
            RemoteConfigService::instance().setValues({{"force_update_min_version", "26.0.0"}});
            // 25.9.3 is below the minimum of 26.0.0 set above, so the gate blocks. The reset
            // before it is needed because the light pass has already used up the gate for this
            // run.
            desktop_.installed = QStringLiteral("25.9.3");
            flows_->start(ForceUpdateGate::checkAndBlock(&stage));
            QTRY_VERIFY(openDialogLayer(&stage));
            QTest::qWait(350);
            QVERIFY(testing_support::saveShot(stage.grab(), screenshotDir() + QStringLiteral("/force_gate_%1.png").arg(dark ? "dark" : "light")));
            kit_host::close(openDialogLayer(&stage)->content());
            QVERIFY(settle());
            // The remote values live in the process; a minimum left behind could make the gate
            // block in another test.
            RemoteConfigService::instance().setValues({});
        }
    }
};

// The class is declared in a .cpp file, so its meta-object code has to be included below; without
// it Q_OBJECT leaves symbols undefined and the private slots could not be run.
REGISTER_TEST(UpdateFlowsTest);

#include "update_flows_test.moc"
