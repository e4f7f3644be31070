#include <QAbstractScrollArea>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kKeyStepMs = 15000;

// Counts the mouse buttons pressed anywhere in the program while it is on.
class MousePresses : public QObject {
public:
    int count = 0;
    bool on = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (on && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) ++count;
        return false;
    }
};
}  // namespace

// A study hour by the keyboard alone: from the test's page to the settings not one mouse button
// is pressed. Tab reaches each control (stopping only on named ones, never on a page or a scroll
// area) and Enter or Space presses it; in the exam the exam's own keys answer, mark, guess and
// jump, Ctrl+/ lists those keys, and Escape closes the list with the keys acting again. Then the
// report's question rows, the attempt's solutions with a question bookmarked, that bookmark in
// the home's list, a question to the tutor (Ctrl+4), the settings from the menu (Ctrl+B) with a
// theme chosen, and the search (Ctrl+K) typed into at once. The sign-in before it is typed too:
// Enter after the code's fourth digit sends it. An entry of its own (main_road_keyboard,
// tests/main_road/CMakeLists.txt) on a program and a sandbox of its own.
class MainRoadKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    MousePresses mouse_;

    bool waitFor(const char* what, const std::function<bool()>& reached) {
        if (QTest::qWaitFor(reached, kKeyStepMs)) return true;
        qWarning().noquote() << "stuck waiting for" << what << "on" << world_->routes().join(QLatin1String(" > ")) << "|"
                             << world_->visibleNames().join(QLatin1String(" | "));
        return false;
    }
    bool on(const char* route) {
        return waitFor(route, [&] { return world_->top() == QLatin1String(route); });
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus() ? focus() : world_->window(), k, modifiers);
        QTest::qWait(60);
    }
    // Whether the focus is on the control named `name` (or, with `prefix`, whose name starts so:
    // names that carry figures).
    bool focusOn(const QString& name, bool prefix) const {
        return focus() && (prefix ? focus()->accessibleName().startsWith(name) : focus()->accessibleName() == name);
    }
    // Tab until that control has the focus; false when it does not come within a long page's
    // worth of stops, or when Tab stops on something that is not a named control (a page, a
    // scroll area: a stop the student cannot see).
    bool tabTo(const QString& name, bool prefix = false) {
        QStringList stops;
        passed_.clear();
        for (int i = 0; i < 120; ++i) {
            if (focusOn(name, prefix)) return true;
            if (focus()) passed_ << focus();
            key(Qt::Key_Tab);
            QWidget* now = focus();
            stops << (now ? now->accessibleName() : QStringLiteral("(none)"));
            // A text editor is a scroll area too, and a control: it may be a stop.
            const bool plainArea = qobject_cast<QAbstractScrollArea*>(now) && !qobject_cast<QPlainTextEdit*>(now) && !qobject_cast<QTextEdit*>(now);
            if (!now || now->accessibleName().isEmpty() || plainArea) {
                QStringList line;
                for (QWidget* up = now; up && line.size() < 6; up = up->parentWidget())
                    line << QStringLiteral("%1#%2").arg(QString::fromLatin1(up->metaObject()->className()), up->objectName());
                qWarning().noquote() << "Tab stopped on" << line.join(QLatin1String(" < ")) << "after" << stops.join(QLatin1String(" > "));
                return false;
            }
        }
        qWarning().noquote() << "Tab never reached" << name << ":" << stops.join(QLatin1String(" > "));
        return false;
    }
    // What the last tabTo left behind on its way: where the focus was before each Tab.
    QList<QPointer<QWidget>> passed_;
    static int topInWindow(const QWidget* w) { return w->mapTo(w->window(), QPoint()).y(); }
    // Whether the last tabTo, ending on the focused control, went down the top page as it reads:
    // no control below it passed on the way, none between the start and it left out. Empty
    // when it did; else what was out of order.
    QString outOfReadingOrder() {
        QWidget* target = focus();
        QWidget* page = world_->topPage();
        if (!target || !page || passed_.isEmpty() || !passed_.first()) return QStringLiteral("nothing to judge");
        const int from = topInWindow(passed_.first()), to = topInWindow(target);
        QStringList wrong;
        for (const QPointer<QWidget>& w : passed_)
            if (w && page->isAncestorOf(w) && topInWindow(w) > to + target->height()) wrong << QStringLiteral("passed below: ") + w->accessibleName();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            const bool stop = w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->accessibleName().isEmpty() &&
                              !qobject_cast<QAbstractScrollArea*>(w);
            if (stop && topInWindow(w) > from && topInWindow(w) + w->height() <= to && !passed_.contains(w))
                wrong << QStringLiteral("left out: ") + w->accessibleName();
        }
        return wrong.join(QLatin1String("; "));
    }
    // The keys to the top page's first control (the one a student's first Tab on it reaches).
    bool focusPageTop() {
        QWidget* page = world_->topPage();
        QWidget* first = nullptr;
        for (QWidget* w : page ? page->findChildren<QWidget*>() : QList<QWidget*>()) {
            const bool stop = w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->accessibleName().isEmpty() &&
                              !qobject_cast<QAbstractScrollArea*>(w);
            const auto at = [](const QWidget* c) { return std::pair(topInWindow(c), c->mapTo(c->window(), QPoint()).x()); };
            if (stop && (!first || at(w) < at(first))) first = w;
        }
        if (first) first->setFocus(Qt::TabFocusReason);
        return first && focus() == first;
    }
    // Empty when `control` shows whole in the top page's scrolling view, below the bar over it
    // and above the bottom bar floating under it; else where it is.
    QString wholeInThePage(QWidget* control) {
        QWidget* window = world_->window()->window();
        QWidget* page = world_->topPage();
        if (!control || !page || !page->isAncestorOf(control)) return QStringLiteral("the keys are not on the page");
        QScrollArea* scroll = nullptr;
        for (QScrollArea* area : page->findChildren<QScrollArea*>())
            if (area->isVisible() && area->height() > page->height() / 2 && area->isAncestorOf(control)) scroll = area;
        QWidget* bar = nullptr;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && QByteArray(w->metaObject()->className()) == "LiquidGlassBar") bar = w;
        const QRect view = scroll ? QRect(scroll->viewport()->mapTo(window, QPoint()), scroll->viewport()->size()) : window->rect();
        const int barTop = bar ? bar->mapTo(window, QPoint(0, 12)).y() : window->height();
        const QRect box(control->mapTo(window, QPoint()), control->size());
        const QRect shown = control->visibleRegion().boundingRect();
        if (!view.contains(box) || box.bottom() >= barTop || shown != control->rect())
            return QStringLiteral("%1 at %2,%3 %4x%5 (%6x%7 of it drawn) in a view of %8..%9, the bar from %10")
                .arg(control->accessibleName()).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).arg(shown.width()).arg(shown.height())
                .arg(view.top()).arg(view.bottom()).arg(barTop);
        return {};
    }
    // Empty when the card that holds `control` shows from its top to its bottom in the row that
    // scrolls it sideways; else how much of it the row cuts.
    static QString cardWholeInItsRow(QWidget* control) {
        QWidget* card = control;
        while (card && card->objectName() != QLatin1String("ServerDrivenCard")) card = card->parentWidget();
        QScrollArea* row = nullptr;
        for (QWidget* up = card; up && !row; up = up->parentWidget()) row = qobject_cast<QScrollArea*>(up);
        if (!card || !row) return QStringLiteral("no card in a row holds the keys");
        const int top = card->mapTo(row->viewport(), QPoint()).y();
        if (top >= 0 && top + card->height() <= row->viewport()->height()) return {};
        return QStringLiteral("the card at %1..%2 in a row %3 tall").arg(top).arg(top + card->height()).arg(row->viewport()->height());
    }
    // Tab to the control, then Enter.
    bool press(const QString& name, bool prefix = false) {
        const auto shown = [&] { return prefix ? world_->namedStarting(name) != nullptr : world_->named(name) != nullptr; };
        if (!waitFor(qPrintable(name), shown) || !tabTo(name, prefix)) return false;
        key(Qt::Key_Return);
        world_->settleStill(500);
        return true;
    }
    // Answers a question the program may ask now (a first visit's tour, the theme of a first
    // sign-in) with the control named `answer`, by its keys; true when it was asked.
    bool answerIfAsked(const QString& answer, int waitMs = 1500) {
        if (!QTest::qWaitFor([&] { return world_->named(answer) != nullptr; }, waitMs)) return false;
        const bool pressed = press(answer);
        (void)QTest::qWaitFor([&] { return world_->named(answer) == nullptr; }, 5000);
        return pressed;
    }
    void declineTour() { answerIfAsked(QStringLiteral("Don't show again")); }
    // The palette's spoken state of question n ("answered, current", "marked" …).
    QString state(int n) const {
        QWidget* cell = world_->namedStarting(QStringLiteral("Question %1,").arg(n));
        return cell ? cell->accessibleName().mid(QStringLiteral("Question %1, ").arg(n).size()) : QString();
    }
    bool current(int n) {
        return waitFor("the question", [&] { return state(n).contains(QLatin1String("current")); });
    }

    // Escape until the home is on top: the main screen by either of its names (the bookmark
    // pages open it as "dashboard" over themselves, and Escape there leads back to it).
    bool atHome() const { return world_->top() == QLatin1String("home") || world_->top() == QLatin1String("dashboard"); }
    bool backHomeByKeys() {
        for (int i = 0; i < 8 && !atHome(); ++i) {
            key(Qt::Key_Escape);
            world_->settleStill(700);
        }
        world_->settleStill(600);  // the last page slides away
        return waitFor("the home", [&] { return atHome(); });
    }
    // The theme the program draws in: the mark its root carries for the tokens.
    bool drawnDark() const {
        for (const QObject* o : world_->window()->window()->findChildren<QObject*>())
            if (o->dynamicPropertyNames().contains("appThemeDark")) return o->property("appThemeDark").toBool();
        return false;
    }
