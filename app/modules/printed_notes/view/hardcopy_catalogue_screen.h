#pragma once
// The newer printed-notes shop: every book with its showcase, a search from six books on, a cart
// kept on this page (gone when it closes) and the bar that opens the checkout.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/printed_notes/store/catalogue_entry.h"

class QVBoxLayout;
class KitText;
class KitTextField;
class ShopCard;

class HardcopyCatalogueScreen : public QWidget {
    Q_OBJECT
public:
    explicit HardcopyCatalogueScreen(QWidget* parent = nullptr);

    const QList<CatalogueEntry>& entries() const { return entries_; }
    const CatalogueCart& cart() const { return cart_; }
    bool loading() const { return loading_; }
    std::optional<QString> error() const { return error_; }

    // Runs the list request again (Retry, Refresh).
    void reload();
    void toggleCart(const QString& id);
    void openCheckout();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    void rebuildCartBar();
    QWidget* row(const CatalogueEntry& e);
    QWidget* hero();

    QList<CatalogueEntry> entries_;
    CatalogueCart cart_;
    QString query_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<QString> error_;
    QVBoxLayout* column_ = nullptr;
    QWidget* hero_ = nullptr;
    QWidget* tail_ = nullptr;
    KitTextField* search_ = nullptr;
    QWidget* searchHolder_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    ShopCard* cartBar_ = nullptr;
    KitText* cartLine_ = nullptr;
    quint64 loadSeq_ = 0;
};
