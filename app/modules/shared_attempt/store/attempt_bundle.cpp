#include "app/modules/shared_attempt/store/attempt_bundle.h"

#include <algorithm>
#include <cmath>

namespace {
namespace attempt_bundle_detail {

// The value under `key`; a missing key and a null both count as absent.
const Json* present(const Json& map, const char* key) {
    if (!map.is_object()) return nullptr;
    const auto found = map.find(key);
    if (found == map.end() || found->is_null()) return nullptr;
    return &*found;
}

QString textAt(const Json& map, const char* key) {
    const Json* value = present(map, key);
    return value ? json_kit::textForm(*value) : QString();
}

// A number as it is; a text only when all of it reads as a finite decimal (a share of "NaN"
// percent would draw as an empty bar with a nonsense label).
std::optional<double> percentageOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    bool ok = false;
    const double parsed = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

}  // namespace attempt_bundle_detail
}  // namespace

using namespace attempt_bundle_detail;

QString AttemptModeX::describe(AttemptMode mode) {
    switch (mode) {
    case AttemptMode::practice: return QStringLiteral("AttemptMode.practice");
    case AttemptMode::test: return QStringLiteral("AttemptMode.test");
    case AttemptMode::mock: return QStringLiteral("AttemptMode.mock");
    case AttemptMode::custom: return QStringLiteral("AttemptMode.custom");
    case AttemptMode::section: return QStringLiteral("AttemptMode.section");
    }
    return {};
}

std::optional<bool> AttemptQuestion::isCorrect() const {
    if (!isAnswered() || !correctOption || correctOption->isEmpty()) return std::nullopt;
    return *selectedOption == *correctOption;
}

int AttemptBundle::answeredCount() const {
    return int(std::count_if(questions.begin(), questions.end(), [](const AttemptQuestion& q) { return q.isAnswered(); }));
}

int AttemptBundle::markedForReviewCount() const {
    return int(std::count_if(questions.begin(), questions.end(), [](const AttemptQuestion& q) { return q.markedForReview; }));
}

const AttemptQuestion* AttemptBundle::current() const {
    if (currentIndex < 0 || currentIndex >= questions.size()) return nullptr;
    return &questions[currentIndex];
}

AttemptBundle AttemptBundleBuilder::build(AttemptCallbacks callbacks, int startIndex, QString examId, QString title,
                                          AttemptMode mode, QList<AttemptQuestion> questions,
                                          std::optional<int> remainingSeconds, std::optional<int> timeLimitSeconds,
                                          QString sessionId, const BundleOptions& options) {
    AttemptBundle bundle;
    bundle.mode = mode;
    bundle.examId = std::move(examId);
    bundle.sessionId = std::move(sessionId);
    bundle.title = std::move(title);
    // An empty list has no valid position; 0 keeps the index a plain "nothing on screen" the
    // screen's own checks already handle.
    bundle.currentIndex = std::clamp(startIndex, 0, std::max(int(questions.size()) - 1, 0));
    bundle.questions = std::move(questions);
    bundle.callbacks = std::move(callbacks);
    bundle.remainingSeconds = remainingSeconds;
    bundle.timeLimitSeconds = timeLimitSeconds;
    bundle.isChallengeMode = options.isChallengeMode;
    bundle.challengeSecondsPerQuestion = options.challengeSecondsPerQuestion;
    bundle.customTestId = options.customTestId;
    bundle.difficultyMode = options.difficultyMode;
    return bundle;
}

AttemptQuestion AttemptBundleBuilder::question(AttemptQuestion fields, const QList<Json>& rawOptions) {
    fields.options = letterOptions(rawOptions);
    fields.markedForReview = false;
    fields.isGuess = false;
    return fields;
}

QList<AttemptOption> AttemptBundleBuilder::letterOptions(const QList<Json>& rawOptions) {
    QList<AttemptOption> options;
    options.reserve(rawOptions.size());
    for (int i = 0; i < rawOptions.size(); ++i) {
        const Json& raw = rawOptions[i];
        AttemptOption option;
        option.key = textAt(raw, "key").trimmed();
        if (option.key.isEmpty()) option.key = QString(QChar(char16_t(u'A' + i)));
        // The first name wins even when its value does not read: a host that sends "percentage"
        // means that one.
        if (const Json* share = present(raw, "percentage"))
            option.selectionPercentage = percentageOf(*share);
        else if (const Json* older = present(raw, "selectionPercentage"))
            option.selectionPercentage = percentageOf(*older);
        option.text = textAt(raw, "text");
        option.image = textAt(raw, "image");
        options.append(option);
    }
    return options;
}
