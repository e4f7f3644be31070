#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>

class KitTextField;

// Tags for the selected bookmarks: the known tags as quick picks and a field for new ones,
// comma separated. Apply hands the text to the hub and closes the sheet.
class BulkTagSheet : public QWidget {
    Q_OBJECT
public:
    BulkTagSheet(QStringList knownTags, std::function<void(const QString& tags)> onApply, QWidget* parent = nullptr);

private:
    KitTextField* field_;
};
