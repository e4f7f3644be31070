/*
 * Shows the flashcard library: the cards due, overall figures, smart decks and topic decks, with
 * bar actions for the speed challenge, search, analytics, a new card and refresh. The first show
 * finds the services, joins the handoff registry and starts load(), which reads the library, smart
 * decks and due cards and then has redraw() rebuild the page from them. Ratings made elsewhere
 * arrive as a cache signal that raises figuresBehind_; the page then reads again at once, after
 * the read in progress, or when the page on top closes. Layout follows the width through
 * resizeEvent() and an event filter on the smart deck grid.
 */
#include "app/modules/recall/view/flashcards_home_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <cmath>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/shared_views/load_failed_state.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/modules/recall/recall.h"
#include "app/services/adaptive/adaptive_flashcards.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/haptics.h"
#include "app/helpers/wording.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/recall/view/flashcards_analytics_screen.h"
#include "app/modules/recall/view/create_flashcard_screen.h"
#include "app/modules/recall/view/flashcards_deck_screen.h"
#include "app/modules/recall/view/flashcards_search_screen.h"
#include "app/modules/recall/view/flashcards_study_screen.h"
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
#include "app/widgets/styled_text.h"
#include "app/helpers/wording.h"

namespace {
// The library sits closer to the window's sides than the other flashcard pages.
constexpr int kHomeSideInset = 16;
}  // namespace

// The service may be null here; showEvent() then looks it up. The redraw() comes after the refresh
// button is made and draws whatever state the members start in, as no data has been asked for yet.
FlashcardsHomeScreen::FlashcardsHomeScreen(FlashcardsService* service, QWidget* parent) : RecallPage(QStringLiteral("Flashcards"), parent), service_(service) {
    setObjectName(QStringLiteral("FlashcardsHomeScreen"));
    setSideInsets(kHomeSideInset);
    auto* speed = addAction(QString(), QStringLiteral("Speed Challenge"), [this] { recall::launchSpeedChallenge(this, QStringLiteral("Vozaza Speed Round")); },
                            QStringLiteral("homeSpeed"));
    speed->setLabel(QStringLiteral("⚡"));
    // The bar's handlers read service_ when they are tapped, so they also get a service that was
    // found after construction.
    addAction(QStringLiteral("search"), QStringLiteral("Search"), [this] { open(new FlashcardsSearchScreen(service_), QStringLiteral("flashcardSearch")); },
              QStringLiteral("homeSearch"));
    addAction(QStringLiteral("insights"), QStringLiteral("Analytics"), [this] { open(new FlashcardsAnalyticsScreen(service_), QStringLiteral("flashcardAnalytics")); },
              QStringLiteral("homeAnalytics"));
    addAction(QStringLiteral("add"), QStringLiteral("Create card"), [this] { startTask(QStringLiteral("flashcards create"), create()); },
              QStringLiteral("homeCreate"));
    // Held as a member because load() switches its loading state on and off.
    refreshButton_ = addAction(QStringLiteral("refresh"), QString(), [this] { reload(); }, QStringLiteral("homeRefresh"));
    refreshButton_->setAccessibleName(QStringLiteral("Refresh"));
    redraw();
    duzeri_ask_button::attach(this, 130, 16);
}

// Pairs with the push made on the first show.
FlashcardsHomeScreen::~FlashcardsHomeScreen() {
    if (handoff_) handoff_->pop(this);
}

// Reads due_ and library_ at the moment of the call, which is why load() emits changed() after
// replacing them. With 12 cards in due_ the preview reads "Flashcards · 12 due".
std::optional<HandoffState> FlashcardsHomeScreen::buildHandoffState() const {
    HandoffState s;
    s.type = HandoffType::flashcardStudy;
    s.data = Json{{"due_count", int(due_.size())}, {"deck_count", int(library_.decks.size())}};
    s.previewText = QStringLiteral("Flashcards · ") + QString::number(due_.size()) + QStringLiteral(" due");
    return s;
}

