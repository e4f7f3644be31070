#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/coach/view/brain_home_cards.h"

class BrainService;
class BrainHomeStore;
struct BrainRoute;
struct DailyTask;
class QStackedWidget;
class QVBoxLayout;
class AppRefresh;
class KitText;
namespace sheet_parts { class CtaButton; class NoteField; }

// The coach home ("Corvane"): readiness, nudges, plan settings, the daily briefing, what to do
// now, today's plan, this week, the exam countdown and the ask box, loaded in parallel on first
// show. Task completions found elsewhere tick their rows and reload the sections. A student the
// server runs in the standalone mode is handed over to the Lite today screen.
class BrainHomeScreen : public QWidget {
    Q_OBJECT
public:
    // `service` null: the app's coach service from the scope.
    explicit BrainHomeScreen(BrainService* service = nullptr, QWidget* parent = nullptr);
    ~BrainHomeScreen() override;

    BrainHomeStore* store() const { return store_; }
    // Sends a question as the ask box does (tests, suggestion chips).
    void send(const QString& question = QString());
    // The feature tour over the readiness card, today's plan and the ask box.
    void runTourNow();

    // Opens the Lite today screen (set by the module: the Lite screens live beside it).
    static void setLiteOpener(std::function<QWidget*()> make);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;


private:
    void start();
    void rebuild();
    void rebuildSections();
    void rebuildAsk();
    void addSection(const QString& heading, QWidget* content);
    QWidget* planSettingsStrip();
    QWidget* answerCard();
    QWidget* historyStrip();
    QWidget* suggestions();
    void openLink(const QString& link);
    void openPlanner();
    void showMoreMenu();
    void openStatusSheet(const DailyTask& task);
    QCoro::Task<void> handleBrainRoute(BrainRoute route);
    QCoro::Task<void> offerTour();
    void handOverToLite();
    void placeLiteButton();

    QPointer<BrainService> service_;
    BrainHomeStore* store_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    AppRefresh* refresh_ = nullptr;
    QWidget* spinnerPage_ = nullptr;
    QVBoxLayout* sections_ = nullptr;
    QVBoxLayout* askAfter_ = nullptr;
    QWidget* askBox_ = nullptr;
    sheet_parts::NoteField* askField_ = nullptr;
    sheet_parts::CtaButton* sendButton_ = nullptr;
    QWidget* refreshButton_ = nullptr;
    QWidget* liteButton_ = nullptr;
    brain_home_cards::RowLooks rowLooks_;
    bool started_ = false;
    bool handedOver_ = false;
};
