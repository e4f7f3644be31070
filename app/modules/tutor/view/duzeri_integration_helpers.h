#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/models/duzeri_models.h"

// How screens outside the tutor open it: "Ask Duzeri" under a solved question opens the chat
// about that question (the newest one on it, else a new one).
class DuzeriIntegrationHelpers {
public:
    // Finds (or makes) the question's chat behind a modal spinner, then opens the chat screen
    // for it; a question whose chat cannot be had says "Could not open Duzeri chat". When
    // `context` closes meanwhile nothing more happens.
    static void openAskDuzeri(QWidget* context, std::optional<QString> examId, QString questionId,
                              std::optional<QString> userExamId = std::nullopt);
    static QCoro::Task<void> askDuzeri(QWidget* context, std::optional<QString> examId, QString questionId,
                                       std::optional<QString> userExamId);

    // The search alone: the spinner over `context` while the store finds the chat, closed when
    // the answer comes (also when `context` closed meanwhile, so no spinner outlives it); the
    // failure message when no chat came back and `context` is still open.
    static QCoro::Task<std::optional<DuzeriChat>> findQuestionChat(QWidget* context, std::optional<QString> examId,
                                                                   QString questionId, std::optional<QString> userExamId);
};
