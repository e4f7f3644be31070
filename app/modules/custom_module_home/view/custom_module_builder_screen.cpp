/*
 * Runs the page where a custom module is put together, either from chosen chapters, filters and
 * run settings or from a text prompt that the AI parses. The constructor makes the lasting
 * widgets, and the first show loads the subjects. Taps change either the store, whose changed
 * signal runs redraw(), or the page's own fields, after which the handler redraws itself. Network
 * work runs in coroutines that hold the page through a QPointer, since it may close while they
 * wait. Both ways of creating share creating_, so one blocks the other.
 */
#include "app/modules/custom_module_home/view/custom_module_builder_screen.h"

#include "app/modules/custom_module_home/store/parsed_prompt_content.h"
#include "app/modules/custom_module_home/store/topic_refinement_content.h"

#include "app/modules/custom_module_home/view/builder_form_parts.h"
#include "app/modules/custom_module_home/view/builder_subject_card.h"
#include "app/modules/custom_module_home/view/builder_tune_card.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/models/custom_test_model.h"
#include "app/modules/custom_module_home/custom_module_home.h"
#include "app/modules/custom_module_home/store/custom_module_builder_store.h"
#include "app/modules/custom_module_home/store/custom_module_home_store.h"
#include "app/modules/custom_module_home/view/live_count_fab.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"
#include "app/services/custom_modules/custom_module_services.h"
#include "app/shell/navigator.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {

// The custom-test subjects: the question bank store's list, loaded once when it is empty (its
// load opens the offline page itself when there is no connection).
QCoro::Task<void> builderLoadSubjects(QPointer<CustomModuleBuilderScreen> self, QPointer<TestCategoryStore> subjects,
                                      std::function<void(QList<TestCategoryModel>)> done) {
    if (subjects) {
        if (subjects->customtestcategory().isEmpty()) {
            auto load = subjects->onCustomTestApiCall(self);
            co_await std::move(load);
        }
        // Both are tested again because either may have been destroyed during the wait. done
        // captures the bare page pointer, so it must not run without the page.
        if (self && subjects) done(subjects->customtestcategory());
        co_return;
    }
    // Without a shared store the list is asked for directly. An exception is dropped and the list
    // stays empty; done still runs, so the page leaves its spinner and says that no subjects are
    // available.
    QList<TestCategoryModel> list;
    try {
        auto task = ApiService().customTestCategoryList();
        list = co_await std::move(task);
    } catch (const std::exception&) {
    }
    if (self) done(std::move(list));
}

// One subject's chapters through the app's custom-test store, copied from its one shared list
// when its own call returns. A failed load leaves that list empty (the subject shows no
// chapters); no request for want of a connection stores nothing, so the next opening tries again.
QCoro::Task<void> builderLoadChapters(QPointer<CustomModuleBuilderScreen> self, QPointer<CustomTestCategoryStore> store, QString id,
                                      std::function<void(std::optional<QList<CustomTestSubByCategoryModel>>)> done) {
    auto load = store->onCustomSubCategoryApiCall(id);
    co_await std::move(load);
    // The page and the store can both go away during the wait; done writes into the page, and the
    // list is read from the store.
    if (!self || !store) co_return;
    done(store->isConnected() ? std::optional<QList<CustomTestSubByCategoryModel>>(store->customTestSubByCateList()) : std::nullopt);
}

}  // namespace

