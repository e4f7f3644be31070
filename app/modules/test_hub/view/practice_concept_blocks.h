#pragma once
#include <QWidget>
#include <functional>

#include "app/services/practice/practice_insights.h"

class QVBoxLayout;

// The practice card's two openable list blocks: the student's wrong answers grouped into
// concept clusters (what was confused, what to study, a button to drill the wrong answers) and
// the modules that share concepts with this one. Each block remembers whether it is open for as
// long as it stays in the card: the clusters start open, the related modules closed.
class WeakConceptsBlock : public QWidget {
    Q_OBJECT
public:
    WeakConceptsBlock(practice_insights::WeakConceptsResult result, std::function<void()> onDrillWrong, QWidget* parent = nullptr);
    bool isOpen() const { return open_; }
    void toggle();

private:
    void rebuild();
    practice_insights::WeakConceptsResult result_;
    std::function<void()> onDrillWrong_;
    QVBoxLayout* column_ = nullptr;
    bool open_ = true;
};

class RelatedModulesBlock : public QWidget {
    Q_OBJECT
public:
    // Without `onOpen` the rows are not buttons and show no chevron.
    RelatedModulesBlock(practice_insights::RelatedModulesResult result,
                        std::function<void(const practice_insights::RelatedModule&)> onOpen, QWidget* parent = nullptr);
    bool isOpen() const { return open_; }
    void toggle();

private:
    void rebuild();
    practice_insights::RelatedModulesResult result_;
    std::function<void(const practice_insights::RelatedModule&)> onOpen_;
    QVBoxLayout* column_ = nullptr;
    bool open_ = false;
};
