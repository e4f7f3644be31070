#pragma once
// The small pieces every dashboard card is built from: the standard card, the tinted badge
// header, texts in token styles, pills, the live rows with their bars, the awaiting-data strip
// and the placeholder card shown while a section has nothing to show.
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/widgets/kit_color.h"

class QVBoxLayout;
class QHBoxLayout;
class KitText;

namespace progress_parts {

using Tone = QColor (*)(const QObject*);

// The standard dashboard card: surface, border, card shadow; children go into `body`.
class Card : public QWidget {
public:
    explicit Card(QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* body_;
};

// A text in a style: weight, size and colour role (read at every paint).
KitText* text(const QString& value, int weight, double size, Tone color, QWidget* parent);
// A badge (a rounded square tinted with `tone` holding `icon`), the title and an optional
// subtitle; `trailing` (may be null) at the right end.
QWidget* header(const QString& icon, const QColor& tone, const QString& title, const QString& subtitle, QWidget* trailing,
                QWidget* parent);
QWidget* badge(const QString& icon, const QColor& tone, int size, QWidget* parent);
// A fully rounded pill tinted with `tone`.
QWidget* pill(const QString& value, const QColor& tone, QWidget* parent, const QString& icon = {});
// A rounded bar filled to `fraction` (0 … 1) in `tone` over a faint track of it.
QWidget* bar(double fraction, const QColor& tone, int height, QWidget* parent);
// Label (muted) and value (bold) on one line, the bar under it.
QWidget* liveRow(const QString& label, const QColor& tone, const QString& value, double fraction, QWidget* parent);
// A raised box: the "Awaiting data" pill, then `value` (muted).
QWidget* phase2Strip(const QString& value, QWidget* parent);
// A bordered box of the raised surface for strips; its column is the returned layout's parent.
QWidget* raisedBox(QWidget* parent, QVBoxLayout** column);
// The placeholder card: badge, title, the "No data yet" pill, the body and a faded preview
// (null: none).
QWidget* comingSoon(const QString& icon, const QColor& tone, const QString& title, const QString& body, QWidget* preview,
                    QWidget* parent);
// A card whose figures the server failed to send: its title, the "Couldn't load" pill and how
// to try again, in place of figures that would read as zero. Named `objectName` as the card it
// stands for.
QWidget* notSentCard(const QString& objectName, const QString& title, QWidget* parent);
// `card` under a line saying its figures are the last good ones; the holder takes the card's name.
QWidget* markedStale(QWidget* card, QWidget* parent);
// A row of widgets with a gap.
QHBoxLayout* row(QWidget* owner, int spacing);
// "45m", "2h", "1h 30m"; "0m" below 1.
QString minutesText(int minutes);
// A colour at an opacity.
QColor alpha(QColor color, double opacity);

}  // namespace progress_parts
