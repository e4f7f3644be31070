/*
 * Exercises the way into the app: the splash, the PIN pad in front of the dashboard, the code
 * pages with their resend countdown, the brand panel and the display rules. Each test gets a fresh
 * AuthViewsWorld for window, navigator, toasts and scope, and a virtual clock that becomes the
 * source of Clock. Holds, lock-outs and countdowns move when a test advances that clock, while
 * painting, focus and animations need real time through qWait or the QTRY macros. Secrets live in
 * a map, and a fake transport answers the resend requests.
 */
#include <QApplication>
#include <QCoroTimer>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/service_roots.h"
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/view/auth_brand_panel.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/main_splash_screen.h"
#include "app/modules/auth/view/not_registered_card.h"
#include "app/modules/auth/store/registration_data.h"
#include "app/modules/auth/view/pin_entry_screen.h"
#include "app/modules/auth/view/sign_up_with_phone_screen.h"
#include "app/modules/auth/view/verification_otp_screen.h"
#include "app/services/app_lock/app_lock_service.h"
#include "app/services/app_lock/biometric_auth_service.h"
#include "app/services/app_lock/pin_lock_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/query_controls.h"
#include "tests/support/cut_text_check.h"
#include "tests/app/support/kit_button_cuts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using sheet_parts::CtaButton;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// Secure storage in memory, for the PIN and biometric services.
struct MemorySecrets {
    // The closures from store() point back at this object, so it must outlive the services built
    // on them and stay where it is; the tests declare it before those services.
    QHash<QString, QString> values;
    int readDelayMs = 0;  // a slow store keeps a PIN check running for a while
    SecretStore store() {
        SecretStore s;
        // The key comes by value because the coroutine may sleep below: its frame then holds a
        // copy, where a reference could point to a string already gone.
        s.read = [this](QString key) -> QCoro::Task<std::optional<QString>> {
            if (readDelayMs > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(readDelayMs));
            // An absent key gives nullopt, which a caller can tell from a stored empty text.
            if (!values.contains(key)) co_return std::nullopt;
            co_return values.value(key);
        };
        s.write = [this](QString key, QString value) -> QCoro::Task<void> {
            values.insert(key, value);
            co_return;
        };
        s.remove = [this](QString key) -> QCoro::Task<void> {
            values.remove(key);
            co_return;
        };
        return s;
    }
    // Stores a salt and the hash made with that same salt, not the digits. Were the two salts to
    // differ, the right PIN would be refused like a wrong one.
    void setPin(const QString& pin) {
        values.insert(QStringLiteral("app_pin_salt"), QStringLiteral("salt"));
        values.insert(QStringLiteral("app_pin_hash"), PinLockService::hash(pin, QStringLiteral("salt")));
    }
};

// The e-mail flag is true for either argument, so the token decides: true leads on to the
// dashboard, false to login.
start_route::Services signedIn(bool token) {
    start_route::Services s;
    s.tokenStored = [token]() -> QCoro::Task<bool> { co_return token; };
    s.flag = [](const QString& key) { return key == QLatin1String("isloggedInEmail") ? std::optional<bool>(true) : std::nullopt; };
    s.offline = []() -> QCoro::Task<bool> { co_return false; };
    s.shouldShowDemo = [](bool) { return false; };
    s.stampFirstLaunch = [] {};
    return s;
}

}  // namespace

// The screens on their own: the splash hold and destination, the PIN pad through the app lock,
// the resend countdown on a virtual clock, the brand panel and the display rules.
class AuthScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AuthViewsWorld> world_;
    std::unique_ptr<VirtualClock> clock_;

    // Puts a splash on the navigator and returns while it is still showing. The push is awaited in
    // a task of its own, so the caller can advance the clock and look at the splash in the
    // meantime.
    MainSplashScreen* showSplash(start_route::Services services, int holdMs, std::function<QCoro::Task<bool>(QWidget*)> gate = {}) {
        MainSplashScreen::Dependencies d{std::move(services), DartSplashView::Look{QColor(Qt::white), QStringLiteral("Prep smarter"),
                                                                                   QStringLiteral("NEET SS · INI SS-ET"), holdMs},
                                         std::move(gate)};
        auto* splash = new MainSplashScreen(d);
        // The builder hands over the splash made above instead of a new one, which lets the test
        // keep its pointer; it therefore suits a single build of the page.
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("mainsplash"), {}}, [splash] { return splash; });
        world_->window()->show();
        startTask(QStringLiteral("test splash"), [nav = world_->navigator(), route]() -> QCoro::Task<void> {
            auto push = nav->push(route);
            co_await std::move(push);
        });
        return splash;
    }

