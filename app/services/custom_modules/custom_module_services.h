#pragma once
#include "app/core/app_export.h"
#include <QObject>

#include "app/services/custom_modules/custom_module_hub_services.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"
#include "app/services/custom_modules/custom_module_share_services.h"

// The custom-module services of one app, reached as an app-wide store
// (`AppScope::of(widget)->get<CustomModuleServices>()`), so the module home, builder, hub and
// import screens share one set of previews and insights.
class APP_EXPORT CustomModuleServices : public QObject {
    Q_OBJECT
public:
    explicit CustomModuleServices(QObject* parent = nullptr) : QObject(parent) {}

    CustomModuleQuickCreateService& quickCreate() { return quickCreate_; }
    CustomModuleRegenerateService& regenerate() { return regenerate_; }
    CustomModuleReattemptService& reattempt() { return reattempt_; }
    CustomModuleInsightService& insight() { return insight_; }
    CustomModuleShareService& share() { return share_; }
    CustomModuleTemplatesService& templates() { return templates_; }
    // Forgets every kept answer (sign-out).
    void clearAll() {
        quickCreate_.invalidatePreviews();
        regenerate_.clear();
        reattempt_.clear();
        insight_.clear();
        templates_.clear();
    }

private:
    CustomModuleQuickCreateService quickCreate_;
    CustomModuleRegenerateService regenerate_;
    CustomModuleReattemptService reattempt_;
    CustomModuleInsightService insight_;
    CustomModuleShareService share_;
    CustomModuleTemplatesService templates_;
};
