/*
 * Drives the registration form with key presses and clicks, and reads the outcome from its
 * messages, the page stack, the toasts and the account the sandbox returns. One sandbox serves the
 * whole run and is reset before each test, while the window world is built anew each time. Most
 * tests start with openLoaded(), which waits for the exam list; those that go on to send a form
 * then use fill(), which picks an exam by name. Messages are compared by position: 0 name, 1 date
 * of birth, 2 exam, 4 mobile number, 5 e-mail.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/auth/view/sign_up_screen.h"
#include "app/modules/auth/view/verification_otp_screen.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;
using query_controls::FlagCheck;

namespace {
QStringList texts(const QList<FlagCheck*>& boxes) {
    QStringList out;
    for (const FlagCheck* b : boxes) out << b->label();
    return out;
}
}  // namespace

// The e-mail registration form against the sandbox: its rules, the exam and sub-exam choice,
// the single status choice, and the code that creates the account.
class SignUpMailFlowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    std::unique_ptr<AuthViewsWorld> world_;

    // Null when the top page is of another type, and openLoaded() hands that null on to its
    // caller.
    SignUpScreen* form() { return qobject_cast<SignUpScreen*>(world_->navigator()->topPage()); }
    SignUpScreen* openLoaded(const QVariantMap& args = {}) {
        world_->open(QStringLiteral("registrationwithpass"), args);
        SignUpScreen* f = form();
        // The exam choices may arrive after the page opens. The wait ends as soon as one is there;
        // after 5 seconds the form is returned even if the box is still empty.
        if (f) QTest::qWaitFor([f] { return f->examBox()->count() > 0; }, 5000);
        return f;
    }
    // Fills the form, all but the field named by `skip` (its message index, -1 for none).
    void fill(SignUpScreen* f, const QString& email, int skip = -1) {
        if (skip != 0) QTest::keyClicks(f->nameField()->lineEdit(), QStringLiteral("Kavya Iyer"));
        if (skip != 1) f->setDateOfBirth(QDate(1994, 3, 14));
        // The sub-exam boxes follow the chosen exam, so the exam comes first. For Super
        // Speciality, box 1 is INI-SS-ET, the value the end-to-end test later reads back; value(1)
        // would be null if the list were shorter.
        if (skip != 2) {
            f->chooseExam(QStringLiteral("Super Speciality"));
            f->subExamBoxes().value(1)->click();
        }
        // Ticked whatever `skip` says, as there is no case for 3. Box 1 is Post-Graduate, and a
        // second click would clear it again.
        f->statusBox(1)->click();
        if (skip != 4) QTest::keyClicks(f->mobileField()->lineEdit(), QStringLiteral("9000000456"));
        QTest::keyClicks(f->emailField()->lineEdit(), email);
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        // A failed check here makes Qt Test skip the test functions, so none runs without a
        // started sandbox.
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    // Runs before each test function and again before each data row, so rows can reuse the same
    // address and start from a new window.
    void init() {
        sandbox_->reset();
        world_ = std::make_unique<AuthViewsWorld>();
    }
    void cleanup() { world_.reset(); }

    void emptyFormShowsEveryMessage() {
        SignUpScreen* f = openLoaded();
        QVERIFY(f);
        // Focus arrives through the event loop, so it is awaited before the key press. Return in
        // the name field submits the form without a click on "Next".
        QTRY_VERIFY(f->nameField()->lineEdit()->hasFocus());
        QTest::keyClick(f->nameField()->lineEdit(), Qt::Key_Return);
        QCOMPARE(f->messages(), (QStringList{"Please enter full name.", "Please select date of birth.", "Please choose one.",
                                            "Please select at least one option.", "Please enter mobile number.",
                                            "Please enter an email address."}));
        QCOMPARE(world_->stack(), QStringList{QStringLiteral("registrationwithpass")});
        world_->shot(QStringLiteral("registration_mail_errors_light"));
    }

    // Each of the five checked fields holds "Next" back on its own, with its own message alone.
    void eachFieldAloneHoldsNextBack_data() {
        QTest::addColumn<int>("skip");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::newRow("full name") << 0 << "one.miss@pelskora.test" << "Please enter full name.";
        QTest::newRow("date of birth") << 1 << "one.miss@pelskora.test" << "Please select date of birth.";
        QTest::newRow("preparing for") << 2 << "one.miss@pelskora.test" << "Please choose one.";
        QTest::newRow("mobile number") << 4 << "one.miss@pelskora.test" << "Please enter mobile number.";
        QTest::newRow("e-mail empty") << -1 << "" << "Please enter an email address.";
        QTest::newRow("e-mail not an address") << -1 << "one.miss@pelskora" << "Please enter a valid email address.";
    }
    void eachFieldAloneHoldsNextBack() {
        QFETCH(int, skip);
        QFETCH(QString, email);
        QFETCH(QString, message);
        SignUpScreen* f = openLoaded();
        QVERIFY(f);
        fill(f, email, skip);
        f->submit();
        // Six empty strings with one replaced. For the mobile number, skip is 4, so only
        // expected[4] has text; with -1 the text goes to index 5. The "preparing for" row also
        // leaves the sub-exams unticked, yet index 3 must stay empty.
        QStringList expected(6);
        expected[skip >= 0 ? skip : 5] = message;
        QCOMPARE(f->messages(), expected);
        // Waits before looking, so a page change or toast that comes a little late is still
        // caught.
        AuthViewsWorld::settle(300);
        QCOMPARE(world_->stack(), QStringList{QStringLiteral("registrationwithpass")});
        QVERIFY(world_->toasts().isEmpty());  // nothing was sent
    }

    // After a refused submit a message goes as its field is filled by keys.
    void aMessageGoesWhenItsFieldIsFilled() {
        SignUpScreen* f = openLoaded();
        QVERIFY(f);
        QTRY_VERIFY(f->nameField()->lineEdit()->hasFocus());
        QTest::keyClick(f->nameField()->lineEdit(), Qt::Key_Return);
        QVERIFY(f->messages().contains(QStringLiteral("Please enter an email address.")));
        f->emailField()->lineEdit()->setFocus();
        QTest::keyClicks(f->emailField()->lineEdit(), QStringLiteral("kavya@pelskora.test"));
        QVERIFY(!f->messages().contains(QStringLiteral("Please enter an email address.")));
        QTest::keyClicks(f->nameField()->lineEdit(), QStringLiteral("Kavya"));
        QVERIFY(!f->messages().contains(QStringLiteral("Please enter full name.")));
        QVERIFY(f->messages().contains(QStringLiteral("Please enter mobile number.")));
    }

    void prefill_data() {
        QTest::addColumn<QVariant>("prefill");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("banner");
        // The column holds a QVariant, so each value is wrapped by hand: Qt Test requires the
        // streamed type to match the column. Here the +91 and the spaces are dropped, leaving ten
        // digits.
        QTest::newRow("country code and groups") << QVariant(QStringLiteral("+91 98765 43210")) << "9876543210" << "" << true;
        // A leading 91 belongs to the number when there are just ten digits, so nothing may be
        // cut.
        QTest::newRow("ten digits starting 91") << QVariant(QStringLiteral("9123456789")) << "9123456789" << "" << true;
        QTest::newRow("address") << QVariant(QStringLiteral(" new.doc@pelskora.test ")) << "" << "new.doc@pelskora.test" << true;
        QTest::newRow("only spaces") << QVariant(QStringLiteral("   ")) << "" << "" << false;
        // A value that is no string is ignored, without a banner, instead of being turned into the
        // text 42.
        QTest::newRow("not a text") << QVariant(42) << "" << "" << false;
    }
    void prefill() {
        QFETCH(QVariant, prefill);
        QFETCH(QString, mobile);
        QFETCH(QString, email);
        QFETCH(bool, banner);
        // Opened without openLoaded(), since the fields and the banner must be right at once,
        // before any wait for the exams.
        world_->open(QStringLiteral("registrationwithpass"), {{QStringLiteral("prefill"), prefill}});
        QCOMPARE(form()->mobileField()->text(), mobile);
        QCOMPARE(form()->emailField()->text(), email);
        QCOMPARE(form()->prefillBannerShown(), banner);
    }

    // The banner goes 8 seconds after the screen opened; a screen closed before then is harmless.
    void prefillBannerGoesAfterEightSeconds() {
        VirtualClock clock;
        // Set before the page opens, so the banner's time is measured on this clock and no real
        // seconds have to pass.
        Clock::setSource(&clock);
        world_->open(QStringLiteral("registrationwithpass"), {{QStringLiteral("prefill"), QStringLiteral("9876543210")}});
        QVERIFY(form()->prefillBannerShown());
        clock.advance(7999);
        QVERIFY(form()->prefillBannerShown());
        clock.advance(1);
        QVERIFY(!form()->prefillBannerShown());
        // The sign-in page is opened before this form's 8 seconds are up. Running the clock on to
        // 8000 ms must leave sign-in on top.
        world_->open(QStringLiteral("registrationwithpass"), {{QStringLiteral("prefill"), QStringLiteral("9876543210")}});
        world_->open(QStringLiteral("loginwithpass"));
        AuthViewsWorld::settle();
        clock.advance(8000);
        QCOMPARE(world_->top(), QStringLiteral("loginwithpass"));
        // The world goes before the clock is unhooked, because `clock` is a local that ends with
        // this function. cleanup() then resets an empty pointer, which does nothing.
        world_.reset();
        Clock::setSource(nullptr);
    }

    void emailRule_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // An empty message means the address is accepted. The last label may have two letters but
        // not five, and the local part takes dots and hyphens but no plus.
        QTest::newRow("plus in the local part") << "dr+mcq@pelskora.in" << "Please enter a valid email address.";
        QTest::newRow("five-letter last label") << "doc@pelskora.email" << "Please enter a valid email address.";
        QTest::newRow("dots and hyphens, two letters") << "dr.anu-k@mail-box.pelskora.in" << "";
    }
    void emailRule() {
        QFETCH(QString, address);
        QFETCH(QString, message);
        SignUpScreen* f = openLoaded();
        f->emailField()->lineEdit()->setText(address);
        f->submit();
        // The other fields are empty, so this submit is refused in all rows; only the e-mail's
        // slot is compared.
        QCOMPARE(f->messages().value(5), message);
    }

    // Another exam clears the ticks and brings its own sub-exams; a date is shown in words.
    void examAndStatusChoices() {
        SignUpScreen* f = openLoaded();
        f->chooseExam(QStringLiteral("Super Speciality"));
        QCOMPARE(texts(f->subExamBoxes()), (QStringList{"NEET SS", "INI-SS-ET"}));
        f->subExamBoxes().value(1)->click();
        f->subExamBoxes().value(0)->click();
        // Box 1 was ticked before box 0, and the result lists them in ticking order, not in the
        // order shown.
        QCOMPARE(f->tickedSubExams(), (QStringList{"INI-SS-ET", "NEET SS"}));
        f->chooseExam(QStringLiteral("Post Graduation"));
        QCOMPARE(f->tickedSubExams(), QStringList());
        QCOMPARE(texts(f->subExamBoxes()), (QStringList{"NEET PG", "INI-CET"}));

        f->statusBox(0)->click();
        f->statusBox(1)->click();
        QCOMPARE(f->currentStatus(), QStringLiteral("Post-Graduate"));
        QVERIFY(!f->statusBox(0)->isChecked());
        f->statusBox(1)->click();
        QCOMPARE(f->currentStatus(), QString());

        f->setDateOfBirth(QDate(1994, 3, 4));
        QCOMPARE(f->dateField()->text(), QStringLiteral("04 - March - 1994"));
    }

    // Form, code, account: the dashboard then reads the new account; the status stays optional.
    void newAccountByEmailEndToEnd() {
        const QString email = QStringLiteral("kavya.iyer@pelskora.test");
        SignUpScreen* f = openLoaded();
        fill(f, email);
        world_->shot(QStringLiteral("registration_mail_filled_light"));
        QTest::keyClick(f->emailField()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotp"));
        QCOMPARE(world_->stack(), (QStringList{"registrationwithpass", "verifyotp"}));
        auto* code = qobject_cast<VerificationOtpScreen*>(world_->navigator()->topPage());
        code->enterCode(sandbox_->lastCode(email));
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("home")});
        const auto token = SecureTokenStore::instance().cachedSecret(QStringLiteral("token"));
        QVERIFY(token && !token->isEmpty());
        // Asks the sandbox directly with the stored token, so the values compared are the server's
        // and not the form's.
        const Json me = sandbox_->call("GET", QStringLiteral("/user/getUser"), Json::object(), *token);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "fullname")), QStringLiteral("Kavya Iyer"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "email")), email);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "preparing_for")), QStringLiteral("Super Speciality"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "standerd_for")), QStringLiteral("INI-SS-ET"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "date_of_birth")), QStringLiteral("14 - March - 1994"));
        // The token store is one instance for the whole process and outlives world_, so the new
        // session is cleared before other tests run.
        testing_support::awaitTask(SecureTokenStore::instance().clearAll());
    }

    // A refused send (an address with an account) keeps the student on the form with the reason.
    void refusedSendStaysOnTheForm() {
        SignUpScreen* f = openLoaded();
        fill(f, QStringLiteral("demo.student@pelskora.test"));
        f->nextButton()->click();
        // Joined so that part of any toast can match; contains() on the list itself compares whole
        // entries, as the offline test does.
        QTRY_VERIFY(world_->toasts().join(QLatin1Char('|')).contains(QStringLiteral("already registered")));
        QCOMPARE(world_->stack(), QStringList{QStringLiteral("registrationwithpass")});
    }

    void offlineSaysSo() {
        SignUpScreen* f = openLoaded();
        fill(f, QStringLiteral("offline.doc@pelskora.test"));
        // Switched off only after openLoaded() and fill(), which need the exam list.
        world_->connectivity = {QStringLiteral("none")};
        f->nextButton()->click();
        QTRY_VERIFY(world_->toasts().contains(QStringLiteral("You're offline. Check your internet connection and try again.")));
        QCOMPARE(world_->top(), QStringLiteral("registrationwithpass"));
    }

    void darkLook() {
        // Released first, because the assignment alone would build the dark world while the one
        // from init() was still alive.
        world_.reset();
        world_ = std::make_unique<AuthViewsWorld>(true);
        SignUpScreen* f = openLoaded({{QStringLiteral("prefill"), QStringLiteral("dark.doc@pelskora.test")}});
        f->chooseExam(QStringLiteral("Super Speciality"));
        f->submit();
        world_->shot(QStringLiteral("registration_mail_dark"));
    }
};

REGISTER_TEST(SignUpMailFlowTest);
#include "sign_up_mail_flow_test.moc"
