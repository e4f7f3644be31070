#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/recall/store/vozaza_models.h"

class VozazaService;
class QVBoxLayout;

// The home's Daily Vozaza card: items due and their minutes, the streak, the mastery bar and the
// due items by source, with Start / Open Vozaza, Summary and Stats. It shows the statistics
// mirrored on the device first, then the fresh ones (at most two events, no periodic refresh).
class VozazaHomeCard : public QWidget {
    Q_OBJECT
public:
    explicit VozazaHomeCard(VozazaService* service = nullptr, QWidget* parent = nullptr);
    const std::optional<VozazaStats>& stats() const { return stats_; }
    // The primary action and a click on the card: prefetch the queue, open the session.
    void start();

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    QPointer<VozazaService> service_;
    std::optional<VozazaStats> stats_;
    bool started_ = false;
    QVBoxLayout* column_;
};
