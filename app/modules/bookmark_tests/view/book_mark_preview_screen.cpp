/*
 * Shows the picked bookmark selection as category cards under three totals, and lets parts of it
 * be dropped. The constructor builds the fixed frame; the first show attaches the selection store,
 * and from then on refresh() rebuilds the tiles, the Next button and the cards from what the store
 * holds. A drop button changes the store and then calls refresh(), so the widgets keep no
 * selection of their own to hold in step. The page itself remembers which cards are open, by
 * position and not by id, which is why removing a category has to reset that set.
 */
#include "app/modules/bookmark_tests/view/book_mark_preview_screen.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/store/bookmark_new_store.h"
#include "app/modules/bookmark_tests/view/book_mark_configration_screen.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tinted_pill.h"

using namespace bookmark_test_parts;

// Tests with counts 12, none and 8 give 20, and an empty list gives 0. refresh() uses the result
// for two tiles, the questions and the minutes.
qint64 BookMarkPreviewScreen::sumQuestionCountsByMode(const QList<BookMarkByExamListModel>& tests) {
    qint64 sum = 0;
    for (const auto& t : tests) sum += t.bookmarkCount.value_or(0);
    return sum;
}

// The comparison is case-sensitive: "McqBookmark" gets its spaced label, while "mcqbookmark" falls
// through to the last line and becomes "MCQBOOKMARK".
QString BookMarkPreviewScreen::typeLabel(const QString& type) {
    if (type == QLatin1String("McqBookmark")) return QStringLiteral("MCQ BOOKMARKS");
    if (type == QLatin1String("MockBookmark")) return QStringLiteral("MOCK BOOKMARKS");
    return type.toUpper();
}

