#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/tutor/store/duzeri_service.h"

class DuzeriComposer;
class DuzeriInlineThread;
class DuzeriStore;
class KitText;
class KitTextField;
class QStackedWidget;
class QVBoxLayout;
class QHBoxLayout;
class QLayout;

// The tutor's home (the dashboard's tutor tab): a header with the usage badge, history, search
// and the menu; the start list (prompts for the student, suggested prompts, recent chats) while no
// chat is open, the open chat inline while one is; and the composer, which starts a chat in the
// chosen mode or continues the open one.
class DuzeriHomeScreen : public QWidget {
    Q_OBJECT
public:
    // The built-in prompts when the server suggests none.
    static const QStringList& builtInPrompts();
    // The suggested prompts shown: the server's first `tierCount`, or the built-in four.
    static QStringList shownSuggestions(const QStringList& server, int tierCount);

    explicit DuzeriHomeScreen(QWidget* parent = nullptr);

    // Opens a chat in the thread below the header.
    void openChatInline(const QString& chatId);
    // On the first show, starts `chat` and opens it in the thread (a failed start leaves the
    // start list, and is not shown).
    void startChatOnShow(DuzeriNewChat chat) { pendingChat_ = std::move(chat); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildHeader(QVBoxLayout* column);
    void buildStartList();
    QCoro::Task<void> offerTour();
    void refreshBody();
    void refreshPrompts();
    // Puts the start list and the composer into the Tab order where they are read, after the
    // header (their chips are made after it, and again at each refresh).
    void orderForKeys();
    void refreshChats();
    void startGeneralChat(const QString& text);
    void sendWithMode(const QString& text);
    void startNewChat();
    void submitSearch();
    void openMenu();
    void showHistory();
    void toggleSearch();
    void setBusy(bool busy);
    void say(const QString& message, int ms);
    void keepUnsent(const QString& text);
    // The inline thread's glide to its end, taken on the next turn of the event loop.
    void scrollToBottom();

    QCoro::Task<void> startPendingChat();
    // The pull on the start list: usage, chats and prompts again, side by side.
    QCoro::Task<void> refreshAll();

    QPointer<DuzeriStore> store_;
    std::optional<DuzeriNewChat> pendingChat_;
    bool started_ = false;
    bool busy_ = false;
    QWidget* content_ = nullptr;
    QHBoxLayout* headerRow_ = nullptr;
    KitText* tutorLine_ = nullptr;  // "Your NEET SS surgical tutor", or the student's own exam
    QWidget* menu_ = nullptr;  // the header's last button
    KitTextField* search_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* startList_ = nullptr;  // the start list's pull-to-refresh, centred in the column
    QLayout* forYou_ = nullptr;
    QWidget* forYouSection_ = nullptr;
    QLayout* suggested_ = nullptr;
    QVBoxLayout* chats_ = nullptr;
    DuzeriInlineThread* thread_ = nullptr;
    DuzeriComposer* composer_ = nullptr;
};
