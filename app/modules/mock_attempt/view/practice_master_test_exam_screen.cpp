/*
 * Runs the practice form of a mock attempt as one of two pages, chosen once when the screen is
 * first shown. With questions, a shared player is fed a new bundle at every store change; without,
 * a classic page offers the palette, a summary and the way out. The store holds the attempt's
 * state and speaks through signals, which the screen turns into dialogs, toasts and navigation.
 * Its signals are connected and the page is built before the store starts. Work that waits on a
 * dialog or a load runs in coroutines that check the screen still exists before going on.
 */
#include "app/modules/mock_attempt/view/practice_master_test_exam_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_attempt/store/practice_mock_backend.h"
#include "app/modules/mock_attempt/view/mock_edge_drawer.h"
#include "app/modules/mock_attempt/view/mock_palette_views.h"
#include "app/modules/mock_attempt/view/practice_resume_dialog.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/community/daily_streak_service.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_bottom_raise_query_window.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

PracticeMasterTestExamScreen::PracticeMasterTestExamScreen(MockLaunch launch, QWidget* parent) : QWidget(parent), launch_(std::move(launch)) {
    setObjectName(QStringLiteral("PracticeMasterTestExamScreen"));
    setAccessibleName(QStringLiteral("Mock practice"));
    // Only the empty column is made here. The stores are looked up from the widget's place in the
    // app, so the rest waits for the first show.
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

PracticeMasterTestExamScreen::~PracticeMasterTestExamScreen() {
    // The store is a child object, deleted only after this body has run, so it can still be closed
    // here. It is null when the screen was never shown.
    if (store_) store_->close();
}

void PracticeMasterTestExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back to this page shows it again; a second pass would create another store and
    // another page.
    if (started_) return;
    started_ = true;
    AppScope* scope = AppScope::of(this);
    TestCategoryStore* tests = scope ? scope->get<TestCategoryStore>() : nullptr;
    AttemptEngineServices* attempts = scope ? scope->get<AttemptEngineServices>() : nullptr;
    QPointer<AppScope> where(scope);
    // The service is looked up at each call through a guarded pointer, since the backend keeps
    // this callback and may use it long after this method has returned.
    auto markActivity = [where] {
        if (auto* streak = where ? where->get<DailyStreakService>() : nullptr) streak->markActivity();
    };
    ReportsCategoryStore* reports = scope ? scope->get<ReportsCategoryStore>() : nullptr;
    store_ = new PracticeMockStore(launch_, practice_mock_backend::production(tests, attempts, markActivity, reports, this), this);
    // The signals are connected before start() below, so nothing the store emits while starting is
    // lost.
    connect(store_, &PracticeMockStore::resumeOffered, this,
            [this](const PracticeSession& s) { startTask(QStringLiteral("PracticeMock.resume"), offerResume(s)); });
    connect(store_, &PracticeMockStore::snackBar, this,
            [this](const QString& text, int ms) { startTask(QStringLiteral("PracticeMock.snack"), BottomToast::showSnackBar(this, text, AppTokens::ink(this), ms)); });
    connect(store_, &PracticeMockStore::leaveRequested, this, &PracticeMasterTestExamScreen::leave);
    connect(store_, &PracticeMockStore::toast, this,
            [this](const QString& text) { startTask(QStringLiteral("PracticeMock.toast"), BottomToast::showBottomToastOverlay(AppTokens::accent(this), this, text)); });
    // The choice isn't revisited: one of player_ and classic_ stays null for the life of the
    // screen, and other methods test that to tell the pages apart.
    if (store_->hasQuestions()) buildPlayer();
    else buildClassic();
    store_->start();
    // The player was built from the state before the start. This hands it the state after, whether
    // or not the start emitted a change.
    if (player_) shared_attempt::showBundle(player_, playerBundle());
}

void PracticeMasterTestExamScreen::buildPlayer() {
    player_ = shared_attempt::createAttemptScreen(playerBundle(), this);
    column_->addWidget(player_, 1);
    // The player draws from the bundle alone: every change hands it a new one.
    connect(store_, &PracticeMockStore::changed, this, [this] {
        if (player_ && store_) shared_attempt::showBundle(player_, playerBundle());
    });
}

