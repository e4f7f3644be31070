/*
 * Drives the settings pages in a real window and checks what the student sees against what the
 * services, the preferences and the server hold afterwards. Most tests build a SettingsWorld,
 * which fills a sandbox scope with stores and services, then open a route and act through clicks
 * and keys. Replies arrive asynchronously, so results are polled for with waitFor, and a fixed
 * short wait stands where something must not happen. Where an exact or failing reply is needed, a
 * FakeTransport answers instead of the sandbox. Preferences, several service singletons, the
 * clipboard and an environment variable are shared by the whole process, so tests that change them
 * seed or restore them around their checks.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include "app/widgets/sheet_parts.h"
#include "app/helpers/app_tokens.h"
#include <QTemporaryDir>

#include "app/helpers/theme_context.h"

#include "app/api_service/api_service.h"
#include "app/api_service/checkout_api.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/http/http_transport.h"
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
#include "tests/support/page_keys_check.h"
#include "tests/support/fake_transport.h"
#include "tests/support/fake_channels.h"
#include "engine/channel_names.h"
#include "app/services/app_lock/biometric_auth_service.h"
#include "app/modules/settings/view/notification_center_screen.h"
#include "app/modules/settings/view/notification_preferences_screen.h"
#include "app/modules/settings/view/offline_settings_screen.h"
#include "app/modules/settings/view/profile_overview_screen.h"
#include "app/modules/settings/view/ordered_books_section.h"
#include "app/modules/settings/view/account_info_card.h"
#include "app/shell/in_app_notification_overlay.h"
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScrollArea>
#include "app/services/cleanup/cache_cleanup_service.h"
#include "app/services/device/device_performance.h"
#include "app/services/notifications/notification_inbox_service.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/notifications/notification_prefs.h"
#include "app/services/notifications/notification_category.h"
#include "app/services/platform/firebase_service.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/notifications/notification_engagement_service.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/models/json_kit.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/time_picker_dialog.h"
#include "app/widgets/report_cards/choice_chip.h"
#include <QLocale>
#include <QSpinBox>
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
#include "app/services/device/device_capacity_service.h"
#include "app/services/prefetch/mock_prefetch_service.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/widgets/kit_icon.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "tests/support/test_registry.h"

namespace settings_module {
// Declared here so that SettingsWorld can call it with a registry of its own and hand the
// resulting routes to the sandbox world.
void registerModule(ModuleRegistry& registry);
}

namespace {

// The settings module's routes over the sandbox, with the stores its pages read.
struct SettingsWorld {
    // Members are destroyed in reverse order, so owner goes before world. The stores and services
    // parented to owner are therefore deleted while the scope and the window still exist. Keep
    // world declared first.
    testing_support::SandboxScreenWorld world;
    QObject owner;
    // These pointers are borrowed: owner deletes the objects behind them. They stay null when the
    // constructor returns early, so a test must check world.ready() before it touches them.
    HomeStore* home = nullptr;
    StemFormattingService* stem = nullptr;
    LiveClassNotificationService* liveReminders = nullptr;
    NotificationPrefs* pushFilter = nullptr;

    // Builds the scope in dependency order and ends with the routes, so a page opened afterwards
    // finds its stores in place. If the sandbox did not come up, nothing is created and the
    // pointers stay null. That is why the tests begin with QVERIFY(w.world.ready()).
    explicit SettingsWorld(bool dark) : world(QStringLiteral("settings"), dark, {900, 820}) {
        if (!world.ready()) return;
        home = new HomeStore({}, &owner);
        stem = new StemFormattingService(Preferences::instance(), &owner);
        auto* scale = new AppTextScalePref(&Preferences::instance(), &owner);
        // Loaded before the scale is handed out, so the pages start from the stored text size and
        // not from an unread one.
        scale->load();
        world.scope()->provideInstance<HomeStore>(QStringLiteral("HomeStore"), home);
        world.scope()->provideInstance<SignupStore>(QStringLiteral("SignupStore"), new SignupStore(&owner));
        world.scope()->provideInstance<StemFormattingService>(QStringLiteral("StemFormattingService"), stem);
        world.scope()->provideInstance<AppTextScalePref>(QStringLiteral("AppTextScalePref"), scale);
        auto* classes = new LiveClassService(&Preferences::instance(), &owner);
        liveReminders = new LiveClassNotificationService(*classes, &Preferences::instance(), nullptr, &owner);
        world.scope()->provideInstance<LiveClassNotificationService>(QStringLiteral("LiveClassNotificationService"), liveReminders);
        pushFilter = new NotificationPrefs(PlatformHttp(), &owner);
        world.scope()->provideInstance<NotificationPrefs>(QStringLiteral("NotificationPrefs"), pushFilter);
        world.scope()->provideInstance<NotificationInboxService>(QStringLiteral("NotificationInboxService"), new NotificationInboxService(PlatformHttp(), &owner));
        world.scope()->provideInstance<AccountDeletionService>(QStringLiteral("AccountDeletionService"), new AccountDeletionService(PlatformHttp(), &owner));
        // The profile is fetched to the end before any page opens. Tests can then read
        // home->userDetails() straight away, and the hub's track row has its value on first show.
        testing_support::awaitTask(home->onGetUserDetailsCall(nullptr));
        // The registry needs a StartupSteps to be built, but here it serves just to collect the
        // settings routes. Both are locals and end with the constructor, so the routes go to the
        // world before that.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        settings_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    // Walks every match and keeps the last visible one, so of two visible pages of one type the
    // later in child order is returned. The result is null when none is visible, which tests use
    // both to wait for a page and to prove that it has gone. The pointer is not owned, and it can
    // dangle once its page closes.
    template <typename T>
    T* top() const {
        T* found = nullptr;
        for (T* p : world.window()->findChildren<T*>())
            if (p->isVisible()) found = p;
        return found;
    }
    // The open confirmation or notice dialog.
    QWidget* prompt() const {
        // Confirmations and notices share this object name, so a caller that must tell them apart
        // compares accessibleName. Hidden dialogs that have not been deleted yet are passed over.
        for (QWidget* w : world.window()->findChildren<QWidget*>(QStringLiteral("settingsPrompt")))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // Waits for the dialog, because a click on a page's button opens it asynchronously, then
    // presses its confirming button. It returns false when no dialog came or the dialog has no
    // such button, so callers wrap it in QVERIFY.
    bool answerYes() {
        if (!testing_support::SandboxScreenWorld::waitFor([&] { return prompt() != nullptr; })) return false;
        auto* yes = prompt()->findChild<sheet_parts::CtaButton*>(QStringLiteral("settingsPromptYes"));
        if (!yes) return false;
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        return true;
    }
};

void click(QWidget* w) {
    // A null widget is recorded as a failure and the helper returns before dereferencing it.
    // QVERIFY leaves just this function, so the calling test runs on to its next line. Tests that
    // go on to use the widget themselves check it on their own.
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QString feedbackText(QWidget* context) {
    // qobject_cast gives null both for no bar at all and for a bar of another type, so either case
    // reads as an empty string. Tests rely on that to show that nothing was said.
    auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(context));
    return bar ? bar->message() : QString();
}

// The suffix of the screenshot names, so that the two theme rows of a test write separate images:
// "hub_top_" becomes "hub_top_light" or "hub_top_dark".
QString shade(bool dark) { return dark ? QStringLiteral("dark") : QStringLiteral("light"); }

// The message of the newest snack bar or toast over `window`, or "".
Json requestBody(const HttpRequest& request) { return request.body.isEmpty() ? Json() : json_kit::parse(request.body); }

QString lastToast(QWidget* window) {
    // Toasts are a separate channel from the feedback bar that feedbackText reads, so a page's
    // message has to be looked for with the helper that matches it. The last entry of the list is
    // taken, and an empty list gives an empty string.
    const auto toasts = BottomToast::visibleToasts(window);
    return toasts.isEmpty() ? QString() : toasts.last()->message();
}

// The deletion page over a scripted server, in the open page's place.
struct DeletionFixture {
    // The order of these members matters: the service sends through net and the page uses the
    // service. The destructor body deletes the page first, then the service and at last the
    // transport go. The fixture itself must be declared after its SettingsWorld, because the page
    // is a child of that world's window.
    testing_support::FakeTransport net;
    std::unique_ptr<AccountDeletionService> service;
    QPointer<DeleteAccountScreen> page;
    // The fake matches on the path alone, so the API root is reduced to its path and the endpoint
    // appended. With a root whose path is "/v1", "/user/x" becomes "/v1/user/x".
    static QString path(const char* p) { return QUrl(ServiceRoots::apiRoot()).path() + QLatin1String(p); }
    DeletionFixture(SettingsWorld& w, const QByteArray& statusBody, int statusCode = 200) {
        // The status answer is scripted before the page exists, since the page takes its first
        // step from that reply. Tests therefore wait for the intro or scheduled step right after
        // building the fixture. The request, verify and cancel answers can be added later, up to
        // the click that needs them.
        net.on("GET", path("/user/delete-account/status"), testing_support::FakeTransport::Answer::json(statusCode, statusBody));
        service = std::make_unique<AccountDeletionService>(PlatformHttp(&net));
        w.world.window()->show();
        // This page is not opened through the navigator, because it must talk to the scripted
        // service and not to the one in the scope. It is laid over the whole window and raised, so
        // it covers whatever the world shows.
        page = new DeleteAccountScreen(service.get(), w.world.window());
        page->setGeometry(w.world.window()->rect());
        page->show();
        page->raise();
    }
    // The QPointer turns null if the window has already deleted the page, and deleting null does
    // nothing, so the page cannot be freed twice.
    ~DeletionFixture() { delete page.data(); }
    // Counts POSTs to one endpoint. Tests use zero to prove that nothing was sent and exact counts
    // to prove that a click was sent once.
    int sent(const char* p) const { return net.count("POST", path(p)); }
};

// What the sandbox's platform book holds (the engagement reports among it).
Json platformState(const testing_support::SandboxScreenWorld& world) {
    // The sandbox's own endpoints stand beside the API root, not under it. Trailing slashes are
    // dropped first, because otherwise the cut at the last slash would remove just that slash:
    // "…/v1/" becomes "…/v1" and then "…".
    QString base = world.apiRoot().toString();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    base = base.left(base.lastIndexOf(QLatin1Char('/')));
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send("GET", QUrl(base + QStringLiteral("/__sandbox/platform/state")), HttpHeaders{}, {}));
    return json_kit::parse(reply.body)["data"];
}

// The click reports the sandbox received: "q:<queue item>" or "log:<inbox id>".
QStringList clickReports(const testing_support::SandboxScreenWorld& world) {
    // Keeps the order in which the sandbox lists the reports, so tests can compare whole lists and
    // catch a missing, doubled or misplaced report. Entries of other kinds are skipped. An entry
    // with a queue item is named by it even if it also carries an inbox id.
    QStringList out;
    const Json state = platformState(world);
    for (const Json& e : state["engagement"]) {
        if (e.value("kind", std::string()) != "track-click") continue;
        if (e.contains("queue_item_id")) out << QStringLiteral("q:") + QString::fromStdString(e["queue_item_id"].get<std::string>());
        else out << QStringLiteral("log:") + QString::fromStdString(e.value("notification_log_id", std::string()));
    }
    return out;
}

// The newest child of `root` with `name`: a rebuilt row's old twin lingers until its deferred
// deletion, so the last one made is the one on show.
template <typename T>
T* newest(QWidget* root, const QString& name) {
    // Runs the deletions that are already queued. A widget pointer taken before this call may be
    // gone after it, so look rows up again and do not keep them across calls.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto all = root->findChildren<T*>(name);
    return all.isEmpty() ? nullptr : all.last();
}

QStringList textsIn(const QWidget* w) {
    QStringList all;
    // Collects the labels below w in child order, hidden ones included and w itself left out. A
    // match here therefore proves that a text exists, not that it can be seen.
    for (const KitText* t : w->findChildren<KitText*>()) all << t->text();
    return all;
}

// The haptic ticks played while it lives.
struct HapticLog {
    // Ticks are counted from construction on, so create the log after the setup clicks. The player
    // captures this, and the destructor installs an empty one so that no later tick reaches a dead
    // log. There is a single player slot, so two logs must not live at the same time.
    QList<Haptics::Kind> ticks;
    HapticLog() { Haptics::setPlayer([this](Haptics::Kind k) { ticks << k; }); }
    ~HapticLog() { Haptics::setPlayer({}); }
};

// Works like prompt() but for any object name. It returns null while the widget is absent or
// hidden, so it serves both for waiting until a sheet opens and until it has closed.
QWidget* visibleNamed(QWidget* window, const QString& name) {
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

// A printed-notes order the way the checkout makes it: a gateway order paid on the sandbox's
// stand-in checkout page, then the book order that names it.
QCoro::Task<void> paidBookOrder() {
    const ApiService api;
    auto details = api.getPaymentDetails();
    const PaymentMethodDetailsModel key = co_await std::move(details);
    const CheckoutApi checkout;
    // The gateway amount is the book price times one hundred: 129900 here against the Price of
    // 1299 in the purchase below. Change both together.
    auto create = checkout.createGatewayOrder(129900);
    const GatewayOrder order = co_await std::move(create);
    QString base = ServiceRoots::apiRoot();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    base = base.left(base.lastIndexOf(QLatin1Char('/')));
    const Json pay{{"order_id", order.id.toStdString()}, {"key", key.razorpayKey.value_or(QString()).toStdString()}};
    auto paid = resilient_http_shim::send("POST", QUrl(base + QStringLiteral("/checkout/pay")), HttpHeaders{{"Content-Type", "application/json"}},
                                          QByteArray::fromStdString(pay.dump()));
    // The payment has to be finished before the purchase is sent, since the purchase refers to a
    // gateway order that must already be paid.
    co_await std::move(paid);
    auto orders = api.purchaseBooks({Json{{"Book_id", "book-neph"}, {"Address_id", "addr-1"}, {"quantity", 1}, {"Price", 1299},
                                          {"razorpay_order_id", order.id.toStdString()}}});
    co_await std::move(orders);
}

// The inbox's line for the student's book order (its id follows the order's).
QWidget* orderCard(QWidget* page) {
    // As in newest(), queued deletions run first so that the last match is a living row. The
    // search goes by prefix because the rest of the name is not known beforehand. It returns null
    // when the inbox holds no order line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* newest = nullptr;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("notification_nl-order-"))) newest = w;
    return newest;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a twin ending in
// _data runs once per row of that twin. There is no shared init or cleanup, so each test builds
// what it needs. Several tests expect defaults at the start, such as no stored reminder hour after
// an earlier test wrote one, so a fresh SettingsWorld has to begin without stored choices.
class SettingsScreensTest : public QObject {
    Q_OBJECT
private slots:
    // The theme switch's captions grow with the text size: each segment is tall enough for the
    // icon over its bold caption and wide enough for the caption's whole word, none cut.
    void theThemeSwitchKeepsItsCaptionsWhole_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("175 %") << 1.75;
        QTest::newRow("200 %") << 2.0;
    }
    void theThemeSwitchKeepsItsCaptionsWhole() {
        QFETCH(double, scale);
        QWidget column;
        // The scale is set on the parent before the segments are made, so they are built and
        // measured at that size.
        theme_context::setTextScale(&column, scale);
        auto* row = new QHBoxLayout(&column);
        const QStringList labels{QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")};
        QList<settings_parts::ThemeSegment*> segments;
        for (const QString& label : labels) {
            segments << new settings_parts::ThemeSegment(QStringLiteral("light_mode"), label, [] {}, &column);
            row->addWidget(segments.last(), 1);
        }
        // A height of 10 is less than the layout needs, so showing the window makes it grow to the
        // layout's minimum. The heights measured below are thus what the segments ask for
        // themselves, not room they happened to be given. The width of 280 keeps three segments
        // side by side tight.
        column.resize(280, 10);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        // Measured with the same weighted font that the bold caption is expected to use. A
        // regular-weight font would give narrower words and could let a cut caption pass.
        const QFontMetrics bold(sheet_parts::weighted(AppTokens::caption(&column), 700).font);
        for (qsizetype i = 0; i < segments.size(); ++i) {
            // What is left for the caption once the padding, the icon's 24 and the gap above it
            // and the padding below it are taken from the segment's height. It must hold one full
            // line of the bold font at every scale.
            const int captionRoom = segments[i]->height() - (Space::s12 + 24 + Space::s4) - Space::s8;
            QVERIFY2(captionRoom >= bold.height(), qPrintable(QStringLiteral("%1 of %2").arg(captionRoom).arg(bold.height())));
            QVERIFY(segments[i]->width() >= bold.horizontalAdvance(labels[i]));
        }
    }

    // A row with a value ("Text size" over "Currently 175%") grows with the text size: both
    // lines fit inside the row with room above and below, so neither touches the dividers.
    void settingsRowsGrowWithTheText_data() { theThemeSwitchKeepsItsCaptionsWhole_data(); }
    void settingsRowsGrowWithTheText() {
        QFETCH(double, scale);
        QWidget card;
        theme_context::setTextScale(&card, scale);
        auto* column = new QVBoxLayout(&card);
        column->setContentsMargins(0, 0, 0, 0);
        // With no margins and no spacing, the rows meet the divider directly, so any room around
        // the text has to come from the rows themselves.
        column->setSpacing(0);
        auto* twoLines = new settings_parts::SettingsRow(QStringLiteral("text_fields"), nullptr, QStringLiteral("Text size"),
                                                         QStringLiteral("Currently 175%"), [] {}, &card);
        auto* oneLine = new settings_parts::SettingsRow(QStringLiteral("support_agent"), nullptr, QStringLiteral("Contact support"), QString(),
                                                        [] {}, &card);
        column->addWidget(twoLines);
        column->addWidget(settings_parts::divider(&card));
        column->addWidget(oneLine);
        // The stretch takes up the surplus of the 600 high card. Without it the layout would share
        // that surplus among the rows, and they would look tall enough whatever they ask for.
        column->addStretch();
        card.resize(360, 600);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The title is measured at weight 600 and the value in the caption font, each at the
        // card's text scale, so the expected height rises with the scale as the row has to.
        const int title = QFontMetrics(sheet_parts::weighted(AppTokens::body(&card), 600).font).height();
        const int value = QFontMetrics(AppTokens::caption(&card).font).height();
        QVERIFY2(twoLines->height() >= title + value + 2 * Space::s8,
                 qPrintable(QStringLiteral("%1 high for lines of %2 and %3").arg(twoLines->height()).arg(title).arg(value)));
        QVERIFY2(oneLine->height() >= title + 2 * Space::s8, qPrintable(QString::number(oneLine->height())));
        // The one-line row also keeps a floor of 56, so at 100 % the row does not shrink to its
        // text.
        QVERIFY(oneLine->height() >= 56);
    }

    void hub_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The biometric row speaks of the machine's own check: it is there, with its hint, only on a
    // machine whose check answers that it has one; a machine without (this desktop's answer)
    // shows no row for it and no stray line where it would be.
    void biometricRowFollowsTheMachine_data() {
        QTest::addColumn<bool>("available");
        QTest::newRow("a fingerprint reader") << true;
        QTest::newRow("no biometric hardware") << false;
    }
    void biometricRowFollowsTheMachine() {
        QFETCH(bool, available);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        engine::Messenger messenger;
        // Plays the platform side of the local authentication channel. The question for the
        // available kinds gets a list, which is empty on a machine without hardware, and other
        // calls get the plain yes or no of the data row.
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kLocalAuth), [available](const engine::MethodCall& call) -> QVariant {
            if (call.method == QLatin1String("getAvailableBiometrics")) return available ? QVariant(QStringList{"fingerprint"}) : QVariant(QStringList());
            return available;
        });
        BiometricAuthService biometrics(SecretStore{}, &messenger);
        // Provided before the hub opens, so the hub finds it when it is built. The hub() test
        // registers no such service, and its expected list accordingly has no biometric row.
        w.world.scope()->provideInstance<BiometricAuthService>(QStringLiteral("BiometricAuthService"), &biometrics);
        w.world.open(settings::hubRoute());
        SettingsScreen* hub = w.top<SettingsScreen>();
        QVERIFY(hub);
        // Takes the two titles after "Keyboard shortcuts", the place where the biometric row
        // belongs. With hardware that is "Biometric unlock" and "App lock PIN". Without it, the
        // list moves up and gives "App lock PIN" and "Reset progress".
        const auto privacy = [&] {
            const QStringList titles = hub->rowTitles();
            return titles.mid(titles.indexOf(QStringLiteral("Keyboard shortcuts")) + 1, 2);
        };
        if (available) {
            // The machine's answer comes back asynchronously, so the row may appear after the page
            // does, and the comparison is retried.
            QTRY_COMPARE(privacy(), (QStringList{"Biometric unlock", "App lock PIN"}));
            QCOMPARE(hub->row("Biometric unlock")->value(), QStringLiteral("On device"));
            QVERIFY(hub->row("Biometric unlock")->isVisible());
        } else {
            // An absence cannot be waited for, so the test gives the answer time to arrive and
            // then checks that it added nothing.
            QTest::qWait(200);
            QCOMPARE(privacy(), (QStringList{"App lock PIN", "Reset progress"}));
            // row() still returns the widget here. The row exists but is hidden, and rowTitles()
            // leaves it out.
            QVERIFY(!hub->row("Biometric unlock")->isVisible());
        }
        // The card holds a parting line only between the rows it shows.
        QWidget* card = hub->row("App lock PIN")->parentWidget();
        int shownRows = 0, shownLines = 0;
        // Looks at direct children alone, so that parts inside a row are not counted. A visible
        // child of height 1 that is no SettingsRow counts as a parting line. With the biometric
        // row that makes two rows and one line, without it one row and no line.
        for (QWidget* child : card->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible()) continue;
            if (qobject_cast<settings_parts::SettingsRow*>(child)) ++shownRows;
            else if (child->height() == 1) ++shownLines;
        }
        QCOMPARE(shownRows, available ? 2 : 1);
        QCOMPARE(shownLines, shownRows - 1);
    }

    // The page keys scroll the hub from its first row and from the bar above the rows.
    void pageKeysScrollTheHub_data() {
        // Supplies the columns the test fetches, place, key and down, for both places named here.
        testing_support::addPageKeyRows({QStringLiteral("first row"), QStringLiteral("top bar")});
    }
    void pageKeysScrollTheHub() {
        QFETCH(QString, place);
        const bool onRow = place == QLatin1String("first row");
        QFETCH(int, key);
        QFETCH(bool, down);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        // The window is made low on purpose: the rows must overflow it, or the scroll bar would
        // have no range and the keys nothing to move.
        w.world.window()->resize(1280, 560);
        w.world.open(settings::hubRoute());
        SettingsScreen* hub = w.top<SettingsScreen>();
        QVERIFY(hub);
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // window has to be active before focus is set and compared.
        hub->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(hub->window()));
        QScrollArea* area = nullptr;
        // Picks the scroll area that holds the rows and not just the first one found. If such
        // areas were nested, the later match, which is the inner one, would win.
        for (QScrollArea* a : hub->findChildren<QScrollArea*>())
            if (a->isAncestorOf(hub->row("Edit profile"))) area = a;
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        // The range of the bar is known once the page has been laid out, and a key press before
        // that would find nothing to scroll.
        QVERIFY(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 2000));
        QWidget* target = onRow ? static_cast<QWidget*>(hub->row("Edit profile")) : nullptr;
        // For the "top bar" rows, the first visible widget that Tab can reach and that lies
        // outside the scroll area is used. The test therefore does not depend on which control the
        // bar holds.
        if (!onRow)
            for (QWidget* c : hub->findChildren<QWidget*>())
                if (!target && c->isVisible() && (c->focusPolicy() & Qt::TabFocus) && !area->isAncestorOf(c)) target = c;
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        // The helper returns a description of what went wrong, or an empty string. The text is
        // passed on, so a failing row says what the key did.
        const QString fault = testing_support::pageKeyFault(target, bar, key, down);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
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
        // Compares the whole list, so an added, missing or moved row fails here. Extend this list
        // when a row joins the hub.
        QCOMPARE(hub->rowTitles(),
                 (QStringList{"Edit profile", "Stem formatting", "Change exam track", "Notification preferences", "Replay tutorials",
                              "Keyboard shortcuts", "App lock PIN", "Reset progress", "Check for updates",
                              "Contact support", "Text size", "Privacy Policy", "Terms of Service", "Refund Policy", "App version"}));
        // The session label is asked from the sandbox, since it is the sandbox that decides which
        // session the demo student prepares for.
        QCOMPARE(hub->row("Change exam track")->value(), QStringLiteral("Super Speciality · ") + testing_support::SandboxProcess::examSession(QStringLiteral("NEET SS")));
        QCOMPARE(hub->row("Stem formatting")->value(), QStringLiteral("Full"));
        // The help's keys as this desktop names them (the tests run on Linux: Ctrl, not Cmd).
        QCOMPARE(hub->row("Keyboard shortcuts")->value(), shortcutsHelpHint());
        QVERIFY(!hub->row("Keyboard shortcuts")->value().contains(QStringLiteral("Cmd")));
        // The page names this machine's system and no other's: the handoff card speaks of this PC,
        // not of an iPhone, iPad and Mac, and no line says "windows".
        QStringList texts;
        for (KitText* t : hub->findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("When on, your phone, tablet and Linux PC can pick up each other's sessions.")));
        for (const QString& t : texts) QVERIFY2(!t.contains(QStringLiteral("iPhone")) && !t.contains(QStringLiteral("windows"), Qt::CaseInsensitive), qPrintable(t));
        QCOMPARE(hub->row("Text size")->value(), QStringLiteral("Currently 100%"));
        // A build without a known version shows the dash, so both forms are accepted.
        QVERIFY(hub->row("App version")->value().startsWith(QLatin1Char('v')) || hub->row("App version")->value() == QStringLiteral("—"));
        QVERIFY(w.world.shot(QStringLiteral("hub_top_") + shade(dark)));
        auto* area = hub->findChild<QScrollArea*>();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QVERIFY(w.world.shot(QStringLiteral("hub_bottom_") + shade(dark)));

        // Every row is a button reachable from the keyboard.
        for (const QString& title : hub->rowTitles()) QVERIFY2(hub->row(title)->focusPolicy() & Qt::TabFocus, qPrintable(title));

        const bool before = DebugOverlayController::instance().enabled();
        // The gesture is timed by the moments handed to tapVersion, not by the real clock. Five
        // taps 400 ms apart land at +400 to +2000 ms without any waiting. The second five go on
        // from there, at +2400 to +4000 ms.
        QDateTime now = Clock::now().toUTC();
        for (int i = 0; i < 5; ++i) hub->tapVersion(now = now.addMSecs(400));
        QVERIFY(w.world.waitFor([&] { return DebugOverlayController::instance().enabled() != before; }));
        QVERIFY(w.world.waitFor([&] { return feedbackText(hub).contains(QStringLiteral("Debug overlay")); }));
        // A second round of five flips the overlay back. The controller is a process-wide
        // singleton, so this also leaves it as the test found it.
        for (int i = 0; i < 5; ++i) hub->tapVersion(now = now.addMSecs(400));
        QVERIFY(w.world.waitFor([&] { return DebugOverlayController::instance().enabled() == before; }));

        // The text size sheet: a preset applies at once and the hub's row follows.
        click(hub->row("Text size"));
        TextScaleSettingsSheet* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<TextScaleSettingsSheet>()) != nullptr; }));
        // At 100 % there is nothing to reset, so the button starts inactive.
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
        // The hub's row has changed while the sheet is still open, so the preset reaches the
        // preference without any confirming step.
        QCOMPARE(hub->row("Text size")->value(), QStringLiteral("Currently 115%"));
        QVERIFY(w.world.shot(QStringLiteral("text_size_sheet_") + shade(dark)));
        click(sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("textScaleReset")));
        QCOMPARE(hub->row("Text size")->value(), QStringLiteral("Currently 100%"));
        kit_host::close(sheet);
        // Lets the sheet finish closing before the next row is clicked.
        QTest::qWait(100);

        click(hub->row("Stem formatting"));
        QVERIFY(w.world.waitFor([&] { return w.top<StemFormattingSettingsScreen>() != nullptr; }));
    }

    // The student's own page (ordered books, performance, cache and diagnostics cards) is reached
    // from the hub's account header, by mouse and by keyboard.
    void accountHeaderOpensTheProfilePage_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("space") << true;
    }
    void accountHeaderOpensTheProfilePage() {
        QFETCH(bool, byKey);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::hubRoute());
        SettingsScreen* hub = w.top<SettingsScreen>();
        QVERIFY(hub);
        QWidget* hero = nullptr;
        // The header appears only when the hub has built it, so the lookup runs again on each
        // poll. The assignment inside the condition keeps the pointer for later, and a null result
        // stops before isVisible().
        QVERIFY(w.world.waitFor([&] { return (hero = hub->findChild<QWidget*>(QStringLiteral("settingsAccountHero"))) && hero->isVisible(); }));
        QVERIFY(hero->focusPolicy() & Qt::TabFocus);
        if (byKey) {
            hero->setFocus();
            // The space key goes to the header itself and has to do what a click does. The focus
            // policy checked above is what lets a keyboard user get there.
            QTest::keyClick(hero, Qt::Key_Space);
        } else {
            click(hero);
        }
        ProfileOverviewScreen* page = nullptr;
        QVERIFY(w.world.waitFor([&] { return (page = w.top<ProfileOverviewScreen>()) != nullptr; }));
        QCOMPARE(page->nameShown(), QStringLiteral("Dr. Asha Menon"));
    }

    // A change of choice glides from the old look to the new: the theme segment over 180 ms, a
    // level card and an exam-track tile over 160 ms; a tap on the chosen one keeps it chosen.
    void selectionGlides() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        // The notifier must be in the scope before the hub opens, because the hub's theme segments
        // work through it.
        auto* theme = new ThemeNotifier(&w.owner);
        w.world.scope()->provideInstance<ThemeNotifier>(QStringLiteral("ThemeNotifier"), theme);
        const ThemeMode before = ThemeManager::preferredMode();
        // The theme mode is process-wide, so the one found at the start is put back on any exit,
        // failed checks included. The guard is declared after w and therefore runs while the
        // notifier, which w.owner owns, is still alive.
        const auto restore = qScopeGuard([&] { testing_support::awaitTask(theme->setMode(before)); });
        testing_support::awaitTask(theme->setMode(ThemeMode::light));
        // Returns null for a missing control or one without a fade, and glides() turns that into a
        // plain failure instead of a crash.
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
        // The wait of 50 ms is shorter than the 180 ms fade. Had the second click restarted the
        // fade, its value would still be below 1 at this point.
        QTest::qWait(50);
        QVERIFY(dark->isChecked());
        QCOMPARE(fadeOf(dark)->value(), 1.0);
        // This change comes from the notifier and not from a click, so the segments must follow
        // the stored mode as well as their own taps.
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
        // The track page fills in the current pair once the profile has been read, and before that
        // no tile is chosen and no fade has a start.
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
        // The service is asked first, then the page, then the stored text. Together they show that
        // one click reaches all three without a save button.
        QCOMPARE(w.stem->level(), StemFormattingLevel::minimal);
        QCOMPARE(page->selectedLevel(), std::optional(StemFormattingLevel::minimal));
        QCOMPARE(Preferences::instance().getString(QString::fromLatin1(StemFormattingService::kKey)), std::optional<QString>("minimal"));
        // Now the change starts at the service. The page has to listen to it and not just remember
        // its own clicks.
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
        // The tour service is a singleton, so marks left by earlier code would distort the
        // statuses and the count in the reset message. It starts from nothing here.
        tours.clearAll();
        testing_support::awaitTask(tours.markSeen(QStringLiteral("progress"), 1));
        testing_support::awaitTask(tours.markSeen(QStringLiteral("search"), 1));
        // Seen marks and shown counters are kept apart: two logged showings give "Shown 2×", while
        // the status comes from markSeen alone.
        tours.logTourShown(QStringLiteral("progress"), 1);
        tours.logTourShown(QStringLiteral("progress"), 1);
        w.world.open(settings::replayTutorialsRoute());
        auto* page = w.top<ReplayTutorialsScreen>();
        QVERIFY(page);
        QCOMPARE(page->rows().size(), 35);
        // An unknown id gives a default Row, so the comparisons below fail with readable values.
        // The rows are read anew on each call, which is why the same helper sees the state before
        // and after a replay.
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
        // Two tours were marked as seen, but the replay above has already cleared "progress". One
        // is left, "search", and that is the number in the message.
        QCOMPARE(feedbackText(page), QStringLiteral("Reset 1 tutorial(s)"));
        QCOMPARE(rowOf("search").status, QStringLiteral("Not seen"));
    }

    // The notice stands on the window, beside the root that carries the student's text size (as
    // the app's root does): its message still reads at that size, as large as the page's text.
    void resetAllNoticeFollowsTheTextSize() {
        SettingsWorld w(true);
        QVERIFY(w.world.ready());
        // The page opens at each size, as it does once the student has chosen it.
        const auto noticeHeightAt = [&](double scale) {
            // Set on the navigator and not on the window, so the notice cannot inherit the scale
            // from its own parent and has to take it from the page it speaks for.
            theme_context::setTextScale(&w.world.navigator(), scale);
            w.world.open(settings::replayTutorialsRoute());
            auto* page = w.top<ReplayTutorialsScreen>();
            if (!page) return 0;
            click(page->findChild<sheet_parts::CtaButton*>(QStringLiteral("tutorialsResetAll")));
            auto* bar = AppFeedback::currentBar(page);
            return bar && feedbackText(page).startsWith(QStringLiteral("Reset ")) ? bar->height() : 0;
        };
        const int plain = noticeHeightAt(1.0);
        w.world.back();
        const int large = noticeHeightAt(1.75);
        QVERIFY(plain > 0 && large > 0);
        // The padding (14 above and below) stays; the line grows with the text size.
        QVERIFY2(large - 28 >= (plain - 28) * 1.6, qPrintable(QStringLiteral("%1 vs %2").arg(large).arg(plain)));
        QVERIFY(w.world.shot(QStringLiteral("reset_all_notice_175_dark")));
        w.world.back();
        theme_context::setTextScale(&w.world.navigator(), 1.0);
    }

    // A dismissed confirmation sends nothing; a confirmed reset clears the selection behind the
    // "All set" notice.
    void resetProgress() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::resetProgressRoute());
        auto* page = w.top<DeleteHistoryScreen>();
        QVERIFY(page);
        // With nothing selected the main button is off, and its label asks for a selection. The
        // same label comes back after a finished reset.
        QVERIFY(!page->mainButton()->active());
        click(page->findChild<QWidget*>(QStringLiteral("reset_pdf")));
        click(page->findChild<QWidget*>(QStringLiteral("reset_video")));
        QCOMPARE(page->mainButton()->label(), QStringLiteral("Reset 2 modules"));
        QVERIFY(w.world.shot(QStringLiteral("reset_selected_light")));
        click(page->mainButton());
        QVERIFY(w.world.waitFor([&] { return w.prompt() != nullptr; }));
        // Closing the dialog directly stands for a dismissal without an answer. The selection must
        // survive it, and no deletion may have started.
        kit_host::close(w.prompt());
        QTest::qWait(100);
        QCOMPARE(page->provider()->selected(), (QStringList{"pdf", "video"}));
        QVERIFY(!page->provider()->deleting());
        click(page->mainButton());
        QVERIFY(w.answerYes());
        // The notice uses the same object name as the question just answered, so a visible prompt
        // alone proves nothing. The name "All set" tells the result from the confirmation.
        QVERIFY(w.world.waitFor([&] { return w.prompt() && w.prompt()->accessibleName() == QStringLiteral("All set"); }));
        // By the time the notice shows, the provider must already be clean. The selection is
        // cleared behind it, not when it is closed.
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
        // Waits for the profile's exam to be preselected. Clicking a stream earlier would race
        // with that first fill.
        QVERIFY(w.world.waitFor([&] { return page->selectedExam() == std::optional<QString>(testing_support::SandboxProcess::examSession(QStringLiteral("NEET SS"))); }));
        QCOMPARE(page->selectedStream(), std::optional<QString>("Super Speciality"));
        QVERIFY(!page->saveButton()->active());
        QCOMPARE(page->saveButton()->label(), QStringLiteral("Pick a new exam to enable"));
        click(page->findChild<QWidget*>(QStringLiteral("stream_Post Graduation")));
        // An exam belongs to its stream, so choosing another stream drops the exam at once, before
        // the new list has loaded.
        QVERIFY(!page->selectedExam());
        // The exams of the new stream come from the server, so their tiles have to be waited for
        // before one can be clicked.
        QVERIFY(w.world.waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("exam_") + testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG"))) != nullptr; }));
        click(page->findChild<QWidget*>(QStringLiteral("exam_") + testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG"))));
        QVERIFY(page->saveButton()->active());
        QCOMPARE(page->saveButton()->label(), QStringLiteral("Switch to Post Graduation · ") + testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG")));
        QVERIFY(w.world.shot(QStringLiteral("change_track_dark")));
        click(page->saveButton());
        QVERIFY(w.answerYes());
        // Watches the home store and not the page. The store changes only after the switch was
        // written and the profile read again, so this covers the whole round trip. The two ids
        // below show that the stored references moved along with the label.
        QVERIFY(w.world.waitFor([&] { return w.home->userDetails() && w.home->userDetails()->standerdFor == testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG")); }));
        QCOMPARE(w.home->userDetails()->preparingId, std::optional<QString>("prep-pg"));
        QCOMPARE(w.home->userDetails()->standerdId, std::optional<QString>("std-neetpg-2026"));
    }


    // The confirmation names both tracks (labels in capitals, the new one highlighted) and the
    // promise; "Keep current" and Escape send nothing and keep the choice; "Switch" applies it,
    // says so and closes the page.
    void changeExamTrackConfirm() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::changeExamTrackRoute());
        auto* page = w.top<ChangeExamTrackScreen>();
        QVERIFY(page);
        // Both labels are taken once, up front, since every later text of this test is put
        // together from them.
        const QString ss = testing_support::SandboxProcess::examSession(QStringLiteral("NEET SS"));
        const QString pg = testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG"));
        QVERIFY(w.world.waitFor([&] { return page->selectedExam() == std::optional<QString>(ss); }));
        QCOMPARE(page->findChild<KitText*>(QStringLiteral("trackBanner"))->text(), QStringLiteral("Super Speciality · ") + ss);
        click(page->findChild<QWidget*>(QStringLiteral("stream_Post Graduation")));
        QVERIFY(w.world.waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("exam_") + pg) != nullptr; }));
        click(page->findChild<QWidget*>(QStringLiteral("exam_") + pg));
        QVERIFY(page->saveButton()->active());

        // Presses the save button and waits for the question. It returns null when none appears,
        // and the callers check that. Each call opens a new dialog, so the pointer from an earlier
        // call must not be used any more.
        const auto ask = [&]() -> QWidget* {
            click(page->saveButton());
            return w.world.waitFor([&] { return w.prompt() != nullptr; }) ? w.prompt() : nullptr;
        };
        QWidget* prompt = ask();
        QVERIFY(prompt);
        QVERIFY(prompt->maximumWidth() <= 380);
        const QStringList texts = textsIn(prompt);
        QVERIFY(texts.contains(QStringLiteral("Switch exam track?")));
        QVERIFY(texts.contains(QStringLiteral("Your saved progress, bookmarks, error book and mock attempts will stay. Only the catalog of new "
                                              "MCQs and mocks reloads to match the new track.")));
        // Reads the texts of one side of the comparison: a capital label first, then the stream
        // and the exam joined by a dot. The full-list comparison below also fixes their order.
        const auto row = [&](const char* name) { return textsIn(prompt->findChild<QWidget*>(QLatin1String(name))); };
        QCOMPARE(row("diff_From"), (QStringList{"FROM", QStringLiteral("Super Speciality · ") + ss}));
        QCOMPARE(row("diff_To"), (QStringList{"TO", QStringLiteral("Post Graduation · ") + pg}));
        sheet_parts::CtaButton* keep = nullptr;
        // The button has no name that is looked up here, so it is found by its label. The
        // confirming one beside it is found by its object name.
        for (auto* b : prompt->findChildren<sheet_parts::CtaButton*>())
            if (b->label() == QLatin1String("Keep current")) keep = b;
        QVERIFY(keep);
        QCOMPARE(prompt->findChild<sheet_parts::CtaButton*>(QStringLiteral("settingsPromptYes"))->label(), QStringLiteral("Switch"));
        click(keep);
        QVERIFY(w.world.waitFor([&] { return w.prompt() == nullptr; }));
        prompt = ask();
        QVERIFY(prompt);
        // Escape is the second way to decline. After both, the button must not be loading, the new
        // exam stays chosen and the stored profile still names the old one.
        QTest::keyClick(prompt, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return w.prompt() == nullptr; }));
        QVERIFY(!page->saveButton()->loading());
        QCOMPARE(page->selectedExam(), std::optional<QString>(pg));
        QVERIFY(page->saveButton()->active());
        QCOMPARE(w.home->userDetails()->standerdFor, std::optional<QString>(ss));

        // A successful switch closes the page, which may delete it. The QPointer shows either
        // outcome, deleted or merely hidden, and the raw page pointer is not used after this
        // point.
        QPointer<ChangeExamTrackScreen> open(page);
        QVERIFY(ask());
        QVERIFY(w.answerYes());
        QVERIFY(w.world.waitFor([&] { return !open || !open->isVisible(); }));
        QCOMPARE(w.home->userDetails()->standerdFor, std::optional<QString>(pg));
        QCOMPARE(w.home->userDetails()->preparingFor, std::optional<QString>("Post Graduation"));
        // Searches all visible toasts and not just the last, since the message must be there but
        // need not be the newest.
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == QStringLiteral("Switched to Post Graduation · ") + pg + QStringLiteral(" — content is reloading.")) return true;
            return false;
        }));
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
        // The exam is set directly, because no tile offers it for this stream. It makes a pair the
        // server does not know: the stream "Super Speciality" with an exam of "Post Graduation".
        page->chooseExam(testing_support::SandboxProcess::examSession(QStringLiteral("NEET PG")));
        // The mixed pair can be made only while the old exam list is still in place. If the reply
        // for the new stream came first, the button stays off and there is nothing to send, so the
        // test is skipped and not failed.
        if (!page->saveButton()->active()) QSKIP("the exam list was already replaced");
        // The save runs up to its question and then waits for the answer. The task is therefore
        // kept, the dialog answered, and only then is the result awaited. Awaiting it first would
        // block, as nobody would press the button.
        auto save = page->save();
        QVERIFY(w.answerYes());
        const auto outcome = testing_support::awaitTask(std::move(save));
        QCOMPARE(outcome, std::optional(exam_track_choice::Outcome::refused));
        // A refusal keeps the same page open, and the home store still holds the old exam.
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

        // Turning the daily review off hides its time row but not the stored time. The lines at
        // the end of this test set a time while the row is hidden, and it is stored all the same.
        click(page->toggleSwitch("notif_daily_review_v1"));
        QVERIFY(!page->toggle("notif_daily_review_v1"));
        QVERIFY(!page->reminderRow()->isVisible());
        QCOMPARE(Preferences::instance().getBool("notif_daily_review_v1"), std::optional<bool>(false));
        click(page->toggleSwitch("live_class_reminders_enabled_v1"));
        QVERIFY(!page->leadRow()->isVisible());
        // The page changes at once, but the reminder service is told asynchronously, so its state
        // is polled.
        QVERIFY(w.world.waitFor([&] { return !w.liveReminders->remindersEnabled(); }));
        // Switched on again because the lead-time row, which the next step clicks, is visible only
        // while these reminders are on.
        click(page->toggleSwitch("live_class_reminders_enabled_v1"));
        QVERIFY(page->leadRow()->isVisible());

        click(page->leadRow());
        QWidget* sheet = nullptr;
        // Finds the sheet and tests it in one condition. While there is no sheet the pointer is
        // null and the check stops before isVisible().
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<QWidget>() ? w.world.window()->findChild<QWidget*>(QStringLiteral("leadTimeSheet")) : nullptr) && sheet->isVisible(); }));
        click(sheet->findChild<QWidget*>(QStringLiteral("lead_30")));
        QVERIFY(w.world.waitFor([&] { return page->leadMinutes() == 30; }));
        // The new lead must reach the service that times the reminders, not just the row's text.
        QCOMPARE(w.liveReminders->getLeadMinutes(), 30);
        QCOMPARE(page->leadRow()->value(), QStringLiteral("30 min"));
        QVERIFY(w.world.waitFor([&] { return feedbackText(page) == QStringLiteral("Live class reminders set to 30 min before."); }));
        // Calls the handler the picker would lead to. The time is stored as two integers, so 7:30
        // becomes hour 7 and minute 30 under separate keys.
        page->applyReminderTime(QTime(7, 30));
        QCOMPARE(Preferences::instance().getInt("notif_daily_review_hour_v1"), std::optional<qint64>(7));
        QCOMPARE(Preferences::instance().getInt("notif_daily_review_minute_v1"), std::optional<qint64>(30));
        QVERIFY(feedbackText(page).startsWith(QStringLiteral("Daily reminder set for ")));
    }

    // The push diagnostics appear for an administrator only: the signed-in id, the platform, the
    // missing-token note, a copy with its note, and a preview card over the page.
    void pushDiagnostics() {
        // The list of administrators is read from the environment, so the old value is kept and
        // put back on any exit. It has to be set before the page opens for the page to decide by
        // it.
        const QByteArray previous = qgetenv("PELSKORA_ADMIN_USER_IDS");
        const auto restore = qScopeGuard([&] { qputenv("PELSKORA_ADMIN_USER_IDS", previous); });
        {
            qputenv("PELSKORA_ADMIN_USER_IDS", "u-someone-else");
            SettingsWorld w(false);
            QVERIFY(w.world.ready());
            w.world.open(settings::notificationPreferencesRoute());
            auto* page = w.top<NotificationPreferencesScreen>();
            QVERIFY(page && page->loaded());
            // The card must not appear, so the test gives it time to do so before looking.
            QTest::qWait(200);
            QVERIFY(!page->adminCard());
        }
        qputenv("PELSKORA_ADMIN_USER_IDS", "u-demo");
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        // The overlay gets its surroundings as callbacks, and one of them returns the world's
        // window. It must therefore be declared after w, so that it ends before the window does.
        InAppNotificationOverlay overlay({[] { return false; }, [&] { return w.world.window(); }, [](const QUrl&) {}}, &w.owner);
        w.world.scope()->provideInstance<InAppNotificationOverlay>(QStringLiteral("InAppNotificationOverlay"), &overlay);
        w.world.open(settings::notificationPreferencesRoute());
        auto* page = w.top<NotificationPreferencesScreen>();
        QVERIFY(page && page->loaded());
        QVERIFY(w.world.waitFor([&] { return page->adminCard() != nullptr; }));
        AccountInfoCard* card = page->adminCard();
        QVERIFY(!card->expanded());
        // The card starts folded, and the values below are looked up after it has been opened.
        click(card->findChild<QWidget*>(QStringLiteral("pushDiagnosticsToggle")));
        QVERIFY(card->expanded());
        QVERIFY(w.world.waitFor([&] { return card->userId() == std::optional<QString>(QStringLiteral("u-demo")); }));
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("diagText_Platform"))->text(), QStringLiteral("linux"));
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("diagText_FCM token"))->text(), QStringLiteral("(none yet — restart app after granting permission)"));
        auto* scroll = page->findChild<QScrollArea*>();
        // Scrolled into view so that the screenshot shows the card.
        if (scroll) scroll->ensureWidgetVisible(card);
        click(card->findChild<QWidget*>(QStringLiteral("diagValue_User ID")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("u-demo"));
        QVERIFY(w.world.shot(QStringLiteral("push_diagnostics_light")));
        click(card->findChild<QWidget*>(QStringLiteral("previewImageAndCta")));
        QVERIFY(w.world.waitFor([&] { return overlay.current() != nullptr; }));
        QVERIFY(w.world.shot(QStringLiteral("push_preview_light")));
        // The shortened form keeps the last 16 characters behind an ellipsis. Of the 26 letters
        // the first ten drop out, which leaves k to z. The five letters of "short" are kept whole
        // but still get the ellipsis.
        QCOMPARE(AccountInfoCard::tokenText(QStringLiteral("abcdefghijklmnopqrstuvwxyz")), QStringLiteral("…klmnopqrstuvwxyz"));
        QCOMPARE(AccountInfoCard::tokenText(QStringLiteral("short")), QStringLiteral("…short"));
    }


    // Every switch of the list: its section, title and subtitle; flipping it gives one medium
    // tick, stores its own key at once and tells the push filter its own category.
    void notificationSwitches_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");  // "" = any one-line text
        QTest::addColumn<int>("category");
        // The key also names the data row, so a failure points at the switch. Titles and subtitles
        // go through fromUtf8 because they may hold characters beyond Latin-1.
        const auto row = [](const char* key, const char* section, const char* title, const char* subtitle, NotificationCategory c) {
            QTest::newRow(key) << QString::fromLatin1(key) << QString::fromLatin1(section) << QString::fromUtf8(title) << QString::fromUtf8(subtitle) << int(c);
        };
        row("notif_daily_review_v1", "Daily review", "Daily review reminder", "A nudge to keep your streak alive at your chosen time.", NotificationCategory::dailyReview);
        row("notif_streak_risk_v1", "Daily review", "Streak risk alerts", "Heads-up at 8 PM if you haven't reviewed today.", NotificationCategory::streakRisk);
        // The "5 min" here is the default lead time. The page builds this subtitle from the
        // current one, so it reads otherwise once another lead is stored.
        row("live_class_reminders_enabled_v1", "Daily review", "Live class reminders", "Ping you 5 min before any class you tapped Remind me on.", NotificationCategory::liveClass);
        row("notif_new_content_v1", "Content", "New content", "Videos, notes, MCQs, and mocks added to your plan.", NotificationCategory::newContent);
        row("notif_doubt_replies_v1", "Content", "Doubt replies", "When mentors or AI reply to your raised doubts.", NotificationCategory::doubtReply);
        row("notif_billing_v1", "Account", "Subscription & billing", "", NotificationCategory::billing);
        row("notif_shipment_v1", "Account", "Shipment updates", "Hardcopy notes: order received, out for delivery, delivered.", NotificationCategory::shipment);
    }
    void notificationSwitches() {
        QFETCH(QString, key);
        QFETCH(QString, section);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(int, category);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::notificationPreferencesRoute());
        auto* page = w.top<NotificationPreferencesScreen>();
        QVERIFY(page && page->loaded());
        KitSwitch* toggle = page->toggleSwitch(key);
        QVERIFY(toggle && toggle->isChecked());
        QCOMPARE(toggle->accessibleName(), title);
        QWidget* row = toggle->parentWidget();
        const QStringList texts = textsIn(row);
        // The row must hold exactly two labels with the title first. That makes texts.last() the
        // subtitle in the checks that follow.
        QVERIFY2(texts.size() == 2 && texts.first() == title, qPrintable(texts.join(" | ")));
        if (subtitle.isEmpty()) QVERIFY(!texts.last().isEmpty() && !texts.last().contains('\n'));
        else QCOMPARE(texts.last(), subtitle);
        // The row sits in the card right under its section's header, written in capitals.
        auto* card = dynamic_cast<settings_parts::Card*>(row->parentWidget());
        QVERIFY(card);
        const int cardTop = card->mapTo(page, QPoint()).y();
        // Starts far above the page. If no header with the section's name is found, the distance
        // below comes out near 1000 and fails, so a missing header cannot pass unnoticed.
        int headerBottom = -1000;
        for (KitText* t : page->findChildren<KitText*>())
            if (t->text() == section.toUpper()) headerBottom = t->mapTo(page, QPoint(0, t->height())).y();
        // Both edges are measured in the page's coordinates. The card has to begin at or below the
        // header's lower edge and no further than two Space::s8 away, which rules out a header
        // that belongs to another card.
        QVERIFY2(cardTop >= headerBottom && cardTop - headerBottom <= 2 * Space::s8, qPrintable(QString::number(cardTop - headerBottom)));

        // The filter reads the stored switches once; from then on only the page's notes move it.
        QVERIFY(w.pushFilter->shouldShow(NotificationCategory(category)));
        HapticLog haptics;
        click(toggle);
        QCOMPARE(haptics.ticks, QList<Haptics::Kind>{Haptics::Kind::medium});
        QVERIFY(!page->toggle(key));
        QCOMPARE(Preferences::instance().getBool(key), std::optional<bool>(false));
        QVERIFY(!w.pushFilter->shouldShow(NotificationCategory(category)));
        for (const NotificationSwitch& other : notification_category::switches()) {
            // Every other category has to stay shown and its key unwritten. A switch wired to a
            // neighbour's key or category would be caught here.
            if (QLatin1String(other.preferenceKey) == key) continue;
            QVERIFY2(w.pushFilter->shouldShow(other.category), other.preferenceKey);
            QVERIFY2(!Preferences::instance().getBool(QString::fromLatin1(other.preferenceKey)), other.preferenceKey);
        }
        click(toggle);
        QCOMPARE(Preferences::instance().getBool(key), std::optional<bool>(true));
        QVERIFY(w.pushFilter->shouldShow(NotificationCategory(category)));
    }

    // "Live class reminders" off stops every timed class reminder and hides the lead time; on
    // again times them once more.
    void liveClassSwitchStopsTheReminders() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        const QString meeting = QStringLiteral("9001");
        // The class starts two hours from now, well beyond the default lead of 5 minutes, so its
        // reminder lies in the future and can be timed.
        QVERIFY(w.liveReminders->scheduleReminderFor(meeting, QStringLiteral("Renal physiology"), Clock::now().addSecs(2 * 3600)));
        // The reminder is cancelled however the test ends, so that none is left waiting for a
        // meeting that exists in this test alone.
        auto forget = qScopeGuard([&] { w.liveReminders->cancelReminder(meeting); });
        QVERIFY(w.liveReminders->isScheduled(meeting));
        w.world.open(settings::notificationPreferencesRoute());
        auto* page = w.top<NotificationPreferencesScreen>();
        QVERIFY(page && page->loaded());
        KitSwitch* live = page->toggleSwitch(QStringLiteral("live_class_reminders_enabled_v1"));
        QVERIFY(live && live->isChecked() && page->leadRow()->isVisible());
        click(live);
        QVERIFY(w.world.waitFor([&] { return !w.liveReminders->isScheduled(meeting); }));
        QVERIFY(!w.liveReminders->remindersEnabled());
        QVERIFY(!page->leadRow()->isVisible());
        click(live);
        // The meeting is not planned again by hand. The service must have kept it while the switch
        // was off and timed it anew by itself.
        QVERIFY(w.world.waitFor([&] { return w.liveReminders->isScheduled(meeting); }));
        QVERIFY(page->leadRow()->isVisible());
    }

    // Stored choices come back on the next visit; a stored lead time outside 5/15/30/60 reads as 5.
    void notificationStoredChoices_data() {
        QTest::addColumn<int>("storedLead");
        QTest::addColumn<int>("lead");
        QTest::newRow("15") << 15 << 15;
        QTest::newRow("60") << 60 << 60;
        QTest::newRow("10 is not a choice") << 10 << 5;
    }
    void notificationStoredChoices() {
        QFETCH(int, storedLead);
        QFETCH(int, lead);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        // Written after the world is built and before the page opens, because the page reads its
        // choices when it opens.
        Preferences::instance().setBool("notif_daily_review_v1", false);
        Preferences::instance().setBool("notif_shipment_v1", false);
        Preferences::instance().setInt("notif_daily_review_hour_v1", 6);
        Preferences::instance().setInt("notif_daily_review_minute_v1", 45);
        Preferences::instance().setInt("live_class_reminder_lead_min_v1", storedLead);
        w.world.open(settings::notificationPreferencesRoute());
        auto* page = w.top<NotificationPreferencesScreen>();
        QVERIFY(page && page->loaded());
        QVERIFY(!page->toggleSwitch("notif_daily_review_v1")->isChecked());
        QVERIFY(!page->toggleSwitch("notif_shipment_v1")->isChecked());
        // Nothing was stored for billing, so its switch shows the default, which is on. It proves
        // that the stored "off" values are not applied to switches they do not belong to.
        QVERIFY(page->toggleSwitch("notif_billing_v1")->isChecked());
        QVERIFY(!page->reminderRow()->isVisible());
        QCOMPARE(page->reminderTime(), QTime(6, 45));
        QCOMPARE(page->leadMinutes(), lead);
        QCOMPARE(page->leadRow()->value(), QStringLiteral("%1 min").arg(lead));
        // The lead appears in two places, the row's value and the switch's subtitle. For a stored
        // 10, both must show the 5 it is read as.
        QVERIFY(textsIn(page).contains(QStringLiteral("Ping you %1 min before any class you tapped Remind me on.").arg(lead)));
    }

    // The lead-time sheet: its texts and four choices in order with the current one marked;
    // Escape and the current choice change nothing and say nothing; 60 is stored and named.
    void notificationLeadSheet() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::notificationPreferencesRoute());
        auto* page = w.top<NotificationPreferencesScreen>();
        QVERIFY(page && page->loaded());
        // Clicks the row and waits for a visible sheet, giving null on a timeout. Each opening
        // yields a new pointer, so the sheet found before must not be used again.
        const auto openSheet = [&]() -> QWidget* {
            click(page->leadRow());
            QWidget* sheet = nullptr;
            if (!w.world.waitFor([&] { return (sheet = visibleNamed(w.world.window(), QStringLiteral("leadTimeSheet"))) != nullptr; })) return nullptr;
            return sheet;
        };
        HapticLog haptics;
        QWidget* sheet = openSheet();
        QVERIFY(sheet);
        // Opening the sheet gives exactly one selection tick, which is why the log is created
        // directly before it.
        QCOMPARE(haptics.ticks, QList<Haptics::Kind>{Haptics::Kind::selection});
        const QStringList texts = textsIn(sheet);
        QVERIFY(texts.contains(QStringLiteral("Reminder lead time")));
        QVERIFY(texts.contains(QStringLiteral("How long before a live class starts should we ping you?")));
        QStringList labels;
        // Each choice must stand lower than the one before. Starting at -1 lets the first pass at
        // any position inside the sheet.
        int top = -1;
        for (int minutes : {5, 15, 30, 60}) {
            auto* choice = sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("lead_%1").arg(minutes));
            QVERIFY(choice);
            QVERIFY(choice->mapTo(sheet, QPoint()).y() > top);
            top = choice->mapTo(sheet, QPoint()).y();
            labels << choice->label();
            // The current lead is the one drawn with an outline. Comparing the two truths covers
            // both directions: 5 has it, and 15, 30 and 60 do not.
            QCOMPARE(choice->kind() == sheet_parts::CtaButton::Kind::outline, minutes == 5);
        }
        QCOMPARE(labels, (QStringList{"5 min before", "15 min before", "30 min before", "60 min before"}));

        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return !visibleNamed(w.world.window(), QStringLiteral("leadTimeSheet")); }));
        QCOMPARE(page->leadMinutes(), 5);
        QVERIFY(feedbackText(page).isEmpty());

        sheet = openSheet();
        QVERIFY(sheet);
        click(sheet->findChild<QWidget*>(QStringLiteral("lead_5")));
        QVERIFY(w.world.waitFor([&] { return !visibleNamed(w.world.window(), QStringLiteral("leadTimeSheet")); }));
        // A message would come a little after the sheet has closed, so there is a short wait
        // before its absence is checked.
        QTest::qWait(50);
        QVERIFY(feedbackText(page).isEmpty());
        // The key is still unset: choosing the lead that already holds does not even write the
        // default.
        QVERIFY(!Preferences::instance().getInt("live_class_reminder_lead_min_v1"));

        sheet = openSheet();
        QVERIFY(sheet);
        click(sheet->findChild<QWidget*>(QStringLiteral("lead_60")));
        QVERIFY(w.world.waitFor([&] { return feedbackText(page) == QStringLiteral("Live class reminders set to 60 min before."); }));
        QCOMPARE(Preferences::instance().getInt("live_class_reminder_lead_min_v1"), std::optional<qint64>(60));
        QCOMPARE(page->leadRow()->value(), QStringLiteral("60 min"));
        QVERIFY(textsIn(page).contains(QStringLiteral("Ping you 60 min before any class you tapped Remind me on.")));
    }

    // The reminder-time picker opens at the current time; Escape stores nothing; a time picked
    // with the keyboard is stored as hour and minute and named in the message.
    void notificationReminderTime() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::notificationPreferencesRoute());
        auto* page = w.top<NotificationPreferencesScreen>();
        QVERIFY(page && page->loaded());
        // Searches the whole window, since the dialog is not a child of the page. Hidden pickers
        // from an earlier opening are skipped, and the result is null if none appears in time.
        const auto openPicker = [&]() -> TimePickerDialog* {
            click(page->reminderRow());
            TimePickerDialog* picker = nullptr;
            w.world.waitFor([&] {
                for (auto* d : w.world.window()->findChildren<TimePickerDialog*>())
                    if (d->isVisible()) picker = d;
                return picker != nullptr;
            });
            return picker;
        };
        TimePickerDialog* picker = openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->time(), QTime(20, 0));
        QTest::keyClick(picker, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return !picker->isVisible(); }));
        QTest::qWait(50);
        // Neither key exists after Escape, so the 20:00 the picker showed is a default and was not
        // written by opening it.
        QVERIFY(!Preferences::instance().getInt("notif_daily_review_hour_v1"));
        QVERIFY(!Preferences::instance().getInt("notif_daily_review_minute_v1"));
        QVERIFY(feedbackText(page).isEmpty());

        picker = openPicker();
        QVERIFY(picker);
        picker->setTime(QTime(7, 30));
        // Return accepts the dialog from the keyboard. The page has to take over the time before
        // the stored values are read.
        QTest::keyClick(picker, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return page->reminderTime() == QTime(7, 30); }));
        QCOMPARE(Preferences::instance().getInt("notif_daily_review_hour_v1"), std::optional<qint64>(7));
        QCOMPARE(Preferences::instance().getInt("notif_daily_review_minute_v1"), std::optional<qint64>(30));
        const QString shown = page->reminderRow()->value();
        // The text follows the locale's clock format, so it is checked loosely: "7:30 AM" and
        // "07:30" both pass, while a time with lost minutes such as "7:00" does not.
        QVERIFY2(shown.contains(QLatin1String("30")) && shown.contains(QLatin1String("7")) && !shown.contains(QLatin1String(":00")), qPrintable(shown));
        QCOMPARE(feedbackText(page), QStringLiteral("Daily reminder set for ") + shown);
    }

    // The three preview cards carry their fixed samples; only the last has an action button.
    void pushPreviews_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("action");
        QTest::newRow("text only") << int(AccountInfoCard::PreviewKind::textOnly) << "previewTextOnly" << "Daily study reminder"
                                   << "Your evening MCQ batch is ready — 10 questions, ~15 minutes." << "study_reminder" << false << false;
        QTest::newRow("with image") << int(AccountInfoCard::PreviewKind::withImage) << "previewWithImage" << "New mock exam available"
                                    << "VOVA-DU Surgery Grand Test 14 just dropped. Start anytime this week." << "mock_exam" << true << false;
        // Empty texts mean that the sample's wording is not fixed here. The test then asks only
        // that title, body and type are filled in.
        QTest::newRow("image and CTA") << int(AccountInfoCard::PreviewKind::imageAndCta) << "previewImageAndCta" << "" << "" << "" << true << true;
    }
    void pushPreviews() {
        QFETCH(int, kind);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, type);
        QFETCH(bool, image);
        QFETCH(bool, action);
        Q_UNUSED(kind);
        const QByteArray previous = qgetenv("PELSKORA_ADMIN_USER_IDS");
        const auto restore = qScopeGuard([&] { qputenv("PELSKORA_ADMIN_USER_IDS", previous); });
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
        click(card->findChild<QWidget*>(QStringLiteral("pushDiagnosticsToggle")));
        // The buttons sit at the lower end of a long card, so the one to be pressed is scrolled
        // into view first.
        if (auto* scroll = page->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(card->findChild<QWidget*>(button));
        HapticLog haptics;
        click(card->findChild<QWidget*>(button));
        QVERIFY(w.world.waitFor([&] { return overlay.current() != nullptr; }));
        QCOMPARE(haptics.ticks, QList<Haptics::Kind>{Haptics::Kind::light});
        // The card shows the notification it was given, so the checks read the data behind it and
        // not the drawn labels.
        const InAppNotificationOverlay::Notification& n = overlay.current()->notification();
        if (!title.isEmpty()) {
            QCOMPARE(n.title, title);
            QCOMPARE(n.body, body);
            QCOMPARE(n.type, type);
        } else {
            QVERIFY(!n.title.isEmpty() && !n.body.isEmpty() && !n.type.isEmpty());
        }
        QCOMPARE(!n.imageUrl.isEmpty(), image);
        if (image) {
            // The photo is our media host's, and the host really serves it.
            QVERIFY2(n.imageUrl.startsWith(ServiceRoots::mediaRoot()), qPrintable(n.imageUrl));
            // This world's sandbox serves the media host's paths beside its API.
            const QString served = n.imageUrl.mid(ServiceRoots::mediaRoot().size());
            const QUrl media = w.world.apiRoot().resolved(QUrl(QStringLiteral("../media/") + served));
            const HttpReply photo = testing_support::awaitTask(resilient_http_shim::send("GET", media, HttpHeaders{}, {}));
            QCOMPARE(photo.statusCode, 200);
            // A status of 200 alone could also be a page of text. The bytes have to decode as an
            // image.
            QVERIFY(!QImage::fromData(photo.body).isNull());
        }
        QCOMPARE(!n.actionLabel.isEmpty() && !n.deepLink.isEmpty(), action);
        // A button needs both a label and a link in the notification, and the overlay's own rule
        // for the label has to agree with that.
        QCOMPARE(!InAppNotificationOverlay::actionLabelFor(n).isEmpty(), action);
    }

    // The value rows: the user id from the token when the stored one is empty; the whole push
    // token copied from its shortened row with "<label> copied"; no copy without a user id.
    void pushDiagnosticsValues() {
        const QByteArray previous = qgetenv("PELSKORA_ADMIN_USER_IDS");
        const auto restore = qScopeGuard([&] { qputenv("PELSKORA_ADMIN_USER_IDS", previous); });
        qputenv("PELSKORA_ADMIN_USER_IDS", "u-demo");
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        const QString token = QStringLiteral("tok-0123456789-abcdefghijklmnop-XYZ");
        // The token is stored before the service is made and the page opened, so it is there when
        // the card asks for it.
        Preferences::instance().setString(QString::fromLatin1(FirebaseService::kPushTokenKey), token);
        auto* firebase = new FirebaseService(FirebaseService::Parts{}, &Preferences::instance(), nullptr, &w.owner);
        w.world.scope()->provideInstance<FirebaseService>(QStringLiteral("FirebaseService"), firebase);
        w.world.open(settings::notificationPreferencesRoute());
        auto* page = w.top<NotificationPreferencesScreen>();
        QVERIFY(page && page->loaded());
        QVERIFY(w.world.waitFor([&] { return page->adminCard() != nullptr; }));
        AccountInfoCard* card = page->adminCard();
        click(card->findChild<QWidget*>(QStringLiteral("pushDiagnosticsToggle")));
        QVERIFY(w.world.waitFor([&] { return card->pushToken() == std::optional<QString>(token); }));
        // The row shows just the last 16 characters, here "efghijklmnop-XYZ" behind the ellipsis.
        // Rows are rebuilt when a value arrives, hence newest() instead of a plain lookup.
        QCOMPARE(newest<KitText>(card, QStringLiteral("diagText_FCM token"))->text(), QStringLiteral("…") + token.right(16));
        if (auto* scroll = page->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(card);
        click(newest<QWidget>(card, QStringLiteral("diagValue_FCM token")));
        // The clipboard gets the whole token although the row shows its end, so the row must keep
        // the full value apart from its text.
        QCOMPARE(QGuiApplication::clipboard()->text(), token);
        QVERIFY(w.world.waitFor([&] {
            const auto toasts = BottomToast::visibleToasts(w.world.window());
            return !toasts.isEmpty() && toasts.last()->message() == QStringLiteral("FCM token copied");
        }));
        // Builds a token of three parts joined by dots, with the claims in the middle as unpadded
        // URL-safe base64. The user id is what stands before the colon in "key": "u-from-token:s1"
        // gives "u-from-token".
        const QString claims = QString::fromLatin1(QByteArray(R"({"key":"u-from-token:s1"})").toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        // An empty stored id, not a missing one. The card has to treat it as no id and fall back
        // to the token.
        Preferences::instance().setString("user_id", QString());
        Preferences::instance().setString("token", QStringLiteral("h.") + claims + QStringLiteral(".sig"));
        click(card->findChild<QWidget*>(QStringLiteral("pushDiagnosticsRefresh")));
        QVERIFY(w.world.waitFor([&] { return card->userId() == std::optional<QString>(QStringLiteral("u-from-token")); }));
        Preferences::instance().remove("token");
        // A marker on the clipboard makes the absence of a copy visible: it must still be there
        // after the click on a row that has no value.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        click(card->findChild<QWidget*>(QStringLiteral("pushDiagnosticsRefresh")));
        QVERIFY(w.world.waitFor([&] { return !card->userId(); }));
        QCOMPARE(newest<KitText>(card, QStringLiteral("diagText_User ID"))->text(), QStringLiteral("(not signed in)"));
        click(newest<QWidget>(card, QStringLiteral("diagValue_User ID")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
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
        testing_support::awaitTask(paidBookOrder());  // the order line is the student's own order
        w.world.open(settings::notificationCenterRoute());
        auto* page = w.top<NotificationCenterScreen>();
        QVERIFY(page);
        // Waits for the first load to end. Counts and badges are empty or out of date before that.
        QVERIFY(w.world.waitFor([&] { return !page->loading(); }));
        QCOMPARE(page->page().items.size(), 4);
        // "Live class tonight" told of an evening long past and comes read.
        QCOMPARE(page->categoryUnread().value("study"), 0);
        QCOMPARE(page->categoryUnread().value("exams"), 1);
        QCOMPARE(page->categoryUnread().value("orders"), 1);
        QVERIFY(!page->groupTitles().isEmpty());
        auto* markAll = page->findChild<sheet_parts::CtaButton*>(QStringLiteral("centreMarkAll"));
        QVERIFY(markAll->isVisible());
        QVERIFY(w.world.shot(QStringLiteral("notification_centre_") + shade(dark)));

        click(orderCard(page));
        // The category leaves the map altogether and does not stay with a zero, and it does so
        // right after the click, without waiting for the server. The badge of the exams is
        // untouched.
        QVERIFY(!page->categoryUnread().contains("orders"));
        QCOMPARE(page->categoryUnread().value("exams"), 1);

        // A pull on the list loads the category again (F5 on the list, as a wheel past the top).
        auto* refresh = page->findChild<AppRefresh*>(QStringLiteral("centreRefresh"));
        QVERIFY(refresh);
        refresh->setFocus();
        QTest::keyClick(refresh, Qt::Key_F5);
        // Checked directly after the key, so the reload must begin within the key event itself.
        QVERIFY(page->loading());
        QVERIFY(w.world.waitFor([&] { return !page->loading(); }));
        QCOMPARE(page->page().items.size(), 4);
        // The list is rebuilt by the load, so the pull area is looked up again and the earlier
        // refresh pointer is not used further.
        QVERIFY(w.world.waitFor([&] { return page->findChild<AppRefresh*>(QStringLiteral("centreRefresh")) != nullptr; }));

        click(page->findChild<QWidget*>(QStringLiteral("chip_security")));
        QVERIFY(w.world.waitFor([&] { return !page->loading() && page->selectedCategory() == QStringLiteral("security"); }));
        QCOMPARE(page->findChild<KitText*>(QStringLiteral("centreEmptyTitle"))->text(), QStringLiteral("Everything looks safe"));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("centrePreferences")));
        // The empty page has no pull (the chips load again).
        QVERIFY(w.world.waitFor([&] { return page->findChild<AppRefresh*>() == nullptr; }));
        // The badges cover all categories, not just the one on show, so loading an empty category
        // leaves the exams' count as it was.
        QCOMPARE(page->categoryUnread().value("exams"), 1);
        QVERIFY(w.world.shot(QStringLiteral("notification_centre_empty_") + shade(dark)));

        click(page->findChild<QWidget*>(QStringLiteral("chip_all")));
        QVERIFY(w.world.waitFor([&] { return !page->loading() && page->selectedCategory() == QStringLiteral("all"); }));
        testing_support::awaitTask(page->markAllRead());
        // Once the call is done, the badge map, the page's own count and the button have to agree
        // that nothing is unread.
        QVERIFY(page->categoryUnread().isEmpty());
        QCOMPARE(page->page().unreadCount, 0);
        QVERIFY(!page->findChild<sheet_parts::CtaButton*>(QStringLiteral("centreMarkAll"))->isVisible());
    }


    // The chips carry their unread counts; an unread card has the accent dot, a card with an
    // action and a link its pill. A tap lowers the badge of an unread entry only, reports the
    // click by queue item, else by inbox id, and opens the link through the router.
    void notificationCentreEntries() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        QStringList routed;
        DeepLinkRouter::Dependencies deps;
        // The router's push just records the route and reports success, so a link is followed
        // without leaving the inbox page. Private routes are declared open, since otherwise the
        // router could hold a link back.
        deps.push = [&routed](const QString& route, const std::optional<QVariantMap>&) { routed << route; return true; };
        deps.privateRoutesOpen = [] { return true; };
        w.world.scope()->provideInstance<DeepLinkRouter>(QStringLiteral("DeepLinkRouter"), new DeepLinkRouter(deps, &w.owner));
        w.world.scope()->provideInstance<NotificationEngagementService>(QStringLiteral("NotificationEngagementService"),
                                                                        new NotificationEngagementService(PlatformHttp(), &w.owner));
        testing_support::awaitTask(paidBookOrder());
        w.world.open(settings::notificationCenterRoute());
        auto* page = w.top<NotificationCenterScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return !page->loading(); }));
        // Reads each chip by its fixed key, so the result keeps one order whatever is unread. A
        // missing chip shows as "?", which makes the comparison fail with a readable list.
        const auto chipNames = [&] {
            QStringList names;
            for (const char* key : {"all", "study", "exams", "orders", "subscription", "security"}) {
                QWidget* chip = newest<QWidget>(page, QStringLiteral("chip_") + QLatin1String(key));
                names << (chip ? chip->accessibleName() : QStringLiteral("?"));
            }
            return names;
        };
        // "All" is the sum of the others: one exam entry and one order make two. Chips without
        // unread entries carry the bare name.
        QCOMPARE(chipNames(), (QStringList{"All, 2 unread", "Study", "Exams, 1 unread", "Orders, 1 unread", "Plans", "Security"}));
        QCOMPARE(page->findChild<QWidget*>(QStringLiteral("chip_all"))->height(), 44);
        const auto card = [&](const char* id) { return newest<QWidget>(page, QStringLiteral("notification_") + QLatin1String(id)); };
        QVERIFY(card("nl-301")->findChild<QWidget*>(QStringLiteral("unreadDot")));
        QVERIFY(!card("nl-303")->findChild<QWidget*>(QStringLiteral("unreadDot")));
        QCOMPARE(card("nl-301")->findChild<KitText*>(QStringLiteral("notificationTitle"))->text(), QStringLiteral("Grand Mock 2 is live"));
        QWidget* pill = card("nl-301")->findChild<QWidget*>(QStringLiteral("actionPill"));
        QVERIFY(pill && textsIn(pill) == QStringList{QStringLiteral("Start →")});
        QVERIFY(!card("nl-302")->findChild<QWidget*>(QStringLiteral("actionPill")));

        click(card("nl-301"));
        QCOMPARE(chipNames().mid(0, 3), (QStringList{"All, 1 unread", "Study", "Exams"}));
        QCOMPARE(routed.size(), 1);
        // Reports are sent in the background, so the sandbox's list is polled. This entry has a
        // queue item, which is why its report begins with "q:".
        QVERIFY(w.world.waitFor([&] { return clickReports(w.world) == QStringList{"q:q-301"}; }));
        // A read entry: the badges stay, the click is reported by its inbox id, the link opens.
        click(card("nl-303"));
        QCOMPARE(chipNames().mid(0, 3), (QStringList{"All, 1 unread", "Study", "Exams"}));
        QCOMPARE(routed.size(), 2);
        QVERIFY(w.world.waitFor([&] { return clickReports(w.world) == (QStringList{"q:q-301", "log:nl-303"}); }));
        // The tapped entry keeps its unread look until the next load; a second tap lowers nothing.
        QVERIFY(card("nl-301")->findChild<QWidget*>(QStringLiteral("unreadDot")));
        // After this second tap the count stays at one. The report list checked at the end still
        // holds "q:q-301" once, so the repeated tap is not reported a second time either.
        click(card("nl-301"));
        QCOMPARE(chipNames().first(), QStringLiteral("All, 1 unread"));
        QWidget* order = orderCard(page);
        QVERIFY(order);
        // Cutting the prefix off the object name leaves the inbox id, the very id the report of
        // this click has to carry.
        const QString orderEntry = order->objectName().mid(QStringLiteral("notification_").size());
        click(order);
        QCOMPARE(chipNames().mid(0, 4), (QStringList{"All", "Study", "Exams", "Orders"}));
        QVERIFY(w.world.waitFor([&] { return clickReports(w.world) == (QStringList{"q:q-301", "log:nl-303", QStringLiteral("log:") + orderEntry}); }));
    }

    // A failed load shows the category's empty page: "Study" and "All" offer the preferences,
    // which open on a click; the app bar offers no "Mark all read".
    void notificationCentreEmptyPages_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("preferences");
        QTest::newRow("study") << "study" << "All caught up on study reminders" << true;
        QTest::newRow("plans") << "subscription" << "No plan notifications" << false;
        QTest::newRow("all") << "all" << "Your inbox is quiet" << true;
    }
    void notificationCentreEmptyPages() {
        QFETCH(QString, chip);
        QFETCH(QString, title);
        QFETCH(bool, preferences);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::notificationCenterRoute());
        auto* page = w.top<NotificationCenterScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return !page->loading(); }));
        // Without the sign-in token the next load fails. The first load is already complete, so
        // the page itself opened normally.
        Preferences::instance().remove(QStringLiteral("token"));
        // "All" is selected from the start. The test goes to another category first, so that the
        // click on "All" is a real change and loads again without the token.
        if (chip == QLatin1String("all")) {
            click(page->findChild<QWidget*>(QStringLiteral("chip_security")));
            QVERIFY(w.world.waitFor([&] { return !page->loading() && page->selectedCategory() == QStringLiteral("security"); }));
        }
        click(page->findChild<QWidget*>(QStringLiteral("chip_") + chip));
        QVERIFY(w.world.waitFor([&] { return !page->loading() && page->selectedCategory() == chip; }));
        QVERIFY(w.world.waitFor([&] {
            auto* t = page->findChild<KitText*>(QStringLiteral("centreEmptyTitle"));
            return t && t->text() == title;
        }));
        QVERIFY(!page->findChild<sheet_parts::CtaButton*>(QStringLiteral("centreMarkAll"))->isVisible());
        auto* button = page->findChild<QWidget*>(QStringLiteral("centrePreferences"));
        QCOMPARE(button != nullptr, preferences);
        if (!button) return;
        // The button has just been created, and a click computed from its rectangle needs a
        // finished layout.
        QVERIFY(w.world.waitFor([&] { return testing_support::SandboxScreenWorld::laidOut(button); }));
        click(button);
        QVERIFY(w.world.waitFor([&] { return w.top<NotificationPreferencesScreen>() != nullptr; }));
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
        // Both conditions count: the budget has to be known and the reading over, or the labels
        // below would still hold their first texts.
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
        // A second read in the same page. The refresh button must come back to active afterwards
        // and not stay locked by the first one.
        testing_support::awaitTask(page->reload());
        QVERIFY(!page->loading());
        QVERIFY(page->findChild<sheet_parts::CtaButton*>(QStringLiteral("offlineRefresh"))->active());
    }

    // The storage card tells the tier by its colour and never shows a negative remainder; the
    // mocks card lists each scheduled paper as ready (with its size) or waiting, and a removed
    // last paper turns it into the empty text at once.
    void offlineStorageAndMocks_data() {
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<qint64>("cachedBytes");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<QString>("tint");
        QTest::addColumn<QString>("remaining");
        // The expected remainders show how the budget works: with 3 GB free and 512 MB cached,
        // 1.50 GB left means a budget of 2 GB. With 1 GB free, the 600 MB in the cache exceed the
        // budget, and the result is held at zero instead of going below it. With 300 MB free there
        // is no budget at all.
        constexpr qint64 mib = 1024 * 1024;
        QTest::newRow("tight, cache over its budget") << 1024 * mib << 600 * mib << "TIGHT" << "warning" << "0 B";
        QTest::newRow("comfortable") << 3 * 1024 * mib << 512 * mib << "COMFORTABLE" << "success" << "1.50 GB";
        QTest::newRow("critical") << 300 * mib << qint64(0) << "CRITICAL" << "danger" << "0 B";
    }
    void offlineStorageAndMocks() {
        QFETCH(qint64, freeBytes);
        QFETCH(qint64, cachedBytes);
        QFETCH(QString, tier);
        QFETCH(QString, tint);
        QFETCH(QString, remaining);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        auto& prefs = Preferences::instance();
        prefs.setInt(QLatin1String(DeviceCapacityService::kFreeBytesKey), freeBytes);
        prefs.setInt(QLatin1String(DeviceCapacityService::kTotalBytesKey), 64LL * 1024 * 1024 * 1024);
        // The seeded figures carry the current time as their time of checking. The expected tiers
        // hold only if the page takes them as fresh and does not measure the disk of the machine
        // the tests run on.
        prefs.setInt(QLatin1String(DeviceCapacityService::kCheckedAtKey), Clock::nowMs());
        prefs.setInt(QLatin1String(DeviceCapacityService::kCachedBytesKey), cachedBytes);
        Json schedule = Json::array();
        // One paper is ready with 1536 bytes, which is 1.5 times 1024 and reads "Ready · 1.5 KB".
        // The other has no file yet and shows the waiting text.
        schedule.push_back({{"exam_id", "m1"}, {"exam_name", "Surgery Grand Test 14"}, {"scheduled_at", "2027-01-02T08:00:00Z"},
                            {"ready", true}, {"cached_at", "2027-01-02T09:00:00Z"}, {"file_bytes", 1536}});
        schedule.push_back({{"exam_id", "m2"}, {"exam_name", "Medicine Mock 3"}, {"scheduled_at", "2027-01-02T08:05:00Z"},
                            {"ready", false}, {"cached_at", nullptr}, {"file_bytes", 0}});
        prefs.setString(QLatin1String(MockPrefetchService::kScheduleKey), QString::fromStdString(schedule.dump()));
        // The prefetch service is a singleton that keeps the schedule in memory and in the
        // preferences. Both are cleared on any exit, so that no other test finds these papers.
        auto forget = qScopeGuard([] {
            MockPrefetchService::instance().resetForTesting();
            Preferences::instance().remove(QLatin1String(MockPrefetchService::kScheduleKey));
        });
        // The service takes the schedule from the preferences when it starts, so this has to come
        // after the text is stored and before the page opens.
        testing_support::awaitTask(MockPrefetchService::instance().initialize());

        w.world.open(settings::offlineSettingsRoute());
        auto* page = w.top<OfflineSettingsScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return page->budget().has_value() && !page->loading(); }));
        QCOMPARE(page->findChild<KitText*>(QStringLiteral("offlineTier"))->text(), QStringLiteral("Tier: ") + tier);
        // The icon is found by its name, since several icons are on the page. Its colour is
        // compared with the page's own token, so the check holds for the theme in use.
        KitIconView* icon = nullptr;
        for (KitIconView* v : page->findChildren<KitIconView*>())
            if (v->name() == QStringLiteral("storage")) icon = v;
        QVERIFY(icon);
        const QColor expected = tint == QStringLiteral("warning") ? AppTokens::warning(page)
                                : tint == QStringLiteral("danger") ? AppTokens::danger(page) : AppTokens::success(page);
        QCOMPARE(icon->color(), expected);
        QCOMPARE(page->findChild<KitText*>(QStringLiteral("value_Cache budget remaining"))->text(), remaining);

        QStringList texts;
        for (KitText* t : page->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.contains(QStringLiteral("Ready · 1.5 KB")) && texts.contains(QStringLiteral("Waiting for WiFi…")), qPrintable(texts.join(u'|')));
        const QString empty = QStringLiteral("No mocks scheduled for offline. From a mock detail, tap \"Download for offline\" before you head out.");
        QVERIFY(!texts.contains(empty));
        // Removes the papers one after the other. Each removal rebuilds the list, so the button is
        // searched for anew and must be visible. The loop goes on only when the removed paper's
        // button has disappeared.
        for (const char* name : {"Remove Surgery Grand Test 14", "Remove Medicine Mock 3"}) {
            sheet_parts::CtaButton* remove = nullptr;
            QVERIFY(w.world.waitFor([&] {
                for (auto* b : page->findChildren<sheet_parts::CtaButton*>())
                    if (b->accessibleName() == QLatin1String(name) && b->isVisible()) remove = b;
                return remove != nullptr;
            }));
            click(remove);
            QVERIFY(w.world.waitFor([&] {
                for (auto* b : page->findChildren<sheet_parts::CtaButton*>())
                    if (b->accessibleName() == QLatin1String(name)) return false;
                return true;
            }));
        }
        QVERIFY(MockPrefetchService::instance().schedule().isEmpty());
        QVERIFY(w.world.waitFor([&] {
            for (KitText* t : page->findChildren<KitText*>())
                if (t->text() == empty) return true;
            return false;
        }));
    }

    // "Clear notes prefetch cache" deletes the prefetched notes and says how much it freed;
    // "Sync now" runs its steps and says so once they are done.
    void offlineActions() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        QVERIFY(QDir().mkpath(NotesPrefetchService::folder()));
        // A file of 2048 bytes is put into the prefetch folder, so the message has a known amount
        // to name: 2048 / 1024 = "2.0 KB".
        const QString note = NotesPrefetchService::folder() + QStringLiteral("/n1.pdf");
        {
            // The block closes the file before the page clears the folder, so its bytes are on
            // disk when they are counted.
            QFile file(note);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(2048, 'x'));
        }
        w.world.open(settings::offlineSettingsRoute());
        auto* page = w.top<OfflineSettingsScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return page->budget().has_value() && !page->loading(); }));
        click(page->findChild<QWidget*>(QStringLiteral("offlineWipeNotes")));
        QVERIFY(w.world.waitFor([&] { return lastToast(w.world.window()) == QStringLiteral("Cleared notes prefetch (2.0 KB)."); }));
        QVERIFY(!QFile::exists(note));
        // Clearing makes the page read its figures again. That read has to end before the next
        // step changes them.
        QVERIFY(w.world.waitFor([&] { return !page->loading(); }));

        // The page reads its figures again on a pull (F5 here), as on its refresh button.
        auto& prefs = Preferences::instance();
        // One gigabyte of free space is the same figure as in the first row of the storage test,
        // and it gives the same tier, TIGHT. The text can change to it only if the pull really
        // reads again.
        prefs.setInt(QLatin1String(DeviceCapacityService::kFreeBytesKey), 1024LL * 1024 * 1024);
        prefs.setInt(QLatin1String(DeviceCapacityService::kTotalBytesKey), 64LL * 1024 * 1024 * 1024);
        prefs.setInt(QLatin1String(DeviceCapacityService::kCheckedAtKey), Clock::nowMs());
        auto* pull = page->findChild<AppRefresh*>(QStringLiteral("offlinePull"));
        QVERIFY(pull);
        pull->setFocus();
        QTest::keyClick(pull, Qt::Key_F5);
        QVERIFY(w.world.waitFor([&] { return page->findChild<KitText*>(QStringLiteral("offlineTier"))->text() == QStringLiteral("Tier: TIGHT"); }));

        click(page->findChild<QWidget*>(QStringLiteral("offlineSyncNow")));
        QVERIFY(w.world.waitFor([&] { return lastToast(w.world.window()) == QStringLiteral("Sync triggered."); }));
        QVERIFY(w.world.waitFor([&] { return !page->loading(); }));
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
        // The size of the cache is worked out in the background, so the line is polled until it
        // has the form "used MB / cap".
        QVERIFY(w.world.waitFor([&] { return page->findChild<KitText*>(QStringLiteral("profileCacheLine"))->text().contains(QStringLiteral(" MB / ")); }));
        // The demo student has ordered nothing yet: the section ends on its empty state.
        QVERIFY(w.world.waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("profileBooksEmpty")) != nullptr; }));
        QVERIFY(page->books()->store().orderedBooks().isEmpty());
        QVERIFY(w.world.shot(QStringLiteral("profile_") + shade(dark)));
        // The chosen preset is a solid deep-blue pill with a white label in both themes, the
        // others quiet ones with ink labels; "Clear cache" is the danger's ink on its soft tint,
        // "Copy for support" the accent's.
        auto* chosen = page->findChild<sheet_parts::CtaButton*>(QStringLiteral("mode_auto"));
        QCOMPARE(chosen->fillColour(), QColor::fromRgba(0xFF0048D0));
        QCOMPARE(chosen->labelColour(), QColor(Qt::white));
        auto* other = page->findChild<sheet_parts::CtaButton*>(QStringLiteral("mode_low"));
        QCOMPARE(other->fillColour(), AppTokens::surface2(page));
        QCOMPARE(other->labelColour(), AppTokens::ink(page));
        // Grabs the button as drawn and takes a pixel 6 from the left edge at half height, where
        // the fill shows and no label does. Comparing rgb() leaves transparency out.
        const auto faceOf = [](QWidget* button) { return button->grab().toImage().pixelColor(QPoint(6, button->height() / 2)); };
        auto* clear = page->findChild<sheet_parts::CtaButton*>(QStringLiteral("profileClearCache"));
        QCOMPARE(clear->labelColour(), AppTokens::danger(page));
        QCOMPARE(faceOf(clear).rgb(), AppTokens::dangerSoft(page).rgb());
        QCOMPARE(faceOf(page->findChild<sheet_parts::CtaButton*>(QStringLiteral("profileCopyDiagnostics"))).rgb(), AppTokens::accentSoft(page).rgb());
        // The preset already chosen is no change: nothing is stored and nothing is said.
        click(chosen);
        // A message would need a moment to appear, so the test waits before it checks that none
        // came.
        QTest::qWait(200);
        QVERIFY2(!lastToast(w.world.window()).startsWith(QStringLiteral("Performance mode")), qPrintable(lastToast(w.world.window())));
        click(page->findChild<QWidget*>(QStringLiteral("mode_low")));
        QVERIFY(w.world.waitFor([&] { return DevicePerformance::overrideMode() == QStringLiteral("low"); }));
        QVERIFY(w.world.waitFor([&] { return lastToast(w.world.window()) == QStringLiteral("Performance mode → Fast"); }));
        QCOMPARE(page->mode(), QStringLiteral("low"));
        // The mode is stored for the whole process. Going back to "auto" checks that way as well
        // and leaves the default for the tests that follow.
        testing_support::awaitTask(page->setMode(QStringLiteral("auto")));
        QCOMPARE(DevicePerformance::overrideMode(), QStringLiteral("auto"));
        // The report is read back as JSON, so it has to be well formed and not just contain the
        // right words.
        const Json report = Json::parse(page->copyDiagnostics().toStdString());
        QVERIFY(report.contains("device_performance") && report["cache"].contains("capMB"));
        // The rows the mode change rebuilt are laid out before the page goes.
        QVERIFY(w.world.waitFor([&] {
            auto* row = page->findChild<QWidget*>(QStringLiteral("diag_Device"));
            return row && row->height() >= row->sizeHint().height();
        }));
    }


    // "Clear cache" asks first: a dismissed question leaves the cached files, a confirmed one
    // deletes them and says how much was freed, and the card's figures follow.
    void profileClearCache_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("cancelled") << false;
        QTest::newRow("confirmed") << true;
    }
    void profileClearCache() {
        QFETCH(bool, confirmed);
        // Declared before everything that uses it, so the folder is removed last, after the world
        // and the guard are gone.
        QTemporaryDir scratch;
        const QString folder = scratch.path() + QStringLiteral("/app-cache");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/pdfs")));
        QFile cached(folder + QStringLiteral("/pdfs/paper.pdf"));
        // The size is 1.5 × 1024 × 1024 bytes, which the page has to show as "1.5 MB" both in the
        // cache line and in the message.
        QVERIFY(cached.open(QIODevice::WriteOnly) && cached.resize(1'572'864));  // 1.5 MB
        cached.close();
        const QStringList before = CacheCleanupService::instance().cacheDirs();
        // The cleanup service is pointed at the scratch folder before any page exists. The test
        // therefore never counts or deletes the real cache folders, and the guard puts those back
        // afterwards.
        CacheCleanupService::instance().setCacheDirs({folder});
        const auto restore = qScopeGuard([&] { CacheCleanupService::instance().setCacheDirs(before); });

        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(settings::profileOverviewRoute());
        auto* page = w.top<ProfileOverviewScreen>();
        QVERIFY(page);
        auto* line = page->findChild<KitText*>(QStringLiteral("profileCacheLine"));
        QVERIFY(w.world.waitFor([&] { return line->text().startsWith(QStringLiteral("1.5 MB / ")); }));
        click(page->findChild<QWidget*>(QStringLiteral("profileClearCache")));
        QVERIFY(w.world.waitFor([&] { return w.prompt() != nullptr; }));
        QCOMPARE(w.prompt()->accessibleName(), QStringLiteral("Clear cache?"));
        QStringList texts;
        for (auto* t : w.prompt()->findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral(
            "This frees up storage by deleting locally-cached PDFs, images, and offline lists. Your downloads, account, progress, and "
            "notes are NOT touched. Cached items will re-download next time you open them.")));
        QStringList buttons;
        for (auto* b : w.prompt()->findChildren<sheet_parts::CtaButton*>()) buttons << b->accessibleName();
        // Comparing the full list fixes the order too: the harmless choice comes first.
        QCOMPARE(buttons, (QStringList{"Cancel", "Clear cache"}));
        if (!confirmed) {
            kit_host::close(w.prompt());
            QTest::qWait(100);
            QVERIFY(QFile::exists(cached.fileName()));
            QVERIFY(lastToast(w.world.window()).isEmpty());
            return;
        }
        QVERIFY(w.answerYes());
        QVERIFY(w.world.waitFor([&] { return lastToast(w.world.window()) == QStringLiteral("Cleared 1.5 MB of cache."); }));
        QVERIFY(!QFile::exists(cached.fileName()));
        // The folder itself stays, and just its content goes, so later downloads still find the
        // place they are written to.
        QVERIFY(QDir(folder + QStringLiteral("/pdfs")).exists());
        QVERIFY(w.world.waitFor([&] { return line->text().startsWith(QStringLiteral("0.0 MB / ")); }));
    }

    // The profile card: the name (or "Signed-in student") and the phone only when known; the
    // whole card opens "editprofile" with the profile the home store holds, or none.
    void profileCard_data() {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("home store loaded") << true;
        QTest::newRow("no user details") << false;
    }
    void profileCard() {
        QFETCH(bool, loaded);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        // Provided again under the same name, the empty store takes the place of the loaded one
        // for the page. w.home still points to the loaded store, so the branches for the empty
        // case do not read it.
        if (!loaded) w.world.scope()->provideInstance<HomeStore>(QStringLiteral("HomeStore"), new HomeStore({}, &w.owner));
        w.world.open(settings::profileOverviewRoute());
        auto* page = w.top<ProfileOverviewScreen>();
        QVERIFY(page);
        QCOMPARE(page->nameShown(), loaded ? QStringLiteral("Dr. Asha Menon") : QStringLiteral("Signed-in student"));
        auto* phone = page->findChild<KitText*>(QStringLiteral("profilePhone"));
        QCOMPARE(phone->isVisible(), loaded);
        if (loaded) QCOMPARE(phone->text(), *w.home->userDetails()->phone);
        QStringList headings;
        for (const char* h : {"Order History", "Performance Mode", "Storage & Cache", "Diagnostics"}) headings << QString::fromLatin1(h);
        const QStringList texts = textsIn(page);
        for (const QString& h : headings) QVERIFY2(texts.contains(h), qPrintable(h));
        // A click on the name (not only on the edit icon) opens the form.
        QWidget* name = page->findChild<QWidget*>(QStringLiteral("profileName"));
        // The click is sent to the card at the spot where the name is drawn, translated into the
        // card's own coordinates. It shows that the area of the name reacts, not just the middle
        // of the card.
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("profileEdit")), Qt::LeftButton, {},
                          name->mapTo(page->findChild<QWidget*>(QStringLiteral("profileEdit")), name->rect().center()));
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("editprofile"));
        const QVariant profile = w.world.opened.last().second.value(QStringLiteral("userprofile"));
        // With no profile in the store the route is opened without that argument, and the lookup
        // gives an invalid QVariant.
        QCOMPARE(profile.isValid(), loaded);
        if (loaded) QCOMPARE(profile.value<GetUserDetailsModel>().fullname, w.home->userDetails()->fullname);
    }

    // One book card per row of the reply: the columns and rows each amount calls for and the
    // total of price + delivery − discount; a refused fetch ends on the empty state.
    void profileBookCards_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("book");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("total");  // "" = the empty state
        // The total is price plus delivery minus discount: 500 + 50 − 100 = 450.
        QTest::newRow("all amounts") << 200
                                     << QByteArray(R"({"bookName":"Cardio notes","bookType":"Printed","orderId":"ord-7","description":"Vol 1","price":500,"deliveryCharge":50,"discountPrice":100,"quantity":2})")
                                     << QStringList{"Cardio notes", "Printed", "Order ID: ord-7", "Vol 1", "Price", "₹500", "Quantity", "2", "Discount", "₹100", "Delivery Charge:", "₹50", "Total:"}
                                     << QStringList{} << "₹450";
        // A missing quantity counts as 1. Amounts of zero drop their columns and rows, so the
        // total is the bare price.
        QTest::newRow("no discount, no delivery") << 200 << QByteArray(R"({"bookName":"Renal","orderId":"ord-8","price":1299,"deliveryCharge":0,"discountPrice":0})")
                                                  << QStringList{"Price", "₹1299", "Quantity", "1"} << QStringList{"Discount", "Delivery Charge:"} << "₹1299";
        QTest::newRow("nothing known") << 200 << QByteArray(R"({})") << QStringList{"Unknown Book", "Hardcopy Book", "Order ID: N/A", "₹0"}
                                       << QStringList{"Discount", "Delivery Charge:"} << "₹0";
        QTest::newRow("server error") << 500 << QByteArray() << QStringList{"No books ordered yet", "Your ordered books will appear here"} << QStringList{} << "";
    }
    void profileBookCards() {
        QFETCH(int, status);
        QFETCH(QByteArray, book);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, total);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        testing_support::FakeTransport net;
        // A good reply wraps the book in a list, since the endpoint returns all books at once. Any
        // other status sends an empty object. The answer is set before the page opens, because the
        // page asks on opening.
        net.on("GET", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/getAllUserBook"),
               testing_support::FakeTransport::Answer::json(status, status == 200 ? "[" + book + "]" : QByteArray("{}")));
        // The fake stands in for the network while it lives.
        w.world.open(settings::profileOverviewRoute());
        auto* page = w.top<ProfileOverviewScreen>();
        QVERIFY(page);
        // An idle store alone could also mean that the fetch has not begun, so a recorded request
        // is required as well.
        QVERIFY(w.world.waitFor([&] { return net.requests.size() > 0 && !page->books()->store().isLoading(); }));
        QWidget* section = page->books();
        if (total.isEmpty()) {
            QVERIFY(w.world.waitFor([&] { return section->findChild<QWidget*>(QStringLiteral("profileBooksEmpty")) != nullptr; }));
        } else {
            QVERIFY(w.world.waitFor([&] { return section->findChild<KitText*>(QStringLiteral("orderedBookTotal")) != nullptr; }));
            QCOMPARE(section->findChild<KitText*>(QStringLiteral("orderedBookTotal"))->text(), total);
        }
        const QStringList texts = textsIn(section);
        for (const QString& t : shown) QVERIFY2(texts.contains(t), qPrintable(t + " in " + texts.join('|')));
        for (const QString& t : hidden) QVERIFY2(!texts.contains(t), qPrintable(t));
        if (total.isEmpty()) return;
        // The card is reached from its total, two parents up, so the nesting of the card's layout
        // matters here. The click lands 12 below the upper edge at half width, away from the total
        // itself.
        QWidget* card = section->findChild<KitText*>(QStringLiteral("orderedBookTotal"))->parentWidget()->parentWidget();
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 12));
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("trackorder"));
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
        // The order made above has to come back from the server. One entry is expected, because
        // this student had ordered nothing before.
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
        // The label is compared with the section's own sum, so this checks that the card shows it.
        // The check for a positive total keeps two zeros from agreeing unnoticed.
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
        // The name of the computer comes from a callback, so the texts do not depend on the
        // machine the tests run on.
        auto* presence = new DevicePresence(PlatformHttp(), DevicePresence::Dependencies{nullptr, [] { return QStringLiteral("DESK-1"); }, {}}, &w.owner);
        w.world.scope()->provideInstance<DevicePresence>(QStringLiteral("DevicePresence"), presence);
        w.world.open(settings::deviceManagementRoute());
        auto* page = w.top<DeviceManagementScreen>();
        QVERIFY(page);
        // Nothing has been reported for the student yet, since the presence service has not been
        // started.
        QVERIFY(w.world.waitFor([&] { return page->state() == DeviceManagementScreen::State::empty; }));
        QVERIFY(page->findChild<EmptyState*>(QStringLiteral("devicesEmpty")));
        QVERIFY(w.world.shot(QStringLiteral("devices_empty_") + shade(dark)));

        presence->initialize();
        // Starting gives this device its id. The heartbeat is stopped at once, so no report of its
        // own can change the list between the two made below.
        presence->stopHeartbeat();
        const QString token = PlatformHttp().token();
        QString base = ServiceRoots::apiRoot();
        while (base.endsWith(QLatin1Char('/'))) base.chop(1);
        base = base.left(base.lastIndexOf(QLatin1Char('/')));
        // Reports a device the way a running app would. The token ties it to the signed-in
        // student, and without that the list would not include it.
        const auto report = [&](const Json& device) {
            Json body = device;
            body["token"] = token.toStdString();
            body["app_state"] = "foreground";
            testing_support::awaitTask(resilient_http_shim::send("POST", QUrl(base + QStringLiteral("/__sandbox/devices/report")),
                                                                 HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
        };
        report(Json{{"device_id", presence->deviceId().toStdString()}, {"device_name", "DESK-1"}, {"device_type", "desktop"}, {"platform", "linux"}});
        // The age of 7200 seconds is two hours and reads "last seen 2h ago". The first device has
        // no age and reads "now".
        report(Json{{"device_id", "phone-1"}, {"device_name", "Asha's phone"}, {"device_type", "phone"}, {"platform", "ios"}, {"age_seconds", 7200}});
        testing_support::awaitTask(page->reload());
        QCOMPARE(page->state(), DeviceManagementScreen::State::listed);
        QCOMPARE(page->devices().size(), 2);
        const QList<QWidget*> rows = page->findChildren<QWidget*>(QStringLiteral("HandoffDeviceRow"));
        QCOMPARE(rows.size(), 2);
        // This device first.
        QStringList names;
        for (QWidget* row : rows) names << row->accessibleName();
        QCOMPARE(names, (QStringList{"DESK-1, Linux · last seen now", "Asha's phone, iOS · last seen 2h ago"}));
        QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("ThisDeviceBadge")).size(), 1);
        QVERIFY(w.world.shot(QStringLiteral("devices_") + shade(dark)));

        // A failed read: the error state with its retry, which reads again.
        testing_support::FakeTransport broken;
        broken.setFallback(testing_support::FakeTransport::Answer::fail(testing_support::FakeTransport::Fault::Connection));
        // This second presence service fails on each request. It and its transport are locals, so
        // the page built on it must be deleted before they end.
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
        // The page is already in the failed state before the click, so the state alone would prove
        // nothing. The larger number of requests shows that the retry really asked again.
        QVERIFY(w.world.waitFor([&] { return broken.requests.size() > before && failing->state() == DeviceManagementScreen::State::failed; }));
        // The page is a child of the window, which outlives the offline service. Deleting it here
        // keeps it from holding a service that is gone.
        delete failing;
        page->show();

        // Back leaves the page.
        click(page->findChild<PageAppBar*>()->backButton());
        QVERIFY(w.world.waitFor([&] { return w.top<DeviceManagementScreen>() == nullptr; }));
    }


    // Each reply to a send: the step it leads to and what the student reads.
    void deleteAccountSend_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("shown");  // the snack bar, the code target or the days chip
        // Sixty hours are 2.5 days and have to read "2 days remaining", so part of a day is not
        // counted as a whole one. Thirty hours in the past fall to the final-day text, not to a
        // negative number.
        const QByteArray inTwoAndAHalfDays = Clock::now().toUTC().addSecs(60 * 3600).toString(Qt::ISODate).toLatin1();
        const QByteArray yesterday = Clock::now().toUTC().addSecs(-30 * 3600).toString(Qt::ISODate).toLatin1();
        using S = DeleteAccountScreen::Step;
        const auto inGraceUntil = [](const QByteArray& due) {
            return QByteArray::fromStdString(Json{{"success", true}, {"already_in_grace", true}, {"deletion_due_at", due.toStdString()}}.dump());
        };
        QTest::newRow("no reply") << 500 << QByteArray("{}") << int(S::intro) << "Network error. Try again.";
        // A hint from the server is shown as it is and takes the place of the general "Could not
        // send OTP.", which the next row expects when there is none.
        QTest::newRow("refused with a hint") << 200 << QByteArray(R"({"success":false,"hint":"Add an e-mail address to your profile first."})")
                                             << int(S::intro) << "Add an e-mail address to your profile first.";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})") << int(S::intro) << "Could not send OTP.";
        QTest::newRow("sent, masked") << 200 << QByteArray(R"({"success":true,"otp_sent":true,"masked_identifier":"98•••01"})") << int(S::otp)
                                      << "We sent a 6-digit code to 98•••01.";
        // Without a masked address the text names the channel, which is the phone unless the
        // student chooses otherwise.
        QTest::newRow("sent, no mask") << 200 << QByteArray(R"({"success":true,"otp_sent":true})") << int(S::otp) << "We sent a 6-digit code to your phone.";
        QTest::newRow("in grace, 2.5 days") << 200 << inGraceUntil(inTwoAndAHalfDays)
                                            << int(S::scheduled) << "2 days remaining";
        QTest::newRow("in grace, past due") << 200 << inGraceUntil(yesterday)
                                            << int(S::scheduled) << "Final day — deletion will run today";
        QTest::newRow("in grace, no date") << 200 << QByteArray(R"({"success":true,"already_in_grace":true})") << int(S::scheduled)
                                           << "Final day — deletion will run today";
    }
    void deleteAccountSend() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, step);
        QFETCH(QString, shown);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        DeletionFixture f(w, R"({"success":true,"in_grace":false})");
        QVERIFY(w.world.waitFor([&] { return f.page->step() == DeleteAccountScreen::Step::intro; }));
        // Scripted after the page has settled on the intro, and in time for the click that sends
        // the request.
        f.net.on("POST", f.path("/user/delete-account/request"), testing_support::FakeTransport::Answer::json(status, body));
        auto* cont = f.page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteContinue"));
        f.page->confirmationField()->setFocus();
        QTest::keyClicks(f.page->confirmationField(), QStringLiteral("DELETE"));
        HapticLog haptics;
        click(cont);
        QCOMPARE(haptics.ticks, QList<Haptics::Kind>{Haptics::Kind::medium});
        // The label differs from "Continue" while the request is under way, so its return marks
        // the end of the handling. One recorded request shows that the click was sent once.
        QVERIFY(w.world.waitFor([&] { return f.sent("/user/delete-account/request") == 1 && cont->label() == QStringLiteral("Continue"); }));
        QVERIFY(requestBody(f.net.requests.last())["channel"] == Json("phone"));
        QCOMPARE(int(f.page->step()), step);
        switch (DeleteAccountScreen::Step(step)) {
        // A failed send stays on the intro and keeps the typed word, so the student can try again
        // without typing it anew.
        case DeleteAccountScreen::Step::intro:
            QVERIFY(w.world.waitFor([&] { return lastToast(w.world.window()) == shown; }));
            QCOMPARE(f.page->confirmationField()->text(), QStringLiteral("DELETE"));
            break;
        case DeleteAccountScreen::Step::otp:
            QCOMPARE(f.page->findChild<KitText*>(QStringLiteral("deleteTarget"))->text(), shown);
            break;
        // What remains is the scheduled step. An account that was already waiting for deletion
        // goes there without a code and without any message.
        default:
            QCOMPARE(f.page->findChild<KitText*>(QStringLiteral("deleteRemaining"))->text(), shown);
            QVERIFY(lastToast(w.world.window()).isEmpty());
            break;
        }
    }

    // The code step: a short code is not sent; 4 or 5 digits go as typed; each reply to a
    // verify; Back keeps what was typed, so Continue is offered at once.
    void deleteAccountVerify_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("message");  // "" = scheduled
        // Three digits are too few and stop at the page. The scripted answer is never used, and
        // the count of sent requests must stay at zero.
        QTest::newRow("3 digits") << "123" << 200 << QByteArray("{}") << false << "Enter the OTP.";
        QTest::newRow("no reply") << "1234" << 500 << QByteArray("{}") << true << "Network error. Try again.";
        QTest::newRow("wrong code") << "12345" << 200 << QByteArray(R"({"success":false,"error":"otp_invalid"})") << true
                                    << "That OTP is wrong. Try again or request a new one.";
        QTest::newRow("refused") << "123456" << 200 << QByteArray(R"({"success":false})") << true << "OTP verification failed.";
        // The reply names a date but no number of days. The page then shows 30, which is a default
        // and not worked out from the date. The time of 22:30 UTC falls on the next day in zones
        // further east, and the expected text keeps to 3 February.
        QTest::newRow("scheduled, no grace days") << "1234" << 200 << QByteArray(R"({"success":true,"deletion_due_at":"2027-02-03T22:30:00Z"})") << true << "";
    }
    void deleteAccountVerify() {
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, sent);
        QFETCH(QString, message);
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        // Here even the status request fails. The page must still open on the intro, so an
        // unreachable status does not lock the student out.
        DeletionFixture f(w, "{}", 500);
        QVERIFY(w.world.waitFor([&] { return f.page->step() == DeleteAccountScreen::Step::intro; }));
        f.net.on("POST", f.path("/user/delete-account/request"), testing_support::FakeTransport::Answer::json(200, R"({"success":true,"otp_sent":true})"));
        f.net.on("POST", f.path("/user/delete-account/verify"), testing_support::FakeTransport::Answer::json(status, body));
        f.page->setChannel(QStringLiteral("email"));
        QVERIFY(f.page->findChild<ChoiceChip*>(QStringLiteral("deleteChannel_email"))->selected());
        QVERIFY(!f.page->findChild<ChoiceChip*>(QStringLiteral("deleteChannel_phone"))->selected());
        f.page->confirmationField()->setText(QStringLiteral("DELETE"));
        click(f.page->findChild<QWidget*>(QStringLiteral("deleteContinue")));
        QVERIFY(w.world.waitFor([&] { return f.page->step() == DeleteAccountScreen::Step::otp; }));
        QCOMPARE(f.page->findChild<KitText*>(QStringLiteral("deleteTarget"))->text(), QStringLiteral("We sent a 6-digit code to your email."));
        f.page->codeField()->setFocus();
        QTest::keyClicks(f.page->codeField(), code);
        auto* verify = f.page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteVerify"));
        QVERIFY(w.world.waitFor([&] { return testing_support::SandboxScreenWorld::laidOut(verify); }));
        click(verify);
        if (sent) {
            QVERIFY(w.world.waitFor([&] { return f.sent("/user/delete-account/verify") == 1 && verify->label() == QStringLiteral("Verify & schedule"); }));
            // The code goes out as typed, as text and without padding, and with the channel chosen
            // on the first step.
            const Json request = requestBody(f.net.requests.last());
            QVERIFY(request["otp"] == Json(code.toStdString()));
            QVERIFY(request["channel"] == Json("email"));
        }
        if (message.isEmpty()) {
            QVERIFY(w.world.waitFor([&] { return f.page->step() == DeleteAccountScreen::Step::scheduled; }));
            QCOMPARE(f.page->findChild<KitText*>(QStringLiteral("deleteRemaining"))->text(), QStringLiteral("30 days remaining"));
            QCOMPARE(f.page->findChild<KitText*>(QStringLiteral("deleteOnDate"))->text(), QStringLiteral("On 03 Feb 2027"));
            return;
        }
        QVERIFY(w.world.waitFor([&] { return lastToast(w.world.window()) == message; }));
        QCOMPARE(f.sent("/user/delete-account/verify"), sent ? 1 : 0);
        QCOMPARE(f.page->step(), DeleteAccountScreen::Step::otp);
        QCOMPARE(f.page->codeField()->text(), code);
        // Asking for another code sends a second request but changes neither the step nor the
        // digits already typed.
        click(f.page->findChild<QWidget*>(QStringLiteral("deleteResend")));
        QVERIFY(w.world.waitFor([&] { return f.sent("/user/delete-account/request") == 2 && !f.page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteResend"))->loading(); }));
        QCOMPARE(f.page->step(), DeleteAccountScreen::Step::otp);
        QCOMPARE(f.page->codeField()->text(), code);
        click(f.page->findChild<QWidget*>(QStringLiteral("deleteBack")));
        QVERIFY(w.world.waitFor([&] { return f.page->step() == DeleteAccountScreen::Step::intro; }));
        QCOMPARE(f.page->confirmationField()->text(), QStringLiteral("DELETE"));
        QVERIFY(f.page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteContinue"))->active());
        QVERIFY(f.page->findChild<ChoiceChip*>(QStringLiteral("deleteChannel_email"))->selected());
    }

    // A pending deletion without its days or date: the final-day chip and the dash in both
    // cards; a cancel the server refuses stays; one it accepts returns to a cleared intro.
    void deleteAccountScheduled() {
        SettingsWorld w(false);
        QVERIFY(w.world.ready());
        // The status says that a deletion is pending but gives neither date nor days, so the page
        // starts on the scheduled step with its fallback texts.
        DeletionFixture f(w, R"({"success":true,"in_grace":true})");
        QVERIFY(w.world.waitFor([&] { return f.page->step() == DeleteAccountScreen::Step::scheduled; }));
        QCOMPARE(f.page->findChild<KitText*>(QStringLiteral("deleteRemaining"))->text(), QStringLiteral("Final day — deletion will run today"));
        QCOMPARE(f.page->findChild<KitText*>(QStringLiteral("deleteOnDate"))->text(), QStringLiteral("On —"));
        QVERIFY(textsIn(f.page).contains(QStringLiteral("You can cancel deletion any time before —. After that, your account will be permanently scrubbed.")));
        // The two answers are used in turn: the first cancel is refused and the second accepted,
        // which lets one test go through both outcomes.
        f.net.on("POST", f.path("/user/delete-account/cancel"),
                 QList<testing_support::FakeTransport::Answer>{testing_support::FakeTransport::Answer::json(200, R"({"success":false})"),
                                                               testing_support::FakeTransport::Answer::json(200, R"({"success":true})")});
        auto* cancel = f.page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteCancel"));
        QVERIFY(w.world.waitFor([&] { return testing_support::SandboxScreenWorld::laidOut(cancel); }));
        // The dialog's own "Back" and a dismissal send nothing.
        click(cancel);
        QVERIFY(w.world.waitFor([&] { return w.prompt() != nullptr; }));
        QVERIFY(textsIn(w.prompt()).contains(QStringLiteral("Cancel account deletion?")));
        QVERIFY(textsIn(w.prompt()).contains(QStringLiteral("Your account will stay active. You can request deletion again any time from Settings.")));
        QTest::keyClick(w.prompt(), Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return w.prompt() == nullptr; }));
        // Declining leaves the count at zero, so the request goes out after the confirmation and
        // not when the dialog opens.
        QCOMPARE(f.sent("/user/delete-account/cancel"), 0);
        click(cancel);
        QVERIFY(w.answerYes());
        QVERIFY(w.world.waitFor([&] { return lastToast(w.world.window()) == QStringLiteral("Could not cancel. Try again."); }));
        QCOMPARE(f.page->step(), DeleteAccountScreen::Step::scheduled);
        click(cancel);
        QVERIFY(w.answerYes());
        QVERIFY(w.world.waitFor([&] { return f.page->step() == DeleteAccountScreen::Step::intro; }));
        QVERIFY(w.world.waitFor([&] { return lastToast(w.world.window()) == QStringLiteral("Deletion cancelled. Account active."); }));
        // Two confirmed attempts make two requests, and the declined one added none. The fields
        // and the day count are cleared, so a new request would begin from scratch.
        QCOMPARE(f.sent("/user/delete-account/cancel"), 2);
        QVERIFY(f.page->confirmationField()->text().isEmpty());
        QVERIFY(f.page->codeField()->text().isEmpty());
        QCOMPARE(f.page->daysRemaining(), 0);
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
        // Unlike the tests above, this one uses the sandbox's own account endpoints, so the steps
        // depend on what the server really keeps between them.
        w.world.open(settings::deleteAccountRoute());
        auto* page = w.top<DeleteAccountScreen>();
        QVERIFY(page);
        QVERIFY(w.world.waitFor([&] { return page->step() == DeleteAccountScreen::Step::intro; }));
        auto* cont = page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteContinue"));
        page->confirmationField()->setFocus();
        // Small letters do not reach the field at all, so it stays empty and the button off. The
        // word has to be typed in capitals.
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
        // The letter is dropped while typing and leaves "123". With three digits verifyCode
        // returns without changing the step.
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
        // Some time has passed since the date was set, and part of a day is not counted, so 29 is
        // as right as 30.
        QVERIFY(page->daysRemaining() >= 29);

        // Cancelling ends the test on an account without a pending deletion, and the intro comes
        // back with its field empty and its button off.
        click(page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteCancel")));
        QVERIFY(w.answerYes());
        QVERIFY(w.world.waitFor([&] { return page->step() == DeleteAccountScreen::Step::intro; }));
        QCOMPARE(page->confirmationField()->text(), QString());
        QVERIFY(!page->findChild<sheet_parts::CtaButton*>(QStringLiteral("deleteContinue"))->active());
    }
};

// The class has Q_OBJECT and is defined in a source file, so its generated .moc must be included
// after the class, as the last line does. Without it the slots would have no meta-object and the
// program would not link.
REGISTER_TEST(SettingsScreensTest);
#include "settings_screens_test.moc"
