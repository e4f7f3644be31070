#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QString>
#include <QWidget>

// Short floating messages with a haptic tick, in four tones. A new message replaces the one
// shown in the same window; each closes by itself after three seconds, or after the time a
// screen that keeps its messages up longer asks for.
class APP_EXPORT AppFeedback {
public:
    static constexpr qint64 kDurationMs = 3000;

    static void success(QWidget* context, const QString& message) { success(context, message, kDurationMs); }  // light haptic, success fill
    static void success(QWidget* context, const QString& message, qint64 durationMs);
    static void info(QWidget* context, const QString& message) { info(context, message, kDurationMs); }  // light haptic, ink fill
    static void info(QWidget* context, const QString& message, qint64 durationMs);
    static void warning(QWidget* context, const QString& message) { warning(context, message, kDurationMs); }  // medium haptic, warning fill
    static void warning(QWidget* context, const QString& message, qint64 durationMs);
    static void error(QWidget* context, const QString& message) { error(context, message, kDurationMs); }  // heavy haptic, danger fill
    static void error(QWidget* context, const QString& message, qint64 durationMs);

    // The bar shown in the window of `context` now, if any.
    static QWidget* currentBar(const QWidget* context);

private:
    using ColorFor = QColor (*)(const QObject*);
    static void show(QWidget* context, const QString& message, ColorFor color, const QString& icon, qint64 durationMs);
};

// The floating bar: tone fill, radius 12, icon and message in white or, on a pale tone, in the
// ink that reads on it (see `inkOnFill`), 16 from the window's
// left, right and bottom edges. Clicks outside it reach the page.
class APP_EXPORT FeedbackBar : public QWidget {
    Q_OBJECT
public:
    FeedbackBar(QString message, QColor (*color)(const QObject*), QString icon, QWidget* window);
    QString message() const { return message_; }
    QString icon() const { return icon_; }
    QColor fill() const { return color_(this); }
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString message_;
    QColor (*color_)(const QObject*);
    QString icon_;
};