CustomModuleBuilderScreen::CustomModuleBuilderScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customModuleBuilder"));
    store_ = new CustomModuleBuilderStore({}, {}, this);
    // The slot touches the widgets made below without testing them, so the store must not change
    // until the constructor has built them all.
    connect(store_, &CustomModuleBuilderStore::changed, this, &CustomModuleBuilderScreen::redraw);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(module_view_parts::appBar(this, QStringLiteral("Build Custom Module")));
    spinner_ = new KitSpinner(32, 3, &AppTokens::accent, this);
    root->addWidget(spinner_, 1, Qt::AlignCenter);

    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, 96), Space::s16);
    sheet_parts::keepCentred(scroll.body, 820);
    scrollArea_ = scroll.area;
    column_ = scroll.column;
    QWidget* body = scroll.body;
    // An empty spacer at the top of the list, shown only with the filter strip. It pushes the
    // first card down, because the strip floats over the scroll area and takes no room in the
    // layout.
    stickySpace_ = new QWidget(body);
    stickySpace_->setFixedHeight(28);
    stickySpace_->hide();
    scroll.column->addWidget(stickySpace_);

    // The prompt section.
    QVBoxLayout* promptColumn = nullptr;
    auto* promptCard = cardFrame(body, &promptColumn);
    promptCard->setObjectName(QStringLiteral("promptSection"));
    builder_form_parts::titleRow(QStringLiteral("auto_awesome"), QStringLiteral("Describe what you want"), QStringLiteral("AI builds the module from your description"), promptCard, promptColumn);
    prompt_ = new sheet_parts::NoteField(QStringLiteral("\"20 hard questions on trauma and shock, from Bailey only, ones I haven't seen\""), 2, 3, promptCard);
    prompt_->setAccessibleName(QStringLiteral("Describe what you want"));
    promptColumn->addWidget(prompt_);
    // Only this inner layout is cleared on a redraw. The prompt field sits outside it and so keeps
    // its text and cursor.
    promptState_ = new QVBoxLayout;
    promptState_->setSpacing(Space::s8);
    promptColumn->addLayout(promptState_);
    scroll.column->addWidget(promptCard);

    // Name and description.
    QVBoxLayout* nameColumn = nullptr;
    auto* nameCard = cardFrame(body, &nameColumn);
    nameColumn->addWidget(styledText(QStringLiteral("Module name"), &AppTokens::caption, nameCard, 700, &AppTokens::ink2));
    name_ = new KitTextField(QStringLiteral("e.g. Trauma + Shock Mix"), nameCard);
    name_->setAccessibleName(QStringLiteral("Module name"));
    name_->lineEdit()->setText(QStringLiteral("My Custom Module"));
    nameColumn->addWidget(name_);
    nameColumn->addWidget(styledText(QStringLiteral("Description (optional)"), &AppTokens::caption, nameCard, 700, &AppTokens::ink2));
    // At most two lines; Enter starts the second.
    description_ = new sheet_parts::NoteField(QStringLiteral("Why this module?"), 1, 2, nameCard);
    description_->setAccessibleName(QStringLiteral("Description (optional)"));
    nameColumn->addWidget(description_);
    scroll.column->addWidget(nameCard);

    // The section header and the subjects.
    auto* header = new QVBoxLayout;
    builder_form_parts::titleRow(QStringLiteral("checklist"), QStringLiteral("Pick subjects & subtopics"),
                    QStringLiteral("Tap a subject to expand. Pick whole subtopics — we include every topic inside."), body, header);
    scroll.column->addLayout(header);
    subjectsBox_ = new QVBoxLayout;
    subjectsBox_->setSpacing(Space::s8);
    scroll.column->addLayout(subjectsBox_);

    QVBoxLayout* topicsColumn = nullptr;
    topicsCard_ = cardFrame(body, &topicsColumn);
    topicsCard_->setObjectName(QStringLiteral("topicRefinement"));
    // The topics card has three parts: the head and the topic list are rebuilt on each redraw,
    // while the search row between them lasts.
    topicsHead_ = new QVBoxLayout;
    topicsColumn->addLayout(topicsHead_);
    topicSearchRow_ = new QWidget(topicsCard_);
    auto* searchRow = new QHBoxLayout(topicSearchRow_);
    searchRow->setContentsMargins(0, 0, 0, 0);
    topicSearch_ = new KitTextField(QStringLiteral("Search topics…"), topicSearchRow_);
    topicSearch_->setAccessibleName(QStringLiteral("Search topics"));
    searchRow->addWidget(topicSearch_, 1);
    auto* clear = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear search"), topicSearchRow_);
    clear->setObjectName(QStringLiteral("clearTopicSearch"));
    clear->hide();
    connect(clear, &IconButton::clicked, this, [this] { topicSearch_->lineEdit()->clear(); });
    topicSearchClear_ = clear;
    searchRow->addWidget(topicSearchClear_);
    topicSearchRow_->hide();
    // A query affects nothing outside this card, so only the topics are redrawn. Spaces alone
    // leave the clear button hidden.
    connect(topicSearch_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        topicQuery_ = t;
        topicSearchClear_->setVisible(!t.trimmed().isEmpty());
        redrawTopics();
    });
    topicsColumn->addWidget(topicSearchRow_);
    topicsBox_ = new QVBoxLayout;
    topicsBox_->setSpacing(Space::s8);
    topicsColumn->addLayout(topicsBox_);
    scroll.column->addWidget(topicsCard_);
    tuneCard_ = new BuilderTuneCard(store_, body);
    scroll.column->addWidget(tuneCard_);
    QVBoxLayout* configColumn = nullptr;
    auto* configCard = cardFrame(body, &configColumn);
    configCard->setObjectName(QStringLiteral("configurationCard"));
    configBox_ = configColumn;
    scroll.column->addWidget(configCard);
    scroll.column->addStretch();
    root->addWidget(scroll.area, 1);

    auto* bottom = new QWidget(this);
    auto* bottomRow = new QVBoxLayout(bottom);
    bottomRow->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    createButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Pick at least one chapter"), {}, [this] { createModule(); }, 48, bottom);
    createButton_->setObjectName(QStringLiteral("createModule"));
    bottomRow->addWidget(createButton_);
    sheet_parts::keepCentred(bottom, 820);
    root->addWidget(bottom);

    // The strip and the counter pill are in no layout; placeFloating() sets their geometry and
    // keeps them on top.
    sticky_ = new RoundedBox(&AppTokens::scaffold, &AppTokens::border, 0, this);
    sticky_->setObjectName(QStringLiteral("stickyFilters"));
    sticky_->hide();
    fab_ = new LiveCountFab(this);
    redraw();
}

