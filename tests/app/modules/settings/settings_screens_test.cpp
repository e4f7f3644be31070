#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/helpers/theme_context.h"

#include "app/api_service/api_service.h"
#include "app/api_service/checkout_api.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/theme_manager.h"
#include "app/helpers/theme_notifier.h"
#include "app/services/platform/platform_http.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/view/text_scale_settings_sheet.h"
#include "app/modules/settings/settings.h"
#include "app/modules/settings/view/change_exam_track_screen.h"
#include "app/modules/settings/view/delete_account_screen.h"
#include "app/modules/settings/view/delete_history_screen.h"
#include "app/modules/settings/view/device_management_screen.h"
#include "app/modules/dashboard/view/page_app_bar.h"
#include "app/widgets/status_strip.h"
#include "app/services/handoff/device_presence.h"
#include "app/widgets/shared_views/empty_state.h"
#include "tests/support/fake_transport.h"
#include "app/modules/settings/view/notification_center_screen.h"
#include "app/modules/settings/view/notification_preferences_screen.h"
#include "app/modules/settings/view/offline_settings_screen.h"
#include "app/modules/settings/view/profile_overview_screen.h"
#include "app/modules/settings/view/ordered_books_section.h"
#include "app/modules/settings/view/account_info_card.h"
#include "app/shell/in_app_notification_overlay.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScrollArea>
#include "app/services/device/device_performance.h"
#include "app/services/notifications/notification_inbox_service.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/notifications/notification_prefs.h"
#include "app/widgets/kit_switch.h"
#include "app/modules/settings/view/replay_tutorials_screen.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/modules/settings/view/settings_screen.h"
#include "app/modules/settings/view/stem_formatting_settings_screen.h"
#include "app/services/account/account_deletion_service.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/settings/stem_formatting_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace settings_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// The settings module's routes over the sandbox, with the stores its pages read.
struct SettingsWorld {
    testing_support::SandboxScreenWorld world;
    QObject owner;
    HomeStore* home = nullptr;
    StemFormattingService* stem = nullptr;
    LiveClassNotificationService* liveReminders = nullptr;

    explicit SettingsWorld(bool dark) : world(QStringLiteral("settings"), dark, {900, 820}) {
        if (!world.ready()) return;
        home = new HomeStore({}, &owner);
        stem = new StemFormattingService(Preferences::instance(), &owner);
        auto* scale = new AppTextScalePref(&Preferences::instance(), &owner);
        scale->load();
        world.scope()->provideInstance<HomeStore>(QStringLiteral("HomeStore"), home);
        world.scope()->provideInstance<SignupStore>(QStringLiteral("SignupStore"), new SignupStore(&owner));
        world.scope()->provideInstance<StemFormattingService>(QStringLiteral("StemFormattingService"), stem);
        world.scope()->provideInstance<AppTextScalePref>(QStringLiteral("AppTextScalePref"), scale);
        auto* classes = new LiveClassService(&Preferences::instance(), &owner);
        liveReminders = new LiveClassNotificationService(*classes, &Preferences::instance(), nullptr, &owner);
        world.scope()->provideInstance<LiveClassNotificationService>(QStringLiteral("LiveClassNotificationService"), liveReminders);
        world.scope()->provideInstance<NotificationPrefs>(QStringLiteral("NotificationPrefs"), new NotificationPrefs(PlatformHttp(), &owner));
        world.scope()->provideInstance<NotificationInboxService>(QStringLiteral("NotificationInboxService"), new NotificationInboxService(PlatformHttp(), &owner));
        world.scope()->provideInstance<AccountDeletionService>(QStringLiteral("AccountDeletionService"), new AccountDeletionService(PlatformHttp(), &owner));
        testing_support::awaitTask(home->onGetUserDetailsCall(nullptr));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        settings_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    template <typename T>
    T* top() const {
        T* found = nullptr;
        for (T* p : world.window()->findChildren<T*>())
            if (p->isVisible()) found = p;
        return found;
    }
    // The open confirmation or notice dialog.
    QWidget* prompt() const {
        for (QWidget* w : world.window()->findChildren<QWidget*>(QStringLiteral("settingsPrompt")))
            if (w->isVisible()) return w;
        return nullptr;
    }
    bool answerYes() {
        if (!testing_support::SandboxScreenWorld::waitFor([&] { return prompt() != nullptr; })) return false;
        auto* yes = prompt()->findChild<sheet_parts::CtaButton*>(QStringLiteral("settingsPromptYes"));
        if (!yes) return false;
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        return true;
    }
};

void click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QString feedbackText(QWidget* context) {
    auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(context));
    return bar ? bar->message() : QString();
}

QString shade(bool dark) { return dark ? QStringLiteral("dark") : QStringLiteral("light"); }

