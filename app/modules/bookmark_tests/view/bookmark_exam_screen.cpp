/*
 * Draws the launch page of one bookmark test and starts, resumes, repeats or reviews its practice
 * and its timed test. Each show reads the sessions paused on this device; the first show also
 * connects the bookmark store and asks for the analysis, and a later one asks again only when
 * something marked it stale. Store signals lead to refresh(), which empties the column and builds
 * the blocks anew from the store's analysis, the paused sessions and the selected attempt. Button
 * handlers run as coroutines that outlive a click, so they hold the page by QPointer and check it
 * after a wait before touching it.
 */
#include "app/modules/bookmark_tests/view/bookmark_exam_screen.h"

#include <QScrollArea>
#include <QDateTime>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/bookmark_tests/store/bookmark_durations.h"
#include "app/modules/bookmark_tests/store/bookmark_new_store.h"
#include "app/modules/bookmark_tests/view/book_analysis_screen.h"
#include "app/modules/bookmark_tests/view/bookmark_instruction_screen.h"
#include "app/modules/bookmark_tests/view/reattempt_panel.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/progress/student_activity.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/practice_bottom_sheet.h"
#include "app/widgets/styled_text.h"

using namespace bookmark_test_parts;

// Gathers what refresh() and attempt() may show, so both go by the same rule for whose analysis
// counts. Without a store the result is neither loading nor analysed, and the page shows the
// question card alone.
BookmarkExamContent BookmarkExamContent::from(const BookmarkNewStore* store, const BookmarkLaunch& launch) {
    BookmarkExamContent c;
    if (!store) return c;
    // The flag is taken whatever test the load is for, while the analysis below must match this
    // launch's key. A load for another test therefore shows the spinner here too.
    c.loading = store->isLoading();
    // The store holds the analysis loaded last, which may be another test's: show only ours.
    if (store->examsData() && store->examsDataKey() == BookmarkNewStore::analysisKey(launch.type, launch.testId, launch.isAll))
        c.analysis = store->examsData();
    return c;
}

// The launch is moved into launch_ before the body runs, so the body must read launch_ and not the
// emptied parameter.
BookmarkExamScreen::BookmarkExamScreen(BookmarkLaunch launch, QWidget* parent) : BookmarkPage(parent), launch_(std::move(launch)) {
    setObjectName(QStringLiteral("bookmarkExamScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The header: the back button, then the test's name on one line, at most 60 % of the
    // window wide (kept so on resize).
    auto* band = new HeaderBand(this);
    QBoxLayout* row = band->backRow(this, QString());
    // deleteLater() leaves the widget alive until the event loop runs, so it is taken out of the
    // row first. The title can then go in at index 1, right behind the back button.
    if (auto* over = band->findChild<QWidget*>(QStringLiteral("bandOverline"))) {
        row->removeWidget(over);
        over->deleteLater();
    }
    auto* title = onBand(launch_.title, &AppTokens::titleLg, band, 800);
    title->setObjectName(QStringLiteral("launcherTitle"));
    title->setSingleLine();
    title->setProperty("textMayBeCut", true);
    // Cut to one line on a narrow window, the test's name is still read out whole.
    title->setAccessibleName(launch_.title);
    row->insertWidget(1, title);
    row->addStretch(1);
    // Kept for resizeEvent(), which uses it without a null check, so the constructor must always
    // set it.
    title_ = title;
    page->addWidget(band);
    // Only this column is emptied and refilled by refresh(). The header band sits outside it and
    // keeps its widgets for the life of the page.
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s24), Space::s16);
    body_ = scroll.body;
    column_ = scroll.column;
    page->addWidget(scroll.area, 1);
}

void BookmarkExamScreen::resizeEvent(QResizeEvent* event) {
    BookmarkPage::resizeEvent(event);
    // The product is cut to a whole number: a width of 401 gives 240.6 and so a limit of 240. The
    // floor of 1 keeps the title from being limited to nothing while the page is still 0 wide.
    title_->setMaximumWidth(std::max(1, int(width() * 0.6)));
}

