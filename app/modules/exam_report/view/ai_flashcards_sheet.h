#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/services/report_services/ai_flashcards_service.h"

class ReportServices;
class QStackedLayout;
class QVBoxLayout;
class KitText;
class IconButton;

// The AI flashcards of an attempt, one at a time: the topic, the concept and the question side,
// with the answer side opened on request; chevrons step through the deck without wrapping.
class AiFlashcardsSheet : public QWidget {
    Q_OBJECT
public:
    AiFlashcardsSheet(QString userExamId, ReportServices* services, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    int index() const { return index_; }
    bool revealed() const { return revealed_; }
    int count() const { return cards_ ? int(cards_->size()) : 0; }
    void step(int by);
    void reveal();

    // "3 / 12".
    static QString position(int index, int count);

    static void open(QWidget* context, const QString& userExamId, ReportServices* services);

signals:
    void settled();

private:
    QCoro::Task<void> load();
    void refresh();

    QString userExamId_;
    QPointer<ReportServices> services_;
    std::optional<QList<ai_flashcards::Flashcard>> cards_;
    bool loading_ = true;
    int index_ = 0;
    bool revealed_ = false;
    QStackedLayout* pages_;
    QWidget* spinner_;
    QWidget* empty_;
    QWidget* deck_;
    QVBoxLayout* cardColumn_;
    KitText* position_;
    IconButton* previous_;
    IconButton* next_;
};

// "AI Flashcards · n from wrong answers": the offer on the questions tab; nothing without a
// wrong answer.
class AiFlashcardOfferCard : public QWidget {
    Q_OBJECT
public:
    AiFlashcardOfferCard(qint64 wrong, QString userExamId, ReportServices* services, QWidget* parent = nullptr);
};
