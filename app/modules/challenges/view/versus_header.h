#pragma once
#include <QWidget>
#include <optional>

class KitText;
class RoundedBox;

// One racer of the versus race: emoji, name in a fixed slot so both bars start together, a
// fully rounded bar filled to the racer's share of the questions, and the count.
class VersusBar : public QWidget {
    Q_OBJECT
public:
    enum class Racer { you, ghost };
    VersusBar(Racer racer, QWidget* parent = nullptr);
    void set(const QString& label, double fraction, qint64 count);
    QString label() const;
    double fraction() const { return fraction_; }

private:
    class Track;
    Racer racer_;
    KitText* label_ = nullptr;
    KitText* count_ = nullptr;
    Track* track_ = nullptr;
    double fraction_ = 0;
};

// The header of the versus challenge: "Q 3 / 20", the standing against the ghost ("Tied",
// "Ahead by 2", "Behind by 3") and the question's seconds, over the two race bars.
class VersusHeader : public QWidget {
    Q_OBJECT
public:
    // The standing pill's tone by the difference of correct counts.
    enum class Tone { tied, ahead, behind };
    static Tone toneOf(qint64 difference);
    // A racer's share of the question count, held to 0…1 (0 without questions).
    static double share(qint64 correct, qint64 questionCount);
    // The seconds pill turns red from 5 s left down.
    static bool secondsLow(qint64 secondsLeft) { return secondsLeft <= 5; }

    explicit VersusHeader(QWidget* parent = nullptr);
    // `ghostName` none while no ghost has arrived (the bar then reads "Best you").
    void update(qint64 yourCorrect, qint64 questionNumber, qint64 questionCount, qint64 ghostCorrect, const std::optional<QString>& ghostName,
                qint64 secondsLeft);
    Tone tone() const { return tone_; }
    bool lowTime() const { return low_; }

private:
    KitText* question_ = nullptr;
    KitText* standing_ = nullptr;
    KitText* seconds_ = nullptr;
    VersusBar* you_ = nullptr;
    VersusBar* ghost_ = nullptr;
    Tone tone_ = Tone::tied;
    bool low_ = false;
};
