/*
 * Builds the widgets of the exam attempt screens twice side by side, under a light panel and a
 * dark one, and saves pictures of both for a person to look at. One page holds the two panels;
 * each gets its theme first and then a column of views fed with fixed sample data from attempt()
 * and from literals in the loop. The checks cover only that the window comes up and that the
 * pictures are saved; how the views look is not compared with anything. Once the page has been
 * shown, each panel is grabbed in slices from the top down to the bottom of its last view, since a
 * column of this height would make one unwieldy picture.
 */
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/clock.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/settings/solution_font_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/exam_desktop_right_panel.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/attempt/exam_header_progress.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/attempt/exam_timer_chip.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/attempt/save_indicator.h"
#include "app/widgets/attempt/section_transition_overlay.h"
#include "app/widgets/attempt/smart_skip_nudge.h"
#include "app/widgets/attempt/submission_question_grid.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/kit_text.h"
#include "tests/app/widgets/attempt/fake_attempt_feed.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

namespace {

// Paints its own background because the panel is grabbed by itself, and its colour has to come
// from the theme set on that very panel.
class Scaffold : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), AppTokens::scaffold(this)); }
};

// A surface card holding a view, as a dialog or bar would show it.
class Card : public QWidget {
public:
    // With dialog set, the width is frozen at the content's size hint plus both margins: content
    // asking for 400 with the default margin of 20 gives a card 440 wide. Without it the card
    // takes whatever width its column gives.
    Card(QWidget* content, QWidget* parent, int margin = 20, bool dialog = true) : QWidget(parent) {
        // As the overlay shows a dialog: the card as wide as the content asks, plus padding.
        if (dialog) setFixedWidth(content->sizeHint().width() + 2 * margin);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(margin, margin, margin, margin);
        l->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        // The inset of half a pixel puts the centre of the one-pixel pen on pixel centres, so the
        // border stays crisp and is not cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    }
};

// Sample attempt with two sections of eight questions. The second section is open at index 3, just
// after three answered questions, and that question has 95 seconds on it, so the progress line and
// the nudge have something to report.
AttemptView attempt() {
    AttemptView v;
    for (const char* name : {"Anatomy", "Physiology"}) {
        AttemptSectionView s;
        s.name = QString::fromLatin1(name);
        s.totalQuestions = 8;
        s.answers = QList<AttemptQuestionView>(8);
        v.sections.append(s);
    }
    for (int i = 0; i < 3; ++i) v.sections[1].answers[i].answered = true;
    v.sections[0].answers[0] = {true, true, 20};
    v.sections[1].answers[3].timeSpentSeconds = 95;
    v.currentSection = 1;
    v.currentQuestion = 3;
    v.lastSavedAt = Clock::now();
    return v;
}

}  // namespace

