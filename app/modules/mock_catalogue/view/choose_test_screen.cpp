/*
 * Shows the papers of one mock series, filtered by tab and split into foldable groups. It draws
 * from two sources loaded separately: the papers in the shared category store and the series
 * bundle this page keeps in bundle_. The first show loads papers, then bundle, then covers; a
 * later return to the page or a refresh loads papers and bundle again. New data ends in rebuild(),
 * which discards the body and draws it from the store, the bundle and the view state. The loading
 * coroutines are static and hold the page through a QPointer, tested after a wait before the page
 * is touched.
 */
#include "app/modules/mock_catalogue/view/choose_test_screen.h"

#include <QShowEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHash>
#include <QShortcut>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/store/mock_paper_finder.h"
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/modules/mock_catalogue/view/segmented_pill.h"
#include "app/modules/mock_catalogue/view/series_insight_cards.h"
#include "app/modules/mock_catalogue/view/series_test_card.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/services/mock/mock_services.h"
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

Q_LOGGING_CATEGORY(lcSeriesList, "app.mock_catalogue.series")

namespace {
namespace choose_test_view {

using namespace series_list_content;
using Records = QHash<QString, series_list::SeriesTest>;

QCoro::Task<void> awaitSeriesRoute(QCoro::Task<QVariant> push) { co_await std::move(push); }

// The icon font's picture for a group's emoji: no emoji font ships with the app, so the tile
// draws the kit icon of the same meaning; a curated group's own emoji falls back to a stack.
QString groupIconName(const QString& emoji) {
    // Built once, on the first call. The key is trimmed before the lookup, so an emoji with spaces
    // around it still finds its icon, and an empty string ends at the fallback.
    static const QHash<QString, QString> kIcons{{QStringLiteral("🎯"), QStringLiteral("track_changes")},
                                                {QStringLiteral("📚"), QStringLiteral("menu_book")},
                                                {QStringLiteral("🔢"), QStringLiteral("format_list_numbered")},
                                                {QStringLiteral("📋"), QStringLiteral("assignment")},
                                                {QStringLiteral("📦"), QStringLiteral("inventory_2")},
                                                {QStringLiteral("🧩"), QStringLiteral("extension")}};
    return kIcons.value(emoji.trimmed(), QStringLiteral("layers"));
}

struct ModeEntry {
    SeriesGroupMode mode;
    QString emoji;
    QString label;
};
const QList<ModeEntry> kModes{{SeriesGroupMode::smart, QStringLiteral("🎯"), QStringLiteral("Smart Topics")},
                             {SeriesGroupMode::book, QStringLiteral("📚"), QStringLiteral("By Book")},
                             {SeriesGroupMode::sequence, QStringLiteral("🔢"), QStringLiteral("Sequential")},
                             {SeriesGroupMode::flat, QStringLiteral("📋"), QStringLiteral("Show All")}};

// A pill of the mode bar: the accent on its soft tint when current.
QWidget* modePill(const ModeEntry& entry, bool current, std::function<void()> onTap, QWidget* parent) {
    // The checked state and colours are fixed when the pill is built. A tap changes them by way of
    // setGroupMode(), whose rebuild() makes a new bar.
    auto* pill = new TappableRow(entry.label, std::move(onTap), parent);
    pill->setCheckable(true);
    pill->setChecked(current);
    auto* outer = new QHBoxLayout(pill);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox(current ? ColorRole(&AppTokens::accentSoft) : ColorRole(&AppTokens::surface), &AppTokens::border, 16, pill);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
    row->setSpacing(Space::s6);
    row->addWidget(new KitIconView(groupIconName(entry.emoji), 16, current ? &AppTokens::accent : &AppTokens::ink2, box));
    auto* text = new KitText(entry.label,
                             [current](const QObject* c) { return AppTokens::titleSm(c).withColor(current ? AppTokens::accent(c) : AppTokens::ink2(c)); },
                             box);
    text->setSingleLine();
    row->addWidget(text);
    // Keeps the pill at the width of its content, so a narrow window makes the row scroll and does
    // not squeeze the labels.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

// A thin bar, 28 by 3, filled to the group's ratio.
QWidget* progressBar(const GroupProgress& g, QWidget* parent) {
    auto* track = new RoundedBox(&AppTokens::surface2, [](const QObject*) { return QColor(Qt::transparent); }, 1.5, parent);
    track->setFixedSize(28, 3);
    const MockTone tone = g.tone;
    auto* fill = new RoundedBox([tone](const QObject* c) { return mock_tone_colors::of(tone, c); }, [](const QObject*) { return QColor(Qt::transparent); },
                                1.5, track);
    // The fill is placed by hand inside a track of fixed size. A ratio of 0.5 gives int(14.0), 14
    // pixels; a ratio of 0 gives int(0.028), which is 0 and is raised to 1, so a sliver stays
    // visible in an unstarted group.
    fill->setGeometry(0, 0, std::max(1, int(28 * std::max(0.001, g.ratio))), 3);
    return track;
}

// The group's progress on a pill of its tone: the check once every paper is done (a partial
// donut before), "done/total done" and the thin bar.
QWidget* progressPill(const GroupProgress& g, QWidget* parent) {
    const MockTone tone = g.tone;
    auto* pill = new RoundedBox([tone](const QObject* c) { return kit_color::at(mock_tone_colors::of(tone, c), 0.12); }, {}, 10, parent);
    pill->setObjectName(QStringLiteral("groupProgressPill"));
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    row->setSpacing(Space::s6);
    // Without the test on total, a group of no papers, 0 of 0, would show the check mark.
    const bool complete = g.total > 0 && g.done == g.total;
    row->addWidget(new KitIconView(complete ? QStringLiteral("check_circle") : QStringLiteral("donut_large"), 14, mock_view_parts::tokenOf(tone), pill));
    row->addWidget(new KitText(QStringLiteral("%1/%2 done").arg(g.done).arg(g.total), [tone](const QObject* c) {
        return AppTokens::caption(c).withColor(mock_tone_colors::of(tone, c));
    }, pill));
    row->addWidget(progressBar(g, pill), 0, Qt::AlignVCenter);
    return pill;
}

// The header's chevron: right while the group is folded, a quarter turn down while it is open.
// The header that was just tapped turns from its old position over 160 ms.
class TurningChevron : public QWidget {
public:
    static constexpr int kTurnMs = 160;
    // Takes the state the group has now. The angle it ends at is 0 when folded and 90 when open,
    // and it is kept in the "target" property, while "turn" follows the angle being drawn.
    TurningChevron(bool collapsed, bool animate, QWidget* parent) : QWidget(parent), turn_(collapsed ? 0 : 90) {
        setObjectName(QStringLiteral("groupChevron"));
        setFixedSize(24, 24);
        setProperty("target", turn_);
        setProperty("turn", turn_);
        if (!animate) return;
        auto* anim = new QVariantAnimation(this);
        anim->setDuration(kTurnMs);
        // A toggle rebuilds the header, so this is a new widget that has to begin where the old
        // one stood. A group just folded turns from 90 to 0, one just opened from 0 to 90.
        anim->setStartValue(collapsed ? 90.0 : 0.0);
        anim->setEndValue(turn_);
        // The order matters: the animation has already copied the end angle from turn_, which now
        // goes back to the start so that the first paint shows the old position.
        turn_ = collapsed ? 90 : 0;
        setProperty("turn", turn_);
        connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setTurn(v.toDouble()); });
        // The animation deletes itself at the end; as a child of the chevron it also goes with it
        // when a rebuild comes in mid-turn.
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    double turn() const { return turn_; }
    void setTurn(double turn) {
        turn_ = turn;
        setProperty("turn", turn_);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the middle before the rotation and the icon is drawn around it, from
        // -12 to 12 in a 24 pixel box. Rotating about the corner would swing the icon out of the
        // widget.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(turn_);
        KitIcon::paint(p, QRectF(-width() / 2.0, -height() / 2.0, width(), height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 22);
    }

private:
    double turn_;
};

// The mode bar's row scrolls sideways when the pills do not fit: the wheel moves it, and a pill
// reached by Tab is brought into view. The page scrolls on when the row has nowhere to go.
class ModeBarScroller : public QScrollArea {
public:
    // The row has to be complete when it is handed over: its height is read once from its size
    // hint, and the focus filter goes on the children it has at that moment. setWidget() makes the
    // scroll area the owner of the row.
    ModeBarScroller(QWidget* row, QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("groupModeBar"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAutoFillBackground(false);
        row->setAutoFillBackground(false);
        setWidget(row);
        setFixedHeight(row->sizeHint().height());
        for (QWidget* child : row->findChildren<QWidget*>())
            if (child->focusPolicy() & Qt::TabFocus) child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sits on widgets alone, so the cast holds. The event is then passed on, so the
        // pill still receives its focus.
        if (event->type() == QEvent::FocusIn) ensureWidgetVisible(static_cast<QWidget*>(watched), 16, 0);
        return QScrollArea::eventFilter(watched, event);
    }
    void wheelEvent(QWheelEvent* event) override {
        QScrollBar* bar = horizontalScrollBar();
        const int delta = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->angleDelta().y();
        // A negative delta moves towards the end. At value 0 with a maximum of 300, a delta of 120
        // has nowhere to go and the event is ignored, so the page can scroll; a delta of -120 sets
        // the bar to 120.
        const bool canMove = delta < 0 ? bar->value() < bar->maximum() : bar->value() > bar->minimum();
        if (bar->maximum() == 0 || !canMove) return event->ignore();
        bar->setValue(bar->value() - delta);
        event->accept();
    }
};

// A group's header: icon tile, label and count; blurb; progress and the "Curated" pill; a
// chevron that turns down while the group is open.
QWidget* groupHeader(const SeriesGroup& group, bool collapsed, bool turning, std::function<void()> onTap, QWidget* parent) {
    const GroupProgress g = progressOf(group);
    auto* header = new TappableRow(group.label + QStringLiteral(", %1/%2 done").arg(g.done).arg(g.total), std::move(onTap), parent);
    header->setObjectName(QStringLiteral("groupHeader"));
    header->setCheckable(true);
    header->setChecked(!collapsed);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(Space::s4, Space::s8, Space::s4, Space::s8);
    line->setSpacing(Space::s12);
    auto* tile = new RoundedBox(&AppTokens::accentSoft, [](const QObject*) { return QColor(Qt::transparent); }, 8, header);
    tile->setFixedSize(32, 32);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    auto* icon = new KitIconView(groupIconName(group.icon), 18, &AppTokens::accent, tile);
    icon->setObjectName(QStringLiteral("groupIcon"));
    tileRow->addWidget(icon, 0, Qt::AlignCenter);
    line->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s8);
    auto* label = new KitText(group.label, &AppTokens::titleSm, header);
    label->setSingleLine();
    label->setObjectName(QStringLiteral("groupLabel"));
    first->addWidget(label);
    first->addWidget(mock_view_parts::tonePill(QString::number(g.total), MockTone::muted, header));
    first->addStretch();
    texts->addLayout(first);
    if (!group.blurb.isEmpty()) {
        auto* blurb = new KitText(group.blurb, mock_view_parts::mutedStyle(&AppTokens::caption), header);
        blurb->setSingleLine();
        texts->addWidget(blurb);
    }
    auto* third = new QHBoxLayout;
    third->setSpacing(Space::s8);
    third->addWidget(progressPill(g, header));
    third->addWidget(mock_view_parts::tonePill(QStringLiteral("✦ Curated"), MockTone::accent, header));
    third->addStretch();
    texts->addLayout(third);
    line->addLayout(texts, 1);
    line->addWidget(new TurningChevron(collapsed, turning, header), 0, Qt::AlignVCenter);
    return header;
}

QWidget* curatedHeader(int groups, int tests, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    box->setObjectName(QStringLiteral("curatedHeader"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s4);
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s8);
    first->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, box));
    first->addWidget(new KitText(QStringLiteral("Your Study Path"), &AppTokens::titleSm, box));
    auto* count = mock_view_parts::tonePill(QStringLiteral("%1 groups · %2 tests").arg(groups).arg(tests), MockTone::accent, box);
    count->setObjectName(QStringLiteral("curatedCount"));
    first->addWidget(count);
    first->addStretch();
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    second->setSpacing(Space::s4);
    second->addWidget(new KitIconView(QStringLiteral("verified"), 14, &AppTokens::success, box));
    second->addWidget(
        new KitText(QStringLiteral("Curated by your educator  ·  Updated recently"), mock_view_parts::mutedStyle(&AppTokens::caption), box), 1);
    column->addLayout(second);
    return box;
}

// Serves two places: the whole body when the series has no papers or they could not be read, and
// the space under the tabs when the chosen tab is empty.
QWidget* emptyExams(const EmptyText& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("emptyExams"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    column->setSpacing(Space::s8);
    auto* circle = new RoundedBox(&AppTokens::accentSoft, [](const QObject*) { return QColor(Qt::transparent); }, 28, box);
    circle->setFixedSize(56, 56);
    auto* circleRow = new QHBoxLayout(circle);
    circleRow->setContentsMargins(0, 0, 0, 0);
    circleRow->addWidget(new KitIconView(QStringLiteral("quiz"), 28, &AppTokens::accent, circle), 0, Qt::AlignCenter);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    auto* title = new KitText(text.title, &AppTokens::titleMd, box);
    title->setAlignment(Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("emptyTitle"));
    column->addWidget(title);
    auto* line = new KitText(text.text, mock_view_parts::mutedStyle(&AppTokens::body), box);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    return box;
}

QString tabLabel(const QString& name, int count) { return QStringLiteral("%1  %2").arg(name).arg(count); }

}  // namespace choose_test_view
}  // namespace