void FlashcardsHomeScreen::showEvent(QShowEvent* event) {
    RecallPage::showEvent(event);
    // Guards more than the load: a second pass would connect the signal again, so one rating would
    // call the handler twice, and would push this page onto the handoff registry again.
    if (started_) return;
    started_ = true;
    // Has to come before the connect below, which is skipped when there is no service. One given
    // to the constructor is kept.
    if (!service_) service_ = AppScope::find<FlashcardsService>(this);
    // A card rated on a page opened from here (a deck's study, a card found by search) moves the
    // figures this page shows; it is noted so the page reads them again once that page closes.
    // A rating that lands once the student is back here (the last card of a study, answered
    // just before leaving) came after the page's own read, so the page reads again at once.
    if (service_)
        connect(service_, &FlashcardsService::cacheInvalidated, this, [this](const QString& prefix) {
            // Other caches may be dropped without touching this page: "/flashcards/due" passes,
            // while "/notes" is ignored.
            if (!prefix.startsWith(QLatin1String("/flashcards"))) return;
            // The flag is raised first, whatever the page is doing. A hidden page leaves it for
            // openAndCatchUp(), a page that is loading leaves it for the end of load(), and a
            // visible idle page reloads at once, which lowers it again.
            figuresBehind_ = true;
            if (isVisible() && loaded_ && !refreshing_) reload();
        });
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    startTask(QStringLiteral("flashcards home load"), load(false));
}

void FlashcardsHomeScreen::reload() { startTask(QStringLiteral("flashcards home load"), load(true)); }

// Reads everything the page shows. With refresh the old content stays up and just the button shows
// the work; without it loaded_ drops and the skeleton is drawn. Without a service the three
// results stay as built and the page is still marked as loaded.
QCoro::Task<void> FlashcardsHomeScreen::load(bool refresh) {
    QPointer<FlashcardsHomeScreen> self(this);
    // Lowered before the requests are made, so that a rating landing during them raises it again
    // and is noticed at the end. Lowering it after the reads would lose that rating.
    figuresBehind_ = false;
    // Keeps the cache signal from starting a second load while this one runs.
    if (refresh) refreshing_ = true;
    else loaded_ = false;
    if (refresh) {
        refreshButton_->setLoading(true);
    } else {
        redraw();
    }
    FlashcardLibrary library;
    QList<FlashcardDeck> smart;
    QList<Flashcard> due;
    if (QPointer<FlashcardsService> service = service_) {
        // All three calls are made before the first is awaited, so the requests can overlap
        // instead of each waiting for the one before.
        auto lib = service->library();
        auto sm = service->smartDecks();
        auto d = service->due(AdaptiveFlashcards::deckLoadSize());
        library = co_await std::move(lib);
        smart = co_await std::move(sm);
        due = co_await std::move(d);
    }
    if (!self) co_return;
    // The three results are stored together after the last wait, so a redraw caused by a resize
    // during the reads never mixes new decks with old due cards.
    self->library_ = library;
    self->smart_ = smart;
    self->due_ = due;
    self->loaded_ = true;
    // The flag and the button are reset before the possible reload() at the end, which sets both
    // again for its own run; resetting them afterwards would make a running read look finished.
    self->refreshing_ = false;
    self->refreshButton_->setLoading(false);
    self->redraw();
    // Sent once due_ and library_ are new, since buildHandoffState() takes its counts from them.
    if (self->handoff_) emit self->handoff_->changed();
    // A rating landed while these reads ran: what they brought may predate it.
    if (self->figuresBehind_ && self->isVisible()) self->reload();
}

QCoro::Task<void> FlashcardsHomeScreen::create() {
    QPointer<FlashcardsHomeScreen> self(this);
    auto push = kit_host::pushPage(this, new CreateFlashcardScreen(service_), QStringLiteral("flashcardCreate"));
    // An invalid QVariant reads as false in toBool(), so a page that closes without a result
    // causes no reload.
    const QVariant result = co_await std::move(push);
    // Only a saved card changes the library.
    if (self && result.toBool()) self->reload();
}

// With nothing due there is neither a haptic nor a study page. dueCard() leaves its button out in
// that case, so the check covers other callers.
void FlashcardsHomeScreen::studyDue() {
    if (due_.isEmpty()) return;
    Haptics::medium();
    startTask(QStringLiteral("flashcards due study"), runDue());
}

