/*
 * Loads and keeps the home's data for one signed-in student. Most intent methods pass through
 * whenOnline into loadValue or loadList, which call fetch for the request and then store the reply
 * and emit the matching change signal. Three things are shared by the actions: the busy_ count
 * behind isLoading, the run numbers in runs_ that let the newest request win, and the value slots.
 * forgetAccount raises the run numbers and clears the slots when the student changes. The
 * coroutines hold the store through QPointer and test it after a wait, because the store may be
 * destroyed while a request is out.
 */
#include "app/modules/dashboard/store/home_store.h"

#include <QPointer>
#include <QTimer>
#include <QCoroTimer>
#include <chrono>
#include <exception>

#include "app/modules/dashboard/store/dashboard_log.h"
#include "app/services/cache/account_reset.h"
#include "app/services/cache/account_tag.h"
#include "app/services/storage/preferences.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/secure_token_store.h"

namespace home_store_detail {

// Rethrows the error to find its type. ApiFailure is tried first so that its own text is used
// rather than a plain what(). `error` must not be null; the callers pass std::current_exception()
// from inside a catch block.
QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiFailure& failure) {
        return failure.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Two routes handed to Host::openRoute, then the text of the toast for a profile update made
// offline.
const QString kLogin = QStringLiteral("login");
const QString kOfflineDownloads = QStringLiteral("downloadednotescategory");
const QString kNoInternet = QStringLiteral("No Internet Connection!");

}  // namespace home_store_detail

using namespace home_store_detail;

HomeStore::HomeStore(Host host, QObject* parent) : InternetStore(parent), host_(std::move(host)) {
    // One student's profile, lists and continue strip never show to the next one: they go at a
    // sign-out and at a sign-in after one the server refused, which may be another student's.
    AccountReset::followSignIn(this, [this] { forgetAccount(); });
    // Connected in the constructor, before a screen can connect, so directly connected listeners
    // of userDetailsChanged run after recordOwner and find "user_id" already updated.
    connect(this, &HomeStore::userDetailsChanged, this, &HomeStore::recordOwner);
}

// The sign-in reply carries no account id: the signed-in profile is where the app learns who
// the student is. The queues tag their writes with this id (so they are replayed only for their
// owner) and the push connection registers under it.
void HomeStore::recordOwner() {
    const QString id = userDetails_ ? userDetails_->sId.value_or(QString()).trimmed() : QString();
    // A missing profile, which is also what forgetAccount leaves behind, or a blank id changes
    // nothing: the stored "user_id" stays as it was.
    if (id.isEmpty()) return;
    // When usableToken gives nothing for the stored token, the id is neither written nor
    // confirmed.
    if (AccountTag::usableToken(Preferences::instance().getString(QStringLiteral("token")).value_or(QString())).isEmpty()) return;
    // The preference is written only when the id differs, while the confirmation below happens on
    // every loaded profile, since the same student may have signed in again.
    if (Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString()) != id)
        Preferences::instance().setString(QStringLiteral("user_id"), id);
    // A sign-in after one the server refused is anonymous until now: the writes kept since go
    // with the new token when this is the same student, and stay under their owner otherwise.
    SignInSession::instance().confirmOwner(id);
}

HomeStore::~HomeStore() = default;

// Loads overlap, so a count is kept and the signal goes out only when it leaves or reaches zero.
// Two overlapping loads take it 0, 1, 2, 1, 0: true is emitted at the first step, false at the
// last, and nothing between. Every +1 needs exactly one -1, or isLoading stays stuck.
void HomeStore::setBusy(int delta) {
    const bool before = isLoading();
    busy_ += delta;
    if (before != isLoading()) emit isLoadingChanged(isLoading());
}

QCoro::Task<bool> HomeStore::online() {
    QPointer<HomeStore> self(this);
    auto check = checkConnectionStatus();
    co_await std::move(check);
    // A store destroyed during the check answers false, so callers stop without touching its
    // members.
    co_return self && isConnected();
}

// Offline, a load is not sent at all: the lists and cards keep what they show.
QCoro::Task<void> HomeStore::whenOnline(std::function<QCoro::Task<void>()> load) {
    auto connected = online();
    if (!co_await std::move(connected)) co_return;
    // `load` captures the raw store pointer. It may be called here because online() answers true
    // only while the store still exists.
    auto task = load();
    co_await std::move(task);
}