using namespace choose_test_view;

ChooseTestScreen::ChooseTestScreen(QString categoryId, bool isTrend, MockServices* services, TestCategoryStore* store, QWidget* parent)
    : QWidget(parent), id_(std::move(categoryId)), isTrend_(isTrend), services_(services), store_(store) {
    setObjectName(QStringLiteral("chooseTestScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(60);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s16, 0);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    connect(back, &IconButton::clicked, this, &ChooseTestScreen::goBack);
    row->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    title_ = new KitText(QStringLiteral("Choose Test"), &AppTokens::appBarTitle, bar);
    title_->setSingleLine();
    title_->setObjectName(QStringLiteral("appBarTitle"));
    subtitle_ = new KitText({}, mock_view_parts::mutedStyle(&AppTokens::caption), bar);
    subtitle_->setSingleLine();
    subtitle_->setObjectName(QStringLiteral("appBarSubtitle"));
    subtitle_->hide();
    titles->addStretch();
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    titles->addStretch();
    row->addLayout(titles, 1);
    auto* reload = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), bar);
    connect(reload, &IconButton::clicked, this, &ChooseTestScreen::refresh);
    row->addWidget(reload);
    auto* bookmarks = new IconButton(QStringLiteral("bookmark_border"), &AppTokens::ink, QStringLiteral("Bookmarks"), bar);
    connect(bookmarks, &IconButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            startTask(QStringLiteral("series list bookmarks"), awaitSeriesRoute(nav->pushNamed(QStringLiteral("bookMarkScreen1"))));
    });
    row->addWidget(bookmarks);
    root->addWidget(bar);

    // F5 anywhere in the window while this page is on top.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WindowShortcut);
    // F5 goes to pullRefresh(), which shows the indicator and ignores a second press while it
    // runs. The header button goes to refresh(), which drops the cached bundle first and shows no
    // indicator.
    connect(f5, &QShortcut::activated, this, &ChooseTestScreen::pullRefresh);

    body_ = new QWidget(this);
    bodyColumn_ = new QVBoxLayout(body_);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    root->addWidget(body_, 1);
}