QCoro::Task<void> FlashcardsHomeScreen::runDue() {
    QPointer<FlashcardsHomeScreen> self(this);
    auto push = kit_host::pushPage(this, new FlashcardsStudyScreen(service_, QStringLiteral("Due Today"), QString(), due_, QStringLiteral("classic")),
                                   QStringLiteral("flashcardStudy"));
    co_await std::move(push);
    // Reloads whether or not figuresBehind_ is up, unlike openAndCatchUp().
    if (self) self->reload();
}

// Zero and negative counts both give the "Nothing due" text; 3 gives "3 cards due for review".
QString FlashcardsHomeScreen::dueTitle(int due) {
    return due < 1 ? QStringLiteral("Nothing due — great work!") : QStringLiteral("%1 cards due for review").arg(due);
}

QString FlashcardsHomeScreen::restLine(qint64 mastered, qint64 streakDays) {
    return QString::number(mastered) + QStringLiteral(" mastered · streak ") + QString::number(streakDays) + QStringLiteral(" days 🔥");
}

int FlashcardsHomeScreen::estimateMinutes(int due) {
    // 25 seconds a card; halves round up.
    return int(std::floor(due * 25 / 60.0 + 0.5));
}

QString FlashcardsHomeScreen::familyIcon(const QString& family) {
    static const QHash<QString, QString> icons{{QStringLiteral("mcq"), QStringLiteral("forum")},       {QStringLiteral("mock"), QStringLiteral("assignment")},
                                               {QStringLiteral("notes"), QStringLiteral("menu_book")}, {QStringLiteral("video"), QStringLiteral("play_circle")},
                                               {QStringLiteral("error"), QStringLiteral("error")},     {QStringLiteral("ml"), QStringLiteral("psychology")},
                                               {QStringLiteral("custom"), QStringLiteral("edit_note")}};
    // A family missing from the table gets the plain card icon, so a new one still shows
    // something.
    return icons.value(family, QStringLiteral("style"));
}

void FlashcardsHomeScreen::open(QWidget* page, const QString& name) { startTask(QStringLiteral("flashcards home page"), openAndCatchUp(page, name)); }

// Serves the search, analytics and deck pages, where looking around should not cost a read. The
// cache signal finds this page hidden while another covers it, so it just raises the flag and
// leaves the reload to the check after the wait.
QCoro::Task<void> FlashcardsHomeScreen::openAndCatchUp(QWidget* page, QString name) {
    QPointer<FlashcardsHomeScreen> self(this);
    auto push = kit_host::pushPage(this, page, std::move(name));
    co_await std::move(push);
    // Coming back changes nothing by itself; only cards rated meanwhile leave the figures
    // behind the server's, and only then are they read again.
    if (self && self->figuresBehind_) self->reload();
}

// The deck page takes the deck by value, so a reload here that replaces library_ or smart_ does
// not disturb the page that is open.
void FlashcardsHomeScreen::openDeck(const FlashcardDeck& deck) {
    Haptics::selection();
    open(new FlashcardsDeckScreen(service_, deck), QStringLiteral("flashcardDeck"));
}

// Called by redraw() in every state, so before the first load it describes the library as first
// built.
DuzeriScreenContext FlashcardsHomeScreen::tutorContext() const {
    const FlashcardStats& st = library_.stats;
    DuzeriScreenContext context;
    context.screen = QStringLiteral("flashcards");
    // The % before "mastered" has no digit after it, so arg() leaves it as text. A total of 200
    // with 35 percent mastered gives "Flashcards · 200 cards · 35% mastered".
    context.summary = QStringLiteral("Flashcards · %1 cards · %2% mastered").arg(st.total).arg(st.masteryPct);
    // The figures under stats come from the library's totals, while due_today is the length of the
    // due list that was read on its own.
    context.extras = Json{{"stats", {{"total", st.total}, {"mastered", st.mastered}, {"learning", st.learning}, {"new", st.newCount}, {"streak_days", st.streakDays}}},
                          {"due_today", int(due_.size())}};
    return context;
}

