#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>

// The application style sheet for Qt's standard widgets (buttons, fields, scroll bars, check
// boxes, tabs, menus, tool tips), generated from the tokens in force at `context`. Variants
// are chosen with the dynamic property "variant" ("secondary", "text", "danger") on a button
// and "error" (true) on a field. Fonts are not set here (a style-sheet font would override
// the token fonts of every label): the themed root sets the body font with `setFont`.
class APP_EXPORT AppStyleSheet {
public:
    static QString build(const QObject* context);
};
