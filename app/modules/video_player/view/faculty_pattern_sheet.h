#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/video_player/view/video_ai_sheet_frame.h"
#include "app/services/enrichment/video_ai_lookups.h"

class QVBoxLayout;

// "<name> — teaching pattern": how one faculty member teaches across their videos (counts,
// pace, recurring concepts, signature mnemonics, style). Loads once when first shown; a reply
// after the sheet closed is dropped.
class FacultyPatternSheet : public VideoAiSheetFrame {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<std::optional<FacultyTeachingPattern>>(QString faculty)>;
    FacultyPatternSheet(QString faculty, Fetch fetch, QWidget* parent = nullptr);

    bool loading() const { return loading_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void showPattern(const std::optional<FacultyTeachingPattern>& pattern);

    QString faculty_;
    Fetch fetch_;
    bool loading_ = true;
    bool started_ = false;
};

// Opens the teaching-pattern sheet of `faculty` over `context` at 70 % of the window's height
// (never under 40 % nor over 95 % of it); completes when the sheet is closed.
QCoro::Task<void> showFacultyPatternSheet(QWidget* context, QString faculty, FacultyPatternSheet::Fetch fetch);
