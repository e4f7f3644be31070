#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"

class QVBoxLayout;
class TextbookAiToolsLoader;

// The chapter's AI tools: Summary, Concepts, Recall, Flashcards, Quiz, Ask and, with a book
// page, Teach Me Page. A modal sheet from the reader's "AI tools" button, or the reader's side
// panel on wide windows. Each tab's content is made when it is chosen and dropped when another is.
class TextbookAiSheet : public QWidget {
    Q_OBJECT
public:
    TextbookAiSheet(QString chapterId, std::optional<int> bookPage, bool inlinePanel, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<Json>& data() const { return data_; }
    int selectedTab() const { return selectedTab_; }
    QStringList tabLabels() const;
    void selectTab(int index);
    // The reader's current book page (the side panel follows it without reloading).
    void setBookPage(std::optional<int> page);
    std::optional<int> bookPage() const { return bookPage_; }
    // The text of the body's message when it shows one ("No summary available."), else empty.
    QString messageText() const;
    // The loader in force (the scope's, else the sheet's own).
    TextbookAiToolsLoader* loader();
    // Loads the material (on first show; "Try again" too).
    QCoro::Task<void> load();

signals:
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildTabs();
    void rebuildBody();
    void closeSheet();

    QString chapterId_;
    std::optional<int> bookPage_;
    bool inline_;
    std::optional<Json> data_;
    bool loading_ = true;
    int selectedTab_ = 0;
    bool started_ = false;
    QString message_;
    class KitText* headerLine_ = nullptr;
    class KitText* headerTitle_ = nullptr;
    QWidget* tabStrip_ = nullptr;
    QWidget* body_ = nullptr;
    QPointer<QWidget> tabContent_;
    TextbookAiToolsLoader* ownLoader_ = nullptr;
};

// Opens the modal sheet for a chapter; returns at once.
void showTextbookAiSheet(QWidget* context, const QString& chapterId, std::optional<int> bookPage);