// Looked up at first need and kept; as long as nothing is found, each call searches again. store()
// works the same way.
MockServices* ChooseTestScreen::services() {
    if (!services_) services_ = AppScope::find<MockServices>(this);
    return services_;
}

TestCategoryStore* ChooseTestScreen::store() {
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    return store_;
}

// Coming back to the series (from a mock submitted or left paused on its page) asks the server
// for the series again, past the cache: its counts and its recommendation follow the attempt.
void ChooseTestScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        // A spontaneous show comes from the window system, such as a window restored after being
        // minimised. That is no return from another page, so nothing is loaded again.
        if (event->spontaneous()) return;
        // Back from a mock: its submission changed both the papers (their tabs and group counts)
        // and the bundle's overview; reading one of them again left the two disagreeing.
        if (TestCategoryStore* s = store()) startTask(QStringLiteral("series papers on return"), s->onAllTestExamByCategoryApiCall(id_));
        loadBundle(true);
        return;
    }
    started_ = true;
    TestCategoryStore* s = store();
    if (!s) return;
    // Connected once, since later shows return above. From here a change of the store's paper list
    // redraws the page, which is how papers loaded without a rebuild() of their own reach the
    // screen.
    mock_view_parts::redrawOnStore(s, this, TestCategoryStore::Field::alltestexam, [this] { rebuild(); });
    rebuild();
    startTask(QStringLiteral("series list start"), runStart(QPointer<ChooseTestScreen>(this), s, id_));
}

