/*
 * Spells out the text of each action by hand, so a new enumerator needs its own case here; a value
 * outside the enum yields a null string.
 */
#include "app/modules/notes_reader/store/ai_action.h"

QString aiActionName(AiAction action) {
    switch (action) {
    case AiAction::summary: return QStringLiteral("AiAction.summary");
    case AiAction::recall: return QStringLiteral("AiAction.recall");
    case AiAction::quiz: return QStringLiteral("AiAction.quiz");
    case AiAction::explain: return QStringLiteral("AiAction.explain");
    case AiAction::readAloud: return QStringLiteral("AiAction.readAloud");
    case AiAction::info: return QStringLiteral("AiAction.info");
    }
    return {};
}
