/*
 * Shows a lecture's prerequisites as a wrapping row of pills, with a spinner until the match is
 * in. The constructor only lays out the spinner and an empty row; the first showEvent() starts
 * load(), which waits for the match, lets entriesFor() choose what to draw and hands that to
 * showEntries(). There chip() turns each entry into a playing button or a plain label. The order
 * matters: chips are added once, after the wait, and only if the widget still exists.
 */
#include "app/modules/video_player/view/prerequisite_chips.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

PrerequisiteChips::PrerequisiteChips(QStringList prereqs, Match match, Open open, QWidget* parent)
    : QWidget(parent), prereqs_(std::move(prereqs)), match_(std::move(match)), open_(std::move(open)) {
    setObjectName(QStringLiteral("prerequisiteChips"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    spinner_ = new KitSpinner(14, 2, &AppTokens::accent, this);
    spinner_->setAccessibleName(QStringLiteral("Matching prerequisite videos"));
    column->addWidget(spinner_, 0, Qt::AlignLeft);
    // The chips wrap, 6 px apart across and down, each at its own width.
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("prerequisiteRow"));
    flow_ = new ChipFlowLayout(row, 6);
    column->addWidget(row);
}

QVariantMap PrerequisiteChips::playerArguments(const PrerequisiteMatch& m) {
    // An absent title falls back to the query, and absent ids, topic name or thumbnail become
    // empty strings, so these five keys are present in every result.
    QVariantMap args{{QStringLiteral("title"), m.title.value_or(m.query)},
                     {QStringLiteral("titleId"), m.contentId.value_or(QString())},
                     {QStringLiteral("topicId"), m.topicId.value_or(QString())},
                     {QStringLiteral("topic_name"), m.topicName.value_or(QString())},
                     {QStringLiteral("thumbnail"), m.thumbnail.value_or(QString())}};
    // A missing address and an empty one are treated alike, and the key is left out. Reading the
    // optional directly relies on this test: a non-empty result means that it holds a value.
    if (!m.contentUrl.value_or(QString()).isEmpty()) args.insert(QStringLiteral("videoPlayUrl"), *m.contentUrl);
    if (!m.hlsUrl.value_or(QString()).isEmpty()) args.insert(QStringLiteral("hlsLink"), *m.hlsUrl);
    return args;
}

QList<PrerequisiteMatch> PrerequisiteChips::entriesFor(const QStringList& prereqs, const QList<PrerequisiteMatch>& reply) {
    // A reply with entries is taken as it stands, even when it is shorter than the list: three
    // prerequisites with a reply of two give two chips. With an empty reply the same three give
    // three plain entries.
    if (!reply.isEmpty()) return reply;
    QList<PrerequisiteMatch> plain;
    for (const QString& p : prereqs) {
        PrerequisiteMatch m;
        m.query = p;
        plain << m;
    }
    return plain;
}

void PrerequisiteChips::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Set before the task starts, so showing the sheet again while the match is still running does
    // not ask a second time.
    started_ = true;
    startTask(QStringLiteral("prerequisite videos"), load());
}

QCoro::Task<void> PrerequisiteChips::load() {
    QPointer<PrerequisiteChips> self(this);
    QList<PrerequisiteMatch> reply;
    // Without a match function nothing is awaited, and the empty reply leads to plain pills.
    if (match_) {
        auto call = match_(prereqs_);
        reply = co_await std::move(call);
    }
    // The widget may have been deleted during the wait; no member may be touched before this test.
    if (!self) co_return;
    showEntries(entriesFor(prereqs_, reply));
}

void PrerequisiteChips::showEntries(const QList<PrerequisiteMatch>& entries) {
    loading_ = false;
    spinner_->hide();
    // Adds to the row without clearing it, so a second call would double the chips; started_ keeps
    // it to one call.
    for (const PrerequisiteMatch& entry : entries) flow_->addWidget(chip(entry));
}

QWidget* PrerequisiteChips::chip(const PrerequisiteMatch& entry) {
    if (!entry.matched()) {
        // Nothing to play: a quiet pill on the second surface, its border marking it as a chip.
        auto* plain = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 11, this);
        plain->setObjectName(QStringLiteral("prerequisiteUnmatched"));
        plain->setAccessibleName(entry.query);
        plain->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* line = new QHBoxLayout(plain);
        line->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
        auto* text = video_view_parts::text(entry.query, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c).withColor(AppTokens::muted(c));
            s.font.setWeight(QFont::Bold);
            return s;
        }, plain, 1);
        text->setObjectName(QStringLiteral("pillText"));
        line->addWidget(text);
        return plain;
    }
    const QString title = entry.title.value_or(QString()).isEmpty() ? entry.query : *entry.title;
    const QVariantMap args = playerArguments(entry);
    // The handler carries its own copies of the callback and the arguments, so a press does not
    // read this widget's members.
    auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, title, QStringLiteral("play_arrow"),
                                              [open = open_, args] {
                                                  Haptics::selection();
                                                  if (open) open(args);
                                              }, 32, this);
    button->setObjectName(QStringLiteral("prerequisiteMatched"));
    button->setAccessibleName(QStringLiteral("Play prerequisite: ") + title);
    return button;
}
