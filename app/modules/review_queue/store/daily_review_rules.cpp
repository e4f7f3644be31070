/*
 * Supplies the wording, figures and small calculations of the daily review, from the home card
 * through the session and its summary to the streak celebration. The functions hold no state: the
 * result follows from the arguments, and randomParticle draws from the generator it is handed.
 * hero picks the card's state, which the title, line and button functions then turn into text.
 * stemPieces and explanationText prepare question content, and the confetti functions describe a
 * particle once and then place it for any progress value.
 */
#include "app/modules/review_queue/store/daily_review_rules.h"


#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace daily_review_rules {

Hero hero(bool completedToday, int deckSize) {
    // Completion is tested first, so a finished day shows as done even when the deck still holds
    // questions.
    if (completedToday) return Hero::done;
    return deckSize > 0 ? Hero::ready : Hero::empty;
}

QString heroTitle(Hero hero) { return hero == Hero::done ? QStringLiteral("Done for today") : QStringLiteral("Today’s review"); }

QString heroLine(Hero hero, int deckSize) {
    switch (hero) {
    case Hero::done: return QStringLiteral("Come back tomorrow to keep your streak alive.");
    case Hero::ready: return QStringLiteral("%1 questions, picked from your bookmarks and review queue.").arg(deckSize);
    // Leaves the switch for the shared return below, which also gives the function a result on
    // every path.
    case Hero::empty: break;
    }
    return QStringLiteral("Your queue is empty for now. Bookmark or mark questions during practice.");
}

QString heroButton(Hero hero) {
    switch (hero) {
    case Hero::done: return QStringLiteral("Already reviewed");
    case Hero::ready: return QStringLiteral("Start review");
    case Hero::empty: break;
    }
    return QStringLiteral("Empty deck");
}

bool showsContent(int pooled, int totalSessions) { return pooled > 0 || totalSessions > 0; }

QString streakLabel(int days) { return days == 1 ? QStringLiteral("1 day") : QString::number(days) + QStringLiteral(" days"); }

QString sessionTitle(int index, int deckSize) { return QStringLiteral("Review %1/%2").arg(index + 1).arg(deckSize); }

// Revealing the answer counts the question as finished. At index 2 of 20 the bar stands at 2/20 =
// 0.1, and at 3/20 = 0.15 once revealed. An empty deck gives 0 instead of a division by zero.
double progress(int index, bool revealed, int deckSize) {
    if (deckSize <= 0) return 0;
    return double(revealed ? index + 1 : index) / deckSize;
}

// The upper bound is raised to at least 0 because std::clamp needs its bounds in order. 10
// questions with 6 correct and 3 wrong give 1; counts that add up to more than the total give 0.
int skipped(int total, int correct, int wrong) { return std::clamp(total - correct - wrong, 0, std::max(0, total)); }

QString summaryHeadline(int correct, int total) {
    // With no questions the accuracy is 0, which leads to the last headline.
    const double accuracy = total > 0 ? double(correct) / total : 0;
    if (accuracy >= 0.8) return QStringLiteral("You crushed it!");
    if (accuracy >= 0.5) return QStringLiteral("Nice work.");
    return QStringLiteral("Done — keep at it.");
}

QString summaryLine(int correct, int total, int streakDays) {
    return QStringLiteral("%1 correct out of %2. Streak: %3 day%4.").arg(correct).arg(total).arg(streakDays).arg(streakDays == 1 ? "" : "s");
}

QString shareStreakLabel(int streakDays) { return QStringLiteral("Share my %1-day streak").arg(streakDays); }

QString celebrationTitle(int streakDays) {
    switch (streakDays) {
    case 3: return QStringLiteral("3-day streak!");
    case 7: return QStringLiteral("1-week streak!");
    case 14: return QStringLiteral("2-week streak!");
    case 30: return QStringLiteral("30 days strong!");
    case 60: return QStringLiteral("60 days!");
    case 100: return QStringLiteral("100 days!");
    case 200: return QStringLiteral("200 days!");
    case 365: return QStringLiteral("A full year!");
    default: break;
    }
    // Streaks without a milestone text of their own, such as 5, read "5-day streak!".
    return QString::number(streakDays) + QStringLiteral("-day streak!");
}

QString celebrationSubtitle(int streakDays) {
    if (streakDays < 7) return QStringLiteral("You're building the habit. Keep showing up.");
    if (streakDays < 30) return QStringLiteral("Consistency is your edge. Don't break the chain.");
    // The 100-and-over case has to come before the final return, which is left with 30 to 99.
    if (streakDays > 99) return QStringLiteral("You're playing on a different level. Almost no one makes it here.");
    return QStringLiteral("Most aspirants quit by now. You're already in the top 5%.");
}