private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadKeyboard") QSKIP("runs as the main road's keyboard entry only");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        qApp->installEventFilter(&mouse_);
    }
    void cleanupTestCase() {
        qApp->removeEventFilter(&mouse_);
        world_.reset();
    }

    // The number, Enter; the code's four digits, Enter: the dashboard. The first sign-in's
    // questions (the theme, what is new, a tour) are answered by keys as well.
    void signsInByKeys() {
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("login"), kKeyStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Mobile number")), kKeyStepMs);
        world_->settleStill(600);
        QVERIFY(tabTo(QStringLiteral("Mobile number")) || qobject_cast<QLineEdit*>(focus()));
        QTest::keyClicks(focus(), QStringLiteral("9876500001"));
        key(Qt::Key_Return);
        QVERIFY(on("verifyotpphone"));
        QVERIFY(waitFor("the first cell", [&] { return focus() && focus()->accessibleName() == QLatin1String("Code digit 1"); }));
        for (const QChar digit : QStringLiteral("1234")) {
            QTest::keyClicks(focus(), QString(digit));
            QTest::qWait(60);
        }
        // The digits alone send nothing; Enter does.
        world_->settle(400);
        QCOMPARE(world_->top(), QStringLiteral("verifyotpphone"));
        QVERIFY(focus());
        QCOMPARE(focus()->accessibleName(), QStringLiteral("Verify Code"));
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kKeyStepMs);
        // Enter on the theme sheet's "Auto" chooses it and answers the sheet with it.
        if (answerIfAsked(QStringLiteral("Auto"), kKeyStepMs)) {
            QVERIFY(waitFor("the theme sheet to close", [&] { return world_->named(QStringLiteral("Use Auto")) == nullptr; }));
            world_->setFollowsSystemTheme(true);
        }
        answerIfAsked(QStringLiteral("Skip"), 5000);
        declineTour();
        world_->settle(3500);  // the welcome toast's time
    }

    // The MCQ bank, Cardiology, its first chapter, the topic's first paper: the test's page.
    void findsTheTestByKeys() {
        QVERIFY(press(QStringLiteral("MCQ Bank")));
        QVERIFY(on("testcategory"));
        declineTour();
        QVERIFY(press(QStringLiteral("Cardiology")));
        QVERIFY(press(QStringLiteral("Ischaemic heart disease"), true));
        QVERIFY(on("mcqbankchapter"));
        declineTour();
        QVERIFY(press(QStringLiteral("Acute coronary syndromes")));
        QVERIFY(press(QStringLiteral("Cardiology Test 1"), true));
        QVERIFY(on("ShowTestScreen"));
        declineTour();
        world_->shot(QStringLiteral("k1_test_page"));
    }

    // From here to the report the mouse stays still.
    void sitsTheTestByKeys() {
        mouse_.on = true;
        QVERIFY(press(QStringLiteral("Test")));
        QVERIFY(on("testInstructionScreen"));
        world_->settleStill(600);
        // The agreement by Space; Tab goes on to "Start Exam", Enter starts.
        QVERIFY(tabTo(QStringLiteral("I have read the instructions.")));
        key(Qt::Key_Space);
        key(Qt::Key_Tab);
        QCOMPARE(focus()->accessibleName(), QStringLiteral("Start Exam"));
        world_->shot(QStringLiteral("k2_instructions_start_focused"));
        key(Qt::Key_Return);
        QVERIFY(on("examScreen"));
        QVERIFY(waitFor("the options", [&] { return world_->namedStarting(QStringLiteral("Option B")) != nullptr; }));
        world_->settleStill(800);
        declineTour();

        // Q1: B, the right answer; Enter changes nothing it was not pointed at.
        key(Qt::Key_B);
        QVERIFY(waitFor("Q1 answered", [&] { return state(1).contains(QLatin1String("answered")); }));
        key(Qt::Key_Return);
        QVERIFY(world_->namedStarting(QStringLiteral("Option B"))->accessibleName().endsWith(QLatin1String("chosen")));
        // Q2 marked, Q3 A as a guess, Q7 D.
        key(Qt::Key_Right);
        QVERIFY(current(2));
        key(Qt::Key_R);
        QVERIFY(waitFor("Q2 marked", [&] { return state(2).contains(QLatin1String("marked")); }));
        key(Qt::Key_Right);
        QVERIFY(current(3));
        key(Qt::Key_A);
        key(Qt::Key_G);
        key(Qt::Key_7);
        QVERIFY(current(7));
        key(Qt::Key_D);
        QVERIFY(waitFor("Q7 answered", [&] { return state(7).contains(QLatin1String("answered")); }));

        // Ctrl+/ lists the exam's own keys, not the app's; Escape, and the keys act at once.
        key(Qt::Key_Slash, Qt::ControlModifier);
        QVERIFY(waitFor("the exam's keys", [&] { return world_->named(QStringLiteral("Esc")) != nullptr; }));
        QVERIFY(!world_->namedStarting(QStringLiteral("Ctrl+K")));
        world_->shot(QStringLiteral("k3_exam_keys"));
        key(Qt::Key_Escape);
        QVERIFY(waitFor("the list to close", [&] { return world_->named(QStringLiteral("Esc")) == nullptr; }));
        key(Qt::Key_8);
        QVERIFY(current(8));
        key(Qt::Key_A);
        QVERIFY(waitFor("Q8 answered", [&] { return state(8).contains(QLatin1String("answered")); }));
        world_->shot(QStringLiteral("k4_exam_by_keys"));

        // The last question's Submit, by Tab; the confirmation's, by Tab again.
        key(Qt::Key_9);
        key(Qt::Key_Right);
        QVERIFY(current(10));
        QVERIFY(tabTo(QStringLiteral("Submit")));
        QPointer<QWidget> pageSubmit(focus());
        key(Qt::Key_Return);
        // The summary (or the confirmation) takes the keys; Tab stays in it.
        QVERIFY(waitFor("the submission's question", [&] { return focus() && focus() != pageSubmit; }));
        world_->settleStill(500);
        world_->shot(QStringLiteral("k5_submit"));
        const QString confirm = world_->named(QStringLiteral("Submit exam")) ? QStringLiteral("Submit exam") : QStringLiteral("Submit");
        QVERIFY(tabTo(confirm));
        QVERIFY(focus() != pageSubmit);
        key(Qt::Key_Return);
        QVERIFY(on("examReportScreen"));
        QVERIFY(waitFor("the score", [&] { return world_->namedStarting(QStringLiteral("Your score ")) != nullptr; }));
        world_->settleStill(800);
        world_->shot(QStringLiteral("k6_report"));
        // 2 right (Q1, Q8) and 2 wrong (Q3, Q7): 2 × 4 − 2 × 1.
        QCOMPARE(world_->namedStarting(QStringLiteral("Your score "))->accessibleName(), QStringLiteral("Your score 6 of 40"));
        mouse_.on = false;
        QCOMPARE(mouse_.count, 0);

        // The server kept the answers as the keys gave them.
        const QJsonArray attempts = world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=exam-card-t1")).toArray();
        QCOMPARE(attempts.size(), 1);
        const QJsonObject answers = attempts.first().toObject().value(QStringLiteral("answers")).toObject();
        for (const auto& [question, option] : QList<QPair<QString, QString>>{{"q-card-001", "B"}, {"q-card-003", "A"}, {"q-card-007", "D"}, {"q-card-008", "A"}})
            QCOMPARE(answers.value(question).toObject().value(QStringLiteral("selected")).toString(), option);
        QVERIFY(answers.value(QStringLiteral("q-card-002")).toObject().value(QStringLiteral("marked_for_review")).toBool());

        // The report's Questions tab: Enter on a question's row unfolds it to the question and
        // the keys stay on the row.
        mouse_.on = true;
        QVERIFY(press(QStringLiteral("Questions")));
        QVERIFY(tabTo(QStringLiteral("Q1,"), true));
        QVERIFY(focus()->accessibleName().endsWith(QLatin1String("hidden")));
        key(Qt::Key_Return);
        world_->settleStill(300);
        QVERIFY2(focusOn(QStringLiteral("Q1,"), true), focus() ? qPrintable(focus()->accessibleName()) : "no focus");
        QVERIFY(focus()->accessibleName().endsWith(QLatin1String("shown")));
        world_->shot(QStringLiteral("k7_report_row_unfolded"));
        mouse_.on = false;
        QCOMPARE(mouse_.count, 0);

        // Escape leaves the report for the test's page the test was started from, by keys still.
        mouse_.on = true;
        key(Qt::Key_Escape);
        QVERIFY(on("ShowTestScreen"));
        QCOMPARE(world_->routes().filter(QStringLiteral("exam"), Qt::CaseInsensitive), QStringList{});
        // The keys are back on the card that started the test.
        QVERIFY2(waitFor("the keys on the Test card", [&] { return focusOn(QStringLiteral("Test"), false); }),
                 focus() ? qPrintable(focus()->accessibleName()) : "no focus");
        mouse_.on = false;
        QCOMPARE(mouse_.count, 0);
    }

    // The finished attempt's solutions from the test's page: the ninth question picked on the
    // navigator and bookmarked through the question's tools, all by keys.
    void readsTheSolutionsByKeys() {
        mouse_.on = true;
        world_->settleStill(1200);  // the report slides away
        QVERIFY(press(QStringLiteral("Read")));
        QVERIFY(on("solutionreport"));
        answerIfAsked(QStringLiteral("Don't show again"), 4000);
        QVERIFY(waitFor("the first solution", [&] { return world_->namedStarting(QStringLiteral("Option B: V4R")) != nullptr; }));
        QVERIFY(press(QStringLiteral("Question 9,"), true));
        QVERIFY(waitFor("the ninth question", [&] { return state(9).contains(QLatin1String("on screen")); }));
        world_->shot(QStringLiteral("k8_solution_q9"));
        QVERIFY(press(QStringLiteral("More question actions")));
        QVERIFY(!world_->named(QStringLiteral("Bookmarked")));
        QVERIFY(press(QStringLiteral("Bookmark"), true));
        QVERIFY(waitFor("the bookmark", [&] { return state(9).contains(QLatin1String("bookmarked")); }));
        // Back on the home, the keys are on the tile that started the way down to the test.
        QVERIFY(backHomeByKeys());
        QVERIFY2(waitFor("the keys on the MCQ Bank tile", [&] { return focusOn(QStringLiteral("MCQ Bank"), false); }),
                 focus() ? qPrintable(focus()->accessibleName()) : "no focus");
        mouse_.on = false;
        QCOMPARE(mouse_.count, 0);
    }

    // The home's Bookmarks: the question bookmarked a moment ago is in the list.
    void findsTheBookmarkInTheListByKeys() {
        mouse_.on = true;
        QVERIFY(press(QStringLiteral("Bookmarks")));
        QVERIFY(on("bookmarksunified"));
        answerIfAsked(QStringLiteral("Don't show again"), 3000);
        QVERIFY(waitFor("the ninth question among the bookmarks", [&] { return world_->named(QStringLiteral("CARD-009")) != nullptr; }));
        world_->shot(QStringLiteral("k9_bookmarks"));
        QVERIFY(backHomeByKeys());
        mouse_.on = false;
        QCOMPARE(mouse_.count, 0);
    }

    // At the default 1280 × 720, a second paper paused by keys ("Pause & Exit", "Pause"); the MCQ
    // bank's "Pick up where you left off" card reached by Tab from the page's top and pressed
    // with Enter, the paper paused again; then the menu's Bookmarks and, by Tab from that page's
    // top, "Solve bookmarked questions", pressed with Enter.
    void picksUpThePausedPaperAndSolvesTheBookmarksByKeys() {
        world_->window()->window()->resize(1280, 720);
        world_->settleStill(600);
        mouse_.on = true;
        QVERIFY(press(QStringLiteral("MCQ Bank")));
        QVERIFY(on("testcategory"));
        QVERIFY(press(QStringLiteral("Nephrology")));
        QVERIFY(press(QStringLiteral("Glomerular disease"), true));
        QVERIFY(on("mcqbankchapter"));
        QVERIFY(press(QStringLiteral("Glomerulonephritis")));
        QVERIFY(press(QStringLiteral("Nephrology Test 1"), true));
        QVERIFY(on("ShowTestScreen"));
        QVERIFY(press(QStringLiteral("Test")));
        QVERIFY(on("testInstructionScreen"));
        world_->settleStill(600);
        QVERIFY(tabTo(QStringLiteral("I have read the instructions.")));
        key(Qt::Key_Space);
        QVERIFY(press(QStringLiteral("Start Exam")));
        QVERIFY(on("examScreen"));
        QVERIFY(waitFor("the options", [&] { return world_->namedStarting(QStringLiteral("Option A")) != nullptr; }));
        world_->settleStill(800);
        key(Qt::Key_A);
        QVERIFY(waitFor("Q1 answered", [&] { return state(1).contains(QLatin1String("answered")); }));
        const auto pauseByKeys = [&] {
            return press(QStringLiteral("Pause & Exit")) && press(QStringLiteral("Pause")) &&
                   waitFor("the exam to close", [&] { return world_->top() != QLatin1String("examScreen"); });
        };
        QVERIFY(pauseByKeys());
        world_->settleStill(800);
        // Back up to the bank, whose resume card now names the paper.
        for (int i = 0; i < 6 && world_->top() != QLatin1String("testcategory"); ++i) {
            key(Qt::Key_Escape);
            world_->settleStill(700);
        }
        QVERIFY(on("testcategory"));
        QVERIFY(waitFor("the resume card", [&] { return world_->namedStarting(QStringLiteral("Resume Nephrology Test 1")) != nullptr; }));
        world_->shot(QStringLiteral("k9a_bank_resume_card"));
        // From the page's top, Tab comes to the card down the page, not after the subjects below.
        QVERIFY(focusPageTop());
        QVERIFY(tabTo(QStringLiteral("Resume Nephrology Test 1"), true));
        QVERIFY2(outOfReadingOrder().isEmpty(), qPrintable(outOfReadingOrder()));
        key(Qt::Key_Return);
        world_->settleStill(500);
        QVERIFY(waitFor("the paper picked up", [&] {
            return world_->top() == QLatin1String("examScreen") || world_->top() == QLatin1String("testInstructionScreen");
        }));
        if (world_->top() == QLatin1String("testInstructionScreen")) {
            world_->settleStill(600);
            QVERIFY(press(QStringLiteral("Resume Test")));
        }
        QVERIFY(on("examScreen"));
        QVERIFY(waitFor("the answer kept", [&] { return state(1).contains(QLatin1String("answered")); }));
        QVERIFY(pauseByKeys());
        QVERIFY(backHomeByKeys());

        // The menu's Bookmarks: "Solve bookmarked questions" by Tab, Enter opens the bookmark tests.
        key(Qt::Key_B, Qt::ControlModifier);
        QVERIFY(waitFor("the menu", [&] { return world_->named(QStringLiteral("Study Tools")) != nullptr; }));
        if (world_->named(QStringLiteral("Study Tools"))->accessibleDescription() != QLatin1String("Expanded"))
            QVERIFY(press(QStringLiteral("Study Tools")));
        QVERIFY(press(QStringLiteral("Bookmarks")));
        QVERIFY(on("bookMarkScreen1"));
        answerIfAsked(QStringLiteral("Don't show again"), 3000);
        world_->settleStill(800);
        world_->shot(QStringLiteral("k9b_bookmark_tests"));
        // Below the bookmarked categories: Tab comes to it after them.
        world_->settle(1500);  // the bookmarked categories come in
        QVERIFY(focusPageTop());
        QVERIFY(tabTo(QStringLiteral("Solve bookmarked questions")));
        QVERIFY2(outOfReadingOrder().isEmpty(), qPrintable(outOfReadingOrder()));
        key(Qt::Key_Return);
        world_->settleStill(500);
        QVERIFY(on("bookMarkExamDashboardScreen"));
        // Escape on the bookmark tests opens the main screen over them; they stay below it.
        key(Qt::Key_Escape);
        world_->settleStill(700);
        QVERIFY(on("dashboard"));
        mouse_.on = false;
        QCOMPARE(mouse_.count, 0);
    }

    // The tutor's tab by Ctrl+4: a question typed and sent with Enter.
    void asksTheTutorByKeys() {
        mouse_.on = true;
        key(Qt::Key_4, Qt::ControlModifier);
        answerIfAsked(QStringLiteral("Don't show again"), 4000);
        QVERIFY(tabTo(QStringLiteral("Message to Duzeri")));
        QTest::keyClicks(focus(), QStringLiteral("Quiz me on heart failure"));
        key(Qt::Key_Return);
        QVERIFY(waitFor("the question sent", [&] { return world_->named(QStringLiteral("Your message")) != nullptr; }));
        QVERIFY(waitFor("the tutor's reply", [&] { return world_->named(QStringLiteral("Duzeri's reply")) != nullptr; }));
        // The keys stay in the composer for the next question.
        QVERIFY(focusOn(QStringLiteral("Message to Duzeri"), false));
        // The search over the tutor and Escape: the keys are in the composer again.
        key(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(on("globalSearch"));
        world_->settleStill(400);
        key(Qt::Key_Escape);
        QVERIFY(waitFor("the tutor again", [&] { return world_->top() != QLatin1String("globalSearch"); }));
        QVERIFY2(waitFor("the keys in the composer", [&] { return focusOn(QStringLiteral("Message to Duzeri"), false); }),
                 focus() ? qPrintable(focus()->accessibleName()) : "no focus");
        world_->shot(QStringLiteral("k10_tutor"));
        key(Qt::Key_1, Qt::ControlModifier);
        QVERIFY(waitFor("the home", [&] { return world_->named(QStringLiteral("Bookmarks")) != nullptr; }));
        mouse_.on = false;
        QCOMPARE(mouse_.count, 0);
    }

    // The settings from the menu (Ctrl+B), by keys; Escape back to the home.
    void opensTheSettingsByKeys() {
        mouse_.on = true;
        key(Qt::Key_B, Qt::ControlModifier);
        QVERIFY(waitFor("the menu", [&] { return world_->named(QStringLiteral("Account")) != nullptr; }));
        QVERIFY(press(QStringLiteral("Account")));
        QVERIFY(press(QStringLiteral("Settings")));
        QVERIFY(on("settings"));
        answerIfAsked(QStringLiteral("Don't show again"), 3000);
        // The dark theme by its key, and back to following the system.
        QVERIFY(press(QStringLiteral("Theme: Dark")));
        QVERIFY(waitFor("the dark theme", [&] { return drawnDark(); }));
        world_->shot(QStringLiteral("k11_settings"));
        QVERIFY(press(QStringLiteral("Theme: System")));
        QVERIFY(waitFor("the system's theme", [&] { return !drawnDark(); }));
        QVERIFY(backHomeByKeys());
        // The home after two changes of theme still has its row of the server's cards.
        QVERIFY(waitFor("the server's cards", [&] {
            QWidget* card = world_->named(QStringLiteral("Keep your streak"));
            return card && card->isVisible() && card->height() > 100;
        }));
        // Ctrl+K and a word typed at once, while the search page comes in: every key lands.
        QTest::keyClick(focus() ? focus() : world_->window(), Qt::Key_K, Qt::ControlModifier);
        for (const QChar c : QStringLiteral("asthma")) QTest::keyClick(focus() ? focus() : world_->window(), c.toLatin1());
        QVERIFY(on("globalSearch"));
        auto* field = qobject_cast<QLineEdit*>(focus());
        QVERIFY2(field, focus() ? focus()->metaObject()->className() : "no focus");
        QCOMPARE(field->text(), QStringLiteral("asthma"));
        mouse_.on = false;
        QCOMPARE(mouse_.count, 0);
    }

    // The home keeps its rows of cards through changes of theme made from the drawer while it
    // is open over the home: at the default size, either side of the side-by-side breakpoint and
    // wide, with the page scrolled to its end before the change and back to its top after it.
    void homeCardsOutliveThemeChangesFromTheDrawer() {
        key(Qt::Key_Escape);
        QVERIFY(backHomeByKeys());
        world_->setFollowsSystemTheme(false);  // the drawer's choice is the student's own from here
        QWidget* window = world_->window()->window();
        const QSize before = window->size();
        const auto homeScroll = [&]() -> QScrollBar* {
            QWidget* page = world_->topPage();
            for (QScrollArea* area : page ? page->findChildren<QScrollArea*>() : QList<QScrollArea*>())
                if (area->isVisible() && area->verticalScrollBar()->maximum() > 0 && area->height() > page->height() / 2) return area->verticalScrollBar();
            return nullptr;
        };
        const auto shownNamed = [&](const char* objectName) {
            for (QWidget* w : window->findChildren<QWidget*>(QString::fromLatin1(objectName)))
                if (w->isVisible() && w->height() > 0) return true;
            return false;
        };
        bool dark = false;
        for (const QSize size : {QSize(1280, 720), QSize(1099, 760), QSize(1600, 900)}) {
            window->resize(size);
            world_->settleStill(800);
            if (QScrollBar* bar = homeScroll()) bar->setValue(bar->maximum());
            world_->settleStill(300);
            key(Qt::Key_B, Qt::ControlModifier);
            dark = !dark;
            const QString segment = dark ? QStringLiteral("Dark theme") : QStringLiteral("Light theme");
            QVERIFY(waitFor("the drawer's theme switch", [&] { return world_->named(segment) != nullptr; }));
            MainRoadWorld::click(world_->named(segment));
            QVERIFY(waitFor("the theme", [&] { return drawnDark() == dark; }));
            world_->settleStill(900);  // the window's fade to the new theme
            key(Qt::Key_Escape);
            QVERIFY(waitFor("the drawer to close", [&] { return world_->named(segment) == nullptr; }));
            if (QScrollBar* bar = homeScroll()) bar->setValue(0);
            world_->settleStill(600);
            const QString at = QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light");
            QVERIFY2(waitFor("the server's cards", [&] {
                QWidget* card = world_->named(QStringLiteral("Keep your streak"));
                return card && card->isVisible() && card->height() > 100;
            }), qPrintable(at));
            QVERIFY2(shownNamed("HomeTopShelf") && shownNamed("HeroCard"), qPrintable(QStringLiteral("the featured card is gone at ") + at));
            world_->shot(QStringLiteral("k12_home_after_theme_%1x%2").arg(size.width()).arg(size.height()));
        }
        window->resize(before);
    }

    // Each control Tab reaches on the home shows whole, clear of the bottom bar floating under
    // the page: the featured mock card (one stop, the card's own tap) and the cards under it are
    // scrolled up into the page's view when they get the keys, at the default size and wide.
    void homeFocusShowsWholeAboveTheBar() {
        QWidget* window = world_->window()->window();
        const QSize before = window->size();
        for (const QSize size : {QSize(1280, 720), QSize(1600, 900)}) {
            window->resize(size);
            world_->settleStill(800);
            QWidget* page = world_->topPage();
            QVERIFY(page);
            QWidget* bar = nullptr;
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->isVisible() && QByteArray(w->metaObject()->className()) == "LiquidGlassBar") bar = w;
            QVERIFY(bar);
            QScrollArea* scroll = nullptr;
            for (QScrollArea* area : page->findChildren<QScrollArea*>())
                if (area->isVisible() && area->height() > page->height() / 2) scroll = area;
            QVERIFY(scroll);
            const QRect view(scroll->viewport()->mapTo(window, QPoint()), scroll->viewport()->size());
            // The bar's own face starts below its shadow's room.
            const int barTop = bar->mapTo(window, QPoint(0, 12)).y();
            QVERIFY(focusPageTop());
            QStringList reached;
            for (int i = 0; i < 120; ++i) {
                key(Qt::Key_Tab);
                world_->settle(40);
                QWidget* f = focus();
                if (!f || !page->isAncestorOf(f) || bar->isAncestorOf(f)) break;
                if (!scroll->isAncestorOf(f)) continue;  // the top bar over the page
                reached << f->objectName();
                const QRect box(f->mapTo(window, QPoint()), f->size());
                if (box.height() >= view.height()) continue;  // taller than the view: its top shows
                QVERIFY2(box.top() >= view.top() && box.bottom() <= view.bottom() && box.bottom() < barTop,
                         qPrintable(QStringLiteral("%1 (%2) at %3..%4 in a view of %5..%6, the bar from %7 at %8x%9")
                                        .arg(f->accessibleName(), f->objectName()).arg(box.top()).arg(box.bottom()).arg(view.top())
                                        .arg(view.bottom()).arg(barTop).arg(size.width()).arg(size.height())));
            }
            QVERIFY2(reached.contains(QStringLiteral("heroFullCard")), qPrintable(reached.join(QStringLiteral(" | "))));
        }
        window->resize(before);
    }

    // The home's server card "Keep your streak" by keys at the usual text size and at 130 %
    // (chosen in the settings): Tab reaches "Practise", which shows whole in the page's view,
    // clear of the bars over and under it; Enter and Space on it open the MCQ bank as a click
    // does, and back on the home the keys are on it again.
    void homeCardButtonByKeysAtEachTextSize() {
        QVERIFY(backHomeByKeys());
        QWidget* window = world_->window()->window();
        window->resize(1280, 720);
        world_->settleStill(800);
        for (const QString size : {QStringLiteral("100%"), QStringLiteral("130%")}) {
            if (size != QLatin1String("100%")) {
                key(Qt::Key_B, Qt::ControlModifier);
                QVERIFY(waitFor("the menu", [&] { return world_->named(QStringLiteral("Account")) != nullptr; }));
                QVERIFY(press(QStringLiteral("Account")));
                QVERIFY(press(QStringLiteral("Settings")));
                QVERIFY(on("settings"));
                QVERIFY(press(QStringLiteral("Text size")));
                QVERIFY(press(size));
                key(Qt::Key_Escape);
                QVERIFY(waitFor("the sheet to close", [&] { return world_->named(size) == nullptr; }));
                QVERIFY(backHomeByKeys());
            }
            for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Space}) {
                const QString at = QStringLiteral("%1, %2").arg(size, k == Qt::Key_Return ? "Enter" : "Space");
                QVERIFY2(waitFor("the card's button", [&] { return world_->named(QStringLiteral("Practise")) != nullptr; }), qPrintable(at));
                QVERIFY(focusPageTop());
                QVERIFY2(tabTo(QStringLiteral("Practise")), qPrintable(at));
                world_->settleStill(400);
                const QString fault = wholeInThePage(focus()) + cardWholeInItsRow(focus());
                world_->shot(QStringLiteral("k13_home_practise_%1").arg(size.chopped(1)));
                QVERIFY2(fault.isEmpty(), qPrintable(at + QStringLiteral(": ") + fault));
                key(k);
                QVERIFY2(on("testcategory"), qPrintable(at));
                world_->settleStill(600);
                QVERIFY(backHomeByKeys());
                QVERIFY2(waitFor("the keys back on the button", [&] { return focusOn(QStringLiteral("Practise"), false); }), qPrintable(at));
            }
        }
    }
};
REGISTER_TEST(MainRoadKeyboard);

#include "keyboard_road_test.moc"
