#pragma once
#include <QCoroTask>
#include <QHash>
#include <QWidget>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"
#include "app/modules/textbooks/store/textbook_records.h"

class IconButton;
class KitTextField;
class QVBoxLayout;

// One textbook's chapters grouped into its sections, with each chapter's MCQ count, AI
// readiness, reading progress and MCQ accuracy, a reading-impact banner and a search field.
// The list comes through the response cache (12 hours); progress and impact are always fresh.
// Opened with a chapter number (and book page), it opens that chapter after every load.
class TextbookChapterListScreen : public QWidget {
    Q_OBJECT
public:
    TextbookChapterListScreen(Json textbook, std::optional<int> chapter = std::nullopt, std::optional<int> bookPage = std::nullopt,
                              QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    const QList<Json>& chapters() const { return chapters_; }
    const std::optional<Json>& summary() const { return summary_; }
    // The texts of the chapter rows on screen, in order (title, then the small items).
    QStringList rowTexts() const;
    void setQuery(const QString& text);
    QCoro::Task<void> load(bool forceRefresh = false);
    // Pushes the reader for a chapter, or says the chapter has no PDF yet.
    void openChapter(const Json& chapter, std::optional<int> initialBookPage = std::nullopt);

signals:
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> loadSecondaryOnly(QString textbookId);
    void applySecondary(const std::optional<HttpReply>& progress, const std::optional<HttpReply>& impact);
    void openRequestedChapter();
    void rebuild();
    void addBanner(const Json& summary);
    void addSection(const textbook_records::ChapterSection& section, bool expanded);
    QWidget* chapterRow(const Json& chapter, QWidget* parent);

    Json textbook_;
    std::optional<int> chapter_;
    std::optional<int> bookPage_;
    bool loading_ = true;
    std::optional<QString> error_;
    QList<Json> chapters_;
    QHash<QString, Json> progress_;
    QHash<QString, Json> impact_;
    std::optional<Json> summary_;
    QString query_;
    QStringList rowTexts_;
    QHash<QString, bool> folded_;
    bool started_ = false;
    KitTextField* search_ = nullptr;
    IconButton* clear_ = nullptr;  // shown while a query is typed
    QVBoxLayout* column_ = nullptr;
};
