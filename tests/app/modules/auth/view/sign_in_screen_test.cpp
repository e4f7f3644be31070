#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QtMath>
#include <memory>

#include "app/core/app_scope.h"
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/modules/auth/view/login_with_phone_screen.h"
#include "app/modules/auth/view/not_registered_card.h"
#include "app/modules/auth/view/sign_in_form.h"
#include "app/services/notifications/push_messaging.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "engine/channel_names.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;

namespace sign_in_screen_testing {
const QString kSignInPhone = QStringLiteral("9876500001");
const QString kPlainPhone = QStringLiteral("9876500100");  // a student with a send limit (not a demo account)
const QString kDeletedPhone = QStringLiteral("9876500099");

sheet_parts::CtaButton* visibleButton(QWidget* window, const QString& label) {
    for (auto* b : window->findChildren<sheet_parts::CtaButton*>())
        if (b->label() == label && b->isVisible()) return b;
    return nullptr;
}
}  // namespace sign_in_screen_testing

using sign_in_screen_testing::kDeletedPhone;
using sign_in_screen_testing::kPlainPhone;
using sign_in_screen_testing::visibleButton;

namespace sign_in_screen_testing {
// The reasons of the focus that the control of an accessible name gets, from when it is made.
class FocusReasons : public QObject {
public:
    explicit FocusReasons(QString name) : name_(std::move(name)) { QCoreApplication::instance()->installEventFilter(this); }
    QList<Qt::FocusReason> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType() && static_cast<QWidget*>(watched)->accessibleName() == name_)
            seen << static_cast<QFocusEvent*>(event)->reason();
        return false;
    }

private:
    QString name_;
};
}  // namespace sign_in_screen_testing
using sign_in_screen_testing::FocusReasons;

