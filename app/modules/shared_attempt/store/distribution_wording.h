#pragma once
#include <QString>
#include <optional>

#include "app/modules/shared_attempt/store/attempt_bundle.h"

// The card under a practice answer that tells the student how others answered: a headline and a
// line of advice worded on the device from the options' shares, which a note from the server may
// replace later.
struct DistributionWording {
    enum class Tone { accent, success, warning, danger };
    enum class Icon { sparkle, lightBulb, warning, focus, search };
    QString headline;
    QString body;
    Tone tone = Tone::accent;
    Icon icon = Icon::sparkle;
    bool fromNote = false;  // the server's note gave the wording

    bool operator==(const DistributionWording&) const = default;

    // None when no option has a share above 0 (the card then takes no space).
    static std::optional<DistributionWording> of(const AttemptQuestion& question);
    // A note from the server replaces the wording when its headline is not blank; its tone
    // ("success", "warn", anything else) decides the colour.
    DistributionWording withNote(const QString& noteHeadline, const QString& noteBody, const QString& noteTone) const;
};
