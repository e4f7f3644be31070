#pragma once
#include <QDate>
#include <QList>
#include <QWidget>

#include "app/services/mock/mock_schedule.h"

class KitSpinner;
class KitText;
class QGridLayout;
class QHBoxLayout;
class MockScheduleService;

// A month calendar of every scheduled mock: filter chips, month navigation, a dot on each day
// with mocks, and the day's cards in a sheet. Loads once when first shown and on "Refresh";
// filters and months work on the loaded list.
class MockCalendarScreen : public QWidget {
    Q_OBJECT
public:
    // `service` null: the app's schedule service from the screen's scope.
    explicit MockCalendarScreen(MockScheduleService* service = nullptr, QWidget* parent = nullptr);

    QDate month() const { return month_; }
    QString filterKey() const { return filterKey_; }
    bool loading() const { return loading_; }

    // Opens the sheet of one day's mocks (a tap on a day with mocks).
    void openDay(const QDate& day);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void refresh();
    void rebuildChips();
    void rebuildGrid();
    void setFilter(const QString& key);
    void stepMonth(int step);
    MockScheduleService* service();

    MockScheduleService* service_;
    QDate month_;
    bool loading_ = true;
    bool started_ = false;
    QString filterKey_ = QStringLiteral("all");
    QList<MockScheduleData> schedules_;

    KitSpinner* spinner_ = nullptr;
    QWidget* content_ = nullptr;
    QHBoxLayout* chips_ = nullptr;
    KitText* monthLabel_ = nullptr;
    QGridLayout* grid_ = nullptr;
};
