#include "app/modules/mock_attempt/view/test_master_exam_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/mock_attempt/store/linear_mock_backend.h"
#include "app/modules/mock_attempt/store/mock_dialog_content.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"
#include "app/modules/mock_attempt/view/linear_mock_dialogs.h"
#include "app/modules/mock_attempt/view/linear_mock_views.h"
#include "app/modules/mock_attempt/view/mock_edge_drawer.h"
#include "app/modules/mock_attempt/view/mock_exit_dialog.h"
#include "app/modules/mock_attempt/view/mock_palette_views.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/device/device_performance.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/ask_faculty_form.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/attempt/exam_key_map.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/asset_image_button.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "app/widgets/status_strip.h"
#include "app/shell/duzeri_ask_button.h"

Q_LOGGING_CATEGORY(lcLinearMockView, "pelskora.mock_attempt.linear_view")

namespace {

// The box a stem picture keeps while it loads or when it fails; once it arrives it covers the
// pane's width at its own shape.
constexpr double kStemImageHeight = 220;

// Stem pictures are asked for at twice the device tier's image width, so a low-tier device
// does not keep a full-size scan in memory for a phone-wide stem.
// The round Previous and Next buttons: whole pixels nearest a 53.5 disc 16.5 apart, keeping
// their centres the same 70 apart.
constexpr int kMoveButtonDiameter = 54;
constexpr int kMoveButtonGap = 16;

int stemImageDecodeWidthForTier() { return 2 * DevicePerformance::imageMemCacheWidth(); }

TestCategoryStore* testStore(QWidget* w) {
    AppScope* scope = AppScope::of(w);
    return scope ? scope->get<TestCategoryStore>() : nullptr;
}

PalletStatus palletOf(mock_answer_rules::SheetCell cell) {
    using mock_answer_rules::SheetCell;
    switch (cell) {
    case SheetCell::answered: return PalletStatus::answered;
    case SheetCell::answeredFlagged: return PalletStatus::answeredFlagged;
    case SheetCell::skipped: return PalletStatus::skipped;
    case SheetCell::markedForReview: return PalletStatus::markedForReview;
    case SheetCell::guess: return PalletStatus::guess;
    case SheetCell::unseen: break;
    }
    return PalletStatus::unseen;
}

// The report page's own result is of no interest to the screen it replaced.
QCoro::Task<void> ignoreOpened(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

}  // namespace

TestMasterExamScreen::TestMasterExamScreen(MockLaunch launch, QWidget* parent) : QWidget(parent), launch_(std::move(launch)) {
    setObjectName(QStringLiteral("TestMasterExamScreen"));
    setAccessibleName(QStringLiteral("Mock exam"));
    setFocusPolicy(Qt::StrongFocus);
    // The tutor answers only on time, navigation and error reports while the mock runs (its
    // context is restricted).
    duzeri_ask_button::attach(this, 110, 16);
}

TestMasterExamScreen::~TestMasterExamScreen() {
    if (handoff_) handoff_->pop(this);
    if (store_) store_->close();
}

std::optional<HandoffState> TestMasterExamScreen::buildHandoffState() const {
    if (launch_.userExamId.isEmpty()) return std::nullopt;
    const int index = store_ ? store_->currentIndex() : 0;
    const int total = int(launch_.questions().size());
    const QString name = launch_.examName();
    HandoffState s;
    s.type = HandoffType::mockExam;
    s.sessionId = launch_.userExamId;
    s.data = Json{{"session_id", launch_.userExamId.toStdString()}, {"exam_id", launch_.id.toStdString()}, {"question_index", index},
                  {"total_questions", total}, {"title", name.toStdString()}};
    s.previewText = QStringLiteral("%1 \u00B7 Q%2/%3").arg(name.isEmpty() ? QStringLiteral("Mock") : name).arg(index + 1).arg(total);
    return s;
}

DuzeriScreenContext TestMasterExamScreen::assistantContext() const {
    const int index = store_ ? store_->currentIndex() : 0;
    const int count = store_ ? store_->questionCount() : 0;
    DuzeriScreenContext c;
    c.screen = QStringLiteral("mock_exam_active");
    c.extras = Json{{"current_question_number", index + 1}, {"total_questions", count}};
    const test_data::TestData* q = store_ ? store_->current() : nullptr;
    if (q && q->topicName && !q->topicName->isEmpty()) c.extras["topic"] = q->topicName->toStdString();
    // A running mock: the tutor may not help with the question.
    c.restricted = true;
    c.summary = QStringLiteral("Mock in progress \u00B7 Q %1 of %2").arg(index + 1).arg(count);
    return c;
}

bool TestMasterExamScreen::isWideSize(const QSize& size) { return size.width() > 1160 && size.height() > 670; }

void TestMasterExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    AppScope* scope = AppScope::of(this);
    AttemptEngineServices* attempts = scope ? scope->get<AttemptEngineServices>() : nullptr;
    store_ = new LinearMockStore(launch_, linear_mock_backend::production(testStore(this), attempts), this);
    build();
    connect(store_, &LinearMockStore::changed, this, &TestMasterExamScreen::refresh);
    connect(store_, &LinearMockStore::remainingChanged, this, &TestMasterExamScreen::refreshTimer);
    connect(store_, &LinearMockStore::remainingChanged, this, [this](qint64 seconds) {
        if (!timeLeft_) {
            timeLeft_ = std::make_shared<RemainingTimeNotifier>(seconds);
            if (auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(side_)) drawer->setRemainingTime(timeLeft_);
        }
        timeLeft_->setSeconds(seconds);
    });
    connect(store_, &LinearMockStore::reviewRequested, this, [this] { startTask(QStringLiteral("TestMasterExam.review"), openReview()); });
    connect(store_, &LinearMockStore::timeUpReached, this, [this] {
        startTask(QStringLiteral("TestMasterExam.toast"), BottomToast::showBottomToastOverlay(AppTokens::accent(this), this, QStringLiteral("Your Exam Time is Up!")));
        startTask(QStringLiteral("TestMasterExam.timeUp"), openTimeUp());
    });
    // The side panel and the strip follow what the server recorded after each save.
    connect(store_, &LinearMockStore::savesSettled, this, [this] {
        if (auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(side_)) drawer->grid()->reload();
    });
    if (auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(side_))
        connect(drawer->grid(), &MockPaletteGrid::marksChanged, this, [this] {
            refreshStrip();
            refreshTimer();
        });
    // A held answer that reaches the server later (or one more that waits) changes the pill.
    connect(&OfflineQueue::instance(), &OfflineQueue::pendingCountChanged, store_, &LinearMockStore::recountHeld);
    connect(store_, &LinearMockStore::pauseLimitReached, this,
            [this](int current, int maximum) { startTask(QStringLiteral("TestMasterExam.limit"), showPauseLimit(current, maximum)); });
    store_->start();
    store_->recountHeld();
    if (auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(side_)) drawer->grid()->reload();
    refresh();
    refreshTimer();
    // The exam keys act as soon as the screen opens, before any control was clicked.
    setFocus(Qt::OtherFocusReason);
}

