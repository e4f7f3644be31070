/*
 * Draws one of four bookmark selection steps and opens the next one with the ids picked here. The
 * first show event looks up two stores, connects their signals to refresh() and starts loading
 * this step's list. refresh() rebuilds the scroll column from rows(), whose closures write picks
 * to the selection store; its change signal leads back to refresh(). next() turns the stored
 * selection into ids for a new screen of the following step, or opens the preview after the tests.
 * The first step has a band and cards of its own, so header and card code has to branch on the
 * step.
 */
#include "app/modules/bookmark_tests/view/book_mark_step_screen.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/store/bookmark_new_store.h"
#include "app/modules/bookmark_tests/store/bookmark_tree_lists.h"
#include "app/modules/bookmark_tests/view/book_mark_preview_screen.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/styled_text.h"

using namespace bookmark_test_parts;

namespace {

// The fixed wording of one step. The members point to string literals, so copies are cheap and own
// nothing. Callers convert them with QString::fromLatin1, so the texts have to stay plain ASCII to
// come out right.
struct BookmarkStepTexts {
    const char* title;
    const char* caption;
    const char* fallback;
    const char* emptyTitle;
    const char* emptyIcon;
};

// The test step breaks out to the return below, which gives the function a value on every path
// without a default label. Keeping default out lets compilers warn when a new Step is not handled
// here. The fallback is read by addModuleCards() alone, which the category step never reaches.
BookmarkStepTexts bookmarkStepTexts(BookMarkStepScreen::Step step) {
    using S = BookMarkStepScreen::Step;
    switch (step) {
    case S::category: return {"Custom Module", "topics", "", "No categories yet", "bookmark_border"};
    case S::subcategory: return {"Modules", "Modules", "Untitled module", "No modules here", "folder_open"};
    case S::topic: return {"Chapters", "Chapters", "Untitled chapter", "No chapters available", "menu_book"};
    case S::test: break;
    }
    return {"Tests", "Tests", "Untitled test", "No tests yet", "assignment"};
}

// This name serves both as the widget's object name and as the page name next() passes to
// openPage(). The dashboard opens the first step under the same literal, so a rename has to be
// made there too.
QString bookmarkStepPage(BookMarkStepScreen::Step step) {
    using S = BookMarkStepScreen::Step;
    switch (step) {
    case S::category: return QStringLiteral("bookMarkModuleScreen");
    case S::subcategory: return QStringLiteral("bookMarkSubcategoryScreen");
    case S::topic: return QStringLiteral("bookMarkChapScreen");
    case S::test: break;
    }
    return QStringLiteral("bookMarkTestScreen");
}

}  // namespace

// Only the exact string "McqBookmark" counts as the MCQ kind; any other type is labelled as mock
// bookmarks. The numbers belong to the steps and not to the route taken, so a mock run jumps from
// STEP 1/4 to STEP 4 / 4.
QString BookMarkStepScreen::stepLabel(Step step, const QString& type) {
    switch (step) {
    case Step::category:
        return QStringLiteral("STEP 1/4 \u00B7 ") + (type == QLatin1String("McqBookmark") ? QStringLiteral("MCQ BOOKMARKS") : QStringLiteral("MOCK BOOKMARKS"));
    case Step::subcategory: return QStringLiteral("STEP 2 / 4");
    case Step::topic: return QStringLiteral("STEP 3 / 4");
    case Step::test: break;
    }
    return QStringLiteral("STEP 4 / 4");
}

// Topic and test share the return below: topic leads to test, and test maps to itself. next()
// leaves for the preview before it would ask what follows the tests, so it never opens a second
// test step.
BookMarkStepScreen::Step BookMarkStepScreen::following(Step step, const QString& type) {
    switch (step) {
    case Step::category: return type == QLatin1String("McqBookmark") ? Step::subcategory : Step::test;
    case Step::subcategory: return Step::topic;
    case Step::topic:
    case Step::test: break;
    }
    return Step::test;
}

