// The API calls the storage services start: the cache warm-up after a sign-in.
#include "app/api_service/api_service_storage_services.h"

#include "app/api_service/api_service.h"

// The reply models are only declared in api_service.h; their definitions are needed to discard
// the results.
#include "app/models/book_mark_main_list_model.h"
#include "app/models/continue_watching_model.h"
#include "app/models/featured_list_model.h"
#include "app/models/get_blogs_list_model.h"
#include "app/models/get_declaration.h"
#include "app/models/get_mock_test_details_model.h"
#include "app/models/get_offers_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/notification_list_model.h"
#include "app/models/standard_model.h"

namespace storage_services {

namespace {

// One warm-up: a fresh client, the call awaited, its value dropped.
template <auto Method>
QCoro::Task<void> warm() {
    const ApiService api;
    auto call = (api.*Method)();
    co_await std::move(call);
}

}  // namespace

QList<DataRecoveryService::WarmupTask> signInWarmups() {
    using T = DataRecoveryService::WarmupTask;
    return {
        T{QStringLiteral("featured_list"), &warm<&ApiService::getFeaturedList>},
        T{QStringLiteral("standard_list"), &warm<&ApiService::getStanderdList>},
        T{QStringLiteral("declaration"), &warm<&ApiService::getDeclaration>},
        T{QStringLiteral("mock_test_details"), &warm<&ApiService::getMockTestDetails>},
        T{QStringLiteral("continue_history"), &warm<&ApiService::getContinueHistoryList>},
        T{QStringLiteral("home_history"), &warm<&ApiService::getHomePageHistoryList>},
        T{QStringLiteral("offers"), &warm<&ApiService::getAllOffer>},
        T{QStringLiteral("blogs"), &warm<&ApiService::getBlogsList>},
        T{QStringLiteral("bookmarks_all"), &warm<&ApiService::bookmarkListAll>},
        T{QStringLiteral("notifications"), &warm<&ApiService::getNotificationList>},
    };
}

}  // namespace storage_services
