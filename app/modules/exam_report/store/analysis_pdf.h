#pragma once
#include <QList>
#include <QRectF>
#include <QString>

#include "app/models/exam_report.h"

// The report's printable analysis: an A4 page (515 × 762 points inside 40-point margins) with a
// blue header band, the score summary, the answer breakdown, guesses, answer changes and up to
// fifteen topics, continued on further pages as the topics need, and a footer on the last page.
// The layout is worked out as data (what goes where on which page) and then painted into a PDF
// with the app's bundled fonts, so the text is the same on every machine.
struct AnalysisPdf {
    enum class Kind { band, title, subtitle, heading, label, value, continued, footer };
    struct Item {
        Kind kind;
        int page = 0;
        QRectF box;  // points from the top-left of the page's drawable area
        QString text;
    };

    QList<Item> items;
    int pages = 1;

    static constexpr double kWidth = 515;
    static constexpr double kHeight = 762;
    static constexpr int kMaxTopics = 15;

    // `examName` empty: "Mock Exam"; `generatedAt` is the footer's local time text.
    static AnalysisPdf layout(const ExamReport& report, const QString& examName, const QString& generatedAt);
    // "3 / 8 · 75%": correct of all, the accuracy over the answered questions (0 % when none).
    static QString topicValue(qint64 correct, qint64 incorrect, qint64 skipped);
    // Paints the layout into a PDF file at `path`; false when it cannot be written. Safe to run
    // off the UI thread (it touches no widget).
    static bool write(const AnalysisPdf& pdf, const QString& path, const QString& title);
    // The texts of one kind, in order (tests and accessibility).
    QStringList texts(Kind kind) const;
};
