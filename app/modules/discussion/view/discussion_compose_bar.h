#pragma once
#include <QWidget>
#include <functional>

class KitText;
namespace sheet_parts { class CtaButton; class NoteField; }

// The bottom bar of a thread: the length counter past 400 characters, the text field (1 to 6
// lines, Enter types a new line, at most 5000 characters), the tool buttons and the send button,
// which Ctrl+Enter also presses; while an attachment uploads the send button waits (hourglass). The thread screen holds the state; the bar shows it and reports the tap.
class DiscussionComposeBar : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionComposeBar(std::function<void()> onPost, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setPosting(bool posting);
    bool posting() const { return posting_; }
    // Some attachment is still pending or uploading: nothing can be sent yet.
    void setPendingUploads(bool pending);
    sheet_parts::NoteField* field() const { return field_; }
    sheet_parts::CtaButton* sendButton() const { return send_; }
    QString counterText() const;
    // Puts a tool button (image, microphone, poll) between the text field and the send button,
    // after the ones added.
    void addTool(QWidget* tool);

    // The send button's background while posting or waiting on uploads, with nothing to send,
    // and how long it takes to ease from one to another.
    static constexpr double kBusyFill = 0.45;
    static constexpr double kEmptyFill = 0.22;
    static constexpr int kSendFadeMs = 180;
    // The text field, disabled while posting, is drawn at this opacity.
    static constexpr double kPostingFieldOpacity = 0.5;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onText();

    std::function<void()> onPost_;
    bool posting_ = false;
    bool pendingUploads_ = false;
    // The field had the keyboard focus when the post went out: it gets it back after.
    bool refocus_ = false;
    KitText* counter_ = nullptr;
    class QHBoxLayout* row_ = nullptr;
    int tools_ = 0;
    sheet_parts::NoteField* field_ = nullptr;
    sheet_parts::CtaButton* send_ = nullptr;
};
