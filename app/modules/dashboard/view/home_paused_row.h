#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "app/modules/attempt_engine/attempt_engine.h"

class AttemptEngineServices;
class AttemptResumeBannerCard;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// The home's "Paused attempts" row: the MCQ attempts saved on this device that can still be
// resumed, newest save first, as resume cards in a horizontal strip, with "See all" (two or
// more attempts) opening the library's MCQ tab. A card's tap resumes the attempt through the
// attempt engine's resume path, its close button discards it once the student confirms. Nothing and no
// space while nothing is paused. It loads whenever it is shown and when the app comes back to
// the foreground.
class APP_EXPORT HomePausedRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 168;

    explicit HomePausedRow(QWidget* parent = nullptr);

    // Reads the resumable sessions; a failure keeps the list shown.
    void load();
    const QList<McqSessionState>& sessions() const { return sessions_; }
    QList<AttemptResumeBannerCard*> cards() const;

signals:
    // The list was read again (it may hold other sessions now).
    void sessionsLoaded();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AttemptEngineServices* services() const;
    void rebuild();
    void sizeCards();
    QCoro::Task<void> discard(McqSessionState session);
    QCoro::Task<void> resume(McqSessionState session);

    QList<McqSessionState> sessions_;
    bool listening_ = false;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QScrollArea* strip_ = nullptr;
};
