#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/practice/study_plans.h"
#include "app/widgets/tappable.h"

// The smart pick card of the MCQ bank home: questions picked for the student's level (tuned by
// the server once it knows the student, else a starter set), their count, topics and
// difficulty mix. A press opens the preview sheet of the picks. It asks for the picks when
// created and takes no space while loading or when there are none.
class SmartPickCard : public Tappable {
    Q_OBJECT
public:
    explicit SmartPickCard(QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    const std::optional<practice_plans::McqBankSmartPickResult>& result() const { return result_; }
    // The preview sheet's content for `result` (tests build it directly).
    static QWidget* previewSheet(const practice_plans::McqBankSmartPickResult& result, int height, QWidget* parent = nullptr);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();

    std::optional<practice_plans::McqBankSmartPickResult> result_;
    bool loading_ = true;
};
