#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDate>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/widgets/tappable.h"

class KitText;
class KitTextField;
class QColor;
class QPainter;
class QRectF;
class QVBoxLayout;

// The pieces the registration pages share.
namespace registration_parts {

// "n" on a gradient badge, the title with "Step n of count", and the subtitle below.
APP_EXPORT QWidget* sectionHeader(int step, int count, const QString& title, const QString& subtitle, QWidget* parent);
// A danger-coloured message under a field; hidden while empty.
APP_EXPORT KitText* fieldMessage(QWidget* parent);
APP_EXPORT void setMessage(KitText* message, const QString& text);
// An information icon and a line on a soft accent panel.
APP_EXPORT QWidget* infoBanner(const QString& text, QWidget* parent);
// The eyebrow, the title and the lines above a registration form.
APP_EXPORT QList<KitText*> addHeading(QVBoxLayout* column, const QString& eyebrow, const QString& title, const QString& text);
// The date-of-birth field with its calendar button beside it, added to `column`: the button, and
// Enter in a field not typed into, run `onPick`; a date typed in `format` goes to `onTyped`
// (see TypedDateInput).
APP_EXPORT KitTextField* addDateField(QVBoxLayout* column, const QString& hint, QWidget* parent, std::function<void()> onPick,
                                      const QString& format, std::function<void(QDate)> onTyped);
// The texts of the messages on show, in order (empty for a hidden one).
APP_EXPORT QStringList shownMessages(const QList<KitText*>& messages);
// A form field whose hint is also its accessible name.
APP_EXPORT KitTextField* textField(const QString& hint, QWidget* parent);
// The date-of-birth picker (the kit's DatePickerDialog) over the page: a calendar from 1 January 1900 to today opened on `initial`;
// the picked date, or nothing when cancelled (or when `context` closed meanwhile).
APP_EXPORT QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial);
// Opens the date picker and hands the picked date to `onPicked` while `context` is still open
// (nothing when cancelled). Returns at once.
APP_EXPORT void pickDateThen(QWidget* context, QDate initial, std::function<void(QDate)> onPicked);
// The two forms of date text: "14/03/1994", and "14 - March - 1994" (English month names).
inline constexpr char kShortDateFormat[] = "dd/MM/yyyy";
inline constexpr char kLongDateFormat[] = "dd - MMMM - yyyy";
// A date in the long form.
APP_EXPORT QString longDate(const QDate& date);

}  // namespace registration_parts

class StatusCard;
class QHBoxLayout;

namespace registration_parts {

// The two side-by-side status cards ("PG Resident", "Post-Graduate") of the completion and
// profile forms; `choose` gets the card's title. The cards are handed back through the pointers.
APP_EXPORT QHBoxLayout* statusCardRow(QWidget* parent, const std::function<void(const QString&)>& choose, StatusCard** resident,
                           StatusCard** graduate);

}  // namespace registration_parts

// A selectable card: icon tile, title and subtitle; selected it turns the accent colour with a
// thicker border and a check mark, or, as one of a pair where one is chosen, a radio dot.
// Click, Enter or Space toggles it. Its title and subtitle wrap onto further lines where the
// text size or a narrow card needs them, and the card grows to hold them.
class APP_EXPORT StatusCard : public Tappable {
    Q_OBJECT
public:
    enum class Marker { check, radio };

    StatusCard(QString icon, QString title, QString subtitle, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    // The check mark on the chosen card only, or a radio ring on both, filled on the chosen one.
    void setMarker(Marker marker);
    Marker marker() const { return marker_; }
    QString title() const { return title_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintRadio(QPainter& p, const QRectF& area, const QColor& accent) const;
    // The room the texts wrap in on a card `width` wide, and the height each text takes there.
    static int textWidthIn(int width);
    int titleHeight(int textWidth) const;
    int subtitleHeight(int textWidth) const;

    QString icon_, title_, subtitle_;
    std::function<void()> onTap_;
    bool selected_ = false;
    Marker marker_ = Marker::check;
};

// A pill that is on or off: a check-circle and the accent colour when on, an empty circle when
// off. Click, Enter or Space runs `onTap` (the owner decides the new state).
class APP_EXPORT SelectChip : public Tappable {
    Q_OBJECT
public:
    SelectChip(QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QString label() const { return label_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    std::function<void()> onTap_;
    bool selected_ = false;
};
