#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/services/community/daily_streak_service.h"

class KitText;
class QTimer;
class QVariantAnimation;
class QVBoxLayout;

// Today's activity and the streak as the daily-streak service reports it: a header line (one tap
// target that folds the card, remembered across restarts) and, unfolded, today's five counts.
// It follows every snapshot the service publishes, refreshes when the app comes back to the
// foreground, when the home is shown again or the connection is back, and every two hours, and
// shows the all-zero placeholder while it has none.
class DailyStreakCard : public QWidget {
    Q_OBJECT
public:
    static const QString kCollapsedKey;
    static constexpr int kRefreshMs = 2 * 60 * 60 * 1000;

    explicit DailyStreakCard(DailyStreakService* service, QWidget* parent = nullptr);

    bool collapsed() const { return collapsed_; }
    std::optional<DailyStreakSnapshot> snapshot() const { return snapshot_; }
    void toggleCollapsed();
    // The texts shown now, top to bottom (tests).
    QStringList shownTexts() const;
    // Whether the header gives its title and subtitle their whole line heights (tests).
    bool headerLinesFit() const;
    // True while the card is moving to its new height (tests).
    bool resizing() const;

    // True when any of today's five counts is above zero.
    static bool isActive(const DailyStreakSnapshot& s);
    // The header's badge, title, subtitle and best chip (empty: none) for a snapshot.
    struct Header {
        QString badge, title, subtitle, best;
    };
    static Header headerOf(const DailyStreakSnapshot& s);
    // Today's five counts as their chips show them, in order: value (with its unit) and label.
    struct Metric {
        QString value, label;
    };
    static QList<Metric> metricsOf(const DailyStreakSnapshot& s);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> refresh(bool force);
    void onSnap();
    void rebuild();
    void fill();
    void animateHeight(int from);
    void releaseHeight();

    QPointer<DailyStreakService> service_;
    std::optional<DailyStreakSnapshot> snapshot_;
    bool collapsed_ = false, started_ = false, heightPending_ = false;
    QTimer* timer_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* metrics_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QVariantAnimation* grow_ = nullptr;
};
