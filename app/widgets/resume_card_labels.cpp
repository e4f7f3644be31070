/*
 * Turns a paused attempt into the texts and tints of its card, keeping no state between calls. Two
 * inputs steer most of the wording: the shown session type, which outranks the item's kind for the
 * mode pill and the tint, and the counts, which feed the position, footer and percentage. The meta
 * line is assembled from the position, timer and paused labels. Missing optionals fall back to a
 * neutral text or to zero, so a sparse item still gets a card.
 */
#include "app/widgets/resume_card_labels.h"

#include <cmath>


namespace ResumeCardLabels {
namespace {

ResumeCardLabels::Tint labelsFixed(QRgb rgb) { return {Tint::Role::fixed, rgb}; }
// Both the session type and the kind branches of tint() come here for mocks, so a mock gets the
// same colour whichever of the two identified it.
ResumeCardLabels::Tint labelsSectioned(bool sectioned) { return labelsFixed(sectioned ? 0xFFE85A1A : 0xFFD97706); }

// The type the card names and tints: a timed test kept as a practice shows as the test it is.
std::optional<McqSessionType> labelsShownType(const ContinueLearningItem& item) {
    // A test type wins over the stored session type, even when both are set.
    if (item.testType) return McqSessionTypeX::shownAsForTestType(*item.testType);
    return item.sessionType;
}

bool labelsTimed(const ContinueLearningItem& item) {
    // Reads the raw session type, not the shown one; a test type of any value is enough by itself
    // to make the item timed.
    return item.kind == ContinueLearningKind::mock || item.kind == ContinueLearningKind::serverMock ||
           item.kind == ContinueLearningKind::mcqTest || item.sessionType == McqSessionType::customTest || item.testType.has_value();
}

}  // namespace

Counts counts(const ContinueLearningItem& item) {
    Counts c;
    c.answered = item.answeredCount.value_or(0);
    c.total = item.totalCount.value_or(0);
    // Without a total the fraction, remaining and percent stay at 0, which also avoids dividing by
    // zero.
    if (c.total >= 1) {
        // Clamped because answered may exceed the total: 45 of 40 gives fraction 1 and remaining
        // 0, while c.answered stays 45. In the usual case 12 of 40 gives 0.3, 28 remaining and 30
        // percent.
        c.fraction = qBound(0.0, double(c.answered) / double(c.total), 1.0);
        c.remaining = qBound<qint64>(0, c.total - c.answered, c.total);
    }
    c.percent = int(std::round(c.fraction * 100));
    return c;
}

QString modeLabel(const ContinueLearningItem& item) {
    if (const std::optional<McqSessionType> type = labelsShownType(item)) {
        switch (*type) {
        case McqSessionType::bookmarkPractice: return QStringLiteral("BOOKMARKS");
        case McqSessionType::challenge: return QStringLiteral("CHALLENGE");
        case McqSessionType::vozaza: return QStringLiteral("VOZAZA");
        case McqSessionType::customTest:
            // Only an item with a test type is relabelled here; otherwise the break leaves the
            // switch and the kind's own label is used.
            if (item.testType) return ContinueLearningKindX::chipLabel(ContinueLearningKind::custom);
            break;
        case McqSessionType::test:
            if (item.testType) return ContinueLearningKindX::chipLabel(ContinueLearningKind::mcqTest);
            break;
        default: break;
        }
    }
    return ContinueLearningKindX::chipLabel(item.kind);
}

Tint tint(const ContinueLearningItem& item) {
    // The switch has no default on purpose of flow: a type it does not list drops out and is
    // tinted by kind below.
    if (const std::optional<McqSessionType> type = labelsShownType(item)) {
        switch (*type) {
        case McqSessionType::practice: return {Tint::Role::accent, 0};
        case McqSessionType::test: return {Tint::Role::warning, 0};
        case McqSessionType::mock: return labelsSectioned(item.isSectioned);
        case McqSessionType::customPractice: return labelsFixed(0xFFA569BD);
        case McqSessionType::customTest: return labelsFixed(0xFF8E44AD);
        case McqSessionType::bookmarkPractice: return labelsFixed(0xFF0EA5E9);
        case McqSessionType::errorBook: return labelsFixed(0xFFC0392B);
        case McqSessionType::challenge: return labelsFixed(0xFF10B981);
        case McqSessionType::vozaza: return labelsFixed(0xFF16A085);
        }
    }
    // Reached when the item has no shown type or one not handled above. Custom, error book and
    // mock colours repeat those of the first switch, so change both places together.
    switch (item.kind) {
    case ContinueLearningKind::mcqTest:
    case ContinueLearningKind::notes: return {Tint::Role::warning, 0};
    case ContinueLearningKind::mock:
    case ContinueLearningKind::serverMock: return labelsSectioned(item.isSectioned);
    case ContinueLearningKind::custom: return labelsFixed(0xFF8E44AD);
    case ContinueLearningKind::errorBook: return labelsFixed(0xFFC0392B);
    case ContinueLearningKind::video: return labelsFixed(0xFF7B70F1);
    default: return {Tint::Role::accent, 0};
    }
}

QString title(const ContinueLearningItem& item) {
    // Trimming only decides whether the title is blank; a title with text is returned with its
    // spaces.
    return item.title.trimmed().isEmpty() ? QStringLiteral("Paused attempt") : item.title;
}

QString currentSectionName(const ContinueLearningItem& item) {
    const QString name = item.currentSectionName.value_or(QString()).trimmed();
    if (!name.isEmpty()) return name;
    // The index is zero-based and limited to the alphabet: 0 gives "Section A", 25 gives "Section
    // Z", and 26 or a negative index gets the generic wording.
    if (item.currentSectionIndex && *item.currentSectionIndex >= 0 && *item.currentSectionIndex < 26)
        return QStringLiteral("Section ") + QChar(u'A' + *item.currentSectionIndex);
    return QStringLiteral("this section");
}

QString positionLabel(const ContinueLearningItem& item) {
    const Counts c = counts(item);
    if (!item.isSectioned) {
        if (c.total < 1) return QStringLiteral("In progress");
        // The question the attempt is on; an item that does not know it (a server row) counts on
        // from the answers.
        const qint64 at = item.currentQuestionIndex ? qint64(*item.currentQuestionIndex) : c.answered;
        // The index is zero-based, hence the + 1: index 4 of 40 reads "Q 5/40", and with no index
        // 12 answers read "Q 13/40".
        return QStringLiteral("Q %1/%2").arg(at + 1).arg(c.total);
    }
    const QString name = currentSectionName(item);
    // A sectioned item never uses the overall counts: it shows the section name alone, or with the
    // question number, and adds the section's total only when that is above 0.
    if (!item.currentSectionQuestionIndex) return name;
    const qint64 st = item.currentSectionTotal.value_or(0);
    const int q = *item.currentSectionQuestionIndex + 1;
    return st > 0 ? QStringLiteral("%1 · Q %2/%3").arg(name).arg(q).arg(st) : QStringLiteral("%1 · Q %2").arg(name).arg(q);
}

QString formatShortHM(qint64 s) {
    // Divisions round down, so 119 seconds is "1m". 45 gives "45s", 3600 gives "1h", and 5430 is
    // 90 minutes, giving "1h 30m".
    const qint64 m = s / 60;
    if (m < 1) return QStringLiteral("%1s").arg(s);
    if (m < 60) return QStringLiteral("%1m").arg(m);
    const qint64 h = s / 3600;
    const qint64 r = m % 60;
    return r == 0 ? QStringLiteral("%1h").arg(h) : QStringLiteral("%1h %2m").arg(h).arg(r);
}

QString timerLabel(const ContinueLearningItem& item) {
    if (!labelsTimed(item)) return QStringLiteral("Practice");
    // Wall-clock time is preferred because it can differ from the recorded elapsed time; the
    // latter is used only when the former is absent.
    const std::optional<qint64> elapsed = item.wallClockElapsedSeconds ? item.wallClockElapsedSeconds : item.elapsedSeconds;
    const qint64 limit = item.timeLimitSeconds.value_or(0);
    // Time left needs a positive elapsed time and a positive limit, otherwise the label is just
    // "Timed". With a limit of 3600 and 2700 elapsed, 900 seconds remain and it reads "15m left".
    if (elapsed && *elapsed > 0 && limit > 0) {
        const qint64 left = limit - *elapsed;
        return left > 0 ? formatShortHM(left) + QStringLiteral(" left") : QStringLiteral("Time up");
    }
    return QStringLiteral("Timed");
}

QString pausedLabel(const QDateTime& pausedAt, const QDateTime& now) {
    const QDateTime local = pausedAt.toLocalTime();
    const QDateTime here = now.toLocalTime();
    // Both times are converted to local time first, so "today" and "Yesterday" follow the calendar
    // where the app runs, not UTC.
    if (local.date() == here.date()) return QStringLiteral("Paused today");
    if (local.date() == here.addSecs(-24 * 3600).date()) return QStringLiteral("Yesterday");
    // Counts full 24-hour spans, not calendar days: 80 hours is "3d ago". From 7 full days on, the
    // date is shown.
    const qint64 days = local.secsTo(here) / 86400;
    if (days > 6) {
        // The date form of the paused-sessions sheet: day/month and a 12-hour time ("4/3 · 9:05 PM").
        const int hour = local.time().hour();
        return QStringLiteral("%1/%2 · %3:%4 %5")
            .arg(local.date().day())
            .arg(local.date().month())
            .arg(hour % 12 == 0 ? 12 : hour % 12)
            .arg(local.time().minute(), 2, 10, QLatin1Char('0'))
            .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    return QStringLiteral("%1d ago").arg(days);
}

QString metaLine(const ContinueLearningItem& item, const QDateTime& now) {
    // A mock whose clock ran on while it was left was never paused: its time left is real.
    const QString state = item.clockRunsWhileLeft ? kInProgress : pausedLabel(item.pausedAt, now);
    return QStringList{positionLabel(item), timerLabel(item), state}.join(QStringLiteral("  ·  "));
}

QList<SectionChip> sectionStrip(const ContinueLearningItem& item) {
    QList<SectionChip> out;
    if (!item.completedSectionSummaries || !item.completedSectionSummaries->is_object()) return out;
    int i = -1;
    for (const auto& entry : item.completedSectionSummaries->items()) {
        // Counted before the object check, so a skipped entry still uses up its position and the
        // later ones stay in line with currentSectionIndex and their letters.
        ++i;
        const Json& v = entry.value();
        if (!v.is_object()) continue;
        QString label;
        // The first key with a non-null value wins; a value that is not a string is shown in its
        // text form.
        for (const char* key : {"name", "section_name"}) {
            const Json& n = json_kit::valueAt(v, key);
            if (!n.is_null()) {
                label = n.is_string() ? json_kit::toQString(n.get<std::string>()) : json_kit::textForm(n);
                break;
            }
        }
        if (label.isNull()) label = i < 26 ? QStringLiteral("Section ") + QChar(u'A' + i) : QStringLiteral("Section");
        // Chips carry the short form, "Section B" becoming "B". The bare "Section" given from
        // position 26 on has no trailing space, so it is left whole.
        if (label.startsWith(QStringLiteral("Section "))) label = label.mid(8);
        const qint64 total = json_kit::lenientInt(json_kit::valueAt(v, "total"));
        const qint64 answered = json_kit::lenientInt(json_kit::valueAt(v, "answered"));
        SectionState state = SectionState::pending;
        // Done is tested before current, so a fully answered section shows as done even while the
        // attempt stands on it. A total of 0 can never be done.
        if (total >= 1 && answered >= total) state = SectionState::done;
        else if (item.currentSectionIndex && i == *item.currentSectionIndex) state = SectionState::current;
        out.append({label, state});
    }
    return out;
}

QString footer(const ContinueLearningItem& item) {
    const Counts c = counts(item);
    if (c.total < 1) return QStringLiteral("Progress not tracked");
    return QStringLiteral("%1 answered · %2 to go").arg(c.answered).arg(c.remaining);
}

QString percentText(const ContinueLearningItem& item) {
    const Counts c = counts(item);
    return c.total < 1 ? QString() : QStringLiteral("%1%").arg(c.percent);
}

// Tests whether the counts are present, not their values: a stored count of 0 already hides the
// hint.
bool showsTapHint(const ContinueLearningItem& item) { return !item.answeredCount && !item.totalCount; }

}  // namespace ResumeCardLabels
