/*
 * Builds the home's groups of study cards as child widgets and leaves their placing to the caller.
 * The constructor makes each group once, a header over its body, but puts none of them in the
 * grid: arrange() does that, and setDailyColumns() places the Daily tiles, so both have to run
 * before the shelf is laid out. Taps go through the callbacks in actions_, straight to kit_host,
 * or through OptimisticNavigation. A style or font change measures the Daily columns again.
 */
#include "app/modules/dashboard/view/home_action_shelf.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/dashboard/view/home_cards.h"
#include "app/shell/embedded_route_view.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/shared_views/optimistic_navigation.h"

using home_cards::BannerCard;
using home_cards::CompactTile;
using home_cards::FeaturedCard;

namespace {

// A group's header: the title over its line, tighter than the page's section headers.
home_cards::SectionHeader* shelfHeader(const QString& title, const QString& line) {
    // Made without a parent; shelfGroup() gives it one. The side margins drop to 0 because the
    // group's grid cell already sets its left and right edges.
    auto* header = new home_cards::SectionHeader(title, line, nullptr, nullptr);
    header->layout()->setContentsMargins(0, Space::s8, 0, Space::s12);
    return header;
}

// The header over the body; a shorter group beside a taller one keeps to the top of its cell.
QWidget* shelfGroup(QWidget* parent, QWidget* header, QWidget* body) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // Both parts arrive without a parent and belong to the box from here on, so deleting the shelf
    // deletes them too.
    header->setParent(box);
    body->setParent(box);
    col->addWidget(header);
    col->addWidget(body);
    col->addStretch(1);
    return box;
}

}  // namespace

// The builders pass `this` as parent and their cards call actions_ later, at the tap, so actions_
// is set before any of them runs.
HomeActionShelf::HomeActionShelf(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("ActionShelf"));
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, Space::s8, 0, Space::s24);
    grid_->setHorizontalSpacing(Space::s12);
    grid_->setVerticalSpacing(Space::s24);
    essentials_ = buildEssentials();
    daily_ = buildDaily();
    sharpen_ = buildSharpen();
}

QWidget* HomeActionShelf::buildEssentials() {
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("EssentialsGrid"));
    auto* cards = new QGridLayout(grid);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(Space::s12);
    struct Essential {
        const char* title;
        const char* line;
        const char* icon;
        const char* route;
    };
    // The order here is the reading order of the two-column grid: index 2 goes to row 2 / 2 = 1,
    // column 2 % 2 = 0. A fifth entry also needs the loop's limit of 4 raised.
    const Essential essentials[] = {
        {"MCQ Bank", "Practice by topic", "question_answer", "testcategory"},
        {"Mock Exams", "Full-length tests", "assignment", "mockexamhome"},
        {"Notes", "Short notes", "menu_book", "notescategory"},
        {"Videos", "Video lectures", "play_circle", "videolectures"},
    };
    for (int i = 0; i < 4; ++i) {
        const Essential& e = essentials[i];
        const QString route = QString::fromLatin1(e.route);
        // The lambda holds a copy of the route and reads actions_.open when tapped, so that
        // callback must not be empty by then.
        cards->addWidget(new FeaturedCard(QString::fromLatin1(e.icon), QString::fromLatin1(e.title), QString::fromLatin1(e.line),
                                          [this, route] { actions_.open(route); }, grid),
                         i / 2, i % 2);
    }
    return shelfGroup(this, shelfHeader(QStringLiteral("Essentials"), QStringLiteral("Your daily prep toolkit")), grid);
}

QWidget* HomeActionShelf::buildDaily() {
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("DailyBand"));
    dailyGrid_ = new QGridLayout(band);
    dailyGrid_->setContentsMargins(0, 0, 0, 0);
    dailyGrid_->setSpacing(Space::s12);
    struct Tile {
        const char* label;
        const char* icon;
        std::function<void()> tap;
    };
    // Makes a tap action that opens a route directly, without the warming that actions_.open does.
    // The name is kept as a bare pointer, so pass a string literal; the arguments are copied.
    const auto route = [this](const char* name, QVariantMap arguments = {}) {
        return [this, name, arguments] { kit_host::openRoute(this, QString::fromLatin1(name), arguments); };
    };
    const QList<Tile> tiles{
        {"Live Classes", "live_tv", [this] { actions_.open(QStringLiteral("liveclassmainscreen")); }},
        {"Vadozavo Dorezu", "bolt", route("vadozavoDorezu")},
        // The hub opens at once; its list warms up in the response cache meanwhile.
        {"Bookmarks", "bookmark_border",
         OptimisticNavigation::onTap(this, [prefetch = actions_.prefetch]() -> QCoro::Task<void> {
             // Uses its own copy of the callback, not the shelf. There is no co_await in this
             // body, so the capture is not read after a suspension.
             prefetch(QStringLiteral("bookmarksunified"));
             co_return;
         })},
        {"Vozaza", "psychology", route("vozazasession")},
        // The error book over every mistake.
        {"Error Book", "error_outline", route("errorbook", QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}})},
        {"Textbook", "menu_book", route("textbooklibrary")},
        {"Progress", "donut_large", route("progressScreen")},
        {"Zuviv Aruzu", "monitor_heart", route("studyleaderboard")},
        // Today's quiz: its home shows the countdown, the start or the result.
        {"Quiz of the Day", "quiz", route("quizscreen")},
    };
    // The tiles are children of the band but have no cell yet; setDailyColumns() places them in
    // this list's order.
    for (const Tile& t : tiles) dailyTiles_ << new CompactTile(QString::fromLatin1(t.icon), QString::fromLatin1(t.label), t.tap, band);
    return shelfGroup(this, shelfHeader(QStringLiteral("Daily"), QStringLiteral("Fresh every day")), band);
}

