#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "app/modules/attempt_engine/store/mcq_session_state.h"

class AttemptEngineServices;
class KitText;
class QScrollArea;
class QVBoxLayout;
class ResumeButton;
class ResumeIconButton;

// "3m ago", "1h ago", "1d ago" for a save time; "just now" under a minute, in the future or
// without a time.
APP_EXPORT QString pausedAgoText(qint64 lastSaveTimestampMs, qint64 nowMs);

// One paused session in the sheet: its pills and a discard button, the title, the answered
// line and bar, chips for where the student stands, when it was paused and how long ago it was
// saved, and a "Resume" button.
class APP_EXPORT PausedSessionRow : public QWidget {
    Q_OBJECT
public:
    PausedSessionRow(const McqSessionState& session, qint64 nowMs, std::function<void()> onResume,
                     std::function<void()> onDiscard, QWidget* parent = nullptr);
    const McqSessionState& session() const { return session_; }
    ResumeButton* resumeButton() const { return resume_; }
    ResumeIconButton* discardButton() const { return discard_; }
    QStringList chipTexts() const { return chips_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    McqSessionState session_;
    ResumeButton* resume_;
    ResumeIconButton* discard_;
    QStringList chips_;
};

// The bottom sheet of every paused MCQ session with the number of the five slots in use. A row
// resumes (the sheet closes first) or is discarded after a confirmation, after which the sheet
// shows the shorter list.
class APP_EXPORT PausedSessionsSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlots = 5;

    explicit PausedSessionsSheet(AttemptEngineServices* services, QWidget* parent = nullptr);
    // Opens the sheet over `context`; completes when it closes.
    static QCoro::Task<void> show(QWidget* context);
    // The question before a paused session is discarded: true only when the student confirms.
    static QCoro::Task<bool> askDiscard(QWidget* context, McqSessionState session);

    void load();
    QCoro::Task<void> discard(McqSessionState session);
    void resume(const McqSessionState& session);

    QString subtitle() const;
    const QList<McqSessionState>& sessions() const { return sessions_; }
    QList<PausedSessionRow*> rows() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildRows();
    void fitListHeight();
    int maxListHeight() const;

    AttemptEngineServices* services_;
    QList<McqSessionState> sessions_;
    bool loaded_ = false;
    bool failed_ = false;
    KitText* subtitle_;
    QVBoxLayout* body_;
    QScrollArea* scroll_ = nullptr;
    QWidget* placeholder_ = nullptr;
    int windowHeight_ = 0;  // of the window the sheet opens over
};
