#pragma once
#include "app/core/app_export.h"

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_card_frame.h"
#include "app/widgets/tappable.h"

// "Textbook References": the textbook passages behind the question as short citations; a row
// copies its citation to the clipboard.
class APP_EXPORT TextbookReferencesCard : public InsightCardFrame {
    Q_OBJECT
public:
    static TextbookReferencesCard* make(const QList<question_insights::TextbookRef>& refs, QWidget* parent = nullptr);
    // "Textbook of Surgery · 5th · Ch.12 · p.345" (the non-empty pieces).
    static QString citation(const question_insights::TextbookRef& ref);

private:
    TextbookReferencesCard(const QList<question_insights::TextbookRef>& refs, QWidget* parent);
};

// One citation row: a press copies the citation and says so in a snack bar. The citation wraps
// onto as many lines as the width asks for, and the row grows with it.
class APP_EXPORT CitationRow : public Tappable {
    Q_OBJECT
public:
    static constexpr qint64 kSnackMs = 2000;
    CitationRow(QString citation, QWidget* parent = nullptr);
    QString citation() const { return citation_; }

signals:
    // The citation is on the clipboard (tests).
    void copied(const QString& citation);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString citation_;
};
