/*
 * Shows the analysis of one mock attempt: an overview drawn from the report handed in, further
 * cards keyed by the attempt, and sections filled from lists in a shared store. The constructor
 * lays out only the title bar; the first show finds the store, connects to it, starts the loads
 * and puts in the body. From then on the store's signals drive two kinds of rebuild. A change of
 * its loading state swaps the whole body in refresh(), while an arriving list rebuilds just the
 * sections in refreshSections(). sections_ links the two: it is null while the loading view shows.
 */
#include "app/modules/report_lists/view/master_report_main_screen.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/error_book.h"
#include "app/modules/mock_report/mock_report.h"
#include "app/modules/report_lists/store/master_report_text.h"
#include "app/modules/report_lists/view/master_report_sections.h"
#include "app/modules/report_lists/view/report_list_parts.h"
#include "app/modules/report_lists/view/report_solutions_opener.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

Q_LOGGING_CATEGORY(lcMasterReportMain, "pelskora.reports.master_main")

namespace {

// Log text for a list of names: two names give "(A, B)" and an empty list gives "()". Callers turn
// an absent name into an empty string, so it still holds its place between the commas.
QString masterReportNames(const QStringList& names) { return QStringLiteral("(") + names.join(QStringLiteral(", ")) + QStringLiteral(")"); }

// [icon 32]
// label (muted, one line)
// value (bold, one line)
QWidget* masterReportCell(const QString& asset, const QString& fallbackIcon, const QString& label, const QString& value, const char* name,
                          QWidget* parent) {
    auto* cell = new QWidget(parent);
    cell->setObjectName(QString::fromLatin1(name));
    cell->setAccessibleName(label + QStringLiteral(" ") + value);
    // Both texts below are held to one line and may be cut. The full value stays readable here and
    // in the accessible name.
    cell->setProperty("cellValue", value);
    auto* col = new QVBoxLayout(cell);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s4);
    col->addWidget(report_list_parts::assetPicture(asset, fallbackIcon, 32, cell), 0, Qt::AlignLeft);
    auto* l = mutedCaption(label, cell);
    l->setSingleLine();
    l->setProperty("textMayBeCut", true);
    col->addWidget(l);
    auto* v = new KitText(value, &report_list_parts::bold, cell);
    v->setSingleLine();
    v->setProperty("textMayBeCut", true);
    col->addWidget(v);
    return cell;
}

}  // namespace

MasterReportMainScreen::MasterReportMainScreen(std::optional<ReportByCategoryModel> report, QString title, QString examId, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), title_(std::move(title)), examId_(std::move(examId)) {
    setObjectName(QStringLiteral("MasterReportMainScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(report_list_parts::titleBar(QStringLiteral("Analysis & Solutions"), [this] { kit_host::maybePop(this); }, this));
    // Index 1 of the column is the body's place, and this stretch holds it until the first
    // refresh(). Anything inserted at or before that index would make refresh() take out the wrong
    // item.
    column_->addStretch(1);
}

// A missing report and a report without an id both give an empty string, which is what the rest of
// the page tests for.
QString MasterReportMainScreen::userExamId() const { return report_ ? report_->userExamId.value_or(QString()) : QString(); }

void MasterReportMainScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget is shown again whenever it comes back into view. The flag keeps a second show from
    // connecting the signals twice and loading everything again.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        using Field = ReportsCategoryStore::Field;
        // Connected before the loads start, so a change signalled while a load is being started is
        // not missed. With this screen as context, the connections end when it is destroyed.
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        // Topic names count only once topicsLoaded_ is set. Until then addSections() leaves them
        // out, so a list the store held from before is not shown as this attempt's, and
        // loadTopics() does the rebuild itself when it ends.
        connect(store_, &ReportsCategoryStore::changed, this, [this](Field f) {
            if (f == Field::meritMasterList) {
                QStringList names;
                for (const auto& m : store_->meritMasterList()) names << m.fullname.value_or(QString());
                qCDebug(lcMasterReportMain).noquote() << "meritname" << masterReportNames(names);
            }
            if (f == Field::meritMasterList || f == Field::reportbytopicstreght || (f == Field::reportbytopicname && topicsLoaded_)) refreshSections();
        });
        // The three loads run side by side; the page fills in each section as its load ends.
        startTask(QStringLiteral("master report merit list"), store_->onMasterMeritListApiCall(examId_));
        startTask(QStringLiteral("master report topics"), loadTopics());
        startTask(QStringLiteral("master report strength"), store_->onReportByTopicStengthApiCall(userExamId()));
    }
    // Runs without a store too: the page then shows the overview and the sections made from empty
    // lists. Coming after the loads, it shows the loading view at once if they have already set
    // the store loading.
    refresh();
}

