#include "app/modules/video_player/view/transcript_search_sheet.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"

namespace {
namespace vvp = video_view_parts;
}

TranscriptSearchSheet::TranscriptSearchSheet(QString contentUrl, Search search, Seek seek, QWidget* parent)
    : QWidget(parent), contentUrl_(std::move(contentUrl)), search_(std::move(search)), seek_(std::move(seek)) {
    setObjectName(QStringLiteral("transcriptSearchSheet"));
    setMinimumHeight(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s24, Space::s16, Space::s24, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(vvp::text(QStringLiteral("Search transcript"), &AppTokens::titleSm, this));
    field_ = new KitTextField(QStringLiteral("Search this lecture..."), this);
    field_->setFillSurface2(true);
    field_->setAccessibleName(QStringLiteral("Search this lecture"));
    column->addWidget(field_);
    if (auto* edit = field_->findChild<QLineEdit*>()) {
        edit->setAccessibleName(QStringLiteral("Search this lecture"));
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text.trimmed().size() >= 3) run(text);
        });
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { run(edit->text()); });
    }
    results_ = new QVBoxLayout();
    results_->setSpacing(Space::s6);
    column->addLayout(results_);
    column->addStretch(1);
    rebuild();
}

void TranscriptSearchSheet::run(const QString& text) {
    const int generation = ++generation_;
    if (text.trimmed().size() < 2) {
        hits_.clear();
        lastQuery_.clear();
        loading_ = false;
        rebuild();
        return;
    }
    loading_ = true;
    lastQuery_ = text;
    rebuild();
    startTask(QStringLiteral("transcript search"), runSearch(text, generation));
}

QCoro::Task<void> TranscriptSearchSheet::runSearch(QString text, int generation) {
    QPointer<TranscriptSearchSheet> self(this);
    QList<TranscriptHit> found;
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
    while (QLayoutItem* item = results_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto add = [this](QWidget* w) { results_->addWidget(w); };
    if (loading_) {
        add(vvp::text(QStringLiteral("Searching…"), vvp::muted(&AppTokens::body), this));
        return;
    }
    if (hits_.isEmpty()) {
        const QString line = lastQuery_.isEmpty()
                                 ? QStringLiteral("Type a phrase from the lecture (e.g. \"hemorrhagic shock\", \"Class III\") to find every spot it was mentioned.")
                                 : QStringLiteral("No matches for \"") + lastQuery_ + QStringLiteral("\"");
        auto* hint = vvp::text(line, vvp::muted(&AppTokens::body), this, 3);
        hint->setObjectName(QStringLiteral("searchHint"));
        add(hint);
        return;
    }
    for (const auto& hit : hits_) {
        const QString chip = hit.timestamp.isEmpty() ? video_player_rules::formatSeconds(hit.seconds) : hit.timestamp;
        const qint64 at = hit.seconds;
        QPointer<TranscriptSearchSheet> self(this);
        auto* row = new VideoTapRow(chip + QStringLiteral(" ") + hit.snippet, [self, at] {
            if (!self) return;
            if (self->seek_) self->seek_(at);
            Overlays::close(self);
        }, this);
        row->setObjectName(QStringLiteral("transcriptHit"));
        auto* line = new QVBoxLayout(row);
        line->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
        line->addWidget(vvp::tonePill(QStringLiteral("play_arrow"), chip, &AppTokens::accent, row), 0, Qt::AlignLeft);
        line->addWidget(vvp::text(hit.chapterTitle.isEmpty() ? QStringLiteral("(transcript)") : hit.chapterTitle, vvp::muted(&AppTokens::caption), row));
        line->addWidget(vvp::text(hit.snippet, &AppTokens::body, row, 3));
        add(row);
    }
}
