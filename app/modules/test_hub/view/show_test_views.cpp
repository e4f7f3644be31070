/*
 * Builds the widgets of one test's hub: the question-pool card, the banners, the mode cards, the
 * attempts list, the load-failure state and the reattempt sheet. Each public builder takes the
 * data to draw, the callbacks its controls run and a parent that owns the result, then returns the
 * root of a new widget tree. The figures, tones and most labels worked out from the data come from
 * the rules helpers, so the code here mainly lays them out. The builders keep nothing between
 * calls: a new selection, fold or pause shows when the caller builds the view again with new
 * arguments. Callbacks run long after a builder has returned, so the lambdas capture copies of
 * what they need. The fold headers and the test card carry fixed object names, so a rebuilt page
 * can find the same control again.
 */
#include "app/modules/test_hub/view/show_test_views.h"

#include "app/widgets/kit_spinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/clock.h"
#include "app/modules/test_hub/store/practice_card_rules.h"
#include "app/modules/test_hub/view/hub_parts.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using namespace hub_parts;
using namespace show_test_rules;

namespace show_test_views {

namespace show_test_views_detail {

// The attempts list opening or closing: the chevron's turn and the list's cross-fade.
constexpr int kAttemptsTurnMs = 180;
constexpr int kAttemptsFadeMs = 200;

// Success leaves the switch by break and shares the final return, so the function still returns a
// colour for a value outside the three cases. With no default label, a compiler that checks enum
// switches can point out a tone added later.
ColorRole toneRole(Tone tone) {
    switch (tone) {
    case Tone::danger: return &AppTokens::danger;
    case Tone::warning: return &AppTokens::warning;
    case Tone::success: break;
    }
    return &AppTokens::success;
}

// The outline is a defaulted role, so callers that need no special border pass just the tap action
// and the parent.
TapBox* card(std::function<void()> onTap, QWidget* parent, ColorRole outline = &AppTokens::border) {
    return new TapBox(&AppTokens::surface, std::move(outline), 16, std::move(onTap), parent);
}

// A thin vertical rule between figures.
QWidget* divider(QWidget* parent) {
    // A plain QWidget paints no background of its own. Auto-fill together with the Window colour
    // is what makes the rule visible. The colour is read from the tokens once, here, and stays in
    // the palette until the widget is built again.
    auto* line = new QWidget(parent);
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, AppTokens::border(parent));
    line->setPalette(palette);
    return line;
}

// One figure: the value above a small muted label.
QWidget* heroStat(const QString& value, const QString& label, ColorRole color, QWidget* parent) {
    // An empty colour role means the default ink, which is why callers pass {} for a neutral
    // figure.
    auto* box = new QWidget(parent);
    addValueOverLabel(column(box, 2), box, value, restyled(&AppTokens::titleMd, 700, color ? color : ColorRole(&AppTokens::ink)),
                      label);
    return box;
}

// A wrapping line of chips would need a flow layout; the hero chips are at most three, so a
// row that leaves the rest of the width empty is enough.
QWidget* chipRow(const QList<QWidget*>& chips, QWidget* parent) {
    // The chips arrive already built under another parent. Moving them to the box first makes it
    // their owner, so they live and die with the row. An empty list gives a row holding just the
    // stretch.
    auto* box = new QWidget(parent);
    auto* layout = row(box, 6);
    for (QWidget* chip : chips) {
        chip->setParent(box);
        layout->addWidget(chip);
    }
    layout->addStretch(1);
    return box;
}

// Only exactly 1 takes the singular: 1 gives "1 attempt", while 0 and 5 give "0 attempts" and "5
// attempts".
QString attemptCountText(int count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" attempt") : QStringLiteral(" attempts"));
}

// The value is already text and is not parsed or rounded: "72.5" becomes "72.5%".
QString accuracyText(const QString& value) { return value + QLatin1Char('%'); }

}  // namespace show_test_views_detail

using namespace show_test_views_detail;