QWidget* HomeActionShelf::buildSharpen() {
    auto* sharpen = new QWidget;
    auto* scol = new QVBoxLayout(sharpen);
    scol->setContentsMargins(0, 0, 0, 0);
    scol->setSpacing(Space::s12);
    scol->addWidget(new BannerCard(QStringLiteral("style"), QStringLiteral("Flashcards"), QStringLiteral("Active recall library"),
                                   [this] { kit_host::openRoute(this, QStringLiteral("flashcardshome")); }, BannerCard::standard(), sharpen));
    scol->addWidget(new BannerCard(QStringLiteral("tune"), QStringLiteral("Custom Module"), QStringLiteral("Build your own MCQ set"),
                                   [this] { kit_host::openRoute(this, QStringLiteral("custommodulehome")); },
                                   BannerCard::standard([](const QObject* c) {
                                       // The violet is lifted on the dark surface so that it reads.
                                       const QColor violet = ThemeManager::edugradiet();
                                       // The card asks for this colour each time it paints, so a
                                       // theme switch shows at its next repaint. lighter(170)
                                       // means 1.7 times the brightness.
                                       return AppTokens::isDark(c) ? violet.lighter(170) : violet;
                                   }), sharpen));
    // Kept in a field so that dailyChallenge() can hand it out and its texts can change later, as
    // showDailyChallengeResumable() does.
    dailyChallenge_ = home_cards::makeDailyChallengeCard([this] { kit_host::openRoute(this, QStringLiteral("challengeDaily")); }, sharpen);
    scol->addWidget(dailyChallenge_);
    // Below the fold of a start-up window: the recommendation loads once the student scrolls to it.
    auto* recommendation = new EmbeddedRouteView(QStringLiteral("challengeRecommendationCard"), {}, {}, sharpen);
    recommendation->setBuildWhenInView(true);
    scol->addWidget(recommendation);
    return shelfGroup(this, shelfHeader(QStringLiteral("Sharpen"), QStringLiteral("Recall, build, and streak")), sharpen);
}

// Can be called again whenever the width class changes: it moves the same widgets and creates
// none.
void HomeActionShelf::arrange(bool wide) {
    // Empties the old cells first. removeWidget() neither hides nor deletes a widget, and does
    // nothing for one that is not in the grid, as on the first call.
    for (QWidget* g : {essentials_, daily_, sharpen_}) grid_->removeWidget(g);
    if (wide) {
        grid_->addWidget(essentials_, 0, 0);
        grid_->addWidget(daily_, 0, 1);
        grid_->addWidget(sharpen_, 1, 0, 1, 2);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 1);
    } else {
        // Each group spans both columns, so the grid keeps its two-column shape when the layout
        // turns narrow.
        grid_->addWidget(essentials_, 0, 0, 1, 2);
        grid_->addWidget(sharpen_, 1, 0, 1, 2);
        grid_->addWidget(daily_, 2, 0, 1, 2);
        grid_->setColumnStretch(0, 1);
        // The grid remembers stretches after widgets leave, so the wide layout's second stretch
        // has to be cleared here.
        grid_->setColumnStretch(1, 0);
    }
}

// `columns` must be from 1 to 4: it divides the index below, and evenDailyColumns() sets up four
// grid columns. With 4, tile 5 lands in row 1, column 1.
void HomeActionShelf::setDailyColumns(int columns) {
    dailyColumns_ = columns;
    for (QWidget* tile : dailyTiles_) dailyGrid_->removeWidget(tile);
    for (int i = 0; i < dailyTiles_.size(); ++i) dailyGrid_->addWidget(dailyTiles_[i], i / columns, i % columns);
    evenDailyColumns();
}

// The Daily tiles share one width: every column starts from the widest tile's least width (the
// longest word at the text size in force), so a long name does not widen its column alone.
void HomeActionShelf::evenDailyColumns() {
    int least = 0;
    for (QWidget* tile : dailyTiles_) least = std::max(least, tile->minimumSizeHint().width());
    // Goes over all four columns, not just those in use, because the grid keeps old settings.
    // Going from 4 columns to 2, columns 2 and 3 return to stretch 0 and width 0. If the widest
    // tile needs 110 pixels, the columns in use each start from 110.
    for (int c = 0; c < 4; ++c) {
        dailyGrid_->setColumnStretch(c, c < dailyColumns_ ? 1 : 0);
        dailyGrid_->setColumnMinimumWidth(c, c < dailyColumns_ ? least : 0);
    }
}

void HomeActionShelf::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Both events can change the width of the words, on which the shared least width rests.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) evenDailyColumns();
}
