/*
 * Rebuilds the page under the top bar from scratch on each change it hears of, instead of editing
 * widgets in place. The first show finds the store, subscribes to it and starts the load; store
 * signals, the end of the load and the countdown's windowOpened then lead to rebuild(), which
 * picks the state and calls the builder methods. Those leave the countdown labels empty and list
 * them in timeParts_, and updateCountdown() writes their texts at the end of a rebuild and on each
 * remainingChanged. Where setupTimer() and rebuild() run together, the timer goes first, because
 * the state choice asks whether the countdown is set.
 */
#include "app/modules/quiz_of_the_day/view/quiz_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/models/quiz_model.h"
#include "app/modules/quiz_of_the_day/store/quiz_countdown.h"
#include "app/modules/quiz_of_the_day/store/quiz_time.h"
#include "app/modules/quiz_of_the_day/view/custom_start_quiz_bottom_sheet.h"
#include "app/modules/quiz_of_the_day/view/quiz_backdrop.h"
#include "app/widgets/asset_image_button.h"
#include "app/modules/quiz_of_the_day/view/quiz_solutions_opener.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

Q_LOGGING_CATEGORY(lcQuizHome, "pelskora.quiz.home")

namespace {

// The home is a poster over its own blue, the same in both themes: its texts are white on it and
// its cards white with dark figures (the stats' colours are the quiz's own).
namespace quiz_home_look {
const QColor gradientTop = quiz_backdrop::top();
const QColor correct(0xFF1DC574);
const QColor incorrect(0xFFFF0000);
const QColor total(0xFF000000);
const QColor cardInk(0xFF1F2937);
const QColor cardMuted(0xFF6B7280);
QColor onBlue(double alpha = 1.0) { return quiz_backdrop::onBlue(alpha); }
}  // namespace quiz_home_look

// Works on its own copy of the style, so the token it came from is not altered. A weight of 0
// keeps the style's own weight.
TextStyle quizScreenTone(TextStyle s, QColor color, int weight = 0) {
    s.color = color;
    if (weight) s.font.setWeight(QFont::Weight(weight));
    return s;
}

// The style is passed as a function of an object rather than as a finished value, so theme tokens
// are looked up for the object KitText hands in. Without a name the label gets no object name;
// statsStrip() uses that to set a composed one itself.
KitText* quizScreenText(const QString& text, KitText::StyleFor style, QWidget* parent, const char* name = nullptr) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (name) t->setObjectName(QString::fromLatin1(name));
    return t;
}

// A white card on the blue (time parts, the stats strip).
RoundedBox* quizScreenCard(QWidget* parent) {
    return new RoundedBox([](const QObject*) { return QColor(Qt::white); }, {}, 16, parent);
}

}  // namespace

QuizScreen::QuizScreen(TestCategoryStore* store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("QuizScreen"));
    countdown_ = new QuizCountdown(this);
    connect(countdown_, &QuizCountdown::remainingChanged, this, [this] { updateCountdown(); });
    // The countdown to the start ran out: the next one is set up from the quiz the store holds
    // now (a reload may have moved its start), and the upcoming pill gives way to the live block.
    connect(countdown_, &QuizCountdown::windowOpened, this, [this] {
        setupTimer();
        rebuild();
    });
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    // The quiz's own arrow in a small translucent rounded square.
    auto* back = new AssetImageButton({QStringLiteral("assets/image/quizback.svg"), 40, 22, quiz_home_look::onBlue(0.2), {}},
                                     [this] { goHome(); }, this);
    back->setObjectName(QStringLiteral("quizBack"));
    back->setAccessibleName(QStringLiteral("Back to the main screen"));
    bar->addWidget(back);
    bar->addStretch(1);
    column_->addLayout(bar);
    // Placeholder for the page, at index 1 behind the bar at index 0. The first rebuild() removes
    // it by that index, so an item added to the column ahead of it would break the swap.
    column_->addStretch(1);
}

// The set-up runs on the first show only: a later show returns at started_, so it neither connects
// the signals twice nor loads the quiz again.
void QuizScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // A store given to the constructor wins; the scope is searched only when there is none.
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    if (store_) {
        // Connected before the load starts, so that signals raised during the load already reach
        // rebuild(). Changes to other store fields are ignored.
        connect(store_, &TestCategoryStore::isLoadingChanged, this, [this] { rebuild(); });
        connect(store_, &TestCategoryStore::changed, this, [this](TestCategoryStore::Field f) {
            if (f == TestCategoryStore::Field::getTodayQuizData) rebuild();
        });
        startTask(QStringLiteral("quiz home load"), getQuizData());
    }
    // Draws the first page without waiting for the load. With no store found this is also the last
    // step, and the page shows the no-quiz state.
    rebuild();
}

