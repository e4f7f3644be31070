#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "app/services/platform/platform_http.h"

// The quick prompts of the notes reader's explain sheet, and the free question.
enum class AiExplainMode { simplify, clinical, mnemonic, compare, ask };

// The wire word of a mode ("simplify", "clinical", "mnemonic", "compare", "ask").
APP_EXPORT QString aiExplainModeWord(AiExplainMode mode);
// The mode's text form in logs: "AiExplainMode." and the value's name ("AiExplainMode.ask").
APP_EXPORT QString aiExplainModeName(AiExplainMode mode);

// The server's answer to one question about a notes PDF; failures carry their own error text.
struct APP_EXPORT NotesAiResponse {
    bool success = false;
    QString response;
    std::optional<QString> error;

    // Throws ModelReadError on a member of the wrong type.
    static NotesAiResponse fromJson(const Json& json);
    static NotesAiResponse failed(const QString& message) { return {false, QString(), message}; }
};

// Sends one question about a notes PDF to the server's AI and brings the whole answer back. It
// keeps nothing and always completes with a response the explain sheet can show, failures
// included.
class APP_EXPORT NotesAiService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutMs = 60'000;

    explicit NotesAiService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);

    // Empty texts are left out of the request; the others are sent as they are.
    QCoro::Task<NotesAiResponse> explain(AiExplainMode mode, QString question = {}, QString pageContext = {},
                                         QString chapterContext = {}, QString contentId = {});

private:
    QCoro::Task<NotesAiResponse> post(QString path, Json body);

    PlatformHttp http_;
};
