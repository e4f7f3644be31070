#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "app/modules/mock_catalogue/store/mock_tone.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QHBoxLayout;
class QVBoxLayout;
struct PageScroll;

// Small pieces the catalogue's screens share.
namespace mock_view_parts {

using ColorFor = QColor (*)(const QObject*);
// The token of a tone, as the kit's icon and spinner views take it.
ColorFor tokenOf(MockTone tone);

// Text on a button filled with a bright tone: white in the light theme, the page's own dark in the
// dark one (the dark theme's tones are light, and white on them is hard to read).
QColor onFill(const QObject* context);
// `base` in the muted ink.
KitText::StyleFor mutedStyle(KitText::StyleFor base);
// `base` in the colour of `tone`.
KitText::StyleFor toneStyle(KitText::StyleFor base, MockTone tone);
// A pill of text in a tone over the tone at 12 %.
QWidget* tonePill(const QString& text, MockTone tone, QWidget* parent);
// An app bar: back arrow, the title, then `trailing` widgets. The arrow runs `onBack`, or
// closes the page when none is given.
QWidget* appBar(QWidget* page, const QString& title, const QList<QWidget*>& trailing = {}, std::function<void()> onBack = {});

// Shows `widget` or hides it; showing fades it in over `ms` (an opened section's body).
void reveal(QWidget* widget, bool shown, int ms);
// A column inside `scroll`, centred and no wider than the shared content width.
QVBoxLayout* centredColumn(const PageScroll& scroll, QWidget* context, int spacing);
// Runs `redraw` whenever the category store starts or stops loading, finds or loses the
// connection, or changes `field`.
void redrawOnStore(TestCategoryStore* store, QWidget* receiver, TestCategoryStore::Field field, std::function<void()> redraw);

}  // namespace mock_view_parts

// A whole row that acts as one button (a result row, a calendar day, a category): it lays its
// children out itself and draws only the hover wash and the focus ring.
class TappableRow : public Tappable {
    Q_OBJECT
public:
    TappableRow(QString accessibleName, std::function<void()> onTap, QWidget* parent = nullptr);
    bool tappable() const override { return bool(onTap_); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
};
