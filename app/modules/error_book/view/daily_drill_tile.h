#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/error_book/store/error_book_models.h"

class ErrorBookService;
class QVBoxLayout;

// Today's short drill chosen by the server: how many entries are due (and overdue) and a Start
// that hands them all to `onStart`. Loads once, when first shown; shows nothing while loading or
// when nothing is due.
class DailyDrillTile : public QWidget {
    Q_OBJECT
public:
    using StartCallback = std::function<void(QList<DailyDrillEntry>)>;
    DailyDrillTile(ErrorBookService* service, StartCallback onStart, QWidget* parent = nullptr);

    const QList<DailyDrillEntry>& entries() const { return entries_; }
    bool loading() const { return loading_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void render();

    QPointer<ErrorBookService> service_;
    StartCallback onStart_;
    QVBoxLayout* column_;
    QList<DailyDrillEntry> entries_;
    bool loading_ = true;
    bool started_ = false;
};
