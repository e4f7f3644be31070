#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/modules/reading_feed/store/blog_service.h"

namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// "Add a comment": up to 500 characters, at least 4 after trimming. A posted comment closes
// the sheet and runs `onPosted`; a refused one keeps the sheet and its text.
class BlogCommentSheet : public QWidget {
    Q_OBJECT
public:
    BlogCommentSheet(QString blogId, BlogService service, std::function<void()> onPosted, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    bool busy() const { return busy_; }
    void submit();

private:
    QCoro::Task<void> post(QString text);

    QString blogId_;
    BlogService service_;
    std::function<void()> onPosted_;
    bool busy_ = false;
    sheet_parts::NoteField* field_ = nullptr;
    sheet_parts::CtaButton* button_ = nullptr;
};
