#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/tutor/store/duzeri_service.h"

class CustomButton;
class DuzeriReplyStream;
class QVBoxLayout;

// Why the student got one question wrong, streamed in as the tutor writes it; when the tutor
// names a chat, the student can continue there. Retry ends the stream in progress, so an older
// explanation never mixes into the newer one; closing the sheet does not (the request runs on so
// the server keeps the debrief, and what it still sends reaches no one).
class MistakeDebriefSheet : public QWidget {
    Q_OBJECT
public:
    MistakeDebriefSheet(DuzeriDebriefRequest request, QWidget* parent = nullptr);
    ~MistakeDebriefSheet() override;

    // The header's pill: "You: " + the chosen option + " → Correct: " + the right one ("?" when unknown).
    static QString choiceLabel(const DuzeriDebriefRequest& request);
    const QString& text() const { return text_; }
    bool isLoading() const { return loading_; }
    const std::optional<QString>& chatId() const { return chatId_; }
    void retry();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start();
    void refresh();

    DuzeriService service_;
    DuzeriDebriefRequest request_;
    QPointer<DuzeriReplyStream> stream_;
    bool started_ = false;
    QString text_;
    bool loading_ = true;
    QVBoxLayout* footer_ = nullptr;
    bool failed_ = false;
    std::optional<QString> failure_;
    std::optional<QString> chatId_;
    QVBoxLayout* body_ = nullptr;
};
