#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QCoroTask>
#include <QWidget>

#include "app/widgets/connectivity_sources.h"

class CustomButton;

// What a content screen shows in place of its list while its store reports no connection: a
// header card, a short note, four tiles to what works offline, the offline settings, and a
// "Retry connection" that measures the connection again (one measurement at a time).
class APP_EXPORT NoInternetWidget : public QWidget {
    Q_OBJECT
public:
    // One quick tile: icon, title, subtitle, the route it opens and its accent colour.
    struct QuickTileInfo {
        QString icon;
        QString title;
        QString subtitle;
        QString route;
        QColor accent;
    };
    static QList<QuickTileInfo> tiles();

    explicit NoInternetWidget(ConnectivitySources sources = ConnectivitySources::app(), QWidget* parent = nullptr);

    bool checking() const { return checking_; }
    CustomButton* retryButton() const { return retry_; }
    CustomButton* settingsButton() const { return settings_; }
    // Measures again unless a measurement runs; then tells the outcome for two seconds.
    QCoro::Task<void> retry();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setChecking(bool checking);
    ConnectivitySources sources_;
    bool checking_ = false;
    CustomButton* retry_ = nullptr;
    CustomButton* settings_ = nullptr;
};

// The page around the view: a bar titled "Offline" in the page's background and the view.
class APP_EXPORT NoInternetScreen : public QWidget {
    Q_OBJECT
public:
    explicit NoInternetScreen(ConnectivitySources sources = ConnectivitySources::app(), QWidget* parent = nullptr);
    NoInternetWidget* body() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NoInternetWidget* body_;
};
