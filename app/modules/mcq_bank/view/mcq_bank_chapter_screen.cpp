/*
 * Shows one chapter of the MCQ bank: its topics, the test papers under each, the student's
 * progress, and ways to filter, reorder and open them. The first show starts loadAll(), which
 * reads the topics and their papers, draws the list, and then lets accuracies and illustrations
 * fill in by further redraws. What is on screen is derived from the fields: handlers change a
 * field and call rebuild(), which builds a whole new body and swaps it in. papers_, expanded_ and
 * unreadTopics_ are keyed by a topic's sid, while accuracies are looked up by its topicId. The
 * member coroutines can outlive the widget, so each holds a QPointer to it and checks that before
 * touching the screen after a wait.
 */
#include "app/modules/mcq_bank/view/mcq_bank_chapter_screen.h"

#include "app/widgets/column_sides.h"
#include "app/widgets/focus_return.h"

#include "app/modules/home_cards/home_cards.h"
#include "app/shell/record_change_follower.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/responsive_helper.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mcq_bank/store/mcq_bank_log.h"
#include "app/modules/mcq_bank/view/chapter_paper_card.h"
#include "app/modules/mcq_bank/view/chapter_topic_badge.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/modules/mcq_bank/view/mcq_status_filter.h"
#include "app/modules/mcq_bank/view/module_progress_card.h"
#include "app/helpers/end_points.h"
#include "app/models/json_kit.h"
#include "app/services/cache/account_http.h"
#include "app/services/practice/practice_ai_surfaces.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_switch.h"
#include "app/services/practice/practice_overview_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

using chapter_rules::McqFilter;
using chapter_rules::Tone;
using home_parts::textView;
using home_parts::tokenText;

namespace mcq_bank_chapter_screen_detail {

// Takes the id by value because a coroutine keeps its parameters in its own frame; a reference
// could dangle after the first suspension. A failure is not caught here: it reaches loadAll(),
// which turns it into the error page.
QCoro::Task<QList<TestTopicModel>> topicsOf(QString chapterId) {
    ApiService api;
    auto list = api.testTopicList(chapterId);
    co_return co_await std::move(list);
}

// One topic's papers; nothing when its list could not be had or read (a paper the strict
// reading refuses fails the whole list).
QCoro::Task<std::optional<QList<TestExamPaperListModel>>> papersOf(QString topicSid) {
    // Lives in the coroutine's frame, so it stays alive until the awaited reply has been handled.
    ApiService api;
    try {
        auto list = api.testExamByCategoryList(topicSid, QStringLiteral("topic"));
        co_return co_await std::move(list);
    } catch (const std::exception& error) {
        // The failure ends here, so one unreadable topic does not abort the loading of the others
        // in loadAll().
        qCDebug(lcMcqBank) << "papers of topic" << topicSid << "failed:" << error.what();
    }
    // Kept apart from an empty list: loadAll() names a topic with no value as unreadable, whereas
    // an empty list just means it has no papers.
    co_return std::nullopt;
}

// Preference under which the topic-wide switch is remembered; the constructor reads it and
// setUnifiedMode() writes it.
constexpr const char* kUnifiedModeKey = "mcq_unified_mode";

// The merged attempt of a topic; throws with the text the snack bar shows.
QCoro::Task<TestExamPaperListModel> unifiedPaperOf(QString topicId) {
    // The id is encoded as one path segment, so a slash or space in it cannot change the route.
    // Each failure below is thrown, and openUnifiedTopic() puts the text after its own prefix: a
    // 404 ends up as "Could not load topic-wide attempt: Exception: HTTP 404".
    AccountHttp http;
    PlatformRequest request = PlatformRequest::get(QStringLiteral("/topic/") + EndPoints::encodeSegment(topicId) + QStringLiteral("/unified-exam"), 30'000);
    request.retrying = false;
    auto send = http.send(request);
    const std::optional<HttpReply> reply = co_await std::move(send);
    if (!reply) throw std::runtime_error("Timed out");
    if (reply->statusCode != 200) throw std::runtime_error(QStringLiteral("Exception: HTTP %1").arg(reply->statusCode).toStdString());
    Json body = json_kit::parse(reply->body);
    // The paper may come bare or wrapped: both {"data": {…}} and {…} are accepted. A null "data"
    // is not unwrapped, so the outer object is then read as the paper.
    if (body.is_object() && body.contains("data") && !body["data"].is_null()) body = body["data"];
    // Refuses a list or a plain value, whether it was the whole body or the content of "data".
    if (!body.is_object()) throw std::runtime_error("The reply is not a paper");
    co_return TestExamPaperListModel::fromJson(body);
}

}  // namespace mcq_bank_chapter_screen_detail

using namespace mcq_bank_chapter_screen_detail;

// Arguments that are not a map become an empty one, so the screen then opens with the defaults of
// Args.
McqBankChapterScreen::Args McqBankChapterScreen::Args::fromRoute(const QVariant& arguments) {
    Args args;
    const QVariantMap map = arguments.toMap();
    // A missing or null entry leaves the field's default in place instead of overwriting it with
    // an empty string.
    auto read = [&map](const char* key, QString& into) {
        const QVariant value = map.value(QString::fromLatin1(key));
        if (value.isValid() && !value.isNull()) into = value.toString();
    };
    read("subcategoryId", args.subcategoryId);
    read("subcategoryName", args.subcategoryName);
    read("subjectName", args.subjectName);
    read("initialTab", args.initialTab);
    return args;
}

// Builds the frame only; the requests wait for the first showEvent(). The starting filter is read
// from args_, not from the moved-from parameter, so args_ has to be declared before filter_ in the
// class.
McqBankChapterScreen::McqBankChapterScreen(Args args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), filter_(chapter_rules::filterFromTab(args_.initialTab)) {
    setAccessibleName(args_.subcategoryName);
    // Without a stored choice the topics start split into their papers.
    unifiedMode_ = Preferences::instance().getBool(QString::fromLatin1(kUnifiedModeKey)).value_or(false);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(buildAppBar());
    filterHolder_ = new QWidget(this);
    auto* holder = new QHBoxLayout(filterHolder_);
    holder->setContentsMargins(16, 6, 16, 6);
    root_->addWidget(filterHolder_);
    rebuildFilterBar();
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
    rebuild();
}

QWidget* McqBankChapterScreen::buildAppBar() {
    auto* bar = new QWidget(this);
    // The taller bar makes room for the subject line, which is added above the chapter name only
    // when a subject was given.
    bar->setFixedHeight(args_.subjectName.isEmpty() ? 60 : 72);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(6);
    auto* back = new IconButton(QStringLiteral("arrow_back_ios_new"), &AppTokens::ink, QStringLiteral("Back"), bar);
    connect(back, &IconButton::clicked, this, [this] { kit_host::maybePop(this); });
    row->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    if (!args_.subjectName.isEmpty()) titles->addWidget(textView(args_.subjectName, &AppTokens::appBarSubtitle, bar, 1));
    titles->addWidget(textView(args_.subcategoryName, &AppTokens::appBarTitle, bar, 2));
    row->addLayout(titles, 1);
    auto* search = new IconButton(QStringLiteral("search"), &AppTokens::ink, QStringLiteral("Search MCQ Bank"), bar);
    connect(search, &IconButton::clicked, this,
            [this] { kit_host::openRoute(this, QStringLiteral("globalSearch"), QVariantMap{{"preFilter", QStringLiteral("mcq")}}); });
    row->addWidget(search);
    auto* saved = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Saved"), QStringLiteral("bookmark"),
                                             [this] { kit_host::openRoute(this, QStringLiteral("bookmarksunified")); }, 34, bar);
    saved->setObjectName(QStringLiteral("savedPill"));
    saved->setFill(&AppTokens::accentSoft);
    row->addWidget(saved);
    return bar;
}