namespace {

// The room between two smart deck tiles, across and down.
constexpr int kSmartGap = 8;

KitText* homeHeading(const QString& title, QWidget* parent) {
    return styledText(title, &AppTokens::titleSm, parent, 800);
}

// The heading carries the given object name and the subtitle the same name with "Sub" added, as in
// "smartHeaderSub". An empty subtitle adds no widget, so no gap is left for it.
void homeSection(QVBoxLayout* col, const QString& title, const QString& subtitle, QWidget* parent, const QString& name) {
    auto* t = homeHeading(title, parent);
    t->setObjectName(name);
    col->addWidget(t);
    if (!subtitle.isEmpty()) {
        auto* sub = recall_parts::caption(subtitle, parent);
        sub->setObjectName(name + QStringLiteral("Sub"));
        col->addWidget(sub);
    }
}

// The due card's ink on its accent fill: white on the light theme's deep blue, the deep ink on
// the dark theme's light blue.
QColor dueInk(const QObject* c) { return AppTokens::onAccent(c); }

}  // namespace

// Has two forms: with cards due it shows the time estimate and the review button, otherwise the
// mastered and streak line. That second line has the same object name in both forms, as just one
// of them is ever built.
QWidget* FlashcardsHomeScreen::dueCard(QWidget* parent) {
    const FlashcardStats& s = library_.stats;
    const int n = int(due_.size());
    auto* hero = new RoundedBox([](const QObject* c) { return AppTokens::accent(c); }, {}, 16, parent);
    hero->setObjectName(QStringLiteral("flashcardsHero"));
    auto* h = new QVBoxLayout(hero);
    h->setContentsMargins(16, 14, 16, 14);
    h->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->addWidget(new KitIconView(QStringLiteral("alarm"), 22, &dueInk, hero));
    top->addWidget(namedText(
                       dueTitle(n), [](const QObject* c) { return recall_parts::tone(AppTokens::titleMd(c), dueInk(c), 800); }, hero,
                       QStringLiteral("flashcardsDue")),
                   1);
    h->addLayout(top);
    const auto white = [](const QObject* c) { return recall_parts::tone(AppTokens::body(c), kit_color::at(dueInk(c), 0.88)); };
    // Returns before the button is made, so with nothing due there is no way into an empty study.
    if (n < 1) {
        h->addWidget(
            namedText(restLine(s.mastered, s.streakDays), white, hero, QStringLiteral("flashcardsDueLine")));
        return hero;
    }
    h->addWidget(namedText(QStringLiteral("Estimated ~") + QString::number(estimateMinutes(n)) + QStringLiteral(" min"), white, hero,
                           QStringLiteral("flashcardsDueLine")));
    auto* review = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::onColour, QStringLiteral("Review Now"), QStringLiteral("play_arrow"), [this] { studyDue(); }, 40,
                                              hero);
    review->setObjectName(QStringLiteral("studyDue"));
    h->addWidget(review, 0, Qt::AlignLeft);
    return hero;
}

QWidget* FlashcardsHomeScreen::statsStrip(QWidget* parent) {
    const FlashcardStats& s = library_.stats;
    auto* strip = new QWidget(parent);
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    struct Tile {
        QString label, icon, value;
        // A plain function pointer, so it can go straight to the icon and also be copied into the
        // lambdas below.
        QColor (*tone)(const QObject*);
    };
    const QList<Tile> tiles{{QStringLiteral("Mastered"), QStringLiteral("verified"), QString::number(s.mastered), &AppTokens::success},
                            {QStringLiteral("Learning"), QStringLiteral("school"), QString::number(s.learning), &AppTokens::warning},
                            {QStringLiteral("New"), QStringLiteral("fiber_new"), QString::number(s.newCount), &AppTokens::muted},
                            {QStringLiteral("Streak"), QStringLiteral("local_fire_department"), QString::number(s.streakDays) + QStringLiteral("d"), &AppTokens::accent}};
    // Remembers which layout was built, so resizeEvent() can tell when it no longer fits.
    // stripWidth() takes 16 off either side: a page 432 wide leaves exactly 400 and gets four
    // tiles in a row, one 412 wide leaves 380 and gets two.
    wideStats_ = stripWidth() >= 400;
    const int perRow = wideStats_ ? 4 : 2;
    for (int i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        // Copied out of the tile because the lambdas live on in the widgets, while the tiles list
        // is gone once this method returns.
        const auto tone = t.tone;
        auto* box = new RoundedBox([tone](const QObject* c) { return kit_color::at(tone(c), 0.10); }, [tone](const QObject* c) { return kit_color::at(tone(c), 0.30); }, 12,
                                   strip);
        box->setObjectName(QStringLiteral("statTile"));
        box->setAccessibleName(t.label + QStringLiteral(": ") + t.value);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(12, 10, 12, 10);
        auto* head = new QHBoxLayout;
        head->addWidget(new KitIconView(t.icon, 16, tone, box));
        auto* label = new KitText(t.label, [tone](const QObject* c) { return recall_parts::tone(AppTokens::caption(c), tone(c), 700); }, box);
        label->setSingleLine();
        head->addWidget(label, 1);
        l->addLayout(head);
        l->addWidget(namedText(t.value, restyled(&AppTokens::titleLg, 800), box, QStringLiteral("statValue")));
        // The columns share the row equally, however long a tile's text.
        l->addStretch(1);
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Fills row by row: the fourth tile, i = 3, lands in row 0, column 3 when four fit, and in
        // row 1, column 1 when two do.
        grid->addWidget(box, i / perRow, i % perRow);
    }
    for (int c = 0; c < perRow; ++c) grid->setColumnStretch(c, 1);
    return strip;
}