// The width of 2 is a minimum filled with zeros: 0 gives "00", 7 gives "07" and 123 stays "123".
QString BookMarkStepScreen::paddedCount(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

namespace {

}  // namespace

// Each step returns inside the switch. The last return covers a value outside the enumerators,
// which C++ allows an enum to hold.
QString BookMarkStepScreen::headerIcon(Step step) {
    switch (step) {
    case Step::category: return {};
    case Step::subcategory: return QStringLiteral("assets/image/examsubject2.svg");
    case Step::topic:
    case Step::test: return QStringLiteral("assets/image/note.svg");
    }
    return {};
}

// Builds only the frame. No list is requested before showEvent(), so a page that is never shown
// loads nothing. The ids are the picks of the previous step; the first step does not use them, as
// it loads by type alone.
BookMarkStepScreen::BookMarkStepScreen(Step step, QString type, QStringList ids, QWidget* parent)
    : BookmarkPage(parent), step_(step), type_(std::move(type)), ids_(std::move(ids)) {
    setObjectName(bookmarkStepPage(step_));
    // The test step closes on any back request; the three steps before it keep their place under
    // the main screen.
    if (step_ != Step::test) keepOnOutsideBack();
    const BookmarkStepTexts t = bookmarkStepTexts(step_);
    auto* page = new QVBoxLayout(this);
    // Kept because refreshModuleHeader() swaps the header inside this layout later on.
    page_ = page;
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // Steps 2 to 4 share the module step's header and cards; the first step has a band of its own.
    if (step_ != Step::category) {
        // An empty placeholder that holds the header's slot until the first refresh() replaces it.
        // A non-null moduleHeader_ is also how refresh() chooses between the shared header and the
        // band, so it has to be set on steps 2 to 4 and stay null on the first.
        moduleHeader_ = new QWidget(this);
        page->addWidget(moduleHeader_);
        addBody(page);
        // count_ and selectAll_ remain null on this path, which is why refreshBand() must not run
        // for these steps.
        return;
    }
    auto* band = new HeaderBand(this);
    // Created without text, like the pill below: refreshBand() writes the count and the pill's
    // wording on each refresh.
    count_ = onBand(QString(), &AppTokens::titleSm, band, 800);
    count_->setObjectName(QStringLiteral("stepCount"));
    band->backRow(this, stepLabel(step_, type_), count_);
    band->column()->addWidget(onBand(QString::fromLatin1(t.title), &AppTokens::titleLg, band, 800));
    band->column()->addWidget(onBand(QStringLiteral("Pick the categories you want this module to cover, then we'll narrow down the questions step-by-step."),
                                     &AppTokens::body, band));
    selectAll_ = accentButton(QString(), QStringLiteral("check_circle"), [this] { toggleAll(); }, band, true);
    selectAll_->setObjectName(QStringLiteral("selectAll"));
    // The props are read, changed and written back as a set, so the tap handler and the other
    // settings from accentButton() survive. A radius of 18 is half the height of 36 and gives
    // fully round ends.
    CustomButton::Props sp = selectAll_->props();
    sp.width = 160;
    sp.height = 36;
    sp.radius = 18;
    selectAll_->setProps(sp);
    band->column()->addWidget(selectAll_, 0, Qt::AlignLeft);
    page->addWidget(band);
    addBody(page);
}

// Call this after the header has been added, because the layout stacks its items in the order they
// arrive: header, scroll area, footer button. It sets body_, column_ and next_, which refresh()
// uses without a null check, so both paths of the constructor have to reach it.
void BookMarkStepScreen::addBody(QVBoxLayout* page) {
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s12);
    body_ = scroll.body;
    column_ = scroll.column;
    page->addWidget(scroll.area, 1);
    // No tap handler is given here; refresh() installs next() through the button's props once
    // something is picked.
    next_ = addFooterButton(page, QStringLiteral("Next"), QStringLiteral("arrow_forward"), QStringLiteral("stepNext"));
}

