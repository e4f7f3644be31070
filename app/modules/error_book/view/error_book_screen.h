#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/error_book/store/error_book_store.h"

#include "app/modules/error_book/store/error_book_service.h"
#include "app/services/handoff/handoff_state.h"

class HandoffRegistry;
class QHBoxLayout;
class QVBoxLayout;
struct DuzeriScreenContext;

// The error book's main screen: the student's entries for one scope (everything, a series or a
// mock attempt) under their summary, with the status, type, sort and priority filters, a
// multi-selection with its bulk graduate and snooze, and the practice starts that open the
// Quiz-Me player. It loads on first show and again when a player it opened closes.
class CollapsibleSection;
class ErrorBookScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    ErrorBookScreen(ErrorBookService* service, ErrorBookStore::Args args, QWidget* parent = nullptr);

    ~ErrorBookScreen() override;

    ErrorBookStore* store() const { return store_; }
    // What another device is offered while the book is open.
    std::optional<HandoffState> buildHandoffState() const override;
    // What the AI tutor is told of the book on screen (published on every redraw).
    DuzeriScreenContext tutorContext() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void addScopeToggle();
    void addSummary();
    void addFilters();
    void addBrainInsight();
    void addDrills();
    void addInsights();
    void addConceptAndReading();
    void addList();
    void addBottomBar();
    QWidget* entryCard(const ErrorBookEntry& entry);
    void openQuiz(QList<ErrorBookEntry> entries, QString title, bool reviewOnly, QString pageName);
    QCoro::Task<void> runQuiz(QList<ErrorBookEntry> entries, QString title, bool reviewOnly, QString pageName);
    QCoro::Task<void> confirmGraduate();
    QCoro::Task<void> chooseSnooze();
    QCoro::Task<void> practise(QCoro::Task<ErrorBookOutcome> start);
    void show(const ErrorBookOutcome& outcome);
    QCoro::Task<void> bookmarkEntry(QString questionId);
    QCoro::Task<void> openDiscussion(QString questionId, QString mcqDisplayId);
    void toast(const QString& message);
    void goBack();
    void publishTutorContext();
    void openFiltersSheet();
    void openCustomDrill();
    // The drill sections hand their sets here; both open Quiz-Me on the entries they name.
    void startCustomDrill(QList<CustomSetEntry> set);
    void startDailyDrill(QList<DailyDrillEntry> entries);
    void openGroupBySheet();
    void addAskButton();
    void placeAskButton();

    QPointer<ErrorBookService> service_;
    QPointer<HandoffRegistry> handoff_;
    ErrorBookStore* store_;
    bool started_ = false;
    QVBoxLayout* header_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QVBoxLayout* bottom_ = nullptr;
    // The tutor's always-wide Ask button, over the list's bottom right corner (no dragging).
    QPointer<QWidget> askButton_;
    // The self-loading drill panels live across rebuilds, so each loads once and keeps its busy
    // marks while the rest of the page is drawn again.
    QPointer<CollapsibleSection> dailyPanel_, patternsPanel_, masteryPanel_;
};
