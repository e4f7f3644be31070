#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/recall/store/vozaza_models.h"

class QVBoxLayout;
class VozazaService;

// The session's rating callback: the item, the rating, the time on the card in milliseconds and
// whether the mode judged the answer correct. It completes once the rating is recorded.
using RecallRate = std::function<QCoro::Task<void>(VozazaItem, VozazaRating, qint64, bool)>;

// What every card mode shares: the item, the rating callback, the moment the card was first
// shown and the service (for the modes that ask the server themselves).
class RecallModeView : public QWidget {
    Q_OBJECT
public:
    RecallModeView(VozazaItem item, RecallRate rate, VozazaService* service, QWidget* parent = nullptr);
    const VozazaItem& item() const { return item_; }
    // The control that takes the keys when the card opens: the card's first Tab stop, unless the
    // mode names a later one because its first starts something heavy (teach-back's microphone).
    virtual QWidget* openingControl() const;

protected:
    void showEvent(QShowEvent* event) override;
    // The time since the card was first shown (0 while it has not been).
    qint64 elapsedMs() const;
    // Passes the rating to the session (not awaited here: the session outlives the view's part).
    void report(VozazaRating rating, bool correct);
    // The mode's column; its children are the mode's content.
    QVBoxLayout* column() const { return column_; }

    VozazaItem item_;
    QPointer<VozazaService> service_;

private:
    RecallRate rate_;
    qint64 shownAt_ = -1;  // set when first shown
    QVBoxLayout* column_;
};

// The card mode view of an item, chosen by its mode; keyed "fc-<id>", "rf-<id>", … as its name.
RecallModeView* makeRecallMode(const VozazaItem& item, RecallRate rate, VozazaService* service, int rapidFireSeconds, QWidget* parent);
