/*
 * Exercises the instruction shell, the wizard bars and the contact sheets without a server. The
 * shell and the bars are built directly from props and clicked, while most of the sheet tests open
 * their sheet in a FakeKitHost, which records overlays, pages and pops. ContactStores takes the
 * place of the network: it notes what the sheets send and answers with whatever the test has set
 * at that moment. Where a test has the task in hand it awaits it; where a key press or a typed
 * digit starts the work, it polls with the QTRY macros instead.
 */
#include <QCoroSignal>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/helpers/haptics.h"
#include "app/services/platform/otp_autofill_service.h"
#include "app/widgets/contact_change_flow.h"
#include "app/widgets/custom_change_mobile_bottom_sheet.h"
#include "app/widgets/phone_email_change_success_screen.h"
#include "app/widgets/verify_code_bottom_sheet.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/mcq_instruction_shell.h"
#include "app/widgets/mcq_wizard_footer.h"
#include "app/widgets/mcq_wizard_header.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/otp_field.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/widgets/kit_sheets/fake_kit_host.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using contact_change::ContactChangeActions;
using contact_change::SendCodeOutcome;
using kit_sheets_testing::FakeKitHost;

namespace {

// Sample props with three stats and three rules, of which the first has an icon and the second is
// emphasised. The start callback keeps the raw pointer, so the counter must outlive the shell; the
// tests declare it first for that reason.
McqInstructionShell::Props shellProps(bool requireAck, int* starts) {
    McqInstructionShell::Props p;
    p.title = "Practice Test";
    p.heading = "Cardiology — Valves";
    p.subtitle = QStringLiteral("Test mode · Score after submit");
    p.stats = {{"quiz", "questions", "50"}, {"schedule", "duration", "60 min"}, {"add", "per Q", "+4"}};
    p.rules = {{"Rule one", false, "timer"}, {"Rule two", true, {}}, {"Rule three", false, {}}};
    p.onStart = [starts] { ++*starts; };
    p.startLabel = "Start Exam";
    p.requireAcknowledgement = requireAck;
    return p;
}

// Actions for the contact sheets: recorded sends and a scripted verification reply.
struct ContactStores {
    // Sends in order, prefixed "phone:" or "email:" so that a test sees which of the two actions
    // ran as well as the contact.
    QStringList sent;
    // The first member is the server's message and the second its error; the default is a
    // successful send.
    std::optional<SendCodeOutcome> outcome = SendCodeOutcome{QStringLiteral("OTP sent"), std::nullopt};
    // One entry per verification call: contact, kind ("phone" or "email"), code.
    QList<QStringList> verified;
    Json reply = Json{{"status", true}};
    bool fail = false;
    int reloads = 0;
    // The lambdas hold this object's address and read its fields when they are called. A test can
    // therefore change the outcome or the reply after the sheet is open, but the stores must
    // outlive the sheets, which is why they are declared before the host.
    ContactChangeActions actions() {
        ContactChangeActions h;
        h.sendPhoneCode = [this](QString phone) -> QCoro::Task<std::optional<SendCodeOutcome>> {
            sent << "phone:" + phone;
            co_return outcome;
        };
        h.sendEmailCode = [this](QString email) -> QCoro::Task<std::optional<SendCodeOutcome>> {
            sent << "email:" + email;
            co_return outcome;
        };
        h.verifyUpdateUser = [this](QString contact, QString kind, QString code) -> QCoro::Task<Json> {
            verified << QStringList{contact, kind, code};
            // The call is recorded before the throw, so a failed attempt still counts. Inside a
            // coroutine the exception is kept in the task and comes out where the caller awaits
            // it.
            if (fail) throw std::runtime_error("no route to host");
            co_return reply;
        };
        h.reloadUserDetails = [this](QWidget*) { ++reloads; };
        return h;
    }
};

// Holds a verification until released.
class Hold : public QObject {
    Q_OBJECT
signals:
    // Emitting this resumes the coroutine that is waiting on it.
    void release();
};

// Types one character per cell, so the field needs at least as many cells as the code has
// characters. The last one can start a verification before this returns.
void typeCode(OtpField* field, const QString& code) {
    for (int i = 0; i < code.size(); ++i) QTest::keyClicks(field->cell(i), code.mid(i, 1));
}

}  // namespace