void BookmarkExamScreen::showEvent(QShowEvent* event) {
    BookmarkPage::showEvent(event);
    // Back from the timed exam screen, the attempt may have been left, submitted or resumed.
    readPausedTest();
    if (started_) {
        // Draws at once from the analysis already held, with the paused sessions just read. If a
        // reload follows, the store's signals redraw the page when its answer arrives.
        refresh();
        // Back from the practice player, which cannot reach this store, or from any page where
        // the record changed (a re-attempt handed in, its report's Retry): read the analysis
        // again, so the attempts and figures are the server's now.
        if (reloadOnReturn_ && store_)
            startTask(QStringLiteral("bookmark launcher analysis"), store_->ongetCustomAnalysisApiCall(launch_.type, launch_.testId, launch_.isAll));
        // Cleared even when there is no store to ask, so one change leads to one reload at most
        // and not to one on each later show.
        reloadOnReturn_ = false;
        return;
    }
    // From here on a show takes the short path above, so the follower and the connections below
    // are made once. Made on each show, they would pile up and redraw the page several times per
    // signal.
    started_ = true;
    StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this] {
        // Activity recorded while the page is in view is ignored. Only a change made behind
        // another page marks the analysis stale, and the next show acts on it.
        if (!isVisible()) reloadOnReturn_ = true;
    });
    store_ = AppScope::find<BookmarkNewStore>(this);
    if (store_) {
        // Both connections stand before the request goes out, so no loading or data signal of that
        // request is missed.
        connect(store_, &BookmarkNewStore::isLoadingChanged, this, [this] { refresh(); });
        // A new analysis draws a new test-mode card: its first attempt is the one shown.
        connect(store_, &BookmarkNewStore::examsDataChanged, this, [this] {
            // Reset before the redraw, as the index chosen in the old attempt list may point at a
            // different attempt in the new one.
            selectedAttempt_ = 0;
            refresh();
        });
        startTask(QStringLiteral("bookmark launcher analysis"), store_->ongetCustomAnalysisApiCall(launch_.type, launch_.testId, launch_.isAll));
    }
    // Draws the first view whether or not a store was found.
    refresh();
}

// Throws away the blocks and builds them again, so no pointer to a widget inside the column may be
// kept across a call. What must survive a redraw, such as the selected tab, lives in members.
void BookmarkExamScreen::refresh() {
    clearLayout(column_);
    const BookmarkExamContent content = BookmarkExamContent::from(store_, launch_);
    // While loading, the spinner stands alone: old figures and buttons are not offered beside a
    // request that may replace them.
    if (content.loading || busy_) {
        column_->addWidget(spinnerView(body_));
        column_->addStretch();
        return;
    }
    QVBoxLayout* qc = nullptr;
    QWidget* questions = cardFrame(body_, &qc, Space::s4);
    questions->setObjectName(QStringLiteral("questionCard"));
    qc->addWidget(new KitIconView(QStringLiteral("quiz"), 28, &AppTokens::accent, questions), 0, Qt::AlignHCenter);
    auto* count = styledText(launch_.questionCount, &AppTokens::displayMd, questions, 800);
    count->setObjectName(QStringLiteral("questionCount"));
    count->setAlignment(Qt::AlignCenter);
    qc->addWidget(count);
    auto* label = styledText(QStringLiteral("Questions"), &AppTokens::caption, questions, 0, &AppTokens::ink2);
    label->setObjectName(QStringLiteral("questionCountLabel"));
    label->setAlignment(Qt::AlignCenter);
    qc->addWidget(label);
    column_->addWidget(questions);
    // Both blocks depend on the analysis. Until one for this launch is held, nothing can be
    // started from here and the question count stands alone.
    if (content.analysis) {
        addPracticeBlock(*content.analysis);
        addTestBlock(*content.analysis);
    }
    column_->addStretch();
}