// Always builds the tappable upper card, and returns early when collapsed. Expanded, it adds a
// second card below with the four figures and the coach line. Both cards read the same
// HeroFigures, so their numbers cannot disagree.
QWidget* heroCard(const McqExamData& summary, bool collapsed, std::function<void()> toggle, QWidget* parent) {
    const HeroFigures f = HeroFigures::of(summary);
    auto* outer = new QWidget(parent);
    auto* outerLayout = column(outer, 10);

    // Only this card takes the tap. The figures below are in a separate box outside it, so
    // pressing them does not fold the view.
    auto* top = card(toggle, outer);
    top->setAccessibleName(collapsed ? QStringLiteral("Question pool, show details") : QStringLiteral("Question pool, hide details"));
    // One name folded and unfolded: the page's rebuild gives the keys back to it.
    top->setObjectName(QStringLiteral("questionPoolFold"));
    auto* body = column(top, 10, QMargins(18, 16, 18, 16));

    auto* header = new QWidget(top);
    auto* headerRow = row(header, 8);
    headerRow->addWidget(text(QStringLiteral("QUESTION POOL"), restyled(&AppTokens::overline, 0, &AppTokens::accent), header));
    // Coverage below 1 shows no tag, so a pool that has barely been touched does not read "0%
    // covered".
    if (f.coverage >= 1)
        headerRow->addWidget(tag(QString::number(f.coverage) + QStringLiteral("% covered"), &AppTokens::accent, header));
    headerRow->addStretch(1);
    headerRow->addWidget(new KitIconView(collapsed ? QStringLiteral("expand_more") : QStringLiteral("expand_less"), 22,
                                         &AppTokens::muted, header));
    body->addWidget(header);

    auto* count = new QWidget(top);
    auto* countRow = row(count, 0);
    countRow->addWidget(text(QString::number(f.practised), restyled(&AppTokens::displayMd, 700, &AppTokens::ink), count), 0,
                        Qt::AlignBottom);
    countRow->addWidget(text(QStringLiteral(" / ") + QString::number(f.total) + QStringLiteral(" Qs practised"),
                             restyled(&AppTokens::body, 0, &AppTokens::muted), count),
                        1, Qt::AlignBottom);
    body->addWidget(count);
    // The cast keeps the fraction that a whole-number division would drop, and the test on the
    // total avoids dividing by zero. With 30 of 120 practised the track gets 0.25; an empty pool
    // gets 0.0.
    body->addWidget(progressTrack(f.total > 0 ? double(f.practised) / double(f.total) : 0.0, top));

    // The chips stand in for the figures card while it is folded away, so they are left out when
    // expanded. With nothing practised there is no row at all, which also saves its spacing.
    if (collapsed && f.practised > 0) {
        QList<QWidget*> chips;
        // The test is for the presence of an accuracy, not its size, so a known accuracy of 0
        // still shows "0% accuracy". The two counts after it are left out at zero.
        if (f.accuracy)
            chips << tag(QString::number(*f.accuracy) + QStringLiteral("% accuracy"), toneRole(accuracyTone(*f.accuracy)), top);
        if (f.correct > 0) chips << tag(QStringLiteral("✓ ") + QString::number(f.correct), &AppTokens::success, top);
        if (f.wrong > 0) chips << tag(QStringLiteral("✗ ") + QString::number(f.wrong), &AppTokens::danger, top);
        body->addWidget(chipRow(chips, top));
    }
    // The line needs both the mode and the time; with either one empty it is skipped rather than
    // shown half filled.
    if (!collapsed && !summary.lastActivityMode.isEmpty() && !summary.lastActivityAt.isEmpty()) {
        // Only the exact text "practice" reads as Practice. Any other non-empty mode is shown as
        // Test, so a new mode would need its own case here.
        const QString mode = summary.lastActivityMode == QLatin1String("practice") ? QStringLiteral("Practice")
                                                                                     : QStringLiteral("Test");
        auto* last = text(QStringLiteral("Last: ") + mode + QStringLiteral(" mode · ") +
                              practice_card_rules::lastActivityTime(summary.lastActivityAt, Clock::now()),
                          restyled(&AppTokens::caption, 0, &AppTokens::muted), top);
        last->setSingleLine();
        body->addWidget(last);
    }
    outerLayout->addWidget(top);
    // From here on everything belongs to the expanded state. The upper card is already in the
    // layout, so the collapsed view is complete at this point.
    if (collapsed) return outer;

    auto* figures = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, outer);
    auto* figuresColumn = column(figures, 12, QMargins(18, 14, 18, 14));
    auto* stats = new QWidget(figures);
    auto* statsRow = row(stats, 8);
    // The four figures have the same stretch and the dividers have none, so spare width is shared
    // by the figures while the rules stay one pixel wide.
    statsRow->addWidget(heroStat(QString::number(f.total), QStringLiteral("Total Qs"), {}, stats), 1);
    statsRow->addWidget(divider(stats));
    statsRow->addWidget(heroStat(QString::number(f.practised), QStringLiteral("Practised"), {}, stats), 1);
    statsRow->addWidget(divider(stats));
    // The green is held back until something has been practised. Before that the figure is a plain
    // "0" in ink, not a zero that looks like a success.
    statsRow->addWidget(heroStat(QString::number(f.correct), QStringLiteral("Correct"),
                                 f.practised >= 1 ? ColorRole(&AppTokens::success) : ColorRole(), stats),
                        1);
    statsRow->addWidget(divider(stats));
    // A missing accuracy shows a dash with an empty colour role, which heroStat turns into ink.
    // Presence is tested before each dereference, so the tone is worked out only from a real
    // value.
    statsRow->addWidget(heroStat(f.accuracy ? QString::number(*f.accuracy) + QLatin1Char('%') : QStringLiteral("—"),
                                 QStringLiteral("Accuracy"), f.accuracy ? toneRole(accuracyTone(*f.accuracy)) : ColorRole(),
                                 stats),
                        1);
    figuresColumn->addWidget(stats);

    auto* coach = new RoundedBox(faded(&AppTokens::accent, 0.08), faded(&AppTokens::accent, 0.25), 12, figures);
    auto* coachRow = row(coach, 10);
    coachRow->setContentsMargins(12, 10, 12, 10);
    // Aligned to the top so the icon stays beside the "AI coach" heading when the advice below it
    // wraps over several lines.
    coachRow->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, coach), 0, Qt::AlignTop);
    auto* coachText = new QWidget(coach);
    auto* coachColumn = column(coachText, 2);
    coachColumn->addWidget(text(QStringLiteral("AI coach"), restyled(&AppTokens::overline, 0, &AppTokens::accent), coachText));
    coachColumn->addWidget(text(aiHeroNudge(f), restyled(&AppTokens::body, 0, &AppTokens::ink), coachText));
    coachRow->addWidget(coachText, 1);
    figuresColumn->addWidget(coach);
    outerLayout->addWidget(figures);
    return outer;
}