// Returns either a hint card, when there are no smart decks, or the flowing grid of tiles. The
// grid and its tiles are also kept in members so that later resizes can reach them.
QWidget* FlashcardsHomeScreen::smartGrid(QWidget* parent) {
    if (smart_.isEmpty()) {
        auto* hint = recall_parts::card(parent, QStringLiteral("smartHint"));
        auto* l = new QHBoxLayout(hint);
        l->setContentsMargins(14, 12, 14, 12);
        l->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 22, &AppTokens::accent, hint), 0, Qt::AlignTop);
        auto* lines = new QVBoxLayout;
        lines->addWidget(styledText(QStringLiteral("Smart decks build from your stats"), &AppTokens::body, hint, 700, &AppTokens::ink));
        lines->addWidget(recall_parts::caption(
            QStringLiteral("Study any topic deck below — we'll auto-assemble a \"weakest topics\" deck after your first session."), hint));
        l->addLayout(lines, 1);
        return hint;
    }
    auto* grid = new QWidget(parent);
    auto* flow = new ChipFlowLayout(grid, kSmartGap);
    // Emptied before the new tiles are added, so that the resize code works on this grid's tiles
    // and not on those of an earlier redraw.
    smartTiles_.clear();
    smartGrid_ = grid;
    // The tiles take their width from the grid's own as it is laid out (eventFilter).
    grid->installEventFilter(this);
    for (const FlashcardDeck& deck : smart_) {
        // The handler holds its own copy of the deck: the loop's reference points into smart_,
        // which load() replaces.
        auto* tile = new RecallTapCard([this, deck] { openDeck(deck); }, grid);
        tile->setObjectName(QStringLiteral("smartDeck"));
        tile->setAccessibleName(deck.label + QStringLiteral(", ") + Wording::count(deck.total, QStringLiteral("card")));
        // The grid has not been laid out yet and has no useful width, so the first width is worked
        // out from the page; the event filter sets it again once the grid gets its real size.
        tile->setFixedWidth(smartTileWidth(stripWidth()));
        auto* top = new QHBoxLayout;
        // A deck without an icon of its own gets the brain emoji.
        top->addWidget(namedText(deck.icon.isEmpty() ? QStringLiteral("🧠") : deck.icon, &AppTokens::titleMd, tile, QStringLiteral("smartDeckIcon")),
                       0, Qt::AlignTop);
        auto* label = styledText(deck.label, &AppTokens::body, tile, 700, &AppTokens::ink);
        label->setMaxLines(2);
        top->addWidget(label, 1);
        tile->column()->addLayout(top);
        tile->column()->addWidget(recall_parts::caption(QStringLiteral("%1 cards").arg(deck.total), tile));
        if (!deck.description.isEmpty()) {
            auto* d = recall_parts::caption(deck.description, tile);
            d->setObjectName(QStringLiteral("smartDeckDescription"));
            d->setMaxLines(2);
            tile->column()->addWidget(d);
        }
        flow->addWidget(tile);
        smartTiles_.append(tile);
    }
    return grid;
}

