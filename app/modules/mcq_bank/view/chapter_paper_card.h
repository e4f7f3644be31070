#pragma once
#include <functional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/mcq_bank/view/home_parts.h"

// One paper of the chapter page: its cover with the question count, the source book's dot, the
// name over the status line, and the accuracy (a target marks a measured one). A tap opens it.
class ChapterPaperCard : public home_parts::TapCard {
    Q_OBJECT
public:
    ChapterPaperCard(const TestExamPaperListModel& paper, const QString& coverUrl, std::function<void()> onTap, QWidget* parent = nullptr);
};
