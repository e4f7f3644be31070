#pragma once
#include <QWidget>
#include <functional>

class QPlainTextEdit;
namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// The one reply field of a thread screen, shown under the post it answers: a dense field of 1 to
// 3 lines and a round send button that turns into a progress ring while the reply is sent. The
// screen keeps it across rebuilds, so the text stays while posts change around it.
class DiscussionInlineReplyComposer : public QWidget {
    Q_OBJECT
public:
    DiscussionInlineReplyComposer(std::function<void()> onSend, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setSending(bool sending);
    bool sending() const { return sending_; }
    QPlainTextEdit* editor() const;

private:
    std::function<void()> onSend_;
    sheet_parts::NoteField* field_ = nullptr;
    sheet_parts::CtaButton* send_ = nullptr;
    bool sending_ = false;
};
