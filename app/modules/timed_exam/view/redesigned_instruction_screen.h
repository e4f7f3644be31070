#pragma once
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QCoroTask>
#include <functional>

#include "app/models/test_exam_paper_list_model.h"

class QAbstractButton;
class QScrollArea;
class QPropertyAnimation;
class KitText;
namespace sheet_parts {
class CtaButton;
}

// The briefing before a mock: the exam at a glance, three rules the student confirms one by
// one, the student's readiness and strategy for this exam, quick tips, and "Start Exam", which
// is enabled only once every rule is confirmed and the host is not busy. A row of chips under
// the title jumps to each part. When the error book holds past errors of the mock's category, a
// five-minute warm-up on them is offered first. The host gives the start action and says when
// it is busy (`setLoading`).
class RedesignedInstructionScreen : public QWidget {
    Q_OBJECT
public:
    RedesignedInstructionScreen(TestExamPaperListModel paper, std::function<void()> startAction, QWidget* parent = nullptr);

    void setLoading(bool loading);
    bool isSectioned() const { return sectioned_; }
    bool allAcknowledged() const;
    void toggleAck(int index);
    void jumpTo(int chip);

    // The parts a student reaches (tests).
    QList<QAbstractButton*> ruleCards() const { return ruleCards_; }
    QList<QAbstractButton*> dockChips() const { return chips_; }
    sheet_parts::CtaButton* startButton() const { return start_; }
    QString acknowledgementText() const;
    QString summaryText() const;
    int activeChip() const { return activeChip_; }
    // The "5-min warmup on past errors first" button (hidden until the error book has some).
    sheet_parts::CtaButton* warmupButton() const { return warmup_; }
    // Whether the overview card shows its sections and marking (a tap on its header flips it).
    bool overviewExpanded() const { return expanded_; }
    void toggleOverview();
    // The motions (tests): the chevron's turn (0 down … 1 up), the details' opacity and the
    // dock's scroll to a part.
    double chevronTurn() const;
    double detailsOpacity() const;
    QPropertyAnimation* scrollAnimation() const { return scrollAnimation_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* buildOverview();
    QWidget* buildPersonal(QWidget* parent);
    QWidget* buildTips();
    void refresh();
    QCoro::Task<void> probeWarmup();
    void openWarmupThenStart();
    void start();

    TestExamPaperListModel paper_;
    std::function<void()> startAction_;
    bool sectioned_;
    bool loading_ = false;
    QSet<int> confirmed_;
    int activeChip_ = 0;
    QScrollArea* scroll_ = nullptr;
    QPropertyAnimation* scrollAnimation_ = nullptr;
    QPropertyAnimation* detailsFade_ = nullptr;
    QList<QPointer<QWidget>> anchors_;
    QList<QAbstractButton*> chips_;
    QList<QAbstractButton*> ruleCards_;
    KitText* summary_ = nullptr;
    KitText* acknowledgement_ = nullptr;
    QWidget* acknowledgementRow_ = nullptr;
    sheet_parts::CtaButton* start_ = nullptr;
    sheet_parts::CtaButton* warmup_ = nullptr;
    QWidget* overviewHeader_ = nullptr;
    QWidget* overviewDetails_ = nullptr;
    bool expanded_ = false;
    bool probed_ = false;
};