// Reads the store before any check, so it may be called only when store_ is set, as showEvent()
// does.
QCoro::Task<void> MasterReportMainScreen::loadTopics() {
    QPointer<MasterReportMainScreen> self(this);
    QPointer<ReportsCategoryStore> store = store_;
    auto load = store->onReportByTopicNameApiCall(userExamId(), QStringLiteral("0"));
    co_await std::move(load);
    // The screen or the store can be destroyed during the wait. Neither may be touched after it
    // until both guarded pointers have been tested.
    if (!self || !store) co_return;
    QStringList names;
    for (const auto& t : store->reportbytopicname()) names << t.topicName.value_or(QString());
    qCDebug(lcMasterReportMain).noquote() << "reportbytopicname" << masterReportNames(names);
    // Set even when the list came back empty, and before the rebuild, because addSections() reads
    // it to decide whether to pass the topics on.
    topicsLoaded_ = true;
    refreshSections();
}

void MasterReportMainScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void MasterReportMainScreen::refresh() {
    // The loading view replaces the column; the column comes back built afresh (sections
    // closed, the cards loading again), as after every solution hand-off.
    sections_ = nullptr;
    // content() sets sections_ again, while the loading view leaves it null. Without a store the
    // page counts as not loading.
    QWidget* body = store_ && store_->isLoading()
                        ? report_list_parts::loadingView(this, QStringLiteral("Getting everything ready for you... Just a moment!"))
                        : content();
    if (body_) {
        // The new body takes over the old one's place in the column. The old one is deleted later,
        // because this can run while a button inside it is still handling its click, as when a
        // hand-off to the solutions sets the store loading.
        column_->replaceWidget(body_, body);
        body_->deleteLater();
    } else {
        // First call only: takeAt() hands over the placeholder stretch, which the caller then has
        // to delete.
        delete column_->takeAt(1);
        column_->insertWidget(1, body, 1);
    }
    body_ = body;
}

QWidget* MasterReportMainScreen::content() {
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s12);
    scroll.area->setObjectName(QStringLiteral("masterReportBody"));
    scroll.column->addWidget(overviewCard(scroll.body));
    const QString ue = userExamId();
    if (!ue.isEmpty()) {
        // These cards are made without a parent; adding them to the column gives them one. They
        // need the attempt's id, and the reflection card further down needs the exam's id as well,
        // so with only the former two of the three appear.
        scroll.column->addWidget(mock_report::newAttemptNarrativeCard(ue));
        scroll.column->addWidget(mock_report::newAiAnalysisCard(ue));
        if (!examId_.isEmpty())
            scroll.column->addWidget(mock_report::newReflectionCard(ue, examId_, report_ ? report_->isAttemptcount : std::nullopt));
    }
    // The sections alone are rebuilt when a list arrives, so the cards above do not load again.
    auto* sections = new QWidget(scroll.body);
    sections->setObjectName(QStringLiteral("masterSections"));
    auto* sectionsColumn = new QVBoxLayout(sections);
    sectionsColumn->setContentsMargins(0, 0, 0, 0);
    sectionsColumn->setSpacing(Space::s12);
    addSections(sectionsColumn, sections);
    // From here on refreshSections() can empty and refill this widget by itself.
    sections_ = sections;
    scroll.column->addWidget(sections);
    scroll.column->addStretch(1);
    return scroll.area;
}

