#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/mock_attempt/store/practice_mock_store.h"

class MockEdgeDrawer;
class QVBoxLayout;

// The practice mode of a mock (route "practicemastertestExams"): the shared attempt screen over
// the paper, every answer posted to the mock's user exam, a server practice session offered for
// resuming. Opened without questions it shows the classic page: the header controls, "No
// filtered data available" and the way out through the practice summary.
class PracticeMasterTestExamScreen : public QWidget {
    Q_OBJECT
public:
    explicit PracticeMasterTestExamScreen(MockLaunch launch, QWidget* parent = nullptr);
    ~PracticeMasterTestExamScreen() override;

    PracticeMockStore* store() const { return store_; }
    // The shared attempt screen (null on the classic page).
    QWidget* player() const { return player_; }
    // The classic page (null while the player shows).
    QWidget* classicPage() const { return classic_; }
    // The classic page's palette drawer, opened by a drag from the left edge.
    MockEdgeDrawer* edgeDrawer() const { return drawer_; }
    // Opens the mock's query chooser about the question at `index` (the player's question actions).
    void openQuery(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPlayer();
    AttemptBundle playerBundle();
    void buildClassic();
    // The classic page's palette icon shows only on a window that is not large.
    void placePaletteIcon();
    void leave();
    QCoro::Task<void> offerResume(PracticeSession session);
    QCoro::Task<void> saveAndExit();

    MockLaunch launch_;
    QPointer<PracticeMockStore> store_;
    QVBoxLayout* column_ = nullptr;
    QWidget* player_ = nullptr;
    QWidget* classic_ = nullptr;
    QWidget* paletteIcon_ = nullptr;
    MockEdgeDrawer* drawer_ = nullptr;
    bool started_ = false;
};
