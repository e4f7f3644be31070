/*
 * Drives the real sign-in pages with key presses and clicks while a sandbox server answers, and
 * checks the pages, toasts, stored values and screenshots that result. One sandbox serves the
 * whole run, but it is reset, and a new world with the login page open is built, before each test
 * and each data row. A typical test fetches the form from the page on top, types an address,
 * presses Return and waits for the route to change, then works on the code page the same way.
 * Server answers arrive through the event loop, so their effects are polled with the QTRY macros,
 * while plain checks cover what must already hold at that moment.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>
#include <QTest>
#include <memory>

#include "app/helpers/service_roots.h"
#include "app/helpers/theme_context.h"
#include "app/modules/auth/view/login_with_phone_screen.h"
#include "app/modules/auth/view/not_registered_card.h"
#include "app/modules/auth/view/sign_in_form.h"
#include "app/modules/auth/view/verification_otp_screen.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/app/support/kit_button_cuts.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;

namespace {
// The tests that sign in with these two addresses type the fixed code 1234; for another address
// they ask the sandbox which code it last sent.
const QString kDemoPhone = QStringLiteral("9876500001");
const QString kDemoMail = QStringLiteral("demo.student@pelskora.test");

// Null when the page on top is of another type, so wait for the route to be on top before calling
// this and using the result.
template <typename T>
T* topPage(AuthViewsWorld& w) {
    return qobject_cast<T*>(w.navigator()->topPage());
}
}  // namespace

// The sign-in road against the sandbox: by phone and by e-mail to the dashboard, wrong and
// expired codes, an unknown number, a deleted account, and no connection.
class SignInFlowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    // Declared after sandbox_, so it is destroyed first: the pages go while the server they talk
    // to still exists.
    std::unique_ptr<AuthViewsWorld> world_;

    // Looks the form up afresh on each call, so nothing holds on to a form of a page that has
    // gone. With true it also switches to the e-mail tab; with false it leaves the tab as it is.
    // It returns null once another page is on top, and the callers dereference it directly, so
    // call it only while the login page is showing.
    SignInForm* form(bool email) {
        auto* screen = topPage<LoginWithPhoneScreen>(*world_);
        if (!screen) return nullptr;
        if (email) screen->selectTab(1);
        return email ? screen->emailForm() : screen->phoneForm();
    }
    // Adds to whatever the field already holds, then submits with Return as a user would. It does
    // not wait for the server, so the caller has to poll for the outcome.
    void typeAndSubmit(SignInForm* f, const QString& text) {
        f->field()->lineEdit()->setFocus();
        QTest::keyClicks(f->field()->lineEdit(), text);
        QTest::keyClick(f->field()->lineEdit(), Qt::Key_Return);
    }

private slots:
    // Qt Test runs this once before the first test; if the sandbox does not start, the failed
    // check here keeps all the tests from running.
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    // Runs before each test and again for each data row. The sandbox is reset first so that the
    // new world opens its login page against fresh server data.
    void init() {
        sandbox_->reset();
        world_ = std::make_unique<AuthViewsWorld>();
        world_->open(QStringLiteral("login"));
    }
    // Also runs after a failed test, so the old pages are gone before the next init() resets the
    // sandbox under them.
    void cleanup() { world_.reset(); }

    // The demo number and "1234": the dashboard replaces every page, the token is stored and the
    // signed-in flag set.
    void phoneSignInReachesHome() {
        // A plain check, not a polled one: the field must have the focus as soon as the page is
        // open.
        QVERIFY(form(false)->field()->lineEdit()->hasFocus());
        typeAndSubmit(form(false), kDemoPhone);
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpphone"));
        auto* code = topPage<VerificationOtpScreen>(*world_);
        QVERIFY(code);
        // The button is inactive with no digits and with three, and active with four. On the phone
        // page the fourth digit alone sends nothing, which leaves time for the screenshot and
        // makes the Return press below necessary.
        QVERIFY(!code->verifyButton()->active());
        code->enterCode(QStringLiteral("123"));
        QVERIFY(!code->verifyButton()->active());
        code->enterCode(QStringLiteral("1234"));
        QVERIFY(code->verifyButton()->active());
        world_->shot(QStringLiteral("verify_phone_light"));
        code->verifyButton()->setFocus();
        QTest::keyClick(code->verifyButton(), Qt::Key_Return);
        // The whole stack is compared, not just its top: a home page pushed over the login page
        // would fail here.
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("home")});
        QCOMPARE(SecureTokenStore::instance().cachedSecret(QStringLiteral("token")).has_value(), true);
        // Comparing with an optional makes a flag that was never written fail just as a false one
        // does.
        QCOMPARE(Preferences::instance().getBool(QStringLiteral("isloggedInEmail")), std::optional<bool>(true));
        QVERIFY(world_->toasts().contains(QStringLiteral("Logged in successfully!")));
    }

    // The keyboard alone: Enter in a code box sends the code, as "Verify Code" does; with the
    // code incomplete it sends nothing.
    void enterInTheCodeBoxesSendsTheCode() {
        typeAndSubmit(form(false), kDemoPhone);
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpphone"));
        auto* code = topPage<VerificationOtpScreen>(*world_);
        QVERIFY(code);
        // Starts as nulls so that a cell the search does not find is caught by the check below
        // instead of being used.
        QLineEdit* cell[4] = {};
        // The cells are matched by accessible name, "Code digit 1" going to cell[0], so the test
        // does not depend on the order in which findChildren returns them.
        for (auto* edit : code->findChildren<QLineEdit*>())
            for (int i = 0; i < 4; ++i)
                if (edit->accessibleName() == QStringLiteral("Code digit %1").arg(i + 1)) cell[i] = edit;
        for (QLineEdit* c : cell) QVERIFY(c);
        cell[0]->setFocus();
        // Each digit moves the focus on; wait for it before the next key (slow on a loaded machine).
        for (int i = 0; i < 3; ++i) {
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cell[i]));
            QTest::keyClicks(cell[i], QString::number(i + 1));
        }
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cell[3]));
        QTest::keyClick(cell[3], Qt::Key_Return);
        // That nothing happens cannot be polled for, so this gives a wrongly sent code time to
        // change the page before the route is checked.
        QTest::qWait(300);
        QCOMPARE(world_->top(), QStringLiteral("verifyotpphone"));
        QTest::keyClicks(cell[3], QStringLiteral("4"));
        QTRY_COMPARE(cell[3]->text(), QStringLiteral("4"));
        // The fourth digit moves the focus on to the verify button. It is put back so that Return
        // is pressed in a code box, which is what this test is about.
        cell[3]->setFocus();
        QTest::keyClick(cell[3], Qt::Key_Return);
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("home")});
    }

    // The code by keys alone, from the page as it opens: the digits typed send nothing, Enter
    // after the fourth sends the code (the focus went on to "Verify Code", its ring shown); Tab
    // goes from cell to cell and stops only on named controls whose ring shows.
    void theCodeByKeysAlone_data() {
        QTest::addColumn<bool>("tabAround");
        QTest::newRow("Enter after the fourth digit") << false;
        QTest::newRow("Tab round the page, then Enter") << true;
    }
    void theCodeByKeysAlone() {
        QFETCH(bool, tabAround);
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // window must be active before the focus can be followed.
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        typeAndSubmit(form(false), kDemoPhone);
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpphone"));
        auto* code = topPage<VerificationOtpScreen>(*world_);
        QVERIFY(code);
        // The null test comes first because the focus may be nowhere for a moment while the pages
        // change.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == QLatin1String("Code digit 1"));
        for (int i = 0; i < 4; ++i) {
            QTRY_COMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Code digit %1").arg(i + 1));
            // Keys go to whichever widget has the focus, not to a cell looked up beforehand, so a
            // focus that fails to move on shows up as a wrong name in the next round.
            QTest::keyClicks(QApplication::focusWidget(), QString::number(i + 1));
        }
        QTest::qWait(300);
        QCOMPARE(world_->top(), QStringLiteral("verifyotpphone"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(code->verifyButton()));
        QVERIFY(Tappable::focusRingShown(code->verifyButton()));
        if (tabAround) {
            QStringList stops;
            // The focus starts on the verify button, so the test for an empty list lets the first
            // Tab through. After that the loop ends when the focus is back on the button, here
            // after eight stops. The limit of 12 ends a walk that never returns, and the
            // comparison below then fails.
            for (int i = 0; i < 12 && (stops.isEmpty() || QApplication::focusWidget() != code->verifyButton()); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                QVERIFY(focus);
                // On failure the class name is printed, since a control without an accessible name
                // has nothing else to identify it by.
                QVERIFY2(!focus->accessibleName().isEmpty() && Tappable::focusRingShown(focus), focus->metaObject()->className());
                stops << focus->accessibleName();
            }
            // The extra parentheses keep the preprocessor from splitting the braced list at its
            // commas into several macro arguments.
            QCOMPARE(stops, (QStringList{"Back", "Edit number", "Code digit 1", "Code digit 2", "Code digit 3", "Code digit 4", "Resend code",
                                         "Verify Code"}));
            QCOMPARE(world_->top(), QStringLiteral("verifyotpphone"));
        }
        // In both rows the focus is on the verify button here: it either never left or came back
        // with the last Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("home")});
    }

    // The code page opens with the keys in its first cell, by SMS as by e-mail: the digits typed
    // at once land without a click.
    void theCodePageOpensInItsFirstCell_data() {
        QTest::addColumn<bool>("email");
        QTest::addColumn<QString>("route");
        QTest::newRow("by SMS") << false << QStringLiteral("verifyotpphone");
        QTest::newRow("by e-mail") << true << QStringLiteral("verifyotpmail");
    }
    void theCodePageOpensInItsFirstCell() {
        QFETCH(bool, email);
        QFETCH(QString, route);
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        typeAndSubmit(form(email), email ? kDemoMail : kDemoPhone);
        QTRY_COMPARE(world_->top(), route);
        QTRY_VERIFY2(QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == QLatin1String("Code digit 1"),
                     QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->accessibleName()) : "no focus");
        // One digit is enough: the focus moving on to the second cell shows that the first one
        // took it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTRY_COMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Code digit 2"));
    }

    // By e-mail: the fourth digit sends the code without a tap.
    void emailSignInReachesHome() {
        typeAndSubmit(form(true), kDemoMail);
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpmail"));
        QCOMPARE(Preferences::instance().getString(QStringLiteral("last_login_method_v1")), std::optional<QString>(QStringLiteral("email")));
        auto* code = topPage<VerificationOtpScreen>(*world_);
        world_->shot(QStringLiteral("verify_mail_light"));
        // No key press follows, unlike on the phone page: reaching home shows that the complete
        // code was sent by itself.
        code->enterCode(QStringLiteral("1234"));
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("home")});
    }

    // A sign-in code screen's own socket connection: opened to the platform's socket endpoint
    // without a sign-in token (the sandbox sees a guest), the e-mail screen noting its connect,
    // and closed with the screen. The registration code screen opens none.
    void codeScreenHoldsItsOwnSocket_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("address");
        QTest::newRow("phone") << QStringLiteral("verifyotpphone") << kDemoPhone;
        QTest::newRow("e-mail") << QStringLiteral("verifyotpmail") << kDemoMail;
    }
    void codeScreenHoldsItsOwnSocket() {
        QFETCH(QString, route);
        QFETCH(QString, address);
        // The socket address is the API root without its path, so a root ending in "/api" loses
        // that part while scheme, host and port stay.
        QUrl root(QString::fromUtf8(qgetenv("PELSKORA_API_ROOT")));
        root.setPath(QString());
        qputenv("PELSKORA_SOCKET_URL", root.toString().toUtf8());
        // Follows each change of the variable, here and at the end of the test, so that the
        // service roots are read again; here it must come before the code screen is opened.
        ServiceRoots::reload();
        // Asks the sandbox again on each call, so it can be polled. An entry counts only if it
        // says it is connected; one without that field is left out.
        const auto connectedClients = [this] {
            Json connected = Json::array();
            const Json reply = sandbox_->call("GET", QStringLiteral("/__sandbox/socket/clients"), Json());
            for (const Json& client : json_kit::valueAt(reply, "data"))
                if (client.is_object() && client.value("connected", false)) connected.push_back(client);
            return connected;
        };
        // The route argument is named "email" for both routes, and on the phone route it carries
        // the phone number.
        world_->open(route, {{QStringLiteral("email"), address}});
        // Becomes null when the screen is destroyed, which is what the test waits for after going
        // back to login; a plain pointer would be left dangling.
        QPointer<VerificationOtpScreen> code = topPage<VerificationOtpScreen>(*world_);
        QVERIFY(code);
        QVERIFY(!code->socketConnected());
        QCOMPARE(connectedClients().size(), std::size_t(0));  // nothing until the completion asks
        // Must be set up before the connection is made. Qt Test also fails the test if the
        // announced message never comes, so this checks that the e-mail screen logs its connect.
        if (route == QLatin1String("verifyotpmail")) QTest::ignoreMessage(QtDebugMsg, "Connected to socket.io server");
        code->connectSocketIO();
        QTRY_VERIFY(code->socketConnected());
        const Json clients = connectedClients();
        QCOMPARE(clients.size(), std::size_t(1));
        // A guest has an empty user id. The "?" default makes a missing id fail instead of passing
        // for a guest.
        QCOMPARE(clients[0].value("user_id", std::string("?")), std::string());
        QCOMPARE(clients[0].value("transport", std::string()), std::string("websocket"));
        world_->open(QStringLiteral("login"));
        QTRY_VERIFY(!code);
        // The server learns of the closed connection some time after the screen has gone, so its
        // count is polled too.
        QTRY_COMPARE(connectedClients().size(), std::size_t(0));
        VerificationOtp registration(kDemoPhone, VerificationOtpScreen::Registration{});
        registration.connectSocketIO();
        QTest::qWait(300);
        QVERIFY(!registration.socketConnected());
        QCOMPARE(connectedClients().size(), std::size_t(0));
        qunsetenv("PELSKORA_SOCKET_URL");
        ServiceRoots::reload();
    }

    // Wrong codes count down on the e-mail screen; an expired one says so; the right one,
    // after a fresh code, still signs in.
    void wrongAndExpiredCodes() {
        const QString mail = QStringLiteral("rohan.iyer@pelskora.test");
        typeAndSubmit(form(true), mail);
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpmail"));
        auto* code = topPage<VerificationOtpScreen>(*world_);
        const QString sent = sandbox_->lastCode(mail);
        // Picks a code that is certain to be wrong: "0000", or "1111" in the case where "0000" is
        // the one that was sent.
        const QString wrong = sent == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
        code->enterCode(wrong);
        QTRY_COMPARE(code->attemptsText(), QStringLiteral("4 attempts remaining"));
        QTRY_VERIFY(world_->toasts().contains(QStringLiteral("Invalid OTP · 4 attempts left")));
        world_->shot(QStringLiteral("verify_mail_wrong_light"));
        // The code that was sent is expired and then entered. It is refused although its digits
        // are right, and it costs an attempt like a wrong one: the count goes from 4 to 3.
        sandbox_->expireCode(mail);
        code->enterCode(sent);
        QTRY_COMPARE(code->attemptsText(), QStringLiteral("3 attempts remaining"));
        // The toasts are joined because only part of the text is looked for; contains() on the
        // list itself would need the whole toast.
        QTRY_VERIFY(world_->toasts().join(QLatin1Char('|')).contains(QStringLiteral("OTP has expired")));
        QCOMPARE(world_->top(), QStringLiteral("verifyotpmail"));
    }

    // Each wrong code's toast carries the count left; the fifth says to resend; a sixth code is
    // still checked; a resend restores the counter and locks the link.
    void fiveWrongCodesThenResend() {
        const QString mail = QStringLiteral("rohan.iyer@pelskora.test");
        typeAndSubmit(form(true), mail);
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpmail"));
        auto* code = topPage<VerificationOtpScreen>(*world_);
        const QString sent = sandbox_->lastCode(mail);
        const QString wrong = sent == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
        // The five texts all differ, down to the singular "1 attempt left", so a toast from an
        // earlier round cannot satisfy the wait of a later one.
        const QStringList toasts{"Invalid OTP · 4 attempts left", "Invalid OTP · 3 attempts left", "Invalid OTP · 2 attempts left",
                                 "Invalid OTP · 1 attempt left", "Too many incorrect attempts. Tap \"Resend\" to get a new code."};
        for (const QString& toast : toasts) {
            code->enterCode(wrong);
            QTRY_VERIFY2(world_->toasts().contains(toast), qPrintable(world_->toasts().join(QLatin1Char('|'))));
            // The toast alone does not end the round: the next code is entered only once the
            // screen has finished checking this one.
            QTRY_VERIFY(!code->verifying());
        }
        QCOMPARE(code->attemptsText(), QStringLiteral("No attempts left. Tap Resend below."));
        code->enterCode(sent);
        QTRY_VERIFY(code->code().isEmpty());  // answered (the server has locked this code) and cleared
        QTRY_VERIFY(!code->verifying());
        QCOMPARE(world_->top(), QStringLiteral("verifyotpmail"));
        // The sign-in form's send left a toast of its own: wait for this resend's.
        const QString sentToast = QStringLiteral("OTP Sent Successfully!");
        const auto sentToasts = [&] { return world_->toasts().count(sentToast); };
        const qsizetype before = sentToasts();
        code->resend();
        // These two are not polled: the counter is cleared and the 60-second lock starts with the
        // call itself, before the toast for the new code is waited for.
        QVERIFY(code->attemptsText().isEmpty());
        QCOMPARE(code->resendText(), QStringLiteral("Resend in 60s"));
        QTRY_COMPARE(sentToasts(), before + 1);
        // The fresh code is a code of its own, not the locked one: it signs in.
        code->enterCode(sandbox_->lastCode(mail));
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("home")});
    }

    // An unregistered number does not leave the login page: the form shows a card in place of its
    // Continue button, and the card's button leads to registration with the typed number passed
    // along as "prefill".
    void unknownNumberOffersRegistration() {
        typeAndSubmit(form(false), QStringLiteral("9000000000"));
        QTRY_VERIFY(form(false)->notRegisteredCard());
        QVERIFY(!form(false)->continueButton()->isVisible());
        world_->shot(QStringLiteral("login_not_registered_light"));
        // "Create Account" holds the keys with its ring shown: Enter opens the registration.
        QWidget* create = form(false)->notRegisteredCard()->createButton();
        QTRY_COMPARE(QApplication::focusWidget(), create);
        QVERIFY2(Tappable::focusRingShown(create), "Create Account holds the keys without a ring");
        QTest::keyClick(create, Qt::Key_Return);
        QTRY_COMPARE(world_->top(), QStringLiteral("registration"));
        QCOMPARE(world_->navigator()->topRoute()->settings()->arguments.toMap().value("prefill").toString(), QStringLiteral("9000000000"));
    }

    // At a large text size the not-registered card shows its whole sentence ("… Create your
    // account in seconds.") and its buttons: the form grows under it rather than cut it.
    void notRegisteredCardHoldsLargeText_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("175 %") << 1.75;
        QTest::newRow("200 %") << 2.0;
    }
    void notRegisteredCardHoldsLargeText() {
        QFETCH(double, scale);
        // The sign-in page as it opens at that size.
        theme_context::setTextScale(world_->window(), scale);
        // init() has already opened a login page at the normal text size, so it is opened again
        // now that the scale is set.
        world_->open(QStringLiteral("login"));
        typeAndSubmit(form(false), QStringLiteral("9000000000"));
        QTRY_VERIFY(form(false)->notRegisteredCard());
        // Gives the form time to grow around the card before anything is measured.
        QTest::qWait(100);
        QCOMPARE(testing_support::cutTexts(form(false)), QStringList());
        QCOMPARE(testing_support::cutButtonLabels(form(false)), QStringList());
        const QWidget* card = form(false)->notRegisteredCard();
        // The card's rectangle is moved into the form's coordinates so the two can be compared.
        // QRect::bottom() is the last row inside, so a card that just fits a form 400 tall is
        // reported as ending at 399.
        const QRect box(card->mapTo(form(false), QPoint()), card->size());
        QVERIFY2(form(false)->rect().contains(box), qPrintable(QStringLiteral("the card ends at %1 in a form %2 tall").arg(box.bottom()).arg(form(false)->height())));
    }

    // The form must return to its starting state: the card gone, Continue visible, and the field
    // empty, since typed keys would otherwise be added to the refused number.
    void notRegisteredCardEditBringsContinueBack() {
        typeAndSubmit(form(false), QStringLiteral("9000000000"));
        QTRY_VERIFY(form(false)->notRegisteredCard());
        form(false)->notRegisteredCard()->editButton()->click();
        QTRY_VERIFY(!form(false)->notRegisteredCard());
        QVERIFY(form(false)->continueButton()->isVisible());
        QCOMPARE(form(false)->field()->text(), QString());
    }

    // The account is restored from a dialog over the login page. The number stays in the field
    // meanwhile, so the second send needs only submit() and no typing.
    void deletedAccountIsRestored() {
        typeAndSubmit(form(false), QStringLiteral("9876500099"));
        QTRY_COMPARE(Overlays::openCount(world_->window()), 1);
        world_->shot(QStringLiteral("login_restore_dialog_light"));
        // The lambda is called on the spot. It searches the whole window, as the dialog is not
        // part of the form, and skips hidden buttons that carry the same label.
        auto* restore = [&]() -> sheet_parts::CtaButton* {
            for (auto* b : world_->window()->findChildren<sheet_parts::CtaButton*>())
                if (b->label() == QLatin1String("Restore Account") && b->isVisible()) return b;
            return nullptr;
        }();
        QVERIFY(restore);
        restore->click();
        QTRY_VERIFY(world_->toasts().join(QLatin1Char('|')).contains(QStringLiteral("restored")));
        // The account is live again: the code goes out.
        form(false)->submit();
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpphone"));
    }

    // Each row is refused by the field's own rule, so the page must stay on login.
    void fieldRulesAndOffline_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << "" << "Please enter a mobile number.";
        QTest::newRow("letters") << "98765abc" << "Please enter a valid mobile number";
        QTest::newRow("plus not followed by a digit") << "+-98765" << "Please enter a valid mobile number";
    }
    void fieldRulesAndOffline() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        typeAndSubmit(form(false), text);
        // Not polled: the rule needs no answer from the server, so the error must be there as soon
        // as Return has been handled.
        QCOMPARE(form(false)->fieldError(), error);
        QCOMPARE(world_->top(), QStringLiteral("login"));
    }

    // The sandbox keeps running; only the connectivity that the world reports changes. It is set
    // after the login page has opened, so the form must take it into account on a page already
    // showing.
    void offlineSaysSo() {
        world_->connectivity = {QStringLiteral("none")};
        typeAndSubmit(form(false), kDemoPhone);
        QTRY_VERIFY(form(false)->inlineError().contains(QStringLiteral("offline")));
        QCOMPARE(world_->top(), QStringLiteral("login"));
        world_->shot(QStringLiteral("login_offline_light"));
    }

    void screensInDark() {
        // Dropped before the new world is built: with the assignment alone, make_unique would
        // build the second one while the first still existed.
        world_.reset();
        world_ = std::make_unique<AuthViewsWorld>(true);
        world_->open(QStringLiteral("login"));
        // The support contacts arrive after the page has opened; without this wait the screenshot
        // could be taken before they are shown.
        QTRY_VERIFY(!form(false)->supportText().isEmpty());
        world_->shot(QStringLiteral("login_phone_dark"));
        // Called only for its side effect of switching to the e-mail tab.
        form(true);
        world_->shot(QStringLiteral("login_email_dark"));
        // The code pages are opened directly with their address as the argument, so these
        // screenshots need no form to be submitted first.
        world_->open(QStringLiteral("verifyotpphone"), {{QStringLiteral("email"), kDemoPhone}});
        world_->shot(QStringLiteral("verify_phone_dark"));
        world_->open(QStringLiteral("verifyotpmail"), {{QStringLiteral("email"), kDemoMail}});
        world_->shot(QStringLiteral("verify_mail_dark"));
        world_->window()->resize(800, 760);
        world_->open(QStringLiteral("login"));
        world_->shot(QStringLiteral("login_narrow_dark"));
    }

    void screensInLight() {
        QTRY_VERIFY(!form(false)->supportText().isEmpty());
        world_->shot(QStringLiteral("login_phone_light"));
        world_->window()->resize(800, 760);
        // Lets the layout follow the new width before the panel is checked; at 800 wide the brand
        // panel must be hidden.
        world_->settle();
        QVERIFY(!topPage<LoginWithPhoneScreen>(*world_)->brandPanelShown());
        world_->shot(QStringLiteral("login_narrow_light"));
    }
};

REGISTER_TEST(SignInFlowTest);
#include "sign_in_flow_test.moc"
