#pragma once
#include <functional>

#include "app/modules/custom_module_home/store/custom_module_home_store.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"

class IconButton;

// One module of the home list: title, size and age, description, scope and filter tags, and a
// "More" menu of the card's actions. A tap elsewhere opens the module. While one of its actions
// runs the menu is off.
class ModuleCard : public ModuleTapCard {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> open;
        std::function<void(const QString& action)> run;  // "rename", "duplicate", … "delete"
    };
    ModuleCard(const CustomModuleHomeStore::Entry& entry, Actions actions, QWidget* parent = nullptr);
    void setBusy(bool busy);
    bool busy() const { return busy_; }
    // The menu's entries: text and value, in order.
    static QList<std::pair<QString, QString>> menuEntries();
    IconButton* moreButton() const { return more_; }

private:
    void showMenu();
    Actions actions_;
    IconButton* more_ = nullptr;
    bool busy_ = false;
};