AttemptBundle PracticeMasterTestExamScreen::playerBundle() {
    AttemptBundle bundle = store_->bundle([this] { leave(); });
    QPointer<PracticeMasterTestExamScreen> self(this);
    // The store knows nothing of this window, so the screen adds the callback to each bundle. The
    // player keeps it, hence the guarded pointer.
    bundle.callbacks.onRaiseQuery = [self](int index) {
        if (self) self->openQuery(index);
    };
    return bundle;
}

// "Raise Query" about a question: the mock's chooser, its report going to the mock queries.
void PracticeMasterTestExamScreen::openQuery(int index) {
    // The index comes from the player, so it is checked against the store's current list before
    // use.
    if (!store_ || index < 0 || index >= store_->questions().size()) return;
    const test_data::TestData& q = store_->questions().at(index);
    QStringList titles;
    // An option without a title still adds an empty entry, so the options after it keep their
    // positions. A question without options gives an empty list.
    for (const auto& o : q.options.value_or(QList<test_data::Options>{})) titles << o.answerTitle.value_or(QString());
    startTask(QStringLiteral("PracticeMock.raiseQuery"),
              CustomBottomRaiseQueryWindow::show(this, q.sId.value_or(QString()), q.questionText.value_or(QString()),
                                                 query_controls::letteredOptions(titles), kit_sheet_actions::mockQueries()));
}

void PracticeMasterTestExamScreen::leave() {
    // The store's leave request, the callback given to the bundle and Escape on the classic page
    // all arrive here. Without a navigator nothing happens.
    if (Navigator* nav = Navigator::of(this)) nav->maybePop();
}

// The session is taken by value because the signal's reference is gone once this coroutine
// suspends at the dialog; the copy is needed again afterwards.
QCoro::Task<void> PracticeMasterTestExamScreen::offerResume(PracticeSession session) {
    QPointer<PracticeMasterTestExamScreen> self(this);
    auto asked = PracticeResumeDialog::show(this, session);
    const std::optional<PracticeResumeChoice> choice = co_await std::move(asked);
    // The screen may have been closed while the question stood open. An answer that is empty is
    // still passed on, leaving the store to decide what it means.
    if (!self || !self->store_) co_return;
    auto applying = self->store_->applyResumeChoice(choice, session);
    co_await std::move(applying);
}

// ---- the classic page -----------------------------------------------------------------------------

