#pragma once
#include <QWidget>
#include <QString>
#include <functional>

// The seven AI study tools of a lecture, in this order.
enum class VideoAiAction { summary, search, quiz, explain, concepts, notes, lectureVsNotes };

// The text form of a tool, as the player's log lines name it: "VideoAiAction.summary".
QString videoAiActionText(VideoAiAction action);

// A bar of seven equal buttons, one per AI tool, on the surface colour under a border line; a
// tap ticks and hands the tool to the player.
class VideoAiToolbar : public QWidget {
    Q_OBJECT
public:
    using Handler = std::function<void(VideoAiAction)>;
    explicit VideoAiToolbar(Handler handler, QWidget* parent = nullptr);
    // The object name of a tool's button ("summaryButton", "quizButton", …).
    static QString buttonName(VideoAiAction action);

protected:
    void paintEvent(QPaintEvent* event) override;
};