namespace {

// `tone`: the colour of the icon and the figure (the accent unless a count means right or wrong).
QWidget* bookmarkDetailTile(const QString& label, qint64 value, const QString& icon, QWidget* parent,
                            KitIconView::ColorFor tone = &AppTokens::accent, bool toneFigure = false) {
    // The figure is built before the label, and that order matters: addTestModeCard() takes the
    // first text it finds in a tile as the figure to overwrite.
    QVBoxLayout* col = nullptr;
    QWidget* tile = cardFrame(parent, &col, Space::s2);
    tile->setAccessibleName(label);
    col->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    col->addWidget(new KitIconView(icon, 22, tone, tile), 0, Qt::AlignHCenter);
    // The figure takes the tone only when toneFigure is set; otherwise the tone colours the icon
    // alone. The attempt's Correct and Incorrect tiles set it, while the practice block's tiles do
    // not.
    auto* v = styledText(QString::number(value), &AppTokens::titleMd, tile, 800, toneFigure ? tone : nullptr);
    v->setObjectName(QStringLiteral("tileValue"));
    v->setAlignment(Qt::AlignCenter);
    col->addWidget(v);
    auto* l = styledText(label, &AppTokens::caption, tile, 0, &AppTokens::ink2);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return tile;
}

QWidget* bookmarkTileRow(const QList<QWidget*>& tiles, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(Space::s8);
    for (QWidget* t : tiles) {
        // The tiles were made with the card as parent and move to the row here, so they are owned
        // and deleted with it. The equal stretch of 1 shares the width evenly, whether the row
        // holds two, three or four.
        t->setParent(row);
        lay->addWidget(t, 1);
    }
    return row;
}

// The blocks' start buttons: a 500-wide box, centred (narrower windows: the full width).
void bookmarkWideButton(CustomButton* b) {
    // The properties are set as a whole, so the present ones are read first and only the width is
    // changed. Starting from a fresh set would lose the label, icon and handler the button was
    // made with.
    CustomButton::Props p = b->props();
    p.width = 500;
    b->setProps(p);
}

// The ink colour at 60 % opacity (the not-started blocks' encouragement line).
QColor bookmarkInkAt60(const QObject* c) { return kit_color::at(AppTokens::ink(c), 0.6); }

// A block's "not started yet" face: title, its illustration (the icon when the picture is
// missing), the two lines and the button.
void bookmarkNotStarted(QVBoxLayout* col, QWidget* box, const QString& title, const QString& picture, const QString& icon,
                        const QString& line1, const QString& line2, CustomButton* action) {
    // Shared by the practice and the test block. The caller makes the button with the box as its
    // parent; this function widens it and places it last.
    col->addWidget(styledText(title, &AppTokens::titleMd, box, 800));
    auto* art = new AssetIcon(picture, icon, 160, nullptr, box);
    art->setObjectName(QStringLiteral("notStartedArt"));
    art->setFixedSize(160, 112);
    col->addWidget(art, 0, Qt::AlignHCenter);
    auto* a = styledText(line1, &AppTokens::body, box, 700);
    a->setAlignment(Qt::AlignCenter);
    col->addWidget(a);
    auto* b = styledText(line2, &AppTokens::caption, box, 0, &bookmarkInkAt60);
    b->setObjectName(QStringLiteral("notStartedHint"));
    b->setAlignment(Qt::AlignCenter);
    col->addWidget(b);
    bookmarkWideButton(action);
    col->addWidget(action);
}

}  // namespace

void BookmarkExamScreen::addPracticeBlock(const McqExamData& data) {
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(body_, &col, Space::s8);
    box->setObjectName(QStringLiteral("practiceBlock"));
    // Here isPractice being true selects the "not started yet" face, and false selects the totals
    // with the resume button. Keep that sense when using the flag, as the name suggests the
    // reverse.
    if (data.isPractice) {
        auto* start = accentButton(QStringLiteral("Start Practice"), QStringLiteral("play_arrow"),
                                   [this] { startTask(QStringLiteral("bookmark start practice"), startPractice()); }, box);
        bookmarkNotStarted(col, box, QStringLiteral("Practice Mode"), QStringLiteral("assets/image/practice_not_started.svg"), QStringLiteral("self_improvement"),
                           QStringLiteral("Practice not started yet"), QStringLiteral("Begin now to improve!"), start);
    } else {
        // The practice session's own totals when the server sends them apart: a custom module's
        // practice report counts its whole pool, its tests' answers too.
        const PracticeReport& r = data.practiceSession ? *data.practiceSession : data.practiceReport;
        col->addWidget(styledText(QStringLiteral("Practice Mode"), &AppTokens::titleMd, box, 800));
        col->addWidget(styledText(QStringLiteral("Last Practice Session : ") + data.lastPracticeTime, &AppTokens::caption, box, 0,
                                  &AppTokens::ink2));
        col->addWidget(bookmarkTileRow({bookmarkDetailTile(QStringLiteral("Attempted"), r.attemptedQuestion, QStringLiteral("task_alt"), box),
                                        bookmarkDetailTile(QStringLiteral("Unattempted"), r.skippedAnswersCount, QStringLiteral("radio_button_unchecked"), box)},
                                       box));
        col->addWidget(bookmarkTileRow({bookmarkDetailTile(QStringLiteral("Correct"), r.correctAnswersCount, QStringLiteral("check_circle"), box),
                                        bookmarkDetailTile(QStringLiteral("Incorrect"), r.incorrectAnswersCount, QStringLiteral("cancel"), box),
                                        bookmarkDetailTile(QStringLiteral("Bookmarked"), r.bookmarkCount, QStringLiteral("bookmark"), box)},
                                       box));
        // Copied because r refers into the analysis that refresh() holds only while it draws, and
        // the handler below runs long after that.
        const QString practiceId = r.userExamId;
        auto* resume = accentButton(QStringLiteral("Resume Practice"), QStringLiteral("play_arrow"), [this, practiceId] {
            // The practice left paused here goes on at its question with its answers; the pool
            // chooser (which starts a practice anew) is for one this device holds nothing of.
            if (const auto paused = bookmark_paused_test::practiceOf(paused_, practiceId))
                return startTask(QStringLiteral("bookmark launcher practice resume"), resumeSession(*paused));
            PracticeBottomSheet::Input in{practiceId, launch_.testId, launch_.type, launch_.duration, launch_.title, launch_.isAll, launch_.isCustom};
            startTask(QStringLiteral("bookmark practice sheet"), PracticeBottomSheet::show(this, in, kit_sheet_actions::practice(), true));
        }, box);
        bookmarkWideButton(resume);
        col->addWidget(resume);
    }
    column_->addWidget(box);
}

