#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/test_store/test_store.h"

class CheckBoxWithLabel;
namespace sheet_parts {
class CtaButton;
}

// The entry of every attempt at a section-wise mock. Resuming, it shows "Resuming …" for one
// frame and hands over to the section hub. Starting, it shows the mock's briefing (or, without a
// paper, its own instructions with the agreement box), creates the attempt on the server and
// hands the new attempt to the hub.
class StartSectionInstructionScreen : public QWidget {
    Q_OBJECT
public:
    struct Args {
        std::optional<TestExamPaperListModel> paper;
        QString id;
        bool isPractice = false;
        bool isResuming = false;
        QString pausedUserExamId;
        int resumeQuestionIndex = 0;
        int resumeElapsedSeconds = 0;
        int resumeWallClockElapsedSeconds = 0;

        // From the route's map: only a boolean true resumes; a non-integer resume value is 0.
        static Args fromMap(const QVariantMap& map);
    };

    explicit StartSectionInstructionScreen(Args args, QWidget* parent = nullptr);

    const Args& args() const { return args_; }
    bool agreed() const { return agreed_; }
    std::optional<bool> warmupAvailable() const { return warmup_; }
    QWidget* briefing() const { return briefing_; }
    sheet_parts::CtaButton* startButton() const { return start_; }
    CheckBoxWithLabel* agreement() const { return agreement_; }
    QWidget* warmupLink() const { return warmupLink_; }

    // Creates the attempt and hands it to the hub.
    QCoro::Task<void> startMasterExamApiCall();
    // The own layout's start: the agreement, then the warm-up, then the start.
    void openWarmupThenStart();
    void startTapped();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildResuming();
    QWidget* buildOwnLayout();
    QCoro::Task<void> probeWarmup();
    void handOver(const QString& userExamId, bool resuming);
    void toast(const QString& message, const QColor& colour);
    void refreshLoading();

    Args args_;
    bool agreed_ = false;
    bool begun_ = false;
    bool running_ = false;
    std::optional<bool> warmup_;
    QPointer<TestCategoryStore> store_;
    QWidget* briefing_ = nullptr;
    sheet_parts::CtaButton* start_ = nullptr;
    CheckBoxWithLabel* agreement_ = nullptr;
    QWidget* warmupLink_ = nullptr;
};
