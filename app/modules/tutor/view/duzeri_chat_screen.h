#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/duzeri_models.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/services/handoff/handoff_state.h"

class DuzeriMessageList;
class DuzeriStore;
class KitText;
namespace sheet_parts {
class NoteField;
}
class RoundedBox;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class CustomButton;
class QStackedWidget;

// One tutor chat: a header with the title, the context and the chat's menu; the conversation with
// the reply streaming into its last bubble; the composer, which becomes a stop button while a
// reply streams and the limit notice when the day's messages are used up. Everything comes from
// the tutor store; closing the screen leaves the chat (and ends a reply still streaming).
class DuzeriChatScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    // The content is centred and at most this wide once the window is at least kWideFrom wide.
    static constexpr int kMaxContentWidth = 900;
    static constexpr int kWideFrom = 760;

    DuzeriChatScreen(QString chatId, std::optional<DuzeriChat> initialChat, QWidget* parent = nullptr);
    // The chat about one question: the newest one on it, else a new one; a question without a
    // chat that cannot be made says so and closes the screen.
    struct Question {
        QString questionId;
        std::optional<QString> examId;
        std::optional<QString> userExamId;
    };
    static DuzeriChatScreen* forQuestion(Question question);
    ~DuzeriChatScreen() override;

    // Another device may continue this chat: {"chat_id"}, previewed by the chat's title.
    std::optional<HandoffState> buildHandoffState() const override;

    // The header's subtitle for a chat's context kind.
    static QString contextLabel(const QString& contextKind);
    // The width of the content column in a window this wide.
    static int contentWidth(int windowWidth);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(QVBoxLayout* column);
    void buildConversation(QVBoxLayout* column);
    void buildComposer(QVBoxLayout* column);
    void connectStore();
    void refreshHeader();
    DuzeriBubble::Actions actionsFor(int index, const DuzeriMessage& message);
    void refreshComposer();
    QWidget* buildLimitNotice();
    // Sends the composer's trimmed text (when there is one) and clears the field.
    void submitField();
    void scrollToEnd();
    void send(const QString& text, const QStringList& images = {});
    void regenerateLast();
    void openMenu();
    void makeFlashcards(const DuzeriMessage& message);
    void toast(const QString& message, int ms);
    std::optional<DuzeriChat> shownChat() const;

    void findQuestionChat();
    QString chatId_;
    std::optional<Question> question_;
    std::optional<DuzeriChat> initialChat_;
    QPointer<DuzeriStore> store_;
    QPointer<class HandoffRegistry> handoff_;
    bool started_ = false;
    QWidget* content_ = nullptr;
    KitText* title_ = nullptr;
    KitText* subtitle_ = nullptr;
    QHBoxLayout* headerRow_ = nullptr;
    QVBoxLayout* conversationSlot_ = nullptr;
    DuzeriMessageList* list_ = nullptr;
    QWidget* input_ = nullptr;
    RoundedBox* limit_ = nullptr;
    QWidget* limitFrame_ = nullptr;
    sheet_parts::NoteField* field_ = nullptr;
    CustomButton* sendButton_ = nullptr;
};
