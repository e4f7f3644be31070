#pragma once
#include <QWidget>
#include <optional>

class KitText;
class QVariantAnimation;

// The coach's one line over the play area: white-on-ink bold text in a pill (the ink at 86 %),
// centred near the top edge, never catching a click. A new line fades in over 200 ms; none hides
// the pill.
class ChallengeCoachToast : public QWidget {
    Q_OBJECT
public:
    explicit ChallengeCoachToast(QWidget* parent = nullptr);

    void setMessage(const std::optional<QString>& message);
    QString message() const;
    // Places the pill centred in `width` with its top at `top`.
    void place(int width, int top);
    // How far the current line has faded in (0…1).
    double opacity() const { return opacity_; }
    QColor pillColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KitText* text_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
    double opacity_ = 1;
};
