#pragma once
#include <QStringList>
#include <QWidget>

#include "app/modules/custom_module_hub/store/custom_module_hub_args.h"

// The card at the top of the hub: the module's name, count and duration, its first topics and
// the settings that differ from the defaults.
class ModuleInfoCard : public QWidget {
    Q_OBJECT
public:
    ModuleInfoCard(const CustomModuleHubArgs& args, qint64 questionCount, const QStringList& topics, QWidget* parent = nullptr);
};
