/*
 * Holds two pages that follow each other: a volume's chapter index, and the PDF page that a tap on
 * one of its rows opens. The index turns each entry of its variant list into a row, and packs that
 * chapter's name, file and position into the route arguments for the second page. The chapter page
 * embeds the document and owns the zoom level; both zoom buttons go through setZoom(), which
 * limits the level, stores it and then passes it to the PDF view in a task.
 */
#include <QScrollArea>

#include "app/modules/printed_notes/view/volume_pages.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/printed_notes/printed_notes.h"
#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/view/printed_pdf_view.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

Q_LOGGING_CATEGORY(lcPrintedChapter, "pelskora.printed_notes.chapter")

using namespace shop_parts;
using sheet_parts::CtaButton;

namespace {

QWidget* numberBadge(qint64 n, QWidget* parent) {
    auto* badge = new RoundedBox(&AppTokens::accentSoft, ColorRole(), 8, parent);
    badge->setFixedSize(36, 36);
    auto* l = new QVBoxLayout(badge);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(text(shop_format::twoDigits(n), [](const QObject* o) { return AppTokens::base(o, 800, 13, AppTokens::accent(o)); }, badge), 0, Qt::AlignCenter);
    return badge;
}

// Only exactly one is singular: 0 gives "0 chapters", 1 gives "1 chapter".
QString chaptersText(qsizetype n) { return QStringLiteral("%1 chapter%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s")); }

}  // namespace

// Works on the number's text, so both numbers and strings are accepted: 7 gives "Chapter 07" and
// 123 stays "Chapter 123". An invalid or null value starts as empty text and is padded to "Chapter
// 00".
QString VolumeIndexScreen::chapterCaption(const QVariant& number) {
    QString t = number.isValid() && !number.isNull() ? number.toString() : QString();
    while (t.size() < 2) t.prepend(QLatin1Char('0'));
    return QStringLiteral("Chapter ") + t;
}

