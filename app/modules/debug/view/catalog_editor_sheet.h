#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/helpers/screen_registry.h"

class KitTextField;
namespace sheet_parts { class NoteField; }

// The editor of one catalogue entry: display name, deep-link path, category and description.
// "Save" closes the sheet with the merged entry (an emptied name, deep link or category keeps
// the old value; an emptied description clears it); "Cancel" and Escape close it with nothing.
class APP_EXPORT CatalogEditorSheet : public QWidget {
    Q_OBJECT
public:
    explicit CatalogEditorSheet(EnrichedScreenEntry entry, QWidget* parent = nullptr);
    KitTextField* nameField() const { return name_; }
    KitTextField* deepLinkField() const { return deepLink_; }
    KitTextField* categoryField() const { return category_; }
    sheet_parts::NoteField* descriptionField() const { return desc_; }
    // The entry the fields describe now.
    EnrichedScreenEntry edited() const;
    void save();
    void cancel();

private:
    EnrichedScreenEntry entry_;
    KitTextField* name_;
    KitTextField* deepLink_;
    KitTextField* category_;
    sheet_parts::NoteField* desc_;
};