// The id under which a subject is tracked in expanded_, loadingSubjects_ and chaptersBySubject_,
// and with which its chapters are requested. With an empty sid and an _id of a1 the result is a1;
// with neither it is empty, and toggleSubject() ignores the subject.
QString CustomModuleBuilderScreen::subjectId(const TestCategoryModel& s) {
    // The custom-test catalogue names a subject by "sid"; its "_id" stands in where it has none.
    const QString sid = s.sid.value_or(QString());
    return sid.isEmpty() ? s.sId.value_or(QString()) : sid;
}

CustomModuleQuickCreateService& CustomModuleBuilderScreen::quickCreate() {
    // Used when no scope or no service is found. A function-local static lives until the program
    // ends, so its address, handed to a running task, stays valid after the page is gone.
    static CustomModuleQuickCreateService fallback;
    AppScope* scope = AppScope::of(this);
    CustomModuleServices* services = scope ? scope->get<CustomModuleServices>() : nullptr;
    return services ? services->quickCreate() : fallback;
}

void CustomModuleBuilderScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeFloating();
    if (started_) return;
    started_ = true;
    catalogue_ = AppScope::find<CustomTestCategoryStore>(this);
    // With no shared store in scope the page makes its own and owns it, so chapters can still be
    // loaded.
    if (!catalogue_) catalogue_ = new CustomTestCategoryStore({}, CustomTestCategoryStore::apiCalls(), this);
    // The callback captures the bare page pointer. It relies on the loader testing its QPointer to
    // the page before calling it.
    startTask(QStringLiteral("Builder.subjects"), builderLoadSubjects(this, AppScope::find<TestCategoryStore>(this), [this](QList<TestCategoryModel> list) {
                  subjects_ = std::move(list);
                  // Set even when the list is empty; otherwise redraw() would keep showing the
                  // spinner for good.
                  subjectsLoaded_ = true;
                  redraw();
              }));
}

void CustomModuleBuilderScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloating();
}

void CustomModuleBuilderScreen::placeFloating() {
    fab_->resize(fab_->sizeHint());
    // The pill itself sits 16 px from the right and 76 px above the bottom; the widget keeps a
    // margin around it for the pulse to grow into.
    const QMargins room = LiveCountFab::pulseRoom();
    // Example for the horizontal part: in a page 400 px wide, a widget of 100 px with a right
    // margin of 10 goes to 400 - 100 - 16 + 10 = 294. Its edge is then at 394 and the visible pill
    // ends at 384, 16 px from the page's edge.
    fab_->move(width() - fab_->width() - 16 + room.right(), height() - fab_->height() - 76 + room.bottom());
    fab_->raise();
    if (scrollArea_) {
        sticky_->setGeometry(0, scrollArea_->geometry().top(), width(), 44);
        sticky_->raise();
    }
}

// Brings the whole page in line with the store and the page's fields. It runs on every store
// change, so the methods it calls must be repeatable and must not change the store, which would
// start another redraw from within this one.
void CustomModuleBuilderScreen::redraw() {
    const module_view_parts::FocusKeeper keep(this);
    // True only until the first load ends. A loaded but empty list isn't waiting and gets a
    // message instead.
    const bool waiting = !subjectsLoaded_ && subjects_.isEmpty();
    spinner_->setVisible(waiting);
    scrollArea_->setVisible(!waiting);
    redrawPrompt();
    redrawSubjects();
    redrawTopics();
    tuneCard_->refresh();
    redrawConfig();
    redrawSticky();
    const bool any = !store_->selection().chapters.isEmpty();
    createButton_->setLoading(creating_);
    createButton_->setLabel(any ? QStringLiteral("Create module") : QStringLiteral("Pick at least one chapter"));
    fab_->setInputs(store_->targetQuestions(), store_->poolCount(), store_->targetMinutes(), any, store_->poolCountLoading());
    // The pill's size can follow its new inputs, so it is placed after they are set.
    placeFloating();
}

