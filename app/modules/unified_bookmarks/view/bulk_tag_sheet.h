#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>

class FitScrollColumn;
class KitText;
class KitTextField;
namespace sheet_parts {
class CtaButton;
}

// Tags for the selected bookmarks: the known tags and any typed here as chips that tick and
// untick, starting with the tags the selection already carries ticked. Apply hands the ticked
// tags to the hub, in the order they were ticked, and closes; a dismissal or Cancel applies
// nothing. Typed tags live only as long as the sheet.
class BulkTagSheet : public QWidget {
    Q_OBJECT
public:
    // The field takes no more than this; a longer text is cut to it.
    static constexpr int kMaxTagLength = 32;

    BulkTagSheet(int count, QStringList knownTags, QStringList initialTags, std::function<void(const QStringList& tags)> onApply,
                 QWidget* parent = nullptr);

    // The ticked tags, in the order they were ticked (the starting ones first).
    const QStringList& checked() const { return checked_; }
    // Adds the new-tag field's text, trimmed and in small letters, as a ticked tag.
    void addTypedTag();
    void toggle(const QString& tag);

private:
    void rebuildChips();

    int count_;
    QStringList knownTags_;
    QStringList addedTags_;
    QStringList checked_;
    KitTextField* newTag_;
    KitText* existingCaption_;
    FitScrollColumn* chips_;
    sheet_parts::CtaButton* apply_;
};
