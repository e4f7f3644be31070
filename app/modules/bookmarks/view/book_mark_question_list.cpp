/*
 * Builds a title bar with a count above either an empty notice or a scrolling column of cards,
 * drawn from one shared row set. Nothing is patched in place: construction and the changed signal
 * both go through redraw, which makes a new bar and body and swaps them in. A tapped card passes
 * that same row set and its own position to the detail route, so a change made there comes back
 * through the signal.
 */
#include "app/modules/bookmarks/view/book_mark_question_list.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/haptics.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/modules/bookmarks/store/bookmark_rules.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"

// A null row set is replaced with an empty one, so rows_ can be dereferenced without a check and
// the page shows its empty notice.
BookMarkQuestionList::BookMarkQuestionList(std::shared_ptr<BookmarkQuestionRows> rows, std::optional<QString> examId, QWidget* parent)
    : QWidget(parent), rows_(rows ? std::move(rows) : std::make_shared<BookmarkQuestionRows>()), examId_(std::move(examId)) {
    setAccessibleName(QStringLiteral("Bookmarked questions"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    bar_ = new QWidget(this);
    body_ = new QWidget(this);
    root_->addWidget(bar_);
    root_->addWidget(body_, 1);
    connect(rows_.get(), &BookmarkQuestionRows::changed, this, &BookMarkQuestionList::redraw);
    redraw();
}

void BookMarkQuestionList::redraw() {
    const auto& rows = rows_->rows();
    QWidget* bar = bookmark_view::appBar(this, QStringLiteral("Bookmarked questions"),
                                         bookmark_rules::counted(rows.size(), QStringLiteral("question")), {});
    // replaceWidget hands back the old layout item, which the caller then owns and must delete.
    // The widget is not freed with it, so it is hidden at once and left to the event loop.
    delete root_->replaceWidget(bar_, bar);
    { bar_->hide(); bar_->deleteLater(); }
    bar_ = bar;
    QWidget* body = nullptr;
    if (rows.isEmpty()) {
        body = bookmark_view::emptyView(QStringLiteral("bookmark_border"), QStringLiteral("No bookmarks here"),
                                        QStringLiteral("Tap the bookmark icon on any question while reviewing solutions to save it."), this);
    } else {
        PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 24), 10);
        for (int i = 0; i < rows.size(); ++i) {
            auto* frame = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, scroll.body);
            auto* outer = new QVBoxLayout(frame);
            outer->setContentsMargins(2, 2, 2, 2);
            // The index is captured by value and stays right because a change to the rows rebuilds
            // the cards: with row 0 of three gone, the former card 1 is rebuilt as card 0.
            auto* card = new HoverTapArea([this, i] { open(i); }, 12, 0.06, frame);
            card->setObjectName(QStringLiteral("questionCard"));
            const QString label = bookmark_rules::questionLabel(rows[i].questionNumber, i);
            QString preview = bookmark_rules::listPreview(bookmark_view::plainText(rows[i].questionText.value_or(QString())));
            // Tested after the cleaning, so a missing stem and one that cleans down to nothing get
            // the same placeholder.
            if (preview.isEmpty()) preview = QStringLiteral("(question text missing)");
            card->setAccessibleName(label.trimmed() + QStringLiteral(": ") + preview.left(80));
            outer->addWidget(card);
            auto* row = new QHBoxLayout(card);
            row->setContentsMargins(12, 10, 12, 10);
            row->setSpacing(12);
            auto* badge = new RoundedBox(&AppTokens::accentSoft, nullptr, 8, card);
            auto* badgeRow = new QHBoxLayout(badge);
            badgeRow->setContentsMargins(8, 4, 8, 4);
            auto* number = bookmark_view::text(label, &AppTokens::caption, &AppTokens::accent, badge);
            number->setObjectName(QStringLiteral("questionNumber"));
            number->setSingleLine();
            badgeRow->addWidget(number);
            row->addWidget(badge, 0, Qt::AlignTop);
            auto* stem = bookmark_view::text(preview, &AppTokens::body, &AppTokens::ink, card);
            stem->setObjectName(QStringLiteral("questionPreview"));
            stem->setMaxLines(3);
            row->addWidget(stem, 1);
            row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, card));
            scroll.column->addWidget(frame);
        }
        scroll.column->addStretch(1);
        body = scroll.area;
    }
    delete root_->replaceWidget(body_, body);
    { body_->hide(); body_->deleteLater(); }
    body_ = body;
}

void BookMarkQuestionList::open(int index) {
    Haptics::selection();
    QVariantMap args{{QStringLiteral("bookMarkQuestions"), QVariant::fromValue(BookmarkQuestionsRef{rows_})},
                     {QStringLiteral("queIndex"), index}};
    // Without an exam id the key is left out of the arguments, not sent as an empty string.
    if (examId_) args.insert(QStringLiteral("examId"), *examId_);
    bookmark_view::push(this, bookmarks::questionDetailRoute(), args);
}

void BookMarkQuestionList::paintEvent(QPaintEvent*) { bookmark_view::paintScaffold(this); }
