#pragma once
#include <QWidget>
#include <functional>
#include <optional>

// The small floating bar over an explanation while its highlighting mode is on: four highlight
// colours, the eraser and Close. It keeps no state: the host passes the active colour and the
// eraser flag and answers the three actions.
class HighlighterToolbar : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::optional<QString> activeColor;  // "yellow", "blue", "pink" or "green"
        bool eraser = false;
        std::function<void(QString)> onColor;
        std::function<void()> onEraser;
        std::function<void()> onClose;
    };
    explicit HighlighterToolbar(Inputs inputs, QWidget* parent = nullptr);

    // The swatch drawn as chosen: the active colour while the eraser is off.
    static std::optional<QString> markedSwatch(const std::optional<QString>& activeColor, bool eraser);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Inputs in_;
};