// The sign-in screen by phone: its greeting and layouts, the field's rule, what each answer of
// the server leads to (the code screen, a refusal and its crash report, a send that fails, a
// deleted account and its restore), the remembered tab and the push messages it logs.
class SignInScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    std::unique_ptr<AuthViewsWorld> world_;
    testing_support::RecordingChannel crashes_;

    LoginWithPhoneScreen* screen() { return qobject_cast<LoginWithPhoneScreen*>(world_->navigator()->topPage()); }
    SignInForm* phone() { return screen() ? screen()->phoneForm() : nullptr; }
    void typeAndSubmit(const QString& text) {
        QLineEdit* edit = phone()->field()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The crash reporter's calls as "method key=value" / "method message (reason)".
    QStringList reports() const {
        QStringList out;
        for (const engine::MethodCall& c : crashes_.calls) {
            const QVariantMap a = c.argMap();
            if (c.method == QLatin1String("setCustomKey"))
                out << QStringLiteral("key %1=%2").arg(a.value("key").toString(), a.value("value").toString());
            else if (c.method == QLatin1String("recordError"))
                out << QStringLiteral("error %1 (%2)%3").arg(a.value("message").toString(), a.value("reason").toString(),
                                                              a.value("fatal").toBool() ? QStringLiteral(" fatal") : QString());
        }
        return out;
    }
    void openLogin() {
        world_->open(QStringLiteral("login"));
        QTRY_VERIFY(phone());
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        sandbox_->reset();
        world_ = std::make_unique<AuthViewsWorld>();
        crashes_ = {};
        crashes_.install(world_->messenger(), QString::fromLatin1(engine::channels::kFirebaseCrashlytics));
    }
    void cleanup() {
        world_.reset();
        sandbox_->call("DELETE", QStringLiteral("/__sandbox/faults"), Json());
    }

    void greetingByHour_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("midnight") << 0 << "Burning the midnight oil?";
        QTest::newRow("4 o'clock") << 4 << "Burning the midnight oil?";
        QTest::newRow("5 o'clock") << 5 << "Good morning";
        QTest::newRow("11 o'clock") << 11 << "Good morning";
        QTest::newRow("noon") << 12 << "Good afternoon";
        QTest::newRow("16 o'clock") << 16 << "Good afternoon";
        QTest::newRow("17 o'clock") << 17 << "Good evening";
        QTest::newRow("20 o'clock") << 20 << "Good evening";
        QTest::newRow("21 o'clock") << 21 << "Studying late tonight?";
        QTest::newRow("23 o'clock") << 23 << "Studying late tonight?";
    }
    void greetingByHour() {
        QFETCH(int, hour);
        QFETCH(QString, greeting);
        QCOMPARE(auth_format::greetingForHour(hour), greeting);
    }

    void phoneRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << "" << "Please enter a mobile number.";
        QTest::newRow("digits") << "9876500001" << "";
        QTest::newRow("spaces, dashes, dots, slashes") << "98 765-00.0/01" << "";
        QTest::newRow("country code") << "+919876500001" << "";
        QTest::newRow("only spaces pass") << "   " << "";
        QTest::newRow("letters") << "98765abc" << "Please enter a valid mobile number";
        QTest::newRow("plus then a space") << "+ 9876500001" << "Please enter a valid mobile number";
        QTest::newRow("plus then a dash") << "+-98765" << "Please enter a valid mobile number";
        QTest::newRow("two pluses") << "++919876500001" << "Please enter a valid mobile number";
        QTest::newRow("plus inside") << "98765+00001" << "Please enter a valid mobile number";
    }
    void phoneRule() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(auth_format::phoneError(text), error);
    }

    // At most 900 wide the column stands alone, centred, under the app icon; wider, the brand
    // panel comes beside it and the header aligns to the start.
    void layoutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("900 is narrow") << 900 << false;
        QTest::newRow("901 is wide") << 901 << true;
        QTest::newRow("800 is narrow") << 800 << false;
        QTest::newRow("1280 is wide") << 1280 << true;
    }
    void layoutByWidth() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        world_->window()->resize(width, 720);
        openLogin();
        QTRY_COMPARE(screen()->width(), width);
        QCOMPARE(screen()->brandPanelShown(), wide);
        QCOMPARE(screen()->appIconShown(), !wide);
        QCOMPARE(screen()->header().size(), 3);
        QCOMPARE(screen()->header().at(0)->text(), QStringLiteral("SIGN IN"));
        QCOMPARE(screen()->headerCentred(), !wide);
        const QString shot = QStringLiteral("login_width_%1_light").arg(width);
        world_->shot(shot);
    }

    // The icon card shows the shipped picture, kept at the card's size rather than the shipped
    // one, and the letter tile when there is none.
    void appIconFallsBackToTheLetterTile() {
        auth_view_kit::AppIconCard shipped(QStringLiteral("assets/image/app_icon.jpg"));
        QVERIFY(shipped.drawsPicture());
        QCOMPARE(shipped.size(), QSize(56, 56));
        const int side = qCeil(56 * qApp->devicePixelRatio());
        QCOMPARE(shipped.keptPictureSize(), QSize(side, side));
        auth_view_kit::AppIconCard missing(QStringLiteral("assets/image/no_such_icon.jpg"));
        QVERIFY(!missing.drawsPicture());
        const QImage tile = missing.grab().toImage();
        // White letter on the blue gradient: the centre row holds both.
        bool white = false, blue = false;
        for (int x = 0; x < tile.width(); ++x) {
            const QColor c = tile.pixelColor(x, tile.height() / 2);
            white = white || (c.red() > 240 && c.green() > 240 && c.blue() > 240);
            blue = blue || (c.blue() > 180 && c.red() < 100);
        }
        QVERIFY(white);
        QVERIFY(blue);
    }

    // The country row and the "+91" prefix are shown, and the number goes on as typed.
    void successOpensTheCodeScreenWithTheNumber() {
        openLogin();
        QVERIFY(phone()->findChild<QWidget*>(QStringLiteral("CountryRow")));
        auto* prefix = phone()->field()->findChild<KitText*>(QStringLiteral("FieldPrefix"));
        QVERIFY(prefix && prefix->isVisible());
        QCOMPARE(prefix->text(), QStringLiteral("+91"));
        typeAndSubmit(sign_in_screen_testing::kSignInPhone);
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpphone"));
        const QVariantMap sent{{QStringLiteral("email"), sign_in_screen_testing::kSignInPhone}};
        QCOMPARE(world_->navigator()->topRoute()->settings()->arguments.toMap(), sent);
        QVERIFY(world_->toasts().contains(QStringLiteral("OTP sent by SMS to your phone number")));
        QVERIFY(reports().isEmpty());
    }

    // A refusal shows the server's text above Continue and is reported with where it happened
    // and the first four characters of the number.
    void refusedSendIsShownAndReported() {
        for (int i = 0; i < 5; ++i) sandbox_->call("POST", QStringLiteral("/sendwhatsappOtp"), Json{{"phone", kPlainPhone.toStdString()}});
        openLogin();
        typeAndSubmit(kPlainPhone);
        QTRY_VERIFY(phone() && phone()->inlineError().startsWith(QStringLiteral("Too many code requests.")));
        QVERIFY(phone()->continueButton()->isVisible());
        QCOMPARE(world_->top(), QStringLiteral("login"));
        QTRY_COMPARE(reports(), (QStringList{QStringLiteral("key login_step=send_otp"), QStringLiteral("key login_phone_prefix=9876"),
                                             QStringLiteral("error RATE_LIMITED (Login OTP send failed (non-throw error path))")}));
        world_->shot(QStringLiteral("login_refused_light"));
        // Typing again returns the area to plain.
        QTest::keyClick(phone()->field()->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(phone()->inlineError(), QString());
    }

    // A send that cannot reach the server says so and is reported as a throw.
    void failedSendSaysTheServerIsUnreachable() {
        sandbox_->call("POST", QStringLiteral("/__sandbox/faults"),
                       Json{{"path_prefix", "/api/sendwhatsappOtp"}, {"mode", "503"}, {"count", 100000}});
        openLogin();
        typeAndSubmit(sign_in_screen_testing::kSignInPhone);
        QTRY_VERIFY_WITH_TIMEOUT(!phone()->inlineError().isEmpty(), 20000);
        QCOMPARE(phone()->inlineError(), QStringLiteral("Cannot reach server. Please check your internet and try again."));
        QTRY_COMPARE(reports().value(0), QStringLiteral("key login_step=send_otp_throw"));
        QTRY_COMPARE(reports().size(), 2);
        QVERIFY(reports().at(1).endsWith(QStringLiteral(" (Login OTP send threw)")));
        QCOMPARE(world_->top(), QStringLiteral("login"));
    }

    // "Edit" on the not-registered card empties the field, brings Continue back and gives the
    // keys to the field, where the corrected number is typed.
    void notRegisteredEditBringsTheKeysToTheField() {
        openLogin();
        typeAndSubmit(QStringLiteral("9000000000"));
        QTRY_VERIFY(phone()->notRegisteredCard());
        QTest::keyClick(phone()->notRegisteredCard()->editButton(), Qt::Key_Space);
        QTRY_VERIFY(!phone()->notRegisteredCard());
        QCOMPARE(phone()->field()->text(), QString());
        QVERIFY(phone()->continueButton()->isVisible());
        QTRY_VERIFY(phone()->field()->lineEdit()->hasFocus());
    }

    // The whole road by the keys alone, each key going where the keyboard's focus is: a number
    // not registered, Enter; the card's "Create Account" holds the keys with its ring; Tab and
    // Shift+Tab go in reading order (the field, "Create Account", "Wrong number? Edit"), the ring
    // on each; Enter on "Edit" hands the keys back to the emptied field, which takes the next
    // number, and Enter sends that one.
    void notRegisteredCardByTheKeys() {
        openLogin();
        QTRY_COMPARE(QApplication::focusWidget(), phone()->field()->lineEdit());
        const auto focused = [] { return QApplication::focusWidget(); };
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget* to = focused();
            QVERIFY2(to, "the keys go nowhere");
            QTest::keyClick(to, key, modifiers);
        };
        const auto type = [&](const QString& text) {
            QWidget* to = focused();
            QVERIFY2(to, "the keys go nowhere");
            QTest::keyClicks(to, text);
        };
        // Every focus the card's button gets, with its reason: a focus handed on by anything but
        // the keys would hide the ring.
        FocusReasons reasons(QStringLiteral("Create Account"));
        type(QStringLiteral("9000000000"));
        press(Qt::Key_Return);
        QTRY_VERIFY(phone()->notRegisteredCard());
        NotRegisteredCard* card = phone()->notRegisteredCard();
        QWidget* create = card->createButton();
        QWidget* edit = card->editButton();
        QTRY_COMPARE(focused(), create);
        QTRY_VERIFY2(create->isVisible() && Tappable::focusRingShown(create), "Create Account holds the keys without a ring");
        AuthViewsWorld::settle(100);
        QCOMPARE(reasons.seen, QList<Qt::FocusReason>{Qt::TabFocusReason});
        QVERIFY(Tappable::focusRingShown(create));
        world_->shot(QStringLiteral("login_not_registered_keys_light"));

        press(Qt::Key_Tab);
        QTRY_COMPARE(focused(), edit);
        QVERIFY2(Tappable::focusRingShown(edit), "Wrong number? Edit holds the keys without a ring");
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(focused(), create);
        QVERIFY(Tappable::focusRingShown(create));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(focused(), phone()->field()->lineEdit());
        QCOMPARE(phone()->field()->text(), QStringLiteral("9000000000"));
        press(Qt::Key_Tab);
        QTRY_COMPARE(focused(), create);
        press(Qt::Key_Tab);
        QTRY_COMPARE(focused(), edit);

        press(Qt::Key_Return);
        QTRY_VERIFY(!phone()->notRegisteredCard());
        QCOMPARE(phone()->field()->text(), QString());
        QTRY_COMPARE(focused(), phone()->field()->lineEdit());
        type(sign_in_screen_testing::kSignInPhone);
        QCOMPARE(phone()->field()->text(), sign_in_screen_testing::kSignInPhone);
        QVERIFY(phone()->fieldError().isEmpty());
        press(Qt::Key_Return);
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpphone"));
    }

    // A deleted account: "Cancel" sends nothing; "Restore Account" restores it, shows the
    // server's message and, 2 seconds later, the sign-in screen again on top.
    void deletedAccountRestore_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("cancel") << false;
        QTest::newRow("restore") << true;
    }
    void deletedAccountRestore() {
        QFETCH(bool, restore);
        openLogin();
        typeAndSubmit(kDeletedPhone);
        QTRY_VERIFY(visibleButton(world_->window(), QStringLiteral("Restore Account")));
        QVERIFY(visibleButton(world_->window(), QStringLiteral("Cancel")));
        visibleButton(world_->window(), restore ? QStringLiteral("Restore Account") : QStringLiteral("Cancel"))->click();
        QTRY_COMPARE(Overlays::openCount(world_->window()), 0);
        if (!restore) {
            AuthViewsWorld::settle(100);
            QCOMPARE(world_->stack(), QStringList{QStringLiteral("login")});
            QVERIFY(world_->toasts().isEmpty());
            const Json check = sandbox_->call("POST", QStringLiteral("/user/checkRegistration"), Json{{"phone", kDeletedPhone.toStdString()}});
            QVERIFY(check["deleted"] == Json(true));
            return;
        }
        QTRY_VERIFY(world_->toasts().contains(QStringLiteral("Your account has been restored. Please sign in.")));
        QCOMPARE(world_->stack(), QStringList{QStringLiteral("login")});  // not before the 2 seconds
        QTRY_COMPARE_WITH_TIMEOUT(world_->stack(), (QStringList{QStringLiteral("login"), QStringLiteral("login")}), 10000);
        const Json check = sandbox_->call("POST", QStringLiteral("/user/checkRegistration"), Json{{"phone", kDeletedPhone.toStdString()}});
        QVERIFY(check["deleted"] == Json(false));
    }

    // The send itself may say the account was deleted (the registration check could not be
    // made and let the send go on): by phone and by e-mail, that answer offers the restore
    // instead of opening a code screen.
    void deletedMarkerOnTheSendOffersRestore_data() {
        QTest::addColumn<bool>("email");
        QTest::newRow("phone") << false;
        QTest::newRow("e-mail") << true;
    }
    void deletedMarkerOnTheSendOffersRestore() {
        QFETCH(bool, email);
        sandbox_->call("POST", QStringLiteral("/__sandbox/faults"),
                       Json{{"path_prefix", "/api/user/checkRegistration"}, {"mode", "503"}, {"count", 100000}});
        openLogin();
        if (email) screen()->selectTab(1);
        SignInForm* form = email ? screen()->emailForm() : phone();
        QLineEdit* edit = form->field()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, email ? QStringLiteral("old.account@pelskora.test") : kDeletedPhone);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(visibleButton(world_->window(), QStringLiteral("Restore Account")), 20000);
        QCOMPARE(world_->stack(), QStringList{QStringLiteral("login")});
        visibleButton(world_->window(), QStringLiteral("Cancel"))->click();
        QTRY_COMPARE(Overlays::openCount(world_->window()), 0);
        QVERIFY(form->inlineError().isEmpty());
    }

    // Tab reads the phone form top to bottom, each stop with its ring: the two tabs, the
    // country, the number and Continue, then round again. The country takes no press.
    void tabReadsThePhoneFormInOrder() {
        openLogin();
        QTRY_COMPARE(QApplication::focusWidget(), phone()->field()->lineEdit());
        screen()->tabButton(0)->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            walked << now->accessibleName();
            if (qobject_cast<QAbstractButton*>(now)) QVERIFY2(Tappable::focusRingShown(now), qPrintable(now->accessibleName() + QStringLiteral(" without its ring")));
        }
        QCOMPARE(walked, (QStringList{screen()->tabButton(1)->accessibleName(), QStringLiteral("India"), QStringLiteral("Mobile number"), QStringLiteral("Continue")}));
        QWidget* country = phone()->findChild<QWidget*>(QStringLiteral("CountryRow"));
        country->setFocus(Qt::TabFocusReason);
        QTest::keyClick(country, Qt::Key_Return);
        QTest::keyClick(country, Qt::Key_Space);
        QCOMPARE(world_->top(), QStringLiteral("login"));
        QCOMPARE(QApplication::focusWidget(), country);
    }

    // The last method chosen opens its tab; choosing a tab by the keys saves it.
    void lastMethodIsRemembered() {
        Preferences::instance().setString(QString::fromLatin1(LoginWithPhoneScreen::kLastMethodKey), QStringLiteral("email"));
        openLogin();
        QTRY_COMPARE(screen()->selectedTab(), 1);
        QVERIFY(screen()->tabButton(1)->selected());
        QVERIFY(!screen()->tabButton(0)->selected());
        QVERIFY(screen()->emailForm()->isVisible());
        screen()->tabButton(0)->setFocus();
        QTest::keyClick(screen()->tabButton(0), Qt::Key_Space);
        QCOMPARE(screen()->selectedTab(), 0);
        QVERIFY(phone()->isVisible());
        QCOMPARE(Preferences::instance().getString(QString::fromLatin1(LoginWithPhoneScreen::kLastMethodKey)),
                 std::optional<QString>(QStringLiteral("phone")));
    }

    // Choosing a tab turns the pages with a slide over them; the chosen page is in place at once,
    // under the slide, and the slide goes when it is done.
    void tabChangeSlidesThePages() {
        openLogin();
        Navigator::setAnimationsEnabled(true);
        screen()->tabButton(1)->click();
        QCOMPARE(screen()->selectedTab(), 1);
        QVERIFY(screen()->emailForm()->isVisible());
        QVERIFY(screen()->findChild<QWidget*>(QStringLiteral("PageSlide")));
        QTRY_VERIFY(!screen()->findChild<QWidget*>(QStringLiteral("PageSlide")));
        screen()->tabButton(0)->click();
        QVERIFY(phone()->isVisible());
        Navigator::setAnimationsEnabled(false);
        QTRY_VERIFY(!screen()->findChild<QWidget*>(QStringLiteral("PageSlide")));
    }

    // The help card shows the support contacts once the settings are in.
    void helpCardShowsTheSupportContacts() {
        openLogin();
        QTRY_VERIFY(world_->store()->settingsData().has_value());
        const GetSettingsDataModel& settings = *world_->store()->settingsData();
        QVERIFY(settings.email && !settings.email->isEmpty());
        QVERIFY(settings.phone && !settings.phone->isEmpty());
        QTRY_COMPARE(phone()->supportText(), *settings.email + QLatin1Char('\n') + QStringLiteral("+91 ") + *settings.phone);
    }

    // The screen logs the permission answer and each message it is given.
    void pushMessagesAreLogged() {
        auto* messaging = new PushMessaging(world_->scope());
        world_->scope()->provideInstance<PushMessaging>(QStringLiteral("PushMessaging"), messaging);
        storage_services_testing::LogCapture log(QStringLiteral("Firebase Messaging"));
        openLogin();
        AuthViewsWorld::settle();
        PushMessage m;
        m.notification = PushNotification{QStringLiteral("Batch"), QStringLiteral("Enrol before Friday."), {}, {}, {}};
        QVERIFY(messaging->deliverForeground(m));
        QTRY_COMPARE(log.lines().value(0), QStringLiteral("Firebase Messaging Authorization Status: authorized"));
        QCOMPARE(log.lines().value(1), QStringLiteral("Firebase Messaging onMessage: Enrol before Friday."));
    }
};

REGISTER_TEST(SignInScreenTest);
#include "sign_in_screen_test.moc"
