#pragma once
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/checkout/view/checkout_view_parts.h"

class NewSubscriptionStore;
class QVBoxLayout;
class QGridLayout;
namespace sheet_parts { class CtaButton; }

// "Select Offer": the student's offers in a two-column grid; the bottom button applies the
// selected one or removes the applied one and closes with {"applied": true|false}.
class NewSelectOffersPlan : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    NewSelectOffersPlan(std::optional<QList<Json>> books, std::optional<QMap<QString, int>> quantities, NewSubscriptionStore* store,
                        QWidget* parent = nullptr);
    int selectedIndex() const { return selected_; }
    // "13% OFF" or "₹200 OFF".
    static QString discountLine(bool isPercentage, double percentage, double prize);
    void act();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> fetchOffers();
    bool selectedIsApplied() const;
    void rebuild();

    std::optional<QList<Json>> books_;
    std::optional<QMap<QString, int>> quantities_;
    QPointer<NewSubscriptionStore> store_;
    int selected_ = -1;
    int drawnSelected_ = -1;  // the choice the cards showed before they were built anew
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<QString> loadError_;  // the store's error as the offer load left it
    QWidget* area_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    sheet_parts::CtaButton* button_ = nullptr;
    bool started_ = false;
};
