/*
 * Builds a sheet with a title and three tappable rows, and wraps showing it in an awaitable call.
 * A tapped row closes the sheet through kit_host::close with its status string, which comes back
 * to the waiting choose() as a QVariant. There it becomes an optional string for the caller.
 */
#include "app/modules/coach/view/task_status_sheet.h"

#include <QVBoxLayout>

#include "app/helpers/haptics.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

TaskStatusSheet::TaskStatusSheet(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("taskStatusSheet"));
    setAccessibleName(QStringLiteral("Task status"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 12, 20, 20);
    col->setSpacing(8);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* t = styledText(title, &AppTokens::titleSm, this, 800);
    t->setMaxLines(2);
    col->addWidget(t);
    struct Entry {
        const char* label;
        const char* icon;
        const char* status;
        // A function rather than a colour: it takes the object it is asked for, so the table holds
        // no fixed colour.
        QColor (*color)(const QObject*);
    };
    const Entry entries[] = {{"Mark in progress", "play_circle", "in_progress", &AppTokens::accent},
                             {"Defer to tomorrow", "event", "deferred", &AppTokens::accent},
                             {"Skip today", "skip_next", "skipped", &AppTokens::muted}};
    for (const Entry& e : entries) {
        // Captured by value below, because the entry table is local and is gone by the time a row
        // is tapped.
        const QString status = QString::fromLatin1(e.status);
        auto* row = new coach_parts::Tile({}, {}, 12, this);
        row->body()->setContentsMargins(12, 10, 12, 10);
        auto* line = coach_parts::row(12);
        line->addWidget(new KitIconView(QString::fromLatin1(e.icon), 20, e.color, row));
        line->addWidget(styledText(QString::fromLatin1(e.label), &AppTokens::body, row, 600, &AppTokens::ink), 1);
        row->body()->addLayout(line);
        row->setAccessibleName(QString::fromLatin1(e.label));
        row->setObjectName(QStringLiteral("status_") + status);
        row->setOnTap([this, status] { kit_host::close(this, status); });
        col->addWidget(row);
    }
    sheet_parts::keepCentred(this, 560);
}

// The title is a copy, so it stays valid however the caller runs the task.
QCoro::Task<std::optional<QString>> TaskStatusSheet::choose(QWidget* context, QString title) {
    Haptics::selection();
    auto shown = kit_host::showSheet(context, new TaskStatusSheet(title));
    const QVariant chosen = co_await std::move(shown);
    // An invalid variant and an empty string both count as no choice, so callers have a single
    // case to test.
    if (!chosen.isValid() || chosen.toString().isEmpty()) co_return std::nullopt;
    co_return chosen.toString();
}
