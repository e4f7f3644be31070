#pragma once
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

class KitTextField;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// Tags for the selected bookmarks: the known tags and any typed here as chips that tick and
// untick, starting with the tags the selection already carries ticked. Apply hands the ticked
// tags to the hub and closes; a dismissal or Cancel applies nothing. Typed tags live only as long
// as the sheet.
class BulkTagSheet : public QWidget {
    Q_OBJECT
public:
    BulkTagSheet(int count, QStringList knownTags, QStringList initialTags, std::function<void(const QStringList& tags)> onApply,
                 QWidget* parent = nullptr);

    const QSet<QString>& checked() const { return checked_; }
    // Adds the new-tag field's text as a ticked tag.
    void addTypedTag();
    void toggle(const QString& tag);

private:
    void rebuildChips();

    QStringList knownTags_;
    QStringList addedTags_;
    QSet<QString> checked_;
    KitTextField* newTag_;
    QWidget* chips_;
    QVBoxLayout* chipsColumn_;
    sheet_parts::CtaButton* apply_;
};
