#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/recall/store/vozaza_models.h"

class RecallBars;
class VozazaService;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The recall statistics on one page: deck size and retention, streak and milestone, the split
// into mastered / learning / new, due by source, the weekly trend, topics, modes, families,
// reviews per hour and how the ratings work. Six requests per load, answered together.
class VozazaStatsScreen : public QWidget {
    Q_OBJECT
public:
    explicit VozazaStatsScreen(VozazaService* service = nullptr, QWidget* parent = nullptr);
    bool loading() const { return loading_; }
    const std::optional<VozazaStats>& stats() const { return stats_; }
    void reload();
    // A card mode's line under its label: "12 taps · 75% correct" (one tap in the singular).
    static QString modeLine(qint64 taps, int accuracy);
    // The weekly accuracy bars (a strip 60 high, a full week 56, a week without sessions a
    // 4-high stub) and the reviews per hour (64 high, the busiest hour 56, quiet hours at 5 %).
    static RecallBars* trendChart(const QList<VozazaTrendPoint>& trend, QWidget* parent);
    static RecallBars* hourChart(const QList<int>& hours, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load();
    // The pull-to-refresh load (none while one runs).
    QCoro::Task<void> pulled();
    void redraw();
    void addSections(QVBoxLayout* col, QWidget* body);

    QPointer<VozazaService> service_;
    bool loading_ = false, started_ = false;
    std::optional<VozazaStats> stats_;
    QList<VozazaTopicStat> topics_;
    QList<VozazaModeStat> modes_;
    QList<VozazaTrendPoint> trend_;
    QList<VozazaSourceStat> families_;
    QList<int> hours_;
    QVBoxLayout* body_;
    QWidget* current_ = nullptr;
    sheet_parts::CtaButton* refresh_;
};