// Builds the callback that ApiService gets for a refused token. It may run long after the call, so
// it holds the screen and the store weakly; a closed screen reaches openRoute as null.
std::function<void()> HomeStore::loginOpener(QObject* context) {
    QPointer<QObject> where(context);
    QPointer<HomeStore> self(this);
    return [self, where] {
        // A refused token ended the sign-in session, whose notice opens the sign-in pages once,
        // saying why; a second sign-in page pushed here would only stack without a word.
        if (SignInSession::instance().hasEnded()) return;
        if (self && self->host_.openRoute) self->host_.openRoute(where.data(), kLogin);
    };
}

// The frame every loading action shares: the loading flag is held from the call until the
// reply is in, the error is caught and logged, and a reply that arrives after a newer run of
// the same action started is dropped so that the newest request wins.
template <typename T>
QCoro::Task<HomeStore::Outcome<T>> HomeStore::fetch(Frame frame, std::function<QCoro::Task<T>()> call) {
    QPointer<HomeStore> self(this);
    // Runs are numbered per action name, the first one being 1. Starting another run doesn't
    // cancel the earlier request, it only makes its number out of date.
    const quint64 run = ++runs_[frame.action];
    if (frame.usesLoadingFlag) setBusy(+1);
    Outcome<T> outcome;
    try {
        // The request is created inside the try block, so an error thrown while building it is
        // handled like one that arrives with the reply.
        auto request = call();
        T value = co_await std::move(request);
        if (frame.waitsBeforePublishing) {
            // Lets the frame that showed the loading state paint before the content replaces it.
            auto pause = QCoro::sleepFor(std::chrono::milliseconds(1));
            co_await std::move(pause);
        }
        outcome = Outcome<T>{Result::Ok, std::move(value)};
    } catch (...) {
        qCDebug(lcDashboard).noquote() << frame.errorLine + errorText(std::current_exception());
        outcome.result = Result::Failed;
    }
    // This test must come before busy_ and runs_ are used: the coroutine can resume after the
    // store is gone, when both are destroyed.
    if (!self) co_return Outcome<T>{Result::Superseded, std::nullopt};
    // A run gives back its share of the flag even when its reply is about to be dropped. isLoading
    // can therefore turn false just before the caller publishes the value.
    if (frame.usesLoadingFlag) setBusy(-1);
    // Failures are overtaken too: an old error turns into Superseded, so loadList doesn't empty a
    // list that a newer run has filled.
    if (runs_.value(frame.action) != run) outcome = Outcome<T>{Result::Superseded, std::nullopt};
    co_return outcome;
}

// Gives a request without a reply the value true, so that it can use fetch as well. The answer is
// false both for a failed run and for an overtaken one. fetch keeps its own copy of `wrapped`,
// which must live as long as the coroutine started from it.
QCoro::Task<bool> HomeStore::fetchVoid(Frame frame, std::function<QCoro::Task<void>()> call) {
    auto wrapped = [call]() -> QCoro::Task<bool> {
        auto request = call();
        co_await std::move(request);
        co_return true;
    };
    auto task = fetch<bool>(std::move(frame), wrapped);
    const Outcome<bool> outcome = co_await std::move(task);
    co_return outcome.result == Result::Ok;
}

template <typename T>
void HomeStore::publish(std::optional<T>& slot, T value, void (HomeStore::*changed)()) {
    // Stored before the signal, so listeners read the new value from the getter. The signal is
    // sent even when the new value equals the old one.
    slot = std::move(value);
    emit(this->*changed)();
}

template <typename T>
void HomeStore::replaceList(QList<T>& list, QList<T> items, void (HomeStore::*changed)()) {
    // Empty to empty sends no signal, so a failed load of a list that has nothing in it goes
    // unnoticed by the screens. Any other replacement is announced, even with equal rows.
    if (list.isEmpty() && items.isEmpty()) return;
    list = std::move(items);
    emit(this->*changed)();
}