void PracticeMasterTestExamScreen::buildClassic() {
    classic_ = new QWidget(this);
    auto* page = new QVBoxLayout(classic_);
    page->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    page->setSpacing(Space::s12);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), [](const QObject* c) { return AppTokens::ink(c); }, QStringLiteral("Back"), classic_);
    back->setAccessibleName(QStringLiteral("Back"));
    // Unlike Escape, which pops this page, the arrow opens the mock categories by route.
    connect(back, &IconButton::clicked, this, [this] { kit_host::openRoute(this, QStringLiteral("alltestcategory")); });
    bar->addWidget(back);
    bar->addWidget(new KitText(launch_.examName(), [](const QObject* c) { return AppTokens::appBarTitle(c); }, classic_), 1);
    auto* palette = new IconButton(QStringLiteral("apps"), [](const QObject* c) { return AppTokens::ink(c); }, QStringLiteral("Question palette"), classic_);
    palette->setAccessibleName(QStringLiteral("Question palette"));
    connect(palette, &IconButton::clicked, this, [this] {
        // There are no questions to list, so the palette gets a single empty section and a tap
        // handler that does nothing.
        startTask(QStringLiteral("PracticeMock.palette"), McqQuestionPallet::show(this, 0, [](int) {}, {PalletSection{}}));
    });
    bar->addWidget(palette);
    paletteIcon_ = palette;
    // Sets the icon's visibility now; otherwise it would be settled only at the next resize.
    placePaletteIcon();
    // The controls of the current question are drawn, but this page has no question to act on.
    auto* bookmark = new IconButton(QStringLiteral("bookmark_border"), [](const QObject* c) { return AppTokens::muted(c); }, QStringLiteral("Bookmark"), classic_);
    bookmark->setAccessibleName(QStringLiteral("Bookmark"));
    bookmark->setEnabled(false);
    bar->addWidget(bookmark);
    auto* saveExit = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Save & Exit"), {},
                                                [this] { startTask(QStringLiteral("PracticeMock.saveExit"), saveAndExit()); }, 36, classic_);
    saveExit->setAccessibleName(QStringLiteral("Save & Exit"));
    bar->addWidget(saveExit);
    page->addLayout(bar);
    // The strip gets no entries and keeps its place in the page at a height of 36.
    auto* strip = new MiniPaletteStrip({}, [](int) {}, 36, classic_);
    strip->setAccessibleName(QStringLiteral("Question palette strip"));
    page->addWidget(strip);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    // The index counts from zero, so index 0 reads "1."; the same text stands in when there is no
    // store.
    row->addWidget(new KitText(QStringLiteral("%1.").arg(store_ ? store_->currentIndex() + 1 : 1), [](const QObject* c) { return AppTokens::titleMd(c); }, classic_));
    row->addStretch(1);
    for (const QString& label : {QStringLiteral("Ask Rerazu.RA"), QStringLiteral("Raise Query")}) {
        auto* b = new sheet_parts::CtaButton(label == QLatin1String("Raise Query") ? sheet_parts::CtaButton::Kind::outline : sheet_parts::CtaButton::Kind::accent,
                                             label, QString(), [] {}, 36, classic_);
        // The buttons are shown inactive and their click action is empty, since both need a
        // current question.
        b->setActive(false);
        b->setAccessibleName(label);
        row->addWidget(b);
    }
    page->addLayout(row);
    auto* none = new KitText(QStringLiteral("No filtered data available"), [](const QObject* c) { return AppTokens::body(c); }, classic_);
    none->setAlignment(Qt::AlignCenter);
    page->addStretch(1);
    page->addWidget(none);
    page->addStretch(1);
    auto* moves = new QHBoxLayout;
    moves->addStretch(1);
    moves->addWidget(new PrevNextPill({QStringLiteral("Previous"), QStringLiteral("arrow_back"), true, false, false, [](const QObject* c) { return AppTokens::accent(c); }, {}}, classic_));
    // Next is drawn as usual but, with no question, goes nowhere; only Previous is greyed.
    moves->addWidget(new PrevNextPill({QStringLiteral("Next"), QStringLiteral("arrow_forward"), false, true, false, [](const QObject* c) { return AppTokens::accent(c); }, {}}, classic_));
    moves->addStretch(1);
    page->addLayout(moves);
    column_->addWidget(classic_, 1);
    // The drag from the left edge opens the mock's palette, as on the timed screen.
    drawer_ = new MockEdgeDrawer([this](MockEdgeDrawer* drawer) -> QWidget* {
        // With no handler given, the palette opens a chosen question by replacing this page with a
        // mock route.
        auto* pallet = new QuestionMasterPallet(launch_, {});
        connect(pallet, &QuestionMasterPallet::closeRequested, drawer, &MockEdgeDrawer::dismiss);
        return pallet;
    }, this);
}

