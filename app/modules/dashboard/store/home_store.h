#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/continue_watching_model.h"
#include "app/models/create_video_note_history_model.h"
#include "app/models/featured_list_model.h"
#include "app/models/get_blog_details_model.h"
#include "app/models/get_blogs_list_model.h"
#include "app/models/get_mock_test_details_model.h"
#include "app/models/get_offers_model.h"
#include "app/models/get_user_details_model.h"
#include "app/models/global_search_data_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/notification_list_model.h"
#include "app/models/progress_details_model.h"
#include "app/models/standard_model.h"
#include "app/models/update_user_profile_model.h"

// The signed-in student's home data: profile, progress, featured content, banners, mock counts,
// watch history, notifications, search results and blogs. Screens read the getters and listen to
// the change signals; the intent methods load or write through ApiService.
//
// Every action first asks the connectivity monitor; offline, most actions do nothing (see each).
// Errors never leave an action: they are logged, lists are emptied and single values keep their
// previous content, so a screen sees a failure only as an unchanged or empty value.
class APP_EXPORT HomeStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    // What the store needs from the screens around it. `context` is the calling screen (may be
    // null); each function may be empty, in which case the request is dropped.
    struct Host {
        std::function<void(QObject* context, const QString& route)> openRoute;
        std::function<void(QObject* context, const QString& message)> showErrorToast;
    };

    explicit HomeStore(Host host = {}, QObject* parent = nullptr);
    ~HomeStore() override;

    // True while at least one loading action of the store runs.
    bool isLoading() const { return busy_ > 0; }

    const std::optional<GetUserDetailsModel>& userDetails() const { return userDetails_; }
    const std::optional<ProgressDetailsModel>& progressDetails() const { return progressDetails_; }
    const std::optional<featured_list_model::FeaturedListModel>& featuredContent() const { return featuredContent_; }
    const std::optional<GetMockTestDetailsModel>& mockTestDetails() const { return mockTestDetails_; }
    const std::optional<UpdateUserProfileModel>& updateUserDetails() const { return updateUserDetails_; }
    const std::optional<get_offers_model::GetOffersModel>& offerBanners() const { return offerBanners_; }
    const std::optional<CreateVideoNoteHistoryModel>& createVideoNoteHistory() const { return createVideoNoteHistory_; }
    const std::optional<GetBlogDetailsModel>& getBlogDetailsData() const { return blogDetails_; }
    const QList<NotificationListModel>& getNotificationList() const { return notifications_; }
    const QList<StandardModel>& standardList() const { return standards_; }
    const QList<GlobalSearchDataModel>& globalSearchList() const { return searchResults_; }
    const QList<GetBlogsListModel>& getBlogsListData() const { return blogs_; }
    const QList<ContinueWatchingModel>& getContinueListData() const { return continueList_; }
    const QList<HomePageWatchingModel>& getHomeListData() const { return homeList_; }

    // The profile fields of an update (standard-for is a list of which only the first is sent).
    using ProfileUpdate = ApiService::ProfileUpdate;

    // Loads the signed-in profile. A 401 opens "login" above `context`. Offline: nothing.
    QCoro::Task<void> onGetUserDetailsCall(QObject* context);
    // Loads the progress summary. A 401 opens "login". Offline: nothing.
    QCoro::Task<void> onGetProgressDetailsCall(QObject* context);
    // Sends the profile update and keeps the server's answer ({"msg": "queued"} when it was
    // queued for later). Offline: the "No Internet Connection!" toast on `context`.
    QCoro::Task<void> onUpdateUserDetailsCall(ProfileUpdate update, QObject* context);
    QCoro::Task<void> onGetMockTestDetailsCall();
    QCoro::Task<void> onGetOffersCall();
    // Loads the featured content. Offline: opens the list of offline downloads instead.
    QCoro::Task<void> onGetFeaturedListApiCall(QObject* context);
    QCoro::Task<void> onGetHomePageListApiCall();
    QCoro::Task<void> onGetContinueListApiCall();
    QCoro::Task<void> onGetNotificationListApiCall();
    // Clears every notification on the server (sent even when the monitor reports offline).
    QCoro::Task<void> onDeleteNotificationCall();
    // Tells the server that this device signs out. Offline: nothing.
    QCoro::Task<void> onSignoutUser(QString deviceType);
    QCoro::Task<void> onGlobalSearchApiCall(QString searchText, QString type);
    // Records that a video ("video") or a notes PDF ("pdf") was opened; never touches isLoading.
    QCoro::Task<void> onCreateVideoNoteHistoryCall(QString contentId, QString contentType);
    // The lecture player closed: the record of its opening is let go.
    void clearVideoNoteHistory();
    QCoro::Task<void> onGetBlogsListApiCall();
    QCoro::Task<void> onGetBlogDetailsApiCall(QString blogId);
    QCoro::Task<void> onGetStanderdList();

    // The strip's two item actions: the rows with this history id leave `getHomeListData` at
    // once, the server is told, and when it refuses (or cannot be reached) the rows return to
    // their places; then the list reloads. Empty id or type: nothing happens, answers false.
    // Answers whether the server accepted.
    QCoro::Task<bool> removeContinueItem(QString historyId, QString type);
    QCoro::Task<bool> markContinueComplete(QString historyId, QString type);

    // Each observable's name and value, one per line.
    QString toString() const;

    // The sign-in changed hands (a sign-out, or a new sign-in after a refused one): every value
    // back to its starting state, and replies still on the way dropped, so that nothing of the
    // student who left shows to the next one.
    void forgetAccount();

