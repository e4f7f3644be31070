/*
 * Fills the three class lists: live, upcoming with a search field and tag chips, and recordings.
 * Each page keeps one scrolling column, and its rebuild() empties that column and adds loading
 * cards, an empty state or the class cards. Live and upcoming read from a shared MeetingStore,
 * found on first show, and redraw on its signals; recordings fetches and keeps its own list.
 * Search and tags filter the classes already loaded and cause no request.
 */
#include "app/modules/live_classes/view/live_class_lists.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/live_classes/store/meeting_store.h"
#include "app/modules/live_classes/view/live_class_card.h"
#include "app/services/platform/platform_http.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/window_share_gap.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {
namespace live_class_lists_detail {

// Three class cards in shimmering lines while a list loads: the title, the subtitle, for a
// class that is live or coming two lines of its description, and the action bar.
QWidget* loadingList(bool withDescription, QWidget* parent) {
    // The number of cards is fixed and says nothing about how many classes will come.
    // `withDescription` adds the two description lines, so the shape is close to the cards that
    // replace it.
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("LiveClassLoadingList"));
    list->setAccessibleName(QStringLiteral("Loading classes"));
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    for (int i = 0; i < 3; ++i) {
        auto* card = new RoundedBox([](const QObject* o) { return AppTokens::surface(o); }, [](const QObject* o) { return AppTokens::border(o); }, 14, list);
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(16, 14, 16, 14);
        lines->setSpacing(8);
        lines->addWidget(new SkeletonLine(16, 200, 6, card), 0, Qt::AlignLeft);
        lines->addWidget(new SkeletonLine(12, 140, 6, card), 0, Qt::AlignLeft);
        if (withDescription) {
            lines->addWidget(new SkeletonLine(12, SkeletonLine::kInfinite, 6, card));
            lines->addWidget(new SkeletonLine(12, 240, 6, card), 0, Qt::AlignLeft);
        }
        lines->addSpacing(4);
        lines->addWidget(new SkeletonLine(42, SkeletonLine::kInfinite, 10, card));
        cards->addWidget(card);
    }
    return list;
}

// The list's scrolling column, inside the kit's pull-to-refresh when the view is given a refresh
// (a scroll past the top, F5 or Ctrl+R runs `reload`).
QVBoxLayout* scrolledColumn(QWidget* owner, QVBoxLayout* outer, AppRefresh::Action reload) {
    // Returns the inner column, which the rebuild() methods fill, while `outer` receives the
    // widget around it: the bare scroll area, or the refresher that wraps it.
    PageScroll page = PageScroll::make(owner, QMargins(16, 12, 16, 16), 12);
    // An empty action means no pull-to-refresh. The test has to come before the action is moved
    // from below.
    if (!reload) {
        outer->addWidget(page.area, 1);
        return page.column;
    }
    auto* refresh = new AppRefresh(std::move(reload), page.area, owner);
    refresh->setObjectName(QStringLiteral("LiveClassRefresh"));
    outer->addWidget(refresh, 1);
    return page.column;
}

void addCards(QVBoxLayout* column, QWidget* owner, const QList<ZoomLiveModel>& classes, LiveClassCardMode mode) {
    // The empty braces leave the watch action unset; only the recordings page passes one, when it
    // makes its own cards.
    for (const ZoomLiveModel& c : classes) column->addWidget(new LiveClassCard(c, mode, {}, owner));
}

// May return null, when no scope is found for the widget, so callers test the result before using
// it.
MeetingStore* meetingStoreOf(QWidget* w) {
    AppScope* scope = AppScope::of(w);
    return scope ? scope->get<MeetingStore>() : nullptr;
}

}  // namespace live_class_lists_detail
}  // namespace

// ---- Live --------------------------------------------------------------------------------

LiveClass::LiveClass(AppRefresh::Action reload, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    column_ = live_class_lists_detail::scrolledColumn(this, outer, std::move(reload));
}