// Fills an input struct and builds a new header on every refresh instead of updating the old one,
// then puts it into the same layout slot.
void BookMarkStepScreen::refreshModuleHeader() {
    bookmarks::ModuleStepHeaderInput in;
    in.stepLabel = stepLabel(step_, type_);
    in.title = QString::fromLatin1(bookmarkStepTexts(step_).title);
    in.picture = headerIcon(step_);
    in.onBack = [this] { closePage(this); };
    const QString count = paddedCount(itemCount());
    // The count is captured as a finished string, so the label does not reach back into this
    // screen or its stores when it is made.
    in.countView = [count](QWidget* parent) {
        auto* text = new KitText(count, [](const QObject* c) { return AppTokens::titleSm(c).withColor(Qt::white); }, parent);
        text->setObjectName(QStringLiteral("stepCount"));
        return text;
    };
    in.allSelected = allSelected_;
    in.onToggleAll = [this] { toggleAll(); };
    // The select-all pill takes its new look over 200 ms.
    const QPixmap before = CrossFadeCover::picture(moduleHeader_);
    QWidget* header = bookmarks::createModuleStepHeader(in, this);
    // replaceWidget() returns the old layout item and leaves its ownership to the caller, so it is
    // deleted here. That does not delete the old header widget, which the next two lines take care
    // of.
    delete page_->replaceWidget(moduleHeader_, header);
    moduleHeader_->hide();
    // The deletion is deferred because this code can run inside a tap on the old header: its pill
    // calls toggleAll(), which refreshes directly. Deleting the widget at once would destroy it
    // while its own handler is still on the stack.
    moduleHeader_->deleteLater();
    moduleHeader_ = header;
    CrossFadeCover::start(header, before, kModulePillFadeMs, QEasingCurve::OutCubic);
}

void BookMarkStepScreen::addModuleCards(const QList<Row>& rows) {
    for (const Row& r : rows) {
        // Copied out of the row because the tap closure lives as long as the card, while the list
        // of rows ends with refresh().
        const auto selectFn = r.select;
        const bool selected = r.selected;
        // A tap on a picked card keeps it picked: only its remove badge takes it out.
        column_->addWidget(bookmarks::createModuleCard({r.title, QString::number(r.count), selected,
                                                        [selected, selectFn] { if (!selected && selectFn) selectFn(); }, r.remove,
                                                        QString::fromLatin1(bookmarkStepTexts(step_).fallback)},
                                                       body_));
    }
}

// The set-up runs once. Qt sends further show events, for instance when a hidden page is shown
// again, and without started_ each would add another set of connections and another load.
void BookMarkStepScreen::showEvent(QShowEvent* event) {
    BookmarkPage::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<BookmarkNewStore>(this);
    lists_ = AppScope::find<BookmarkTreeLists>(this);
    if (store_) {
        // Card closures do not redraw anything themselves; a pick becomes visible through this
        // signal. With this as the context object, Qt drops the connection when the page is
        // destroyed.
        connect(store_, &BookmarkNewStore::selectionChanged, this, [this] { refresh(); });
        connect(store_, &BookmarkNewStore::isLoadingChanged, this, [this] { refresh(); });
    }
    if (lists_) {
        connect(lists_, &BookmarkTreeLists::listChanged, this, [this] { refresh(); });
        connect(lists_, &BookmarkTreeLists::isLoadingChanged, this, [this] { refresh(); });
        // The load starts after the connections are made, so signals sent while it begins are not
        // missed. The first step loads by type; the later ones also pass the ids from the
        // constructor.
        switch (step_) {
        case Step::category: startTask(QStringLiteral("bookmark step list"), lists_->loadCategories(type_)); break;
        case Step::subcategory: startTask(QStringLiteral("bookmark step list"), lists_->loadSubcategories(ids_, type_)); break;
        case Step::topic: startTask(QStringLiteral("bookmark step list"), lists_->loadTopics(ids_, type_)); break;
        case Step::test: startTask(QStringLiteral("bookmark step list"), lists_->loadTests(ids_, type_)); break;
        }
    }
    // Draws a first state without waiting for a signal and replaces the placeholder header. If no
    // list store was found, the page shows its empty state.
    refresh();
}

// Starts the task and does not wait for it. The screen learns of the result through the store's
// signals.
void BookMarkStepScreen::runAction(QCoro::Task<void> task) { startTask(QStringLiteral("bookmark selection"), std::move(task)); }

