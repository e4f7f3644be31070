/*
 * Drives the challenge screens in a window against a sandbox server, with real key presses and
 * clicks, and checks the widgets, the run's engine and the server's replies against each other. A
 * screen test builds a SandboxScreenWorld, signs in a new student where it needs an untouched
 * account, registers the module, hands its routes to the world and then opens a route. Screens and
 * replies arrive through the event loop, so a step polls with waitFor before it reads or clicks.
 * The end dialog is measured in a bare window instead, and the scoring rules are checked by plain
 * server calls.
 */
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/local_attempts.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/challenges/store/challenge_result_queue.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/challenges/view/challenge_dialogs.h"
#include "app/modules/challenges/view/challenge_attempt_screen.h"
#include "app/modules/challenges/view/challenge_attempt_strip.h"
#include "app/modules/challenges/view/challenge_hub_screen.h"
#include "app/modules/challenges/view/celebration_overlay.h"
#include "app/modules/challenges/view/challenge_board_chip.h"
#include "app/modules/challenges/view/challenge_leaderboard_screen.h"
#include "app/modules/challenges/view/pressure_gap_screen.h"
#include "app/modules/challenges/view/challenge_option_row.h"
#include "app/modules/challenges/view/challenge_play_screen.h"
#include "app/modules/challenges/view/challenge_mode_header.h"
#include "app/modules/challenges/view/challenge_result_screen.h"
#include "app/modules/challenges/view/challenge_setup_sheet.h"
#include "app/modules/challenges/view/challenge_image.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/network_image_cache.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/new_student.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_transport.h"
#include "tests/support/save_shot.h"
#include "tests/support/test_registry.h"

namespace challenges_module {
// Declared by hand so that a test can fill its own registry with this module's routes. The
// parameter list must match the definition, or the program does not link.
void registerModule(ModuleRegistry& registry);
}