// Decides whether a topic gets a section under the current filter. A topic with no stored papers
// is judged on an empty list, and one without an accuracy record on no record.
bool McqBankChapterScreen::listed(const TestTopicModel& topic) const {
    std::optional<practice_insights::TopicAccuracy> record;
    // Accuracies go by topicId, papers by sid; mixing the two up would find nothing and raise no
    // error.
    if (accuracy_) record = accuracy_->lookup(topic.topicId.value_or(QString()));
    return chapter_rules::topicMatches(topic, papers_.value(topic.sid.value_or(QString())), record, filter_);
}

// Makes a new bar because the counts are given to it at construction. It is needed after a change
// of loading_, topics_, papers_ or accuracy_; a mere change of filter goes through setFilter(),
// which keeps the bar.
void McqBankChapterScreen::rebuildFilterBar() {
    QList<McqStatusOption> options;
    for (McqFilter filter : mcq_bank_home::allFilters()) options.append({mcq_bank_home::filterLabel(filter), home_parts::filterIcon(filter)});
    QList<int> counts;
    // While loading, counts stays empty, so the figures of an earlier load are not shown as
    // current.
    if (!loading_) {
        const auto all = chapter_rules::filterCounts(topics_, papers_, accuracy_);
        counts = {all[0], all[1], all[2], all[3]};
    }
    // The bar speaks in positions: the selected one and the one handed back both index
    // allFilters(), the same list the options were built from.
    auto* next = new McqStatusFilter(options, int(mcq_bank_home::allFilters().indexOf(filter_)),
                                     [this](int index) { setFilter(mcq_bank_home::allFilters().value(index)); }, counts, filterHolder_);
    // As wide as the list under it.
    next->setMaximumWidth(int(ResponsiveHelper::contentMaxWidth(this)) - 32);
    if (filterBar_) {
        // replaceWidget() returns the old layout item, which now belongs to the caller, hence the
        // delete. It does not remove the old bar itself, so that is hidden at once and freed later
        // by the event loop.
        delete filterHolder_->layout()->replaceWidget(filterBar_, next);
        filterBar_->hide();
        filterBar_->deleteLater();
    } else {
        filterHolder_->layout()->addWidget(next);
    }
    filterBar_ = next;
}

void McqBankChapterScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget is shown again each time it comes back into view; without this guard, each show
    // would add another follower and connection and start another load.
    if (started_) return;
    started_ = true;
    // Back from a paper, its report or a practice: the papers, counts and accuracies are read again.
    new RecordChangeFollower(this, [this] { startTask(QStringLiteral("MCQ bank chapter after the student's work"), loadAll(true)); });
    // Practice saved answers somewhere: the accuracies are fetched again.
    if (auto* overview = AppScope::find<PracticeOverviewService>(this))
        connect(overview, &PracticeOverviewService::topicAccuracyVersionChanged, this, [this] {
            // Only the accuracies are asked for, with force set; the topics and papers on screen
            // stay as they are.
            if (!args_.subcategoryId.isEmpty()) startTask(QStringLiteral("MCQ bank chapter accuracy"), hydrateTopicAccuracy(true));
        });
    startTask(QStringLiteral("MCQ bank chapter load"), loadAll());
}

// Loads the chapter in three steps: topics, then papers, then accuracies and illustrations. The
// flag `fresh` reaches only the accuracy request; topics and papers are asked for in the same way
// either way.
QCoro::Task<void> McqBankChapterScreen::loadAll(bool fresh) {
    QPointer<McqBankChapterScreen> self(this);
    // Marks this run as the newest. If a retry starts while run 1 is waiting, generation_ becomes
    // 2; run 1 then wakes with mine still 1 and leaves the newer run's state alone.
    const int mine = ++generation_;
    if (args_.subcategoryId.isEmpty()) {
        // Without an id there is nothing to wait for, so the error page comes up at once.
        loading_ = false;
        error_ = QStringLiteral("No chapter ID provided.");
        rebuild();
        co_return;
    }
    // Both fields are set before the redraw because buildBody() reads them. The old topics and
    // papers stay in memory, but the spinner takes the place of the list.
    loading_ = true;
    error_.reset();
    rebuild();
    rebuildFilterBar();
    QList<TestTopicModel> topics;
    try {
        auto load = topicsOf(args_.subcategoryId);
        topics = co_await std::move(load);
    } catch (const std::exception& failure) {
        qCDebug(lcMcqBank) << "topics of chapter failed:" << failure.what();
        // The order of the two tests matters: generation_ is a member, so it may be read only once
        // self has shown that the widget still exists.
        if (!self || mine != generation_) co_return;
        loading_ = false;
        error_ = QStringLiteral("Could not load chapter contents.");
        rebuild();
        rebuildFilterBar();
        co_return;
    }
    if (!self || mine != generation_) co_return;
    // Set before the papers are there. That does not show a half-filled list, since loading_ is
    // still true and any redraw in between gives the spinner.
    topics_ = topics;
    // Every topic's papers are asked for at once; each list lands as it arrives.
    std::vector<std::pair<QString, QCoro::Task<std::optional<QList<TestExamPaperListModel>>>>> pending;
    // A QCoro task starts running when it is called, so this loop sends all the requests before
    // the first is awaited. The wait is then about as long as the slowest reply, not the sum of
    // them. A topic without a sid has nothing to ask for and is skipped.
    for (const TestTopicModel& topic : topics) {
        const QString sid = topic.sid.value_or(QString());
        if (!sid.isEmpty()) pending.emplace_back(sid, papersOf(sid));
    }
    QSet<QString> unread;
    // Awaited in topic order. A run that has been overtaken still waits for its remaining tasks
    // but no longer stores their results.
    for (auto& [sid, task] : pending) {
        std::optional<QList<TestExamPaperListModel>> papers = co_await std::move(task);
        if (!self) co_return;
        if (!papers) unread.insert(sid);
        // A failed list is stored as empty, replacing papers from an earlier load; the sid in
        // `unread` is what tells it from a topic that has none.
        if (mine == generation_) papers_.insert(sid, papers.value_or(QList<TestExamPaperListModel>{}));
    }
    // Replaced as a whole, so a topic that can be read this time drops off the list of unreadable
    // ones.
    if (mine == generation_) unreadTopics_ = unread;
    if (!self || mine != generation_) co_return;
    // The list appears now, without waiting for accuracies or covers; the two tasks below redraw
    // it when their answers arrive.
    loading_ = false;
    rebuild();
    rebuildFilterBar();
    startTask(QStringLiteral("MCQ bank chapter accuracy"), hydrateTopicAccuracy(fresh));
    startTask(QStringLiteral("MCQ bank chapter illustrations"), loadExamIllustrations());
}

// Collects the paper ids first, from topics_ and papers_, and only then waits, so a reload during
// the wait cannot disturb the loops.
QCoro::Task<void> McqBankChapterScreen::loadExamIllustrations() {
    QPointer<McqBankChapterScreen> self(this);
    QPointer<IllustrationLookupService> lookup = AppScope::find<IllustrationLookupService>(this);
    // Each paper once, in the order the topics and their lists came.
    QList<IllustrationRef> refs;
    QSet<QString> seen;
    for (const TestTopicModel& topic : topics_) {
        for (const TestExamPaperListModel& paper : papers_.value(topic.sid.value_or(QString()))) {
            const QString id = paper.sId.value_or(QString());
            // A paper listed under two topics is asked for once; one without an id cannot be
            // looked up.
            if (id.isEmpty() || seen.contains(id)) continue;
            seen.insert(id);
            refs.append(IllustrationRef{IllustrationScope::chapter, id});
        }
    }
    // Nothing is asked when there are no papers or when no lookup service is in scope.
    if (refs.isEmpty() || !lookup) co_return;
    try {
        auto many = lookup->lookupMany(refs);
        QHash<QString, IllustrationUrls> found = co_await std::move(many);
        if (!self) co_return;
        illustrations_ = std::move(found);
        rebuild();
    } catch (const std::exception& failure) {
        // The cards keep their placeholders.
        qCDebug(lcMcqBank).noquote() << QStringLiteral("[mcqBankChapter.illustrations] ") + QString::fromUtf8(failure.what());
    }
}

