#include "app/modules/unified_bookmarks/view/bookmark_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace {
PillButton* bookmarkCardPill(const QString& text, ColorRole color, const QString& name, std::function<void()> action, QWidget* parent) {
    auto* b = new PillButton(text, std::move(color), parent);
    b->setObjectName(name);
    b->setAccessibleName(text);
    QObject::connect(b, &QAbstractButton::clicked, parent, [action] {
        if (action) action();
    });
    return b;
}
}  // namespace

QString BookmarkCard::iconFor(const UnifiedBookmark& b) {
    if (b.isMcq()) return QStringLiteral("quiz");
    if (b.isNotes()) return QStringLiteral("menu_book");
    if (b.isVideo()) return QStringLiteral("play_circle");
    if (b.isTextbook()) return QStringLiteral("import_contacts");
    if (b.type == QLatin1String("discussion")) return QStringLiteral("forum");
    return QStringLiteral("bookmark");
}

BookmarkCard::BookmarkCard(const UnifiedBookmark& b, bool selected, bool selectMode, bool stale, const QString& activeTag,
                           Actions actions, Details details, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("bookmarkCard"));
    setProperty("bookmarkId", b.id);
    setProperty("selected", selected);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox(&AppTokens::surface, selected ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::border), 12, this);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s6);

    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s8);
    top->addWidget(new KitIconView(iconFor(b), 20, b.isMcq() ? &AppTokens::accent : &AppTokens::ink2, box));
    const QString title = b.title.isEmpty() ? (b.mcqDisplayId.isEmpty() ? QStringLiteral("Bookmark") : b.mcqDisplayId) : b.title;
    auto* titleText = new KitText(title, &AppTokens::titleSm, box);
    titleText->setObjectName(QStringLiteral("bookmarkTitle"));
    titleText->setMaxLines(2);
    titleText->setProperty("textMayBeCut", true);
    top->addWidget(titleText, 1);
    if (stale) {
        auto* staleText = new KitText(QStringLiteral("Stale"), [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.color = AppTokens::warning(c);
            return s;
        }, box);
        staleText->setObjectName(QStringLiteral("staleBadge"));
        top->addWidget(staleText);
    }
    column->addLayout(top);

    QStringList meta;
    if (!b.mcqDisplayId.isEmpty()) meta << b.mcqDisplayId;
    if (!b.subtitle.isEmpty()) meta << b.subtitle;
    if (b.isNotes() && b.pageNumber) meta << QStringLiteral("Page %1").arg(*b.pageNumber);
    if (b.isVideo() && b.timestamp && *b.timestamp > 0)
        meta << QStringLiteral("at %1:%2").arg(int(*b.timestamp) / 60).arg(int(*b.timestamp) % 60, 2, 10, QLatin1Char('0'));
    if (b.isTextbook() && b.bookPage) meta << QStringLiteral("p. %1").arg(*b.bookPage);
    if (!meta.isEmpty()) {
        auto* metaText = new KitText(meta.join(QStringLiteral(" · ")), &AppTokens::caption, box);
        metaText->setMaxLines(1);
        metaText->setProperty("textMayBeCut", true);
        column->addWidget(metaText);
    }
    if (!b.tagString().isEmpty()) {
        // Only a wrong answer is a warning; "Correct" (or a guess or a slow answer alone) reads
        // as plain information.
        const bool wrong = b.isCorrect == std::optional<bool>(false);
        auto* outcome = new KitText(b.tagString(), [wrong](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.color = wrong ? AppTokens::danger(c) : AppTokens::muted(c);
            return s;
        }, box);
        outcome->setObjectName(QStringLiteral("outcomeLine"));
        column->addWidget(outcome);
    }
    if (!b.tags.isEmpty()) {
        auto* tags = new QHBoxLayout;
        tags->setSpacing(Space::s6);
        for (const QString& tag : b.tags) {
            auto* chip = new ChoiceChip(ChoiceChip::Kind::filter, QStringLiteral("#") + tag, tag, box);
            chip->setObjectName(QStringLiteral("cardTag"));
            chip->setAccessibleName(QStringLiteral("Tag ") + tag);
            chip->setSelected(tag == activeTag);
            auto onTag = actions.onTagTap;
            connect(chip, &QAbstractButton::clicked, this, [onTag, tag] {
                if (onTag) onTag(tag);
            });
            tags->addWidget(chip);
        }
        tags->addStretch(1);
        column->addLayout(tags);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    row->addWidget(bookmarkCardPill(selectMode ? (selected ? QStringLiteral("Selected") : QStringLiteral("Select")) : QStringLiteral("Open"),
                                    &AppTokens::accent, QStringLiteral("openButton"),
                                    selectMode ? actions.onSelect : actions.onOpen, box));
    if (!selectMode)
        row->addWidget(bookmarkCardPill(QStringLiteral("Select"), &AppTokens::ink2, QStringLiteral("selectButton"), actions.onSelect, box));
    if (b.isMcq()) {
        row->addWidget(bookmarkCardPill(QStringLiteral("Practice"), &AppTokens::success, QStringLiteral("practiceButton"), actions.onPractice, box));
        row->addWidget(bookmarkCardPill(QStringLiteral("Review"), &AppTokens::ink2, QStringLiteral("reviewButton"), actions.onReview, box));
        row->addWidget(bookmarkCardPill(QStringLiteral("Remove"), &AppTokens::danger, QStringLiteral("removeButton"), actions.onRemove, box));
        row->addWidget(bookmarkCardPill(details.expanded ? QStringLiteral("Hide details") : QStringLiteral("Details"), &AppTokens::ink2,
                                        QStringLiteral("detailsButton"), actions.onToggleDetails, box));
    }
    row->addStretch(1);
    column->addLayout(row);
    if (b.isMcq() && details.expanded) addPreview(column, box, details, actions);
}

void BookmarkCard::addPreview(QVBoxLayout* column, QWidget* box, const Details& details, const Actions& actions) {
    if (details.loading) {
        column->addWidget(new KitText(QStringLiteral("Loading question…"), &AppTokens::caption, box));
        return;
    }
    if (!details.preview) return;  // a failed fetch shows nothing; the next opening tries again
    const McqPreview& p = *details.preview;
    auto* stem = new KitText(p.stem, &AppTokens::body, box);
    stem->setObjectName(QStringLiteral("previewStem"));
    column->addWidget(stem);
    for (int i = 0; i < p.options.size(); ++i) {
        const bool marked = details.revealed && p.isCorrect(i);
        auto* option = new KitText(McqPreview::badge(i) + QStringLiteral("  ") + p.options[i], marked ? KitText::StyleFor([](const QObject* c) {
            TextStyle s = AppTokens::body(c);
            s.color = AppTokens::success(c);
            s.font.setWeight(QFont::Bold);
            return s;
        }) : KitText::StyleFor(&AppTokens::body), box);
        option->setObjectName(marked ? QStringLiteral("previewCorrect") : QStringLiteral("previewOption"));
        column->addWidget(option);
    }
    if (details.revealed && !p.explanation.isEmpty()) column->addWidget(new KitText(p.explanation, &AppTokens::caption, box));
    column->addWidget(bookmarkCardPill(details.revealed ? QStringLiteral("Hide answer") : QStringLiteral("Reveal answer"), &AppTokens::accent,
                                       QStringLiteral("revealButton"), actions.onToggleReveal, box),
                      0, Qt::AlignLeft);
}
