#pragma once
#include "app/core/app_export.h"
#include <QAbstractButton>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/modules/attempt_engine/store/mcq_session_state.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"

class AttemptEngineServices;
class QBoxLayout;
class QScrollArea;

// A small round icon button (the card's close icon); click, Enter or Space runs it.
class APP_EXPORT ResumeIconButton : public ResumeTapButton {
    Q_OBJECT
public:
    ResumeIconButton(QString icon, QString accessibleName, QColor (*color)(const QObject*), QWidget* parent = nullptr);
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QColor (*color_)(const QObject*);
};

// One paused session on the banner: its type, the section-wise pill, a close icon that starts
// the discard, the title, how much is answered with the question it goes on at, a bar, and a
// "Resume" button. A click
// anywhere on the card resumes as well (the keyboard reaches the button instead).
class APP_EXPORT PausedSessionCard : public QAbstractButton {
    Q_OBJECT
public:
    PausedSessionCard(const McqSessionState& session, std::function<void()> onResume, std::function<void()> onDiscard,
                      QWidget* parent = nullptr);
    const McqSessionState& session() const { return session_; }
    ResumeButton* resumeButton() const { return resume_; }
    ResumeIconButton* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    McqSessionState session_;
    std::function<QColor(const QObject*)> color_;
    ResumeButton* resume_;
    ResumeIconButton* close_;
};

// The paused MCQ sessions at the top of the MCQ bank tab: one card per resumable session (a
// horizontal strip of 320-wide cards when there are several), each resumed through the shared
// resume steps or discarded after a confirmation. Nothing and no space while nothing is
// paused. It loads when first shown, when the app comes back to the foreground, and after a
// discard.
class APP_EXPORT PausedExamBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 168;
    static constexpr int kCardWidth = 320;

    explicit PausedExamBanner(QWidget* parent = nullptr);

    // Reads the resumable sessions and shows them, newest save first.
    QCoro::Task<void> load();
    QCoro::Task<void> resumeSession(McqSessionState session);
    QCoro::Task<void> discardSession(McqSessionState session);
    QCoro::Task<void> promptDiscardStaleSession(McqSessionState session);
    // Deletes the session (a failure is ignored) and reads the list again.
    void deleteAndReload(const McqSessionState& session);

    const QList<McqSessionState>& sessions() const { return sessions_; }
    bool loaded() const { return loaded_; }
    QList<PausedSessionCard*> cards() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AttemptEngineServices* services() const;
    void rebuild();
    void push(const QString& route, const QVariantMap& arguments, const QString& failureMessage);
    void toast(const QString& message);

    QList<McqSessionState> sessions_;
    bool loaded_ = false;
    bool listening_ = false;
    QBoxLayout* column_;
    QWidget* content_ = nullptr;
};
