#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/modules/custom_module_hub/store/custom_module_hub_args.h"

// The card at the top of the hub: the module's name, count and duration, its first topics and
// the settings that differ from the defaults.
class ModuleInfoCard : public QWidget {
    Q_OBJECT
public:
    // `onOpen` opens the configuration sheet (a tap or Enter anywhere on the card).
    ModuleInfoCard(const CustomModuleHubArgs& args, qint64 questionCount, const QStringList& topics, std::function<void()> onOpen,
                   QWidget* parent = nullptr);
};