// Only displays its title and line: it takes no callback, so the banner has nothing to press.
QWidget* brainBanner(const BrainBanner& banner, QWidget* parent) {
    auto* box = new RoundedBox(faded(&AppTokens::accent, 0.10), faded(&AppTokens::accent, 0.30), 14, parent);
    auto* layout = row(box, 12);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(iconTile(QStringLiteral("psychology"), &AppTokens::accent, 36, box), 0, Qt::AlignTop);
    auto* words = new QWidget(box);
    auto* wordsColumn = column(words, 2);
    wordsColumn->addWidget(text(banner.title, restyled(&AppTokens::titleSm, 700, &AppTokens::ink), words));
    wordsColumn->addWidget(text(banner.line, restyled(&AppTokens::caption, 0, &AppTokens::ink2), words));
    layout->addWidget(words, 1);
    return box;
}

// Only the button runs the callback; the banner around it is a plain box. The progress line is
// shown as given, so the caller has to word it.
QWidget* crashBanner(const QString& progressLine, std::function<void()> resume, QWidget* parent) {
    auto* box = new RoundedBox(faded(&AppTokens::warning, 0.10), &AppTokens::warning, 14, parent);
    auto* layout = row(box, 12);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(iconTile(QStringLiteral("restore"), &AppTokens::warning, 36, box));
    auto* words = new QWidget(box);
    auto* wordsColumn = column(words, 2);
    wordsColumn->addWidget(text(QStringLiteral("INTERRUPTED ATTEMPT"), restyled(&AppTokens::overline, 0, &AppTokens::warning), words));
    wordsColumn->addWidget(text(progressLine, restyled(&AppTokens::body, 0, &AppTokens::ink), words));
    layout->addWidget(words, 1);
    CustomButton::Props props;
    props.text = QStringLiteral("Resume");
    props.onTap = std::move(resume);
    props.height = 38;
    props.width = 104;
    props.radius = 10;
    props.backgroundColor = &AppTokens::warning;
    // The colour property takes a function of a widget, like the token roles. This one ignores its
    // argument and stays white, because the text sits on a solid warning fill.
    props.textColor = [](const QObject*) { return QColor(Qt::white); };
    auto* button = new CustomButton(props, box);
    button->setAccessibleName(QStringLiteral("Resume interrupted attempt"));
    layout->addWidget(button);
    return box;
}

// The stretch at the end takes the spare height, which keeps the note at the top of whatever space
// the page gives it.
QWidget* heldWaitingNote(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = column(box, 0);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(text(QStringLiteral("Your result and this test's modes show here once the submission reaches the server."),
                           restyled(&AppTokens::body, 0, &AppTokens::muted), box, 2));
    layout->addStretch(1);
    return box;
}