void MasterReportMainScreen::refreshSections() {
    // While the loading view shows, the column is built afresh when it goes.
    if (!sections_) return refresh();
    QLayout* col = sections_->layout();
    // The old cards are hidden at once, so they do not show among the new ones, but live on until
    // the event loop deletes them. A handler of theirs that led here can thus still finish. The
    // cast below holds because content() gave this widget a QVBoxLayout.
    clearLayout(col, DroppedWidgets::hideThenDeleteLater);
    addSections(static_cast<QVBoxLayout*>(col), sections_);
}

QWidget* MasterReportMainScreen::overviewCard(QWidget* parent) {
    namespace text = master_report_text;
    // Without a report an empty model stands in, so the text helpers get absent fields and the
    // card needs no second layout.
    const ReportByCategoryModel r = report_.value_or(ReportByCategoryModel{});
    auto* card = new report_list_parts::CardFrame(parent);
    card->setObjectName(QStringLiteral("masterOverviewCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);

    auto* top = new QHBoxLayout;
    auto* title = new KitText(title_, &report_list_parts::bold, card);
    title->setObjectName(QStringLiteral("masterOverviewTitle"));
    title->setMaxLines(2);
    top->addWidget(title, 1);
    auto* date = mutedCaption(text::dateText(r.Date), card);
    date->setObjectName(QStringLiteral("masterOverviewDate"));
    top->addWidget(date, 0, Qt::AlignTop);
    col->addLayout(top);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(Space::s8);
    auto* attempt = new KitText(text::attemptText(r.isAttemptcount), &report_list_parts::semibold, card);
    attempt->setObjectName(QStringLiteral("masterOverviewAttempt"));
    actions->addWidget(attempt, 1);
    const QString ue = userExamId();
    using Kind = sheet_parts::CtaButton::Kind;
    // Errors and Retake work on one attempt and are left out when it has no id; Solutions is then
    // the only button. Their handlers keep a copy of the id but read title_ at the moment of the
    // click.
    if (!ue.isEmpty()) {
        // The two error pills are the accent on the soft accent, set apart from the filled
        // "Solutions" beside them.
        auto* errors = new sheet_parts::CtaButton(Kind::outline, QStringLiteral("Errors"), QStringLiteral("menu_book"), [this, ue] {
            ErrorBookEntryPoints::openErrorBookWithPicker(this, QString(), QString(), title_, ue);
        }, 34, card);
        errors->setObjectName(QStringLiteral("masterOverviewErrors"));
        errors->setFill(&AppTokens::accentSoft);
        auto* retake = new sheet_parts::CtaButton(Kind::outline, QStringLiteral("Retake"), QStringLiteral("replay"),
                                                  [this, ue] { ErrorBookEntryPoints::openQuizMeWithPicker(this, title_, ue); }, 34, card);
        retake->setObjectName(QStringLiteral("masterOverviewRetake"));
        retake->setFill(&AppTokens::accentSoft);
        actions->addWidget(errors, 0, Qt::AlignTop);
        actions->addWidget(retake, 0, Qt::AlignTop);
    }
    auto* solutions = new sheet_parts::CtaButton(Kind::gradient, QStringLiteral("Solutions"), QString(),
                                                 [this] { openSolutions(QStringLiteral("View all")); }, 34, card);
    solutions->setObjectName(QStringLiteral("masterOverviewSolutions"));
    // Top-aligned: the gradient button's shadow lies below its face, so the faces line up.
    actions->addWidget(solutions, 0, Qt::AlignTop);
    col->addLayout(actions);

    auto* cells = new QHBoxLayout;
    cells->setSpacing(Space::s12);
    // The three cells have equal stretch and share the row's width. A long value is cut inside its
    // own cell.
    cells->addWidget(masterReportCell(QStringLiteral("assets/image/trophy_icon.svg"), QStringLiteral("emoji_events"), QStringLiteral("1ˢᵗ attempt rank"), text::rankValue(r),
                                      "masterOverviewRank", card), 1);
    cells->addWidget(masterReportCell(QStringLiteral("assets/image/marks.svg"), QStringLiteral("grade"), QStringLiteral("My marks"), text::marksValue(r), "masterOverviewMarks", card),
                     1);
    cells->addWidget(masterReportCell(QStringLiteral("assets/image/percentage_icon.svg"), QStringLiteral("percent"), QStringLiteral("My percentage"), text::percentValueText(r),
                                      "masterOverviewPercentage", card), 1);
    col->addLayout(cells);
    return card;
}

// Called both for a fresh body and to refill an existing one, so it expects an empty column. The
// order of the calls to add() is the order on the page. Four sections are always there, the merit
// table comes with a merit list and two more with a strength list: four cards when both are empty,
// seven when both are filled.
void MasterReportMainScreen::addSections(QVBoxLayout* col, QWidget* parent) {
    namespace sections = master_report_sections;
    sections::SectionsInput in;
    in.report = report_;
    in.chosenTopic = chosenTopic_;
    if (store_) {
        in.merit = store_->meritMasterList();
        if (topicsLoaded_) in.topics = store_->reportbytopicname();
        in.strength = store_->reportbytopicstreght();
    }
    // Both callbacks lead back into this screen. Choosing a topic ends in a rebuild that drops the
    // very section the callback was called from, which is why chooseTopic() defers it.
    in.openSolutions = [this](const QString& filter) { openSolutions(filter); };
    in.chooseTopic = [this](const QString& topic) { chooseTopic(topic); };
    const auto add = [&](const QString& title, QWidget* content) { col->addWidget(new MasterSectionCard(title, content, parent)); };
    if (!in.merit.isEmpty()) add(QStringLiteral("Summit Scholars (Attempt 1)"), sections::meritTable(in, parent));
    // chooseTopic() finds this card again by its title, so the two literals must be changed
    // together.
    add(QStringLiteral("TopicWise Insights"), sections::topicInsights(in, parent));
    add(QStringLiteral("ZorOzezava"), sections::zorOzezava(in, parent));
    add(QStringLiteral("Guess Analytics"), sections::guessAnalytics(in, parent));
    add(QStringLiteral("Answer Evolve"), sections::answerEvolve(in, parent));
    if (!in.strength.isEmpty()) {
        // Both cards read the same strength list; the flag alone tells the strengths from the
        // weaknesses.
        add(QStringLiteral("Strength Spotlight"), sections::topicList(in, true, parent));
        add(QStringLiteral("Weakness Watch"), sections::topicList(in, false, parent));
    }
}

void MasterReportMainScreen::chooseTopic(const QString& topic) {
    // Picking the current topic again changes nothing, so the sections are not rebuilt, which
    // would close the open ones.
    if (topic == chosenTopic_) return;
    // Stored before the rebuild is queued, since addSections() reads it then. The queued call has
    // this screen as context and is dropped if the screen is destroyed first.
    chosenTopic_ = topic;
    // Rebuilt after the chooser that called this has finished its signal.
    QMetaObject::invokeMethod(this, [this] {
        // Cards just dropped can still be children of the screen at this point. The loop therefore
        // goes through every match instead of stopping at the first, and the expanded() test keeps
        // an open card from being toggled shut.
        refreshSections();
        // Keep the topic section open and in view after the rebuild.
        for (auto* card : findChildren<MasterSectionCard*>())
            if (card->title() == QLatin1String("TopicWise Insights") && !card->expanded()) card->toggle();
    }, Qt::QueuedConnection);
}

// The "Solutions" button and the sections' callbacks all end here and differ only in the filter,
// "View all" for the button. If the store reports loading meanwhile, the connected refresh() swaps
// the body out and back.
void MasterReportMainScreen::openSolutions(const QString& filter) {
    startTask(QStringLiteral("master report solutions"), report_solutions_opener::openMock(this, store_, userExamId(), filter));
}
