/*
 * Builds the lecture's sheet in one pass, from a fixed grab handle through a scrolling column of
 * sections down to the action tiles. Sections that depend on the enrichment are added only when it
 * holds something for them, while the summary and the actions are there in any case. Taps on
 * moments, tiles and matched prerequisites close the sheet and then call the matching function
 * from Actions. Those functions are copied into the handlers, since the handlers run long after
 * build() has returned. The helpers at the top add to a column that must already belong to a
 * widget.
 */
#include "app/widgets/chip_flow_layout.h"
#include "app/modules/video_player/view/video_info_sheet.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_player_rules.h"
#include "app/modules/video_player/view/prerequisite_chips.h"
#include "app/modules/video_player/view/video_ai_toolbar.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace video_info_sheet {

namespace {

namespace vis = video_view_parts;

// The sheet opens over most of the lecture, at 70 % of the window, and its top edge drags it
// between 30 % and 95 %; the page beneath stays readable through a lighter backdrop.
constexpr double kInfoSheetOpenShare = 0.7;
// The opening share has to lie between these two limits. From 0.7 the sheet can grow by 0.25 of
// the window's height and shrink by 0.4.
constexpr double kInfoSheetLowestShare = 0.3;
constexpr double kInfoSheetHighestShare = 0.95;
constexpr double kInfoSheetBackdrop = 0.45;

// The lecture's title heads the sheet, larger and heavier than the sections under it.
TextStyle infoSheetTitleStyle(const QObject* c) { return sheet_parts::weighted(AppTokens::titleLg(c), 800); }
// A moment's heading and an action's label: bold ink.
TextStyle infoSheetBoldStyle(const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 700); }

// A section's name: upper-cased, muted, extra-bold, spaced 0.6 apart.
TextStyle infoSheetHeaderStyle(const QObject* c) {
    // Works on a copy of the overline style, so the changes below touch section names here and not
    // the shared token.
    TextStyle s = AppTokens::overline(c);
    s.font.setWeight(QFont::ExtraBold);
    s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    s.color = AppTokens::muted(c);
    return s;
}

// The new label takes its parent from the column, so the column must already be set on a widget.
// The accessible name keeps the normal spelling: the eye sees "KEY MOMENTS", a screen reader gets
// "Key Moments".
void infoSheetHeader(QVBoxLayout* column, const QString& text) {
    auto* header = vis::text(text.toUpper(), &infoSheetHeaderStyle, column->parentWidget());
    header->setObjectName(QStringLiteral("infoSection"));
    header->setAccessibleName(text);
    column->addWidget(header);
}

// The action tiles in a row that wraps, 10 px apart, each at its own width.
void infoSheetTiles(QVBoxLayout* column, const QList<QWidget*>& tiles) {
    auto* row = new QWidget(column->parentWidget());
    row->setObjectName(QStringLiteral("infoActionTiles"));
    auto* flow = new ChipFlowLayout(row, 10);
    // The tiles arrive as children of the sheet's body and move under the row that lays them out,
    // so they are placed in its coordinates and deleted along with it. Their order in the list is
    // their order on the sheet.
    for (QWidget* tile : tiles) {
        tile->setParent(row);
        flow->addWidget(tile);
    }
    column->addWidget(row);
}

// A difficulty figure: the text in bold accent on an accent-soft pill.
QWidget* infoTag(const QString& label, QWidget* parent) {
    auto* pill = new RoundedBox(&AppTokens::accentSoft, {}, 11, parent);
    pill->setObjectName(QStringLiteral("infoTag"));
    pill->setAccessibleName(label);
    // The pill keeps the size its text asks for; the flow layout wraps whole pills instead of
    // stretching or squeezing them.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* line = new QHBoxLayout(pill);
    line->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    auto* text = vis::text(label, [](const QObject* c) {
        TextStyle s = AppTokens::caption(c).withColor(AppTokens::accent(c));
        s.font.setWeight(QFont::Bold);
        return s;
    }, pill, 1);
    text->setObjectName(QStringLiteral("infoTagText"));
    line->addWidget(text);
    return pill;
}

// An action of the sheet: a surface-2 pill with a border, the icon in the accent and the label
// in bold ink.
QWidget* infoActionTile(const QString& label, const QString& icon, const QString& name, std::function<void()> onTap, QWidget* parent) {
    // The tap row itself is the button; the pill inside only draws. Both use a radius of 20, and
    // the frame has no margins, so the area that reacts matches the shape on view.
    auto* tile = new VideoTapRow(label, std::move(onTap), parent, 20);
    tile->setObjectName(name);
    auto* frame = new QHBoxLayout(tile);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* pill = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 20, tile);
    pill->setObjectName(QStringLiteral("infoActionPill"));
    // The pill covers the whole tile and would otherwise receive the presses. With this attribute,
    // presses on it and on its icon and label go to the tap row beneath.
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->addWidget(pill);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(Space::s12, Space::s8, Space::s16, Space::s8);
    row->setSpacing(Space::s6);
    auto* glyph = new KitIconView(icon, 16, &AppTokens::accent, pill);
    glyph->setObjectName(QStringLiteral("infoActionIcon"));
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    auto* text = vis::text(label, &infoSheetBoldStyle, pill, 1);
    text->setObjectName(QStringLiteral("infoActionLabel"));
    row->addWidget(text, 0, Qt::AlignVCenter);
    tile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return tile;
}

}  // namespace

