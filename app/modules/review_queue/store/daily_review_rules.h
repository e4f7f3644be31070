#pragma once
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

class QRandomGenerator;

// The texts and decisions of the daily review home, session and streak celebration, as plain
// functions of the figures they show.
namespace daily_review_rules {

// The home's hero card: done today, a deck to start, or nothing to review.
enum class Hero { done, ready, empty };
Hero hero(bool completedToday, int deckSize);
QString heroTitle(Hero hero);
QString heroLine(Hero hero, int deckSize);
QString heroButton(Hero hero);
// The home shows its content once any pool holds a question or a session was ever finished.
bool showsContent(int pooled, int totalSessions);
// "1 day", else "<n> days".
QString streakLabel(int days);

// The session: "Review 3/20"; the progress bar's share.
QString sessionTitle(int index, int deckSize);
double progress(int index, bool revealed, int deckSize);
// The skipped cell of the summary: total − correct − wrong, within 0..total.
int skipped(int total, int correct, int wrong);
QString summaryHeadline(int correct, int total);
// "1 correct out of 3. Streak: 2 days."
QString summaryLine(int correct, int total, int streakDays);
QString shareStreakLabel(int streakDays);

// The celebration sheet.
QString celebrationTitle(int streakDays);
QString celebrationSubtitle(int streakDays);

// One piece of a question stem: its text (already rewritten; may be empty) and the question
// image that follows it (-1 for none).
struct StemPiece {
    QString text;
    int image = -1;
};
// The stem cut at its four-dash image fences, indented dashes turned into bullets; without
// fences every image follows the text.
QList<StemPiece> stemPieces(const QString& stem, int imageCount);
// Tabs and dashes at the start of a line become spaces and a bullet; other double dashes bullets.
QString bulletText(QString text);

// The explanation a revealed question shows: the text of its stored rich-text operations when
// they hold any (a list of {"insert": text} entries; "[{}]" and unreadable data hold none), else
// the explanation text; "No explanation available" when that is blank.
QString explanationText(const std::optional<Json>& annotationData, const std::optional<QString>& explanation);

// One falling piece of confetti: start and end as shares of the area, colour as 0xAARRGGBB,
// size in pixels and phase in radians.
struct ConfettiParticle {
    QPointF start;
    QPointF end;
    unsigned int color = 0;
    double size = 0;
    double phase = 0;
};
ConfettiParticle randomParticle(QRandomGenerator& random);
// Where a particle is drawn at progress `t` (0-1) in an area of `width` × `height`, and its turn
// in radians.
QPointF particlePosition(const ConfettiParticle& p, double t, double width, double height);
double particleRotation(const ConfettiParticle& p, double t);
// One opacity for all pieces, 255 falling to 153.
int confettiAlpha(double t);

}  // namespace daily_review_rules