// The papers first, then the bundle drawn over them.
QCoro::Task<void> ChooseTestScreen::runStart(QPointer<ChooseTestScreen> self, TestCategoryStore* store, QString id) {
    auto papers = store->onAllTestExamByCategoryApiCall(id);
    co_await std::move(papers);
    // A page that has been closed or covered meanwhile stops here. When a covered page is shown
    // again, showEvent() takes its return branch and loads papers and bundle from there.
    if (!self || !self->isVisible()) co_return;
    // An id with no papers may name a mock itself; papers that could not be read are no sign of that.
    if (store->alltestexam().isEmpty() && store->isConnected() && !store->alltestexamUnread()) {
        auto opened = openMockOfTheId(self, id);
        // True also stands for a page that was destroyed during the search, so the start ends in
        // both cases.
        if (co_await std::move(opened)) co_return;
        if (!self) co_return;
    }
    MockServices* s = self->services();
    if (!s) co_return;
    // Not forced, so a bundle still in the cache may be used; the return to the page and both
    // refreshes pass true.
    auto bundle = runBundle(self, s, id, false);
    co_await std::move(bundle);
    if (self) self->loadIllustrations();
}

// A link names a series by its id; one that gives a mock's own id instead (no series has it)
// opens that mock's page in this page's place, as the student who was sent the mock expects.
// True when it did; the series' empty state stays otherwise.
QCoro::Task<bool> ChooseTestScreen::openMockOfTheId(QPointer<ChooseTestScreen> self, QString id) {
    // The flag makes rebuild() show the spinner during the search; the empty store list would
    // otherwise be drawn as a series without tests.
    self->findingMock_ = true;
    self->rebuild();
    auto lookup = MockPaperFinder::find(id);
    const std::optional<TestExamPaperListModel> paper = co_await std::move(lookup);
    if (!self) co_return true;
    self->findingMock_ = false;
    Navigator* nav = Navigator::of(self);
    if (!paper || !nav) {
        // The flag is already down, so this draws the empty state in place of the spinner. When a
        // mock was found, no redraw is made here, and its page takes over.
        self->rebuild();
        co_return false;
    }
    startTask(QStringLiteral("series link opens its mock"),
              awaitSeriesRoute(nav->pushReplacementNamed(mock_catalogue::kExamDetailRoute, self->paperArguments(*paper))));
    co_return true;
}

