/*
 * Builds one error-book entry as a card: head, stem, answers, meta line and action row, stacked
 * once in the constructor. The entry is copied and the callbacks are moved into members, because
 * taps arrive long after the constructor's arguments are gone. The selection is not stored; it
 * only shapes what is built, so showing a changed selection takes a new card. The card alters no
 * data itself: its gestures and buttons call the functions in Actions, which must be set because
 * they are called without a test.
 */
#include "app/modules/error_book/view/error_entry_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_store.h"
#include "app/modules/error_book/store/error_card_rules.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/press_and_hold.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {

// Selected: the accent; a high-priority card otherwise keeps a light-red edge.
ColorRole entryOutline(bool selected, bool high) {
    // Selection wins over priority: a selected card with a score of 90 gets the accent edge, not
    // the light-red one.
    if (selected) return ColorRole(&AppTokens::accent);
    return high ? kit_color::fixed(QColor(0xFD, 0xD9, 0xCB)) : ColorRole(&AppTokens::border);
}

// A 22 × 22 option letter in a tint of `colour`; a dash when the entry has none.
QWidget* optionChip(const QString& key, QColor colour, const QString& name, QWidget* parent) {
    auto* box = new RoundedBox(kit_color::fixed(kit_color::at(colour, 0.12)), kit_color::fixed(kit_color::at(colour, 0.40)), 4, parent);
    box->setFixedSize(22, 22);
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    // The style function captures the colour by value because it can be called for as long as the
    // label exists, well after this function has returned.
    auto* t = namedText(key.isEmpty() ? QStringLiteral("—") : key,
                                     [colour](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(colour); }, box, name);
    t->setAlignment(Qt::AlignCenter);
    c->addWidget(t);
    return box;
}

}  // namespace

// The thresholds belong to ErrorBookStore::priorityBand; this only turns its answer into words. A
// band that is neither "high" nor "medium" reads as Low.
QString ErrorEntryCard::bandLabel(qint64 score) {
    const QString band = ErrorBookStore::priorityBand(score);
    if (band == QLatin1String("high")) return QStringLiteral("🔴 High");
    if (band == QLatin1String("medium")) return QStringLiteral("🟡 Med");
    return QStringLiteral("🟢 Low");
}

// The outline colour is chosen in the initialiser list, before `high` exists, so the test for 80
// stands both there and in the body; change the two together. The argument is moved from as well,
// so the body must call actions_ and not `actions`.
ErrorEntryCard::ErrorEntryCard(const ErrorBookEntry& e, bool selected, bool selectionMode, Actions actions, QWidget* parent)
    : RoundedBox(&AppTokens::surface, entryOutline(selected, e.priorityScore >= 80), 12, parent), entry_(e), actions_(std::move(actions)) {
    const bool high = e.priorityScore >= 80;
    setObjectName(QStringLiteral("entryCard"));
    setProperty("entryId", e.id);
    // A score of 80 gives the thick edge and 79 the thin one, unless the card is selected, which
    // is thick at any score.
    setOutlineWidth(selected || high ? 1.4 : 0.6);
    setAccessibleName(QStringLiteral("Error: ") + (e.topicName.isEmpty() ? QStringLiteral("Untagged") : e.topicName));
    // While a selection is being made a tap adds or drops the card; otherwise it opens the
    // question on its own. A long press always toggles, so it is how a selection starts.
    PressAndHold::attach(this, [this, selectionMode] {
        // The mode is captured by value, so the card keeps the tap behaviour it was built with.
        // The return ends the handler here; without it the tap would also open the question.
        if (selectionMode) return actions_.onToggleSelect(entry_.id);
        // The receiver gets a reference to the card's own copy, so it must copy the entry to keep
        // it beyond the card's life.
        actions_.onOpen(entry_);
    }, [this] {
        Haptics::medium();
        actions_.onToggleSelect(entry_.id);
    });
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s6);
    // The add calls append to the same column, so their order here is the order from top to
    // bottom.
    addHead(col, selected, selectionMode);
    // plain() runs before the preview is taken, so the preview is made from its result and not
    // from the stored question text.
    KitText* stem = namedText(error_card_rules::stemPreview(error_book_parts::plain(e.questionText)), &AppTokens::body, this, QStringLiteral("entryStem"));
    stem->setMaxLines(2);
    stem->setProperty("textMayBeCut", true);
    col->addWidget(stem);
    addAnswers(col);
    addMeta(col);
    addActions(col, selected);
}