// A printed-notes order the way the checkout makes it: a gateway order paid on the sandbox's
// stand-in checkout page, then the book order that names it.
QCoro::Task<void> paidBookOrder() {
    const ApiService api;
    auto details = api.getPaymentDetails();
    const PaymentMethodDetailsModel key = co_await std::move(details);
    const CheckoutApi checkout;
    auto create = checkout.createGatewayOrder(129900);
    const GatewayOrder order = co_await std::move(create);
    QString base = ServiceRoots::apiRoot();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    base = base.left(base.lastIndexOf(QLatin1Char('/')));
    const Json pay{{"order_id", order.id.toStdString()}, {"key", key.razorpayKey.value_or(QString()).toStdString()}};
    auto paid = resilient_http_shim::send("POST", QUrl(base + QStringLiteral("/checkout/pay")), HttpHeaders{{"Content-Type", "application/json"}},
                                          QByteArray::fromStdString(pay.dump()));
    co_await std::move(paid);
    auto orders = api.purchaseBooks({Json{{"Book_id", "book-neph"}, {"Address_id", "addr-1"}, {"quantity", 1}, {"Price", 1299},
                                          {"razorpay_order_id", order.id.toStdString()}}});
    co_await std::move(orders);
}

}  // namespace

class SettingsScreensTest : public QObject {
    Q_OBJECT
private slots:
    void hub_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The rows in order with the demo student's track and stem level, the version gesture
    // flipping the overlay, and the stem row leading to its page.
    void hub() {
        QFETCH(bool, dark);
        SettingsWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(settings::hubRoute());
        SettingsScreen* hub = w.top<SettingsScreen>();
        QVERIFY(hub);
        QCOMPARE(hub->rowTitles(),
                 (QStringList{"Edit profile", "Stem formatting", "Change exam track", "Notification preferences", "Replay tutorials",
                              "Keyboard shortcuts", "Biometric unlock", "App lock PIN", "Reset progress", "Check for updates",
                              "Contact support", "Text size", "Privacy Policy", "Terms of Service", "Refund Policy", "App version"}));
        QCOMPARE(hub->row("Change exam track")->value(), QStringLiteral("Super Speciality · ") + testing_support::SandboxProcess::examSession(QStringLiteral("NEET SS")));
        QCOMPARE(hub->row("Stem formatting")->value(), QStringLiteral("Full"));
        QCOMPARE(hub->row("Text size")->value(), QStringLiteral("Currently 100%"));
        QVERIFY(hub->row("App version")->value().startsWith(QLatin1Char('v')) || hub->row("App version")->value() == QStringLiteral("—"));
        QVERIFY(w.world.shot(QStringLiteral("hub_top_") + shade(dark)));
        auto* area = hub->findChild<QScrollArea*>();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QVERIFY(w.world.shot(QStringLiteral("hub_bottom_") + shade(dark)));

        // Every row is a button reachable from the keyboard.
        for (const QString& title : hub->rowTitles()) QVERIFY2(hub->row(title)->focusPolicy() & Qt::TabFocus, qPrintable(title));

        const bool before = DebugOverlayController::instance().enabled();
        QDateTime now = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < 5; ++i) hub->tapVersion(now = now.addMSecs(400));
        QVERIFY(w.world.waitFor([&] { return DebugOverlayController::instance().enabled() != before; }));
        QVERIFY(w.world.waitFor([&] { return feedbackText(hub).contains(QStringLiteral("Debug overlay")); }));
        for (int i = 0; i < 5; ++i) hub->tapVersion(now = now.addMSecs(400));
        QVERIFY(w.world.waitFor([&] { return DebugOverlayController::instance().enabled() == before; }));

