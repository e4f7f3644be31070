#pragma once
#include <QString>

// The reader's AI actions, in the order the reader lists them. The text form is "AiAction."
// followed by the value's name.
enum class AiAction { summary, recall, quiz, explain, readAloud, info };

QString aiActionName(AiAction action);
