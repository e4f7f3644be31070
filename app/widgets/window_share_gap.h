#pragma once
#include <QPointer>
#include <QWidget>

#include "app/core/app_export.h"

// An empty band whose height is a share of the window's height, kept as the window is resized:
// for a state that sits a little below the top of a list whatever the window's size.
class APP_EXPORT WindowShareGap : public QWidget {
    Q_OBJECT
public:
    WindowShareGap(double share, QWidget* parent);
    double share() const { return share_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void follow();
    void fit();

    double share_;
    QPointer<QWidget> window_;
};