// ---- layout -------------------------------------------------------------------------------------

void TestMasterExamScreen::build() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // Top bar.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    bar->setSpacing(Space::s8);
    // The bar's two pictures are the exam's own: the drawn back arrow (white on the dark skin)
    // and the palette picture, 25 wide.
    AssetImageButton::Look arrow{QStringLiteral("assets/image/arrow_back.svg"), 40, 22, QColor(),
                                 [](const QObject* c) { return AppTokens::isDark(c) ? QColor(Qt::white) : QColor(); }};
    auto* back = new AssetImageButton(std::move(arrow), [this] { startTask(QStringLiteral("TestMasterExam.leave"), leave()); }, this);
    back->setObjectName(QStringLiteral("linearMockBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setToolTip(QStringLiteral("Back"));
    bar->addWidget(back);
    auto* paletteIcon = new AssetImageButton({QStringLiteral("assets/image/questionplatte.png"), 40, 25, QColor(), {}},
                                             [this] { openPaletteSheet(); }, this);
    paletteIcon->setObjectName(QStringLiteral("linearMockPaletteIcon"));
    paletteIcon->setAccessibleName(QStringLiteral("Question palette"));
    paletteIcon->setToolTip(QStringLiteral("Question palette"));
    paletteIcon_ = paletteIcon;
    // 22 between the back arrow and the palette icon: the bar's gap of 8 (a layout puts it on
    // one side of a spacer only) and this 14.
    bar->addSpacing(Space::s12 + Space::s2);
    bar->addWidget(paletteIcon);
    bar->addStretch(1);
    busy_ = new KitSpinner(16, 2, [](const QObject* c) { return AppTokens::accent(c); }, this);
    busy_->setAccessibleName(QStringLiteral("Saving"));
    bar->addWidget(busy_);
    bar->addSpacing(Space::s6);
    if (AppScope* scope = AppScope::of(this); scope && scope->get<ExamFontScale>()) {
        ExamFontScale* scale = scope->get<ExamFontScale>();
        bar->addWidget(new FontScaleControlButton(scale, this));
        // The question is laid out again at the new size.
        connect(scale, &ExamFontScale::scaleChanged, this, [this] {
            shownIndex_ = -1;
            refresh();
        });
    }
    auto* shortcuts = new ExamShortcutsHelpButton(this);
    shortcuts->setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    bar->addWidget(shortcuts);
    bar->addStretch(1);
    submit_ = new MockSubmitCta([this] { startTask(QStringLiteral("TestMasterExam.review"), openReview()); }, this);
    bar->addWidget(submit_);
    page->addLayout(bar);

    body_ = new QHBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    side_ = new QuestionMasterPalletDrawer(launch_, [this](int position) {
        if (store_) store_->jumpTo(position);
    }, this);
    body_->addWidget(side_, 22);

    auto* main = new QWidget(this);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(Space::s12, 0, Space::s12, Space::s12);
    column->setSpacing(Space::s8);
    band_ = new LinearMockTimerBand(main);
    column->addWidget(band_);
    strip_ = new MiniPaletteStrip({}, [this](int i) {
        if (store_) store_->jumpTo(i);
    }, 36, main);
    column->addWidget(strip_);

    auto* header = new QHBoxLayout;
    number_ = new KitText(QString(), &AppTokens::titleMd, main);
    header->addWidget(number_);
    header->addStretch(1);
    header->addWidget(new AttemptHelpButtons([this] { openQuery(false); }, [this] { openQuery(true); }, AttemptHelpButtons::Sizes{18, 6}, main));
    header->addSpacing(Space::s8);
    counter_ = new KitText(QString(), [](const QObject* c) { return AppTokens::base(c, 600, 14, AppTokens::ink2(c)); }, main);
    header->addWidget(counter_);
    column->addLayout(header);

    const PageScroll pane = PageScroll::make(main, QMargins(0, 0, Space::s8, 0), Space::s12);
    scroll_ = pane.area;
    questionPane_ = pane.body;
    questionColumn_ = pane.column;
    column->addWidget(scroll_, 1);

    // One widget for the controls under the question: the tour points at them together.
    controls_ = new QWidget(main);
    auto* controls = new QVBoxLayout(controls_);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(Space::s8);
    markRow_ = new QHBoxLayout;
    markRow_->setSpacing(Space::s12);
    controls->addLayout(markRow_);
    moveRow_ = new QHBoxLayout;
    moveRow_->setSpacing(kMoveButtonGap);
    controls->addLayout(moveRow_);
    // On a 4K window they keep one column in the middle of the question's pane.
    ColumnSides::keep(controls_, 0);
    column->addWidget(controls_);
    body_->addWidget(main, 78);
    page->addLayout(body_, 1);

    // The drawer's palette moves this screen (one running screen per attempt) and closes.
    edgeDrawer_ = new MockEdgeDrawer([this](MockEdgeDrawer* drawer) -> QWidget* {
        QPointer<MockEdgeDrawer> d(drawer);
        auto* pallet = new QuestionMasterPallet(launch_, [this, d](int position) {
            if (store_) store_->jumpTo(position);
            if (d) d->dismiss();
        });
        connect(pallet, &QuestionMasterPallet::closeRequested, drawer, &MockEdgeDrawer::dismiss);
        return pallet;
    }, this);
    applyLayout();
}

void TestMasterExamScreen::applyLayout() {
    if (!side_) return;
    wide_ = isWideSize(window() ? window()->size() : size());
    side_->setVisible(wide_);
    strip_->setVisible(!wide_);
    paletteIcon_->setVisible(!wide_);
}

void TestMasterExamScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyLayout();
}