// Draws one of four states below the prompt field: a spinner while parsing, the Generate button
// when idle, an error box with Generate under it, or the parsed preview with Edit and Create.
void CustomModuleBuilderScreen::redrawPrompt() {
    clearLayout(promptState_);
    QWidget* host = prompt_->parentWidget();
    using parsed_prompt_content::State;
    const State state = parsed_prompt_content::state(previewingPrompt_, parsedPrompt_);
    if (state == State::progress) {
        auto* row = new QHBoxLayout;
        row->addWidget(new KitSpinner(16, 2, &AppTokens::accent, host));
        row->addWidget(new KitText(QStringLiteral("AI is parsing your request…"), &AppTokens::body, host), 1);
        promptState_->addLayout(row);
        return;
    }
    const auto generate = [this, host] {
        auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Generate"), QStringLiteral("auto_awesome"), [this] { previewPrompt(); }, 44, host);
        b->setObjectName(QStringLiteral("promptGenerate"));
        promptState_->addWidget(b);
    };
    if (state == State::idle) return generate();
    // Reading the value here relies on state() giving idle or progress whenever parsedPrompt_ is
    // empty.
    const ParsedPrompt& p = *parsedPrompt_;
    if (state == State::failure) {
        auto* box = new RoundedBox(&AppTokens::warningSoft, {}, 10, host);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        row->addWidget(new KitIconView(QStringLiteral("info"), 18, &AppTokens::warning, box));
        auto* t = new KitText(parsed_prompt_content::errorText(p), &AppTokens::body, box);
        t->setObjectName(QStringLiteral("promptError"));
        row->addWidget(t, 1);
        promptState_->addWidget(box);
        return generate();
    }
    auto* card = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, host);
    card->setObjectName(QStringLiteral("parsedPreview"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->addWidget(styledText(p.name, &AppTokens::titleSm, card, 800));
    if (!p.rationale.isEmpty()) column->addWidget(styledText(p.rationale, &AppTokens::caption, card, 0, &AppTokens::ink2));
    QList<QWidget*> pills;
    for (const auto& pill : parsed_prompt_content::metaPills(p)) pills << module_view_parts::pill(pill.text, &AppTokens::ink, &AppTokens::surface, card, pill.icon);
    column->addWidget(module_view_parts::flow(pills, card, 6));
    const QStringList topics = parsed_prompt_content::topicChips(p);
    if (!topics.isEmpty()) {
        QList<QWidget*> chips;
        for (const QString& name : topics) chips << module_view_parts::pill(name, &AppTokens::accent, &AppTokens::accentSoft, card);
        column->addWidget(module_view_parts::flow(chips, card, 6));
    }
    promptState_->addWidget(card);
    auto* row = new QHBoxLayout;
    row->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Edit"), QStringLiteral("refresh"), [this] {
        parsedPrompt_.reset();
        prompt_->setText(QString());
        redraw();
    }, 44, host), 1);
    auto* create = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, creating_ ? QStringLiteral("Creating…") : QStringLiteral("Create this module"),
                                              QStringLiteral("check"), [this] { createFromPrompt(); }, 44, host);
    create->setObjectName(QStringLiteral("promptCreate"));
    create->setLoading(creating_);
    row->addWidget(create, 2);
    promptState_->addLayout(row);
}

