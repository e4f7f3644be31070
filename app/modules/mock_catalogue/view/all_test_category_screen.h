#pragma once
#include <QWidget>

class QVBoxLayout;
class SegmentedPill;
class TestCategoryStore;
struct TestCategoryModel;

// The mock categories of the two exam tracks, "NEET SS" and "INI-SS-ET", one track per tab, as
// a grid of tiles; a tile opens its series list. The list lives in the app-wide category store
// (the mock home loads into the same list); the page owns only its tab. Back goes to the
// dashboard without stacking a second one.
class AllTestCategoryScreen : public QWidget {
    Q_OBJECT
public:
    // `store` null: the app's, from the page's scope.
    explicit AllTestCategoryScreen(TestCategoryStore* store = nullptr, QWidget* parent = nullptr);

    int tab() const { return tab_; }
    // Selects a tab and loads its track.
    void setTab(int tab);
    // The header's back and the system back.
    void goBack();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void rebuild();
    void openCategory(const TestCategoryModel& category);
    void openRoute(const QString& route);
    TestCategoryStore* store();

    TestCategoryStore* store_;
    bool started_ = false;
    int tab_ = 0;
    SegmentedPill* tabs_ = nullptr;
    QWidget* page_ = nullptr;
    QVBoxLayout* pageColumn_ = nullptr;
};