// The first show finds the store, subscribes and fetches; later shows return early, which also
// keeps the signals from being connected twice.
void LiveClass::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (firstLoad_) return;
    firstLoad_ = true;
    store_ = live_class_lists_detail::meetingStoreOf(this);
    if (!store_) return;
    // Connected before the fetch starts, so a signal the store sends while starting is not missed.
    connect(store_, &MeetingStore::meetingsChanged, this, &LiveClass::rebuild);
    connect(store_, &MeetingStore::loadingLiveChanged, this, &LiveClass::rebuild);
    startTask(QStringLiteral("live classes fetch"), store_->fetchMeetings());
    // Draws the present state at once, so the page doesn't depend on a signal for its first
    // content.
    rebuild();
}

// Redraws from the store's present list on either signal. Loading cards appear only while the list
// is empty, so a reload with classes on screen leaves them there.
void LiveClass::rebuild() {
    clearLayout(column_);
    const QList<ZoomLiveModel> classes = store_ ? store_->meetings() : QList<ZoomLiveModel>();
    if (store_ && store_->loadingLive() && classes.isEmpty()) {
        column_->addWidget(live_class_lists_detail::loadingList(true, this));
    } else if (classes.isEmpty()) {
        column_->addWidget(new WindowShareGap(0.06, this));
        column_->addWidget(new EmptyState(QStringLiteral("videocam"), QStringLiteral("No live classes right now"),
                                          QStringLiteral("Live sessions will appear here while they're in progress. Pull to refresh, or check "
                                                         "the Upcoming tab to set a reminder."),
                                          nullptr, this));
    } else {
        live_class_lists_detail::addCards(column_, this, classes, LiveClassCardMode::live);
    }
    column_->addStretch(1);
}

// ---- Upcoming ----------------------------------------------------------------------------

LiveClassesUpcoming::LiveClassesUpcoming(AppRefresh::Action reload, QWidget* parent) : QWidget(parent) {
    // The search field and the chips sit in a head above the scrolling column. They stay in place
    // while the list scrolls, and rebuild() can empty the column on each keystroke without
    // touching the field being typed in.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* head = new QWidget(this);
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(16, 12, 16, 0);
    headColumn->setSpacing(8);
    outer->addWidget(head);
    // The search bar: the magnifier, the field and, while it holds text, its clear control.
    auto* searchBar = new KitTextField(QStringLiteral("Search by topic, description, host…"), head);
    searchBar->setObjectName(QStringLiteral("LiveClassSearch"));
    searchBar->setLeadingIcon(QStringLiteral("search"));
    search_ = searchBar->lineEdit();
    search_->setClearButtonEnabled(true);
    search_->setAccessibleName(QStringLiteral("Search classes"));
    // Typing, the clear control and setText() all arrive through this signal, so setQuery() sees
    // each change of the text.
    connect(search_, &QLineEdit::textChanged, this, &LiveClassesUpcoming::setQuery);
    headColumn->addWidget(searchBar);
    // The tag chips scroll sideways when they outgrow the page.
    chipRow_ = new SidewaysRow(head, QStringLiteral("LiveClassTagChips"), QMargins(), 8);
    // chips_ is the row inside chipRow_: rebuild() fills the one and shows or hides the other.
    chips_ = chipRow_->row();
    headColumn->addWidget(chipRow_);
    column_ = live_class_lists_detail::scrolledColumn(this, outer, std::move(reload));
}

// Works as on the live page, but with the upcoming list's signals and fetch.
void LiveClassesUpcoming::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (firstLoad_) return;
    firstLoad_ = true;
    store_ = live_class_lists_detail::meetingStoreOf(this);
    if (!store_) return;
    connect(store_, &MeetingStore::meetingUpcomingChanged, this, &LiveClassesUpcoming::rebuild);
    connect(store_, &MeetingStore::loadingUpcomingChanged, this, &LiveClassesUpcoming::rebuild);
    startTask(QStringLiteral("upcoming classes fetch"), store_->fetchUpComingMeeting());
    rebuild();
}

