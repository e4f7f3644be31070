#pragma once
#include "app/core/app_export.h"
#include <QAbstractButton>

// An on/off switch: a rounded track in the accent colour while on, a white thumb that sits at
// the right when on. Space or a click flips it (`toggled` tells); the kit's ring shows round it
// when the keys reach it; its accessible name is the caller's.
class APP_EXPORT KitSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {48, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