// Fills two members: paused_, every resumable session, which the resume practice button searches,
// and pausedTest_, the one matching this launch, which decides the test block. Drawing is left to
// the caller.
void BookmarkExamScreen::readPausedTest() {
    AppScope* scope = AppScope::of(this);
    AttemptEngineServices* services = scope ? scope->get<AttemptEngineServices>() : nullptr;
    // Without the attempt services both members stay as they are, so a page that never had them
    // offers no paused test.
    if (!services) return;
    try {
        paused_ = services->sessions().listResumable();
        pausedTest_ = bookmark_paused_test::of(paused_, launch_);
    } catch (const std::exception&) {
        // An unreadable store offers nothing to resume; the page stays as it was.
    }
}

// A test left paused is taken up, not started a second time: the block offers it in place of
// "Attempt Now".
void BookmarkExamScreen::addPausedTestBlock(const McqSessionState& paused) {
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(body_, &col, Space::s8);
    box->setObjectName(QStringLiteral("pausedTestBlock"));
    col->addWidget(styledText(QStringLiteral("Test Mode"), &AppTokens::titleMd, box, 800));
    // With 12 of 50 questions answered the line begins "12/50 answered".
    auto* line = styledText(QString::number(paused.answeredCount()) + QLatin1Char('/') + QString::number(paused.totalQuestions) +
                                QStringLiteral(" answered \u2014 paused"),
                            &AppTokens::body, box, 700);
    line->setObjectName(QStringLiteral("pausedTestLine"));
    line->setAlignment(Qt::AlignCenter);
    col->addWidget(line);
    QPointer<BookmarkExamScreen> self(this);
    auto* resume = accentButton(QStringLiteral("Resume Test"), QStringLiteral("play_arrow"), [self] {
        // The session is taken from pausedTest_ at the press, not from the reference given to this
        // method, which need not last that long. A press after the paused test has gone does
        // nothing.
        if (self && self->pausedTest_) startTask(QStringLiteral("bookmark launcher resume"), self->resumeSession(*self->pausedTest_));
    }, box);
    resume->setAccessibleName(QStringLiteral("Resume Test"));
    bookmarkWideButton(resume);
    col->addWidget(resume);
    column_->addWidget(box);
}

// The session comes in by value so that the coroutine owns it: a later show may replace paused_
// and pausedTest_ while this one is still waiting.
QCoro::Task<void> BookmarkExamScreen::resumeSession(McqSessionState session) {
    QPointer<BookmarkExamScreen> self(this);
    auto resumed = resumePausedTest(this, std::move(session), [self](const QString& message) {
        if (self) self->say(message);
    });
    // The resumed attempt's screen opened (no frame has passed): its analysis is read again on
    // the way back.
    if (co_await std::move(resumed) && self) self->reloadOnReturn_ = true;
}

