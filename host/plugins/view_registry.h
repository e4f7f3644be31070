#pragma once
#include <QHash>
#include <QPointer>
#include <QVariantMap>
#include <QDebug>

#include "engine/channel_error.h"
#include "host/plugins/call_args.h"

namespace host::plugins {

// The platform views one plug-in made, by the integer "viewId" the app gave at creation.
// A view that is gone no longer answers.
template <typename View>
class ViewRegistry {
public:
    // The id in the creation parameters; -1 (logged) when it is missing or not a whole number.
    static qint64 idFromParams(const QVariantMap& params, const char* viewType) {
        const QVariant id = params.value(QStringLiteral("viewId"));
        bool ok = false;
        const qint64 value = id.toLongLong(&ok);
        if (!isNumber(id) || !ok) {
            qWarning().noquote() << "[platform-view]" << viewType << "needs an integer \"viewId\"; no view made";
            return -1;
        }
        return value;
    }

    void add(qint64 id, View* view) { views_.insert(id, view); }

    // The view named by the call's "viewId"; bad_arguments when there is none.
    View* find(const CallArgs& args) const {
        const qint64 id = args.integer(QStringLiteral("viewId"));
        View* view = views_.value(id).data();
        if (!view) args.fail(QStringLiteral("no view with id %1").arg(id));
        return view;
    }

private:
    QHash<qint64, QPointer<View>> views_;
};

}  // namespace host::plugins