// Collects the distinct tags of all the given classes, trimmed and without blanks. Duplicates are
// found by exact text, so "Maths" and "maths" give two chips.
QStringList LiveClassesUpcoming::allTags(const QList<ZoomLiveModel>& classes) {
    QSet<QString> seen;
    for (const ZoomLiveModel& c : classes)
        for (const QString& t : c.tags.value_or(QStringList())) {
            const QString trimmed = t.trimmed();
            if (!trimmed.isEmpty()) seen.insert(trimmed);
        }
    // A QSet has no dependable order, so without the sort the chips could change places between
    // redraws. "algebra" and "Zoology" come out as "Zoology", "algebra".
    QStringList out(seen.cbegin(), seen.cend());
    std::sort(out.begin(), out.end());  // code-unit order: capitals first
    return out;
}

// A class must pass both filters, the tag and then the text. Both ignore case.
bool LiveClassesUpcoming::matches(const ZoomLiveModel& c, const QString& query, const std::optional<QString>& tag) {
    if (tag) {
        const QString wanted = tag->toLower();
        const QStringList tags = c.tags.value_or(QStringList());
        // The tag must match as a whole, not in part. none_of is true for an empty list, so a
        // class without tags fails whichever tag is chosen.
        if (std::none_of(tags.cbegin(), tags.cend(), [&](const QString& t) { return t.toLower() == wanted; })) return false;
    }
    const QString q = query.trimmed().toLower();
    // A query shorter than two characters after trimming filters nothing: "a" or "  a " lets all
    // classes through, and "al" starts to narrow them.
    if (q.size() < 2) return true;
    // The spaces keep neighbouring fields from running together: the topic "Algebra" with the
    // description "Review" becomes "algebra review", so "brare" finds nothing.
    const QString hay = (c.topic.value_or(QString()) + QLatin1Char(' ') + c.description.value_or(QString()) + QLatin1Char(' ') +
                         c.hostName.value_or(QString()))
                            .toLower();
    return hay.contains(q);
}

// Serves both the field's signal and direct calls. On a direct call setText() emits textChanged
// and leads back here, but query_ already holds the new text, so the inner call returns at the
// first line and the list is rebuilt once.
void LiveClassesUpcoming::setQuery(const QString& query) {
    if (query_ == query) return;
    query_ = query;
    if (search_->text() != query) search_->setText(query);
    rebuild();
}

// At most one tag is active: tapping the active one clears it, and tapping another replaces it.
void LiveClassesUpcoming::selectTag(const QString& tag) {
    Haptics::selection();
    if (tag_ && *tag_ == tag) tag_.reset();
    else tag_ = tag;
    rebuild();
}

// The tag is reset first because clearing a field that holds text runs setQuery(), which rebuilds
// at once and must already see no tag. The last two lines cover the case where only a tag was set
// and the field sends no signal.
void LiveClassesUpcoming::clearFilters() {
    tag_.reset();
    search_->clear();
    query_.clear();
    rebuild();
}

