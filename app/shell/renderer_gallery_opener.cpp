/*
 * Requests the debug question list and, once the call has finished, pushes a gallery page with the
 * parsed samples followed by the hard cases. An unsuccessful reply or a body that cannot be parsed
 * leaves the samples empty, so the page still opens with the hard cases alone.
 */
#include "app/shell/renderer_gallery_opener.h"

#include <QPointer>

#include "app/helpers/http/http_transport.h"
#include "app/helpers/service_roots.h"
#include "app/shell/navigator.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/smart_content/renderer_gallery_page.h"

namespace {

void pushGallery(QWidget* context, QList<RendererSample> samples) {
    Navigator* nav = Navigator::of(context);
    if (!nav) return;
    ContentEnv env{ImageLoader::of(context), nullptr};
    nav->push(std::make_shared<PageRoute>(RouteTransition::platform, std::nullopt, [nav, samples, env] {
        return new RendererGalleryPage(samples, env, [nav] { nav->pop(); });
    }));
}

}  // namespace

void openRendererGallery(QWidget* context) {
    HttpRequest request;
    request.url = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/debug/question-bank"));
    HttpCall* call = HttpTransport::current().start(request);
    QPointer<QWidget> guard(context);
    QObject::connect(call, &HttpCall::finished, call, [call, guard] {
        // Deletion is deferred to the event loop, so `takeResult` below can still use the call.
        call->deleteLater();
        // The widget may be destroyed while the request runs; then no page opens.
        if (!guard) return;
        QList<RendererSample> samples;
        try {
            const HttpReply reply = call->takeResult();
            if (reply.isSuccess()) samples = RendererGalleryPage::fromQuestions(json_kit::parse(reply.body), QString());
        } catch (const std::exception&) {
            // No bank here: the hard cases alone.
        }
        pushGallery(guard, samples + RendererGalleryPage::hardCases());
    });
}
