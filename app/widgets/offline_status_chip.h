#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QWidget>

#include "app/widgets/connectivity_sources.h"
#include "app/widgets/tappable.h"

// The look of the chip for one state.
struct APP_EXPORT ChipTone {
    QColor background;
    QColor foreground;
    QString icon;
    QString label;
};

// A small pill in the home screen's top bar: "Offline", "3 pending", "Slow" or "2 syncing";
// nothing while online with an empty queue. A click (or Enter) opens the offline settings.
class APP_EXPORT OfflineStatusChip : public Tappable {
    Q_OBJECT
public:
    explicit OfflineStatusChip(ConnectivitySources sources = ConnectivitySources::app(), QWidget* parent = nullptr);

    static ChipTone toneFor(ConnectionStatus status, int pending, const QObject* context);
    ConnectionStatus status() const { return status_; }
    bool showing() const { return showing_; }
    QString label() const;

    QSize sizeHint() const override;

protected:
    // Opens the offline settings.
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void refresh();

private:
    QFont labelFont() const;
    ConnectivitySources sources_;
    ConnectionStatus status_;
    bool showing_ = false;
};
