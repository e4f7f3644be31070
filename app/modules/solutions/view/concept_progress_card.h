#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/solution_review/concept_progress_service.h"

class QVBoxLayout;

// "Your concepts": the student's weak and strong concepts of the last 30 days as coloured chips
// with their accuracy, and the average as a pill. It loads once when first shown (the pages of a
// review share one answer through the service) and takes no space when there is nothing to show.
// A chip opens the concept's drill sheet: how many questions of it the student has not seen yet.
class ConceptProgressCard : public QWidget {
    Q_OBJECT
public:
    explicit ConceptProgressCard(QWidget* parent = nullptr);
    void load(ConceptProgressService* service = nullptr);
    void showResult(const std::optional<ConceptProgressResult>& result);
    bool loading() const { return loading_; }
    QStringList chipNames() const { return chipNames_; }

    // The drill sheet of one concept; completes when it closes.
    static QCoro::Task<void> showDrill(QWidget* context, ConceptStat concept_, QPointer<ConceptProgressService> service);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The card loads itself when first shown: a screen that places it (a solution panel under a
    // retried error) need not know to start it, so its loading line always ends.
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QPointer<ConceptProgressService> service_;
    bool loading_ = true;
    bool started_ = false;
    bool hasData_ = false;
    QStringList chipNames_;
};
