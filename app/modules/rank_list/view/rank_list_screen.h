#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/mcq_exam_data.h"

class QVBoxLayout;
class ReportsCategoryStore;

// The leaderboard of one mock: the podium of the top three, the student's own rank card with the
// trend of their past attempts and the predicted-rank milestones (or the call to attempt), the
// cohort's summary, and every other participant's card two to a line.
class RankListScreen : public QWidget {
    Q_OBJECT
public:
    explicit RankListScreen(QString examId, QWidget* parent = nullptr);
    QString examId() const { return examId_; }
    // Cards in the full leaderboard grid (the own row's cell stays empty).
    int gridCards() const { return gridCards_; }
    bool showsPodium() const { return podium_; }
    bool showsHero() const { return hero_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* content();
    QCoro::Task<void> loadPastAttempts();

    QString examId_;
    bool started_ = false;
    int gridCards_ = 0;
    bool podium_ = false, hero_ = false;
    QPointer<ReportsCategoryStore> store_;
    // The student's scored attempts at this mock, oldest first; absent until they have loaded.
    std::optional<QList<mcq_exam_data::Attempt>> pastAttempts_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
};
