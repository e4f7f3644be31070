#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/services/mock/series_list_bundle.h"

class QVBoxLayout;

// One paper of a mock series as a card: status tile, title, summary, the paper's chips, and,
// from the series record, the student's attempts with the best marked, the rank movement and
// weak and strong topics, or the readiness of a paper not yet attempted. The whole card is one
// button; only the chip toggles ("+2 more", "Show less") change it.
class SeriesTestCard : public QWidget {
    Q_OBJECT
public:
    // `illustrationUrl`: the paper's cover (its landscape illustration), empty for none.
    SeriesTestCard(TestExamPaperListModel paper, std::optional<series_list::SeriesTest> record, std::function<void()> onTap,
                   QString illustrationUrl = {}, QWidget* parent = nullptr);

    bool topicsExpanded() const { return topicsExpanded_; }
    bool tagsExpanded() const { return tagsExpanded_; }

private:
    void rebuildChips();
    QWidget* detailBlock(QWidget* parent);

    TestExamPaperListModel paper_;
    std::optional<series_list::SeriesTest> record_;
    bool topicsExpanded_ = false;
    bool tagsExpanded_ = false;
    QWidget* chips_ = nullptr;
    QVBoxLayout* chipsColumn_ = nullptr;
};