// Rebuilds the chips and the cards together, as both depend on the store's list and the chosen
// tag.
void LiveClassesUpcoming::rebuild() {
    using sheet_parts::CtaButton;
    const QList<ZoomLiveModel> classes = store_ ? store_->meetingUpcoming() : QList<ZoomLiveModel>();
    clearLayout(chips_);
    // Taken from all classes rather than the filtered ones, so the other chips stay available
    // after one is chosen.
    const QStringList tags = allTags(classes);
    for (const QString& t : tags) {
        // The accent kind marks the active tag. Each action holds its own copy of the tag, since
        // the list it came from ends with this method.
        auto* chip = new CtaButton(tag_ && *tag_ == t ? CtaButton::Kind::accent : CtaButton::Kind::outline, t, QString(),
                                   [this, t] { selectTag(t); }, 32, chips_->parentWidget());
        chip->setAccessibleName(QStringLiteral("Tag ") + t);
        chips_->addWidget(chip);
    }
    chipRow_->fit();
    chipRow_->setVisible(!tags.isEmpty());

    clearLayout(column_);
    QList<ZoomLiveModel> shown;
    for (const ZoomLiveModel& c : classes)
        if (matches(c, query_, tag_)) shown.append(c);
    const bool filtered = !query_.isEmpty() || tag_.has_value();
    // Tests the full list, not the filtered one: a filter that matches nothing during a reload
    // shows "No matches" rather than loading cards.
    if (store_ && store_->loadingUpcoming() && classes.isEmpty()) {
        // Loading cards include the description lines, as upcoming cards have a description.
        column_->addWidget(live_class_lists_detail::loadingList(true, this));
    } else if (shown.isEmpty() && filtered) {
        // Offered only in this state, since without a filter there is nothing to clear.
        auto* clear = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Clear filters"), QString(), [this] { clearFilters(); }, 40, this);
        column_->addWidget(new WindowShareGap(0.06, this));
        column_->addWidget(new EmptyState(QStringLiteral("search_off"), QStringLiteral("No matches"),
                                          QStringLiteral("Try a different keyword or clear the tag filter."), clear, this));
    } else if (shown.isEmpty()) {
        column_->addWidget(new WindowShareGap(0.06, this));
        column_->addWidget(new EmptyState(QStringLiteral("schedule"), QStringLiteral("No upcoming classes"),
                                          QStringLiteral("We'll list scheduled live sessions here. You can tap Remind me on any class so we "
                                                         "ping you 5 min before."),
                                          nullptr, this));
    } else {
        live_class_lists_detail::addCards(column_, this, shown, LiveClassCardMode::upcoming);
    }
    column_->addStretch(1);
}

// ---- Recordings --------------------------------------------------------------------------

// Loaded when first shown and again only by "Retry": the main screen's pull-to-refresh on this
// tab reloads the class lists, not the recordings.
LiveClassesCompleted::LiveClassesCompleted(AppRefresh::Action reload, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    column_ = live_class_lists_detail::scrolledColumn(this, outer, std::move(reload));
}

// started_ is set before the task begins, so a later show doesn't start a second fetch.
void LiveClassesCompleted::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("recordings fetch"), fetch());
}

QList<ZoomLiveModel> LiveClassesCompleted::recordingsOf(const Json& reply) {
    if (!reply.is_object()) throw std::runtime_error("the reply is not an object");
    const Json& data = json_kit::valueAt(reply, "data");
    const Json& body = data.is_object() ? data : reply;
    const Json& docs = json_kit::valueAt(body, "docs");
    if (!docs.is_null() && !docs.is_array()) throw std::runtime_error("docs is not a list");
    QList<ZoomLiveModel> out;
    QSet<QString> taken;
    if (docs.is_null()) return out;
    for (const Json& entry : docs) {
        // The class itself is nested in the entry under "meeting_id"; an entry where that field is
        // a plain id or missing has nothing to show and is skipped.
        if (!entry.is_object() || !json_kit::valueAt(entry, "meeting_id").is_object()) continue;
        ZoomLiveModel m = ZoomLiveModel::fromJson(json_kit::valueAt(entry, "meeting_id"));
        if (m.recordingUrl.value_or(QString()).isEmpty()) continue;
        const QString id = m.sId ? *m.sId : m.meetingId.value_or(QString());
        // The same class can occur in several entries; the first with a recording is kept. Entries
        // for A, A and B, where B has no recording address, give a list with A alone.
        if (id.isEmpty() || taken.contains(id)) continue;
        taken.insert(id);
        out.append(std::move(m));
    }
    return out;
}