// Here isAttempt being true means no attempt has been made yet. A paused test comes first,
// followed by the card of earlier attempts if there are any; without one, the page shows either
// that card or "Attempt Now". So a paused first attempt hides "Attempt Now".
void BookmarkExamScreen::addTestBlock(const McqExamData& data) {
    if (pausedTest_) {
        addPausedTestBlock(*pausedTest_);
        if (!data.isAttempt) addTestModeCard(data);
        return;
    }
    if (!data.isAttempt) return addTestModeCard(data);
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(body_, &col, Space::s8);
    box->setObjectName(QStringLiteral("testBlock"));
    auto* attempt = accentButton(QStringLiteral("Attempt Now"), QStringLiteral("timer"), [this] { attemptNow(); }, box);
    bookmarkNotStarted(col, box, QStringLiteral("Test Mode"), QStringLiteral("assets/image/test_not_started.svg"), QStringLiteral("timer"),
                       QStringLiteral("Test not started yet"),
                       QStringLiteral("Start now to track your progress!"), attempt);
    column_->addWidget(box);
}

void BookmarkExamScreen::addTestModeCard(const McqExamData& data) {
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(body_, &col, Space::s8);
    box->setObjectName(QStringLiteral("testModeCard"));
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("checklist"), 22, &AppTokens::accent, box));
    head->addWidget(styledText(QStringLiteral("Test mode"), &AppTokens::titleMd, box, 800), 1);
    col->addLayout(head);
    col->addWidget(styledText(QStringLiteral("Last attempt \u00B7 ") + data.lastTestModeTime, &AppTokens::caption, box, 0,
                              &AppTokens::ink2));
    // Leaves before the tabs and figures, which need at least one attempt: with an empty list the
    // clamp below would have an upper bound of -1, under its lower bound, which std::clamp does
    // not allow.
    if (data.attemptList.isEmpty()) {
        auto* none = styledText(QStringLiteral("No attempts recorded yet."), &AppTokens::body, box, 0, &AppTokens::ink2);
        none->setObjectName(QStringLiteral("noAttempts"));
        col->addWidget(none);
        column_->addWidget(box);
        return;
    }
    // Keeps the index inside a list that may have become shorter: index 4 with three attempts
    // becomes 2, the last one.
    selectedAttempt_ = std::clamp(selectedAttempt_, 0, int(data.attemptList.size()) - 1);
    // The tabs scroll sideways when there are more attempts than the card is wide.
    auto* strip = new QScrollArea(box);
    strip->setObjectName(QStringLiteral("attemptTabs"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The 34 is the height given to each tab below, with some room added. Change the two together
    // or the tabs are cut off.
    strip->setFixedHeight(34 + Space::s12);
    strip->viewport()->setAutoFillBackground(false);
    strip->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* tabRow = new QWidget(strip);
    tabRow->setAutoFillBackground(false);
    auto* tabs = new QHBoxLayout(tabRow);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(Space::s6);
    for (int i = 0; i < data.attemptList.size(); ++i) {
        const QString label = QStringLiteral("Attempt %1").arg(i + 1);
        // The index is captured by value, so each tab keeps its own: the tab named "Attempt 1"
        // selects index 0. The last argument is false for the selected tab alone, which sets its
        // look apart from the others.
        auto* tab = accentButton(label, {}, [this, i] { selectAttempt(i); }, tabRow, i != selectedAttempt_);
        CustomButton::Props p = tab->props();
        p.height = 34;
        p.width = 104;
        tab->setProps(p);
        tabs->addWidget(tab);
    }
    tabs->addStretch();
    strip->setWidget(tabRow);
    col->addWidget(strip);
    const mcq_exam_data::Attempt& a = data.attemptList[selectedAttempt_];
    auto* chip = styledText(a.userExamType, &AppTokens::caption, box, 700, &AppTokens::accent);
    chip->setObjectName(QStringLiteral("attemptPool"));
    col->addWidget(chip);
    auto* marks = bookmarkDetailTile(QStringLiteral("Marks"), 0, QStringLiteral("military_tech"), box);
    // The tile takes a whole number, so it is made with 0 and its first text, the figure, is
    // replaced: 30 marks of 40 read "30 / 40". The accuracy below is put in the same way, as the
    // text the analysis carries.
    if (auto* v = marks->findChildren<KitText*>().value(0)) v->setText(QStringLiteral("%1 / %2").arg(a.mymark).arg(a.totalMarks));
    auto* accuracy = bookmarkDetailTile(QStringLiteral("Accuracy"), 0, QStringLiteral("percent"), box);
    if (auto* v = accuracy->findChildren<KitText*>().value(0)) v->setText(a.accuracyPercentage);
    col->addWidget(bookmarkTileRow({marks, accuracy}, box));
    col->addWidget(bookmarkTileRow({bookmarkDetailTile(QStringLiteral("Attempted"), a.attemptedQuestion, QStringLiteral("task_alt"), box),
                                    bookmarkDetailTile(QStringLiteral("Skipped"), a.skippedAnswersCount, QStringLiteral("redo"), box),
                                    bookmarkDetailTile(QStringLiteral("Correct"), a.correctAnswersCount, QStringLiteral("check_circle"), box,
                                                       &AppTokens::success, true),
                                    bookmarkDetailTile(QStringLiteral("Incorrect"), a.incorrectAnswersCount, QStringLiteral("cancel"), box,
                                                       &AppTokens::danger, true)},
                                   box));
    auto* pills = new QHBoxLayout;
    pills->addWidget(accentButton(QStringLiteral("Analysis"), QStringLiteral("insights"), [this] { openAnalysis(); }, box, true));
    pills->addWidget(accentButton(QStringLiteral("Review"), QStringLiteral("fact_check"),
                                  [this] { startTask(QStringLiteral("bookmark review"), openReview()); }, box, true));
    col->addLayout(pills);
    auto* tests = AppScope::find<TestCategoryStore>(this);
    auto* again = accentButton(QStringLiteral("Re-attempt"), QStringLiteral("replay"),
                               [this] { startTask(QStringLiteral("bookmark reattempt"), reattempt()); }, box);
    again->setLoading(tests && tests->isLoadingCountLoading());
    // The button is the context object, so the connection ends when a redraw deletes it and the
    // handler cannot reach a dead button. The state is also set once above, because a signal sent
    // before this card was drawn is not repeated.
    if (tests) connect(tests, &TestCategoryStore::isLoadingCountLoadingChanged, again, [again](bool on) { again->setLoading(on); });
    col->addWidget(again);
    column_->addWidget(box);
}

void BookmarkExamScreen::selectAttempt(int index) {
    // The index picks more than the figures shown: attempt() reads it, so Analysis, Review and
    // Re-attempt all act on the selected tab.
    selectedAttempt_ = index;
    refresh();
}

// Returns a copy of the selected attempt, so a coroutine can go on using it after the store has
// loaded another analysis.
std::optional<mcq_exam_data::Attempt> BookmarkExamScreen::attempt() const {
    const BookmarkExamContent content = BookmarkExamContent::from(store_, launch_);
    // The handlers may run when the analysis is gone or belongs to another test, so the index is
    // checked again here instead of relying on the clamp made while drawing. They treat an empty
    // result as nothing to do.
    if (!content.analysis || selectedAttempt_ < 0 || selectedAttempt_ >= content.analysis->attemptList.size()) return std::nullopt;
    return content.analysis->attemptList[selectedAttempt_];
}

void BookmarkExamScreen::say(const QString& message) {
    // Shown in the danger colour whatever the message, and not waited for, so callers go straight
    // on.
    startTask(QStringLiteral("bookmark launcher toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, message));
}

// A new attempt is kept on this device for later; with every slot for paused attempts taken,
// none is made on the server either: the student is told and may make room first.
QCoro::Task<bool> BookmarkExamScreen::roomForAnotherAttempt() {
    QPointer<BookmarkExamScreen> self(this);
    AttemptEngineServices* services = AppScope::find<AttemptEngineServices>(this);
    // If the paused attempts cannot be counted, here for want of the services or below because
    // reading them throws, the start is allowed: the limit must not block a student on a store
    // that does not answer.
    if (!services) co_return true;
    qsizetype paused = 0;
    try {
        paused = services->sessions().listResumable().size();
    } catch (const std::exception&) {
        co_return true;
    }
    // Strictly below the limit, so one slot is left for the new attempt: at one under the limit it
    // may start, at the limit it may not.
    if (paused < McqSessionPersistence::kMaxResumable) co_return true;
    auto asked = ExitConfirmDialog::show(this, ExitConfirmDialog::pauseLimitTexts(int(paused), McqSessionPersistence::kMaxResumable));
    const QVariant manage = co_await std::move(asked);
    if (self && manage.toBool()) {
        auto sheet = attempt_engine::showPausedSessionsSheet(self);
        co_await std::move(sheet);
    }
    // False even when the sheet has just freed a slot. The start is not carried on by itself; the
    // student presses the button again and is counted anew.
    co_return false;
}

// Goes in a fixed order: room on the device, the questions, the exam record on the server, then
// the player. Each step can end it, and because the record is made late, a full device or an empty
// question list leaves none behind.
QCoro::Task<void> BookmarkExamScreen::startPractice() {
    QPointer<BookmarkExamScreen> self(this);
    QPointer<BookmarkNewStore> store = store_;
    if (!store || busy_) co_return;
    auto room = roomForAnotherAttempt();
    // Page and store are both checked after the wait, as either may be deleted while the dialog is
    // open, and the next line uses both.
    if (!co_await std::move(room) || !self || !store) co_return;
    auto fetch = store->ongetBookmarkMacqQuestionsListApiCall(QStringLiteral("All Questions"), launch_.idOrAllBookmarks(), launch_.isAll,
                                                              launch_.type == QLatin1String("MockBookmark"), launch_.isCustom);
    const QList<test_data::TestData> questions = co_await std::move(fetch);
    if (!self || !store) co_return;
    if (questions.isEmpty()) {
        // An empty list has two readings, told apart by the store's connection: online, the test
        // has no questions; offline, they could not be fetched.
        say(store->isConnected() ? QStringLiteral("This test has no questions to practise yet.")
                                 : QStringLiteral("You're offline. Connect to start the practice."));
        co_return;
    }
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    // Minutes are turned into seconds for addSecs(): 180 minutes end the practice 10800 seconds
    // after its start. The cast comes before the multiplication, so the product is worked out in
    // 64 bits.
    const QDateTime end = start.addSecs(qint64(bookmark_durations::practiceMinutes(launch_.duration)) * 60);
    auto create = store->onCreateCustomeExamApiCall(launch_.type, bookmark_launch::practiceBody(launch_, start, end));
    const std::optional<Json> reply = co_await std::move(create);
    if (!self) co_return;
    // A missing reply, one that is not an object, or an id that is not text all end as an empty
    // string, so the single check below covers each kind of failed creation.
    const QString userExamId = reply && reply->is_object() && (*reply)["_id"].is_string()
                                   ? QString::fromStdString((*reply)["_id"].get<std::string>()) : QString();
    if (userExamId.isEmpty()) {
        say(QStringLiteral("The practice could not be started. Try again in a moment."));
        co_return;
    }
    // The store is given the questions before the route opens. Without that store the practice
    // still opens, as the paper below carries the questions too.
    if (auto* tests = AppScope::find<TestCategoryStore>(this)) {
        tests->setQutestionList(questions);
        tests->setType(launch_.type);
    }
    TestExamPaperListModel paper;
    paper.examName = launch_.title;
    paper.test = questions;
    paper.day = QStringLiteral("0");
    // Set before leaving, so the show that follows the player's closing asks for the analysis
    // again.
    reloadOnReturn_ = true;
    // The keys are the route's own and must keep their exact spelling. userexamId names the record
    // just created, while id and mainId both carry the test's id.
    kit_host::openRoute(this, QStringLiteral("practicetestExams"),
                        QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper)}, {QStringLiteral("userexamId"), userExamId},
                                    {QStringLiteral("isPracticeExam"), true},            {QStringLiteral("id"), launch_.testId},
                                    {QStringLiteral("isAll"), launch_.isAll},            {QStringLiteral("isCustom"), launch_.isCustom},
                                    {QStringLiteral("isFromBookmarks"), true},           {QStringLiteral("mainId"), launch_.testId},
                                    {QStringLiteral("type"), launch_.type}});
}