// Fetches the chapter's accuracy records and redraws with them. Until the first answer accuracy_
// is empty, which hides the order button and leaves the accuracy chips out.
QCoro::Task<void> McqBankChapterScreen::hydrateTopicAccuracy(bool force) {
    QPointer<McqBankChapterScreen> self(this);
    QPointer<PracticeAiSurfaces> surfaces = AppScope::find<PracticeAiSurfaces>(this);
    if (args_.subcategoryId.isEmpty() || !surfaces) co_return;
    auto load = surfaces->getTopicAccuracy(args_.subcategoryId, force);
    practice_insights::TopicAccuracyMap map = co_await std::move(load);
    if (!self) co_return;
    accuracy_ = std::move(map);
    rebuild();
    rebuildFilterBar();  // a topic's status reads its questions practised from the accuracy record
}

// Changes the display order only; topics_ keeps the order it was loaded in, so switching back
// needs no request.
void McqBankChapterScreen::toggleSort() {
    Haptics::selection();
    aiPriority_ = !aiPriority_;
    rebuild();
}

// Carries out a tip from the progress card: picks a paper and opens it. The named topic's papers
// come first; if there are none and the tip is "take_test", the first topic with papers serves
// instead.
void McqBankChapterScreen::handleAiTipAction(const QString& action, const QString& topicSid) {
    // The topic is left expanded, so it stands open when the student comes back from the paper.
    if (!topicSid.isEmpty()) expanded_.insert(topicSid);
    QList<TestExamPaperListModel> candidates;
    if (!topicSid.isEmpty()) candidates = papers_.value(topicSid);
    if (candidates.isEmpty() && action == QLatin1String("take_test"))
        for (const TestTopicModel& topic : topics_) {
            candidates = papers_.value(topic.sid.value_or(QString()));
            if (!candidates.isEmpty()) break;
        }
    // No paper to open: the redraw still shows the topic expanded.
    if (candidates.isEmpty()) {
        rebuild();
        return;
    }
    // A drill goes to a paper in progress; the other tips to one not completed yet.
    const auto wanted = action == QLatin1String("drill_wrong") ? chapter_rules::PaperStatus::inProgress : chapter_rules::PaperStatus::completed;
    // The first paper is the fallback when none has the wanted status. With papers completed,
    // completed and in progress, either kind of tip opens the third; with all of them completed,
    // the first is opened.
    TestExamPaperListModel target = candidates.first();
    for (const auto& paper : candidates) {
        const auto status = chapter_rules::paperStatus(paper);
        if (action == QLatin1String("drill_wrong") ? status == wanted : status != wanted) {
            target = paper;
            break;
        }
    }
    rebuild();
    // When the tip named no topic, the paper's own sid is passed on in its place.
    openExam(target, topicSid.isEmpty() ? target.sid.value_or(QString()) : topicSid);
}

// Leaves expanded_ untouched, so topics that were open show their papers again once the switch is
// turned off.
void McqBankChapterScreen::setUnifiedMode(bool on) {
    unifiedMode_ = on;
    rebuild();
    // A failed write only means the next visit starts split again.
    Preferences::instance().setBool(QString::fromLatin1(kUnifiedModeKey), on);
}

// Fetches the merged paper of a topic and opens it. The topic is taken by value, since the header
// whose tap started this is replaced by the rebuild() below while the request is running.
QCoro::Task<void> McqBankChapterScreen::openUnifiedTopic(TestTopicModel topic) {
    QPointer<McqBankChapterScreen> self(this);
    QString id = topic.topicId.value_or(QString()).trimmed();
    // The topicId is preferred and the sid stands in when it is blank; with neither, the student
    // is told and nothing is requested.
    if (id.isEmpty()) id = topic.sid.value_or(QString()).trimmed();
    if (id.isEmpty()) {
        auto toast = BottomToast::showSnackBar(this, QStringLiteral("Topic id missing — please refresh."), AppTokens::danger(this), 4000);
        co_await std::move(toast);
        co_return;
    }
    // One topic-wide opening at a time: further taps, on this topic or another, are ignored until
    // openingTopic_ is cleared.
    if (openingTopic_) co_return;
    Haptics::medium();
    // Set before the redraw, because topicSection() compares it with each topic's ids to put a
    // spinner in the right header.
    openingTopic_ = id;
    rebuild();
    // Carries the error text out of the catch block: C++ does not allow co_await inside a handler,
    // so the toast has to be shown after it.
    QString failure;
    try {
        auto fetch = unifiedPaperOf(id);
        const TestExamPaperListModel paper = co_await std::move(fetch);
        if (!self) co_return;
        // Cleared before the test page opens, so the list beneath is free of the spinner and takes
        // taps again on return.
        openingTopic_.reset();
        rebuild();
        kit_host::openRoute(this, QStringLiteral("ShowTestScreen"),
                            QVariantMap{{QStringLiteral("testExamPaperListModel"), QVariant::fromValue(paper)},
                                        {QStringLiteral("id"), topic.sid.value_or(id)},
                                        {QStringLiteral("type"), QStringLiteral("topic")}});
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) co_return;
    // Has to be cleared on failure too; otherwise the guard above would ignore all later taps.
    openingTopic_.reset();
    rebuild();
    auto toast = BottomToast::showSnackBar(this, QStringLiteral("Could not load topic-wide attempt: ") + failure, AppTokens::danger(this), 4000);
    co_await std::move(toast);
}

