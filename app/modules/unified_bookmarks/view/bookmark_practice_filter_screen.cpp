/*
 * Lets the student narrow bookmarked questions by source, answer status, topic and book, pick a
 * mode and start with what matches. The store holds filters, counts and mode; the widgets read it
 * and call its setters, and its changed signal runs rebuild(), which empties sectionsColumn_ and
 * fills it again. The title field, the dashboard and the bottom panel outlive a rebuild, so they
 * are kept apart from that column's passing content. The first show makes the store, connects its
 * signals and only then opens it. Its opened signal reaches openFromHere(), which lays the new
 * page over this screen or puts it in its place.
 */
#include "app/modules/unified_bookmarks/view/bookmark_practice_filter_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/store/bookmark_practice_filter_store.h"
#include "app/modules/unified_bookmarks/view/bookmark_progress_dashboard.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/modules/unified_bookmarks/view/practice_filter_parts.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/status_strip.h"

using Mode = BookmarkPracticeFilterStore::Mode;
namespace parts = practice_filter_parts;

namespace {
// One row of the mode picker. The texts are UTF-8 literals, as one holds a middle dot, and are
// turned into QString with fromUtf8() when drawn.
struct PracticeModeRow {
    Mode mode;
    const char* label;
    const char* line;
};
// The picker lists the modes in this order, from top to bottom.
constexpr PracticeModeRow kPracticeModes[] = {
    {Mode::practice, "Practice", "Answer + see explanations"},
    {Mode::test, "Test", "Timed · scored at the end"},
    {Mode::read, "Read", "Browse Q&A, no scoring"},
    {Mode::customModule, "Create custom module", "Save as a reusable test"},
};
}  // namespace

BookmarkPracticeFilterScreen::BookmarkPracticeFilterScreen(const QVariant& arguments, UnifiedBookmarksService* service, QWidget* parent)
    : QWidget(parent), arguments_(arguments), service_(service) {
    setObjectName(QStringLiteral("bookmarkPracticeFilterScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(bookmarks_page_parts::appBar(QStringLiteral("Practice bookmarked MCQs"), this));
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, 0, Space::s16, Space::s16), Space::s12);
    body_ = scroll.body;
    column_ = scroll.column;
    // The filter sections get a column of their own, so that clearing it leaves the dashboard,
    // which is put above it in column_, alone.
    sections_ = new QWidget(body_);
    sectionsColumn_ = new QVBoxLayout(sections_);
    sectionsColumn_->setContentsMargins(0, 0, 0, 0);
    sectionsColumn_->setSpacing(Space::s12);
    column_->addWidget(sections_);
    column_->addStretch(1);
    // The counts, the matching questions and the progress are asked for together; the indicator
    // holds until all three are in.
    auto* pull = new AppRefresh([this]() -> QCoro::Task<void> {
        QPointer<BookmarkPracticeFilterScreen> self(this);
        // Pulling does nothing until the first show has made the store.
        if (!store_) co_return;
        // A QCoro task starts when it is called, not when it is awaited, so this request is
        // already under way while the dashboard's is started below.
        auto lists = store_->reload();
        // A dashboard that is still hidden has not been asked for yet; rebuild() loads it when it
        // first shows it.
        if (dashboard_ && dashboard_->isVisible()) {
            auto progress = dashboard_->reload();
            co_await std::move(lists);
            co_await std::move(progress);
        } else {
            co_await std::move(lists);
        }
    }, scroll.area, this);
    pull->setObjectName(QStringLiteral("practiceFilterPull"));
    root->addWidget(pull, 1);

    // The bottom panel: what matches, then the start button across the full width.
    panel_ = new RoundedBox(&AppTokens::surface, &AppTokens::border, 0, this);
    panel_->setObjectName(QStringLiteral("practiceFilterPanel"));
    auto* pc = new QVBoxLayout(panel_);
    pc->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    pc->setSpacing(Space::s4);
    // Its summary and button stand under the page's column; the panel runs from edge to edge.
    ColumnSides::keep(panel_, Space::s16);
    // The summary of what matches, on the soft accent.
    auto* resolved = new RoundedBox(&AppTokens::accentSoft, [](const QObject*) { return QColor(Qt::transparent); }, 12, panel_);
    resolved->setObjectName(QStringLiteral("resolvedCard"));
    auto* rc = new QVBoxLayout(resolved);
    rc->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    rc->setSpacing(Space::s2);
    matching_ = new KitText(QString(), [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::accent(c)); }, resolved);
    matching_->setObjectName(QStringLiteral("resolvedCount"));
    breakdown_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, resolved);
    breakdown_->setObjectName(QStringLiteral("resolvedBreakdown"));
    rc->addWidget(matching_);
    rc->addWidget(breakdown_);
    // Starts with empty properties; updateBottomPanel() gives it its text, colours and action on
    // each rebuild.
    start_ = new CustomButton(CustomButton::Props{}, panel_);
    start_->setObjectName(QStringLiteral("startButton"));
    pc->addWidget(resolved);
    pc->addSpacing(Space::s4);
    pc->addWidget(start_);
    // Stays hidden until the store has loaded, since there is nothing to sum up before that.
    panel_->hide();
    root->addWidget(panel_);

    // Made once and kept for the life of the screen, so the typed name survives rebuilds and
    // changes of mode. It belongs to the screen itself whenever no section shows it.
    titleField_ = new KitTextField(QStringLiteral("My bookmark module"), this);
    titleField_->setObjectName(QStringLiteral("moduleName"));
    titleField_->lineEdit()->setAccessibleName(QStringLiteral("Module name"));
    titleField_->hide();
}

void BookmarkPracticeFilterScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The store and its connections are made once; a second pass would connect the signals twice
    // and lose the chosen filters.
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<UnifiedBookmarksService>(this);
    // Without a service there is no store, which is why the pull handler and rebuild() test store_
    // before using it.
    if (!service_) return;
    // The store is a child of this screen and is never swapped, so the section callbacks can hold
    // its bare pointer.
    store_ = new BookmarkPracticeFilterStore(service_, BookmarkPracticeFilterStore::Inputs::fromRoute(arguments_), this);
    // The proposed title stands in the field; its text names the session in every mode.
    titleField_->lineEdit()->setText(store_->title());
    // Connected after the text is set, so the proposed title does not come back to the store as if
    // the student had typed it.
    connect(titleField_->lineEdit(), &QLineEdit::textChanged, store_, &BookmarkPracticeFilterStore::setTitle);
    connect(store_, &BookmarkPracticeFilterStore::changed, this, [this] { rebuild(); });
    connect(store_, &BookmarkPracticeFilterStore::opened, this, &BookmarkPracticeFilterScreen::openFromHere);
    connect(store_, &BookmarkPracticeFilterStore::message, this, &BookmarkPracticeFilterScreen::showToast);
    // The progress of earlier sessions heads the list; coming back from a screen it opened
    // reloads the counts after the usual quiet time.
    dashboard_ = new BookmarkProgressDashboard(service_, [this] { store_->refresh(); }, body_);
    dashboard_->hide();
    column_->insertWidget(0, dashboard_);
    // Draws the spinner before anything has arrived. The signals are connected by now, so whatever
    // open() emits is heard.
    rebuild();
    store_->open();
}

void BookmarkPracticeFilterScreen::showToast(const QString& text, bool danger) {
    startTask(QStringLiteral("BookmarkPracticeFilter.toast"),
              BottomToast::showBottomToastOverlay(danger ? AppTokens::danger(this) : AppTokens::accent(this), this, text));
}

