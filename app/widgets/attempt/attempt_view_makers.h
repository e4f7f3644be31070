#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <functional>

class QWidget;
struct AnswerOptionWithShare;
namespace test_data {
struct TestData;
}

// How a timed attempt draws its question and its option cards: made once, then shown again with
// each question's content. The timed exam supplies its own views; the answering body only places
// them, so every timed attempt shows a question the same way.
struct APP_EXPORT AttemptViewMakers {
    std::function<QWidget*(const test_data::TestData& question, QWidget* parent)> makeStem;
    std::function<void(QWidget* stem, const test_data::TestData& question)> showStem;
    std::function<QWidget*(const AnswerOptionWithShare& option, bool chosen, std::function<void()> onTap, QWidget* parent)> makeCard;
    std::function<void(QWidget* card, const AnswerOptionWithShare& option, bool chosen)> showOption;
    std::function<void(QWidget* card, bool chosen)> setChosen;
};
