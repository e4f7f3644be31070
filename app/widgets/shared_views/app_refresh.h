#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <functional>

class QAbstractScrollArea;
class KitSpinner;

// Pull-to-refresh around a scrolling list, in its desktop form: scrolling up past the top (wheel
// or touchpad), F5 or Ctrl+R starts the refresh action with a light haptic; an accent spinner on
// a surface disc shows 32 px down until the action completes. Only the child's own scroll area
// counts, not nested ones.
class APP_EXPORT AppRefresh : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<QCoro::Task<void>()>;
    AppRefresh(Action onRefresh, QAbstractScrollArea* child, QWidget* parent = nullptr);

    bool refreshing() const { return refreshing_; }
    // Starts the action (ignored while one runs).
    void refresh();
    // The spinner's arc width, for a list whose page asks for a heavier or lighter stroke.
    void setIndicatorStroke(double stroke);
    // The spinner on its disc (shown only while the action runs).
    KitSpinner* indicator() const { return spinner_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> run();
    void placeIndicator();

    Action action_;
    QAbstractScrollArea* child_;
    QWidget* indicator_;
    KitSpinner* spinner_;
    bool refreshing_ = false;
    int pull_ = 0;
};