// The two states share the icon and the words and differ only in the last item of the row, which
// is a spinner while sending and a button otherwise.
QWidget* heldSubmissionBanner(bool sending, std::function<void()> send, QWidget* parent) {
    auto* box = new RoundedBox(faded(&AppTokens::warning, 0.10), &AppTokens::warning, 14, parent);
    box->setAccessibleName(QStringLiteral("Submission waiting"));
    auto* layout = row(box, 12);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(iconTile(QStringLiteral("cloud_upload"), &AppTokens::warning, 36, box));
    auto* words = new QWidget(box);
    auto* wordsColumn = column(words, 2);
    wordsColumn->addWidget(text(QStringLiteral("SUBMISSION WAITING"), restyled(&AppTokens::overline, 0, &AppTokens::warning), words));
    wordsColumn->addWidget(text(QStringLiteral("Your submitted attempt is kept on this device and is sent when the server can be reached."),
                                restyled(&AppTokens::body, 0, &AppTokens::ink), words, 2));
    layout->addWidget(words, 1);
    // Returning here leaves the button out and drops the send callback, so this banner offers no
    // way to start a second send while one is running.
    if (sending) {
        layout->addWidget(new KitSpinner(20, 2, &AppTokens::warning, box));
        return box;
    }
    CustomButton::Props props;
    props.text = QStringLiteral("Send now");
    props.onTap = std::move(send);
    props.height = 38;
    props.width = 104;
    props.radius = 10;
    props.backgroundColor = &AppTokens::warning;
    props.textColor = [](const QObject*) { return QColor(Qt::white); };
    auto* button = new CustomButton(props, box);
    button->setAccessibleName(QStringLiteral("Send the waiting submission"));
    layout->addWidget(button);
    return box;
}

namespace show_test_views_detail {

// One mode card: an icon tile, a label and a subtitle of at most two lines.
TapBox* modeCard(const QString& icon, ColorRole tint, const QString& label, const QString& subtitle, QWidget* badge,
                 bool highlighted, std::function<void()> onTap, QWidget* parent) {
    // The highlight is carried by the outline alone: the tint at width 2 instead of the border
    // colour at width 1. The faded fill is the same either way.
    auto* box = new TapBox(faded(tint, 0.07), highlighted ? tint : ColorRole(&AppTokens::border), 16, std::move(onTap), parent);
    box->setOutlineWidth(highlighted ? 2 : 1);
    box->setAccessibleName(label);
    auto* layout = column(box, 8, QMargins(16, 16, 16, 16));
    auto* top = new QWidget(box);
    auto* topRow = row(top, 8);
    topRow->addWidget(iconTile(icon, tint, 40, top));
    topRow->addStretch(1);
    // A null badge is allowed and leaves the corner empty. A given one was built under the
    // caller's widget, so it is moved to this row, which then owns it.
    if (badge) {
        badge->setParent(top);
        topRow->addWidget(badge, 0, Qt::AlignTop);
    }
    layout->addWidget(top);
    layout->addWidget(text(label, restyled(&AppTokens::titleSm, 700, &AppTokens::ink), box));
    layout->addWidget(text(subtitle, restyled(&AppTokens::caption, 0, &AppTokens::muted), box, 2));
    // The cards share a row and can be given more height than their text needs. The stretch takes
    // the extra, so the icon and the words stay at the top.
    layout->addStretch(1);
    return box;
}

}  // namespace show_test_views_detail

// Builds both cards in every state, so the grid keeps its shape, and only their wording, highlight
// and tap change. The Test card depends on whether a paused session is given, the Read card on
// whether there is an attempt to review.
QWidget* modeGrid(const std::optional<McqSessionState>& paused, const McqExamData& summary, std::function<void()> openTest,
                  std::function<void(QString)> openRead, QWidget* parent) {
    auto* grid = new QWidget(parent);
    auto* layout = row(grid, 12);
    TapBox* test = nullptr;
    // Resuming and starting run the same openTest callback, so telling the two apart is left to
    // the caller. Just one branch runs, which is why both may move the callback.
    if (paused) {
        test = modeCard(QStringLiteral("play_arrow"), &AppTokens::warning, QStringLiteral("Resume Test"),
                        pausedProgressLine(*paused), tag(QStringLiteral("Paused"), &AppTokens::warning, grid, QStringLiteral("pause")),
                        true, std::move(openTest), grid);
    } else {
        test = modeCard(QStringLiteral("timer"), &AppTokens::warning, QStringLiteral("Test"),
                        QStringLiteral("Timed • Score after submit"), nullptr, false, std::move(openTest), grid);
    }
    // One name for both shapes: the keys that opened the test come back to the card that
    // resumes it once a pause has turned it.
    test->setObjectName(QStringLiteral("testModeCard"));
    const QString review = reviewId(summary);
    // Both conditions are needed: a summary marked as attempted but without a review id has
    // nothing to open.
    const bool readable = summary.isAttempt && !review.isEmpty();
    // The id is captured by value because the tap comes after this function, and its local
    // variable, are gone.
    auto* read = modeCard(QStringLiteral("menu_book"), &AppTokens::success, QStringLiteral("Read"),
                          readable ? QStringLiteral("Review solutions") : QStringLiteral("Attempt the test once first"),
                          nullptr, false, [openRead, review] { openRead(review); }, grid);
    // The card stays visible with its hint when there is nothing to read. Turning the tap off
    // keeps openRead from being asked for an empty id.
    read->setTapEnabled(readable);
    layout->addWidget(test, 1);
    layout->addWidget(read, 1);
    return grid;
}

