#pragma once
#include <QStringList>
#include <QWidget>
#include <optional>

#include "app/modules/custom_module_hub/store/custom_module_hub_args.h"
#include "app/services/custom_modules/module_hub_models.h"

// "Module configuration": every selection, filter and setting a module was built with.
class ModuleMetadataSheet : public QWidget {
    Q_OBJECT
public:
    ModuleMetadataSheet(const CustomModuleHubArgs& args, qint64 questionCount, const std::optional<CustomModuleInsightResponse>& insight,
                        QWidget* parent = nullptr);
    // Opens it over `context` without waiting for it to close.
    static void show(QWidget* context, const CustomModuleHubArgs& args, qint64 questionCount, const std::optional<CustomModuleInsightResponse>& insight);
};
