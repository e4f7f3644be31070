#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/models/json_kit.h"
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/view/login_with_phone_screen.h"
#include "app/modules/auth/view/not_registered_card.h"
#include "app/modules/auth/view/sign_in_form.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;

// The e-mail sign-in on its own page ("loginwithpass"): the address rule, an address the
// server does not know, and the support footer that goes when there is no contact to give.
class EmailSignInTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    std::unique_ptr<AuthViewsWorld> world_;

    SignInForm* form() {
        auto* screen = qobject_cast<LoginScreen*>(world_->navigator()->topPage());
        return screen ? screen->form() : nullptr;
    }
    void typeAndSubmit(const QString& text) {
        QLineEdit* edit = form()->field()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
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

    // The last label takes 2 to 4 letters, digits, underscores or hyphens; before the at sign
    // only those and dots.
    void addressRule_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("Please enter a valid email address.");
        QTest::newRow("empty") << "" << "Please enter an email address.";
        QTest::newRow("two-letter last label") << "dr.anu-k@mail-box.in" << "";
        QTest::newRow("four, with a digit, underscore and hyphen") << "doc_1@pelskora.a_9-" << "";
        QTest::newRow("one-character last label") << "doc@pelskora.c" << invalid;
        QTest::newRow("five-character last label") << "doc@pelskora.email" << invalid;
        QTest::newRow("plus before the at sign") << "dr+mcq@pelskora.in" << invalid;
        QTest::newRow("another sign before the at sign") << "dr!mcq@pelskora.in" << invalid;
    }
    void addressRule() {
        QFETCH(QString, address);
        QFETCH(QString, error);
        world_->open(QStringLiteral("loginwithpass"));
        typeAndSubmit(address);
        QCOMPARE(form()->fieldError(), error);
        if (!error.isEmpty()) {
            AuthViewsWorld::settle();
            QVERIFY(!form()->notRegisteredCard());
            QCOMPARE(world_->stack(), QStringList{QStringLiteral("loginwithpass")});
        }
    }

    // The card names the address in place of Continue; one typed character brings Continue
    // back; "Create Account" opens the registration with the address as its prefill.
    void unknownAddressOffersRegistration() {
        const QString address = QStringLiteral("new.doctor@pelskora.test");
        world_->open(QStringLiteral("loginwithpass"));
        typeAndSubmit(address);
        QTRY_VERIFY(form()->notRegisteredCard());
        QVERIFY(!form()->continueButton()->isVisible());
        bool named = false;
        for (const KitText* t : form()->notRegisteredCard()->findChildren<KitText*>()) named = named || t->text().contains(address);
        QVERIFY2(named, "the card does not name the address");
        world_->shot(QStringLiteral("login_email_not_registered_light"));

        QTest::keyClicks(form()->field()->lineEdit(), QStringLiteral("x"));
        QVERIFY(!form()->notRegisteredCard());
        QVERIFY(form()->continueButton()->isVisible());

        QTest::keyClick(form()->field()->lineEdit(), Qt::Key_Backspace);
        QTest::keyClick(form()->field()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(form()->notRegisteredCard());
        form()->notRegisteredCard()->createButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("registration"));
        QCOMPARE(world_->navigator()->topRoute()->settings()->arguments.toMap().value("prefill").toString(), address);
    }

    // The footer gives the support contacts from the settings; settings that cannot be read
    // give no contact, and then no footer at all (not a lone "Need help signing in?").
    void supportFooter_data() {
        QTest::addColumn<bool>("served");
        QTest::newRow("settings served") << true;
        QTest::newRow("settings refused") << false;
    }
    void supportFooter() {
        QFETCH(bool, served);
        if (!served)
            sandbox_->call("POST", QStringLiteral("/__sandbox/faults"),
                           Json{{"path_prefix", "/api/Setting/getSetting"}, {"mode", "503"}, {"count", 100000}});
        QSignalSpy loading(world_->store(), &LoginStore::isLoadingSettingsChanged);
        world_->open(QStringLiteral("loginwithpass"));
        // Loading, then done.
        QTRY_VERIFY_WITH_TIMEOUT(loading.count() >= 2 && !world_->store()->isLoadingSettings(), 20000);
        AuthViewsWorld::settle();
        QCOMPARE(form()->supportShown(), served);
        if (served) {
            const GetSettingsDataModel& settings = *world_->store()->settingsData();
            QCOMPARE(form()->supportText(), *settings.email + QLatin1Char('\n') + QStringLiteral("+91 ") + *settings.phone);
        }
        // Continue: 16 round at its corners, its ring 22 across while it waits.
        QCOMPARE(form()->continueButton()->cornerRadius(), 16.0);
        QCOMPARE(form()->continueButton()->spinnerSide(), 22.0);
    }
};

REGISTER_TEST(EmailSignInTest);
#include "email_sign_in_test.moc"