        // The text size sheet: a preset applies at once and the hub's row follows.
        click(hub->row("Text size"));
        TextScaleSettingsSheet* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<TextScaleSettingsSheet>()) != nullptr; }));
        QVERIFY(!sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("textScaleReset"))->active());
        // Around the sheet the app's text carries the device's scale too (here doubled); the
        // preview shows the chosen scale alone.
        theme_context::setTextScale(sheet, 2.0);
        for (auto* chip : sheet->findChildren<sheet_parts::CtaButton*>())
            if (chip->label() == QStringLiteral("115%")) click(chip);
        QCOMPARE(sheet->pending(), 1.15);
        auto* preview = sheet->findChild<QWidget*>(QStringLiteral("textScalePreview"));
        QVERIFY(preview);
        for (auto* line : preview->findChildren<KitText*>()) QCOMPARE(theme_context::textScale(line), 1.15);
        QCOMPARE(theme_context::textScale(sheet->findChild<KitText*>(QStringLiteral("textScalePill"))), 2.0);
        QCOMPARE(hub->row("Text size")->value(), QStringLiteral("Currently 115%"));
        QVERIFY(w.world.shot(QStringLiteral("text_size_sheet_") + shade(dark)));
        click(sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("textScaleReset")));
        QCOMPARE(hub->row("Text size")->value(), QStringLiteral("Currently 100%"));
        kit_host::close(sheet);
        QTest::qWait(100);

        click(hub->row("Stem formatting"));
        QVERIFY(w.world.waitFor([&] { return w.top<StemFormattingSettingsScreen>() != nullptr; }));
    }

    // A change of choice glides from the old look to the new: the theme segment over 180 ms, a
    // level card and an exam-track tile over 160 ms; a tap on the chosen one keeps it chosen.
    void selectionGlides() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        auto* theme = new ThemeNotifier(&w.owner);
        w.world.scope()->provideInstance<ThemeNotifier>(QStringLiteral("ThemeNotifier"), theme);
        const ThemeMode before = ThemeManager::preferredMode();
        const auto restore = qScopeGuard([&] { testing_support::awaitTask(theme->setMode(before)); });
        testing_support::awaitTask(theme->setMode(ThemeMode::light));
        const auto fadeOf = [](QWidget* control) {
            return control ? control->findChild<settings_parts::SelectionFade*>(QStringLiteral("selectionFade")) : nullptr;
        };
        // `on` fills and `off` clears over `ms`, passing through the looks between.
        const auto glides = [&](QWidget* on, QWidget* off, int ms) {
            settings_parts::SelectionFade* in = fadeOf(on);
            settings_parts::SelectionFade* out = fadeOf(off);
            if (!in || !out || in->durationMs() != ms || out->durationMs() != ms) return false;
            bool between = false;
            const bool settled = w.world.waitFor([&] {
                between = between || (in->value() > 0 && in->value() < 1);
                return in->value() == 1 && out->value() == 0;
            });
            return settled && between;
        };

        w.world.open(settings::hubRoute());
        SettingsScreen* hub = w.top<SettingsScreen>();
        QVERIFY(hub);
        auto* light = hub->findChild<QAbstractButton*>(QStringLiteral("settingsThemeLight"));
        auto* dark = hub->findChild<QAbstractButton*>(QStringLiteral("settingsThemeDark"));
        QVERIFY(light && dark);
        QCOMPARE(fadeOf(light)->value(), 1.0);  // the page opens with its choice in place
        click(dark);
        QVERIFY(glides(dark, light, 180));
        click(dark);
        QTest::qWait(50);
        QVERIFY(dark->isChecked());
        QCOMPARE(fadeOf(dark)->value(), 1.0);
        testing_support::awaitTask(theme->setMode(ThemeMode::light));
        QVERIFY(glides(light, dark, 180));
        hub->findChild<QScrollArea*>()->ensureWidgetVisible(light, 0, 120);
        QVERIFY(w.world.shot(QStringLiteral("theme_segments_light")));

        w.world.open(settings::stemFormattingRoute());
        auto* stem = w.top<StemFormattingSettingsScreen>();
        QVERIFY(stem);
        auto* full = stem->findChild<QAbstractButton*>(QStringLiteral("stemLevel_full"));
        auto* minimal = stem->findChild<QAbstractButton*>(QStringLiteral("stemLevel_minimal"));
        click(minimal);
        QVERIFY(glides(minimal, full, 160));
        click(minimal);
        QVERIFY(minimal->isChecked());
        QCOMPARE(stem->selectedLevel(), std::optional(StemFormattingLevel::minimal));

        w.world.open(settings::changeExamTrackRoute());
        auto* track = w.top<ChangeExamTrackScreen>();
        QVERIFY(track);
        QVERIFY(w.world.waitFor([&] { return track->selectedExam().has_value(); }));
        auto* current = track->findChild<QAbstractButton*>(QStringLiteral("stream_Super Speciality"));
        auto* other = track->findChild<QAbstractButton*>(QStringLiteral("stream_Post Graduation"));
        click(other);
        // The same tiles change their look; the list is not built again.
        QCOMPARE(track->findChild<QAbstractButton*>(QStringLiteral("stream_Post Graduation")), other);
        QVERIFY(glides(other, current, 160));
    }

    // A level card sets the service's level at once; the page follows the service.
    void stemFormatting() {
        SettingsWorld w(true);
        QVERIFY(w.world.ready());
        w.world.open(settings::stemFormattingRoute());
        auto* page = w.top<StemFormattingSettingsScreen>();
        QVERIFY(page);
        QCOMPARE(page->selectedLevel(), std::optional(StemFormattingLevel::full));
        click(page->findChild<QWidget*>(QStringLiteral("stemLevel_minimal")));
        QCOMPARE(w.stem->level(), StemFormattingLevel::minimal);
        QCOMPARE(page->selectedLevel(), std::optional(StemFormattingLevel::minimal));
        QCOMPARE(Preferences::instance().getString(QString::fromLatin1(StemFormattingService::kKey)), std::optional<QString>("minimal"));
        w.stem->setLevel(StemFormattingLevel::off);
        QCOMPARE(page->selectedLevel(), std::optional(StemFormattingLevel::off));
        QVERIFY(w.world.shot(QStringLiteral("stem_formatting_dark")));
    }

    // A tour seen and shown twice reads so; "Replay" clears it (its counters stay) and tells
    // where it runs next; "Reset all" counts the tours that were seen.
    void replayTutorials() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        auto& tours = WalkthroughService::instance();
        tours.clearAll();
        testing_support::awaitTask(tours.markSeen(QStringLiteral("progress"), 1));
        testing_support::awaitTask(tours.markSeen(QStringLiteral("search"), 1));
        tours.logTourShown(QStringLiteral("progress"), 1);
        tours.logTourShown(QStringLiteral("progress"), 1);
        w.world.open(settings::replayTutorialsRoute());
        auto* page = w.top<ReplayTutorialsScreen>();
        QVERIFY(page);
        QCOMPARE(page->rows().size(), 35);
        const auto rowOf = [&](const QString& id) {
            for (const auto& r : page->rows())
                if (r.id == id) return r;
            return tutorial_rows::Row{};
        };
        QCOMPARE(rowOf("progress").status, QStringLiteral("Seen v1"));
        QVERIFY(rowOf("progress").counters.startsWith(QStringLiteral("Shown 2×")));
        QVERIFY(w.world.shot(QStringLiteral("replay_tutorials_light")));
        auto* card = page->findChild<QWidget*>(QStringLiteral("tutorial_progress"));
        click(card->findChild<sheet_parts::CtaButton*>(QStringLiteral("tutorialReplay")));
        QCOMPARE(rowOf("progress").status, QStringLiteral("Not seen"));
        QVERIFY(rowOf("progress").counters.startsWith(QStringLiteral("Shown 2×")));
        QCOMPARE(feedbackText(page), QStringLiteral("Will run next time you open Progress"));
        click(page->findChild<sheet_parts::CtaButton*>(QStringLiteral("tutorialsResetAll")));
        QCOMPARE(feedbackText(page), QStringLiteral("Reset 1 tutorial(s)"));
        QCOMPARE(rowOf("search").status, QStringLiteral("Not seen"));
    }

    // A dismissed confirmation sends nothing; a confirmed reset clears the selection behind the
    // "All set" notice.
    void resetProgress() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::resetProgressRoute());
        auto* page = w.top<DeleteHistoryScreen>();
        QVERIFY(page);
        QVERIFY(!page->mainButton()->active());
        click(page->findChild<QWidget*>(QStringLiteral("reset_pdf")));
        click(page->findChild<QWidget*>(QStringLiteral("reset_video")));
        QCOMPARE(page->mainButton()->label(), QStringLiteral("Reset 2 modules"));
        QVERIFY(w.world.shot(QStringLiteral("reset_selected_light")));
        click(page->mainButton());
        QVERIFY(w.world.waitFor([&] { return w.prompt() != nullptr; }));
        kit_host::close(w.prompt());
        QTest::qWait(100);
        QCOMPARE(page->provider()->selected(), (QStringList{"pdf", "video"}));
        QVERIFY(!page->provider()->deleting());
        click(page->mainButton());
        QVERIFY(w.answerYes());
        QVERIFY(w.world.waitFor([&] { return w.prompt() && w.prompt()->accessibleName() == QStringLiteral("All set"); }));
        QVERIFY(page->provider()->selected().isEmpty());
        QVERIFY(page->provider()->error().isEmpty());
        QCOMPARE(page->mainButton()->label(), QStringLiteral("Select modules to reset"));
        QVERIFY(w.world.shot(QStringLiteral("reset_done_light")));
    }

    // The current pair starts selected with the button off; another stream clears the exam;
    // a confirmed switch is written and read back into the profile.
    void changeExamTrack() {
        SettingsWorld w(true);
        QVERIFY(w.world.ready());
        w.world.open(settings::changeExamTrackRoute());
        auto* page = w.top<ChangeExamTrackScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return page->selectedExam() == std::optional<QString>(testing_support::SandboxProcess::examSession(QStringLiteral("NEET SS"))); }));
        QCOMPARE(page->selectedStream(), std::optional<QString>("Super Speciality"));
        QVERIFY(!page->saveButton()->active());
        QCOMPARE(page->saveButton()->label(), QStringLiteral("Pick a new exam to enable"));
        click(page->findChild<QWidget*>(QStringLiteral("stream_Post Graduation")));
        QVERIFY(!page->selectedExam());
        QVERIFY(w.world.waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("exam_") + testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG"))) != nullptr; }));
        click(page->findChild<QWidget*>(QStringLiteral("exam_") + testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG"))));
        QVERIFY(page->saveButton()->active());
        QCOMPARE(page->saveButton()->label(), QStringLiteral("Switch to Post Graduation · ") + testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG")));
        QVERIFY(w.world.shot(QStringLiteral("change_track_dark")));
        click(page->saveButton());
        QVERIFY(w.answerYes());
        QVERIFY(w.world.waitFor([&] { return w.home->userDetails() && w.home->userDetails()->standerdFor == testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG")); }));
        QCOMPARE(w.home->userDetails()->preparingId, std::optional<QString>("prep-pg"));
        QCOMPARE(w.home->userDetails()->standerdId, std::optional<QString>("std-neetpg-2026"));
    }

    // A switch the server refuses says so and keeps the page with the choice.
    void changeExamTrackRefused() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::changeExamTrackRoute());
        auto* page = w.top<ChangeExamTrackScreen>();
        QVERIFY(w.world.waitFor([&] { return page->selectedExam().has_value(); }));
        // The stream's exams arrive for the stream chosen before; a stale list mixes an exam
        // of another stream with this one, which the server refuses.
        click(page->findChild<QWidget*>(QStringLiteral("stream_Post Graduation")));
        QVERIFY(w.world.waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("exam_") + testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG"))) != nullptr; }));
        click(page->findChild<QWidget*>(QStringLiteral("stream_Super Speciality")));
        page->chooseExam(testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG")));
        if (!page->saveButton()->active()) QSKIP("the exam list was already replaced");
        auto save = page->save();
        QVERIFY(w.answerYes());
        const auto outcome = testing_support::awaitTask(std::move(save));
        QCOMPARE(outcome, std::optional(exam_track_choice::Outcome::refused));
        QVERIFY(w.top<ChangeExamTrackScreen>() == page);
        QCOMPARE(w.home->userDetails()->standerdFor, std::optional<QString>(testing_support::SandboxProcess::examSession(QStringLiteral("NEET SS"))));
    }

    // Defaults all on at 20:00 and 5 min; a switch is stored at once and hides its action row;
    // the lead-time sheet stores a new lead and names it.
    void notificationPreferences_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void notificationPreferences() {
        QFETCH(bool, dark);
        SettingsWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(settings::notificationPreferencesRoute());
        auto* page = w.top<NotificationPreferencesScreen>();
        QVERIFY(page && page->loaded());
        QCOMPARE(page->reminderTime(), QTime(20, 0));
        QCOMPARE(page->leadMinutes(), 5);
        QVERIFY(page->reminderRow()->isVisible() && page->leadRow()->isVisible());
        QCOMPARE(page->leadRow()->value(), QStringLiteral("5 min"));
        QVERIFY(w.world.shot(QStringLiteral("notification_preferences_") + shade(dark)));

        click(page->toggleSwitch("notif_daily_review_v1"));
        QVERIFY(!page->toggle("notif_daily_review_v1"));
        QVERIFY(!page->reminderRow()->isVisible());
        QCOMPARE(Preferences::instance().getBool("notif_daily_review_v1"), std::optional<bool>(false));
        click(page->toggleSwitch("live_class_reminders_enabled_v1"));
        QVERIFY(!page->leadRow()->isVisible());
        QVERIFY(w.world.waitFor([&] { return !w.liveReminders->remindersEnabled(); }));
        click(page->toggleSwitch("live_class_reminders_enabled_v1"));
        QVERIFY(page->leadRow()->isVisible());

        click(page->leadRow());
        QWidget* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<QWidget>() ? w.world.window()->findChild<QWidget*>(QStringLiteral("leadTimeSheet")) : nullptr) && sheet->isVisible(); }));
        click(sheet->findChild<QWidget*>(QStringLiteral("lead_30")));
        QVERIFY(w.world.waitFor([&] { return page->leadMinutes() == 30; }));
        QCOMPARE(w.liveReminders->getLeadMinutes(), 30);
        QCOMPARE(page->leadRow()->value(), QStringLiteral("30 min"));
        QVERIFY(w.world.waitFor([&] { return feedbackText(page) == QStringLiteral("Live class reminders set to 30 min before."); }));
        page->applyReminderTime(QTime(7, 30));
        QCOMPARE(Preferences::instance().getInt("notif_daily_review_hour_v1"), std::optional<qint64>(7));
        QCOMPARE(Preferences::instance().getInt("notif_daily_review_minute_v1"), std::optional<qint64>(30));
        QVERIFY(feedbackText(page).startsWith(QStringLiteral("Daily reminder set for ")));
    }

    // The push diagnostics appear for an administrator only: the signed-in id, the platform, the
    // missing-token note, a copy with its note, and a preview card over the page.
    void pushDiagnostics() {
        const QByteArray previous = qgetenv("PELSKORA_ADMIN_USER_IDS");
        const auto restore = qScopeGuard([&] { qputenv("PELSKORA_ADMIN_USER_IDS", previous); });
        {
            qputenv("PELSKORA_ADMIN_USER_IDS", "u-someone-else");
            SettingsWorld w(false);
            QVERIFY(w.world.ready());
            w.world.open(settings::notificationPreferencesRoute());
            auto* page = w.top<NotificationPreferencesScreen>();
            QVERIFY(page && page->loaded());
            QTest::qWait(200);
            QVERIFY(!page->adminCard());
        }
        qputenv("PELSKORA_ADMIN_USER_IDS", "u-demo");
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        InAppNotificationOverlay overlay({[] { return false; }, [&] { return w.world.window(); }, [](const QUrl&) {}}, &w.owner);
        w.world.scope()->provideInstance<InAppNotificationOverlay>(QStringLiteral("InAppNotificationOverlay"), &overlay);
        w.world.open(settings::notificationPreferencesRoute());
        auto* page = w.top<NotificationPreferencesScreen>();
        QVERIFY(page && page->loaded());
        QVERIFY(w.world.waitFor([&] { return page->adminCard() != nullptr; }));
        AccountInfoCard* card = page->adminCard();
        QVERIFY(!card->expanded());
        click(card->findChild<QWidget*>(QStringLiteral("pushDiagnosticsToggle")));
        QVERIFY(card->expanded());
        QVERIFY(w.world.waitFor([&] { return card->userId() == std::optional<QString>(QStringLiteral("u-demo")); }));
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("diagText_Platform"))->text(), QStringLiteral("windows"));
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("diagText_FCM token"))->text(), QStringLiteral("(none yet — restart app after granting permission)"));
        auto* scroll = page->findChild<QScrollArea*>();
        if (scroll) scroll->ensureWidgetVisible(card);
        click(card->findChild<QWidget*>(QStringLiteral("diagValue_User ID")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("u-demo"));
        QVERIFY(w.world.shot(QStringLiteral("push_diagnostics_light")));
        click(card->findChild<QWidget*>(QStringLiteral("previewImageAndCta")));
        QVERIFY(w.world.waitFor([&] { return overlay.current() != nullptr; }));
        QVERIFY(w.world.shot(QStringLiteral("push_preview_light")));
        QCOMPARE(AccountInfoCard::tokenText(QStringLiteral("abcdefghijklmnopqrstuvwxyz")), QStringLiteral("…klmnopqrstuvwxyz"));
        QCOMPARE(AccountInfoCard::tokenText(QStringLiteral("short")), QStringLiteral("…short"));
    }

    // The inbox by day with unread badges per category; opening an unread entry lowers its
    // badge at once; a category without entries shows its own empty page; "Mark all read"
    // clears every badge.
    void notificationCentre_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void notificationCentre() {
        QFETCH(bool, dark);
        SettingsWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(settings::notificationCenterRoute());
        auto* page = w.top<NotificationCenterScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return !page->loading(); }));
        QCOMPARE(page->page().items.size(), 4);
        QCOMPARE(page->categoryUnread().value("study"), 1);
        QCOMPARE(page->categoryUnread().value("exams"), 1);
        QCOMPARE(page->categoryUnread().value("orders"), 1);
        QVERIFY(!page->groupTitles().isEmpty());
        auto* markAll = page->findChild<sheet_parts::CtaButton*>(QStringLiteral("centreMarkAll"));
        QVERIFY(markAll->isVisible());
        QVERIFY(w.world.shot(QStringLiteral("notification_centre_") + shade(dark)));

        click(page->findChild<QWidget*>(QStringLiteral("notification_nl-304")));
        QVERIFY(!page->categoryUnread().contains("orders"));
        QCOMPARE(page->categoryUnread().value("exams"), 1);

        // A pull on the list loads the category again (F5 on the list, as a wheel past the top).
        auto* refresh = page->findChild<AppRefresh*>(QStringLiteral("centreRefresh"));
        QVERIFY(refresh);
        refresh->setFocus();
        QTest::keyClick(refresh, Qt::Key_F5);
        QVERIFY(page->loading());
        QVERIFY(w.world.waitFor([&] { return !page->loading(); }));
        QCOMPARE(page->page().items.size(), 4);
        QVERIFY(w.world.waitFor([&] { return page->findChild<AppRefresh*>(QStringLiteral("centreRefresh")) != nullptr; }));

        click(page->findChild<QWidget*>(QStringLiteral("chip_security")));
        QVERIFY(w.world.waitFor([&] { return !page->loading() && page->selectedCategory() == QStringLiteral("security"); }));
        QCOMPARE(page->findChild<KitText*>(QStringLiteral("centreEmptyTitle"))->text(), QStringLiteral("Everything looks safe"));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("centrePreferences")));
        // The empty page has no pull (the chips load again).
        QVERIFY(w.world.waitFor([&] { return page->findChild<AppRefresh*>() == nullptr; }));
        QCOMPARE(page->categoryUnread().value("exams"), 1);
        QVERIFY(w.world.shot(QStringLiteral("notification_centre_empty_") + shade(dark)));

        click(page->findChild<QWidget*>(QStringLiteral("chip_all")));
        QVERIFY(w.world.waitFor([&] { return !page->loading() && page->selectedCategory() == QStringLiteral("all"); }));
        testing_support::awaitTask(page->markAllRead());
        QVERIFY(page->categoryUnread().isEmpty());
        QCOMPARE(page->page().unreadCount, 0);
        QVERIFY(!page->findChild<sheet_parts::CtaButton*>(QStringLiteral("centreMarkAll"))->isVisible());
    }

    // The storage tier and sizes are read, the counts shown, and the refresh works again
    // after a reload.
    void offlineSettings_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void offlineSettings() {
        QFETCH(bool, dark);
        SettingsWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(settings::offlineSettingsRoute());
        auto* page = w.top<OfflineSettingsScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return page->budget().has_value() && !page->loading(); }));
        QVERIFY(page->readError().isEmpty());
        QVERIFY(page->findChild<KitText*>(QStringLiteral("offlineTier"))->text().startsWith(QStringLiteral("Tier: ")));
        QCOMPARE(page->findChild<KitText*>(QStringLiteral("value_Queued actions"))->text(), QStringLiteral("0"));
        QStringList headers;
        for (KitText* t : page->findChildren<KitText*>())
            if (t->text() == t->text().toUpper() && t->text().size() > 3) headers << t->text();
        for (const char* h : {"STORAGE", "SYNC STATUS", "SCHEDULED MOCKS (OFFLINE)", "CLEAR"})
            QVERIFY2(headers.contains(QString::fromUtf8(h)), qPrintable(headers.join(u'|')));
        QVERIFY(w.world.shot(QStringLiteral("offline_settings_") + shade(dark)));
        testing_support::awaitTask(page->reload());
        QVERIFY(!page->loading());
        QVERIFY(page->findChild<sheet_parts::CtaButton*>(QStringLiteral("offlineRefresh"))->active());
    }

    // The signed-in student, the way into the ordered books by name, a preset pinned and back
    // to automatic, the cache card's figures and the support report on the clipboard.
    void profileOverview_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void profileOverview() {
        QFETCH(bool, dark);
        SettingsWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(settings::profileOverviewRoute());
        auto* page = w.top<ProfileOverviewScreen>();
        QVERIFY(page);
        QCOMPARE(page->nameShown(), QStringLiteral("Dr. Asha Menon"));
        QVERIFY(w.world.waitFor([&] { return page->findChild<KitText*>(QStringLiteral("profileCacheLine"))->text().contains(QStringLiteral(" MB / ")); }));
        // The demo student has ordered nothing yet: the section ends on its empty state.
        QVERIFY(w.world.waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("profileBooksEmpty")) != nullptr; }));
        QVERIFY(page->books()->store().orderedBooks().isEmpty());
        QVERIFY(w.world.shot(QStringLiteral("profile_") + shade(dark)));
        click(page->findChild<QWidget*>(QStringLiteral("mode_low")));
        QVERIFY(w.world.waitFor([&] { return DevicePerformance::overrideMode() == QStringLiteral("low"); }));
        QCOMPARE(page->mode(), QStringLiteral("low"));
        testing_support::awaitTask(page->setMode(QStringLiteral("auto")));
        QCOMPARE(DevicePerformance::overrideMode(), QStringLiteral("auto"));
        const Json report = Json::parse(page->copyDiagnostics().toStdString());
        QVERIFY(report.contains("device_performance") && report["cache"].contains("capMB"));
        // The rows the mode change rebuilt are laid out before the page goes.
        QVERIFY(w.world.waitFor([&] {
            auto* row = page->findChild<QWidget*>(QStringLiteral("diag_Device"));
            return row && row->height() >= row->sizeHint().height();
        }));
    }

    // After a paid order the profile draws the ordered book's card: name, order id, the
    // amounts and the total of price, delivery and discount.
    void profileOrderedBooks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void profileOrderedBooks() {
        QFETCH(bool, dark);
        SettingsWorld w(dark);
        QVERIFY(w.world.ready());
        testing_support::awaitTask(paidBookOrder());
        w.world.open(settings::profileOverviewRoute());
        auto* page = w.top<ProfileOverviewScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return page->books()->store().orderedBooks().size() == 1; }));
        const OrderedBookModel book = page->books()->store().orderedBooks().first();
        QVERIFY(book.orderId.has_value() && !book.orderId->isEmpty());
        QWidget* card = nullptr;
        QVERIFY(w.world.waitFor([&] { return (card = page->findChild<QWidget*>(QStringLiteral("orderedBook_") + *book.orderId)) != nullptr; }));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("profileBooksEmpty")));
        QStringList texts;
        for (auto* t : card->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(QStringLiteral("Nephrology printed notes")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("Order ID: ") + *book.orderId));
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("orderedBookTotal"))->text(),
                 QStringLiteral("₹") + QString::number(OrderedBooksSection::totalOf(book)));
        QVERIFY(OrderedBooksSection::totalOf(book) > 0);
        auto* area = page->findChild<QScrollArea*>();
        if (area) area->ensureWidgetVisible(card);
        QVERIFY(w.world.shot(QStringLiteral("profile_books_") + shade(dark)));
    }

    // "devicemanagement": none listed yet, then this computer (marked) and the student's phone
    // in the hub card's rows; a list that cannot be read offers a retry instead of an empty page.
    void deviceManagement_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void deviceManagement() {
        QFETCH(bool, dark);
        SettingsWorld w(dark);
        QVERIFY(w.world.ready());
        auto* presence = new DevicePresence(PlatformHttp(), DevicePresence::Dependencies{nullptr, [] { return QStringLiteral("DESK-1"); }, {}}, &w.owner);
        w.world.scope()->provideInstance<DevicePresence>(QStringLiteral("DevicePresence"), presence);
        w.world.open(settings::deviceManagementRoute());
        auto* page = w.top<DeviceManagementScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return page->state() == DeviceManagementScreen::State::empty; }));
        QVERIFY(page->findChild<EmptyState*>(QStringLiteral("devicesEmpty")));
        QVERIFY(w.world.shot(QStringLiteral("devices_empty_") + shade(dark)));

        presence->initialize();
        presence->stopHeartbeat();
        const QString token = PlatformHttp().token();
        QString base = ServiceRoots::apiRoot();
        while (base.endsWith(QLatin1Char('/'))) base.chop(1);
        base = base.left(base.lastIndexOf(QLatin1Char('/')));
        const auto report = [&](const Json& device) {
            Json body = device;
            body["token"] = token.toStdString();
            body["app_state"] = "foreground";
            testing_support::awaitTask(resilient_http_shim::send("POST", QUrl(base + QStringLiteral("/__sandbox/devices/report")),
                                                                 HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
        };
        report(Json{{"device_id", presence->deviceId().toStdString()}, {"device_name", "DESK-1"}, {"device_type", "desktop"}, {"platform", "linux"}});
        report(Json{{"device_id", "phone-1"}, {"device_name", "Asha's phone"}, {"device_type", "phone"}, {"platform", "ios"}, {"age_seconds", 7200}});
        testing_support::awaitTask(page->reload());
        QCOMPARE(page->state(), DeviceManagementScreen::State::listed);
        QCOMPARE(page->devices().size(), 2);
        const QList<QWidget*> rows = page->findChildren<QWidget*>(QStringLiteral("HandoffDeviceRow"));
        QCOMPARE(rows.size(), 2);
        // This device first.
        QStringList names;
        for (QWidget* row : rows) names << row->accessibleName();
        QCOMPARE(names, (QStringList{"DESK-1, linux · last seen now", "Asha's phone, ios · last seen 2h ago"}));
        QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("ThisDeviceBadge")).size(), 1);
        QVERIFY(w.world.shot(QStringLiteral("devices_") + shade(dark)));

        // A failed read: the error state with its retry, which reads again.
        testing_support::FakeTransport broken;
        broken.setFallback(testing_support::FakeTransport::Answer::fail(testing_support::FakeTransport::Fault::Connection));
        DevicePresence offline(PlatformHttp(&broken), DevicePresence::Dependencies{nullptr, [] { return QStringLiteral("DESK-1"); }, {}});
        // In the open page's place, in the window's theme.
        page->hide();
        auto* failing = new DeviceManagementScreen(&offline, w.world.window());
        failing->setGeometry(w.world.window()->rect());
        failing->show();
        failing->raise();
        QVERIFY(w.world.waitFor([&] { return failing->state() == DeviceManagementScreen::State::failed; }));
        auto* retry = failing->findChild<sheet_parts::CtaButton*>(QStringLiteral("devicesRetry"));
        QVERIFY(retry);
        QCOMPARE(retry->accessibleName(), QStringLiteral("Try again"));
        QVERIFY(failing->findChild<EmptyState*>(QStringLiteral("devicesError")));
        QVERIFY(w.world.shot(QStringLiteral("devices_error_") + shade(dark)));
        const int before = int(broken.requests.size());
        click(retry);
        QVERIFY(w.world.waitFor([&] { return broken.requests.size() > before && failing->state() == DeviceManagementScreen::State::failed; }));
        delete failing;
        page->show();

        // Back leaves the page.
        click(page->findChild<PageAppBar*>()->backButton());
        QVERIFY(w.world.waitFor([&] { return w.top<DeviceManagementScreen>() == nullptr; }));
    }

    // Intro → code by e-mail → scheduled for 30 days → cancelled; the confirmation field keeps
    // only capitals and a short code is not sent.
    void deleteAccount_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void deleteAccount() {
        QFETCH(bool, dark);
        SettingsWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(settings::deleteAccountRoute());
        auto* page = w.top<DeleteAccountScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return page->step() == DeleteAccountScreen::Step::intro; }));
        auto* cont = page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteContinue"));
        page->confirmationField()->setFocus();
        QTest::keyClicks(page->confirmationField(), QStringLiteral("delete"));
        QCOMPARE(page->confirmationField()->text(), QString());
        QVERIFY(!cont->active());
        QTest::keyClicks(page->confirmationField(), QStringLiteral("DELETE"));
        QVERIFY(cont->active());
        page->setChannel(QStringLiteral("email"));
        QVERIFY(w.world.shot(QStringLiteral("delete_intro_") + shade(dark)));
        click(cont);
        QVERIFY(w.world.waitFor([&] { return page->step() == DeleteAccountScreen::Step::otp; }));
        QVERIFY(page->findChild<KitText*>(QStringLiteral("deleteTarget"))->text().startsWith(QStringLiteral("We sent a 6-digit code to ")));
        QTest::keyClicks(page->codeField(), QStringLiteral("12a3"));
        QCOMPARE(page->codeField()->text(), QStringLiteral("123"));
        testing_support::awaitTask(page->verifyCode());
        QCOMPARE(page->step(), DeleteAccountScreen::Step::otp);
        QVERIFY(w.world.shot(QStringLiteral("delete_otp_") + shade(dark)));
        page->codeField()->setText(QStringLiteral("1234"));
        click(page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteVerify")));
        QVERIFY(w.world.waitFor([&] { return page->step() == DeleteAccountScreen::Step::scheduled; }));
        QCOMPARE(page->daysRemaining(), 30);
        QCOMPARE(page->findChild<KitText*>(QStringLiteral("deleteRemaining"))->text(), QStringLiteral("30 days remaining"));
        QVERIFY(w.world.shot(QStringLiteral("delete_scheduled_") + shade(dark)));

        // Opening the page again starts from the server's state.
        w.world.back();
        w.world.open(settings::deleteAccountRoute());
        page = w.top<DeleteAccountScreen>();
        QVERIFY(w.world.waitFor([&] { return page->step() == DeleteAccountScreen::Step::scheduled; }));
        QVERIFY(page->daysRemaining() >= 29);

        click(page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteCancel")));
        QVERIFY(w.answerYes());
        QVERIFY(w.world.waitFor([&] { return page->step() == DeleteAccountScreen::Step::intro; }));
        QCOMPARE(page->confirmationField()->text(), QString());
        QVERIFY(!page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteContinue"))->active());
    }
};

REGISTER_TEST(SettingsScreensTest);
#include "settings_screens_test.moc"
