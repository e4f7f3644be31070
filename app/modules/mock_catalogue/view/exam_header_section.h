#pragma once
#include <QWidget>
#include <functional>

#include "app/models/exam_attempts_model.h"
#include "app/models/test_exam_paper_list_model.h"

class KitIconView;
class LiveIndicator;
class TappableRow;

// The "EXAM AT A GLANCE" card at the top of a mock's page: one summary line and the live pill;
// opened, the paper's chips, its sections, the marking scheme, when results are declared and
// the way to the rank list. It calls no service: the page hands it the paper, the attempt list
// and what "View Ranking & Leaderboard" does.
class ExamHeaderSection : public QWidget {
    Q_OBJECT
public:
    ExamHeaderSection(const TestExamPaperListModel& paper, const ExamAttemptsModel& attempts, std::function<void()> onRanking,
                      QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    void toggle();
    QWidget* head() const;
    LiveIndicator* liveIndicator() const { return live_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildBody(const TestExamPaperListModel& paper, const ExamAttemptsModel& attempts, std::function<void()> onRanking);

    bool expanded_ = false;
    TappableRow* head_ = nullptr;
    KitIconView* chevron_ = nullptr;
    LiveIndicator* live_ = nullptr;
    QWidget* body_ = nullptr;
};
