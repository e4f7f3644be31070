#pragma once
#include <QWidget>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"

// Continue where you left off: the newest resumable activity the device recorded (a paused mock,
// a custom test, a video, notes or a live class) with its progress, reopened by one tap. It
// takes no space when there is nothing to resume, and loads again when the theme changes.
class SmartResumeBanner : public QWidget {
    Q_OBJECT
public:
    explicit SmartResumeBanner(QWidget* parent = nullptr);

    std::optional<ResumeEntry> entry() const { return entry_; }
    // Opens the entry's screen.
    void resume();
    // Forgets the entry's kind and collapses.
    void dismiss();

    // The route and arguments that reopen an entry.
    struct Target {
        QString route;
        QVariant arguments;
    };
    static Target targetOf(const ResumeEntry& entry);
    // The kind's pill label and its tint as drawn for `context`.
    static QString pillLabel(ResumeKind kind);
    static QColor tintOf(ResumeKind kind, const QObject* context);
    // The share of the progress bar that is filled: the progress held to 0…1.
    static double barFill(double progress);

signals:
    void routeOpened(const QString& route, const QVariant& arguments);

private:
    void load();
    void rebuild();

    std::optional<ResumeEntry> entry_;
    bool loaded_ = false;
    QWidget* panel_ = nullptr;
};
