#pragma once
#include <QWidget>

class KitText;
class PillButton;

// The hub's floating message under its bar: a caption that goes after its time, or (for a
// message without a time) stays with an OK until the student has read it. A newer message
// takes the place of an older one and of its timer.
class HubMessageLine : public QWidget {
    Q_OBJECT
public:
    explicit HubMessageLine(QWidget* parent = nullptr);

    // Shows `text` for `ms` milliseconds; 0 or less keeps it until OK.
    void showMessage(const QString& text, int ms);
    // Takes the text away at once (its OK, if any, stays until pressed).
    void hideText();

private:
    KitText* text_ = nullptr;
    PillButton* ok_ = nullptr;
    quint64 generation_ = 0;
};