// ---- refresh ------------------------------------------------------------------------------------

QString TestMasterExamScreen::counterText() const { return counter_ ? counter_->text() : QString(); }

QString TestMasterExamScreen::questionText() const {
    QStringList parts;
    for (auto* content : questionPane_->findChildren<SmartContent*>()) parts << content->plainText();
    for (auto* text : questionPane_->findChildren<KitText*>()) parts << text->text();
    return parts.join(QLatin1Char('\n'));
}

// What the device holds for a question counts first (it is current the moment the student
// chooses, whatever the server answers); the server's palette counts the questions the device
// knows nothing of.
int TestMasterExamScreen::answeredCount() const {
    auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(side_);
    const QList<mock_answer_rules::QuestionMark> none;
    const auto& marks = drawer ? drawer->grid()->marks() : none;
    const int count = store_ ? store_->questionCount() : int(marks.size());
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (const std::optional<QString> held = store_ ? store_->heldAnswerAt(i) : std::nullopt) n += held->isEmpty() ? 0 : 1;
        else if (i < marks.size()) n += (marks[i].answered || marks[i].guessed) ? 1 : 0;
    }
    return n;
}

void TestMasterExamScreen::refresh() {
    if (!store_) return;
    busy_->setVisible(store_->isBusy());
    number_->setText(QStringLiteral("%1.").arg(store_->currentIndex() + 1));
    counter_->setText(mock_dialog_content::counterText(store_->currentIndex(), store_->questionCount()));
    if (shownIndex_ != store_->currentIndex()) rebuildQuestion();
    for (int i = 0; i < options_.size(); ++i) options_[i]->setSelected(store_->selectedOption() == i);
    rebuildControls();
    showDeviceOnPalette();
    refreshStrip();
    refreshTimer();
    if (auto* board = AppScope::find<DuzeriContextBoard>(this)) board->publish(this, assistantContext());
}