// The whole card is the control and the chevron is just a picture, so one callback and one
// accessible name cover it.
QWidget* reattemptCard(std::function<void()> open, QWidget* parent) {
    auto* box = card(std::move(open), parent);
    box->setAccessibleName(QStringLiteral("Reattempt with a filter"));
    auto* layout = row(box, 12);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(iconTile(QStringLiteral("replay"), &AppTokens::accent, 36, box));
    auto* words = new QWidget(box);
    auto* wordsColumn = column(words, 2);
    wordsColumn->addWidget(text(QStringLiteral("Reattempt with a filter"), restyled(&AppTokens::titleSm, 700, &AppTokens::ink), words));
    // This list is fixed text and is not built from reattemptFilters(), which fills the sheet. A
    // filter added or renamed there has to be changed here by hand.
    wordsColumn->addWidget(text(QStringLiteral("Wrong · Error Book · New · Bookmarked · Skipped"),
                                restyled(&AppTokens::caption, 0, &AppTokens::muted), words));
    layout->addWidget(words, 1);
    layout->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, &AppTokens::muted, box));
    return box;
}

namespace show_test_views_detail {

// The number is the attempt's position counted from 1 and is used only for display and accessible
// names. The buttons pass the whole attempt to their actions, not this number.
QWidget* attemptCard(const mcq_exam_data::Attempt& attempt, int number, const AttemptActions& actions, const QDateTime& now,
                     QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 14, parent);
    auto* layout = column(box, 12, QMargins(14, 14, 14, 14));
    auto* top = new QWidget(box);
    auto* topRow = row(top, 12);
    // The badge holds the attempt's number alone: "#1" beside a score reads as a rank, and the
    // paper's rank is the report's and the leaderboard's, not the order of the sittings.
    auto* badge = tag(QString::number(number), &AppTokens::accent, top);
    topRow->addWidget(badge, 0, Qt::AlignTop);
    auto* words = new QWidget(top);
    auto* wordsColumn = column(words, 2);
    wordsColumn->addWidget(text(QStringLiteral("Attempt ") + QString::number(number), restyled(&AppTokens::titleSm, 700,
                                                                                               &AppTokens::ink), words));
    // An attempt with no exam type stored is shown as one over all questions.
    wordsColumn->addWidget(text(attempt.userExamType.isEmpty() ? QStringLiteral("All Questions") : attempt.userExamType,
                                restyled(&AppTokens::caption, 0, &AppTokens::muted), words));
    // One of the two times is enough for the label; the line is left out only when both are empty.
    if (!attempt.createdAt.isEmpty() || !attempt.updatedAt.isEmpty())
        wordsColumn->addWidget(text(attemptTimestampLabel(attempt.updatedAt, attempt.createdAt, now),
                                    restyled(&AppTokens::caption, 0, &AppTokens::muted), words));
    topRow->addWidget(words, 1);
    auto* score = new QWidget(top);
    auto* scoreColumn = column(score, 2);
    // The qualified name is needed. The variable being declared has the same name and is already
    // in scope in its own initialiser, so a bare scoreText would mean the variable and not the
    // function.
    auto* scoreText = text(show_test_rules::scoreText(attempt), restyled(&AppTokens::titleMd, 700, &AppTokens::ink), score);
    scoreText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* accuracy = text(accuracyText(attempt.accuracyPercentage) + QStringLiteral(" accuracy"),
                          restyled(&AppTokens::caption, 0, &AppTokens::muted), score);
    accuracy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scoreColumn->addWidget(scoreText);
    scoreColumn->addWidget(accuracy);
    topRow->addWidget(score);
    layout->addWidget(top);