template <typename T>
QCoro::Task<void> HomeStore::loadValue(Frame frame, std::function<QCoro::Task<T>()> call, std::optional<T>& slot,
                                       void (HomeStore::*changed)()) {
    QPointer<HomeStore> self(this);
    auto task = fetch<T>(std::move(frame), std::move(call));
    Outcome<T> outcome = co_await std::move(task);
    // `slot` refers to a member of the store, so the store is tested before it is used. After a
    // failure the earlier value stays and no signal is sent.
    if (!self || outcome.result != Result::Ok) co_return;
    publish(slot, std::move(*outcome.value), changed);
}

template <typename T>
QCoro::Task<void> HomeStore::loadList(Frame frame, std::function<QCoro::Task<QList<T>>()> call, QList<T>& list,
                                      void (HomeStore::*changed)()) {
    QPointer<HomeStore> self(this);
    auto task = fetch<QList<T>>(std::move(frame), std::move(call));
    Outcome<QList<T>> outcome = co_await std::move(task);
    // An overtaken run leaves the list alone, because the newer run is the one that decides its
    // content.
    if (!self || outcome.result == Result::Superseded) co_return;
    // A failed load empties the list: a stale list would look current.
    replaceList(list, outcome.result == Result::Ok ? std::move(*outcome.value) : QList<T>{}, changed);
}

// Offline, the profile and progress loads open nothing: the offline downloads list is already
// opened by the featured-content load that the home runs beside them, and the single downloaded
// note's route cannot be opened without the note it shows.
QCoro::Task<void> HomeStore::onGetUserDetailsCall(QObject* context) {
    // The opener is made before the first wait, while the raw `context` pointer is still good;
    // from then on the screen is held weakly.
    const auto openLogin = loginOpener(context);
    return whenOnline([this, openLogin] {
        // The two flags turn on the loading state and the short pause before publishing. Loads
        // that give only the action and the error line still show the loading state but skip the
        // pause.
        return loadValue<GetUserDetailsModel>({QStringLiteral("user"), QStringLiteral("Error fetching user profile: "), true, true},
                                              [this, openLogin] { return api_.showUserDetails(openLogin); },
                                              userDetails_, &HomeStore::userDetailsChanged);
    });
}

QCoro::Task<void> HomeStore::onGetProgressDetailsCall(QObject* context) {
    const auto openLogin = loginOpener(context);
    return whenOnline([this, openLogin] {
        return loadValue<ProgressDetailsModel>(
            {QStringLiteral("progress"), QStringLiteral("Error fetching progress: "), true, true},
            [this, openLogin] { return api_.showProgressDetails(openLogin); }, progressDetails_,
            &HomeStore::progressDetailsChanged);
    });
}

QCoro::Task<void> HomeStore::onUpdateUserDetailsCall(ProfileUpdate update, QObject* context) {
    QPointer<HomeStore> self(this);
    QPointer<QObject> where(context);
    // online() would answer false both for no network and for a destroyed store. The two differ
    // here, since only the first may show the toast, so the check is written out.
    auto check = checkConnectionStatus();
    co_await std::move(check);
    if (!self) co_return;
    if (!isConnected()) {
        if (host_.showErrorToast) host_.showErrorToast(where.data(), kNoInternet);
        co_return;
    }
    // Of two overlapping updates both reach the request stage, but only the answer to the newer
    // one is kept. A failed update leaves the previous answer in updateUserDetails.
    auto task = loadValue<UpdateUserProfileModel>(
        {QStringLiteral("update"), QStringLiteral("Error updating user profile: "), true, true},
        [this, update] { return api_.updateUserProfile(update); }, updateUserDetails_,
        &HomeStore::updateUserDetailsChanged);
    co_await std::move(task);
}

QCoro::Task<void> HomeStore::onGetMockTestDetailsCall() {
    return whenOnline([this] {
        return loadValue<GetMockTestDetailsModel>(
            {QStringLiteral("mocks"), QStringLiteral("Error fetching mock test counts: "), true, true},
            [this] { return api_.getMockTestDetails(); }, mockTestDetails_, &HomeStore::mockTestDetailsChanged);
    });
}

QCoro::Task<void> HomeStore::onGetOffersCall() {
    return whenOnline([this] {
        return loadValue<get_offers_model::GetOffersModel>(
            {QStringLiteral("offers"), QStringLiteral("Error fetching offers: "), true, true},
            [this] { return api_.getAllOffer(); }, offerBanners_, &HomeStore::offerBannersChanged);
    });
}