void BookmarkExamScreen::attemptNow() {
    QPointer<BookmarkExamScreen> self(this);
    // The lambda captures nothing and takes the page pointer as a parameter on purpose: a
    // coroutine keeps its parameters in its own frame, but captures live in the lambda object,
    // which is gone once this statement ends.
    startTask(QStringLiteral("bookmark attempt now"), [](QPointer<BookmarkExamScreen> self) -> QCoro::Task<void> {
        auto room = self->roomForAnotherAttempt();
        if (co_await std::move(room) && self) self->openInstructions(BookmarkTimedStart::firstAttempt(self->launch_));
    }(self));
}

// The instructions name the marks of the test's attempts, which its analysis carries.
void BookmarkExamScreen::openInstructions(BookmarkTimedStart start) {
    // Taken as a whole copy because the content object is a temporary that ends with this
    // statement. Without a matching analysis, start keeps the marks it came with and the
    // instructions open all the same.
    if (const std::optional<McqExamData> data = BookmarkExamContent::from(store_, launch_).analysis) {
        start.marksAwarded = data->marksAwarded;
        start.marksDeducted = data->marksDeducted;
    }
    kit_host::openPage(this, new BookmarkInstructionScreen(std::move(start)), QStringLiteral("bookmarkInstructionScreen"));
}

