#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/coach/store/lite_log_draft.h"
#include "app/modules/coach/view/lite/lite_log_parts.h"

class BrainService;
class KitText;
class KitTextField;
namespace coach_parts { class Tile; }
namespace sheet_parts { class CtaButton; }

// The sheet that logs one block of MCQ practice: attempted, correct, minutes and an optional
// source, with the accuracy in its band colour. It closes with the save's result: true once the
// entry is stored, false when it was not, with no message of its own.
class ScoreLogSheet : public QWidget {
    Q_OBJECT
public:
    ScoreLogSheet(BrainService* service, std::optional<QString> taskId, std::optional<QString> topicId, QString topicName,
                  QWidget* parent = nullptr);
    // Opens the sheet over `context`: true when stored, false when refused, nothing when dismissed.
    static QCoro::Task<std::optional<bool>> show(QWidget* context, BrainService* service, std::optional<QString> taskId,
                                                 std::optional<QString> topicId, QString topicName);

    const ScoreLogDraft& draft() const { return draft_; }
    ScoreLogDraft& draft() { return draft_; }
    bool saving() const { return saving_; }
    void save();
    void refresh();

private:
    QCoro::Task<void> runSave();
    QWidget* stepper(const QString& caption, const QString& name, KitText*& value, std::function<void()> less, std::function<void()> more);

    QPointer<BrainService> service_;
    ScoreLogDraft draft_;
    KitText* attempted_ = nullptr;
    KitText* correct_ = nullptr;
    KitText* accuracy_ = nullptr;
    coach_parts::Tile* strip_ = nullptr;
    KitTextField* source_ = nullptr;
    lite_log_parts::MinutesSlider minutes_;
    sheet_parts::CtaButton* saveButton_ = nullptr;
    bool saving_ = false;
};
