// Client overhead per call: N sequential GETs of the API's /ping through ApiService's request
// conventions (token read, standard and capability headers, retry wrapper, status check,
// decoding) against the same GETs through a bare QNetworkAccessManager. Prints both totals and
// their ratio; the goal is at most 1.2x.
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QCoroNetworkReply>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/api_service/api_service.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "bench_sandbox.h"
#include "tests/support/await_task.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Standard headers are requested again on each pass, so their cost is counted in every call and
// not just once per round. The result is the number of replies whose decoded body has "success"
// set to true; a body without that key counts as false.
QCoro::Task<int> throughApiService(int calls) {
    ApiService api;
    const QUrl url(EndPoints::api(QStringLiteral("/ping")));
    int ok = 0;
    for (int i = 0; i < calls; ++i) {
        auto headersTask = api.standardHeaders();
        const HttpHeaders headers = co_await std::move(headersTask);
        auto get = resilient_http_shim::get(url, headers);
        const HttpReply reply = co_await std::move(get);
        ApiService::expectStatus(reply, {200}, QStringLiteral("ping failed"));
        if (ApiService::decodeObject(reply.body).value("success", false)) ++ok;
    }
    co_return ok;
}

// Sends one request at a time: the next GET starts only after the previous reply has finished. The
// manager is borrowed and must outlive the task.
QCoro::Task<int> throughBareManager(QNetworkAccessManager* manager, int calls) {
    const QUrl url(EndPoints::api(QStringLiteral("/ping")));
    int ok = 0;
    for (int i = 0; i < calls; ++i) {
        QNetworkRequest request(url);
        request.setRawHeader("Content-Type", "application/json");
        request.setRawHeader("Authorization", "bench-token");
        QNetworkReply* reply = manager->get(request);
        co_await qCoro(reply).waitForFinished();
        const QByteArray body = reply->readAll();
        // A request that gets no HTTP response has no status attribute, so toInt() gives 0 and the
        // call goes uncounted instead of ending the run.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 && body.contains("pong")) ++ok;
        // The manager does not delete finished replies by default, so without this a round of 1000
        // calls would keep 1000 of them. The body has been read by now.
        reply->deleteLater();
    }
    co_return ok;
}

template <typename F>
double timeMs(F&& f) {
    const auto start = SteadyClock::now();
    f();
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number makes atoi return 0, which is raised to 1, so the per-call
    // divisions below never divide by zero.
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    BenchSandbox sandbox;
    if (!sandbox.start()) return 1;
    QNetworkAccessManager manager;

    // Warm both paths (connections, caches), then alternate rounds and keep the median of each.
    testing_support::awaitTask(throughApiService(50), 60000);
    // The timed rounds use this same manager, so they can reuse connections it opened here.
    testing_support::awaitTask(throughBareManager(&manager, 50), 60000);
    std::vector<double> client, bare;
    int okClient = 0, okBare = 0;
    for (int round = 0; round < 3; ++round) {
        client.push_back(timeMs([&] { okClient = testing_support::awaitTask(throughApiService(calls), 600000); }));
        bare.push_back(timeMs([&] { okBare = testing_support::awaitTask(throughBareManager(&manager, calls), 600000); }));
    }
    std::sort(client.begin(), client.end());
    std::sort(bare.begin(), bare.end());
    // Index 1 is the middle of exactly three sorted rounds: 900, 950 and 1400 ms give 950.
    // Changing the number of rounds means changing this index.
    const double c = client[1], b = bare[1];
    std::printf("%d GET /ping through ApiService: %.1f ms (%.3f ms per call, %d ok)\n", calls, c, c / calls, okClient);
    std::printf("%d GET /ping through a bare QNetworkAccessManager: %.1f ms (%.3f ms per call, %d ok)\n", calls, b,
                b / calls, okBare);
    std::printf("ratio: %.2fx (goal <= 1.2x)\n", c / b);
    // The exit code reflects the counts of good replies, not speed: a ratio above 1.2 still exits
    // with 0.
    return okClient == calls && okBare == calls ? 0 : 1;
}