    auto* buttons = new QWidget(box);
    auto* buttonRow = row(buttons, 8);
    // Builds one button of the row. The reference captures are fine because the lambda is called
    // only inside this function, while the tap handler it makes outlives the call and so copies
    // the action and the attempt.
    const auto add = [&](const QString& label, const std::function<void(const mcq_exam_data::Attempt&)>& action, bool filled) {
        CustomButton::Props props;
        props.text = label;
        props.height = 38;
        props.radius = 10;
        props.fontSize = 13;
        // An action that was not given leaves onTap unset. Wrapping an empty function would throw
        // when the button was pressed.
        if (action) props.onTap = [action, attempt] { action(attempt); };
        if (filled) {
            props.backgroundColor = &AppTokens::accent;
            props.textColor = [](const QObject*) { return QColor(Qt::white); };
        } else {
            props.outlined = true;
            props.textColor = &AppTokens::accent;
        }
        auto* button = new CustomButton(props, buttons);
        button->setAccessibleName(label + QStringLiteral(" attempt ") + QString::number(number));
        buttonRow->addWidget(button, 1);
    };
    // The order of these calls is the order on screen. Only the last is filled, which makes
    // Re-attempt the main action; the equal stretch gives the three the same share of spare width.
    add(QStringLiteral("Analysis"), actions.analysis, false);
    add(QStringLiteral("Review"), actions.review, false);
    add(QStringLiteral("Re-attempt"), actions.reattempt, true);
    layout->addWidget(buttons);
    return box;
}

// One selectable pill of the attempt row.
class AttemptPill : public Tappable {
public:
    // The label and the selected state are fixed at construction and have no setters, so moving
    // the selection means building new pills. The callback must not be empty, because tap() calls
    // it without a check.
    AttemptPill(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), selected_(selected), onTap_(std::move(onTap)) {
        setAccessibleName(label_);
        // Strong focus lets the pill be reached with Tab as well as by a click, which is why
        // paintEvent also draws a focus ring.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override {
        // The extra 28 leaves 14 pixels on each side of the label: a label 90 wide asks for 118 by
        // 32.
        const QFontMetrics metrics(AppTokens::caption(this).font);
        return QSize(metrics.horizontalAdvance(label_) + 28, 32);
    }

protected:
    void tap() override { onTap_(); }
    // A fully rounded pill: accent fill with white text when selected, else surface2 with ink2.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of one pixel keeps the border and its smoothed edge inside the widget, where
        // they are not clipped. At the hinted height of 32 the box is 30 tall, so the corner
        // radius is 15 and the ends are half circles.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(selected_ ? Qt::NoPen : QPen(AppTokens::border(this), 1));
        p.setBrush(selected_ ? AppTokens::accent(this) : AppTokens::surface2(this));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        TextStyle style = AppTokens::caption(this);
        style.font.setWeight(QFont::DemiBold);
        p.setFont(style.font);
        // Text is drawn with the pen, and the selected pill has just set it to NoPen for its
        // outline. Without this second setPen the label of a selected pill would not appear.
        p.setPen(selected_ ? QColor(Qt::white) : AppTokens::ink2(this));
        p.drawText(box, Qt::AlignCenter, label_);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    QString label_;
    bool selected_;
    std::function<void()> onTap_;
};

}  // namespace show_test_views_detail

