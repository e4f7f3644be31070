#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// The texts with which a student shares a streak, a solved question or a link, handed to the
// share channel or, failing that, to the clipboard. Sharing never fails the caller.
class APP_EXPORT ShareHelpers {
public:
    static QCoro::Task<void> shareStreak(QWidget* context, int days);
    static QCoro::Task<void> shareQuestionWithSolution(QWidget* context, int correctIndex,
                                                       std::optional<QString> explanation, QStringList options,
                                                       QString question);
    static QCoro::Task<void> openUrlAsLink(QWidget* context, QString title, QString address);

    // The texts themselves.
    static QString streakText(int days);
    static QString questionText(int correctIndex, const std::optional<QString>& explanation,
                                const QStringList& options, const QString& question);
    static QString linkText(const QString& title, const QString& address);
    // "\n\n— Morventa ZQD · NEET SS prep companion\n" and the public web link.
    static QString signature();
    // Tags become blanks, then the four entities are decoded, white space runs become one
    // blank, and the result is trimmed (an escaped tag stays visible).
    static QString stripHtml(const QString& text);

    // The share channel, then the clipboard with "Copied to clipboard", then the error note.
    static QCoro::Task<void> shareOrCopy(QWidget* context, QString text, QString subject);

    // Hands one written file to the share channel with its type and subject, and resolves when
    // the sharing is over. A desktop has no share sheet (the plug-in copies the file's place),
    // and a machine may have no share channel at all: either way the file stays where it was
    // written and the student is told where, with `title`; Open runs `open` with the context.
    static QCoro::Task<void> shareFile(QWidget* context, QString path, QString mimeType, QString subject, QString title,
                                       std::function<void(QWidget*, const QString&)> open);
};
