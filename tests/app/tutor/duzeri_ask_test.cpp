/*
 * Tests the Ask button, the Ask sheet and the banner of tutor moments against the sandbox, on a
 * blank host page added to the tutor's routes. The main path publishes a context for the host or
 * leaves it out, attaches the button, taps it twice to open the sheet, presses a prompt and reads
 * the reply from the store once the chat screen is on top. The banner tests place banners on the
 * same host and check that their text fits and that dismissed kinds stay hidden. Pure functions,
 * such as the clamping of the button's position, are tested without a world.
 */
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_ask_sheet.h"
#include "app/modules/tutor/view/duzeri_chat_screen.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/modules/tutor/view/duzeri_proactive_banner.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"

namespace tutor_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// The Ask button and sheet against the sandbox: a page that publishes a context (or none), with
// the Ask button laid over it.
struct AskWorld {
    testing_support::SandboxScreenWorld world;
    // Parent of the store and the board, released by hand in the destructor once the pages are
    // gone.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    DuzeriStore* store = nullptr;
    DuzeriContextBoard* board = nullptr;

    explicit AskWorld(bool dark = false) : world(QStringLiteral("tutor"), dark, {1000, 760}) {
        // With no sandbox the store and the board stay null. The tests verify ready() first and so
        // fail here, where a skip would let the run pass.
        if (!world.ready()) return;
        store = new DuzeriStore(DuzeriService(), owner.get());
        board = new DuzeriContextBoard(owner.get());
        world.scope()->provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        tutor_module::registerModule(registry);
        QList<RouteRow> rows = registry.routes();
        // A blank page of its own: it publishes no context, so what the sheet shows is decided by
        // the test alone. The rows are copied from the registry so that this one can be added.
        rows.append(RouteRow{QStringLiteral("askHost"), ArgumentShape::any, RouteTransition::slide, true,
                             [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}});
        world.useRoutes(rows);
    }
    // Pages are popped first, with a predicate that stops at none of them. The event loop then
    // runs briefly, and the store and the board they used go last.
    ~AskWorld() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
    }
    // Skips hidden and disabled controls, so a control that is still fading in or locked counts as
    // not there yet, and null is returned.
    Tappable* control(const QString& name) {
        for (auto* t : world.window()->findChildren<Tappable*>())
            if (t->isVisible() && t->isEnabled() && t->accessibleName() == name) return t;
        return nullptr;
    }
    // Waits for the control to become usable and returns false if it does not in time, so callers
    // can wrap it in QVERIFY.
    bool press(const QString& name) {
        Tappable* t = nullptr;
        // Looked up afresh on each poll, since the page may replace its widgets while the test
        // waits.
        if (!world.waitFor([&] { return (t = control(name)) != nullptr; })) return false;
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        return true;
    }
};

}  // namespace

