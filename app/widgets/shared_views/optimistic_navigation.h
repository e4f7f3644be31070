#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QVariant>
#include <functional>

class QWidget;

// Opens the bookmark hub at once while its data warm up in the background: the warm-up is
// started and not waited for, and any error it ends with is dropped.
class APP_EXPORT OptimisticNavigation {
public:
    using WarmUp = std::function<QCoro::Task<void>()>;
    static std::function<void()> onTap(QWidget* context, WarmUp warmUp);
    static QCoro::Task<QVariant> go(WarmUp warmUp, QWidget* context);
};
