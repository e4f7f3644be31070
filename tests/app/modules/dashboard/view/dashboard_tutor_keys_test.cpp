#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/core/app_scope.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/dashboard/view/dashboard_tabs_rig.h"
#include "tests/support/ring_shots.h"
#include "tests/support/tab_walk.h"
#include "tests/support/test_registry.h"

using namespace dashboard_views_testing;

namespace {

// The tutor tab's answer controls as the page reads them, by their accessible names ("Practise
// 10 on …" names the topic at its end).
const QStringList& answerControls() {
    static const QStringList names{QStringLiteral("Copy"),
                                   QStringLiteral("Save snippet"),
                                   QStringLiteral("Practise 10 on "),
                                   QStringLiteral("Add to today's plan"),
                                   QStringLiteral("Search the library"),
                                   QStringLiteral("Give me a mnemonic for this"),
                                   QStringLiteral("What are the common traps?"),
                                   QStringLiteral("Draw this as a diagram")};
    return names;
}

QWidget* shownControl(QWidget* root, const QString& name) {
    for (auto* t : root->findChildren<Tappable*>())
        if (t->isVisible() && t->isEnabled() && t->accessibleName().startsWith(name)) return t;
    return nullptr;
}

// The signed-in shell on its tutor tab, with one question asked and its answer in.
struct AnsweredTutor {
    DashboardViewsWorld world;
    TabsRig rig;
    DuzeriStore* store = nullptr;
    QPlainTextEdit* message = nullptr;

    AnsweredTutor(const QString& token, bool dark) : world(token, dark, QSize(1280, 720)), rig(world) {}

    bool ask(const QString& question) {
        if (!rig.shell) return false;
        world.window()->activateWindow();
        if (!QTest::qWaitForWindowActive(world.window())) return false;
        rig.shell->selectTab(3);
        rig.quiet();
        message = qobject_cast<QPlainTextEdit*>(rig.field());
        store = AppScope::find<DuzeriStore>(rig.shell);
        if (!message || !store) return false;
        message->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(message, question);
        QTest::keyClick(message, Qt::Key_Return);
        return answered(2, page());
    }
    // The chat holds `count` messages and the last answer has come in whole, on `shown`.
    bool answered(int count, QWidget* shown) {
        const bool done = DashboardViewsWorld::waitFor(
            [&] {
                return store->messages().size() >= count && !store->isStreaming() &&
                       !store->messages().last().suggestedFollowups.isEmpty() && shownControl(shown, answerControls().last());
            },
            20000);
        DashboardViewsWorld::settle(300);
        return done;
    }
    QWidget* page() const { return rig.shell->currentPage(); }
    QWidget* modeChip() const {
        for (QWidget* w : page()->findChildren<QWidget*>(QStringLiteral("duzeriModeChip_general")))
            if (w->isVisible()) return w;
        return nullptr;
    }
};

}  // namespace

