#pragma once
// What the AI analysis card writes, as pure functions the card and its tests share.
#include <QColor>
#include <QString>

struct MockExamAnalysis;

namespace ai_analysis_text {

// The line under the card's title, by the analysis' emotional tone.
QString toneLine(const QString& emotionalTone);
// "5-day improvement plan": the number of steps, whatever their day numbers.
QString planTitle(qsizetype steps);
// "Topic-level diagnosis (3)".
QString topicsTitle(qsizetype diagnoses);
// The plan row's icon (a Material ligature) by the step's content type.
QString contentTypeIcon(const QString& contentType);
// The diagnosis tag and its colour by the diagnosis type.
struct DiagnosisTag {
    QString text;
    QColor color;
};
DiagnosisTag diagnosisTag(const QString& diagnosisType);
// "cardio_vascular_surgery" → "Cardio Vascular Surgery": each piece between underscores gets an
// upper-case first letter; empty pieces stay empty, so "a__b" keeps two spaces.
QString humaniseTopicKey(const QString& key);
// "~30m", or empty when the estimate is not above 0.
QString fixTimeText(int minutes);

// One insight tile of the expanded card.
struct InsightTile {
    QString label;
    QString text;
    QString icon;
    QColor color;
};
// The tiles that show, in order: guesses, answer changes, time, and fatigue only when detected.
QList<InsightTile> insightTiles(const MockExamAnalysis& analysis);

// The error card's messages.
QString pendingMessage();
QString failedMessage();
QString notReadyMessage();

}  // namespace ai_analysis_text