// Parts are trimmed before they are joined: "Cardiology", "  " and " Medicine" give "Cardiology ·
// Medicine", with no doubled separator. If each part is blank the result is empty, and build()
// leaves out a subtitle that is empty.
QString subtitleLine(const QStringList& parts) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty()) kept << p.trimmed();
    return kept.join(QStringLiteral(" · "));
}

// The sheet comes back without a parent, so the caller has to show it or hand it to an owner. The
// handlers made here hold copies of what they need from the inputs and actions.
QWidget* build(const Inputs& in, Actions actions) {
    auto* sheet = new QWidget();
    sheet->setObjectName(QStringLiteral("infoSheet"));
    kit_host::setDraggableSheetHeight(sheet, kInfoSheetOpenShare, kInfoSheetLowestShare, kInfoSheetHighestShare);
    sheet->setProperty(kit_host::kBackdropOpacityProperty, kInfoSheetBackdrop);
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(Space::s24, 0, Space::s24, Space::s16);
    outer->setSpacing(0);
    // Handle and scroll area are siblings in the outer layout, so the handle stays in place while
    // the sections scroll under it.
    outer->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    outer->addSpacing(Space::s12);
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, Space::s24);
    column->setSpacing(Space::s8);
    scroll->setWidget(body);
    // Has to follow setWidget(), which switches the body's background filling on. Turned off for
    // viewport and body, the sheet's own surface shows through.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    auto* title = vis::text(in.title, &infoSheetTitleStyle, body, 3);
    title->setObjectName(QStringLiteral("infoTitle"));
    column->addWidget(title);
    if (!in.subtitle.isEmpty()) column->addWidget(vis::text(in.subtitle, vis::muted(&AppTokens::caption), body, 2));
    // The ratio is held to 0 … 1 before rounding: 0.426 gives 43, 1.7 gives 100 and -0.2 gives 0.
    // The bar and the text both use this whole number, so they agree.
    const int percent = int(std::lround(qBound(0.0, in.watchedRatio, 1.0) * 100));
    auto* watched = new QHBoxLayout();
    auto* track = vis::tintedBox(&AppTokens::surface2, 1.0, 0.0, 2, body);
    track->setObjectName(QStringLiteral("watchedTrack"));
    track->setFixedHeight(4);
    auto* fill = new QHBoxLayout(track);
    fill->setContentsMargins(0, 0, 0, 0);
    // The percentage serves as the stretch factor: at 43 the fill gets 43 parts and the empty rest
    // 57. At 0 the fill is left out, as a box with factor 0 could still claim some width; at 100
    // there is no rest to add.
    if (percent > 0) fill->addWidget(vis::tintedBox(&AppTokens::accent, 1.0, 0.0, 2, track), percent);
    if (percent < 100) fill->addStretch(100 - percent);
    watched->addWidget(track, 1);
    auto* share = vis::text(QStringLiteral("%1% watched").arg(percent), vis::muted(&AppTokens::caption), body, 1);
    share->setObjectName(QStringLiteral("watchedText"));
    watched->addWidget(share);
    column->addLayout(watched);

    // Every action closes the sheet before it runs.
    auto closing = [sheet](std::function<void()> then) {
        // Wraps a handler so that the sheet is closed before it runs, and whatever it opens does
        // not come up over this sheet. The handlers passed in test their own callback, so a tap
        // whose function was not supplied still closes the sheet.
        return [sheet, then] {
            Overlays::close(sheet);
            if (then) then();
        };
    };

    infoSheetHeader(column, QStringLiteral("AI Summary"));
    // No enrichment at all and an enrichment with an empty summary are treated alike: both show
    // the muted placeholder.
    const QString summary = in.enrichment ? in.enrichment->videoSummary : QString();
    column->addWidget(vis::text(summary.isEmpty() ? QStringLiteral("AI summary will appear here after enrichment completes.") : summary,
                                summary.isEmpty() ? vis::muted(&AppTokens::body) : &AppTokens::body, body));
    if (in.enrichment && !in.enrichment->keyMoments.isEmpty()) {
        infoSheetHeader(column, QStringLiteral("Key Moments"));
        for (const VideoKeyMoment& m : in.enrichment->keyMoments) {
            // The label as the enrichment wrote it, then the title; the summary sheet's tile is
            // the one that stands in the formatted seconds for a missing label.
            const QString heading = m.timestamp + QStringLiteral(" · ") + m.title;
            // The jump uses the moment's seconds, not its written label, so an oddly written
            // timestamp changes the heading but not the place jumped to. The values are copied, as
            // the tap comes after the loop is over.
            auto* row = new VideoTapRow(heading,
                                        closing([jump = actions.jump, s = m.seconds] { if (jump) jump(s); }), body);
            row->setObjectName(QStringLiteral("infoMoment"));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
            line->addWidget(vis::iconTile(QStringLiteral("star"), &AppTokens::warning, 24, row));
            auto* texts = new QVBoxLayout();
            auto* headingText = vis::text(heading, &infoSheetBoldStyle, row, 2);
            headingText->setObjectName(QStringLiteral("infoMomentHeading"));
            texts->addWidget(headingText);
            if (!m.whyImportant.isEmpty()) texts->addWidget(vis::text(m.whyImportant, vis::muted(&AppTokens::caption), row, 2));
            line->addLayout(texts, 1);
            line->addWidget(new KitIconView(QStringLiteral("play_circle_outline"), 20, &AppTokens::accent, row), 0, Qt::AlignVCenter);
            column->addWidget(row);
        }
    }
    // The label decides for the whole section: without one, the density and pacing figures are not
    // shown either.
    if (in.enrichment && !in.enrichment->difficulty.label.isEmpty()) {
        infoSheetHeader(column, QStringLiteral("Difficulty"));
        // The pills wrap on a narrow sheet rather than run past its edge.
        auto* tagRow = new QWidget(body);
        tagRow->setObjectName(QStringLiteral("infoDifficultyTags"));
        auto* tags = new ChipFlowLayout(tagRow, Space::s8);
        tags->setContentsMargins(0, 0, 0, 0);
        const VideoDifficulty& d = in.enrichment->difficulty;
        // A label "Moderate" with density 3 and pacing 4 gives three pills: "Moderate", "Concept
        // density 3/5" and "Pacing 4/5". The figures are printed as they come, with no limiting to
        // 5.
        for (const QString& t : {d.label, QStringLiteral("Concept density %1/5").arg(d.conceptDensity), QStringLiteral("Pacing %1/5").arg(d.pacing)})
            tags->addWidget(infoTag(t, tagRow));
        column->addWidget(tagRow);
    }
    // Tested apart from the label, so prerequisites can appear although the Difficulty section is
    // missing.
    if (in.enrichment && !in.enrichment->difficulty.assumedPrerequisites.isEmpty()) {
        infoSheetHeader(column, QStringLiteral("Prerequisite videos"));
        // A matched chip closes the sheet, then the prerequisite's lecture plays above this one.
        column->addWidget(new PrerequisiteChips(in.enrichment->difficulty.assumedPrerequisites, actions.matchPrerequisites,
                                                [sheet, open = actions.openLecture](QVariantMap args) {
                                                    // Closes the sheet by hand because closing() wraps
                                                    // only handlers without arguments, and this one
                                                    // passes on the lecture's arguments.
                                                    Overlays::close(sheet);
                                                    if (open) open(std::move(args));
                                                }, body));
    }

    infoSheetHeader(column, QStringLiteral("Actions"));
    QList<QWidget*> tiles;
    // Creates the tile with its handler already wrapped by closing() and collects it. The
    // references it captures are good only while build() runs, so it must not be stored in a
    // handler.
    auto tile = [&](const QString& label, const QString& icon, const QString& name, std::function<void()> onTap) {
        tiles << infoActionTile(label, icon, name, closing(std::move(onTap)), body);
    };
    // Binds one action to a handler of its own, which holds a copy of the shared callback.
    auto ai = [aiAction = actions.aiAction](VideoAiAction a) { return [aiAction, a] { if (aiAction) aiAction(a); }; };
    tile(QStringLiteral("Quiz"), QStringLiteral("quiz"), QStringLiteral("infoQuiz"), ai(VideoAiAction::quiz));
    tile(QStringLiteral("Search transcript"), QStringLiteral("search"), QStringLiteral("infoSearch"), ai(VideoAiAction::search));
    tile(QStringLiteral("AI Explain"), QStringLiteral("auto_awesome"), QStringLiteral("infoExplain"), ai(VideoAiAction::explain));
    tile(QStringLiteral("Concepts"), QStringLiteral("lightbulb"), QStringLiteral("infoConcepts"), ai(VideoAiAction::concepts));
    tile(QStringLiteral("Auto-notes"), QStringLiteral("sticky_note_2"), QStringLiteral("infoNotes"), ai(VideoAiAction::notes));
    tile(QStringLiteral("vs Textbook"), QStringLiteral("compare_arrows"), QStringLiteral("infoVsTextbook"), ai(VideoAiAction::lectureVsNotes));
    // A name of spaces names nobody: there is no pattern to look up.
    if (!in.facultyName.trimmed().isEmpty())
        tile(QStringLiteral("Faculty pattern"), QStringLiteral("school"), QStringLiteral("infoFaculty"),
             [f = actions.facultyPattern, name = in.facultyName] { if (f) f(name); });
    // Comes after the last tile has been collected, since the row is filled from the list once:
    // six tiles, or seven with the faculty pattern. Trimming decides only whether that seventh
    // tile appears; its handler passes the name on as it was given.
    infoSheetTiles(column, tiles);
    column->addStretch(1);
    return sheet;
}

}  // namespace video_info_sheet