// Priority order needs the accuracy records; until they are there, the loaded order is used even
// with aiPriority_ on.
QList<TestTopicModel> McqBankChapterScreen::displayTopics() const {
    if (aiPriority_ && accuracy_) return chapter_rules::byPriority(topics_, *accuracy_);
    return topics_;
}

// The counts do not depend on which filter is chosen, so the bar only moves its selection. That
// also keeps the bar in place while its own callback is running.
void McqBankChapterScreen::setFilter(McqFilter filter) {
    Haptics::selection();
    filter_ = filter;
    if (filterBar_) filterBar_->setSelected(int(mcq_bank_home::allFilters().indexOf(filter)));
    rebuild();
}

// Several topics can be open at once, and since the sids are kept on the screen and not in the
// widgets, they stay open across redraws and reloads.
void McqBankChapterScreen::toggleTopic(const QString& sid) {
    Haptics::selection();
    if (expanded_.contains(sid)) expanded_.remove(sid);
    else expanded_.insert(sid);
    rebuild();
}

void McqBankChapterScreen::openExam(const TestExamPaperListModel& paper, const QString& topicSid) {
    Haptics::medium();
    kit_host::openRoute(this, QStringLiteral("ShowTestScreen"), chapter_rules::hubArguments(paper, topicSid));
}

// Builds a new body from the fields and swaps it for the old one. Callers must change the fields
// first; nothing in the old body is updated in place.
void McqBankChapterScreen::rebuild() {
    // A topic opened from the keyboard keeps the focus on its new header; any other control
    // used (the topic-wide switch, the insights header) keeps it on its own new copy, ring and
    // all, rather than losing it to the page's Back as the old copy goes.
    QString focused;
    for (QWidget* header : topicHeaders_)
        if (header->hasFocus()) focused = header->property("sid").toString();
    // Taken while the old body is still there, since the focused control is about to go with it.
    const FocusReturn keys = FocusReturn::capture(body_);
    // Both lists point into the old body. They must be emptied before buildBody(), which fills
    // them anew and also takes an empty topicHeaders_ to mean that no topic was listed.
    topicHeaders_.clear();
    paperCards_.clear();
    QWidget* next = buildBody();
    delete root_->replaceWidget(body_, next);
    body_->hide();
    // Deleted later rather than now, because rebuild() is often called from a click handler of a
    // button inside this very body.
    body_->deleteLater();
    body_ = next;
    // Shown now rather than on the layout's next turn, so that the keys can land in it.
    if (isVisible()) body_->show();
    for (QWidget* header : topicHeaders_)
        if (!focused.isEmpty() && header->property("sid").toString() == focused) {
            // The header is a new widget with the same sid, found through the property set in
            // topicSection(). If the topic is no longer listed, the general focus return below
            // takes over.
            header->setFocus(Qt::TabFocusReason);
            return;
        }
    keys.restoreIn(body_);
}

// The shared layout for the notices inside the list: no topics, unreadable tests and nothing under
// the filter.
QWidget* McqBankChapterScreen::message(const QString& icon, const QString& title, const QString& line, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(48, 48, 48, 24);
    column->setSpacing(10);
    column->addWidget(new home_parts::IconTile(icon, 56, 16, 28, &AppTokens::accentSoft, &AppTokens::accent, box), 0, Qt::AlignHCenter);
    auto* heading = textView(title, tokenText(&AppTokens::titleSm, 700, &AppTokens::ink), box, 1);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto* hint = textView(line, tokenText(&AppTokens::body, 400, &AppTokens::muted), box);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    return box;
}

// Chooses one of three pages and records the choice in bodyState_. Loading is tested first, then
// the error; buildList() sets the state for the remaining cases itself.
QWidget* McqBankChapterScreen::buildBody() {
    if (loading_) {
        bodyState_ = QStringLiteral("loading");
        auto* box = new QWidget(this);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(new KitSpinner(28, 3, &AppTokens::accent, box), 1, Qt::AlignCenter);
        return box;
    }
    if (error_) {
        bodyState_ = QStringLiteral("error");
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(48, 24, 48, 24);
        ColumnSides::keep(box, 48);
        column->setSpacing(12);
        // The spare height is split one part above to two below, so the message sits a little
        // above the middle: of 300 spare pixels, 100 go above it and 200 below.
        column->addStretch(1);
        column->addWidget(new KitIconView(QStringLiteral("cloud_off"), 40, &AppTokens::muted, box), 0, Qt::AlignHCenter);
        auto* text = textView(*error_, tokenText(&AppTokens::body, 600, &AppTokens::ink), box);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Try again"), QStringLiteral("refresh"),
                                                 [this] { startTask(QStringLiteral("MCQ bank chapter retry"), loadAll()); }, 44, box);
        retry->setFixedWidth(180);
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch(2);
        return box;
    }
    return buildList();
}

