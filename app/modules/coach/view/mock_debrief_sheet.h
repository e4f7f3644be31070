#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/services/coach/brain_planner_models.h"

class BrainService;
class QStackedWidget;
class QVBoxLayout;

// The coach's reading of one finished mock: score, accuracy, time and rank, the five things that
// matter, the topics by severity, the next 72 hours and the long-term pattern. Loads on opening
// and on a pull of its list.
class MockDebriefSheet : public QWidget {
    Q_OBJECT
public:
    MockDebriefSheet(QString mockId, QString mockName, BrainService* service = nullptr, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<MockDebriefResult>& result() const { return result_; }
    QCoro::Task<void> load();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QString mockId_, mockName_;
    QPointer<BrainService> service_;
    QStackedWidget* stack_ = nullptr;
    QWidget* waiting_ = nullptr;
    QWidget* failed_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool loading_ = true;
    std::optional<MockDebriefResult> result_;
    bool started_ = false;
    int loads_ = 0;
};
