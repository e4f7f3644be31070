/*
 * Drives a handoff presenter against a stage window and a canned network, and checks what the user
 * sees and which requests go out. Fresh objects are built for each case: the presence service is
 * handed the registry, the detector is handed the presence, and the presenter gets both plus
 * callbacks that write into the test's own recording fields. Cases feed an offer or a "taken"
 * message straight into the presenter, press the resulting buttons, and then read the recorders,
 * the request counts and the overlay layers. The second argument of showOffer picks the path:
 * nullopt leads to the banner, a present string to the two-device dialog. Later cases exercise the
 * settings card and the "ago" labels, and save pictures in light and dark.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/services/handoff/device_presence.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/shell/handoff_presenter.h"
#include "app/shell/overlays.h"
#include "app/widgets/handoff_banner.h"
#include "app/widgets/handoff_dialogs.h"
#include "app/widgets/handoff_settings_section.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tour_host.h"
#include "app/services/storage/preferences.h"
#include "tests/app/platform_services/platform_dialogs.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

using namespace platform_testing;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// Builds a complete offer so that a case need only change what it is about. The defaults describe
// an exam at question 7, and the preview text and session id agree with the JSON; a case that
// passes other data still gets session "S1" unless it resets the id itself.
HandoffOffer offer(HandoffType type = HandoffType::mcqTest, Json data = Json{{"exam_id", "E1"}, {"session_id", "S1"}, {"question_index", 7}}) {
    HandoffOffer o;
    o.sourceDeviceId = QStringLiteral("ipad-7");
    o.deviceName = QStringLiteral("Priya's iPad");
    o.deviceType = QStringLiteral("tablet");
    o.state.type = type;
    o.state.data = std::move(data);
    o.state.sessionId = QStringLiteral("S1");
    o.state.previewText = QStringLiteral("Cardiology mock · question 7 of 100");
    return o;
}

// Collects the text of the toasts on show. Layers of other kinds, hidden layers and toasts whose
// content is not a QLabel are passed over, so an empty list can also mean a toast built from
// another widget.
QStringList toastTexts(QWidget* window) {
    QStringList texts;
    for (OverlayLayer* layer : window->findChildren<OverlayLayer*>())
        if (layer->kind() == OverlayLayer::Kind::toast && layer->isVisible())
            if (auto* label = qobject_cast<QLabel*>(layer->content())) texts << label->text();
    return texts;
}

}  // namespace

// The offer banner and its answers, the two-device dialog, the note when nothing can open, and
// the dialog of the device whose session moved.
class HandoffViewsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    // The objects from here to the presenter are declared in the order they depend on each other.
    // They refer to one another through raw pointers, so a user has to go before what it uses.
    std::unique_ptr<DialogStage> stage_;
    std::unique_ptr<HandoffRegistry> registry_;
    std::unique_ptr<DevicePresence> presence_;
    std::unique_ptr<HandoffDetector> detector_;
    std::unique_ptr<HandoffPresenter> presenter_;
    // Routes the presenter opened, with their arguments. A refused route leaves no entry, because
    // the open callback appends only when it is going to return true.
    QList<QPair<QString, QVariantMap>> opened_;
    // Sessions handed over for resuming, in the order they came.
    QList<Json> staged_;
    // Set at the moment a session is staged: true when no route had been opened by then. It
    // records the order of two callbacks that the two lists alone could not show.
    bool stagedBeforeOpening_ = false;
    // What the open callback answers; false plays a route that cannot be opened.
    bool openWorks_ = true;
    int popsToFirst_ = 0;
    // Read by the presenter through a callback at the time it asks, so a case can flip it in
    // mid-flight and the change is seen at the next question.
    bool startQuestionDue_ = false;

    QString accept() const { return PlatformWorld::path(QStringLiteral("/devices/handoff-accept")); }
    QString dismiss() const { return PlatformWorld::path(QStringLiteral("/devices/handoff-dismiss")); }

private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }
    // Runs before each case and each data row. Qt Test uses one object for the whole class, so the
    // recorders have to be put back here or one row's results would leak into the next.
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        world_->signIn();
        // Both answers are registered up front, so a case can tell accepting from dismissing
        // purely by counting the requests to each path.
        world_->net().on("POST", accept(), Answer::json(200, "{}"));
        world_->net().on("POST", dismiss(), Answer::json(200, "{}"));
        stage_ = std::make_unique<DialogStage>();
        stage_->show();
        // The presenter shows nothing in a hidden window, and the geometry checks need a laid-out
        // one, so the case must not start before the window is really up.
        QVERIFY(QTest::qWaitForWindowExposed(stage_.get()));
        registry_ = std::make_unique<HandoffRegistry>();
        // The presence service gets a bare pointer to the registry, which therefore has to outlive
        // it. The device id is fixed, and differs from the offer's source "ipad-7", so the offer
        // comes from another device.
        presence_ = std::make_unique<DevicePresence>(PlatformHttp(), DevicePresence::Dependencies{registry_.get(), [] { return QStringLiteral("DESK-1"); }, {}});
        detector_ = std::make_unique<HandoffDetector>(PlatformHttp(), HandoffDetector::Dependencies{presence_.get(), {"cdn.morventazqd.com"}, {}});
        opened_.clear();
        openWorks_ = true;
        popsToFirst_ = 0;
        HandoffPresenter::Dependencies deps;
        deps.detector = detector_.get();
        deps.presence = presence_.get();
        // Looks stage_ up on each call instead of capturing the window, which lets a case replace
        // the stage while the presenter lives on.
        deps.context = [this]() -> QWidget* { return stage_.get(); };
        deps.open = [this](const QString& route, const QVariantMap& args) {
            if (openWorks_) opened_.append({route, args});
            return openWorks_;
        };
        deps.popToFirst = [this] { ++popsToFirst_; };
        startQuestionDue_ = false;
        deps.startQuestionDue = [this] { return startQuestionDue_; };
        staged_.clear();
        stagedBeforeOpening_ = false;
        // Compares against opened_ at call time: if the route had been opened first, the list
        // would hold one entry and the flag would stay false.
        deps.stageResume = [this](const Json& session) {
            staged_.append(session);
            stagedBeforeOpening_ = opened_.isEmpty();
        };
        presenter_ = std::make_unique<HandoffPresenter>(deps);
    }
    // Closes what a case left open, then takes the objects down from user to used: presenter,
    // detector, presence, registry, stage, world. Another order would leave a live object holding
    // a pointer to a destroyed one.
    void cleanup() {
        // The layer is looked up again for each turn, as closing one may uncover another. The
        // limit of three keeps a dialog that refuses to close from hanging the run.
        for (int i = 0; i < 3 && openDialogLayer(stage_.get()); ++i) kit_host::close(openDialogLayer(stage_.get())->content());
        // Lets the event loop run, so that pending closing work and deferred deletions happen
        // while the presenter and the stage still exist.
        QTest::qWait(20);
        presenter_.reset();
        detector_.reset();
        presence_.reset();
        registry_.reset();
        stage_.reset();
        world_.reset();
    }

    // With no window to hold it, the offer is logged and nothing is shown.
    void noWindowShowsNothing() {
        // The context callback still returns the stage here, so this covers a window that exists
        // but is hidden, not a null one.
        stage_->hide();
        const storage_services_testing::LogCapture log(QStringLiteral("[HANDOFF] _showBanner: no overlay available"));
        presenter_->showOffer(offer(), std::nullopt);
        QVERIFY(!presenter_->banner());
        QCOMPARE(log.lines().size(), 1);
    }

    void bannerShowsTheOffer() {
        presenter_->showOffer(offer(), std::nullopt);
        HandoffBanner* banner = presenter_->banner();
        QVERIFY(banner && banner->isVisible());
        QCOMPARE(banner->titleText(), QStringLiteral("Continue from Priya's iPad?"));
        QCOMPARE(banner->previewText(), QStringLiteral("Cardiology mock · question 7 of 100"));
        QCOMPARE(banner->acceptButton()->label(), QStringLiteral("Continue here"));
        QCOMPARE(banner->dismissButton()->accessibleName(), QStringLiteral("Dismiss"));
        // The card sits 16 in from both sides and 8 below the top once it has slid in.
        const int margin = HandoffBanner::kShadowMargin;
        // The widget is larger than the card by the shadow margin on each side, so the margin is
        // added to its position to get the card's edge. The top is polled because the banner
        // slides in.
        QTRY_COMPARE(banner->y() + margin, HandoffPresenter::kBannerTop);
        QCOMPARE(banner->x() + margin, HandoffPresenter::kBannerInset);
        // Taking the margin off both sides gives the card's width. With an inset of 16, a stage
        // 400 wide would need a card of 400 - 32 = 368.
        QCOMPARE(banner->width() - 2 * margin, stage_->width() - 2 * HandoffPresenter::kBannerInset);
    }

    void deviceIcons_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::newRow("tablet") << "tablet" << "tablet_mac";
        QTest::newRow("desktop") << "desktop" << "laptop";
        QTest::newRow("phone") << "phone" << "smartphone";
        // An unrecognised type and an empty one both fall back to the phone icon, so a new kind of
        // device still gets a picture.
        QTest::newRow("unknown") << "watch" << "smartphone";
        QTest::newRow("none") << "" << "smartphone";
    }
    void deviceIcons() {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QCOMPARE(HandoffBanner::deviceIcon(type), icon);
    }

    // "Continue here" takes the banner away, reports the acceptance and opens the exam hub
    // with the staged session.
    void acceptOpensTheActivity() {
        presenter_->showOffer(offer(), std::nullopt);
        presenter_->banner()->acceptButton()->click();
        QVERIFY(!presenter_->banner());
        // Polled, since the opening need not have happened by the time click() returns; the
        // banner, by contrast, must already be gone on the line before.
        QTRY_COMPARE(opened_.size(), 1);
        QCOMPARE(world_->net().count("POST", accept()), 1);
        QCOMPARE(opened_[0].first, QStringLiteral("ShowTestScreen"));
        QCOMPARE(opened_[0].second.value("id").toString(), QStringLiteral("E1"));
        // The session is staged before the hub opens, for the attempt screen it leads to.
        QCOMPARE(staged_.size(), 1);
        // The offer carries the position as "question_index", while the staged session has to
        // carry it as "current_question_index". The dump is printed on failure to show what was
        // there instead.
        QVERIFY2(staged_[0]["current_question_index"] == Json(7), staged_[0]["current_question_index"].dump().c_str());
        QCOMPARE(stagedBeforeOpening_, true);
        // The session travels through the staging callback only; the route's arguments must not
        // carry a second copy.
        QVERIFY(!opened_[0].second.contains("resumeSession"));
    }

    // The close button (or Escape) turns the offer down: reported, and quiet for a while.
    void dismissReportsAndQuiets_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("escape") << true;
    }
    void dismissReportsAndQuiets() {
        QFETCH(bool, escape);
        const HandoffOffer o = offer();
        presenter_->showOffer(o, std::nullopt);
        // The key goes directly to the banner, so this checks the banner's own handling of Escape
        // whatever widget has the focus.
        if (escape) QTest::keyClick(presenter_->banner(), Qt::Key_Escape);
        else QTest::mouseClick(static_cast<QAbstractButton*>(presenter_->banner()->dismissButton()), Qt::LeftButton);
        QVERIFY(!presenter_->banner());
        QTRY_COMPARE(world_->net().count("POST", dismiss()), 1);
        QCOMPARE(world_->net().count("POST", accept()), 0);
        QVERIFY(opened_.isEmpty());
    }

    // Unanswered, the banner goes away by itself without accepting or dismissing.
    void bannerTimesOut() {
        // Shortens the lifetime to 60 ms before the offer is shown, so the case does not sit
        // through the normal one.
        presenter_->setBannerLifetimeMs(60);
        presenter_->showOffer(offer(), std::nullopt);
        QVERIFY(presenter_->banner());
        QTRY_VERIFY(!presenter_->banner());
        // A request sent just after the banner went would be missed without this pause. The next
        // check counts requests of every kind, not only the two answers.
        QTest::qWait(30);
        QCOMPARE(world_->net().requests.size(), 0);
    }

    // A route this build cannot open, or an exam offer without an exam: a note names the device.
    void nothingToOpenSaysWhere_data() {
        QTest::addColumn<bool>("routeOpens");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        // In this row the callback returns false, so the note follows from the refusal. In the
        // next one the callback would succeed and be recorded, so an empty opened_ shows that no
        // route was even tried without an exam id.
        QTest::newRow("route refused") << false << int(HandoffType::flashcardStudy) << QByteArray("{}");
        QTest::newRow("mock without exam") << true << int(HandoffType::mockExam) << QByteArray("{}");
    }
    void nothingToOpenSaysWhere() {
        QFETCH(bool, routeOpens);
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        openWorks_ = routeOpens;
        // The type travels through the table as an int and the data as JSON text, and both are
        // turned back here.
        HandoffOffer o = offer(HandoffType(type), json_kit::parse(data));
        o.state.sessionId.reset();
        presenter_->showOffer(o, std::nullopt);
        presenter_->banner()->acceptButton()->click();
        // The whole list is compared, so a second toast would fail the case as well as a wrong
        // text.
        QTRY_COMPARE(toastTexts(stage_.get()),
                     QStringList{QStringLiteral("Session transferred from Priya's iPad. Open the matching screen to continue.")});
        QVERIFY(opened_.isEmpty());
    }

    // With an unfinished attempt here, the two-device dialog replaces the banner.
    void conflictDialog_data() {
        QTest::addColumn<QString>("answer");  // "keep", "switch", "outside"
        QTest::addColumn<int>("accepts");
        QTest::newRow("keep this device") << "keep" << 0;
        QTest::newRow("switch") << "switch" << 1;
        QTest::newRow("click outside") << "outside" << 0;
    }
    void conflictDialog() {
        QFETCH(QString, answer);
        QFETCH(int, accepts);
        const HandoffOffer o = offer();
        // A present but empty string means there is an unfinished attempt with no title. It still
        // selects the dialog, which then shows "Local session" in its place.
        presenter_->showOffer(o, QString());
        QVERIFY(!presenter_->banner());
        QTRY_VERIFY(openDialog<HandoffConflictDialog>(stage_.get()));
        auto* dialog = openDialog<HandoffConflictDialog>(stage_.get());
        QStringList values;
        // The two values share one object name and are told apart by order alone: this device's
        // session first, the offered one second.
        for (KitText* t : dialog->findChildren<KitText*>(QStringLiteral("HandoffConflictValue"))) values << t->text();
        QCOMPARE(values, (QStringList{"Local session", "Cardiology mock · question 7 of 100"}));
        QCOMPARE(dialog->switchButton()->label(), QStringLiteral("Switch to Priya's iPad"));
        // Side by side, the switch the wider (twice the stretch), "Keep this device" whole.
        QTRY_VERIFY(dialog->keepButton()->width() > 0);
        QCOMPARE(dialog->switchButton()->y(), dialog->keepButton()->y());
        QVERIFY(dialog->switchButton()->x() > dialog->keepButton()->x());
        // Asks for more than one and a half times the width, not exactly twice, as size hints and
        // spacing may shift the split. With a keep button 100 wide, the switch button must exceed
        // 150.
        QVERIFY(dialog->switchButton()->width() > 3 * dialog->keepButton()->width() / 2);
        QCOMPARE(dialog->keepButton()->shownLabel(), QStringLiteral("Keep this device"));
        if (answer == "keep") dialog->keepButton()->click();
        if (answer == "switch") dialog->switchButton()->click();
        // The click goes to the layer's top-left corner, clear of the centred dialog, and has to
        // act like "Keep this device": closed, nothing accepted.
        if (answer == "outside") QTest::mouseClick(openDialogLayer(stage_.get()), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(!openDialogLayer(stage_.get()));
        QTRY_COMPARE(world_->net().count("POST", accept()), accepts);
        // Gives a late dismissal time to arrive before its count is compared with zero.
        QTest::qWait(20);
        QCOMPARE(world_->net().count("POST", dismiss()), 0);  // nothing is sent for "Keep this device"
    }

    // A second offer while the conflict dialog is open does not stack a second dialog over it.
    void oneConflictPromptAtATime() {
        presenter_->showOffer(offer(), QString());
        QTRY_VERIFY(openDialog<HandoffConflictDialog>(stage_.get()));
        HandoffOffer other = offer();
        // Another source device makes this a different offer, so the second dialog is held back
        // because one is open and not because the offer is a repeat.
        other.sourceDeviceId = QStringLiteral("tablet-2");
        presenter_->showOffer(other, QString());
        QTest::qWait(100);
        int shown = 0;
        // Hidden dialogs are found by findChildren too, so only visible ones are counted.
        for (auto* d : stage_->findChildren<HandoffConflictDialog*>())
            if (d->isVisible()) ++shown;
        QCOMPARE(shown, 1);
        openDialog<HandoffConflictDialog>(stage_.get())->keepButton()->click();
        QTRY_VERIFY(!openDialogLayer(stage_.get()));
    }

    // What stands first is answered first: the start-up resume question, whether it is on show
    // or still to come, and a tour step the student is walking. The two-device question waits
    // under no backdrop of its own and comes once it has gone; the offer's banner, which has no
    // start-up question to wait for, does not come over a dialog or a tour step either.
    void theOfferWaitsForWhatStandsFirst_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("conflict");  // the two-device question, else the offer's banner
        QTest::newRow("question: the start-up question on show") << QStringLiteral("sheet") << true;
        QTest::newRow("question: the start-up question still to come") << QStringLiteral("due") << true;
        QTest::newRow("question: a tour step") << QStringLiteral("tour") << true;
        QTest::newRow("banner: a dialog") << QStringLiteral("sheet") << false;
        QTest::newRow("banner: a tour step") << QStringLiteral("tour") << false;
    }
    void theOfferWaitsForWhatStandsFirst() {
        QFETCH(QString, first);
        QFETCH(bool, conflict);
        // Made for each row but shown only in the "sheet" rows, where closing the dialog disposes
        // of it. In the other rows it never gets a parent and is deleted by hand further down.
        auto* sheet = new QLabel(QStringLiteral("Mock exam in progress"));
        TourHost* tour = TourHost::of(stage_.get());
        if (first == QLatin1String("sheet")) kit_host::openDialog(stage_.get(), sheet, false);
        if (first == QLatin1String("tour")) {
            auto* target = new QPushButton(QStringLiteral("Menu"), stage_.get());
            target->show();
            tour->registerTarget(QStringLiteral("menu"), target, QStringLiteral("Menu"), QStringLiteral("Every part of the app."));
            tour->start({QStringLiteral("menu")});
        }
        startQuestionDue_ = first == QLatin1String("due");
        // The conflict flag becomes the choice of path: an empty string in an optional for the
        // two-device question, nullopt for the banner.
        presenter_->showOffer(offer(), conflict ? std::optional<QString>(QString()) : std::nullopt);
        // Three asking intervals pass with the obstacle in place, so the presenter has had several
        // chances to show itself too early.
        QTest::qWait(HandoffPresenter::kAskAgainMs * 3);
        QVERIFY(stage_->findChildren<HandoffConflictDialog*>().isEmpty());
        QVERIFY(!presenter_->banner());
        // Only the opened sheet counts as an overlay; a waiting offer must not add a layer, and a
        // tour step is not counted.
        QCOMPARE(Overlays::openCount(stage_.get()), first == QLatin1String("sheet") ? 1 : 0);
        // From here the obstacle is removed, whichever it was, and the presenter has to come
        // forward by itself: showOffer is not called again.
        if (first == QLatin1String("sheet")) kit_host::close(sheet);
        else delete sheet;
        if (first == QLatin1String("tour")) tour->skip();
        startQuestionDue_ = false;
        if (!conflict) {
            QTRY_VERIFY(presenter_->banner() && presenter_->banner()->isVisible());
            // The banner is not an overlay layer, so the count stays at zero even while it is
            // visible.
            QCOMPARE(Overlays::openCount(stage_.get()), 0);
            return;
        }
        QTRY_VERIFY(openDialog<HandoffConflictDialog>(stage_.get()));
        QCOMPARE(Overlays::openCount(stage_.get()), 1);
        openDialog<HandoffConflictDialog>(stage_.get())->keepButton()->click();
        QTRY_VERIFY(!openDialogLayer(stage_.get()));
    }

    // The device whose session moved stops reporting and says where it went; "OK" goes home
    // and starts reporting again.
    void sessionTakenElsewhere_data() {
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::newRow("named") << QVariantMap{{"type", "handoff_accepted"}, {"target_device_name", "Priya's iPad"}, {"target_device_type", "tablet"}}
                               << "Continued on Priya's iPad" << "tablet_mac";
        // With neither a name nor a type in the message, the title falls back to "another device"
        // and the icon to the phone.
        QTest::newRow("unnamed") << QVariantMap{{"type", "handoff_accepted"}} << "Continued on another device" << "smartphone";
    }
    void sessionTakenElsewhere() {
        QFETCH(QVariantMap, data);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        // The heartbeat has to be running first, or finding it stopped after onTaken would prove
        // nothing.
        presence_->startHeartbeat();
        presenter_->onTaken(data);
        QVERIFY(!presence_->isRunning());
        QTRY_VERIFY(openDialog<HandoffTakenDialog>(stage_.get()));
        auto* dialog = openDialog<HandoffTakenDialog>(stage_.get());
        QCOMPARE(dialog->accessibleName(), title);
        QCOMPARE(dialog->findChild<KitIconView*>()->name(), icon);
        QTest::keyClick(openDialogLayer(stage_.get()), Qt::Key_Escape);
        QTest::qWait(30);
        QVERIFY(openDialogLayer(stage_.get()));  // only "OK" closes it
        dialog->okButton()->click();
        // Going home is recorded once, and the heartbeat is then running again without the case
        // having restarted it.
        QTRY_COMPARE(popsToFirst_, 1);
        QVERIFY(presence_->isRunning());
        // Stops what "OK" started, so that no heartbeat goes on into the teardown.
        presence_->stopHeartbeat();
    }

    // Uses a second presenter whose context gives no window, with no detector or other callbacks
    // set. Reporting must stop even when there is nowhere to show the dialog, because the session
    // has moved either way.
    void sessionTakenWithoutScreen() {
        HandoffPresenter::Dependencies deps;
        deps.presence = presence_.get();
        deps.context = []() -> QWidget* { return nullptr; };
        HandoffPresenter headless(deps);
        presence_->startHeartbeat();
        headless.onTaken({{"type", "handoff_accepted"}});
        QVERIFY(!presence_->isRunning());
        QTest::qWait(30);
        QVERIFY(!openDialogLayer(stage_.get()));
    }

    // The rows sit on the edges between units, and amounts are cut down, not rounded: 23 h 59 min
    // is 86340 s, which holds 23 whole hours, and one minute more makes a day. A time ahead of
    // now, as from a device whose clock runs fast, reads "now".
    void agoLabels_data() {
        QTest::addColumn<qint64>("secondsAgo");  // -1: never seen
        QTest::addColumn<QString>("label");
        QTest::newRow("never") << qint64(-1) << "never";
        QTest::newRow("59 s") << qint64(59) << "now";
        QTest::newRow("future") << qint64(-3600 * 5) << "now";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23h ago";
        QTest::newRow("24 h") << qint64(24 * 3600) << "1d ago";
    }
    void agoLabels() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, label);
        // The current time is passed in as a fixed value, so the labels do not depend on when the
        // test runs.
        const QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        // -1 is kept as the mark for "never seen", so this table cannot express a time exactly one
        // second ahead.
        const std::optional<QDateTime> seen = secondsAgo == -1 ? std::nullopt : std::optional<QDateTime>(now.addSecs(-secondsAgo));
        QCOMPARE(HandoffDeviceRow::agoLabel(seen, now), label);
    }

    // The settings card lists the user's devices; only a real true marks this device, and an
    // unnamed device without a platform still reads sensibly. Each system reads by its name:
    // this device by the one it runs (Linux here, though every desktop reports "windows"), the
    // others by their value's name.
    void settingsSectionListsDevices() {
        // 120 seconds back reads "2m ago", and goes on doing so until 180 seconds have passed, so
        // a slow run does not change the label.
        const QString seen = Clock::now().addSecs(-120).toUTC().toString(Qt::ISODateWithMs);
        // Besides two full entries, the list holds one with a null name and a bare 7. The number
        // is not an object and must be skipped, which is why three names are expected from four
        // elements. The second entry's "is_current" is the string "true", which must not earn the
        // badge.
        world_->net().on("GET", PlatformWorld::path(QStringLiteral("/devices/list")),
                         Answer::json(200, QString::fromUtf8("{\"data\":{\"devices\":["
                                                             "{\"device_id\":\"d1\",\"device_name\":\"DESK-1\",\"device_type\":\"desktop\",\"platform\":\"windows\","
                                                             "\"last_seen\":\"%1\",\"is_current\":true},"
                                                             "{\"device_id\":\"d2\",\"device_name\":\"Priya's iPad\",\"device_type\":\"tablet\",\"platform\":\"ios\","
                                                             "\"is_current\":\"true\"},"
                                                             "{\"device_id\":\"d3\",\"device_name\":null}, 7]}}")
                                               .arg(seen)
                                               .toUtf8()));
        HandoffSettingsSection section(presence_.get());
        QTRY_VERIFY(section.loaded());
        QStringList names, details;
        for (KitText* t : section.findChildren<KitText*>(QStringLiteral("HandoffDeviceName"))) names << t->text();
        for (KitText* t : section.findChildren<KitText*>(QStringLiteral("HandoffDeviceDetail"))) details << t->text();
        QCOMPARE(names, (QStringList{"DESK-1", "Priya's iPad", "Unknown device"}));
        QCOMPARE(details, (QStringList{"Linux · last seen 2m ago", "iOS · last seen never", "? · last seen never"}));
        QCOMPARE(section.findChildren<QWidget*>(QStringLiteral("ThisDeviceBadge")).size(), 1);
        QVERIFY(section.toggle()->isChecked());
    }

    // Signed out, the card finishes loading without asking the network: no devices, a hidden list,
    // and a switch that shows the stored choice.
    void settingsSectionSignedOut() {
        world_->signOut();
        // Stored before the card is built, so that its first state can only come from the
        // preference.
        Preferences::instance().setBool(QStringLiteral("handoff_enabled"), false);
        HandoffSettingsSection section(presence_.get());
        QTRY_VERIFY(section.loaded());
        QVERIFY(!section.toggle()->isChecked());
        QVERIFY(section.devices().isEmpty());
        // isHidden() tells an explicit hide from a widget that is merely not on screen. The card
        // itself is never shown here, so isVisible() would be false in any case.
        QVERIFY(section.findChild<QWidget*>(QStringLiteral("HandoffDevices"))->isHidden());
        QCOMPARE(world_->net().requests.size(), 0);
        // The switch still works and is stored.
        section.toggle()->click();
        QTRY_VERIFY(section.enabled());
        // Comparing with an optional that holds true also rules out a preference that was never
        // written.
        QCOMPARE(Preferences::instance().getBool(QStringLiteral("handoff_enabled")), std::optional<bool>(true));
        presence_->stopHeartbeat();
    }

    // Saves pictures for people to look at; apart from waiting for each view to appear, it checks
    // only that the files were written.
    void screenshots() {
        world_->net().on("GET", PlatformWorld::path(QStringLiteral("/devices/list")),
                         Answer::json(200, QString::fromUtf8("{\"devices\":[{\"device_name\":\"DESK-1\",\"device_type\":\"desktop\",\"platform\":\"windows\","
                                                             "\"last_seen\":\"%1\",\"is_current\":true},{\"device_name\":\"Priya's iPad\",\"device_type\":\"tablet\","
                                                             "\"platform\":\"ios\",\"last_seen\":\"%2\"}]}")
                                               .arg(Clock::now().toUTC().toString(Qt::ISODate), Clock::now().addSecs(-7200).toUTC().toString(Qt::ISODate))
                                               .toUtf8()));
        for (bool dark : {false, true}) {
            // A separate window for the card, living for one turn of the loop. The layout and the
            // section are its children and go with it.
            DialogStage page(dark);
            page.resize(560, 300);
            auto* col = new QVBoxLayout(&page);
            col->setContentsMargins(24, 24, 24, 24);
            auto* section = new HandoffSettingsSection(presence_.get(), &page);
            col->addWidget(section);
            col->addStretch();
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            QTRY_VERIFY(section->loaded());
            QTest::qWait(100);
            QVERIFY(testing_support::saveShot(page.grab(), screenshotDir() + QStringLiteral("/handoff_settings_%1.png").arg(dark ? "dark" : "light")));
        }
        for (bool dark : {false, true}) {
            const QString suffix = dark ? "dark" : "light";
            // The new stage is built before the old one is destroyed. The presenter itself is kept
            // and finds the new window through its context callback.
            stage_ = std::make_unique<DialogStage>(dark);
            stage_->show();
            QVERIFY(QTest::qWaitForWindowExposed(stage_.get()));
            presenter_->showOffer(offer(), std::nullopt);
            // Leaves time for the slide-in to end, so the picture shows the banner at rest; the
            // dialogs below get a similar pause.
            QTest::qWait(450);
            QVERIFY(testing_support::saveShot(stage_->grab(), screenshotDir() + QStringLiteral("/handoff_banner_%1.png").arg(suffix)));
            // The banner is turned down first so that it does not appear in the dialog's picture.
            // The same offer is then passed to showOffer again and must still bring up the dialog.
            QTest::mouseClick(static_cast<QAbstractButton*>(presenter_->banner()->dismissButton()), Qt::LeftButton);
            presenter_->showOffer(offer(), QStringLiteral("Nephrology practice set"));
            QTRY_VERIFY(openDialogLayer(stage_.get()));
            QTest::qWait(350);
            QVERIFY(testing_support::saveShot(stage_->grab(), screenshotDir() + QStringLiteral("/handoff_conflict_%1.png").arg(suffix)));
            kit_host::close(openDialogLayer(stage_.get())->content());
            QTest::qWait(50);
            // The map has no "type" entry here: onTaken is called directly, and the device's name
            // and type are what the dialog shows.
            presenter_->onTaken({{"target_device_name", "Priya's iPad"}, {"target_device_type", "tablet"}});
            QTRY_VERIFY(openDialogLayer(stage_.get()));
            QTest::qWait(350);
            QVERIFY(testing_support::saveShot(stage_->grab(), screenshotDir() + QStringLiteral("/handoff_taken_%1.png").arg(suffix)));
            kit_host::close(openDialogLayer(stage_.get())->content());
            QTest::qWait(50);
        }
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included below, after the full definition.
REGISTER_TEST(HandoffViewsTest);

#include "handoff_views_test.moc"
