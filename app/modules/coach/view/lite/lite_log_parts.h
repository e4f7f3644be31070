#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "app/services/coach/brain_service.h"

class KitText;
class KitTextField;
class QSlider;
class QVBoxLayout;
class QWidget;

// What the Lite log sheets (the quick study log and the score log) are both made of: the sheet's
// top, the minutes slider, the source field, the caption over a group, and the save that closes
// the sheet with its result.
namespace lite_log_parts {

// A caption over a group of controls: bold, in the second ink.
KitText* caption(const QString& value, QWidget* parent);

// The sheet's column under its grab handle and `title` (found by `titleName`).
QVBoxLayout* sheetColumn(QWidget* sheet, const QString& title, const QString& titleName);

// The minutes line: its caption over a slider that steps five minutes at a time between `min`
// and `max`, and the slider's value label beside it. Their object names are `names` followed by
// "Minutes", "Slider" and "SliderLabel".
struct MinutesSlider {
    KitText* caption = nullptr;
    QSlider* slider = nullptr;
    KitText* label = nullptr;
    // Shows `minutes` as "<lead> · N min" over the slider and "N min" beside it.
    void show(const QString& lead, int minutes) const;
};
MinutesSlider addMinutesSlider(QVBoxLayout* column, QWidget* sheet, const QString& names, const QString& accessibleName, int min,
                               int max, int minutes, std::function<void(int)> onMinutes);

// The optional source field under its caption, with `hint` while empty; `onText` hears each edit.
KitTextField* addSourceField(QVBoxLayout* column, QWidget* sheet, const QString& name, const QString& hint,
                             std::function<void(const QString&)> onText);

// Opens `sheet` over `context`: true when stored, false when refused, nothing when dismissed.
QCoro::Task<std::optional<bool>> show(QWidget* context, QWidget* sheet);

// Stores `entry` and closes `sheet` with whether it was stored.
QCoro::Task<void> storeAndClose(QWidget* sheet, QPointer<BrainService> service, StudyLogEntry entry);

}  // namespace lite_log_parts