int FlashcardsHomeScreen::smartTileWidth(int room) const {
    // Half the window less its sides, and never more than half the grid less the gap between
    // two tiles: a desktop window's column holds two tiles a row as a phone's does, instead of
    // one tile of half the window on each row.
    const int full = window() ? window()->width() : width();
    // In a 390 wide window with a 358 wide grid both halves come to 175, and two tiles plus the
    // gap fill the 358 exactly. In a 1400 wide window with a 700 wide grid it is 680 against 346,
    // and 346 wins. The floor of 1 keeps the width positive when the window or grid is still tiny.
    return std::max(1, std::min((full - 40) / 2, (room - kSmartGap) / 2));
}

// Watches the grid's resizes without consuming them: every event still goes on to the base class.
// Tiles that already have the right width are left alone, so a layout pass that changes nothing
// does not set off another.
bool FlashcardsHomeScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == smartGrid_ && event->type() == QEvent::Resize) {
        const int tileWidth = smartTileWidth(smartGrid_->width());
        for (const QPointer<QWidget>& tile : std::as_const(smartTiles_))
            if (tile && tile->width() != tileWidth) tile->setFixedWidth(tileWidth);
    }
    return RecallPage::eventFilter(watched, event);
}

QWidget* FlashcardsHomeScreen::skeleton(QWidget* parent) {
    // Grey placeholders in the page's own shape: the due card, four stat tiles, the smart decks'
    // header and two rows of two tiles, the decks' header and four deck rows.
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("homeSkeleton"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 8, 0, 8);
    col->setSpacing(10);
    const auto row = [box](int count, double height) {
        auto* line = new QHBoxLayout;
        // Matches the gaps of the real content: 6 between the four stat tiles, 8 between two smart
        // deck tiles.
        line->setSpacing(count == 4 ? 6 : 8);
        // Equal stretch gives the blocks of a row the same width whatever their number.
        for (int i = 0; i < count; ++i) line->addWidget(new SkeletonBlock(height, SkeletonLine::kInfinite, SkeletonBlock::Shape::rectangle, box), 1);
        return line;
    };
    col->addWidget(new SkeletonBlock(120, SkeletonLine::kInfinite, SkeletonBlock::Shape::rectangle, box));
    col->addLayout(row(4, 64));
    col->addWidget(new SkeletonLine(18, 160, 6, box));
    col->addLayout(row(2, 88));
    col->addLayout(row(2, 88));
    col->addWidget(new SkeletonLine(18, 120, 6, box));
    for (int i = 0; i < 4; ++i) col->addWidget(new SkeletonBlock(64, SkeletonLine::kInfinite, SkeletonBlock::Shape::rectangle, box));
    col->addStretch(1);
    return box;
}

QWidget* FlashcardsHomeScreen::deckRow(const FlashcardDeck& deck, QWidget* parent) {
    // Captures the deck by value for the same reason as the smart tiles: library_ is replaced on
    // reload.
    auto* row = new RecallTapCard([this, deck] { openDeck(deck); }, parent);
    row->setObjectName(QStringLiteral("deckRow"));
    row->setAccessibleName(deck.label);
    auto* l = new QHBoxLayout;
    l->setSpacing(12);
    auto* square = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, {}, 10, row);
    square->setFixedSize(40, 40);
    auto* sq = new QVBoxLayout(square);
    sq->setContentsMargins(0, 0, 0, 0);
    // The family picks the icon here, whereas a smart deck brings its own.
    auto* icon = new KitIconView(familyIcon(deck.family), 20, &AppTokens::accent, square);
    icon->setObjectName(QStringLiteral("deckFamilyIcon"));
    sq->addWidget(icon, 0, Qt::AlignCenter);
    l->addWidget(square);
    auto* mid = new QVBoxLayout;
    mid->setSpacing(4);
    auto* label = styledText(deck.label, &AppTokens::body, row, 700, &AppTokens::ink);
    label->setMaxLines(2);
    mid->addWidget(label);
    auto* counts = new QHBoxLayout;
    counts->setSpacing(8);
    counts->addWidget(recall_parts::caption(QStringLiteral("%1 cards").arg(deck.total), row));
    // A deck with nothing due today gets no pill, rather than one reading "0 due".
    if (deck.dueToday > 0) {
        auto* pill = recall_parts::pill(QStringLiteral("schedule"), QString::number(deck.dueToday) + QStringLiteral(" due"), row, QStringLiteral("deckDue"));
        counts->addWidget(pill);
    }
    counts->addStretch(1);
    mid->addLayout(counts);
    l->addLayout(mid, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(namedText(QString::number(deck.masteryPct) + QStringLiteral("%"), restyled(&AppTokens::body, 800, &AppTokens::success), row,
                               QStringLiteral("deckMastery")),
                     0, Qt::AlignRight);
    auto* bar = new RecallBar(4, [](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.15); }, row);
    bar->setObjectName(QStringLiteral("deckMasteryBar"));
    bar->setFixedWidth(64);
    // The bar needs a fraction from 0 to 1: 35 percent becomes 0.35, and a figure outside 0 to 100
    // is held at the nearer end. The text above the bar shows the number as it came.
    bar->setFraction(std::clamp(deck.masteryPct / 100.0, 0.0, 1.0), &AppTokens::success);
    right->addWidget(bar);
    l->addLayout(right);
    l->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, row));
    row->column()->addLayout(l);
    return row;
}

