/*
 * Lists the bookmarked categories of two kinds, one per tab, with a search, and leads on to a
 * category's bookmarks or to the test dashboard. The constructor builds the fixed parts; the first
 * show finds the shared lists store, connects its signals and starts loading both kinds. Store
 * signals, tab changes and typing all end in refresh(), which clears the scroll column and redraws
 * it from the store, tab_ and search_. tab_ also decides, through kind(), which list is read and
 * which dashboard opens.
 */
#include "app/modules/bookmark_tests/view/book_mark_screen1.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/bookmark_tests/store/bookmark_tree_lists.h"
#include "app/modules/bookmark_tests/view/bookmark_exam_dashboard_screen.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/reading_order_tab.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

using namespace bookmark_test_parts;

namespace {

// Indexed by tab_, so the order must match kind(): 0 is the MCQ list and 1 the mock list.
const QString kBookmarkTabLabels[2] = {QStringLiteral("MCQ Bank"), QStringLiteral("Mock Exams")};

// Five placeholder cards while the first list loads: a 56 square beside two bars.
QWidget* bookmarkCategorySkeleton(QWidget* parent) {
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("categorySkeleton"));
    auto* col = new QVBoxLayout(list);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s12);
    for (int i = 0; i < 5; ++i) {
        QVBoxLayout* inner = nullptr;
        QWidget* card = cardFrame(list, &inner, Space::s8);
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s12);
        row->addWidget(new SkeletonBlock(56, 56, SkeletonBlock::Shape::rectangle, card));
        auto* bars = new QVBoxLayout;
        bars->setSpacing(Space::s8);
        // This stretch and the one after the bars centre the pair against the taller square.
        bars->addStretch();
        bars->addWidget(new SkeletonLine(14, 160, 7, card));
        bars->addWidget(new SkeletonLine(10, 110, 5, card));
        bars->addStretch();
        row->addLayout(bars, 1);
        inner->addLayout(row);
        col->addWidget(card);
    }
    return list;
}

// One numbered step of the empty state: the number in a small accent circle, then its text.
QWidget* bookmarkEmptyStep(int number, const QString& text, QWidget* parent) {
    auto* step = new QWidget(parent);
    step->setObjectName(QStringLiteral("emptyStep"));
    auto* row = new QHBoxLayout(step);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    auto* badge = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 11, step);
    // A side of 22 with the corner radius of 11 makes the box a circle; change one and the other
    // must follow.
    badge->setFixedSize(22, 22);
    auto* br = new QHBoxLayout(badge);
    br->setContentsMargins(0, 0, 0, 0);
    auto* digit = styledText(QString::number(number), &AppTokens::caption, badge, 800, &AppTokens::accent);
    digit->setObjectName(QStringLiteral("emptyStepNumber"));
    digit->setAlignment(Qt::AlignCenter);
    br->addWidget(digit);
    // Aligned to the top so that the number stays beside the first line when the text wraps.
    row->addWidget(badge, 0, Qt::AlignTop);
    row->addWidget(styledText(text, &AppTokens::body, step), 1);
    return step;
}

}  // namespace

// Categories with counts 12, none and 3 under "MCQ Bank" give "15 bookmarked · MCQ Bank". No
// categories, or categories that add up to 0, give the "Nothing here yet" form.
QString BookMarkScreen1::subtitle(const QList<BookMarkCategoryModel>& categories, const QString& tabLabel) {
    qint64 sum = 0;
    for (const auto& c : categories) sum += c.questionCount.value_or(0);
    if (sum < 1) return QStringLiteral("Nothing here yet \u00B7 ") + tabLabel;
    return QStringLiteral("%1 bookmarked \u00B7 %2").arg(sum).arg(tabLabel);
}

// Only the name is lower-cased, so the caller must pass the search text in lower case: "ana" finds
// "Anatomy", "Ana" does not. An empty search keeps the whole list, including categories without a
// name, which no other search matches.
QList<BookMarkCategoryModel> BookMarkScreen1::filtered(const QList<BookMarkCategoryModel>& categories, const QString& search) {
    QList<BookMarkCategoryModel> out;
    for (const auto& c : categories)
        if (search.isEmpty() || c.categoryName.value_or(QString()).toLower().contains(search)) out.append(c);
    return out;
}

// Turns the tab index into the key used both for the store's lists and for the dashboard.
QString BookMarkScreen1::kind() const { return tab_ == 0 ? QStringLiteral("McqBookmark") : QStringLiteral("MockBookmark"); }

