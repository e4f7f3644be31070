#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/error_book/store/error_book_service.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;

// The home's "Error Book" card: the active count, the high, stale and close counts as chips and
// "Clear errors now"; a press opens the whole book. Nothing shows while the active count is 0.
class ErrorBookHomeSummary : public Tappable {
    Q_OBJECT
public:
    ErrorBookHomeSummary(int activeCount, int highPriorityCount, int staleCount, int closeCount, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
};

// The card as the home embeds it: it loads the whole book's summary and its first 200 active
// entries by priority itself, and shows the summary card once there is at least one active error.
class ErrorBookHomeCard : public QWidget {
    Q_OBJECT
public:
    explicit ErrorBookHomeCard(ErrorBookService* service = nullptr, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    QPointer<ErrorBookService> service_;
    QVBoxLayout* column_ = nullptr;
    bool started_ = false;
};
