/*
 * Takes the password recovery pages through a sandbox server and checks their messages, colours
 * and page changes. The main test requests a code, enters it and reaches the home page before it
 * opens the new-password page, since the session gained from the code is what makes the server
 * accept the change. A second test leaves the code out and is refused. The others check field
 * rules, the send button, the eye buttons and the dark look without taking the code step.
 */
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/helpers/app_tokens.h"
#include "app/modules/auth/view/password_recovery_screens.h"
#include "app/modules/auth/view/verification_otp_screen.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;

// Password recovery against the sandbox: the code to the address signs the student in, and only
// then is the new password taken.
class RecoveryFlowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    // Declared after sandbox_, so it is destroyed first even if cleanup() has not run, and the app
    // side does not outlive its sandbox.
    std::unique_ptr<AuthViewsWorld> world_;

    // Gives the top page as a T, or null when the page is of another type. The tests use the
    // result at once, so the page has to be up before the call, and after a page change it must be
    // fetched again.
    template <typename T>
    T* top() {
        return qobject_cast<T*>(world_->navigator()->topPage());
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
    }
    void cleanup() { world_.reset(); }

    void recoverAPassword() {
        const QString mail = QStringLiteral("fatima.sheikh@pelskora.test");
        world_->open(QStringLiteral("forgotemail"));
        auto* forgot = top<ForgotEmailScreen>();
        QTest::keyClicks(forgot->field()->lineEdit(), QStringLiteral("not-an-address"));
        QTest::keyClick(forgot->field()->lineEdit(), Qt::Key_Return);
        // Compared without waiting, because the page itself judges the shape of the address.
        QCOMPARE(forgot->fieldError(), QStringLiteral("Please enter a valid email address."));
        world_->shot(QStringLiteral("forgot_email_light"));
        // setText() replaces the rejected text, where more key clicks would be added to its end.
        forgot->field()->lineEdit()->setText(mail);
        forgot->submit();
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotpmail"));
        // The code is read only after the code page has come up. Before that the request may still
        // be under way, with no code yet for this address.
        top<VerificationOtpScreen>()->enterCode(sandbox_->lastCode(mail));
        // The stack holds home alone: the code has signed the student in and the recovery pages
        // are gone.
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("home")});

        // Opened directly on top of the signed-in session, which has to exist by now for the save
        // below to succeed.
        world_->open(QStringLiteral("forgotpassword"), {{QStringLiteral("email"), mail}});
        auto* reset = top<ForgotPasswordScreen>();
        reset->passwordField()->lineEdit()->setText(QStringLiteral("secret12"));
        reset->confirmField()->lineEdit()->setText(QStringLiteral("secret13"));
        reset->saveButton()->click();
        // Both texts have eight characters, so the length rule is met and only the mismatch is
        // reported, in the second entry, which belongs to the confirmation. The round brackets
        // keep the macro from splitting the braced list at its comma.
        QCOMPARE(reset->messages(), (QStringList{QString(), QStringLiteral("Passwords don't match.")}));
        world_->shot(QStringLiteral("forgot_password_light"));
        reset->confirmField()->lineEdit()->setText(QStringLiteral("secret12"));
        reset->saveButton()->click();
        // Saving leaves the sign-in page alone on the stack, so the home page beneath is gone too.
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("login")});
        QVERIFY(world_->toasts().contains(QStringLiteral("Password updated")));
    }

    // Without the session of the e-mail code the server refuses the new password.
    void newPasswordWithoutTheCodeIsRefused() {
        world_->open(QStringLiteral("forgotpassword"), {{QStringLiteral("email"), QStringLiteral("rohan.iyer@pelskora.test")}});
        auto* reset = top<ForgotPasswordScreen>();
        reset->passwordField()->lineEdit()->setText(QStringLiteral("secret12"));
        reset->confirmField()->lineEdit()->setText(QStringLiteral("secret12"));
        reset->saveButton()->click();
        // The two passwords match and are long enough, so the page's own rules let them through
        // and the refusal comes from the server. The toast is awaited first, since the page check
        // below would also pass before any answer had arrived.
        QTRY_VERIFY(!world_->toasts().isEmpty());
        QCOMPARE(world_->top(), QStringLiteral("forgotpassword"));
    }

    void passwordRules_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("both empty") << "" << "" << QStringList{"Please enter a password.", "Please confirm your password."};
        QTest::newRow("too short") << "abc" << "abc" << QStringList{"Password must be at least 6 characters.", "Password must be at least 6 characters."};
        // One character under the limit of six; the rows with "abcdef" sit exactly on it.
        QTest::newRow("five characters each") << "abcde" << "abcde"
                                              << QStringList{"Password must be at least 6 characters.", "Password must be at least 6 characters."};
        QTest::newRow("six and a different six") << "abcdef" << "abcdeg" << QStringList{QString(), "Passwords don't match."};
        // The length of the confirmation is judged before the match: "abc" is both short and
        // different, and only the length is reported.
        QTest::newRow("six and a short confirmation") << "abcdef" << "abc" << QStringList{QString(), "Password must be at least 6 characters."};
        QTest::newRow("valid") << "abcdef" << "abcdef" << QStringList{QString(), QString()};
    }
    void passwordRules() {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QStringList, messages);
        world_->open(QStringLiteral("forgotpassword"), {{QStringLiteral("email"), QStringLiteral("x@pelskora.test")}});
        auto* reset = top<ForgotPasswordScreen>();
        reset->passwordField()->lineEdit()->setText(password);
        reset->confirmField()->lineEdit()->setText(confirmation);
        reset->saveButton()->click();
        // Read straight after the click, so the row tests the page's own rules and not an answer
        // from the server. The first entry belongs to the password, the second to the
        // confirmation, and an empty one means no complaint.
        QCOMPARE(reset->messages(), messages);
    }

    // "Send code" is muted until the text has the shape of an address, and stays pressable: an
    // invalid text only shows the validator's message.
    void sendButtonFollowsTheAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no at-sign") << "not-an-address" << false;
        // Only one letter follows the last dot, which is too short; the valid row below ends in
        // two.
        QTest::newRow("one-letter ending") << "a@mail.c" << false;
        QTest::newRow("an address") << "first.last@mail.co.in" << true;
    }
    void sendButtonFollowsTheAddress() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        world_->open(QStringLiteral("forgotemail"));
        auto* forgot = top<ForgotEmailScreen>();
        QStringList labels;
        for (KitText* t : forgot->findChildren<KitText*>()) labels << t->text();
        QVERIFY(labels.contains(QStringLiteral("Email address")));
        QVERIFY(forgot->field()->findChild<QWidget*>(QStringLiteral("FieldIcon")));
        // The button's fill beside its label: the muted surface3 until the address is whole.
        const auto fill = [forgot] {
            const QImage shot = forgot->sendButton()->grab().toImage();
            // Samples a tenth of the way in and halfway down, clear of the label. The point is in
            // logical units and the image in device pixels, hence the factor: a button 300 by 50
            // at ratio 2 gives (30, 25), which becomes pixel (60, 50).
            return shot.pixelColor(QPoint(forgot->sendButton()->width() / 10, forgot->sendButton()->height() / 2) * shot.devicePixelRatio()).rgb();
        };
        // Checked before typing, so that the accent colour seen later in the valid row is known to
        // come from the text.
        QCOMPARE(fill(), AppTokens::surface3(forgot).rgb());
        QTest::keyClicks(forgot->field()->lineEdit(), text);
        QCOMPARE(forgot->addressValid(), valid);
        QCOMPARE(fill(), (valid ? AppTokens::accent(forgot) : AppTokens::surface3(forgot)).rgb());
        // A valid address is not submitted here; the rest concerns the press on a muted button.
        if (valid) return;
        // The muted colour does not disable the button. The press must get through to the
        // validator, which sets the message and keeps the page where it is.
        QVERIFY(forgot->sendButton()->active());
        forgot->sendButton()->click();
        QVERIFY(!forgot->fieldError().isEmpty());
        QCOMPARE(world_->top(), QStringLiteral("forgotemail"));
    }

    // Each eye shows its own field only; both fields carry their labels.
    void eyesActOnTheirOwnField() {
        world_->open(QStringLiteral("forgotpassword"), {{QStringLiteral("email"), QStringLiteral("x@pelskora.test")}});
        auto* reset = top<ForgotPasswordScreen>();
        QStringList labels;
        for (KitText* t : reset->findChildren<KitText*>()) labels << t->text();
        QVERIFY(labels.contains(QStringLiteral("New password")));
        QVERIFY(labels.contains(QStringLiteral("Confirm password")));
        QCOMPARE(reset->saveButton()->kind(), sheet_parts::CtaButton::Kind::accent);
        sheet_parts::CtaButton* eye = nullptr;
        // The eye is found by its accessible name among the buttons of this type on the page. The
        // pointer is kept for the second click, so that click does not depend on the name staying
        // the same.
        for (auto* b : reset->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Show new password")) eye = b;
        QVERIFY(eye);
        eye->click();
        QCOMPARE(reset->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        // The confirmation must stay masked while the password is readable, which shows that the
        // two fields do not share one switch.
        QCOMPARE(reset->confirmField()->lineEdit()->echoMode(), QLineEdit::Password);
        eye->click();
        QCOMPARE(reset->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
    }

    void recoveryScreensInDark() {
        // The light world from init() is destroyed first. Assigning the new one directly would
        // build it while the old one was still alive, because make_unique runs before the old
        // object is released.
        world_.reset();
        world_ = std::make_unique<AuthViewsWorld>(true);
        world_->open(QStringLiteral("forgotemail"));
        world_->shot(QStringLiteral("forgot_email_dark"));
        world_->open(QStringLiteral("forgotpassword"), {{QStringLiteral("email"), QStringLiteral("x@pelskora.test")}});
        world_->shot(QStringLiteral("forgot_password_dark"));
    }
};

REGISTER_TEST(RecoveryFlowTest);
#include "recovery_flow_test.moc"