// Once per screen: the covers of the papers the store holds, by their ids in list order.
void ChooseTestScreen::loadIllustrations() {
    if (illustrationsAsked_) return;
    TestCategoryStore* s = store();
    auto* lookup = AppScope::find<IllustrationLookupService>(this);
    if (!s || !lookup) return;
    QList<IllustrationRef> refs;
    QSet<QString> seen;
    for (const TestExamPaperListModel& paper : s->alltestexam()) {
        const QString id = paper.sId.value_or(QString());
        if (id.isEmpty() || seen.contains(id)) continue;
        seen.insert(id);
        refs.append({IllustrationScope::chapter, id});
    }
    if (refs.isEmpty()) return;
    // The flag goes up here and not at the top: a call that finds no store, no lookup service or
    // no usable id leaves it down, and a later call may try again.
    illustrationsAsked_ = true;
    startTask(QStringLiteral("series illustrations"), runIllustrations(QPointer<ChooseTestScreen>(this), lookup, refs));
}

QCoro::Task<void> ChooseTestScreen::runIllustrations(QPointer<ChooseTestScreen> self, IllustrationLookupService* lookup, QList<IllustrationRef> refs) {
    QPointer<IllustrationLookupService> service(lookup);
    try {
        auto many = lookup->lookupMany(std::move(refs));
        QHash<QString, IllustrationUrls> found = co_await std::move(many);
        if (!self) co_return;
        self->illustrations_ = std::move(found);
        self->rebuild();
    } catch (const std::exception& e) {
        // Covers are an extra: a failure is logged and the cards stay as they are. The asked flag
        // remains up, so this page does not try again.
        qCWarning(lcSeriesList).noquote() << QStringLiteral("[chooseTest.illustrations] ") + QString::fromUtf8(e.what());
    }
}

