/*
 * Searches a lecture's transcript and lists the hits as cards that jump the player to their time.
 * The field calls run(), which numbers the search, shows the spinner and starts runSearch(); the
 * reply is stored only if its number is still the newest. Each change of state ends in rebuild(),
 * which draws the whole result column again from loading_, hits_ and lastQuery_, so those are set
 * before it is called. Pressing a card leaves the seek and the closing to the sheet frame.
 */
#include "app/modules/video_player/view/transcript_search_sheet.h"
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include "app/widgets/sheet_parts.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include <QTimer>

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/shell/overlays.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"

namespace {
namespace vvp = video_view_parts;
}

namespace {

// The no-match view's search-off icon, a little smaller than the catalogue's empty states.
constexpr int kNoMatchesIconSize = 40;

// The field's leading search icon, drawn from the icon font in the muted colour.
QIcon transcriptSearchIcon(const QWidget* context) {
    const qreal ratio = context->devicePixelRatioF();
    // The pixmap is sized in device pixels and then told its ratio, so painting can go on in 18 by
    // 18 units. At a ratio of 2 it holds 36 by 36 pixels and the icon stays sharp.
    QPixmap pixmap(QSize(18, 18) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it is cleared before the glyph is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    KitIcon::paint(painter, QRectF(0, 0, 18, 18), QStringLiteral("search"), AppTokens::muted(context), 18);
    return QIcon(pixmap);
}

}  // namespace

TranscriptSearchSheet::TranscriptSearchSheet(QString contentUrl, Search search, Seek seek, QWidget* parent)
    : VideoAiSheetFrame(QStringLiteral("transcriptSearchSheet"), QStringLiteral("search"), QStringLiteral("Search transcript"), 0.7, parent),
      contentUrl_(std::move(contentUrl)), search_(std::move(search)), seek_(std::move(seek)) {
    field_ = new KitTextField(QStringLiteral("Search this lecture..."), this);
    field_->setFillSurface2(true);
    field_->setAccessibleName(QStringLiteral("Search this lecture"));
    addUnderTitle(field_);
    if (auto* edit = field_->findChild<QLineEdit*>()) {
        edit->setAccessibleName(QStringLiteral("Search this lecture"));
        edit->addAction(transcriptSearchIcon(edit), QLineEdit::LeadingPosition);
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            // Shorter text starts nothing and clears nothing: going back from "sho" to "sh" leaves
            // the results for "sho" up. Spaces at the ends don't count, but the text is passed on
            // with them.
            if (text.trimmed().size() >= 3) run(text);
        });
        // Enter goes straight to run(), so a two-letter term can be searched, and a shorter one
        // brings back the hint.
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { run(edit->text()); });
        // The field takes the typing as soon as the sheet opens.
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    }
    // rebuild() clears this whole column, so whatever has to outlive a search, such as the field,
    // belongs under the title instead.
    results_ = column();
    results_->setSpacing(Space::s6);
    rebuild();
}

void TranscriptSearchSheet::run(const QString& text) {
    // The number goes up even when the text is too short to search. If search 4 is still running
    // and Enter is pressed on "s", the number becomes 5, and the late reply to 4 can't replace the
    // hint.
    const int generation = ++generation_;
    if (text.trimmed().size() < 2) {
        hits_.clear();
        lastQuery_.clear();
        loading_ = false;
        rebuild();
        return;
    }
    // The loading state is set and drawn before the task is created. A QCoro task runs at once up
    // to its first wait, so with no search_ it finishes right here, and setting loading_
    // afterwards would leave the spinner up for good.
    loading_ = true;
    lastQuery_ = text;
    rebuild();
    startTask(QStringLiteral("transcript search"), runSearch(text, generation));
}

// The text is taken by value because the coroutine can outlast the caller's string.
QCoro::Task<void> TranscriptSearchSheet::runSearch(QString text, int generation) {
    // The sheet may be closed and deleted during the wait. After it, self has to be tested before
    // any member is read, generation_ included.
    QPointer<TranscriptSearchSheet> self(this);
    QList<TranscriptHit> found;
    // Without a search function the result is an empty list, which ends in the no-match view.
    if (search_) {
        auto call = search_(contentUrl_, text);
        found = co_await std::move(call);
    }
    // An older search that answers late is dropped: the newest query's hits stay.
    if (!self || generation != generation_) co_return;
    hits_ = std::move(found);
    loading_ = false;
    rebuild();
}

