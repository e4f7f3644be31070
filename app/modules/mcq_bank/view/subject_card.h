#pragma once
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/test_category_model.h"
#include "app/models/test_sub_category_model.h"

class FoldBox;
class FoldChevron;

// One subject of the MCQ bank home: a header (thumbnail, name, priority pill, questions solved,
// an arrow) that opens and closes the card, and while open its chapters (a spinner while they
// load, "No chapters yet" when there are none, kUnreadableChapters when they could not be read), each row opening the chapter screen. Opened or
// closed by the student's tap, the arrow turns half a turn over 180 ms and the card's height
// follows over 220 ms.
class SubjectCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        TestCategoryModel subject;
        bool open = false;
        bool loading = false;
        std::optional<QList<TestSubCategoryModel>> chapters;
        // The student has just opened or closed this card: it is built as it was and moves to
        // its new state.
        bool animate = false;
        // The chapters did not come, or came but could not be read: the card says so, not
        // "No chapters yet" (a subject that has none).
        bool unreadable = false;
    };
    static inline const QString kUnreadableChapters = QStringLiteral("The chapters couldn't be loaded. Open the card again to retry.");
    static constexpr int kTurnMs = 180;
    static constexpr int kFoldMs = 220;
    SubjectCard(Props props, std::function<void()> onToggle, std::function<void(const TestSubCategoryModel&)> onChapter,
                QWidget* parent = nullptr);

    QWidget* header() const { return header_; }
    // The chapter rows shown (empty while closed or loading).
    QList<QWidget*> chapterRows() const { return rows_; }
    FoldChevron* arrow() const { return arrow_; }
    // The folding part under the header; none while closed and still.
    FoldBox* fold() const { return fold_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader(const Props& props, std::function<void()> onToggle);
    void addChapters(const Props& props, const std::function<void(const TestSubCategoryModel&)>& onChapter);

    QWidget* header_ = nullptr;
    FoldChevron* arrow_ = nullptr;
    FoldBox* fold_ = nullptr;
    QList<QWidget*> rows_;
    class QVBoxLayout* column_ = nullptr;
};