void TestMasterExamScreen::refreshTimer() {
    if (!store_) return;
    submit_->setTimeUp(store_->isTimeUp() || (store_->fullSeconds() && store_->remainingSeconds() < 1));
    LinearMockTimerBand::Values v;
    const QString name = launch_.examName();
    v.title = (name.isEmpty() ? QStringLiteral("Mock exam") : name).toUpper();
    v.remaining = store_->remainingSeconds();
    const qint64 total = mock_time_rules::lenientSeconds(launch_.paper ? launch_.paper->timeDuration.value_or(QString()) : QString());
    v.total = total < 1 ? v.remaining : total;
    v.answered = answeredCount();
    v.questions = store_->questionCount();
    v.saved = store_->isBusy() || store_->hasSaved();
    v.held = store_->heldWrites() > 0;
    band_->setValues(v);
}

void TestMasterExamScreen::rebuildQuestion() {
    shownIndex_ = store_->currentIndex();
    options_.clear();
    stem_ = nullptr;
    clearLayout(questionColumn_);
    const test_data::TestData* q = store_->current();
    if (!q) {
        if (!store_->fullSeconds() && launch_.paper) {
            questionColumn_->addWidget(new KitText(QStringLiteral("This mock has no valid duration. Go back and open it again from its series."),
                                                   &AppTokens::body, questionPane_));
        }
        auto* none = new KitText(QStringLiteral("No filtered data available"), &AppTokens::body, questionPane_);
        none->setAlignment(Qt::AlignCenter);
        questionColumn_->addWidget(none);
        questionColumn_->addStretch(1);
        return;
    }
    const QStringList images = q->questionImage.value_or(QStringList{});
    AppScope* scope = AppScope::of(this);
    const ExamFontScale* scale = scope ? scope->get<ExamFontScale>() : nullptr;
    const double fontSize = ((window() ? window()->width() : width()) >= 1300 ? 20 : 16) * (scale ? scale->scale() : 1.0);
    const ContentEnv env{ImageLoader::of(this), nullptr};
    for (const QString& block : mock_answer_rules::stemBlocks(q->questionTextDisplay(), int(images.size()))) {
        SmartContent::Props props;
        props.text = block;
        props.fontSize = fontSize;
        props.selectable = true;
        props.primaryInk = true;
        auto* text = new SmartContent(props, env, questionPane_);
        if (!stem_) stem_ = text;
        questionColumn_->addWidget(text);
        // Each block is followed by the question's pictures; a click opens the zoom dialog, from
        // the fitted picture up to twice the size that covers the window.
        int shown = 0;
        for (const QString& url : images) {
            if (!url.startsWith(QLatin1String("http://")) && !url.startsWith(QLatin1String("https://"))) {
                qCDebug(lcLinearMockView).noquote() << "Error decoding base64 string: not a picture address";
                continue;
            }
            auto* picture = new ZoomableExamImage(url, kStemImageHeight, QStringLiteral("mock-stem-%1-%2").arg(store_->currentIndex()).arg(shown++),
                                                  ImageLoader::of(this), questionPane_);
            picture->setMaxCoverZoom(2);
            picture->setDecodeWidth(stemImageDecodeWidthForTier());
            picture->setFitsWidth(true);
            questionColumn_->addWidget(picture);
        }
        if (!images.isEmpty())
            questionColumn_->addWidget(new KitText(QStringLiteral("Tap the image to zoom In/Out"),
                                                   &AppTokens::caption, questionPane_));
    }
    const QList<test_data::Options> options = q->options.value_or(QList<test_data::Options>{});
    QWidget* previous = nullptr;
    for (int i = 0; i < options.size(); ++i) {
        auto* card = new MockOptionCard(options[i].value.value_or(QString()), options[i].answerTitle.value_or(QString()), [this, i] {
            if (store_) store_->chooseOption(i);
        }, questionPane_, options[i].answerImage.value_or(QString()), env);
        questionColumn_->addWidget(card);
        if (previous) setTabOrder(previous, card);
        previous = card;
        options_ << card;
    }
    questionColumn_->addStretch(1);
}