namespace {

// A call to the sandbox as the signed-in student.
QPair<int, Json> challengeCall(const QByteArray& method, const QString& path, const Json& body = Json()) {
    // The token is read again at each call, so a call made after a sign-in goes out as the student
    // who signed in last. With no token stored the Authorization header is sent empty.
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    // awaitTask turns the coroutine into a plain blocking call. A null body is sent as no bytes at
    // all, because dumping a null Json would send the four letters of "null".
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    return {reply.statusCode, json_kit::parse(reply.body)};
}

// Signs in as a student registered just now, whose bookmarks are only those made here (the demo
// student brings bookmarks of his history); false when the sandbox refused.
bool challengeSignInAsNewStudent(const QString& phone) { return testing_support::signInAsNewStudent(QStringLiteral("Dr. Challenger"), phone); }

// Returns the last visible T below the window, or null when there is none. findChildren lists
// siblings in stacking order, so the last one is normally the one on top when two screens of a
// type overlap. Callers poll it inside waitFor and test for null, since a route's screen may not
// be there yet.
template <typename T>
T* challengeTop(QWidget* window) {
    T* top = nullptr;
    for (auto* p : window->findChildren<T*>())
        if (p->isVisible()) top = p;
    return top;
}

// Sends a left click to the middle of the named button. A failed QVERIFY2 in a helper marks the
// test as failed but returns from this helper alone, so the caller carries on with its next line.
void challengeClick(QWidget* root, const QString& name) {
    auto* button = root->findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QString challengeText(QWidget* root, const QString& name) {
    auto* t = root->findChild<KitText*>(name);
    return t ? t->text() : QStringLiteral("<none:%1>").arg(name);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each row builds its own world, so rows share no window. A failing QVERIFY
// or QCOMPARE returns from the slot at once, which is why later lines may use pointers checked
// earlier.
class ChallengeScreensTest : public QObject {
    Q_OBJECT
private slots:
    // The home card's road: no unfinished run, so the hub; its daily start opens the setup
    // sheet; rapid fire plays three questions, ends from the dialog, and the result shows the
    // server's score; its weekly board lists the student among the seeded peers.
    void homeCardToBoard_data() {
        // The column name and type must match the QFETCH in the test, which looks the value up by
        // the name "dark". Each row runs the whole road again in its own theme.
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void homeCardToBoard() {
        QFETCH(bool, dark);
        // The suffix goes into each screenshot name, so the dark row does not overwrite the
        // pictures of the light one.
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        // The width of 960 matters further down: the five mode chips of the boards screen must fit
        // in it without scrolling before the window is narrowed to 420.
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), dark, {960, 820});
        QVERIFY(world.ready());
        // Declared before the registry that is built on it, so it is destroyed after the registry.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        // The module has to be registered before routes() is read on the next line, or the world
        // would be given a table without the challenge routes and the open below would find no
        // screen.
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());

        // The daily route depends on the server's state: with no unfinished run it leads to the
        // hub, as here, while resumeInOneScreen opens the same route and lands in the attempt
        // screen.
        world.open(challenges::dailyRoute());
        // Being visible is not enough, as the hub can stand there while its data loads. Its labels
        // are read only after the view has reached content.
        QVERIFY(world.waitFor([&] { auto* h = challengeTop<ChallengeHubScreen>(world.window()); return h && h->view() == ChallengeHubScreen::View::content; }));
        ChallengeHubScreen* hub = challengeTop<ChallengeHubScreen>(world.window());
        // The daily card is the day's theme and challenge type as the server sent them.
        const auto [status, daily] = challengeCall("GET", QStringLiteral("/challenge/daily"));
        // The status is checked before the body is used: operator[] on a const Json needs the key
        // to exist, and an error reply may carry no "data". The reference taken next stays valid
        // because the reply lives to the end of the test.
        QCOMPARE(status, 200);
        const Json& today = daily["data"]["daily"];
        // Without this check a reply with no theme name would give an empty string, and an empty
        // title on the card would then pass the comparison below.
        QVERIFY(!today.value("theme_name", std::string()).empty());
        QCOMPARE(challengeText(hub, QStringLiteral("dailyTitle")), QString::fromStdString(today.value("theme_name", std::string())));
        QCOMPARE(challengeText(hub, QStringLiteral("dailySubtitle")),
                 QStringLiteral("Today's themed speed test · ") + QString::fromStdString(today.value("challenge_type", std::string())));
        QCOMPARE(challengeText(hub, QStringLiteral("historyEmpty")), QStringLiteral("No challenges yet. Take your first one above."));
        // The pressure-gap action is the text icon beside the boards' icon.
        QCOMPARE(hub->findChild<sheet_parts::CtaButton*>(QStringLiteral("pressureGapButton"))->label(), QStringLiteral("📊"));
        QVERIFY(world.shot(QStringLiteral("hub") + suffix));

        challengeClick(hub, QStringLiteral("dailyStartButton"));
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeSetupSheet>(world.window()) != nullptr; }));
        ChallengeSetupSheet* sheet = challengeTop<ChallengeSetupSheet>(world.window());
        QCOMPARE(challengeText(sheet, QStringLiteral("sourceTitle")), QStringLiteral("Daily Challenge"));
        // The recommendation comes in after the sheet is already open and is an empty optional
        // until then. The next check dereferences it, so it must be waited for.
        QVERIFY(world.waitFor([&] { return sheet->recommendation().has_value(); }));
        // The daily start preselects the server's recommendation, whatever the day's theme.
        QCOMPARE(sheet->selectedType(), sheet->recommendation()->type);
        // The preselected type changes with the server's advice, so rapid fire is chosen by hand.
        // The title, the score line and the weekly board checked later all assume this mode.
        challengeClick(sheet, QStringLiteral("type_rapid_fire"));
        QCOMPARE(sheet->selectedType(), ChallengeType::rapidFire);
        challengeClick(sheet, QStringLiteral("ghostSwitch"));
        // The chips count as there only when they are visible too, so a hidden row that was built
        // in advance does not end the wait.
        QVERIFY(world.waitFor([&] { auto* c = sheet->findChild<QWidget*>(QStringLiteral("ghostChips")); return c && c->isVisible(); }));
        QVERIFY(world.shot(QStringLiteral("setup") + suffix));
        challengeClick(sheet, QStringLiteral("startButton"));

        // Three things must hold before a key is sent: the play screen is up, the engine has a
        // question and it reports itself initialised. The screen is looked up anew at each poll
        // because it does not exist during the first ones.
        QVERIFY(world.waitFor([&] { auto* p = challengeTop<ChallengePlayScreen>(world.window()); return p && p->engine()->currentQuestion() && p->engine()->initialised(); }));
        ChallengePlayScreen* play = challengeTop<ChallengePlayScreen>(world.window());
        QCOMPARE(play->engine()->session().type, ChallengeType::rapidFire);
        QCOMPARE(challengeText(play, QStringLiteral("screenTitle")), QStringLiteral("🔥 Rapid Fire"));
        for (int i = 0; i < 3; ++i) {
            // After a pick the engine stays on the same index with answered set while the reveal
            // is shown, then moves on. Waiting for the new index and for answered to be false
            // keeps the next pick from landing on a question that is already closed.
            QVERIFY(world.waitFor([&] { return play->engine()->snapshot().index == i && !play->engine()->snapshot().answered; }));
            const ChallengeQuestion* q = play->engine()->currentQuestion();
            // Two right by the keyboard, the third wrong by a click.
            if (i < 2) {
                // The option letter doubles as the key: a correct option of "C" sends the key C to
                // the screen.
                QTest::keyClick(play, q->correctOption.at(0).toLatin1());
            } else {
                // Picks a letter that is sure to differ from the key: "A" gives "B", and "B", "C"
                // or "D" gives "A".
                const QString wrong = q->correctOption == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
                challengeClick(play, QStringLiteral("option") + wrong);
            }
            // Checked without a wait, since the key or click is delivered directly and the engine
            // must have taken the pick by the time the call returns.
            QVERIFY(play->engine()->snapshot().answered);
            if (i == 0) QVERIFY(world.shot(QStringLiteral("rapid_fire_reveal") + suffix));
        }
        // Read while the third question is still showing its answer: two right, one wrong. The
        // literal is a qint64 because QCOMPARE wants the same type on both sides.
        QCOMPARE(play->engine()->snapshot().correctCount, qint64(2));
        // The end is asked for on the fourth question, before it is answered. The result must
        // still say "2 of 3", so a question that was merely on screen does not count.
        QVERIFY(world.waitFor([&] { return play->engine()->snapshot().index == 3; }));
        challengeClick(play, QStringLiteral("closeButton"));
        QVERIFY(world.waitFor([&] { return challengeTop<QWidget>(world.window()) && world.window()->findChild<QWidget*>(QStringLiteral("challengeEndDialog")); }));
        QWidget* endDialog = world.window()->findChild<QWidget*>(QStringLiteral("challengeEndDialog"));
        // The question takes the keys on "Keep going", ring and all: Enter's target is in sight.
        QVERIFY(world.waitFor([&] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String("keepGoingButton"); }));
        QVERIFY(Tappable::focusRingShown(QApplication::focusWidget()));
        QVERIFY(world.shot(QStringLiteral("end_dialog") + suffix));
        challengeClick(endDialog, QStringLiteral("endChallengeButton"));

        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeResultScreen>(world.window()) != nullptr; }));
        ChallengeResultScreen* result = challengeTop<ChallengeResultScreen>(world.window());
        QCOMPARE(challengeText(result, QStringLiteral("correctLine")), QStringLiteral("2 of 3 correct"));
        // The analysis is built later than the score line, so it gets a wait of its own.
        QVERIFY(world.waitFor([&] { return result->findChild<KitText*>(QStringLiteral("analysisTitle")) != nullptr; }));
        challengeClick(result, QStringLiteral("viewLeaderboardButton"));
        QVERIFY(world.waitFor([&] { return result->findChild<QWidget*>(QStringLiteral("weeklyBoard")) != nullptr; }));
        // Name labels are found by the start of their object name. One label whose text does not
        // begin with "Dr. " is enough to set the flag, and it stays set whatever the labels after
        // it say.
        bool listed = false;
        for (auto* t : result->findChildren<KitText*>())
            if (t->objectName().startsWith(QStringLiteral("boardName"))) listed = listed || !t->text().startsWith(QStringLiteral("Dr. "));
        QVERIFY(listed);
        QVERIFY(world.shot(QStringLiteral("result") + suffix));

        // The boards screen: the weekly rapid-fire board first; the chips chosen last win.
        world.open(challenges::leaderboardRoute());
        QVERIFY(world.waitFor([&] { auto* b = challengeTop<ChallengeLeaderboardScreen>(world.window()); return b && b->view() == ChallengeLeaderboardScreen::View::rows; }));
        ChallengeLeaderboardScreen* board = challengeTop<ChallengeLeaderboardScreen>(world.window());
        // The two chips are clicked one after the other with no wait between them, so the second
        // choice is made while the rows for the first may still be on their way.
        challengeClick(board, QStringLiteral("chip_survival"));
        challengeClick(board, QStringLiteral("period_all"));
        QVERIFY(world.waitFor([&] { return board->view() == ChallengeLeaderboardScreen::View::rows; }));
        // Only the chips chosen last are marked.
        for (ChallengeBoardChip* c : board->findChildren<ChallengeBoardChip*>())
            QCOMPARE(c->selected(), c->objectName() == QLatin1String("chip_survival") || c->objectName() == QLatin1String("period_all"));
        QVERIFY(world.shot(QStringLiteral("leaderboard") + suffix));
        // A window too narrow for the five modes scrolls their row sideways instead of cutting it.
        auto* typeRow = board->findChild<QScrollArea*>(QStringLiteral("typeChipRow"));
        QVERIFY(typeRow);
        // A scroll range of 0 means the whole row fits at the starting width. Checked first, it
        // shows that the range found after the resize comes from the narrow window.
        QCOMPARE(typeRow->horizontalScrollBar()->maximum(), 0);
        world.window()->resize(420, 820);
        QVERIFY(world.waitFor([&] { return typeRow->horizontalScrollBar()->maximum() > 0; }));
        // A chip at least as wide as its size hint has not been squeezed to make room. The row has
        // to scroll instead.
        QVERIFY(board->findChild<ChallengeBoardChip*>(QStringLiteral("chip_versus"))->width() >=
                board->findChild<ChallengeBoardChip*>(QStringLiteral("chip_versus"))->sizeHint().width());
    }

    // The end dialog at each text size: its buttons keep their padding around the label, above
    // and below as at the sides, where two wide labels no longer fit side by side at the
    // largest size (they were squeezed, the labels against the boxes' edges).
    void endDialogButtonsKeepTheirPadding_data() {
        // The scale is a factor on the text size: 1.0 is the standard and 1.75 the largest one
        // tried here. The dark theme is run at the largest size alone.
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("dark");
        QTest::newRow("standard, light") << 1.0 << false;
        QTest::newRow("largest, light") << 1.75 << false;
        QTest::newRow("largest, dark") << 1.75 << true;
    }
    void endDialogButtonsKeepTheirPadding() {
        QFETCH(double, scale);
        QFETCH(bool, dark);
        QWidget window;
        window.resize(820, 720);
        // Scale and theme are set on the window before the dialog becomes its child, as the dialog
        // has no window of its own to take them from.
        theme_context::setTextScale(&window, scale);
        theme_context::setDark(&window, dark);
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, AppTokens::surface(&window));
        window.setPalette(pal);
        // The dialog is made without a parent and then given to the window, which deletes it at
        // the end of the test. This happens before show(), because a child added to a window
        // already on screen would stay hidden until it was shown itself.
        QWidget* dialog = challenge_dialogs::endDialog(QStringLiteral("End challenge"));
        dialog->setParent(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No layout places the dialog, so its size is worked out here: the size hint, cut to the
        // maximum size, then raised to the minimum hint, which wins if the two conflict. A hint
        // 500 wide with a maximum of 420 and a minimum hint of 460 would end at 460.
        dialog->setGeometry(QRect(QPoint(180, 200), dialog->sizeHint().boundedTo(dialog->maximumSize()).expandedTo(dialog->minimumSizeHint())));
        // Lets the layout act on the new size. Without it the buttons could be measured with their
        // old geometry.
        QCoreApplication::processEvents();
        for (const char* name : {"keepGoingButton", "endChallengeButton"}) {
            auto* b = dialog->findChild<sheet_parts::CtaButton*>(QLatin1String(name));
            QVERIFY(b);
            const double line = QFontMetricsF(b->labelFont()).height();
            QVERIFY2(b->height() - line >= 2 * 8, qPrintable(QStringLiteral("%1: %2 high for a %3 line").arg(name).arg(b->height()).arg(line)));
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(QStringLiteral("%1: %2 wide of %3").arg(name).arg(b->width()).arg(b->sizeHint().width())));
        }
        // mkpath also succeeds when the folder is already there, so each row can call it. The
        // scale is written as a whole percentage in the file name: 1.75 in dark gives
        // end_dialog_buttons_175_dark.png.
        QDir().mkpath(build_paths::built(QStringLiteral("screenshots/challenges")));
        QVERIFY(testing_support::saveShot(window.grab(), build_paths::built(QStringLiteral("screenshots/challenges/end_dialog_buttons_%1_%2.png"))
                                                             .arg(int(scale * 100)).arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
    }

    // A fresh student has no pressure gap yet: the screen says so, Escape leaves it, and the
    // teaser takes no room.
    void pressureGapWithoutData() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"));
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(challenges::hubRoute());
        // Taken with the hub on top and before the next page opens, so that Escape can be shown to
        // lead back to exactly this depth.
        const int depth = world.navigator().depth();
        world.open(QStringLiteral("challengePressureGap"));
        PressureGapScreen* screen = nullptr;
        // The assignment inside the condition leaves the screen found by the last poll in the
        // outer pointer. Once the wait succeeds that pointer is set and its view is empty.
        QVERIFY(world.waitFor([&] { return (screen = challengeTop<PressureGapScreen>(world.window())) && screen->view() == PressureGapScreen::View::empty; }));
        QCOMPARE(challengeText(screen, QStringLiteral("emptyText")),
                 QStringLiteral("Take a few challenges first — your pressure gap shows up here once we have data to compare against your untimed accuracy."));
        // The card is a child of the screen, which owns it. The parent is already visible, so the
        // card has to be shown explicitly.
        auto* teaser = new PressureGapTeaserCard(screen);
        teaser->show();
        // Something that must not appear cannot be waited for. The pause gives the card time to
        // load and, if it were wrong, to build its content before the check looks for it.
        QTest::qWait(300);
        QVERIFY(!teaser->findChild<QWidget*>(QStringLiteral("pressureGapTeaser")));
        screen->setFocus();
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(world.waitFor([&] { return world.navigator().depth() == depth; }));
    }

    // The rows as the server classes them, in its order: a topic that needs practice before a
    // critical one, then a steady one. Each row truncates its figures, signs a gap of 1 or more,
    // and wears its status colour on the timed pill and the gap; the button names the first
    // critical topic (not the first topic in trouble) and opens the setup sheet.
    void pressureGapRows_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void pressureGapRows() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), dark);
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // The hub is opened before the canned reply is set up in the block below, so it loads from
        // the sandbox as usual.
        world.open(challenges::hubRoute());
        PressureGapScreen* screen = nullptr;
        {
            // The sandbox lists its topics worst gap first; this reply puts them out of that order.
            testing_support::FakeTransport server;
            // The canned answer is registered under the path of the address alone, without the
            // host: an API root whose path is /api gives /api/challenge/pressure-gap. The
            // transport lives until the end of this block, so the wait for the rows has to stay
            // inside it.
            server.on("GET", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/challenge/pressure-gap")).path(),
                      testing_support::FakeTransport::Answer::json(200, R"({"topics":[
                {"name":"A","status":"practice_needed","untimed_accuracy":80.6,"timed_accuracy":61.5,"gap":-19.1},
                {"name":"B","status":"critical","untimed_accuracy":90.9,"timed_accuracy":60.2,"gap":-30.7},
                "not a topic",
                {"name":"C","status":"steady","untimed_accuracy":70,"timed_accuracy":82,"gap":12}]})"));
            world.open(QStringLiteral("challengePressureGap"));
            QVERIFY(world.waitFor([&] { return (screen = challengeTop<PressureGapScreen>(world.window())) && screen->view() == PressureGapScreen::View::rows; }));
        }
        // The expected texts follow from the reply by cutting decimals toward zero: 80.6 is "80%",
        // 61.5 is "61%", -19.1 is "-19%" and -30.7 is "-30%". Rounding would give 81, 62 and -31
        // instead. The gap of 12 gains a plus sign.
        struct Row { QString topic, untimed, timed, gap; QColor tone; };
        // The practice tone is a fixed colour, the same in both themes. The other two are asked of
        // the theme through the screen, so this list can be built only once the screen exists.
        const QList<Row> rows{
            {QStringLiteral("⚠️ A"), QStringLiteral("80%"), QStringLiteral("61%"), QStringLiteral("-19%"), QColor(0xFFFF6F00)},
            {QStringLiteral("🔴 B"), QStringLiteral("90%"), QStringLiteral("60%"), QStringLiteral("-30%"), AppTokens::danger(screen)},
            {QStringLiteral("✅ C"), QStringLiteral("70%"), QStringLiteral("82%"), QStringLiteral("+12%"), AppTokens::success(screen)},
        };
        // Rows count from 0, so gapRow3 would be a fourth one. The bare string in the reply must
        // give no row and use up no number, which is why topic C is expected at index 2.
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("gapRow3")));
        for (int i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            QCOMPARE(challengeText(screen, QStringLiteral("gapTopic%1").arg(i)), r.topic);
            QCOMPARE(challengeText(screen, QStringLiteral("gapUntimed%1").arg(i)), r.untimed);
            QCOMPARE(screen->findChild<KitText*>(QStringLiteral("gapUntimed%1").arg(i))->textStyle().color, AppTokens::muted(screen));
            auto* timed = screen->findChild<KitText*>(QStringLiteral("gapTimed%1").arg(i));
            QCOMPARE(timed->text(), r.timed);
            QCOMPARE(timed->textStyle().color, r.tone);
            auto* pill = screen->findChild<RoundedBox*>(QStringLiteral("gapPill%1").arg(i));
            // rgb() leaves the alpha out, so this compares the colour alone. The next line checks
            // separately that the fill is less than half opaque, which keeps the text in the same
            // tone readable on it.
            QCOMPARE(pill->fillColour().rgb(), r.tone.rgb());
            QVERIFY(pill->fillColour().alphaF() < 0.5);
            auto* gap = screen->findChild<KitText*>(QStringLiteral("gapValue%1").arg(i));
            QCOMPARE(gap->text(), r.gap);
            QCOMPARE(gap->textStyle().color, r.tone);
            // Positions are relative to a widget's own parent, so both are mapped to the screen
            // before they are compared. The gap must stand to the right of the timed pill.
            QVERIFY(gap->mapTo(screen, QPoint()).x() > pill->mapTo(screen, QPoint()).x());
        }
        auto* go = screen->findChild<sheet_parts::CtaButton*>(QStringLiteral("criticalChallengeButton"));
        QVERIFY(go);
        // Topic A comes first and is in trouble too, but its status is practice_needed. B is the
        // first critical one, so its name is on the button.
        QCOMPARE(go->label(), QStringLiteral("⚡ Challenge B now"));
        QVERIFY(world.shot(dark ? QStringLiteral("pressure_gap_rows_dark") : QStringLiteral("pressure_gap_rows_light")));
        // The click below goes to the middle of the button's rectangle, which means something only
        // after the button has been laid out.
        QVERIFY(testing_support::SandboxScreenWorld::laidOut(go));
        QTest::mouseClick(go, Qt::LeftButton, {}, go->rect().center());
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeSetupSheet>(world.window()) != nullptr; }));
        // The sheet is closed while the world is still there, so the row does not end with a sheet
        // open.
        kit_host::close(challengeTop<ChallengeSetupSheet>(world.window()));
    }

    // The recommendation card outside the hub: one tappable card with the type and reason and no
    // topic chip for a fresh student; a click (or Enter) opens the setup sheet.
    void recommendationCard() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"));
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(challenges::hubRoute());
        QWidget* hub = world.navigator().topPage();
        // The card is put on the hub page by hand and belongs to no layout. It therefore needs a
        // geometry of its own, a show() because its parent is already visible, and a raise() to
        // lie above the hub's widgets.
        auto* holder = new ChallengeRecommendationCard(false, hub);
        holder->setGeometry(0, 0, 600, 140);
        holder->show();
        holder->raise();
        QAbstractButton* card = nullptr;
        // The holder exists at once, but the button inside it appears after the recommendation has
        // loaded. The pointer is set by the poll that succeeds.
        QVERIFY(world.waitFor([&] { return (card = holder->findChild<QAbstractButton*>(QStringLiteral("recommendationCard"))) != nullptr; }));
        QCOMPARE(challengeText(holder, QStringLiteral("recommendationTitle")), QStringLiteral("Recommended · Rapid Fire"));
        QCOMPARE(challengeText(holder, QStringLiteral("recommendationReason")), QStringLiteral("Start with a rapid-fire round to find your pace."));
        QVERIFY(!holder->findChild<QWidget*>(QStringLiteral("recommendationTopic")));
        QVERIFY(holder->findChild<QWidget*>(QStringLiteral("recommendationIcon")));
        // The key goes to the card itself, so this covers the way in without a mouse.
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeSetupSheet>(world.window()) != nullptr; }));
        kit_host::close(challengeTop<ChallengeSetupSheet>(world.window()));
        // Deleting a child removes it from its parent's list, so the hub page does not delete the
        // holder a second time.
        delete holder;
    }

    // The celebration over a screen: it lets clicks through, and it is gone 2.2 s after it showed.
    void celebrationOverTheHub() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), false, {800, 600});
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(challenges::hubRoute());
        // QSKIP leaves the slot here, so on a tier without celebrations the mock exam check at the
        // end is not run either.
        if (!CelebrationOverlay::allowed()) QSKIP("celebrations are off on this tier");
        CelebrationOverlay::show(world.navigator().topPage(), QStringLiteral("🏆"), QStringLiteral("Personal best!"));
        QWidget* layer = world.window()->findChild<QWidget*>(QStringLiteral("celebrationOverlay"));
        QVERIFY(layer && layer->isVisible());
        // With this attribute Qt passes mouse events on to the widget beneath, which is what keeps
        // the hub usable under the overlay.
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The picture is taken 0.7 s in, well inside the 2.2 s the overlay is on screen.
        QTest::qWait(700);
        QVERIFY(world.shot(QStringLiteral("celebration")));
        // The limit of 6 s leaves room for a slow machine. The wait ends as soon as the overlay is
        // gone, so it normally costs far less.
        QVERIFY(world.waitFor([&] { return !world.window()->findChild<QWidget*>(QStringLiteral("celebrationOverlay")); }, 6000));
        // While this device runs a mock exam nothing is drawn over it.
        struct MockRunning : LocalAttempts {
            using LocalAttempts::LocalAttempts;
            // Two answers are fixed, no exam to resume and a mock in progress, and whatever else
            // LocalAttempts does is inherited unchanged.
            std::optional<QString> latestResumableExamName() override { return std::nullopt; }
            bool isMockInProgress() override { return true; }
        };
        // Provided under the name of the base class, the key by which the service is looked up.
        // The first overlay must already be gone at this point, or the last check would find that
        // one.
        world.scope()->provideInstance<LocalAttempts>(QStringLiteral("LocalAttempts"), new MockRunning(world.scope()));
        CelebrationOverlay::show(world.navigator().topPage(), QStringLiteral("🏆"), QStringLiteral("Personal best!"));
        // Checked straight after the call with no wait, so the overlay has to be refused inside
        // show() itself.
        QVERIFY(!world.window()->findChild<QWidget*>(QStringLiteral("celebrationOverlay")));
    }

    // Another screen pushes the launcher by name with its source: the sheet opens over it.
    void launcherRoute() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"));
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(challenges::hubRoute());
        // The depth is compared after the launcher opens: the route must put a sheet over the hub
        // and leave no page of its own for the student to go back through.
        const int depth = world.navigator().depth();
        // The arguments tell the launcher where the questions come from. The title is passed
        // through as it stands and must come back as the sheet's source title.
        world.open(challenges::launcherRoute(), QVariantMap{{QStringLiteral("kind"), QStringLiteral("mock_wrong")}, {QStringLiteral("id"), QString()},
                                                             {QStringLiteral("title"), QStringLiteral("Grand Mock 2 — Wrong Answers")}});
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeSetupSheet>(world.window()) != nullptr; }));
        QCOMPARE(world.navigator().depth(), depth);
        ChallengeSetupSheet* sheet = challengeTop<ChallengeSetupSheet>(world.window());
        QCOMPARE(challengeText(sheet, QStringLiteral("sourceTitle")), QStringLiteral("Grand Mock 2 — Wrong Answers"));
        // The demo student has no wrong mock answers yet: the run says so and can be closed.
        challengeClick(sheet, QStringLiteral("startButton"));
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengePlayScreen>(world.window()) != nullptr; }));
        ChallengePlayScreen* play = challengeTop<ChallengePlayScreen>(world.window());
        // The empty run is checked only when the server really sent no questions. Otherwise the
        // test ends with the play screen open, having shown that the launcher reaches it.
        if (play->engine()->session().questions.isEmpty()) {
            QVERIFY(play->findChild<KitText*>(QStringLiteral("noQuestionsText")));
            challengeClick(play, QStringLiteral("closeEmptyButton"));
            QVERIFY(world.waitFor([&] { return challengeTop<ChallengePlayScreen>(world.window()) == nullptr; }));
        }
    }

    // The recall module's speed round pushes the launcher with kind "vozaza": the run is made of
    // the student's recall items (here two bookmarked questions), not the bank.
    void recallSpeedRound() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"));
        QVERIFY(world.ready());
        // The sign-in has to come before the calls below, since challengeCall sends the stored
        // token and the bookmarks must belong to this student.
        QVERIFY(challengeSignInAsNewStudent(QStringLiteral("9811177401")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // This run is started just to learn the ids of two questions from the bank. It stays
        // unfinished on the server, so the hub route is opened further down and not the daily one,
        // which would lead to the unfinished run.
        const auto [status, bank] = challengeCall("POST", QStringLiteral("/challenge/start"), Json{{"challenge_type", "sprint"}, {"source_type", "mcq_bank"}});
        QCOMPARE(status, 200);
        QStringList marked;
        for (int i = 0; i < 2; ++i) {
            // The id is copied out as a std::string, and get throws if the reply holds some other
            // type there.
            const std::string id = bank["data"]["questions"][i]["_id"].get<std::string>();
            const auto [s, r] = challengeCall("POST", QStringLiteral("/Bookmark/create"), Json{{"exam_id", ""}, {"question_id", id}, {"bookmarks", true}});
            QCOMPARE(s, 201);
            // The structured binding has to name both halves of the pair, and this marks the
            // unused one so that the compiler does not warn about it.
            Q_UNUSED(r);
            marked << QString::fromStdString(id);
        }
        world.open(challenges::hubRoute());
        world.open(challenges::launcherRoute(), QVariantMap{{QStringLiteral("kind"), QStringLiteral("vozaza")}, {QStringLiteral("title"), QStringLiteral("Vozaza Speed Round")}});
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeSetupSheet>(world.window()) != nullptr; }));
        ChallengeSetupSheet* sheet = challengeTop<ChallengeSetupSheet>(world.window());
        QCOMPARE(challengeText(sheet, QStringLiteral("sourceTitle")), QStringLiteral("Vozaza Speed Round"));
        challengeClick(sheet, QStringLiteral("type_rapid_fire"));
        challengeClick(sheet, QStringLiteral("startButton"));
        QVERIFY(world.waitFor([&] { auto* p = challengeTop<ChallengePlayScreen>(world.window()); return p && p->engine()->currentQuestion(); }));
        QStringList asked;
        for (const ChallengeQuestion& q : challengeTop<ChallengePlayScreen>(world.window())->engine()->session().questions) asked << q.id;
        // The lists are compared item by item, so this checks three things: no question from
        // outside the bookmarks, none left out, and the order in which they were marked.
        QCOMPARE(asked, marked);
    }

    // The hub's Bookmarks Challenge plays the student's bookmarked questions, and a rapid-fire
    // round over two bookmarks counts two questions, not the bank's twenty.
    void bookmarksRound() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"));
        QVERIFY(world.ready());
        QVERIFY(challengeSignInAsNewStudent(QStringLiteral("9811177402")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // Marked out of the order of their ids on purpose for the check below: a round that sorted
        // the questions by id would ask q-card-001 first and fail.
        const QStringList marked{QStringLiteral("q-card-003"), QStringLiteral("q-card-001")};
        for (const QString& id : marked) {
            const auto [s, r] = challengeCall("POST", QStringLiteral("/Bookmark/create"),
                                              Json{{"exam_id", "exam-card-t1"}, {"question_id", id.toStdString()}, {"bookmarks", true}});
            QCOMPARE(s, 201);
            Q_UNUSED(r);
        }
        world.open(challenges::hubRoute());
        world.open(challenges::launcherRoute(), QVariantMap{{QStringLiteral("kind"), QStringLiteral("bookmarks")}, {QStringLiteral("title"), QStringLiteral("Bookmarks Challenge")}});
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeSetupSheet>(world.window()) != nullptr; }));
        ChallengeSetupSheet* sheet = challengeTop<ChallengeSetupSheet>(world.window());
        challengeClick(sheet, QStringLiteral("type_rapid_fire"));
        challengeClick(sheet, QStringLiteral("startButton"));
        QVERIFY(world.waitFor([&] { auto* p = challengeTop<ChallengePlayScreen>(world.window()); return p && p->engine()->currentQuestion(); }));
        // A reference into the engine of the open play screen, valid for as long as that screen
        // stays. It is used up before anything can close it.
        const ChallengeSessionStart& session = challengeTop<ChallengePlayScreen>(world.window())->engine()->session();
        QStringList asked;
        for (const ChallengeQuestion& q : session.questions) asked << q.id;
        QCOMPARE(asked, marked);
        // The count in the configuration must follow the number of bookmarks, as a larger one
        // would promise more questions than the round has.
        QCOMPARE(session.config.questionCount, qint64(2));
    }

    // A round's picks are the day's answers however it ends: the home's Today count, read (and
    // kept for two minutes) just before the round, moves as soon as the run is handed in, a
    // round quit part-way with "End challenge" as much as one played to its end, each pick once.
    void aRoundCountsInTheDayHoweverItEnds_data() {
        // Each row has its own phone number and so its own student, because the day's count must
        // start at 0. With three questions in the run, picks of 1 and 2 leave something to quit,
        // and 3 ends the run by itself.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("picks");
        QTest::addColumn<bool>("quit");
        QTest::newRow("quit after one pick") << "9811177410" << 1 << true;
        QTest::newRow("quit after two picks, by Escape") << "9811177411" << 2 << true;
        QTest::newRow("played to its end") << "9811177412" << 3 << false;
    }
    void aRoundCountsInTheDayHoweverItEnds() {
        QFETCH(QString, phone);
        QFETCH(int, picks);
        QFETCH(bool, quit);
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"));
        QVERIFY(world.ready());
        QVERIFY(challengeSignInAsNewStudent(phone));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // Three bookmarks make a round of exactly three questions, checked again once the session
        // is open. The row that plays to the end depends on that number.
        for (const char* id : {"q-card-001", "q-card-002", "q-card-003"}) {
            const auto [s, r] = challengeCall("POST", QStringLiteral("/Bookmark/create"),
                                              Json{{"exam_id", "exam-card-t1"}, {"question_id", id}, {"bookmarks", true}});
            QCOMPARE(s, 201);
            Q_UNUSED(r);
        }
        // The braces matter: with round brackets this line would declare a function that takes a
        // function, not a service object.
        DailyStreakService streak{PlatformHttp()};
        // This first read does more than check for 0. It leaves a figure in the cache, so a later
        // read that shows the new count proves that handing in the run renewed it.
        const std::optional<DailyStreakSnapshot> before = testing_support::awaitTask(streak.get());
        QVERIFY(before);
        QCOMPARE(before->mcqsSolved, 0);

        world.open(challenges::hubRoute());
        world.open(challenges::launcherRoute(), QVariantMap{{QStringLiteral("kind"), QStringLiteral("bookmarks")}, {QStringLiteral("title"), QStringLiteral("Bookmarks Challenge")}});
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeSetupSheet>(world.window()) != nullptr; }));
        ChallengeSetupSheet* sheet = challengeTop<ChallengeSetupSheet>(world.window());
        challengeClick(sheet, QStringLiteral("type_rapid_fire"));
        challengeClick(sheet, QStringLiteral("startButton"));
        QVERIFY(world.waitFor([&] { auto* p = challengeTop<ChallengePlayScreen>(world.window()); return p && p->engine()->currentQuestion() && p->engine()->initialised(); }));
        // A guarded pointer, because the play screen goes away when the run ends. It turns null
        // when the screen is deleted, and the waits below test it before they use it.
        QPointer<ChallengePlayScreen> play = challengeTop<ChallengePlayScreen>(world.window());
        QCOMPARE(play->engine()->session().questions.size(), 3);
        for (int i = 0; i < picks; ++i) {
            QVERIFY(world.waitFor([&] { return play && play->engine()->snapshot().index == i && !play->engine()->snapshot().answered; }));
            // Each pick is the right one, so the expected score is "1 of 1", "2 of 2" or "3 of 3"
            // and the day's accuracy is 100.
            QTest::keyClick(play, play->engine()->currentQuestion()->correctOption.at(0).toLatin1());
        }
        if (quit) {
            // The quit happens on a fresh, unanswered question. After two picks that is index 2,
            // and it must not be counted in the score or in the day.
            QVERIFY(world.waitFor([&] { return play && play->engine()->snapshot().index == picks && !play->engine()->snapshot().answered; }));
            // The two quitting rows take different ways to the same dialog: the close button after
            // one pick and Escape after two.
            if (picks == 1) challengeClick(play, QStringLiteral("closeButton"));
            else QTest::keyClick(play, Qt::Key_Escape);
            QVERIFY(world.waitFor([&] { return world.window()->findChild<QWidget*>(QStringLiteral("challengeEndDialog")) != nullptr; }));
            challengeClick(world.window()->findChild<QWidget*>(QStringLiteral("challengeEndDialog")), QStringLiteral("endChallengeButton"));
        }
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeResultScreen>(world.window()) != nullptr; }));
        // arg() replaces both marks with the same number, so two picks expect "2 of 2 correct".
        // The total is what was answered, not the three questions of the run.
        QCOMPARE(challengeText(challengeTop<ChallengeResultScreen>(world.window()), QStringLiteral("correctLine")),
                 QStringLiteral("%1 of %1 correct").arg(picks));
        // The card showing the kept figure gets the new one without waiting out the cache.
        QVERIFY2(world.waitFor([&] { return streak.snapshot() && streak.snapshot()->mcqsSolved == picks; }),
                 qPrintable(QStringLiteral("Today %1").arg(streak.snapshot() ? streak.snapshot()->mcqsSolved : -1)));
        // Both ways of reading must agree with the number of picks. If a pick were counted once
        // when made and again when the run is handed in, a single pick would read 2.
        QCOMPARE(testing_support::awaitTask(streak.get())->mcqsSolved, picks);
        QCOMPARE(testing_support::awaitTask(streak.get(true))->mcqsSolved, picks);
        QCOMPARE(testing_support::awaitTask(streak.get(true))->todayAccuracy, std::optional<int>(100));
    }

    // A bookmarked question with a rhythm strip, played as rapid fire from the bookmarks: its
    // card is built before it joins the window, yet its picture comes through the app's image
    // cache from the sandbox's media, as in the practice player, and no failure box is shown.
    void rapidFireShowsTheQuestionsPicture() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"));
        QVERIFY(world.ready());
        QObject owner;
        // The image loader goes into the scope before any screen is opened, so the question card
        // can find it there. The cache belongs to the local owner object, which deletes it when
        // the test ends.
        world.scope()->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), new NetworkImageCache(&owner));
        QVERIFY(challengeSignInAsNewStudent(QStringLiteral("9811177404")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // One bookmark makes a round of one question, so the question with the picture is sure to
        // be the first on screen.
        const auto [s, r] = challengeCall("POST", QStringLiteral("/Bookmark/create"),
                                          Json{{"exam_id", "exam-card-t1"}, {"question_id", "q-card-003"}, {"bookmarks", true}});
        QCOMPARE(s, 201);
        Q_UNUSED(r);
        world.open(challenges::hubRoute());
        world.open(challenges::launcherRoute(), QVariantMap{{QStringLiteral("kind"), QStringLiteral("bookmarks")}, {QStringLiteral("title"), QStringLiteral("Bookmarks Challenge")}});
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeSetupSheet>(world.window()) != nullptr; }));
        ChallengeSetupSheet* sheet = challengeTop<ChallengeSetupSheet>(world.window());
        challengeClick(sheet, QStringLiteral("type_rapid_fire"));
        challengeClick(sheet, QStringLiteral("startButton"));
        QVERIFY(world.waitFor([&] { auto* p = challengeTop<ChallengePlayScreen>(world.window()); return p && p->engine()->currentQuestion(); }));
        ChallengePlayScreen* play = challengeTop<ChallengePlayScreen>(world.window());
        QCOMPARE(play->engine()->currentQuestion()->id, QStringLiteral("q-card-003"));
        ChallengeImage* stem = nullptr;
        // The wait ends on any state other than loading, a failure included, so a broken picture
        // is reported by the state check below and not as a timeout. Loading over the network gets
        // a longer limit of 8 s.
        QVERIFY(world.waitFor([&] { return (stem = play->findChild<ChallengeImage*>(QStringLiteral("challengeStemImage"))) && stem->state() != ChallengeImage::State::loading; }, 8000));
        // Only the end of the address is compared, as the part before it depends on where the
        // sandbox runs.
        QVERIFY(stem->url().endsWith(QLatin1String("/media/images/ecg-strip.png")));
        QCOMPARE(stem->state(), ChallengeImage::State::shown);
        auto* picture = stem->findChild<ZoomableExamImage*>();
        QVERIFY(picture);
        // The frame can report itself shown before the picture widget inside it has its image, so
        // that is waited for separately.
        QVERIFY(world.waitFor([&] { return picture->isLoaded(); }));
        QVERIFY(!play->findChild<QWidget*>(QStringLiteral("challengeImageFailed")));
        QVERIFY(world.shot(QStringLiteral("rapid_fire_picture_light")));
    }

    // The rapid-fire clock on the student's own bookmarks, with nothing touched: the drawn
    // number moves every second (a question with a table among them), and the next question
    // opens on the full 30 s, not on what the last one left.
    void rapidFireClockRedrawsByItself() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"));
        QVERIFY(world.ready());
        QVERIFY(challengeSignInAsNewStudent(QStringLiteral("9811177403")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // The order matters: the first bookmark is the first question asked, checked below by its
        // id.
        for (const char* id : {"q-card-006", "q-card-001"}) {
            const auto [s, r] = challengeCall("POST", QStringLiteral("/Bookmark/create"),
                                              Json{{"exam_id", "exam-card-t1"}, {"question_id", id}, {"bookmarks", true}});
            QCOMPARE(s, 201);
            Q_UNUSED(r);
        }
        world.open(challenges::hubRoute());
        world.open(challenges::launcherRoute(), QVariantMap{{QStringLiteral("kind"), QStringLiteral("bookmarks")}, {QStringLiteral("title"), QStringLiteral("Bookmarks Challenge")}});
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeSetupSheet>(world.window()) != nullptr; }));
        ChallengeSetupSheet* sheet = challengeTop<ChallengeSetupSheet>(world.window());
        challengeClick(sheet, QStringLiteral("type_rapid_fire"));
        QTest::keyClick(sheet->findChild<QAbstractButton*>(QStringLiteral("startButton")), Qt::Key_Return);
        QVERIFY(world.waitFor([&] { auto* p = challengeTop<ChallengePlayScreen>(world.window()); return p && p->engine()->initialised(); }));
        ChallengePlayScreen* play = challengeTop<ChallengePlayScreen>(world.window());
        QCOMPARE(play->engine()->currentQuestion()->id, QStringLiteral("q-card-006"));
        // What the ring last drew, read at each paint of the header.
        struct PaintWatch : QObject {
            ChallengeModeHeader* header;
            QStringList drawn;
            // The filter is set on the header itself, so it sees the header's own events. Qt drops
            // the filter when the watch is destroyed at the end of the test.
            explicit PaintWatch(ChallengeModeHeader* h) : header(h) { h->installEventFilter(this); }
            bool eventFilter(QObject*, QEvent* e) override {
                // The label is read when a paint event arrives, so the list holds what was there
                // to be drawn. A clock that counted on without asking for a repaint would leave no
                // entry here.
                if (e->type() == QEvent::Paint) drawn << challengeText(header, QStringLiteral("headerBig"));
                // Returning false lets the event go on to the header. Returning true would swallow
                // the paint, and the header would not be drawn at all.
                return false;
            }
        } watch(play->header());
        // From 30 the clock reaches 28 after about two seconds, so 4 s is enough. The next wait
        // asks for 27 as well, which shows that the redraw goes on and was not a single one.
        QVERIFY(world.waitFor([&] { return watch.drawn.contains(QStringLiteral("28")); }, 4000));
        QVERIFY(world.waitFor([&] { return watch.drawn.contains(QStringLiteral("27")); }, 3000));
        // A pick by key; the next question's first drawn number is its full allowance.
        QTest::keyClick(play, play->engine()->currentQuestion()->correctOption.at(0).toLatin1());
        QVERIFY(world.waitFor([&] { return play->engine()->snapshot().index == 1; }));
        // Read as soon as the index moves. If the clock had been carried over, the number would be
        // 27 or less. The counter shows the index plus one, so index 1 of two questions is "Q 2 /
        // 2".
        QCOMPARE(challengeText(play->header(), QStringLiteral("headerBig")), QStringLiteral("30"));
        QCOMPARE(challengeText(play->header(), QStringLiteral("headerFirst")), QStringLiteral("Q 2 / 2"));
    }

    // The four other headers on a local run (no submit): survival's hearts and lives line, the
    // sprint clock and accuracy, the streak box, the versus race; light and dark.
    void modeHeaders_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void modeHeaders() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), dark, {900, 700});
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(challenges::hubRoute());
        for (ChallengeType type : {ChallengeType::survival, ChallengeType::sprint, ChallengeType::streakMaster, ChallengeType::versus}) {
            ChallengeSessionStart start;
            start.sessionId = QStringLiteral("local");
            start.type = type;
            start.config.globalSeconds = 300;
            for (int i = 0; i < 3; ++i) {
                ChallengeQuestion q;
                q.id = QStringLiteral("q%1").arg(i);
                q.questionText = QStringLiteral("Which drug reverses dabigatran?");
                // The options are lettered by their place in the list: 65 plus the current size
                // gives A for the first, B for the second and so on. "B" is therefore the second
                // drug in the list below.
                q.correctOption = QStringLiteral("B");
                for (const char* t : {"Protamine", "Idarucizumab", "Vitamin K", "Andexanet alfa"})
                    q.options.append(ChallengeOption{QString(QChar(char16_t(65 + q.options.size()))), QString::fromLatin1(t), QString()});
                start.questions.append(q);
            }
            // The screen wants a function to hand the run in with. This one returns an empty
            // result without any network, and the loop leaves each screen by going back before the
            // run ends.
            auto* screen = new ChallengePlayScreen(start, [](QList<ChallengeAnswer>, qint64, QString, QString) -> QCoro::Task<ChallengeResultSummary> {
                co_return ChallengeResultSummary{};
            });
            kit_host::openPage(world.navigator().topPage(), screen, QStringLiteral("challengePlay"));
            QVERIFY(world.waitFor([&] { return screen->isVisible() && screen->engine()->initialised(); }));
            // "A" is a wrong answer, as the key is "B". The checks below all describe the state
            // after one mistake: a life lost, nothing correct, a broken streak and no point in the
            // race.
            screen->engine()->onPick(QStringLiteral("A"));
            QVERIFY(screen->engine()->snapshot().answered);
            const QString name = challenge_type::wireName(type) + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            QVERIFY(world.shot(QStringLiteral("header_") + name));
            if (type == ChallengeType::survival) {
                // One of three lives is gone after the wrong pick.
                QCOMPARE(challengeText(screen, QStringLiteral("headerSecond")), QStringLiteral("2 lives left"));
                QCOMPARE(challengeText(screen, QStringLiteral("headerSide")), QStringLiteral("45s"));
            }
            if (type == ChallengeType::sprint) QCOMPARE(challengeText(screen, QStringLiteral("headerSecond")), QStringLiteral("0 correct · 0% acc"));
            if (type == ChallengeType::streakMaster) QVERIFY(screen->findChild<QWidget*>(QStringLiteral("brokenStreakOverlay"))->isVisible());
            if (type == ChallengeType::versus) {
                // No ghost from the sandbox for a local run: the race is against "Best you" at 0.
                QCOMPARE(challengeText(screen, QStringLiteral("versusStanding")), QStringLiteral("Tied"));
                // The run holds three questions and sets no question count, yet the header says
                // 20. The total it shows is thus not the length of the question list.
                QCOMPARE(challengeText(screen, QStringLiteral("versusQuestion")), QStringLiteral("Q 1 / 20"));
            }
            // The loop goes back to the hub and waits for it, because the next turn opens its page
            // over the current top page.
            world.back();
            QVERIFY(world.waitFor([&] { return challengeTop<ChallengeHubScreen>(world.window()) != nullptr; }));
        }
    }

    // An unfinished run on the server: the home card opens it in the single screen. Streak
    // master plays on past a wrong answer; the pill shows from a streak of 3; "End" submits and
    // the result replaces the screen.
    void resumeInOneScreen_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void resumeInOneScreen() {
        QFETCH(bool, dark);
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), dark, {900, 720});
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // The home's daily card asks the module's resume check, which follows the server's run.
        const auto resumable = [&] {
            // A scope without the check gives false, the same as having nothing to resume. The
            // later call that must return true shows that the check is really there.
            auto* check = AppScope::find<ChallengeResumeCheck>(world.window());
            return check && testing_support::awaitTask(check->hasResumable());
        };
        QVERIFY(!resumable());
        // The run is started by a direct call, behind the app's back, so the app can learn of it
        // only by asking the server.
        const auto [status, started] = challengeCall("POST", QStringLiteral("/challenge/start"),
                                                     Json{{"challenge_type", "streak_master"}, {"source_type", "mcq_bank"}});
        QCOMPARE(status, 200);
        Q_UNUSED(started);
        QVERIFY(resumable());
        world.open(challenges::dailyRoute());
        QVERIFY(world.waitFor([&] { auto* a = challengeTop<ChallengeAttemptScreen>(world.window()); return a && a->engine()->initialised(); }));
        ChallengeAttemptScreen* attempt = challengeTop<ChallengeAttemptScreen>(world.window());
        QCOMPARE(challengeText(attempt, QStringLiteral("screenTitle")), QStringLiteral("🎯 Streak Master"));
        QCOMPARE(attempt->strip()->ringText(), QStringLiteral("5m"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(world.waitFor([&] { return attempt->engine()->snapshot().index == i && !attempt->engine()->snapshot().answered; }));
            QTest::keyClick(attempt, attempt->engine()->currentQuestion()->correctOption.at(0).toLatin1());
            // The pill must stay hidden after the first and second right answers and appear with
            // the third, when i is 2.
            QCOMPARE(attempt->findChild<KitText*>(QStringLiteral("attemptStreak"))->isVisible(), i == 2);
        }
        QCOMPARE(challengeText(attempt, QStringLiteral("attemptStreak")), QStringLiteral("🔥 3"));
        QCOMPARE(challengeText(attempt, QStringLiteral("attemptProgress")), QStringLiteral("3/3"));
        QVERIFY(world.shot(QStringLiteral("attempt_streak") + suffix));
        // The pill and the progress were read during the reveal of the third answer. The wrong
        // pick has to wait until the fourth question is open.
        QVERIFY(world.waitFor([&] { return attempt->engine()->snapshot().index == 3 && !attempt->engine()->snapshot().answered; }));
        const QString key = attempt->engine()->currentQuestion()->correctOption;
        challengeClick(attempt, QStringLiteral("option") + (key == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A")));
        // A mistake that does not end the run shows the right answer for a while before moving on.
        // In the survival test the last mistake ends the run, and there this flag must be false.
        QVERIFY(attempt->engine()->snapshot().revealing);
        QVERIFY(world.waitFor([&] { return attempt->engine()->snapshot().index == 4; }));
        // An empty end reason at index 4 means that the run is still going after the mistake. The
        // pill is gone because the streak starts over.
        QVERIFY(attempt->engine()->endReason().isEmpty());
        QVERIFY(!attempt->findChild<KitText*>(QStringLiteral("attemptStreak"))->isVisible());
        QTest::keyClick(attempt, Qt::Key_Escape);
        QVERIFY(world.waitFor([&] { return world.window()->findChild<QWidget*>(QStringLiteral("challengeEndDialog")) != nullptr; }));
        QWidget* endDialog = world.window()->findChild<QWidget*>(QStringLiteral("challengeEndDialog"));
        QCOMPARE(challengeText(endDialog, QStringLiteral("dialogText")), QStringLiteral("Your progress will be saved as a quit attempt."));
        challengeClick(endDialog, QStringLiteral("endChallengeButton"));
        QVERIFY(world.waitFor([&] { return challengeTop<ChallengeResultScreen>(world.window()) != nullptr; }));
        // The result has to take the place of the attempt, so no attempt screen may remain visible
        // behind it.
        QVERIFY(challengeTop<ChallengeAttemptScreen>(world.window()) == nullptr);
        // Three right and one wrong make four. The fifth question was on screen when the run was
        // ended and is not counted.
        QCOMPARE(challengeText(challengeTop<ChallengeResultScreen>(world.window()), QStringLiteral("correctLine")), QStringLiteral("3 of 4 correct"));
        // With the run handed in, the server has nothing left to resume, and the check must say so
        // at once.
        QVERIFY(!resumable());
        // The debrief starts the tutor's chat about this result.
        ChallengeResultScreen* result = challengeTop<ChallengeResultScreen>(world.window());
        challengeClick(result, QStringLiteral("debriefButton"));
        // The world records opened routes as pairs of name and arguments, so the last entry is the
        // one the debrief button caused.
        QVERIFY(world.waitFor([&] { return !world.opened.isEmpty() && world.opened.last().first == QStringLiteral("duzeriHome"); }));
        const QVariantMap debrief = world.opened.last().second;
        QCOMPARE(debrief.value(QStringLiteral("context_kind")).toString(), QStringLiteral("challenge_result"));
        QCOMPARE(debrief.value(QStringLiteral("title")).toString(), QStringLiteral("Challenge debrief"));
        // The id is made by the server and differs each time, so the test asks only that there is
        // one.
        QVERIFY(!debrief.value(QStringLiteral("challenge_result_id")).toString().isEmpty());
    }

    // A survival attempt whose submit fails: three hearts to three outlined ones, elimination,
    // the screen closes with "Submit failed." and the answers wait in the queue.
    void attemptFailureKeepsAnswers() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), false, {900, 720});
        QVERIFY(world.ready());
        // The queue's own sending fails too, so it cannot hand the run in behind the test's back
        // and the pending count stays at 1. The co_return after the throw is not reached, but it
        // makes the lambda a coroutine: without it the exception would be thrown at the call and
        // not when the task is awaited.
        auto* queue = new ChallengeResultQueue(nullptr, [](QList<ChallengeAnswer>, qint64, QString, QString) -> QCoro::Task<ChallengeResultSummary> {
            throw ChallengeException(503, QStringLiteral("Server error (503)"));
            co_return ChallengeResultSummary{};
        }, world.scope());
        // Put into the scope before any screen opens, so that the failing attempt finds this queue
        // and the test can read its count.
        world.scope()->provideInstance<ChallengeResultQueue>(QStringLiteral("ChallengeResultQueue"), queue);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(challenges::hubRoute());
        ChallengeSessionStart start;
        start.sessionId = QStringLiteral("attempt-1");
        start.type = ChallengeType::survival;
        for (int i = 0; i < 5; ++i) {
            ChallengeQuestion q;
            q.id = QStringLiteral("q%1").arg(i);
            q.questionText = QStringLiteral("First-line drug for absence seizures?");
            q.correctOption = QStringLiteral("B");
            for (const char* t : {"Carbamazepine", "Ethosuximide", "Phenytoin", "Gabapentin"})
                q.options.append(ChallengeOption{QString(QChar(char16_t(65 + q.options.size()))), QString::fromLatin1(t), QString()});
            start.questions.append(q);
        }
        int submits = 0;
        auto* screen = new ChallengeAttemptScreen(start, [&submits](QList<ChallengeAnswer>, qint64, QString reason, QString) -> QCoro::Task<ChallengeResultSummary> {
            ++submits;
            // Only a run ended by elimination fails. Had the run ended for another reason, an
            // empty result would come back, and the checks on the queue and the toast would fail.
            if (reason != QLatin1String("eliminated")) co_return ChallengeResultSummary{};
            throw ChallengeException(0, QStringLiteral("Network error: down"));
        });
        // The screen closes itself after the failed submit and may be deleted. This pointer turns
        // null in that case, so the waits can test it.
        QPointer<ChallengeAttemptScreen> alive(screen);
        kit_host::openPage(world.navigator().topPage(), screen, QString());
        QVERIFY(world.waitFor([&] { return screen->isVisible() && screen->engine()->initialised(); }));
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("attemptHearts"))->accessibleName(), QStringLiteral("3 of 3 lives"));
        QVERIFY(world.shot(QStringLiteral("attempt_survival_light")));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(world.waitFor([&] { return alive && alive->engine()->snapshot().index == i && !alive->engine()->snapshot().answered; }));
            // "A" is wrong for each question, as the key is "B". Three mistakes use up the three
            // lives with two of the five questions unplayed.
            QTest::keyClick(screen, 'A');
        }
        // Read directly after the last key, before a wait gives the screen a chance to close. The
        // accessible name carries the count that the hearts show as icons.
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("attemptHearts"))->accessibleName(), QStringLiteral("0 of 3 lives"));
        QVERIFY(!screen->engine()->snapshot().revealing);
        // Either outcome counts as closed, deleted already or merely hidden for now.
        QVERIFY(world.waitFor([&] { return alive.isNull() || !alive->isVisible(); }));
        // The elimination must hand the run in exactly once, and that one failed run must be the
        // single entry waiting in the queue.
        QCOMPARE(submits, 1);
        QCOMPARE(queue->pending(), 1);
        QVERIFY(challengeTop<ChallengeHubScreen>(world.window()) != nullptr);
        // The toast is looked for on the page now on top, since the attempt screen has gone. It
        // has to be shown where it outlives that screen.
        QVERIFY(world.waitFor([&] { return !BottomToast::visibleToasts(world.navigator().topPage()).isEmpty(); }));
    }

    // The server scores from its own key and takes a session once; a flag the client sends
    // does not make a wrong pick right.
    void serverRules() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"));
        QVERIFY(world.ready());
        const auto [status, start] = challengeCall("POST", QStringLiteral("/challenge/start"),
                                                   Json{{"challenge_type", "rapid_fire"}, {"source_type", "mcq_bank"}});
        QCOMPARE(status, 200);
        const Json& data = start["data"];
        const std::string session = data["session_id"].get<std::string>();
        const Json& q0 = data["questions"][0];
        const std::string key = q0["correct_option"].get<std::string>();
        const std::string wrong = key == "A" ? "B" : "A";
        // The wrong letter is sent both as the pick and as the correct option, and flagged as
        // right, with a time of 9000 s and a best streak of 40. Each of these claims is tested
        // below.
        const Json forged{{"answers", Json::array({Json{{"question_id", q0["_id"]}, {"selected_option", wrong}, {"correct_option", wrong},
                                                        {"is_correct", true}, {"time_used_seconds", 9000}, {"timed_out", false}, {"skipped", false}}})},
                          {"best_streak", 40},
                          {"end_reason", "quit"}};
        const auto [s1, r1] = challengeCall("POST", QStringLiteral("/challenge/%1/submit").arg(QString::fromStdString(session)), forged);
        QCOMPARE(s1, 200);
        QCOMPARE(r1["result"]["total_correct"].get<int>(), 0);
        // No right answer and one wrong one make -1, so a mistake in rapid fire costs a point. Had
        // the server believed the flag, the score would be above zero.
        QCOMPARE(r1["result"]["score"].get<int>(), -1);
        QCOMPARE(r1["result"]["best_streak"].get<int>(), 0);
        // The claimed 9000 s must be cut to what one question allows, 30 s in rapid fire.
        QVERIFY(r1["result"]["total_time_seconds"].get<int>() <= 30);
        // The very same body is sent again, so the refusal can come only from the session having
        // been handed in already.
        const auto [s2, r2] = challengeCall("POST", QStringLiteral("/challenge/%1/submit").arg(QString::fromStdString(session)), forged);
        QCOMPARE(s2, 409);
        QCOMPARE(QString::fromStdString(r2["reason"].get<std::string>()), QStringLiteral("already_submitted"));
        // "marathon" is none of the five modes, and the server must refuse it with a 400 instead
        // of falling back to one it knows.
        const auto [s3, bad] = challengeCall("POST", QStringLiteral("/challenge/start"), Json{{"challenge_type", "marathon"}, {"source_type", "mcq_bank"}});
        QCOMPARE(s3, 400);
        Q_UNUSED(bad);
    }
};

// Makes the class known to the test runner. The moc file included after it is needed because a
// class with Q_OBJECT is defined in this source file. Without it the class's meta object would be
// missing at link time.
REGISTER_TEST(ChallengeScreensTest);
#include "challenge_screens_test.moc"
