/*
 * Draws a fixed header and footer once and refills the list between them from `tree_`,
 * `selection_` and `expanded_`. The first show starts load(), which fetches the tree and redraws.
 * Folding changes `expanded_` and rebuilds the rows, while a tick changes only `selection_` and
 * the footer, since the check box already shows its new state. build() sends the count and the
 * ticked ids, and on a non-empty answer closes the sheet before calling `onBuilt_`. Both
 * coroutines hold a QPointer to the sheet and test it after the wait, because the sheet can be
 * destroyed meanwhile.
 */
#include "app/modules/error_book/view/custom_drill_sheet.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {
// Rows step in by level: categories, subcategories, topics, papers.
constexpr int kCustomDrillIndent[] = {Space::s8, Space::s24 + Space::s4, 48, 68};
}  // namespace

// `service` may be null here, as showEvent() then looks one up. Nothing is requested yet:
// `loading_` starts true, so the first rebuildList() shows the spinner.
CustomDrillSheet::CustomDrillSheet(ErrorBookService* service, Built onBuilt, QWidget* parent)
    : QWidget(parent), service_(service), onBuilt_(std::move(onBuilt)) {
    setObjectName(QStringLiteral("customDrillSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    // The visible grip: the host's drag strip lies over it.
    auto* handle = new sheet_parts::GrabHandle(36, this);
    handle->setObjectName(QStringLiteral("drillGrabHandle"));
    col->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(new KitText(QStringLiteral("Custom drill"), error_book_parts::bold(&AppTokens::titleMd), this));
    titles->addWidget(new KitText(QStringLiteral("Pick any mix of Category / Subcategory / Topic / paper. Empty = everything."), error_book_parts::muted(&AppTokens::caption), this));
    header->addLayout(titles, 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink2, QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeCustomDrill"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &IconButton::clicked, this, [this] { Overlays::close(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    col->addLayout(header);
    col->addWidget(new BorderLine(this));

    PageScroll scroll = PageScroll::make(this, QMargins(0, 0, 0, 0), Space::s2);
    scroll.area->setMinimumHeight(260);
    // rebuildList() clears and fills this column alone; the header and the footer are never
    // rebuilt.
    list_ = scroll.column;
    col->addWidget(scroll.area, 1);

    // The footer stands apart from the list: the second surface under a border line.
    auto* panel = new RoundedBox(&AppTokens::surface2, {}, 0, this);
    panel->setObjectName(QStringLiteral("drillFooter"));
    auto* panelCol = new QVBoxLayout(panel);
    panelCol->setContentsMargins(0, 0, 0, Space::s4);
    panelCol->setSpacing(Space::s8);
    panelCol->addWidget(new BorderLine(panel));
    col->addWidget(panel);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(Space::s4, 0, Space::s4, 0);
    countLine_ = namedText(QString(), error_book_parts::bold(&AppTokens::body), panel, QStringLiteral("drillCount"));
    scopeLine_ = namedText(QString(), error_book_parts::muted(&AppTokens::caption), panel, QStringLiteral("drillScope"));
    footer->addWidget(countLine_, 1);
    footer->addWidget(scopeLine_);
    panelCol->addLayout(footer);
    slider_ = new QSlider(Qt::Horizontal, panel);
    slider_->setObjectName(QStringLiteral("drillCountSlider"));
    slider_->setAccessibleName(QStringLiteral("Number of questions"));
    slider_->setRange(5, 100);
    // The steps govern keys and page clicks. A drag can still stop between them, at 37 for
    // example, and setCount() then replaces that value with the one countFromSlider gives.
    slider_->setSingleStep(5);
    slider_->setPageStep(5);
    slider_->setValue(count_);
    // Connected only after the range and value are set. A new slider stands at 0, so setRange
    // moves it to 5 and setValue to 20; with the signal already connected, each move would reach
    // refreshFooter() while `start_` is still null.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) { setCount(v); });
    panelCol->addWidget(slider_);
    // The button never changes its own look: build() sets `building_`, and refreshFooter() turns
    // that into the label and the loading state.
    start_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Start custom drill"), QStringLiteral("play_arrow"),
                                        [this] { startTask(QStringLiteral("custom drill build"), build()); }, 44, panel);
    start_->setObjectName(QStringLiteral("startCustomDrill"));
    start_->setAccessibleName(QStringLiteral("Start custom drill"));
    panelCol->addWidget(start_);
    // These two come last because refreshFooter() uses both text lines, the slider and the button
    // without null checks.
    rebuildList();
    refreshFooter();
}

void CustomDrillSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again; the flag keeps the tree from
    // being fetched twice.
    if (started_) return;
    started_ = true;
    // Runs before load(), which treats a service that is still null as an empty book.
    if (!service_) service_ = AppScope::find<ErrorBookService>(this);
    startTask(QStringLiteral("custom drill tree"), load());
}

QCoro::Task<void> CustomDrillSheet::load() {
    QPointer<CustomDrillSheet> self(this);
    // With no service the spinner must still end: `loading_` goes false and, as `tree_` is empty,
    // the list shows the "no active errors" text.
    if (!service_) {
        loading_ = false;
        rebuildList();
        co_return;
    }
    auto call = service_->scopesTree();
    const ScopesTreeResult tree = co_await std::move(call);
    // Tested before any member is written, since the coroutine can resume after the sheet is gone.
    if (!self) co_return;
    tree_ = tree;
    // Must be false before rebuildList(), which otherwise draws the spinner again and returns.
    loading_ = false;
    rebuildList();
    // The "in scope" figure is computed from `tree_`, so it has to be refreshed once the tree
    // arrives.
    refreshFooter();
}

void CustomDrillSheet::toggleSelected(CustomDrillSelection::Level level, const QString& id) {
    // Leaves the rows alone. When called directly and not from a check box, the box shows the
    // change only after the next rebuildList().
    selection_.toggle(level, id);
    refreshFooter();
}

void CustomDrillSheet::toggleExpanded(CustomDrillSelection::Level level, const QString& id) {
    // `expanded_` has three sets, for the levels above paper; going on with paper would index past
    // its end.
    if (level == CustomDrillSelection::paper) return;
    // QSet::remove returns true when the id was there. An unfolded node is therefore folded by the
    // removal alone, and a folded one fails the removal and is inserted.
    if (!expanded_[level].remove(id)) expanded_[level].insert(id);
    rebuildList();
}

void CustomDrillSheet::setCount(int sliderValue) {
    count_ = CustomDrillSelection::countFromSlider(sliderValue);
    // Moves the handle to the value really used. setValue emits valueChanged and so re-enters this
    // method; the recursion ends because countFromSlider is expected to return its own results
    // unchanged, which makes the two values equal on the second pass.
    if (slider_->value() != count_) slider_->setValue(count_);
    refreshFooter();
}

void CustomDrillSheet::refreshFooter() {
    countLine_->setText(QStringLiteral("%1 questions").arg(count_));
    // The slider's label: its value beside the pointer.
    slider_->setToolTip(QString::number(count_));
    // Recomputed from the whole tree on each call, so a tick, a new count and a finished load all
    // lead through here.
    scopeLine_->setText(QStringLiteral("%1 in scope").arg(selection_.total(tree_)));
    start_->setLabel(building_ ? QStringLiteral("Building…") : QStringLiteral("Start custom drill"));
    start_->setLoading(building_);
}

void CustomDrillSheet::rebuildList() {
    // Rows are hidden now and deleted later because a rebuild usually starts from a press on one
    // of these rows, whose handler is still running.
    clearLayout(list_, DroppedWidgets::hideThenDeleteLater);
    if (loading_) {
        list_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
        return;
    }
    // Also reached when no service was found, since `tree_` then keeps its empty default.
    if (tree_.nodes.isEmpty()) {
        list_->addWidget(namedText(QStringLiteral("You haven't logged any active errors yet. Solve some questions first."),
                                   error_book_parts::muted(&AppTokens::body), this, QStringLiteral("drillNothing")),
                         0, Qt::AlignHCenter);
        return;
    }
    for (const ErrorScopeTreeNode& category : tree_.nodes) {
        addRows(category, CustomDrillSelection::category);
        list_->addWidget(new BorderLine(this));
    }
    // Takes up the spare height so that a short list stays packed at the top.
    list_->addStretch(1);
}

// A row and, when it is unfolded, the rows of its children one level in.
void CustomDrillSheet::addRows(const ErrorScopeTreeNode& node, CustomDrillSelection::Level level) {
    const QString id = node.sourceId.value_or(QString());
    const bool paper = level == CustomDrillSelection::paper;
    // A tap beside the check box folds or unfolds the node; a paper has nothing to unfold.
    QWidget* row = paper ? new QWidget(this) : new HoverTapArea([this, level, id] { toggleExpanded(level, id); }, 8, 0.06, this);
    // The number is the level, so the names run from drillRow0 for a category to drillRow3 for a
    // paper; rows of one level share a name.
    row->setObjectName(QStringLiteral("drillRow%1").arg(int(level)));
    auto* line = new QHBoxLayout(row);
    // The level is used directly as an index, so the order of the indents must follow the order of
    // the Level values: a topic, level 2, starts at 48.
    line->setContentsMargins(kCustomDrillIndent[level], Space::s2, Space::s8, Space::s2);
    line->setSpacing(Space::s8);
    if (level == CustomDrillSelection::category) {
        auto* bar = new RoundedBox(&AppTokens::accent, &AppTokens::accent, 2, row);
        bar->setObjectName(QStringLiteral("drillCategoryBar"));
        bar->setFixedSize(3, 18);
        line->addWidget(bar);
    }
    // The kit's check box alone: the name beside it keeps its own style and elision.
    auto* tick = new query_controls::FlagCheck(QString(), row);
    tick->setObjectName(QStringLiteral("drillTick"));
    tick->setAccessibleName(QStringLiteral("Include ") + node.sourceName);
    tick->setFixedWidth(32);
    tick->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Restored before the connect below. On a rebuild, setChecked(true) emits toggled, and a
    // connected toggleSelected() would flip a ticked id back to unticked.
    tick->setChecked(selection_.has(level, id));
    // The handler captures the level and id by value, not the node, since it runs long after
    // addRows() has returned.
    connect(tick, &QAbstractButton::toggled, this, [this, level, id] { toggleSelected(level, id); });
    line->addWidget(tick);
    KitText* name = new KitText(node.sourceName, paper ? error_book_parts::muted(&AppTokens::caption) : error_book_parts::bold(&AppTokens::body), row);
    name->setMaxLines(1);
    name->setProperty("textMayBeCut", true);
    // The name lets a press through to the row, which folds or unfolds on it.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(name, 1);
    if (paper) {
        line->addWidget(namedText(QString::number(node.count), error_book_parts::bold(&AppTokens::caption), row,
                                  QStringLiteral("drillNodeCount")));
    } else {
        auto* pill = new RoundedBox(&AppTokens::accentSoft, &AppTokens::accentSoft, 999, row);
        auto* pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
        pillRow->addWidget(namedText(QString::number(node.count),
                [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::accent(o)); }, pill, QStringLiteral("drillNodeCount")));
        line->addWidget(pill);
    }
    // The paper test comes first, so `expanded_` is never indexed with the fourth level.
    const bool open = !paper && expanded_[level].contains(id);
    if (!paper) {
        auto* unfold = new IconButton(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), &AppTokens::ink2,
                                      open ? QStringLiteral("Fold ") + node.sourceName : QStringLiteral("Unfold ") + node.sourceName, row);
        unfold->setObjectName(QStringLiteral("drillUnfold"));
        unfold->setAccessibleName(unfold->toolTip());
        // The arrow does the same as a press on the row, so both ways of unfolding share one
        // state.
        connect(unfold, &IconButton::clicked, this, [this, level, id] { toggleExpanded(level, id); });
        line->addWidget(unfold);
    }
    // The row goes in before its children, which gives the flat column its tree order: a category,
    // its first subcategory, that one's topics, then the next subcategory.
    list_->addWidget(row);
    if (!open) return;
    // Goes one level deeper per call, 0 to 3, and stops at papers because `open` is false for
    // them. Folding a parent leaves the ids of its children in `expanded_`, so unfolding it again
    // shows them as they were.
    for (const ErrorScopeTreeNode& child : node.children) addRows(child, CustomDrillSelection::Level(level + 1));
}

QCoro::Task<void> CustomDrillSheet::build() {
    // A second press while a request is running ends here, so one sheet never has two builds under
    // way.
    if (building_ || !service_) co_return;
    QPointer<CustomDrillSheet> self(this);
    // Set before the wait, as the guard above depends on it.
    building_ = true;
    refreshFooter();
    const auto& ids = selection_.ids;
    // The ids are passed as topic, category, subcategory, paper, which is not the order of the
    // levels. Check each position when changing this call.
    auto call = service_->buildCustomSet(count_, ids[CustomDrillSelection::topic], ids[CustomDrillSelection::category],
                                         ids[CustomDrillSelection::subcategory], ids[CustomDrillSelection::paper]);
    const QList<CustomSetEntry> set = co_await std::move(call);
    if (!self) co_return;
    // Cleared before the result is looked at, so after an empty answer the button can be pressed
    // again with other ticks.
    building_ = false;
    refreshFooter();
    if (set.isEmpty()) {
        error_book_parts::toast(this, QStringLiteral("No matching errors found."), 4000);
        co_return;
    }
    // Copied to a local first: closing may destroy the sheet, and the call after it must not read
    // a member.
    const Built built = onBuilt_;
    Overlays::close(this);
    if (built) built(set);
}