private slots:
    void init() {
        world_ = std::make_unique<AuthViewsWorld>();
        clock_ = std::make_unique<VirtualClock>();
        Clock::setSource(clock_.get());
    }
    void cleanup() {
        // The world goes first, while its screens still have the virtual clock. The source is then
        // unset before the clock is freed, so Clock is not left with a pointer to freed memory.
        world_.reset();
        Clock::setSource(nullptr);
        clock_.reset();
    }

    // The splash stays for its whole hold, then nothing lies below the destination.
    void splashHoldsThenReplacesTheStack() {
        auto* splash = showSplash(signedIn(false), 1500);
        // Real time, for the first frame. The hold does not shrink meanwhile, because the virtual
        // clock stands still.
        QTest::qWait(50);
        world_->shot(QStringLiteral("splash_light"));
        clock_->advance(1400);
        QTest::qWait(20);
        // 1400 of the 1500 ms are over: the destination may be known by now, yet the splash must
        // stay. The 100 ms added below complete the hold.
        QCOMPARE(world_->top(), QStringLiteral("mainsplash"));
        QVERIFY(!splash->navigated());
        clock_->advance(100);
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("login")});
    }

    // The destination is chosen only once the splash has drawn a frame on screen (the choice
    // loads the credential store and the network measurement), or when the hold ends without one.
    void destinationWaitsForTheFirstFrame() {
        auto asked = std::make_shared<int>(0);
        // A call builds new services around the one shared counter, so a question from either
        // splash adds to the same number.
        auto counted = [asked] {
            start_route::Services s = signedIn(false);
            s.tokenStored = [asked]() -> QCoro::Task<bool> {
                ++*asked;
                co_return false;
            };
            return s;
        };
        auto* shown = showSplash(counted(), 1500);
        // Relies on no events having run since the push; a wait before this line would let the
        // splash draw and ask.
        QCOMPARE(*asked, 0);  // built, not drawn yet
        QTRY_COMPARE(*asked, 1);  // drawn: asked within the hold
        QVERIFY(!shown->navigated());

        // Its hold of 900 ms ends before the other splash's 1500, so advancing by 900 sets off
        // this one alone and the count goes from 1 to 2.
        MainSplashScreen hidden(MainSplashScreen::Dependencies{counted(), DartSplashView::Look{QColor(Qt::white), {}, {}, 900}, {}});
        QTest::qWait(30);
        QCOMPARE(*asked, 1);  // never shown: nothing asked yet
        clock_->advance(900);
        QTRY_COMPARE(*asked, 2);
        QVERIFY(hidden.navigated());  // chosen and left (no navigator to push to)
    }

    // Signed in: the app lock asks for the PIN; a wrong PIN says how many tries are left, the
    // right one opens the dashboard. Dismissing the pad leads to sign-in instead.
    void pinPadGuardsTheDashboard() {
        MemorySecrets secrets;
        secrets.setPin(QStringLiteral("2468"));
        PinLockService pin(secrets.store());
        BiometricAuthService biometric(secrets.store(), &world_->messenger());
        AppLockService lock(biometric, pin);
        // Provided before the splash starts, so that the lock is in place when the hold ends.
        world_->scope()->provideInstance<AppLockService>(QStringLiteral("AppLockService"), &lock);
        world_->scope()->provideInstance<PinLockService>(QStringLiteral("PinLockService"), &pin);
        showSplash(signedIn(true), 800);
        clock_->advance(800);
        QTRY_VERIFY(qobject_cast<PinEntryScreen*>(world_->navigator()->topPage()));
        // The lock stays in this state for as long as the pad is open and turns to unlocked after
        // the right PIN.
        QCOMPARE(lock.state(), AppLockService::State::checking);
        auto* pad = qobject_cast<PinEntryScreen*>(world_->navigator()->topPage());
        world_->shot(QStringLiteral("pin_pad_light"));
        world_->window()->activateWindow();
        pad->cell(0)->setFocus();
        // Sends a digit to whichever field has the focus at that moment, so the pad's own focus
        // steps carry the entry along. Typing into fixed fields would hide a missing step.
        const auto type = [](const QString& digits) {
            for (QChar c : digits) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        };
        type(QStringLiteral("1"));
        QVERIFY(pad->cell(1)->hasFocus());  // the focus moves on by itself
        // Completes 1111. The fourth digit starts the check, with no button to press.
        type(QStringLiteral("111"));
        QTRY_COMPARE(pad->errorText(), QStringLiteral("Wrong PIN. 4 attempts left."));
        // A refused entry is emptied and the focus returns to the first field, so the next four
        // digits can be typed straight on.
        QCOMPARE(pad->entry(), QString());
        QVERIFY(pad->cell(0)->hasFocus());
        world_->shot(QStringLiteral("pin_pad_wrong_light"));
        type(QStringLiteral("2468"));
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("dashboard")});
        QCOMPARE(lock.state(), AppLockService::State::unlocked);
        // The scope holds pointers to objects on this function's stack, while world_ lives on
        // until cleanup(). They are taken out before the objects go.
        world_->scope()->provideInstance<AppLockService>(QStringLiteral("AppLockService"), nullptr);
        world_->scope()->provideInstance<PinLockService>(QStringLiteral("PinLockService"), nullptr);
    }

    // What the pad says after each wrong PIN, as the service counts them: attempts left after
    // the first four, the lock-out and its seconds still to wait, and sign-in after the tenth.
    void pinPadMessagesFollowTheService() {
        MemorySecrets secrets;
        secrets.setPin(QStringLiteral("2468"));
        PinLockService pin(secrets.store());
        // The pad is pushed straight onto the login page here, without splash or app lock, so
        // login is what remains when it closes.
        world_->open(QStringLiteral("login"));
        startTask(QStringLiteral("test pin pad"), [nav = world_->navigator(), route = PinEntryScreen::route(&pin)]() -> QCoro::Task<void> {
            auto push = nav->push(route);
            co_await std::move(push);
        });
        QTRY_VERIFY(qobject_cast<PinEntryScreen*>(world_->navigator()->topPage()));
        auto* pad = qobject_cast<PinEntryScreen*>(world_->navigator()->topPage());
        const auto wrong = [&] {
            // The fields are off while a PIN is being checked, so typing has to wait. A failure in
            // this macro leaves the lambda, not the test function.
            QTRY_VERIFY(!pad->busy());
            pad->cell(0)->setFocus();
            for (QChar c : QStringLiteral("1357")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        };
        const QStringList counted{"Wrong PIN. 4 attempts left.", "Wrong PIN. 3 attempts left.", "Wrong PIN. 2 attempts left.",
                                  "Wrong PIN. 1 attempts left."};
        for (const QString& message : counted) {
            wrong();
            QTRY_COMPARE(pad->errorText(), message);
            QCOMPARE(pad->entry(), QString());
        }
        // The fifth failure uses up the attempts and starts a lock-out of 300 s.
        wrong();
        QTRY_COMPARE(pad->errorText(), QStringLiteral("Too many wrong attempts. Try again in 300s."));
        // 100,000 ms are 100 of the 300 s, so the refusal names 200 s still to wait.
        clock_->advance(100'000);
        wrong();  // refused while locked, and not counted
        QTRY_COMPARE(pad->errorText(), QStringLiteral("Too many wrong attempts. Try again in 200s."));
        // Starts at 6 because the refused try above was not counted. A round waits out the
        // lock-out, and one more wrong PIN then brings the full 300 s again: the wait does not
        // give back the first four attempts.
        for (int failure = 6; failure <= 9; ++failure) {
            clock_->advance(300'000);
            wrong();
            QTRY_COMPARE(pad->errorText(), QStringLiteral("Too many wrong attempts. Try again in 300s."));
        }
        // The tenth counted failure. The pad gives way to login and the stored hash is removed, so
        // the old PIN has nothing left to be checked against.
        clock_->advance(300'000);
        wrong();
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("login")});
        QVERIFY(!secrets.values.contains(QStringLiteral("app_pin_hash")));
    }

    // Each field takes one digit and nothing else; emptying a field steps back to the one
    // before (the first keeps the focus); while the PIN is checked the fields and the way out
    // are off.
    void pinPadFieldsTakeOneDigitEach() {
        MemorySecrets secrets;
        secrets.setPin(QStringLiteral("2468"));
        // Slows the reads so that the running check can be observed; with an instant store it
        // could be over before the busy checks below.
        secrets.readDelayMs = 150;
        PinLockService pin(secrets.store());
        world_->open(QStringLiteral("login"));
        world_->window()->activateWindow();
        startTask(QStringLiteral("test pin pad"), [nav = world_->navigator(), route = PinEntryScreen::route(&pin)]() -> QCoro::Task<void> {
            auto push = nav->push(route);
            co_await std::move(push);
        });
        QTRY_VERIFY(qobject_cast<PinEntryScreen*>(world_->navigator()->topPage()));
        auto* pad = qobject_cast<PinEntryScreen*>(world_->navigator()->topPage());
        pad->cell(0)->setFocus();
        // The keys go to a named field here, not to the focused one, so that a field that is
        // already full can be tried too.
        QTest::keyClick(pad->cell(0), 'a');
        QCOMPARE(pad->entry(), QString());  // a letter is refused
        QTest::keyClick(pad->cell(0), '1');
        QVERIFY(pad->cell(1)->hasFocus());
        QTest::keyClick(pad->cell(0), '5');
        QCOMPARE(pad->cell(0)->text(), QStringLiteral("1"));  // so is a second character
        QTest::keyClick(pad->cell(1), '3');
        QVERIFY(pad->cell(2)->hasFocus());
        // The focus had moved on to the third field. Emptying the second one takes the entry from
        // "13" to "1".
        pad->cell(1)->setFocus();
        QTest::keyClick(pad->cell(1), Qt::Key_Backspace);
        QCOMPARE(pad->entry(), QStringLiteral("1"));
        QVERIFY(pad->cell(0)->hasFocus());  // back one field
        QTest::keyClick(pad->cell(0), Qt::Key_Backspace);
        QCOMPARE(pad->entry(), QString());
        QVERIFY(pad->cell(0)->hasFocus());  // the first field keeps it
        // The entry is empty and the focus is on the first field, so these four digits make one
        // whole wrong PIN.
        for (QChar c : QStringLiteral("1357")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QVERIFY(pad->busy());
        QVERIFY(!pad->otpButton()->active());
        for (int i = 0; i < 4; ++i) QVERIFY(!pad->cell(i)->isEnabled());
        // The message marks the end of the check. By then the fields and the way out must be on
        // again, or the user could neither retry nor leave.
        QTRY_COMPARE(pad->errorText(), QStringLiteral("Wrong PIN. 4 attempts left."));
        QVERIFY(!pad->busy());
        QVERIFY(pad->otpButton()->active());
        QVERIFY(pad->cell(0)->isEnabled() && pad->cell(0)->hasFocus());
    }

    // The way out closes the pad without unlocking, so the launch ends at login in place of the
    // dashboard. The tenth wrong PIN leads there too, but removes the stored hash, which this way
    // keeps.
    void pinPadOtpWayOutSignsInAgain() {
        MemorySecrets secrets;
        secrets.setPin(QStringLiteral("2468"));
        PinLockService pin(secrets.store());
        BiometricAuthService biometric(secrets.store(), &world_->messenger());
        AppLockService lock(biometric, pin);
        world_->scope()->provideInstance<AppLockService>(QStringLiteral("AppLockService"), &lock);
        showSplash(signedIn(true), 800);
        clock_->advance(800);
        QTRY_VERIFY(qobject_cast<PinEntryScreen*>(world_->navigator()->topPage()));
        qobject_cast<PinEntryScreen*>(world_->navigator()->topPage())->otpButton()->click();
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("login")});
        QCOMPARE(secrets.values.contains(QStringLiteral("app_pin_hash")), true);  // the PIN stays
        world_->scope()->provideInstance<AppLockService>(QStringLiteral("AppLockService"), nullptr);
    }

    // After a resend the link is locked for 60 s: 60 at once, 00 in the last second, and back
    // on the tick after. The SMS screen keeps its question beside the countdown, the e-mail
    // screen shows the countdown alone.
    void resendCountdown_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("lockedPrefix");
        QTest::newRow("SMS") << "verifyotpphone" << "9876500001" << "/sendwhatsappOtp" << "Haven't got the code? " << "Haven't got the code? ";
        QTest::newRow("e-mail") << "verifyotpmail" << "demo.student@pelskora.test" << "/user/sendOtpMail" << "Didn't receive it?  " << "";
    }
    void resendCountdown() {
        QFETCH(QString, route);
        QFETCH(QString, address);
        QFETCH(QString, path);
        QFETCH(QString, question);
        QFETCH(QString, lockedPrefix);
        testing_support::FakeTransport net;
        // The answer is registered under the path of the API root plus the row's own path, the
        // same sum that is counted at the end.
        net.on("POST", QUrl(ServiceRoots::apiRoot()).path() + path, Answer::json(200, R"({"message":"sent"})"));
        world_->open(route, {{QStringLiteral("email"), address}});
        auto* screen = qobject_cast<VerificationOtpScreen*>(world_->navigator()->topPage());
        QVERIFY(screen);
        QCOMPARE(screen->resendText(), question);
        QVERIFY(screen->resendButton()->isVisible());
        screen->resendButton()->click();
        QVERIFY(screen->resendLocked());
        QCOMPARE(screen->resendText(), lockedPrefix + QStringLiteral("Resend in 60s"));
        QVERIFY(!screen->resendButton()->isVisible());
        // Counted from the click, the text reads 01 at 59 s and 00 at 60 s, and the link is back
        // at 61 s. Zero is thus still a locked step.
        clock_->advance(59'000);
        QCOMPARE(screen->resendText(), lockedPrefix + QStringLiteral("Resend in 01s"));
        clock_->advance(1000);
        QCOMPARE(screen->resendText(), lockedPrefix + QStringLiteral("Resend in 00s"));
        clock_->advance(1000);
        QVERIFY(!screen->resendLocked());
        QCOMPARE(screen->resendText(), question);
        QVERIFY(screen->resendButton()->isVisible());
        // One click must make one request. It is awaited, since it may go out only when events
        // run.
        QTRY_COMPARE(net.count("POST", QUrl(ServiceRoots::apiRoot()).path() + path), 1);
    }

    // The attempts line warns more as the tries run out: muted above 2, amber at 2, red below.
    void attemptsLineColour_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("colour");
        QTest::newRow("4") << 4 << "muted";
        QTest::newRow("3") << 3 << "muted";
        QTest::newRow("2") << 2 << "amber";
        QTest::newRow("1") << 1 << "danger";
        QTest::newRow("0") << 0 << "danger";
    }
    void attemptsLineColour() {
        QFETCH(int, left);
        QFETCH(QString, colour);
        // A bare widget is context enough for the theme colours. The expected and the actual
        // colour are both asked for with it, so they follow the same theme.
        QWidget context;
        const QColor expected = colour == QLatin1String("muted")   ? AppTokens::muted(&context)
                                : colour == QLatin1String("amber") ? QColor::fromRgba(0xFFB8740F)
                                                                   : AppTokens::danger(&context);
        QCOMPARE(VerificationOtpScreen::attemptsColor(left, &context), expected);
    }

    // A send limit from the server stops the resend link for good.
    void rateLimitStopsResending() {
        testing_support::FakeTransport net;
        // The refusal is a status 500 whose body carries the code RATE_LIMITED; its error text is
        // what the toast must show.
        net.on("POST", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/sendwhatsappOtp"),
               Answer::json(500, R"({"code":"RATE_LIMITED","error":"Too many code requests. Please try again in 9 minutes.","retry_after_s":540})"));
        world_->open(QStringLiteral("verifyotpphone"), {{QStringLiteral("email"), QStringLiteral("9876500100")}});
        auto* screen = qobject_cast<VerificationOtpScreen*>(world_->navigator()->topPage());
        screen->resendButton()->click();
        QTRY_VERIFY(world_->toasts().join(QLatin1Char('|')).contains(QStringLiteral("Too many code requests")));
        // Taken after the refusal has arrived, so the comparison at the end is about new requests
        // alone.
        const int sent = net.requests.size();
        // 61 s is when an ordinary countdown gives the link back, as resendCountdown() shows. Here
        // it must stay hidden.
        clock_->advance(61'000);
        QVERIFY(!screen->resendButton()->isVisible());
        // Called directly, as the button is hidden: the refusal has to sit in resend() itself, not
        // just in the missing button. The real wait after it gives a request sent by mistake time
        // to show up.
        screen->resend();
        QTest::qWait(50);
        QCOMPARE(net.requests.size(), sent);
    }

    void brandPanelRotates() {
        AuthBrandPanel panel(QStringLiteral("WHAT YOU GET"), QStringLiteral("tagline"));
        QCOMPARE(panel.visibleTitles().first(), QStringLiteral("Full-length section-mode mocks"));
        // A rotation moves on by one page of four features: start() goes from 0 to 4, then 8, then
        // back to 0.
        panel.rotate();
        QCOMPARE(panel.start(), 4);
        QCOMPARE(panel.visibleTitles().first(), QStringLiteral("Vozaza speed practice"));
        // The second pill grows to 20 while the first shrinks to 6: between them midway, settled after.
        QCOMPARE(panel.dotWidths(), (QList<double>{20, 6, 6}));
        // The pills move in real time, so this wait must end inside their animation: too short or
        // too long, and a width would still be, or already be, at 6 or 20.
        QTest::qWait(100);
        const QList<double> moving = panel.dotWidths();
        QVERIFY2(moving[0] > 6 && moving[0] < 20 && moving[1] > 6 && moving[1] < 20, qPrintable(QString::number(moving[1])));
        QTRY_COMPARE(panel.dotWidths(), (QList<double>{6, 20, 6}));
        // Two rotations without a wait between them: the second comes while the pills may still be
        // moving, and they must settle on the first page all the same.
        panel.rotate();
        panel.rotate();
        QCOMPARE(panel.start(), 0);
        QTRY_COMPARE(panel.dotWidths(), (QList<double>{20, 6, 6}));
    }

    // At the largest text size the hero and the features keep their whole lines, one under the
    // other: the panel's column scrolls rather than squeezing "Morventa ZQD" and the tagline
    // over each other.
    void brandPanelHoldsLargeText_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("normal") << 1.0;
        QTest::newRow("175 %") << 1.75;
    }
    void brandPanelHoldsLargeText() {
        QFETCH(double, scale);
        // The panel as the sign-in screen places it: beside the form, as tall as a 720 px window.
        QWidget window;
        // Set before the panel is made, so that it is built at this scale.
        theme_context::setTextScale(&window, scale);
        window.resize(580, 720);
        auto* panel = new AuthBrandPanel(QStringLiteral("WHAT YOU GET"), QStringLiteral("The complete prep stack for\nNEET SS · INI SS-ET aspirants."), &window);
        panel->setGeometry(0, 0, 580, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        QCOMPARE(panel->height(), 720);
        QList<KitText*> texts;
        for (KitText* t : panel->findChildren<KitText*>())
            if (t->isVisible() && !t->text().isEmpty()) texts << t;
        // Keeps the loops below from passing on a list that is empty or nearly so.
        QVERIFY(texts.size() >= 10);
        // The texts may have different parents, so their boxes are brought into the panel's
        // coordinates before they are compared.
        const auto boxOf = [panel](const KitText* t) { return QRect(t->mapTo(panel, QPoint()), t->size()); };
        for (int i = 0; i < texts.size(); ++i) {
            // The height a wrapped text needs depends on its width, so it is asked for at the
            // width the layout really gave it.
            QVERIFY2(texts[i]->height() >= texts[i]->heightForWidth(texts[i]->width()),
                     qPrintable(QStringLiteral("%1: %2 of %3 px").arg(texts[i]->text()).arg(texts[i]->height()).arg(texts[i]->heightForWidth(texts[i]->width()))));
            // Starting at i + 1 compares a pair once and no text with itself. Boxes that merely
            // touch do not count as overlapping.
            for (int j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!boxOf(texts[i]).intersects(boxOf(texts[j])), qPrintable(texts[i]->text() + QStringLiteral(" overlaps ") + texts[j]->text()));
        }
        QCOMPARE(testing_support::cutTexts(panel), QStringList());
        // Where the column scrolls, its bar is the kit's thin one, with no arrow buttons; none
        // shows while everything fits.
        auto* scroll = panel->findChild<QScrollArea*>(QStringLiteral("brandPanelScroll"));
        QVERIFY(scroll);
        QCOMPARE(scroll->property(KitScrollBars::kProperty).toString(), QStringLiteral("needed"));
        QVERIFY(scroll->verticalScrollBar()->styleSheet().contains(QStringLiteral("sub-line")));
        // The expected state comes from the laid-out sizes, not from the scale, so the check holds
        // whether or not the large text happens to fit.
        const bool overflows = scroll->widget()->height() > scroll->viewport()->height();
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), overflows);
    }

    // The sign-in page is drawn without the app's style sheet: the panel's gradient shows
    // through its column there too, in both themes, not the window's light colour under white
    // text.
    void brandPanelKeepsItsGradientWithoutTheStyleSheet_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void brandPanelKeepsItsGradientWithoutTheStyleSheet() {
        QFETCH(bool, dark);
        QWidget window;
        QPalette palette = window.palette();
        // Blue is barely above red in both window colours: 0xFC - 0xF6 = 6 in light, 0x1A - 0x12 =
        // 8 in dark. The pixel check asks for more than 60, so a window showing through fails it
        // in either theme.
        palette.setColor(QPalette::Window, dark ? QColor(0x12, 0x14, 0x1A) : QColor(0xF6, 0xF8, 0xFC));
        window.setPalette(palette);
        window.resize(580, 720);
        auto* panel = new AuthBrandPanel(QStringLiteral("WHAT YOU GET"), QStringLiteral("The complete prep stack for\nNEET SS · INI SS-ET aspirants."), &window);
        panel->setGeometry(0, 0, 580, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        const QImage shot = panel->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        for (const QPoint at : {QPoint(8, 300), QPoint(300, 330), QPoint(560, 450), QPoint(8, 690)}) {
            // The grabbed picture is in device pixels: at a ratio of 1.5 the point (300, 330) is
            // read at (450, 495). In white text blue minus red is 0, so a point moved onto a
            // letter would fail too.
            const QColor c = shot.pixelColor((QPointF(at) * dpr).toPoint());
            QVERIFY2(c.blue() > c.red() + 60, qPrintable(QStringLiteral("at %1,%2: %3").arg(at.x()).arg(at.y()).arg(c.name())));
        }
    }

    // At a large text size the registration form and the two code pages show every word: the
    // agreement's sentence and the code page's "sent to" line wrap their pieces onto a further
    // line, the chip with the masked number holds its digits and its edit icon, and no button
    // elides its label.
    void registrationPagesHoldLargeText_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::newRow("registration, 175 %") << "registration" << 1.75 << 1280;
        QTest::newRow("registration, 200 %, narrow") << "registration" << 2.0 << 820;
        QTest::newRow("verify phone, 175 %") << "verifyotp" << 1.75 << 1280;
        QTest::newRow("verify phone, 200 %, narrow") << "verifyotp" << 2.0 << 820;
        QTest::newRow("SMS code, 175 %") << "verifyotpphone" << 1.75 << 1280;
        QTest::newRow("SMS code, 200 %, narrow") << "verifyotpphone" << 2.0 << 820;
    }
    void registrationPagesHoldLargeText() {
        QFETCH(QString, route);
        QFETCH(double, scale);
        QFETCH(int, width);
        // Scale and width are set before the page opens, so it is built and laid out under them
        // from the start.
        theme_context::setTextScale(world_->window(), scale);
        world_->window()->resize(width, 800);
        RegistrationData data;
        data.fullName = QStringLiteral("Ananya Menon");
        data.phone = QStringLiteral("9876500100");
        data.email = QStringLiteral("ananya@pelskora.test");
        // The three routes get the same arguments. The phone number travels under "email" and the
        // address under "email2"; the registration object holds both again.
        world_->open(route, {{QStringLiteral("email"), data.phone}, {QStringLiteral("email2"), data.email},
                             {QStringLiteral("registrationObj"), QVariant::fromValue(data)}});
        QWidget* page = world_->navigator()->topPage();
        QVERIFY(page);
        QTest::qWait(100);
        QCOMPARE(testing_support::cutButtonLabels(page), QStringList());
        QCOMPARE(testing_support::cutTexts(page), QStringList());
        // For a page of another type the cast gives null and these checks are passed over.
        if (auto* form = qobject_cast<SignUpWithPhoneScreen*>(page)) {
            // The box's words are drawn in its own width: it keeps what they need.
            QVERIFY2(form->agreement()->width() >= form->agreement()->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 of %2 px").arg(form->agreement()->width()).arg(form->agreement()->sizeHint().width())));
            QWidget* line = form->findChild<QWidget*>(QStringLiteral("agreementLine"));
            QVERIFY(line);
            // Direct children alone, because geometry() is relative to the parent and so can be
            // held against the line's own rect. A deeper widget's geometry would be in other
            // coordinates.
            for (QWidget* piece : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                QVERIFY2(line->rect().contains(piece->geometry()), qPrintable(piece->accessibleName()));
        }
        if (route == QLatin1String("verifyotpphone")) {
            const QList<CtaButton*> chips = page->findChildren<CtaButton*>();
            const auto chip = std::find_if(chips.begin(), chips.end(), [](CtaButton* b) { return b->accessibleName() == QLatin1String("Edit number"); });
            QVERIFY(chip != chips.end());
            // Compares the label as shown, so a shortened one fails: 9876500100 must appear whole
            // as "+91 ***** **100".
            QCOMPARE((*chip)->shownLabel(), auth_format::maskPhone(data.phone));
        }
    }

    // In a window no taller than a laptop's 720 px the code pages open at their top: the back
    // arrow stands whole under the window's edge while the first box takes the keys.
    void codePagesOpenAtTheirTop_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("height");
        QTest::newRow("SMS code, 100 %, 720") << "verifyotpphone" << 1.0 << 720;
        QTest::newRow("SMS code, 100 %, 698 (a 720 screen less its frame)") << "verifyotpphone" << 1.0 << 698;
        QTest::newRow("SMS code, 100 %, 640") << "verifyotpphone" << 1.0 << 640;
        QTest::newRow("SMS code, 175 %, 720") << "verifyotpphone" << 1.75 << 720;
        QTest::newRow("e-mail code, 100 %, 698") << "verifyotpmail" << 1.0 << 698;
    }
    void codePagesOpenAtTheirTop() {
        QFETCH(QString, route);
        QFETCH(double, scale);
        QFETCH(int, height);
        theme_context::setTextScale(world_->window(), scale);
        world_->window()->resize(1280, height);
        // Shown and active, as on the desktop: the first box really takes the keys.
        world_->window()->show();
        // The window must be active before the page opens: without that a focused field would not
        // receive the keys, and the focus check below would have nothing to find.
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        // The key "email" carries whatever the code was sent to: an address for the route ending
        // in "mail", a phone number for the other.
        world_->open(route, {{QStringLiteral("email"), route.endsWith(QLatin1String("mail")) ? QStringLiteral("demo.student@pelskora.test") : QStringLiteral("9876500001")}});
        QWidget* page = world_->navigator()->topPage();
        QVERIFY(page);
        // Both times move on, a virtual second and 200 ms of real time, so that a late focus
        // change or scroll shows before the positions are read.
        clock_->advance(1000);
        QTest::qWait(200);
        QWidget* back = nullptr;
        // A Back button that is not visible is passed over; if no other is found, the check after
        // the loop fails.
        for (auto* b : page->findChildren<CtaButton*>())
            if (b->accessibleName() == QLatin1String("Back") && b->isVisible()) back = b;
        QVERIFY(back);
        // Measured against the window, not the page: if the page had scrolled down to the boxes,
        // the arrow would lie above the edge with a negative y.
        const QRect inWindow(back->mapTo(world_->window(), QPoint()), back->size());
        QVERIFY2(inWindow.top() >= 0, qPrintable(QStringLiteral("the back arrow starts at y=%1").arg(inWindow.top())));
        QVERIFY2(QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget()), "the code boxes do not hold the keys");
        QCOMPARE(testing_support::hiddenTexts(page), QStringList());
    }

    // The twelve features in their order, four a page, and the shipped app icon as the logo.
    void brandPanelFeaturesAndLogo() {
        // The lists are compared in length, order and text, so adding, moving or rewording a
        // feature needs the same change here.
        const QList<QPair<QString, QString>> expected{
            {"Full-length section-mode mocks", "Razirezor series, identical to the real CBT flow"},
            {"Corvane AI tutor", "Duzeri chat that knows your exam + history"},
            {"Smart adaptive revision", "Spaced + error-driven, planned for you nightly"},
            {"Textbook + notes library", "Annotate, highlight, sync across devices"},
            {"Vozaza speed practice", "Daily 2-minute challenges to sharpen recall"},
            {"Error book + root-cause tags", "Every wrong Q replayed until mastered"},
            {"Video lectures + live webinars", "Faculty-led, with offline download"},
            {"Unified bookmarks", "MCQ, notes, videos, discussion — all in one tree"},
            {"Granular progress analytics", "Topic-level accuracy, fatigue, retention scores"},
            {"Flashcards + custom modules", "Build your own deck, regenerate weak chapters"},
            {"Community + leaderboards", "Discuss with peers, rank against the cohort"},
            {"Resume anywhere, anytime", "Crash recovery + cross-device sync built-in"}};
        QList<QPair<QString, QString>> actual;
        for (const AuthBrandPanel::Feature& f : AuthBrandPanel::features()) actual << qMakePair(f.title, f.subtitle);
        QCOMPARE(actual, expected);
        AuthBrandPanel panel(QStringLiteral("WHAT YOU GET"), QStringLiteral("tagline"));
        // The index page * 4 + i runs from 0 to 11: page 2 with i = 3 is "Resume anywhere,
        // anytime". The rotation at the end of a round brings up the next four.
        for (int page = 0; page < 3; ++page) {
            QStringList titles;
            for (int i = 0; i < 4; ++i) titles << expected[page * 4 + i].first;
            QCOMPARE(panel.visibleTitles(), titles);
            panel.rotate();
        }
        QVERIFY(panel.logoDrawsAppIcon());
    }

    void notRegisteredBody_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("body");
        // In the rows + binds tighter than <<, so the tail is joined to the body before the row
        // takes it as one value.
        const QString tail = QStringLiteral(". New to Morventa ZQD? Create your account in seconds.");
        QTest::newRow("address") << "a@b.in" << "email" << "We couldn't find an account with 'a@b.in'" + tail;
        // Without an identifier the kind picks the wording: "phone" gives "that phone number",
        // "email" gives "that email". With one, the text quotes it.
        QTest::newRow("no number") << "" << "phone" << "We couldn't find an account with that phone number" + tail;
        QTest::newRow("no address") << "" << "email" << "We couldn't find an account with that email" + tail;
    }
    void notRegisteredBody() {
        QFETCH(QString, identifier);
        QFETCH(QString, kind);
        QFETCH(QString, body);
        QCOMPARE(NotRegisteredCard::bodyFor(identifier, kind), body);
    }

    // The logo: the shipped brand icon without a remote address; with one, the remote picture,
    // the shipped icon standing in while it loads and when it fails.
    void splashLogo_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("remote");
        QTest::newRow("no address") << QString() << false;
        // Port 1 of the machine itself, where normally nothing listens, so the load fails without
        // needing a network.
        QTest::newRow("an address that fails") << QStringLiteral("http://127.0.0.1:1/logo.png") << true;
    }
    void splashLogo() {
        QFETCH(QString, url);
        QFETCH(bool, remote);
        QCOMPARE(DartSplashView::localLogoAsset(), QStringLiteral("assets/brand/logo_icon_only.png"));
        DartSplashView::Look look{QColor(Qt::white), {}, {}, 800, url};
        // The callback does nothing: the view is looked at apart from the navigation that would
        // follow its hold.
        DartSplashView view(look, [] {});
        view.resize(400, 400);
        view.show();
        // The logo takes the same space in both rows, whichever kind of view draws it.
        QCOMPARE(view.logo()->size(), QSize(120, 120));
        // The type of the view tells the rows apart: without an address the cast gives null, and
        // the test ends after checking the shipped icon.
        auto* image = qobject_cast<MorventaImage*>(view.logo());
        QCOMPARE(image != nullptr, remote);
        if (!image) {
            auto* shipped = qobject_cast<SmartAssetImage*>(view.logo());
            QVERIFY(shipped);
            QTRY_COMPARE(shipped->source(), SmartAssetImage::Source::shipped);
            return;
        }
        QVERIFY(qobject_cast<SmartAssetImage*>(image->placeholderView()));
        // Allows more than the 5 s QTRY_COMPARE waits by default, as a failing connection may take
        // a while to be reported.
        QTRY_COMPARE_WITH_TIMEOUT(image->state(), MorventaImage::State::failed, 10000);
        QVERIFY(qobject_cast<SmartAssetImage*>(image->errorView()));
    }

    void displayRules() {
        // The last three digits stay readable; a text shorter than that, like "12", stays whole
        // behind the mask.
        QCOMPARE(auth_format::maskPhone(QStringLiteral("9876500001")), QStringLiteral("+91 ***** **001"));
        QCOMPARE(auth_format::maskPhone(QStringLiteral("12")), QStringLiteral("+91 ***** **12"));
        // Three letters stay, then come five dots, though "student" hides only four letters: the
        // dots do not give away the length. A name of three letters, or a text without @, comes
        // back unchanged.
        QCOMPARE(auth_format::maskEmail(QStringLiteral("student@x.in")), QStringLiteral("stu•••••@x.in"));
        QCOMPARE(auth_format::maskEmail(QStringLiteral("abc@x.in")), QStringLiteral("abc@x.in"));
        QCOMPARE(auth_format::maskEmail(QStringLiteral("plain")), QStringLiteral("plain"));
        // The hours are taken in pairs at the edges: the night greeting ends between 4 and 5, the
        // evening one between 20 and 21.
        QCOMPARE(auth_format::greetingForHour(4), QStringLiteral("Burning the midnight oil?"));
        QCOMPARE(auth_format::greetingForHour(5), QStringLiteral("Good morning"));
        QCOMPARE(auth_format::greetingForHour(20), QStringLiteral("Good evening"));
        QCOMPARE(auth_format::greetingForHour(21), QStringLiteral("Studying late tonight?"));
        // Width over height: 1.11 counts as a tablet, while 0.7, 1.3 and 1.78 do not, so the
        // accepted range is bounded on both sides.
        QVERIFY(auth_format::isTabletRatio(1000, 900));
        QVERIFY(!auth_format::isTabletRatio(1280, 720));
        QVERIFY(!auth_format::isTabletRatio(700, 1000));
        QVERIFY(!auth_format::isTabletRatio(1300, 1000));
        QCOMPARE(auth_format::parseHex(QStringLiteral("#1A2B3C")), QColor(0x1A, 0x2B, 0x3C));
        // With eight digits the first two are the alpha, 0x80 here, and the colour follows. Text
        // that is no colour gives white, not an invalid QColor.
        QCOMPARE(auth_format::parseHex(QStringLiteral("#801A2B3C")).alpha(), 0x80);
        QCOMPARE(auth_format::parseHex(QStringLiteral("#FFF")), QColor(Qt::white));
        QCOMPARE(auth_format::parseHex(QStringLiteral("zzzzzz")), QColor(Qt::white));
        // Six characters that are not all hex digits, though a number parser would read them.
        for (const char* odd : {"0x12AB", "+12345"}) QCOMPARE(auth_format::parseHex(QString::fromLatin1(odd)), QColor(Qt::white));
        // An empty result means no complaint. Country code, space and dash are accepted, and a
        // field of blanks is not reported here either.
        QCOMPARE(auth_format::phoneError(QStringLiteral("+91 98765-00001")), QString());
        QCOMPARE(auth_format::phoneError(QStringLiteral("   ")), QString());
        QVERIFY(auth_format::isEmail(QStringLiteral("first.last-1@mail.co.in")));
        // A plus sign before the @ is refused, and so is a last part of one letter or of five;
        // "in" with two passes.
        QVERIFY(!auth_format::isEmail(QStringLiteral("a+b@mail.com")));
        QVERIFY(!auth_format::isEmail(QStringLiteral("a@mail.c")));
        QVERIFY(!auth_format::isEmail(QStringLiteral("a@mail.abcde")));
    }
};

REGISTER_TEST(AuthScreensTest);
#include "auth_screens_test.moc"
