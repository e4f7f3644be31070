#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

class QVBoxLayout;

// The place of the update gate around the navigator's content: a column of banners (restart
// hint, maintenance, connectivity) above the content. The update gate installs itself with
// `setInstaller`; until then the column stays empty.
class APP_EXPORT UpdateGateSlot : public QWidget {
    Q_OBJECT
public:
    explicit UpdateGateSlot(QWidget* content, QWidget* parent = nullptr);

    QVBoxLayout* banners() const { return banners_; }
    QWidget* content() const { return content_; }

    // Called once for every slot the root builds (the update gate adds its banners and checks).
    static void setInstaller(std::function<void(UpdateGateSlot*)> installer);

private:
    QVBoxLayout* banners_;
    QWidget* content_;
};
