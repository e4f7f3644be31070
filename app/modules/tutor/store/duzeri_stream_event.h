#pragma once
#include <QString>
#include <optional>

// One event of a streamed tutor reply. `delta` appends `text`; `meta` names the server ids of the
// chat, the stored question and the reply being written; `done` says the server finished;
// `error` carries a problem (`text`) to show with the reply.
struct DuzeriStreamEvent {
    enum class Kind { delta, meta, done, error };
    Kind kind = Kind::delta;
    QString text;
    std::optional<QString> chatId;
    std::optional<QString> userMessageId;
    std::optional<QString> assistantMessageId;

    static DuzeriStreamEvent delta(QString text) { return {Kind::delta, std::move(text), {}, {}, {}}; }
    static DuzeriStreamEvent error(QString text) { return {Kind::error, std::move(text), {}, {}, {}}; }
    static DuzeriStreamEvent done() { return {Kind::done, {}, {}, {}, {}}; }
};