// Loads the recordings for the first show and for "Retry". The result is gathered in locals and
// moved into the members only after the wait, once the page is known to exist still.
QCoro::Task<void> LiveClassesCompleted::fetch() {
    QPointer<LiveClassesCompleted> self(this);
    // The flag is set and the page redrawn before the request, so loading cards replace the
    // previous state, including an error from the last attempt.
    loading_ = true;
    error_.reset();
    rebuild();
    PlatformHttp http;
    // Without a token no request is sent and no error is set, so a page that holds no items shows
    // its ordinary empty state.
    if (http.token().isEmpty()) {
        loading_ = false;
        rebuild();
        co_return;
    }
    std::optional<QString> failure;
    QList<ZoomLiveModel> read;
    try {
        auto sent = http.send(PlatformRequest::get(QStringLiteral("/liveclass/attendance/me?limit=100"), 90000));
        const std::optional<HttpReply> reply = co_await std::move(sent);
        // An empty reply is reported as a timeout, and a status other than 200 with its number,
        // for example "Could not load recordings (503).".
        if (!reply) failure = QStringLiteral("the request timed out");
        else if (reply->statusCode != 200) failure = QStringLiteral("Could not load recordings (%1).").arg(reply->statusCode);
        else read = recordingsOf(json_kit::parse(reply->body));
    } catch (const std::exception& e) {
        // This text, including the ones thrown by recordingsOf(), ends up on the page as the empty
        // state's description.
        failure = QString::fromUtf8(e.what());
    }
    // The page may have been destroyed during the request; the members may be touched only after
    // this test.
    if (!self) co_return;
    loading_ = false;
    // A failure leaves items_ as it was, and only a successful read replaces the list.
    if (failure) error_ = failure;
    else items_ = read;
    rebuild();
}

// The order of the tests matters: loading comes first and hides everything else, an error is shown
// only when there are no items to show instead, and the plain empty state is left for a load
// without an error.
void LiveClassesCompleted::rebuild() {
    using sheet_parts::CtaButton;
    clearLayout(column_);
    if (loading_) {
        // Passes false because the loading shape of a recording leaves out the description lines.
        column_->addWidget(live_class_lists_detail::loadingList(false, this));
    } else if (error_ && items_.isEmpty()) {
        auto* retry = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                    [this] { startTask(QStringLiteral("recordings retry"), fetch()); }, 40, this);
        column_->addWidget(new EmptyState(QStringLiteral("cloud_off"), QStringLiteral("Couldn't load recordings"), *error_, retry, this));
    } else if (items_.isEmpty()) {
        auto* browse = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Browse video lectures"), QStringLiteral("video_library"),
                                     [this] {
                                         Haptics::selection();
                                         kit_host::openRoute(this, QStringLiteral("videolectures"));
                                     },
                                     40, this);
        column_->addWidget(new WindowShareGap(0.05, this));
        column_->addWidget(new EmptyState(QStringLiteral("play_circle"), QStringLiteral("No recordings yet"),
                                          QStringLiteral("Recordings of live classes you've attended will appear here once they're processed. "
                                                         "Past full lectures are also in the Video Lectures library."),
                                          browse, this));
    } else {
        // Each action captures its class by value, so it doesn't depend on items_, which a later
        // fetch may replace.
        for (const ZoomLiveModel& c : items_)
            column_->addWidget(new LiveClassCard(c, LiveClassCardMode::recording,
                                                 [this, c] { startTask(QStringLiteral("recording open"), watch(c)); }, this));
    }
    column_->addStretch(1);
}

// Takes the class by value, because the coroutine may still be waiting when the card that started
// it has been cleared away. It asks the launcher first whether it can open the address, then opens
// it.
QCoro::Task<void> LiveClassesCompleted::watch(ZoomLiveModel meeting) {
    QPointer<LiveClassesCompleted> self(this);
    const QString link = meeting.recordingUrl.value_or(QString());
    if (link.isEmpty()) co_return;
    Haptics::medium();
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    // Turns true only when the launcher confirms the launch. A refused scheme, a "no" from either
    // call and an exception leave it false and lead to the one toast below, unlike the detail
    // page, where a declined launch stays silent.
    bool opened = false;
    // A recording link from the server opens only in a browser (http or https).
    if (url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
        try {
            const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
            const QVariantMap args{{"url", url.toString(QUrl::FullyEncoded)}};
            auto can = channel.invoke(QStringLiteral("canLaunch"), args);
            // The launch is tried only after a yes; both calls get the same arguments.
            if ((co_await std::move(can)).toBool()) {
                auto launch = channel.invoke(QStringLiteral("launch"), args);
                opened = (co_await std::move(launch)).toBool();
            }
        } catch (const std::exception&) {
            opened = false;
        }
    }
    // Both conditions count: the page must still exist to carry the toast.
    if (self && !opened) AppFeedback::error(self, QStringLiteral("Could not open recording."));
}
