#pragma once
#include "app/core/app_export.h"

#include "app/widgets/rounded_box.h"

class KitText;

// A tinted note inside an insight card: an emoji (size 16) and a caption at weight 600 in a box
// of radius 8 filled with a soft tone and outlined in its strong colour at 35 %.
class APP_EXPORT InsightCallout : public RoundedBox {
    Q_OBJECT
public:
    enum class Tone { success, warning };
    InsightCallout(const QString& emoji, const QString& text, Tone tone, QWidget* parent = nullptr);
    QString text() const;

private:
    KitText* text_;
};
