#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

class AppTextScalePref;

// The sheets the app drawer opens over itself.
namespace drawer_sheets {

// "Need help?": the support number and three tiles (WhatsApp, Call, Email); a tile closes the
// sheet and then opens its link outside the app.
APP_EXPORT QWidget* helpSupport(QWidget* parent = nullptr);

// The text size sheet (TextScaleSettingsSheet): presets, a fine-tune slider and a reset; a
// change applies at once (the whole app follows the preference) and the sheet stays open.
APP_EXPORT QWidget* textScale(AppTextScalePref* pref, QWidget* parent = nullptr);

// The support mailbox of the help sheet.
APP_EXPORT QString supportEmail();
// "tel:" and the number's digits (and a leading +); empty when no digit is left.
APP_EXPORT QString telLink(const QString& phone);

}  // namespace drawer_sheets