VolumeIndexScreen::VolumeIndexScreen(QString volumeName, qint64 volumeNumber, QVariantList chapters, QWidget* parent)
    : QWidget(parent), chapters_(std::move(chapters)) {
    setAccessibleName(QStringLiteral("Index"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(headerBand(this, QStringLiteral("Hardcopy"), QStringLiteral("Index")));
    PageScroll page = PageScroll::make(this, QMargins(16, 16, 16, 24), 0);
    page.area->setAlignment(Qt::AlignHCenter);
    keepReadingColumn(this, page.body);
    outer->addWidget(page.area, 1);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(8);
    col->addWidget(text(QStringLiteral("Volume %1").arg(volumeNumber), [](const QObject* o) { return AppTokens::overline(o); }, card));
    col->addWidget(text(volumeName, [](const QObject* o) { return AppTokens::titleLg(o); }, card));
    auto* count = text(chaptersText(chapters_.size()), [](const QObject* o) { return AppTokens::caption(o); }, card);
    count->setObjectName(QStringLiteral("chapterCount"));
    col->addWidget(count);
    auto* line = new RoundedBox(&AppTokens::border, ColorRole(), 0, card);
    line->setFixedHeight(1);
    col->addWidget(line);
    for (int i = 0; i < chapters_.size(); ++i) {
        // An entry that is not a map becomes an empty one, and a missing key reads as empty text,
        // so an incomplete chapter still gets a row.
        const QVariantMap c = chapters_[i].toMap();
        // chapterNumber is the position in the list, not the entry's own "number". If the third
        // entry has number 7, its badge and the opened page use 3, while its caption reads
        // "Chapter 07".
        const QVariantMap args{{QStringLiteral("chapterName"), c.value(QStringLiteral("name")).toString()},
                               {QStringLiteral("chapterFile"), c.value(QStringLiteral("chapterFile")).toString()},
                               {QStringLiteral("chapterNumber"), qint64(i + 1)}};
        // The callback runs long after this loop pass has ended, so it keeps its own copy of args.
        auto* row = new ShopCard(&AppTokens::surface2, ColorRole(), 0, 12, [this, args] { kit_host::openRoute(this, printed_notes::chapterRoute(), args); }, card);
        row->setObjectName(QStringLiteral("chapterRow"));
        row->setAccessibleName(c.value(QStringLiteral("name")).toString());
        auto* r = new QHBoxLayout(row);
        r->setContentsMargins(12, 10, 12, 10);
        r->setSpacing(12);
        r->addWidget(numberBadge(i + 1, row));
        auto* info = new QVBoxLayout;
        auto* name = text(c.value(QStringLiteral("name")).toString(), [](const QObject* o) { return AppTokens::titleSm(o); }, row);
        name->setMaxLines(2);
        info->addWidget(name);
        auto* caption = text(chapterCaption(c.value(QStringLiteral("number"))), [](const QObject* o) { return AppTokens::caption(o); }, row);
        caption->setObjectName(QStringLiteral("chapterCaption"));
        info->addWidget(caption);
        r->addLayout(info, 1);
        const QString pages = c.value(QStringLiteral("pages")).toString();
        // The page pill is left out when the entry has no page text; the chevron then directly
        // follows the names.
        if (!pages.isEmpty()) r->addWidget(pill(QStringLiteral("description"), pages, &AppTokens::muted, row));
        r->addWidget(new ShopIcon(QStringLiteral("chevron_right"), 18, &AppTokens::muted, row));
        col->addSpacing(8);
        col->addWidget(row);
    }
    page.column->addWidget(card);
    page.column->addStretch(1);
}

// With these limits 0.75 becomes 1.0 and 3.25 becomes 3.0. std::clamp needs kMinZoom to be no
// greater than kMaxZoom, so keep that order when changing them.
double ChapterDetailsScreen::clampZoom(double zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

ChapterDetailsScreen::ChapterDetailsScreen(QString chapterName, QString chapterFile, qint64 chapterNumber, QWidget* parent) : QWidget(parent) {
    setAccessibleName(chapterName.isEmpty() ? QStringLiteral("Chapter") : chapterName);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* buttons = new QWidget(this);
    auto* br = new QHBoxLayout(buttons);
    br->setContentsMargins(0, 0, 0, 0);
    // The buttons are made before the document view exists. That works because their callbacks
    // capture this and look at pdf_ only when tapped.
    QWidget* out = bandButton(QStringLiteral("zoom_out"), QStringLiteral("Zoom out"), [this] { zoomOut(); }, buttons);
    out->setObjectName(QStringLiteral("zoomOut"));
    QWidget* in = bandButton(QStringLiteral("zoom_in"), QStringLiteral("Zoom in"), [this] { zoomIn(); }, buttons);
    in->setObjectName(QStringLiteral("zoomIn"));
    br->addWidget(out);
    br->addWidget(in);
    outer->addWidget(headerBand(this, QStringLiteral("Chapter ") + shop_format::twoDigits(chapterNumber),
                                chapterName.isEmpty() ? QStringLiteral("Chapter") : chapterName, buttons));
    auto* panel = new RoundedBox(&AppTokens::surface, ColorRole(), 16, this);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 8, 0, 0);
    // Sets pdf_ as a side effect. It can stay null when the chapter has no document, and the
    // notice given here is for that case.
    pl->addWidget(printed_pdf_view::make(chapterFile, QStringLiteral("This chapter has no document yet."), panel, &pdf_), 1);
    outer->addWidget(panel, 1);
}

void ChapterDetailsScreen::setZoom(double zoom) {
    const double next = clampZoom(zoom);
    // At a limit the held value equals the current one, so a further tap does nothing: 3.0 + 0.25
    // is held to 3.0. The exact comparison works because steps of 0.25 have no rounding error in
    // binary.
    if (next == zoom_) return;
    // Stored before the view has applied it, so quick taps add up: two taps from 1.0 ask for 1.25
    // and then 1.5. The level also changes when there is no document.
    zoom_ = next;
    qCDebug(lcPrintedChapter) << "zoom" << zoom_;
    if (pdf_)
        startTask(QStringLiteral("chapter zoom"), [pdf = QPointer<NotesPdfView>(pdf_), next]() -> QCoro::Task<void> {
            // The page may have been closed before the task runs; the guarded pointer is then null
            // and there is nothing left to zoom.
            if (!pdf) co_return;
            auto set = pdf->setZoom(next);
            co_await std::move(set);
        });
}
