#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QCoroTask>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/shell/navigator.h"
#include "app/core/task_starter.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_history_drawer.h"
#include "app/modules/tutor/view/duzeri_history_row.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/press_and_hold.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

namespace {

// The history panel over a blank page, against the sandbox with a few chats of the demo student.
struct HistoryWorld {
    testing_support::SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    DuzeriStore* store = nullptr;
    QStringList opened;
    QStringList ids;  // the seeded chats' ids, in the order made

    explicit HistoryWorld(bool dark = false, QSize size = {1000, 760}) : world(QStringLiteral("tutor"), dark, size) {
        if (!world.ready()) return;
        store = new DuzeriStore(DuzeriService(), owner.get());
        world.scope()->provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        // A page the panel can be opened from, and the sign-in page a session's end leads to.
        const auto page = [](const QString& name) {
            return RouteRow{name, ArgumentShape::any, RouteTransition::instant, true, [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}};
        };
        world.useRoutes({page(QStringLiteral("tutorHost")), page(QStringLiteral("loginScreen"))});
    }
    ~HistoryWorld() {
        if (QWidget* d = drawer()) d->deleteLater();
        QTest::qWait(30);
        owner.reset();
    }
    void seed(const QList<QPair<QString, QString>>& chats) {
        for (const auto& [kind, title] : chats) {
            DuzeriNewChat c;
            c.contextKind = kind;
            c.title = title;
            ids << awaitTask(store->startChat(c))->id;
        }
    }
    void show() {
        world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(world.window()));
        startTask(QStringLiteral("history under test"), DuzeriHistoryDrawer::show(world.window(), [this](QString id) { opened << id; }));
    }
    QWidget* drawer() const { return world.window()->findChild<QWidget*>(QStringLiteral("DuzeriHistoryDrawer")); }
    QList<DuzeriHistoryRow*> rows() const {
        // Rows a rebuild dropped are only deleted on the way back to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<DuzeriHistoryRow*> out;
        if (QWidget* d = drawer())
            for (auto* r : d->findChildren<DuzeriHistoryRow*>())
                if (r->isVisible()) out << r;
        return out;
    }
    QStringList titles() const {
        QStringList out;
        for (auto* r : rows()) out << r->accessibleName();
        out.sort();
        return out;
    }
    DuzeriHistoryRow* row(const QString& title) const {
        for (auto* r : rows())
            if (r->accessibleName() == title) return r;
        return nullptr;
    }
    Tappable* control(const QString& name) const {
        if (QWidget* d = drawer())
            for (auto* t : d->findChildren<Tappable*>())
                if (t->isVisible() && t->accessibleName() == name) return t;
        return nullptr;
    }
    bool press(const QString& name) {
        Tappable* t = nullptr;
        if (!world.waitFor([&] { return (t = control(name)) && world.laidOut(t); })) return false;
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        return true;
    }
    bool showsText(const QString& text) const {
        if (QWidget* d = drawer())
            for (auto* k : d->findChildren<KitText*>())
                if (k->isVisible() && k->text() == text) return true;
        return false;
    }
    QLineEdit* search() const {
        for (auto* e : drawer()->findChildren<QLineEdit*>())
            if (e->accessibleName() == QLatin1String("Search past chats")) return e;
        return nullptr;
    }
    // Holds the mouse button down on the row for the hold time, then lets go.
    void longPress(const QString& title) {
        DuzeriHistoryRow* r = row(title);
        QVERIFY(r);
        QTest::mousePress(r, Qt::LeftButton, {}, r->rect().center());
        QVERIFY(world.waitFor([&] { return control(QStringLiteral("Delete (1)")) || control(QStringLiteral("Delete (2)")) ||
                                           control(QStringLiteral("Delete (3)")); },
                              PressAndHold::kHoldMs * 10));
        // The row that was held is gone with the rebuild; its release reaches nothing.
    }
};

}  // namespace