// The attempt views in the light and the dark theme, saved for a look.
class AttemptViewsScreenshotsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void screenshots() {
        QTemporaryDir dir;
        Preferences& prefs = Preferences::instance();
        // The shared preferences are opened on a file in a new temporary folder, so both font
        // scale objects start with nothing stored and sizes saved on this machine cannot change
        // the pictures.
        prefs.open(dir.filePath(QStringLiteral("p.json")));
        ExamFontScale scale(prefs);
        SolutionFontScalePref pref(prefs);
        FakeAttemptFeed feed;
        feed.view = attempt();
        // Declared after the feed and the two scale objects, so it is destroyed before them; the
        // views it owns hold pointers to all three.
        QWidget page;
        auto* panels = new QHBoxLayout(&page);
        panels->setContentsMargins(0, 0, 0, 0);
        panels->setSpacing(0);
        QList<QWidget*> built;
        // The light panel has to come first: the file names further down take index 0 as light.
        for (bool dark : {false, true}) {
            auto* panel = new Scaffold(&page);
            // The theme is set before the views are created, so they are built under a panel that
            // already has its final colours.
            theme_context::setDark(panel, dark);
            auto* col = new QVBoxLayout(panel);
            col->setContentsMargins(20, 20, 20, 20);
            col->setSpacing(14);
            auto* chips = new QHBoxLayout;
            // One chip for each tone: 1800 is normal, 240 is above 120 and so a warning, 100 is
            // above 60 and so urgent, and 42 is critical.
            for (int s : {1800, 240, 100, 42}) chips->addWidget(new ExamTimerChip(s, panel));
            chips->addWidget(new SaveIndicator(&feed, panel));
            chips->addWidget(new FontScaleControlButton(&scale, panel));
            chips->addWidget(new ExamShortcutsHelpButton(panel));
            chips->addWidget(new AttemptHelpButtons({}, {}, panel));
            chips->addStretch();
            col->addLayout(chips);
            col->addWidget(new ExamHeaderProgress(&feed, panel));
            QList<MiniPaletteCellState> cells;
            // The flags overlap on purpose. Cell 4 is the current one, cell 6 is answered and
            // marked, and cell 9 has the answered, marked and following flags all set, while cells
            // 2 and 5 have just the last flag.
            for (int i = 0; i < 24; ++i) cells.append({i, i % 3 == 0, i == 4, i == 6 || i == 9, i == 3 || i == 9, i == 2 || i == 5});
            col->addWidget(new MiniPaletteStrip(cells, {}, 36, panel));
            PaletteStats stats = PaletteStats::from({{QuestionStatus::answered, true, true}, {QuestionStatus::marked, false, true},
                                                     {QuestionStatus::skipped}, {QuestionStatus::notVisited}});
            col->addWidget(new PaletteStatsRow(stats, panel));
            col->addWidget(new PaletteLegend(panel));
            auto* nudge = new SmartSkipNudge(&feed, {}, 75, panel);
            col->addWidget(nudge);
            auto* controls = new QHBoxLayout;
            controls->addWidget(new MarkGuessButton({QStringLiteral("Mark"), QStringLiteral("bookmark_border"), true,
                                                     [](const QObject* c) { return AppTokens::warning(c); }, {}, true}, panel));
            controls->addWidget(new MarkGuessButton({QStringLiteral("Guess"), QStringLiteral("help_outline"), false,
                                                     [](const QObject* c) { return AppTokens::accent(c); }, {}, false}, panel));
            controls->addStretch();
            col->addLayout(controls);
            // The first row stands in the middle of a paper with next enabled. The second is first
            // and last at once, as in a paper of one question, so previous is disabled and the
            // forward pill reads Submit.
            col->addWidget(new PrevNextRow({false, false, true, {}, {}, {}}, panel));
            col->addWidget(new PrevNextRow({true, true, false, {}, {}, {}}, panel));
            SubmitConfirmDialog::Options danger;
            danger.answered = 10;
            danger.total = 50;
            danger.remainingSeconds = 1720;
            col->addWidget(new Card(new SubmitConfirmDialog(danger, panel), panel));
            SubmitConfirmDialog::Options up;
            up.answered = 42;
            up.total = 50;
            up.timerExpired = true;
            up.mode = submit_rules::Mode::section;
            up.sectionLabel = QStringLiteral("Section B");
            col->addWidget(new Card(new SubmitConfirmDialog(up, panel), panel));
            QList<SubmissionGridQuestion> questions;
            // The order is answered, marked, visited, guess. From index 15 on nothing is visited,
            // so 17 and 19, with no other flag set, show the look of a question not visited.
            for (int i = 0; i < 20; ++i) questions.append({i % 2 == 0, i % 5 == 0, i < 15, i % 7 == 0});
            auto* grid = new SubmissionQuestionGrid(questions, {}, panel);
            // The grid starts collapsed, and its cells would be missing from the picture.
            grid->setExpanded(true);
            col->addWidget(grid);
            col->addWidget(new Card(new ExitConfirmDialog(ExitConfirmDialog::pauseTexts(), panel), panel));
            col->addWidget(new Card(new ExamShortcutsHelpPanel(panel), panel));
            col->addWidget(new Card(new FontScaleSheetBody(&pref, panel), panel, 0, false));
            auto* overlays = new QHBoxLayout;
            AttemptView v = attempt();
            // The last number is how many sections were skipped: 0 gives the plain boundary notice
            // with a countdown, and the 2 below gives the notice for several expired sections.
            auto* normal = new SectionTransitionOverlay({0, 1, 0}, v.sections[0], v.sections[1], {}, panel);
            normal->setFixedHeight(560);
            auto* multi = new SectionTransitionOverlay({0, 1, 2}, v.sections[0], v.sections[1], {}, panel);
            multi->setFixedHeight(560);
            overlays->addWidget(normal);
            overlays->addWidget(multi);
            col->addLayout(overlays);
            QList<MiniPaletteCellState> map;
            for (int i = 0; i < 40; ++i) map.append({i, i % 3 == 0, i == 7, i == 6 || i == 12, i == 9, i == 2});
            auto* right = new ExamDesktopRightPanel(QStringLiteral("Grand test 4 \u00B7 Cardiology"), map, {}, {}, panel);
            right->setFixedSize(320, 520);
            col->addWidget(right);
            col->addStretch();
            // Remembers the last view of the column, so the saving loop can tell where content
            // ends and the empty stretch begins.
            panel->setProperty("contentBottom", QVariant::fromValue<QObject*>(right));
            panels->addWidget(panel, 1);
            built.append(panel);
        }
        page.resize(1500, 6000);  // room for every view at its full height; the stretch takes the rest
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Leaves the event loop running for a moment, so that layouts, first paints and short
        // animations can move on before the grab.
        QTest::qWait(300);
        const QString out = build_paths::built(QStringLiteral("screenshots/attempt"));
        QDir().mkpath(out);
        for (int i = 0; i < built.size(); ++i) {
            QWidget* panel = built[i];
            const int bottom = qobject_cast<QWidget*>(panel->property("contentBottom").value<QObject*>())->geometry().bottom() + 20;
            // Cuts the panel into slices 1300 high with a shorter last one. A bottom of 2900 gives
            // slices starting at 0, 1300 and 2600 with heights 1300, 1300 and 300; the next start,
            // 3900, ends the loop.
            for (int part = 0; part * 1300 < bottom; ++part) {
                const QRect area(0, part * 1300, panel->width(), std::min(1300, bottom - part * 1300));
                QVERIFY(testing_support::saveShot(panel->grab(area), out + QStringLiteral("/attempt_views_%1_part%2.png").arg(i == 0 ? "light" : "dark").arg(part + 1)));
            }
        }
    }
};

// The include of the .moc file after this is needed because the Q_OBJECT class is defined in a
// .cpp file; without it the meta-object code is not compiled in and linking fails.
REGISTER_TEST(AttemptViewsScreenshotsTest);
#include "attempt_views_screenshots_test.moc"