QCoro::Task<void> HomeStore::onGetFeaturedListApiCall(QObject* context) {
    // Both pointers are taken before the wait below, during which the screen or the store may go
    // away.
    QPointer<HomeStore> self(this);
    QPointer<QObject> where(context);
    auto check = checkConnectionStatus();
    co_await std::move(check);
    if (!self) co_return;
    if (!isConnected()) {
        // Offline the student can still read what was downloaded.
        if (host_.openRoute) host_.openRoute(where.data(), kOfflineDownloads);
        co_return;
    }
    auto task = loadValue<featured_list_model::FeaturedListModel>(
        {QStringLiteral("featured"), QStringLiteral("Error fetching featured contents: "), true, true},
        [this] { return api_.getFeaturedList(); }, featuredContent_, &HomeStore::featuredContentChanged);
    co_await std::move(task);
}

// Also used by dropContinueItem for its reload. Both share the "home" run number, so once the
// reload has started, the reply of an earlier load can't bring old rows back.
QCoro::Task<void> HomeStore::onGetHomePageListApiCall() {
    return whenOnline([this] {
        return loadList<HomePageWatchingModel>(
            {QStringLiteral("home"), QStringLiteral("Error fetching homepage watch history: ")},
            [this] { return api_.getHomePageHistoryList(); }, homeList_, &HomeStore::getHomeListDataChanged);
    });
}

QCoro::Task<void> HomeStore::onGetContinueListApiCall() {
    return whenOnline([this] {
        return loadList<ContinueWatchingModel>(
            {QStringLiteral("continue"), QStringLiteral("Error fetching continue watch history: ")},
            [this] { return api_.getContinueHistoryList(); }, continueList_, &HomeStore::getContinueListDataChanged);
    });
}

QCoro::Task<void> HomeStore::onGetNotificationListApiCall() {
    return whenOnline([this] {
        return loadList<NotificationListModel>(
            {QStringLiteral("notifications"), QStringLiteral("Error fetching notification list: "), true, true},
            [this] { return api_.getNotificationList(); }, notifications_, &HomeStore::getNotificationListChanged);
    });
}

// Only the server is told. getNotificationList keeps its rows until the list is loaded again or
// the account is forgotten.
QCoro::Task<void> HomeStore::onDeleteNotificationCall() {
    QPointer<HomeStore> self(this);
    auto check = checkConnectionStatus();
    co_await std::move(check);
    if (!self) co_return;
    // Sent whatever the monitor says: its report can lag behind a network that works again.
    auto task = fetchVoid({QStringLiteral("clearNotifications"), QStringLiteral("Error clear notifications: ")},
                          [this] { return api_.clearNotification(); });
    if (co_await std::move(task)) qCDebug(lcDashboard) << "result";
}

// Sends the notice and nothing more: the student's values stay until forgetAccount runs. A failed
// request is only logged, so the caller can't tell it from a successful one.
QCoro::Task<void> HomeStore::onSignoutUser(QString deviceType) {
    auto connected = online();
    if (!co_await std::move(connected)) co_return;
    auto task = fetchVoid({QStringLiteral("signout"), QStringLiteral("Error signout user: ")},
                          [this, deviceType] { return api_.signoutUser(deviceType); });
    co_await std::move(task);
}

// Every search shares one run number, whatever its text or type. If "an" is sent as run 1 and
// "ana" as run 2, the reply to "an" finds 2 in runs_ and is dropped, even when it arrives last.
// Offline, the previous results stay.
QCoro::Task<void> HomeStore::onGlobalSearchApiCall(QString searchText, QString type) {
    return whenOnline([this, searchText, type] {
        return loadList<GlobalSearchDataModel>(
            {QStringLiteral("search"), QStringLiteral("Error fetching globalSearchList: ")},
            [this, searchText, type] { return api_.getGlobalSearchedListData(searchText, type); }, searchResults_,
            &HomeStore::globalSearchListChanged);
    });
}