// Counts what is listed, not what is picked. It does not look at the loading state, so the header
// can show a figure while the body shows the spinner.
int BookMarkStepScreen::itemCount() const {
    if (!lists_) return 0;
    switch (step_) {
    case Step::category: return int(lists_->categories(type_).size());
    case Step::subcategory: return int(lists_->subcategories().size());
    case Step::topic: return int(lists_->topics().size());
    case Step::test: break;
    }
    return int(lists_->tests().size());
}

// Turns four model types into one Row shape, so the card code needs no knowledge of them. A
// missing name becomes an empty title and a missing count 0. Tests take their count from
// bookmarkCount, the other steps from questionCount. Without both stores the list is empty.
QList<BookMarkStepScreen::Row> BookMarkStepScreen::rows() const {
    QList<Row> out;
    if (!lists_ || !store_) return out;
    // The closures hold this guarded pointer and test it, so a tap after the store has been
    // destroyed does nothing.
    QPointer<BookmarkNewStore> s = store_;
    // The method is const, but the closures need the non-const runAction(). Building the rows does
    // not change the screen; only a later tap does.
    auto* self = const_cast<BookMarkStepScreen*>(this);
    switch (step_) {
    case Step::category:
        // Each closure copies m, so it still refers to the right item after a reload has replaced
        // the entries of the list.
        for (const auto& m : lists_->categories(type_))
            out.append({m.categoryName.value_or(QString()), m.questionCount.value_or(0), s->isSelected(m),
                        [self, s, m] { if (s) self->runAction(s->selectBookmarkCategory(m)); },
                        [self, s, m] { if (s) self->runAction(s->removeBookmarkCategory(m)); }});
        break;
    case Step::subcategory:
        for (const auto& m : lists_->subcategories())
            out.append({m.subcategoryName.value_or(QString()), m.questionCount.value_or(0), s->isSelected(m),
                        [self, s, m] { if (s) self->runAction(s->selectBookmarkSubCategory(m)); },
                        [self, s, m] { if (s) self->runAction(s->removeBookmarkSubCategory(m)); }});
        break;
    case Step::topic:
        for (const auto& m : lists_->topics())
            out.append({m.topicName.value_or(QString()), m.questionCount.value_or(0), s->isSelected(m),
                        [self, s, m] { if (s) self->runAction(s->selectBookmarkTopic(m)); },
                        [self, s, m] { if (s) self->runAction(s->removeBookmarkTopic(m)); }});
        break;
    case Step::test:
        for (const auto& m : lists_->tests())
            out.append({m.examName.value_or(QString()), m.bookmarkCount.value_or(0), s->isSelected(m),
                        [self, s, m] { if (s) self->runAction(s->selectBookmarkTest(m)); },
                        [self, s, m] { if (s) self->runAction(s->removeBookmarkTest(m)); }});
        break;
    }
    return out;
}