void CustomModuleBuilderScreen::redrawSubjects() {
    QWidget* host = subjectsBox_->parentWidget();
    // The shape lists each subject's id and name, for example s1|Surgery and s2|Anatomy on two
    // lines. Cards are remade only when it changes; otherwise they stay and just receive a new
    // state. An empty list is named none, so that it differs from a still empty subjectsShown_ and
    // the message gets drawn.
    QString shape = subjects_.isEmpty() ? QStringLiteral("none") : QString();
    for (const TestCategoryModel& s : subjects_) shape += subjectId(s) + QLatin1Char('|') + s.categoryName.value_or(QString()) + QLatin1Char('\n');
    if (shape != subjectsShown_) {
        subjectsShown_ = shape;
        subjectCards_.clear();
        clearLayout(subjectsBox_);
        if (subjects_.isEmpty())
            subjectsBox_->addWidget(styledText(QStringLiteral("No subjects are available right now."), &AppTokens::body, host, 0, &AppTokens::muted));
        for (const TestCategoryModel& s : subjects_) {
            auto* card = new BuilderSubjectCard(s, [this, s] { toggleSubject(s); }, [this, s](const CustomTestSubByCategoryModel& c) { toggleChapter(s, c); }, host);
            subjectsBox_->addWidget(card);
            subjectCards_ << card;
        }
    }
    // Every card gets the ids chosen in all subjects and picks out those among its own chapters.
    QSet<QString> chosen;
    for (const ChosenChapter& c : store_->selection().chapters) chosen.insert(c.chapterId);
    for (int i = 0; i < subjectCards_.size() && i < subjects_.size(); ++i) {
        const QString id = subjectId(subjects_[i]);
        BuilderSubjectCard::State state;
        state.expanded = expanded_.contains(id);
        state.loading = loadingSubjects_.contains(id);
        // A missing entry means not loaded yet, so chapters stays unset; an entry with an empty
        // list means the load brought none. Merging the two would make a subject claim to have no
        // chapters before it was asked.
        if (chaptersBySubject_.contains(id)) state.chapters = chaptersBySubject_.value(id);
        state.chosen = chosen;
        subjectCards_[i]->setState(state);
    }
}

// Rebuilds the topic card from the selection and the search text. It ends early in three cases: no
// chapter chosen hides the card, a closed section shows the head alone, and a running load shows a
// spinner.
void CustomModuleBuilderScreen::redrawTopics() {
    const auto& sel = store_->selection();
    topicsCard_->setVisible(!sel.chapters.isEmpty());
    clearLayout(topicsHead_);
    clearLayout(topicsBox_);
    if (sel.chapters.isEmpty()) {
        topicSearchRow_->hide();
        return;
    }
    const auto content = topic_refinement_content::content(sel, topicQuery_);
    QWidget* host = topicsCard_;
    auto* head = new ModuleTapCard(QStringLiteral("Refine by topic"), [this] { store_->setTopicRefinementOpen(!store_->topicRefinementOpen()); }, host);
    head->setObjectName(QStringLiteral("topicRefinementHeader"));
    auto* hr = new QHBoxLayout(head);
    hr->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    hr->addWidget(new sheet_parts::IconBadge(QStringLiteral("layers"), &AppTokens::accent, &AppTokens::accentSoft, 32, 18, 8, head));
    auto* names = new QVBoxLayout;
    names->addWidget(styledText(QStringLiteral("Refine by topic"), &AppTokens::body, head, 800));
    auto* subtitle = mutedCaption(content.subtitle, head);
    subtitle->setObjectName(QStringLiteral("topicRefinementSubtitle"));
    names->addWidget(subtitle);
    hr->addLayout(names, 1);
    hr->addWidget(new KitIconView(store_->topicRefinementOpen() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20, &AppTokens::muted, head));
    topicsHead_->addWidget(head);
    // The search field stays put while the list below it is redrawn, so typing keeps its focus.
    topicSearchRow_->setVisible(store_->topicRefinementOpen() && content.search);
    if (!store_->topicRefinementOpen()) return;
    if (store_->topicsLoading()) {
        topicsBox_->addWidget(new KitSpinner(18, 2, &AppTokens::accent, host), 0, Qt::AlignHCenter);
        return;
    }
    if (!sel.topicIds.isEmpty())
        topicsBox_->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Clear all topics"), QStringLiteral("clear"), [this] { store_->clearTopics(); }, 32, host),
                              0, Qt::AlignRight);
    const QFontMetrics chipFont(AppTokens::body(this).font);
    for (const auto& g : content.groups) {
        if (g.shown.isEmpty()) {
            auto* row = new QHBoxLayout;
            row->addWidget(styledText(g.chapterName, &AppTokens::body, host, 800));
            row->addWidget(mutedCaption(QStringLiteral("No topics"), host), 1);
            topicsBox_->addLayout(row);
            continue;
        }
        const QString chapterId = g.chapterId;
        auto* group = new ModuleTapCard(g.chapterName, [this, chapterId] { store_->toggleTopicGroup(chapterId); }, host);
        group->setObjectName(QStringLiteral("topicGroup"));
        group->setProperty("ticked", g.ticked);
        auto* gr = new QHBoxLayout(group);
        gr->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
        gr->addWidget(new KitIconView(g.ticked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), 20, g.ticked ? &AppTokens::accent : &AppTokens::muted, group));
        gr->addWidget(styledText(g.chapterName, &AppTokens::body, group, 800), 1);
        gr->addWidget(mutedCaption(QStringLiteral("%1 topics").arg(g.shown.size()), group));
        topicsBox_->addWidget(group);
        QList<QWidget*> chips;
        for (const auto& t : g.shown) {
            const QString id = t.sId.value_or(QString());
            // A topic without an id can't be matched to the selection, so it is drawn as not
            // chosen.
            const bool on = !id.isEmpty() && sel.topicIds.contains(id);
            // The name takes one line of at most 220 px; the count follows it.
            const QString name = chipFont.elidedText(topic_refinement_content::chipName(t), Qt::ElideRight, 220);
            auto* chip = new ModuleChoiceChip(QStringLiteral("%1  %2").arg(name).arg(t.questionCount.value_or(0)),
                                              on ? QStringLiteral("check_circle") : QStringLiteral("add_circle_outline"), on, [this, id] { store_->toggleTopic(id); }, host);
            chip->setObjectName(QStringLiteral("topicChip"));
            chips << chip;
        }
        topicsBox_->addWidget(module_view_parts::flow(chips, host, 6));
    }
    if (!content.noMatch.isEmpty()) {
        auto* none = mutedCaption(content.noMatch, host);
        none->setObjectName(QStringLiteral("topicNoMatch"));
        topicsBox_->addWidget(none);
    }
}