signals:
    void isLoadingChanged(bool isLoading);
    void userDetailsChanged();
    void progressDetailsChanged();
    void featuredContentChanged();
    void mockTestDetailsChanged();
    void updateUserDetailsChanged();
    void offerBannersChanged();
    void createVideoNoteHistoryChanged();
    void getBlogDetailsDataChanged();
    void getNotificationListChanged();
    void standardListChanged();
    void globalSearchListChanged();
    void getBlogsListDataChanged();
    void getContinueListDataChanged();
    void getHomeListDataChanged();
    // Everything was forgotten (forgetAccount): a page that shows the store loads it again.
    void accountForgotten();

private:
    // One action's outcome: the reply, or nothing when it failed or a newer run of the same
    // action started meanwhile (the newest request wins; an older reply is dropped).
    enum class Result { Ok, Failed, Superseded };
    template <typename T>
    struct Outcome {
        Result result = Result::Failed;
        std::optional<T> value;
    };
    struct Frame {
        QString action;     // names the run for "newest wins" and the log
        QString errorLine;  // the debug line's prefix on failure
        bool usesLoadingFlag = true;
        bool waitsBeforePublishing = false;
    };
    template <typename T>
    QCoro::Task<Outcome<T>> fetch(Frame frame, std::function<QCoro::Task<T>()> call);
    QCoro::Task<bool> fetchVoid(Frame frame, std::function<QCoro::Task<void>()> call);
    void setBusy(int delta);
    // Asks the connectivity monitor: true when online (and the store still exists).
    QCoro::Task<bool> online();
    // Runs `load` when `online` says so.
    QCoro::Task<void> whenOnline(std::function<QCoro::Task<void>()> load);
    std::function<void()> loginOpener(QObject* context);
    QCoro::Task<bool> dropContinueItem(QString historyId, QString type, bool complete);
    // Writes the loaded profile's id as the preference "user_id" (the signed-in student).
    void recordOwner();

    template <typename T>
    void publish(std::optional<T>& slot, T value, void (HomeStore::*changed)());
    template <typename T>
    void replaceList(QList<T>& list, QList<T> items, void (HomeStore::*changed)());
    template <typename T>
    QCoro::Task<void> loadList(Frame frame, std::function<QCoro::Task<QList<T>>()> call, QList<T>& list,
                               void (HomeStore::*changed)());
    template <typename T>
    QCoro::Task<void> loadValue(Frame frame, std::function<QCoro::Task<T>()> call, std::optional<T>& slot,
                                void (HomeStore::*changed)());

    Host host_;
    ApiService api_;
    int busy_ = 0;
    QHash<QString, quint64> runs_;
    std::optional<GetUserDetailsModel> userDetails_;
    std::optional<ProgressDetailsModel> progressDetails_;
    std::optional<featured_list_model::FeaturedListModel> featuredContent_;
    std::optional<GetMockTestDetailsModel> mockTestDetails_;
    std::optional<UpdateUserProfileModel> updateUserDetails_;
    std::optional<get_offers_model::GetOffersModel> offerBanners_;
    std::optional<CreateVideoNoteHistoryModel> createVideoNoteHistory_;
    std::optional<GetBlogDetailsModel> blogDetails_;
    QList<NotificationListModel> notifications_;
    QList<StandardModel> standards_;
    QList<GlobalSearchDataModel> searchResults_;
    QList<GetBlogsListModel> blogs_;
    QList<ContinueWatchingModel> continueList_;
    QList<HomePageWatchingModel> homeList_;
};