void BookmarkPracticeFilterScreen::openFromHere(const QString& route, const QVariantMap& arguments) {
    // A practice (or a read) opens over this screen: its leave question says it is resumed from
    // here, so "Save & Exit" comes back to this screen and its progress block with the resume.
    // A test, kept among the home's paused attempts, and a module made from the filters take
    // this screen's place.
    if (route == QLatin1String("practicetestExams") && arguments.value(QStringLiteral("isPracticeExam")).toBool()) {
        // Run as a task because the wait lasts as long as the session stays open.
        startTask(QStringLiteral("BookmarkPracticeFilter.session"), openSessionOver(route, arguments));
        return;
    }
    replaceWith(route, arguments);
}

// Route and arguments are taken by value: the coroutine outlives the signal that brought them, and
// references would dangle after the first wait.
QCoro::Task<void> BookmarkPracticeFilterScreen::openSessionOver(QString route, QVariantMap arguments) {
    QPointer<BookmarkPracticeFilterScreen> self(this);
    auto session = kit_host::pushNamed(this, route, arguments);
    co_await std::move(session);
    // The screen may have been destroyed while the session was open; from here on members are
    // reached through self.
    if (!self) co_return;
    // The progress block and the counts were read before the session began: read them again, so
    // a practice left part-way is the one offered to resume and the answers given show in the
    // status counts.
    if (self->dashboard_) self->dashboard_->load();
    if (self->store_) self->store_->refresh();
}

void BookmarkPracticeFilterScreen::replaceWith(const QString& route, const QVariantMap& arguments) {
    // The session or module list takes this screen's place.
    if (Navigator* nav = Navigator::of(this)) {
        // The navigator is found before the pop and then used to open the route, so nothing after
        // the pop depends on this widget.
        nav->pop();
        kit_host::openRoute(nav, route, arguments);
        return;
    }
    // With no navigator above the screen there is nothing to pop, so the route is opened from the
    // screen itself.
    kit_host::openRoute(this, route, arguments);
}

// Builds one wrapping row of chips for any filter. label and chosen are asked only while building,
// so a chip's state is fixed until the next rebuild draws it anew.
QWidget* BookmarkPracticeFilterScreen::chipFlow(const QStringList& keys, const std::function<QString(const QString&)>& label,
                                                const std::function<bool(const QString&)>& chosen,
                                                const std::function<void(const QString&)>& pick, bool filled, const QString& name) {
    auto* row = new QWidget(sections_);
    row->setObjectName(name);
    auto* flow = new ChipFlowLayout(row, Space::s6);
    for (const QString& key : keys) {
        // pick and key are copied into the callback, because the chip is pressed long after this
        // call and its loop have ended.
        auto* chip = new parts::FilterChip(filled ? parts::FilterChip::Look::filled : parts::FilterChip::Look::tinted, label(key), chosen(key),
                                           [pick, key] { pick(key); }, row);
        // Gives each chip a name of its own, for example statusChips_wrong for the key "wrong" in
        // the row statusChips.
        chip->setObjectName(name + QLatin1Char('_') + key);
        flow->addWidget(chip);
    }
    return row;
}

// Until the first counts arrive only a spinner shows; then the sections over the bottom panel.
void BookmarkPracticeFilterScreen::rebuild() {
    // Has to come before the column is cleared: in custom module mode the field sits in a holder
    // there and would be lost along with it.
    if (titleField_->parentWidget() != this) titleField_->setParent(this);
    titleField_->hide();
    clearLayout(sectionsColumn_);
    BookmarkPracticeFilterStore* s = store_;
    const bool ready = s && s->loaded();
    panel_->setVisible(ready);
    // isVisibleTo() asks whether the dashboard would show if this screen did, so a rebuild while
    // the screen itself is covered does not take it for hidden.
    if (dashboard_ && ready && !dashboard_->isVisibleTo(this)) {
        dashboard_->show();
        // Progress that is already there is kept; otherwise it is asked for when the dashboard is
        // revealed.
        if (!dashboard_->dashboard()) dashboard_->load();
    }
    // A missing store counts as not ready too, so the sections below can use store_ without a
    // check.
    if (!ready) {
        sectionsColumn_->addSpacing(Space::s24 * 4);
        sectionsColumn_->addWidget(new KitSpinner(36, 3, &AppTokens::accent, sections_), 0, Qt::AlignHCenter);
        return;
    }
    // The calls set the order on the page. The topic, book and module name sections add nothing
    // when they do not apply.
    addSourceSection();
    addStatusSection();
    addTopicSection();
    addBookSection();
    addModeSection();
    addModuleNameSection();
    updateBottomPanel();
}