void CustomModuleBuilderScreen::redrawConfig() {
    clearLayout(configBox_);
    QWidget* host = configBox_->parentWidget();
    builder_form_parts::titleRow(QStringLiteral("tune"), QStringLiteral("Configuration"), QStringLiteral("Pick how many Qs from the filtered pool & how long it runs."), host, configBox_);
    const qint64 pool = store_->poolCount();
    const bool on = pool > 0;
    // With a pool of 40 and a target of 20 the slider runs from 1 to 40 and reads 20 of 40. With a
    // pool of zero the range shrinks to the single value 1, the total reads as a dash and no
    // handler is passed, so the target can't be changed from here.
    configBox_->addWidget(builder_form_parts::slider(QStringLiteral("Questions"), store_->targetQuestions(), 1, on ? double(pool) : 1.0,
                                        QStringLiteral("%1 of %2").arg(store_->targetQuestions()).arg(on ? QString::number(pool) : QStringLiteral("—")),
                                        on ? std::function<void(double)>([this](double v) { store_->setTargetQuestions(v); }) : nullptr, host));
    // The longest duration is one minute per question, but not below 5: a pool of 60 gives 5 to
    // 60, a pool of 3 gives 5 to 5.
    configBox_->addWidget(builder_form_parts::slider(QStringLiteral("Duration"), store_->targetMinutes(), 5, std::max<double>(5, double(pool)),
                                        QStringLiteral("%1 min").arg(store_->targetMinutes()),
                                        on ? std::function<void(double)>([this](double v) { store_->setTargetMinutes(v); }) : nullptr, host));
    configBox_->addWidget(builder_form_parts::switchRow(QStringLiteral("Shuffle questions"), QStringLiteral("Mix from selected chapters"), store_->shuffle(), [this](bool v) { store_->setShuffle(v); }, host));
}