// Lays out a header that sums up the chosen attempt, and below it a fold with the pills and that
// attempt's card. When animating, the chevron and the fold are both built in the opposite state
// and then told to change, so they move together.
QWidget* attemptsList(const QList<mcq_exam_data::Attempt>& attempts, int selectedIndex, bool expanded, bool animate,
                      const AttemptActions& actions, const QDateTime& now, QWidget* parent) {
    // The caller has to check for this null before it puts the result into a layout.
    if (attempts.isEmpty()) return nullptr;
    // A negative index means no choice yet and takes the last attempt; one past the end is held to
    // the last. With 5 attempts, -1 and 9 both give 4, while 2 stays 2. The list is known not to
    // be empty here, so the result is a valid index.
    const int selected = selectedIndex >= 0 ? std::min(selectedIndex, int(attempts.size()) - 1) : int(attempts.size()) - 1;
    const mcq_exam_data::Attempt& chosen = attempts[selected];

    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    auto* layout = column(box, 12, QMargins(4, 4, 4, 4));
    // The toggle action is copied, not moved, because the actions are a const reference that the
    // rest of the function still reads.
    auto* header = new TapBox({}, {}, 14, actions.toggle, box);
    header->setAccessibleName(expanded ? QStringLiteral("Hide test attempts") : QStringLiteral("Show test attempts"));
    // One name open and closed: the page's rebuild gives the keys back to it, so Tab goes on
    // into the list it opened.
    header->setObjectName(QStringLiteral("testAttemptsFold"));
    auto* headerRow = row(header, 12);
    headerRow->setContentsMargins(12, 10, 12, 10);
    headerRow->addWidget(iconTile(QStringLiteral("timer"), &AppTokens::accent, 36, header), 0, Qt::AlignTop);
    auto* words = new QWidget(header);
    auto* wordsColumn = column(words, 4);
    auto* titleLine = new QWidget(words);
    auto* titleRow = row(titleLine, 8);
    titleRow->addWidget(text(QStringLiteral("TEST ATTEMPTS"), restyled(&AppTokens::overline, 0, &AppTokens::accent), titleLine));
    titleRow->addWidget(tag(attemptCountText(int(attempts.size())), &AppTokens::accent, titleLine));
    titleRow->addStretch(1);
    wordsColumn->addWidget(titleLine);
    // The attempt is named by its number in words: a "#1" beside a score reads as a rank, and the
    // paper's rank is the report's and the leaderboard's ("#630 of 1601"), not this.
    QStringList parts{attemptTimestampLabel(chosen.updatedAt, chosen.createdAt, now), scoreText(chosen),
                      accuracyText(chosen.accuracyPercentage), QStringLiteral("Attempt ") + QString::number(selected + 1)};
    wordsColumn->addWidget(text(parts.join(QStringLiteral(" · ")), restyled(&AppTokens::caption, 0, &AppTokens::muted), words, 2));
    headerRow->addWidget(words, 1);
    // Built in the state before the tap when animating, so the turn runs from it.
    auto* chevron = new FoldChevron(animate ? !expanded : expanded, kAttemptsTurnMs, 22, &AppTokens::muted, header);
    chevron->setObjectName(QStringLiteral("testAttemptsChevron"));
    headerRow->addWidget(chevron);
    // When opening, the chevron was built closed and this call turns it open; when closing, it is
    // the other way round. Without animation it already has its final state.
    if (animate) chevron->setOpen(expanded, true);
    layout->addWidget(header);
    // A list that is simply closed needs no body, so none is built. One that is closing with
    // animation does go on, because its contents must exist in order to fade out.
    if (!expanded && !animate) return box;

    auto* inner = new QWidget(box);
    auto* innerColumn = column(inner, 12, QMargins(10, 0, 10, 10));
    // With a single attempt there is nothing to choose between, so the strip is left out.
    if (attempts.size() > 1) {
        auto* strip = new QScrollArea(inner);
        strip->setFrameShape(QFrame::NoFrame);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lets the pill widget grow to the width of the viewport, so a short row fills the strip
        // and its trailing stretch keeps the pills to the left. A row too long to fit scrolls
        // sideways.
        strip->setWidgetResizable(true);
        // A pill asks for 32 and the row margins add 4, so 44 leaves 8 pixels over, and the strip
        // keeps one height whether or not the scroll bar shows.
        strip->setFixedHeight(44);
        // The pills sit on the card itself: neither the area nor its viewport paints a background.
        strip->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget, QScrollArea > QWidget > QWidget "
                                            "{ background: transparent; }"));
        auto* pills = new QWidget(strip);
        pills->setAutoFillBackground(false);
        strip->viewport()->setAutoFillBackground(false);
        auto* pillRow = row(pills, 8);
        pillRow->setContentsMargins(2, 2, 2, 2);
        for (int i = 0; i < attempts.size(); ++i) {
            const QString label = QStringLiteral("Attempt ") + QString::number(i + 1) + QStringLiteral(" · ") +
                                  QString::number(pillAccuracy(attempts[i].accuracyPercentage)) + QLatin1Char('%');
            // The callback is copied out of the actions because the pill outlives that reference.
            // The check inside the lambda allows a missing select and still gives the pill the
            // non-empty callback it needs. The index passed on counts from 0, while the label
            // counts from 1.
            const auto select = actions.select;
            pillRow->addWidget(new AttemptPill(label, i == selected, [select, i] { if (select) select(i); }, pills));
        }
        pillRow->addStretch(1);
        // Done after the pills have their layout, since QScrollArea expects a widget to be laid
        // out before it is handed over. The area owns the widget from here on.
        strip->setWidget(pills);
        innerColumn->addWidget(strip);
    }
    // Only the chosen attempt gets a full card. Its index counts from 0, so 1 is added to match
    // the number on its pill and in the header.
    innerColumn->addWidget(attemptCard(chosen, selected + 1, actions, now, inner));
    auto* fold = new FoldBox(inner, animate ? !expanded : expanded, {kAttemptsFadeMs, QEasingCurve::InOutCubic, true, false}, box);
    fold->setObjectName(QStringLiteral("testAttemptsBody"));
    layout->addWidget(fold);
    // Starts the fade from the state the fold was built in, and only once the fold is in the
    // layout. The closing fold stays in the tree, so a later rebuild without animation is what
    // leaves it out.
    if (animate) fold->setOpen(expanded, true);
    return box;
}

