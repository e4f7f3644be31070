// Calls of the QA tools: the shared screen catalogue that admin devices read and edit.
#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/helpers/service_roots.h"

using namespace endpoint_kit;

namespace {

// Sends the three catalogue calls as JSON requests under one service root, each with its own time
// limit. The optional reply goes back as it came and no status is looked at here, so the caller
// must check both.
QUrl catalogUrl(const char* path) { return QUrl(ServiceRoots::apiRoot() + QString::fromLatin1(path)); }

}  // namespace

QCoro::Task<std::optional<HttpReply>> ApiService::fetchScreenCatalog() const {
    auto request = shim("GET", catalogUrl("/screen-catalog"));
    auto bounded = within(std::move(request), 8'000);
    co_return co_await std::move(bounded);
}

QCoro::Task<std::optional<HttpReply>> ApiService::upsertScreenCatalogEntry(Json entry) const {
    auto request = shim("POST", catalogUrl("/admin/screen-catalog"), entry);
    auto bounded = within(std::move(request), 8'000);
    co_return co_await std::move(bounded);
}

QCoro::Task<std::optional<HttpReply>> ApiService::seedScreenCatalog(Json entries) const {
    // The list travels under an "entries" key, whereas a single upsert posts its entry as the
    // whole body.
    const Json body{{"entries", entries}};
    auto request = shim("POST", catalogUrl("/admin/screen-catalog/bulk-seed"), body);
    auto bounded = within(std::move(request), 30'000);
    co_return co_await std::move(bounded);
}
