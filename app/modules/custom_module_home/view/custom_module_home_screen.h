#pragma once
#include <QWidget>

#include "app/modules/custom_module_home/store/custom_module_home_store.h"

class KitSpinner;
class KitText;
class QVBoxLayout;
class QuickCreateStrip;
class FacultyPicksSection;
class ModuleCard;

// The student's custom modules: the quick-create strip, faculty picks, the builder and
// templates cards, then one card per module with its actions.
class CustomModuleHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit CustomModuleHomeScreen(QWidget* parent = nullptr);
    CustomModuleHomeStore* store() const { return store_; }
    QList<ModuleCard*> cards() const;

    // The card actions (the menu's values), for the card menu and tests.
    void runAction(const CustomModuleHomeStore::Entry& entry, const QString& action);
    void openBuilder();
    void openTemplates();
    void quickCreate(QuickCreateType type);
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void redraw();
    void redrawList();
    void openModule(const CustomModuleHomeStore::Entry& entry);
    void openCurated(const Json& pick);
    void rename(const CustomModuleHomeStore::Entry& entry);
    void confirmDelete(const QString& id);
    QString moduleName(const CustomModuleHomeStore::Entry& entry) const;

    CustomModuleHomeStore* store_ = nullptr;
    bool started_ = false;
    KitSpinner* spinner_ = nullptr;
    QWidget* offline_ = nullptr;
    QWidget* content_ = nullptr;
    QuickCreateStrip* strip_ = nullptr;
    FacultyPicksSection* picks_ = nullptr;
    KitText* header_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QString listShownFor_;
};
