#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/coach/store/study_stopwatch.h"
#include "app/services/coach/brain_lite_models.h"

class BrainService;
class KitText;

// The Lite mode's full-screen stopwatch for one task: counts up from opening, pauses and
// resumes, and "Done" logs the whole minutes studied as one timed entry, closing with
// {"duration_minutes", "topic_id", "activity_type"}. A failed save keeps it running.
class BrainLiteStudyTimerScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSaveFailed = QStringLiteral("Could not save \u2014 try again");
    BrainLiteStudyTimerScreen(BrainLiteTask task, BrainService* service = nullptr, QWidget* parent = nullptr);

    const StudyStopwatch& stopwatch() const { return watch_; }
    bool saving() const { return saving_; }
    void togglePause();
    void saveAndExit();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> save();
    void tick();
    void redraw();

    BrainLiteTask task_;
    QPointer<BrainService> service_;
    StudyStopwatch watch_;
    bool saving_ = false;
    bool started_ = false;
    KitText* clock_ = nullptr;
    KitText* target_ = nullptr;
    QWidget* ring_ = nullptr;
    QWidget* pause_ = nullptr;
    QWidget* done_ = nullptr;
    QWidget* close_ = nullptr;
};