void TestMasterExamScreen::rebuildControls() {
    const auto& f = store_->flags();
    // The controls' looks are fixed at construction: they are swapped only when what they show changes.
    const int look = (f.marked ? 1 : 0) | (f.attemptedMarked ? 2 : 0) | (f.guess ? 4 : 0) | (store_->isFirst() ? 8 : 0);
    if (mark_ && look == controlsLook_) return;
    controlsLook_ = look;
    const bool focusMark = mark_ && mark_->hasFocus(), focusGuess = guess_ && guess_->hasFocus();
    const bool focusPrev = previous_ && previous_->hasFocus(), focusNext = next_ && next_->hasFocus();
    const ColorRole markTone = f.attemptedMarked ? ColorRole([](const QObject* c) { return AppTokens::warning(c); })
                                                 : ColorRole([](const QObject* c) { return AppTokens::accent(c); });
    auto* mark = new MarkGuessButton({QStringLiteral("Mark for review"), QStringLiteral("flag"), f.marked || f.attemptedMarked, markTone, [this] {
        if (store_) store_->toggleMark();
    }, true, false}, this);
    auto* guess = new MarkGuessButton({QStringLiteral("Guess"), QStringLiteral("help_outline"), f.guess,
                                       &linearMockGuessColor, [this] {
        if (!store_) return;
        if (!store_->toggleGuess())
            startTask(QStringLiteral("TestMasterExam.snack"), BottomToast::showSnackBar(this, QStringLiteral("Please Select Option"), AppTokens::ink(this), 4000));
    }, true, false}, this);
    mark->setAccessibleName(QStringLiteral("Mark for review"));
    guess->setAccessibleName(QStringLiteral("Guess"));
    mark->setMinimumHeight(44);
    guess->setMinimumHeight(44);
    auto* prev = new PrevNextPill({QStringLiteral("Previous"), QStringLiteral("arrow_back"), true, !store_->isFirst(), false, [](const QObject* c) { return AppTokens::accent(c); }, [this] {
        if (store_) store_->previous();
    }, kMoveButtonDiameter}, this);
    auto* next = new PrevNextPill({QStringLiteral("Next"), QStringLiteral("arrow_forward"), false, true, true, [](const QObject* c) { return AppTokens::accent(c); }, [this] {
        if (store_) store_->next();
    }, kMoveButtonDiameter}, this);
    prev->setEnabled(!store_->isFirst());
    for (QWidget* old : {static_cast<QWidget*>(mark_), static_cast<QWidget*>(guess_), static_cast<QWidget*>(previous_), static_cast<QWidget*>(next_)})
        if (old) old->deleteLater();
    mark_ = mark;
    guess_ = guess;
    previous_ = prev;
    next_ = next;
    markRow_->addWidget(mark, 1);
    markRow_->addWidget(guess, 1);
    while (moveRow_->count() > 0) delete moveRow_->takeAt(0);
    moveRow_->addStretch(1);
    moveRow_->addWidget(prev);
    moveRow_->addWidget(next);
    moveRow_->addStretch(1);
    setTabOrder(mark, guess);
    setTabOrder(guess, prev);
    setTabOrder(prev, next);
    if (focusMark) mark->setFocus(Qt::TabFocusReason);
    if (focusGuess) guess->setFocus(Qt::TabFocusReason);
    if (focusPrev) (prev->isEnabled() ? static_cast<QWidget*>(prev) : static_cast<QWidget*>(next))->setFocus(Qt::TabFocusReason);
    if (focusNext) next->setFocus(Qt::TabFocusReason);
}

