#pragma once
#include <QMargins>
#include <QWidget>

class QPropertyAnimation;
class QVariantAnimation;

// The builder's floating pill: the module's size and minutes and the matching pool, pulsing
// once whenever the question count or the pool changes. Numbers only: it takes no input.
class LiveCountFab : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double scale READ scale WRITE setScale)
public:
    static constexpr int kPulseMs = 320;
    // A new question count fades in while sliding up from 40 % of its height below.
    static constexpr int kNumberMs = 200;
    explicit LiveCountFab(QWidget* parent = nullptr);

    void setInputs(int questions, qint64 pool, int minutes, bool hasSelection, bool counting);
    // The idle look ("Pick subjects") unless a chapter is chosen and the pool is known.
    bool active() const { return hasSelection_ && pool_ > 0; }
    QString firstLine() const;
    QString secondLine() const;
    int pulses() const { return pulses_; }
    double scale() const { return scale_; }
    void setScale(double s);
    // How far the question count's slide-in has gone (1 at rest).
    double numberProgress() const { return numberProgress_; }
    // The spinner after "pool: ..." turns (a count is on its way for a chosen pool).
    bool spinning() const { return active() && counting_; }
    QSize sizeHint() const override;
    // The margin between the widget's edge and the pill, which the pulse grows into.
    static QMargins pulseRoom() { return {8, 6, 8, 6}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int questions_ = 0;
    qint64 pool_ = 0;
    int minutes_ = 0;
    bool hasSelection_ = false;
    bool counting_ = false;
    bool seen_ = false;
    int lastQuestions_ = 0;
    qint64 lastPool_ = 0;
    int pulses_ = 0;
    double scale_ = 1.0;
    QPropertyAnimation* pulse_ = nullptr;
    QVariantAnimation* number_ = nullptr;
    double numberProgress_ = 1.0;
    QVariantAnimation* spin_ = nullptr;
    double spinAngle_ = 0.0;
};
