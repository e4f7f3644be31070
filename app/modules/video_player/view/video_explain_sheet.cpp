/*
 * Runs one AI request at a time and draws whichever of three states it is in: waiting, failed or
 * answered. The constructor lays out the refresh button and the waiting text. The first show event
 * starts load(), and refresh() starts it again later. load() owns the state, setting loading_ and
 * error_ and passing the reply to showState(), which rebuilds the column from them. Because
 * showState() reads those members, they must be set before it is called.
 */
#include "app/modules/video_player/view/video_explain_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {
namespace vev = video_view_parts;

// A box on the tone's soft fill, edged in the tone at 20 %, with an icon and a column of texts.
QWidget* videoExplainBox(QWidget* parent, VideoTone tone, VideoTone fill, const QString& icon, const QStringList& lines,
                         const QString& name) {
    // The outline calls tone again on the object being painted and takes 20 % of that colour, so
    // edge, icon and heading come from the same tone.
    auto* box = new RoundedBox(fill, [tone](const QObject* o) { return kit_color::at(tone(o), 0.2); }, 12, parent);
    box->setObjectName(name);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    line->addWidget(new KitIconView(icon, 18, tone, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    // The first line becomes a heading in the tone's colour only when more lines follow. The
    // window box passes one line and gets plain body text; the memory trick passes two, so "Memory
    // trick" is the caption and the trick itself is body text.
    for (int i = 0; i < lines.size(); ++i)
        texts->addWidget(vev::text(lines[i], i == 0 && lines.size() > 1 ? vev::in(&AppTokens::caption, tone) : &AppTokens::body, box));
    line->addLayout(texts, 1);
    return box;
}

}  // namespace

VideoExplainSheet::VideoExplainSheet(QString contentId, QString contentUrl, qint64 positionSeconds, Explain explain, QWidget* parent)
    : VideoAiSheetFrame(QStringLiteral("explainSheet"), QStringLiteral("lightbulb"), QStringLiteral("Didn't get that?"), 0.55, parent, 0.35, 0.9),
      contentId_(std::move(contentId)), contentUrl_(std::move(contentUrl)), position_(positionSeconds), explain_(std::move(explain)) {
    refresh_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Refresh"), QStringLiteral("refresh"),
                                          [this] { refresh(); }, 32, this);
    refresh_->setObjectName(QStringLiteral("explainRefreshButton"));
    refresh_->setAccessibleName(QStringLiteral("Refresh"));
    addTitleTrailing(refresh_);
    column_ = column();
    column_->setSpacing(Space::s8);
    // Matches loading_, which is true from creation: the button stays off until the first load has
    // ended.
    refresh_->setEnabled(false);
    showState(std::nullopt);
}

// The sheet is made loading; its first showing starts the load (a refresh waits for it).
void VideoExplainSheet::showEvent(QShowEvent* event) {
    VideoAiSheetFrame::showEvent(event);
    // A widget gets a show event each time it is shown again; without this flag, hiding and
    // reshowing the sheet would send another request.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("video explain"), load());
}

void VideoExplainSheet::refresh() {
    // loading_ is already true before the first showing, so an early call does nothing. load()
    // sets it before its first suspension, so a second call straight after the first is dropped
    // too.
    if (loading_) return;
    startTask(QStringLiteral("video explain"), load());
}

QCoro::Task<void> VideoExplainSheet::load() {
    // The sheet may be destroyed while the request is awaited. The guarded pointer turns null
    // then, which the plain this pointer cannot show.
    QPointer<VideoExplainSheet> self(this);
    loading_ = true;
    error_.clear();
    refresh_->setEnabled(false);
    showState(std::nullopt);
    std::optional<VideoExplainResult> result;
    QString failure;
    try {
        if (explain_) {
            // The task sits in a local of the coroutine, so it lives on while load() is suspended.
            // With no explain_ function the request is skipped, result stays empty and the sheet
            // ends on the "Couldn't reach" text.
            auto call = explain_(contentId_, contentUrl_, position_);
            result = co_await std::move(call);
        }
    } catch (const std::exception& e) {
        // Kept in a local rather than in error_, because the sheet may already be gone when the
        // exception arrives.
        failure = QStringLiteral("Sorry, something went wrong: ") + QString::fromUtf8(e.what());
    }
    // No member may be touched between the await and this test.
    if (!self) co_return;
    loading_ = false;
    refresh_->setEnabled(true);
    // An exception's text wins over the general message: "timeout" reads "Sorry, something went
    // wrong: timeout". An empty result without an exception gets the connection text, so a
    // finished load leaves either an error or a result to draw.
    if (!failure.isEmpty()) error_ = failure;
    else if (!result)
        error_ = QStringLiteral("Couldn't reach the AI service. Check your connection and try again — if this keeps happening, your "
                                "session may have expired (try signing out and back in).");
    showState(result);
}