// Lays out the loaded chapter from top to bottom: progress card, order button, topic-wide switch,
// topic sections, and a notice where one is due. The sections fill topicHeaders_, which the checks
// at the end depend on.
QWidget* McqBankChapterScreen::buildList() {
    PageScroll scroll = PageScroll::make(this, QMargins(0, 8, 0, 24), 0);
    auto* column = new QWidget(scroll.body);
    // The margins below take 16 from each side, which is the 32 that rebuildFilterBar() subtracts:
    // with a content width of 720, cards and filter bar are both at most 688 wide.
    column->setMaximumWidth(int(ResponsiveHelper::contentMaxWidth(this)));
    auto* centred = new QHBoxLayout;
    centred->addWidget(column);
    scroll.column->addLayout(centred);
    scroll.column->addStretch(1);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(16, 0, 16, 0);
    col->setSpacing(12);
    // Returns early, so a chapter without topics shows neither the switch nor the order button.
    if (topics_.isEmpty()) {
        bodyState_ = QStringLiteral("empty");
        col->addWidget(message(QStringLiteral("topic"), QStringLiteral("No topics yet"),
                               QStringLiteral("New MCQ packs for this chapter are coming soon. Pull to refresh to check again."), column));
        return scroll.area;
    }
    // The topics shown under the filter, in display order; the header card sums them.
    QList<TestTopicModel> visible;
    for (const TestTopicModel& topic : displayTopics())
        if (listed(topic)) visible << topic;
    // Summed over the visible topics only, so the figures change with the filter. A total of zero
    // leaves the card out.
    const chapter_rules::ModuleTotals totals = chapter_rules::moduleTotals(visible, papers_, accuracy_);
    if (totals.total > 0) {
        ModuleProgressCard::Props props;
        props.totals = totals;
        props.topics = visible;
        props.accuracy = accuracy_;
        props.insightsShown = insightsShown_;
        // The flag lives on the screen because the card is made anew by each rebuild() and could
        // not remember it.
        props.onToggleInsights = [this] {
            insightsShown_ = !insightsShown_;
            rebuild();
        };
        props.onTipAction = [this](const QString& action, const QString& sid) { handleAiTipAction(action, sid); };
        col->addWidget(new ModuleProgressCard(props, column));
    }
    if (accuracy_) {
        // The label names the order now in use, not the one a press would switch to.
        auto* sort = new sheet_parts::CtaButton(aiPriority_ ? sheet_parts::CtaButton::Kind::outline : sheet_parts::CtaButton::Kind::ghost,
                                                aiPriority_ ? QStringLiteral("AI Priority") : QStringLiteral("Default order"),
                                                aiPriority_ ? QStringLiteral("auto_awesome") : QStringLiteral("sort"), [this] { toggleSort(); }, 34,
                                                column);
        sort->setAccessibleDescription(QStringLiteral("Topic order; press to switch"));
        col->addWidget(sort, 0, Qt::AlignRight);
    }
    {
        // The whole card is the control: a tap anywhere on it flips the mode through
        // setUnifiedMode().
        auto* toggle = new home_parts::TapCard(12, [this] { setUnifiedMode(!unifiedMode_); }, column);
        toggle->setAccessibleName(QStringLiteral("Solve topic-wide"));
        toggle->setAccessibleDescription(unifiedMode_ ? QStringLiteral("on") : QStringLiteral("off"));
        auto* row = new QHBoxLayout(toggle);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        row->addWidget(new KitIconView(unifiedMode_ ? QStringLiteral("merge_type") : QStringLiteral("layers"), 20,
                                       unifiedMode_ ? &AppTokens::accent : &AppTokens::muted, toggle));
        auto* words = new QVBoxLayout;
        words->setSpacing(2);
        words->addWidget(textView(QStringLiteral("Solve topic-wide"), tokenText(&AppTokens::body, 700, &AppTokens::ink), toggle, 1));
        words->addWidget(textView(unifiedMode_ ? QStringLiteral("Merging all publisher papers — tap a topic to drill it as a whole.")
                                               : QStringLiteral("Each topic stays split into its publisher papers (default)."),
                                  tokenText(&AppTokens::caption, 500, &AppTokens::muted), toggle));
        row->addLayout(words, 1);
        // Only a picture of the state. It takes neither focus nor mouse, so a click on it falls
        // through to the card; otherwise it could swallow the tap, and the keyboard would stop
        // twice on one control.
        auto* knob = new KitSwitch(toggle);
        knob->setCheckable(true);
        knob->setChecked(unifiedMode_);
        knob->setFocusPolicy(Qt::NoFocus);
        knob->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(knob);
        col->addWidget(toggle);
    }
    // A topic without papers, or whose status the filter leaves out, is not listed; a listed
    // topic shows all its papers.
    for (const TestTopicModel& topic : displayTopics())
        if (listed(topic)) col->addWidget(topicSection(topic, papers_.value(topic.sid.value_or(QString())), column));
    // A topic whose tests could not be read is named: it is not a topic without tests.
    if (const QStringList unread = unreadTopicNames(); !unread.isEmpty()) {
        // This notice appears whatever the filter is. With no section above it the state is
        // "unreadable", and the filter message below is skipped, since the filter may not be why
        // the list is empty.
        bodyState_ = topicHeaders_.isEmpty() ? QStringLiteral("unreadable") : QStringLiteral("list");
        col->addWidget(message(QStringLiteral("error_outline"), kUnreadableTests,
                               QStringLiteral("The tests of %1 could not be read. Open the chapter again later to retry.").arg(unread.join(QStringLiteral(", "))),
                               column));
        return scroll.area;
    }
    // Reached only when every topic's papers could be read, so an empty list here is down to the
    // filter or to topics without papers.
    if (topicHeaders_.isEmpty()) {
        bodyState_ = QStringLiteral("filterEmpty");
        col->addWidget(message(QStringLiteral("filter_alt"), QStringLiteral("Nothing matches this filter"),
                               QStringLiteral("Switch to \"All\" to see every test in this chapter."), column));
        return scroll.area;
    }
    bodyState_ = QStringLiteral("list");
    return scroll.area;
}

