#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class AppTextScalePref;
class KitText;
class QSlider;
namespace sheet_parts { class CtaButton; }

// The text size sheet: a preview card, eight quick presets, a fine-tune slider in steps of 5 %
// and a reset to 100 %. Every change goes straight to the app-wide text scale, so the whole
// app follows while the sheet is still open; the drawer and the settings hub open it.
class APP_EXPORT TextScaleSettingsSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMin = 0.5;
    static constexpr double kMax = 2.0;
    static constexpr int kDivisions = 30;

    explicit TextScaleSettingsSheet(AppTextScalePref* pref, QWidget* parent = nullptr);

    // Opens the sheet over `context`; resolves when it closes.
    static QCoro::Task<void> show(QWidget* context);

    // The quick presets, in order.
    static const QList<double>& presets();
    // "115%" for 1.15.
    static QString percentLabel(double scale);
    // A preset chip is the chosen one within half a percent of the scale.
    static bool presetSelected(double preset, double scale);

    double pending() const { return pending_; }
    // The one way the sheet changes the scale: clamps, ignores an unchanged value, applies.
    void apply(double value);

private:
    void refresh();

    QPointer<AppTextScalePref> pref_;
    double pending_ = 1.0;
    KitText* pill_ = nullptr;
    KitText* middle_ = nullptr;
    QSlider* slider_ = nullptr;
    sheet_parts::CtaButton* reset_ = nullptr;
    QList<QPair<double, sheet_parts::CtaButton*>> chips_;
};