// The screen or the store can be destroyed while the load is awaited. Both are held through
// QPointers and tested after the co_await, before any member is used; the test on self has to come
// first, since store_ is itself a member.
QCoro::Task<void> QuizScreen::getQuizData() {
    QPointer<QuizScreen> self(this);
    auto load = store_->onGetTodayQuizDataApiCall();
    co_await std::move(load);
    if (!self || !store_) co_return;
    // The countdown is set up only for a quiz that has an id, but the rebuild below follows in
    // either case, so an answer without a quiz also gets its page.
    if (store_->getTodayQuizData() && store_->getTodayQuizData()->quizId) setupTimer();
    rebuild();
}

void QuizScreen::setupTimer() {
    // The two branches have different types, so the result is a temporary optional; binding it to
    // a const reference keeps it alive to the end of the method. rebuild() and hero() rely on the
    // same rule.
    const auto& quiz = store_ ? store_->getTodayQuizData() : std::nullopt;
    // A missing store, quiz or date all end as an empty string for parseStart(), so setup() is
    // called in every case and an earlier countdown is not silently left as it was.
    countdown_->setup(quiz_time::parseStart(quiz ? quiz->dateTime.value_or(QString()) : QString()));
}

void QuizScreen::goHome() { kit_host::openRoute(this, QStringLiteral("dashboard")); }

void QuizScreen::keyPressEvent(QKeyEvent* event) {
    // Escape is the desktop's back: like the back button it leads to the main screen.
    if (event->key() == Qt::Key_Escape) return goHome();
    QWidget::keyPressEvent(event);
}

// A blue gradient from top to bottom (deeper in the dark theme), the quiz's background picture
// over it, covering the screen from its centre.
void QuizScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    quiz_backdrop::paint(p, rect(), this, background_, quiz_backdrop::Placing::cover);
}

// Follows state_, not the labels: upcoming uses the same formatter as the pill, while the other
// states join the three parts with colons and leave out the units drawn on the cards.
QString QuizScreen::countdownText() const {
    if (state_ == QuizHomeState::upcoming) return quiz_time::hms(countdown_->remainingMs());
    const quiz_time::Parts p = quiz_time::partsOf(countdown_->remainingMs());
    return quiz_time::twoDigits(p.hours) + QLatin1Char(':') + quiz_time::twoDigits(p.minutes) + QLatin1Char(':') +
           quiz_time::twoDigits(p.seconds);
}

// Rewrites the texts of the existing labels and never creates any, so a tick costs no rebuild. The
// number of entries tells the layouts apart: one is the upcoming pill, three are the hour, minute
// and second cards, and with none the loop does nothing.
void QuizScreen::updateCountdown() {
    const quiz_time::Parts p = quiz_time::partsOf(countdown_->remainingMs());
    const QStringList texts{quiz_time::twoDigits(p.hours) + QStringLiteral(" hrs"), quiz_time::twoDigits(p.minutes) + QStringLiteral(" mins"),
                            quiz_time::twoDigits(p.seconds) + QStringLiteral(" secs")};
    for (int i = 0; i < timeParts_.size(); ++i) {
        // The list holds QPointers to plain widgets, so an entry whose label is gone reads as null
        // and is skipped.
        auto* t = qobject_cast<KitText*>(timeParts_[i].data());
        if (!t) continue;
        if (timeParts_.size() == 1) t->setText(QStringLiteral("Quiz available in ") + quiz_time::hms(countdown_->remainingMs()));
        else if (i < texts.size()) t->setText(texts[i]);
    }
}

QWidget* QuizScreen::hero(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setSpacing(6);
    SmartAssetImage::Props coin;
    coin.assetPath = QStringLiteral("assets/image/quizCoin.png");
    coin.width = 96;
    coin.height = 96;
    coin.fit = BoxFit::contain;
    auto* picture = new SmartAssetImage(std::move(coin), box);
    picture->setObjectName(QStringLiteral("quizCoin"));
    col->addWidget(picture, 0, Qt::AlignHCenter);
    const auto& quiz = store_ ? store_->getTodayQuizData() : std::nullopt;
    // A missing quiz or name gives an empty label rather than no label, so the hero has the same
    // three rows in the no-quiz state as in the others.
    const QString name = quiz ? quiz->quizName.value_or(QString()).toUpper() : QString();
    col->addWidget(quizScreenText(name, [](const QObject* c) { return quizScreenTone(AppTokens::titleLg(c), quiz_home_look::onBlue(), 700); }, box,
                                  "quizName"));
    col->addWidget(quizScreenText(QStringLiteral("Quiz of the Day"),
                                  [](const QObject* c) { return quizScreenTone(AppTokens::body(c), quiz_home_look::onBlue(0.85)); }, box,
                                  "quizCaption"));
    return box;
}

