#pragma once
#include <QBrush>
#include <QCoroTask>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>

#include "app/modules/home_cards/store/exam_countdown_plan.h"

class QTimer;
class OnScreenTimer;
class QPainter;
class QVariantAnimation;

// The countdown to the students' exam from the "exam_countdown" remote value, redrawn every
// second and taking no space unless it is switched on, its target is still ahead and the student
// has not hidden it (for today, or for good until the target changes). Its hide choices are
// read once, when the card is made.
class ExamCountdownCard : public QWidget {
    Q_OBJECT
public:
    // The configuration now (the remote value by default; tests pass their own).
    using ConfigSource = std::function<QVariantMap()>;

    explicit ExamCountdownCard(ConfigSource config = {}, QWidget* parent = nullptr);

    bool shown() const { return shown_; }
    // The time to the digits' next tick: a second on the last day, when the seconds show, else
    // the time to the next minute turning.
    int tickIntervalMs() const;
    // How often a card with nothing to show looks at its configuration again; a change of the
    // remote configuration is picked up at once.
    static constexpr int kWaitingTickMs = 60'000;
    bool hiddenToday() const { return hiddenToday_; }
    bool hiddenForGood() const { return hiddenForGood_; }
    int motivationIndex() const { return motivation_; }
    // True while the line that left is still fading out under the new one (tests).
    bool motivationFading() const;
    // The cells shown now, as "DAYS 03" (tests).
    QStringList cellTexts() const;
    QString heading() const;
    // The band of the cells' digits and the band of their labels under it, in the card.
    QRectF digitsRow() const { return rows().number; }
    QRectF labelsRow() const { return rows().label; }
    // Applies a choice of the hide sheet: "today" or "forever".
    void applyHide(const QString& choice);
    // One tick of each timer (the timers call them; tests too).
    void tick();
    void rotateMotivation();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Where the rows sit, from the card's top (only the tops and heights are used), and the
    // card's height that holds them.
    struct Rows {
        QRectF head, number, label, date, motivation;
        int height = 0;
    };
    Rows rows() const;
    void fitHeight();
    QRectF panelBox() const;
    QRectF motivationBox() const;
    QBrush panelBrush() const;
    void paintMotivation(QPainter& p) const;
    void hydrate();
    // Follows the student's exam once the card sits in the app's scope: another exam is another
    // target, with its own stored hide choices.
    void watchStudentExam();
    QCoro::Task<void> askHide();
    ExamCountdownConfig config() const;

    ConfigSource source_;
    QPointer<QObject> studentExam_;
    bool hydrated_ = false, hiddenToday_ = false, hiddenForGood_ = false, shown_ = false;
    int motivation_ = 0, previousMotivation_ = -1;
    QVariantAnimation* fade_ = nullptr;  // 0 → 1: the previous line fades out as the new one fades in
    OnScreenTimer* second_ = nullptr;
    OnScreenTimer* rotate_ = nullptr;
    QWidget* close_ = nullptr;
    QWidget* motivationLine_ = nullptr;  // repainted alone by a cross-fade
    QList<CountdownCell> cells_;
    QStringList motivations_;  // as the configuration gave them at the last tick or turn
};
