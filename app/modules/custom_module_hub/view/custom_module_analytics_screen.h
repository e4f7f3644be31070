/*
 * Declares a page widget for one module, given by id and title, that keeps the fetched analytics
 * in an optional beside a loading flag.
 */
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/custom_module_hub/store/custom_module_analytics_api.h"

class QVBoxLayout;

// A module's analytics: attempts, best and average accuracy, and its session history.
class CustomModuleAnalyticsScreen : public QWidget {
    Q_OBJECT
public:
    CustomModuleAnalyticsScreen(QString moduleId, QString moduleName, QWidget* parent = nullptr);
    bool loading() const { return loading_; }
    const std::optional<CustomModuleAnalytics>& data() const { return data_; }
    QCoro::Task<void> load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    QString moduleId_;
    // Starts true, so a page that has not loaded yet reports loading and not an empty result.
    bool loading_ = true;
    bool started_ = false;
    std::optional<CustomModuleAnalytics> data_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
