#pragma once
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/coach/store/lite_log_draft.h"
#include "app/modules/coach/view/lite/lite_log_parts.h"

class BrainService;
class KitText;
class KitTextField;
namespace sheet_parts { class CtaButton; }

// What the quick log sheet opens with: the task the session belongs to, if any.
struct QuickLogArgs {
    QString defaultActivity = QStringLiteral("reading");
    std::optional<QString> taskId, topicId, topicName;
};

// The sheet that logs one study session by hand: activity, minutes, an optional source and how
// it went. It closes with the save's result: true once the entry is stored, false when it was
// not (the opener decides what follows; the sheet says nothing of its own).
class QuickLogSheet : public QWidget {
    Q_OBJECT
public:
    QuickLogSheet(BrainService* service, const QuickLogArgs& args, QWidget* parent = nullptr);
    // Opens the sheet over `context`: true when stored, false when refused, nothing when dismissed.
    static QCoro::Task<std::optional<bool>> show(QWidget* context, BrainService* service, QuickLogArgs args = QuickLogArgs());

    const QuickLogDraft& draft() const { return draft_; }
    bool saving() const { return saving_; }
    void save();

private:
    QCoro::Task<void> runSave();
    void refresh();

    QPointer<BrainService> service_;
    QuickLogDraft draft_;
    QList<QPair<QString, sheet_parts::CtaButton*>> activityChips_, ratingChips_;
    KitTextField* source_ = nullptr;
    lite_log_parts::MinutesSlider minutes_;
    sheet_parts::CtaButton* saveButton_ = nullptr;
    bool saving_ = false;
};