QString bulletText(QString text) {
    // Longest pattern first: "\t\t\t--" also contains the shorter ones, so replacing "--" earlier
    // would leave the tabs in place and lose the indent levels.
    text.replace(QStringLiteral("\t\t\t--"), QString(17, QLatin1Char(' ')) + QStringLiteral("•"));
    text.replace(QStringLiteral("\t\t--"), QString(11, QLatin1Char(' ')) + QStringLiteral("•"));
    text.replace(QStringLiteral("\t--"), QString(5, QLatin1Char(' ')) + QStringLiteral("•"));
    text.replace(QStringLiteral("--"), QStringLiteral("•"));
    return text;
}

QList<StemPiece> stemPieces(const QString& stem, int imageCount) {
    // A dot stops at a line break, so a fence never spans two lines.
    static const QRegularExpression fence(QStringLiteral("----(.*?)----"));
    QString marked = stem;
    // The lazy match keeps two fences on one line apart. Each fence becomes a marker, so n fences
    // cut the stem into n + 1 segments.
    marked.replace(fence, QStringLiteral("splittedImage"));
    const QStringList segments = marked.split(QStringLiteral("splittedImage"));
    QList<StemPiece> pieces;
    for (int i = 0; i < segments.size(); ++i) {
        StemPiece piece{bulletText(segments[i].trimmed()), -1};
        // With fences present, segment i is followed by image i while there are images left. "A
        // ----x---- B" with one image gives "A" with image 0 and "B" with -1.
        if (segments.size() >= 2 && i < imageCount) piece.image = i;
        pieces << piece;
    }
    // Without a fence the text comes first, then one piece with empty text per image.
    if (segments.size() == 1)
        for (int i = 0; i < imageCount; ++i) pieces << StemPiece{QString(), i};
    return pieces;
}

QString explanationText(const std::optional<Json>& annotationData, const std::optional<QString>& explanation) {
    QString fromOps;
    if (annotationData && annotationData->is_array())
        for (const Json& op : *annotationData)
            if (op.is_object() && op.contains("insert") && op["insert"].is_string()) fromOps += QString::fromStdString(op["insert"].get<std::string>());
    // Operations that hold just whitespace or line breaks count as no text, and the plain
    // explanation is used instead. Text from operations is trimmed; the plain explanation is
    // returned as stored.
    if (!fromOps.trimmed().isEmpty()) return fromOps.trimmed();
    const QString text = explanation.value_or(QString());
    return text.trimmed().isEmpty() ? QStringLiteral("No explanation available") : text;
}

ConfettiParticle randomParticle(QRandomGenerator& random) {
    static const unsigned int palette[] = {0xFFFFB347, 0xFFFF7A00, 0xFF1E88E5, 0xFF33AD48, 0xFFE23B3B, 0xFF8E44AD};
    ConfettiParticle p;
    // Drawn into locals one after the other, so a seeded generator gives the same particle each
    // time. a sets the starting column and b the sideways drift, at most 0.2 of the width either
    // way.
    const double a = random.generateDouble();
    const double b = random.generateDouble();
    // Starts just above the area and ends just below it, so pieces do not pop in or out at the
    // edges. At a height of 800 that is from -40 to 880.
    p.start = QPointF(a, -0.05);
    p.end = QPointF(a + (b - 0.5) * 0.4, 1.1);
    p.color = palette[random.bounded(6)];
    p.size = random.generateDouble() * 8 + 6;
    p.phase = random.generateDouble() * 2 * std::numbers::pi;
    return p;
}

QPointF particlePosition(const ConfettiParticle& p, double t, double width, double height) {
    // A straight line from start to end plus one full sine swing of 12 pixels; the phase keeps the
    // pieces from swaying in step.
    const double x = (p.start.x() * (1 - t) + p.end.x() * t) * width + std::sin(2 * std::numbers::pi * t + p.phase) * 12;
    const double y = (p.start.y() * (1 - t) + p.end.y() * t) * height;
    return {x, y};
}

// Two full turns while t goes from 0 to 1, starting at the particle's own phase.
double particleRotation(const ConfettiParticle& p, double t) { return p.phase + 4 * std::numbers::pi * t; }

int confettiAlpha(double t) { return int(std::lround((1 - 0.4 * t) * 255)); }

}  // namespace daily_review_rules
