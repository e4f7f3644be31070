#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/store/library_rules.h"

class HomeStore;
class IconButton;
class QScrollArea;
class QVBoxLayout;
class PillTabStrip;

// The full-page library "Continue learning": the server's watch history and the sessions paused
// on this device, in four tabs (Videos, Notes, MCQ Bank, Mocks). A card reopens where the
// student stopped; the library can take an entry out, mark it complete or discard a paused
// session. Loads on first show, on every refresh and after each action.
class ContinueWatchingScreen : public QWidget {
    Q_OBJECT
public:
    explicit ContinueWatchingScreen(std::optional<QString> tab = std::nullopt, QWidget* parent = nullptr);

    int currentTab() const;
    void selectTab(int index);
    LibraryRules::McqFilter mcqFilter() const { return mcqFilter_; }
    void setMcqFilter(LibraryRules::McqFilter filter);
    const QList<McqSessionState>& pausedSessions() const { return pausedSessions_; }
    // Reloads both sources; completes when both have.
    QCoro::Task<void> reload();
    // What pull-to-refresh does: reloads both sources, one refresh at a time.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    HomeStore* store() const;
    AttemptEngineServices* attempts() const;
    void loadPausedSessions();
    QList<McqSessionState> unkeptMocks() const;
    QSet<QString> openPapers() const;
    void rebuild();
    void markTour();
    QWidget* buildVideos();
    QWidget* buildNotes();
    QWidget* buildMcq();
    QWidget* buildMocks();
    QWidget* emptyState(const QString& icon, const QString& title, const QString& message);
    QWidget* gridOf(const QList<QWidget*>& cards);
    QWidget* listOf(const QList<QWidget*>& cards);
    QWidget* pausedCard(const McqSessionState& session);
    void removeEntry(const std::optional<QString>& historyId, const QString& type, bool complete);
    QCoro::Task<void> runRemove(QString historyId, QString type, bool complete);
    void dismissPaused(const McqSessionState& session);
    void open(const QString& route, const QVariantMap& args, bool reloadOnReturn = false);

    PillTabStrip* tabs_ = nullptr;
    IconButton* refresh_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* page_ = nullptr;
    LibraryRules::McqFilter mcqFilter_ = LibraryRules::McqFilter::all;
    QList<McqSessionState> pausedSessions_;
    bool loaded_ = false;
    int gridColumns_ = 0;  // of the video or notes grid shown, 0 while none is
};
