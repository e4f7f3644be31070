#pragma once
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

// The library's analytics: mastery per content family and the daily reviews of the last 30
// days, each day's bar coloured by how many of its answers were right.
class FlashcardsAnalyticsScreen : public RecallPage {
    Q_OBJECT
public:
    static constexpr int kChartHigh = 88;

    // The family's label ("mcq" → "MCQ Bank"); a key outside the list is shown as it is.
    static QString familyLabel(const QString& key);
    // A day's bar: reviews over the peak (at least 1) of 88, never below 2.
    static int barHeight(int reviews, int peak);
    // Success from 80 %, warning from 50 %, danger below.
    static QColor accuracyColor(int accuracy, const QObject* context);

    explicit FlashcardsAnalyticsScreen(FlashcardsService* service, QWidget* parent = nullptr);
    bool loaded() const { return loaded_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void redraw();
    QWidget* familyRow(const Json& family, QWidget* parent);
    QWidget* chart(QWidget* parent);
    QPointer<FlashcardsService> service_;
    QList<Json> families_, trend_;
    bool loaded_ = false, started_ = false;
};