BookMarkScreen1::BookMarkScreen1(QWidget* parent) : BookmarkPage(parent) {
    setObjectName(QStringLiteral("bookMarkScreen1"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* band = new HeaderBand(this);
    auto* actions = new QWidget;
    auto* ar = new QHBoxLayout(actions);
    ar->setContentsMargins(0, 0, 0, 0);
    ar->addWidget(roundButton(QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { refreshLists(); }, actions, true));
    ar->addWidget(roundButton(QStringLiteral("play_arrow"), QStringLiteral("Solve all bookmarks"), [this] { openCustomDrill(); }, actions, true));
    // The entry is the bookmarks' first page: its arrow and every other back request lead to the
    // main screen, opened over it.
    band->backRow(this, QStringLiteral("BOOKMARKS"), actions, [this] { kit_host::openRoute(this, QStringLiteral("dashboard")); });
    keepOnOutsideBack();
    band->column()->addWidget(onBand(QStringLiteral("Bookmarks"), &AppTokens::titleLg, band, 800));
    subtitle_ = onBand(QString(), &AppTokens::body, band);
    subtitle_->setObjectName(QStringLiteral("bookmarksSubtitle"));
    band->column()->addWidget(subtitle_);
    page->addWidget(band);
    auto* controls = new QWidget(this);
    auto* cc = new QVBoxLayout(controls);
    cc->setContentsMargins(Space::s16, Space::s12, Space::s16, 0);
    ColumnSides::keep(controls, Space::s16);
    auto* tabRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        // The last argument draws the second tab outlined, which agrees with tab_ starting at 0;
        // setTab() restyles both from then on. Each callback captures its own i by value.
        tabs_[i] = accentButton(kBookmarkTabLabels[i], {}, [this, i] { setTab(i); }, controls, i != 0);
        tabRow->addWidget(tabs_[i]);
    }
    cc->addLayout(tabRow);
    searchBox_ = new KitTextField(QStringLiteral("Search categories\u2026"), controls);
    searchBox_->lineEdit()->setAccessibleName(QStringLiteral("Search categories"));
    searchBox_->setLeadingIcon(QStringLiteral("search"));
    // The clear button goes inside the field's own row. If the field were laid out in another way
    // the cast gives null, no button is made and clear_ stays null, which the text handler below
    // allows for.
    if (auto* fieldRow = qobject_cast<QHBoxLayout*>(searchBox_->layout())) {
        clear_ = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear"), searchBox_);
        clear_->setObjectName(QStringLiteral("searchClear"));
        clear_->setAccessibleName(QStringLiteral("Clear"));
        clear_->hide();
        // Clearing the line edit is enough: its textChanged signal resets search_, hides this
        // button and redraws the list.
        connect(clear_, &QAbstractButton::clicked, this, [this] { searchBox_->lineEdit()->clear(); });
        fieldRow->addWidget(clear_);
    }
    connect(searchBox_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        // Brings the text into the form filtered() expects: "  Ana " becomes "ana". Text made of
        // spaces alone becomes empty, so the full list shows and the clear button stays hidden.
        search_ = t.trimmed().toLower();
        if (clear_) clear_->setVisible(!search_.isEmpty());
        refresh();
    });
    cc->addWidget(searchBox_);
    page->addWidget(controls);
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s16), Space::s12);
    body_ = scroll.body;
    column_ = scroll.column;
    scrollArea_ = scroll.area;
    page->addWidget(scroll.area, 1);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    ColumnSides::keep(bar, Space::s16);
    solve_ = accentButton(QStringLiteral("Solve bookmarked questions"), QStringLiteral("play_arrow"), [this] { openCustomDrill(); }, bar);
    solve_->setObjectName(QStringLiteral("solveBookmarks"));
    // Remembers the button's normal fill, because showSolveBusy() replaces it while loading and
    // has to put it back.
    solveFill_ = solve_->props().backgroundColor;
    row->addWidget(solve_);
    page->addWidget(bar);
}

void BookMarkScreen1::showEvent(QShowEvent* event) {
    BookmarkPage::showEvent(event);
    // Later shows stop here; passing this point again would connect the signals a second time and
    // start the loads anew.
    if (started_) return;
    started_ = true;
    lists_ = AppScope::find<BookmarkTreeLists>(this);
    // Without a store the page still works: refreshLists() then goes straight to refresh(), which
    // draws the empty state.
    if (lists_) {
        connect(lists_, &BookmarkTreeLists::listChanged, this, [this] { refresh(); });
        connect(lists_, &BookmarkTreeLists::isLoadingChanged, this, [this] { refresh(); });
    }
    refreshLists();
}

// Loads both kinds whichever tab is selected, so that changing tabs needs no load, only a redraw.
// The refresh() at the end draws the current state at once; results that arrive later come in
// through the store's signals.
void BookMarkScreen1::refreshLists() {
    if (!lists_) return refresh();
    startTask(QStringLiteral("bookmark categories"), lists_->loadCategories(QStringLiteral("McqBookmark")));
    startTask(QStringLiteral("bookmark mock categories"), lists_->loadCategories(QStringLiteral("MockBookmark")));
    refresh();
}

