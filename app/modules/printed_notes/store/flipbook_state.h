#pragma once
// The sample-page viewer's counting: the preview limit L (the volume's preview page count, 20
// when it gives none), the pages left against L, the counter's shown limit (L, capped by the
// document once its page count is known), and where a page turn past L is sent back to.
#include <QString>
#include <algorithm>
#include <optional>

struct FlipbookState {
    static constexpr qint64 kDefaultLimit = 20;

    qint64 limit = kDefaultLimit;
    qint64 currentPage = 1;
    qint64 documentPages = 0;  // 0: not known yet

    static FlipbookState forPreviewCount(qint64 previewPageCount) {
        FlipbookState s;
        s.limit = previewPageCount >= 1 ? previewPageCount : kDefaultLimit;
        return s;
    }
    qint64 shownLimit() const { return documentPages == 0 ? limit : std::clamp(limit, qint64(1), documentPages); }
    qint64 pagesLeft() const { return std::clamp(limit - currentPage, qint64(0), limit); }
    QString counter() const { return QStringLiteral("%1 / %2").arg(currentPage).arg(shownLimit()); }
    bool atEnd() const { return pagesLeft() < 1; }
    QString statusLine() const {
        if (atEnd()) return QStringLiteral("End of free preview — buy the volume to read the rest");
        return QStringLiteral("Sample preview · %1 page%2 left").arg(pagesLeft()).arg(pagesLeft() == 1 ? QString() : QStringLiteral("s"));
    }
    // A page report: the page to send the view back to when it went past the limit, else none
    // (the page becomes the current one).
    std::optional<qint64> pageChanged(qint64 page) {
        if (page > limit) return limit;
        currentPage = page;
        return std::nullopt;
    }
};
