/*
 * Builds the texts a student shares and sends them, or a written file, through the engine's share
 * channel. The three text actions give haptic feedback, record the action, compose their text and
 * then meet in one routine that falls back to the clipboard. Files take a separate path, which
 * ends in a sheet naming the file's place when no share sheet took it. Channel errors are caught
 * in both routines, and the widget is held by a guarded pointer because it may vanish during a
 * wait.
 */
#include "app/widgets/shared_views/share_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include "app/helpers/app_build_settings.h"
#include "app/helpers/haptics.h"
#include "app/services/engagement/analytics_service.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/saved_file_sheet.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// Counts from zero: 0 gives A, 3 gives D. Only 0 to 25 give capital letters.
QString letter(int i) { return QString(QChar(65 + i)); }

}  // namespace

QString ShareHelpers::signature() {
    return QStringLiteral("\n\n— Morventa ZQD · NEET SS prep companion\n") + AppBuildSettings::publicWebLink();
}

QString ShareHelpers::streakText(int days) {
    const QString flame = QStringLiteral("\U0001F525");
    // The limits are exclusive: 6 days show one flame, 7 to 29 show two, and 30 or more show
    // three.
    const QString flames = days < 7 ? flame : days < 30 ? flame.repeated(2) : flame.repeated(3);
    return QStringLiteral("I'm on a ") + QString::number(days) +
           QStringLiteral("-day streak in NEET SS prep on Morventa ZQD ") + flames + signature();
}

QString ShareHelpers::questionText(int correctIndex, const std::optional<QString>& explanation,
                                   const QStringList& options, const QString& question) {
    QString text = stripHtml(question) + QStringLiteral("\n\n");
    for (int i = 0; i < options.size(); ++i) {
        // With correctIndex 1 the second line starts "✓ B. " and the others start with two blanks
        // in place of the mark and its gap.
        text += (i == correctIndex ? QStringLiteral("\u2713") : QStringLiteral(" ")) + QLatin1Char(' ') + letter(i) +
                QStringLiteral(". ") + stripHtml(options[i]) + QLatin1Char('\n');
    }
    // The index is used without a check against the options, so the caller must pass one that lies
    // within the list.
    text += QStringLiteral("\nCorrect answer: ") + letter(correctIndex) + QLatin1Char('\n');
    // An explanation that is absent or only white space adds nothing, not even an empty line.
    if (explanation && !explanation->trimmed().isEmpty()) text += QLatin1Char('\n') + stripHtml(*explanation) + QLatin1Char('\n');
    return text + signature();
}

QString ShareHelpers::linkText(const QString& title, const QString& address) {
    return title + QLatin1Char('\n') + address + signature();
}

QString ShareHelpers::stripHtml(const QString& input) {
    if (input.isEmpty()) return input;
    // Static, so each pattern is built once and reused by later calls.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString s = input;
    s.replace(tag, QStringLiteral(" "));
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Comes after the replacements because they leave extra blanks: "<p>One</p><p>Two</p>" first
    // becomes " One  Two " and ends as "One Two".
    s.replace(spaces, QStringLiteral(" "));
    return s.trimmed();
}

QCoro::Task<void> ShareHelpers::shareStreak(QWidget* context, int days) {
    Haptics::light();
    // Recorded before the sharing starts, so it counts the tap and not a completed share.
    AnalyticsService::trackShareAction(QStringLiteral("test_result"));
    auto share = shareOrCopy(context, streakText(days), QStringLiteral("My NEET SS streak"));
    co_await std::move(share);
}

QCoro::Task<void> ShareHelpers::shareQuestionWithSolution(QWidget* context, int correctIndex,
                                                          std::optional<QString> explanation, QStringList options,
                                                          QString question) {
    Haptics::light();
    AnalyticsService::trackShareAction(QStringLiteral("test_result"));
    auto share = shareOrCopy(context, questionText(correctIndex, explanation, options, question),
                             QStringLiteral("NEET SS solution explainer"));
    co_await std::move(share);
}

// Opens no page: the title and address go out as text, and the title serves as the subject too.
QCoro::Task<void> ShareHelpers::openUrlAsLink(QWidget* context, QString title, QString address) {
    Haptics::light();
    AnalyticsService::trackShareAction(QStringLiteral("module"));
    auto share = shareOrCopy(context, linkText(title, address), title);
    co_await std::move(share);
}

QCoro::Task<void> ShareHelpers::shareOrCopy(QWidget* context, QString text, QString subject) {
    // Checked before each message, since the widget may be destroyed while the channel is working.
    QPointer<QWidget> guard(context);
    bool shared = false;
    QString note;
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kShare));
        auto invoke = channel.invoke(QStringLiteral("share"), QVariantMap{{QStringLiteral("text"), text},
                                                                          {QStringLiteral("subject"), subject}});
        const QVariant answer = co_await std::move(invoke);
        // An answer without an exception counts as shared. Unless its status is "copied", the note
        // stays empty and no message is shown.
        shared = true;
        // A desktop has no share sheet: the plug-in copies the text and says so.
        if (answer.toMap().value(QStringLiteral("status")).toString() == QLatin1String("copied"))
            note = QStringLiteral("Copied to clipboard");
    } catch (...) {
        shared = false;
    }
    // The fallback copies the text even if the widget has gone; only the messages need it.
    if (!shared) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard) {
            clipboard->setText(text);
            note = QStringLiteral("Copied to clipboard");
        } else {
            if (guard) AppFeedback::error(guard, QStringLiteral("Couldn't share. Try again later."));
            co_return;
        }
    }
    if (!note.isEmpty() && guard) AppFeedback::success(guard, note);
}

QCoro::Task<void> ShareHelpers::shareFile(QWidget* context, QString path, QString mimeType, QString subject, QString title,
                                          std::function<void(QWidget*, const QString&)> open) {
    QPointer<QWidget> guard(context);
    bool handedOn = false;
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kShare));
        auto invoke = channel.invoke(QStringLiteral("shareFiles"), QVariantMap{{QStringLiteral("paths"), QStringList{path}},
                                                                               {QStringLiteral("mimeType"), mimeType},
                                                                               {QStringLiteral("subject"), subject}});
        const QVariant answer = co_await std::move(invoke);
        // A platform share sheet took the file; the desktop's plug-in only copied its place.
        handedOn = answer.toMap().value(QStringLiteral("status")).toString() != QLatin1String("copied");
    } catch (...) {
        // No share channel: the place goes to the clipboard here, as the desktop's plug-in does.
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(path);
        handedOn = false;
    }
    // Nothing more to say if a share sheet took the file, and no page to say it on if the widget
    // has gone.
    if (handedOn || !guard) co_return;
    auto sheet = SavedFileSheet::show(guard, title, path);
    // The caller's wait lasts until the sheet is closed, not just until the channel answers.
    const bool chosen = co_await std::move(sheet);
    // The widget is checked again after this second wait, and an empty callback makes Open simply
    // close the sheet.
    if (chosen && guard && open) open(guard, path);
}