void ErrorEntryCard::addHead(QVBoxLayout* col, bool selected, bool selectionMode) {
    const ErrorBookEntry& e = entry_;
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    // Outside selection mode there is no mark, even on a selected card; its outline and its pill
    // still show the state.
    if (selectionMode) {
        auto* mark = new KitIconView(selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 18,
                                     selected ? &AppTokens::accent : &AppTokens::muted, this);
        mark->setObjectName(QStringLiteral("selectionMark"));
        head->addWidget(mark);
    }
    // Without an id no label is added at all, so the topic starts at the left edge with no gap
    // before it.
    if (!e.mcqDisplayId.isEmpty())
        head->addWidget(namedText(e.mcqDisplayId, error_book_parts::bold(&AppTokens::caption), this, QStringLiteral("entryDisplayId")));
    auto* topic = namedText(e.topicName.isEmpty() ? QStringLiteral("Untagged") : e.topicName, error_book_parts::muted(&AppTokens::caption), this,
                                         QStringLiteral("entryTopic"));
    // One line, with the stretch given below: the topic takes the width that is left, which keeps
    // the priority at the right end.
    topic->setSingleLine();
    head->addWidget(topic, 1);
    // The colour and the wording both come from priorityBand on the same score, and both treat any
    // other band as low, so they agree.
    const QString band = ErrorBookStore::priorityBand(e.priorityScore);
    const QColor bandColour = band == QLatin1String("high") ? QColor(0xE7, 0x6F, 0x51) : band == QLatin1String("medium") ? QColor(0xD9, 0x77, 0x06) : QColor(0x05, 0x96, 0x69);
    head->addWidget(namedText(bandLabel(e.priorityScore),
                                           [bandColour](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(bandColour); }, this,
                                           QStringLiteral("entryPriority")));
    col->addLayout(head);
}

// You: [D]   ✓: [B]
void ErrorEntryCard::addAnswers(QVBoxLayout* col) {
    auto* answers = new QHBoxLayout;
    answers->setSpacing(Space::s6);
    answers->addWidget(namedText(QStringLiteral("You:"), error_book_parts::muted(&AppTokens::caption), this));
    answers->addWidget(optionChip(entry_.studentAnswer, QColor(0xE7, 0x6F, 0x51), QStringLiteral("entryYourAnswer"), this));
    answers->addWidget(namedText(QStringLiteral("✓:"), error_book_parts::muted(&AppTokens::caption), this));
    answers->addWidget(optionChip(entry_.correctOption, QColor(0x05, 0x96, 0x69), QStringLiteral("entryCorrectAnswer"), this));
    // Takes the spare width, so the two pairs stay together on the left.
    answers->addStretch(1);
    col->addLayout(answers);
}

void ErrorEntryCard::addMeta(QVBoxLayout* col) {
    const ErrorBookEntry& e = entry_;
    // One reading of the clock serves both the last-retried text and the staleness test, so the
    // two cannot judge by different moments.
    const QDateTime now = Clock::now();
    QStringList meta{error_card_rules::streakGlyph(e), QStringLiteral("🕐 ") + error_card_rules::lastRetriedText(e, now)};
    // An entry with no source adds no part, so the joined line does not end in a separator.
    if (!e.sourceType.isEmpty()) meta << error_card_rules::sourceLabel(e.sourceType);
    auto* metaRow = new QHBoxLayout;
    metaRow->setSpacing(Space::s8);
    metaRow->addWidget(namedText(meta.join(QStringLiteral("  ")), error_book_parts::muted(&AppTokens::caption), this, QStringLiteral("entryMeta")));
    if (error_card_rules::isStale(e, now))
        metaRow->addWidget(namedText(QStringLiteral("⚠️ STALE"),
                                                  [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(QColor(0xD9, 0x77, 0x06)); },
                                                  this, QStringLiteral("entryStale")));
    metaRow->addStretch(1);
    col->addLayout(metaRow);
}

void ErrorEntryCard::addActions(QVBoxLayout* col, bool selected) {
    const ErrorBookEntry& e = entry_;
    auto* actions = error_book_parts::wrapRow();
    // Only the visible label depends on graduation; the action is onOpen either way. The button
    // also opens the question in selection mode, when a tap on the card would toggle it instead.
    auto* practice = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, e.isGraduated ? QStringLiteral("Review") : QStringLiteral("Practice"),
                                                QStringLiteral("play_arrow"), [this] { actions_.onOpen(entry_); }, 32, this);
    practice->setObjectName(QStringLiteral("practiceEntry"));
    practice->setAccessibleName(QStringLiteral("Practice this question"));
    actions->addWidget(practice, 1);
    auto* read = new IconButton(QStringLiteral("menu_book"), &AppTokens::ink, QStringLiteral("Read textbook"), this);
    read->setObjectName(QStringLiteral("readTextbookEntry"));
    read->setAccessibleName(QStringLiteral("Read textbook"));
    connect(read, &IconButton::clicked, this, [this] { actions_.onReadTextbook(); });
    actions->addWidget(read);
    auto* bookmark = new IconButton(QStringLiteral("bookmark_border"), &AppTokens::ink, QStringLiteral("Bookmark"), this);
    bookmark->setObjectName(QStringLiteral("bookmarkEntry"));
    // Bookmarks and discussions go by the question's id, while selection goes by the entry's own
    // id; the two must not be swapped.
    connect(bookmark, &IconButton::clicked, this, [this] { actions_.onBookmark(entry_.questionId); });
    actions->addWidget(bookmark);
    auto* discuss = new IconButton(QStringLiteral("forum"), &AppTokens::ink, QStringLiteral("Discussion"), this);
    discuss->setObjectName(QStringLiteral("discussEntry"));
    connect(discuss, &IconButton::clicked, this, [this] { actions_.onDiscuss(entry_.questionId, entry_.mcqDisplayId); });
    actions->addWidget(discuss);
    // Works in either mode, so it can start a selection just as the long press does.
    actions->addWidget(error_book_parts::pill(selected ? QStringLiteral("Selected") : QStringLiteral("Select"), selected,
                                              [this] { actions_.onToggleSelect(entry_.id); }, this, QStringLiteral("selectEntry")));
    col->addLayout(actions);
}