void BookMarkScreen1::setTab(int tab) {
    // Out-of-range values are pulled in, so 5 selects tab 1 and -1 selects tab 0; tab_ indexes
    // two-element arrays and relies on this.
    tab_ = std::clamp(tab, 0, 1);
    for (int i = 0; i < 2; ++i) {
        // Starts from the button's present props so that its label and tap action are kept and
        // just the look changes: filled for the selected tab, outlined for the other.
        CustomButton::Props p = tabs_[i]->props();
        p.outlined = i != tab_;
        p.backgroundColor = i == tab_ ? ColorRole(&AppTokens::accent) : ColorRole();
        p.textColor = i == tab_ ? ColorRole(&AppTokens::onAccent) : ColorRole(&AppTokens::accent);
        tabs_[i]->setProps(p);
    }
    refresh();
}

// Goes through the line edit and does not set search_ directly, so the visible text, the clear
// button and the list change together in the textChanged handler.
void BookMarkScreen1::setSearch(const QString& text) { searchBox_->lineEdit()->setText(text); }

// Rebuilds the column in one of five states, tested in this order: offline page, skeleton, empty
// state with its steps, no match, category cards. The order matters, since an empty list alone
// does not tell whether it is offline, still loading or truly empty.
void BookMarkScreen1::refresh() {
    clearLayout(column_);
    const QList<BookMarkCategoryModel> all = lists_ ? lists_->categories(kind()) : QList<BookMarkCategoryModel>{};
    // Gets the unfiltered list, so the count in the subtitle does not change while the user types.
    subtitle_->setText(subtitle(all, kBookmarkTabLabels[tab_]));
    const bool loading = lists_ && lists_->isLoading();
    // Done before the offline return below, so that the button follows the loading state there
    // too.
    showSolveBusy(loading);
    // Offline with nothing loaded: the offline page in place of the list.
    const bool offline = lists_ && !lists_->isConnected() && all.isEmpty();
    if (offline && !offline_) {
        // Made once and then only shown or hidden. It is inserted at the scroll area's index with
        // the same stretch, so it fills the same space when that area is hidden. The cast relies
        // on the constructor having given the page a QVBoxLayout.
        offline_ = new NoInternetWidget(ConnectivitySources::app(), this);
        static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(scrollArea_), offline_, 1);
    }
    // Runs on each refresh, which is how the offline page goes away again once the connection is
    // back or categories are there.
    if (offline_) offline_->setVisible(offline);
    scrollArea_->setVisible(!offline);
    if (offline) return;
    // The skeleton needs an empty list as well as a running load: on a reload the categories
    // already there stay visible.
    if (loading && all.isEmpty()) {
        column_->addWidget(bookmarkCategorySkeleton(body_));
    } else if (all.isEmpty()) {
        column_->addWidget(emptyState(QStringLiteral("bookmark_border"), QStringLiteral("No bookmarks yet"),
                                      QStringLiteral("We're sorry, there's no content available right now. Check back later or explore other sections for more educational resources."),
                                      body_));
        QVBoxLayout* sc = nullptr;
        QWidget* steps = cardFrame(body_, &sc, Space::s8);
        sc->addWidget(styledText(QStringLiteral("To add a bookmark, follow these steps"), &AppTokens::titleSm, steps, 800));
        const QStringList lines{QStringLiteral("First you have to give an exam"), QStringLiteral("Go to the Analysis & Solution section"),
                                QStringLiteral("View solutions"), QStringLiteral("Make a bookmark on any question")};
        for (int i = 0; i < lines.size(); ++i) sc->addWidget(bookmarkEmptyStep(i + 1, lines[i], steps));
        column_->addWidget(steps);
    } else {
        const QList<BookMarkCategoryModel> shown = filtered(all, search_);
        // Here categories exist but none passes the search, so the message names the search text
        // instead of giving the steps for adding bookmarks. It shows search_, that is the trimmed,
        // lower-case form.
        if (shown.isEmpty()) {
            column_->addWidget(new KitIconView(QStringLiteral("search_off"), 40, &AppTokens::ink2, body_), 0, Qt::AlignHCenter);
            auto* none = styledText(QStringLiteral("No categories match \"%1\"").arg(search_), &AppTokens::body, body_, 0,
                                    &AppTokens::ink2);
            none->setObjectName(QStringLiteral("noMatch"));
            none->setAlignment(Qt::AlignCenter);
            column_->addWidget(none);
        }
        for (const auto& c : shown) {
            // The dereference is reached only when the name is present and not empty. "Untitled"
            // is for display: openCategory() gets the category itself and passes on its real name.
            const QString name = c.categoryName.value_or(QString()).isEmpty() ? QStringLiteral("Untitled") : *c.categoryName;
            // Captures the category by copy, since the filtered list is gone when the tap comes.
            auto* tile = new TapCard(name, [this, c] { openCategory(c); }, body_);
            tile->setObjectName(QStringLiteral("categoryCard"));
            auto* row = new QHBoxLayout(tile);
            row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
            row->addWidget(new bookmark_test_parts::AssetIcon(QStringLiteral("assets/image/bookmarkCate.svg"), QStringLiteral("collections_bookmark"), 26,
                                                              &bookmark_test_parts::whiteInDarkElseAccent, tile));
            auto* col = new QVBoxLayout;
            auto* title = styledText(name, &AppTokens::titleSm, tile, 700);
            title->setMaxLines(2);
            col->addWidget(title);
            auto* countRow = new QHBoxLayout;
            countRow->setSpacing(Space::s4);
            countRow->addWidget(new KitIconView(QStringLiteral("bookmark"), 14, &AppTokens::accent, tile));
            countRow->addWidget(styledText(QStringLiteral("%1 Questions").arg(c.questionCount.value_or(0)), &AppTokens::caption, tile, 0,
                                           &AppTokens::ink2), 1);
            col->addLayout(countRow);
            row->addLayout(col, 1);
            row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, &AppTokens::ink2, tile));
            column_->addWidget(tile);
        }
    }
    column_->addStretch();
}

