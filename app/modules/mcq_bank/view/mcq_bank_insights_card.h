#pragma once
#include <QList>
#include <QWidget>
#include <functional>

#include "app/models/test_category_model.h"

// The insights section's body: the subject done best ("Top subject") and the one to focus on
// ("Focus here") among subjects with at least three tests, and chips for up to six subjects
// whose tests were never attempted (a chip opens that subject's card). Nothing at all when there
// is nothing to say.
class McqBankInsightsCard : public QWidget {
    Q_OBJECT
public:
    McqBankInsightsCard(QList<TestCategoryModel> subjects, std::function<void(const TestCategoryModel&)> onUntouchedTap,
                        QWidget* parent = nullptr);

    bool isBlank() const { return blank_; }

private:
    bool blank_ = true;
};
