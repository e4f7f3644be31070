#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "sandbox/src/body_reader.h"
#include "sandbox/src/response.h"
#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// Failures the tests ask for: every request whose path starts with a prefix is answered with a
// fault instead of (or, for the spoiling modes, from) its real answer, for a number of requests.
class FaultSwitch {
public:
    enum class Mode {
        Gateway502, Unavailable503, GatewayTimeout504, // the status with an HTML gateway page
        Timeout,        // the connection is held and never answered
        Reset,          // the connection is reset (RST) without an answer
        TruncatedJson,  // the real JSON body cut in half
        WrongTypes,     // the real JSON body with every scalar turned into another type
        Empty,          // an empty body
        Html,           // an HTML error page instead of JSON
        Refuse,         // the listening socket closes for a while: connections are refused
        SlowBody,       // the real answer's head at once, its body `durationMs` later (a stream: all of it that late)
        Reject,         // the request is refused (400, or `status`) with a JSON reason, and not carried out
    };
    struct Fault {
        QString pathPrefix;
        QString method;       // empty: any method
        Mode mode = Mode::Gateway502;
        int remaining = -1;   // -1: until cleared
        std::optional<int> status;  // overrides the status of the spoiling modes
        int durationMs = 0;   // Refuse: how long connections are refused; SlowBody: how long the body waits
    };

    // The ranges of the switch values; anything else is refused with 400, so no switch can stop
    // the sandbox serving (a refusal always ends, a count always runs out or waits for a clear).
    static constexpr qint64 kMinCount = 1, kMaxCount = 1'000'000;
    static constexpr qint64 kMinStatus = 200, kMaxStatus = 599;  // a 1xx answer would leave the client waiting
    static constexpr qint64 kMinDurationMs = 1, kMaxDurationMs = 60'000;

    // Parses {"path_prefix", "mode", "count", "method", "status", "duration_ms"}; an error text on bad input.
    static std::optional<Fault> parse(const BodyReader& body, QString* error);
    static std::optional<Mode> modeFromName(const QString& name);

    void add(Fault fault) { faults_.push_back(std::move(fault)); }
    void clear() { faults_.clear(); }
    Json describe() const;

    // The fault for this request, used up by one; nothing when none applies.
    std::optional<Fault> take(const QString& method, const QString& path);

    // The spoiling modes applied to a finished answer.
    static void spoil(const Fault& fault, Response& response);
    static QByteArray errorPage(int status);

private:
    static Json wrongTypes(const Json& value);
    std::vector<Fault> faults_;
};

}  // namespace sandbox