// While any of the store's loads runs the button says so, spinner and label, and takes no tap
// (the accent faded to 40 %).
void BookMarkScreen1::showSolveBusy(bool busy) {
    // refresh() calls this on every keystroke and store signal; returning when nothing changed
    // keeps the spinner from being rebuilt each time. solveBusy_ starts false, which matches the
    // idle button the constructor makes.
    if (busy == solveBusy_) return;
    solveBusy_ = busy;
    CustomButton::Props p = solve_->props();
    if (busy) {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Space::s8);
        row->addStretch();
        auto* spinner = new KitSpinner(16, 2, nullptr, content);
        spinner->setFixedColor(Qt::white);
        row->addWidget(spinner);
        auto* label = styledText(QStringLiteral("Loading\u2026"), &AppTokens::body, content, 700, &AppTokens::onAccent);
        label->setObjectName(QStringLiteral("solveLoadingLabel"));
        row->addWidget(label);
        row->addStretch();
        p.child = content;
        p.onTap = [] {};
        // A function and not a fixed colour, so the faded accent is worked out from the context it
        // is asked for.
        p.backgroundColor = [](const QObject* ctx) { return kit_color::at(AppTokens::accent(ctx), 0.4); };
    } else {
        // Undoes each of the props set above; leaving one out would keep part of the loading look
        // or the empty tap action.
        p.child = nullptr;
        p.onTap = [this] { openCustomDrill(); };
        p.backgroundColor = solveFill_;
    }
    solve_->setProps(p);
    solve_->setEnabled(!busy);
}

// The tab decides the route: subcategories for the first, an exam list for the second, which also
// takes a type. Missing ids or names are passed as empty strings.
void BookMarkScreen1::openCategory(const BookMarkCategoryModel& category) {
    // The category's bookmarks are the bookmarks module's lists, opened by name.
    if (tab_ == 0)
        kit_host::openRoute(this, QStringLiteral("bookmarksubcategorylist"),
                            QVariantMap{{QStringLiteral("categoryName"), category.categoryName.value_or(QString())},
                                        {QStringLiteral("categoryId"), category.categoryId.value_or(QString())}});
    else
        kit_host::openRoute(this, QStringLiteral("mastrerbookmarkexamlist"),
                            QVariantMap{{QStringLiteral("categoryId"), category.categoryId.value_or(QString())},
                                        {QStringLiteral("categoryName"), category.categoryName.value_or(QString())},
                                        {QStringLiteral("type"), QStringLiteral("topic")}});
}

bool BookMarkScreen1::focusNextPrevChild(bool next) {
    // The base class is asked only when ReadingOrderTab::move returns false, so one Tab press does
    // not move the focus twice.
    return ReadingOrderTab::move(this, next) || BookmarkPage::focusNextPrevChild(next);
}

// Shared by the play button in the band and the button at the bottom. kind() is read at the time
// of the tap, so the dashboard opens for the tab selected then.
void BookMarkScreen1::openCustomDrill() {
    kit_host::openPage(this, new BookMarkExamDashboardScreen(kind()), bookmark_tests::dashboardRoute());
}