void CustomModuleBuilderScreen::redrawSticky() {
    const auto chips = tune_summary::stickyChips(store_->filters());
    // A widget holds one layout at a time, and a second one would not be installed, so the old one
    // goes before the new row is made.
    delete sticky_->layout();
    qDeleteAll(sticky_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    sticky_->setVisible(!chips.isEmpty());
    // The list starts below the strip while it shows, so the strip never hides its top.
    stickySpace_->setVisible(!chips.isEmpty());
    if (chips.isEmpty()) return;
    auto* row = new QHBoxLayout(sticky_);
    row->setContentsMargins(Space::s16, Space::s6, Space::s16, Space::s6);
    row->setSpacing(Space::s6);
    auto* badge = module_view_parts::pill(store_->poolCountLoading() ? QStringLiteral("...") : QString::number(store_->poolCount()), [](const QObject*) { return QColor(Qt::white); }, &AppTokens::accent, sticky_);
    badge->setObjectName(QStringLiteral("stickyPoolBadge"));
    row->addWidget(badge);
    if (store_->poolCountLoading()) row->addWidget(new KitSpinner(10, 1.5, &AppTokens::accent, sticky_));
    // The chips scroll sideways under the badge when they outgrow the strip (the wheel or the
    // keyboard focus moves them; no bar takes the strip's height).
    auto* scroll = new QScrollArea(sticky_);
    scroll->setObjectName(QStringLiteral("stickyChips"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The strip may grow to the viewport's width; the stretch after the last chip takes the spare
    // room and keeps the chips to the left.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* strip = new QWidget(scroll);
    auto* chipRow = new QHBoxLayout(strip);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(Space::s6);
    for (const auto& chip : chips) {
        auto* c = new ModuleChoiceChip(chip.label, QStringLiteral("close"), true, [this, chip] { store_->removeStickyChip(chip); }, strip);
        c->setObjectName(QStringLiteral("stickyChip"));
        c->setAccessibleName(QStringLiteral("Remove filter ") + chip.label);
        chipRow->addWidget(c);
    }
    chipRow->addStretch();
    // The strip is handed over once its layout is filled: QScrollArea wants the layout in place
    // before setWidget, and it takes ownership of the widget.
    scroll->setWidget(strip);
    row->addWidget(scroll, 1);
}

void CustomModuleBuilderScreen::toggleSubject(const TestCategoryModel& subject) {
    const QString id = subjectId(subject);
    // Subjects without an id would all share one entry in the sets and the map, so a tap on them
    // does nothing.
    if (id.isEmpty()) return;
    Haptics::selection();
    const bool opening = !expanded_.contains(id);
    if (opening) expanded_.insert(id);
    else expanded_.remove(id);
    redraw();
    // Closing needs no data, loaded chapters are reused, and a subject closed and reopened during
    // its load must not start a second request.
    if (!opening || chaptersBySubject_.contains(id) || loadingSubjects_.contains(id)) return;
    loadingSubjects_.insert(id);
    redraw();
    startTask(QStringLiteral("Builder.chapters"), builderLoadChapters(this, catalogue_, id, [this, id](std::optional<QList<CustomTestSubByCategoryModel>> list) {
                  // Only a real answer is stored. Without one there is no entry, so the next
                  // opening asks again. The loading mark goes in both cases, because while it
                  // stands the subject keeps its spinner and can't be requested.
                  if (list) chaptersBySubject_.insert(id, *list);
                  loadingSubjects_.remove(id);
                  redraw();
              }));
}

void CustomModuleBuilderScreen::toggleChapter(const TestCategoryModel& subject, const CustomTestSubByCategoryModel& chapter) {
    Haptics::selection();
    const QString id = chapter.sId.value_or(QString());
    if (id.isEmpty()) return;
    // There is no redraw here: the page follows through the store's changed signal. The names and
    // question count go along with the id, so the selection can be shown without looking the
    // chapter up again.
    store_->toggleChapter(ChosenChapter{id, chapter.subcategoryName.value_or(QString()), subjectId(subject), subject.categoryName.value_or(QString()),
                                        chapter.questionCount.value_or(0)});
}

void CustomModuleBuilderScreen::setPromptText(const QString& text) { prompt_->setText(text); }
void CustomModuleBuilderScreen::setName(const QString& name) { name_->lineEdit()->setText(name); }

// Creates the module from the manual choices in two steps: the chapters and topics are first
// turned into exams, then the request built from them is sent. The page asks to be closed on
// success; on failure it stays open with everything entered.
void CustomModuleBuilderScreen::createModule() {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) return module_view_parts::snack(this, QStringLiteral("Give the module a name."));
    if (store_->selection().chapters.isEmpty()) return module_view_parts::snack(this, QStringLiteral("Pick at least one chapter to include."));
    if (creating_) return;
    // Set and drawn before the task starts: a further tap is refused above, and both create
    // buttons show as loading.
    creating_ = true;
    redraw();
    // The coroutine lambda must capture nothing. Its parameters are copied into the coroutine's
    // frame, whereas captures would live in the lambda object, a temporary that is gone when the
    // body resumes after a wait.
    startTask(QStringLiteral("Builder.create"), [](QPointer<CustomModuleBuilderScreen> self, QString name, QString description) -> QCoro::Task<void> {
        auto hydrate = CustomModuleBuilderStore::hydrateExams(self->store()->selection().chapters, self->store()->selection().topicIds, {}, {});
        const Json exams = co_await std::move(hydrate);
        if (!self) co_return;
        // No exams means there is nothing to build a module from. creating_ is reset here as well,
        // or the buttons would stay in their loading state.
        if (exams.empty()) {
            self->creating_ = false;
            self->redraw();
            co_return module_view_parts::snack(self, QStringLiteral("No questions found in the selected chapters. Pick a different chapter."));
        }
        // The error is kept as text and shown after the try block, so that success and failure
        // share the same test of the page and the same reset of creating_.
        std::optional<QString> failure;
        QPointer<CustomTestCategoryStore> catalogue = self->catalogue_;
        try {
            if (!catalogue) throw std::runtime_error("Could not create the module.");
            auto create = catalogue->onCreateCustomTestApiCall(self->store()->createRequest(name, description, exams));
            co_await std::move(create);
        } catch (const std::exception& e) {
            failure = CustomModuleHomeStore::errorText(e, false);
        }
        if (!self) co_return;
        self->creating_ = false;
        self->redraw();
        if (failure) co_return module_view_parts::snack(self, *failure, 5000);
        // The message is attached to the window, not to the page, because the page is asked to
        // close right after it.
        module_view_parts::snack(self->window(), QStringLiteral("Created \"%1\"").arg(name), 2000);
        kit_host::maybePop(self);
    }(this, name, description_->text()));
}

void CustomModuleBuilderScreen::previewPrompt() {
    const QString prompt = prompt_->text().trimmed();
    // The text is trimmed before it is counted, so three letters between spaces are refused and
    // four pass.
    if (prompt.size() < 4) return module_view_parts::snack(this, QStringLiteral("Type at least a few words."));
    Haptics::medium();
    // The old result is dropped as the flag is set, so the section shows the parsing row. That row
    // has no Generate button, so a second preview can't be started from it.
    previewingPrompt_ = true;
    parsedPrompt_.reset();
    redraw();
    startTask(QStringLiteral("Builder.previewPrompt"), [](QPointer<CustomModuleBuilderScreen> self, CustomModuleQuickCreateService* service, QString prompt) -> QCoro::Task<void> {
        auto task = service->previewPrompt(prompt);
        std::optional<ParsedPrompt> parsed = co_await std::move(task);
        if (!self) co_return;
        self->previewingPrompt_ = false;
        // An answer that could not be parsed is stored too, since redrawPrompt() builds the error
        // box from it. An empty result means that no answer came.
        self->parsedPrompt_ = parsed;
        self->redraw();
        if (!parsed) co_return module_view_parts::snack(self, QStringLiteral("Could not reach the AI. Try again."));
        // Here the AI did reply but could not use the prompt. Its hint is shown unless it is
        // missing or empty.
        if (!parsed->ok) module_view_parts::snack(self, parsed->hint.value_or(QString()).isEmpty() ? QStringLiteral("Could not parse that prompt.") : *parsed->hint);
    }(this, &quickCreate(), prompt));
}

// Creates the module straight from the text now in the prompt field; the parsed preview isn't
// sent. It returns without a message for a short text or while another creation is running.
void CustomModuleBuilderScreen::createFromPrompt() {
    const QString prompt = prompt_->text().trimmed();
    if (prompt.size() < 4 || creating_) return;
    Haptics::medium();
    creating_ = true;
    redraw();
    startTask(QStringLiteral("Builder.createFromPrompt"), [](QPointer<CustomModuleBuilderScreen> self, CustomModuleQuickCreateService* service, QString prompt) -> QCoro::Task<void> {
        auto task = service->createFromPrompt(prompt);
        std::optional<QuickCreateResult> result = co_await std::move(task);
        if (!self) co_return;
        self->creating_ = false;
        self->redraw();
        if (!result) co_return module_view_parts::snack(self, QStringLiteral("Could not create module. Try again."));
        if (!result->ok)
            co_return module_view_parts::snack(self, result->hint.value_or(QString()).isEmpty() ? QStringLiteral("AI could not build a module from that prompt.") : *result->hint);
        // Reached only after a module was made; the failure paths above leave the previews as they
        // are.
        service->invalidatePreviews();
        // The result may come without a preview; the launcher then gets the name Custom Module
        // with 0 minutes and 0 questions.
        const auto& p = result->preview;
        const QVariantMap args = custom_module_home::launcherArguments(result->id, p ? p->name : QStringLiteral("Custom Module"), p ? p->estimatedMinutes : 0,
                                                                       p ? p->totalQuestions : 0);
        // The launcher takes this page's place in the stack, so going back from it doesn't return
        // to the builder. Nothing after the wait touches the page, which may be gone by then.
        if (Navigator* nav = Navigator::of(self)) {
            auto replaced = nav->pushReplacementNamed(QString::fromLatin1(custom_module_home::kLauncherRoute), args);
            co_await std::move(replaced);
        }
    }(this, &quickCreate(), prompt));
}