void BookmarkPracticeFilterScreen::addSourceSection() {
    BookmarkPracticeFilterStore* s = store_;
    auto* rows = new QWidget(sections_);
    rows->setObjectName(QStringLiteral("sourceRows"));
    auto* line = new QHBoxLayout(rows);
    line->setContentsMargins(0, 0, 0, 0);
    // The tick is drawn from the store and a press only hands the new state back to it.
    auto* bank = new parts::CheckRow(QStringLiteral("MCQ Bank (%1)").arg(s->sourceCount(QStringLiteral("mcq_bank"))), s->includeMcqBank(),
                                     [s](bool on) { s->setIncludeMcqBank(on); }, rows);
    bank->setObjectName(QStringLiteral("sourceMcqBank"));
    auto* mock = new parts::CheckRow(QStringLiteral("Mock (%1)").arg(s->sourceCount(QStringLiteral("mock_exam"))), s->includeMock(),
                                     [s](bool on) { s->setIncludeMock(on); }, rows);
    mock->setObjectName(QStringLiteral("sourceMock"));
    line->addWidget(bank, 1);
    line->addWidget(mock, 1);
    sectionsColumn_->addWidget(parts::sectionCard(QStringLiteral("Source"), rows, nullptr, sections_));
}

void BookmarkPracticeFilterScreen::addStatusSection() {
    BookmarkPracticeFilterStore* s = store_;
    // Maps the store's status keys to the words on the chips. Being static, the table can be used
    // in the callback without a capture.
    static const QHash<QString, QString> kLabels{{"wrong", "Wrong"}, {"guessed", "Guessed"}, {"slow", "Slow > 90s"}, {"correct", "Correct"}};
    // Each chip joins its label and count, so 12 wrong answers read "Wrong · 12". The key list
    // fixes the order, which a hash does not keep.
    QWidget* chips = chipFlow({"wrong", "guessed", "slow", "correct"},
                              [s](const QString& k) { return kLabels.value(k) + QStringLiteral(" · ") + QString::number(s->statusCount(k)); },
                              [s](const QString& k) { return s->statusTags().contains(k); }, [s](const QString& k) { s->toggleStatus(k); },
                              false, QStringLiteral("statusChips"));
    sectionsColumn_->addWidget(parts::sectionCard(QStringLiteral("Answer status"), chips, nullptr, sections_));
}

// The first six topics, or all of them once "Show all" was pressed.
void BookmarkPracticeFilterScreen::addTopicSection() {
    BookmarkPracticeFilterStore* s = store_;
    const QStringList& topics = s->inputs().statsTopics;
    if (topics.isEmpty()) return;
    QWidget* more = nullptr;
    // A list of exactly kTopicsShown topics fits as it is and gets no pill.
    if (topics.size() > kTopicsShown) {
        more = bookmarks_page_parts::pill(showAllTopics_ ? QStringLiteral("Show less") : QStringLiteral("Show all"), QStringLiteral("topicsShowAll"),
                                          &AppTokens::accent, [this] {
                                              // This flag belongs to the screen, not to the store,
                                              // so no changed signal follows and the redraw is
                                              // asked for here.
                                              showAllTopics_ = !showAllTopics_;
                                              rebuild();
                                          }, sections_);
    }
    // Folding the list only stops drawing the later chips: a topic chosen among them stays chosen
    // in the store.
    QWidget* chips = chipFlow(showAllTopics_ ? topics : topics.mid(0, kTopicsShown), [](const QString& k) { return k; },
                              [s](const QString& k) { return s->topics().contains(k); }, [s](const QString& k) { s->toggleTopic(k); }, true,
                              QStringLiteral("topicChips"));
    // The heading counts all topics, also while only the first ones are drawn.
    sectionsColumn_->addWidget(parts::sectionCard(QStringLiteral("Topics (%1)").arg(topics.size()), chips, more, sections_));
}