QCoro::Task<void> HomeStore::onCreateVideoNoteHistoryCall(QString contentId, QString contentType) {
    return whenOnline([this, contentId, contentType] {
        // The action name contains the type and the id, for example "history:video:12" and
        // "history:pdf:7", so records of different items don't overtake each other. They share one
        // slot, which holds the reply that came in last. The first flag is false to keep this
        // background write out of isLoading.
        return loadValue<CreateVideoNoteHistoryModel>(
            {QStringLiteral("history:") + contentType + QLatin1Char(':') + contentId,
             QStringLiteral("Error recording watch history: "), false, true},
            [this, contentId, contentType] { return api_.createContinueHistoryVideoNote(contentId, contentType); },
            createVideoNoteHistory_, &HomeStore::createVideoNoteHistoryChanged);
    });
}

void HomeStore::clearVideoNoteHistory() {
    // With nothing held there is no change to announce, so repeated calls stay silent.
    if (!createVideoNoteHistory_) return;
    createVideoNoteHistory_.reset();
    emit createVideoNoteHistoryChanged();
}

QCoro::Task<void> HomeStore::onGetBlogsListApiCall() {
    return whenOnline([this] {
        return loadList<GetBlogsListModel>({QStringLiteral("blogs"), QStringLiteral("Error fetching blogs: ")},
                                           [this] { return api_.getBlogsList(); }, blogs_,
                                           &HomeStore::getBlogsListDataChanged);
    });
}

// The run number isn't tied to the blog id: opening a second blog drops the reply for the first.
// Until the new reply is in, and also when it fails, getBlogDetailsData keeps the blog loaded
// before.
QCoro::Task<void> HomeStore::onGetBlogDetailsApiCall(QString blogId) {
    return whenOnline([this, blogId] {
        return loadValue<GetBlogDetailsModel>(
            {QStringLiteral("blog"), QStringLiteral("Error fetching blog details: "), true, true},
            [this, blogId] { return api_.getBlogsDetails(blogId); }, blogDetails_, &HomeStore::getBlogDetailsDataChanged);
    });
}

QCoro::Task<void> HomeStore::onGetStanderdList() {
    return whenOnline([this] {
        return loadList<StandardModel>({QStringLiteral("standards"), QStringLiteral("Error fetching standerd list: ")},
                                       [this] { return api_.getStanderdList(); }, standards_,
                                       &HomeStore::standardListChanged);
    });
}

QCoro::Task<bool> HomeStore::removeContinueItem(QString historyId, QString type) {
    return dropContinueItem(std::move(historyId), std::move(type), false);
}

QCoro::Task<bool> HomeStore::markContinueComplete(QString historyId, QString type) {
    return dropContinueItem(std::move(historyId), std::move(type), true);
}

// The card leaves at once so the strip answers the tap; a refusal puts the rows back where they
// were, even offline, where the reload that would otherwise restore them does nothing.
QCoro::Task<bool> HomeStore::dropContinueItem(QString historyId, QString type, bool complete) {
    // Without both values the request is not sent and the list is neither changed nor reloaded.
    if (historyId.isEmpty() || type.isEmpty()) co_return false;
    QPointer<HomeStore> self(this);
    // Each removed row is kept with its index in the list as it was before the removal, in rising
    // order. The restore below depends on that order.
    QList<QPair<int, HomePageWatchingModel>> taken;
    QList<HomePageWatchingModel> kept;
    for (int i = 0; i < homeList_.size(); ++i) {
        if (homeList_[i].historyId.value_or(QString()) == historyId) taken.append({i, homeList_[i]});
        else kept.append(homeList_[i]);
    }
    // When no row has this id the list stays untouched, but the server is still asked.
    if (!taken.isEmpty()) replaceList(homeList_, kept, &HomeStore::getHomeListDataChanged);

    // The request doesn't go through fetch, so isLoading stays as it is and a second removal
    // doesn't overtake the first: each caller gets the server's answer to its own request.
    bool accepted = false;
    try {
        auto call = complete ? api_.markContinueComplete(historyId, type) : api_.deleteHistory(historyId, type);
        co_await std::move(call);
        accepted = true;
    } catch (...) {
        qCDebug(lcDashboard).noquote() << (complete ? QStringLiteral("Error marking complete: ")
                                                    : QStringLiteral("Error removing history: "))
                                              + errorText(std::current_exception());
    }
    // The answer is known even when the store is gone; only the restore and the reload are given
    // up.
    if (!self) co_return accepted;
    if (!accepted && !taken.isEmpty()) {
        // Starts from the list as it is now, not from the one before the tap, so a change made
        // during the request is kept.
        QList<HomePageWatchingModel> restored = homeList_;
        // Inserting in rising order makes the old indexes fit again. If rows 1 and 3 were taken
        // from A B C D, A C is left; B at 1 gives A B C, and D at 3 gives A B C D. qMin puts a row
        // at the end when the list has become shorter meanwhile, because inserting past the end is
        // not allowed.
        for (const auto& [index, row] : taken) restored.insert(qMin(index, int(restored.size())), row);
        replaceList(homeList_, restored, &HomeStore::getHomeListDataChanged);
    }
    // Reloads after a refusal as well as after a success, so that the strip follows the server.
    // How the reload ends has no effect on the answer returned.
    auto reload = onGetHomePageListApiCall();
    co_await std::move(reload);
    co_return accepted;
}