void BookmarkExamScreen::openAnalysis() {
    const auto a = attempt();
    // With no attempt selected nothing is counted as used and no page opens.
    if (!a) return;
    startTask(QStringLiteral("feature used"), AnalyticsService::trackFeatureUsed(QStringLiteral("bookmark_analysis")));
    kit_host::openPage(this, new BookAnalysisScreen(a->userExamId, launch_.type, launch_.title), QStringLiteral("bookAnalysisScreen"));
}

QCoro::Task<void> BookmarkExamScreen::openReview() {
    QPointer<BookmarkExamScreen> self(this);
    const auto a = attempt();
    if (!a) co_return;
    startTask(QStringLiteral("feature used"), AnalyticsService::trackFeatureUsed(QStringLiteral("bookmark_review")));
    QPointer<ReportsCategoryStore> reports = AppScope::find<ReportsCategoryStore>(this);
    // Covers the page while the solutions load. Held by QPointer, since it may be closed or
    // deleted before the load ends.
    QPointer<QWidget> box = timed_exam::openLoadingBox(this);
    if (reports) {
        auto load = reports->onSolutionReportApiCall(a->userExamId, launch_.type);
        co_await std::move(load);
    }
    // Closed before the page is checked, so the box does not stay on screen when the page has gone
    // during the load.
    if (box) kit_host::close(box);
    if (!self) co_return;
    // Without the reports store the list is empty and the review route still opens, with no rows.
    const auto rows = reports ? reports->solutionReportCategory() : QList<ReportsCategoryStore::SolutionRow>();
    // Headed by this test's own title; a custom module's review says it is a custom test.
    QVariantMap args{{QStringLiteral("solutionReport"), QVariant::fromValue(rows)},
                     {QStringLiteral("filterVal"), QStringLiteral("View all")},
                     {QStringLiteral("userExamId"), a->userExamId},
                     {QStringLiteral("examTitle"), launch_.title}};
    if (launch_.type == QLatin1String("Custom")) args.insert(QStringLiteral("examType"), QStringLiteral("custom"));
    kit_host::openRoute(this, QStringLiteral("solutionreport"), args);
}