// The palette shows what the device holds the moment the student acts, as the answered count
// does: the question on screen, the questions opened here and the options chosen here.
void TestMasterExamScreen::showDeviceOnPalette() {
    auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(side_);
    if (!drawer || !store_) return;
    visited_.insert(store_->currentIndex());
    QPointer<LinearMockStore> store(store_);
    drawer->grid()->setDeviceView({[store](int i) { return store ? store->heldAnswerAt(i) : std::nullopt; }, store_->currentIndex(), visited_});
}

void TestMasterExamScreen::refreshStrip() {
    if (!strip_ || wide_) return;
    auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(side_);
    const QList<mock_answer_rules::QuestionMark> marks = drawer ? drawer->grid()->shownMarks() : QList<mock_answer_rules::QuestionMark>{};
    QList<MiniPaletteCellState> cells;
    for (int i = 0; i < store_->questionCount(); ++i) {
        const auto m = marks.value(i);
        MiniPaletteCellState cell;
        cell.index = i;
        cell.isAnswered = m.answered;
        cell.isCurrent = i == store_->currentIndex();
        cell.isMarked = m.marked;
        cell.isGuess = m.guessed;
        const bool visited = m.hasEntry || i <= store_->currentIndex();
        cell.isSkipped = visited && !m.answered && !m.marked;
        cells << cell;
    }
    strip_->setCells(cells);
}

// ---- keys and back --------------------------------------------------------------------------------

void TestMasterExamScreen::keyPressEvent(QKeyEvent* event) {
    if (!store_) return QWidget::keyPressEvent(event);
    // Escape asks whether to leave on every question, as the back arrow does; the Left arrow is
    // the key that steps back.
    if (event->key() == Qt::Key_Escape) {
        startTask(QStringLiteral("TestMasterExam.leave"), leave());
        return;
    }
    // The same exam keys as every timed exam: arrows move, A–D choose, R and G mark, 1–9 jump.
    const auto intent = ExamKeyIntent::from(*event, store_->questionCount());
    if (!intent) return QWidget::keyPressEvent(event);
    using Kind = ExamKeyIntent::Kind;
    switch (intent->kind) {
    case Kind::next: store_->next(); break;
    case Kind::previous:
        if (!store_->isFirst()) store_->previous();
        break;
    case Kind::selectOption:
        if (intent->index < options_.size()) store_->chooseOption(intent->index);
        break;
    case Kind::toggleReview: store_->toggleMark(); break;
    case Kind::toggleGuess:
        if (!store_->toggleGuess())
            startTask(QStringLiteral("TestMasterExam.snack"), BottomToast::showSnackBar(this, QStringLiteral("Please Select Option"), AppTokens::ink(this), 4000));
        break;
    case Kind::jump: store_->jumpTo(intent->index); break;
    }
}

QCoro::Task<void> TestMasterExamScreen::onBackPressed() {
    if (store_ && store_->currentIndex() > 0) {
        store_->previous();
        co_return;
    }
    auto leaving = leave();
    co_await std::move(leaving);
}

std::optional<mock_dialog_content::LiveFigures> TestMasterExamScreen::liveFigures() const {
    if (!store_) return std::nullopt;
    // What the header shows: this screen keeps its own count and clock; the attempt engine's copy
    // follows only the answers mirrored into it and has no clock of this screen.
    mock_dialog_content::LiveFigures f;
    f.answered = answeredCount();
    f.questions = store_->questionCount();
    f.sectionLeft = f.examLeft = store_->remainingSeconds();
    // The clock runs on while the question is read: its time follows this screen's clock.
    f.leftNow = [store = store_]() -> qint64 { return store ? store->remainingSeconds() : 0; };
    f.wholePaper = true;
    return f;
}

QCoro::Task<void> TestMasterExamScreen::leave() {
    QPointer<TestMasterExamScreen> self(this);
    // Leaving closes this screen back to the page the attempt was opened from: its mock's page
    // when it lies below; a resumed attempt to the page it was resumed from (the MCQ bank, the
    // home). The categories opened on top would keep the left exam, its clock stopped, beneath
    // them for Back to return into; they open only when no such page lies below.
    const QString back = store_ && store_->isResumed() ? CustomMasterTestCancelDialogBox::pageBeneath(this) : QStringLiteral("allselecttestlist");
    auto asked = CustomMasterTestCancelDialogBox::show(
        this, liveFigures(),
        [self] {
            if (self && self->store_) self->store_->close();
        },
        back);
    co_await std::move(asked);
}

