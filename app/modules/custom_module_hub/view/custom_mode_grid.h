#pragma once
#include <QWidget>
#include <functional>
#include <optional>

class McqSessionState;

// The two ways to sit the module besides practice: the timed Test (or Resume Test while a
// paused test of the module exists) and Read, which opens the solutions of the latest test.
class CustomModeGrid : public QWidget {
    Q_OBJECT
public:
    struct Props {
        bool isAttempt = false;
        const McqSessionState* pausedTest = nullptr;
        std::function<void()> onOpenTest;
        std::function<void()> onResumeTest;
        std::function<void()> onRead;
    };
    explicit CustomModeGrid(const Props& props, QWidget* parent = nullptr);
};
