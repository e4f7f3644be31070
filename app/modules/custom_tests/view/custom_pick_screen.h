#pragma once
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "app/modules/custom_tests/store/custom_wizard_picks.h"

class QVBoxLayout;
class KitText;
class McqWizardFooter;
class CustomTestCategoryStore;
class TestCategoryStore;
namespace custom_view_parts {
class SelectAllPill;
}

// Steps 1 to 4 of the custom-test builder (subjects, chapters, topics, tests): one design. The
// step loads its catalogue list into a store on first show, shows it as cards to pick, and hands
// every pick so far to the next step. Tests also keep the pooled questions and duration.
class CustomPickScreen : public QWidget {
    Q_OBJECT
public:
    CustomPickScreen(custom_wizard_picks::Level level, QVariantMap args, QWidget* parent = nullptr);

    custom_wizard_picks::Level level() const { return level_; }
    const custom_wizard_picks::Selection& selection() const { return selection_; }
    // The items listed now (from the store).
    QList<custom_wizard_picks::PickItem> items() const;
    // The ids the step's load asks for ("," between them).
    QString requestedIds() const;
    // The arguments "Continue" opens the next step with.
    QVariantMap nextArguments() const;
    QString nextRoute() const;
    McqWizardFooter* footer() const { return footer_; }

    void tapItem(int index);
    void tapSelectAll();
    void pressContinue();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void start();
    void refresh();
    bool loading() const;
    bool connected() const;

    custom_wizard_picks::Level level_;
    QVariantMap args_;
    custom_wizard_picks::Selection selection_;
    QPointer<CustomTestCategoryStore> store_;
    QPointer<TestCategoryStore> subjects_;
    bool started_ = false;
    QVBoxLayout* column_ = nullptr;
    KitText* count_ = nullptr;
    custom_view_parts::SelectAllPill* pill_ = nullptr;
    QPointer<QWidget> body_;
    McqWizardFooter* footer_ = nullptr;
};
