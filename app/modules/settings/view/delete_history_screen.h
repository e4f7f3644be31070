#pragma once
#include <QWidget>

#include "app/core/route_types.h"
#include "app/modules/settings/store/delete_history_provider.h"

class QVBoxLayout;
namespace sheet_parts { class CtaButton; }
class KitText;

// "deleteHistoryScreen": tick study modules and have the server clear their history and
// progress in one request, after a confirmation.
class DeleteHistoryScreen : public QWidget {
    Q_OBJECT
public:
    // `deleter` defaults to the API's reset call.
    explicit DeleteHistoryScreen(DeleteHistoryProvider::Deleter deleter = {}, QWidget* parent = nullptr);

    DeleteHistoryProvider* provider() const { return provider_; }
    sheet_parts::CtaButton* mainButton() const { return button_; }
    // The main button: confirm, then reset.
    QCoro::Task<void> deleteSelected();

private:
    void refresh();

    DeleteHistoryProvider* provider_;
    QList<QPair<QString, QWidget*>> rows_;
    QWidget* banner_ = nullptr;
    KitText* bannerText_ = nullptr;
    sheet_parts::CtaButton* button_ = nullptr;
};