BookMarkPreviewScreen::BookMarkPreviewScreen(QString type, QWidget* parent) : BookmarkPage(parent), type_(std::move(type)) {
    setObjectName(QStringLiteral("bookMarkPreviewScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* band = new HeaderBand(this);
    // Reads type_ and not the parameter, which was moved from in the initializer list.
    band->backRow(this, QStringLiteral("PREVIEW \u00B7 ") + typeLabel(type_));
    band->column()->addWidget(onBand(QStringLiteral("Look through the plan"), &AppTokens::titleLg, band, 800));
    band->column()->addWidget(onBand(QStringLiteral("Keep what you want, edit out the rest. Hit Next when the shape feels right."), &AppTokens::body, band));
    // Three tiles of equal width on the band: an icon over the value over its label.
    auto* statsRow = new QHBoxLayout;
    statsRow->setSpacing(Space::s8);
    const char* labels[] = {"Total questions", "Time duration", "Tests picked"};
    const char* icons[] = {"quiz", "schedule", "collections_bookmark"};
    // The index ties each tile to refresh(), which writes the question total to 0, the minutes to
    // 1 and the number of tests to 2. Reordering the labels means reordering those writes too.
    for (int i = 0; i < 3; ++i) {
        auto* tile = new RoundedBox(&bookmark_test_parts::onBandTranslucent, {}, 12, band);
        tile->setObjectName(QStringLiteral("statTile"));
        auto* col = new QVBoxLayout(tile);
        col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        col->setSpacing(2);
        auto* icon = new KitIconView(QString::fromLatin1(icons[i]), 20, &bookmark_test_parts::white, tile);
        icon->setObjectName(QStringLiteral("statIcon"));
        col->addWidget(icon);
        // The "0" stands until the first refresh() sets the real value; the label is kept because
        // later updates change its text and do not rebuild the tile.
        stats_[i] = onBand(QStringLiteral("0"), &AppTokens::titleMd, tile, 800);
        stats_[i]->setObjectName(QStringLiteral("stat%1").arg(i));
        col->addWidget(stats_[i]);
        col->addWidget(onBand(QString::fromLatin1(labels[i]), &AppTokens::caption, tile));
        statsRow->addWidget(tile, 1);
    }
    band->column()->addLayout(statsRow);
    page->addWidget(band);
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s12);
    // Cards are parented to body_ and laid out in column_; refresh() empties and refills column_,
    // while the band and the footer stay.
    body_ = scroll.body;
    column_ = scroll.column;
    page->addWidget(scroll.area, 1);
    // The button gets no tap action here: refresh() gives it one once there are tests to run.
    next_ = addFooterButton(page, QStringLiteral("Next"), QStringLiteral("arrow_forward"), QStringLiteral("previewNext"));
}

void BookMarkPreviewScreen::showEvent(QShowEvent* event) {
    BookmarkPage::showEvent(event);
    // A page can be shown many times, but the store must be followed once: without this flag each
    // later show would hand over another refresh callback.
    if (started_) return;
    started_ = true;
    store_ = followSelection([this] { refresh(); });
    refresh();
}

// One handler with two meanings, chosen by whether the card is open. With position 2 closed, the
// first call adds 2 to expanded_ and redraws; a second call finds 2 there and removes the
// category. The header tap and the open card's close button both come here, and the latter exists
// on an open card alone, so it takes the removing path.
void BookMarkPreviewScreen::toggleOrRemoveCategory(const QString& categoryId, int position) {
    if (!expanded_.contains(position)) {
        expanded_.insert(position);
        return refresh();
    }
    expanded_.clear();  // the cards below move up a place: all of them show closed
    // The second argument tells the store whether the selection is of the mock kind, whose tests
    // hang directly under the category.
    if (store_) store_->deleteCategoryAndLinkedData(categoryId, type_ == QLatin1String("MockBookmark"));
    refresh();
}

// Closes one card and leaves the selection alone. No card changes place, so the other open
// positions stay valid and are kept.
void BookMarkPreviewScreen::collapse(int position) {
    expanded_.remove(position);
    refresh();
}

namespace {

// The three looks of the tree's rows: a subcategory's header on the accent's soft tint, a
// topic's on the muted surface, and a test's leaf on the plain surface with its outline.
enum class NodeLook { subcategory, topic, test };

QWidget* previewNode(NodeLook look, const QString& icon, const QString& name, qint64 count, std::function<void()> drop, QWidget* parent,
                     int indent) {
    const bool accent = look == NodeLook::subcategory;
    auto* holder = new QWidget(parent);
    auto* indented = new QHBoxLayout(holder);
    // The indent is a margin of the outer holder, not of the tinted row, so the row's background
    // starts further right at deeper levels: 8 for a subcategory, 24 for a topic and 40 for its
    // tests.
    indented->setContentsMargins(indent, 0, 0, 0);
    auto* row = new RoundedBox(accent ? ColorRole(&AppTokens::accentSoft) : look == NodeLook::topic ? ColorRole(&AppTokens::surface2) : ColorRole(&AppTokens::surface),
                               look == NodeLook::test ? ColorRole(&AppTokens::border) : ColorRole(), 10, holder);
    row->setObjectName(QStringLiteral("previewNode"));
    row->setProperty("look", look == NodeLook::subcategory ? "accent" : look == NodeLook::topic ? "muted" : "leaf");
    indented->addWidget(row);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    const KitIconView::ColorFor tone = accent ? &AppTokens::accent : look == NodeLook::topic ? &AppTokens::muted : &AppTokens::ink2;
    lay->addWidget(new KitIconView(icon, 20, tone, row));
    auto* col = new QVBoxLayout;
    col->addWidget(styledText(name, &AppTokens::body, row, 700));
    col->addWidget(styledText(QStringLiteral("%1 Questions").arg(count), &AppTokens::caption, row, 0, accent ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::ink2)));
    lay->addLayout(col, 1);
    // drop is moved into the button and is empty afterwards, so nothing below may call it.
    lay->addWidget(roundButton(QStringLiteral("close"), QStringLiteral("Drop ") + name, std::move(drop), row, false, &AppTokens::danger));
    return holder;
}

}  // namespace

