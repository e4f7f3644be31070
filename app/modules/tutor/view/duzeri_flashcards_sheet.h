#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

#include "app/models/duzeri_models.h"
#include "app/widgets/kit_color.h"

class QHBoxLayout;
class QScrollArea;

// The flashcards drafted from one reply, with "Add all to my deck": each card is saved through
// the flashcard library and only what was saved is confirmed.
class DuzeriFlashcardsSheet : public QWidget {
    Q_OBJECT
public:
    DuzeriFlashcardsSheet(QList<DuzeriFlashcard> cards, QWidget* parent = nullptr);
    // Opens the sheet over `context`; completes when it closes.
    static QCoro::Task<void> open(QWidget* context, QList<DuzeriFlashcard> cards);
    // What the student is told after saving `saved` of `total` cards.
    static QString savedMessage(int saved, int total);
    // How many cards the last "Add all" saved; nothing while it runs or before it ran.
    std::optional<int> lastSaved() const { return lastSaved_; }
    // The colour of a card's difficulty badge: green for "easy", red for "hard", orange else.
    static ColorRole difficultyColour(const QString& difficulty);
    // The tallest the list of cards grows (60 % of the window) before it scrolls.
    int listCap() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QHBoxLayout* buildTitleRow();
    QWidget* buildCard(int index, const DuzeriFlashcard& card);
    QWidget* badge(const QString& text, ColorRole colour);
    void fitList();
    QScrollArea* list_ = nullptr;
    QWidget* listBody_ = nullptr;
    QCoro::Task<void> addAll();
    QList<DuzeriFlashcard> cards_;
    bool saving_ = false;
    std::optional<int> lastSaved_;
};

// The chat menu's rename and delete, each with its dialog; a refusal is reported, never thanked.
QCoro::Task<void> duzeriRenameChat(QWidget* screen, DuzeriChat chat);
QCoro::Task<void> duzeriDeleteChat(QWidget* screen, DuzeriChat chat);