void BookmarkPracticeFilterScreen::addBookSection() {
    BookmarkPracticeFilterStore* s = store_;
    // Without books in the inputs the whole card is left out, not shown empty.
    if (s->inputs().statsBooks.isEmpty()) return;
    QWidget* chips = chipFlow(s->inputs().statsBooks, [](const QString& k) { return k; }, [s](const QString& k) { return s->books().contains(k); },
                              [s](const QString& k) { s->toggleBook(k); }, false, QStringLiteral("bookChips"));
    sectionsColumn_->addWidget(parts::sectionCard(QStringLiteral("Book source"), chips, nullptr, sections_));
}

void BookmarkPracticeFilterScreen::addModeSection() {
    BookmarkPracticeFilterStore* s = store_;
    auto* picker = new QWidget(sections_);
    picker->setObjectName(QStringLiteral("modePicker"));
    auto* col = new QVBoxLayout(picker);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s6);
    for (const PracticeModeRow& row : kPracticeModes) {
        const Mode mode = row.mode;
        auto* option = new parts::ModeOption(QString::fromUtf8(row.label), QString::fromUtf8(row.line), s->mode() == mode,
                                             [s, mode] { s->setMode(mode); }, picker);
        // The name carries the numeric value of the mode, not its place in the list, so reordering
        // the rows leaves it unchanged.
        option->setObjectName(QStringLiteral("mode_%1").arg(int(mode)));
        col->addWidget(option);
    }
    sectionsColumn_->addWidget(parts::sectionCard(QStringLiteral("Mode"), picker, nullptr, sections_));
}

void BookmarkPracticeFilterScreen::addModuleNameSection() {
    if (store_->mode() != Mode::customModule) return;
    auto* holder = new QWidget(sections_);
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    // Moves the one lasting field into this section's holder; the next rebuild() takes it back
    // before the holder goes.
    titleField_->setParent(holder);
    col->addWidget(titleField_);
    // Qt hides a widget when its parent changes, and rebuild() has hidden it as well, so it must
    // be shown explicitly.
    titleField_->show();
    sectionsColumn_->addWidget(parts::sectionCard(QStringLiteral("Module name"), holder, nullptr, sections_));
}

// n questions match, their wrong / guessed / slow counts and the minutes they take, over the
// start button: enabled while something matches and nothing is starting.
void BookmarkPracticeFilterScreen::updateBottomPanel() {
    BookmarkPracticeFilterStore* s = store_;
    // Asked for once and used for both the summary and the button, so the two agree on whether
    // anything matches.
    const QList<UnifiedBookmark> final = s->finalBookmarks();
    const BookmarkPracticeFilterStore::Summary summary = BookmarkPracticeFilterStore::summaryOf(final);
    matching_->setText(summary.matching);
    breakdown_->setText(summary.breakdown);
    // Starts from fresh properties each time, so an action set by an earlier rebuild does not
    // linger once nothing matches.
    CustomButton::Props props;
    props.text = s->ctaLabel();
    props.isLoading = s->busy();
    props.backgroundColor = &AppTokens::accent;
    props.textColor = &AppTokens::onAccent;
    // Without an action the button is drawn disabled: nothing matches, or a start is running.
    if (!final.isEmpty() && !s->busy())
        props.onTap = [this] {
            Haptics::medium();
            store_->start();
        };
    start_->setProps(props);
    // Follows the label, which the store supplies, so a screen reader hears the same words as the
    // button shows.
    start_->setAccessibleName(s->ctaLabel());
}