// The tutor by keys, in the signed-in shell at 1280 × 720: an answer's controls, made as it
// streams in, are Tab stops where the page reads them, both ways, each showing the ring, and a
// follow-up pressed by its key is sent as a click sends it. The floating Ask button over the home
// is reached by Tab and shows the ring, in both themes.
class DashboardTutorKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }

    // Tab and Shift+Tab from the message box go round the page: on the way they pass every
    // control of the answer, one after another in reading order (backwards for Shift+Tab), each
    // with its ring drawn; on the tab, between "New chat" and the composer's first mode.
    void answerControlsAreTabStopsInReadingOrder_data() {
        QTest::addColumn<bool>("chatPage");
        QTest::addColumn<bool>("forward");
        for (const bool chatPage : {false, true})
            for (const bool forward : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(chatPage ? "chat page" : "tutor tab", forward ? "Tab" : "Shift+Tab")))
                    << chatPage << forward;
    }
    void answerControlsAreTabStopsInReadingOrder() {
        QFETCH(bool, chatPage);
        QFETCH(bool, forward);
        AnsweredTutor t(sandbox_->resetAndSignIn(), false);
        QVERIFY(t.ask(QStringLiteral("Explain shock")));
        QWidget* page = t.page();
        QWidget* box = t.message;
        if (chatPage) {
            t.world.push(tutor::kChatRoute, QVariantMap{{QStringLiteral("chat_id"), t.store->activeChat()->id}});
            QVERIFY(DashboardViewsWorld::waitFor([&] {
                page = t.world.navigator()->topPage();
                return page && page != t.rig.shell && !t.store->isOpeningChat() && shownControl(page, answerControls().last());
            }, 10000));
            DashboardViewsWorld::settle(300);
            box = nullptr;
            for (auto* e : page->findChildren<QPlainTextEdit*>())
                if (e->isVisible()) box = e;
            QVERIFY(box);
        }
        QList<QWidget*> answer;
        QMap<QWidget*, QImage> plain;
        box->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QStringList names = answerControls();
        // The chat page offers more on an answer: flashcards from it, and another answer.
        if (chatPage) names = names.mid(0, 2) + QStringList{QStringLiteral("Generate flashcards"), QStringLiteral("Regenerate")} + names.mid(2);
        for (const QString& name : names) {
            QWidget* control = shownControl(page, name);
            QVERIFY2(control, qPrintable(QStringLiteral("no control ") + name));
            answer << control;
            plain[control] = control->grab().toImage();
        }
        if (!forward) std::reverse(answer.begin(), answer.end());
        if (!chatPage) {
            QWidget* newChat = shownControl(page, QStringLiteral("New chat"));
            QVERIFY(newChat && t.modeChip());
            answer = forward ? QList<QWidget*>{newChat} + answer + QList<QWidget*>{t.modeChip()}
                             : QList<QWidget*>{t.modeChip()} + answer + QList<QWidget*>{newChat};
        }
        box->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        const QList<QWidget*> walk = testing_support::tabWalk(60, forward);
        const qsizetype at = walk.indexOf(answer.first());
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("never reached ") + testing_support::describe(answer.first())));
        for (qsizetype i = 0; i < answer.size(); ++i) {
            QWidget* now = at + i < walk.size() ? walk[at + i] : nullptr;
            QVERIFY2(now == answer[i], qPrintable(QStringLiteral("after %1: on %2, not %3")
                                                      .arg(testing_support::describe(answer.first()), testing_support::describe(now),
                                                           testing_support::describe(answer[i]))));
        }
        // The ring, on each control of the answer as the keys reach it.
        for (QWidget* control : plain.keys()) {
            control->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            QApplication::processEvents();
            QVERIFY2(Tappable::focusRingShown(control), qPrintable(testing_support::describe(control)));
            QVERIFY2(testing_support::pixelsApart(plain[control], control->grab().toImage(), 120) > 20,
                     qPrintable(QStringLiteral("no ring drawn on ") + control->accessibleName()));
        }
    }

    // On the chat page, Enter or Space on a follow-up sends it as the student's next message, as
    // a click does. (In the tab's inline thread a follow-up does nothing, by click or by key.)
    void aFollowUpPressedByItsKeyIsSent_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("followUp");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "Give me a mnemonic for this";
        QTest::newRow("Space") << int(Qt::Key_Space) << "What are the common traps?";
    }
    void aFollowUpPressedByItsKeyIsSent() {
        QFETCH(int, key);
        QFETCH(QString, followUp);
        AnsweredTutor t(sandbox_->resetAndSignIn(), false);
        QVERIFY(t.ask(QStringLiteral("Explain shock")));
        QVERIFY(t.store->activeChat());
        t.world.push(tutor::kChatRoute, QVariantMap{{QStringLiteral("chat_id"), t.store->activeChat()->id}});
        QWidget* page = nullptr;
        QWidget* chip = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] {
            page = t.world.navigator()->topPage();
            return page && page != t.rig.shell && !t.store->isOpeningChat() && (chip = shownControl(page, followUp)) != nullptr;
        }, 10000));
        DashboardViewsWorld::settle(300);
        QWidget* copy = shownControl(page, QStringLiteral("Copy"));
        QVERIFY(copy);
        copy->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 12 && QApplication::focusWidget() != chip; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chip);
        QVERIFY(Tappable::focusRingShown(chip));
        const qsizetype before = t.store->messages().size();
        QTest::keyClick(chip, Qt::Key(key));
        QVERIFY(t.answered(int(before) + 2, page));
        const QList<DuzeriMessage>& messages = t.store->messages();
        QCOMPARE(messages[messages.size() - 2].role, QStringLiteral("user"));
        QCOMPARE(messages[messages.size() - 2].content, followUp);
    }

    // The floating Ask button over the home: Tab reaches it forward (after the page's cards,
    // before the bottom bar) and Shift+Tab from the bar's first tab, and it then draws the ring:
    // its picture differs clearly from its picture unfocused, light and dark.
    void theFloatingButtonShowsTheRing_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("forward");
        for (const bool dark : {false, true})
            for (const bool forward : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(dark ? "dark" : "light", forward ? "Tab" : "Shift+Tab")))
                    << dark << forward;
    }
    void theFloatingButtonShowsTheRing() {
        QFETCH(bool, dark);
        QFETCH(bool, forward);
        DashboardViewsWorld world(sandbox_->resetAndSignIn(), dark, QSize(1280, 720));
        TabsRig rig(world);
        QVERIFY(rig.shell);
        world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world.window()));
        rig.quiet();
        DuzeriFloatingButton* ask = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (ask = findIn<DuzeriFloatingButton>(rig.shell)) != nullptr; }));
        DashboardViewsWorld::settle(300);
        QWidget* firstTab = shownControl(rig.shell, QStringLiteral("Home"));
        QVERIFY(firstTab);
        firstTab->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        const QImage plain = ask->grab().toImage();
        if (forward) {
            rig.shell->setFocus(Qt::OtherFocusReason);
            for (int i = 0; i < 80 && QApplication::focusWidget() != ask && QApplication::focusWidget() != firstTab; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            QTest::keyClick(firstTab, Qt::Key_Backtab);
        }
        QVERIFY2(QApplication::focusWidget() == ask, qPrintable(QStringLiteral("the keys went to ") + testing_support::describe(QApplication::focusWidget())));
        DashboardViewsWorld::settle(100);
        const QImage keyed = ask->grab().toImage();
        testing_support::saveRingShot(keyed, QStringLiteral("dashboard"), QStringLiteral("ask_button_ring_") + (dark ? "dark" : "light"));
        QVERIFY2(testing_support::mostApart(plain, keyed) > 300 && testing_support::pixelsApart(plain, keyed, 120) > 100,
                 qPrintable(QStringLiteral("%1 pixels apart").arg(testing_support::pixelsApart(plain, keyed, 120))));
    }
};

REGISTER_TEST(DashboardTutorKeysTest);
#include "dashboard_tutor_keys_test.moc"
