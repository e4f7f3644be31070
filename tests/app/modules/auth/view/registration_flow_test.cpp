#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QScrollBar>
#include <QLoggingCategory>
#include <QTest>
#include <QVariantAnimation>

#include "app/widgets/bottom_toast.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/preparing_for_screen.h"
#include "app/modules/auth/view/registration_parts.h"
#include "app/modules/auth/view/sign_up_with_phone_screen.h"
#include "app/modules/auth/view/verification_otp_screen.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;

// Registration against the sandbox: the form's rules, the group and exam picker, and the code
// that creates the account the dashboard then reads.
class RegistrationFlowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    std::unique_ptr<AuthViewsWorld> world_;

    template <typename T>
    T* top() {
        return qobject_cast<T*>(world_->navigator()->topPage());
    }
    // The record the forms collect for `mobile`, with the sandbox holding a code sent to it.
    RegistrationData codeSentTo(const QString& mobile, QString* code) {
        RegistrationData data;
        data.fullName = QStringLiteral("Ananya Menon");
        data.phone = mobile;
        data.email = QStringLiteral("code.") + mobile + QStringLiteral("@pelskora.test");
        sandbox_->call("POST", QStringLiteral("/sendRegisterWhatsappOtp"), Json{{"phone", mobile.toStdString()}, {"email", data.email.toStdString()}});
        *code = sandbox_->lastCode(mobile);
        return data;
    }
    static QVariantMap codeArguments(const RegistrationData& data, bool profileUpdate) {
        return {{QStringLiteral("email"), data.phone}, {QStringLiteral("email2"), data.email},
                {QStringLiteral("registrationObj"), QVariant::fromValue(data)}, {QStringLiteral("isProfileUpdate"), profileUpdate}};
    }
    bool registered(const QString& mobile) {
        const Json answer = sandbox_->call("POST", QStringLiteral("/user/checkRegistration"), Json{{"phone", mobile.toStdString()}});
        return json_kit::valueAt(answer, "registered") == Json(true);
    }
    void fill(SignUpWithPhoneScreen* form, const QString& mobile, const QString& email) {
        QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("Ananya Menon"));
        form->setDateOfBirth(QDate(1994, 3, 14));
        form->stateBox()->setCurrentText(QStringLiteral("Kerala"));
        form->statusCard(0)->click();
        form->mobileField()->lineEdit()->setText(mobile);
        form->emailField()->lineEdit()->setText(email);
        form->agreement()->setChecked(true);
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

    // The exam groups load as the page opens; Continue shows the ring while the store works and
    // its label once the load is done.
    void continueShowsTheRingWhileTheStoreLoads() {
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        QVERIFY(form);
        SignupStore* store = AppScope::find<SignupStore>(form);
        QVERIFY(store);
        QTRY_VERIFY_WITH_TIMEOUT(!store->isLoading(), 20000);
        QVERIFY(!form->continueButton()->loading());
        QList<bool> ringWhileLoading;
        connect(store, &SignupStore::isLoadingChanged, form, [&](bool loading) {
            if (loading) ringWhileLoading << form->continueButton()->loading();
        });
        QVERIFY(testing_support::awaitTask(store->onGetPreparingExams(), 20000));
        QCOMPARE(ringWhileLoading, QList<bool>{true});
        QVERIFY(!form->continueButton()->loading());
    }

    void emptyFormShowsEveryMessage() {
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        QVERIFY(form);
        form->continueButton()->click();
        QCOMPARE(form->messages(), (QStringList{"Please enter full name.", "Please select date of birth.", "Please choose one.",
                                                "Please select at least one option.", "Please enter mobile number.",
                                                "Please enter an email address.", "Please select user agreement."}));
        QCOMPARE(world_->top(), QStringLiteral("registration"));
        world_->shot(QStringLiteral("registration_errors_light"));
    }

    // After a refused Continue, each message goes as soon as its field is filled, by keys, the
    // others staying until theirs are.
    void aMessageGoesWhenItsFieldIsFilled_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("name") << "name" << "Please enter full name.";
        QTest::newRow("mobile") << "mobile" << "Please enter mobile number.";
        QTest::newRow("email") << "email" << "Please enter an email address.";
        QTest::newRow("state") << "state" << "Please choose one.";
        QTest::newRow("agreement") << "agreement" << "Please select user agreement.";
    }
    void aMessageGoesWhenItsFieldIsFilled() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        QVERIFY(form);
        form->continueButton()->click();
        QVERIFY(form->messages().contains(message));
        const auto shownCount = [form] {
            const QStringList all = form->messages();
            return int(std::count_if(all.cbegin(), all.cend(), [](const QString& m) { return !m.isEmpty(); }));
        };
        const int shown = shownCount();
        QWidget* target = field == QLatin1String("name")     ? form->nameField()->lineEdit()
                          : field == QLatin1String("mobile") ? form->mobileField()->lineEdit()
                          : field == QLatin1String("email")  ? form->emailField()->lineEdit()
                          : field == QLatin1String("state")  ? static_cast<QWidget*>(form->stateBox())
                                                             : static_cast<QWidget*>(form->agreement());
        target->setFocus(Qt::TabFocusReason);
        if (field == QLatin1String("email")) QTest::keyClicks(target, QStringLiteral("a.b@pelskora.test"));
        else if (field == QLatin1String("mobile")) QTest::keyClicks(target, QStringLiteral("9123400001"));
        else if (field == QLatin1String("name")) QTest::keyClicks(target, QStringLiteral("Kavya Iyer"));
        else if (field == QLatin1String("state")) form->stateBox()->setCurrentIndex(0);  // as the list's choice sets it
        else QTest::keyClick(target, Qt::Key_Space);
        QVERIFY2(!form->messages().contains(message), qPrintable(form->messages().join(u'|')));
        QCOMPARE(shownCount(), shown - 1);
    }

    // The agreement alone holds the form back once the fields pass; Continue looks lighter until it
    // is ticked, yet a press shows the message; each press logs the agreement flag.
    void agreementHoldsTheFormBack() {
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.auth.debug=true"));
        storage_services_testing::LogCapture log(QStringLiteral("isCheck:"));
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        fill(form, QStringLiteral("9123400001"), QStringLiteral("a.b@pelskora.test"));
        form->agreement()->setChecked(false);
        QCOMPARE(form->continueButton()->kind(), sheet_parts::CtaButton::Kind::accent);
        QVERIFY(form->continueButton()->faded());  // the accent at 40 %
        QVERIFY(form->continueButton()->active());
        form->continueButton()->click();
        QCOMPARE(form->messages().last(), QStringLiteral("Please select user agreement."));
        QCOMPARE(world_->top(), QStringLiteral("registration"));
        form->agreement()->setChecked(true);
        QVERIFY(!form->continueButton()->faded());
        form->continueButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("preparingForScreen"));
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("isCheck: false"), QStringLiteral("isCheck: true")}));
    }

    // The agreement reads as one sentence, "I'm 18+ and I agree to the Terms and Privacy
    // Policy.", its pieces in that order along one line with word-sized gaps between them.
    void agreementReadsAsOneSentence() {
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        QWidget* box = form->agreement();
        QWidget* content = box->parentWidget();
        QList<QWidget*> pieces{box};
        QStringList words{form->agreement()->label()};
        for (auto* link : content->findChildren<sheet_parts::CtaButton*>())
            if (link->accessibleName() == QLatin1String("Terms") || link->accessibleName() == QLatin1String("Privacy Policy")) pieces << link;
        for (auto* t : content->findChildren<KitText*>(QStringLiteral("agreementWords"))) pieces << t;
        QCOMPARE(pieces.size(), 5);
        QTRY_VERIFY(box->width() > 0 && pieces.last()->width() > 0);
        // Where each piece sits along the line (the full stop lies inside the link's margin).
        const auto left = [content](QWidget* w) { return w->mapTo(content, QPoint(0, 0)).x(); };
        const auto middle = [content](QWidget* w) { return w->mapTo(content, QPoint(0, w->height() / 2)).y(); };
        std::sort(pieces.begin(), pieces.end(), [&](QWidget* a, QWidget* b) { return left(a) < left(b); });
        QStringList shown;
        for (QWidget* piece : pieces) {
            if (auto* link = qobject_cast<sheet_parts::CtaButton*>(piece)) shown << link->accessibleName();
            else if (auto* t = qobject_cast<KitText*>(piece)) shown << t->text();
            else shown << form->agreement()->label();
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("I'm 18+ and I agree to the"), QStringLiteral("Terms"), QStringLiteral("and"),
                                     QStringLiteral("Privacy Policy"), QStringLiteral(".")}));
        for (int i = 1; i < pieces.size(); ++i) {
            const int gap = left(pieces[i]) - (left(pieces[i - 1]) + pieces[i - 1]->width());
            QVERIFY(std::abs(middle(pieces[i]) - middle(box)) <= 2);
            if (shown[i] != QLatin1String(".")) {
                QVERIFY2(gap >= 0 && gap <= 18, qPrintable(shown[i] + QStringLiteral(" at a gap of ") + QString::number(gap)));
                continue;
            }
            // The full stop follows "Policy" with no word's gap: it starts where the link's label
            // ends, inside the link's margin.
            auto* link = qobject_cast<sheet_parts::CtaButton*>(pieces[i - 1]);
            const int labelEnd = left(link) + (link->width() + QFontMetrics(sheet_parts::weighted(AppTokens::body(link), 700).font).horizontalAdvance(link->label())) / 2;
            QVERIFY2(std::abs(left(pieces[i]) - labelEnd) <= 2, qPrintable(QStringLiteral(". at ") + QString::number(left(pieces[i]) - labelEnd)));
        }
    }

    // The mobile field carries its "+91" before the number and takes at most 10 characters, any
    // characters: only emptiness is refused.
    void mobileField() {
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        auto* prefix = form->mobileField()->findChild<KitText*>(QStringLiteral("FieldPrefix"));
        QVERIFY(prefix);
        QCOMPARE(prefix->text(), QStringLiteral("+91"));
        form->mobileField()->lineEdit()->setFocus();
        QTest::keyClicks(form->mobileField()->lineEdit(), QStringLiteral("98ab5-43210xyz"));
        QCOMPARE(form->mobileField()->text(), QStringLiteral("98ab5-4321"));
        form->continueButton()->click();
        QVERIFY(!form->messages().contains(QStringLiteral("Please enter mobile number.")));
    }

    // At most 900 wide: the app icon over a centred heading; wider: the brand panel beside it.
    // The State list opens under its box as a list of at most its visible rows that scrolls
    // through the rest, inside a laptop's window, instead of a menu of every state that runs
    // hundreds of pixels below the window.
    void stateListScrollsInsideTheWindow() {
        world_->window()->resize(1280, 720);
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        QVERIFY(form);
        QComboBox* state = form->stateBox();
        QVERIFY(state->count() > state->maxVisibleItems());
        state->setFocus(Qt::TabFocusReason);
        QTest::keyClick(state, Qt::Key_Space);  // opens the list, as a student's key does
        QWidget* list = state->view()->window();
        QTRY_VERIFY(list->isVisible());
        const int row = state->view()->sizeHintForRow(0);
        QVERIFY2(list->height() <= state->maxVisibleItems() * row + 16, qPrintable(QStringLiteral("%1 high").arg(list->height())));
        QVERIFY2(list->height() < world_->window()->height(), qPrintable(QStringLiteral("%1 high").arg(list->height())));
        QVERIFY(state->view()->verticalScrollBar()->maximum() > 0);
        QTest::keyClick(state->view(), Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }

    void layoutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("900 is narrow") << 900 << false;
        QTest::newRow("901 is wide") << 901 << true;
    }
    void layoutByWidth() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        world_->window()->resize(width, 720);
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        QTRY_COMPARE(form->width(), width);
        QCOMPARE(form->appIconShown(), !wide);
        QCOMPARE(form->headerCentred(), !wide);
        world_->shot(QStringLiteral("registration_width_%1_light").arg(width));
    }

    void prefill_data() {
        QTest::addColumn<QString>("prefill");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("banner");
        QTest::newRow("country code and groups") << "+91 98765 43210" << "9876543210" << "" << true;
        QTest::newRow("ten digits starting 91") << "9123456789" << "9123456789" << "" << true;
        QTest::newRow("address") << "  new.doc@pelskora.test " << "" << "new.doc@pelskora.test" << true;
        QTest::newRow("only spaces") << "   " << "" << "" << false;
    }
    void prefill() {
        QFETCH(QString, prefill);
        QFETCH(QString, mobile);
        QFETCH(QString, email);
        QFETCH(bool, banner);
        world_->open(QStringLiteral("registration"), {{QStringLiteral("prefill"), prefill}});
        auto* form = top<SignUpWithPhoneScreen>();
        QCOMPARE(form->mobileField()->text(), mobile);
        QCOMPARE(form->emailField()->text(), email);
        QCOMPARE(form->prefillBannerShown(), banner);
    }

    // The whole road: form, group and exam, code; the dashboard then reads the new account.
    void newAccountEndToEnd() {
        const QString mobile = QStringLiteral("9000000123");
        world_->open(QStringLiteral("registration"), {{QStringLiteral("prefill"), mobile}});
        auto* form = top<SignUpWithPhoneScreen>();
        fill(form, mobile, QStringLiteral("ananya.menon@pelskora.test"));
        world_->shot(QStringLiteral("registration_filled_light"));
        form->continueButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("preparingForScreen"));
        auto* picker = top<PreparingForScreen>();
        QTRY_VERIFY(picker->groupNames().contains(QStringLiteral("Super Speciality")));
        QVERIFY(!picker->continueButton()->active());
        picker->chooseGroup(QStringLiteral("Super Speciality"));
        QTRY_COMPARE(picker->examNames(), (QStringList{testing_support::SandboxProcess::examSession(QStringLiteral("NEET SS")), testing_support::SandboxProcess::examSession(QStringLiteral("INI-SS-ET"))}));
        picker->chooseExam(0);
        QVERIFY(picker->continueButton()->active());
        // The headings read as one line each, the "?" set tight after "exam" as in running text:
        // as wide as the sentence in the heading's font, no wider.
        QStringList headings;
        for (QWidget* h : picker->findChildren<QWidget*>(QStringLiteral("accentHeading"))) {
            headings << h->accessibleName();
            const QFontMetricsF fm(AppTokens::titleLg(h).font);
            QVERIFY2(h->sizeHint().width() <= int(std::ceil(fm.horizontalAdvance(h->accessibleName()))) + 1, qPrintable(h->accessibleName()));
        }
        QCOMPARE(headings, (QStringList{QStringLiteral("Select your group"), QStringLiteral("Which exam?")}));
        world_->shot(QStringLiteral("preparing_for_light"));
        picker->continueButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotp"));
        QCOMPARE(world_->stack(), (QStringList{"registration", "verifyotp"}));  // the picker gave its place
        auto* code = top<VerificationOtpScreen>();
        world_->shot(QStringLiteral("verify_registration_light"));
        code->enterCode(sandbox_->lastCode(mobile));
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("home")});
        const auto token = SecureTokenStore::instance().cachedSecret(QStringLiteral("token"));
        QVERIFY(token && !token->isEmpty());
        const HttpReply me = testing_support::awaitTask(resilient_http_shim::get(QUrl(ServiceRoots::apiRoot() + QStringLiteral("/user/getUser")),
                                                                                 {{"Authorization", token->toUtf8()}}));
        const Json profile = json_kit::parse(me.body);
        QCOMPARE(json_kit::textForm(profile["fullname"]), QStringLiteral("Ananya Menon"));
        QCOMPARE(json_kit::textForm(profile["standerd_for"]), testing_support::SandboxProcess::examSession(QStringLiteral("NEET SS")));
        QCOMPARE(json_kit::textForm(profile["preparing_id"]), QStringLiteral("prep-ss"));
    }

    // The picker by keys: Tab goes down the page as it reads (Back, each group, each exam of the
    // group chosen with Space, then "Continue"), and Shift+Tab comes back the same way.
    void pickerTabsInReadingOrder() {
        world_->open(QStringLiteral("registration"));
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        fill(top<SignUpWithPhoneScreen>(), QStringLiteral("9000000125"), QStringLiteral("third.doc@pelskora.test"));
        top<SignUpWithPhoneScreen>()->continueButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("preparingForScreen"));
        auto* picker = top<PreparingForScreen>();
        QTRY_VERIFY(picker->groupNames().size() > 1);
        const QStringList groups = picker->groupNames();
        QTest::qWait(200);  // the rows show with the next turn of the event loop
        const auto tabs = [&](int count, bool forward) {
            QStringList stops;
            for (int i = 0; i < count; ++i) {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : picker, Qt::Key_Tab,
                                forward ? Qt::NoModifier : Qt::ShiftModifier);
                stops << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() : QStringLiteral("(none)"));
            }
            return stops;
        };
        QWidget* back = nullptr;
        for (QWidget* w : picker->findChildren<QWidget*>())
            if (w->accessibleName() == QLatin1String("Back")) back = w;
        QVERIFY(back);
        back->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), back);
        QCOMPARE(tabs(int(groups.size()), true), groups);
        // Space on the first group shows its exams, which come next in the order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget()->accessibleName(), groups.first());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(!picker->examNames().isEmpty());
        const QStringList exams = picker->examNames();
        // Tab follows the rows' places on the page, so the walk waits until the new exam rows are
        // laid out below the groups (a loaded machine lays them out a few turns later).
        const auto named = [&](const QString& name) -> QWidget* {
            for (QWidget* w : picker->findChildren<QWidget*>())
                if (w->accessibleName() == name && w->isVisible()) return w;
            return nullptr;
        };
        QTRY_VERIFY(named(exams.first()) && named(groups.last()) &&
                    named(exams.first())->mapTo(picker, QPoint()).y() > named(groups.last())->mapTo(picker, QPoint()).y());
        QCOMPARE(tabs(int(groups.size() - 1 + exams.size()), true), QStringList(groups.mid(1)) + exams);
        // Space on the last exam chooses it, and "Continue", which it wakes, is the next stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(picker->continueButton()->active());
        QCOMPARE(tabs(1, true), QStringList{QStringLiteral("Continue")});
        QCOMPARE(tabs(int(exams.size()), false), QStringList(QList<QString>(exams.rbegin(), exams.rend())));
    }

    // Choosing another group lets go of the exam chosen in the first at once: "Continue" is off
    // until an exam of the new group is chosen, and the record sent on holds the new choices.
    void anotherGroupClearsTheChosenExam() {
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        fill(form, QStringLiteral("9000000456"), QStringLiteral("ravi.iyer@pelskora.test"));
        form->continueButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("preparingForScreen"));
        auto* picker = top<PreparingForScreen>();
        QTRY_VERIFY(picker->groupNames().size() >= 2);
        const QStringList groups = picker->groupNames();
        picker->chooseGroup(groups.at(0));
        QTRY_VERIFY(!picker->examNames().isEmpty());
        picker->chooseExam(0);
        QVERIFY(picker->continueButton()->active());
        picker->chooseGroup(groups.at(1));
        QVERIFY(!picker->continueButton()->active());
        picker->continueButton()->click();
        AuthViewsWorld::settle(200);
        QCOMPARE(world_->top(), QStringLiteral("preparingForScreen"));  // nothing sent without an exam
        QTRY_VERIFY(!picker->examNames().isEmpty());
        picker->chooseExam(0);
        QVERIFY(picker->continueButton()->active());
    }

    // A number that already has an account is refused on the picker, which stays.
    void takenNumberStaysOnThePicker() {
        world_->open(QStringLiteral("registration"));
        auto* form = top<SignUpWithPhoneScreen>();
        fill(form, QStringLiteral("9876500100"), QStringLiteral("someone@pelskora.test"));
        form->continueButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("preparingForScreen"));
        auto* picker = top<PreparingForScreen>();
        QTRY_VERIFY(!picker->groupNames().isEmpty());
        picker->chooseGroup(picker->groupNames().first());
        QTRY_VERIFY(!picker->examNames().isEmpty());
        picker->chooseExam(0);
        picker->continueButton()->click();
        QTRY_VERIFY(world_->toasts().join(QLatin1Char('|')).contains(QStringLiteral("already registered")));
        QCOMPARE(world_->top(), QStringLiteral("preparingForScreen"));
    }

    void wrongRegistrationCodeCounts() {
        const QString mobile = QStringLiteral("9000000124");
        world_->open(QStringLiteral("registration"));
        fill(top<SignUpWithPhoneScreen>(), mobile, QStringLiteral("second.doc@pelskora.test"));
        top<SignUpWithPhoneScreen>()->continueButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("preparingForScreen"));
        auto* picker = top<PreparingForScreen>();
        QTRY_VERIFY(!picker->groupNames().isEmpty());
        picker->chooseGroup(picker->groupNames().first());
        QTRY_VERIFY(!picker->examNames().isEmpty());
        picker->chooseExam(0);
        picker->continueButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotp"));
        auto* code = top<VerificationOtpScreen>();
        const QString sent = sandbox_->lastCode(mobile);
        code->enterCode(sent == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000"));
        QTRY_COMPARE(code->attemptsText(), QStringLiteral("4 attempts remaining"));
        QTRY_VERIFY(world_->toasts().contains(QStringLiteral("Invalid OTP")));
        QCOMPARE(world_->top(), QStringLiteral("verifyotp"));
        // The refusal stands over the code screen, beside the counter under the entry.
        BottomToastOverlayContainer* refusal = BottomToast::visibleToasts(world_->window()).last();
        refusal->animation()->setCurrentTime(BottomToastOverlayContainer::kSlideMs);
        QVERIFY(world_->window()->rect().contains(refusal->boxRect().toRect()));
        QVERIFY(world_->shot(QStringLiteral("registration_wrong_code")));
    }

    void maskingOfTheRegistrationNumber() {
        QCOMPARE(auth_format::maskRegistrationPhone(QStringLiteral("9876543210")), QStringLiteral("+91 •••••• 3210"));
        QCOMPARE(auth_format::maskRegistrationPhone(QStringLiteral("+91 98765-43210")), QStringLiteral("+91 •••••• 3210"));
        QCOMPARE(auth_format::maskRegistrationPhone(QStringLiteral("+44 7700 900123")), QStringLiteral("+44 •••••• 0123"));
        QCOMPARE(auth_format::maskRegistrationPhone(QStringLiteral("a@b.in")), QStringLiteral("a@b.in"));
    }

    // The counter under the entry only informs: it runs down to its last line, a code is still
    // sent after it, and a new code restores it (and locks the link for 60 seconds).
    void wrongCodesRunTheCounterDown() {
        const QString mobile = QStringLiteral("9000000126");
        QString sent;
        const RegistrationData data = codeSentTo(mobile, &sent);
        world_->open(QStringLiteral("verifyotp"), codeArguments(data, false));
        auto* code = top<VerificationOtpScreen>();
        QVERIFY(code && code->maskedAddress());
        QCOMPARE(code->maskedAddress()->text(), QStringLiteral("+91 •••••• 0126"));
        QVERIFY(code->attemptsText().isEmpty());
        const QString wrong = sent == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
        const QStringList lines{"4 attempts remaining", "3 attempts remaining", "2 attempts remaining", "1 attempt remaining",
                                "No attempts left. Tap Resend below."};
        for (const QString& line : lines) {
            code->enterCode(wrong);
            QTRY_COMPARE(code->attemptsText(), line);
            QTRY_VERIFY(!code->verifying());
        }
        QVERIFY(world_->toasts().contains(QStringLiteral("Invalid OTP")));
        // A sixth code still goes to the server, which answers it (the cells are cleared again).
        code->enterCode(sent);
        QTRY_VERIFY(code->code().isEmpty());
        QTRY_VERIFY(!code->verifying());
        QCOMPARE(code->attemptsLeft(), 0);
        QCOMPARE(world_->top(), QStringLiteral("verifyotp"));
        code->resend();
        QVERIFY(code->attemptsText().isEmpty());
        QVERIFY(code->resendLocked());
        QCOMPARE(code->resendText(), QStringLiteral("Resend in 60s"));
        QTRY_VERIFY(world_->toasts().contains(QStringLiteral("OTP sent — check your email and SMS.")));
        QVERIFY(!registered(mobile));
    }

    // A profile update only proves the number: the page closes with true and creates nothing.
    void profileUpdateOnlyChecksTheCode() {
        const QString mobile = QStringLiteral("9000000127");
        QString sent;
        const RegistrationData data = codeSentTo(mobile, &sent);
        world_->open(QStringLiteral("registration"));
        QVariant result;
        bool closed = false;
        auto open = [&]() -> QCoro::Task<void> {
            auto push = world_->navigator()->pushNamed(QStringLiteral("verifyotp"), codeArguments(data, true));
            result = co_await std::move(push);
            closed = true;
        };
        auto waiting = open();
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotp"));
        top<VerificationOtpScreen>()->enterCode(sent);
        QTRY_VERIFY(closed);
        QCOMPARE(result, QVariant(true));
        QCOMPARE(world_->stack(), QStringList{QStringLiteral("registration")});
        QVERIFY(!registered(mobile));
    }

    // "Edit" in the sentence leads back to the form the number was typed in.
    void editLeadsBackToTheForm() {
        QString sent;
        const RegistrationData data = codeSentTo(QStringLiteral("9000000128"), &sent);
        world_->open(QStringLiteral("registration"));
        auto push = world_->navigator()->pushNamed(QStringLiteral("verifyotp"), codeArguments(data, false));
        QTRY_COMPARE(world_->top(), QStringLiteral("verifyotp"));
        sheet_parts::CtaButton* edit = nullptr;
        for (auto* b : top<VerificationOtpScreen>()->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Edit number")) edit = b;
        QVERIFY(edit);
        QCOMPARE(edit->label(), QStringLiteral("Edit"));
        edit->click();
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("registration")});
    }

    // On the e-mail and registration code screens Verify looks off until the code is whole but
    // still answers a tap: a short code is refused with a message and nothing is checked.
    void shortCodeIsAnsweredWithAMessage_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("registration code") << QStringLiteral("verifyotp");
        QTest::newRow("e-mail sign-in code") << QStringLiteral("verifyotpmail");
    }
    void shortCodeIsAnsweredWithAMessage() {
        QFETCH(QString, route);
        QString sent;
        const RegistrationData data = codeSentTo(QStringLiteral("9000000129"), &sent);
        world_->open(route, route == QLatin1String("verifyotp") ? codeArguments(data, false)
                                                               : QVariantMap{{QStringLiteral("email"), QStringLiteral("doctor@pelskora.test")}});
        auto* code = top<VerificationOtpScreen>();
        QVERIFY(code);
        code->enterCode(sent.left(3));
        QVERIFY(code->verifyButton()->faded());
        QVERIFY(code->verifyButton()->active());
        QTest::mouseClick(code->verifyButton(), Qt::LeftButton, {}, code->verifyButton()->rect().center());
        QTRY_VERIFY(world_->toasts().contains(QStringLiteral("Please enter the 4-digit code.")));
        QCOMPARE(world_->toastColour(QStringLiteral("Please enter the 4-digit code.")), QColor::fromRgba(0xFFFF5959));
        QVERIFY(!code->verifying());
        QCOMPARE(code->attemptsLeft(), VerificationOtpScreen::kAttempts);
        code->enterCode(sent);
        QVERIFY(!code->verifyButton()->faded());
    }

    void registrationScreensInDark() {
        world_.reset();
        world_ = std::make_unique<AuthViewsWorld>(true);
        world_->open(QStringLiteral("registration"), {{QStringLiteral("prefill"), QStringLiteral("9000000125")}});
        world_->shot(QStringLiteral("registration_dark"));
        RegistrationData data;
        data.phone = QStringLiteral("9000000125");
        data.email = QStringLiteral("dark@pelskora.test");
        world_->open(QStringLiteral("preparingForScreen"), {{QStringLiteral("registrationData"), QVariant::fromValue(data)}});
        auto* picker = top<PreparingForScreen>();
        QTRY_VERIFY(!picker->groupNames().isEmpty());
        picker->chooseGroup(picker->groupNames().first());
        QTRY_VERIFY(!picker->examNames().isEmpty());
        world_->shot(QStringLiteral("preparing_for_dark"));
        world_->open(QStringLiteral("verifyotp"), {{QStringLiteral("email"), data.phone},
                                                   {QStringLiteral("email2"), data.email},
                                                   {QStringLiteral("registrationObj"), QVariant::fromValue(data)}});
        world_->shot(QStringLiteral("verify_registration_dark"));
    }
};

REGISTER_TEST(RegistrationFlowTest);
#include "registration_flow_test.moc"
