#pragma once
#include <QPointer>
#include <QWidget>

class DuzeriStore;
class KitTextField;
class QVBoxLayout;

// The tutor's home (the dashboard's tutor tab): a composer that starts a new chat with its first
// message, the quick prompts, and the recent chats, each opening its chat.
class DuzeriHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit DuzeriHomeScreen(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshPrompts();
    void refreshChats();
    void startWith(const QString& text);

    QPointer<DuzeriStore> store_;
    bool started_ = false;
    bool starting_ = false;
    KitTextField* field_ = nullptr;
    QVBoxLayout* prompts_ = nullptr;
    QVBoxLayout* chats_ = nullptr;
};
