/*
 * Drives the account completion form as a user would, by clicks and keys, and checks its messages,
 * its exam chips and what the sandbox has stored afterwards. One sandbox is started for the whole
 * class and reset before each test or data row, while the world with its navigator is built anew
 * each time. Tests open the form by route name with a name and an e-mail address, fill it through
 * fillValid or field by field, then submit. The card layout test stands apart: it builds the two
 * status cards in a bare widget, without the form.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include "app/helpers/theme_context.h"
#include "app/helpers/app_tokens.h"
#include <QVBoxLayout>
#include <QFontMetrics>
#include <memory>

#include "app/core/app_scope.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/auth/view/google_sign_up_form.h"
#include "app/modules/auth/view/registration_parts.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;

// The account completion form against the sandbox: its rules, the stream's target exams, and
// the registration that signs the student in.
class AccountCompletionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    std::unique_ptr<AuthViewsWorld> world_;

    // The cast gives null when another kind of page is on top, so open() relies on the form being
    // there as soon as world_->open returns.
    GoogleSignUpForm* form() { return qobject_cast<GoogleSignUpForm*>(world_->navigator()->topPage()); }
    GoogleSignUpForm* open(const QString& username, const QString& email) {
        world_->open(QStringLiteral("googlesignupform"), {{QStringLiteral("username"), username}, {QStringLiteral("email"), email}});
        return form();
    }
    // Puts label and selection into one text: a star marks a chosen chip, so "MR CS*" is MR CS
    // selected.
    static QStringList chipLabels(const GoogleSignUpForm* f) {
        QStringList out;
        for (const SelectChip* c : f->examChips()) out << c->label() + (c->selected() ? QStringLiteral("*") : QString());
        return out;
    }
    // Leaves the name and the status to the caller; the mobile number may be a wrong one on
    // purpose.
    static void fillValid(GoogleSignUpForm* f, const QString& mobile) {
        f->setDateOfBirth(QDate(1992, 11, 2));
        f->chooseStream(QStringLiteral("Surgical"));
        // Index 2 needs a stream with three chips: Surgical gives NEET SS, INI SS and MR CS, so
        // this picks MR CS. Medical has two, where value(2) would be null. The stream has to come
        // first, as a new form has no chips.
        f->examChips().value(2)->click();
        f->mobileField()->lineEdit()->setText(mobile);
    }

private slots:
    // The background cards side by side keep their texts whole at every text size: a subtitle
    // too long for its line wraps, and the card grows to hold every line.
    void theBackgroundCardsKeepTheirTextsWhole_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::newRow("100 %, 1280") << 1.0 << 640;
        QTest::newRow("175 %, 1280") << 1.75 << 640;
        QTest::newRow("175 %, 820") << 1.75 << 420;
    }
    void theBackgroundCardsKeepTheirTextsWhole() {
        QFETCH(double, scale);
        QFETCH(int, width);
        QWidget column;
        theme_context::setTextScale(&column, scale);
        StatusCard* resident = nullptr;
        StatusCard* graduate = nullptr;
        auto* outer = new QVBoxLayout(&column);
        outer->addLayout(registration_parts::statusCardRow(&column, [](const QString&) {}, &resident, &graduate));
        outer->addStretch(1);
        column.resize(width, 400);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        // Both fonts are asked for with the column as context, the widget that carries the text
        // scale, so the measured heights belong to the scale of the row.
        const QFontMetrics title(AppTokens::base(&column, 700, 15).font);
        const QFontMetrics sub(AppTokens::caption(&column).font);
        for (StatusCard* card : {resident, graduate}) {
            // Of the card's width 114 px do not go to its texts, 69 before them and 45 after: a
            // 300 px card leaves 186 px for a line.
            const int room = card->width() - (1 + 14 + 40 + 14) - (44 + 1);
            const int titleH = title.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, card->title()).height();
            const int subH = sub.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, card->accessibleDescription()).height();
            // Besides the texts the card needs 12 px above, 2 between and 12 below: a title of 20
            // and a subtitle of 40 ask for 86.
            QVERIFY2(card->height() >= 12 + titleH + 2 + subH + 12,
                     qPrintable(QStringLiteral("%1: %2 tall for %3 + %4").arg(card->title()).arg(card->height()).arg(titleH).arg(subH)));
        }
    }

    void initTestCase() {
        // When a check fails in this function, Qt Test does not run the test functions.
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
    }
    // The dot frees the sandbox; the arrow in init() calls SandboxRoot's own reset() and keeps the
    // object.
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        sandbox_->reset();
        world_ = std::make_unique<AuthViewsWorld>();
    }
    void cleanup() { world_.reset(); }

    void rules_data() {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QStringList>("messages");
        // The five places follow the form's order, with an empty text for a field that passes. A
        // name of blanks counts as missing, and nine digits get another message than no digits.
        QTest::newRow("name of spaces, nine digits")
            << "   " << "987654321" << true << QStringList{"Please enter full name.", "", "", "", "Enter 10-digit mobile number."};
        QTest::newRow("no status, all else valid") << "Rohan" << "9876543210" << false << QStringList{"", "", "", "Please pick your current status.", ""};
        QTest::newRow("empty mobile") << " Rohan " << "" << true << QStringList{"", "", "", "", "Please enter mobile number."};
    }
    // A failing check keeps the form and registers nothing.
    void rules() {
        QFETCH(QString, username);
        QFETCH(QString, mobile);
        QFETCH(bool, status);
        QFETCH(QStringList, messages);
        GoogleSignUpForm* f = open(username, QStringLiteral("rohan.g@pelskora.test"));
        QCOMPARE(f->nameField()->text(), username);  // seeded unchanged
        fillValid(f, mobile);
        if (status) f->statusCard(0)->click();
        f->submitButton()->click();
        QCOMPARE(f->messages(), messages);
        QCOMPARE(f->registrations(), 0);
        QCOMPARE(world_->top(), QStringLiteral("googlesignupform"));
    }

    void emptyFormShowsEveryMessage() {
        GoogleSignUpForm* f = open(QString(), QStringLiteral("someone.with.a.long.address@pelskora.test"));
        // The focus arrives once events have run, so it is awaited. Return in the name field then
        // submits like the button.
        QTRY_VERIFY(f->nameField()->lineEdit()->hasFocus());
        QTest::keyClick(f->nameField()->lineEdit(), Qt::Key_Return);
        QCOMPARE(f->messages(), (QStringList{"Please enter full name.", "Please select date of birth.", "Please choose one.",
                                            "Please pick your current status.", "Please enter mobile number."}));
        world_->shot(QStringLiteral("account_completion_errors_light"));
    }

    // After a refused submit a message follows its field as it is typed in.
    void aMessageFollowsItsField() {
        GoogleSignUpForm* f = open(QString(), QStringLiteral("rohan.g@pelskora.test"));
        QTRY_VERIFY(f->nameField()->lineEdit()->hasFocus());
        QTest::keyClick(f->nameField()->lineEdit(), Qt::Key_Return);
        QVERIFY(f->messages().contains(QStringLiteral("Please enter mobile number.")));
        QTest::keyClicks(f->nameField()->lineEdit(), QStringLiteral("Rohan"));
        QVERIFY(!f->messages().contains(QStringLiteral("Please enter full name.")));
        f->mobileField()->lineEdit()->setFocus();
        QTest::keyClicks(f->mobileField()->lineEdit(), QStringLiteral("98765"));
        // With five digits the number is no longer missing but too short, so the text changes; the
        // five digits after that clear it without another submit.
        QVERIFY(f->messages().contains(QStringLiteral("Enter 10-digit mobile number.")));
        QTest::keyClicks(f->mobileField()->lineEdit(), QStringLiteral("43210"));
        QVERIFY(!f->messages().contains(QStringLiteral("Enter 10-digit mobile number.")));
    }

    void streamDecidesTheExams() {
        GoogleSignUpForm* f = open(QStringLiteral("Rohan"), QStringLiteral("rohan.g@pelskora.test"));
        QVERIFY(f->examChips().isEmpty());
        f->chooseStream(QStringLiteral("Surgical"));
        f->examChips().value(2)->click();
        f->examChips().value(0)->click();
        QCOMPARE(chipLabels(f), (QStringList{"NEET SS*", "INI SS", "MR CS*"}));
        // The chips were clicked in the order 2, 0, and the list reads MR CS, NEET SS, not the
        // left-to-right order of the chips.
        QCOMPARE(f->targetExams(), (QStringList{"MR CS", "NEET SS"}));
        f->examChips().value(2)->click();
        QCOMPARE(f->targetExams(), QStringList{QStringLiteral("NEET SS")});
        // Another stream brings new chips and drops the choice, even for NEET SS, which both
        // streams offer.
        f->chooseStream(QStringLiteral("Medical"));
        QCOMPARE(chipLabels(f), (QStringList{"NEET SS", "INI SS"}));
        QCOMPARE(f->targetExams(), QStringList());
    }

    // Submit registers the account (the mobile number as its user name) and signs in.
    void registersAndSignsIn() {
        GoogleSignUpForm* f = open(QStringLiteral("Rohan Gupta"), QStringLiteral("rohan.g@pelskora.test"));
        fillValid(f, QStringLiteral("9000000991"));
        f->statusCard(1)->click();
        world_->shot(QStringLiteral("account_completion_light"));
        // While the store works, Submit does nothing, by click or by Return.
        SignupStore* store = AppScope::find<SignupStore>(f);
        QVERIFY(store);
        int pressedWhileLoading = 0, registrations = 0;
        connect(store, &SignupStore::isLoadingChanged, f, [&](bool loading) {
            // The first start of loading takes the counter from 0 to 1 and goes on to the presses.
            // A second start would raise it to 2 and fail the comparison below; the end of loading
            // is not counted.
            if (!loading || pressedWhileLoading++ > 0) return;
            f->submitButton()->click();
            QTest::keyClick(f->mobileField()->lineEdit(), Qt::Key_Return);
            // Read here, while the form is sure to exist; by the time home is the whole stack the
            // page has left the navigator. The value 1 is the submit that started the loading,
            // with nothing added by the two presses.
            registrations = f->registrations();
        });
        QTest::keyClick(f->mobileField()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("home")});
        QCOMPARE(pressedWhileLoading, 1);
        QCOMPARE(registrations, 1);
        const auto token = SecureTokenStore::instance().cachedSecret(QStringLiteral("token"));
        QVERIFY(token && !token->isEmpty());
        // Asks the sandbox with the new token, which shows that the token is accepted and what was
        // really stored, not just what the form held.
        const Json me = sandbox_->call("GET", QStringLiteral("/user/getUser"), Json::object(), *token);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "fullname")), QStringLiteral("Rohan Gupta"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "email")), QStringLiteral("rohan.g@pelskora.test"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "phone")), QStringLiteral("9000000991"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "preparing_for")), QStringLiteral("Surgical"));
        // The exam that fillValid picked, the third chip of the Surgical stream.
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "standerd_for")), QStringLiteral("MR CS"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "current_data")), QStringLiteral("Post-Graduate"));
        // The token store is one shared instance that outlives this test, so the sign-in is
        // cleared by hand.
        testing_support::awaitTask(SecureTokenStore::instance().clearAll());
    }

    // A number that already has an account, or no connection: the registration fails, the
    // form stays and says so with its one message.
    void failedRegistration_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<bool>("offline");
        QTest::newRow("number already registered") << "9876500001" << false;
        QTest::newRow("offline") << "9000000992" << true;
    }
    void failedRegistration() {
        QFETCH(QString, mobile);
        QFETCH(bool, offline);
        GoogleSignUpForm* f = open(QStringLiteral("Rohan"), QStringLiteral("rohan.other@pelskora.test"));
        fillValid(f, mobile);
        f->statusCard(0)->click();
        // Cut after the form is open and filled, so it is the registration that meets the missing
        // connection.
        if (offline) world_->connectivity = {QStringLiteral("none")};
        f->submit();
        // The whole list is compared, so a second message would fail the test as well.
        QTRY_COMPARE(world_->toasts(), QStringList{QStringLiteral("User Registration Failed!")});
        QCOMPARE(world_->top(), QStringLiteral("googlesignupform"));
    }

    void darkLook() {
        // The world from init() is freed first; assigning the new one directly would build it
        // while the old one still stands.
        world_.reset();
        world_ = std::make_unique<AuthViewsWorld>(true);
        GoogleSignUpForm* f = open(QStringLiteral("Rohan Gupta"), QStringLiteral("rohan.g@pelskora.test"));
        f->chooseStream(QStringLiteral("Surgical"));
        f->examChips().value(0)->click();
        f->statusCard(0)->click();
        // The status cards are a pair of radio choices: a ring on each, filled on the chosen one.
        for (int i : {0, 1}) QCOMPARE(f->statusCard(i)->marker(), StatusCard::Marker::radio);
        QVERIFY(f->statusCard(0)->selected() && !f->statusCard(1)->selected());
        world_->shot(QStringLiteral("account_completion_dark"));
    }
};

REGISTER_TEST(AccountCompletionTest);
#include "account_completion_test.moc"