// Shared by the live and completed states. The three labels start empty and get their first text
// from the updateCountdown() call that ends rebuild().
QWidget* QuizScreen::liveUntilHeader(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setSpacing(8);
    col->addWidget(quizScreenText(QStringLiteral("Quiz live until"),
                                  [](const QObject* c) { return quizScreenTone(AppTokens::body(c), quiz_home_look::onBlue(0.9), 600); }, box,
                                  "quizLiveUntil"));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The order must match the texts in updateCountdown(), which pairs label and text by index: 0
    // hours, 1 minutes, 2 seconds.
    for (const char* name : {"quizHours", "quizMinutes", "quizSeconds"}) {
        auto* card = quizScreenCard(box);
        auto* l = new QVBoxLayout(card);
        l->setContentsMargins(14, 10, 14, 10);
        auto* t = quizScreenText(QString(), [](const QObject* c) { return quizScreenTone(AppTokens::titleMd(c), quiz_home_look::cardInk, 700); }, card,
                                 name);
        l->addWidget(t);
        timeParts_.append(t);
        row->addWidget(card, 1);
    }
    col->addLayout(row);
    return box;
}

// Needs a store that holds a quiz, as it reads both without a test. Its one caller is the
// completed branch of stateBlock(), which has already read the quiz by then.
QWidget* QuizScreen::statsStrip(QWidget* parent) {
    const auto& quiz = store_->getTodayQuizData();
    // A count the quiz does not carry is drawn as empty text, not as 0: a value of 7 gives "7", a
    // missing one gives nothing.
    const auto count = [](const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); };
    auto* card = quizScreenCard(parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(8, 12, 8, 12);
    struct Cell {
        const char* label;
        QString value;
        QColor tone;
    };
    const Cell cells[] = {{"Correct", count(quiz->correct), quiz_home_look::correct},
                          {"Incorrect", count(quiz->incorrect), quiz_home_look::incorrect},
                          {"Total", count(quiz->totalQuestion), quiz_home_look::total}};
    for (int i = 0; i < 3; ++i) {
        // The rule goes in front of every cell but the first, so three cells get two rules.
        if (i) {
            auto* rule = new RoundedBox([](const QObject*) { return kit_color::at(quiz_home_look::cardMuted, 0.3); }, {}, 0, card);
            rule->setFixedWidth(1);
            row->addWidget(rule);
        }
        auto* cell = new QWidget(card);
        auto* l = new QVBoxLayout(cell);
        l->setSpacing(4);
        l->addWidget(quizScreenText(QString::fromLatin1(cells[i].label),
                                    [](const QObject* c) { return quizScreenTone(AppTokens::caption(c), quiz_home_look::cardMuted); }, cell));
        // Copied out of the array because the style function outlives this method, while cells
        // does not.
        const auto tone = cells[i].tone;
        auto* value = quizScreenText(cells[i].value, [tone](const QObject* c) { return quizScreenTone(AppTokens::titleMd(c), tone, 700); }, cell);
        value->setObjectName(QStringLiteral("quizStat") + QString::fromLatin1(cells[i].label));
        l->addWidget(value);
        row->addWidget(cell, 1);
    }
    return card;
}