// Walks topics_ rather than the set, which has no order of its own, so the names come in chapter
// order. A topic without a name is given by its sid.
QStringList McqBankChapterScreen::unreadTopicNames() const {
    QStringList names;
    for (const TestTopicModel& topic : topics_)
        if (unreadTopics_.contains(topic.sid.value_or(QString())))
            names << topic.topicName.value_or(topic.sid.value_or(QString()));
    return names;
}

// Builds one topic's card: a header that is always there and, when the topic is expanded and the
// topic-wide mode is off, its papers underneath. The header is also added to topicHeaders_ for
// rebuild() and buildList().
QWidget* McqBankChapterScreen::topicSection(const TestTopicModel& topic, const QList<TestExamPaperListModel>& shown, QWidget* parent) {
    const QString sid = topic.sid.value_or(QString());
    const bool open = expanded_.contains(sid);
    std::optional<practice_insights::TopicAccuracy> record;
    if (accuracy_) record = accuracy_->lookup(topic.topicId.value_or(QString()));
    const chapter_rules::TopicFigures figures = chapter_rules::topicFigures(topic, shown, record);
    auto* card = new QWidget(parent);
    // Draws the card's rounded background without a widget subclass. Returning true for the paint
    // event stops the widget's own painting; other events pass through. As a child of the card it
    // is deleted with it.
    struct CardPainter : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::Paint) return false;
            auto* w = static_cast<QWidget*>(watched);
            QPainter p(w);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(AppTokens::border(w), 1));
            p.setBrush(AppTokens::surface(w));
            // A one-pixel pen is centred on the path, so the half-pixel inset puts the border
            // fully inside the widget: the left line covers 0 to 1 instead of -0.5 to 0.5, which
            // would be cut in half.
            p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
            return true;
        }
    };
    card->installEventFilter(new CardPainter(card));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // sid and topic are captured as copies, so the callback does not depend on the lists they came
    // from. The mode is read at the tap.
    auto* header = new home_parts::TapCard(16, [this, sid, topic] {
        if (unifiedMode_) startTask(QStringLiteral("MCQ bank topic-wide attempt"), openUnifiedTopic(topic));
        else toggleTopic(sid);
    }, card);
    // Transparent, so that the background drawn by CardPainter shows through the header.
    header->setColors([](const QObject*) { return QColor(Qt::transparent); }, nullptr);
    // rebuild() reads this property to find the same topic's header in the new body.
    header->setProperty("sid", sid);
    const QString name = chapter_rules::topicName(topic);
    header->setAccessibleName(name);
    header->setAccessibleDescription(QStringLiteral("%1, %2 papers").arg(open ? QStringLiteral("expanded") : QStringLiteral("collapsed")).arg(shown.size()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(new ChapterTopicBadge(topic, figures, header), 0, Qt::AlignTop);
    // The ring's percent is the share of the topic's questions practised, not its accuracy (the
    // chip on the line below): the header says so on hover.
    if (figures.questions > 0) header->setToolTip(chapter_rules::ringText(figures) + QStringLiteral(" of the topic's questions practised"));
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(textView(name, tokenText(&AppTokens::body, 700, &AppTokens::ink), header, 2));
    // For a topic without questions the whole line goes, including the accuracy chip and the Error
    // Book count, as there is no total to set them against.
    if (figures.questions > 0) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(textView(QStringLiteral("%1 of %2 topic Qs practised").arg(figures.answered).arg(figures.questions),
                                 tokenText(&AppTokens::caption, 500, &AppTokens::muted), header, 1));
        if (record && record->accuracy) {
            // Tones are compared by their token, and each is paired with its soft background; a
            // tone that is neither success nor danger gets the warning one.
            const home_parts::ColorFor tone = home_parts::toneColor(chapter_rules::accuracyTone(record->accuracy));
            const home_parts::ColorFor soft = tone == &AppTokens::success  ? &AppTokens::successSoft
                                              : tone == &AppTokens::danger ? &AppTokens::dangerSoft
                                                                           : &AppTokens::warningSoft;
            line->addWidget(new home_parts::SoftLabel(QStringLiteral("%1% acc").arg(*record->accuracy), tone, soft, 0, QMargins(8, 2, 8, 2), header));
        }
        if (record && record->errorBook > 0) {
            line->addWidget(new KitIconView(QStringLiteral("push_pin"), 12, &AppTokens::danger, header));
            line->addWidget(textView(QStringLiteral("%1 in Error Book").arg(record->errorBook),
                                     tokenText(&AppTokens::caption, 600, &AppTokens::danger), header, 1));
        }
        line->addStretch(1);
        middle->addLayout(line);
    }
    row->addLayout(middle, 1);
    row->addWidget(new home_parts::SoftLabel(QStringLiteral("%1 %2").arg(shown.size()).arg(shown.size() == 1 ? QStringLiteral("paper") : QStringLiteral("papers")),
                            &AppTokens::accent, &AppTokens::accentSoft, 0, QMargins(8, 2, 8, 2), header),
                   0, Qt::AlignVCenter);
    // openUnifiedTopic() stores the topicId or, failing that, the sid, so both are compared.
    const bool busy = openingTopic_ && (*openingTopic_ == topic.topicId.value_or(QString()) || *openingTopic_ == sid);
    if (busy) {
        row->addWidget(new KitSpinner(18, 2, &AppTokens::accent, header), 0, Qt::AlignVCenter);
    } else {
        // The arrow tells what a tap does: leave for the merged paper in topic-wide mode,
        // otherwise close or open the section.
        const QString arrow = unifiedMode_ ? QStringLiteral("arrow_forward") : open ? QStringLiteral("expand_less") : QStringLiteral("expand_more");
        auto* chevron = new KitIconView(arrow, 22, &AppTokens::muted, header);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    topicHeaders_.append(header);
    column->addWidget(header);
    // A topic may still be in expanded_ while the topic-wide mode is on; its papers are then kept
    // back, not forgotten.
    if (!open || unifiedMode_) return card;

    auto* papers = new QWidget(card);
    auto* list = new QVBoxLayout(papers);
    list->setContentsMargins(12, 4, 12, 12);
    list->setSpacing(8);
    for (const TestExamPaperListModel& listed : shown) {
        // The card and its tap handler share this adjusted copy, so the position shown on the card
        // is also the one handed to the test page.
        const TestExamPaperListModel paper = withDevicePosition(listed);
        // Until loadExamIllustrations() has answered, or when it found nothing for this paper, the
        // lookup gives a default entry.
        const QString cover = illustrations_.value(paper.sId.value_or(QString())).landscape_url;
        QWidget* exam = new ChapterPaperCard(paper, cover, [this, paper, sid] { openExam(paper, sid); }, papers);
        paperCards_.append(exam);
        list->addWidget(exam);
    }
    column->addWidget(papers);
    return card;
}

// Works on its own copy of the paper, so the list in papers_ keeps the server's position and the
// device's is worked out afresh at each redraw.
TestExamPaperListModel McqBankChapterScreen::withDevicePosition(TestExamPaperListModel paper) const {
    // Only a practice left open has a resume point; the server counts its answers, the device
    // knows the question on screen when the student left (one skipped, or one gone back to), and
    // names the one the practice picks up at by the session's own rule.
    const QString open = paper.exitUserExamId.value_or(QString());
    AppScope* scope = AppScope::of(this);
    AttemptEngineServices* services = scope ? scope->get<AttemptEngineServices>() : nullptr;
    // The paper goes back unchanged when it has no resume point, no attempt left open, or no
    // attempt services in scope.
    if (!paper.nextUnansweredIndex || open.isEmpty() || !services) return paper;
    try {
        for (const McqSessionState& session : services->sessions().listResumable()) {
            // A session is matched by its userExamId or, where it has none, by its own sessionId;
            // the first match decides.
            if (session.userExamId.value_or(session.sessionId) != open) continue;
            // The last valid index, from the larger of the two question counts: with 20 and 25 it
            // is 24, so a resume index of 30 becomes 24. The 1 in the list keeps it at 0 when both
            // counts are zero, because std::clamp needs an upper bound no lower than its lower
            // one.
            const qint64 last = std::max<qint64>({paper.totalQuestions.value_or(0), qint64(session.totalQuestions), 1}) - 1;
            paper.nextUnansweredIndex = std::clamp<qint64>(session.resumeQuestionIndex(), 0, last);
            break;
        }
    } catch (const std::exception&) {
        // The saved sessions cannot be read: the server's word stands.
    }
    return paper;
}

// The colour is looked up at each paint rather than stored, so a changed scaffold colour shows
// with the next repaint.
void McqBankChapterScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
