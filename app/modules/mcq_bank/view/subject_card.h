#pragma once
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/test_category_model.h"
#include "app/models/test_sub_category_model.h"

// One subject of the MCQ bank home: a header (thumbnail, name, priority pill, questions solved,
// an arrow) that opens and closes the card, and while open its chapters (a spinner while they
// load, "No chapters yet" when there are none), each row opening the chapter screen.
class SubjectCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        TestCategoryModel subject;
        bool open = false;
        bool loading = false;
        std::optional<QList<TestSubCategoryModel>> chapters;
    };
    SubjectCard(Props props, std::function<void()> onToggle, std::function<void(const TestSubCategoryModel&)> onChapter,
                QWidget* parent = nullptr);

    QWidget* header() const { return header_; }
    // The chapter rows shown (empty while closed or loading).
    QList<QWidget*> chapterRows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader(const Props& props, std::function<void()> onToggle);
    void addChapters(const Props& props, const std::function<void(const TestSubCategoryModel&)>& onChapter);

    QWidget* header_ = nullptr;
    QList<QWidget*> rows_;
    class QVBoxLayout* column_ = nullptr;
};
