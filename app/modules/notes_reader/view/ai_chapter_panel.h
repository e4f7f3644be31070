#pragma once
#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/modules/notes_reader/notes_reader_ai.h"
#include "app/modules/notes_reader/view/ai_services.h"

class AiOptionTile;
class AiPill;
class QVBoxLayout;

// One of the rail's inline chapter panels (summary, recall, quiz, info) for the page the student
// is on. It fetches the chapter and the page together when first shown and again whenever its
// inputs change; only the newest fetch is shown. Quiz answers and recall reveals are kept under
// keys that name their page, so they survive page changes while the panel lives.
class AiChapterPanel : public QWidget {
    Q_OBJECT
public:
    AiChapterPanel(notes_reader::AiPanelKind kind, AiServices services, QString contentUrl, int page, QString contentId,
                   QWidget* parent = nullptr);

    notes_reader::AiPanelKind kind() const { return kind_; }
    int page() const { return page_; }
    QString contentUrl() const { return contentUrl_; }
    QString contentId() const { return contentId_; }
    bool loading() const { return loading_; }
    // Fetches started so far (tests: unchanged inputs reuse the fetch).
    int fetchCount() const { return fetches_; }
    // New inputs from the reader; unchanged ones (an absent id counts as "") reuse the fetch.
    void setInputs(QString contentUrl, int page, QString contentId);
    // The subject phrase of the "not ready" view ("summary", "page info", "MCQs", "recall prompts").
    QString subject() const;

    // Quiz: chooses option `option` of the card `key` ("12#2"); the first choice is final.
    void chooseOption(const QString& key, int option);
    std::optional<int> chosen(const QString& key) const;
    // Recall: reveals the card `key`; a reveal cannot be undone.
    void reveal(const QString& key);
    bool isRevealed(const QString& key) const { return revealed_.contains(key); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Pair {
        std::optional<NotesEnrichmentChapter> chapter;
        std::optional<NotesEnrichmentPage> page;
    };
    void startFetch();
    QCoro::Task<void> fetch(int generation, QString url, int page, QString id);
    void showPair(const Pair& pair);
    void setBody(QWidget* body);
    QWidget* emptyView(const QString& title, const QString& body);
    QWidget* summaryBody(const NotesEnrichmentChapter& chapter);
    QWidget* infoBody(const NotesEnrichmentChapter& chapter, const std::optional<NotesEnrichmentPage>& current);
    QWidget* quizBody(const NotesEnrichmentChapter& chapter);
    QWidget* recallBody(const NotesEnrichmentChapter& chapter, const std::optional<NotesEnrichmentPage>& current);
    QWidget* fallbackHint(QWidget* parent, qint64 shownPage);
    QWidget* mcqCard(QWidget* parent, const NotesMcq& mcq, const QString& key, int position);
    void refreshCard(const QString& key);

    notes_reader::AiPanelKind kind_;
    AiServices services_;
    QString contentUrl_, contentId_;
    int page_;
    bool started_ = false;
    bool loading_ = true;
    int generation_ = 0;
    int fetches_ = 0;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;

    QHash<QString, int> choices_;
    QHash<QString, QList<NotesMcqOption>> cardOptions_;
    QHash<QString, QList<AiOptionTile*>> tiles_;
    QHash<QString, QWidget*> explanations_;
    QSet<QString> revealed_;
    QHash<QString, QWidget*> revealButtons_;
    QHash<QString, QWidget*> answers_;
};