// Both loads start together and the indicator stays until both are back.
void ChooseTestScreen::pullRefresh() {
    TestCategoryStore* s = store();
    if (refreshing_ || !s) return;
    refreshing_ = true;
    rebuild();
    startTask(QStringLiteral("series pull refresh"), runPullRefresh(QPointer<ChooseTestScreen>(this), s, services(), id_));
}

QCoro::Task<void> ChooseTestScreen::runPullRefresh(QPointer<ChooseTestScreen> self, TestCategoryStore* store, MockServices* services, QString id) {
    QPointer<TestCategoryStore> guard(store);
    auto papers = store->onAllTestExamByCategoryApiCall(id);
    std::optional<QCoro::Task<void>> bundle;
    // A QCoro task starts running when it is created, so the bundle is requested before the first
    // wait. The two waits below then last as long as the slower load, not the sum of both. Without
    // services there is no bundle task and the papers are awaited alone.
    if (services) bundle.emplace(runBundle(self, services, id, true));
    co_await std::move(papers);
    if (bundle) co_await std::move(*bundle);
    if (!self) co_return;
    // Taken down after both loads, so a redraw caused by the first one to arrive still shows the
    // indicator.
    self->refreshing_ = false;
    self->rebuild();
}



void ChooseTestScreen::loadBundle(bool force) {
    if (MockServices* s = services()) startTask(QStringLiteral("series bundle"), runBundle(QPointer<ChooseTestScreen>(this), s, id_, force));
}

QCoro::Task<void> ChooseTestScreen::runBundle(QPointer<ChooseTestScreen> self, MockServices* services, QString id, bool force) {
    auto request = services->seriesList().fetch(id, force);
    std::optional<SeriesListBundle> bundle = co_await std::move(request);
    if (!self) co_return;
    // An empty result replaces the old bundle as well: the insight cards disappear and the list
    // falls back from curated groups to the grouping modes.
    self->bundle_ = std::move(bundle);
    self->rebuild();
}

// The cached bundle goes first: should the forced fetch fail, reopening the series within the
// cache's lifetime asks the server again instead of showing the bundle the student refreshed away.
void ChooseTestScreen::refresh() {
    if (MockServices* s = services()) s->seriesList().invalidate(id_);
    loadBundle(true);
    // Runs beside the bundle load, and neither waits for the other. Papers redraw the page through
    // the store's notice, the bundle through runBundle(), in whichever order they arrive.
    if (TestCategoryStore* s = store()) startTask(QStringLiteral("series papers"), s->onAllTestExamByCategoryApiCall(id_));
}

void ChooseTestScreen::setTab(Tab tab) {
    tab_ = tab;
    rebuild();
}

// Keeps the student's choice; buildGroups() passes it to groupModeFor() with the size of the tab,
// and that result is what is drawn.
void ChooseTestScreen::setGroupMode(SeriesGroupMode mode) {
    groupMode_ = mode;
    rebuild();
}

void ChooseTestScreen::toggleGroup(const QString& key) {
    // remove() tells whether the key was there: a folded group is opened by it, and one that was
    // open is added to the folded set.
    if (!collapsed_.remove(key)) collapsed_.insert(key);
    lastToggled_ = key;
    rebuild();
    // rebuild() has run to its end by now, with the tapped header turning. Clearing the key keeps
    // later redraws, such as one for new data, from turning it again.
    lastToggled_.clear();
}