// Redraws the page from the stores: header and footer button first, then one of spinner, empty
// state or cards. Each path ends with a stretch, which keeps the content at the top of the scroll
// area.
void BookMarkStepScreen::refresh() {
    // The module cards take their new look (picked or not) over 180 ms.
    const QPixmap cardsBefore = step_ != Step::category ? CrossFadeCover::picture(body_) : QPixmap();
    // The picture has to be taken before this call, because afterwards the old cards are gone and
    // there is nothing to fade from.
    clearLayout(column_);
    const BookmarkStepTexts t = bookmarkStepTexts(step_);
    const bool first = step_ == Step::category;
    if (moduleHeader_) refreshModuleHeader();
    else refreshBand();
    CustomButton::Props np = next_->props();
    // Set anew on each refresh because the selection may have changed. With nothing picked the
    // handler is an empty function, and next() repeats the check itself in case a tap still gets
    // through.
    np.onTap = nextEnabled() ? std::function<void()>([this] { next(); }) : std::function<void()>();
    np.isLoading = store_ && store_->isLoading();
    next_->setProps(np);
    // Tested before the rows, because an empty list during a load means "not yet" and not "none";
    // otherwise the empty state would show up ahead of the first result.
    if (lists_ && lists_->isLoading()) {
        column_->addWidget(spinnerView(body_));
        column_->addStretch();
        return;
    }
    const QList<Row> list = rows();
    if (list.isEmpty() && step_ == Step::subcategory) {
        // No source category at all: the module step's larger empty state.
        column_->addWidget(largeEmptyState(QString::fromLatin1(t.emptyIcon), QString::fromLatin1(t.emptyTitle),
                                           QStringLiteral("We're sorry, there's no content available right now. Check back later or explore other sections "
                                                          "for more educational resources."),
                                           body_));
        column_->addStretch();
        return;
    }
    if (list.isEmpty()) {
        column_->addWidget(emptyState(QString::fromLatin1(t.emptyIcon), QString::fromLatin1(t.emptyTitle),
                                      first ? QStringLiteral("Your bookmark categories will show up here once questions are saved.")
                                            : QStringLiteral("We're sorry, there's no content available right now. Check back later or explore other sections for more educational resources."),
                                      body_));
        column_->addStretch();
        return;
    }
    if (step_ != Step::category) {
        addModuleCards(list);
        column_->addStretch();
        // The cover starts once the new cards are in the column, and only on this path: a change
        // to the spinner or to an empty state is immediate.
        CrossFadeCover::start(body_, cardsBefore, kModuleCardFadeMs, QEasingCurve::OutCubic);
        return;
    }
    addStepCards(list);
    column_->addStretch();
}

// For the first step only, as the label and the pill exist nowhere else. Three listed categories
// give "03 topics", however many of them are picked.
void BookMarkStepScreen::refreshBand() {
    count_->setText(paddedCount(itemCount()) + QStringLiteral(" topics"));
    // White on a translucent white pill, or white on the danger colour while all are selected.
    CustomButton::Props sp = selectAll_->props();
    sp.text = allSelected_ ? QStringLiteral("Deselect all") : QStringLiteral("Select all");
    sp.icon = allSelected_ ? QStringLiteral("close") : QStringLiteral("check_circle");
    sp.backgroundColor = allSelected_ ? ColorRole(&AppTokens::danger) : ColorRole(&bookmark_test_parts::onBandTranslucent);
    sp.textColor = ColorRole(&bookmark_test_parts::white);
    sp.outlined = false;
    selectAll_->setProps(sp);
    // Keeps the name read out by assistive tools in line with the action the pill now performs.
    selectAll_->setAccessibleName(sp.text);
}

void BookMarkStepScreen::addStepCards(const QList<Row>& list) {
    for (const Row& r : list) {
        const auto selectFn = r.select;
        const bool selected = r.selected;
        // A tap on a picked card keeps it picked: only its "×" takes it out. A category without a
        // name shows an empty title.
        auto* cardBox = new TapCard(r.title.isEmpty() ? QStringLiteral("Untitled") : r.title, [selected, selectFn] {
            if (!selected && selectFn) selectFn();
        }, body_);
        cardBox->setObjectName(QStringLiteral("stepCard"));
        cardBox->setSelected(r.selected);
        auto* row = new QHBoxLayout(cardBox);
        row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        row->setSpacing(Space::s12);
        // The bookmark picture: white on the accent when picked, the accent on the soft accent otherwise.
        auto* picture = new bookmark_test_parts::AssetIcon(QStringLiteral("assets/image/bookmarktopic.svg"), QStringLiteral("bookmarks"), 22,
                                                           selected ? &bookmark_test_parts::white : bookmark_test_parts::TokenColor(&AppTokens::accent), cardBox);
        picture->setTile(selected ? bookmark_test_parts::TokenColor(&AppTokens::accent) : bookmark_test_parts::TokenColor(&AppTokens::accentSoft), 40);
        row->addWidget(picture);
        auto* col = new QVBoxLayout;
        auto* name = styledText(r.title, &AppTokens::titleSm, cardBox, 700);
        name->setMaxLines(2);
        col->addWidget(name);
        col->addWidget(styledText(QStringLiteral("%1 Questions").arg(r.count), &AppTokens::caption, cardBox, 0, &AppTokens::ink2));
        // The stretch of 1 gives the text column the spare width and so pushes the button or
        // circle to the right edge.
        row->addLayout(col, 1);
        // Only a picked card gets a button, wired to the row's remove closure. The circle on the
        // others is just an icon; picking is done by a tap on the card.
        if (r.selected) row->addWidget(roundButton(QStringLiteral("close"), QStringLiteral("Remove ") + r.title, r.remove, cardBox, false, &AppTokens::accent));
        else row->addWidget(new KitIconView(QStringLiteral("radio_button_unchecked"), 22, &AppTokens::muted, cardBox));
        column_->addWidget(cardBox);
    }
}