void TranscriptSearchSheet::rebuild() {
    clearLayout(results_, DroppedWidgets::deleteNow);
    QWidget* host = body();
    auto add = [this](QWidget* w) { results_->addWidget(w); };
    // Loading is tested first, because hits_ still holds the previous search's hits until the new
    // reply arrives.
    if (loading_) {
        auto* wait = new QWidget(host);
        wait->setObjectName(QStringLiteral("searchLoading"));
        auto* box = new QVBoxLayout(wait);
        box->setContentsMargins(0, Space::s24, 0, Space::s24);
        box->addWidget(new KitSpinner(28, 3, &AppTokens::accent, wait), 0, Qt::AlignCenter);
        add(wait);
        results_->addStretch(1);
        return;
    }
    if (hits_.isEmpty()) {
        // An empty list has two meanings: with a query stored the search found nothing, without
        // one nothing has been searched yet.
        if (!lastQuery_.isEmpty()) {
            auto* none = vvp::emptyState(QStringLiteral("search_off"), &AppTokens::muted, QString(),
                                         QStringLiteral("No matches for \"") + lastQuery_ + QStringLiteral("\""), host,
                                         kNoMatchesIconSize);
            none->setObjectName(QStringLiteral("searchNoMatches"));
            // This relies on emptyState() giving its text the name "emptyLine". The new name lets
            // the line be found as "searchHint" in both empty views.
            none->findChild<KitText*>(QStringLiteral("emptyLine"))->setObjectName(QStringLiteral("searchHint"));
            add(none);
        } else {
            auto* hint = vvp::text(QStringLiteral("Type a phrase from the lecture (e.g. \"hemorrhagic shock\", \"Class III\") to find every spot it was mentioned."),
                                   vvp::muted(&AppTokens::body), host, 3);
            hint->setObjectName(QStringLiteral("searchHint"));
            hint->setAlignment(Qt::AlignHCenter);
            results_->addSpacing(Space::s24);
            add(hint);
        }
        results_->addStretch(1);
        return;
    }
    for (const auto& hit : hits_) {
        // The timestamp is only for display; the jump uses the seconds, also when the hit brings
        // its own timestamp.
        const QString chip = hit.timestamp.isEmpty() ? video_player_rules::formatSeconds(hit.seconds) : hit.timestamp;
        // Copied out of the hit, since the press comes long after the loop and must not refer to
        // its variables.
        const qint64 at = hit.seconds;
        QPointer<TranscriptSearchSheet> self(this);
        auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, host);
        card->setObjectName(QStringLiteral("transcriptHitCard"));
        auto* outer = new QVBoxLayout(card);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* row = new VideoTapRow(chip + QStringLiteral(" ") + hit.snippet, [self, at] {
            // closeAfterSeek() ignores further calls while a jump is under way, so a second press
            // on this or another card does not seek again.
            if (self) self->closeAfterSeek(self->seek_, at);
        }, card);
        row->setObjectName(QStringLiteral("transcriptHit"));
        auto* line = new QVBoxLayout(row);
        line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        line->setSpacing(Space::s4);
        auto* head = new QHBoxLayout();
        head->setSpacing(Space::s8);
        head->addWidget(VideoAiSheetFrame::timeChip(chip, row));
        auto* chapter = vvp::text(hit.chapterTitle.isEmpty() ? QStringLiteral("(transcript)") : hit.chapterTitle,
                                  [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::muted(o)); }, row, 1);
        chapter->setObjectName(QStringLiteral("hitChapter"));
        // The chapter takes the spare width, which keeps the play icon at the right edge.
        head->addWidget(chapter, 1);
        head->addWidget(new KitIconView(QStringLiteral("play_arrow"), 18, &AppTokens::muted, row));
        line->addLayout(head);
        line->addWidget(vvp::text(hit.snippet, &AppTokens::body, row, 3));
        outer->addWidget(row);
        add(card);
    }
    // Takes up the height left over, so a few cards stay together at the top.
    results_->addStretch(1);
}