// Spinner, offline, empty, or the list; the scroll position survives a rebuild.
void ChooseTestScreen::rebuild() {
    const QString sub = subtitle(bundle_);
    title_->setText(title(bundle_));
    subtitle_->setText(sub);
    subtitle_->setVisible(!sub.isEmpty());

    int scrolled = 0;
    // Read before clearLayout(), which takes the old list away. The mode bar is a QScrollArea too,
    // but it lies inside the page's, and findChild() returns the most direct match.
    if (auto* old = body_->findChild<QScrollArea*>()) scrolled = old->verticalScrollBar()->value();
    clearLayout(bodyColumn_);
    TestCategoryStore* s = store();
    if (!s) return;
    // With a bundle in hand a reload leaves the list on screen; the spinner is for a load without
    // one and for the search for a mock.
    if ((s->isLoading() && !bundle_) || findingMock_) {
        bodyColumn_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, body_), 1, Qt::AlignCenter);
        return;
    }
    if (!s->isConnected()) {
        bodyColumn_->addWidget(new NoInternetWidget(ConnectivitySources::app(), body_), 1);
        return;
    }
    if (s->alltestexam().isEmpty()) {
        // A list that could not be read gets its own text, so a failed load is not taken for a
        // series without tests.
        bodyColumn_->addWidget(emptyExams(s->alltestexamUnread() ? unreadableTests() : emptyFor(Tab::all), body_), 0, Qt::AlignTop);
        bodyColumn_->addStretch();
        return;
    }
    auto scroll = PageScroll::make(body_, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), 0);
    QVBoxLayout* inner = mock_view_parts::centredColumn(scroll, this, Space::s12);
    QWidget* column = inner->parentWidget();
    scroll.column->addStretch();
    if (refreshing_) {
        auto* spinner = new KitSpinner(24, 3, &AppTokens::accent, column);
        spinner->setObjectName(QStringLiteral("refreshIndicator"));
        spinner->setAccessibleName(QStringLiteral("Refreshing"));
        inner->addWidget(spinner, 0, Qt::AlignHCenter);
    }
    buildList(inner, column);
    bodyColumn_->addWidget(scroll.area, 1);
    scroll.area->verticalScrollBar()->setValue(scrolled);
}

void ChooseTestScreen::buildList(QVBoxLayout* column, QWidget* host) {
    // Held by value, since the tap handler of the recommendation keeps the list beyond this call;
    // the store may replace its own in the meantime.
    const QList<TestExamPaperListModel> papers = store()->alltestexam();
    // The bundle's tests by exam id, so each card can find its record without a search. Without a
    // bundle it stays empty and the cards are drawn without records.
    Records records;
    if (bundle_)
        for (const auto& t : bundle_->tests) records.insert(t.examId, t);
    // Counted over all papers and not over the filtered ones, so the numbers on the tabs stay the
    // same whichever tab is open.
    const TabCounts counts = countsOf(papers);
    const QList<TestExamPaperListModel> filtered = papersOf(papers, tab_);

    if (bundle_ && bundle_->overview) column->addWidget(series_insight_cards::overview(*bundle_->overview, host));
    if (bundle_ && bundle_->recommendation) {
        QPointer<ChooseTestScreen> self(this);
        const QString examId = bundle_->recommendation->examId;
        // The recommendation names a paper by id, which is looked up among the papers at the tap.
        // If the list has no such paper, the tap does nothing.
        column->addWidget(series_insight_cards::recommendation(*bundle_->recommendation, [self, papers, examId] {
            if (!self) return;
            for (const auto& p : papers)
                if (p.sId.value_or(QString()) == examId) return self->openPaper(p);
        }, host));
    }
    // The pill's index is cast to Tab and back, so the labels have to stand in the enum's order.
    auto* tabs = new SegmentedPill({tabLabel(QStringLiteral("All"), counts.all), tabLabel(QStringLiteral("Completed"), counts.completed),
                                    tabLabel(QStringLiteral("Remaining"), counts.remaining)},
                                   int(tab_), host);
    tabs->setObjectName(QStringLiteral("seriesTabs"));
    connect(tabs, &SegmentedPill::chosen, this, [this](int index) { setTab(Tab(index)); });
    column->addWidget(tabs);
    if (filtered.isEmpty()) {
        column->addWidget(emptyExams(emptyFor(tab_), host));
    } else {
        buildGroups(column, host, filtered, records);
    }
    if (bundle_ && !bundle_->crossTopic.isEmpty()) column->addWidget(series_insight_cards::crossTopics(bundle_->crossTopic, host));
}

