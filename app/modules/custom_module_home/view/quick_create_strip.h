#pragma once
#include <QMap>
#include <QWidget>
#include <functional>

#include "app/services/custom_modules/quick_create_models.h"

class QHBoxLayout;

// "AI Quick Create": one card per ready-made kind, side by side in a sideways-scrolling row,
// each with the server's preview of what it would build and a "Create" bar.
class QuickCreateStrip : public QWidget {
    Q_OBJECT
public:
    explicit QuickCreateStrip(std::function<void(QuickCreateType)> onTap, QWidget* parent = nullptr);
    void show(const QMap<QuickCreateType, std::optional<QuickCreatePreview>>& previews, bool previewsLoading, bool creating);

private:
    std::function<void(QuickCreateType)> onTap_;
    QHBoxLayout* row_ = nullptr;
};
