#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/coach/view/coach_screen.h"
#include "app/services/coach/brain_planner_models.h"

class BrainService;
class QStackedWidget;
class QVBoxLayout;

// The coach's look back over the last 7, 14 or 28 days: streak, next focus, totals, accuracy
// against the window before, daily scores, moods, top topics, highlights and watch-outs. Each
// load is numbered and only the newest one's reply is shown, so the window chosen last decides.
class WeeklyDigestScreen : public CoachScreen {
    Q_OBJECT
public:
    // A digest read that takes longer shows the error state.
    static constexpr qint64 kLoadTimeoutMs = 15'000;
    explicit WeeklyDigestScreen(BrainService* service = nullptr, QWidget* parent = nullptr);

    int weeks() const { return weeks_; }
    bool loading() const { return loading_; }
    bool error() const { return error_; }
    const std::optional<WeeklyDigestRaw>& digest() const { return digest_; }
    void chooseWindow(int weeks);

protected:
    void firstShown() override;

private:
    QCoro::Task<void> load();
    void rebuild();
    void showWindowMenu();
    QWidget* bulletCard(const QString& title, const QString& icon, bool good, const QStringList& lines);

    QPointer<BrainService> service_;
    QStackedWidget* stack_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* errorState_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    int weeks_ = 1;
    bool loading_ = true;
    bool error_ = false;
    std::optional<WeeklyDigestRaw> digest_;
    int loads_ = 0;
};
