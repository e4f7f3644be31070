#include "app/modules/recall/view/flashcards_home_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/recall/view/flashcard_analytics_screen.h"
#include "app/modules/recall/view/flashcard_create_screen.h"
#include "app/modules/recall/view/flashcard_deck_screen.h"
#include "app/modules/recall/view/flashcard_photo_screen.h"
#include "app/modules/recall/view/flashcard_search_screen.h"
#include "app/modules/recall/view/flashcard_study_screen.h"
#include "app/modules/recall/view/recall_bar.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/sheet_parts.h"

FlashcardsHomeScreen::FlashcardsHomeScreen(FlashcardsService* service, QWidget* parent) : RecallPage(QStringLiteral("Flashcards"), parent), service_(service) {
    setObjectName(QStringLiteral("FlashcardsHomeScreen"));
    addAction(QStringLiteral("search"), QStringLiteral("Search cards"), [this] { open(new FlashcardSearchScreen(service_), QStringLiteral("flashcardSearch")); },
              QStringLiteral("homeSearch"));
    addAction(QStringLiteral("insights"), QStringLiteral("Analytics"), [this] { open(new FlashcardAnalyticsScreen(service_), QStringLiteral("flashcardAnalytics")); },
              QStringLiteral("homeAnalytics"));
    addAction(QStringLiteral("photo_camera"), QStringLiteral("Cards from a photo"), [this] { open(new FlashcardPhotoScreen(service_), QStringLiteral("flashcardPhoto")); },
              QStringLiteral("homePhoto"));
    addAction(QStringLiteral("add"), QStringLiteral("New card"), [this] { open(new FlashcardCreateScreen(service_), QStringLiteral("flashcardCreate")); },
              QStringLiteral("homeCreate"));
    redraw();
    duzeri_ask_button::attach(this, 130, 16);
}

FlashcardsHomeScreen::~FlashcardsHomeScreen() {
    if (handoff_) handoff_->pop(this);
}

std::optional<HandoffState> FlashcardsHomeScreen::buildHandoffState() const {
    HandoffState s;
    s.type = HandoffType::flashcardStudy;
    s.data = Json{{"due_count", int(due_.size())}, {"deck_count", int(library_.decks.size())}};
    s.previewText = QStringLiteral("Flashcards · ") + QString::number(due_.size()) + QStringLiteral(" due");
    return s;
}

void FlashcardsHomeScreen::showEvent(QShowEvent* event) {
    RecallPage::showEvent(event);
    if (!started_) {
        started_ = true;
        if (!service_) service_ = AppScope::find<FlashcardsService>(this);
        handoff_ = AppScope::find<HandoffRegistry>(this);
        if (handoff_) handoff_->push(this);
    }
    reload();  // back from a study page, the figures are fresh
}

void FlashcardsHomeScreen::reload() { startTask(QStringLiteral("flashcards home load"), load()); }

QCoro::Task<void> FlashcardsHomeScreen::load() {
    QPointer<FlashcardsHomeScreen> self(this);
    FlashcardLibrary library;
    QList<Flashcard> due;
    if (QPointer<FlashcardsService> service = service_) {
        auto lib = service->library();
        auto d = service->due(25);
        library = co_await std::move(lib);
        due = co_await std::move(d);
    }
    if (!self) co_return;
    self->library_ = library;
    self->due_ = due;
    self->loaded_ = true;
    self->redraw();
    if (self->handoff_) emit self->handoff_->changed();
}

void FlashcardsHomeScreen::open(QWidget* page, const QString& name) { kit_host::openPage(this, page, name); }

void FlashcardsHomeScreen::openDeck(const FlashcardDeck& deck) { open(new FlashcardDeckScreen(service_, deck), QStringLiteral("flashcardDeck")); }

DuzeriScreenContext FlashcardsHomeScreen::tutorContext() const {
    const FlashcardStats& st = library_.stats;
    DuzeriScreenContext context;
    context.screen = QStringLiteral("flashcards");
    context.summary = QStringLiteral("Flashcards · %1 cards · %2% mastered").arg(st.total).arg(st.masteryPct);
    context.extras = Json{{"stats", {{"total", st.total}, {"mastered", st.mastered}, {"learning", st.learning}, {"new", st.newCount}, {"streak_days", st.streakDays}}},
                          {"due_today", int(due_.size())}};
    return context;
}

void FlashcardsHomeScreen::redraw() {
    if (auto* board = AppScope::find<DuzeriContextBoard>(this)) board->publish(this, tutorContext());
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    auto* holder = new QWidget(this);
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, 0);
    current_ = holder;
    body()->addWidget(holder, 1);
    if (!loaded_) {
        hl->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder), 0, Qt::AlignCenter);
        return;
    }
    PageScroll page = PageScroll::make(holder, QMargins(0, 0, 0, 24), 10);
    auto* pull = new AppRefresh([this] { return load(); }, page.area, holder);
    pull->setObjectName(QStringLiteral("homePull"));
    hl->addWidget(pull);
    QVBoxLayout* col = page.column;
    const FlashcardStats& s = library_.stats;
    auto* hero = recall_parts::card(page.body, QStringLiteral("flashcardsHero"));
    auto* h = new QVBoxLayout(hero);
    h->setContentsMargins(16, 14, 16, 14);
    h->setSpacing(8);
    h->addWidget(recall_parts::text(QString::number(due_.size()) + QStringLiteral(" cards due today"),
                                    [](const QObject* c) { return recall_parts::tone(AppTokens::titleMd(c), AppTokens::ink(c), 800); }, hero, QStringLiteral("flashcardsDue")));
    h->addWidget(recall_parts::caption(QString::number(s.total) + QStringLiteral(" cards · ") + QString::number(s.mastered) + QStringLiteral(" mastered · ") +
                                           QString::number(s.streakDays) + QStringLiteral("-day streak"),
                                       hero));
    auto* bar = new RecallBar(6, [](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.15); }, hero);
    bar->setFraction(s.masteryPct / 100.0, &AppTokens::success);
    h->addWidget(bar);
    auto* studyDue = recall_parts::primary(QStringLiteral("Study due cards"), QStringLiteral("play_arrow"),
                                           [this] { open(new FlashcardStudyScreen(service_, QStringLiteral("Due Today"), QString(), due_, QStringLiteral("classic")), QStringLiteral("flashcardStudy")); },
                                           hero, QStringLiteral("studyDue"));
    studyDue->setActive(!due_.isEmpty());
    h->addWidget(studyDue);
    col->addWidget(hero);
    col->addWidget(recall_parts::text(QStringLiteral("Your decks"), [](const QObject* c) { return recall_parts::tone(AppTokens::titleSm(c), AppTokens::ink(c), 800); }, page.body));
    if (library_.decks.isEmpty())
        col->addWidget(recall_parts::caption(QStringLiteral("No decks yet. Answer questions in a test or write a card to start one."), page.body));
    for (const FlashcardDeck& deck : library_.decks) {
        const QString line = deck.label + QStringLiteral("  ·  ") + QString::number(deck.total) + QStringLiteral(" cards · ") + QString::number(deck.dueToday) +
                             QStringLiteral(" due · ") + QString::number(deck.masteryPct) + QStringLiteral("% mastered");
        auto* row = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, line, QStringLiteral("style"), [this, deck] { openDeck(deck); }, 46, page.body);
        row->setObjectName(QStringLiteral("deckRow"));
        row->setAccessibleName(deck.label);
        col->addWidget(row);
    }
    col->addStretch(1);
}