// Whether a retry callback is given decides both the wording and the button: with one, the load
// can be tried again; without one, the student is sent back to the list.
QWidget* emptyState(std::function<void()> retry, QWidget* parent) {
    // A centred column at most 460 wide: the wrapped line gets the column's whole width.
    auto* box = new QWidget(parent);
    auto* band = row(box, 0);
    band->setContentsMargins(32, 48, 32, 48);
    auto* inner = new QWidget(box);
    inner->setMaximumWidth(460);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    band->addStretch(1);
    // The weight of 100 against 1 on each side gives the column nearly all the width until it
    // reaches its maximum; the side stretches then share the rest. In a box 1000 wide, the margins
    // leave 936, the column takes 460 and each side gets 238.
    band->addWidget(inner, 100);
    band->addStretch(1);
    auto* layout = column(inner, 12);
    // One part of the spare height goes above the content and two parts below, so it sits higher
    // than the middle: 90 spare pixels split into 30 and 60.
    layout->addStretch(1);
    layout->addWidget(iconTile(QStringLiteral("quiz"), &AppTokens::accent, 64, inner), 0, Qt::AlignHCenter);
    auto* title = text(QStringLiteral("Couldn't load this test"), restyled(&AppTokens::titleMd, 700, &AppTokens::ink), inner);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    const QString line = retry ? QStringLiteral("Check your connection and try again. If this keeps happening the question "
                                                "pool may not be available yet.")
                               : QStringLiteral("This test was opened without a question pool. Pick a specific test from "
                                                "the MCQ Bank list to try again.");
    auto* words = text(line, restyled(&AppTokens::body, 0, &AppTokens::muted), inner);
    words->setAlignment(Qt::AlignHCenter);
    layout->addWidget(words);
    if (retry) {
        CustomButton::Props props;
        props.text = QStringLiteral("Retry");
        // The callback is moved only here, after both tests of it. Moving it earlier could leave
        // it empty and so pick the wrong text or drop the button.
        props.onTap = std::move(retry);
        props.width = 160;
        props.backgroundColor = &AppTokens::accent;
        props.textColor = [](const QObject*) { return QColor(Qt::white); };
        auto* button = new CustomButton(props, inner);
        button->setAccessibleName(QStringLiteral("Retry"));
        layout->addSpacing(4);
        layout->addWidget(button);
    }
    layout->addStretch(2);
    return box;
}

// Makes one tappable card for each entry of reattemptFilters(), in that order, so a change to that
// list shows here with no edit. The sheet does not close itself; a tap only reports the choice.
QWidget* reattemptSheet(std::function<void(QString)> choose, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = column(box, 10, QMargins(20, 20, 20, 20));
    layout->addWidget(text(QStringLiteral("Reattempt with a filter"), restyled(&AppTokens::titleMd, 700, &AppTokens::ink), box));
    layout->addWidget(text(QStringLiteral("Pick a subset of this chapter's questions to drill."),
                           restyled(&AppTokens::body, 0, &AppTokens::muted), box));
    for (const ReattemptFilter& filter : reattemptFilters()) {
        // The filter text is copied for the tap handler, which runs after the loop and its
        // reference are gone. This value is what choose receives, not the label the student reads.
        const QString value = filter.filter;
        // The callback is copied into every row, so it cannot be moved into one of them. It is
        // called without a check and therefore must not be empty.
        auto* item = card([choose, value] { choose(value); }, box);
        item->setAccessibleName(filter.label);
        auto* itemRow = row(item, 12);
        itemRow->setContentsMargins(14, 10, 14, 10);
        itemRow->addWidget(iconTile(QStringLiteral("filter_alt"), toneColor(filter.tone), 32, item));
        auto* words = new QWidget(item);
        auto* wordsColumn = column(words, 2);
        wordsColumn->addWidget(text(filter.label, restyled(&AppTokens::body, 700, &AppTokens::ink), words));
        wordsColumn->addWidget(text(filter.subtitle, restyled(&AppTokens::caption, 0, &AppTokens::muted), words));
        itemRow->addWidget(words, 1);
        itemRow->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, item));
        layout->addWidget(item);
    }
    return box;
}

}  // namespace show_test_views
