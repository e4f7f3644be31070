#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

class KitText;
class QLineEdit;
class QTextEdit;
class BookMarkStore;

// Pieces every bookmark screen shares: the app bar, the search bar, the skeleton list, the empty
// views, the tappable card rows and opening a route.
namespace bookmark_view {

using TextRole = TextStyle (*)(const QObject*);
using ColourRole = QColor (*)(const QObject*);

// A text in a style, recoloured by a token when one is given.
KitText* text(const QString& value, TextRole style, ColourRole colour = nullptr, QWidget* parent = nullptr);

// Back arrow (it runs `onBack`, or pops), the title with an optional muted line under it, then
// the trailing widgets.
QWidget* appBar(QWidget* page, const QString& title, const QString& subtitle, std::function<void()> onBack,
                const QList<QWidget*>& trailing = {});

// The search field over a filterable list: a rounded surface2 row with the search icon, the field
// and, while it holds text, a clear button. `onChange` gets the whole text; the clear button
// empties the field (and so calls `onChange` with "").
class SearchBar : public QWidget {
    Q_OBJECT
public:
    SearchBar(const QString& hint, std::function<void(const QString&)> onChange, QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }
    void clear();

private:
    QLineEdit* field_;
    QWidget* clear_;
};

// A scrolling list of `rows` shimmering placeholder cards (question cards on the revision screen).
QWidget* loadingList(int rows, bool questionCards, QWidget* parent);

// The shared empty block in a scroll area that can always be pulled (so a refresh still works),
// with an optional text button (refresh icon) under it.
QWidget* emptyView(const QString& icon, const QString& title, const QString& message, QWidget* parent,
                   const QString& buttonLabel = {}, std::function<void()> onButton = {});
// "No matches" with "Clear search".
QWidget* noMatches(QWidget* parent, std::function<void()> onClear);

// A square rounded tile filled with `tint` holding `icon` in `accent`.
QWidget* iconTile(const QString& icon, ColourRole accent, ColourRole tint, int size, QWidget* parent);

// A tappable card: icon tile, bold title (two lines at most), an optional line under it in
// `accent` (or muted), and a chevron.
QWidget* nodeCard(const QString& icon, ColourRole accent, ColourRole tint, const QString& title, const QString& subtitle,
                  std::function<void()> onTap, QWidget* parent, bool mutedSubtitle = false,
                  const QStringList& subtitleIcons = {});

// The text of a stem that the server sent as HTML (paragraphs become line breaks, entities
// decoded); any other text as it is.
QString plainText(const QString& maybeHtml);
// A read-only text view as tall as its document at its width, never scrolling itself.
void fitHeight(QTextEdit* edit);

// `child` under the student's saved ink strokes of that question's surface (drawing off, no tool
// dock: the strokes are only shown); `child` itself when there is no question id.
QWidget* inkOver(QWidget* child, const QString& collection, const QString& questionId, const QString& surface, QWidget* parent);

// Opens `route` above `from` without waiting for it.
void push(QWidget* from, const QString& route, const QVariant& arguments = {});
// The short message at the bottom of the window.
void toast(QWidget* from, const QString& message);
// The app-wide bookmark store of the screen's scope (null when none).
BookMarkStore* storeOf(const QWidget* screen);

void paintScaffold(QWidget* page);

}  // namespace bookmark_view
