/*
 * Checks the widgets of the exam attempt screens by driving them with key presses, clicks and feed
 * signals, then reading back their texts, colours, sizes and recorded callbacks. Most tests follow
 * one path: fill a FakeAttemptFeed or a list of cell states, build the widget on it, act, and
 * compare. Dialogs are opened on a DialogHost, which holds the dialog on show and the last result,
 * so a test waits for the dialog, answers it and then waits for its task. Tests that need stored
 * settings open the shared Preferences on a file of their own inside one temporary folder made in
 * initTestCase. Changes that arrive through timers or animations are awaited with the QTRY macros,
 * whose times are upper limits and not exact delays.
 */
#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/widgets/kit_scroll_bars.h"
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/core/module_registry.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/theme_context.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/settings/solution_font_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/draggable_fab_row.h"
#include "app/widgets/attempt/exam_desktop_right_panel.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/attempt/exam_header_progress.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/attempt/exam_timer_chip.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/attempt/save_indicator.h"
#include "app/widgets/attempt/section_transition_overlay.h"
#include "app/widgets/attempt/smart_skip_nudge.h"
#include "app/widgets/attempt/submission_question_grid.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/smart_content/mcq_stem_renderer.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/widgets/attempt/dialog_host.h"
#include "tests/app/widgets/attempt/fake_attempt_feed.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

namespace settings_registration {
// Declared by hand so that fontScale can register the settings module and look up its store the
// way the screens do.
void registerModule(ModuleRegistry& registry);
}

namespace {

// The attempt most tests start from: two sections of eight questions, with the second one open at
// its first question. In Anatomy two questions are answered and one of those is also marked, which
// is where the texts "2 of 8" and "1" of the section notice come from. Physiology starts
// untouched, so a test sets just the answer or the time it needs there.
AttemptView twoSections() {
    AttemptView v;
    for (int s = 0; s < 2; ++s) {
        AttemptSectionView section;
        section.name = s == 0 ? QStringLiteral("Anatomy") : QStringLiteral("Physiology");
        section.totalQuestions = 8;
        section.answers = QList<AttemptQuestionView>(8);
        v.sections.append(section);
    }
    v.sections[0].answers[0].answered = true;
    v.sections[0].answers[1].answered = true;
    v.sections[0].answers[1].markedForReview = true;
    v.currentSection = 1;
    v.currentQuestion = 0;
    v.lastSavedAt = Clock::now();
    return v;
}

// Runs `task` until its dialog shows; returns the dialog.
template <typename T>
T* shownDialog(DialogHost& host) {
    // Null comes back in two cases: no dialog appeared within two seconds, or the one that did is
    // not a T.
    if (!QTest::qWaitFor([&] { return !host.current.isNull(); }, 2000)) return nullptr;
    return qobject_cast<T*>(host.current.data());
}

// Counts the paint events a widget gets.
class HeaderPaintCounter : public QObject {
public:
    // The counter is borrowed, so the int has to outlive this object. The filter works from
    // construction on, which means the paints of the first show are counted too unless the caller
    // resets the number.
    HeaderPaintCounter(QWidget* widget, int* count) : count_(count) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++*count_;
        // Returning false passes the event on, so the watched widget still paints itself as usual.
        return false;
    }

private:
    int* count_;
};

}  // namespace

// The attempt views driven as a student would: keys, clicks and time.

class AttemptViewsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The fonts are loaded before any test builds a widget, because text widths and the
        // painted pixels depend on them.
        AppFonts::load({build_paths::appFonts()});
        prefsDir_ = std::make_unique<QTemporaryDir>();
    }

    void cellMarksApart_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("guess");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("apart");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        // The expected values are in the last two columns: whether ink is found in the left and in
        // the right corner. The final row has the same flags as the first except apart, and there
        // only the guess mark on the right may show.
        const int marked = int(QuestionStatus::marked), answered = int(QuestionStatus::answered);
        QTest::newRow("apart: marked and guessed, both marks") << marked << true << true << true << true << true;
        QTest::newRow("apart: marked, the flag on the left") << marked << false << false << true << true << false;
        QTest::newRow("apart: guessed, the question mark on the right") << answered << true << true << true << false << true;
        QTest::newRow("apart: answered, no mark") << answered << false << true << true << false << false;
        QTest::newRow("together: marked and guessed, one mark") << marked << true << true << false << false << true;
    }
    // The side panel's tiles carry a marked question's flag at the top left and a guess's
    // question mark at the top right, both on a tile that is both; other grids keep one mark.
    void cellMarksApart() {
        QFETCH(int, status);
        QFETCH(bool, guess);
        QFETCH(bool, answered);
        QFETCH(bool, apart);
        QFETCH(bool, left);
        QFETCH(bool, right);
        PaletteCellButton::Look look;
        look.status = QuestionStatus(status);
        look.guess = guess;
        look.hasAnswer = answered;
        look.marksApart = apart;
        PaletteCellButton cell(4, look);
        // The size is fixed because the sampled corners below are given in pixels of a tile 44
        // wide.
        cell.setFixedSize(44, 44);
        const QImage image = cell.grab().toImage();
        const QColor fill = cell.colors().fill;
        // Pixels not in the tile's fill in the middle of a corner's mark (inside the rounded
        // border).
        const auto inked = [&](int x0) {
            // Looks at a block of 6 by 6 pixels, rows 6 to 11. A pixel counts when its three
            // channel differences from the fill add up to more than 60, so being off by 20 in each
            // channel is still taken as fill. More than three such pixels make a mark, which lets
            // a little smoothing at the edges pass as no mark.
            int n = 0;
            for (int y = 6; y < 12; ++y)
                for (int x = x0; x < x0 + 6; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue()) > 60) ++n;
                }
            return n > 3;
        };
        // The left block covers columns 6 to 11 and the right one columns 33 to 38, about the same
        // distance from either side of the tile.
        QCOMPARE(inked(6), left);
        QCOMPARE(inked(33), right);
    }

    // Keys reach the page's actions; a text field keeps the letters it types; modifiers block.
    void keyboardShortcuts() {
        // The calls are collected in one list, so the comparison at the end proves their order and
        // also that the ignored keys left nothing behind.
        QStringList calls;
        auto* page = new QWidget;
        auto* field = new QLineEdit(page);
        ExamKeyboardShortcuts::Actions actions;
        actions.next = [&] { calls << "next"; };
        actions.previous = [&] { calls << "previous"; };
        actions.selectOption = [&](int i) { calls << QStringLiteral("option %1").arg(i); };
        actions.toggleReview = [&] { calls << "review"; };
        actions.toggleGuess = [&] { calls << "guess"; };
        actions.jump = [&](int i) { calls << QStringLiteral("jump %1").arg(i); };
        // Built for 5 questions: key 5 jumps to index 4, and key 9 lies beyond the last question
        // and must do nothing.
        ExamKeyboardShortcuts shortcuts(page, actions, 5);
        shortcuts.resize(400, 300);
        shortcuts.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shortcuts));
        QTRY_VERIFY(shortcuts.hasFocus());  // the keys act as soon as the page opens
        QTest::keyClick(&shortcuts, Qt::Key_Right);
        QTest::keyClick(&shortcuts, Qt::Key_B);
        QTest::keyClick(&shortcuts, Qt::Key_R);
        QTest::keyClick(&shortcuts, Qt::Key_G);
        QTest::keyClick(&shortcuts, Qt::Key_5);
        QTest::keyClick(&shortcuts, Qt::Key_9);
        // Control with A, Alt with Left and Shift with R belong to the system or to other
        // commands, so none of the three may add an entry although the bare keys would.
        QTest::keyClick(&shortcuts, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&shortcuts, Qt::Key_Left, Qt::AltModifier);
        QTest::keyClick(&shortcuts, Qt::Key_R, Qt::ShiftModifier);
        // Holding the arrow: the system's repeated presses (flagged as auto-repeat) each act.
        QTest::keyPress(&shortcuts, Qt::Key_Left);
        for (int i = 0; i < 2; ++i) {
            // QTest sends plain presses, so the repeat is built by hand with the auto-repeat flag
            // as its last argument. sendEvent delivers it before returning, which makes an event
            // on the stack fine and lets isAccepted tell whether the page took it.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(&shortcuts, &repeat);
            QVERIFY(repeat.isAccepted());
        }
        QTest::keyRelease(&shortcuts, Qt::Key_Left);
        // B is option 1 because options count from 0. The three "previous" entries are the first
        // press of Left and its two repeats.
        QCOMPARE(calls, (QStringList{"next", "option 1", "review", "guess", "jump 4", "previous", "previous", "previous"}));
        calls.clear();
        field->setFocus();
        // With the focus outside the field, a and b would choose options 0 and 1. Here they have
        // to end up as text and leave the list empty.
        QTest::keyClicks(field, QStringLiteral("abc"));
        QCOMPARE(field->text(), QStringLiteral("abc"));
        QVERIFY(calls.isEmpty());
    }

    void helpDialogClosesWithEscape() {
        DialogHost host;
        auto task = showExamShortcutsHelp(&host.window);
        auto* panel = shownDialog<ExamShortcutsHelpPanel>(host);
        QVERIFY(panel);
        QCOMPARE(ExamShortcutsHelpPanel::rows().size(), 6);
        QTest::keyClick(panel, Qt::Key_Escape);
        // Closing may take a few turns of the event loop, so the host is polled until it no longer
        // holds a dialog.
        QTRY_VERIFY(!host.current);
        ExamShortcutsHelpButton button;
        QCOMPARE(button.toolTip(), QStringLiteral("Keyboard shortcuts"));
        QCOMPARE(button.size(), QSize(32, 32));
    }

    // The help panel lists every key with its words, and closes by each of its ways out.
    void helpDialogWaysOut_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("close button") << QStringLiteral("button");
        QTest::newRow("tap outside") << QStringLiteral("outside");
    }
    void helpDialogWaysOut() {
        QFETCH(QString, way);
        DialogHost host;
        auto* opener = new ExamShortcutsHelpButton(&host.window);
        opener->show();
        // This time the dialog is opened through the button, which checks that its click is wired
        // to the help panel as well.
        QTest::mouseClick(opener, Qt::LeftButton);
        auto* panel = shownDialog<ExamShortcutsHelpPanel>(host);
        QVERIFY(panel);
        const QList<QPair<QStringList, QString>> expected{
            {{"A", "B", "C", "D"}, "Select option A / B / C / D"},
            {{"\u2190", "\u2192"}, "Previous / next question"},
            {{"R"}, "Mark question for review"},
            {{"G"}, "Mark answer as a guess"},
            {{"1", "2", "\u2026", "9"}, "Jump to that question number"},
            {{"Esc"}, "Close this help panel"},
        };
        // Comparing the whole list fixes the keys, the words and the order of the rows together,
        // so a new shortcut has to be added here too.
        QCOMPARE(ExamShortcutsHelpPanel::rows(), expected);
        QStringList texts;
        // The rows are checked through the static list; the heading and tip texts are looked for
        // in the labels the panel really built.
        for (KitText* t : panel->findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Power-user nav for the exam screen. Works on macOS, Windows, Linux, and web.")));
        QVERIFY(texts.contains(QStringLiteral(
            "Tip \u2014 tapping the same option again deselects it. Use \u2190 \u2192 to move quickly through long sections.")));
        QVERIFY(panel->sizeHint().width() <= 420);
        if (way == QLatin1String("button")) {
            QAbstractButton* close = nullptr;
            // The close button shows no text to search for, so it is found by its tooltip.
            for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
                if (b->toolTip() == QLatin1String("Close")) close = b;
            QVERIFY(close);
            QTest::mouseClick(close, Qt::LeftButton);
        } else {
            // dismissOutside stands for a tap beside the dialog and reports whether the dialog
            // allowed it.
            QVERIFY(host.dismissOutside());
        }
        QTRY_VERIFY(!host.current);
    }

    void helpButtonsRunTheirActions() {
        QStringList calls;
        AttemptHelpButtons buttons([&] { calls << "faculty"; }, [&] { calls << "report"; });
        buttons.show();
        const QList<QAbstractButton*> both = buttons.buttons();
        QCOMPARE(both.size(), 2);
        QCOMPARE(both[0]->toolTip(), QStringLiteral("Ask Faculty"));
        QCOMPARE(both[1]->toolTip(), QStringLiteral("Report issue"));
        // The buttons are used in the opposite order to their places, one by mouse and one by the
        // Return key, so a mix-up of the two callbacks would show in the list.
        QTest::mouseClick(both[1], Qt::LeftButton);
        both[0]->setFocus();
        QTest::keyClick(both[0], Qt::Key_Return);
        QCOMPARE(calls, (QStringList{"report", "faculty"}));
    }

    // One host serves two dialogs in turn. The first has most questions open and may be left
    // freely; the second is the notice after time ran out, which has submitting as its one way on.
    void submitDialog() {
        DialogHost host;
        SubmitConfirmDialog::Options options;
        options.answered = 10;
        options.total = 50;
        auto task = SubmitConfirmDialog::show(&host.window, options);
        auto* dialog = shownDialog<SubmitConfirmDialog>(host);
        // 10 of 50 answered leaves 40 questions open, which puts the dialog at its strongest
        // warning level, with the danger colour on the button and a banner.
        QCOMPARE(dialog->severity(), submit_rules::Severity::danger);
        QCOMPARE(dialog->submitColor(), AppTokens::danger(dialog));
        QVERIFY(dialog->bannerText().startsWith(QStringLiteral("Only ")));
        // The answered dot has the answered palette cell's colour.
        QWidget* answeredChip = nullptr;
        // The chip has no class of its own to search for, so it is found by the accessible name
        // made from the number answered.
        for (QWidget* w : dialog->findChildren<QWidget*>())
            if (w->accessibleName() == QLatin1String("10 answered")) answeredChip = w;
        QVERIFY(answeredChip);
        const QImage chip = answeredChip->grab().toImage();
        const qreal ratio = chip.devicePixelRatio();
        // grab() gives an image in device pixels while the spot is known in widget units, so both
        // coordinates are scaled. In a chip 32 high on a screen with ratio 2, the point 16, 16 is
        // read at 32, 32.
        QCOMPARE(chip.pixelColor(QPoint(int(16 * ratio), int(answeredChip->height() / 2.0 * ratio))).rgb(),
                 ExamPaletteColors::forCount(dialog, AnswerCountState::answered).fill.rgb());
        QTest::keyClick(dialog, Qt::Key_Escape);  // Escape is "Keep answering"
        QTRY_VERIFY(task.isReady());
        QCOMPARE(host.lastResult, QVariant(false));
        // Time up: no close, no "Keep answering", no banner, not dismissible outside.
        options.timerExpired = true;
        options.barrierDismissible = false;
        auto timeUp = SubmitConfirmDialog::show(&host.window, options);
        auto* notice = shownDialog<SubmitConfirmDialog>(host);
        QVERIFY(!notice->findChild<QWidget*>(QStringLiteral("submitClose")));
        QVERIFY(notice->bannerText().isEmpty());
        QCOMPARE(notice->timeLineText(), QStringLiteral("time expired"));
        QVERIFY(!host.dismissOutside());
        // Escape answered the first dialog with false; now it must leave the dialog where it is,
        // so the host still has to hold it afterwards.
        QTest::keyClick(notice, Qt::Key_Escape);
        QVERIFY(host.current);
        QStringList labels;
        for (auto* b : notice->findChildren<sheet_parts::CtaButton*>()) labels << b->label();
        // Comparing the full list of labels also proves that "Keep answering" is gone.
        QCOMPARE(labels, QStringList{"Submit exam"});
        notice->findChild<sheet_parts::CtaButton*>()->click();
        QTRY_VERIFY(timeUp.isReady());
        QCOMPARE(host.lastResult, QVariant(true));
    }

    // The submission grid: collapsed at first, its header toggles by click and by key, each
    // cell takes its status in order of precedence and jumps to its own index.
    void submissionGrid() {
        QList<SubmissionGridQuestion> questions(5);
        // The order of the flags is answered, marked, visited, guess. The rows are chosen so that
        // two flags compete: marked beats answered at index 0, and index 4 is marked although it
        // was never visited.
        questions[0] = {true, true, true, false};    // marked wins over answered
        questions[1] = {true, false, true, true};    // answered (a guess)
        questions[2] = {false, false, true, false};  // visited only: skipped
        questions[3] = {false, false, false, true};  // never visited
        questions[4] = {false, true, false, false};  // marked without an answer
        QList<int> jumps;
        QWidget window;
        auto* grid = new SubmissionQuestionGrid(questions, [&](int i) { jumps << i; }, &window);
        window.resize(820, 600);
        // The grid is in no layout, so it gets its size by hand; the window is a little larger to
        // hold it whole.
        grid->resize(780, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!grid->isExpanded());
        QCOMPARE(grid->headerText(), QStringLiteral("Review which questions need attention"));
        // Relies on the header being the first button among the grid's children. The check after
        // it makes sure that this is not a question cell, which would turn the toggle test into a
        // jump.
        auto* header = grid->findChildren<QAbstractButton*>().value(0);
        QVERIFY(header && !qobject_cast<PaletteCellButton*>(header));
        QTest::mouseClick(header, Qt::LeftButton);
        QVERIFY(grid->isExpanded());
        QCOMPARE(grid->headerText(), QStringLiteral("Hide question grid"));
        const QList<QuestionStatus> statuses{QuestionStatus::marked, QuestionStatus::answered, QuestionStatus::skipped,
                                             QuestionStatus::notVisited, QuestionStatus::marked};
        const QList<PaletteCellButton*> cells = grid->cellButtons();
        QCOMPARE(cells.size(), 5);
        for (int i = 0; i < cells.size(); ++i) {
            QCOMPARE(cells[i]->look().status, statuses[i]);
            // A skipped question has the heavier outline, 1.6 against 1.2 for the other statuses.
            QCOMPARE(cells[i]->colors().borderWidth, statuses[i] == QuestionStatus::skipped ? 1.6 : 1.2);
        }
        // Opening the grid need not show the cells at once, and a click on a cell that is still
        // hidden would be lost.
        QTRY_VERIFY(cells[3]->isVisible());
        QTest::mouseClick(cells[3], Qt::LeftButton);
        cells[2]->setFocus();
        QTest::keyClick(cells[2], Qt::Key_Space);
        // The callback gets the index and not the number printed on the cell: the click on the
        // fourth cell gives 3, and Space on the third gives 2.
        QCOMPARE(jumps, (QList<int>{3, 2}));
        header->setFocus();
        QTest::keyClick(header, Qt::Key_Space);
        QVERIFY(!grid->isExpanded());
    }

    void submissionGridColumns_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        // The widths come in pairs on both sides of a limit, so a slip between "at least" and
        // "more than" fails. 1400 is the first width with ten columns and 1399 still has eight;
        // the other limits are 1000, 768 and 600.
        QTest::newRow("1400") << 1400.0 << 10;
        QTest::newRow("1399") << 1399.0 << 8;
        QTest::newRow("1000") << 1000.0 << 8;
        QTest::newRow("999") << 999.0 << 7;
        QTest::newRow("768") << 768.0 << 7;
        QTest::newRow("767") << 767.0 << 6;
        QTest::newRow("600") << 600.0 << 6;
        QTest::newRow("599") << 599.0 << 5;
    }
    void submissionGridColumns() {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(SubmissionQuestionGrid::columnsFor(width), columns);
    }

    // Both confirmations of the practice player, and where each of their answers leads.
    void exitDialogAnswers_data() {
        // Each row names the dialog, the button to press and the value the caller receives. True
        // means leave the attempt; the close button counts as staying, just like "Keep going".
        QTest::addColumn<bool>("pause");
        QTest::addColumn<QString>("press");  // a button label, or "Dismiss" for the close button
        QTest::addColumn<QVariant>("result");
        QTest::newRow("pause: keep going") << true << "Keep going" << QVariant(false);
        QTest::newRow("pause: save and exit") << true << "Save & Exit" << QVariant(true);
        QTest::newRow("pause: close") << true << "Dismiss" << QVariant(false);
        QTest::newRow("exit: stay here") << false << "Stay here" << QVariant(false);
        QTest::newRow("exit: exit") << false << "Exit" << QVariant(true);
    }
    void exitDialogAnswers() {
        QFETCH(bool, pause);
        QFETCH(QString, press);
        QFETCH(QVariant, result);
        const ExitConfirmDialog::Texts texts = pause ? ExitConfirmDialog::pauseTexts() : ExitConfirmDialog::exitTexts();
        QCOMPARE(texts.title, pause ? QStringLiteral("Pause attempt?") : QStringLiteral("Exit attempt?"));
        QCOMPARE(texts.message, pause ? QStringLiteral("Your progress is saved. You can resume this attempt from the practice tests screen.")
                                      : QStringLiteral("Your selections so far are already saved. You can resume this attempt from "
                                                       "the practice tests screen."));
        DialogHost host;
        auto task = ExitConfirmDialog::show(&host.window, texts);
        auto* dialog = shownDialog<ExitConfirmDialog>(host);
        QVERIFY(dialog);
        // The dialog may ask for less than 440 but not for more.
        QVERIFY(dialog->sizeHint().width() <= 440);
        QStringList shown;
        for (KitText* t : dialog->findChildren<KitText*>()) shown << t->text();
        QVERIFY(shown.contains(texts.title));
        QVERIFY(shown.contains(texts.message));
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
            auto* cta = qobject_cast<sheet_parts::CtaButton*>(b);
            // Large buttons are matched by their label and the other buttons by their tooltip.
            // Keeping the two apart means a row finds the button a student would recognise by that
            // word.
            if ((cta && cta->label() == press) || (!cta && b->toolTip() == press)) target = b;
        }
        // Prints the wanted label when no button matches, since a null target would otherwise say
        // little about which row is wrong.
        QVERIFY2(target, qPrintable(press));
        QTest::mouseClick(target, Qt::LeftButton);
        QTRY_VERIFY(task.isReady());
        QCOMPARE(host.lastResult, result);
    }

    // The four looks of a previous/next pill, and a disabled one ignoring clicks.
    void prevNextPillLooks_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("label");
        // The fill and label columns hold token names, not colours, so the table does not change
        // when a token gets another value. "muted16" is the muted colour at 16 % opacity.
        QTest::newRow("enabled primary") << true << true << "success" << "white";
        QTest::newRow("enabled plain") << true << false << "surface" << "ink";
        QTest::newRow("disabled primary") << false << true << "muted16" << "muted";
        QTest::newRow("disabled plain") << false << false << "surface2" << "muted";
    }
    void prevNextPillLooks() {
        QFETCH(bool, enabled);
        QFETCH(bool, primary);
        QFETCH(QString, fill);
        QFETCH(QString, label);
        int taps = 0;
        PrevNextPill pill({QStringLiteral("Next"), QStringLiteral("arrow_forward"), false, enabled, primary,
                           [](const QObject* c) { return AppTokens::success(c); }, [&] { ++taps; }});
        pill.resize(140, 48);
        pill.show();
        // Turns a colour back into the name of its token, and into its hex value when none fits,
        // so a failed row prints something readable. The order matters because tokens can share a
        // value: white on the enabled plain pill falls through the first line and is named
        // "surface".
        const auto named = [&](const QColor& c) {
            // Checked before the surface, which is white too in the light theme.
            if (c == QColor(Qt::white) && enabled && primary) return QStringLiteral("white");
            if (c == AppTokens::success(&pill)) return QStringLiteral("success");
            if (c == AppTokens::surface(&pill)) return QStringLiteral("surface");
            if (c == AppTokens::surface2(&pill)) return QStringLiteral("surface2");
            if (c == AppTokens::ink(&pill)) return QStringLiteral("ink");
            if (c == AppTokens::muted(&pill)) return QStringLiteral("muted");
            if (c == kit_color::at(AppTokens::muted(&pill), 0.16)) return QStringLiteral("muted16");
            if (c == QColor(Qt::white)) return QStringLiteral("white");
            return c.name(QColor::HexArgb);
        };
        QCOMPARE(named(pill.fillColor()), fill);
        QCOMPARE(named(pill.labelColor()), label);
        QTest::mouseClick(&pill, Qt::LeftButton);
        // The same click is sent to all four pills; the disabled ones have to swallow it, so their
        // count stays 0.
        QCOMPARE(taps, enabled ? 1 : 0);
    }

    // "Next" on the accent reads in both themes: its label stands out from the fill at 4.5:1
    // at least (white on the dark theme's light blue does not).
    void nextPillReadsInBothThemes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void nextPillReadsInBothThemes() {
        QFETCH(bool, dark);
        QWidget window;
        // The theme is set on the window and the pill is its child, so this also checks that a
        // pill takes its colours from the theme around it.
        theme_context::setDark(&window, dark);
        auto* pill = new PrevNextPill({QStringLiteral("Next"), QStringLiteral("arrow_forward"), false, true, true,
                                       [](const QObject* c) { return AppTokens::accent(c); }, {}},
                                      &window);
        QCOMPARE(AppTokens::isDark(pill), dark);
        // The theme and the fill are confirmed first; otherwise the contrast could be measured on
        // the wrong colours and pass by luck.
        QCOMPARE(pill->fillColor(), AppTokens::accent(pill));
        QVERIFY2(AppTokens::contrast(pill->labelColor(), pill->fillColor()) >= 4.5,
                 qPrintable(pill->labelColor().name() + QLatin1String(" on ") + pill->fillColor().name()));
    }

    // The fixed legend: five entries in order, in colours that do not change with the theme
    // (only the outlined ones stand on the page's surface), drawn as given.
    void fixedPaletteLegend_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void fixedPaletteLegend() {
        QFETCH(bool, dark);
        QWidget window;
        theme_context::setDark(&window, dark);
        window.resize(520, 120);
        auto* legend = new PaletteLegend(&window);
        // No layout sizes the legend, so its height is asked for at the width it will have, which
        // leaves room for entries that wrap to another line.
        legend->setGeometry(0, 0, 520, legend->heightForWidth(520));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(legend->shownLabels(), (QStringList{"Answered", "Marked", "Skipped", "Not visited", "Guessed"}));
        QCOMPARE(PaletteLegend::labels(), legend->shownLabels());
        // fromRgba reads the number as alpha, red, green, blue; the leading FF makes the three
        // colours opaque.
        const QColor green = QColor::fromRgba(0xFF34C759), orange = QColor::fromRgba(0xFFFF9500), red = QColor::fromRgba(0xFFFF3B30);
        // The swatches are read by position, so their numbers have to follow the order of the
        // labels compared above.
        const PaletteCellColors answered = legend->swatchColors(0), marked = legend->swatchColors(1), skipped = legend->swatchColors(2),
                                notVisited = legend->swatchColors(3), guessed = legend->swatchColors(4);
        QCOMPARE(answered.fill, green);
        QVERIFY(!answered.guessBadge);
        QCOMPARE(marked.fill, orange);
        QCOMPARE(skipped.fill, AppTokens::surface(legend));
        QCOMPARE(skipped.border, red);
        QCOMPARE(skipped.borderWidth, 1.5);
        QCOMPARE(notVisited.fill, AppTokens::surface(legend));
        QCOMPARE(notVisited.border, AppTokens::border(legend));
        QCOMPARE(notVisited.borderWidth, 1.5);
        // A guess has no fill of its own: it is the answered green with a white badge added, and
        // the badge is what tells the two apart.
        QCOMPARE(guessed.fill, green);
        QCOMPARE(guessed.guessBadge, std::optional<QColor>(QColor(Qt::white)));
        // The first swatch, 10 into the card, is painted in that green.
        const QImage drawn = legend->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        // The point 17, 19 lies inside the first swatch, clear of its edge. It is scaled by the
        // pixel ratio because the grabbed image is in device pixels.
        QCOMPARE(drawn.pixelColor(int(17 * ratio), int(19 * ratio)).rgb(), green.rgb());
    }

    void exitDialogDismissedOutside() {
        DialogHost host;
        auto task = ExitConfirmDialog::show(&host.window, ExitConfirmDialog::pauseTexts());
        QVERIFY(shownDialog<ExitConfirmDialog>(host));
        // The close button gives false, as exitDialogAnswers shows, but a tap outside gives no
        // value at all; a caller has to handle both.
        QVERIFY(host.dismissOutside());
        QTRY_VERIFY(task.isReady());
        QVERIFY(!host.lastResult.isValid());  // no value: callers treat it as cancel
    }

    void controls() {
        int previous = 0, submit = 0;
        // The three flags say first question, last question and next enabled; after them come the
        // callbacks for previous, next and submit.
        PrevNextRow first({true, false, false, [&] { ++previous; }, {}, {}});
        QVERIFY(!first.previous()->isEnabled());
        QTest::mouseClick(first.previous(), Qt::LeftButton);
        QCOMPARE(previous, 0);
        PrevNextRow last({false, true, false, {}, {}, [&] { ++submit; }});
        // On the last question the forward pill changes its label and calls submit in place of
        // next.
        QCOMPARE(last.forward()->props().label, QStringLiteral("Submit"));
        QVERIFY(last.forward()->isEnabled());  // even though next is not enabled
        last.resize(400, 48);
        QTest::mouseClick(last.forward(), Qt::LeftButton);
        QCOMPARE(submit, 1);
        int taps = 0;
        MarkGuessButton guess({QStringLiteral("Guess"), QStringLiteral("help"), false, [](const QObject* c) { return AppTokens::accent(c); },
                               [&] { ++taps; }, false});
        guess.resize(120, 40);
        QTest::mouseClick(&guess, Qt::LeftButton);
        // The last flag of the button is off, so the click must not reach its callback.
        QCOMPARE(taps, 0);
        QCOMPARE(examModeChoiceName(ExamModeChoice::sectionWise), QStringLiteral("ExamModeChoice.sectionWise"));
    }

    // Covers two limits that are easily confused: the critical colours begin at 60 seconds, but
    // the pulse begins below that, at 59.
    void timerChip() {
        ExamTimerChip chip(59);
        chip.show();
        QVERIFY(chip.isPulsing());
        QCOMPARE(chip.text(), QStringLiteral("00:59"));
        chip.setRemainingSeconds(60);
        QVERIFY(!chip.isPulsing());  // critical but still
        QCOMPARE(chip.foreground(), QColor(Qt::white));
        // The probe is set for the whole program and not for one chip, so it is cleared again at
        // the end. If it stayed, later chips would not pulse, and criticalChipGlows needs one that
        // does.
        AppTokens::setLowTierProbe([] { return true; });
        chip.setRemainingSeconds(30);
        QVERIFY(!chip.isPulsing());  // never on the low tier
        AppTokens::setLowTierProbe({});
    }

    // In the last minute the critical chip glows in the danger colour, blurred past its own box;
    // at exactly 60 s, critical but still, it casts none.
    void criticalChipGlows() {
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette white = page.palette();
        white.setColor(QPalette::Window, Qt::white);
        page.setPalette(white);
        page.resize(240, 100);
        auto* chip = new ExamTimerChip(60, &page);
        // The chip is placed well inside the page, because the glow falls on the page around it
        // and needs room to show.
        chip->setGeometry(QRect(QPoint(60, 30), chip->sizeHint()));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Two pixels left of the chip at half its height, a spot that only the glow can colour.
        const QPoint outside(chip->x() - 2, chip->geometry().center().y());
        // On the white page red and green are both 255, so the difference is 0. A reddish glow
        // takes away more green than red and makes it positive, whatever its exact strength.
        const auto redness = [&] {
            const QColor c = page.grab().toImage().pixelColor(outside);
            return c.red() - c.green();
        };
        QCOMPARE(redness(), 0);
        chip->setRemainingSeconds(30);
        QVERIFY(chip->isPulsing());
        QTest::qWait(400);  // the pulse at its height
        QVERIFY2(redness() > 2, qPrintable(QString::number(redness())));
        chip->setRemainingSeconds(90);  // urgent: no pulse, no glow
        QCOMPARE(redness(), 0);
    }

    // The chip's colours on each side of every tone boundary.
    void timerChipColours_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("background");  // a token name or a hex colour
        QTest::addColumn<QString>("foreground");
        // A tone includes its upper limit: 300 is already a warning, 120 already urgent and 60
        // already critical, while 301, 121 and 61 still have the calmer tone.
        QTest::newRow("301 normal") << 301 << "surface" << "ink";
        QTest::newRow("300 warn") << 300 << "#ffffe082" << "#ff7a4f01";
        QTest::newRow("121 warn") << 121 << "#ffffe082" << "#ff7a4f01";
        QTest::newRow("120 urgent") << 120 << "#ffffab91" << "#ffb23507";
        QTest::newRow("61 urgent") << 61 << "#ffffab91" << "#ffb23507";
        QTest::newRow("60 critical") << 60 << "danger" << "#ffffffff";
        QTest::newRow("0 critical") << 0 << "danger" << "#ffffffff";
    }
    void timerChipColours() {
        QFETCH(int, seconds);
        QFETCH(QString, background);
        QFETCH(QString, foreground);
        ExamTimerChip chip(seconds);
        const auto named = [&](const QColor& c) {
            // White has to be caught first on a critical chip. The light surface is white too, so
            // the text colour would otherwise be named "surface" and not match the hex value in
            // the table.
            if (c == QColor(Qt::white) && chip.tone() == exam_timer_rules::Tone::critical) return c.name(QColor::HexArgb);
            if (c == AppTokens::surface(&chip)) return QStringLiteral("surface");
            if (c == AppTokens::ink(&chip)) return QStringLiteral("ink");
            if (c == AppTokens::danger(&chip)) return QStringLiteral("danger");
            return c.name(QColor::HexArgb);
        };
        QCOMPARE(named(chip.background()), background);
        QCOMPARE(named(chip.foreground()), foreground);
    }

    // One section: no section prefix; the share rounds halves up.
    void headerProgressOneSection() {
        FakeAttemptFeed feed;
        AttemptView v = twoSections();
        v.sections.removeLast();
        v.sections[0].totalQuestions = 3;
        v.sections[0].answers = QList<AttemptQuestionView>(3);
        // One of three answered is 33.3 %, which must read 33 %.
        v.sections[0].answers[2].answered = true;
        v.currentSection = 0;
        feed.view = v;
        ExamHeaderProgress progress(&feed);
        QCOMPARE(progress.lineText(), QStringLiteral("1 / 3 answered"));
        QCOMPARE(progress.percentText(), QStringLiteral("33%"));
        feed.view->currentSection = 1;  // past the last section: nothing
        // The view is changed in place and no signal is sent, so the text has to be worked out
        // from the feed at the moment it is asked for.
        QCOMPARE(progress.lineText(), QString());
        feed.view->currentSection = 0;
        // A section without questions has no share to show; the line stays empty and nothing is
        // divided by zero.
        feed.view->sections[0].totalQuestions = 0;
        QCOMPARE(progress.lineText(), QString());
    }

    void headerProgressAndSaves() {
        FakeAttemptFeed feed;
        ExamHeaderProgress progress(&feed);
        // The feed has no attempt yet, and the strip has to cope with that by showing nothing.
        QCOMPARE(progress.lineText(), QString());
        SaveIndicator unsaved(&feed);
        QCOMPARE(unsaved.label(), QString());  // no attempt: no badge
        feed.view = twoSections();
        feed.view->sections[1].answers[0].answered = true;
        // The second section gets the letter B. One of eight is 12.5 %, and the half is rounded up
        // to 13 %.
        QCOMPARE(progress.lineText(), QStringLiteral("Sec B \u00B7 1 / 8 answered"));
        QCOMPARE(progress.percentText(), QStringLiteral("13%"));
        SaveIndicator indicator(&feed);
        QCOMPARE(indicator.label(), QStringLiteral("Saved"));  // an attempt always has a save time
        // Five changes spread over about half a second, like a student answering quickly. The
        // badge still has to say that it is saving after the last one.
        for (int i = 0; i < 5; ++i) {
            emit feed.stateChanged();
            QTest::qWait(100);
        }
        QCOMPARE(indicator.state(), SaveIndicator::State::saving);
        QVERIFY(indicator.isSpinning());
        // From here on no signal is sent: the badge moves from saving to just saved and then to
        // idle by its own timers.
        QTRY_COMPARE_WITH_TIMEOUT(indicator.state(), SaveIndicator::State::justSaved, 600);
        QVERIFY(!indicator.isSpinning());
        QTRY_COMPARE_WITH_TIMEOUT(indicator.state(), SaveIndicator::State::idle, 3600);
        QCOMPARE(indicator.label(), QStringLiteral("Saved"));
    }

    // The strip shows counts, not time: the running clock's ticks do not repaint it (a paused
    // exam under its dialog would redraw the window every second for nothing); a tick after the
    // attempt moved on, and every change, do.
    void headerProgressRepaintsOnlyForWhatItShows() {
        FakeAttemptFeed feed;
        feed.view = twoSections();
        QWidget window;
        auto* progress = new ExamHeaderProgress(&feed, &window);
        progress->resize(360, 28);
        window.resize(360, 28);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int paints = 0;
        HeaderPaintCounter counter(progress, &paints);
        QTest::qWait(50);
        // The wait lets the paints caused by showing the window arrive, and then the count starts
        // again from zero.
        paints = 0;
        for (int i = 0; i < 3; ++i) {
            emit feed.timerTick();
            // A repaint is asked for now and delivered later by the event loop, so each tick gets
            // time to cause one. Three ticks without a pause could also merge into a single paint.
            QTest::qWait(30);
        }
        QCOMPARE(paints, 0);
        feed.view->sections[1].answers[0].answered = true;
        // The data changed without a signal, and the next tick has to notice it. One paint is
        // expected for that, and a second for stateChanged, which repaints although the counts are
        // the same as before.
        emit feed.timerTick();
        QTRY_COMPARE(paints, 1);
        emit feed.stateChanged();
        QTRY_COMPARE(paints, 2);
    }

    // Writes waiting for the server: the badge never says "Saved" while they wait (nor its
    // green just-saved form); "Saving" still shows a save in progress, and it says "Saved" again
    // once nothing waits.
    void saveBadgeTellsWhatWaits() {
        FakeAttemptFeed feed;
        feed.view = twoSections();
        SaveIndicator indicator(&feed);
        // The number waiting goes into the accessible name, while the visible label just says that
        // the save is offline.
        indicator.setWaiting(3);
        QCOMPARE(indicator.label(), QStringLiteral("Saved offline"));
        QCOMPARE(indicator.accessibleName(), QStringLiteral("Saved on this device; 3 waiting for the server"));
        emit feed.stateChanged();
        QCOMPARE(indicator.label(), QStringLiteral("Saving"));
        // The state still reaches justSaved, since saving on the device did finish; it is the
        // label that has to hold back the plain "Saved" while three writes wait.
        QTRY_COMPARE_WITH_TIMEOUT(indicator.state(), SaveIndicator::State::justSaved, 600);
        QCOMPARE(indicator.label(), QStringLiteral("Saved offline"));
        // The badge has to ask for more than the bare width of the longer text, or "Saved offline"
        // would be cut off in the bar.
        QVERIFY(indicator.sizeHint().width() > QFontMetrics(indicator.font()).horizontalAdvance(QStringLiteral("Saved offline")));
        indicator.setWaiting(0);
        QCOMPARE(indicator.label(), QStringLiteral("Saved"));
        QCOMPARE(indicator.accessibleName(), QStringLiteral("Saved"));
    }

    // The save badge follows the theme in each of its states: its capsule is drawn on the theme's
    // tokens (never the light theme's near-white tint on the dark bar) and its label reads on it.
    void saveBadgeFollowsTheTheme_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<bool>("justSaved");
        // The muted "Saved" of a while ago is a quiet status; the green and the warning say more.
        QTest::addColumn<double>("minContrast");
        // 4.5 is the usual contrast ratio for normal text. The row with waiting writes also goes
        // through a save, so it covers the warning form at the moment when the green one would
        // otherwise show.
        QTest::newRow("light, just saved") << false << 0 << true << 4.5;
        QTest::newRow("dark, just saved") << true << 0 << true << 4.5;
        QTest::newRow("dark, saved a while ago") << true << 0 << false << 3.0;
        QTest::newRow("dark, two writes waiting") << true << 2 << true << 4.5;
    }
    void saveBadgeFollowsTheTheme() {
        QFETCH(bool, dark);
        QFETCH(int, waiting);
        QFETCH(bool, justSaved);
        QFETCH(double, minContrast);
        FakeAttemptFeed feed;
        feed.view = twoSections();
        QWidget window;
        theme_context::setDark(&window, dark);
        auto* badge = new SaveIndicator(&feed, &window);
        badge->setWaiting(waiting);
        if (justSaved) {
            emit feed.stateChanged();
            // Without the wait the colours would be read while the badge is still saving.
            QTRY_COMPARE_WITH_TIMEOUT(badge->state(), SaveIndicator::State::justSaved, 600);
        }
        QCOMPARE(AppTokens::isDark(badge), dark);
        const QColor fill = badge->fillColor();
        const QColor page = AppTokens::surface(badge);
        // With writes waiting the exact fill is left open; that row is judged by lightness and
        // contrast alone.
        if (justSaved && !waiting) QCOMPARE(fill, AppTokens::successSoft(badge));
        else if (!waiting) QCOMPARE(fill, page);
        // What the capsule shows over the bar (its tint may be see-through).
        const double a = fill.alphaF();
        // Ordinary blending of a see-through colour over an opaque one, channel by channel. A
        // channel of 1.0 at alpha 0.16 over a bar of 0.1 gives 0.16 + 0.084 = 0.244. Measuring
        // contrast against the raw fill would ignore the bar that shines through.
        const QColor shown = QColor::fromRgbF(fill.redF() * a + page.redF() * (1 - a), fill.greenF() * a + page.greenF() * (1 - a),
                                              fill.blueF() * a + page.blueF() * (1 - a));
        // On the dark bar the capsule stays dark; on the light one, light.
        QVERIFY2(dark ? shown.lightnessF() < 0.4 : shown.lightnessF() > 0.6, qPrintable(shown.name()));
        QVERIFY2(AppTokens::contrast(badge->labelColor(), shown) >= minContrast,
                 qPrintable(badge->labelColor().name() + QLatin1String(" on ") + shown.name()));
    }

    void sectionTransitions() {
        FakeAttemptFeed feed;
        feed.view = twoSections();
        auto* page = new QWidget;
        SectionTransitionListener listener(page, &feed);
        listener.resize(800, 700);
        listener.show();
        QVERIFY(QTest::qWaitForWindowExposed(&listener));
        // The three numbers are the section left, the section entered and how many were skipped
        // between them. Section 5 does not exist in an attempt with two, so no notice may be built
        // for it.
        emit feed.sectionChanged({0, 5, 4});
        QVERIFY(!listener.overlay());  // outside the attempt's sections
        emit feed.sectionChanged({0, 1, 0});
        // A guarded pointer, because the overlay is deleted by the listener. It turns null by
        // itself, and that is how the test sees below that the first notice is gone.
        QPointer<SectionTransitionOverlay> first = listener.overlay();
        QVERIFY(first);
        QCOMPARE(first->titleText(), QStringLiteral("Anatomy complete"));
        QVERIFY(first->lines().contains(QStringLiteral("Physiology has started")));
        QCOMPARE(first->buttonText(), QStringLiteral("Continue (3)"));
        // Slightly longer than one second, so that exactly one step of the countdown has passed.
        QTest::qWait(1100);
        QCOMPARE(first->buttonText(), QStringLiteral("Continue (2)"));
        // A second boundary replaces the notice with a fresh countdown.
        emit feed.sectionChanged({0, 1, 0});
        QTRY_VERIFY(!first);
        // The first notice had already reached 2. A 3 here proves that the replacement counts from
        // the start and did not inherit the running timer.
        QCOMPARE(listener.overlay()->countdown(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!listener.overlay(), 4000);  // closes by itself
        emit feed.sectionChanged({0, 1, 2});
        QCOMPARE(listener.overlay()->titleText(), QStringLiteral("3 sections expired"));
        // Longer than a full countdown of three seconds, so a notice that closes by itself would
        // be gone by now.
        QTest::qWait(3300);
        QVERIFY(listener.overlay());  // waits for "Got it"
        listener.overlay()->dismiss();
        QTRY_VERIFY(!listener.overlay());
    }

    // The texts of each look of the notice, by how many sections ran out.
    void transitionNoticeLooks_data() {
        QTest::addColumn<int>("skipped");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // Shared by the rows with skipped sections, where this explanation takes the place of the
        // list of results.
        const QString expired = QStringLiteral(
            "While the app was closed, these sections ran out of time. Your saved answers from before the app closed are "
            "preserved; questions you never opened in the missed sections will score 0.");
        QTest::newRow("boundary with a marked answer")
            << 0 << true << "Anatomy complete" << "Continue (3)"
            << QStringList{"Answered", "2 of 8", "Marked for review", "1", "Physiology has started", "8 questions", "Timer is running"}
            << QStringList{};
        QTest::newRow("boundary with nothing marked")
            << 0 << false << "Anatomy complete" << "Continue (3)" << QStringList{"Answered", "2 of 8"}
            << QStringList{"Marked for review"};
        // A negative number of skipped sections stands for a clock set back. It is not treated as
        // a skip, but it has no countdown either, so the button reads plain "Continue".
        QTest::newRow("clock moved back waits for Continue")
            << -1 << false << "Anatomy complete" << "Continue" << QStringList{"Physiology has started"} << QStringList{};
        // The title counts the section that was left as well, so one skipped section makes "2
        // sections expired".
        QTest::newRow("one section skipped while closed")
            << 1 << false << "2 sections expired" << "Got it" << QStringList{expired, "You are now in Physiology."}
            << QStringList{"Answered", "Timer is running"};
        QTest::newRow("two sections skipped while closed")
            << 2 << true << "3 sections expired" << "Got it" << QStringList{expired} << QStringList{"Marked for review"};
    }
    void transitionNoticeLooks() {
        QFETCH(int, skipped);
        QFETCH(bool, marked);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        AttemptView v = twoSections();
        // The second answer stays answered whichever way the mark is set, so "2 of 8" holds in
        // both rows and the review line alone changes.
        v.sections[0].answers[1].markedForReview = marked;
        int dismissed = 0;
        // The section entered is worked out from the skip count: 2 skipped gives 3, and -1 is
        // raised to 0 and gives 1. The section itself is handed over separately, so the texts
        // speak of Physiology in all rows.
        SectionTransitionOverlay overlay({0, 1 + std::max(0, skipped), skipped}, v.sections[0], v.sections[1], [&] { ++dismissed; });
        overlay.resize(800, 700);
        overlay.show();
        QVERIFY(QTest::qWaitForWindowExposed(&overlay));
        QCOMPARE(overlay.titleText(), title);
        QCOMPARE(overlay.buttonText(), button);
        QCOMPARE(overlay.isMultiSkip(), skipped >= 1);
        const QStringList lines = overlay.lines();
        QVERIFY(lines.contains(title));
        // Each line is checked on its own and printed when it fails, so the output names the text
        // that is absent or should not be there.
        for (const QString& line : shown) QVERIFY2(lines.contains(line), qPrintable(line));
        for (const QString& line : absent) QVERIFY2(!lines.contains(line), qPrintable(line));
        // Enter presses the card's button at once, countdown or not.
        overlay.setFocus();
        QTest::keyClick(&overlay, Qt::Key_Return);
        // Exactly one call, so the key press did not also set off a second dismissal.
        QCOMPARE(dismissed, 1);
    }

    // With no attempt loaded, a boundary shows nothing.
    void noAttemptNoNotice() {
        FakeAttemptFeed feed;
        SectionTransitionListener listener(new QWidget, &feed);
        // The same change opens a notice in sectionTransitions. The empty feed is the only thing
        // that differs, so it must be the reason that nothing appears.
        emit feed.sectionChanged({0, 1, 0});
        QVERIFY(!listener.overlay());
    }

    // The first button skips the question: the callback runs once and the nudge goes away. A later
    // tick, with the time still at 80 seconds, must not bring it back.
    void skipNudgeButtons() {
        FakeAttemptFeed feed;
        AttemptView v = twoSections();
        v.sections[1].answers[0].timeSpentSeconds = 80;
        feed.view = v;
        int skips = 0;
        SmartSkipNudge nudge(&feed, [&] { ++skips; });
        nudge.resize(600, 120);
        nudge.show();
        QTRY_VERIFY(nudge.state().isShown());
        // The time is written as minutes and seconds, so 80 seconds read 01:20.
        QCOMPARE(nudge.messageText(), QStringLiteral("You've spent 01:20 here."));
        auto buttons = nudge.findChildren<CustomButton*>();
        QCOMPARE(buttons.size(), 2);
        // The click aims at the middle of the box the button draws, since the widget may be larger
        // than that box and its own middle need not lie inside.
        QTest::mouseClick(buttons[0], Qt::LeftButton, {}, buttons[0]->boxRect().center().toPoint());
        QCOMPARE(skips, 1);
        QVERIFY(!nudge.state().isShown());
        emit feed.timerTick();
        QVERIFY(!nudge.state().isShown());  // never again for this question
    }

    // Each entry of the menu sets its own step, and the check mark follows it.
    // "Keep trying" hides the nudge without skipping; it takes no room while hidden.
    void skipNudgeKeepTrying() {
        FakeAttemptFeed feed;
        AttemptView v = twoSections();
        v.sections[1].answers[0].timeSpentSeconds = 75;
        feed.view = v;
        int skips = 0;
        SmartSkipNudge nudge(&feed, [&] { ++skips; });
        nudge.resize(600, 120);
        nudge.show();
        QTRY_VERIFY(nudge.state().isShown());
        QCOMPARE(nudge.messageText(), QStringLiteral("You've spent 01:15 here."));
        QStringList texts;
        for (KitText* t : nudge.findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Mark for review and come back later?")));
        CustomButton* keep = nullptr;
        // Looked up by its accessible name, so this test does not depend on the order of the two
        // buttons.
        for (CustomButton* b : nudge.findChildren<CustomButton*>())
            if (b->accessibleName() == QLatin1String("Keep trying")) keep = b;
        QVERIFY(keep);
        QTest::mouseClick(keep, Qt::LeftButton, {}, keep->boxRect().center().toPoint());
        QVERIFY(!nudge.state().isShown());
        QCOMPARE(skips, 0);
        QVERIFY(!keep->isVisible());  // the card is gone, not just empty
        // The time spent is still 75 seconds, enough to show the nudge a moment ago; it stays away
        // because the student has turned it down.
        emit feed.timerTick();
        QVERIFY(!nudge.state().isShown());
    }

    void fontScaleMenuEntries_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<double>("scale");
        // The number is the position in the menu, and the entries are triggered by it, so the
        // order of the menu is tested along with the scales.
        QTest::newRow("Smaller") << 0 << 0.85;
        QTest::newRow("Default") << 1 << 1.0;
        QTest::newRow("Larger") << 2 << 1.15;
        QTest::newRow("Largest") << 3 << 1.3;
    }
    void fontScaleMenuEntries() {
        QFETCH(int, entry);
        QFETCH(double, scale);
        Preferences& prefs = Preferences::instance();
        prefs.open(prefsDir_->filePath(QStringLiteral("menu.json")));
        ExamFontScale examScale(prefs);
        if (entry == 1) examScale.setScale(1.3);  // so that choosing Default is a change too
        FontScaleControlButton button(&examScale);
        QCOMPARE(button.toolTip(), QStringLiteral("Adjust text size"));
        // The spy is created after the setScale above, so it counts the change made by the menu
        // alone.
        QSignalSpy changes(&examScale, &ExamFontScale::scaleChanged);
        button.menu()->actions()[entry]->trigger();
        QCOMPARE(examScale.scale(), scale);
        QCOMPARE(changes.size(), 1);
        const QStringList labels{"Smaller", "Default", "Larger", "Largest"};
        QList<QPair<QString, bool>> expected;
        // Builds the expected menu with a check mark at the chosen entry and nowhere else;
        // comparing the whole list catches an old mark that was not taken away.
        for (int i = 0; i < labels.size(); ++i) expected.append({labels[i], i == entry});
        QCOMPARE(button.entries(), expected);
    }

    // The sheet's bounds: nothing below 85 %, which reads "Default" and disables the reset.
    void fontScaleSheetBounds() {
        Preferences& prefs = Preferences::instance();
        prefs.open(prefsDir_->filePath(QStringLiteral("sheet.json")));
        SolutionFontScalePref pref(prefs);
        // One step of 0.1 above the lower bound, so the first bump lands on 85 % exactly and the
        // second has nowhere left to go.
        pref.set(0.95);
        FontScaleSheetBody sheet(&pref);
        sheet.show();
        QStringList texts;
        for (KitText* t : sheet.findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Text size")));
        QVERIFY(texts.contains(QStringLiteral("Affects question stem, options, AI Insights, and explanation. Persists across sessions.")));
        // Asks whether the label is visible and not merely whether it exists, because the sheet
        // may keep it as a hidden child.
        const auto noteShown = [&] {
            for (QLabel* l : sheet.findChildren<QLabel*>())
                if (l->text() == QLatin1String("Default")) return l->isVisible();
            return false;
        };
        QVERIFY(sheet.resetEnabled());
        QVERIFY(!noteShown());
        sheet.bump(-0.1);
        QCOMPARE(sheet.percentText(), QStringLiteral("85%"));
        QVERIFY(noteShown());
        QVERIFY(!sheet.resetEnabled());
        sheet.bump(-0.1);
        QCOMPARE(sheet.percentText(), QStringLiteral("85%"));
        QCOMPARE(pref.value(), 0.85);
        // The two step buttons are named by their tooltips and step by a click too.
        const auto step = [&](const QString& tip) {
            for (sheet_parts::CtaButton* b : sheet.findChildren<sheet_parts::CtaButton*>())
                if (b->toolTip() == tip) return b;
            // The cast gives both returns the same pointer type; a bare nullptr would not fit the
            // return type the lambda deduces from the loop.
            return static_cast<sheet_parts::CtaButton*>(nullptr);
        };
        QVERIFY(step(QStringLiteral("Smaller")) && step(QStringLiteral("Larger")));
        QTest::mouseClick(step(QStringLiteral("Smaller")), Qt::LeftButton);
        QCOMPARE(sheet.percentText(), QStringLiteral("85%"));  // at the bound it does nothing
        QTest::mouseClick(step(QStringLiteral("Larger")), Qt::LeftButton);
        QCOMPARE(sheet.percentText(), QStringLiteral("95%"));
        // The value is read from the preference as well, which proves that the click changed the
        // setting and not just the text on the sheet.
        QCOMPARE(pref.value(), 0.95);
    }

    void fontScale() {
        Preferences& prefs = Preferences::instance();
        prefs.open(prefsDir_->filePath(QStringLiteral("scale.json")));
        ExamFontScale scale(prefs);
        // 1.2 is none of the four steps of the menu. It is refused and not moved to the nearest
        // step, 1.15, so the scale stays at 1.0.
        scale.setScale(1.2);
        QCOMPARE(scale.scale(), 1.0);
        auto* text = new KitText(QStringLiteral("Stem"), [](const QObject* c) { return AppTokens::body(c); });
        // A marked stem, as the exam pages draw it: its document is laid out again at the new size.
        auto* stem = new McqStemRenderer(QStringLiteral("@@A 40-year-old man@@ with **chest pain** since morning"), 16, 1.7, ContentEnv{});
        auto* page = new QWidget;
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->addWidget(text);
        pageColumn->addWidget(stem);
        QWidget app;
        theme_context::setTextScale(&app, 1.5);  // the app-wide size has no effect inside
        // The area puts its own scale over the one of the app: the text inside reads 1.0 and not
        // 1.5, nor the two multiplied.
        auto* area = new FontScaledTextArea(page, &scale, &app);
        QCOMPARE(theme_context::textScale(text), 1.0);
        // Measured before the size changes. The same width is used again afterwards, so a greater
        // height can only come from larger text.
        const int stemHeight = stem->heightForWidth(300);
        FontScaleControlButton button(&scale);
        button.menu()->actions()[2]->trigger();
        QCOMPARE(scale.scale(), 1.15);
        QCOMPARE(theme_context::textScale(text), 1.15);
        QVERIFY2(stem->heightForWidth(300) > stemHeight, "the stem is drawn at the new size");
        QCOMPARE(button.entries()[2], (QPair<QString, bool>{QStringLiteral("Larger"), true}));
        // The chosen size comes back on the next start.
        ExamFontScale nextStart(prefs);
        nextStart.load();
        QCOMPARE(nextStart.scale(), 1.15);
        Q_UNUSED(area);
        // The screens find it in their scope, already read back.
        StartupSteps steps;
        // The module is registered before the scope is created, and the store is then taken from
        // the scope without a call to load() here; it has to arrive with 1.15 already read.
        ModuleRegistry registry(steps);
        settings_registration::registerModule(registry);
        AppScope scope;
        QVERIFY(registry.storeNames().contains(QStringLiteral("ExamFontScale")));
        QCOMPARE(scope.get<ExamFontScale>()->scale(), 1.15);

        SolutionFontScalePref pref(prefs);
        pref.set(1.35);
        FontScaleSheetBody sheet(&pref);
        QCOMPARE(sheet.percentText(), QStringLiteral("135%"));
        // 1.35 plus 0.1 would be 1.45, so the step is cut at the upper bound of 140 % and the next
        // one changes nothing.
        sheet.bump(0.1);
        QCOMPARE(sheet.percentText(), QStringLiteral("140%"));
        sheet.bump(0.1);
        QCOMPARE(sheet.percentText(), QStringLiteral("140%"));
        sheet.reset();
        QCOMPARE(sheet.percentText(), QStringLiteral("85%"));
        QVERIFY(!sheet.resetEnabled());
        // Reset writes the lower bound to the preferences; it does not remove the stored entry.
        QCOMPARE(prefs.getDouble(QStringLiteral("solution_review_v4.font_scale")), 0.85);
    }

    void floatingRow() {
        Preferences& prefs = Preferences::instance();
        prefs.open(prefsDir_->filePath(QStringLiteral("fab.json")));
        prefs.setString(QStringLiteral("practiceTestFabRowPos"), QStringLiteral("0.1,0.1"));  // from before the marker
        QWidget screen;
        screen.resize(1000, 800);
        screen.show();
        QStringList hints;
        // Builds a new row on the same preferences and the same storage key, so the second call
        // acts like opening the screen again. The row and its buttons belong to the screen until
        // the row is deleted.
        auto make = [&] {
            DraggableFabRow::Props props;
            props.buttons = {new QWidget, new QWidget};
            for (QWidget* b : props.buttons) b->setFixedSize(40, 40);
            props.storageKey = QStringLiteral("practiceTestFabRowPos");
            props.margin = QMarginsF(12, 12, 12, 12);
            props.showHint = [&](const QString& hint) { hints << hint; };
            return new DraggableFabRow(props, prefs, &screen);
        };
        DraggableFabRow* row = make();
        // Comparing the list and not its first entry also proves that the hint came once.
        QTRY_COMPARE(hints, QStringList{"Drag me anywhere"});
        QVERIFY(!prefs.contains(QStringLiteral("practiceTestFabRowPos")));  // the old place is dropped once
        const FabRowGeometry g = row->geometryModel();
        QTRY_COMPARE(QPointF(row->pos()), g.defaultPosition(FabRowGeometry::Anchor::bottomRight));
        // The step is chosen so that the row ends 39 from the left limit: from x 900 with a limit
        // of 12 it moves by -849 to 51, which is 12 + 39. The row then snaps to 12.
        row->dragBy(QPointF(-(row->x() - g.left() - 39), -200));
        QCOMPARE(double(row->x()), g.left());  // 39 from the edge snaps
        const QString stored = prefs.getString(QStringLiteral("practiceTestFabRowPos")).value_or(QString());
        QVERIFY(!stored.isEmpty());
        // The old row has to be gone before another one is made, or both would sit on the screen
        // with the same key.
        delete row;
        hints.clear();
        DraggableFabRow* again = make();
        QTRY_VERIFY(again->isVisible());
        // Gives a wrongly planned hint the time to appear before the list is checked for being
        // empty.
        QTest::qWait(50);
        QVERIFY(hints.isEmpty());  // a stored place: no hint
        QCOMPARE(double(again->x()), g.left());
        screen.resize(300, 300);  // shrinking keeps it on screen without storing
        QTRY_VERIFY(again->geometry().bottom() <= 300);
        // Moving the row to fit a small window is temporary, so the place the student chose must
        // still be in the preferences.
        QCOMPARE(prefs.getString(QStringLiteral("practiceTestFabRowPos")).value_or(QString()), stored);
    }

    // Without a host of the screen's own the hint shows on the row itself, above its buttons,
    // for three seconds (no bar across the window). The row rests on the small shadow and is
    // lifted on the deeper one while it is dragged (the change eased over 250 ms), then set
    // down again.
    void floatingRowHintAndShadow() {
        Preferences& prefs = Preferences::instance();
        prefs.open(prefsDir_->filePath(QStringLiteral("fab_look.json")));
        QWidget screen;
        screen.resize(1000, 800);
        screen.show();
        // The showHint callback is left unset, and that is what makes the row show the hint
        // itself.
        DraggableFabRow::Props props;
        props.buttons = {new QWidget, new QWidget};
        for (QWidget* b : props.buttons) b->setFixedSize(40, 40);
        props.storageKey = QStringLiteral("solutionsFabRowPos");
        auto* row = new DraggableFabRow(props, prefs, &screen);
        QTRY_VERIFY(row->hintShown());
        QVERIFY(BottomToast::visibleToasts(&screen).isEmpty());
        auto* hint = qobject_cast<KitText*>(row->hintLabel());
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Drag me anywhere"));
        QVERIFY(row->rect().contains(hint->geometry()));
        QCOMPARE(DraggableFabRow::kHintMs, 3000);

        // Leaves out shadows that are fully transparent, since during a fade the row may carry
        // layers that cannot be seen.
        const auto visible = [row] {
            QList<BoxShadow> out;
            for (const BoxShadow& s : row->shownShadows())
                if (s.color.alpha() > 0) out << s;
            return out;
        };
        QTRY_VERIFY(row->isVisible());
        QCOMPARE(visible(), AppTokens::shadow1(row));
        // The shadow is drawn by a widget of its own beneath the row, because a widget cannot
        // paint outside its own bounds. It has to surround the row here and again after the drag,
        // so it must move along.
        auto* shadow = screen.findChild<QWidget*>(QStringLiteral("shadowUnderlay"));
        QVERIFY(shadow && shadow->isVisible());
        QVERIFY(shadow->geometry().contains(row->geometry()));
        const QPoint grip = row->rect().center();
        QTest::mousePress(row, Qt::LeftButton, {}, grip);
        // The row rests in the bottom right corner, so dragging up and to the left has room and is
        // not stopped by an edge.
        QTest::mouseMove(row, grip - QPoint(120, 120));
        QVERIFY(row->isDragging());
        // The shadow changes gradually, so the lists become equal only at the end of the fade and
        // have to be polled.
        QTRY_COMPARE(visible(), AppTokens::shadow2(row));
        QTest::mouseRelease(row, Qt::LeftButton, {}, grip - QPoint(120, 120));
        QVERIFY(!row->isDragging());
        QTRY_COMPARE(visible(), AppTokens::shadow1(row));
        QVERIFY(shadow->geometry().contains(row->geometry()));
    }

    void paletteViews() {
        QList<MiniPaletteCellState> cells;
        for (int i = 0; i < 30; ++i) cells.append({i, i % 3 == 0, i == 0, i == 4, i == 6, i == 2});
        int jumped = -1;
        ExamDesktopRightPanel panel(QStringLiteral("Grand test 4"), cells, [&](int i) { jumped = i; }, {});
        QCOMPARE(panel.counterLabels(), (QStringList{"Answered", "Left", "Review", "Guess"}));
        // Of 30 cells every third is answered, which makes 10 and leaves 20. Cell 4 is marked
        // without an answer and so counts under both Left and Review; cell 6 counts under Answered
        // and Guess.
        QCOMPARE(ExamDesktopRightPanel::countsOf(cells), (ExamDesktopRightPanel::Counts{10, 20, 1, 1}));
        // Seven columns begin at exactly 400, and the fraction just below it must already give
        // five.
        QCOMPARE(ExamDesktopRightPanel::columnsFor(400), 7);
        QCOMPARE(ExamDesktopRightPanel::columnsFor(399.9), 5);
        QCOMPARE(ExamDesktopRightPanel::columnsFor(319), 4);
        panel.resize(320, 700);
        panel.show();
        QTest::mouseClick(panel.cellButtons()[7], Qt::LeftButton);
        QCOMPARE(jumped, 7);
        // Each counter in its state's cell colour: answered, marked, and the guess tag.
        const auto counterColour = [&](const QString& label) {
            for (QWidget* cell : panel.findChildren<QWidget*>())
                if (cell->accessibleName().endsWith(QLatin1Char(' ') + label))
                    if (auto* value = cell->findChild<KitText*>(QStringLiteral("counterValue"))) return value->textStyle().color;
            return QColor();
        };
        QCOMPARE(counterColour(QStringLiteral("Answered")), ExamPaletteColors::forCount(&panel, AnswerCountState::answered).fill);
        QCOMPARE(counterColour(QStringLiteral("Review")), ExamPaletteColors::forCount(&panel, AnswerCountState::marked).fill);
        QCOMPARE(counterColour(QStringLiteral("Guess")), *ExamPaletteColors::forCount(&panel, AnswerCountState::guessed).guessBadge);
        // The same marked, answered question looks the same in the strip and in the map: the
        // soft accent fill with the warning border, not a mark without an answer.
        QList<MiniPaletteCellState> marked{{0, true, false, true, false, false}};
        MiniPaletteStrip strip(marked, {});
        panel.setCells(marked);
        // Both widgets get the same list, and one loop checks both, so the strip and the map
        // cannot drift apart in how they draw a state.
        for (PaletteCellColors c : {strip.cellButtons()[0]->colors(), panel.cellButtons()[0]->colors()}) {
            QCOMPARE(c.fill, AppTokens::accentSoft(&panel));
            QCOMPARE(c.border, AppTokens::warning(&panel));
            QCOMPARE(c.borderWidth, 2.0);
        }
        // The new list has no guess, so that counter disappears. Left stays although it is 0 now.
        QCOMPARE(panel.counterLabels(), (QStringList{"Answered", "Left", "Review"}));
    }

    // A paper longer than the strip shows a thin bar under the cells, whole, so the cells out of
    // sight are known to be there; a paper that fits shows none.
    void aLongStripShowsThatItScrolls_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("bar");
        QTest::newRow("40 questions at 600") << 40 << true;
        QTest::newRow("8 questions at 600") << 8 << false;
    }
    void aLongStripShowsThatItScrolls() {
        QFETCH(int, count);
        QFETCH(bool, bar);
        QList<MiniPaletteCellState> cells;
        for (int i = 0; i < count; ++i) cells.append({i, false, i == 0, false, false, false});
        QWidget host;
        host.resize(600, 80);
        MiniPaletteStrip strip(cells, {}, 36, &host);
        strip.setGeometry(0, 0, 600, strip.height());
        // The strip is shown through its host and at its own height, so the height under test is
        // the one the strip chose with or without the bar.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::qWait(20);
        QCOMPARE(strip.horizontalScrollBar()->isVisible(), bar);
        if (bar) QVERIFY(strip.horizontalScrollBar()->height() > 0 && strip.horizontalScrollBar()->height() <= KitScrollBars::kSidewaysBar);
        // The cells keep their whole height above the bar.
        const QRect first = strip.cellButtons().first()->geometry();
        // bottom() names the last row inside the cell, so the height needed is one more: a cell
        // from 0 with height 36 has bottom 35 and needs a viewport of 36.
        QVERIFY2(strip.viewport()->height() >= first.bottom() + 1, qPrintable(QStringLiteral("%1 < %2").arg(strip.viewport()->height()).arg(first.bottom() + 1)));
    }

    void stripScrollsToTheCurrentCell() {
        QList<MiniPaletteCellState> cells;
        for (int i = 0; i < 60; ++i) cells.append({i, false, i == 0, false, false, false});
        MiniPaletteStrip strip(cells, {});
        strip.resize(300, 40);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        // On the first build the current cell is index 0, and the strip records no scroll at all,
        // not even one to 0.
        QVERIFY(!strip.lastScrolledIndex());  // the first build does not scroll
        cells[0].isCurrent = false;
        cells[30].isCurrent = true;
        strip.setCells(cells);
        // The scroll starts through the event loop, so it gets a moment to begin before
        // finishScroll takes it to its end.
        QTest::qWait(10);
        strip.finishScroll();
        // The target is computed from the strip's real viewport and range, so the test holds for
        // other cell sizes and platform styles.
        QCOMPARE(strip.horizontalScrollBar()->value(), int(miniStripScrollTarget(30, strip.viewport()->width(), strip.horizontalScrollBar()->maximum())));
        strip.horizontalScrollBar()->setValue(0);
        // A student may have scrolled away by hand; new states for the same current question must
        // not pull the strip back.
        strip.setCells(cells);  // same current cell: no scroll
        QTest::qWait(300);
        QCOMPARE(strip.horizontalScrollBar()->value(), 0);
        // A move after the last scroll has ended and gone starts a fresh one.
        cells[30].isCurrent = false;
        cells[45].isCurrent = true;
        strip.setCells(cells);
        QTest::qWait(10);
        strip.finishScroll();
        QCOMPARE(strip.horizontalScrollBar()->value(), int(miniStripScrollTarget(45, strip.viewport()->width(), strip.horizontalScrollBar()->maximum())));
    }

private:
    // Held by pointer because it is made in initTestCase; the folder and the settings files in it
    // are removed when the test object is destroyed.
    std::unique_ptr<QTemporaryDir> prefsDir_;
};

REGISTER_TEST(AttemptViewsTest);
#include "attempt_views_test.moc"
