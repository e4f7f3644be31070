#pragma once
#include "app/widgets/kit_text_field.h"

class IconButton;

// The hub's search bar: a search icon before the text, and a clear button after it while the
// hub holds a search text. The field follows the hub's text without telling it back.
class HubSearchField : public KitTextField {
    Q_OBJECT
public:
    explicit HubSearchField(QWidget* parent = nullptr);

    // Shows the hub's search text: the clear button while there is one, and the text itself
    // unless it equals the field's own (blanks at its ends aside), so typing keeps the cursor.
    void follow(const QString& query);
    // Empties the field without telling the hub (which clears its own search).
    void clearQuietly();

signals:
    // The clear button was pressed: the field is empty.
    void cleared();

private:
    IconButton* clear_ = nullptr;
};