// Adds the rows under one open category. store_ is used without a check, so the caller must have
// made sure it is there, as refresh() does before it draws any card. Rows are matched to parents
// by id, and a missing id compares as an empty one.
void BookMarkPreviewScreen::addCategoryTree(QVBoxLayout* col, QWidget* card, const QString& categoryId) {
    // The callbacks below capture this QPointer by value, so a tap after the store is gone does
    // nothing.
    QPointer<BookmarkNewStore> s = store_;
    // Mock selections have two levels: tests match on categoryId and their rows show
    // bookmarkCount. The other kinds go through subcategory and topic, below.
    if (type_ == QLatin1String("MockBookmark")) {
        bool any = false;
        for (const auto& t : s->selectedBookmarkTest()) {
            if (t.categoryId.value_or(QString()) != categoryId) continue;
            any = true;
            col->addWidget(previewNode(NodeLook::test, QStringLiteral("quiz"), t.examName.value_or(QString()), t.bookmarkCount.value_or(0),
                                       [this, s, t] { if (s) s->dropSelectedTest(t), refresh(); }, card, 12));
        }
        if (!any) col->addWidget(styledText(QStringLiteral("No tests in this category yet."), &AppTokens::caption, card, 0,
                                            &AppTokens::ink2));
        return;
    }
    bool anySub = false;
    // Walks the flat lists as a tree: for each subcategory of this category its topics, and for
    // each topic its tests. The rows therefore come out parent first, in the order the store lists
    // them.
    for (const auto& sub : s->selectedBookmarkSubCategory()) {
        if (sub.categoryId.value_or(QString()) != categoryId) continue;
        anySub = true;
        const QString subId = sub.subcategoryId.value_or(QString());
        col->addWidget(previewNode(NodeLook::subcategory, QStringLiteral("account_tree"), sub.subcategoryName.value_or(QString()), sub.questionCount.value_or(0),
                                   [this, s, subId] { if (s) s->deleteSubcategoryAndLinkedData(subId), refresh(); }, card, 8));
        for (const auto& topic : s->selectedBookmarkTopic()) {
            if (topic.subcategoryId.value_or(QString()) != subId) continue;
            const QString topicId = topic.topicId.value_or(QString());
            col->addWidget(previewNode(NodeLook::topic, QStringLiteral("topic"), topic.topicName.value_or(QString()), topic.questionCount.value_or(0),
                                       [this, s, topicId] { if (s) s->deleteTopicAndLinkedData(topicId), refresh(); }, card, 24));
            for (const auto& t : s->selectedBookmarkTest()) {
                if (t.topicId.value_or(QString()) != topicId) continue;
                col->addWidget(previewNode(NodeLook::test, QStringLiteral("quiz"), t.examName.value_or(QString()), t.questionCount.value_or(0),
                                           [this, s, t] { if (s) s->dropSelectedTest(t), refresh(); }, card, 40));
            }
        }
    }
    // Concerns subcategories alone: one without topics still shows its own row and no message.
    if (!anySub) col->addWidget(styledText(QStringLiteral("No subcategories in this category yet."), &AppTokens::caption, card, 0,
                                           &AppTokens::ink2));
}

