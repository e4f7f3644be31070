#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>

// The application style sheet for Qt's standard widgets (buttons, fields, scroll bars, check
// boxes, tabs, menus, tool tips), generated from the tokens in force at `context`. Variants
// are chosen with the dynamic property "variant" ("secondary", "text", "danger") on a button
// and "error" (true) on a field. Fonts are not set here (a style-sheet font would override
// the token fonts of every label): the themed root sets the body font with `setFont`; only the
// pop-up windows (menus, a combo box's list), which inherit no font, are given the body font.
// Scroll bars take no room and are not drawn: content scrolls with the wheel and the keys. A
// scroll area with the property "kitScrollBars" set to "visible" keeps its bars (`KitScrollBars`).
// What a scroll area scrolls shows what lies behind it (the page, the sheet): Qt fills it with the
// window colour, a grey slab inside a white sheet.
class APP_EXPORT AppStyleSheet {
public:
    static QString build(const QObject* context);
    // Only the tool tips' rule: for a part of a page without the sheet whose controls have tips.
    static QString buildToolTips(const QObject* context);
};
