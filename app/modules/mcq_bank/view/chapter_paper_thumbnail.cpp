#include "app/modules/mcq_bank/view/chapter_paper_thumbnail.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"

namespace {

// The grey stand-in of a paper's cover: a soft diagonal gradient with a quiz icon, shown while
// the cover loads, when it fails and when the paper has none.
class PaperCoverPlaceholder : public QWidget {
public:
    explicit PaperCoverPlaceholder(QWidget* parent = nullptr) : QWidget(parent) {
        setFixedSize(48, 48);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Runs from the top left to the bottom right corner of the widget, so it follows the size
        // set above.
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, QColor::fromRgba(0xFFF5F5F7));
        fill.setColorAt(1, QColor::fromRgba(0xFFE8E8ED));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("quiz"), QColor::fromRgba(0xFFE0E0E0), 21.6);
    }
};

// The question count in the corner of a paper's cover.
class PaperCountBadge : public QWidget {
public:
    PaperCountBadge(qint64 count, QWidget* parent) : QWidget(parent), text_(QString::number(count)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Rounded up so that the last digit is not cut, plus 4 on each side: a text 12.3 wide
        // gives a badge 21 wide.
        setFixedSize(QSize(int(std::ceil(QFontMetricsF(font10()).horizontalAdvance(text_))) + 8, 14));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // An alpha of 166 out of 255, about 65%, lets the cover show through while the white
        // digits stay readable.
        p.setBrush(QColor(0, 0, 0, 166));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        p.setFont(font10());
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    // Shared by the constructor, which measures with it, and by the painting; with two different
    // fonts the text could outgrow its box. The size is in pixels to suit the fixed height of 14.
    QFont font10() const {
        QFont f = AppTokens::overline(this).font;
        f.setPixelSize(10);
        f.setWeight(QFont::Bold);
        return f;
    }
    QString text_;
};

}  // namespace

ChapterPaperThumbnail::ChapterPaperThumbnail(const QString& url, qint64 count, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TestThumbnail"));
    setFixedSize(48, 48);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An address of blanks counts as none, and the same trimming is applied before it is passed
    // on.
    if (url.trimmed().isEmpty()) {
        new PaperCoverPlaceholder(this);
    } else {
        MorventaImage::Props image;
        image.url = url.trimmed();
        image.width = 48;
        image.height = 48;
        image.borderRadius = 8;
        image.placeholder = new PaperCoverPlaceholder;
        image.errorWidget = new PaperCoverPlaceholder;
        auto* cover = new MorventaImage(image, this);
        cover->setObjectName(QStringLiteral("TestThumbnailCover"));
        // The fixed size is already in force here, so rect() is the full 48 by 48.
        cover->setGeometry(rect());
    }
    auto* badge = new PaperCountBadge(count, this);
    // Leaves 2 pixels to the right and bottom edges: a badge 21 wide and 14 high lands at 25, 32.
    badge->move(width() - 2 - badge->width(), height() - 2 - badge->height());
    badge->raise();
}