// Redraws the whole page from the store, after a selection callback as well as after the page's
// own changes. It copes with a missing store by treating the selection as empty.
void BookMarkPreviewScreen::refresh() {
    clearLayout(column_);
    const QList<BookMarkByExamListModel> tests = store_ ? store_->selectedBookmarkTest() : QList<BookMarkByExamListModel>{};
    const qint64 total = sumQuestionCountsByMode(tests);
    stats_[0]->setText(QString::number(total));
    // Counts one minute per question, so a total of 20 reads "20 min".
    stats_[1]->setText(QStringLiteral("%1 min").arg(total));
    stats_[2]->setText(QString::number(tests.size()));
    // Works on a copy of the current props so that the label and icon given in the constructor
    // survive the update.
    CustomButton::Props np = next_->props();
    const bool loading = store_ && store_->isLoading();
    np.isLoading = loading;
    // An empty function leaves Next without an action while the store loads or no test is picked;
    // a category picked without tests is not enough. The condition is worked out again on each
    // refresh().
    np.onTap = !loading && !tests.isEmpty()
                   ? std::function<void()>([this] { kit_host::openPage(this, new BookMarkConfigrationScreen(type_), QStringLiteral("bookMarkConfigrationScreen")); })
                   : std::function<void()>();
    next_->setProps(np);
    // This early return comes after the tiles and Next are updated, so dropping the last category
    // also resets the totals.
    if (!store_ || store_->selectedBookmarkCategory().isEmpty()) {
        column_->addWidget(emptyState(QStringLiteral("inbox"), QStringLiteral("Nothing picked yet"),
                                      QStringLiteral("Go back and pick a category to see the preview here."), body_));
        column_->addStretch();
        return;
    }
    column_->addWidget(styledText(QStringLiteral("Review your picks"), &AppTokens::overline, body_, 700, &AppTokens::ink2));
    column_->addWidget(styledText(QStringLiteral("Expand a category to peek at what will run. Tap Edit to drop a node."), &AppTokens::body,
                                  body_, 0, &AppTokens::ink2));
    const QList<BookMarkCategoryModel> categories = store_->selectedBookmarkCategory();
    for (int i = 0; i < categories.size(); ++i) {
        const BookMarkCategoryModel& c = categories[i];
        const QString id = c.categoryId.value_or(QString());
        const QString name = c.categoryName.value_or(QString());
        // Looks up the position in this list, so the indexes in expanded_ mean something only
        // while the order of categories stays as it was.
        const bool open = expanded_.contains(i);
        QVBoxLayout* col = nullptr;
        QWidget* box = cardFrame(body_, &col, Space::s8);
        box->setObjectName(QStringLiteral("previewCategory"));
        // id and i are captured by value: the callback runs long after the loop has moved on.
        auto* head = new TapCard(name, [this, id, i] { toggleOrRemoveCategory(id, i); }, box);
        auto* hr = new QHBoxLayout(head);
        hr->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        hr->addWidget(new KitIconView(QStringLiteral("folder"), 22, &AppTokens::accent, head));
        auto* hc = new QVBoxLayout;
        hc->addWidget(styledText(name, &AppTokens::titleSm, head, 700));
        hc->addWidget(styledText(QStringLiteral("%1 Questions").arg(c.questionCount.value_or(0)), &AppTokens::caption, head, 0,
                                 &AppTokens::ink2));
        hr->addLayout(hc, 1);
        if (!open) {
            // The pill is given no action of its own; opening the card is the job of the
            // surrounding header.
            auto* edit = new TintedPill(QStringLiteral("Edit"), &AppTokens::accent, TintedPill::Style{.icon = QStringLiteral("edit")}, head);
            edit->setObjectName(QStringLiteral("editPill"));
            hr->addWidget(edit);
        } else {
            // A tap on an open card's header drops the category, so closing it without loss needs
            // this separate button.
            hr->addWidget(roundButton(QStringLiteral("keyboard_arrow_up"), QStringLiteral("Collapse ") + name, [this, i] { collapse(i); }, head));
            hr->addWidget(roundButton(QStringLiteral("close"), QStringLiteral("Drop ") + name, [this, id, i] { toggleOrRemoveCategory(id, i); }, head,
                                      false, &AppTokens::danger));
        }
        col->addWidget(head);
        if (open) addCategoryTree(col, box, id);
        column_->addWidget(box);
    }
    // Takes up the spare height so that a short list stays at the top.
    column_->addStretch();
}