// Passes the whole loaded list of this step to the store, or clears that level, depending on
// allSelected_. The flag records how the pill was last used and is not derived from the store's
// selection.
void BookMarkStepScreen::toggleAll() {
    if (store_ && lists_) {
        switch (step_) {
        case Step::category:
            runAction(allSelected_ ? store_->deselectAllBookmarkCategories() : store_->selectAllBookmarkCategories(lists_->categories(type_)));
            break;
        case Step::subcategory:
            runAction(allSelected_ ? store_->deselectAllBookmarkSubCategories() : store_->selectAllBookmarkSubCategories(lists_->subcategories()));
            break;
        case Step::topic: runAction(allSelected_ ? store_->deselectAllBookmarkTopics() : store_->selectAllBookmarkTopics(lists_->topics())); break;
        case Step::test: runAction(allSelected_ ? store_->deselectAllBookmarkTests() : store_->selectAllBookmarkTests(lists_->tests())); break;
        }
    }
    allSelected_ = !allSelected_;
    // Redraws at once, so the pill changes its wording without waiting for the task started above.
    refresh();
}

// Reads the store's selection and not the visible rows. A missing id becomes an empty string and
// is dropped at the end: picks with the ids "7", none and "9" give "7" and "9".
QStringList BookMarkStepScreen::nextIds() const {
    QStringList ids;
    if (!store_) return ids;
    switch (step_) {
    case Step::category:
        for (const auto& m : store_->selectedBookmarkCategory()) ids << m.categoryId.value_or(QString());
        break;
    case Step::subcategory:
        for (const auto& m : store_->selectedBookmarkSubCategory()) ids << m.subcategoryId.value_or(QString());
        break;
    case Step::topic:
        for (const auto& m : store_->selectedBookmarkTopic()) ids << m.topicId.value_or(QString());
        break;
    // No step follows the tests, so their list stays empty; next() opens the preview with the type
    // alone.
    case Step::test: break;
    }
    ids.removeAll(QString());  // an item without an id names nothing below it
    return ids;
}

// Looks only at the selection of this step's own level, so picks left in the store by another step
// do not enable the button.
bool BookMarkStepScreen::nextEnabled() const {
    if (!store_) return false;
    // While the store loads the first step's button turns disabled; the later steps keep their
    // enabled look (their button only ignores taps then).
    switch (step_) {
    case Step::category: return !store_->isLoading() && !store_->selectedBookmarkCategory().isEmpty();
    case Step::subcategory: return !store_->selectedBookmarkSubCategory().isEmpty();
    case Step::topic: return !store_->selectedBookmarkTopic().isEmpty();
    case Step::test: break;
    }
    return !store_->selectedBookmarkTest().isEmpty();
}

void BookMarkStepScreen::next() {
    // The order matters: nextEnabled() is false without a store, which protects the dereference
    // after it. The loading test is still needed for steps 2 to 4, where nextEnabled() ignores
    // loading.
    if (!nextEnabled() || store_->isLoading()) return;
    if (step_ == Step::test) {
        kit_host::openPage(this, new BookMarkPreviewScreen(type_), QStringLiteral("bookMarkPreviewScreen"));
        return;
    }
    const Step then = following(step_, type_);
    // The new page gets a copy of the ids as they are now, so later changes to the picks here do
    // not reach it. For "McqBookmark" the category ids go to the subcategory step; for any other
    // type they go straight to the tests.
    kit_host::openPage(this, new BookMarkStepScreen(then, type_, nextIds()), bookmarkStepPage(then));
}
