/*
 * Shows a picture at first and swaps it for a table once markdown for that picture turns up. The
 * first show event looks in the service's memory, then starts a lookup task if nothing usable is
 * there. Both routes end in settle(), which stores the result and has draw() replace the one child
 * in the column.
 */
#include "app/modules/solutions/view/explanation_image_or_table.h"

#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/services/enrichment/extracted_table_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_image.h"

namespace {
namespace explanation_image_detail {

// The server's table for the image; none when it has none or the lookup fails.
QCoro::Task<void> lookUp(QPointer<ExplanationImageOrTable> view, QPointer<ExtractedTableService> tables, QString url,
                         std::function<void(std::optional<QString>)> settle) {
    std::optional<QString> markdown;
    try {
        // With no stored token the request still goes out, carrying an empty string.
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        if (tables) {
            auto asked = tables->fetchMany({url}, token);
            const QHash<QString, ExtractedTableEntry> found = co_await std::move(asked);
            if (found.contains(url)) markdown = found.value(url).markdown;
        }
    } catch (const std::exception&) {
        // A failed lookup settles exactly like an image without a table.
        markdown.reset();
    }
    // The widget can be destroyed while the request is pending, so it is tested again after the
    // await.
    if (view) settle(std::move(markdown));
}

}  // namespace explanation_image_detail
}  // namespace

using namespace explanation_image_detail;

ExplanationImageOrTable::ExplanationImageOrTable(QString url, ExtractedTableService* tables, ContentEnv env, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), tables_(tables), env_(env) {
    setObjectName(QStringLiteral("ExplanationImageOrTable"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 4, 0, 4);
    draw();
}

// Resolved when first shown: the app's table service is reached through the window's scope.
void ExplanationImageOrTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events repeat each time the widget is hidden and shown again; the flag keeps it to one
    // lookup.
    if (started_) return;
    started_ = true;
    if (!tables_) tables_ = AppScope::find<ExtractedTableService>(this);
    // A table already in memory replaces the picture at once, without a request.
    if (tables_) {
        // A kept entry with empty markdown is no hit and goes on to the lookup below.
        if (const std::optional<ExtractedTableEntry> kept = tables_->peek(url_); kept && !kept->markdown.isEmpty()) {
            settle(kept->markdown);
            return;
        }
    }
    QPointer<ExplanationImageOrTable> self(this);
    startTask(QStringLiteral("explanation image table"), lookUp(this, tables_, url_, [self](std::optional<QString> markdown) {
        if (self) self->settle(std::move(markdown));
    }));
}

void ExplanationImageOrTable::settle(std::optional<QString> markdown) {
    markdown_ = std::move(markdown);
    // Must be set before draw(), because showsTable() is false until then.
    resolved_ = true;
    draw();
    emit resolvedChanged();
}

void ExplanationImageOrTable::draw() {
    // The old child is freed later, from the event loop, and shown_ moves on to its replacement
    // below. Markdown of only blanks trims to nothing, so the picture is drawn again.
    if (shown_) shown_->deleteLater();
    if (showsTable()) {
        SmartContent::Props props;
        props.text = markdown_->trimmed();
        props.format = ContentFormat::markdown;
        props.fontSize = 14;
        props.selectable = true;
        shown_ = new SmartContent(props, env_, this);
        shown_->setObjectName(QStringLiteral("ExplanationTable"));
    } else {
        shown_ = new SmartImage(url_, 360, QStringLiteral("Explanation image"), env_, this);
    }
    column_->addWidget(shown_);
    updateGeometry();
}