// Builds the part under the hero for state_, which rebuild() must have set beforehand. Branches
// with a countdown append their labels to timeParts_.
QWidget* QuizScreen::stateBlock(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setSpacing(16);
    switch (state_) {
    case QuizHomeState::noQuiz: {
        auto* card = new RoundedBox([](const QObject*) { return quiz_home_look::onBlue(0.12); },
                                    [](const QObject*) { return quiz_home_look::onBlue(0.6); }, 16, box);
        auto* l = new QVBoxLayout(card);
        l->setContentsMargins(24, 20, 24, 20);
        l->addWidget(quizScreenText(QStringLiteral("No Quiz Scheduled for Today.\nKindly Visit Later."),
                                    [](const QObject* c) { return quizScreenTone(AppTokens::bodyLg(c), quiz_home_look::onBlue(), 600); }, card,
                                    "quizNoQuiz"));
        col->addWidget(card);
        break;
    }
    case QuizHomeState::upcoming: {
        auto* pill = new RoundedBox([](const QObject*) { return QColor(Qt::white); }, {}, 22, box);
        auto* l = new QVBoxLayout(pill);
        l->setContentsMargins(20, 10, 20, 10);
        auto* t = quizScreenText(QString(), [](const QObject* c) { return quizScreenTone(AppTokens::body(c), quiz_home_look::gradientTop, 700); }, pill,
                                 "quizAvailableIn");
        l->addWidget(t);
        // Must stay the only entry in this state: updateCountdown() recognises the pill by a list
        // size of exactly 1.
        timeParts_.append(t);
        col->addWidget(pill, 0, Qt::AlignHCenter);
        break;
    }
    case QuizHomeState::live: {
        col->addWidget(liveUntilHeader(box));
        auto* go = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::onColour, QStringLiteral("Let\u2019s Go"), QString(),
                                              [this] { openStartSheet(); }, 48, box);
        go->setObjectName(QStringLiteral("quizLetsGo"));
        go->setAccessibleName(QStringLiteral("Let\u2019s Go: start today\u2019s quiz"));
        col->addWidget(go);
        break;
    }
    case QuizHomeState::completed: {
        col->addWidget(liveUntilHeader(box));
        // The id is copied into the button's callback, so a tap asks for the attempt this page was
        // built for, even if the store's quiz has changed since.
        const QString id = store_->getTodayQuizData()->quizUserExamId.value_or(QString());
        auto* view = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::onColour, QStringLiteral("View Solutions"), QString(),
                                                [this, id] { startTask(QStringLiteral("quiz solutions open"), getSolutionReport(id)); }, 48,
                                                box);
        view->setObjectName(QStringLiteral("quizViewSolutions"));
        view->setAccessibleName(QStringLiteral("View Solutions of today\u2019s quiz"));
        col->addWidget(view);
        col->addWidget(statsStrip(box));
        break;
    }
    // rebuild() draws the spinner for this state and does not call this method, so the block stays
    // empty.
    case QuizHomeState::loading:
        break;
    }
    return box;
}

void QuizScreen::rebuild() {
    const bool loading = !store_ || store_->isLoading();
    const auto& quiz = store_ ? store_->getTodayQuizData() : std::nullopt;
    // Without a store the state is noQuiz, although loading is true in that case; otherwise the
    // spinner would turn with nothing to end it.
    state_ = store_ ? chooseQuizHomeState(loading, quiz, countdown_->isSet(), Clock::now()) : QuizHomeState::noQuiz;
    // Cleared before the builders append. Three old cards plus a new pill would make four entries:
    // the pill would miss the size-1 case and, at index 3, find no text of its own.
    timeParts_.clear();
    auto* body = new QWidget(this);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(24, 8, 24, 32);
    if (state_ == QuizHomeState::loading) {
        auto* spinner = new KitSpinner(32, 3, nullptr, body);
        spinner->setFixedColor(Qt::white);
        spinner->setObjectName(QStringLiteral("quizLoading"));
        col->addWidget(spinner, 0, Qt::AlignCenter);
    } else {
        auto* inner = new QWidget(body);
        inner->setMaximumWidth(520);
        auto* l = new QVBoxLayout(inner);
        l->setSpacing(24);
        l->addWidget(hero(inner));
        // The spare height is shared 1 to 2 around the state block: of 300 free pixels, 100 go
        // above it and 200 below.
        l->addStretch(1);
        l->addWidget(stateBlock(inner));
        l->addStretch(2);
        col->addWidget(inner, 1, Qt::AlignHCenter);
    }
    if (body_) {
        column_->replaceWidget(body_, body);
        // Out of sight at once: the old page must not answer a click before it is deleted.
        body_->hide();
        body_->deleteLater();
    } else {
        // First run only. takeAt() hands the layout item to the caller, hence the delete; the page
        // then takes over index 1 with the stretch that keeps the bar at the top.
        delete column_->takeAt(1);
        column_->insertWidget(1, body, 1);
    }
    body_ = body;
    // Fills the new labels at once; otherwise they would stay blank until the next tick.
    updateCountdown();
}

void QuizScreen::openStartSheet() {
    if (!store_) return;
    auto* sheet = new CustomStartQuizBottomSheet(store_);
    startTask(QStringLiteral("quiz start sheet"), [this, sheet]() -> QCoro::Task<void> {
        auto shown = kit_host::showDialog(this, sheet, true);
        co_await std::move(shown);
    });
}

// The solutions open only when this attempt's rows arrived; otherwise the student is told and
// "View Solutions" may be tapped again (never an earlier attempt's rows).
QCoro::Task<void> QuizScreen::getSolutionReport(QString userExamId) {
    qCInfo(lcQuizHome).noquote() << "store.getTodayQuizData.value?.quizUserExamId:" << userExamId;
    // Nothing of this screen is used after the await, so no QPointer test follows as in
    // getQuizData(). The id is a by-value parameter and therefore lives in the coroutine's own
    // frame.
    auto open = quiz_solutions_opener::open(this, userExamId);
    co_await std::move(open);
}