// The chat history: the server's buckets, kind chips and search, the empty states, opening a chat,
// the long-press selection and its bulk delete, and the ways out.
class DuzeriHistoryTest : public QObject {
    Q_OBJECT
private slots:
    // The panel is the page's that opened it: when the session ends and the window shows the
    // sign-in page instead, it goes with that page rather than staying drawn over the sign-in.
    void thePanelGoesWithThePageThatOpenedIt_data() {
        QTest::addColumn<bool>("pageRemoved");
        QTest::newRow("the session ends (every page replaced)") << true;
        QTest::newRow("a page pushed over it") << false;
    }
    void thePanelGoesWithThePageThatOpenedIt() {
        QFETCH(bool, pageRemoved);
        HistoryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.world.window()));
        w.world.open(QStringLiteral("tutorHost"));
        QWidget* page = w.world.navigator().topPage();
        QVERIFY(page);
        bool closed = false;
        startTask(QStringLiteral("history under test"), [](QWidget* from, bool* done) -> QCoro::Task<void> {
            auto shown = DuzeriHistoryDrawer::show(from, [](QString) {});
            co_await std::move(shown);
            *done = true;
        }(page, &closed));
        QVERIFY(w.drawer() && w.drawer()->isVisible());
        if (pageRemoved)
            startTask(QStringLiteral("session ended"), [](Navigator* nav) -> QCoro::Task<void> {
                auto replaced = nav->pushNamedAndRemoveUntil(QStringLiteral("loginScreen"), Navigator::removeAll());
                co_await std::move(replaced);
            }(&w.world.navigator()));
        else w.world.open(QStringLiteral("loginScreen"));
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !w.drawer();
        }, 3000));
        // Whoever opened it hears that it closed.
        QVERIFY(testing_support::SandboxScreenWorld::waitFor([&] { return closed; }, 3000));
    }

    void kindLooks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("roleplay") << "roleplay" << "theater_comedy" << QColor(0x8E, 0x24, 0xAA);
        QTest::newRow("osce_viva") << "osce_viva" << "health_and_safety" << QColor(0x43, 0xA0, 0x47);
        QTest::newRow("topic_deep_dive") << "topic_deep_dive" << "travel_explore" << QColor(0x1E, 0x88, 0xE5);
        QTest::newRow("mnemonic") << "mnemonic" << "psychology" << QColor(0xD8, 0x1B, 0x60);
        QTest::newRow("diagram") << "diagram" << "account_tree" << QColor(0x00, 0x89, 0x7B);
        QTest::newRow("mcq") << "mcq" << "quiz" << QColor(0xFB, 0x8C, 0x00);
        QTest::newRow("mistake_debrief") << "mistake_debrief" << "error_outline" << QColor(0xE5, 0x39, 0x35);
        QTest::newRow("general") << "general" << "chat_bubble_outline" << QColor(0x39, 0x49, 0xAB);
        QTest::newRow("unknown") << "topic" << "chat_bubble_outline" << QColor(0x39, 0x49, 0xAB);
    }
    void kindLooks() {
        QFETCH(QString, kind);
        QFETCH(QString, icon);
        QFETCH(QColor, colour);
        QCOMPARE(DuzeriHistoryRow::kindOf(kind).icon, icon);
        QCOMPARE(DuzeriHistoryRow::kindOf(kind).colour, colour);
        DuzeriChat chat;
        chat.totalMessages = 12;
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
        chat.lastActivityAt = now.addSecs(-3 * 3600);
        QCOMPARE(DuzeriHistoryRow::metaLine(chat, now), QStringLiteral("12 msg · 3h ago"));
        chat.lastActivityAt.reset();
        QCOMPARE(DuzeriHistoryRow::metaLine(chat, now), QStringLiteral("12 msg · —"));
    }

    // Buckets in their order with their headers, the chips and the search narrowing them, and
    // the two empty states.
    void filters_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light") << false << QSize(1000, 760);
        QTest::newRow("dark, 800x600") << true << QSize(800, 600);
    }
    void filters() {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        HistoryWorld w(dark, size);
        QVERIFY(w.world.ready());
        w.seed({{"roleplay", "Shock talk"}, {"mnemonic", "Celiac signs"}, {"general", "Shock basics"}, {"mcq", "Liver question"}});
        QVERIFY(awaitTask(w.store->patchChat(w.ids[3], std::nullopt, true, std::nullopt)));
        w.show();
        // The panel slides in from one panel width off the left edge to the edge.
        QWidget* panel = w.drawer()->findChild<QWidget*>(QStringLiteral("duzeriHistoryPanel"));
        QCOMPARE(panel->x(), -DuzeriHistoryDrawer::panelWidth(size.width()));
        QVERIFY(w.world.waitFor([&] { return w.rows().size() == 4; }));
        QVERIFY(w.world.waitFor([&] { return panel->x() == 0; }));
        QCOMPARE(panel->width(), DuzeriHistoryDrawer::panelWidth(size.width()));
        QCOMPARE(panel->height(), w.drawer()->height());
        QVERIFY(w.showsText(QStringLiteral("📌 Pinned")));
        QVERIFY(w.showsText(QStringLiteral("Today")));
        QVERIFY(!w.showsText(QStringLiteral("Yesterday")));  // empty buckets show no header
        // The pinned bucket comes first, its row with the pin; the kind's icon on each row.
        QCOMPARE(w.rows().first()->accessibleName(), QStringLiteral("Liver question"));
        QVERIFY(w.rows().first()->findChild<KitIconView*>(QStringLiteral("duzeriHistoryPin")));
        QVERIFY(w.row(QStringLiteral("Shock talk"))->findChild<QWidget*>(QStringLiteral("duzeriHistoryKindIcon_theater_comedy")));
        QVERIFY(!w.row(QStringLiteral("Shock talk"))->findChild<KitIconView*>(QStringLiteral("duzeriHistoryPin")));
        QVERIFY(w.world.shot(dark ? QStringLiteral("history_rows_dark") : QStringLiteral("history_rows_light")));

        QVERIFY(w.press(QStringLiteral("Roleplay")));
        QVERIFY(w.press(QStringLiteral("Mnemonic")));
        // The rebuilt chips keep their width.
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("All")) && w.control(QStringLiteral("All"))->width() > 20; }));
        QVERIFY(w.world.waitFor([&] { return w.titles() == QStringList{"Celiac signs", "Shock talk"}; }));
        QTest::keyClicks(w.search(), QStringLiteral("SHOCK"));
        QVERIFY(w.world.waitFor([&] { return w.titles() == QStringList{"Shock talk"}; }));
        // "All" drops the kinds; the query stays.
        QVERIFY(w.press(QStringLiteral("All")));
        QVERIFY(w.world.waitFor([&] { return w.titles() == (QStringList{"Shock basics", "Shock talk"}); }));
        // Blanks alone narrow nothing.
        w.search()->setText(QStringLiteral("   "));
        QVERIFY(w.world.waitFor([&] { return w.titles().size() == 4; }));
        QVERIFY(!w.showsText(QStringLiteral("No chats match")));
        w.search()->setText(QStringLiteral("zzz"));
        QVERIFY(w.world.waitFor([&] { return w.rows().isEmpty() && w.showsText(QStringLiteral("No chats match")); }));
        QVERIFY(w.press(QStringLiteral("Clear filters")));
        QVERIFY(w.world.waitFor([&] { return w.titles().size() == 4; }));
        QCOMPARE(w.search()->text(), QString());
    }

    void emptyHistory() {
        HistoryWorld w;
        QVERIFY(w.world.ready());
        w.show();
        QVERIFY(w.world.waitFor([&] { return w.showsText(QStringLiteral("No chats yet — start one from the home screen.")); }));
        QVERIFY(!w.control(QStringLiteral("Clear filters")));
    }

    // A long press starts the selection; taps then toggle; chats the filter hides stay chosen
    // and go with the rest; the message counts them; the list loads again.
    void selectionAndBulkDelete_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("message");
        QTest::newRow("one") << 1 << "Deleted 1 chat";
        QTest::newRow("three") << 3 << "Deleted 3 chats";
    }
    void selectionAndBulkDelete() {
        QFETCH(int, chosen);
        QFETCH(QString, message);
        HistoryWorld w;
        QVERIFY(w.world.ready());
        w.seed({{"roleplay", "Shock talk"}, {"mnemonic", "Celiac signs"}, {"general", "Shock basics"}, {"general", "Liver"}});
        w.show();
        QVERIFY(w.world.waitFor([&] { return w.rows().size() == 4; }));
        w.longPress(QStringLiteral("Shock talk"));
        QVERIFY(w.control(QStringLiteral("Delete (1)")));
        QVERIFY(w.row(QStringLiteral("Shock talk"))->selected());
        QVERIFY(w.row(QStringLiteral("Liver"))->findChild<KitIconView*>(QStringLiteral("duzeriHistoryMark")));
        // A tap while selecting toggles instead of opening; the last one out ends the selection.
        QVERIFY(w.press(QStringLiteral("Liver")));
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Delete (2)")); }));
        QVERIFY(w.press(QStringLiteral("Liver")));
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Delete (1)")); }));
        if (chosen == 3) {
            QVERIFY(w.press(QStringLiteral("Celiac signs")));
            QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Delete (2)")); }));
            QVERIFY(w.press(QStringLiteral("Shock basics")));
            QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Delete (3)")); }));
            // A filter that hides chosen chats keeps them chosen.
            QTest::keyClicks(w.search(), QStringLiteral("liver"));
            QVERIFY(w.world.waitFor([&] { return w.titles() == QStringList{"Liver"}; }));
            QVERIFY(w.control(QStringLiteral("Delete (3)")));
        } else {
            QVERIFY(w.press(QStringLiteral("Shock talk")));
            QVERIFY(w.world.waitFor([&] { return !w.control(QStringLiteral("Delete (1)")); }));
            QVERIFY(!w.row(QStringLiteral("Liver"))->findChild<KitIconView*>(QStringLiteral("duzeriHistoryMark")));
            w.longPress(QStringLiteral("Celiac signs"));
        }
        QVERIFY(w.world.shot(QStringLiteral("history_selecting")));
        QVERIFY(w.press(QStringLiteral("Delete (%1)").arg(chosen)));
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == message) return true;
            return false;
        }));
        w.search()->clear();
        QVERIFY(w.world.waitFor([&] { return w.rows().size() == 4 - chosen; }));
        QVERIFY(!w.control(QStringLiteral("Delete (%1)").arg(chosen)));
        QVERIFY(w.row(QStringLiteral("Liver")));
        // The home's list is the store's: it keeps the deleted chats until its next load.
        QVERIFY(w.opened.isEmpty());
    }

    // A tap opens the chat after the panel closed; Escape, the close button and the dimmed
    // screen close it without opening anything.
    void waysOut_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("tap a chat") << "tap";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "close";
        QTest::newRow("the dimmed screen") << "dim";
    }
    void waysOut() {
        QFETCH(QString, how);
        HistoryWorld w;
        QVERIFY(w.world.ready());
        w.seed({{"general", "Liver"}});
        w.show();
        QVERIFY(w.world.waitFor([&] { return w.rows().size() == 1; }));
        if (how == "tap") QVERIFY(w.press(QStringLiteral("Liver")));
        if (how == "escape") QTest::keyClick(w.search(), Qt::Key_Escape);
        if (how == "close") QVERIFY(w.press(QStringLiteral("Close history")));
        if (how == "dim") {
            QWidget* d = w.drawer();
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() - 10, d->height() / 2));
        }
        QVERIFY(w.world.waitFor([&] { return !w.drawer(); }));
        QCOMPARE(w.opened, how == "tap" ? QStringList{w.ids.first()} : QStringList{});
    }

    void panelWidths() {
        QCOMPARE(DuzeriHistoryDrawer::panelWidth(1280), 380);
        QCOMPARE(DuzeriHistoryDrawer::panelWidth(901), 380);
        QCOMPARE(DuzeriHistoryDrawer::panelWidth(900), 774);
        QCOMPARE(DuzeriHistoryDrawer::panelWidth(800), 688);
    }
};
REGISTER_TEST(DuzeriHistoryTest);
#include "duzeri_history_test.moc"