void ChooseTestScreen::buildGroups(QVBoxLayout* column, QWidget* host, const QList<TestExamPaperListModel>& filtered, const Records& records) {
    // Groupings set in the bundle come first: the mode bar is not shown and the chosen mode plays
    // no part.
    if (bundle_ && !bundle_->series.groupings.isEmpty()) {
        const QList<SeriesGroup> groups = curatedGroups(filtered, bundle_->series.groupings);
        int tests = 0;
        // Counted from the groups as built for this tab, so the header agrees with the cards under
        // it and changes with the tab.
        for (const auto& g : groups) tests += int(g.papers.size());
        column->addWidget(curatedHeader(int(groups.size()), tests, host));
        for (const auto& g : groups) addGroup(column, host, g, true, records);
        return;
    }
    // The size of the filtered list counts, not that of the series, so changing the tab can change
    // the mode or hide the bar.
    const SeriesGroupMode mode = groupModeFor(groupMode_, filtered.size());
    if (isLargeTab(filtered.size())) addModeBar(column, host, mode, int(filtered.size()));
    const QList<SeriesGroup> groups = groupSeriesPapers(records, mode, filtered);
    for (const auto& g : groups) addGroup(column, host, g, mode != SeriesGroupMode::flat, records);
}

void ChooseTestScreen::addModeBar(QVBoxLayout* column, QWidget* host, SeriesGroupMode mode, int count) {
    // Made without a parent: ModeBarScroller takes it over below, once the pills and the count are
    // in it, because it measures the row in its constructor.
    auto* row = new QWidget;
    auto* bar = new QHBoxLayout(row);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(Space::s8);
    for (const ModeEntry& entry : kModes)
        bar->addWidget(modePill(entry, entry.mode == mode, [this, m = entry.mode] { setGroupMode(m); }, row));
    bar->addStretch();
    auto* total = new KitText(QString::number(count), mock_view_parts::mutedStyle(&AppTokens::caption), row);
    total->setObjectName(QStringLiteral("modeBarCount"));
    bar->addWidget(total);
    column->addWidget(new ModeBarScroller(row, host));
}

void ChooseTestScreen::addGroup(QVBoxLayout* column, QWidget* host, const SeriesGroup& group, bool withHeader, const Records& records) {
    // A fold counts just where there is a header to undo it. In the flat list a key left in the
    // set is ignored, and the papers stay visible.
    const bool collapsed = withHeader && collapsed_.contains(group.key);
    const bool turning = withHeader && group.key == lastToggled_;
    if (withHeader) column->addWidget(groupHeader(group, collapsed, turning, [this, key = group.key] { toggleGroup(key); }, host));
    if (collapsed) return;
    QPointer<ChooseTestScreen> self(this);
    for (const TestExamPaperListModel& p : group.papers) {
        const auto it = records.constFind(p.sId.value_or(QString()));
        const QString cover = illustrations_.value(p.sId.value_or(QString())).landscape_url;
        // A paper without a record in the bundle is passed as nullopt. The handler copies the
        // paper, since the groups it comes from are local to the drawing.
        column->addWidget(new SeriesTestCard(p, it == records.constEnd() ? std::nullopt : std::optional(*it), [self, p] {
            if (self) self->openPaper(p);
        }, cover, host));
    }
}

// Shared by a tap in the list and by a link that names a mock, so the exam page gets the same
// arguments both ways. The whole paper goes along with its id.
QVariantMap ChooseTestScreen::paperArguments(const TestExamPaperListModel& paper) const {
    return {{QStringLiteral("id"), paper.sId.value_or(QString())}, {QStringLiteral("type"), QStringLiteral("topic")},
            {QStringLiteral("showPredictive"), true}, {QStringLiteral("testExamPaperListModel"), QVariant::fromValue(paper)},
            {QStringLiteral("isTrend"), isTrend_}};
}

void ChooseTestScreen::openPaper(const TestExamPaperListModel& paper) {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    // Pushed on top, so this page stays below; coming back to it runs the return branch of
    // showEvent().
    startTask(QStringLiteral("series list opens a paper"), awaitSeriesRoute(nav->pushNamed(mock_catalogue::kExamDetailRoute, paperArguments(paper))));
}

// Escape is the back arrow: with nothing below, the window's navigator has nowhere to pop to.
void ChooseTestScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

// With nothing below (a deep link), back goes to the mock home in this page's place.
void ChooseTestScreen::goBack() {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    // Tested first because the two ways differ: a pop shows the page below, while an empty stack
    // needs a page to take this one's place.
    if (nav->canPop()) {
        nav->maybePop();
        return;
    }
    startTask(QStringLiteral("series list back"), awaitSeriesRoute(nav->pushReplacementNamed(mock_catalogue::kHomeRoute)));
}