namespace home_store_detail {
template <typename T>
QString boxText(const std::optional<T>& value) {
    // Tells only whether a value is present, so the text of toString carries none of its content.
    return value ? QStringLiteral("Instance of model") : QStringLiteral("null");
}
template <typename T>
QString listText(const QList<T>& list) {
    // Gives the number of rows and not the rows themselves.
    return QStringLiteral("[%1 items]").arg(list.size());
}
}  // namespace home_store_detail

QString HomeStore::toString() const {
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("isLoading"), isLoading() ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("featuredContent"), boxText(featuredContent_)},
        {QStringLiteral("userDetails"), boxText(userDetails_)},
        {QStringLiteral("progressDetails"), boxText(progressDetails_)},
        {QStringLiteral("mockTestDetails"), boxText(mockTestDetails_)},
        {QStringLiteral("updateUserDetails"), boxText(updateUserDetails_)},
        {QStringLiteral("offerBanners"), boxText(offerBanners_)},
        {QStringLiteral("createVideoNoteHistory"), boxText(createVideoNoteHistory_)},
        {QStringLiteral("getNotificationList"), listText(notifications_)},
        {QStringLiteral("globalSearchList"), listText(searchResults_)},
        {QStringLiteral("getBlogsListData"), listText(blogs_)},
        {QStringLiteral("getContinueListData"), listText(continueList_)},
        {QStringLiteral("getHomeListData"), listText(homeList_)},
        {QStringLiteral("getBlogDetailsData"), boxText(blogDetails_)},
    };
    QStringList lines;
    for (const auto& [name, value] : rows) lines << name + QStringLiteral(": ") + value;
    return lines.join(QLatin1Char('\n'));
}

void HomeStore::forgetAccount() {
    // A newer run of each action overtakes every reply still on the way.
    for (auto it = runs_.begin(); it != runs_.end(); ++it) ++it.value();
    // Assigning {} empties an optional as well as a list. The signal goes out even when the slot
    // was already empty.
    const auto reset = [this](auto& slot, void (HomeStore::*changed)()) {
        slot = {};
        emit(this->*changed)();
    };
    // This signal also runs recordOwner, which returns at the missing profile and so leaves
    // "user_id" alone.
    reset(userDetails_, &HomeStore::userDetailsChanged);
    reset(progressDetails_, &HomeStore::progressDetailsChanged);
    reset(featuredContent_, &HomeStore::featuredContentChanged);
    reset(mockTestDetails_, &HomeStore::mockTestDetailsChanged);
    reset(updateUserDetails_, &HomeStore::updateUserDetailsChanged);
    reset(offerBanners_, &HomeStore::offerBannersChanged);
    reset(createVideoNoteHistory_, &HomeStore::createVideoNoteHistoryChanged);
    reset(blogDetails_, &HomeStore::getBlogDetailsDataChanged);
    reset(notifications_, &HomeStore::getNotificationListChanged);
    reset(standards_, &HomeStore::standardListChanged);
    reset(searchResults_, &HomeStore::globalSearchListChanged);
    reset(blogs_, &HomeStore::getBlogsListDataChanged);
    reset(continueList_, &HomeStore::getContinueListDataChanged);
    reset(homeList_, &HomeStore::getHomeListDataChanged);
    // Sent last, when every slot has been reset. During the single signals above, the slots
    // further down can still hold the previous student's values, so a page should start its reload
    // from this one.
    emit accountForgotten();
}
