#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <functional>

#include "app/widgets/tappable.h"

// One choice of a row of report chips (a filter or a sort key). A `filter` chip is a rounded
// pill: accent text and border on a faint accent fill while selected, ink on surface2 with the
// border otherwise. A `sort` chip is lighter: bold accent text on a fainter accent fill while
// selected, muted text on nothing otherwise. A `tag` chip is sized as a filter chip and always
// in the accent: a stronger accent fill and border while selected, a faint one otherwise. A
// press emits `picked` unless it is selected (or always, for a chip that re-picks).
class APP_EXPORT ChoiceChip : public Tappable {
    Q_OBJECT
public:
    enum class Kind { filter, sort, tag };
    ChoiceChip(Kind kind, QString text, QString key, QWidget* parent = nullptr);

    // A Material icon drawn before the text; empty: none.
    void setIcon(const QString& icon);

    QString text() const { return text_; }
    QString key() const { return key_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    // A press on the selected chip emits `picked` as well: for rows whose owner takes every
    // press as "this one" rather than as a change of choice.
    void setRepicks(bool repicks) { repicks_ = repicks; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The colours it is drawn in now (hover aside): the text and icon, and the fill.
    QColor inkColour() const;
    QColor fillColour() const;

signals:
    void picked(const QString& key);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;
    Kind kind_;
    QString text_;
    QString key_;
    QString icon_;
    bool selected_ = false;
    bool repicks_ = false;
};