void VideoExplainSheet::showState(const std::optional<VideoExplainResult>& result) {
    // Runs before each state is built, so the waiting text, an old error or an old answer does not
    // stay above the new content.
    clearLayout(column_, DroppedWidgets::hideThenDeleteLater);
    QWidget* body = column_->parentWidget();
    // Loading is tested first, then the error. The result counts only when neither applies, and
    // its empty parts are left out one by one, heading included.
    if (loading_) {
        column_->addSpacing(Space::s24);
        column_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, body), 0, Qt::AlignHCenter);
        auto* wait = vev::text(QStringLiteral("Asking the AI to simplify the last\n30 seconds of the lecture…"), vev::muted(&AppTokens::body), body);
        wait->setObjectName(QStringLiteral("explainLoading"));
        wait->setAlignment(Qt::AlignHCenter);
        column_->addWidget(wait, 0, Qt::AlignHCenter);
    } else if (!error_.isEmpty()) {
        // A 36 px error icon over the reason, centred and muted.
        auto* error = new QWidget(body);
        error->setObjectName(QStringLiteral("explainError"));
        auto* lines = new QVBoxLayout(error);
        lines->setContentsMargins(0, Space::s24, 0, 0);
        lines->setSpacing(Space::s8);
        lines->addWidget(new KitIconView(QStringLiteral("error_outline"), 36, &AppTokens::danger, error), 0, Qt::AlignHCenter);
        auto* reason = vev::text(error_, vev::muted(&AppTokens::body), error);
        reason->setObjectName(QStringLiteral("explainErrorText"));
        reason->setAlignment(Qt::AlignHCenter);
        lines->addWidget(reason);
        column_->addWidget(error);
    } else if (result) {
        // The service chooses the stretch it explains and names it.
        column_->addWidget(videoExplainBox(body, &AppTokens::accent, &AppTokens::accentSoft, QStringLiteral("menu_book"),
                                           {result->windowLabel.isEmpty() ? QStringLiteral("Around your current position") : result->windowLabel},
                                           QStringLiteral("explainWindow")));
        if (!result->explanation.isEmpty()) {
            column_->addWidget(vev::text(QStringLiteral("Plain-English explanation"), &AppTokens::titleSm, body));
            // The service writes it in Markdown (bold terms, lists, inline code); the student
            // can select and copy it.
            SmartContent::Props props;
            props.text = result->explanation;
            props.format = ContentFormat::markdown;
            props.selectable = true;
            props.primaryInk = true;
            // Read as prose: body lines at 1.5, bold terms heavier and in ink, inline code at
            // the caption size on the surface colour.
            props.prose = {.lineHeight = 1.5, .strongWeight = 800, .codeSize = AppTokens::caption(body).size()};
            auto* explanation = new SmartContent(props, ContentEnv{}, body);
            explanation->setObjectName(QStringLiteral("explainText"));
            column_->addWidget(explanation);
        }
        if (!result->mnemonic.isEmpty())
            column_->addWidget(videoExplainBox(body, &AppTokens::warning, &AppTokens::warningSoft, QStringLiteral("psychology"),
                                               {QStringLiteral("Memory trick"), result->mnemonic}, QStringLiteral("explainMnemonic")));
        if (!result->bullets.isEmpty()) {
            column_->addWidget(vev::text(QStringLiteral("Quick takeaways"), &AppTokens::titleSm, body));
            for (const QString& b : result->bullets) {
                // A 5 px accent dot before each takeaway.
                auto* line = new QWidget(body);
                line->setObjectName(QStringLiteral("explainBullet"));
                auto* row = new QHBoxLayout(line);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(Space::s8);
                auto* dot = vev::tintedBox(&AppTokens::accent, 1.0, 0.0, 2.5, line);
                dot->setFixedSize(5, 5);
                // The space above brings the dot down towards the first text line, and the stretch
                // below holds it there when a takeaway wraps; otherwise it would drift to the
                // middle of the row.
                auto* dotColumn = new QVBoxLayout();
                dotColumn->addSpacing(Space::s8);
                dotColumn->addWidget(dot);
                dotColumn->addStretch(1);
                row->addLayout(dotColumn);
                auto* text = vev::text(b, &AppTokens::body, line);
                text->setObjectName(QStringLiteral("explainBulletText"));
                row->addWidget(text, 1);
                line->setAccessibleName(b);
                column_->addWidget(line);
            }
        }
    }
    // Takes up the spare height, so short content stays at the top of the sheet.
    column_->addStretch(1);
}