// The instruction shell's start gate, the rule badges and the wizard bars; the contact change
// sheets' masks, countdown, code completion and verification outcomes.
class InstructionAndContactTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. It also drops the players
    // that the footer tests install, whose lambdas refer to locals that are gone once those tests
    // return.
    void init() { Haptics::setPlayer([](Haptics::Kind) {}); }

    void startNeedsAcknowledgement() {
        int starts = 0;
        McqInstructionShell shell(shellProps(true, &starts));
        shell.resize(600, 900);
        shell.show();
        QVERIFY(!shell.canStart());
        // A click on the blocked button must not reach the callback, so the counter is checked as
        // well as canStart().
        shell.startButton()->click();
        QCOMPARE(starts, 0);
        QTest::mouseClick(shell.acknowledgementRow(), Qt::LeftButton);
        QVERIFY(shell.canStart());
        shell.startButton()->click();
        QCOMPARE(starts, 1);
        // The row is a toggle that the keyboard works too: Space takes back the acknowledgement
        // given by the mouse.
        QTest::keyClick(shell.acknowledgementRow(), Qt::Key_Space);
        QVERIFY(!shell.canStart());
        QVERIFY(!shell.startButton()->active());
        // Loading fades it even when acknowledged; the acknowledgement survives the caller's
        // rebuild.
        shell.toggleAcknowledged();
        // These are fresh props that say nothing of the acknowledgement, so it can only have
        // survived inside the shell.
        auto props = shellProps(true, &starts);
        props.isLoading = true;
        shell.setProps(props);
        QVERIFY(shell.acknowledged());
        QVERIFY(shell.startButton()->loading());
        QVERIFY(!shell.canStart());
        QVERIFY(!shell.startButton()->active());
        // The count stays at the 1 from the earlier click, as loading blocks the start even though
        // the row is acknowledged.
        shell.startButton()->click();
        QCOMPARE(starts, 1);
    }

    // Screens make the shell empty and fill it later: the top bar's title must follow the props,
    // not stay with what the constructor was given.
    void titleFollowsProps() {
        int starts = 0;
        McqInstructionShell shell({});
        QCOMPARE(shell.titleText(), QString());
        auto props = shellProps(true, &starts);
        props.title = QStringLiteral("Practice Test");
        shell.setProps(props);
        QCOMPARE(shell.titleText(), QStringLiteral("Practice Test"));
        // A second change shows that the title follows later updates too, not just the first one
        // after an empty start.
        props.title = QStringLiteral("Custom Module");
        shell.setProps(props);
        QCOMPARE(shell.titleText(), QStringLiteral("Custom Module"));
    }

    void withoutAcknowledgement() {
        int starts = 0;
        auto props = shellProps(false, &starts);
        // With no stats and no rules the shell has no stat row and no badges, and with no
        // acknowledgement asked for it can start at once.
        props.stats.clear();
        props.rules.clear();
        McqInstructionShell shell(props);
        QVERIFY(!shell.acknowledgementRow());
        QVERIFY(!shell.statRow());
        QVERIFY(shell.ruleBadges().isEmpty());
        QVERIFY(shell.canStart());
        shell.startButton()->click();
        QCOMPARE(starts, 1);
    }

    // The page scrolls only when its content is taller than the window.
    void pageScrollsOnlyWhenLong_data() {
        QTest::addColumn<int>("rules");
        QTest::addColumn<bool>("scrolls");
        // Both rows use the same 520 by 860 window, so the number of rules alone decides whether
        // the content fits.
        QTest::newRow("three rules") << 3 << false;
        QTest::newRow("forty rules") << 40 << true;
    }
    void pageScrollsOnlyWhenLong() {
        QFETCH(int, rules);
        QFETCH(bool, scrolls);
        int starts = 0;
        auto props = shellProps(true, &starts);
        props.rules.clear();
        for (int i = 0; i < rules; ++i)
            props.rules << InstructionRule{QStringLiteral("Answers are saved as you move between questions, rule %1.").arg(i + 1)};
        McqInstructionShell shell(props);
        shell.resize(520, 860);
        shell.show();
        // The scroll range is known only after layout, so the test waits for the window to be
        // exposed and then gives the event loop another 50 ms.
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QTest::qWait(50);
        auto* scroll = shell.findChild<QScrollArea*>();
        QVERIFY(scroll);
        // A scroll bar's maximum is 0 when the content fits its viewport; anything above that
        // means the page can scroll.
        QCOMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
    }

    // Every badge reads as its rule's place, whether it draws an icon or the number; an
    // emphasised rule says so.
    void ruleBadges() {
        int starts = 0;
        McqInstructionShell shell(shellProps(false, &starts));
        const auto badges = shell.ruleBadges();
        QCOMPARE(badges.size(), 3);
        // Places count from 1. This rule draws the timer icon, yet its name still gives the
        // number.
        QCOMPARE(badges[0]->accessibleName(), QStringLiteral("Rule 1"));
        QCOMPARE(badges[1]->accessibleName(), QStringLiteral("Rule 2, important"));
        QCOMPARE(badges[2]->accessibleName(), QStringLiteral("Rule 3"));
    }

    // Every step fills its own number of the six bars and names itself.
    void wizardStepsFillTheirBars_data() {
        QTest::addColumn<int>("step");
        for (int step = 1; step <= 6; ++step) QTest::addRow("step %d", step) << step;
    }
    void wizardStepsFillTheirBars() {
        QFETCH(int, step);
        McqWizardHeader header("Build a test", step, "Subtitle");
        QCOMPARE(header.badgeText(), QStringLiteral("Step %1 of 6").arg(step));
        QCOMPARE(header.filledBars(), step);
    }

    // An enabled footer gives the medium haptic before it calls its action.
    void enabledFooterGivesTheMediumHaptic() {
        QList<Haptics::Kind> played;
        Haptics::setPlayer([&](Haptics::Kind k) { played << k; });
        int presses = 0;
        McqWizardFooter on("3 topics selected", "Continue", true, [&] { ++presses; });
        on.button()->click();
        QCOMPARE(presses, 1);
        // Comparing the whole list also rules out a second haptic or one of another kind.
        QCOMPARE(played, QList<Haptics::Kind>{Haptics::Kind::medium});
    }

    void wizardBars() {
        McqWizardHeader header("Pick topics", 3, "From the chapters you selected.");
        QCOMPARE(header.badgeText(), QStringLiteral("Step 3 of 6"));
        QCOMPARE(header.filledBars(), 3);
        QCOMPARE(header.height(), McqWizardHeader::kPreferredHeight);
        int presses = 0, haptics = 0;
        Haptics::setPlayer([&](Haptics::Kind) { ++haptics; });
        // A disabled footer must stay silent as well as inactive: neither a click nor Return may
        // call the action or play a haptic. The haptic count is read before the enabled footer is
        // clicked, since that click would add to it.
        McqWizardFooter off("Select at least one topic", "Continue", false, [&] { ++presses; });
        off.button()->click();
        QTest::keyClick(off.button(), Qt::Key_Return);
        QCOMPARE(presses, 0);
        QCOMPARE(haptics, 0);
        McqWizardFooter on("3 topics selected", "Continue", true, [&] { ++presses; });
        on.button()->click();
        QCOMPARE(presses, 1);
    }

    void masks() {
        // The phone mask keeps the last four digits behind the country prefix.
        QCOMPARE(contact_change::maskPhone("9876543210"), QStringLiteral("+91 ******3210"));
        // The e-mail mask keeps the first three and last three characters with five stars between
        // them, however many are hidden: here 14 of 20. The mask therefore does not give away the
        // length.
        QCOMPARE(contact_change::maskEmail("asha.rao@example.com"), QStringLiteral("ash*****com"));
        // An address of five characters is too short to show both ends, so it becomes stars alone.
        QCOMPARE(contact_change::maskEmail("a@b.c"), QStringLiteral("*****"));
    }

    void emptySubmitStaysOpen() {
        ContactStores stores;
        FakeKitHost host;
        auto shown = CustomChangeMobileBottomSheet::show(&host.window, true, stores.actions());
        auto* sheet = host.lastAs<CustomChangeMobileBottomSheet>();
        // Blanks count as empty, so this gets the "please enter" toast and not the one for a
        // malformed number.
        sheet->input()->setText("   ");
        testing_support::awaitTask(sheet->submit());
        QCOMPARE(host.toasts(), QStringList{"Please enter mobile number."});
        QVERIFY(stores.sent.isEmpty());
        QVERIFY(!host.shown[0]->closed);
    }

    // Text that is no mobile number or e-mail address gets no code: the sheet says so and stays
    // open for another try.
    void malformedContactGetsNoCode_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("toast");
        QTest::newRow("address without a domain") << false << "kabir@" << "Please enter a valid email address.";
        QTest::newRow("domain without a dot") << false << "kabir@mail" << "Please enter a valid email address.";
        QTest::newRow("no at sign") << false << "kabir.mail.com" << "Please enter a valid email address.";
        QTest::newRow("short number") << true << "98765" << "Please enter a valid mobile number";
    }
    void malformedContactGetsNoCode() {
        QFETCH(bool, phone);
        QFETCH(QString, typed);
        QFETCH(QString, toast);
        ContactStores stores;
        FakeKitHost host;
        auto shown = CustomChangeMobileBottomSheet::show(&host.window, phone, stores.actions());
        auto* sheet = host.lastAs<CustomChangeMobileBottomSheet>();
        sheet->input()->setText(typed);
        QTest::keyClick(sheet->input(), Qt::Key_Return);
        // The key press starts the submit without handing back a task, so the toast is polled for.
        // Once it is there the submit has made its decision, and the checks that nothing was sent
        // or opened mean something.
        QTRY_COMPARE(host.toasts(), QStringList{toast});
        QVERIFY(stores.sent.isEmpty());
        QVERIFY(!host.shown[0]->closed);
        QVERIFY(!host.lastAs<VerifyCodeBottomSheet>());
    }

    // A sent code closes the change sheet and opens the verification with the masked number;
    // a send without a message only says what went wrong.
    void submitOpensVerification() {
        ContactStores stores;
        FakeKitHost host;
        auto shown = CustomChangeMobileBottomSheet::show(&host.window, true, stores.actions());
        auto* sheet = host.lastAs<CustomChangeMobileBottomSheet>();
        sheet->input()->setText("9876543210");
        QTest::keyClick(sheet->input(), Qt::Key_Return);
        QTRY_VERIFY(host.lastAs<VerifyCodeBottomSheet>());
        QCOMPARE(stores.sent, QStringList{"phone:9876543210"});
        QVERIFY(host.shown[0]->closed);
        QVERIFY(host.toasts().contains("OTP sent"));

        // Neither a message nor an error. The actions read the outcome at the time of the send, so
        // this affects the second sheet's submit.
        stores.outcome = SendCodeOutcome{std::nullopt, std::nullopt};
        auto again = CustomChangeMobileBottomSheet::show(&host.window, true, stores.actions());
        // The search runs from the newest overlay back, so it finds this sheet and not the first
        // one, which is closed.
        auto* second = host.lastAs<CustomChangeMobileBottomSheet>();
        second->input()->setText("9876543210");
        testing_support::awaitTask(second->submit());
        QVERIFY(host.toasts().contains("Something went wrong!"));
        int verifications = 0;
        // The first submit's verification sheet is still open and so still counted; a total of 1
        // means the second submit added none.
        for (const auto& s : host.shown) verifications += qobject_cast<VerifyCodeBottomSheet*>(s->content.data()) ? 1 : 0;
        QCOMPARE(verifications, 1);
    }

    // What a code send answers decides the toast and whether the code step opens, by mode.
    void submitOutcomes_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QVariant>("message");  // invalid: none
        QTest::addColumn<QVariant>("error");
        QTest::addColumn<QString>("toast");     // empty: no toast
        QTest::addColumn<bool>("verifies");
        // An invalid variant marks an absent value, which the test turns into an empty optional.
        const QVariant none;
        // A phone send shows the server's own message, while an e-mail send shows a fixed line:
        // "Mail sent" comes out as "OTP Sent Successfully!".
        QTest::newRow("phone, sent") << true << QVariant("OTP sent to +91 98765") << none << "OTP sent to +91 98765" << true;
        QTest::newRow("phone, refused") << true << none << QVariant("Number already in use") << "Number already in use" << false;
        QTest::newRow("phone, neither") << true << none << none << "Something went wrong!" << false;
        QTest::newRow("e-mail, sent") << false << QVariant("Mail sent") << none << "OTP Sent Successfully!" << true;
        QTest::newRow("e-mail, refused") << false << none << QVariant("Address already in use") << "Address already in use" << false;
        // With neither message nor error the e-mail mode stays silent, where the phone mode shows
        // a general failure line.
        QTest::newRow("e-mail, neither") << false << none << none << "" << false;
    }
    void submitOutcomes() {
        QFETCH(bool, phone);
        QFETCH(QVariant, message);
        QFETCH(QVariant, error);
        QFETCH(QString, toast);
        QFETCH(bool, verifies);
        ContactStores stores;
        stores.outcome = SendCodeOutcome{message.isValid() ? std::optional<QString>(message.toString()) : std::nullopt,
                                         error.isValid() ? std::optional<QString>(error.toString()) : std::nullopt};
        FakeKitHost host;
        auto shown = CustomChangeMobileBottomSheet::show(&host.window, phone, stores.actions());
        auto* sheet = host.lastAs<CustomChangeMobileBottomSheet>();
        sheet->input()->setText(phone ? QStringLiteral("9876543210") : QStringLiteral("asha@example.com"));
        testing_support::awaitTask(sheet->submit());
        QCOMPARE(stores.sent, QStringList{phone ? QStringLiteral("phone:9876543210") : QStringLiteral("email:asha@example.com")});
        // The change sheet closes in all six rows, even when the send was refused. It stays open
        // only for input that is turned down before a send.
        QVERIFY(host.shown[0]->closed);
        // The full list is compared, so an extra toast fails the row just as a wrong one does.
        QCOMPARE(host.toasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        QCOMPARE(host.lastAs<VerifyCodeBottomSheet>() != nullptr, verifies);
    }

    // A refused code: the server's error, else its message, else a plain line; the sheet stays.
    void refusedVerification_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        // Both fields are present here, which proves that the error wins over the message.
        QTest::newRow("error first") << QByteArray(R"({"status":false,"error":"Code expired","message":"Try again"})") << "Code expired";
        QTest::newRow("message next") << QByteArray(R"({"status":false,"message":"Invalid OTP"})") << "Invalid OTP";
        QTest::newRow("neither") << QByteArray(R"({"status":false})") << "Verification failed";
        // A reply without a status counts as a refusal, not as a success.
        QTest::newRow("no status") << QByteArray(R"({})") << "Verification failed";
    }
    void refusedVerification() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        ContactStores stores;
        stores.reply = json_kit::parse(reply);
        FakeKitHost host;
        auto shown = VerifyCodeBottomSheet::show(&host.window, "ash*****com", "asha@example.com", false, stores.actions());
        auto* sheet = host.lastAs<VerifyCodeBottomSheet>();
        typeCode(sheet->codeField(), "2468");
        QTRY_VERIFY(host.toasts().contains(toast));
        // The call carries the real address, while the masked form passed first to show() is for
        // display.
        QCOMPARE(stores.verified, (QList<QStringList>{{"asha@example.com", "email", "2468"}}));
        QVERIFY(!host.shown[0]->closed);
        QVERIFY(host.pages.isEmpty());
    }

    // The countdown runs 60 → 0; the link does nothing until then; a phone resend starts it
    // again, an e-mail resend leaves "Resend code".
    void resendCountdown_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("phone") << true;
        QTest::newRow("email") << false;
    }
    void resendCountdown() {
        QFETCH(bool, phone);
        ContactStores stores;
        FakeKitHost host;
        // The sheet is built directly, and the test calls tick() itself, so a minute of countdown
        // takes no real time.
        VerifyCodeBottomSheet sheet("masked", phone ? "9876543210" : "asha@example.com", phone, stores.actions());
        QCOMPARE(sheet.countdown(), 60);
        QCOMPARE(sheet.resendText(), QStringLiteral("Resend code in 60s"));
        // 18 ticks from 60 leave 42, so the link is still blocked and the resend below sends
        // nothing.
        for (int i = 0; i < 18; ++i) sheet.tick();
        QCOMPARE(sheet.resendText(), QStringLiteral("Resend code in 42s"));
        testing_support::awaitTask(sheet.resendCode());
        QVERIFY(stores.sent.isEmpty());
        // That makes 68 ticks in all, 8 more than the countdown has. It must stop at 0, where the
        // text drops the seconds, and not run below it.
        for (int i = 0; i < 50; ++i) sheet.tick();
        QCOMPARE(sheet.resendText(), QStringLiteral("Resend code"));
        testing_support::awaitTask(sheet.resendCode());
        QCOMPARE(stores.sent.size(), 1);
        // A phone resend sets the countdown back to 60, so the link is blocked again; after an
        // e-mail resend it stays at 0 and the link remains usable.
        QCOMPARE(sheet.countdown(), phone ? 60 : 0);
    }

    // Filling the boxes verifies at once; a later partial edit keeps the last complete code;
    // a verified change pops the profile editor and opens the success page.
    void verifyOnCompletion() {
        ContactStores stores;
        FakeKitHost host;
        auto shown = VerifyCodeBottomSheet::show(&host.window, "+91 ******3210", "9876543210", true, stores.actions());
        auto* sheet = host.lastAs<VerifyCodeBottomSheet>();
        // The reply must be set before typing, because the fourth digit sends the code at once.
        stores.reply = Json{{"status", false}, {"message", "Invalid OTP"}};
        typeCode(sheet->codeField(), "1234");
        QTRY_COMPARE(stores.verified.size(), 1);
        QCOMPARE(stores.verified[0], (QStringList{"9876543210", "phone", "1234"}));
        QTRY_VERIFY(host.toasts().contains("Invalid OTP"));
        QVERIFY(!host.shown[0]->closed);
        QCOMPARE(sheet->code(), QStringLiteral("1234"));
        // Emptying the last box leaves three digits, but code() still gives "1234", and the button
        // below sends that again.
        sheet->codeField()->cell(3)->clear();
        QCOMPARE(sheet->code(), QStringLiteral("1234"));
        stores.reply = Json{{"status", true}};
        sheet->verifyButton()->setFocus();
        QTest::keyClick(sheet->verifyButton(), Qt::Key_Return);
        QTRY_VERIFY(host.shown[0]->closed);
        // The second call repeats the same contact, kind and code, this time answered with
        // success.
        QCOMPARE(stores.verified.last(), (QStringList{"9876543210", "phone", "1234"}));
        // The sheet is closed through the host's close(), which does not count as a pop, so this
        // one pop is the profile editor's.
        QCOMPARE(host.pops, 1);
        QCOMPARE(host.pages.size(), 1);
        QCOMPARE(host.pages[0].first, QStringLiteral("phoneEmailChangeSuccessScreen"));
        auto* page = qobject_cast<PhoneEmailChangeSuccessScreen*>(host.pages[0].second.data());
        QCOMPARE(page->message(), QStringLiteral("Your mobile number\nchanged successfully"));
        page->okButton()->click();
        // "OK" reloads the user's details once and pops the success page, which brings the pops to
        // 2.
        QCOMPARE(stores.reloads, 1);
        QCOMPARE(host.pops, 2);
    }

    // While a verification runs "Verify" reads "Verifying..." and ignores clicks and Enter; a
    // second complete code does not start a second call either.
    void verifyRunsOnce() {
        // Declared before the host, so it is still there for the coroutine that waits on it while
        // the sheet exists.
        Hold hold;
        QList<QStringList> calls;
        ContactChangeActions h;
        h.verifyUpdateUser = [&](QString contact, QString kind, QString code) -> QCoro::Task<Json> {
            calls << QStringList{contact, kind, code};
            // Suspends here with the call already recorded, which keeps the sheet in its verifying
            // state for as long as the test needs.
            co_await qCoro(&hold, &Hold::release);
            co_return Json{{"status", false}, {"error", "Code expired"}};
        };
        FakeKitHost host;
        auto shown = VerifyCodeBottomSheet::show(&host.window, "ash*****com", "asha@example.com", false, h);
        auto* sheet = host.lastAs<VerifyCodeBottomSheet>();
        typeCode(sheet->codeField(), "4321");
        QTRY_COMPARE(calls.size(), 1);
        QVERIFY(sheet->isVerifying());
        QCOMPARE(sheet->verifyButton()->props().text, QStringLiteral("Verifying..."));
        QVERIFY(!sheet->verifyButton()->enabledForTaps());
        // Three further attempts while the first call hangs: a click, Return on the focused
        // button, and a direct verifyCode(). The call count must still be 1 after them.
        QTest::mouseClick(sheet->verifyButton(), Qt::LeftButton);
        sheet->verifyButton()->setFocus();
        QTest::keyClick(sheet->verifyButton(), Qt::Key_Return);
        auto again = sheet->verifyCode();
        QCOMPARE(calls.size(), 1);
        // The released call ends in a refusal, so the sheet stays open and its button can be seen
        // returning to "Verify".
        emit hold.release();
        QTRY_VERIFY(!sheet->isVerifying());
        QVERIFY(host.toasts().contains("Code expired"));
        QCOMPARE(sheet->verifyButton()->props().text, QStringLiteral("Verify"));
        QVERIFY(sheet->verifyButton()->enabledForTaps());
        QCOMPARE(calls, (QList<QStringList>{{"asha@example.com", "email", "4321"}}));
    }

    void verifyFailures() {
        ContactStores stores;
        FakeKitHost host;
        auto shown = VerifyCodeBottomSheet::show(&host.window, "ash*****com", "asha@example.com", false, stores.actions());
        auto* sheet = host.lastAs<VerifyCodeBottomSheet>();
        // With no digits typed the sheet asks for all four and makes no call.
        testing_support::awaitTask(sheet->verifyCode());
        QVERIFY(host.toasts().contains("Please enter all 4 digits"));
        QVERIFY(stores.verified.isEmpty());
        stores.fail = true;
        // A delivered message is searched for its digits: "98-76" inside the sentence becomes
        // 9876, which fills the code and starts the verification without a click.
        sheet->autofill()->deliver(QStringLiteral("Your code is 98-76"));
        QTRY_VERIFY(host.toasts().contains("An error occurred during verification"));
        QCOMPARE(stores.verified.size(), 1);
        QCOMPARE(stores.verified[0][2], QStringLiteral("9876"));
        // A thrown error must end the verifying state too, or the button would stay blocked and
        // the user could not try again.
        QVERIFY(!sheet->isVerifying());
        QCOMPARE(sheet->verifyButton()->props().text, QStringLiteral("Verify"));
        // "12a" holds two digits, too few for a code, so the count of calls stays at 1.
        sheet->autofill()->deliver(QStringLiteral("12a"));
        QCOMPARE(stores.verified.size(), 1);
    }
};

REGISTER_TEST(InstructionAndContactTest);
#include "instruction_and_contact_test.moc"