// The floating Ask button stays inside its screen at every size, and the Ask sheet starts a chat
// that carries the screen's context (an exam's restriction included).
class DuzeriAskTest : public QObject {
    Q_OBJECT
private slots:
    // The limits are the same in every row: 8 from either side, 12 from the top and 16 from the
    // bottom, for a button 52 on a side.
    void clamping_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("inside stays") << QSize(1000, 760) << QPoint(300, 300) << QPoint(300, 300);
        // On 1000 by 760 the furthest corner is 1000 - 52 - 8 = 940 across and 760 - 52 - 16 = 692
        // down.
        QTest::newRow("past the right and bottom") << QSize(1000, 760) << QPoint(5000, 5000) << QPoint(1000 - 52 - 8, 760 - 52 - 16);
        QTest::newRow("past the left and top") << QSize(1000, 760) << QPoint(-40, -40) << QPoint(8, 12);
        // The limits follow the window: 340 across and 232 down, so a button wanted at (390, 290)
        // is pulled back.
        QTest::newRow("a small window") << QSize(400, 300) << QPoint(390, 290) << QPoint(400 - 60, 300 - 68);
        // Here the upper limits turn negative, 40 - 60 = -20 and 40 - 68 = -28. The lower limits
        // have to win, which keeps the button's top left corner reachable at (8, 12).
        QTest::newRow("a window smaller than the button") << QSize(40, 40) << QPoint(30, 30) << QPoint(8, 12);
    }
    void clamping() {
        QFETCH(QSize, screen);
        QFETCH(QPoint, wanted);
        QFETCH(QPoint, placed);
        QCOMPARE(DuzeriAware::clamp(wanted, screen), placed);
    }

    void sheetTexts() {
        QCOMPARE(DuzeriAskSheet::screenLabel(QStringLiteral("textbook_reader")), QStringLiteral("Textbook"));
        QCOMPARE(DuzeriAskSheet::defaultSuggestionsFor(QStringLiteral("textbook_reader")).size(), 3);
        QCOMPARE(DuzeriAskSheet::defaultSuggestionsFor(QStringLiteral("mcq_explanation")).size(), 4);
        // A screen name without a label of its own falls back to the tutor's name.
        QCOMPARE(DuzeriAskSheet::screenLabel(QStringLiteral("nowhere")), QStringLiteral("Duzeri"));
    }

    // The column also decides whether a context is published: the unrestricted row publishes none,
    // so it covers a screen the tutor knows nothing about.
    void askFromAScreen_data() {
        QTest::addColumn<bool>("restricted");
        QTest::newRow("a running mock") << true;
        QTest::newRow("no context") << false;
    }
    void askFromAScreen() {
        QFETCH(bool, restricted);
        AskWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("askHost"));
        QWidget* host = w.world.navigator().topPage();
        // Published under the host page, before the button is attached and the sheet is opened
        // from it.
        if (restricted)
            w.board->publish(host, DuzeriScreenContext{QStringLiteral("mock_exam_active"), Json{{"current_question_number", 3}}, true,
                                                       QStringLiteral("Mock in progress · Q 3 of 50")});
        auto* aware = DuzeriAware::attach(host, 110, 16);
        QVERIFY(host->rect().contains(aware->geometry()));
        // The first tap widens the button, the second opens the sheet.
        QTest::mouseClick(aware->button(), Qt::LeftButton);
        // Nearly wide is enough for the second tap to count as opening the sheet, so the test does
        // not wait for the last of the animation.
        QVERIFY(w.world.waitFor([&] { return aware->button()->expansion() > 0.9; }));
        QTest::mouseClick(aware->button(), Qt::LeftButton, {}, aware->button()->rect().center());
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChild<DuzeriAskSheet*>() != nullptr; }));
        auto* sheet = w.world.window()->findChild<DuzeriAskSheet*>();
        QCOMPARE(sheet->findChild<KitText*>(QStringLiteral("duzeriAskRestricted")) != nullptr, restricted);
        // With no context on the board the sheet falls back to the tutor's name here.
        QCOMPARE(sheet->findChild<KitText*>(QStringLiteral("duzeriAskWhere"))->text(),
                 restricted ? QStringLiteral("Mock in progress · Q 3 of 50") : QStringLiteral("Duzeri"));
        QVERIFY(w.world.shot(restricted ? QStringLiteral("ask_restricted_light") : QStringLiteral("ask_light")));
        // The prompts offered depend on the context, so finding the right one also checks the
        // list. The exam row picks a prompt about the question itself, the kind of help that must
        // be refused.
        const QString prompt = restricted ? QStringLiteral("I think this question has an error") : QStringLiteral("Quiz me on a topic");
        QVERIFY(w.press(prompt));
        QVERIFY(w.world.waitFor([&] { return qobject_cast<DuzeriChatScreen*>(w.world.navigator().topPage()) != nullptr; }));
        // Two messages are the student's question and the tutor's reply. Waiting for both makes
        // last() below the reply.
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 2; }));
        const QString reply = w.store->messages().last().content;
        // A running exam gets no help with its content.
        QCOMPARE(reply.startsWith(QLatin1String("An exam is running")), restricted);
    }

    // The moments' row keeps its 112 at 100 % and grows as a larger text size, set before it
    // loads or while it shows, needs, so no word of a card is cut.
    void momentsGrowWithTheText_data() {
        // "switched" tells whether the scale is set after the banner has loaded, which tests the
        // change on a living banner, or before it is built.
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("switched");
        QTest::newRow("100") << 1.0 << false;
        QTest::newRow("130") << 1.3 << false;
        QTest::newRow("switched to 130") << 1.3 << true;
    }
    void momentsGrowWithTheText() {
        QFETCH(double, scale);
        QFETCH(bool, switched);
        AskWorld w;
        QVERIFY(w.world.ready());
        // As the root sets a text size: the mark, then its style sheet and body font again.
        auto applyScale = [&] {
            QWidget* window = w.world.window();
            // The mark has to come first, because the style sheet and the font below are both
            // worked out from the window and would otherwise use the old scale.
            theme_context::setTextScale(window, scale);
            window->setStyleSheet(AppStyleSheet::build(window));
            window->setFont(AppTokens::body(window).font);
        };
        if (!switched) applyScale();
        w.world.open(QStringLiteral("askHost"));
        QWidget* host = w.world.navigator().topPage();
        auto* banner = new DuzeriProactiveBanner(nullptr, host);
        // A starting size only; the height is set again from the size hint by cuts() below.
        banner->setGeometry(0, 0, 1000, 200);
        banner->show();
        QVERIFY(w.world.waitFor([&] { return !banner->isLoading() && banner->isVisible(); }));
        if (switched) applyScale();
        QWidget* card = banner->findChild<QWidget*>(QStringLiteral("tutorMomentCard"));
        QVERIFY(card);
        // Not a plain query: the host page has no layout, so each call first gives the banner the
        // height it now asks for and then lists the texts that do not fit.
        const auto cuts = [&] {
            banner->resize(1000, banner->sizeHint().height());
            return testing_support::cutTexts(banner);
        };
        // Row heights may settle a little after the text changes. The result of the wait is
        // ignored because the next line repeats the check and names the cut texts.
        w.world.waitFor([&] { return cuts().isEmpty(); }, 3000);
        QVERIFY2(cuts().isEmpty(), qPrintable(cuts().join(QLatin1Char('\n'))));
        // A larger text grows the row only when the top row, one body line and the button need
        // more than the card's 100; it never shrinks below.
        if (scale == 1.0) QCOMPARE(card->height() + 12, 112);
        else QVERIFY2(card->height() + 12 >= 112, qPrintable(QString::number(card->height())));
        // The scale becomes a whole percentage, and the suffix keeps the two 130 rows apart:
        // "moments_text_130" and "moments_text_130_switched".
        QVERIFY(w.world.shot(QStringLiteral("moments_text_%1%2").arg(int(scale * 100)).arg(switched ? "_switched" : "")));
    }

    // The moments load once; a dismissed kind stays hidden in the next banner too.
    void momentsBanner() {
        AskWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("askHost"));
        QWidget* host = w.world.navigator().topPage();
        auto* banner = new DuzeriProactiveBanner(nullptr, host);
        banner->setGeometry(0, 0, 1000, 124);
        banner->show();
        QVERIFY(w.world.waitFor([&] { return !banner->isLoading(); }));
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!banner->moments().isEmpty());
        QVERIFY(banner->isVisible());
        // The first card stands 12 in from the strip's edge.
        QWidget* first = banner->findChild<QWidget*>(QStringLiteral("tutorMomentCard"));
        QVERIFY(first);
        // Retried, because the cards may be laid out a moment after loading has ended.
        QTRY_COMPARE(first->mapTo(banner, QPoint()).x(), 12);
        QVERIFY(w.world.shot(QStringLiteral("moments_light")));
        // Dismissing goes by kind, not by card, and has to take effect at once: the list is read
        // straight afterwards.
        banner->dismiss(QStringLiteral("daily_start"));
        for (const DuzeriMoment& m : banner->moments()) QVERIFY(m.kind != QLatin1String("daily_start"));
        // A second banner on the same page, which knows nothing of the first. The dismissed kind
        // can stay hidden here only if the dismissal is kept outside the banner object.
        auto* again = new DuzeriProactiveBanner(nullptr, host);
        again->show();
        QVERIFY(w.world.waitFor([&] { return !again->isLoading(); }));
        for (const DuzeriMoment& m : again->moments()) QVERIFY(m.kind != QLatin1String("daily_start"));
    }
};
REGISTER_TEST(DuzeriAskTest);
#include "duzeri_ask_test.moc"