QCoro::Task<void> PracticeMasterTestExamScreen::saveAndExit() {
    QPointer<PracticeMasterTestExamScreen> self(this);
    AppScope* scope = AppScope::of(this);
    TestCategoryStore* tests = scope ? scope->get<TestCategoryStore>() : nullptr;
    // Awaiting the counts first lets the dialog open with them filled in. Without the store the
    // dialog still opens, with its labels alone.
    if (tests) {
        auto loading = tests->onGetMockReportPracticeCountApiCall(launch_.userExamId);
        co_await std::move(loading);
    }
    if (!self) co_return;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(Space::s12);
    column->addWidget(new KitText(QStringLiteral("Practice Test Summary"), [](const QObject* c) { return AppTokens::titleMd(c); }, content));
    using Count = std::optional<qint64> ReportPracticeCountModel::*;
    // Each row names the model field it shows through a pointer to member, so one loop builds the
    // rows and one function fills them.
    const struct {
        QString icon;
        ColorRole color;
        QString label;
        Count field;
    } rows[] = {{QStringLiteral("check"), [](const QObject* c) { return AppTokens::success(c); }, QStringLiteral("Correct - "), &ReportPracticeCountModel::correctAnswers},
                {QStringLiteral("close"), [](const QObject* c) { return AppTokens::danger(c); }, QStringLiteral("Incorrect - "), &ReportPracticeCountModel::incorrectAnswers},
                {QStringLiteral("priority_high"), [](const QObject* c) { return AppTokens::warningYellow(c); }, QStringLiteral("Unanswered - "), &ReportPracticeCountModel::notVisited}};
    QList<QPair<KitText*, QPair<QString, Count>>> lines;
    for (const auto& r : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(Space::s8);
        line->addWidget(new sheet_parts::IconBadge(r.icon, [](const QObject*) { return QColor(Qt::white); }, r.color, 24, 14, 12, content));
        auto* text = new KitText(r.label, [](const QObject* c) { return AppTokens::body(c); }, content);
        line->addWidget(text, 1);
        column->addLayout(line);
        // The label is kept beside its text widget because each fill writes the whole line anew;
        // adding to the old text would repeat the number.
        lines << qMakePair(text, qMakePair(r.label, r.field));
    }
    // The counts follow the store: a later load (or none, offline) shows as it arrives.
    QPointer<TestCategoryStore> store(tests);
    const auto fill = [store, lines] {
        const auto counts = store ? store->getMockReportPracticeCountData() : std::nullopt;
        for (const auto& [text, labelAndField] : lines) {
            // A missing count leaves just "Correct - ", while a recorded zero reads "Correct - 0":
            // the test is whether a value exists, not whether it is above zero.
            const std::optional<qint64> v = counts ? (*counts).*(labelAndField.second) : std::nullopt;
            text->setText(labelAndField.first + (v ? QString::number(*v) : QString()));
        }
    };
    fill();
    // Tied to the dialog's content, the connection ends when that widget is destroyed, so a later
    // store change can't reach text widgets that are gone. The field check skips the store's other
    // changes.
    if (tests)
        connect(tests, &TestCategoryStore::changed, content, [fill](TestCategoryStore::Field f) {
            if (f == TestCategoryStore::Field::getMockReportPracticeCountData) fill();
        });
    // Closing with true is what marks a deliberate exit; the code after the await looks for that
    // value.
    auto* done = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Save & Exit"), {},
                                            [content] { kit_host::close(content, true); }, 44, content);
    done->setAccessibleName(QStringLiteral("Save & Exit"));
    column->addWidget(done);
    auto shown = kit_host::showDialog(this, content, true);
    const QVariant answer = co_await std::move(shown);
    // A dialog closed without that true answer leaves the student on this page.
    if (self && answer.toBool()) kit_host::openRoute(self, QStringLiteral("alltestcategory"));
}

void PracticeMasterTestExamScreen::placePaletteIcon() {
    // The icon exists only on the classic page, yet resizes reach the player page as well.
    if (!paletteIcon_) return;
    const QSize size = window() ? window()->size() : this->size();
    // Both limits must be exceeded for the icon to go: 1200 by 800 hides it, while 1200 by 600 or
    // a width of exactly 1160 keeps it. The window is measured, not this page, which may be
    // smaller.
    paletteIcon_->setVisible(!(size.width() > 1160 && size.height() > 670));
}

// The window may cross the large size while the page shows.
void PracticeMasterTestExamScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePaletteIcon();
}

void PracticeMasterTestExamScreen::keyPressEvent(QKeyEvent* event) {
    // A back request on the classic page closes it; the player handles its own keys.
    if (event->key() == Qt::Key_Escape && classic_) {
        leave();
        // The key is used up here; passing it on could let a parent widget act on the same press.
        return;
    }
    QWidget::keyPressEvent(event);
}
