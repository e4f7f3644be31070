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
// The student's work (answers saved, a paper submitted, a card reviewed) deals and masters items,
// so after it the card asks once more: at once when it is shown, else when it is shown next.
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
    void watch();
    QPointer<VozazaService> service_;
    std::optional<VozazaStats> stats_;
    bool started_ = false;
    bool stale_ = false;  // work was recorded since the last ask
    bool unread_ = false;  // the last ask got no fresh record: the figures shown are earlier ones, or none
    QVBoxLayout* column_;
};