// The cap is infinite on a phone-sized window, so it is compared as a double.
int FlashcardsHomeScreen::stripWidth() const { return int(std::min(double(width()), ResponsiveHelper::contentMaxWidth(this))) - 2 * kHomeSideInset; }

// Going across the 400 mark needs a different grid, so the whole page is rebuilt, and the new
// smart tiles get their width there. Growing from 390 to 410 rebuilds, growing from 410 to 500
// does not. Before the data is in, the skeleton is left as it stands.
void FlashcardsHomeScreen::resizeEvent(QResizeEvent* event) {
    RecallPage::resizeEvent(event);
    // The stats tiles stand four in a row from 400 wide, two by two below.
    if (loaded_ && (stripWidth() >= 400) != wideStats_) return redraw();
    // The tile width depends on the window as well as on the grid, so it is worked out here too:
    // the window can change while the grid keeps its width and sends no resize of its own.
    if (smartGrid_)
        for (const QPointer<QWidget>& tile : std::as_const(smartTiles_))
            if (tile) tile->setFixedWidth(smartTileWidth(smartGrid_->width()));
}

// Rebuilds the whole content from the members, in one of three states: skeleton, failure or
// library. It runs at construction, at the start of a first load, after each finished load and
// when the stat tiles change layout.
void FlashcardsHomeScreen::redraw() {
    // Published ahead of the early returns, so the tutor's context is also renewed while the page
    // is loading or has failed. Without a board in scope this step is skipped.
    if (auto* board = AppScope::find<DuzeriContextBoard>(this)) board->publish(this, tutorContext());
    const ContentShownOnExit shown(this);
    QVBoxLayout* hl = freshContent();
    QWidget* holder = hl->parentWidget();
    // Tested before the failure flag, so a first load shows the skeleton whatever library_ holds.
    if (!loaded_) {
        hl->addWidget(skeleton(holder), 1);
        return;
    }
    if (library_.failed) {
        // Decks and figures that could not be read are not an empty library with nothing due.
        hl->addWidget(new LoadFailedState(QStringLiteral("Couldn't load your flashcards"), LoadFailedState::defaultMessage(), [this] { reload(); },
                                          holder),
                      1);
        return;
    }
    PageScroll page = PageScroll::make(holder, QMargins(0, 0, 0, 24), 10);
    // Hands over the load's own task, so the pull gesture has something to wait on; reload() would
    // start the work and return at once. The refresh button shows its loading state here too, as
    // both ways run load(true).
    auto* pull = new AppRefresh([this]() -> QCoro::Task<void> { return load(true); }, page.area, holder);
    pull->setObjectName(QStringLiteral("homePull"));
    hl->addWidget(pull);
    QVBoxLayout* col = page.column;
    col->addWidget(dueCard(page.body));
    col->addWidget(statsStrip(page.body));
    homeSection(col, QStringLiteral("Smart Decks"), QStringLiteral("AI-curated by source + your stats"), page.body, QStringLiteral("smartHeader"));
    col->addWidget(smartGrid(page.body));
    homeSection(col, QStringLiteral("All Decks"), QStringLiteral("%1 decks by topic + source").arg(library_.decks.size()), page.body,
                QStringLiteral("allHeader"));
    // Rows keep the order in which the library lists its decks.
    for (const FlashcardDeck& deck : library_.decks) col->addWidget(deckRow(deck, page.body));
    col->addStretch(1);
}
