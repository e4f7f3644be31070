#include "tests/app/annotation_services/annotation_world.h"

#include <QUrl>

#include "app/helpers/http/gzip_codec.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace annotation_testing {

AnnotationWorld::AnnotationWorld() {
    transport_ = std::make_unique<testing_support::FakeTransport>();
    AppSupportFolder::setPath(dirs_.appSupport());
    // The folder must be set first, because the preferences path is resolved from it; signing in
    // then writes into the opened preferences.
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    SecureTokenStore::instance().resetForTesting();
    Clock::setSource(&clock_);
    signIn();
}

AnnotationWorld::~AnnotationWorld() {
    transport_.reset();
    // The clock source points at a member of this object, so it is cleared before that member
    // dies.
    Clock::setSource(nullptr);
    SecureTokenStore::instance().resetForTesting();
    AppSupportFolder::setPath(QString());
}

void AnnotationWorld::signIn(const QString& token) { Preferences::instance().setString(QStringLiteral("token"), token); }
void AnnotationWorld::signOut() { Preferences::instance().remove(QStringLiteral("token")); }
QString AnnotationWorld::outboxPath() const { return dirs_.appSupport() + QStringLiteral("/outbox-test.json"); }

QString AnnotationWorld::endpoint() { return QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/solution-annotation"); }
int AnnotationWorld::gets() const { return transport_->count("GET", endpoint()); }
int AnnotationWorld::puts() const { return transport_->count("PUT", endpoint()); }

QList<HttpRequest> AnnotationWorld::putRequests() const {
    QList<HttpRequest> out;
    for (const HttpRequest& r : transport_->requests)
        if (r.method == "PUT" && r.url.path() == endpoint()) out.append(r);
    return out;
}

Json AnnotationWorld::putBundle(int n) const {
    const HttpRequest r = putRequests().value(n);
    QByteArray body = r.body;
    // Uploads may arrive gzipped or plain. Inflating is capped at 64 MiB, and a failed inflate
    // leaves an empty body.
    if (r.headers.value("Content-Encoding") == "gzip") body = GzipCodec::inflate(body, 64 * 1024 * 1024).value_or(QByteArray());
    const Json doc = json_kit::parse(body);
    return doc.is_object() && doc.contains("annotation_data") ? doc.at("annotation_data") : Json();
}

testing_support::FakeTransport::Answer AnnotationWorld::bundleReply(const Json& bundle) {
    // The flag goes into a copy, so the caller's bundle can still be compared afterwards.
    Json body = bundle;
    body["success"] = true;
    return testing_support::FakeTransport::Answer::json(200, QByteArray::fromStdString(body.dump()));
}

}  // namespace annotation_testing