QCoro::Task<void> TestMasterExamScreen::showPauseLimit(int current, int maximum) {
    QPointer<TestMasterExamScreen> self(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(Space::s12);
    column->addWidget(new KitText(QStringLiteral("You've hit the pause limit"), &AppTokens::titleMd, content));
    column->addWidget(new KitText(QStringLiteral("You already have %1 paused exams — the maximum is %2. Submit or discard one before starting a new attempt.")
                                      .arg(current)
                                      .arg(maximum),
                                  &AppTokens::body, content));
    auto* row = new QHBoxLayout;
    auto* backButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Back"), {},
                                                  [content] { kit_host::close(content, false); }, 44, content);
    auto* manage = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Manage"), {},
                                              [content] { kit_host::close(content, true); }, 44, content);
    row->addWidget(backButton, 1);
    row->addWidget(manage, 1);
    column->addLayout(row);
    auto shown = kit_host::showDialog(this, content, true);
    const QVariant answer = co_await std::move(shown);
    if (!self) co_return;
    // Either way the attempt could not start, so the back rule follows; after "Manage" it waits
    // until the student has finished with the paused sessions, or it would close their sheet.
    if (answer.toBool()) {
        auto sheet = attempt_engine::showPausedSessionsSheet(this);
        co_await std::move(sheet);
        if (!self || !self->isVisible()) co_return;
    }
    auto back = self->onBackPressed();
    co_await std::move(back);
}

// ---- dialogs and submission -----------------------------------------------------------------------

QCoro::Task<void> TestMasterExamScreen::openReview() {
    QPointer<TestMasterExamScreen> self(this);
    TestCategoryStore* st = testStore(this);
    if (!st || !store_) co_return;
    auto counting = st->getQuestionMasterPalleteCount(launch_.userExamId);
    co_await std::move(counting);
    if (!self || !store_) co_return;
    MockReviewDialog::Args args;
    args.counts = st->testQueMasterPalleteCount();
    args.remainingSeconds = store_->remainingSeconds();
    args.clock = store_;
    args.timeUp = store_->isTimeUp() || store_->remainingSeconds() < 1;
    auto* drawer = qobject_cast<QuestionMasterPalletDrawer*>(side_);
    const auto marks = drawer ? drawer->grid()->shownMarks() : QList<mock_answer_rules::QuestionMark>{};
    for (int i = 0; i < store_->questionCount(); ++i) {
        const auto m = marks.value(i);
        args.questions << SubmissionGridQuestion{m.answered, m.marked, m.hasEntry, m.guessed};
    }
    auto shown = MockReviewDialog::show(this, args);
    const QVariant result = co_await std::move(shown);
    if (!self || !store_) co_return;
    if (result.typeId() == QMetaType::Int) {
        store_->jumpTo(result.toInt());
        co_return;
    }
    if (result.toString() != QLatin1String("submit")) co_return;
    // The review is the one question before the hand-in: it already counts what is unanswered
    // and shows the time left, so its Submit finishes the attempt at once, time left or not.
    if (!args.timeUp && !store_->isTimeUp()) store_->handIn();
    auto submitting = submit();
    co_await std::move(submitting);
}

QCoro::Task<void> TestMasterExamScreen::openTimeUp() {
    QPointer<TestMasterExamScreen> self(this);
    TestCategoryStore* st = testStore(this);
    if (!st) co_return;
    auto counting = st->getQuestionMasterPalleteCount(launch_.userExamId);
    co_await std::move(counting);
    if (!self) co_return;
    auto shown = MockTimeUpDialog::show(this, st->testQueMasterPalleteCount(), store_ && store_->handedInAtTimeUp());
    const QVariant result = co_await std::move(shown);
    if (self && result.toBool()) {
        auto submitting = self->submit();
        co_await std::move(submitting);
    }
}