QCoro::Task<void> BookmarkExamScreen::reattempt() {
    QPointer<BookmarkExamScreen> self(this);
    const auto a = attempt();
    QPointer<TestCategoryStore> tests = AppScope::find<TestCategoryStore>(this);
    // A count already under way stops a second press here, so two quick presses do not open two
    // panels.
    if (!a || !tests || tests->isLoadingCountLoading()) co_return;
    startTask(QStringLiteral("feature used"), AnalyticsService::trackFeatureUsed(QStringLiteral("bookmark_reattempt")));
    tests->setUserExamId(a->userExamId);
    auto counts = tests->mcqExamCounts(a->userExamId, launch_.type);
    co_await std::move(counts);
    if (!self || !tests) co_return;
    // The panel calls back after this coroutine has finished and its copy of the attempt is gone,
    // so the id is captured on its own.
    const QString attemptId = a->userExamId;
    // The callback must be able to close the panel, yet it is handed to the constructor before the
    // panel exists. The shared holder is empty at first, is filled right after construction, and
    // turns null if the panel is deleted.
    auto holder = std::make_shared<QPointer<ReattemptPanel>>();
    auto* panel = new ReattemptPanel(tests->mcqExamCount(), [self, holder, attemptId](bookmark_launch::Pool pool) {
        // The panel is closed first, so the instructions do not open beneath it. Closing does not
        // depend on the page; opening does, hence the check between the two.
        if (*holder) kit_host::close(*holder);
        if (!self) return;
        self->openInstructions(BookmarkTimedStart::reattempt(self->launch_, bookmark_launch::poolLabel(pool), attemptId));
    });
    *holder = panel;
    kit_host::openDialog(this, panel, true);
}
