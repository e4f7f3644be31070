#pragma once
#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

#include "app/modules/notes_reader/view/ai_services.h"
#include "app/modules/notes_reader/view/ai_sheet_parts.h"

class QVBoxLayout;

// The sheets the reader's AI actions open over the PDF. Each asks the enrichment service for its
// record when first shown, shows a progress indicator meanwhile, and keeps what the student
// does in it (answers, reveals) only while it is open.

// The base of the four sheets: the frame, the grab handle, the title row and a body that is
// swapped from the progress indicator to the content.
class AiRecordSheet : public AiSheetFrame {
    Q_OBJECT
public:
    AiRecordSheet(AiServices services, double initial, double smallest, double largest, QWidget* parent = nullptr);
    bool loading() const { return loading_; }
    QString titleText() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Fetches the record and fills the body; runs once, on the first show.
    virtual QCoro::Task<void> load() = 0;
    void buildHeader(const QString& icon, const QString& title, QWidget* trailing = nullptr);
    void setTitle(const QString& title);
    // Replaces the body with `body` (the content, the absent state …).
    void setBody(QWidget* body);
    void finishLoading() { loading_ = false; }

    AiServices services_;

private:
    QVBoxLayout* column_ = nullptr;
    KitText* title_ = nullptr;
    QWidget* body_ = nullptr;
    bool loading_ = true;
    bool started_ = false;
};

// "Page N info": the page's topics, key terms, difficulty and high-yield callouts.
class AiInfoSheet : public AiRecordSheet {
    Q_OBJECT
public:
    AiInfoSheet(AiServices services, QString contentUrl, std::optional<int> currentPage, QWidget* parent = nullptr);
    int page() const { return page_; }

protected:
    QCoro::Task<void> load() override;

private:
    QWidget* content(const NotesEnrichmentPage& page);
    QString contentUrl_;
    int page_;
};

// The questions of the whole chapter, answered once each, not scored.
class AiQuizList : public QWidget {
    Q_OBJECT
public:
    using Jump = std::function<QCoro::Task<void>(qint64 page)>;
    AiQuizList(QList<NotesMcq> questions, Jump jump, QWidget* parent = nullptr);
    // Chooses option `option` of question `question` (a tap on its tile); a question answered
    // once keeps its answer.
    void choose(int question, int option);
    std::optional<int> answer(int question) const;
    // The option tiles of a question, in order.
    QList<Tappable*> optionTiles(int question) const;
    // The page chip of a question (null without a page).
    AiPill* pageChip(int question) const { return pageChips_.value(question); }

private:
    QWidget* card(int position);
    void refreshCard(int position);

    QList<NotesMcq> questions_;
    Jump jump_;
    QHash<int, int> answers_;
    QHash<int, QList<Tappable*>> tiles_;
    QHash<int, AiPill*> pageChips_;
    QHash<int, QWidget*> explanations_;
};

// "Quiz me · N questions" over every question of the chapter; a page chip jumps the reader.
class AiQuizSheet : public AiRecordSheet {
    Q_OBJECT
public:
    using Jump = std::function<QCoro::Task<bool>(int page)>;
    AiQuizSheet(AiServices services, QString contentUrl, Jump jump, QWidget* parent = nullptr);
    AiQuizList* list() const { return list_; }

protected:
    QCoro::Task<void> load() override;

private:
    QCoro::Task<void> jumpAndClose(qint64 page);
    QString contentUrl_;
    Jump jump_;
    AiQuizList* list_ = nullptr;
};

// "Add to stack": turns the page's recall cards into spaced-review cards.
class AiAddToStackButton : public AiPill {
    Q_OBJECT
public:
    AiAddToStackButton(AiServices services, QString contentId, QString contentUrl, int page, QWidget* parent = nullptr);
    bool isDone() const { return done_; }
    // The last feedback shown and whether it was a success (tests).
    QString lastMessage() const { return lastMessage_; }
    bool lastSucceeded() const { return lastSucceeded_; }

private:
    QCoro::Task<void> add();
    void showIdle();

    AiServices services_;
    QString contentId_, contentUrl_;
    int page_;
    bool done_ = false;
    QString lastMessage_;
    bool lastSucceeded_ = false;
};

// The page's recall cards, each revealed and hidden again by a tap.
class AiRecallList : public QWidget {
    Q_OBJECT
public:
    explicit AiRecallList(QList<NotesRecallBlank> blanks, QWidget* parent = nullptr);
    void toggle(int position);
    bool revealed(int position) const { return revealed_.contains(position); }
    AiPill* pill(int position) const { return pills_.value(position); }

private:
    void refreshCard(int position);
    QList<NotesRecallBlank> blanks_;
    QSet<int> revealed_;
    QHash<int, AiPill*> pills_;
    QHash<int, QWidget*> contexts_;
};

// "Recall · Page N": the page's recall cards and "Add to stack".
class AiRecallSheet : public AiRecordSheet {
    Q_OBJECT
public:
    AiRecallSheet(AiServices services, QString contentId, QString contentUrl, std::optional<int> currentPage, QWidget* parent = nullptr);
    int page() const { return page_; }
    AiAddToStackButton* stackButton() const { return stack_; }
    AiRecallList* list() const { return list_; }

protected:
    QCoro::Task<void> load() override;

private:
    QString contentUrl_;
    int page_;
    AiAddToStackButton* stack_ = nullptr;
    AiRecallList* list_ = nullptr;
};

// "Summary": the chapter's overview, takeaways, high yield and a tile per page.
class AiSummarySheet : public AiRecordSheet {
    Q_OBJECT
public:
    AiSummarySheet(AiServices services, QString contentUrl, std::optional<int> currentPage, QWidget* parent = nullptr);

protected:
    QCoro::Task<void> load() override;

private:
    QWidget* content(const NotesEnrichmentChapter& chapter);
    QWidget* pageTile(QWidget* parent, const NotesEnrichmentPage& page, bool current, qint64 total);
    QString contentUrl_;
    std::optional<int> currentPage_;
};

// What the reader and info / summary sheets show when the record could not be fetched.
namespace ai_page_sheets {
QWidget* missingRecord(QWidget* parent, const QString& what);
}