QCoro::Task<void> TestMasterExamScreen::submit() {
    if (submitting_ || !store_) co_return;
    submitting_ = true;
    QPointer<TestMasterExamScreen> self(this);
    // Every answer given must be on the server before the report is asked for: the report
    // closes the attempt there.
    auto settling = store_->settleSaves();
    co_await std::move(settling);
    TestCategoryStore* st = self ? testStore(this) : nullptr;
    if (!self || !st) co_return;
    bool fresh = false;
    auto guard = connect(st, &TestCategoryStore::changed, this, [&fresh](TestCategoryStore::Field f) {
        if (f == TestCategoryStore::Field::reportsMasterExam) fresh = true;
    });
    auto reporting = st->onReportMasterExamApiCall(launch_.userExamId);
    co_await std::move(reporting);
    if (!self) co_return;
    disconnect(guard);
    QVariantMap args{{QStringLiteral("title"), launch_.examName()},
                     {QStringLiteral("userexamId"), launch_.userExamId},
                     {QStringLiteral("examId"), launch_.paperId()},
                     {QStringLiteral("isTrend"), launch_.isTrend},
                     {QStringLiteral("category_id"), launch_.categoryId},
                     {QStringLiteral("showPredictive"), launch_.showPredictive}};
    // Offline the store still holds an earlier report, perhaps of another attempt: only this
    // attempt's report goes along, as the report row itself (the page reads no other form);
    // without it the report page asks for its own.
    if (fresh && st->reportsMasterExam()) args.insert(QStringLiteral("report"), QVariant::fromValue(*st->reportsMasterExam()));
    submitting_ = false;
    reportOpened_ = true;
    // The report takes this screen's place: a handed-in attempt has nothing left to answer, so
    // Back from the report goes to the page the mock was opened from, never to a dead exam.
    // It is the attempt's one report, the one the mock's page opens as "Analysis" (its score,
    // time and rank first), whichever screen the attempt was sat in.
    Navigator* nav = Navigator::of(this);
    if (!nav) co_return;
    // Without the report in hand the attempt may still be open on the server: the compact
    // report asks for it again (with a retry) and so closes the attempt. An attempt with too few
    // answers to be scored has no analysis: the compact report shows what it holds.
    const bool scored = exam_type_rules::hasEnoughToScore(answeredCount(), store_ ? store_->questionCount() : 0);
    if (fresh && scored && st->reportsMasterExam() && launch_.paper) {
        const QVariantMap report{{exam_report::kPaperKey, QVariant::fromValue(*launch_.paper)}, {exam_report::kUserExamIdKey, launch_.userExamId}};
        startTask(QStringLiteral("TestMasterExam.report opens"), ignoreOpened(nav->pushReplacementNamed(exam_report::kReportRoute, report)));
        co_return;
    }
    startTask(QStringLiteral("TestMasterExam.report opens"), ignoreOpened(nav->pushReplacementNamed(QStringLiteral("mastertestreportscreen"), args)));
}

void TestMasterExamScreen::openQuery(bool report) {
    const test_data::TestData* q = store_ ? store_->current() : nullptr;
    if (!q) return;
    QStringList options;
    for (const auto& o : q->options.value_or(QList<test_data::Options>{}))
        options << o.value.value_or(QString()) + QStringLiteral(") ") + o.answerTitle.value_or(QString());
    const QString id = q->sId.value_or(QString()), text = q->questionText.value_or(QString());
    if (report)
        startTask(QStringLiteral("TestMasterExam.report"), ReportIssueForm::show(this, query_controls::FormKind::sheet, id, text,
                                                                                 options.join(QLatin1Char('\n')), kit_sheet_actions::mockQueries()));
    else
        startTask(QStringLiteral("TestMasterExam.ask"), AskFacultyForm::show(this, query_controls::FormKind::sheet, id, text,
                                                                             options.join(QLatin1Char('\n')), kit_sheet_actions::mockQueries()));
}

void TestMasterExamScreen::openPaletteSheet() {
    if (!store_) return;
    TestCategoryStore* st = testStore(this);
    const QList<QuestionPalleteModel> rows = st ? st->masterTestQuePallete() : QList<QuestionPalleteModel>{};
    PalletSection section;
    const auto& questions = store_->questions();
    for (int i = 0; i < questions.size(); ++i) {
        const auto* entry = mock_answer_rules::entryFor(rows, questions[i].sId.value_or(QString()));
        section.items << PalletItem{QString::number(i + 1), palletOf(mock_answer_rules::sheetCellOf(entry, questions[i].skipped))};
    }
    QPointer<TestMasterExamScreen> self(this);
    // One running screen per attempt: a chosen cell moves this screen, it never opens a second.
    startTask(QStringLiteral("TestMasterExam.paletteSheet"), McqQuestionPallet::show(this, store_->currentIndex(), [self](int i) {
        if (self && self->store_) self->store_->jumpTo(i);
    }, {section}));
}
