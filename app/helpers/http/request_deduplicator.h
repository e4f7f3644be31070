#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QSharedPointer>
#include <functional>

#include "app/helpers/http/http_message.h"

namespace request_dedup_detail {
class Pending;
}

// Shares one in-flight request among callers that ask under the same key: while the first is
// pending, later callers get its reply (or its failure) and start nothing; the key is freed when
// the request completes, before any sharing caller resumes.
class APP_EXPORT RequestDeduplicator {
public:
    using Operation = std::function<QCoro::Task<HttpReply>()>;

    static QCoro::Task<HttpReply> run(QString key, Operation operation);
    static int inFlightCount();

private:
    using Pending = request_dedup_detail::Pending;
    static QCoro::Task<void> drive(QString key, Operation operation, QSharedPointer<Pending> pending);
    static QHash<QString, QSharedPointer<Pending>>& inFlight();
};
