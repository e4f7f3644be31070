#pragma once
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/modules/notes_library/store/notes_home_figures.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/kit_color.h"

class QHBoxLayout;
class QVBoxLayout;

// The drawn pieces of the notes home: the ring of the progress card and a subcategory's donut,
// and the collapsible card frame of the top cards.
namespace notes_home_parts {

// "1 note", "3 notes": the count with the word that fits it.
QString countWord(qint64 n, const char* one, const char* many);
// A row without margins with the given gap between its widgets.
QHBoxLayout* notesRow(int spacing);
// A small square holding an icon in `tone`, on that tone at `alpha`.
QWidget* iconTile(const QString& icon, int side, QColor (*tone)(const QObject*), double alpha, QWidget* parent);
// The same square on the colour of `ground` (a soft token beside the icon's own).
QWidget* iconTile(const QString& icon, int side, QColor (*tone)(const QObject*), ColorRole ground, QWidget* parent);
// A category's heading in the tree: a book on an accent-soft square, then the name (two lines at
// most) over its note count and the pills that apply (priority, bookmarks, "Done").
QHBoxLayout* categoryHeading(const NotesCategoryModel& category, QWidget* parent);
// A detail line: a small icon beside a caption (at most two lines).
QHBoxLayout* detailLine(const QString& icon, QColor (*iconTone)(const QObject*), const QString& value, QColor (*tone)(const QObject*),
                        QWidget* parent);

// A ring filled to `ratio` with a centre label (and an optional smaller line under it).
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    ProgressRing(int diameter, int stroke, ColorRole fill, ColorRole track, QWidget* parent = nullptr);
    void setValue(double ratio, QString label, QString under = QString());
    // A check badge instead of the ring (a finished subcategory).
    void setComplete(bool complete);
    // The style of the smaller line under the label.
    TextStyle underStyle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int stroke_;
    ColorRole fill_;
    ColorRole track_;
    double ratio_ = 0;
    QString label_;
    QString under_;
    bool complete_ = false;
};

// A thin rounded bar filled to `ratio` over a track.
class LinearBar : public QWidget {
    Q_OBJECT
public:
    LinearBar(double ratio, ColorRole fill, ColorRole track, QWidget* parent = nullptr);
    void setRatio(double ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double ratio_;
    ColorRole fill_;
    ColorRole track_;
};

// A card whose header (icon tile, title, subtitle, arrow) opens and closes its content. The
// content is built only while open; a card built just after its header was tapped (`animate`)
// turns its arrow over 180 ms and cross-fades its content in or out over 220 ms, so a closing
// card keeps its content until the fade has gone.
class TopCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 180;
    static constexpr int kFadeMs = 220;
    TopCard(QString icon, QString title, QString subtitle, bool expanded, std::function<void()> onToggle,
            std::function<QWidget*(QWidget*)> content, bool animate = false, QWidget* parent = nullptr);
    QWidget* header() const { return header_; }
    FoldChevron* arrow() const { return arrow_; }
    // The fold holding the content (null when closed and still).
    FoldBox* body() const { return body_; }
    bool fading() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header_ = nullptr;
    FoldChevron* arrow_ = nullptr;
    FoldBox* body_ = nullptr;
};

}  // namespace notes_home_parts
