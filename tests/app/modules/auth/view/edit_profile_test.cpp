/*
 * Drives the profile form as a student would and checks the result in three places: the form
 * itself, the page stack with its toasts, and the profile the sandbox server holds afterwards.
 * Most saving tests first sign the demo student in, store the session token for the app and keep a
 * copy, with which they later read the profile straight from the server. Faults planted on the
 * server or a changed connectivity answer make a save fail or come late. The server is shared by
 * the whole class and the window is new for each data row, so both are put back between tests.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include <memory>

#include "app/modules/auth/view/edit_profile.h"
#include "app/helpers/wording.h"
#include "app/modules/auth/view/registration_parts.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_change_mobile_bottom_sheet.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/otp_field.h"
#include "app/widgets/phone_email_change_success_screen.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/verify_code_bottom_sheet.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;

namespace {
GetUserDetailsModel profileWith(const Json& fields) { return GetUserDetailsModel::fromJson(fields); }
// The push finishes only when its page is popped, so it is started as a task of its own instead of
// being awaited; the page's result is dropped.
QCoro::Task<void> pushedUntilPopped(QCoro::Task<QVariant> push) { co_await std::move(push); }
}  // namespace

// The profile form against the sandbox: its rules, what it shows of a profile, and what a save
// tells the student (saved, queued for later, not saved).
class EditProfileTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    std::unique_ptr<AuthViewsWorld> world_;
    QString token_;

    // Null when the top page is something else, such as the dashboard after a save.
    EditProfile* form() { return qobject_cast<EditProfile*>(world_->navigator()->topPage()); }
    // The demo student's profile as the server has it, signed in.
    GetUserDetailsModel signedInProfile() {
        // The token goes two ways: into the secure store, where the app's own requests find it,
        // and into token_, with which a test asks the server directly. A test that reads the
        // profile back must have come through here first.
        token_ = sandbox_->demoToken();
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(token_));
        return profileWith(sandbox_->call("GET", QStringLiteral("/user/getUser"), Json::object(), token_));
    }
    // A second form pushed over the first, so that it has a page to go back to.
    EditProfile* pushForm(std::optional<GetUserDetailsModel> p) {
        // Without a profile the route gets a null variant, the same as opening it with no
        // arguments, and the form starts empty.
        const QVariant args = p ? QVariant(QVariantMap{{QStringLiteral("userprofile"), QVariant::fromValue(*p)}}) : QVariant();
        startTask(QStringLiteral("test push editprofile"), pushedUntilPopped(world_->navigator()->pushNamed(QStringLiteral("editprofile"), args)));
        AuthViewsWorld::settle();
        // Two pages are expected, so exactly one form must have been opened before; otherwise the
        // answer is null and the caller's QVERIFY stops the test.
        return world_->stack().size() == 2 ? form() : nullptr;
    }
    EditProfile* openWith(const GetUserDetailsModel& p) {
        world_->open(QStringLiteral("editprofile"), {{QStringLiteral("userprofile"), QVariant::fromValue(p)}});
        return form();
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
    void cleanup() {
        // The secrets go while the world's storage is still there (a loaded profile keeps its id).
        testing_support::awaitTask(SecureTokenStore::instance().clearAll());
        world_.reset();
        // Planted faults live in the server, which outlasts the world, and would otherwise reach
        // into later tests.
        sandbox_->call("DELETE", QStringLiteral("/__sandbox/faults"), Json::object());
    }

    void outcomeOfTheReply() {
        // The verdict hangs on the reply's wording: "Profile updated" sounds like a success but
        // counts as failed, and so does no reply at all.
        QCOMPARE(EditProfile::outcomeOf(QStringLiteral("Successfully update user...")), EditProfile::SaveOutcome::saved);
        QCOMPARE(EditProfile::outcomeOf(QStringLiteral("queued")), EditProfile::SaveOutcome::queued);
        QCOMPARE(EditProfile::outcomeOf(QStringLiteral("Profile updated")), EditProfile::SaveOutcome::failed);
        QCOMPARE(EditProfile::outcomeOf(std::nullopt), EditProfile::SaveOutcome::failed);
        // Spaces in front are skipped and the letter is made a capital; a name of spaces only
        // falls back to "U".
        QCOMPARE(EditProfile::initialOf(QStringLiteral("  ananya")), QStringLiteral("A"));
        QCOMPARE(EditProfile::initialOf(QStringLiteral("   ")), QStringLiteral("U"));
        // The person the profile shows as "AM" reads "A" here too, not the title's letter.
        QCOMPARE(EditProfile::initialOf(QStringLiteral("Dr. Asha Menon")), QStringLiteral("A"));
        // Ties this letter to the first of the shared initials, so that a change to how titles are
        // skipped in one place shows up here.
        QCOMPARE(EditProfile::initialOf(QStringLiteral("Dr. Asha Menon")), Wording::initials(QStringLiteral("Dr. Asha Menon")).left(1));
    }

    // No profile anywhere: empty inputs, "U", no summary, and every message on Save.
    void emptyProfileShowsEveryMessage() {
        // No arguments, and the world's new HomeStore has loaded no profile either, so the form
        // has nothing to fall back on.
        world_->open(QStringLiteral("editprofile"));
        EditProfile* f = form();
        QVERIFY(f);
        QCOMPARE(f->initial(), QStringLiteral("U"));
        QVERIFY(!f->summaryShown());
        // The form puts the focus on the name by itself, which may take a moment. Enter in that
        // field then acts as Save.
        QTRY_VERIFY(f->nameField()->lineEdit()->hasFocus());
        QTest::keyClick(f->nameField()->lineEdit(), Qt::Key_Return);
        // The order is fixed: name, date of birth, status, mobile number, e-mail. Other tests here
        // pick messages by this position, 2 for the status and 4 for the e-mail.
        QCOMPARE(f->messages(), (QStringList{"Please enter your full name.", "Please select your date of birth.", "Please select one.",
                                            "Please enter your mobile number.", "Please enter your email address."}));
        world_->shot(QStringLiteral("edit_profile_errors_light"));
    }

    void badgesAndStatus_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("emailBadge");
        QTest::addColumn<QString>("statusMessage");
        QTest::newRow("two-letter label, resident") << "dr.a@pelskora.in" << "PG Resident" << true << "";
        // The last part of the address, "email", has five letters, which the form does not accept:
        // the badge stays away and Save asks for a valid address. The "in" of the other rows
        // passes.
        QTest::newRow("five-letter label") << "dr.a@pelskora.email" << "Post-Graduate" << false << "";
        // "Intern" matches none of the status cards, so no card is chosen and Save asks for one
        // although the profile has a status.
        QTest::newRow("status of another kind") << "dr.a@pelskora.in" << "Intern" << true << "Please select one.";
    }
    void badgesAndStatus() {
        QFETCH(QString, email);
        QFETCH(QString, status);
        QFETCH(bool, emailBadge);
        QFETCH(QString, statusMessage);
        EditProfile* f = openWith(profileWith(Json{{"_id", "u-x"}, {"fullname", "Ananya"}, {"date_of_birth", "1994-03-14"}, {"phone", "9876500111"},
                                                   {"email", email.toStdString()}, {"current_data", status.toStdString()}}));
        QVERIFY(f->mobileVerifiedShown());
        QCOMPARE(f->emailVerifiedShown(), emailBadge);
        QVERIFY(!f->summaryShown());
        f->saveButton()->click();
        // Read straight after the click without waiting, because the form checks its fields before
        // anything is sent.
        QCOMPARE(f->messages().value(2), statusMessage);
        // The badge and the check on Save have to agree: an address without the badge is also the
        // one that is refused.
        QCOMPARE(f->messages().value(4), emailBadge ? QString() : QStringLiteral("Please enter a valid email."));
    }

    // A save the server takes: the toast, the dashboard on top, and the server holds the new
    // name as typed, the picked date, and the first exam as the target.
    void savedProfileOpensTheDashboard() {
        GetUserDetailsModel p = signedInProfile();
        // Set only in the copy given to the form, so the target found on the server afterwards
        // must have come from this save: the first of the two, "INI-SS-ET".
        p.exams = QStringList{QStringLiteral("INI-SS-ET"), QStringLiteral("NEET SS")};
        EditProfile* f = openWith(p);
        QVERIFY(f->summaryShown());
        world_->shot(QStringLiteral("edit_profile_light"));
        // The spaces around the name are deliberate; the check further down expects the server to
        // hold them untrimmed.
        f->nameField()->lineEdit()->setText(QStringLiteral(" Demo Student "));
        f->setDateOfBirth(QDate(1993, 7, 9));
        QCOMPARE(f->dateField()->text(), QStringLiteral("09/07/1993"));
        // Card 1 stands for "Post-Graduate" and card 0 for "PG Resident", as the values read back
        // from the server show.
        f->statusCard(1)->click();
        f->saveButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("dashboard"));
        QVERIFY(world_->toasts().contains(QStringLiteral("Profile updated successfully.")));
        // The dashboard lies over the form instead of replacing it, which is why another test can
        // pop it and save a second time.
        QCOMPARE(world_->stack(), (QStringList{"editprofile", "dashboard"}));
        // Asked of the server with the kept token, so the check does not rest on what the app
        // believes it has saved.
        const Json me = sandbox_->call("GET", QStringLiteral("/user/getUser"), Json::object(), token_);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "fullname")), QStringLiteral(" Demo Student "));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "date_of_birth")), QStringLiteral("09/07/1993"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "standerd_for")), QStringLiteral("INI-SS-ET"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "current_data")), QStringLiteral("Post-Graduate"));
    }

    // The server is unreachable for a while: the update waits in the offline queue and the form
    // says so instead of "not updated"; with no connection at all nothing is sent.
    void unsentSaves_data() {
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("toast");
        QTest::newRow("server unavailable: queued") << true << "You're offline. Your profile will be updated when you're back online.";
        QTest::newRow("no connection") << false << "Profile not updated. Please try again.";
    }
    void unsentSaves() {
        QFETCH(bool, serverDown);
        QFETCH(QString, toast);
        EditProfile* f = openWith(signedInProfile());
        // A successful save first: a later failure must not read the earlier reply.
        f->saveButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("dashboard"));
        // Uncovers the same form, which still carries the outcome of its first save.
        world_->navigator()->pop();
        QTRY_COMPARE(world_->top(), QStringLiteral("editprofile"));
        // The fault answers 503 for the update path only and leaves the rest of the server
        // working. The other row changes the connectivity answer instead, which the world's
        // handler reads at the app's next question.
        if (serverDown)
            sandbox_->call("POST", QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", "/api/updateuser"}, {"mode", "503"}});
        else
            world_->connectivity = {QStringLiteral("none")};
        f->saveButton()->click();
        // Waits up to 20 seconds instead of the usual five, as the message comes only once the app
        // is done with the request.
        QTRY_VERIFY_WITH_TIMEOUT(world_->toasts().contains(toast), 20000);
        // An unsent save leaves the student on the form, whether the update was queued or not
        // sent.
        QCOMPARE(world_->top(), QStringLiteral("editprofile"));
    }

    // "Change" beside the e-mail: an address of the wrong shape gets no code; a new address is
    // verified with the code the server sent it, and once "Ok" is pressed the profile the app
    // holds shows it.
    void emailChangeReachesTheProfile() {
        const GetUserDetailsModel p = signedInProfile();
        auto* home = world_->scope()->get<HomeStore>();
        QVERIFY(home);
        // Loads the profile into the store first, so that there is an old address whose change can
        // be seen at the end.
        testing_support::awaitTask(home->onGetUserDetailsCall(world_->window()));
        QCOMPARE(home->userDetails()->email.value_or(QString()), QStringLiteral("demo.student@pelskora.test"));
        EditProfile* f = openWith(p);
        QAbstractButton* change = nullptr;
        for (auto* b : f->findChildren<QAbstractButton*>())
            if (b->accessibleName() == QLatin1String("Change email")) change = b;
        QVERIFY(change);
        QTest::mouseClick(change, Qt::LeftButton, {}, change->rect().center());
        CustomChangeMobileBottomSheet* sheet = nullptr;
        // The assignment is part of the condition: each try searches again, and the pointer is set
        // by the try that finds the sheet.
        QTRY_VERIFY((sheet = auth_views_testing::findIn<CustomChangeMobileBottomSheet>(world_->window())));
        // Nothing follows the "@", so the form must refuse the address before asking for a code.
        QTest::keyClicks(sheet->input(), QStringLiteral("kabir@"));
        QTest::keyClick(sheet->input(), Qt::Key_Return);
        QTRY_VERIFY(world_->toasts().contains(QStringLiteral("Please enter a valid email address.")));
        // The toast alone would not show that nothing was sent; the server confirms that it has no
        // code for this address.
        QCOMPARE(sandbox_->lastCode(QStringLiteral("kabir@")), QString());
        QVERIFY(sheet->isVisible());

        const QString moved = QStringLiteral("demo.moved@pelskora.test");
        sheet->input()->clear();
        QTest::keyClicks(sheet->input(), moved);
        QTest::keyClick(sheet->input(), Qt::Key_Return);
        VerifyCodeBottomSheet* verify = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((verify = auth_views_testing::findIn<VerifyCodeBottomSheet>(world_->window())), 10000);
        // Read only once the code sheet is up, because that is the sign that the server has been
        // asked for a code.
        const QString code = sandbox_->lastCode(moved);
        QCOMPARE(code.size(), 4);
        // Each digit goes to its own cell, whatever has the focus. No button is pressed
        // afterwards: the last digit is enough to start the check.
        for (int i = 0; i < code.size(); ++i) QTest::keyClicks(verify->codeField()->cell(i), code.mid(i, 1));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("phoneEmailChangeSuccessScreen"), 10000);
        auto* success = auth_views_testing::findIn<PhoneEmailChangeSuccessScreen>(world_->window());
        QVERIFY(success);
        QCOMPARE(success->message(), QStringLiteral("Your email\nchanged successfully"));
        QTest::mouseClick(success->okButton(), Qt::LeftButton, {}, success->okButton()->rect().center());
        // The address in the store moves only after "Ok", and not at once, so this waits; the
        // server is asked as well, below.
        QTRY_COMPARE_WITH_TIMEOUT(home->userDetails()->email.value_or(QString()), moved, 10000);
        const Json me = sandbox_->call("GET", QStringLiteral("/user/getUser"), Json::object(), token_);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "email")), moved);
    }

    // Each photo option closes the sheet and only announces itself, in its own colour; removing
    // is offered only when there is a photo.
    void photoOptionsOnlyAnnounce_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("danger");
        QTest::addColumn<QStringList>("rows");
        const QStringList two{"Take photo", "Choose from library"};
        const QStringList three{"Take photo", "Choose from library", "Remove current photo"};
        const QString photo = QStringLiteral("http://127.0.0.1:9/media/avatar.png");
        QTest::newRow("camera") << QString() << "Take photo" << "Camera upload is coming in the next update." << false << two;
        QTest::newRow("library") << photo << "Choose from library" << "Library upload is coming in the next update." << false << three;
        // A photo in the profile is what adds the third option. This is the one row whose toast
        // uses the danger colour; the others use the accent.
        QTest::newRow("remove") << photo << "Remove current photo" << "Remove photo will arrive with the upload drop." << true << three;
    }
    void photoOptionsOnlyAnnounce() {
        QFETCH(QString, image);
        QFETCH(QString, row);
        QFETCH(QString, toast);
        QFETCH(bool, danger);
        QFETCH(QStringList, rows);
        EditProfile* f = openWith(profileWith(Json{{"fullname", "Ananya"}, {"Image", image.toStdString()}}));
        f->changePhoto();
        QTRY_COMPARE(Overlays::openCount(f), 1);
        if (image.isEmpty()) world_->shot(QStringLiteral("edit_profile_photo_sheet_light"));
        QStringList shown;
        sheet_parts::CtaButton* pressed = nullptr;
        // Other buttons in the window could carry the same labels, so only visible ones whose
        // parent is named "Change profile photo" count.
        for (auto* b : world_->window()->findChildren<sheet_parts::CtaButton*>()) {
            if (!b->isVisible() || !rows.contains(b->label()) || b->window() != world_->window()) continue;
            if (!b->parentWidget() || b->parentWidget()->accessibleName() != QLatin1String("Change profile photo")) continue;
            shown << b->label();
            if (b->label() == row) pressed = b;
        }
        // Compares the order too: the list is built in the order in which the window's children
        // are met.
        QCOMPARE(shown, rows);
        QVERIFY(pressed);
        pressed->click();
        QTRY_VERIFY(world_->toasts().contains(toast));
        QCOMPARE(Overlays::openCount(f), 0);
        const auto shownToasts = BottomToast::visibleToasts(f);
        QVERIFY(!shownToasts.isEmpty());
        // The expected colour is taken from the form's own theme rather than written out, and
        // compared with the toast shown last.
        QCOMPARE(shownToasts.last()->background(), danger ? AppTokens::danger(f) : AppTokens::accent(f));
        QCOMPARE(world_->top(), QStringLiteral("editprofile"));
    }

    // A save without touching the date or the exams sends the stored date text as it came and
    // an empty target; a name of spaces only is refused, one with spaces around is kept.
    void untouchedFieldsGoBackAsTheyCame() {
        GetUserDetailsModel p = signedInProfile();
        // In words on purpose: a form that parsed and rewrote the date would send "14/03/1994"
        // instead.
        p.dateOfBirth = QStringLiteral("14 - March - 1994");
        p.exams = QStringList{};
        // An old target with no exams beside it. The save takes the target from the first exam, so
        // this text must not survive: the server ends up with an empty one.
        p.standerdFor = QStringLiteral("NEET SS 2026");
        EditProfile* f = openWith(p);
        QCOMPARE(f->dateField()->text(), QStringLiteral("14 - March - 1994"));
        // Chosen before the refused save, so that the name is the only field left to complain
        // about.
        f->statusCard(0)->click();
        f->nameField()->lineEdit()->setText(QStringLiteral("   "));
        f->saveButton()->click();
        // Fields without a complaint keep an empty entry, so the list always has five and the
        // positions do not shift.
        QCOMPARE(f->messages(), (QStringList{"Please enter your full name.", "", "", "", ""}));
        f->nameField()->lineEdit()->setText(QStringLiteral("Demo Student"));
        f->saveButton()->click();
        QTRY_COMPARE(world_->top(), QStringLiteral("dashboard"));
        const Json me = sandbox_->call("GET", QStringLiteral("/user/getUser"), Json::object(), token_);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "date_of_birth")), QStringLiteral("14 - March - 1994"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "standerd_for")), QString());
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "current_data")), QStringLiteral("PG Resident"));
    }

    // The form closes while its save is on the way: the reply opens nothing and says nothing.
    void closedWhileSavingStaysQuiet() {
        const GetUserDetailsModel p = signedInProfile();
        // The form under test needs a page beneath it, or the pop below would have nowhere to go.
        openWith(p);
        EditProfile* f = pushForm(p);
        QVERIFY(f);
        auto* home = world_->scope()->get<HomeStore>();
        // Once the form is gone, the store's signal is what still tells that the reply has
        // arrived.
        QSignalSpy replied(home, &HomeStore::updateUserDetailsChanged);
        // Draws the reply out over 600 ms, so that the form can be closed while the save is still
        // under way.
        sandbox_->call("POST", QStringLiteral("/__sandbox/faults"),
                       Json{{"path_prefix", "/api/updateuser"}, {"mode", "slow_body"}, {"duration_ms", 600}});
        // Turns null when the page is deleted. The plain pointer must not be used after the pop.
        QPointer<EditProfile> closing(f);
        f->saveButton()->click();
        world_->navigator()->pop();
        // The popped page is deleted a little later by the event loop, so this waits instead of
        // checking at once.
        QTRY_VERIFY(!closing);
        QTRY_VERIFY_WITH_TIMEOUT(replied.count() > 0, 10000);
        // A wrong toast or page would come just after the reply; the pause gives it time to appear
        // before its absence is checked.
        AuthViewsWorld::settle(200);
        QVERIFY(!world_->toasts().contains(QStringLiteral("Profile updated successfully.")));
        QVERIFY(!world_->toasts().contains(QStringLiteral("Profile not updated. Please try again.")));
        QCOMPARE(world_->stack(), QStringList{QStringLiteral("editprofile")});
    }

    // The back button leaves for the page underneath; with a date of birth typed and not saved,
    // every way back (the Back button, Escape, Alt+Left) asks first: "Keep editing" stays with
    // the typed date, "Discard" leaves.
    void backLeavesTheForm_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("how");  // "button", "escape", "chord"
        QTest::newRow("untouched, Back") << false << "button";
        QTest::newRow("date typed, Back") << true << "button";
        QTest::newRow("date typed, Escape") << true << "escape";
        QTest::newRow("date typed, Alt+Left") << true << "chord";
    }
    void backLeavesTheForm() {
        QFETCH(bool, typed);
        QFETCH(QString, how);
        world_->open(QStringLiteral("editprofile"));
        // An empty form, so whatever the Back question reacts to can only have come from the
        // typing below.
        EditProfile* f = pushForm(std::nullopt);
        QVERIFY(f);
        QAbstractButton* back = nullptr;
        for (auto* b : f->findChildren<QAbstractButton*>())
            if (b->accessibleName() == QLatin1String("Back")) back = b;
        QVERIFY(back);
        QLineEdit* date = f->dateField()->lineEdit();
        if (typed) {
            date->setFocus();
            // No Enter and no Tab: text that is still being typed must already count as unsaved.
            QTest::keyClicks(date, QStringLiteral("14/03/1994"));
        }
        // Both key ways are sent to the date field itself, so they have to work from inside an
        // input and not only from the page.
        const auto goBack = [&] {
            if (how == QLatin1String("button")) QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
            else if (how == QLatin1String("escape")) QTest::keyClick(date, Qt::Key_Escape);
            else QTest::keyClick(date, Qt::Key_Left, Qt::AltModifier);
            AuthViewsWorld::settle();
        };
        // Looked up again at each call, since the question is closed and asked a second time. The
        // title sets it apart from other dialogs of the same type.
        const auto question = [&]() -> ExitConfirmDialog* {
            for (auto* d : world_->window()->findChildren<ExitConfirmDialog*>())
                if (d->isVisible() && d->accessibleName() == QLatin1String("Discard what you typed?")) return d;
            return nullptr;
        };
        goBack();
        if (typed) {
            QTRY_VERIFY(question());
            // Enter goes to whatever has the focus. Sent too early it would reach the date field,
            // where Enter has a meaning of its own, and not the question.
            QTRY_VERIFY(QApplication::focusWidget() && question()->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // "Keep editing" has the keys
            QTRY_VERIFY(!question());
            QCOMPARE(world_->stack().size(), 2);
            QCOMPARE(date->text(), QStringLiteral("14/03/1994"));
            // The second round shows that "Keep editing" did not use the question up: the typed
            // date is still unsaved, so leaving asks again.
            goBack();
            QTRY_VERIFY(question());
            sheet_parts::CtaButton* discard = nullptr;
            for (auto* b : question()->findChildren<sheet_parts::CtaButton*>())
                if (b->accessibleName() == QLatin1String("Discard")) discard = b;
            QVERIFY(discard);
            QTest::mouseClick(discard, Qt::LeftButton, {}, discard->rect().center());
        }
        // Every row ends here with the lower form alone; the untouched one comes straight to this
        // point, without a question.
        QTRY_COMPARE(world_->stack(), QStringList{QStringLiteral("editprofile")});
    }

    void darkLook() {
        // The light world must go first. Assigning over it would build the dark one before the old
        // destructor runs, and that destructor would then clear the routes just registered.
        world_.reset();
        world_ = std::make_unique<AuthViewsWorld>(true);
        // Fills in the preparation, target and exams as well, so that the picture also shows the
        // parts a bare profile leaves out.
        openWith(profileWith(Json{{"_id", "u-x"}, {"fullname", "Ananya Menon"}, {"date_of_birth", "14 - March - 1994"}, {"phone", "9876500111"},
                                  {"email", "ananya@pelskora.in"}, {"current_data", "PG Resident"}, {"preparing_for", "Super Speciality"},
                                  {"standerd_for", "NEET SS 2026"}, {"exams", {"NEET SS", "INI-SS-ET"}}}));
        world_->shot(QStringLiteral("edit_profile_dark"));
    }
};

REGISTER_TEST(EditProfileTest);
#include "edit_profile_test.moc"
